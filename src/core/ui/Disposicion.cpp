#include "core/ui/Disposicion.h"

#include <QLayout>
#include <QList>
#include <QWidget>

void ui::AplicaDisposicion(QWidget* ventana)
{
    QList<QWidget*> pendientes{ventana};
    while (!pendientes.isEmpty()) {
        QWidget* w = pendientes.takeFirst();
        // a layout run before (a control shown while the window was still hidden) is run again
        // at the size its widget has now
        if (QLayout* l = w->layout()) {
            l->invalidate();
            l->activate();
        }
        for (QObject* o : w->children())
            if (auto* hijo = qobject_cast<QWidget*>(o); hijo && !hijo->isWindow()) pendientes << hijo;
    }
}
