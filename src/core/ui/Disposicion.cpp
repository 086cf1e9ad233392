#include "core/ui/Disposicion.h"

#include <QLayout>
#include <QList>
#include <QWidget>

void ui::AplicaDisposicion(QWidget* ventana)
{
    QList<QWidget*> pendientes{ventana};
    while (!pendientes.isEmpty()) {
        QWidget* w = pendientes.takeFirst();
        // a hidden widget resized meanwhile has had no resize event yet: its layout is redone
        if (QLayout* l = w->layout()) {
            l->invalidate();
            l->activate();
        }
        for (QObject* o : w->children())
            if (auto* hijo = qobject_cast<QWidget*>(o); hijo && !hijo->isWindow()) pendientes << hijo;
    }
}
