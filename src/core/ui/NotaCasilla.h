#pragma once
#include <QString>

class QWidget;

namespace ui {

// What a note speaks of, which tells when it has had its say.
enum class NotaSobre {
    Valor,   // the value the box holds or a text pasted into it: the note goes once the value changes
    Tecla,   // a key typed and not written: the keys typed on after it leave it true, it stays
};

// Tells the user, beside the box, why a key typed (or a text pasted) into it was not taken, or
// what to mind in the value it holds. The note is a small frame drawn in the box's window, near
// the box, where it covers no control: no box, button, list or tab the user may reach next by Tab
// or by a click. It takes no focus, no key and no click: the keys typed after it go on to the box
// they were typed for, and a click anywhere reaches what is under it, as without the note. A
// message window opened at the key would take them ("a5" typed quickly would lose its 5). One
// note for the whole program: a new one takes the place of the one on show. It goes when the focus
// leaves its box (or, told as the box is left, the control the user went on to), when the box is
// hidden (another tab) or moved, when the window changes, once the value it speaks of changes,
// and after a few seconds. A test script records its text (GuionUI::Nota) as it records a
// message's.
void NotaCasilla(QWidget* caja, const QString& texto, NotaSobre sobre = NotaSobre::Valor);

// The note on show, null when none is (for tests).
QWidget* NotaALaVista();

}   // namespace ui
