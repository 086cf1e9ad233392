#pragma once
#include <QString>
#include <QStringList>

// Conversion of laboratory analysis results between the units they are reported in:
// four fixed conversions, two of them needing the element's valence and the compound's
// molecular weight. Nothing is read from or written to the data database; the formula
// texts are keyed texts of the common auxiliary database ("CONVERS1".."CONVERS4").
namespace mdlConvUI {

inline constexpr int NumConversiones = 4;

struct Conversion {
    QString UnidadDe;       // from unit, as shown (trailing blanks kept)
    QString UnidadA;        // to unit
    bool Requiere;          // needs valence and molecular weight
};

// Row 1..4 of the conversion table; std::out_of_range for another row.
const Conversion& DatosConversion(int fila);
// The entry of the conversion combo: " de " + from unit + "    a    " + to unit.
QString TextoConversion(int fila);
// The four entries in table order (item data: the row number 1..4).
QStringList LlenaConversiones();
// The formula shown for a conversion (keyed text "CONVERS" + row); empty when missing.
QString LeeFormula(int fila);

// Which entry box needs attention after a refused conversion.
enum Caja { Ninguna = 0, CajaValencia = 1, CajaPeso = 2, CajaValor = 3 };

// The checks of the conversions that need valence and molecular weight: each refusal is
// shown in an information box; true when the values may be converted. 'foco' tells the box
// to put the focus in (rows without requirements: always true).
bool CompruebaValores(int fila, const QString& valencia, const QString& pesoMolecular, const QString& valor,
                      Caja& foco);

// The conversion of a value (texts as typed, locale decimal separator), in double
// precision and kept as a single: "0.0000" with the locale's separator. An empty text
// when it cannot be computed (unreadable or empty value, out of range); nothing shown.
QString Calcula(int fila, const QString& valencia, const QString& pesoMolecular, const QString& valor);

// The "Convertir" command: the checks, then the conversion. On success 'resultado' gets the
// result text and true is returned; a refused check returns false (its message shown, 'foco'
// set); a failure shows "No se ha podido realizar la conversión" and leaves 'resultado'.
bool Convierte(int fila, const QString& valencia, const QString& pesoMolecular, const QString& valor,
               QString& resultado, Caja& foco);
}
