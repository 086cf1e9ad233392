#pragma once

class QWidget;

namespace ui {

// The shortcuts of the window's menus act wherever the focus is: a text or date box that would
// take the key as its own (Ctrl+E as "end of line") lets it go to the menu. Keys no menu item
// of the window holds stay with the box.
void AtajosDeMenu(QWidget* ventana);

}  // namespace ui
