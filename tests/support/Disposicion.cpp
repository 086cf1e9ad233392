#include "Disposicion.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include "Legibilidad.h"
#include "core/ui/Controles.h"

namespace {

QString Nombre(const QWidget* w)
{
    if (!w->objectName().isEmpty()) return w->objectName();
    if (auto* e = qobject_cast<const QLabel*>(w)) return "'" + e->text() + "'";
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return "'" + b->text() + "'";
    return QString::fromLatin1(w->metaObject()->className());
}

// Whether the children of 'w' are parts the window laid out (not the inner parts of a control).
bool EsContenedor(const QWidget* w)
{
    if (qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QComboBox*>(w) || qobject_cast<const QToolBar*>(w) || qobject_cast<const QMenuBar*>(w) ||
        qobject_cast<const QTabBar*>(w) || qobject_cast<const QAbstractButton*>(w) ||
        qobject_cast<const QProgressBar*>(w) || qobject_cast<const QStatusBar*>(w) ||
        w->inherits("QCalendarWidget"))
        return false;
    return true;
}

void Revisa(const QWidget* padre, const QWidget* ventana, const QStringList& exentos, QStringList& r)
{
    QList<const QWidget*> hijos;
    for (QObject* o : padre->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // cmdDummy only takes the focus: a button of one pixel kept under the others
        if (!w || w->isWindow() || !w->isVisibleTo(ventana) || exentos.contains(w->objectName()) ||
            w->objectName() == QLatin1String("cmdDummy"))
            continue;
        if (w->width() <= 0 || w->height() <= 0) continue;
        hijos << w;
    }
    // a stacked or tab page and a scroll area's contents are placed by their holder
    const bool colocaElPadre = qobject_cast<const QStackedWidget*>(padre) != nullptr;
    for (int i = 0; i < hijos.size(); ++i) {
        const QWidget* a = hijos[i];
        if (!colocaElPadre && !padre->rect().contains(a->geometry()))
            r << QString("%1 out of %2 (%3,%4 %5x%6 in %7x%8)")
                     .arg(Nombre(a), Nombre(padre))
                     .arg(a->x())
                     .arg(a->y())
                     .arg(a->width())
                     .arg(a->height())
                     .arg(padre->width())
                     .arg(padre->height());
        if (!colocaElPadre)
            for (int j = i + 1; j < hijos.size(); ++j)
                if (a->geometry().intersects(hijos[j]->geometry()))
                    r << QString("%1 over %2").arg(Nombre(a), Nombre(hijos[j]));
    }
    for (const QWidget* w : hijos) {
        if (auto* s = qobject_cast<const QScrollArea*>(w)) {
            if (s->widget() && s->widget()->isVisibleTo(ventana)) Revisa(s->widget(), ventana, exentos, r);
        } else if (EsContenedor(w)) {
            Revisa(w, ventana, exentos, r);
        }
    }
}

}  // namespace

QStringList FallosDisposicion(const QWidget* ventana, const QStringList& exentos, QSize pantalla)
{
    QStringList r;
    // a maximized window takes the screen it opens on: what has to fit is the least it needs
    const QSize marco = ventana->windowState() & Qt::WindowMaximized
                            ? ventana->minimumSizeHint().expandedTo(ventana->minimumSize())
                            : ventana->frameGeometry().size().expandedTo(ventana->size());
    if (marco.width() > pantalla.width() || marco.height() > pantalla.height())
        r << QString("%1 %2x%3 larger than the screen %4x%5")
                 .arg(Nombre(ventana))
                 .arg(marco.width())
                 .arg(marco.height())
                 .arg(pantalla.width())
                 .arg(pantalla.height());
    Revisa(ventana, ventana, exentos, r);
    auto exento = [&](const QString& fallo) {
        for (const QString& n : exentos)
            if (!n.isEmpty() && fallo.startsWith(n + " ")) return true;
        return false;
    };
    for (const QString& f : EtiquetasCortadas(ventana) + OpcionesCortadas(ventana))
        if (!exento(f)) r << f;
    for (const QComboBox* c : ventana->findChildren<QComboBox*>())
        if (c->isVisibleTo(ventana) && !exentos.contains(c->objectName())) {
            const QString f = ComboCortado(c);
            if (!f.isEmpty()) r << f;
        }
    // values shown in read-only boxes: whole, with the box's frame
    for (const QLineEdit* t : ventana->findChildren<QLineEdit*>()) {
        if (!t->isReadOnly() || !t->isVisibleTo(ventana) || t->text().isEmpty() || exentos.contains(t->objectName()) ||
            qobject_cast<const QAbstractSpinBox*>(t->parentWidget()) || qobject_cast<const QComboBox*>(t->parentWidget()))
            continue;
        const int necesario = t->fontMetrics().horizontalAdvance(t->text()) + (t->hasFrame() ? 8 : 2);
        if (t->width() < necesario)
            r << QString("%1 '%2' %3 < %4").arg(Nombre(t), t->text()).arg(t->width()).arg(necesario);
    }
    // push buttons: every line of the caption within the button, with a few pixels of margin
    for (const QPushButton* b : ventana->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(ventana) || b->text().isEmpty() || exentos.contains(b->objectName())) continue;
        const QSize texto = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
        const int ancho = texto.width() + (b->icon().isNull() ? 0 : b->iconSize().width() + 4) + 8;
        if (b->width() < ancho || b->height() < texto.height() + 2)
            r << QString("%1 '%2' %3x%4 < %5x%6")
                     .arg(Nombre(b), b->text())
                     .arg(b->width())
                     .arg(b->height())
                     .arg(ancho)
                     .arg(texto.height() + 2);
    }
    for (const QLabel* e : ventana->findChildren<QLabel*>()) {
        // a disabled caption is greyed on purpose
        if (!e->isVisibleTo(ventana) || !e->isEnabled() || e->text().trimmed().isEmpty() ||
            exentos.contains(e->objectName()))
            continue;
        const double c = ui::Contraste(e->palette().color(e->foregroundRole()), e->palette().color(e->backgroundRole()));
        if (c < 3.0) r << QString("%1 contrast %2 < 3").arg(Nombre(e)).arg(c, 0, 'f', 2);
    }
    return r;
}

QStringList AbreYRevisa(QWidget* ventana, const QStringList& exentos)
{
    if (!ventana->isVisible()) ventana->show();
    // a maximized window on the smallest screen: its whole width and the height under a title
    // bar (the test platform's own screen has another size)
    if (ventana->windowState() & Qt::WindowMaximized) {
        const QSize marco = ventana->frameGeometry().size() - ventana->size();
        ventana->setWindowState(ventana->windowState() & ~Qt::WindowMaximized);
        ventana->resize(kPantallaMinima - marco - QSize(0, 30));
    }
    if (ventana->layout()) ventana->layout()->activate();
    QApplication::processEvents();
    // ULVERA_CAPTURAS names a folder that keeps a picture of each window checked
    const QString capturas = qEnvironmentVariable("ULVERA_CAPTURAS");
    if (!capturas.isEmpty()) {
        static int n = 0;
        ventana->grab().save(QString("%1/%2-%3.png").arg(capturas, ventana->objectName()).arg(++n));
    }
    return FallosDisposicion(ventana, exentos);
}
