#pragma once
#include <QImage>
#include <QPixmap>
#include <QVector>
#include <QRgb>

class QWidget;

// Pictures of what a window shows (the curve charts copy themselves with it).
namespace mdlCaptura {
// Picture of the window's client area as it is drawn now.
QPixmap CapturaFormulario(QWidget* ventana);
// Picture of a rectangle (pixels) of the window's client area, or of the whole window
// with its frame when areaCliente is false (where the platform can grab the screen).
QPixmap CapturaVentana(QWidget* ventana, bool areaCliente, int izquierda, int arriba, int ancho, int alto);
// A picture from an image and, for an indexed image, its colour table.
QPixmap CreaImagen(const QImage& mapa, const QVector<QRgb>& paleta = {});
}
