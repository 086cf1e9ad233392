/*
 * Joins three codes unpadded: 41, 091 and 7 give 41-091-7.
 */
#include "Parametros.h"

QString Parametros::CodigoParcT() const
{
    return CodProv + QLatin1Char('-') + CodTCat + QLatin1Char('-') + CodParc;
}
