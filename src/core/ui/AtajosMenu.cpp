#include "core/ui/AtajosMenu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace ui {
namespace {

// Asked by every control before it takes a key as its own: a key that one of the enabled menu
// items of a declared window holds is left to that item.
class FiltroAtajos : public QObject {
public:
    using QObject::QObject;
    QList<QPointer<QWidget>> ventanas;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::ShortcutOverride || !o->isWidgetType()) return false;
        QWidget* ventana = static_cast<QWidget*>(o)->window();
        if (!ventanas.contains(ventana)) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const QKeySequence tecla(QKeyCombination(k->modifiers() & ~Qt::KeypadModifier, Qt::Key(k->key())));
        for (QAction* a : ventana->findChildren<QAction*>())
            if (a->isEnabled() && a->shortcuts().contains(tecla)) {
                e->ignore();   // not the control's: the shortcut runs
                return true;
            }
        return false;
    }
};

}  // namespace

void AtajosDeMenu(QWidget* ventana)
{
    static QPointer<FiltroAtajos> filtro;
    if (!filtro) {
        filtro = new FiltroAtajos(qApp);
        qApp->installEventFilter(filtro);
    }
    filtro->ventanas.removeAll(nullptr);
    if (!filtro->ventanas.contains(ventana)) filtro->ventanas.append(ventana);
}

}  // namespace ui
