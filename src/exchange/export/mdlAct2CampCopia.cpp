// Copy of the reference lists and of the climate tables between two data databases.
#include "exchange/export/mdlAct2CampCopia.h"

#include <QString>

#include "core/mdlVariables.h"
#include "exchange/export/mdlExpImp.h"

// Each table goes through its own mdlExpImp::CopiaTabla call, which pairs columns by position and
// passes over database errors, so a table that cannot be opened does not stop the next.
void mdlAct2Camp::CopiaListas(BDatos& origen, BDatos& destino)
{
    for (const char* tabla : {"LMR", "PRODUCTOS_PI", "PRODUCTOS", "Z_DATOS_OPC", "Z_DATOS_PAR"})
        mdlExpImp::CopiaTabla(origen, destino, QString::fromLatin1(tabla), QString(), QString(), 0);
    // A crop matching neither name exactly, case included, gets only the five tables above.
    if (mdlVariables::gCultivo == QLatin1String("Arroz"))
        mdlExpImp::CopiaTabla(origen, destino, QStringLiteral("Z_VARIEDADES"), QString(), QString(), 0);
    if (mdlVariables::gCultivo == QLatin1String("Horticolas")) {
        mdlExpImp::CopiaTabla(origen, destino, QStringLiteral("Z_AGENTESBIO2"), QString(), QString(), 0);
        mdlExpImp::CopiaTabla(origen, destino, QStringLiteral("Z_VARIEDADES"), QString(), QString(), 0);
    }
}

void mdlAct2Camp::CopiaClima(BDatos& origen, BDatos& destino, int Anio)
{
    // With campo empty CopiaTabla ignores Anio: 2023 selects WHERE ANIO = 2023, 1111 or 0 the
    // whole table.
    const QString campo = Anio > 1111 ? QStringLiteral("ANIO") : QString();
    mdlExpImp::CopiaTabla(origen, destino, QStringLiteral("Estaciones"), QString(), QString(), 0);
    // The empty Valor makes CopiaTabla compare ANIO as a number, not as quoted text.
    mdlExpImp::CopiaTabla(origen, destino, QStringLiteral("EstacionAnio"), campo, QString(), Anio);
    mdlExpImp::CopiaTabla(origen, destino, QStringLiteral("Datos"), campo, QString(), Anio);
}
