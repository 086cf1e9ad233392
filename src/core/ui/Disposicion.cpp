#include "core/ui/Disposicion.h"

#include <QLayout>
#include <QList>
#include <QWidget>

void ui::AplicaDisposicion(QWidget* ventana)
{
    QList<QWidget*> pendientes{ventana};
    while (!pendientes.isEmpty()) {
        QWidget* w = pendientes.takeFirst();
        // a frame resized while its window is hidden gets no resize event: its layout is redone
        // on the frame's present size
        if (QLayout* l = w->layout()) {
            l->invalidate();
            l->activate();
        }
        for (QObject* o : w->children())
            if (auto* hijo = qobject_cast<QWidget*>(o); hijo && !hijo->isWindow()) pendientes << hijo;
    }
}
