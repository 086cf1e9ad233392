#pragma once
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace ui {

// A list or tree whose rows are chosen with the mouse is chosen from the keyboard the same way:
// a row the arrow, page, Home or End keys make current, and the current row on Enter or Space,
// is passed to 'elige' as the click passes it (with 'conEnter' true for Enter and Space). Rows
// made current by the program are not. The list keeps the focus, so that the next key moves
// on from the row chosen.
void EligeConTeclado(QTreeWidget* lista, std::function<void(QTreeWidgetItem*, bool conEnter)> elige);

}  // namespace ui
