#pragma once

class BDatos;

// Carrying the shared reference data of a data database into another one of the same crop:
// value lists, products, active substances and residue limits; climate stations with their
// years and daily data. Rows the target already holds under the same key keep its values.
namespace mdlAct2Camp {

// LMR, PRODUCTOS_PI, PRODUCTOS, Z_DATOS_OPC, Z_DATOS_PAR, and the crop's own lists
// (Z_VARIEDADES for rice; Z_AGENTESBIO2 and Z_VARIEDADES for vegetables), each whole.
void CopiaListas(BDatos& origen, BDatos& destino);

// Every station, and the station-years and daily data of one year when Anio is above 1111
// (1111 means the multi-year means); of every year, means included, otherwise.
void CopiaClima(BDatos& origen, BDatos& destino, int Anio);
}
