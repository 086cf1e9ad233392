#include "Encaje.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QToolBar>
#include <QWidget>

#include "Legibilidad.h"

namespace {
// Whether a control is one the window itself placed: named, shown, not a Qt internal nor the
// inside of a compound control, and bigger than the one-pixel focus holders.
bool Colocado(const QWidget* w, const QWidget* ventana)
{
    if (w == ventana || !w->isVisibleTo(ventana) || w->isWindow()) return false;
    const QString n = w->objectName();
    if (n.isEmpty() || n.startsWith("qt_")) return false;
    if (w->width() <= 1 || w->height() <= 1) return false;
    for (const QWidget* p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QTabBar*>(p) || qobject_cast<const QToolBar*>(p))
            return false;
    return true;
}

// Whether a control lies in what a scroll area scrolls (its place there is the content's).
bool EnContenidoDesplazable(const QWidget* w)
{
    const QWidget* p = w->parentWidget();
    if (!p) return false;
    const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
    return area && area->viewport() == p;
}

QString Rect(const QRect& r) { return QString("(%1,%2 %3×%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }
}  // namespace

QStringList ControlesMalColocados(const QWidget* ventana)
{
    QStringList r;
    QList<const QWidget*> controles;
    for (const QWidget* w : ventana->findChildren<QWidget*>())
        if (Colocado(w, ventana)) controles << w;
    for (const QWidget* w : controles) {
        const QWidget* p = w->parentWidget();
        if (!EnContenidoDesplazable(w) && !p->rect().contains(w->geometry()))
            r << QString("%1 out of %2 %3 in %4×%5")
                     .arg(w->objectName(), p->objectName(), Rect(w->geometry()))
                     .arg(p->width())
                     .arg(p->height());
    }
    for (int i = 0; i < controles.size(); ++i)
        for (int j = i + 1; j < controles.size(); ++j) {
            const QWidget* a = controles[i];
            const QWidget* b = controles[j];
            if (a->parentWidget() == b->parentWidget() && a->geometry().intersects(b->geometry()))
                r << a->objectName() + " " + Rect(a->geometry()) + " / " + b->objectName() + " " + Rect(b->geometry());
        }
    return r;
}

QStringList FallosDeEncaje(const QWidget* ventana, QSize pantalla)
{
    QStringList r;
    if (ventana->width() > pantalla.width() || ventana->height() > pantalla.height())
        r << QString("window %1×%2 larger than the screen").arg(ventana->width()).arg(ventana->height());
    r << ControlesMalColocados(ventana) << EtiquetasCortadas(ventana) << EtiquetasSolapadas(ventana)
      << OpcionesCortadas(ventana) << OpcionesSolapadas(ventana) << BotonesCortados(ventana);
    for (const QComboBox* c : ventana->findChildren<QComboBox*>())
        if (c->isVisibleTo(ventana) && !ComboCortado(c).isEmpty()) r << ComboCortado(c);
    return r;
}

QStringList FallosAlAbrir(QWidget& ventana, const QStringList& exentos, QSize pantalla)
{
    if (ventana.windowState() & Qt::WindowMaximized) {
        ventana.setWindowState(ventana.windowState() & ~Qt::WindowMaximized);
        ventana.resize(pantalla);
    }
    ventana.show();
    // what changed since (a tab, a text, a combo's entries) lays out as the event loop would
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // a picture of each window checked, to look at, when ULVERA_CAPTURAS names a folder
    if (const QString carpeta = qEnvironmentVariable("ULVERA_CAPTURAS"); !carpeta.isEmpty()) {
        static int n = 0;
        ventana.grab().save(QString("%1/%2-%3.png").arg(carpeta).arg(++n, 3, 10, QChar('0')).arg(ventana.objectName()));
    }
    QStringList r;
    for (const QString& f : FallosDeEncaje(&ventana, pantalla)) {
        bool exento = false;
        for (const QString& n : exentos)
            exento = exento || f.contains(QRegularExpression("\\b" + QRegularExpression::escape(n) + "(_\\d+)?\\b"));
        if (!exento) r << f;
    }
    return r;
}
