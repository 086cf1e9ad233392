#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

class BDatos;

// Scope of the periodic reports: the campaign, the period (as DIAJES bounds), the parcel
// criterion with its province, municipality, parcel datum and value, the parcel filter
// clause that every report query appends, the parcel counts, and the application of a
// preselected parcel group as selection marks. The reports window keeps one AmbitoInforme
// and hands it to these functions and to the report computations.
namespace mdlAmbitoInforme {

// Parcel selection criteria.
enum Criterio : int { PorMunicipios = 1, PorOtrosCriterios = 2, Preseleccionadas = 3 };

struct AmbitoInforme {
    int Campania = 0;
    QString CodProvincia = QStringLiteral("-1");   // "-1": every province
    QString CodTermino = QStringLiteral("-11");    // "-11": the whole province; "-nn" pseudo codes
    int Criterio = PorMunicipios;
    QString CampoDato;                             // "DATO7" for criterion 2
    QString ValorDato;                             // value of that datum for criterion 2
    long DiaJesIni = 0;                            // both bounds included
    long DiaJesFin = 0;
};

// ---- Period ----
QDate FechaMinima();                               // 01/01/1601, lowest date of the pickers
QDate FechaMaxima();                               // 31/12/3000, highest date of the pickers
// Whole campaign: from the campaign start (gFechaIniCamp) in 'campania' to its last day.
// Invalid dates when the campaign start cannot be read.
void PeriodoCampania(int campania, QDate& inicio, QDate& fin);
// End of a seven-day period starting on 'inicio' (both ends included), kept within the pickers.
QDate FinSemana(const QDate& inicio);
// "Total: <days> dias", both ends counted.
QString TextoTotalDias(const QDate& inicio, const QDate& fin);
// The message of a period whose end is before its start.
inline const QString kAvisoPeriodo = QStringLiteral("La fecha final de periodo debe ser mayor o igual a la fecha inicial");
// The date of a DIAJES bound (year * 1000 + day of the year); invalid for 0.
QDate FechaDeDiaJes(long diaJes);
// Stores the DIAJES of both dates in the scope: 1 done; 0 with the end before the start
// (message shown, bounds unchanged) or an unreadable date (no message).
int LeePeriodo(const QDate& inicio, const QDate& fin, AmbitoInforme& ambito);
// The same for bounds kept apart (the totals window keeps its own pair).
int LeePeriodo(const QDate& inicio, const QDate& fin, long& diaJesIni, long& diaJesFin);

// ---- Codes from the item data of the province and municipality boxes ----
QString CodProvinciaDeItem(int itemData);          // 41 -> "41", 4 -> "04", -1 -> "-1"
QString CodTerminoDeItem(int itemData);            // 41 -> "041", -11 -> "-11", 0 -> "-00"
// Code of a parcel group from its entry in the group box (the text from its 24th character).
QString CodigoGrupo(const QString& entrada);

// ---- The parcel filter ----
// Campaign condition: " WHERE D_PARCELAS.ANIO = y " (joined form) or " WHERE ANIO = y ".
QString CondicionCampania(const AmbitoInforme& ambito, bool unida);
// The criterion's clauses and the exclusion of pseudo municipalities, to follow the
// campaign condition; values are quoted so that a quote in them cannot break the statement.
QString FiltroParcelas(const AmbitoInforme& ambito, bool unida);
// " FROM D_PARCELAS INNER JOIN <tabla> ON " and the four join conditions with the campaign.
QString UnionParcelas(const QString& tabla);

// ---- Counts ----
// Rows of a snapshot query, counted in full; 0 when it is empty. Failures reach the caller
// (ErrorBD).
long long CuentaFilas(BDatos& bd, const QString& sql);
QString SqlCuentaParcelas(const AmbitoInforme& ambito);
QString SqlCuentaParcelasOpc(const AmbitoInforme& ambito, const QString& tipoOpc);
// Parcels of the campaign that pass the filter. Failures reach the caller (ErrorBD).
long long CuentaParcelas(BDatos& bd, const AmbitoInforme& ambito);
// Parcels of the filter with at least one operation of the type in the campaign, any date.
long long CuentaParcelasOpc(BDatos& bd, const AmbitoInforme& ambito, const QString& tipoOpc);
// Rows of D_PARCELAS with the selection mark set, every campaign; 0 on any failure.
long long CuentaMarcadas(BDatos& bd);
// Parcels of the filter sampled with the type (its first letter) within the period; 0 on failure.
long long CuentaParcelasMuestreadas(BDatos& bd, const AmbitoInforme& ambito, const QString& tipoMuestreo);

struct Recuento {
    long long NumParcelas = 0;
    long long NumParcelasOpc = 0;
    long long NumMarcadas = 0;
};
// The three counts after a change of criterion, province, municipality, value or group
// (NumMarcadas 0 while no group is selected). A failing count reads as 0.
Recuento RecuentaParcelas(BDatos& bd, const AmbitoInforme& ambito, const QString& tipoOpc, bool grupoSeleccionado);
// "Cálculos sobre <n> parcelas"
QString TextoCalculos(long long numParcelas);
// Count line of a tab: 1 "<n> parcelas muestreadas para <type>", 2 "<n> parcelas con <type>",
// 3 "<n> Parcelas <criterion caption> "; empty for another tab.
QString TextoNumParcelas(int pestania, long long numero, const QString& texto);
inline const QString kParcelasCero = QStringLiteral("Parcelas encontradas: 0");

// ---- Parcel groups ----
// Applies the group: reads it from B_MEDIAS2, clears every selection mark and marks the
// group's parcel-campaigns. 'provincia' receives the entry to select in the province box:
// the province name, or " ~ REGIONAL" for a group of several provinces.
// 1 done; 0 after the message "No se ha podido abrir el grupo de parcelas seleccionado"
// (statements executed before the failure stay).
int AplicaGrupo(BDatos& bd, const QString& codMedia, QString& provincia);
// The two statements of AplicaGrupo that set the marks: the other rows unmarked, then the
// group's rows marked, each writing only the rows whose mark changes.
QStringList SqlMarcasGrupo(const QString& codMedia);
inline const QString kRegional = QStringLiteral(" ~ REGIONAL");
inline const QString kProvincial = QStringLiteral(" ~ PROVINCIAL");
}
