#pragma once
#include <QString>
#include <vector>

class BDatos;

// Store operations of the climate data: stations, station-years and the catalogue of the
// daily climate columns (X_CLIMA of the common auxiliary database).
namespace mdlClima {

// Catalogue loaded by LeeTiposClima, entries 1..n in NORDEN order (entry 0 unused):
// the DATOS column names (CodDato) and their descriptions (DesDato).
inline std::vector<QString> gCodDatosClima;
inline std::vector<QString> gDesDatosClima;

// Adds a station ("ESTACIONES": province, code, name) or a station-year ("ESTACIONANIO":
// code, year). 1 added; 0 refused (a duplicate above all), without a message. A table that
// cannot be opened throws ErrorBD.
int GuardaEstacion(BDatos& bd, const QString& tabla, const QString& codProvincia, const QString& codEstacion,
                   const QString& nomEstacion, int anio);
// Deletes the rows of one station-year from "DATOS" or "ESTACIONANIO". Engine errors reach
// the caller.
void EliminaEstacionAnio(BDatos& bd, const QString& tabla, const QString& codEstacion, int anio);
// Loads the column catalogue; returns its row count, or 0 with "Error al leer Tipo Datos"
// when it is empty (the arrays then keep their contents).
int LeeTiposClima();
}
