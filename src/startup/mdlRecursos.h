#pragma once
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

class QAbstractButton;

// Pictures and icons of the program's resources, found by name without regard to letter
// case: "P" + crop name the crop picture, "I" + crop name the crop icon, "B" banner,
// "F" wizard picture, "HLP" help-button picture. Not every crop has every picture.
namespace mdlRecursos {

// Resource path of a picture name ("PHorticolas", "phorticolas.svg"); empty when none.
QString RutaRecurso(const QString& nombre);
// The picture at its own size (or scaled to 'tam' when given); a null pixmap when missing.
QPixmap Imagen(const QString& nombre, const QSize& tam = QSize());
// The icon; a null icon when missing.
QIcon Icono(const QString& nombre);
// The small icon of crop number n (0..16): "I" + the crop's internal name; a null icon outside.
QIcon IconoCultivo(int n);
// The named picture on the button's face, without caption; the caption 'sinDibujo' instead when
// the program has no such picture.
void PonDibujo(QAbstractButton* boton, const QString& nombre, const QString& sinDibujo);
}
