#pragma once
#include <QString>
#include <array>

// The seventeen crops the program serves, by crop number, with the file names of their
// shipped databases (built with the crop name's own letter case).
namespace mkdata {

struct Cultivo {
    int numero;
    const char* nombre;
    QString Nombre() const { return QString::fromLatin1(nombre); }
    QString Letras() const { return Nombre().left(5); }
    QString Auxiliar() const { return "UC" + Letras() + ".MDB"; }
    QString Plantilla() const { return "ULV" + Letras() + "4.MDB"; }
    QString Ejemplo() const { return "ULV" + Letras() + ".ejp"; }
};

inline constexpr std::array<Cultivo, 17> kCultivos{{
    {0, "Algodon"}, {1, "Melocoton"}, {2, "Olivo"}, {3, "Arroz"}, {4, "Citricos"}, {5, "Patata"},
    {6, "Fresa"}, {7, "Vid"}, {8, "Remolacha"}, {9, "FlorCortada"}, {10, "Horticolas"}, {11, "TomateI"},
    {12, "Trigo"}, {13, "EsparragoV"}, {14, "Dehesa"}, {15, "Ajo"}, {16, "Almendro"},
}};

inline const QString kArchivoComun = QStringLiteral("UCCmn.MDB");
inline const QString kArchivoRorudiz = QStringLiteral("URorudiz.mdb");
// Fixed passwords of the auxiliary databases and of the Rorudiz code database.
inline const QString kClaveAuxiliar = QStringLiteral("4HEPSUmd");
inline const QString kClaveRorudiz = QStringLiteral("Bexolun4728");

inline const Cultivo* BuscaCultivo(const QString& nombre)
{
    for (const auto& c : kCultivos)
        if (c.Nombre().compare(nombre, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}
}
