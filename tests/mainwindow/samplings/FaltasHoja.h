// Layout checks of a main-window sheet: controls inside their parent and clear of their
// siblings, texts whole, text colours readable on their ground.
#pragma once
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include "Legibilidad.h"
#include "core/ui/Controles.h"


// Named controls under 'raiz' that show on it: reaching out of their parent (a panel that
// scrolls may be larger than its view) or covering a named sibling that shows.
inline QStringList FueraOSolapados(const QWidget* raiz)
{
    auto cuenta = [raiz](const QWidget* w) {
        return w->isVisibleTo(raiz) && !w->objectName().isEmpty() && !w->objectName().startsWith("qt_") &&
               w->parentWidget() && w->parentWidget()->objectName() != "qt_scrollarea_viewport";
    };
    QStringList r;
    const auto hijos = raiz->findChildren<QWidget*>();
    for (const QWidget* w : hijos) {
        if (!cuenta(w)) continue;
        if (!w->parentWidget()->rect().contains(w->geometry()))
            r << QString("%1 out of %2").arg(w->objectName(), w->parentWidget()->objectName());
        auto donde = [](const QWidget* x) {
            const QRect g = x->geometry();
            return QString("%1(%2,%3 %4x%5)").arg(x->objectName()).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
        };
        for (const QWidget* v : hijos)
            if (v != w && v->parentWidget() == w->parentWidget() && cuenta(v) && w->objectName() < v->objectName() &&
                w->geometry().intersects(v->geometry()))
                r << donde(w) + " / " + donde(v);
    }
    return r;
}

// Ground a control's text is drawn on: its own when it fills it, else its parents'.
inline QColor Fondo(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->autoFillBackground()) return p->palette().color(p->backgroundRole());
    return w->palette().color(QPalette::Window);
}

// Captions and options under 'raiz' whose text colour has less than 3:1 contrast with its ground.
inline QStringList ColoresIlegibles(const QWidget* raiz)
{
    QStringList r;
    for (const QWidget* w : raiz->findChildren<QWidget*>()) {
        // a disabled control is greyed on purpose
        if (!w->isVisibleTo(raiz) || !w->isEnabled()) continue;
        QString texto;
        if (auto* l = qobject_cast<const QLabel*>(w)) texto = l->text();
        else if (auto* b = qobject_cast<const QAbstractButton*>(w)) texto = b->text();
        if (texto.trimmed().isEmpty()) continue;
        // a push button draws its text on its own face
        const bool boton = qobject_cast<const QPushButton*>(w);
        const double c = boton ? ui::Contraste(w->palette().color(QPalette::ButtonText), w->palette().color(QPalette::Button))
                               : ui::Contraste(w->palette().color(QPalette::WindowText), Fondo(w));
        if (c < 3.0) r << QString("%1 '%2' %3:1").arg(w->objectName(), texto).arg(c, 0, 'f', 2);
    }
    return r;
}

inline QStringList CombosCortados(const QWidget* raiz)
{
    QStringList r;
    for (const QComboBox* c : raiz->findChildren<QComboBox*>())
        if (c->isVisibleTo(raiz) && !ComboCortado(c).isEmpty()) r << ComboCortado(c);
    return r;
}

// Pairs of controls that cover each other, leaving out a row of the scrolling rows panel
// against a control outside it (the panel's view clips its rows).
inline QStringList SinCruces(const QStringList& pares, const QWidget* panel)
{
    QStringList r;
    for (const QString& par : pares) {
        const QStringList dos = par.split(" / ");
        int dentro = 0;
        for (const QString& n : dos)
            if (panel->findChild<QWidget*>(n)) ++dentro;
        if (dos.size() != 2 || dentro != 1) r << par;
    }
    return r;
}

// Every fault of a sheet as it shows now, one list; 'panel' names the sheet's scrolling rows
// panel, whose rows its view clips.
inline QString Faltas(const QWidget* hoja, const char* nombrePanel = "hojaMuestreo")
{
    const QWidget* panel = hoja->findChild<QWidget*>(nombrePanel);
    if (!panel) panel = hoja;
    QStringList r = FueraOSolapados(hoja);
    r << EtiquetasCortadas(hoja) << SinCruces(EtiquetasSolapadas(hoja), panel)
      << OpcionesCortadas(hoja) << SinCruces(OpcionesSolapadas(hoja), panel) << CombosCortados(hoja)
      << ColoresIlegibles(hoja);
    return r.join(" | ");
}

