/*
 * Measures a window's geometry and text widths and turns each layout fault into a line of text, so
 * an empty list means nothing was found. AbreYRevisa shows the window and hands it to
 * FallosDisposicion, which joins the screen check with FallosDeControles and drops the exempted
 * names. FallosDeControles delivers pending layout events before it measures, since sizes read
 * earlier could be stale. PanelesQueCaben stands apart: it compares hidden scroll height with the
 * height the window could still gain, and delivers no events itself.
 */
#include "Disposicion.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QRect>
#include <QVariant>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>

#include "Legibilidad.h"

namespace {
// Empty strings are skipped because a check that returns a single string gives an empty one when
// it finds nothing, and wrapped in a list that must not become a fault.
void Anota(QStringList& r, const QString& clase, const QStringList& fallos)
{
    for (const QString& f : fallos)
        if (!f.isEmpty()) r << clase + QStringLiteral(": ") + f;
}

// Read-only boxes that show a value neither whole nor in their tooltip.
QStringList ValoresCortados(const QWidget* ventana)
{
    QStringList r;
    for (const QLineEdit* t : ventana->findChildren<QLineEdit*>()) {
        if (!t->isReadOnly() || !t->isVisibleTo(ventana) || t->text().isEmpty() ||
            qobject_cast<const QAbstractSpinBox*>(t->parentWidget()) || qobject_cast<const QComboBox*>(t->parentWidget()))
            continue;
        // The box needs 8 px beyond the text, or 2 px without a frame: a 50 px text needs 58 px in
        // a framed box. A narrower box still passes when its tooltip is exactly the text.
        const int necesario = t->fontMetrics().horizontalAdvance(t->text()) + (t->hasFrame() ? 8 : 2);
        if (t->width() < necesario && t->toolTip() != t->text())
            r << QStringLiteral("%1 '%2' %3 < %4, no tooltip with the value")
                     .arg(t->objectName(), t->text())
                     .arg(t->width())
                     .arg(necesario);
    }
    return r;
}

}  // namespace

QString NoCabeEnPantalla(const QWidget* ventana)
{
    // A maximised window's present size does not tell what it needs, so the larger of its size
    // hint and its set minimum is taken in each direction. The frame adds 4 px and 32 px, so the
    // largest size that passes is 1362×736.
    const QSize tamanio = ventana->windowState() & Qt::WindowMaximized
                              ? ventana->minimumSizeHint().expandedTo(ventana->minimumSize())
                              : ventana->size();
    const QSize conMarco = tamanio.grownBy(kMarcoVentana);
    if (conMarco.width() > kPantallaMinima.width() || conMarco.height() > kPantallaMinima.height())
        return QStringLiteral("%1×%2 with its frame larger than the screen %3×%4")
            .arg(conMarco.width())
            .arg(conMarco.height())
            .arg(kPantallaMinima.width())
            .arg(kPantallaMinima.height());
    // A window that puts itself at a place of its own (its frame's top left corner) lies whole
    // on the screen there.
    // (a window that opens maximised, here shown unmaximised, has no place of its own)
    if (ventana->isWindow() && ventana->testAttribute(Qt::WA_Moved) &&
        !ventana->property("ulveraLlenaLaPantalla").toBool() &&
        !(ventana->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        // For a window, pos() is the corner of the frame, so it pairs with the framed size. A 1366
        // px wide frame at x 10 would end past the right edge and be reported.
        const QRect ocupa(ventana->pos(), conMarco);
        if (!QRect(QPoint(0, 0), kPantallaMinima).contains(ocupa))
            return QStringLiteral("%1×%2 with its frame at %3,%4 reaches out of the screen %5×%6")
                .arg(conMarco.width())
                .arg(conMarco.height())
                .arg(ocupa.x())
                .arg(ocupa.y())
                .arg(kPantallaMinima.width())
                .arg(kPantallaMinima.height());
    }
    return {};
}

QStringList FallosDeControles(QWidget* ventana)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // a scroll area shows or hides its bars for what it holds now in a call of its own, queued
    for (QAbstractScrollArea* a : ventana->findChildren<QAbstractScrollArea*>())
        QCoreApplication::sendPostedEvents(a, QEvent::MetaCall);
    QStringList r;
    Anota(r, QStringLiteral("cut"), ControlesFuera(ventana));
    Anota(r, QStringLiteral("overlap"), ControlesSolapados(ventana));
    Anota(r, QStringLiteral("text"),
          EtiquetasCortadas(ventana) + OpcionesCortadas(ventana) + CombosCortados(ventana) + BotonesCortados(ventana) +
              TitulosCortados(ventana) + QStringList{TituloCortado(ventana)});
    Anota(r, QStringLiteral("value"), ValoresCortados(ventana) + ValoresDeListaCortados(ventana));
    Anota(r, QStringLiteral("heading"), CabecerasCortadas(ventana));
    Anota(r, QStringLiteral("hidden"), PestaniasOcultas(ventana) + PanelesAnchos(ventana) + BarrasDesbordadas(ventana));
    Anota(r, QStringLiteral("contrast"), TextosIlegibles(ventana) + MarcasIlegibles(ventana) + BloqueadasIlegibles(ventana));
    r.removeDuplicates();
    return r;
}

QStringList FallosDisposicion(QWidget* ventana, const QStringList& exentos)
{
    QStringList todos;
    Anota(todos, QStringLiteral("fits the screen"), {NoCabeEnPantalla(ventana)});
    todos << FallosDeControles(ventana);
    QStringList r;
    for (const QString& f : todos) {
        bool exento = false;
        // A word boundary counts the underscore as part of a word, so array members need the
        // optional number: "lblDElab" exempts "lblDElab_3" but not "lblDElab2".
        for (const QString& n : exentos)
            exento = exento || f.contains(QRegularExpression("\\b" + QRegularExpression::escape(n) + "(_\\d+)?\\b"));
        if (!exento) r << f;
    }
    return r;
}

QStringList AbreYRevisa(QWidget* ventana, const QStringList& exentos)
{
    if (ventana->windowState() & Qt::WindowMaximized) {
        // The size is set after the maximised state is dropped, so the window is checked at
        // 1362×736, the screen less the frame.
        ventana->setWindowState(ventana->windowState() & ~Qt::WindowMaximized);
        ventana->resize(kPantallaMinima.shrunkBy(kMarcoVentana));
    }
    if (!ventana->isVisible()) ventana->show();
    // what changed since (a tab, a text, a combo's entries) lays out as the event loop would
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (const QString carpeta = qEnvironmentVariable("ULVERA_CAPTURAS"); !carpeta.isEmpty()) {
        static int n = 0;
        ventana->grab().save(
            QStringLiteral("%1/%2-%3.png").arg(carpeta).arg(++n, 3, 10, QChar('0')).arg(ventana->objectName()));
    }
    return FallosDisposicion(ventana, exentos);
}

QStringList PanelesQueCaben(const QWidget* ventana, bool soloSiCaben)
{
    QStringList r;
    if (!ventana->isWindow() || (ventana->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return r;
    // Without a smaller maximum height the ceiling is 768 - 30 - 2 = 736, so a 600 px window has
    // 136 px left.
    const int sitio = std::min(kPantallaMinima.height() - kMarcoVentana.top() - kMarcoVentana.bottom(),
                               ventana->maximumHeight()) -
                      ventana->height();
    if (sitio <= 0) return r;
    for (const QScrollArea* a : ventana->findChildren<QScrollArea*>()) {
        if (!a->isVisibleTo(ventana) || !a->widget()) continue;
        const QScrollBar* b = a->verticalScrollBar();
        // The bar's maximum is the height of content out of view. With 136 px of room, a panel
        // hiding 200 px is left out when soloSiCaben is set and reported when it is not.
        if (!b->isVisibleTo(ventana) || b->maximum() <= 0 || (soloSiCaben && b->maximum() > sitio)) continue;
        r << QStringLiteral("%1 scrolls %2 px up and down while the window has %3 px more room on the screen")
                 .arg(a->objectName().isEmpty() ? QString::fromLatin1(a->metaObject()->className()) : a->objectName())
                 .arg(b->maximum())
                 .arg(sitio);
    }
    return r;
}
