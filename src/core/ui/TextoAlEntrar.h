#pragma once
// Esc in a box of a card gives back the box's own text: the text it had when the user entered it
// (it took the focus, or was clicked), never the text of another box.
class QLineEdit;

namespace ui {

// The box notes its text each time it takes the focus or is pressed with the mouse, for Esc.
void RecuerdaTextoAlEntrar(QLineEdit* caja);
// Notes the box's text now (a click the window handles itself, also when it is made by code).
void AnotaTextoAlEntrar(QLineEdit* caja);
// Puts back into the box the text it had when it was last entered (Esc); true when its text
// changed. A box never entered is left as it is.
bool DevuelveTextoAlEntrar(QLineEdit* caja);

}  // namespace ui
