#pragma once

class QColor;
class QWidget;

namespace ui {

// Every box of every window reads while it is locked (disabled), and every list's chosen line
// reads, with the focus in the list or elsewhere:
// - the text of a locked text box (a one-line box, a spin or date box, a text area) is drawn in
//   a grey between its own text colour and its ground, dark enough for a contrast of 7:1 with
//   the ground it has (a value coloured for its warning too), and still lighter than the text
//   of a box that can be edited; a locked list box (a combo box) the same on its button ground,
//   and a locked list's lines and headings on theirs, and a locked tab strip's captions on its
//   tabs;
// - a list's chosen line is drawn on a ground that keeps 7:1 with its text (its thin letters,
//   smoothed, still read at 4.5:1 as drawn), in the window that has the focus, in the others,
//   and in a list locked while its window edits a record.
// The colours follow every ground a box is given later. The program's application object sets
// this up once, for the whole program.
void BloqueadasLegibles();

// The same for a window's boxes at once (those made before the application object, none in the
// program); kept for the windows that ask for it.
void CajasBloqueadasLegibles(QWidget* ventana);

// A box (text box, combo box, list) given a ground colour of its own: its ground and the ground
// of its text are that colour, its text keeps its own colour where it reads on it, and its list
// and its chosen line keep the colours that read (the colour of a style sheet would reach the
// chosen line of its list and hide its text).
void PonFondoCaja(QWidget* caja, const QColor& fondo);

}  // namespace ui
