#pragma once
#include <QString>

class BDatos;

namespace mkdata {

// What the generator wrote.
struct ResumenSintetico {
    long long parcelas = 0;       // parcel-campaign rows
    long long operaciones = 0;    // D_OPC rows
    long long muestreos = 0;      // D_MUESTREOS rows
    long long analisis = 0;       // D_ANALISIS rows
    long long recintos = 0;       // zRELPARCELAS_SIG2 rows
    long long Fechados() const { return operaciones + muestreos + analisis; }
};

// Fills an open data database (its tables already created) with 'parcelas' parcels of the
// crop over three campaigns ending in 'ultimaCampania': operations, applications with their
// products, fertilisers, samplings, analyses, enclosures, notebooks, agenda cards and one
// climate station. Deterministic for a given seed.
ResumenSintetico GeneraSintetico(BDatos& bd, int parcelas, const QString& cultivo, int ultimaCampania,
                                 unsigned semilla = 20240501u);
}
