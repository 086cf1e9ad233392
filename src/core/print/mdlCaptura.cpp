/*
 * Turns a widget, or a rectangle of it, into a pixmap. When the frame is wanted it tries the
 * screen first; otherwise, or when that fails, the widget paints itself and CreaImagen converts
 * the result. A null widget or an empty rectangle yields an empty pixmap.
 */
#include "mdlCaptura.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace mdlCaptura {

QPixmap CapturaFormulario(QWidget* ventana)
{
    if (!ventana) return {};
    return CapturaVentana(ventana, true, 0, 0, ventana->width(), ventana->height());
}

QPixmap CapturaVentana(QWidget* ventana, bool areaCliente, int izquierda, int arriba, int ancho, int alto)
{
    if (!ventana || ancho <= 0 || alto <= 0) return {};
    if (!areaCliente && ventana->isWindow() && ventana->isVisible()) {
        const QRect marco = ventana->frameGeometry();
        QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
        if (pantalla) {
            const QPixmap p = pantalla->grabWindow(0, marco.x() + izquierda, marco.y() + arriba, ancho, alto);
            // Where the platform refuses the grab the pixmap is null, and the widget's own
            // painting below stands in, without the frame.
            if (!p.isNull()) return p;
        }
    }
    // The widget draws itself into the picture, hidden parts included.
    QImage imagen = ventana->grab(QRect(izquierda, arriba, ancho, alto)).toImage();
    return CreaImagen(imagen);
}

QPixmap CreaImagen(const QImage& mapa, const QVector<QRgb>& paleta)
{
    if (mapa.isNull()) return {};
    if (!paleta.isEmpty() && mapa.format() == QImage::Format_Indexed8) {
        // Setting the table detaches this copy, so the caller's image keeps its own colours.
        QImage conPaleta = mapa;
        conPaleta.setColorTable(paleta);
        return QPixmap::fromImage(conPaleta);
    }
    return QPixmap::fromImage(mapa);
}

}  // namespace mdlCaptura
