// Rebuild of the summary card's layout from the selected sampling data, and the
// phenology summary.
#include "FixtureRegistros.h"

#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"

using namespace mdlVariables;
using fixreg::ConBD;

namespace {

// Runs RehaceFichaR and IniciaFichaR against two databases: the selection is in X_MUESTREOS of bd,
// while the fixed card (FICHA), the layout (FICHA_R) and the data descriptions (X_ELABORADOS) are
// in the auxiliary one. FICHA_R starts with two part rows plus leftover DATO and TEMA rows, which
// a rebuild has to clear while keeping the parts. Of the two FICHA rows, only the one whose JIzda
// is 7 is expected in a layout.
class FichaR : public ConBD {
protected:
    void SetUp() override
    {
        Crea({TablaDeSerie("datos.sql", "X_MUESTREOS")});
        CreaBD(gBDAux(), env.Ruta("aux.mdb"),
               {TablaDeSerie("auxiliar.sql", "FICHA"), TablaDeSerie("auxiliar.sql", "FICHA_R"),
                "INSERT INTO FICHA (CODIGO, NUMORD, DESCRIPCION, CODTABLADAT, NUMDATO, DATOINI, DATOFIN, JIzda) "
                "VALUES ('DATO', 1, 'Estado fenológico', 'F', '00', Null, Null, 7)",
                "INSERT INTO FICHA (CODIGO, NUMORD, DESCRIPCION, CODTABLADAT, NUMDATO, DATOINI, DATOFIN, JIzda) "
                "VALUES ('DATO', 2, 'Otro', 'F', '00', Null, Null, 0)",
                "INSERT INTO FICHA_R (CODIGO, NUMORD) VALUES ('0DATOS', 0)",
                "INSERT INTO FICHA_R (CODIGO, NUMORD) VALUES ('0PARC', Null)",
                "INSERT INTO FICHA_R (CODIGO, NUMORD) VALUES ('DATO', 5)",    // a previous layout
                "INSERT INTO FICHA_R (CODIGO, NUMORD) VALUES ('TEMA', 2)",
                TablaDeSerie("auxiliar.sql", "X_ELABORADOS"),
                "INSERT INTO X_ELABORADOS (TIPOMUESTREO, CODDATO, DESCDATO) VALUES ('A', 'A01', 'Adultos')",
                "INSERT INTO X_ELABORADOS (TIPOMUESTREO, CODDATO, DESCDATO) VALUES ('A', 'A05', 'Larvas')",
                "INSERT INTO X_ELABORADOS (TIPOMUESTREO, CODDATO, DESCDATO) VALUES ('D', 'D01', 'Botones')"});
        Tipos({{"F", QString::fromUtf8("Fenología")}, {"A", "Trips"}, {"B", "Pulgones"}, {"D", "Desarrollo"}});
    }
    void TearDown() override
    {
        // The auxiliary database was created by this fixture on top of the base one, so it is
        // closed here before the base cleans up.
        gBDAux().Cerrar();
        ConBD::TearDown();
    }
    void Tipos(const QList<QPair<QString, QString>>& tipos)
    {
        // Types are stored from column 1, with the code in row 0 and the name in row 1.
        // gNumTipos.Muestreo must agree with the columns filled.
        gTiposMuestreo.Redim(3, static_cast<int>(tipos.size()));
        for (int i = 1; i <= tipos.size(); ++i) {
            gTiposMuestreo(0, i) = tipos[i - 1].first;
            gTiposMuestreo(1, i) = tipos[i - 1].second;
        }
        gNumTipos.Muestreo = static_cast<int>(tipos.size());
    }
    void Selecciona(const QList<QPair<QString, int>>& datos)
    {
        // Each call replaces the whole selection, so a case never inherits data from the one
        // before.
        bd.Ejecutar("DELETE * FROM X_MUESTREOS");
        for (const auto& d : datos)
            bd.Ejecutar(QString("INSERT INTO X_MUESTREOS (CODDATO, SELECC) VALUES (%1, %2)").arg(mdlSQL::Texto(d.first)).arg(d.second));
    }
    QStringList Ficha()
    {
        QStringList r;
        // The explicit order makes the result comparable as a list, whatever order the rows were
        // inserted in.
        Recordset rs = gBDAux().AbreStatic(
            "SELECT CODIGO, NUMORD, DESCRIPCION, CODTABLADAT, NUMDATO, DATOINI, DATOFIN FROM FICHA_R "
            "ORDER BY CODIGO, NUMORD");
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            for (int i = 0; i < rs.NumCampos(); ++i) {
                const QVariant v = rs[i].Value();
                // Null is written as "~" so that it cannot be mistaken for an empty text.
                c << (v.isNull() ? QString("~") : v.toString());
            }
            r << c.join("|");
        }
        return r;
    }
};

// These rows must survive each rebuild. They head the list because "0" sorts before "DATO" and
// "TEMA".
const QStringList kPartes = {"0DATOS|0|~|~|~|~|~", "0PARC|~|~|~|~|~|~"};

TEST_F(FichaR, RehaceLaFichaDesdeLaSeleccion)
{
    // In the first case the fixed row takes DATO 1, the blank heading of A takes 2, A01 takes 3
    // and A05 takes 4, so TEMA 2 (Trips) spans 2 to 4. F02 adds no row of its own, nor do B03 with
    // SELECC 0 and A03 with SELECC 2. In the fourth case A07 has no description in X_ELABORADOS,
    // so that column stays Null, and A comes before B although B01 was inserted first.
    struct Caso {
        const char* cultivo;
        QList<QPair<QString, int>> seleccion;
        QStringList filas;   // besides the layout parts
    } casos[] = {
        {"Horticolas",
         {{"F02", 1}, {"A01", 1}, {"A05", 1}, {"B03", 0}, {"A03", 2}},
         {QString::fromUtf8("DATO|1|Estado fenológico|F|00|~|~"), "DATO|2|~|A|~|~|~", "DATO|3|Adultos|A|01|~|~",
          "DATO|4|Larvas|A|05|~|~", "TEMA|1|~|~|~|1|1", "TEMA|2|Trips|~|~|2|4"}},
        {"Horticolas", {}, {}},                                           // nothing selected
        {"Horticolas",                                                    // only the first theme, SELECC 2
         {{"F01", 2}},
         {QString::fromUtf8("DATO|1|Estado fenológico|F|00|~|~"), "TEMA|1|~|~|~|1|1"}},
        {"Horticolas",                                                    // no phenology selected
         {{"B01", 1}, {"A07", 1}},
         {"DATO|1|~|A|~|~|~", "DATO|2|~|A|07|~|~", "DATO|3|~|B|~|~|~", "DATO|4|~|B|01|~|~", "TEMA|1|Trips|~|~|1|2",
          "TEMA|2|Pulgones|~|~|3|4"}},
        {"Algodon",                                                       // cotton: "D" opens, "F" is ordinary
         {{"D01", 1}, {"F04", 1}},
         {QString::fromUtf8("DATO|1|Estado fenológico|F|00|~|~"), "DATO|2|~|F|~|~|~", "DATO|3|~|F|04|~|~",
          "TEMA|1|~|~|~|1|1", QString::fromUtf8("TEMA|2|Fenología|~|~|2|3")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.cultivo) + " " + std::to_string(c.seleccion.size()));
        gCultivo = c.cultivo;
        Selecciona(c.seleccion);
        // FICHA_R is not reset between cases, so the rebuild must also remove the previous case's
        // rows. The empty selection, run second, has to leave just the parts.
        mdlFunciones::RehaceFichaR(bd);
        EXPECT_EQ(Ficha(), kPartes + c.filas);
    }
}

TEST_F(FichaR, IniciaFichaRDevuelveElSiguienteDato)
{
    Selecciona({{"A01", 1}});
    // With no opening theme selected, numbering starts at 1. With F01 below, the fixed row takes 1
    // and the next free number is 2.
    EXPECT_EQ(mdlFunciones::IniciaFichaR(bd), 1);
    Selecciona({{"F01", 3}});
    EXPECT_EQ(mdlFunciones::IniciaFichaR(bd), 2);
    // Without the fixed card the insert fails: result 1.
    gBDAux().Ejecutar("DROP TABLE FICHA");
    EXPECT_EQ(mdlFunciones::IniciaFichaR(bd), 1);
}

TEST_F(FichaR, RehacerSinTablaFallaHaciaElLlamador)
{
    gBDAux().Ejecutar("DROP TABLE FICHA_R");
    // Unlike IniciaFichaR without FICHA, which falls back to 1, a missing FICHA_R is not absorbed:
    // the store's error reaches the caller.
    EXPECT_THROW(mdlFunciones::RehaceFichaR(bd), ErrorBD);
}

// Supplies the six phenology stages F01 to F06 that ResumenEstadosF turns into letters.
// gNumEstadosF has to match the rows in X_ELABORADOS, and the tests break that match on purpose.
class Fenologia : public ConBD {
protected:
    void SetUp() override
    {
        Crea({});
        CreaBD(gBDAux(), env.Ruta("aux.mdb"),
               {TablaDeSerie("auxiliar.sql", "X_ELABORADOS")});
        const char* estados[] = {"A  Reposo", "B  Yema hinchada", "C  Botón verde", "D  Botón blanco",
                                 "E  Floración", "F  Cuajado"};
        // Stages go in from last to first, so a summary that relied on insertion order instead of
        // CODDATO would give the wrong letters.
        for (int k = 6; k >= 1; --k)
            gBDAux().Ejecutar(QString("INSERT INTO X_ELABORADOS (TIPOMUESTREO, CODDATO, DESCDATO) VALUES ('F', 'F%1', %2)")
                                  .arg(k, 2, 10, QChar('0'))
                                  .arg(mdlSQL::Texto(QString::fromUtf8(estados[k - 1]))));
        gNumEstadosF = 6;
    }
    void TearDown() override
    {
        gBDAux().Cerrar();
        ConBD::TearDown();
    }
};

TEST_F(Fenologia, ResumenEstadosF)
{
    // "orden" arranges three results: A the first marked stage, B the one with the highest mark, C
    // the last. For "012100" these are B, C and D, so "BAC" gives "C-B-D". Two equal marks, as in
    // "100001", leave the middle empty. Five marks instead of six, or the order "CBA", give an
    // empty text.
    struct Caso {
        const char *estados, *orden, *esperado;
    } casos[] = {
        {"012100", "ABC", "B-C-D"}, {"012100", "BAC", "C-B-D"}, {"000000", "ABC", "--"},
        {"01000", "ABC", ""},       {"012100", "CBA", ""},      {"1-.  2", "ABC", "A-F-F"},
        {"0a0000", "ABC", "B-B-B"}, {"100001", "ABC", "A--F"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(mdlFunciones::ResumenEstadosF(c.estados, c.orden, "-"), c.esperado) << c.estados << " " << c.orden;
}

TEST_F(Fenologia, FaltanEstadosDevuelveVacio)
{
    gBDAux().Ejecutar("DELETE * FROM X_ELABORADOS WHERE CODDATO = 'F06'");
    EXPECT_EQ(mdlFunciones::ResumenEstadosF("012100", "ABC", "-"), "");
    // The table has six rows again, but F06 is still missing: the right number of rows does not
    // make up for a missing stage.
    gBDAux().Ejecutar("INSERT INTO X_ELABORADOS (TIPOMUESTREO, CODDATO, DESCDATO) VALUES ('F', 'F00', 'Z  Cero')");
    EXPECT_EQ(mdlFunciones::ResumenEstadosF("012100", "ABC", "-"), "");
    // Even without the table the answer is an empty text, not an exception.
    gBDAux().Ejecutar("DROP TABLE X_ELABORADOS");
    EXPECT_EQ(mdlFunciones::ResumenEstadosF("012100", "ABC", "-"), "");
}
}
