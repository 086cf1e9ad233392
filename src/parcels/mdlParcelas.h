#pragma once
#include <QString>

class BDatos;
class QLabel;
class Recordset;

// Parcels and their campaign rows (D_PARCELAS), with the rows of a parcel-campaign in the
// record tables (D_OPC, D_MUESTREOS, D_ANALISIS) and the enclosure table (zRELPARCELAS_SIG2):
// creating, checking, recoding, copying, deleting and reading them, and the selection and
// cycle marks. Every value pasted into the SQL text is quoted (a quote in a code is harmless);
// column names given by callers are pasted as they are.
namespace mdlParcelas {

// ---- Parcel-campaign rows ----

// Adds the D_PARCELAS row of a parcel-campaign: kind ("PCC", "PNC", "MED"), CODIGOPT,
// key, data version, cadastral municipality, identification (DATO1), the district name
// (DATO + gNumDatoComarca) when province and municipality are given, the sugar-beet zone
// (DATO56, crop "Remolacha", land-register codes) and the cycle digit (MARCA2, crop
// "Horticolas"; only when the code ends in a digit). With a cadastral municipality and
// conRecinto 1 the enclosure row of the code is added as well (NuevoRecintoParcela).
// 1 written; 0 when the row could not be written (an existing key among others): nothing
// is written and nothing is shown.
int NuevaParcela(BDatos& bd, const QString& codProvincia, const QString& codTermino, int campania,
                 const QString& codParcela, const QString& identificacion, const QString& termCatastral,
                 const QString& tipoParcela, int conRecinto);
// The district name NuevaParcela writes for a municipality; empty when unknown.
QString NombreComarca(const QString& codProvincia, const QString& codTermino);
// The fields NuevaParcela gives a new D_PARCELAS row, set on a record set in add-new mode
// (for callers that add many rows through one record set), with the district name given
// (NombreComarca; used only with province and municipality). ErrorBD when a field refuses
// its value.
void PonCamposNuevaParcela(Recordset& rs, const QString& codProvincia, const QString& codTermino, int campania,
                           const QString& codParcela, const QString& identificacion, const QString& termCatastral,
                           const QString& tipoParcela, const QString& nomComarca);

// The enclosure row that a land-register code names (polygon, parcel, enclosure and
// sub-enclosure taken from the code by position), without surfaces. Failures are ignored:
// an enclosure that cannot be stored is simply not added.
void NuevoRecintoParcela(BDatos& bd, const QString& codProvincia, const QString& codTermino, int campania,
                         const QString& codParcela);

// Is a parcel code free in the province (any municipality; by cadastral municipality when
// one is given)? Mode 1 looks at every campaign, mode 2 only at 'campania'. Origin "NUEVA",
// "DUPLICA" or "RECODIFICA". 1 go on, 0 stop, -1 already registered for that campaign;
// the reasons are shown through MsgBox. Query failures throw ErrorBD.
int CompruebaCodigo(BDatos& bd, const QString& codProvincia, const QString& termCatastral, int campania,
                    const QString& codParcela, int modo, const QString& origen, const QString& nomTermino);

// Changes a parcel's code (and its municipality when nuevoTermino is not blank) in every
// record table and its enclosures; campaign 0 or less = every campaign. The change is all
// or nothing: on a failure nothing changes and "Error cambiando código: " + the engine's
// description is shown.
void CambiaCodigoParcela(BDatos& bd, const QString& codProvincia, const QString& codTermino, int campania,
                         const QString& oldCodParcela, const QString& newTermCatastral,
                         const QString& newCodParcela, const QString& nuevoTermino);
// The same change without a message of its own: a failure throws ErrorBD with nothing
// changed (inside a caller's transaction the whole transaction is undone).
void CambiaCodigoParcelaBD(BDatos& bd, const QString& codProvincia, const QString& codTermino, int campania,
                           const QString& oldCodParcela, const QString& newTermCatastral,
                           const QString& newCodParcela, const QString& nuevoTermino);

// Duplicates a parcel-campaign with its dated records under a new code in the same
// municipality and campaign (enclosures are not copied). Failures throw ErrorBD.
void CopiaParcela(BDatos& bd, const QString& codProvincia, const QString& codTermino, int campania,
                  const QString& codParcela, const QString& newCodParcela, const QString& newTermCatastral);

// Deletes the D_PARCELAS rows of a parcel (campaign 0 or less = every campaign) and nothing
// else; failures are ignored.
void BorraParcelas(BDatos& bd, const QString& codProvincia, const QString& codTermino, int campania,
                   const QString& codParcela);

// Deletes a parcel-campaign with its dated records and enclosures. Failures throw ErrorBD.
void EliminaParcela(BDatos& bd, const QString& codProvincia, const QString& codTermino, int campania,
                    const QString& codParcela);

// A column of the parcel's last D_PARCELAS row (of one campaign, or of any campaign when
// 'campania' is 0) as text; empty when there is no row or the value is Null.
// Failures of the query throw ErrorBD.
QString LeeDatoParcela(BDatos& bd, const QString& codProvincia, const QString& codTermino, int campania,
                       const QString& codParcela, const QString& campo);

// Replaces the enclosures of a parcel in campaign 'anioDestino' by copies of those of
// 'anioOrigen'. Failures throw ErrorBD (the target's enclosures are then kept).
void CopiaRecintos(BDatos& bd, const QString& codigoPT, int anioOrigen, int anioDestino);

// ---- Selection marks, cycle marks and incidences ----
// A mark of 0 clears MARCA; any other value sets it. Failures throw ErrorBD.

// One parcel-campaign, or every campaign of the parcel when the campaign is 0 or less.
void MarcaParcela(BDatos& bd, const QString& codProvincia, const QString& codTermino, int campania,
                  const QString& codParcela, int marca);

// Every parcel-campaign of a selection: province ("-1" or empty = all), municipality
// (empty = all), campaign (0 = all), parcel code (empty = all), and a column condition by
// 'condicion': "Igual"/"YIgual" the column equals the value, "NOIgual" it differs from it
// (rows whose column is empty or Null count as different); a value "-11" or empty, or any
// other condition text, sets no column condition. Rows without a municipality code are
// never marked.
void MarcaParcelas(BDatos& bd, const QString& condicion, const QString& codProvincia, const QString& codTermino,
                   int campania, const QString& campo, const QString& valor, const QString& codParcela, int marca);

// Clears every cycle mark (MARCA2); with a cycle above 0 sets it on the parcels whose full
// 23-character land-register code ends in that cycle digit.
void MarcaCiclo(BDatos& bd, int ciclo);

// Marks exactly the parcel-campaigns that have samplings of their campaign (of one cycle
// when 'ciclo' is above 0); every other row ends unmarked. The marks the user had before the
// first call are kept aside (all or nothing) until RestauraMarcasUsuario.
void MarcaParcelasMuestreos(BDatos& bd, int ciclo);
// Puts back the marks kept aside by MarcaParcelasMuestreos, in place of every mark, and
// forgets them; false (nothing changed) when none are kept.
bool RestauraMarcasUsuario(BDatos& bd);

// Shows in the label the incidences (D_OPC rows "INCID01") of a parcel-campaign in the seven
// days up to the day key (the days before 1 January included): "Incidencias: " + one
// "dd/mm/yy: text  ¦  " per incidence, on a light grey background; with none, an empty
// caption on the button-face colour. Never fails.
void MuestraIncidencias(BDatos& bd, QLabel* etiqueta, const QString& codProvincia, const QString& codTermino,
                        int campania, const QString& codParcela, long diaJes);
// The incidence label with nothing to show: empty caption on the button-face colour.
void LimpiaIncidencias(QLabel* etiqueta);
}
