#pragma once
// The ways a user puts a text into a box: typed key by key, pasted with Ctrl+V, pasted by the
// box's own context menu ("Pegar"), or the box's selection cut with Ctrl+X, as the user does them
// on a shown box; pasted with Shift+Insert, or dragged from another program and dropped on it.
#include <QString>

class QLineEdit;
class QWidget;

enum class Via { Tecleado, CtrlV, MenuPegar, CtrlX, ShiftInsert, Soltar };
const char* NombreVia(Via via);
// Puts 'texto' into the box (a line box, or a box of several lines) at its cursor (over its
// selection) the given way; a paste goes through the clipboard (Ctrl+X cuts the selection: 'texto'
// is not used). The box is given the focus first.
void PonTexto(QWidget* caja, const QString& texto, Via via);
// Replaces the whole text of a line box by 'texto' the given way: its text selected first (Ctrl+A,
// or the menu's "Seleccionar todo" for a paste from the menu), then typed, pasted or cut; typed,
// an empty text is the selection deleted; dropped, the selection is deleted first and the text
// dropped on the middle of the box. False when the box's menu did not offer what was asked.
bool Reemplaza(QLineEdit* caja, Via via, const QString& texto);
// A right click on the box opens its own context menu; the action whose caption (without its
// '&') is 'accion' is chosen in it with the keys. False when the menu has no such action enabled
// (the menu is then closed with Esc).
bool AccionDelMenu(QWidget* caja, const QString& accion);
class QPoint;
// A text dragged from another program and dropped on the box at that point (of the box, or of
// its viewport when it scrolls).
void Suelta(QWidget* caja, const QString& texto, const QPoint& punto);
