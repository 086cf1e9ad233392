#pragma once
#include <QString>
#include <QStringList>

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

// Record types the crop's catalogues hold (empty lists: use the generator's own).
struct Catalogos {
    QStringList opc, muestreos, analisis;
};

// Fills an open data database (its tables already created) with 'parcelas' parcels of the
// crop over three campaigns ending in 'ultimaCampania': operations, applications with their
// products, fertilisers, samplings, analyses, enclosures, notebooks, agenda cards and one
// climate station. Deterministic for a given seed.
// Operation types missing from 'catalogos.opc' are left out; samplings and analyses take the
// first types of their catalogues.
ResumenSintetico GeneraSintetico(BDatos& bd, int parcelas, const QString& cultivo, int ultimaCampania,
                                 const Catalogos& catalogos = {}, unsigned semilla = 20240501u);
// Reads the catalogues of a crop's auxiliary database (empty when it cannot be opened).
Catalogos LeeCatalogos(const QString& rutaAuxiliar);
}
