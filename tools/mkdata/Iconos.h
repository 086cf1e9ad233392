#pragma once
#include <QString>
#include <QStringList>

namespace mkdata {
// Turns the icon drawings of a source folder (the operation icons opcNN.svg, the product-type
// pictures tratfp1.svg, ..., ferti.svg) into the icon files of the program folder's picture
// folder, named after the drawing in capitals (OPCNN.ICO, TRATFP1.ICO, FERTI.ICO; 32 x 32).
// Returns the names of the files written (in 'carpetaIconos');
// throws Fallo when a drawing cannot be read or an icon cannot be written.
QStringList EscribeIconos(const QString& carpetaDibujos, const QString& carpetaIconos);
// Turns the program's icon drawing into the desktop's icon theme folders under 'carpetaTema'
// (<n>x<n>/apps/<name>.png for every usual size, and the drawing itself as scalable/apps/<name>.svg).
// Returns the files written; throws Fallo as EscribeIconos does.
int EscribeIconoPrograma(const QString& dibujo, const QString& carpetaTema);
}
