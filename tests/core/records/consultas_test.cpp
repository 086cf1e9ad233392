// Lookups of one value of a parcel's records, existence tests, zones and upkeep of the
// data database.
#include "FixtureRegistros.h"

#include <QFile>

#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "parcels/mdlParcelas.h"

using namespace mdlVariables;
using fixreg::ConBD;

namespace {

// Checks the functions that look up single values about a parcel: its operations, yearly sheet,
// analyses, notebooks and zones, together with a few maintenance routines. SetUp creates empty
// tables and each test inserts the rows it needs, mixing in near misses such as another parcel,
// campaign or type that the query has to reject. Most lookups receive the bd handle, whereas the
// zone functions read the global common and auxiliary databases and the lock file routine works
// from a global path. Much of what is pinned down is the answer for absent data, which differs
// from one function to another: empty text, 0, "-1", a fixed phrase or an exception.
class Consultas : public ConBD {
protected:
    void SetUp() override
    {
        Crea({fixreg::TablaOpc(), fixreg::TablaParcelas(), fixreg::TablaAnalisis(),
              TablaDeSerie("datos.sql", "D_CUADERNOS"), TablaDeSerie("datos.sql", "D_OPIs"),
              TablaDeSerie("datos.sql", "0VERSION")});
    }
    void TearDown() override
    {
        // The zone test opens both global handles. They are closed here, ahead of the base class,
        // so that neither stays open for the next test.
        gBDAux().Cerrar();
        gBDComun().Cerrar();
        ConBD::TearDown();
    }
    // Inserts one operation with a single datum, whose column is given by campo. The year and the
    // day of the year are split out of diaJes: 2012050 gives ANIO 2012 and DIAJUL 50. The campaign
    // is passed separately because it may differ from that year. An invalid QVariant stores Null.
    void Op(int campania, int diaJes, const QString& tipo, const QString& clave, const QString& campo,
            const QVariant& valor, const QString& parc = "12")
    {
        bd.Ejecutar(QString("INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, DIAJUL, "
                            "DIAJES, TIPOMUESTREO, DATOCLAVE, %1) VALUES ('41', '091', %2, %3, %4, %5, %6, %7, %8, %9, %10)")
                        .arg(campo, mdlSQL::Texto(parc), mdlSQL::Texto("41-091-" + parc))
                        .arg(campania)
                        .arg(diaJes / 1000)
                        .arg(diaJes % 1000)
                        .arg(diaJes)
                        .arg(mdlSQL::Texto(tipo), mdlSQL::Texto(clave), mdlSQL::Literal(valor)));
    }
};

TEST_F(Consultas, FechaUltimoLABORE2)
{
    // With no matching row the function returns this phrase instead of a date, so callers must not
    // parse the result blindly.
    EXPECT_EQ(mdlFunciones::FechaUltimoLABORE2(bd, "41", "091", "12"), "Sin dato");
    Op(2010, 2010300, "LABORE2", "a", "DATO1", "x");
    Op(2012, 2012050, "LABORE2", "b", "DATO1", "x");
    Op(2011, 2011200, "LABORE2", "c", "DATO1", "x");
    // The next two rows are later than the expected one, but one has a different type and the
    // other belongs to parcel 13.
    Op(2012, 2013020, "LABOREO", "d", "DATO1", "x");
    Op(2012, 2013030, "LABORE2", "e", "DATO1", "x", "13");
    // The latest row by day is 2012050, although it was not inserted last. Day 50 of 2012 is 31
    // days of January plus 19, hence 19 February.
    EXPECT_EQ(mdlFunciones::FechaUltimoLABORE2(bd, "41", "091", "12"), "19/02/2012");
    // An absent table is not treated as "no data": the engine's error reaches the caller.
    bd.Ejecutar("DROP TABLE D_OPC");
    EXPECT_THROW(mdlFunciones::FechaUltimoLABORE2(bd, "41", "091", "12"), ErrorBD);
}

TEST_F(Consultas, PrimeraYUltimaOperacionDeUnTipo)
{
    // Campaign 2012 runs on into 2013, so the last sowing is the one of 2013010 even though it is
    // stored first.
    Op(2012, 2013010, "SIEMBRA", "a", "DATO1", "segunda");
    Op(2012, 2012300, "SIEMBRA", "b", "DATO1", "primera");
    Op(2012, 2012310, "SIEMBRA", "c", "DATO1", QVariant());
    // Later than any other sowing but of campaign 2011, so it would win in mode 1 if the campaign
    // were not filtered.
    Op(2011, 2013200, "SIEMBRA", "d", "DATO1", "otra campaña");
    Op(2012, 2012200, "RIEGO", "e", "DATO1", "otro tipo");
    Op(2012, 2012100, "ABONADO", "f", "DATO1", QVariant());
    // Mode 1 asks for the last operation by date; modes 0 and 2 both give the first. An operation
    // whose datum is Null and a type without operations both give empty text.
    struct Caso {
        const char* tipo;
        long modo;
        const char* esperado;
    } casos[] = {
        {"SIEMBRA", 1, "segunda"}, {"SIEMBRA", 0, "primera"}, {"SIEMBRA", 2, "primera"},
        {"RIEGO", 1, "otro tipo"}, {"ABONADO", 1, ""},         {"PODA", 1, ""},
    };
    for (const auto& c : casos) {
        // Both functions must agree on each case; they differ in how the parcel is named, by its
        // three separate codes or by the joined one.
        EXPECT_EQ(mdlFunciones::LeeDatoOpcParcela(bd, "41", "091", "12", 2012, c.tipo, "DATO1", c.modo), c.esperado)
            << c.tipo << " " << c.modo;
        EXPECT_EQ(mdlFunciones::LeeDatoOpcCampania(bd, "41-091-12", 2012, c.tipo, "DATO1", c.modo), c.esperado)
            << c.tipo << " " << c.modo;
    }
    // A column that does not exist gives empty text here, unlike the parcel module's lookup, which
    // throws.
    EXPECT_EQ(mdlFunciones::LeeDatoOpcCampania(bd, "41-091-12", 2012, "SIEMBRA", "NOEXISTE", 1), "");
}

TEST_F(Consultas, SumaDatoOpc)
{
    // The datum is text, so the rows cover a number, a Null, a zero and a text that is not
    // numeric.
    Op(2012, 2012300, "RIEGO", "a", "DATO2", "10");
    Op(2012, 2012301, "RIEGO", "b", "DATO2", QVariant());
    Op(2012, 2012302, "RIEGO", "c", "DATO2", "0");
    Op(2012, 2012303, "RIEGO", "d", "DATO2", "4");
    Op(2012, 2012304, "RIEGO", "e", "DATO2", "abc");
    Op(2012, 2012310, "RIEGO", "f", "DATO2", "1000");   // after the period
    Op(2012, 2012302, "ABONADO", "g", "DATO2", "500");  // another type
    struct Caso {
        long desde, hasta;
        float suma;
        int cuenta;
    } casos[] = {{2012300, 2012304, 14.0f, 2}, {2012303, 2012310, 1004.0f, 2}, {2013001, 2013100, 0.0f, 0}};
    for (const auto& c : casos) {
        // Starts at a value no count can have, which proves that the function sets it even when
        // nothing matches.
        int cuenta = -5;
        EXPECT_FLOAT_EQ(mdlFunciones::SumaDatoOpc(bd, "RIEGO", "DATO2", "41-091-12", c.desde, c.hasta, cuenta), c.suma);
        EXPECT_EQ(cuenta, c.cuenta);
    }
    int cuenta = -5;
    // An unknown column is reported as a sum of 0 with a count of 0, the same as a period without
    // operations.
    EXPECT_FLOAT_EQ(mdlFunciones::SumaDatoOpc(bd, "RIEGO", "NOEXISTE", "41-091-12", 2012300, 2012304, cuenta), 0.0f);
    EXPECT_EQ(cuenta, 0);
}

TEST_F(Consultas, DatosDeParcelaYAnalisis)
{
    bd.Ejecutar("INSERT INTO D_PARCELAS (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, ANIO, DATO4) "
                "VALUES ('41', '091', '12', '41-091-12', 2012, 'Huerta')");
    EXPECT_EQ(mdlFunciones::LeeDatoParcelaAnio(bd, "41-091-12", 2012, "DATO4"), "Huerta");
    // A datum without a value and, below, a campaign without a row both read as empty text.
    EXPECT_EQ(mdlFunciones::LeeDatoParcelaAnio(bd, "41-091-12", 2012, "DATO5"), "");
    EXPECT_EQ(mdlFunciones::LeeDatoParcelaAnio(bd, "41-091-12", 2013, "DATO4"), "");

    // The parcel module's lookup: one campaign, or the last row of any campaign.
    bd.Ejecutar("INSERT INTO D_PARCELAS (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, ANIO, DATO4) "
                "VALUES ('41', '091', '12', '41-091-12', 2011, 'Vieja')");
    bd.Ejecutar("INSERT INTO D_PARCELAS (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, ANIO, DATO4) "
                "VALUES ('41', '091', 'O''Neil', '41-091-O''Neil', 2011, Null)");
    EXPECT_EQ(mdlParcelas::LeeDatoParcela(bd, "41", "091", 2012, "12", "DATO4"), "Huerta");
    // Campaign 0 means any campaign. The answer is "Vieja" from 2011 rather than "Huerta" from
    // 2012: it is the row stored last that counts, not the latest year.
    EXPECT_EQ(mdlParcelas::LeeDatoParcela(bd, "41", "091", 0, "12", "DATO4"), "Vieja");
    // The quote in the parcel code has to be escaped in the query; the row is found and its Null
    // reads as empty text.
    EXPECT_EQ(mdlParcelas::LeeDatoParcela(bd, "41", "091", 0, "O'Neil", "DATO4"), "");
    EXPECT_EQ(mdlParcelas::LeeDatoParcela(bd, "41", "091", 0, "99", "DATO4"), "");
    EXPECT_THROW(mdlParcelas::LeeDatoParcela(bd, "41", "091", 0, "12", "NOEXISTE"), ErrorBD);

    // No analysis of this type gives 0, which therefore cannot be taken as a campaign.
    EXPECT_EQ(mdlFunciones::UltimaCampaniaAnalisis(bd, "suelo", "41", "091", "12"), 0);
    bd.Ejecutar("INSERT INTO D_ANALISIS (CODPROVINCIA, CODTERMINO, CODPARCELA, TIPOMUESTREO, DIAJES, CAMPAÑA, DATOB1) "
                "VALUES ('41', '091', '12', 'suelo', 2012100, 2011, '1')");
    bd.Ejecutar("INSERT INTO D_ANALISIS (CODPROVINCIA, CODTERMINO, CODPARCELA, TIPOMUESTREO, DIAJES, CAMPAÑA, DATOB1) "
                "VALUES ('41', '091', '12', 'suelo', 2010100, 2009, '1')");
    bd.Ejecutar("INSERT INTO D_ANALISIS (CODPROVINCIA, CODTERMINO, CODPARCELA, TIPOMUESTREO, DIAJES, CAMPAÑA, DATOB1) "
                "VALUES ('41', '091', '12', 'agua', 2013100, 2012, '1')");
    // The newest "suelo" row wins although an older one was stored after it, and the "agua" row of
    // campaign 2012 is ignored because of its type.
    EXPECT_EQ(mdlFunciones::UltimaCampaniaAnalisis(bd, "suelo", "41", "091", "12"), 2011);
}

TEST_F(Consultas, Cuadernos)
{
    // The three codes differ in the separator after the province digits, which decides from which
    // columns the texts are taken.
    bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, DATO3, DATO4, DATO5, DATO6, DATO7) VALUES ('41/0001', 'Finca', 'Titular', 'Propio', 'Empresa', 'Técnico')");
    bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, DATO3, DATO4, DATO5, DATO6, DATO7) VALUES ('41-0002', 'Finca V', Null, 'Titular V', 'Empresa V', 'Técnico V')");
    bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, DATO3, DATO4, DATO5, DATO6, DATO7) VALUES ('41X0003', 'Finca X', 'T', 'S', 'E', Null)");
    struct Caso {
        const char* codigo;
        int r;
        QStringList textos;
    } casos[] = {
        {"41/0001", 1, {"Finca", "Titular", "Propio", "Empresa", QString::fromUtf8("Técnico")}},
        {"41-0002", 1, {"Finca V", "Titular V", "", "", QString::fromUtf8("Técnico V")}},
        {"41X0003", 1, {"Finca X", "", "", "", ""}},
        {"99/9999", 0, {"", "", "", "", ""}},
    };
    for (const auto& c : casos) {
        // The outputs start as "x" so that a text the function left untouched would show; even for
        // an unknown code all five must come back empty.
        QString t[5] = {"x", "x", "x", "x", "x"};
        EXPECT_EQ(mdlFunciones::LeeCuaderno(bd, c.codigo, t[0], t[1], t[2], t[3], t[4]), c.r) << c.codigo;
        EXPECT_EQ(QStringList({t[0], t[1], t[2], t[3], t[4]}), c.textos) << c.codigo;
        EXPECT_EQ(mdlFunciones::ExisteCuaderno(bd, c.codigo), c.r == 1) << c.codigo;
    }
}

TEST_F(Consultas, OperadoresYNumerosDeOrden)
{
    // Two operators in 2012 and one in 2013, so the count has to filter by year.
    bd.Ejecutar("INSERT INTO D_OPIs (CODOPI, AÑOC) VALUES ('A', 2012)");
    bd.Ejecutar("INSERT INTO D_OPIs (CODOPI, AÑOC) VALUES ('B', 2012)");
    bd.Ejecutar("INSERT INTO D_OPIs (CODOPI, AÑOC) VALUES ('C', 2013)");
    EXPECT_EQ(mdlFunciones::CuentaOPIs(bd, 2012), 2);
    EXPECT_EQ(mdlFunciones::CuentaOPIs(bd, 2014), 0);

    // The order number of an application is in DATO1 of its TRATFA0 row; the rows below vary the
    // campaign, the type and a number with a quote in it.
    Op(2012, 2013020, "TRATFA0", "a", "DATO1", "5");
    Op(2011, 2012020, "TRATFA0", "a", "DATO1", "6");
    Op(2012, 2013020, "TRATFP1", "b", "DATO1", "7");
    Op(2012, 2013021, "TRATFA0", "a", "DATO1", "O'8");
    EXPECT_EQ(mdlFunciones::ExisteNumOrden(bd, "41-091-12", 2012, "5"), 1);
    EXPECT_EQ(mdlFunciones::ExisteNumOrden(bd, "41-091-12", 2012, "6"), 0);   // only in another campaign
    EXPECT_EQ(mdlFunciones::ExisteNumOrden(bd, "41-091-12", 2012, "7"), 0);   // only on a product line
    // The quote must be escaped in the query, otherwise the statement would be broken.
    EXPECT_EQ(mdlFunciones::ExisteNumOrden(bd, "41-091-12", 2012, "O'8"), 1);
    EXPECT_EQ(mdlFunciones::ExisteNumOrden(bd, "41-091-13", 2012, "5"), 0);
}

TEST_F(Consultas, LeeDatoVersion)
{
    EXPECT_EQ(mdlFunciones::LeeDatoVersion(bd, "LASTVERS"), "-1");   // no row
    bd.Ejecutar("INSERT INTO 0VERSION (LASTVERS, NUEVOCODIGO) VALUES ('5.2', 'A')");
    bd.Ejecutar("INSERT INTO 0VERSION (LASTVERS, NUEVOCODIGO) VALUES ('5.3', Null)");
    // With several rows the last one is read, "5.3" and not "5.2".
    EXPECT_EQ(mdlFunciones::LeeDatoVersion(bd, "LASTVERS"), "5.3");
    // A Null in the last row gives empty text and does not fall back on the 'A' of the row before;
    // "-1" is kept for a missing row or column.
    EXPECT_EQ(mdlFunciones::LeeDatoVersion(bd, "NUEVOCODIGO"), "");
    // An old file whose version table has no password column: the missing column reads as "-1".
    // The table is written by hand because the shipped one has that column.
    bd.Ejecutar("DROP TABLE 0VERSION");
    bd.Ejecutar("CREATE TABLE 0VERSION (LASTVERS TEXT(10), NUEVOCODIGO TEXT(10))");
    bd.Ejecutar("INSERT INTO 0VERSION VALUES ('5.3', Null)");
    EXPECT_EQ(mdlFunciones::LeeDatoVersion(bd, "CLAVE"), "-1");
}

TEST_F(Consultas, Zonas)
{
    // PZ and Z are placeholders for the real table names. Parcel 002 is in groups 1 and 2, and
    // parcel 003 in none.
    const QStringList filas = {
        "INSERT INTO PZ VALUES ('41-091-001', 1)",
        "INSERT INTO PZ VALUES ('41-091-002', 1)",
        "INSERT INTO PZ VALUES ('41-091-002', 2)",
        "INSERT INTO Z VALUES (1, 'Vega')",
        "INSERT INTO Z VALUES (2, 'Marisma')",
    };
    // The shipped pair of zone tables of one file, with the rows above.
    auto con = [&](const QString& archivo, const QString& pol, const QString& zona) {
        QStringList l = filas;
        // The blank after each placeholder makes the replacement match a whole table name. It
        // works on the copy, so the rows can be used again for the second database.
        l.replaceInStrings("INTO PZ ", "INTO " + pol + " ").replaceInStrings("INTO Z ", "INTO " + zona + " ");
        return QStringList{TablaDeSerie(archivo, pol), TablaDeSerie(archivo, zona)} + l;
    };
    CreaBD(gBDComun(), env.Ruta("comun.mdb"), con("comun.sql", "PZV", "ZV"));
    CreaBD(gBDAux(), env.Ruta("aux.mdb"), con("auxiliar.sql", "PZB", "ZB"));
    QString desc = "previo";
    EXPECT_EQ(mdlFunciones::ZonaZV("41-091-001", desc), 1);
    EXPECT_EQ(desc, "Vega");
    EXPECT_EQ(mdlFunciones::ZonaZV("41-091-002", desc), 2);   // the last group
    EXPECT_EQ(desc, "Marisma");
    desc = "previo";
    // A parcel without a zone gives 0 and leaves the description as the caller had it, so the
    // return value must be checked before the text is used.
    EXPECT_EQ(mdlFunciones::ZonaZV("41-091-003", desc), 0);
    EXPECT_EQ(desc, "previo");
    EXPECT_EQ(mdlFunciones::ZonaZB("41-091-001", desc), 1);
    EXPECT_EQ(desc, "Vega");
    // A quote inside the parcel code must not break the query: the result is simply "no zone".
    EXPECT_EQ(mdlFunciones::ZonaZB("41-'91-001", desc), 0);
}

TEST_F(Consultas, BorraBloqueoBD)
{
    gRutaBD = env.Ruta("ULVHorti.MDB");
    // Having no lock file to remove counts as success, the same 0 as a removal.
    EXPECT_EQ(mdlFunciones::BorraBloqueoBD(), 0);
    const QString bloqueo = env.Ruta("ULVHorti.ldb");
    {
        QFile f(bloqueo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(mdlFunciones::BorraBloqueoBD(), 0);
    EXPECT_FALSE(QFile::exists(bloqueo));
    // A path with neither folder nor extension gives 1 instead of 0.
    gRutaBD = "abc";
    EXPECT_EQ(mdlFunciones::BorraBloqueoBD(), 1);
    // The path is a global, so it is emptied for the tests that follow.
    gRutaBD.clear();
}

TEST_F(Consultas, AsignaParcelaReferencia)
{
    // Adds a parcel sheet with its group in DATO9 and "antes" in DATO10, the text that shows
    // whether a row was changed.
    auto parcela = [&](const QString& parc, int anio, const QString& uhc) {
        bd.Ejecutar(QString("INSERT INTO D_PARCELAS (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, ANIO, DATO9, DATO10) "
                            "VALUES ('41', '091', '%1', '41-091-%1', %2, %3, 'antes')")
                        .arg(parc)
                        .arg(anio)
                        .arg(mdlSQL::Texto(uhc)));
    };
    parcela("12", 2012, "U'1");
    parcela("13", 2012, "U'1");
    parcela("14", 2012, "U'1");
    parcela("15", 2012, "U2");
    parcela("13", 2011, "U'1");
    // Tells the function which DATOn column of D_PARCELAS holds the group; it has to match the
    // column filled by the lambda above.
    gNumDatoUHC = 9;
    // The reference is a name padded to 21 characters followed by the parcel code: "Huerta Norte"
    // has 12, so 9 blanks are added and the code starts at offset 21.
    const QString ref = QString("Huerta Norte").leftJustified(21, ' ') + "41-091-13";
    mdlFunciones::AsignaParcelaReferencia(bd, "U'1", 10, ref, 2012);
    // Within group U'1 in 2012, parcels 12 and 14 receive the reference, and 13, being the
    // reference itself, receives the fixed mark. The 2011 row and the parcel of group U2 keep
    // "antes".
    EXPECT_EQ(Filas("SELECT CODPARCELA, ANIO, DATO10 FROM D_PARCELAS ORDER BY CODPARCELA, ANIO"),
              QStringList({"12|2012|" + ref, "13|2011|antes", "13|2012|(X - Parcela de referencia)",
                           "14|2012|" + ref, "15|2012|antes"}));
}
}
