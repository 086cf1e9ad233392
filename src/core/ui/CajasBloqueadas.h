#pragma once

class QWidget;

namespace ui {

// The text boxes of the window read while they are locked (disabled): their text is drawn in a
// grey between their own text colour and their ground, dark enough for a contrast of 7:1 with
// the ground they have (a value coloured for its warning too), and still lighter than the text
// of a box that can be edited. The grey follows every ground a box is given later.
void CajasBloqueadasLegibles(QWidget* ventana);

}  // namespace ui
