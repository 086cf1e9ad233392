#include "core/ui/CajasBloqueadas.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

#include "core/ui/Controles.h"

namespace ui {
namespace {

constexpr double kContrasteBloqueada = 7.0;

// The grey of a locked box's text on its ground.
QColor GrisBloqueada(const QPalette& p)
{
    const QColor fondo = p.color(QPalette::Disabled, QPalette::Base);
    const QColor texto = p.color(QPalette::Active, QPalette::Text);
    const QColor medio((texto.red() + fondo.red()) / 2, (texto.green() + fondo.green()) / 2,
                       (texto.blue() + fondo.blue()) / 2);
    return ColorLegible(medio, fondo, kContrasteBloqueada);
}

// Sees each box of a declared window when it is shown, locked or unlocked, or given a ground.
class FiltroBloqueadas : public QObject {
public:
    using QObject::QObject;
    QList<QPointer<QWidget>> ventanas;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t != QEvent::EnabledChange && t != QEvent::PaletteChange && t != QEvent::Polish) return false;
        auto* caja = qobject_cast<QLineEdit*>(o);
        if (!caja || !ventanas.contains(caja->window())) return false;
        QPalette p = caja->palette();
        const QColor gris = GrisBloqueada(p);
        if (p.color(QPalette::Disabled, QPalette::Text) != gris) {
            p.setColor(QPalette::Disabled, QPalette::Text, gris);
            caja->setPalette(p);
        }
        return false;
    }
};

}  // namespace

void CajasBloqueadasLegibles(QWidget* ventana)
{
    static QPointer<FiltroBloqueadas> filtro;
    if (!filtro) {
        filtro = new FiltroBloqueadas(qApp);
        qApp->installEventFilter(filtro);
    }
    filtro->ventanas.removeAll(nullptr);
    if (!filtro->ventanas.contains(ventana)) filtro->ventanas.append(ventana);
    // the boxes it holds already
    for (QLineEdit* caja : ventana->findChildren<QLineEdit*>()) {
        QPalette p = caja->palette();
        p.setColor(QPalette::Disabled, QPalette::Text, GrisBloqueada(p));
        caja->setPalette(p);
    }
}

}  // namespace ui
