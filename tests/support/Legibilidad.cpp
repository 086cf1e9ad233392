#include "Legibilidad.h"

#include <QLabel>

namespace {
// Captions of 'raiz' that show on it with a text.
QList<const QLabel*> Visibles(const QWidget* raiz)
{
    QList<const QLabel*> r;
    for (const QLabel* e : raiz->findChildren<QLabel*>())
        if (e->isVisibleTo(raiz) && !e->text().trimmed().isEmpty()) r << e;
    return r;
}

QString Nombre(const QLabel* e) { return e->objectName().isEmpty() ? "'" + e->text() + "'" : e->objectName(); }
}  // namespace

QStringList EtiquetasCortadas(const QWidget* raiz)
{
    QStringList r;
    for (const QLabel* e : Visibles(raiz)) {
        if (e->wordWrap() || e->text().contains('\n') || Qt::mightBeRichText(e->text())) continue;
        const int necesario = e->fontMetrics().horizontalAdvance(e->text()) + 2 * e->margin() + 2 * e->frameWidth();
        if (e->width() < necesario)
            r << QString("%1 '%2' %3 < %4").arg(Nombre(e), e->text()).arg(e->width()).arg(necesario);
        else if (e->parentWidget() && !e->parentWidget()->rect().contains(e->geometry()))
            r << QString("%1 '%2' out of its parent").arg(Nombre(e), e->text());
    }
    return r;
}

QStringList EtiquetasSolapadas(const QWidget* raiz)
{
    QStringList r;
    const auto visibles = Visibles(raiz);
    for (int i = 0; i < visibles.size(); ++i)
        for (int j = i + 1; j < visibles.size(); ++j) {
            const QLabel* a = visibles[i];
            const QLabel* b = visibles[j];
            const QRect ra(a->mapTo(raiz, QPoint(0, 0)), a->size());
            const QRect rb(b->mapTo(raiz, QPoint(0, 0)), b->size());
            if (ra.intersects(rb)) r << Nombre(a) + " / " + Nombre(b);
        }
    return r;
}

