#pragma once
// What the chart control draws, read from its picture (pixels of one exact colour), and a drag
// of the mouse on its plot as the user's hand makes it.
#include <QApplication>
#include <QChart>
#include <QColor>
#include <QImage>
#include <QMouseEvent>

#include "charts/graf2/GraficaControl.h"

// Pixels of exactly that colour: how many, the mean column they stand in (-1 when none), their
// rows from top to bottom, and the middle one in reading order (a point inside a convex face).
struct Mancha {
    int pixeles = 0;
    double centroX = -1;
    int arriba = -1, abajo = -1;
    QPoint medio;
};

inline Mancha ManchaDe(const QImage& img, const QColor& c)
{
    Mancha m;
    double suma = 0;
    const QRgb buscado = c.rgb() & 0xFFFFFF;
    auto igual = [&](int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) == buscado; };
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (igual(x, y)) {
                ++m.pixeles;
                suma += x;
                if (m.arriba < 0) m.arriba = y;
                m.abajo = y;
            }
    if (m.pixeles == 0) return m;
    m.centroX = suma / m.pixeles;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (igual(x, y) && n++ == m.pixeles / 2) m.medio = QPoint(x, y);
    return m;
}

// Faces of a bar in depth of that colour: the side is darker and the top lighter than the front.
inline QColor Lado(const QColor& c) { return c.darker(150); }
inline QColor Tapa(const QColor& c) { return c.lighter(140); }

// Point of the plot area's centre (moved by 'desvio') in the chart view's viewport.
inline QPoint PuntoDelPlot(GraficaControl& g, const QPointF& desvio = {})
{
    QChart* c = g.chart();
    return g.vista()->mapFromScene(c->mapToScene(c->plotArea().center() + desvio));
}

// Presses the left button at 'desde' in the viewport, moves by 'paso' in four steps and lets go,
// with the keys 'teclas' held all along.
inline void Arrastra(GraficaControl& g, const QPoint& desde, const QPoint& paso, Qt::KeyboardModifiers teclas)
{
    QWidget* vp = g.vista()->viewport();
    auto envia = [&](QEvent::Type t, const QPoint& p, Qt::MouseButtons botones) {
        const Qt::MouseButton boton = t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(t, QPointF(p), QPointF(vp->mapToGlobal(p)), boton, botones, teclas);
        QApplication::sendEvent(vp, &e);
    };
    envia(QEvent::MouseButtonPress, desde, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i) envia(QEvent::MouseMove, desde + paso * i / 4, Qt::LeftButton);
    envia(QEvent::MouseButtonRelease, desde + paso, Qt::NoButton);
}
