#pragma once
#include <QString>

#include "lists/ControlLista.h"

class QListWidget;

class BDatos;
class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

// Readers that fill the program's lists and combo boxes from the databases: provinces,
// municipalities, campaigns, parcels, record types, stations, value lists, products,
// residue limits, notebooks, operators and machines.
//
// Common behaviour: a reader empties its control (unless it says otherwise), opens one
// read-only record set, adds one item per row and leaves nothing chosen unless it says
// it chooses an item. Item data lives in Qt::UserRole (for list views: of column 0).
// Filling emits no selection signals; a reader that chooses an item at the end does so
// as the user would. Values pasted into the SQL text are quoted (a quote in a value is
// harmless). Unless a reader says otherwise, database errors pass to the caller as ErrorBD.
namespace mdlLeeCombos {

// ---- Special items ----
inline const QString ItemSinDato = QStringLiteral("(Sin dato - Borrar dato)");
inline const QString ItemAnadirDato = QStringLiteral("(Añadir dato a lista)");
inline const QString ItemTeclearDato = QStringLiteral("(Teclear dato)");
inline const QString ItemTodo = QStringLiteral("TODO");
inline const QString ItemTodas = QStringLiteral("TODAS");
inline const QString ItemProvincial = QStringLiteral(" ~ PROVINCIAL");
inline const QString ItemMedias = QStringLiteral("MEDIAS");       // means year in campaign lists
inline const QString ItemMedia = QStringLiteral("MEDIA");         // means year of a station
inline const QString ItemParcelaReferencia = QStringLiteral("(X - Parcela de referencia)");
inline constexpr int DatoProvincial = -11;                      // item data of " ~ PROVINCIAL"
inline constexpr int AnioMedias = 1111;
// Windows recognise the first special items by their first eight characters.
bool EsItemSinDato(const QString& texto);       // "(Sin dat"
bool EsItemAnadirDato(const QString& texto);    // "(Añadir "
bool EsItemTeclearDato(const QString& texto);   // "(Teclear"

// Item data of a province or municipality item back into its code: a province is the
// number with two digits ("04"), a municipality with three ("091"); a negative
// municipality number gives "-" and its last two digits (-11 -> "-11").
QString CodProvinciaDeDato(int dato);
QString CodTerminoDeDato(int dato);

// ---- Provinces, municipalities and campaigns ----
// Cycle: the vegetables cycle digit (1..3); 0 or less = any cycle (only vegetables use it).

// Every province of the common database by name; item data the numeric code.
void LeeProvincias(BDatos& bd, ControlLista cmb, bool conGuiones);
// Provinces that have parcels (campaign <= 0: every campaign, the means year included).
void LeeProvinciasParcelas(BDatos& bd, ControlLista cmb, int anio, bool conGuiones, bool soloMarcadas, int ciclo);
QString SqlProvinciasParcelas(int anio, bool conGuiones, bool soloMarcadas, int ciclo);
// Provinces that have climate stations.
void LeeProvinciasEstaciones(BDatos& bd, ControlLista ctl);
// Municipalities of a province (common database), by code; item data the numeric code.
void LeeTerminos(BDatos& bd, ControlLista cmb, const QString& codProvincia, bool conGuiones);
// Municipalities of a province that have parcels. Mode "SIEMPRE": " ~ PROVINCIAL" (-11)
// first; "SICONDATOS": the whole-province code "-11" listed when parcels carry it; "NUNCA".
void LeeTerminosParcelas(BDatos& bd, ControlLista cmb, const QString& codProvincia, int anio, const QString& modo,
                         bool soloMarcadas, int ciclo);
QString SqlTerminosParcelas(const QString& codProvincia, int anio, const QString& modo, bool soloMarcadas, int ciclo);
// Campaign years of the parcel table, ascending; campaign labels ("2012-13") when asked.
void LeeCampanias(BDatos& bd, ControlLista cmb, const QString& codProvincia, const QString& codTermino,
                  const QString& codParcela, bool etiquetas, bool soloMarcadas, int ciclo);
// The same with the means year optional (shown as "MEDIAS").
void LeeCampaniasMedias(BDatos& bd, ControlLista cmb, const QString& codProvincia, const QString& codTermino,
                        const QString& codParcela, bool etiquetas, bool soloMarcadas, bool conMedias, int ciclo);

// ---- Parcels ----
// Text of a parcel after the naming mode (gPrefsInicio.ModoListParc): 1 code and name,
// 2 name and code, 3 name, 4 code, other modes "".
QString TextoParcela(const QString& codParcela, const QString& identificacion);
// Parcels of a municipality. Campaign -1: nothing is read; <= 0: every campaign.
// Selector 0 fills gCodParcelas/gNomParcelas, any other the second pair; 5 also selects
// the marked parcels in a multi-select list box. Item data: the index into the arrays.
void LeeParcelas(BDatos& bd, ControlLista ctl, const QString& codProvincia, const QString& codTermino, int anio,
                 int selector, bool soloMarcadas, int ciclo);
// The main window's parcel combo: search mode 1 lists the campaign given, others every campaign.
void LeeParcelasCombo(BDatos& bd, int modoBusca, ControlLista cmb, const QString& codProvincia,
                      const QString& codTermino, int anio, bool soloMarcadas, int ciclo);
// Reference parcels (their reference datum holds "(X - Parcela de referencia)").
void LeeParcelasReferencia(BDatos& bd, int anio, ControlLista lst, const QString& campoReferencia,
                           const QString& campoExtra, const QString& valorExtra);
// Stored mean series: name padded to 21, "- ", code (read back from character 24 on).
void LeeMedias(BDatos& bd, ControlLista ctl, int anio);

// ---- Treatments, stations, record types, decisions ----
// A day's operations of a parcel (mode 410 product rows, 411 application heads):
// 1 read, 0 nothing or failure (silent).
int LeeTratamientosDia(BDatos& bd, ControlLista lst, int modo, const QString& codProvincia,
                       const QString& codTermino, int anio, const QString& codParcela, int diaJul);
// Stations of a province ("SELECC": every station after "(Sin dato - Borrar dato)";
// "": every station); fills gCodEstaciones; the number of stations.
int LeeEstaciones(BDatos& bd, ControlLista ctl, const QString& codProvincia);
// Years of a station (1111 as "MEDIA"); item data the year; the number of years.
int LeeAniosEstacion(BDatos& bd, ControlLista cmb, const QString& codEstacion, bool etiquetas);
// Operation types of gTiposOpc; item data the row of the type.
void LeeTiposOperacion(ControlLista cmb, bool conTratamientos, bool conX, bool conIncidencias);
void LeeTiposFichaX(ControlLista cmb);
void LeeTiposAnalisis(ControlLista cmb);
// Decisions of the decision charts, by order number; their number (0 on failure).
int LeeDecisiones(BDatos& bd, ControlLista cmb);

// ---- Field definitions, values, code lists, varieties, times ----
// Fields of a sheet definition whose flag column is true; item data the datum number.
int LeeCamposFicha(BDatos& bd, ControlLista cmb, bool seleccionaPrimero, const QString& tabla,
                   const QString& campoMarca, const QString& tipoRegistro);
// Distinct values of a parcel datum (province "" or "-1": every province).
void LeeValoresDatoParcela(BDatos& bd, ControlLista ctl, const QString& campo, const QString& codProvincia,
                           const QString& codTermino, int anio);
// Distinct values of an operation datum; modes "Marcadas", "Marcadas2", "ResOPC", other.
void LeeValoresDatoOpc(BDatos& bd, const QString& modo, ControlLista cmb, const QString& tipoOpc,
                       const QString& campo, const QString& codProvincia, const QString& codTermino, int anio,
                       int tipoCriterio, const QString& campoCriterio, const QString& valorCriterio,
                       long diaJesIni, long diaJesFin);
// Generic code list; the rows read plus the special items added.
int LeeListaDatos(BDatos& bd, const QString& tabla, ControlLista ctl, const QString& campoLista,
                  const QString& campoClave, const QString& valorClave, int numero, bool conBorrar, bool conAnadir);
// Varieties of a species; the number of varieties.
int LeeVariedades(BDatos& bd, ControlLista ctl, const QString& especie);
// "00:00" .. "23:30" and "(Sin dato - Borrar dato)"; 1.
int LeeHoras(BDatos& bd, ControlLista ctl);

// ---- Products, residue limits, integrated production ----
int LeeProductos(BDatos& bd, ControlLista lst, const QString& tipo, int nivel, const QString& columna,
                 const QString& nombreComercial, const QString& materiaActiva, const QString& riqueza,
                 const QString& empresa);
// Adds one line per residue limit (the list is not emptied); 0 when LMR is empty.
int LeeLMR(BDatos& bd, ControlLista lst, const QString& columnaLMR, const QString& columnaLMR2,
           const QString& otro);
int LeeDatosPI(BDatos& bd, const QString& materiaActiva, const QString& tipo, QString& noAutorizadoEn,
               QString& restriccionPI, QString& propuestosPI, QString& plagas);

// ---- Notebooks, operators, machines, column values ----
// List views: the item's key in Qt::UserRole of column 0, sub-items as columns 1..n.
// Keys are unique in a list view (compared without regard to case).
int LeeCuadernos(BDatos& bd, QTreeWidget* lvw, int anio, const QString& tipo, const QString& modo);
void LeeCampaniasCuadernos(BDatos& bd, ControlLista ctl, bool etiquetas, const QString& tipo);
int LeeOperadores(BDatos& bd, ControlLista ctl, const QString& tabla, int anio);
// Machine combo: key (Qt::UserRole) "K" + type + " ¦ " + make/model + " ¦ " + identification.
int LeeMaquinas(BDatos& bd, QComboBox* cmb, bool limpia, const QString& grupo, bool conAnadir, bool conBorrar);
QString ClaveMaquina(const QString& tipo, const QString& marcaModelo, const QString& idMaquina);
int LeeValoresColumna(BDatos& bd, const QString& modo, ControlLista lst, const QString& tabla,
                      const QString& columna, const QString& campoFiltro, const QString& valorFiltro);
int LlenaListaParcelasCE(BDatos& bd, QTreeWidget* lvw, const QString& codCuaderno, int anio, int ciclo);
// The top-level item of a list view with that key, or -1.
int BuscaClave(QTreeWidget* lvw, const QString& clave);

// ---- Parcel tree and parcel history of the main window ----
// Tree nodes carry their key ("k" + value) and picture key ("C1", "TE", "PA"); failures leave
// nodes out silently. Groups of the parcels of a campaign by a parcel field, under a root node.
void LlenaArbolGrupos(BDatos& bd, QTreeWidget* tvw, const QString& raiz, const QString& campo, int anio,
                      bool soloMarcadas, int ciclo);
// Kind "CODTERMINO": the municipalities under the provinces; "PARCELA": the parcels of one group.
void LlenaArbolParcelas(BDatos& bd, QTreeWidget* tvw, QString& campoGrupo, const QString& tipo, int anio,
                        bool soloMarcadas, int ciclo, QString& valorGrupo);
QString ClaveNodo(const QTreeWidgetItem* n);
QString ImagenNodo(const QTreeWidgetItem* n);
QTreeWidgetItem* BuscaNodo(QTreeWidget* tvw, const QString& clave);
// The operation records of a parcel-campaign with their summaries ("Fecha", "NoDia", "Operación",
// "Detalles", "Otros detalles"); especie prefixes the variety of a sowing. Errors pass to the caller.
void LlenaListaRegistros(BDatos& bd, QTreeWidget* lvw, const QString& codigoPT, int campania,
                         const QString& especie = QString());

// Puts the lines of a pick list in the order the engine gives texts (the collation of its
// text columns); each line keeps its data.
void OrdenaLista(QListWidget* lst);
// Puts the entries of a fixed list of names in Spanish alphabetical order (case ignored),
// each keeping its data, with none selected.
void OrdenaPorNombre(QComboBox* cmb);
}
