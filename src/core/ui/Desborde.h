#pragma once
class QToolBar;

namespace ui {

// Makes the "››" of a tool bar that lies in a window of its own (not in a main window's tool bar
// area) open a menu of the entries that do not fit.
void DesbordeEnMenu(QToolBar* barra);

}  // namespace ui
