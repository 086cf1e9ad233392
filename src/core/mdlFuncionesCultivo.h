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
}
