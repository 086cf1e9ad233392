#pragma once
class QAction;
class QWidget;

namespace ui {
// An entry of no menu, named "mnuAyuda", through which F1 reaches a window's help page in a
// window without a help button or help menu: the caller connects it to the page.
QAction* EntradaAyuda(QWidget* ventana);
}
