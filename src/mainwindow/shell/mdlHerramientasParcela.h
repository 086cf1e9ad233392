#pragma once

class BDatos;
class QString;

// The writes behind the main window's parcel tools.
namespace mdlHerramientasParcela {

// Deletes a parcel-campaign: its row, records and enclosures, and its rows in every other
// table that names parcels by campaign (saved groups of the average parcel and the like).
// Every row or none: a failure throws ErrorBD with nothing deleted.
void EliminaParcelaCampania(BDatos& bd, const QString& prov, const QString& term, int anio, const QString& parc);
}
