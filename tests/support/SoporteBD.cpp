#include "SoporteTest.h"

#include "core/BDatos.h"

// Kept apart from the folder helpers so that tests which never touch a database
// link without the engine layer.
void CreaBD(BDatos& bd, const QString& ruta, const QStringList& sentencias)
{
    BDatos::CreaBaseDatos(ruta);
    if (bd.Abrir(ruta, QString()) != 1) throw ErrorBD(3024, "No se pudo abrir " + ruta);
    for (const QString& s : sentencias) bd.Ejecutar(s);
}

void CreaBD(const QString& ruta, const QStringList& sentencias)
{
    BDatos bd;
    CreaBD(bd, ruta, sentencias);
    bd.Cerrar();
}
