#pragma once

class QDialog;
class QPushButton;

namespace ui {

// The two keys of a dialog, declared in one place: Enter presses 'defecto' and Esc presses
// 'cancelar' wherever the focus is in the window, as long as the button shows and is enabled
// (a greyed default button leaves Enter doing nothing). A window with no default button
// (nullptr) does nothing on Enter, and one with no cancel button does nothing on Esc: it
// closes only through its own buttons. A push button that has the focus still takes Enter as
// its own press, and a control that uses a key itself (a pick list closing on Esc, an edited
// cell) keeps it.
void TeclasDeVentana(QDialog* ventana, QPushButton* defecto, QPushButton* cancelar);

// A panel of the window with buttons of its own (an options panel laid over a sheet): while it
// shows, Enter presses its 'defecto' and Esc its 'cancelar' instead of the window's (none: the
// key does nothing). Panels declared first are asked first.
void TeclasDePanel(QDialog* ventana, QWidget* panel, QPushButton* defecto, QPushButton* cancelar);

}  // namespace ui
