#pragma once
// The climate exchanges (station-year files, network daily files) are sequential text files;
// a double quote inside a text is written as an apostrophe (ItemTexto's default).
#include "core/FicheroSecuencial.h"

namespace mdlClima {
using ficheroSecuencial::Apertura;
using ficheroSecuencial::CodificaTexto;
using ficheroSecuencial::DecodificaTexto;
using ficheroSecuencial::EscritorSecuencial;
using ficheroSecuencial::ItemNumero;
using ficheroSecuencial::ItemTexto;
using ficheroSecuencial::LectorSecuencial;
using ficheroSecuencial::LeeNumeroPunto;
}
