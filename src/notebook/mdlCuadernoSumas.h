#pragma once
#include <QString>

class BDatos;

// The scratch operations table Z_TempOPC of the monthly notebook sheets (irrigation,
// fertiliser, rainfall) and the monthly figures read from it and from the climate data.
namespace mdlCuaderno {

// Rebuilds Z_TempOPC with the D_OPC rows of one record type of the notebook's parcels in
// a campaign (the rain sheet "LLUVIA" works with the irrigation records "RIEGO").
// A failure to create it shows the engine's description; the table is then absent.
void CreaTempOPC(BDatos& bd, const QString& codFicha, const QString& codCuaderno, int anio);

// Month (1-12) of the earliest record of Z_TempOPC; 0 when there is none or on any error.
int MesPrimeraOPC(BDatos& bd);

// Sum of a column of the parcel's Z_TempOPC records of a type between two DIAJES (the
// whole campaign when 'desde' is 0 or less), rounded to two decimals with halves to even.
// Empty and non-numeric values are skipped; 0 on any error.
float SumaTempOPC(BDatos& bd, const QString& tipo, const QString& codProvincia, const QString& codTermino,
                  const QString& codParcela, int anio, int desde, int hasta, const QString& campo);

// Rainfall of a climate station between two days of the year (both true days of the year,
// inclusive), rounded to one decimal with halves to even; -1 when no day of the span has a
// value or the data cannot be read.
float SumaLluvia(BDatos& bd, const QString& codEstacion, int anio, int diaIni, int diaFin);

// Rounds to 'decimales' decimals with a half going to the even neighbour.
float RedondeaPar(double valor, int decimales);
}
