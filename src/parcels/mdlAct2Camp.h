#pragma once
#include <QString>

class BDatos;

// Parcel-sheet data that name another parcel: finding their columns, building the reference
// text and rewriting the references when a parcel's code changes.
//
// A reference datum is one the sheet fills from the list of reference parcels: entry type 14
// (parcels of the campaign) or 15 (parcels of every campaign), the types the crops' sheets
// use; entry type 8, the older mark of such a datum, counts as well.
//
// Reference text: the referenced parcel's identification padded with blanks to 21
// characters (a longer one stands whole), then its CODIGOPT (province-municipality-code).
namespace mdlAct2Camp {

// Fills mdlVariables::gCamposRefParcela (index 0 = the first reference datum) with
// "DATO" + n of every reference datum of X_PARCELAS in the auxiliary crop database.
// 1 filled; 0 when it cannot be read or the crop has no reference data (the list is then
// left as it was).
int LeeCamposReferencia();

// Reference text of a parcel.
QString TextoReferenciaParcela(const QString& identificacion, const QString& codProvincia,
                               const QString& codTermino, const QString& codParcela);

// Every reference datum of every parcel and campaign that holds the old reference text of
// the parcel gets the new one. Failures stop it silently.
void ActualizaReferenciasParcela(BDatos& bd, const QString& identificacion, const QString& codProvincia,
                                 const QString& oldCodTermino, const QString& newCodTermino,
                                 const QString& oldCodParcela, const QString& newCodParcela);
}
