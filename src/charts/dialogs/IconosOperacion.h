#pragma once
#include <QPixmap>
#include <QString>

class QWidget;

// The operation icons: each operation type's NoICO number n names its picture, the main
// window's picture n; icon files of the user's own choice are picked from IMAGES in the
// program folder.
namespace mdlIconosOpc {
constexpr int kLadoIcono = 32;   // 480 twips

// The program folder's picture folder.
QString CarpetaIconos();
// The picture of icon number n (from 1) as the curve chart draws it: picture n of the main
// window that 'ventana' belongs to, or a plain numbered tile when there is none.
QPixmap IconoTipo(const QWidget* ventana, int n);
}
