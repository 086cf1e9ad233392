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
// cell) keeps it. A window whose panels bring buttons of their own calls it again as each
// panel shows and hides.
void TeclasDeVentana(QDialog* ventana, QPushButton* defecto, QPushButton* cancelar);

}  // namespace ui
