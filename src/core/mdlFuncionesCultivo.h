#pragma once
#include <QString>

// Crop-specific arithmetic and codes of the shared functions module.
namespace mdlFunciones {
// Sugar-beet price figure of a delivery: (Q - Q*D/100) * E/100, E from the price scale
// Z_IndPrecios of the auxiliary crop database for polarizations 13..21. The result always
// carries a decimal comma; "Faltan" when an input is not a number, "Error" on failure.
QString IndicePrecioPolarizacion(const QString& cantidad, const QString& descuento, const QString& polarizacion);
// Two-digit alert-network crop code of a citrus or vegetables parcel from its species text;
// empty (after a message) when the species is empty or not recognised.
QString CodigoEspecieVESO(const QString& especie);
// The crop's surface unit as a figure names it: "m²" or "Ha" (gUnidadSup; "Ha" before a crop
// set it).
QString UnidadSup();
// A volume of water per surface in the crop's surface unit, as irrigation records and their
// totals name it: "m3 / 1000 m2" where surfaces are in m², "m3/Ha" otherwise.
QString UnidadAguaSup();
}
