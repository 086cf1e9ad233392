#pragma once
#include <QString>

class BDatos;

// Parcels and their campaign rows (D_PARCELAS).
namespace mdlParcelas {

// A column of the parcel's last D_PARCELAS row (of one campaign, or of any campaign when
// 'campania' is 0) as text; empty when there is no row or the value is Null.
// Failures of the query throw ErrorBD.
QString LeeDatoParcela(BDatos& bd, const QString& codProvincia, const QString& codTermino, int campania,
                       const QString& codParcela, const QString& campo);
}
