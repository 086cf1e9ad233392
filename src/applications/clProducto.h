#pragma once
#include <QString>
#include <array>
#include <optional>

// One line of an application: a plant-protection product ("TRATFP1".."TRATFP4") or a foliar
// fertiliser ("FERTILI"). Nineteen texts, read as product data (DatoP) or fertiliser data
// (DatoF): both names reach the same texts. An index outside 1..19 throws std::out_of_range.
class clProducto {
public:
    QString pTipoMuest;     // record type of the line
    QString NumRegistro;    // registration number of the product (filled when read)
    QString PlazoSeg;       // safety interval of the product (filled when read)

    // The line's row as it was read from the file: its record type, its key datum and its data.
    // None for a line added in the card (it has no row yet).
    struct FilaLeida {
        QString tipo;
        QString clave;
        std::array<QString, 20> datos;   // element 0 unused
    };
    std::optional<FilaLeida> leida;

    QString DatoP(int NoDato) const;
    void DatoP(int NoDato, const QString& valor);
    QString DatoF(int NoDato) const { return DatoP(NoDato); }
    void DatoF(int NoDato, const QString& valor) { DatoP(NoDato, valor); }

    // "P" + type text + "¦" + active substance (untrimmed).
    QString ProdKey() const;
    // "F" + trimmed name (or "---") + "¦" + composition.
    QString FertKey() const;
    // Description of the product's type from PRODUCTOSTIPOS of the auxiliary crop database;
    // empty for a record type without a digit 1..4, for an unknown code, and for an "other
    // product" line whose type text is already filled.
    QString TipoProd() const;

private:
    std::array<QString, 20> datos_;   // element 0 unused
};
