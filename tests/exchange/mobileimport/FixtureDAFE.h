#pragma once
// A crop set up for the mobile import: working copies of the shipped common and crop
// auxiliary databases, the crop profile, and builders of fixed-column field files.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <initializer_list>
#include <ostream>
#include <utility>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "exchange/mobileimport/mdlImpDAFE.h"
#include "startup/mdlArranque.h"
#include "startup/mdlPerfilCultivo.h"

namespace fixdafe {

using Campos = std::initializer_list<std::pair<int, QString>>;

// A line of the field file: the type in columns 1-3 and each text at its column (1-based).
inline QString Linea(const QString& tipo, Campos campos)
{
    QString s = tipo;
    for (const auto& [pos, texto] : campos) {
        const int fin = pos - 1 + int(texto.size());
        if (s.size() < fin) s = s.leftJustified(fin, QLatin1Char(' '));
        s.replace(pos - 1, texto.size(), texto);
    }
    return s;
}

// Writes the lines in the Western single-byte code page, CR LF ended.
inline void EscribeFichero(const QString& ruta, const QStringList& lineas)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QStringEncoder enc("windows-1252");
    for (const QString& l : lineas) f.write(enc.encode(l + QStringLiteral("\r\n")));
}

inline bool CopiaEscribible(const QString& origen, const QString& destino)
{
    QFile::remove(destino);
    if (!QFile::copy(origen, destino)) return false;
    return QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
}

// The world of one test: a crop (number), its auxiliary databases open, the adviser mode
// of the crop, and the crop's empty template copied as the target database.
class Entorno {
public:
    explicit Entorno(int numCultivo) : env_(true)
    {
        using namespace mdlVariables;
        gSepDecimal = QStringLiteral(",");
        gCultivo = mdlPerfilCultivo::PerfilCultivo(numCultivo);
        gNumCultivo = numCultivo;
        gLastVers = QStringLiteral("6.0");
        if (gCultivo == QLatin1String("Dehesa")) {
            gModoATRIA = QStringLiteral("ATRIA");
            gTiposAsesor = {QString(), QStringLiteral("SERVICIO TÉCNICO EXTERNO"), QStringLiteral("SERVICIO TÉCNICO PROPIO")};
        } else {
            gModoATRIA = QStringLiteral("Operador");
            gTiposAsesor = {QStringLiteral("Propio Operador cualificado"), QStringLiteral("Consultoría o Empresa Externa"),
                            QStringLiteral("Personal Contratado")};
        }
        const QString letras = mdlArranque::LetrasCultivo(gCultivo);
        const QString share = env_.CarpetaPrograma() + "/";
        rutaComun_ = env_.Ruta("UCCmn.MDB");
        EXPECT_TRUE(CopiaEscribible(share + "UCCmn.MDB", rutaComun_));
        EXPECT_EQ(gBDComun().Abrir(rutaComun_, mdlArranque::ClaveAuxiliar), 1);
        const QString aux = env_.Ruta("UC" + letras + ".MDB");
        EXPECT_TRUE(CopiaEscribible(share + "UC" + letras + ".MDB", aux));
        EXPECT_EQ(gBDAux().Abrir(aux, mdlArranque::ClaveAuxiliar), 1);
        // The vegetable species codes of the cycle columns (HTO, HPI, ...) are those the common database ships.

        // The parcel-sheet roles the main window finds in the sheet definitions.
        gNumDatoOperador = NumeroDato("CAMPOAGENDA = 22");
        gNumDatoUHC = NumeroDato("IDDATO = 110");

        rutaBD_ = env_.Ruta("nueva.MDB");
        EXPECT_TRUE(CopiaEscribible(share + "ULV" + letras + "4.MDB", rutaBD_));
        EXPECT_EQ(bd.Abrir(rutaBD_, QString()), 1);
    }
    ~Entorno()
    {
        bd.Cerrar();
        mdlVariables::gBDComun().Cerrar();
        mdlVariables::gBDAux().Cerrar();
    }
    QString Ruta(const QString& nombre) const { return env_.Ruta(nombre); }

    // Number of rows of a query on the target database.
    long Cuenta(const QString& sql)
    {
        Recordset rs = bd.AbreStatic(sql);
        return rs.RecordCount();
    }
    // One value of the first row of a query on the target ("" for Null or no row).
    QString Valor(const QString& sql, const QString& campo)
    {
        Recordset rs = bd.AbreStatic(sql);
        if (rs.Eof()) return QStringLiteral("<sin fila>");
        return mdlValores::CStr(rs[campo].Value());
    }

    BDatos bd;

private:
    static int NumeroDato(const QString& condicion)
    {
        Recordset rs = mdlVariables::gBDAux().AbreStatic("SELECT CODDATO FROM X_PARCELAS WHERE " + condicion);
        if (rs.Eof()) return 0;
        return int(mdlValores::Val(rs["CODDATO"].toString().mid(1)));
    }
    EntornoPrueba env_;
    QString rutaComun_, rutaBD_;
};

// Column texts of a list row, joined with "|" (trailing empty columns left out).
inline QString Fila(const mdlImpDAFE::FilaLista& f)
{
    QStringList c = f.Columnas;
    while (c.size() > 1 && c.last().isEmpty()) c.removeLast();
    return c.join("|");
}
inline QStringList Filas(const mdlImpDAFE::ListaFilas& l)
{
    QStringList r;
    for (int i = 0; i < l.Cuenta(); ++i) r << Fila(l[i]);
    return r;
}
inline QStringList Claves(const mdlImpDAFE::ListaFilas& l)
{
    QStringList r;
    for (int i = 0; i < l.Cuenta(); ++i) r << l[i].Clave;
    return r;
}

// ---- A vegetables field file (mobile program, version 3.0.1) ----

inline QString LineaSOL(const QString& provSolicitud = "41", const QString& api = "N", const QString& ecc = "ECC01")
{
    return Linea("SOL", {{13, "F"}, {14, "JUAN"}, {54, "12345678Z"}, {63, "PÉREZ"}, {103, "GÓMEZ"},
                         {143, "CALLE REAL 1"}, {213, "41001"}, {218, "41"}, {220, "091"}, {223, "954000000"},
                         {232, "954000001"}, {241, "juan@ejemplo.es"}, {470, ecc}, {478, api}, {501, provSolicitud}});
}
inline QString LineaVersion(const QString& version = "3.0.1") { return "VER " + version; }

inline QString LineaPRO(const QString& cod, const QString& nombre, const QString& tipoPersona = "J",
                        const QString& ap1 = "", const QString& ap2 = "", const QString& nif = "B41000001")
{
    return Linea("PRO", {{4, cod}, {8, "41"}, {10, "001"}, {13, tipoPersona}, {14, nombre}, {54, ap1}, {94, ap2},
                         {134, nif}, {143, "CTRA. N-IV KM 5"}, {213, "41700"}, {218, "955111111"}, {227, "955111112"}});
}
inline QString LineaSER(const QString& cod = "0001", const QString& tipo = "E")
{
    return Linea("SER", {{4, cod}, {8, tipo}, {126, "30000000B"}, {135, "LUIS"}, {175, "MARTÍN"}, {215, "SANZ"},
                         {255, "AGROASESORES SL"}, {305, "B41999999"}});
}

struct Recinto {
    QString cultivo = "HOR";
    QString prov = "41", term = "001", pol = "002", parc = "00010", rec = "01";
    QString supEntera = "000000000001", supDecimal = "500000", unidad = "HAS";
    QString uhc = "U001", tecnico = "0001", productor = "0001";
    QString orden = "0000000001", identificacion = "FINCA NORTE", subRecinto = "5";
    QString ciclo1, ciclo2, ciclo3;
    QString recParcela = "01";   // enclosure part of the parcel code
    QString ultimaParte = "A";   // last part of the parcel code
};
inline QString LineaEXP(const Recinto& r)
{
    return Linea("EXP", {{6, r.cultivo}, {31, r.prov}, {33, r.term}, {36, r.pol}, {39, r.parc}, {48, r.supEntera},
                         {60, r.supDecimal}, {66, r.unidad}, {76, r.uhc}, {80, r.tecnico}, {84, r.productor},
                         {95, r.rec}, {98, r.orden}, {108, r.identificacion}, {128, r.subRecinto}, {130, r.ciclo1},
                         {149, r.ciclo2}, {168, r.ciclo3}, {187, r.prov}, {189, r.term}, {192, r.pol}, {195, r.parc},
                         {203, r.recParcela}, {205, r.ultimaParte}});
}

// Two producers, one technician, one crop unit and four enclosures: parcel A of the first
// producer (two enclosures, third cycle tomato), an olive parcel B and a vegetables parcel C
// (first cycle tomato) of the second.
inline QStringList FicheroHorticolas()
{
    Recinto a1;
    a1.ciclo3 = "HTO";
    Recinto a2 = a1;
    a2.rec = "02";
    a2.supEntera = "000000000000";
    a2.supDecimal = "250000";
    a2.subRecinto = "";
    Recinto b;
    b.cultivo = "OLI";
    b.productor = "0002";
    b.term = "002";
    b.pol = "005";
    b.parc = "00020";
    b.supEntera = "000000002500";
    b.supDecimal = "000000";
    b.unidad = "M2.";
    b.identificacion = "OLIVAR";
    b.subRecinto = "";
    b.ultimaParte = "B";
    Recinto c = b;
    c.cultivo = "HOR";
    c.pol = "006";
    c.parc = "00030";
    c.supEntera = "000000000300";
    c.identificacion = "INVERNADERO";
    c.ciclo1 = "HTO";
    c.ultimaParte = "C";
    return {LineaSOL(), LineaVersion(), LineaPRO("0001", "HORTALIZAS D'OR SL"),
            LineaPRO("0002", "ANA", "F", "LÓPEZ", "RUIZ", "28000000A"), LineaSER(),
            Linea("UHC", {{4, "U001"}, {8, "INVERNADEROS NORTE"}}), "", "XYZ línea desconocida",
            LineaEXP(a1), LineaEXP(a2), LineaEXP(b), LineaEXP(c)};
}

}  // namespace fixdafe
