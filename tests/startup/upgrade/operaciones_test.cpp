// The operations the version steps are built from: list and table copies, the derived data,
// the crop corrections, the schema additions and the integrated-production refresh.
#include "FixtureActualiza.h"

#include "core/bd/Conexion.h"
#include "core/mdlCampania.h"
#include "startup/mdlActAlgod.h"
#include "startup/mdlFuncionesPI.h"

using namespace mdlVariables;
using namespace mdlActualiza;
using fixact::ConBDAntigua;
using fixact::Volcado;

namespace {

// Each test starts from the database that SetUp prepares. A test that needs another starting
// version overwrites NUEVOCODIGO in 0VERSION and then calls Arranca(); the others call the
// operations directly on bd.
class Operaciones : public ConBDAntigua {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base one, so it has to be called explicitly, and before
        // CreaDatos, which relies on the fixture being ready.
        ConBDAntigua::SetUp();
        CreaDatos("5.3", "5.D");
    }
};

TEST_F(Operaciones, AnadeDatoLista)
{
    AnadeDatoLista(bd, "Z_DATOS_OPC", "SIEMBRA", "16", "Siembra");
    // For Z_DATOS_PAR the list name plays no part: the row is identified by its code and text
    // alone, hence the filler value.
    AnadeDatoLista(bd, "Z_DATOS_PAR", "ignorado", "P19", "CANAL");
    AnadeDatoLista(bd, "Z_DATOS_OPC", "SIEMBRA", "16", "Siembra");   // already there
    AnadeDatoLista(bd, "NO_EXISTE", "SIEMBRA", "16", "x");            // passed over
    EXPECT_EQ(Uno("SELECT CODDATO FROM Z_DATOS_OPC"), "16");
    // The code is passed as the text "16" but has to land in a numeric column, so the call must
    // cope with both column types: SHORT here, text such as "P19" in Z_DATOS_PAR.
    EXPECT_EQ(bd.TipoCampo("Z_DATOS_OPC", "CODDATO"), "SHORT");
    EXPECT_EQ(Cuenta("Z_DATOS_OPC"), 1);
    EXPECT_EQ(Uno("SELECT CODDATO FROM Z_DATOS_PAR"), "P19");
}

TEST_F(Operaciones, RefrescaLista)
{
    bd.Ejecutar("INSERT INTO Z_DATOS_PAR VALUES ('P43', 'Mi zona')");
    // This row also exists in the master list. The refresh must not double it, while 'Mi zona',
    // which the master lacks, must stay.
    bd.Ejecutar("INSERT INTO Z_DATOS_PAR VALUES ('P43', 'SE/AR/02 HATOS')");
    RefrescaLista(bd, "Z_DATOS_PAR", "P43");
    // Three rows: the user's 'Mi zona', HATOS once, and ERMITA-CANTARITA brought from the master.
    EXPECT_EQ(Cuenta("Z_DATOS_PAR"), 3);
    EXPECT_TRUE(HayPar("P43", "SE/AR/01 ERMITA-CANTARITA"));
    EXPECT_TRUE(HayPar("P43", "Mi zona"));
    // Only the requested code is refreshed, so entries of P18 must not come along with those of
    // P43.
    EXPECT_FALSE(HayPar("P18", "Ciruelo"));

    // An empty code means the whole table rather than one list.
    RefrescaLista(bd, "Z_DATOS_OPC", "");
    EXPECT_EQ(Cuenta("Z_DATOS_OPC"), 5);
    EXPECT_TRUE(HayOpc("RIEGO", 2, "Goteo"));

    // With an empty master table the refresh must leave the data as it was, so the five rows
    // loaded above have to survive. Comparing full dumps also catches changes in other tables.
    gBDAux().Ejecutar("DELETE * FROM Z_DATOS_OPC");
    const auto antes = Volcado(bd);
    RefrescaLista(bd, "Z_DATOS_OPC", "");
    EXPECT_EQ(Volcado(bd), antes);
    // An opening error reaches the caller.
    EXPECT_THROW(RefrescaLista(bd, "Z_NO_EXISTE", ""), ErrorBD);
}

TEST_F(Operaciones, CopiaTablaPorNombre)
{
    // The two ORIGEN tables hold A and B in opposite order, and each has a column the other lacks.
    // A copy by position would put 'uno' into B; a copy by name gives A = 'uno', B = 1, leaves
    // EXTRA null and drops SOLO_ORIGEN.
    gBDAux().Ejecutar("CREATE TABLE ORIGEN (A TEXT(10), B SHORT, SOLO_ORIGEN TEXT(5))");
    gBDAux().Ejecutar("INSERT INTO ORIGEN VALUES ('uno', 1, 'x')");
    gBDAux().Ejecutar("INSERT INTO ORIGEN VALUES ('dos', 2, 'y')");
    bd.Ejecutar("CREATE TABLE ORIGEN (B SHORT, A TEXT(10), EXTRA TEXT(5), CONSTRAINT MiCampoRestringido PRIMARY KEY (A))");
    bd.Ejecutar("INSERT INTO ORIGEN VALUES (9, 'dos', 'z')");
    bd.Ejecutar("CREATE TABLE DESTINO (A TEXT(10))");
    // An empty target name means the same name as the source.
    CopiaTabla(gBDAux(), bd, "ORIGEN", "");
    // One row was there and one is added. The clash on 'dos' must neither stop the copy nor reach
    // the caller as an error.
    EXPECT_EQ(Cuenta("ORIGEN"), 2);
    EXPECT_EQ(Uno("SELECT B FROM ORIGEN WHERE A = 'uno'"), "1");
    EXPECT_EQ(Uno("SELECT EXTRA FROM ORIGEN WHERE A = 'uno'"), "<null>");
    EXPECT_EQ(Uno("SELECT B FROM ORIGEN WHERE A = 'dos'"), "9");   // refused by the key
    // DESTINO has only column A and no key, so both source rows enter, each reduced to that one
    // value.
    CopiaTabla(gBDAux(), bd, "ORIGEN", "DESTINO");
    EXPECT_EQ(Cuenta("DESTINO"), 2);
    CopiaTabla(gBDAux(), bd, "NO_EXISTE", "DESTINO");   // nothing, no error
    EXPECT_EQ(Cuenta("DESTINO"), 2);
}

TEST_F(Operaciones, RecargaProductosConservaLasSustanciasDelUsuario)
{
    // A substance the master also has, with outdated values: the reload must replace it, taking
    // the restriction from 9 to 3, and not add a second row.
    bd.Ejecutar("INSERT INTO PRODUCTOS_PI VALUES ('1', 'ABAMECTINA', 'Fuente: MAPA. antiguo', '9', 'NO', 'x')");
    bd.Ejecutar("INSERT INTO PRODUCTOS_PI VALUES ('3', 'MIA', 'Registro propio', Null, Null, Null)");
    bd.Ejecutar("INSERT INTO PRODUCTOS VALUES ('3', 'MIA', 'MI PRODUCTO', '1', 'YO', '1', '1')");
    RecargaProductos(bd);
    EXPECT_EQ(Cuenta("PRODUCTOS_PI"), 3);
    EXPECT_EQ(Uno("SELECT RESTRICCION_PI FROM PRODUCTOS_PI WHERE MATERIA_ACTIVA = 'ABAMECTINA'"), "3");
    EXPECT_EQ(Cuenta("PRODUCTOS_PI WHERE MATERIA_ACTIVA = 'MIA'"), 1);
    // Products are replaced as a whole, unlike substances: MI PRODUCTO disappears although its
    // substance MIA stays.
    EXPECT_EQ(Cuenta("PRODUCTOS"), 1);
    EXPECT_EQ(Uno("SELECT NOMBRE_COMERCIAL FROM PRODUCTOS"), "VERTIMEC");
}

TEST_F(Operaciones, RehaceCodigoPTYRecalculaDias)
{
    // The campaign starts on 1 October and spans two calendar years. RecalculaDias depends on
    // these globals, so they must be set before it is called.
    gFechaIniCamp = "01/10";
    gCampaniaPartida = true;
    bd.Ejecutar("INSERT INTO D_PARCELAS (CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, CODIGOPT) VALUES ('41', '091', '0001', 2010, 'x')");
    // The code is rebuilt from province, municipality and parcel joined by hyphens, whatever the
    // column held before ('x' here).
    RehaceCodigoPT(bd, "D_PARCELAS");
    EXPECT_EQ(Uno("SELECT CODIGOPT FROM D_PARCELAS WHERE ANIO = 2010"), "41-091-0001");
    // a missing part (possible only in a table without a key) leaves its place empty
    bd.Ejecutar("INSERT INTO D_ANALISIS (CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO) VALUES ('41', Null, '0001', 2011)");
    RehaceCodigoPT(bd, "D_ANALISIS");
    EXPECT_EQ(Uno("SELECT CODIGOPT FROM D_ANALISIS WHERE ANIO = 2011"), "41--0001");

    // 15/11/2010: day 319, campaign 2010
    const QString ins = "INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, ANIO, DIAJUL, DIAJES, DIAJUT, "
                        "DIAORD, DIAOR2, TIPOMUESTREO, DATOCLAVE) VALUES ('41', '091', '1', 2010, 2010, 319, 2010319, ";
    // The two rows differ in DIAJUT. Row 'a' has 0 and is recalculated, its 7s being overwritten;
    // row 'b' has 1 and must keep its values.
    bd.Ejecutar(ins + "0, 7, 7, 'RIEGO', 'a')");
    bd.Ejecutar(ins + "1, 2, 3, 'RIEGO', 'b')");
    RecalculaDias(bd, "D_OPC");
    EXPECT_EQ(Uno("SELECT DIAJUT FROM D_OPC WHERE DATOCLAVE = 'a'"), QString::number(mdlCampania::DiaSerieDeDiaJes(2010319)));
    // Counted from 1 October as day 1: October gives 31 days and 15 November adds 15, so 46.
    EXPECT_EQ(Uno("SELECT DIAORD FROM D_OPC WHERE DATOCLAVE = 'a'"), "46");
    // DIAOR2 keeps the day of the calendar year, 319, which is also the last three digits of
    // DIAJES 2010319.
    EXPECT_EQ(Uno("SELECT DIAOR2 FROM D_OPC WHERE DATOCLAVE = 'a'"), "319");
    EXPECT_EQ(Uno("SELECT DIAJUT & '/' & DIAORD & '/' & DIAOR2 FROM D_OPC WHERE DATOCLAVE = 'b'"), "1/2/3");
    RecalculaDias(bd, "NO_EXISTE");   // silently nothing
}

TEST_F(Operaciones, TablasYColumnasNuevasSeCreanUnaVez)
{
    // Written by hand: the table as an old file has it, before the upgrade adds its columns.
    bd.Ejecutar("CREATE TABLE zRELPARCELAS_SIG2 (CODIGOPT TEXT(25), AÑOC SHORT)");
    // This row shows later that an existing table is extended in place and not recreated, which
    // would lose it.
    bd.Ejecutar("INSERT INTO zRELPARCELAS_SIG2 VALUES ('41-091-1', 2010)");
    bd.Ejecutar("INSERT INTO LMR VALUES ('X', 1, Null, Null)");
    // DATO57 is the first of the columns 57 to 62 that AnadeCamposParcela adds. Having it already
    // must not stop the remaining ones from being created.
    bd.Ejecutar("ALTER TABLE D_PARCELAS ADD COLUMN DATO57 TEXT(50)");
    // The steps are gathered in a lambda so that exactly the same sequence can run twice.
    auto todo = [&] {
        CreaTablaRecintos(bd);
        CreaTablasMedias(bd);
        CreaTablaMezclas(bd);
        AnadeCamposParcela(bd, 57, 62);
        AnadeCamposMuestreo(bd, 15, 20);
        AnadeCamposOPIs(bd);
        CreaTablaAgentesBio(bd);
        CreaTablaProdUsos(bd);
    };
    todo();
    // The dump is taken after the first run, so the comparison proves that a second run changes
    // neither structure nor data.
    const auto primera = Volcado(bd);
    todo();
    EXPECT_EQ(Volcado(bd), primera);
    EXPECT_EQ(Cuenta("zRELPARCELAS_SIG2"), 1);
    EXPECT_EQ(bd.TipoCampo("TEMPmezclaMA", "DIAJES"), "LONG");
    EXPECT_EQ(bd.TipoCampo("D_PARCELAS", "DATO62"), "TEXT(50)");
    EXPECT_EQ(bd.TipoCampo("D_MUESTREOS", "DATO20"), "SINGLE");

    CreaTablaLMR(bd);
    // Unlike the steps above, this one does not keep existing rows: the 'X' row inserted earlier
    // is gone.
    EXPECT_EQ(Cuenta("LMR"), 0);
    CreaTablaLMRHorticolas(bd);
    EXPECT_EQ(bd.Campos("LMR").join(","),
              "M_ACTIVA,LMR_Tomate,LMR_Pimiento,LMR_Berenjena,LMR_MELÓN,LMR_SANDÍA,LMR_Pepino,LMR_CALABACÍN,LMR_JUDÍA,"
              "DESCRESIDUO,ACTUALIZADO");
    // The column was created as LMR_MELÓN, so this insert also needs names to match regardless of
    // case, accented letter included.
    bd.Ejecutar("INSERT INTO LMR (M_ACTIVA, LMR_Melón) VALUES ('A', 0.5)");
    // M_ACTIVA must be unique: a second 'A' is refused.
    EXPECT_THROW(bd.Ejecutar("INSERT INTO LMR (M_ACTIVA) VALUES ('A')"), ErrorBD);
}

// ---- Crop corrections ----

TEST_F(Operaciones, ZonasDeArrozYAlgodon)
{
    // QString::arg replaces every %1 at once, so for 5 the row is parcel '5' with zone 'SE/AR/05
    // ZONA BIOLÓGICA 5'.
    for (int i : {1, 5, 9}) {
        bd.Ejecutar(QString("INSERT INTO D_PARCELAS (CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, DATO43) "
                            "VALUES ('41', '091', '%1', 2010, 'SE/AR/0%1 ZONA BIOLÓGICA %1')")
                        .arg(i));
    }
    // A zone outside the old naming, which the correction must leave alone.
    bd.Ejecutar("INSERT INTO D_PARCELAS (CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, DATO43) "
                "VALUES ('41', '091', '10', 2010, 'OTRA ZONA')");
    bd.Ejecutar("INSERT INTO Z_DATOS_PAR VALUES ('P43', 'SE/AR/01 ZONA BIOLÓGICA 1')");
    ActualizaZonasArroz(bd);
    EXPECT_EQ(Uno("SELECT DATO43 FROM D_PARCELAS WHERE CODPARCELA = '1'"), "SE/AR/01 ERMITA-CANTARITA");
    EXPECT_EQ(Uno("SELECT DATO43 FROM D_PARCELAS WHERE CODPARCELA = '5'"), "SE/AR/05 LA PUEBLA");
    EXPECT_EQ(Uno("SELECT DATO43 FROM D_PARCELAS WHERE CODPARCELA = '9'"), "SE/AR/09 SECCIÓN 2ª");
    EXPECT_EQ(Uno("SELECT DATO43 FROM D_PARCELAS WHERE CODPARCELA = '10'"), "OTRA ZONA");
    EXPECT_EQ(Cuenta("Z_DATOS_PAR WHERE CODDATO = 'P43'"), 2);   // the master list only

    bd.Ejecutar("INSERT INTO Z_DATOS_PAR VALUES ('P43', 'JA/AG/01 VEGA ALTA')");
    ActualizaZonasAlgodon(bd);
    // The second call checks that the step can be repeated: the old name must stay out and the
    // four numbered ones must still be there.
    ActualizaZonasAlgodon(bd);
    EXPECT_FALSE(HayPar("P43", "JA/AG/01 VEGA ALTA"));
    for (const char* z : {"JA/AG/01 VEGA ALTA 1", "JA/AG/02 VEGA BAJA 1", "JA/AG/03 VEGA ALTA 2", "JA/AG/04 VEGA BAJA 2"})
        EXPECT_TRUE(HayPar("P43", z)) << z;
}

TEST_F(Operaciones, LimpiaListasRemolachaSoloLasListasQueSeRecargan)
{
    // The third column is both the stored text and the expected fate, so the checks can simply
    // count by it. The codes sit on both sides of each list's limit, which differs between lists:
    // code 10 stays in TRATFP1 but goes in TRATFP4, and ANALISI loses 12 but keeps 11.
    const char* filas[][3] = {{"TRATFA0", "15", "borrar"}, {"TRATFA0", "7", "queda"},  {"TRATFP1", "11", "borrar"},
                              {"TRATFP1", "10", "queda"},  {"TRATFP4", "10", "borrar"}, {"XCOMPRA", "5", "queda"},
                              {"OTRAS", "11", "queda"},    {"ANALISI", "11", "queda"},  {"ANALISI", "12", "borrar"},
                              {"RIEGO", "3", "borrar"},    {"CONFYTM", "1", "borrar"},  {"CONFYTM", "2", "queda"}};
    for (const auto& f : filas)
        bd.Ejecutar(QString("INSERT INTO Z_DATOS_OPC VALUES ('%1', %2, '%3')").arg(f[0], f[1], f[2]));
    bd.Ejecutar("INSERT INTO Z_DATOS_PAR VALUES ('P41', 'borrar')");
    bd.Ejecutar("INSERT INTO Z_DATOS_PAR VALUES ('P42', 'queda')");
    LimpiaListasRemolacha(bd);
    EXPECT_EQ(Cuenta("Z_DATOS_OPC WHERE DESCDATO = 'borrar'"), 0);
    // The six kept rows are TRATFA0 7, TRATFP1 10, XCOMPRA 5, OTRAS 11, ANALISI 11 and CONFYTM 2.
    EXPECT_EQ(Cuenta("Z_DATOS_OPC WHERE DESCDATO = 'queda'"), 6);
    EXPECT_EQ(Cuenta("Z_DATOS_PAR"), 1);
}

TEST_F(Operaciones, InundacionDeArrozYEspeciesDeMelocoton)
{
    // The old text packs two facts into one value. The correction splits it: 'Siembra' stays in
    // DATOCLAVE and DATO1, and 'Inundación' moves to DATO5.
    bd.Ejecutar("INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, TIPOMUESTREO, DIAJES, DATOCLAVE, DATO1) "
                "VALUES ('41', '091', '1', 2010, 'MNJAGUA', 2010100, 'Inundación (Siembra)', 'Inundación (Siembra)')");
    CorrigeInundacionArroz(bd);
    EXPECT_EQ(Uno("SELECT DATOCLAVE & '/' & DATO1 & '/' & DATO5 FROM D_OPC"), "Siembra/Siembra/Inundación");

    // The species also serves as parcel code, so each row can still be found once DATO18 has been
    // rewritten. 'Paraguayo' is already in its final form and must come through unchanged.
    for (const char* e : {"CIRUELO", "MELOCOTON", "NECTARINO", "Paraguayo"})
        bd.Ejecutar(QString("INSERT INTO D_PARCELAS (CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, DATO18) "
                            "VALUES ('41', '091', '%1', 2010, '%1')")
                        .arg(QLatin1String(e)));
    bd.Ejecutar("INSERT INTO Z_DATOS_PAR VALUES ('P18', 'CIRUELO')");
    ActualizaEspeciesMelocoton(bd);
    EXPECT_EQ(Uno("SELECT DATO18 FROM D_PARCELAS WHERE CODPARCELA = 'CIRUELO'"), "Ciruelo");
    EXPECT_EQ(Uno("SELECT DATO18 FROM D_PARCELAS WHERE CODPARCELA = 'MELOCOTON'"), "Melocotón");
    EXPECT_EQ(Uno("SELECT DATO18 FROM D_PARCELAS WHERE CODPARCELA = 'NECTARINO'"), "Nectarino");
    EXPECT_EQ(Uno("SELECT DATO18 FROM D_PARCELAS WHERE CODPARCELA = 'Paraguayo'"), "Paraguayo");
    EXPECT_EQ(Cuenta("Z_DATOS_PAR WHERE CODDATO = 'P18'"), 2);
}

TEST_F(Operaciones, VariedadYProductosFijos)
{
    ActualizaVariedadesArroz(bd, "GLEVA", "791", "JAPONICA");
    // Repeating the call must not add the variety a second time.
    ActualizaVariedadesArroz(bd, "GLEVA", "791", "JAPONICA");
    EXPECT_EQ(Cuenta("Z_VARIEDADES WHERE VARIEDAD = 'GLEVA'"), 1);
    EXPECT_TRUE(HayOpc("SIEMBRA", 1, "GLEVA"));

    gCultivo = "Citricos";
    AnadeProductosCultivo(bd);
    AnadeProductosCultivo(bd);
    // Although the call receives only bd, the products must also reach the auxiliary database, so
    // both are checked. After two calls there is still one substance with two products in each.
    for (BDatos* b : {&bd, &gBDAux()}) {
        Recordset pi = b->AbreStatic("SELECT * FROM PRODUCTOS_PI WHERE MATERIA_ACTIVA = 'METIOCARB'");
        // An assertion rather than an expectation, because the field read next needs a current
        // row.
        ASSERT_EQ(pi.RecordCount(), 1);
        EXPECT_EQ(pi["PLAGAS"].toString(), "Caracoles y babosas");
        EXPECT_EQ(b->AbreStatic("SELECT COUNT(*) AS N FROM PRODUCTOS WHERE MATERIA_ACTIVA = 'METIOCARB'")[0].toInt(), 2);
    }
    gCultivo = "Remolacha";
    AnadeProductosCultivo(bd);
    EXPECT_EQ(Uno("SELECT RESTRICCION_PI FROM PRODUCTOS_PI WHERE MATERIA_ACTIVA = 'QUIZALOFOP-P-TEFURIL'"), "<null>");
    EXPECT_EQ(Uno("SELECT PLAZOSEG FROM PRODUCTOS WHERE NOMBRE_COMERCIAL = 'PANAREX'"), "No Presenta");
}

TEST_F(Operaciones, OlivoPasoBQuitaSustanciasYConservaProductos)
{
    gCultivo = "Olivo";
    // Lowers the recorded version so that Arranca() runs the step under test.
    bd.Ejecutar("UPDATE 0VERSION SET NUEVOCODIGO = '5.A'");
    bd.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA) VALUES ('4', 'QUINMERAC')");
    bd.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA) VALUES ('4', 'Diclobenil')");
    bd.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA) VALUES ('4', 'GLIFOSATO')");
    bd.Ejecutar("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL) VALUES ('4', 'QUINMERAC', 'FACET')");
    // the data database may delete a substance's products with it
    bd.conexion()->ejecuta("CREATE TRIGGER BorraProductos AFTER DELETE ON PRODUCTOS_PI FOR EACH ROW BEGIN "
                           "DELETE FROM PRODUCTOS WHERE PRODUCTOS.MATERIA_ACTIVA = OLD.MATERIA_ACTIVA; END");
    EXPECT_EQ(Arranca(), 0);
    // Two of the three substances are removed. One is stored in capitals and another in mixed
    // case.
    EXPECT_EQ(Cuenta("PRODUCTOS_PI"), 1);
    // The trigger deletes FACET along with its substance, so this passes only if the step itself
    // preserves the product across the deletion.
    EXPECT_EQ(Uno("SELECT NOMBRE_COMERCIAL FROM PRODUCTOS WHERE MATERIA_ACTIVA = 'QUINMERAC'"), "FACET");
}

TEST_F(Operaciones, PasosDeArroz)
{
    gCultivo = "Arroz";
    bd.Ejecutar("UPDATE 0VERSION SET NUEVOCODIGO = '5.9'");
    bd.Ejecutar("INSERT INTO D_PARCELAS (CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, DATO43) "
                "VALUES ('41', '091', '1', 2010, 'SE/AR/02 ZONA BIOLÓGICA 2')");
    // DATOCLAVE holds 'x' here, so the flooding correction has to recognise the row by DATO1
    // alone.
    bd.Ejecutar("INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, TIPOMUESTREO, DIAJES, DATOCLAVE, DATO1) "
                "VALUES ('41', '091', '1', 2010, 'MNJAGUA', 2010100, 'x', 'Inundación (Siembra)')");
    bd.Ejecutar("INSERT INTO Z_DATOS_OPC VALUES ('MNJAGUA', 1, 'Inundación (Siembra)')");
    ui::GuionUI guion;
    // The message is scripted before Arranca() because the script has to be waiting when the
    // program shows it.
    guion.MsgBox("Actualizadas zonas biológicas y Productos Arroz");
    EXPECT_EQ(Arranca(), 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(Uno("SELECT DATO43 FROM D_PARCELAS"), "SE/AR/02 HATOS");
    EXPECT_EQ(Uno("SELECT DATO5 FROM D_OPC"), "Inundación");
    EXPECT_TRUE(HayOpc("SIEMBRA", 16, "Resiembra total"));
    EXPECT_TRUE(HayOpc("TRATFA0", 9, "Aérea"));
    EXPECT_TRUE(HayOpc("TRATFP3", 9, "Coadyuvante"));
    // The list entry is replaced under the same code: MNJAGUA 1 changes from 'Inundación
    // (Siembra)' to 'Siembra', in line with the corrected data rows.
    EXPECT_FALSE(HayOpc("MNJAGUA", 1, "Inundación (Siembra)"));
    EXPECT_TRUE(HayOpc("MNJAGUA", 1, "Siembra"));
    EXPECT_EQ(Uno("SELECT NOMBRE_COMERCIAL FROM PRODUCTOS"), "VERTIMEC");
}

TEST_F(Operaciones, TomateIndustriaPaso7)
{
    gCultivo = "TomateI";
    bd.Ejecutar("UPDATE 0VERSION SET NUEVOCODIGO = '5.5'");
    // One row for each outcome: type R is deleted, U stays but loses DATO1, and V is untouched.
    // The type comes first in each ending because the shared text stops just before it.
    const QString ins = "INSERT INTO D_MUESTREOS (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, TIPOMUESTREO, DIAJES, "
                        "DIAJUT, DIAORD, DIAOR2, DATO1) VALUES ('41', '091', '1', 2010, ";
    bd.Ejecutar(ins + "'R', 2010100, 1, 1, 1, 3)");
    bd.Ejecutar(ins + "'U', 2010100, 1, 1, 1, 4)");
    bd.Ejecutar(ins + "'V', 2010100, 1, 1, 1, 5)");
    // The definition R01 has to go together with the samples of type R.
    bd.Ejecutar("INSERT INTO X_MUESTREOS VALUES ('R01', 1)");
    bd.Ejecutar("INSERT INTO Z_DATOS_OPC VALUES ('SIEMBRA', 1, 'Trasplante')");
    EXPECT_EQ(Arranca(), 1);
    EXPECT_EQ(Cuenta("D_MUESTREOS WHERE TIPOMUESTREO = 'R'"), 0);
    EXPECT_EQ(Uno("SELECT DATO1 FROM D_MUESTREOS WHERE TIPOMUESTREO = 'U'"), "<null>");
    EXPECT_EQ(Uno("SELECT DATO1 FROM D_MUESTREOS WHERE TIPOMUESTREO = 'V'"), "5");
    EXPECT_EQ(Cuenta("X_MUESTREOS WHERE CODDATO = 'R01'"), 0);
    EXPECT_FALSE(HayOpc("SIEMBRA", 1, "Trasplante"));
    EXPECT_TRUE(HayOpc("SIEMBRA", 1, "Plantación"));
    EXPECT_EQ(bd.TipoCampo("D_PARCELAS", "DATO45"), "TEXT(50)");
}

TEST_F(Operaciones, MuestreosDeAlgodonNoCambian)
{
    bd.Ejecutar("INSERT INTO D_MUESTREOS (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, TIPOMUESTREO, DIAJES, DATO1) "
                "VALUES ('41', '091', '1', 2010, 'F', 2010100, 0)");
    const auto antes = Volcado(bd);
    mdlActAlgod::ActualizaMuestreosF(bd, 0);
    // The row belongs to campaign 2010, so this call covers a matching campaign, and the one with
    // 0 covers no particular campaign. Neither may alter anything.
    mdlActAlgod::ActualizaMuestreosF(bd, 2010);
    EXPECT_EQ(Volcado(bd), antes);
}

// ---- Integrated-production refresh ----

TEST_F(Operaciones, ActualizaDatosPI)
{
    // The master rows cover the separate cases: BORRADA is missing from the data, DUDOSA has no
    // PROPUESTOS_PI, and ABAMECTINA has that value but neither restriction nor pests.
    gBDAux().Ejecutar("INSERT INTO PRODUCTOS_PI VALUES ('1', 'BORRADA', 'x', '5', 'SI', 'y')");
    gBDAux().Ejecutar("INSERT INTO PRODUCTOS_PI VALUES ('1', 'DUDOSA', 'x', '5', Null, 'y')");
    gBDAux().Ejecutar("UPDATE PRODUCTOS_PI SET RESTRICCION_PI = Null, PLAGAS = Null WHERE MATERIA_ACTIVA = 'ABAMECTINA'");
    bd.Ejecutar("INSERT INTO PRODUCTOS_PI VALUES ('1', 'ABAMECTINA', 'x', '7', 'NO', 'Trips')");
    bd.Ejecutar("INSERT INTO PRODUCTOS_PI VALUES ('2', 'AZUFRE', 'x', '1', Null, 'Oídio')");
    bd.Ejecutar("INSERT INTO PRODUCTOS_PI VALUES ('1', 'DUDOSA', 'x', '1', 'SI', 'z')");
    ui::GuionUI guion;
    EXPECT_EQ(mdlFunciones::ActualizaDatosPI(bd), 1);
    EXPECT_TRUE(guion.Errores().isEmpty());
    // A master value wins, so NO becomes SI, but a master null does not erase what the data has: 7
    // and Trips remain.
    EXPECT_EQ(Uno("SELECT PROPUESTOS_PI & '/' & RESTRICCION_PI & '/' & PLAGAS FROM PRODUCTOS_PI WHERE MATERIA_ACTIVA = 'ABAMECTINA'"),
              "SI/7/Trips");
    EXPECT_EQ(Uno("SELECT PROPUESTOS_PI & '/' & PLAGAS FROM PRODUCTOS_PI WHERE MATERIA_ACTIVA = 'AZUFRE'"), "NO/Oídio");
    // The master has null here, so the data's own SI is kept.
    EXPECT_EQ(Uno("SELECT PROPUESTOS_PI FROM PRODUCTOS_PI WHERE MATERIA_ACTIVA = 'DUDOSA'"), "SI");
    // The refresh only updates substances already in the data; it does not add those found only in
    // the master.
    EXPECT_EQ(Cuenta("PRODUCTOS_PI WHERE MATERIA_ACTIVA = 'BORRADA'"), 0);

    // A substance name holding a quote is updated like any other.
    gBDAux().Ejecutar("INSERT INTO PRODUCTOS_PI VALUES ('1', 'ACEITE D''ORO', 'x', Null, 'SI', Null)");
    bd.Ejecutar("INSERT INTO PRODUCTOS_PI VALUES ('1', 'ACEITE D''ORO', 'x', Null, 'NO', Null)");
    mdlFunciones::ActualizaDatosPI(bd);
    EXPECT_EQ(Uno("SELECT PROPUESTOS_PI FROM PRODUCTOS_PI WHERE MATERIA_ACTIVA = 'ACEITE D''ORO'"), "SI");

    // With no PROPUESTOS_PI value left in the master, the refresh counts as failed: it returns 0
    // instead of 1 and shows a warning.
    gBDAux().Ejecutar("UPDATE PRODUCTOS_PI SET PROPUESTOS_PI = Null");
    guion.MsgBox("Error al actualizar los datos relativos a Produción Integrada ");
    EXPECT_EQ(mdlFunciones::ActualizaDatosPI(bd), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    // value(0) yields a default entry when nothing was shown, so a missing message fails the check
    // instead of reading out of range.
    EXPECT_EQ(guion.Mostrados().value(0).estilo, ui::vbExclamation);
}
}
