#pragma once
#include <QList>
#include <QMap>
#include <QString>

#include "reports/mdlAmbitoInforme.h"

class BDatos;

// Operations report: the operations of one type over the parcels and period of a report
// scope, counted by the values of one datum ("Dato 1") and optionally of a second one, with
// each group's share of the total, operations per parcel and mean date. Groups of few
// operations can be folded into one row "~Resto". The groups are computed in the scratch
// table TEMP of the data database, which belongs to one computation only.
namespace mdlInformeOperaciones {

// One row of the result list: key "k<position>", the Dato 1 value as text and columns 1 to 5
// (Dato 2 value, operations, % del total, operations per parcel, mean date).
struct FilaOperacion {
    QString Clave;
    QString Texto;
    QString Columnas[5];
};

struct ResultadoOperaciones {
    QList<FilaOperacion> Filas;
    // Chart series under each row's key: its label and its rounded percentage.
    QMap<QString, QString> EtiquetasFila;
    QMap<QString, float> PorcentajesFila;
};

// What one computation asks for.
struct OpcionesOperaciones {
    QString TipoOpc;        // operation type code
    int DatoA = 0;          // number of Dato 1 (column DATO<a> of D_OPC)
    int DatoB = 0;          // number of Dato 2, 0 (or equal to DatoA) when not used
    QString Valor;          // one value of Dato 1 to keep; empty for every value
    int Umbral = 0;         // groups of this many operations or fewer fold into "~Resto"; 0 none
    long long NumParcelas = 0;    // parcels of the scope, divisor of the operations per parcel
};

// Statement that builds TEMP: one row per distinct Dato 1 value, Dato 2 value, parcel and
// day of the matching operations (several rows of one day count as one operation). With
// delIndice, a count by the first datum alone reads the database's index of the operations by
// type, campaign and parcel (which must exist) instead of the records.
QString SqlTablaTemp(const mdlAmbitoInforme::AmbitoInforme& ambito, const OpcionesOperaciones& op,
                     bool delIndice = false);
// Drops TEMP (a missing table is no error) and builds it again. Failures reach the caller.
void CreaTablaTemp(BDatos& bd, const mdlAmbitoInforme::AmbitoInforme& ambito, const OpcionesOperaciones& op);
// Reads the groups of TEMP into list rows and chart series (no rows when TEMP has none).
ResultadoOperaciones LlenaListaOperaciones(BDatos& bd, const OpcionesOperaciones& op);
// The whole report: builds TEMP, reads it and drops it again, so that no scratch rows outlive
// the computation, whatever its outcome. Failures reach the caller (ErrorBD).
ResultadoOperaciones CalculaOperaciones(BDatos& bd, const mdlAmbitoInforme::AmbitoInforme& ambito,
                                        const OpcionesOperaciones& op);
// Drops TEMP; a missing table is no error.
void BorraTablaTemp(BDatos& bd);

// Texts of the cells, as the list shows them (locale decimal separator).
QString TextoPorcentaje(float porcentaje, int decimales);   // whole numbers as "25,00" / "12,0"
QString TextoFechaMedia(double diaSerie);                   // "2012/Mes: 05 - Dia: 17"
}
