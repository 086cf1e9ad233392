#include "mdlGrafic.h"

void mdlGrafic::FuenteNormal(Fuente& f)
{
    f.Nombre_F = QStringLiteral("MS Sans Serif");
    f.Tamanio_F = 8;
    f.Italica_F = false;
    f.Negrita_F = false;
}

void mdlGrafic::FuentePequena(Fuente& f)
{
    f.Nombre_F = QStringLiteral("Small Fonts");
    f.Tamanio_F = 7;
    f.Italica_F = false;
    f.Negrita_F = false;
}
