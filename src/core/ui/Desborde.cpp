#include "core/ui/Desborde.h"

#include <QCoreApplication>
#include <QEvent>
#include <QToolBar>

void ui::DesbordeEnMenu(QToolBar* barra)
{
    if (!barra) return;
    // a bar learns where it lies when it changes parent: outside a main window its "››" opens
    // a menu (else it would try to grow inside a place the window gave it, and show nothing)
    QEvent cambio(QEvent::ParentChange);
    QCoreApplication::sendEvent(barra, &cambio);
}
