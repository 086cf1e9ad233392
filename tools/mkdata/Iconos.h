#pragma once
#include <QString>

namespace mkdata {
// Turns the operation icon drawings (opcNN.svg) of a source folder into the icon files
// (OPCNN.ICO, 32 x 32) of the program folder's picture folder. Returns the files written;
// throws Fallo when a drawing cannot be read or an icon cannot be written.
int EscribeIconos(const QString& carpetaDibujos, const QString& carpetaIconos);
// Turns the program's icon drawing into the desktop's icon theme folders under 'carpetaTema'
// (<n>x<n>/apps/<name>.png for every usual size, and the drawing itself as scalable/apps/<name>.svg).
// Returns the files written; throws Fallo as EscribeIconos does.
int EscribeIconoPrograma(const QString& dibujo, const QString& carpetaTema);
}
