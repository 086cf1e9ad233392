#pragma once
#include <QString>

class QWidget;

namespace ui {

// Tells the user, beside the box, why a key typed (or a text pasted) into it was not taken, or
// what to mind in the value it holds. The note is a small frame over the window, under the box
// (over it near the screen's bottom), that takes no focus, no key and no click: the keys typed
// after it go on to the box they were typed for, as they would without it. A message window
// opened at the key would take them ("a5" typed quickly would lose its 5). One note for the
// whole program: a new one takes the place of the one on show; it goes after a few seconds.
// A test script records its text (GuionUI::Nota) as it records a message's.
void NotaCasilla(QWidget* caja, const QString& texto);

// The note on show, null when none is (for tests).
QWidget* NotaALaVista();

}   // namespace ui
