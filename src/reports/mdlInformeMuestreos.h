#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "reports/mdlAmbitoInforme.h"

class BDatos;

// Sampling-data report: for every elaborated datum of one sampling type, the largest, mean
// and smallest observation, the number of observations, the share with presence and the
// number of parcels, over the parcels and period of a report scope.
namespace mdlInformeMuestreos {

// One row of the result list: key "k<n>", the datum's text and columns 1 to 6
// (Máximo, Media, Mínimo, Observaciones, % Observ. con presencia, Parcelas).
struct FilaDato {
    QString Clave;
    QString Texto;
    QString Columnas[6];
};

// Rows of a sampling query within the scope: modo "PARCEL" counts distinct parcels, "OBSERV"
// sampling rows; condicion "OBSERV" keeps rows whose DATO<n> is 0 or more, "NOPRES" rows whose
// DATO<n> is 0, any other text adds no datum condition. 0 on any failure.
long long CuentaRegistrosMuestreo(BDatos& bd, const mdlAmbitoInforme::AmbitoInforme& ambito, const QString& modo,
                            const QString& condicion, const QString& letra, int numDato);
QString SqlRegistrosMuestreo(const mdlAmbitoInforme::AmbitoInforme& ambito, const QString& modo,
                             const QString& condicion, const QString& letra, int numDato);

// Statistics of one datum: writes Máximo, Media and Mínimo (rounded with the datum's decimals
// and step) into the row and returns the number of observations. Failures reach the caller.
long long EstadisticosDato(BDatos& bd, const mdlAmbitoInforme::AmbitoInforme& ambito, const QString& letra, int numDato,
                     int decimales, long precision, FilaDato& fila);

// The whole report of a sampling type (its first letter is the type code), one row per datum
// definition of X_ELABORADOS (auxiliary crop database) in NORDEN order. 'alAnadir' is called
// after each row is complete, so that a list can show it at once. The period bounds of the
// scope are used as they are (the caller refreshes them first). Definitions without the
// columns Decimales and Precision round to two decimals without a step. A definitions table or
// statistics query that cannot be read throws ErrorBD.
QList<FilaDato> CalculaDatosMuestreo(BDatos& bd, const mdlAmbitoInforme::AmbitoInforme& ambito,
                                     const QString& tipoMuestreo,
                                     const std::function<void(const FilaDato&)>& alAnadir = {});
}
