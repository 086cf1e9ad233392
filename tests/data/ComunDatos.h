#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QStringList>

#include "core/BDatos.h"
#include "core/ui/Prompts.h"

// Shared helpers of the shipped-database tests: where the build put the files, the crops
// and their file names, and opening a file without a message box popping up.
namespace datos_prueba {

struct Cultivo {
    int numero;
    QString nombre;
    QString Letras() const { return nombre.left(5); }
    QString Auxiliar() const { return "UC" + Letras() + ".MDB"; }
    QString Plantilla() const { return "ULV" + Letras() + "4.MDB"; }
    QString Ejemplo() const { return "ULV" + Letras() + ".ejp"; }
};

inline const QList<Cultivo>& Cultivos()
{
    static const QList<Cultivo> c = {
        {0, "Algodon"}, {1, "Melocoton"}, {2, "Olivo"}, {3, "Arroz"}, {4, "Citricos"}, {5, "Patata"},
        {6, "Fresa"}, {7, "Vid"}, {8, "Remolacha"}, {9, "FlorCortada"}, {10, "Horticolas"}, {11, "TomateI"},
        {12, "Trigo"}, {13, "EsparragoV"}, {14, "Dehesa"}, {15, "Ajo"}, {16, "Almendro"}};
    return c;
}

// Name of a crop's case in a parameterised test (the parameter is the crop's index).
inline std::string NombreCultivo(const ::testing::TestParamInfo<int>& i) { return Cultivos()[i.param].nombre.toStdString(); }

// Code of a parcel datum in the lists: "P" and two digits.
inline QString P(int n) { return QString("P%1").arg(n, 2, 10, QChar('0')); }

inline const QString kClaveAux = "4HEPSUmd";
inline const QString kClaveRorudiz = "Bexolun4728";

inline QString Compartida(const QString& nombre) { return QDir(QStringLiteral(ULVERA_SHARE_DIR)).filePath(nombre); }
inline QString FuentesDatos() { return QDir(QStringLiteral(ULVERA_TEST_DATA)).absoluteFilePath("../data"); }
inline QString Mkdata() { return QDir(QStringLiteral(ULVERA_SHARE_DIR)).absoluteFilePath("../../tools/mkdata/mkdata"); }

// Opens with a password; the messages of a failed opening are returned in 'mensajes'.
inline bool Abre(BDatos& bd, const QString& ruta, const QString& clave, QStringList* mensajes = nullptr)
{
    ui::GuionUI guion;
    guion.AceptaMensajes();
    const bool ok = bd.Abrir(ruta, clave) == 1;
    if (mensajes) *mensajes = guion.Textos();
    return ok;
}

// Column values of a query, as texts, in row order.
inline QStringList Columna(BDatos& bd, const QString& sql, const QString& campo)
{
    QStringList r;
    Recordset rs = bd.AbreStatic(sql);
    while (!rs.Eof()) {
        r << rs[campo].toString();
        rs.MoveNext();
    }
    return r;
}

inline long Cuenta(BDatos& bd, const QString& tabla)
{
    Recordset rs = bd.AbreStatic("SELECT COUNT(*) AS N FROM " + tabla);
    return rs["N"].toInt();
}
}
