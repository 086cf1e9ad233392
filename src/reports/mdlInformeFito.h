#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "reports/mdlAmbitoInforme.h"

class BDatos;
class QAbstractButton;
class QListWidget;
class QTreeWidget;
class QWidget;

// Plant-protection report of the periodic reports: for each treated object (pest, disease,
// weed) of a product group, over the marked parcels and the period of the report scope, the
// share of parcels treated, the treatments per parcel, the spread of treatment counts and
// the substances per application (one row of the report list per object); and the uses of
// each active substance and of each mixture against the object, as two blocks of lines for
// the usage lists and as chart series.
//
// The product lines read are the rows of D_OPC of the group's type on parcels whose MARCA is
// set, joined with the parcel row of their own campaign, within DiaJesIni..DiaJesFin. The
// work tables of a calculation live in the connection's temporary space under names of that
// calculation alone, and are dropped when it ends, fails or is cancelled: users' tables are
// only read.
namespace mdlInformeFito {

// Product groups of the group box, in item order (item number = index + 1).
inline const QStringList kGrupos = {QStringLiteral("Plagas"), QStringLiteral("Enfermedades"),
                                    QStringLiteral("Otros"), QStringLiteral("Herbicidas")};
// Type code of a group from its item number (1 "TRATFP1" .. 4 "TRATFP4").
QString TipoProd(int numGrupo);
// The rows of the four product groups, as the condition of the index that holds the product
// lines (D_OPC PorProducto). A query that names one group's type as a literal reads that index.
QString CondicionLineasProducto();
inline const QString kTodo = QStringLiteral("TODO");

// Options of the report tab.
struct OpcionesFito {
    QString TipoProd;            // "TRATFP1" .. "TRATFP4"
    QStringList Objetos;         // objects to calculate, in list order
    bool TodosObjetos = false;   // the objects are every item after "TODO" of the object box
    bool OrdenAlfabetico = false;// optOrden(0) "Orden afabético"; false: optOrden(1) "Orden por %"
    int Umbral = 0;              // UpD2 "Agrupar valores < ó =": shares at or below go to "* Resto"
};

// One row of the report list (lvwDatos(3)): key "k" + object, then columns 0 to 12 as shown.
struct FilaFito {
    QString Clave;
    QString Columnas[13];
    long long Tratamientos = 0;        // T: parcel-days (day of the year) treated against the object
    long long ParcelasTratadas = 0;    // P
};

// One substance or mixture with its uses against an object.
struct UsoFito {
    QString Nombre;
    long long Usos = 0;
    float Porcentaje = 0;        // uses x 100 / the object's total, single precision
};

// A chart series: labels and values (quantity texts; a last "* Resto" holds a float).
struct SerieFito {
    QStringList Nombres;
    QList<QVariant> Valores;
};

struct ResultadoFito {
    long long NumParcelas = 0;        // N: marked parcels of the campaign, pseudo municipalities left out
    bool TodosObjetos = false;
    QList<FilaFito> Filas;            // one per object, in object order
    QStringList LineasMA;             // lstMAplaga(1): blocks by active substance
    QStringList LineasMezclas;        // lstMAplaga(2): blocks by substance and mixture
    // Per object (same order as Filas) the uses, in list order; empty when none.
    QList<QList<UsoFito>> UsosMA;
    QList<QList<UsoFito>> UsosMezclas;
    // Chart series: set only by a calculation of one object that found uses; the window keeps
    // the previous ones otherwise.
    bool HaySerieMA = false;
    SerieFito NombresValoresGraf;     // NombresGraf / ValoresGraf
    bool HaySerieMezclas = false;
    SerieFito NombresValoresMezclas;  // NombresMezclas / ValoresMezclas
    bool Cancelado = false;
};

// Called between the steps of a calculation (paso 1..pasos); false cancels it.
using Progreso = std::function<bool(int paso, int pasos)>;

// Objects of the group's product lines on the marked parcels of the scope's campaign
// (pseudo municipalities left out) within its period: the object box's items after "TODO".
QStringList ObjetosFito(BDatos& bd, const mdlAmbitoInforme::AmbitoInforme& ambito, const QString& tipoProd);

// The checks of "Calcular" on this tab: 1 when the report can be calculated; 0 after the
// message "No hay ninguna parcela para los criterios seleccionados" (no marked parcel) or
// "Seleccionar Grupo y Objeto" (no group or no object chosen).
int PuedeCalcular(long long numMarcadas, bool hayGrupo, bool hayObjeto);

// The whole report for the options' objects. Returns 1 when calculated, 0 when cancelled or
// when the treatments could not be read ("Error al crear tabla temp" shown; rows keep the
// object alone). A failure to read the substances leaves columns 8 to 12 and the usage lists
// empty, silently.
int CalculaInformeFito(BDatos& bd, const mdlAmbitoInforme::AmbitoInforme& ambito, const OpcionesFito& opciones,
                       ResultadoFito& resultado, const Progreso& progreso = {});

// Splits a mixture of active substances at its first two plus signs: 1 when the text holds a
// "+", else 0. The parts are trimmed; the third keeps any further "+"; parts may be empty.
int SeparaMezcla(const QString& mezcla, QString& ma1, QString& ma2, QString& ma3);

// Chart series of a list of uses with the threshold: shares at or below a positive threshold
// (all shares with a negative one) are summed into a last "* Resto" entry, added whenever the
// threshold is above 0.
SerieFito SerieUsos(const QList<UsoFito>& usos, int umbral);

// Block of lines of one object in a usage list: header (object + sufijo), "-", one line per
// use, the closing line of 52 "=".
QStringList BloqueUsos(const QString& objeto, const QString& sufijo, const QList<UsoFito>& usos);
inline const QString kSufijoMA = QStringLiteral(": por M. Activas");
inline const QString kSufijoMezclas = QStringLiteral(": por M. Activas Y MEZCLAS");

// ---- Showing a result ----
// Column headers of the report list, 0 to 12.
QStringList Cabeceras();
// Puts the headers into the list (when it has none) and replaces its rows with the result's;
// the key of each row goes into Qt::UserRole of column 0.
void LlenaLista(QTreeWidget* lista, const ResultadoFito& resultado);
// Replaces the lines of the two usage lists (lstMAplaga(1) and (2)); a null list is skipped.
void LlenaUsos(QListWidget* lstMA, QListWidget* lstMezclas, const ResultadoFito& resultado);
// Click of the view box 'indice' (1 or 2): focus to 'dummy'; a ticked box clears the other and
// hides its list; the box's own list is shown when ticked and hidden otherwise.
void chkVerIFMA_Click(int indice, QAbstractButton* chk1, QAbstractButton* chk2, QWidget* lst1, QWidget* lst2,
                      QWidget* dummy);
}
