#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class BDatos;
class Recordset;

// Texts of the notebook sheet columns that are not plain query columns: the treatment,
// fertiliser-slot and monthly-sum columns, and the values computed from the row or looked
// up in other records of its parcel. The sheet renderer asks here for the text of a cell
// (or of the several cells that one column draws) and draws it.
namespace mdlColumnasCuaderno {

// What the renderer knows of the row being printed besides its query columns.
struct ContextoFila {
    BDatos* bd = nullptr;        // data database
    QString ficha;               // sheet code ("TRATAM", "RIEGO", "LABORE*" ...)
    QString codProvincia;        // parcel codes read for the "FERTILI", "RIEGO" and "SIEMBRA" sheets
    QString codTermino;
    QString codParcela;
    int anio = 0;                // campaign of the notebook window
    int diaJesDesde = 0;         // reporting period (DIAJES)
    int diaJesHasta = 0;
    QString campoAux2;           // layout row's CAMPOAUX2 and CAMPOAUX3
    QString campoAux3;
};

// ---- Treatments sheet ----

// Abbreviation and class of a product record type: TRATFP1 "Insec" 1, TRATFP2 "Fungi" 2,
// TRATFP4 "Herbi" 3, TRATFP3 "Otras" 4; "TRAT*A0" gives "-----" 0; anything else leaves
// both unchanged.
void LeeTipoTratamiento(const QString& tipo, QString& abreviatura, int& clase);

// Treatment kind of a row of the treatments sheet: a head row (type ending in "A0") gives
// its DATO4 and class 0; product rows as LeeTipoTratamiento; other rows keep the values.
void TipoTratamientoFila(Recordset& fila, QString& abreviatura, int& clase);

// Column number (1-7) of a "~TRATAM" column code (one character and the number).
int NumColumnaTratam(const QString& codDato);

// Text of a "~TRATAM" column. "TIPOTRATAM" and "NoREGISTRO" are answered from the row;
// any other code shows the data columns 'primero' and 'segundo' that the reference table
// gives for the row's class and the column's number ("-" for none).
QString TextoTratam(BDatos& bd, Recordset& fila, const QString& codDato, const QString& abreviatura,
                    const QString& primero, const QString& segundo);

// ---- Fertiliser slots ----

// The first three fertiliser applications of a parcel in a campaign (by DIAJES): two texts
// each, the second "---" when Null. Slots not filled stay empty.
struct HuecosFertil {
    QString primero[3];
    QString segundo[3];
};
void LeeFertilizacionesParcela(BDatos& bd, const QString& codProvincia, const QString& codTermino,
                               const QString& codParcela, int anio, const QString& campo1,
                               const QString& campo2, HuecosFertil& huecos);
// Three texts, one a text line, of a "~FERTILI" column with ESCODIGO 1 (first texts) or 2.
QStringList TextosFertili(const HuecosFertil& huecos, int esCodigo);

// ---- Monthly sums ----

// Texts of a "SUMAOPC" column: one text on the "RIEGO" and "LLUVIA" sheets, three (one a
// text line) on the "FERTILI" sheet, "-" on any other. 'iniCaract' is the month of the
// column counted from 'mesPrimero', the sheet's first month; 13 or more is a total. On the
// rain sheet 'estacion' is the row's station and 'totalLluvia' the row's running total.
QStringList TextosSumaOpc(const ContextoFila& c, const QString& codDato, int iniCaract, int mesPrimero,
                          const QString& estacion, float& totalLluvia);

// ---- Computed columns of the sheet's own table ----

// Text of a computed column; 'calculada' tells whether the name is one of them (otherwise
// the column is a plain one and the text is empty).
QString TextoCalculado(const ContextoFila& c, Recordset& fila, const QString& codDato, bool& calculada);

// One element of an analysis as drawn by a "DATOVT" column: its four texts go to that
// column and the three after it, left-aligned, at the position code (1, 4 or 7: text line
// 1, 2 or 3) of the row 'filaExtra' rows below the record's first row.
struct ElementoAnalisis {
    int elemento = 0;
    int posicion = 1;
    int filaExtra = 0;
    QString textos[4];
};
QList<ElementoAnalisis> ElementosAnalisis(Recordset& fila);

// A number in the general number format of the locale (no thousands separator, no
// trailing zeros).
QString TextoNumero(float valor);
}
