#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class BDatos;
class Recordset;
class QComboBox;
class QListWidget;

// Record types and dated records: the type catalogues, the creation of a new dated record,
// copy and paste of operations and applications through D_BTemp, and the queries over
// application rows, record counts and sampling sums.
namespace mdlMuestreos {

// ---- Record-type catalogues (auxiliary crop database) ----

// Load B_OPC / B_MUESTREOS / B_ANALISIS in NORDEN order into gTiposOpc / gTiposMuestreo /
// gTiposAnalisis; the number of types, 0 (after a warning) when the catalogue is empty.
int LeeTiposOpc(BDatos& bd);
int LeeTiposMuestreo(BDatos& bd);
int LeeTiposAnalisis(BDatos& bd);
// Number of data of an operation type (rows of X_OPC; always 19 for "TRATFA0").
int NumDatosOpc(BDatos& bd, const QString& tipo);
// Position 1..N of a type code (exact comparison), 0 when absent.
int IndiceOpc(const QString& tipo);
int IndiceMuestreo(const QString& tipo);
int IndiceAnalisis(const QString& tipo);
// Fills a list with the sampling types (item data: the character code of the type letter).
void LlenaListaMuestreos(QListWidget* lista);
void LlenaListaMuestreos(QComboBox* lista);
// Warning values of the data of a sampling type into gValoresAviso.
void LeeValoresAviso(const QString& tipo);
// Comment of a sampling datum (X_ELABORADOS); empty when none.
QString LeeComentarioDato(BDatos& bd, const QString& tipo, int numDato);

// ---- Dated-record creation ----

// The main window's current parcel row (D_PARCELAS of the parcel and campaign shown), from
// which new irrigation and sowing records copy their data. The main window registers it;
// nullptr or no provider: nothing is copied.
inline std::function<Recordset*()> FilaParcelaActual;

// Appends a new dated record of kind 2 (D_OPC), 3 (D_MUESTREOS) or 4 (D_ANALISIS) with the
// parcel key, every day column, the type and its defaults ('conDefecto' -1: the sampling
// default values). Result: 1 written; 0 not written because a record with that key exists
// (or the day is 0); -1 not written because the store failed (the engine's description has
// been shown). 'datoB1', when given, gets the first header datum written into a new
// analysis (when it was made), which tells it apart from other analyses of its type and day.
int NuevaFicha(BDatos& bd, int tipoRegistro, const QString& codProvincia, const QString& codTermino, int anio,
               int campania, const QString& codParcela, const QString& tipo, int diaJul, int conDefecto,
               QString* datoB1 = nullptr);

// ---- Copy and paste of records ----

// Rebuilds D_BTemp from one operation (tipo = its type, numOrden empty) or one application
// (tipo = "TRAT*", numOrden its order number). 1 done; 0 failed (message shown).
int CopiaFicha(BDatos& bd, const QString& codProvincia, const QString& codTermino, int anio,
               const QString& codParcela, const QString& tipo, int diaJul, const QString& numOrden);
// Rewrites every D_BTemp row for the target parcel and campaign (and date when day and year
// are above 0), and opens D_BTemp into 'rs' on its first row. A failure stops silently and
// leaves 'rs' as it was.
void PegaFicha(BDatos& bd, Recordset& rs, const QString& codigoPT, const QString& codProvincia,
               const QString& codTermino, const QString& codParcela, int diaJul, int anio, int campania);
// Writes the surface (empty: Null) into the surface datum of the row's type; the row is in
// edit and the caller stores it.
void PonSuperficieFicha(Recordset& rs, const QString& tipo, const QString& superficie);

// ---- Application rows, record counts and sums ----

// Rows of one application of a parcel and day (head first, then product lines); their number.
int LeeRegistrosAplic(BDatos& bd, Recordset& rs, const QString& codProvincia, const QString& codTermino, int anio,
                      const QString& codParcela, const QString& patron, int diaJul, const QString& numOrden);
// Deletes one application of a parcel and day: head, product lines and fertiliser rows.
// Failures throw ErrorBD.
void BorraAplicacion(BDatos& bd, const QString& codProvincia, const QString& codTermino, int anio,
                     const QString& codParcela, int diaJul, const QString& numOrden);
// Operations of a type on a day (with that key datum when not empty). Failures throw.
int CuentaOpc(BDatos& bd, const QString& codProvincia, const QString& codTermino, int anio,
              const QString& codParcela, const QString& tipo, int diaJul, const QString& datoClave);
// 0 when the parcel-campaign has no sampling of the type (on that day, when above 0).
int CuentaMuestreos(BDatos& bd, const QString& codProvincia, const QString& codTermino, int campania,
                    const QString& codParcela, const QString& tipo, int diaJul);
// Sum of one sampling datum over the campaign, between exclusive DIAJES bounds (<= 0: none).
float SumaDatoMuestreos(BDatos& bd, const QString& codigoPT, int campania, const QString& tipo, int numDato,
                        long diaJesMax, long diaJesMin);
// Writes the running sum of one datum into another over the record set; the sum at the
// row with that DIAJES, or -1.
float AcumulaDato(Recordset& rs, int datoOrigen, int datoDestino, long diaJes);

// ---- Data derived from another datum of the record ----

// What the derivation rule of a sampling datum (its definition's RELACION: the derived datum's code
// in characters 1-3, the rule in 4-6) works out from the source's text and, for a rule with a
// letter, the text of the parcel datum it names: "D50" the source / 50, "X50" × 50, "P" parcel ×
// source / 100, "H" source × parcel, "S" source × 100 / parcel, "A" source / parcel, each to two
// decimals (a half to the even neighbour). An empty source empties the derived datum, and so
// does a division by a parcel datum of 0; a parcel datum that is not a number, a running sum
// ("A00", kept by RecalculaSumas) or no rule leave it as it is.
struct Derivado {
    enum Que { Queda, Vacio, Numero } que = Queda;
    double valor = 0;
};
Derivado DerivaDato(const QString& relacion, const QString& fuente, const QString& datoParcela);
// The parcel datum a letter rule names (characters 5-6); 0 for any other rule.
int DatoParcelaDeRegla(const QString& relacion);

// The sampling data of a parcel-campaign that a letter rule derives from parcel datum
// 'datoParcela', worked out again in every record from its stored source and the parcel datum's
// text 'texto', once the parcel sheet has stored a change of it (a record without a source
// value is left as it is). Throws ErrorBD.
void RecalculaDerivadosDeParcela(BDatos& bd, const QString& codProvincia, const QString& codTermino, int campania,
                                 const QString& codParcela, int datoParcela, const QString& texto);

// ---- Running sums of the campaign ----

// A datum of a sampling type that its definition (X_ELABORADOS.RELACION, rule "A00") makes the
// campaign's running sum of another datum of the same type.
struct SumaCorrida {
    int origen = 0;    // the datum summed
    int destino = 0;   // the datum that holds the sum
};
// The running sums of a sampling type (of every type when 'tipo' is empty, each with its type),
// read from the auxiliary crop database; none when the definitions cannot be read.
QList<QPair<QString, SumaCorrida>> SumasCorridas(const QString& tipo = {});
// Every running sum of one parcel-campaign's samplings of a type, written again from the stored
// values they sum. 'rs' holds those samplings in date order (the samplings sheet's rows); its
// current row is kept. Every path that writes, moves or deletes a summed value calls one of
// these two after the write, so that a stored sum is always what its values give.
// Throws ErrorBD.
void RecalculaSumas(Recordset& rs, const QString& tipo);
// The same on the stored samplings of the parcel-campaign: of the type, or of every type with a
// running sum when 'tipo' is empty. Throws ErrorBD.
void RecalculaSumas(BDatos& bd, const QString& codProvincia, const QString& codTermino, int campania,
                    const QString& codParcela, const QString& tipo = {});
// DIAJES of the latest operation of a type aimed at a target (DATO9 or DATO10); 0 none.
long FechaUltimoTrat(BDatos& bd, const QString& codigoPT, int campania, const QString& tipo,
                     const QString& nombre);
}
