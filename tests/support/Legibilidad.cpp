#include "Legibilidad.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>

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
        if (e->wordWrap() && !Qt::mightBeRichText(e->text())) {
            // a caption on several lines: each word fits its width, and the lines its height
            const int marco = 2 * e->margin() + 2 * e->frameWidth();
            for (const QString& palabra : e->text().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
                if (e->fontMetrics().horizontalAdvance(palabra) + marco > e->width())
                    r << QString("%1 '%2' word '%3' wider than %4").arg(Nombre(e), e->text(), palabra).arg(e->width());
            if (e->heightForWidth(e->width()) > e->height())
                r << QString("%1 '%2' %3 high < %4")
                         .arg(Nombre(e), e->text())
                         .arg(e->height())
                         .arg(e->heightForWidth(e->width()));
            continue;
        }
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


namespace {
// Radio and check boxes of 'raiz' that show on it with a text.
QList<const QAbstractButton*> OpcionesVisibles(const QWidget* raiz)
{
    QList<const QAbstractButton*> r;
    for (const QAbstractButton* b : raiz->findChildren<QAbstractButton*>())
        if ((qobject_cast<const QRadioButton*>(b) || qobject_cast<const QCheckBox*>(b)) && b->isVisibleTo(raiz) &&
            !b->text().trimmed().isEmpty())
            r << b;
    return r;
}

QRect EnRaiz(const QWidget* w, const QWidget* raiz) { return QRect(w->mapTo(raiz, QPoint(0, 0)), w->size()); }
}  // namespace

QStringList OpcionesCortadas(const QWidget* raiz)
{
    QStringList r;
    for (const QAbstractButton* b : OpcionesVisibles(raiz)) {
        const int necesario = b->sizeHint().width();
        if (b->width() < necesario)
            r << QString("%1 '%2' %3 < %4").arg(b->objectName(), b->text()).arg(b->width()).arg(necesario);
    }
    return r;
}

QStringList OpcionesSolapadas(const QWidget* raiz)
{
    QStringList r;
    const auto opciones = OpcionesVisibles(raiz);
    for (int i = 0; i < opciones.size(); ++i) {
        const QRect ri = EnRaiz(opciones[i], raiz);
        for (int j = i + 1; j < opciones.size(); ++j)
            if (ri.intersects(EnRaiz(opciones[j], raiz)))
                r << opciones[i]->objectName() + " / " + opciones[j]->objectName();
        for (const QLabel* e : Visibles(raiz))
            if (ri.intersects(EnRaiz(e, raiz))) r << opciones[i]->objectName() + " / " + Nombre(e);
    }
    return r;
}

QString ComboCortado(const QComboBox* c)
{
    if (!c || c->currentText().isEmpty()) return {};
    QStyleOptionComboBox o;
    o.initFrom(c);
    const QFontMetrics fm = c->fontMetrics();
    const QSize s = c->style()->sizeFromContents(QStyle::CT_ComboBox, &o,
                                                 QSize(fm.horizontalAdvance(c->currentText()), fm.height()), c);
    if (c->width() >= s.width()) return {};
    return QString("%1 '%2' %3 < %4").arg(c->objectName(), c->currentText()).arg(c->width()).arg(s.width());
}
