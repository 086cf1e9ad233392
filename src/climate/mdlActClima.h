#pragma once

class BDatos;
class QString;

// Keeps the daily climate table DATOS of the data database clean and at its current layout,
// at every main-window load after the upgrade of the data database.
namespace mdlActClima {

// Deletes day-0 rows, turns -99 into Null in every catalogue column and, once per database
// (0VERSION.ACTCLIMA below 2.0), reshapes DATOS to layout 2.0 and stores "2.0".
// 1 when this call reshaped the table, 0 otherwise; -1 when the day-0 delete failed (the
// failure is reported; the main window ends the program as for a refused database). A database
// opened read-only is left as it is (0).
int ActualizaClima(BDatos& bd);

// Whether a database whose 0VERSION.ACTCLIMA holds that value is reshaped at its next start.
bool ClimaPorReformar(const QString& actClima);

// The steps, each on the data database.
void BorraDiasCero(BDatos& bd);      // throws ErrorBD when the delete fails; ends with NulosClima
void NulosClima(BDatos& bd);         // every failure passed over
void ReformaTablaClima(BDatos& bd);  // every failure passed over
}
