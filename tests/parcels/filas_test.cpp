// Parcel-campaign rows: creating, checking, recoding, copying and deleting a parcel with its
// records and enclosures.
#include "FixtureParcelas.h"
#include "parcels/clRecintos.h"
#include "parcels/mdlParcelas.h"

using namespace mdlParcelas;
using fixpar::Filas;
using fixpar::Parcela;
using fixpar::Recinto;
using fixpar::Registro;

namespace {

// Exercises the routines that create, check, recode, copy and delete a parcel, comparing whole
// table rows before and after. Parcels live in D_PARCELAS, one row per campaign, their records in
// D_OPC, D_MUESTREOS and D_ANALISIS, and their enclosures in zRELPARCELAS_SIG2; all are tied
// together by CODIGOPT, which is province, municipality and parcel code joined by dashes. The
// fixture reads rows back as text joined by bars, and Recodificar adds a parcel with two campaigns
// for the tests that change existing data. Dialogs are answered by a GuionUI, which has to exist
// before the call that may show one.
class FilasParcela : public fixpar::ConBD {
protected:
    // The order is fixed by code and campaign so that lists can be compared whole. In the expected
    // rows ~ is a column without a value, as distinct from an empty string.
    QStringList Parcelas(const QString& campos = "CODIGOPT, ANIO")
    {
        return Filas(bd, "SELECT " + campos + " FROM D_PARCELAS ORDER BY CODIGOPT, ANIO");
    }
    // Reads all columns, so the expected texts follow the table's column order: code, campaign,
    // province, municipality, polygon, parcel, enclosure, sub-enclosure and two surfaces.
    QStringList Recintos()
    {
        return Filas(bd, "SELECT * FROM zRELPARCELAS_SIG2 ORDER BY CODIGOPT, AÑOC, POLIGONO, PARCELA, RECINTO");
    }
};

// ---- NuevaParcela ----

struct CasoNueva {
    const char* nombre;
    const char* cultivo;
    const char* prov;
    const char* term;
    // A land-register code splits into polygon, parcel, enclosure and, for vegetables,
    // sub-enclosure plus cycle digit. 001-00023-01-022 gives 001, 00023, 01, sub-enclosure 02 and
    // cycle 2, and that 2 goes to MARCA2.
    const char* codigo;
    // Goes to TERMCATAS alone; CODIGOPT is built with the municipality in term. With term 091 and
    // cadastral 123 the code starts 41-091.
    const char* catastral;
    const char* tipo;
    // Asks for an enclosure row, but a free code gets none even when this is 1, since it has no
    // parts to split.
    int conRecinto;
    // DATO7 receives the district name, which is empty for an unknown municipality and has no
    // value when the province is missing. DATO56 receives the zone for sugar beet with a
    // land-register code: empty if none matches, without a value for a free code.
    const char* fila;      // TIPOPARC|CODIGOPT|VERSIONDAT|TERMCATAS|DATO1|DATO7|DATO56|MARCA2
    const char* recinto;   // the enclosure row, or "" for none
};

// Each case creates one parcel in an empty database and compares the complete parcel and enclosure
// tables, so an extra row fails as well as a wrong one.
TEST_F(FilasParcela, NuevaParcelaEscribeLaFilaYSuRecinto)
{
    const CasoNueva casos[] = {
        {"horticola con ciclo", "Horticolas", "41", "091", "001-00023-01-022", "123", "PCC", 1,
         "PCC|41-091-001-00023-01-022|5.3|123|Huerta|La Vega|~|2",
         "41-091-001-00023-01-022|2012|41|091|001|00023|01|02|~|~"},
        {"catastral sin subrecinto", "Olivo", "41", "039", "012-00007-03", "040", "PCC", 1,
         "PCC|41-039-012-00007-03|5.3|040|Huerta|La Campiña|~|~", "41-039-012-00007-03|2012|41|039|012|00007|03||~|~"},
        {"codigo libre sin recinto", "Olivo", "41", "091", "AB-1", "", "PNC", 1,
         "PNC|41-091-AB-1|5.3||Huerta|La Vega|~|~", ""},
        {"remolacha con zona, sin recinto", "Remolacha", "41", "091", "012-00007-03", "091", "PCC", 0,
         "PCC|41-091-012-00007-03|5.3|091|Huerta|La Vega|Zona Sur|~", ""},
        {"remolacha sin zona", "Remolacha", "41", "004", "099-00007-03", "004", "PCC", 0,
         "PCC|41-004-099-00007-03|5.3|004|Huerta|La Vega||~", ""},
        {"remolacha de codigo libre", "Remolacha", "41", "091", "012XX", "", "PNC", 1,
         "PNC|41-091-012XX|5.3||Huerta|La Vega|~|~", ""},
        {"termino desconocido", "Olivo", "41", "777", "P1", "", "PNC", 1, "PNC|41-777-P1|5.3||Huerta||~|~", ""},
        {"sin provincia", "Horticolas", "", "091", "001-00023-01-022", "", "MED", 0, "MED|-091-001-00023-01-022|5.3||Huerta|~|~|~",
         ""},
        // A free code of the horticultural crop has no cycle digit: the row is still written.
        {"horticola de codigo libre", "Horticolas", "41", "091", "HUERTA", "", "PNC", 1,
         "PNC|41-091-HUERTA|5.3||Huerta|La Vega|~|~", ""},
    };
    for (const CasoNueva& c : casos) {
        SCOPED_TRACE(c.nombre);
        Crea({});
        // The crop decides whether a cycle digit or a zone is written, so it must be set before
        // the call.
        mdlVariables::gCultivo = c.cultivo;
        ui::GuionUI g;
        EXPECT_EQ(NuevaParcela(bd, c.prov, c.term, 2012, c.codigo, "Huerta", c.catastral, c.tipo, c.conRecinto), 1);
        SinErrores(g);
        EXPECT_EQ(Parcelas("TIPOPARC, CODIGOPT, VERSIONDAT, TERMCATAS, DATO1, DATO7, DATO56, MARCA2"),
                  QStringList({c.fila}));
        EXPECT_EQ(Recintos(), QString(c.recinto).isEmpty() ? QStringList() : QStringList({c.recinto}));
        // Closes the case by hand so that the next Crea starts afresh. The framework calls
        // TearDown again after the test body, so it has to bear a repeated call.
        TearDown();
    }
}

// A parcel that cannot be written makes NuevaParcela return 0 without a dialog and leaves the
// tables as they were. The apostrophes in the codes and names also check that text is quoted
// properly in the SQL.
TEST_F(FilasParcela, NuevaParcelaQueNoSePuedeEscribirNoDejaNada)
{
    Crea({Parcela("41", "091", "O'Neil", 2012, "Primera")});
    ui::GuionUI g;   // no message of its own
    // The same code and campaign already exist, so the first row must keep its name, Primera.
    EXPECT_EQ(NuevaParcela(bd, "41", "091", 2012, "O'Neil", "Segunda", "", "PNC", 1), 0);
    EXPECT_EQ(Parcelas("CODIGOPT, DATO1"), QStringList({"41-091-O'Neil|Primera"}));

    // The code and campaign used next are free, so the failure comes from the district column
    // alone, and neither the parcel nor its enclosure may remain.
    mdlVariables::gNumDatoComarca = 99;   // a district datum that names no column
    EXPECT_EQ(NuevaParcela(bd, "41", "091", 2013, "012-00007-03", "Otra", "091", "PCC", 1), 0);
    EXPECT_EQ(Parcelas(), QStringList({"41-091-O'Neil|2012"}));
    EXPECT_TRUE(Recintos().isEmpty());
    SinErrores(g);

    // The enclosure that already exists is simply not added again; the parcel is written.
    mdlVariables::gNumDatoComarca = 7;
    // The surface of 5 tells this row from one that NuevaParcela would write, so finding it
    // afterwards proves that the row was not replaced.
    bd.Ejecutar(Recinto("41-091-012-00007-03", 2014, "41", "091", "012", "00007", "03", "", "5"));
    EXPECT_EQ(NuevaParcela(bd, "41", "091", 2014, "012-00007-03", "D'Ors", "091", "PCC", 1), 1);
    EXPECT_EQ(Recintos(), QStringList({"41-091-012-00007-03|2014|41|091|012|00007|03||5|~"}));
    SinErrores(g);
}

// ---- CompruebaCodigo ----

TEST_F(FilasParcela, CompruebaCodigoSegunModoYOrigen)
{
    // The cases cover the two modes. Mode 1 looks for the code in any campaign and reports the
    // latest holder; mode 2 looks only in the given campaign. The origin and the municipality then
    // decide between a plain refusal and a question.
    struct Caso {
        const char* nombre;
        const char* catastral;
        const char* codigo;
        int campania, modo;
        const char* origen;
        // Compared with the municipality of the parcel that holds the code. In mode 1, a duplicate
        // or recode within the same municipality is put as a question; in a different one it is
        // refused.
        const char* nomTermino;
        int respuesta;         // answer to a question, 0 when none is asked
        const char* mensaje;   // "" when nothing is shown
        // 1 lets the caller go on, 0 is a refusal or a No in mode 1, and -1 means the code is
        // taken in that campaign in mode 2.
        int resultado;
    } casos[] = {
        {"codigo libre", "091", "012-00001-01", 2012, 1, "NUEVA", "Sevilla", 0, "", 1},
        {"nueva en cualquier campaña: la ultima", "091", "012-00007-03", 2014, 1, "NUEVA", "Sevilla", 0,
         "Código 091-012-00007-03 ya usado por la Parcela Nueva en el Término Écija. Seleccionar otro Código", 0},
        {"otro termino", "091", "012-00007-03", 2014, 1, "DUPLICA", "Sevilla", 0,
         "Código 091-012-00007-03 ya usado por la Parcela Nueva en el Término Écija. No puede haber parcelas con "
         "igual código en diferentes términos",
         0},
        {"mismo termino, si", "091", "012-00007-03", 2014, 1, "RECODIFICA", "Écija", ui::vbYes,
         "Código 091-012-00007-03 ya usado por la Parcela Nueva en el Término Écija. ¿Continuar de todos modos?", 1},
        {"mismo termino, no", "091", "012-00007-03", 2014, 1, "DUPLICA", "Écija", ui::vbNo,
         "Código 091-012-00007-03 ya usado por la Parcela Nueva en el Término Écija. ¿Continuar de todos modos?", 0},
        {"modo 2 en otra campaña", "091", "012-00007-03", 2013, 2, "NUEVA", "Sevilla", 0, "", 1},
        {"modo 2 nueva", "091", "012-00007-03", 2011, 2, "NUEVA", "Sevilla", 0,
         "La Parcela Vieja ya esta abierta para el año 2011", -1},
        {"modo 2 otro origen", "091", "012-00007-03", 2012, 2, "RECODIFICA", "Sevilla", 0,
         "Código 091-012-00007-03 ya usado por la Parcela Nueva en el Término Écija para el año 2012", -1},
        {"otro catastral", "040", "012-00007-03", 2014, 1, "NUEVA", "Sevilla", 0, "", 1},
        {"sin catastral: por provincia y codigo", "", "O'Neil", 2014, 1, "NUEVA", "Sevilla", 0,
         "Código -O'Neil ya usado por la Parcela D'Ors en el Término Sevilla. Seleccionar otro Código", 0},
    };
    // The first two parcels share cadastral municipality and code but differ in campaign, name and
    // municipality, so the message shows which one was picked: asking for 2014 names Nueva, of
    // 2012. The one in province 14 proves that the search stays within the province given.
    Crea({Parcela("41", "039", "012-00007-03", 2012, "Nueva", ", TERMCATAS", ", '091'"),
          Parcela("41", "091", "012-00007-03", 2011, "Vieja", ", TERMCATAS", ", '091'"),
          Parcela("14", "021", "012-00001-01", 2012, "Otra provincia", ", TERMCATAS", ", '091'"),
          Parcela("41", "091", "O'Neil", 2010, "D'Ors", ", TERMCATAS", ", ''")});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui::GuionUI g;
        // A question needs its scripted answer; a plain notice is closed with OK.
        if (*c.mensaje) g.MsgBox(c.mensaje, c.respuesta ? c.respuesta : ui::vbOK);
        EXPECT_EQ(CompruebaCodigo(bd, "41", c.catastral, c.campania, c.codigo, c.modo, c.origen, c.nomTermino),
                  c.resultado);
        SinErrores(g);
        if (*c.mensaje) {
            ASSERT_EQ(g.Mostrados().size(), 1);
            // Compares the complete text, including the leading dash in "-O'Neil", which comes
            // from joining an empty cadastral municipality to the code.
            EXPECT_EQ(g.Mostrados()[0].texto, c.mensaje);
            EXPECT_EQ(g.Mostrados()[0].estilo, c.respuesta ? int(ui::vbYesNo) : int(ui::vbExclamation));
        }
    }
}

// ---- CambiaCodigoParcela ----

class Recodificar : public FilasParcela {
protected:
    // The parcel to change has campaigns 2011 and 2012, with a D_OPC record and an enclosure in
    // each, while its sampling and analysis exist only in 2012. OTRA shares the municipality,
    // campaign and day of a record, so a condition that forgot the parcel code would alter it too.
    void SetUp() override
    {
        Crea({Parcela("41", "091", "012-00007-03", 2011, "Olivar", ", TERMCATAS, TIPOPARC", ", '091', 'PCC'"),
              Parcela("41", "091", "012-00007-03", 2012, "Olivar", ", TERMCATAS, TIPOPARC", ", '091', 'PCC'"),
              Parcela("41", "091", "OTRA", 2012, "Otra"),
              Registro("D_OPC", "41", "091", "012-00007-03", 2011, "RIEGO01", 2011100, ", DATOCLAVE", ", '100'"),
              Registro("D_OPC", "41", "091", "012-00007-03", 2012, "RIEGO01", 2012100, ", DATOCLAVE", ", '100'"),
              Registro("D_MUESTREOS", "41", "091", "012-00007-03", 2012, "PLAGA01", 2012101),
              Registro("D_ANALISIS", "41", "091", "012-00007-03", 2012, "SUELO", 2012102, ", DATOB1", ", 'x'"),
              Registro("D_OPC", "41", "091", "OTRA", 2012, "RIEGO01", 2012100, ", DATOCLAVE", ", '100'"),
              Recinto("41-091-012-00007-03", 2011, "41", "091", "012", "00007", "03", "-"),
              Recinto("41-091-012-00007-03", 2012, "41", "091", "012", "00007", "03", "-")});
    }
    // D_PARCELAS names its campaign column ANIO and the record tables CAMPAÑA. Rows come out by
    // campaign first and then by code, unlike those of Parcelas.
    QStringList Codigos(const QString& tabla)
    {
        const QString anio = tabla == "D_PARCELAS" ? "ANIO" : "CAMPAÑA";
        return Filas(bd, "SELECT CODIGOPT, CODTERMINO, CODPARCELA, " + anio + " FROM " + tabla + " ORDER BY " + anio +
                             ", CODIGOPT");
    }
};

// Campaign 0 recodes all campaigns here. The empty last argument keeps municipality 091, whereas
// the empty cadastral municipality is written as such, replacing 091; TIPOPARC is not touched.
TEST_F(Recodificar, TodasLasCampaniasYSusRecintos)
{
    ui::GuionUI g;
    CambiaCodigoParcela(bd, "41", "091", 0, "012-00007-03", "", "L'OLIVAR", "");
    SinErrores(g);
    EXPECT_EQ(Parcelas("CODIGOPT, ANIO, TERMCATAS, TIPOPARC"),
              QStringList({"41-091-L'OLIVAR|2011||PCC", "41-091-L'OLIVAR|2012||PCC", "41-091-OTRA|2012|~|~"}));
    EXPECT_EQ(Codigos("D_OPC"), QStringList({"41-091-L'OLIVAR|091|L'OLIVAR|2011", "41-091-L'OLIVAR|091|L'OLIVAR|2012",
                                             "41-091-OTRA|091|OTRA|2012"}));
    EXPECT_EQ(Codigos("D_MUESTREOS"), QStringList({"41-091-L'OLIVAR|091|L'OLIVAR|2012"}));
    EXPECT_EQ(Codigos("D_ANALISIS"), QStringList({"41-091-L'OLIVAR|091|L'OLIVAR|2012"}));
    // The enclosures follow the parcel; their own code parts stay.
    EXPECT_EQ(Recintos(), QStringList({"41-091-L'OLIVAR|2011|41|091|012|00007|03|-|~|~",
                                       "41-091-L'OLIVAR|2012|41|091|012|00007|03|-|~|~"}));
}

// With a campaign given, the 2011 rows keep the old code in every table. The new municipality 039
// enters both CODTERMINO and CODIGOPT, while the enclosure keeps 091 and 012-00007-03 in its own
// columns.
TEST_F(Recodificar, OtroTerminoYUnaSolaCampania)
{
    CambiaCodigoParcela(bd, "41", "091", 2012, "012-00007-03", "040", "013-00001-01", "039");
    EXPECT_EQ(Parcelas("CODIGOPT, CODTERMINO, ANIO, TERMCATAS"),
              QStringList({"41-039-013-00001-01|039|2012|040", "41-091-012-00007-03|091|2011|091", "41-091-OTRA|091|2012|~"}));
    EXPECT_EQ(Codigos("D_OPC"), QStringList({"41-091-012-00007-03|091|012-00007-03|2011",
                                             "41-039-013-00001-01|039|013-00001-01|2012", "41-091-OTRA|091|OTRA|2012"}));
    EXPECT_EQ(Codigos("D_MUESTREOS"), QStringList({"41-039-013-00001-01|039|013-00001-01|2012"}));
    EXPECT_EQ(Recintos(), QStringList({"41-039-013-00001-01|2012|41|091|012|00007|03|-|~|~",
                                       "41-091-012-00007-03|2011|41|091|012|00007|03|-|~|~"}));
}

// The recode is all or nothing: parcels and operations are changed before the samplings fail, and
// those changes must be undone.
TEST_F(Recodificar, UnFalloNoDejaLaParcelaAMedias)
{
    // The new code already holds a sampling with the same key: the third table refuses it.
    bd.Ejecutar(Registro("D_MUESTREOS", "41", "091", "NUEVO", 2012, "PLAGA01", 2012101));
    // Taken after the clashing sampling is added and before the recode, so it is the state that
    // the undo has to restore.
    const QStringList antes = Parcelas() + Codigos("D_OPC") + Recintos();
    ui::GuionUI g;
    g.MsgBox("Error cambiando código: ");
    // The failure is shown to the user and does not reach the caller as an exception, unlike in
    // CopiaParcela.
    CambiaCodigoParcela(bd, "41", "091", 0, "012-00007-03", "", "NUEVO", "");
    SinErrores(g);
    ASSERT_EQ(g.Mostrados().size(), 1);
    EXPECT_EQ(g.Mostrados()[0].estilo, int(ui::vbOKOnly));
    EXPECT_EQ(Parcelas() + Codigos("D_OPC") + Recintos(), antes);
    // Samplings are not part of the saved state, so the one under the old code is counted
    // separately.
    EXPECT_EQ(fixpar::Cuenta(bd, "SELECT * FROM D_MUESTREOS WHERE CODPARCELA = '012-00007-03'"), 1);
}

// ---- CopiaParcela, BorraParcelas, EliminaParcela ----

TEST_F(Recodificar, CopiaUnaCampaniaConSusRegistrosSinRecintos)
{
    // The condition is on the campaign alone, so OTRA gets these values too, as the expected rows
    // show. They are distinctive so that the copy can be seen to carry the marks and the data
    // version of its source.
    bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = True, MARCA2 = 2, VERSIONDAT = '4.1', DATO5 = 'x' WHERE ANIO = 2012");
    // The cadastral municipality comes from the last argument, not from the source: the copy has
    // it empty while the original keeps 091.
    CopiaParcela(bd, "41", "091", 2012, "012-00007-03", "D'COPIA", "");
    EXPECT_EQ(Parcelas("CODIGOPT, CODPARCELA, ANIO, TERMCATAS, TIPOPARC, VERSIONDAT, MARCA, MARCA2, DATO1, DATO5"),
              QStringList({"41-091-012-00007-03|012-00007-03|2011|091|PCC|~|False|~|Olivar|~",
                           "41-091-012-00007-03|012-00007-03|2012|091|PCC|4.1|True|2|Olivar|x",
                           "41-091-D'COPIA|D'COPIA|2012||PCC|4.1|True|2|Olivar|x",
                           "41-091-OTRA|OTRA|2012|~|~|4.1|True|2|Otra|x"}));
    EXPECT_EQ(fixpar::Cuenta(bd, "SELECT * FROM D_OPC WHERE CODIGOPT = '41-091-D''COPIA' AND CAMPAÑA = 2012 "
                                 "AND DIAJES = 2012100 AND DATOCLAVE = '100'"),
              1);
    // Counts across all campaigns, so a copied 2011 operation would make it 2.
    EXPECT_EQ(fixpar::Cuenta(bd, "SELECT * FROM D_OPC WHERE CODPARCELA = 'D''COPIA'"), 1);
    EXPECT_EQ(fixpar::Cuenta(bd, "SELECT * FROM D_MUESTREOS WHERE CODPARCELA = 'D''COPIA'"), 1);
    EXPECT_EQ(fixpar::Cuenta(bd, "SELECT * FROM D_ANALISIS WHERE CODPARCELA = 'D''COPIA' AND DATOB1 = 'x'"), 1);
    EXPECT_EQ(fixpar::Cuenta(bd, "SELECT * FROM zRELPARCELAS_SIG2 WHERE CODIGOPT LIKE '*COPIA'"), 0);

    // Copying onto a code that is taken fails and tells the caller.
    EXPECT_THROW(CopiaParcela(bd, "41", "091", 2012, "012-00007-03", "OTRA", ""), ErrorBD);
}

// BorraParcelas removes rows of D_PARCELAS and nothing else: the three operations and two
// enclosures stay. Campaign 0 covers all campaigns.
TEST_F(Recodificar, BorraSoloFilasDeParcela)
{
    BorraParcelas(bd, "41", "091", 0, "012-00007-03");
    EXPECT_EQ(Parcelas(), QStringList({"41-091-OTRA|2012"}));
    EXPECT_EQ(fixpar::Cuenta(bd, "SELECT * FROM D_OPC"), 3);
    EXPECT_EQ(Recintos().size(), 2);
    // Without the table there is nothing to delete, and the call must pass quietly.
    bd.EliminaTabla("D_PARCELAS");
    EXPECT_NO_THROW(BorraParcelas(bd, "41", "091", 2012, "OTRA"));
}

// EliminaParcela takes the campaign literally, so 0 matches no row here, whereas in BorraParcelas
// and CambiaCodigoParcela it means all. With 2012 it removes the parcel row, its records and its
// enclosures, leaving 2011 and OTRA alone.
TEST_F(Recodificar, EliminaUnaCampaniaConTodoLoQueTiene)
{
    EliminaParcela(bd, "41", "091", 0, "012-00007-03");   // campaign 0: only rows of campaign 0
    EXPECT_EQ(Parcelas().size(), 3);
    EliminaParcela(bd, "41", "091", 2012, "012-00007-03");
    EXPECT_EQ(Parcelas(), QStringList({"41-091-012-00007-03|2011", "41-091-OTRA|2012"}));
    EXPECT_EQ(Codigos("D_OPC"), QStringList({"41-091-012-00007-03|091|012-00007-03|2011", "41-091-OTRA|091|OTRA|2012"}));
    EXPECT_EQ(fixpar::Cuenta(bd, "SELECT * FROM D_MUESTREOS"), 0);
    EXPECT_EQ(fixpar::Cuenta(bd, "SELECT * FROM D_ANALISIS"), 0);
    EXPECT_EQ(Recintos(), QStringList({"41-091-012-00007-03|2011|41|091|012|00007|03|-|~|~"}));
}

// Copying enclosures replaces those of the target campaign; it does not add to them.
TEST_F(Recodificar, CopiaRecintosDeUnaCampaniaAOtra)
{
    // Exists only in the target campaign, so it must be gone after the copy.
    bd.Ejecutar(Recinto("41-091-012-00007-03", 2012, "41", "091", "099", "00001", "01", "-", "3"));
    // Surfaces are set only in the source campaign. Seeing 2,5 and 2 in 2012 proves that the
    // enclosure already there, with the same code parts but no surfaces, was replaced as well.
    bd.Ejecutar("UPDATE zRELPARCELAS_SIG2 SET SUPERFTotal = 2.5, SUPERFPI = 2 WHERE AÑOC = 2011");
    CopiaRecintos(bd, "41-091-012-00007-03", 2011, 2012);
    EXPECT_EQ(Recintos(), QStringList({"41-091-012-00007-03|2011|41|091|012|00007|03|-|2,5|2",
                                       "41-091-012-00007-03|2012|41|091|012|00007|03|-|2,5|2"}));
}
}
