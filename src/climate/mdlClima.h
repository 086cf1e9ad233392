#pragma once
#include <QString>
#include <QVariant>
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
// Code of a station other than 'salvoCodigo' whose name is 'nombre' (MismoNombreEstacion); empty
// when there is none. Parcels name their reference station by its name, so a name given to a
// station is never one that another station bears.
QString EstacionConNombre(BDatos& bd, const QString& nombre, const QString& salvoCodigo);
// Whether two station names are one name: letter case and blanks around them do not count.
bool MismoNombreEstacion(const QString& a, const QString& b);
// Renames a station of a province and makes every parcel that names it as its reference station
// name it by its new name too; all or nothing. Parcels keep an old name that another station
// still bears. True when the parcels follow the new name. Engine errors reach the caller.
bool RenombraEstacion(BDatos& bd, const QString& codProvincia, const QString& codEstacion, const QString& nombre);
// Loads the column catalogue; returns its row count, or 0 with "Error al leer Tipo Datos"
// when it is empty (the arrays then keep their contents).
int LeeTiposClima();

// ---- Station-year files (.UCL) ----
// File tag and format version written on the first line.
inline const QString kEtiquetaClima = QStringLiteral("ULVERACLIMA");
inline const QString kVersionClima = QStringLiteral("ver2.0");

// Creates (or overwrites) a station-year file with its head: export date, tag and version;
// the station's province, name, code and year; the n columns of the catalogue loaded by
// LeeTiposClima (description line, then name line). 1 written, 0 the file could not be
// written (nothing is shown; the caller reports it, with the system's error number given in
// 'errorSistema' when asked for).
int EscribeCabeceraClima(const QString& ruta, int n, const QString& codEstacion, const QString& nomEstacion,
                         const QString& codProvincia, const QString& nomProvincia, int anio,
                         int* errorSistema = nullptr);
// Appends one line per DATOS day of the station-year, ascending: the day, then the n values
// rounded to two decimals, -99 for no value (and for a catalogue column DATOS lacks).
// Returns the number of days written; 0 when the station-year has no day ("Error al abrir
// Tabla datos dia", the file unchanged); -1 when the file could not be written ('errorSistema'
// as above).
int EscribeDatosClima(BDatos& bd, const QString& ruta, int n, const QString& codEstacion, int anio,
                      int* errorSistema = nullptr);
// Value of a day line: rounded to two decimals, "." as the decimal point, -99 for Null.
QString TextoValorClima(const QVariant& v);
}
