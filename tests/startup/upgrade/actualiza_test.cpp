// The upgrade pass at each start: refusals, which version steps run, their marks, the
// outcome for the main window, the work done at every start, and errors inside the pass.
#include "FixtureActualiza.h"

#include "core/bd/Conexion.h"

using namespace mdlVariables;
using fixact::ConBDAntigua;
using fixact::Volcado;

namespace {

class Actualiza : public ConBDAntigua {};

TEST_F(Actualiza, RechazaBasesQueNoPuedeServir)
{
    struct Caso {
        const char* lastVersBD;
        QVariant lastAct;
        const char* mensaje;
        int icono;
    } casos[] = {
        {"4.9", "5.3", "La versión del fichero UCHorti.MDB no corresponde con la versión del programa. Instale o "
                       "actualice de nuevo, eliminando antes la versión anterior",
         ui::vbCritical},
        {"5.3", "", "Versión no válida", ui::vbExclamation},
        {"5.3", QVariant(), "Versión no válida", ui::vbExclamation},
        {"5.3", "abc", "Versión no válida", ui::vbExclamation},
        {"5.3", "1", "Versión no válida", ui::vbExclamation},
        {"5.3", "1.5", "La Base de datos es de una versión antigua del programa\r\n", ui::vbInformation},
        {"5.3", "5.1", "La Base de datos es de una versión antigua del programa\r\n", ui::vbInformation},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.lastVersBD) + " / " + c.lastAct.toString().toStdString());
        CreaDatos(c.lastAct, "5.0");
        const auto antes = Volcado(bd);
        gLastVersBD = c.lastVersBD;
        ui::GuionUI guion;
        guion.MsgBox(c.mensaje);
        EXPECT_EQ(Arranca(), mdlActualiza::ResRechazada);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        ASSERT_EQ(guion.Mostrados().size(), 1);
        EXPECT_EQ(guion.Mostrados()[0].estilo, c.icono);
        EXPECT_EQ(Volcado(bd), antes);
        bd.Cerrar();
        QFile::remove(entorno.Ruta("datos.mdb"));
    }
}

// Which lettered steps run is told by the step code; each run leaves the mark of the last
// step so that the next start runs none of them again.
TEST_F(Actualiza, PasosSegunCodigoDeLaBase)
{
    struct Caso {
        QVariant nuevoCodigo;
        bool columna;
        int resultado;
        bool paso7, paso8;   // step 7 drops LMR's rows for a crop, step 8 adds 'Kg' to XCOMPRA
        const char* marca;
    } casos[] = {
        {"5.0", true, 1, true, true, "5.D"},   {"5.7", true, 1, false, true, "5.D"},
        {"5.8", true, 1, false, false, "5.D"}, {"5.9", true, 1, false, false, "5.D"},
        {"5.A", true, 0, false, false, "5.D"}, {"5.C", true, 0, false, false, "5.D"},
        {"5.D", true, 0, false, false, "5.D"}, {"5.Z", true, 0, false, false, "5.Z"},
        {"5.10", true, 1, true, true, "5.D"},  {"", true, 1, true, true, "5.D"},
        {QVariant(), true, 1, true, true, "5.D"}, {QVariant(), false, 1, true, true, "5.D"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE("NUEVOCODIGO " + c.nuevoCodigo.toString().toStdString() + (c.columna ? "" : " (sin columna)"));
        gCultivo = "Patata";
        CreaDatos("5.3", c.nuevoCodigo, {"INSERT INTO LMR VALUES ('PROPIA', 1, 'del usuario', Null)"}, c.columna);
        ui::GuionUI guion;
        EXPECT_EQ(Arranca(), c.resultado);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(Cuenta("LMR WHERE M_ACTIVA = 'PROPIA'"), c.paso7 ? 0 : 1);
        EXPECT_EQ(HayOpc("XCOMPRA", 5, "Kg"), c.paso8);
        EXPECT_EQ(mdlFunciones::LeeDatoVersion(bd, "NUEVOCODIGO"), c.marca);
        // The next start finds nothing left to run.
        EXPECT_EQ(Arranca(), 0);
        EXPECT_TRUE(guion.Errores().isEmpty());
        bd.Cerrar();
        QFile::remove(entorno.Ruta("datos.mdb"));
    }
}

// Step "D": the analysis lists of the master copy that the database lacks are added once; the
// entries already there (the user's own among them) stay, other lists are not touched, and an
// entry the user removes afterwards is not brought back.
TEST_F(Actualiza, PasoDAnadeLasListasDeAnalisisQueFaltan)
{
    for (const char* fila : {"('ANALISI', 11, 'Laboratorio del Sur')", "('ANALISI', 24, 'Franca')",
                             "('ANALISI', 24, 'Arenosa')", "('ANALISI', 25, 'C1-S1')"})
        gBDAux().Ejecutar("INSERT INTO Z_DATOS_OPC VALUES " + QString(fila));
    CreaDatos("5.3", "5.C",
              {"INSERT INTO Z_DATOS_OPC VALUES ('ANALISI', 11, 'Laboratorio del Sur')",
               "INSERT INTO Z_DATOS_OPC VALUES ('ANALISI', 11, 'Laboratorio de la cooperativa')",
               "INSERT INTO Z_DATOS_OPC VALUES ('ANALISI', 24, 'Franco-pedregosa')"});
    ui::GuionUI guion;
    EXPECT_EQ(Arranca(), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(mdlFunciones::LeeDatoVersion(bd, "NUEVOCODIGO"), "5.D");
    for (const auto& [dato, texto] : {std::pair{24, "Franca"}, {24, "Arenosa"}, {25, "C1-S1"}, {11, "Laboratorio del Sur"},
                                      {11, "Laboratorio de la cooperativa"}, {24, "Franco-pedregosa"}})
        EXPECT_TRUE(HayOpc("ANALISI", dato, texto)) << dato << " " << texto;
    EXPECT_EQ(Cuenta("Z_DATOS_OPC WHERE TIPOOPC = 'ANALISI'"), 6);
    EXPECT_EQ(Cuenta("Z_DATOS_OPC WHERE TIPOOPC <> 'ANALISI'"), 0);   // the operation lists are not copied
    bd.Ejecutar("DELETE FROM Z_DATOS_OPC WHERE DESCDATO = 'Arenosa'");
    EXPECT_EQ(Arranca(), 0);
    EXPECT_FALSE(HayOpc("ANALISI", 24, "Arenosa"));
}

TEST_F(Actualiza, NivelSuperiorA53NoEjecutaPasos)
{
    CreaDatos("5.4", QVariant());
    ui::GuionUI guion;
    EXPECT_EQ(Arranca(), 0);
    EXPECT_TRUE(guion.Errores().isEmpty());
    EXPECT_FALSE(HayOpc("XCOMPRA", 5, "Kg"));
    EXPECT_EQ(mdlFunciones::LeeDatoVersion(bd, "NUEVOCODIGO"), "");
    EXPECT_EQ(mdlFunciones::LeeDatoVersion(bd, "LASTACT"), "5.4");
    EXPECT_FALSE(bd.ExisteTabla("zRELPARCELAS_SIG2"));
    // the work of every start still ran
    EXPECT_EQ(bd.TipoCampo("X_MUESTREOS", "NoRDEN"), "TEXT(5)");
}

TEST_F(Actualiza, Nivel530EsElNivel53)
{
    CreaDatos("5.30", "5.7");
    ui::GuionUI guion;
    EXPECT_EQ(Arranca(), 1);
    EXPECT_TRUE(guion.Errores().isEmpty());
    EXPECT_TRUE(HayOpc("XCOMPRA", 5, "Kg"));
    EXPECT_EQ(mdlFunciones::LeeDatoVersion(bd, "LASTACT"), "5.30");   // no 5.3 step
    EXPECT_FALSE(bd.ExisteTabla("zRELPARCELAS_SIG2"));
}

TEST_F(Actualiza, Paso8DejaLasListasDeCompraVentaYAbonos)
{
    CreaDatos("5.3", "5.7",
              {"INSERT INTO Z_DATOS_OPC VALUES ('FERTILI', 4, 'Fosfato Biamónico (18-46-0)')",
               "INSERT INTO Z_DATOS_OPC VALUES ('XCOMPRA', 5, 'Kg')", "INSERT INTO Z_DATOS_OPC VALUES ('FERTILI', 4, 'Urea')"});
    ui::GuionUI guion;
    EXPECT_EQ(Arranca(), 1);
    EXPECT_TRUE(guion.Errores().isEmpty());
    for (const char* tipo : {"XCOMPRA", "XVENTA"}) {
        EXPECT_TRUE(HayOpc(tipo, 5, "Kg")) << tipo;
        EXPECT_TRUE(HayOpc(tipo, 5, "L")) << tipo;
    }
    EXPECT_EQ(Cuenta("Z_DATOS_OPC WHERE TIPOOPC = 'XCOMPRA'"), 2);   // 'Kg' kept once
    EXPECT_TRUE(HayOpc("FERTILI", 4, "Fosfato Diamónico (18-46-0)"));
    EXPECT_FALSE(HayOpc("FERTILI", 4, "Fosfato Biamónico (18-46-0)"));
    EXPECT_TRUE(HayOpc("FERTILI", 4, "Urea"));
}

TEST_F(Actualiza, Version52PasaA53YSigueConLosPasos)
{
    gCultivo = "Patata";
    CreaDatos("5.2", QVariant());
    ui::GuionUI guion;
    EXPECT_EQ(Arranca(), 1);
    EXPECT_TRUE(guion.Errores().isEmpty());
    EXPECT_EQ(mdlFunciones::LeeDatoVersion(bd, "LASTACT"), "5.3");
    EXPECT_EQ(gLastAct, "5.3");
    for (int n = 15; n <= 19; ++n) EXPECT_EQ(bd.TipoCampo("D_MUESTREOS", "DATO" + QString::number(n)), "SINGLE") << n;
    EXPECT_EQ(bd.TipoCampo("D_MUESTREOS", "DATO20"), "");
    for (const char* t : {"zRELPARCELAS_SIG2", "B_MEDIAS2", "X_MEDIAS2", "TEMPmezclaMA", "PROD_MAPA_u"})
        EXPECT_TRUE(bd.ExisteTabla(t)) << t;
    EXPECT_EQ(bd.Campos("zRELPARCELAS_SIG2").join(","),
              "CODIGOPT,AÑOC,CODPROVINCIA,CODTERMINO,POLIGONO,PARCELA,RECINTO,SUBRECINTO,SUPERFTotal,SUPERFPI");
    for (const char* c : {"TECAT", "TIPOSTAT", "EMPRESA"}) EXPECT_EQ(bd.TipoCampo("D_OPIs", c), "TEXT(50)") << c;
    EXPECT_EQ(bd.TipoCampo("0VERSION", "ESTADO"), "TEXT(10)");
    EXPECT_TRUE(HayOpc("XCOMPRA", 5, "Kg"));
    EXPECT_EQ(mdlFunciones::LeeDatoVersion(bd, "NUEVOCODIGO"), "5.D");
}

TEST_F(Actualiza, Fresa52CorrigeNombresDePlagas)
{
    gCultivo = "Fresa";
    CreaDatos("5.2", "5.D",
              {"INSERT INTO Z_DATOS_OPC VALUES ('TRATFP1', 9, 'trips')",
               "INSERT INTO Z_DATOS_OPC VALUES ('TRATFP2', 9, 'Botritis')",
               "INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, TIPOMUESTREO, DIAJES, DATOCLAVE, DATO9) "
               "VALUES ('41', '091', '1', 2010, 'PLAGAS', 2010100, '1', 'Botritis')",
               "INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, TIPOMUESTREO, DIAJES, DATOCLAVE, DATO9) "
               "VALUES ('41', '091', '1', 2010, 'PLAGAS', 2010100, '2', 'trips')"});
    ui::GuionUI guion;
    EXPECT_EQ(Arranca(), 0);
    EXPECT_EQ(Uno("SELECT DATO9 FROM D_OPC WHERE DATOCLAVE = '1'"), "Botrytis");
    EXPECT_EQ(Uno("SELECT DATO9 FROM D_OPC WHERE DATOCLAVE = '2'"), "Trips");
    EXPECT_FALSE(HayOpc("TRATFP2", 9, "Botritis"));
    EXPECT_TRUE(HayOpc("TRATFP2", 9, "Botrytis"));   // the master list refreshed
    EXPECT_EQ(Cuenta("Z_DATOS_OPC WHERE TIPOOPC = 'TRATFP1'"), 1);
}

// The sugar-beet samplings move to their new layout together with the level value.
TEST_F(Actualiza, Remolacha52RemapeaLosMuestreos)
{
    gCultivo = "Remolacha";
    QStringList filas;
    auto muestreo = [&](const char* tipo, const QString& columnas, const QString& valores) {
        filas << QString("INSERT INTO D_MUESTREOS (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, TIPOMUESTREO, DIAJES, %1) "
                         "VALUES ('41', '091', '1', 2010, '%2', 2010100, %3)")
                     .arg(columnas, QLatin1String(tipo), valores);
    };
    QStringList cols, vals;
    for (int i = 1; i <= 12; ++i) {
        cols << "DATO" + QString::number(i);
        vals << QString::number(i);
    }
    muestreo("F", cols.join(", "), vals.join(", "));
    muestreo("K", "DATO4", "3");
    muestreo("M", "DATO2, DATO5, DATO6", "1, 5, 6");
    muestreo("A", "DATO3, DATO4, DATO5", "3, 4, 5");
    muestreo("T", "DATO1", "1");
    muestreo("S", "DATO1", "1");
    filas << "INSERT INTO Z_DATOS_OPC VALUES ('TRATFA0', 15, 'x')" << "INSERT INTO Z_DATOS_OPC VALUES ('XCOMPRA', 5, 'Saco')"
          << "INSERT INTO Z_DATOS_PAR VALUES ('P56', 'y')" << "INSERT INTO X_MUESTREOS VALUES ('W09', 0)";
    CreaDatos("5.2", "5.D", filas);
    ui::GuionUI guion;
    EXPECT_EQ(Arranca(), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();

    const QString f = "FROM D_MUESTREOS WHERE TIPOMUESTREO = 'F'";
    // old column n -> new column
    const int nuevo[13] = {0, 2, 3, 4, 5, 8, 10, 13, 14, 15, 16, 17, 18};
    for (int viejo = 1; viejo <= 12; ++viejo)
        EXPECT_EQ(Uno("SELECT DATO" + QString::number(nuevo[viejo]) + " " + f), QString::number(viejo)) << viejo;
    for (int vacio : {1, 6, 7, 9, 11, 12}) EXPECT_EQ(Uno("SELECT DATO" + QString::number(vacio) + " " + f), "<null>") << vacio;
    EXPECT_EQ(Uno("SELECT DATO4 FROM D_MUESTREOS WHERE TIPOMUESTREO = 'K'"), "6");
    EXPECT_EQ(Uno("SELECT DATO2 FROM D_MUESTREOS WHERE TIPOMUESTREO = 'M'"), "6");
    EXPECT_EQ(Uno("SELECT DATO6 FROM D_MUESTREOS WHERE TIPOMUESTREO = 'M'"), "<null>");
    EXPECT_EQ(Uno("SELECT DATO3 FROM D_MUESTREOS WHERE TIPOMUESTREO = 'A'"), "3");
    EXPECT_EQ(Uno("SELECT DATO4 FROM D_MUESTREOS WHERE TIPOMUESTREO = 'A'"), "<null>");
    EXPECT_EQ(Cuenta("D_MUESTREOS WHERE TIPOMUESTREO = 'T' OR TIPOMUESTREO = 'S'"), 0);
    for (int n = 57; n <= 62; ++n) EXPECT_EQ(bd.TipoCampo("D_PARCELAS", "DATO" + QString::number(n)), "TEXT(50)");
    // lists cleaned before the reload: other lists stay
    EXPECT_FALSE(HayOpc("TRATFA0", 15, "x"));
    EXPECT_TRUE(HayOpc("XCOMPRA", 5, "Saco"));
    EXPECT_FALSE(HayPar("P56", "y"));
    // the shipped summary-card selection replaces the user's
    EXPECT_EQ(Uno("SELECT SELECC FROM X_MUESTREOS WHERE CODDATO = 'F01'"), "1");
    EXPECT_EQ(Cuenta("X_MUESTREOS WHERE CODDATO = 'W09'"), 1);   // defined in X_ELABORADOS: added back
    EXPECT_EQ(mdlFunciones::LeeDatoVersion(bd, "LASTACT"), "5.3");

    // A second start does not move the samplings again.
    const auto antes = Volcado(bd);
    EXPECT_EQ(Arranca(), 0);
    EXPECT_EQ(Volcado(bd), antes);
}

// An engine error in the middle of the remap is reported, refuses the database and leaves
// the samplings and the level as they were.
TEST_F(Actualiza, ErrorEnElPaso53SeDeshaceYRechaza)
{
    gCultivo = "Remolacha";
    CreaDatos("5.2", QVariant(),
              {"ALTER TABLE D_MUESTREOS DROP COLUMN DATO14",
               "INSERT INTO D_MUESTREOS (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, TIPOMUESTREO, DIAJES, DATO1, "
               "DATO8, DATO12) VALUES ('41', '091', '1', 2010, 'F', 2010100, 1, 8, 12)"});
    const auto antes = Volcado(bd);
    ui::GuionUI guion;
    guion.MsgBox("Error al actualizar la base de datos");
    EXPECT_EQ(Arranca(), mdlActualiza::ResRechazada);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(guion.Mostrados().value(0).estilo, ui::vbCritical);
    EXPECT_EQ(Volcado(bd), antes);
}

TEST_F(Actualiza, SinPoderGuardarElNivelNoSeAplicaElPaso53)
{
    gCultivo = "Remolacha";
    CreaDatos("5.2", QVariant(),
              {"INSERT INTO D_MUESTREOS (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, TIPOMUESTREO, DIAJES, DATO1) "
               "VALUES ('41', '091', '1', 2010, 'F', 2010100, 1)"});
    bd.conexion()->ejecuta("CREATE TRIGGER SoloLectura BEFORE UPDATE ON \"0VERSION\" BEGIN SELECT RAISE(ABORT, 'no'); END");
    const auto antes = Volcado(bd);
    ui::GuionUI guion;
    guion.MsgBox("No se ha podido guardar la versión 5.3");
    EXPECT_EQ(Arranca(), mdlActualiza::ResRechazada);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(Volcado(bd), antes);
}

TEST_F(Actualiza, ErrorEnUnPasoLetradoSeDeshaceYRechaza)
{
    // Step 8's deletion fails on a database without the operation lists; steps 4 to 7 stay
    // done and marked, step 8 is undone.
    gCultivo = "Patata";
    CreaDatos("5.3", "5.0", {"DROP TABLE Z_DATOS_OPC"});
    ui::GuionUI guion;
    guion.MsgBox("Error al actualizar la base de datos");
    EXPECT_EQ(Arranca(), mdlActualiza::ResRechazada);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(mdlFunciones::LeeDatoVersion(bd, "NUEVOCODIGO"), "5.7");
    EXPECT_TRUE(bd.ExisteTabla("PROD_MAPA_u"));
}

TEST_F(Actualiza, AvisoATRIAUnaSolaVez)
{
    gCultivo = "Dehesa";
    gModoATRIA = "ATRIA";
    CreaDatos("5.3", "5.8");
    ui::GuionUI guion;
    EXPECT_EQ(Arranca(), mdlActualiza::ResAvisoATRIA);
    EXPECT_EQ(bd.TipoCampo("0VERSION", "ESTADO"), "TEXT(10)");
    EXPECT_EQ(Arranca(), 0);
    EXPECT_TRUE(guion.Errores().isEmpty());

    // Other crops in ATRIA mode, and Dehesa in operator mode, get the news.
    for (const auto& [cultivo, modo] : {std::pair{"Olivo", "ATRIA"}, std::pair{"Dehesa", "Operador"}}) {
        bd.Cerrar();
        QFile::remove(entorno.Ruta("datos.mdb"));
        gCultivo = cultivo;
        gModoATRIA = modo;
        CreaDatos("5.3", "5.8");
        EXPECT_EQ(Arranca(), 1) << cultivo << " " << modo;
    }
}

TEST_F(Actualiza, AvisoATRIAYaDadoNoSeRepite)
{
    gCultivo = "Dehesa";
    gModoATRIA = "ATRIA";
    CreaDatos("5.3", "5.8", {"ALTER TABLE 0VERSION ADD COLUMN ESTADO TEXT(10)"});
    bd.Ejecutar("UPDATE 0VERSION SET ESTADO = '53002'");
    EXPECT_EQ(Arranca(), 1);
    bd.Cerrar();
    QFile::remove(entorno.Ruta("datos.mdb"));
    CreaDatos("5.3", "5.8", {"ALTER TABLE 0VERSION ADD COLUMN ESTADO TEXT(10)"});
    EXPECT_EQ(Arranca(), mdlActualiza::ResAvisoATRIA);
    EXPECT_EQ(mdlFunciones::LeeDatoVersion(bd, "ESTADO"), "53002");
}

// Work done at every start: notebook and application rows without keys, the summary-card
// order, the sampling counts of the auxiliary database and the open-list copies.
TEST_F(Actualiza, TrabajoDeCadaArranque)
{
    CreaDatos("5.3", "5.D",
              {"INSERT INTO D_CUADERNOS (CODIGO) VALUES ('-')", "INSERT INTO D_CUADERNOS (CODIGO) VALUES ('')",
               "INSERT INTO D_CUADERNOS (CODIGO) VALUES (Null)", "INSERT INTO D_CUADERNOS (CODIGO) VALUES ('C-1')",
               "INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, TIPOMUESTREO, DIAJES, DATOCLAVE, DATO1) "
               "VALUES ('41', '091', '1', 2010, 'TRATFA0', 2010100, '1', Null)",
               "INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, TIPOMUESTREO, DIAJES, DATOCLAVE, DATO1) "
               "VALUES ('41', '091', '1', 2010, 'TRATFA0', 2010100, '2', '2')",
               "INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, TIPOMUESTREO, DIAJES, DATOCLAVE, DATO1) "
               "VALUES ('41', '091', '1', 2010, 'RIEGO', 2010100, '3', Null)",
               "INSERT INTO X_MUESTREOS VALUES ('F05', 1)", "INSERT INTO X_MUESTREOS VALUES ('W09', 0)",
               "INSERT INTO X_MUESTREOS VALUES ('W99', 1)", "INSERT INTO X_OPC VALUES ('SIEMBRA', 1, 0)",
               "INSERT INTO X_OPC VALUES ('VIEJO', 1, 0)"});
    // the crop's notebook datum
    struct Cuaderno {
        int antes = gNumDatoCuaderno;
        ~Cuaderno() { gNumDatoCuaderno = antes; }
    } cuaderno;
    gNumDatoCuaderno = 5;
    ui::GuionUI guion;
    EXPECT_EQ(Arranca(), 0);
    EXPECT_TRUE(guion.Errores().isEmpty());

    EXPECT_EQ(Cuenta("D_CUADERNOS"), 1);
    EXPECT_EQ(Uno("SELECT DATOCLAVE FROM D_OPC WHERE TIPOMUESTREO LIKE 'TRATF*'"), "2");
    EXPECT_EQ(Cuenta("D_OPC WHERE TIPOMUESTREO = 'RIEGO'"), 1);
    // a database made before them gets the two indexes the clean-ups search instead of the table,
    // the one of the parcels of each notebook, the one of the product lines, the one of the
    // marked parcels, the one of the operations by type, campaign and parcel and the one of the
    // parcel codes with their marks
    EXPECT_EQ(Uno("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN ('D_OPC_SinDato1', "
                  "'D_OPC_SinClave', 'D_PARCELAS_PorCuaderno', 'D_OPC_PorProducto', 'D_PARCELAS_PorMarca', "
                  "'D_OPC_PorTipoParcela', 'D_PARCELAS_PorCodigoPTMarca')"), "7");

    struct {
        const char* dato;
        const char* orden;
        const char* selecc;
    } esperados[] = {{"F01", "0301", "0"}, {"F05", "0305", "1"}, {"W07", "1207", "0"}, {"W09", "1209", "0"}};
    EXPECT_EQ(Cuenta("X_MUESTREOS"), 4);   // W99 is no longer defined
    for (const auto& e : esperados) {
        EXPECT_EQ(Uno(QString("SELECT NoRDEN FROM X_MUESTREOS WHERE CODDATO = '%1'").arg(e.dato)), e.orden) << e.dato;
        EXPECT_EQ(Uno(QString("SELECT SELECC FROM X_MUESTREOS WHERE CODDATO = '%1'").arg(e.dato)), e.selecc) << e.dato;
    }

    Recordset nd = gBDAux().AbreStatic("SELECT NUMDATOS FROM B_MUESTREOS ORDER BY TIPOMUESTREO");
    EXPECT_EQ(nd[0].toInt(), 2);
    nd.MoveNext();
    EXPECT_EQ(nd[0].toInt(), 2);
    nd.Close();

    EXPECT_EQ(Cuenta("X_OPC"), 2);
    EXPECT_EQ(Uno("SELECT LISTAABIERTA FROM X_OPC WHERE TIPOMUESTREO = 'SIEMBRA'"), "-1");
    EXPECT_EQ(Uno("SELECT LISTAABIERTA FROM X_OPC WHERE TIPOMUESTREO = 'RIEGO'"), "0");
    EXPECT_EQ(Uno("SELECT LISTAABIERTA FROM X_PARCELAS WHERE CODDATO = 'P43'"), "-1");
    EXPECT_EQ(bd.Campos("X_OPC").join(","), "TIPOMUESTREO,CODDATO,LISTAABIERTA");
}

// The agenda cards the notebook cover and the orders print: an operator's name kept in three
// lines becomes whole in the first, a certification body's first line that repeats its name
// (it is printed as its registration number) is emptied; other cards stay as they were.
TEST_F(Actualiza, FichasDeAgendaQueSeImprimen)
{
    const char* filas[][5] = {
        {"01/41-00012", "22", "Juan", "García", "López"},
        {"01/41-00013", "22", "Ana Ruiz Gil", nullptr, nullptr},
        {"01/41-00014", "22", " Luis ", nullptr, "Gil"},
        {"Certifica, S.L.", "6", "Certifica, S.L.", "ENAC 1", "logo.png"},
        {"Otra Entidad", "6", "OC-PI-001", "ENAC 2", nullptr},
        {"Juan García López", "1", "Juan", "García", "López"},
    };
    // the agenda as the data databases have it (the old schema of the fixture has none)
    QStringList sql{"CREATE TABLE D_AGENDA (CODIGO TEXT(255), TIPODATO SHORT, DATO1 TEXT(100), DATO2 TEXT(100), "
                    "DATO3 TEXT(255), DATO4 TEXT(100), DATO5 TEXT(100), DATO6 TEXT(100), DATO7 TEXT(100), "
                    "DATO8 TEXT(100), DATO9 TEXT(100), DATO10 TEXT(100), DATO11 TEXT(100), DATO12 TEXT(100), "
                    "DATO13 TEXT(255), CONSTRAINT MiCampoRestringido PRIMARY KEY (CODIGO, TIPODATO))"};
    for (const auto& f : filas) {
        QStringList v;
        for (int i = 0; i < 5; ++i) v << (i == 1 ? QString(f[i]) : f[i] ? mdlSQL::Texto(f[i]) : QString("Null"));
        sql << "INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1, DATO2, DATO3) VALUES (" + v.join(", ") + ")";
    }
    CreaDatos("5.3", "5.D", sql);
    ui::GuionUI guion;
    EXPECT_EQ(Arranca(), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    QStringList r;
    Recordset rs = bd.AbreStatic("SELECT * FROM D_AGENDA ORDER BY TIPODATO, CODIGO");
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList c;
        for (const char* k : {"CODIGO", "DATO1", "DATO2", "DATO3"})
            c << (rs[QString(k)].Value().isNull() ? QString("~") : rs[QString(k)].toString());
        r << c.join("|");
    }
    EXPECT_EQ(r, QStringList({"Juan García López|Juan|García|López", "Certifica, S.L.|~|ENAC 1|logo.png",
                              "Otra Entidad|OC-PI-001|ENAC 2|~", "01/41-00012|Juan García López|~|~",
                              "01/41-00013|Ana Ruiz Gil|~|~", "01/41-00014|Luis Gil|~|~"}));
}

TEST_F(Actualiza, SinDefinicionesDeMuestreoAvisaANDM)
{
    gBDAux().Ejecutar("DELETE * FROM X_ELABORADOS");
    gBDAux().Ejecutar("UPDATE B_MUESTREOS SET NUMDATOS = 7");
    CreaDatos("5.3", "5.D");
    ui::GuionUI guion;
    guion.MsgBox("Error ANDM al actualizar Base datos");
    EXPECT_EQ(Arranca(), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(gBDAux().AbreStatic("SELECT MIN(NUMDATOS) AS N FROM B_MUESTREOS")[0].toInt(), 7);
}

// After a start has run its steps, the user's later changes to lists and samplings survive
// the next starts, and a second start changes nothing at all.
TEST_F(Actualiza, SegundoArranqueNoCambiaNada)
{
    struct Caso {
        const char* cultivo;
        const char* lastAct;
    } casos[] = {{"Horticolas", "5.2"}, {"TomateI", "5.3"}, {"Arroz", "5.3"}, {"Remolacha", "5.2"},
                 {"Olivo", "5.3"},      {"Melocoton", "5.3"}, {"Algodon", "5.3"}, {"Fresa", "5.2"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cultivo);
        gCultivo = c.cultivo;
        CreaDatos(c.lastAct, QVariant());
        ui::GuionUI guion;
        guion.AceptaMensajes();
        EXPECT_NE(Arranca(), mdlActualiza::ResRechazada);
        // what the user does afterwards
        bd.Ejecutar("INSERT INTO Z_DATOS_OPC VALUES ('TRATFP1', 9, 'Mi plaga')");
        bd.Ejecutar("INSERT INTO Z_DATOS_PAR VALUES ('P43', 'Mi zona')");
        bd.Ejecutar("INSERT INTO LMR (M_ACTIVA, DESCRESIDUO) VALUES ('MIA', 'propia')");
        bd.Ejecutar("INSERT INTO D_MUESTREOS (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, TIPOMUESTREO, DIAJES, "
                    "DIAJUT, DIAORD, DIAOR2, DATO1) VALUES ('41', '091', '1', 2010, 'R', 2010100, 40000, 100, 100, 5)");
        if (bd.ExisteTabla("Z_AGENTESBIO2")) bd.Ejecutar("INSERT INTO Z_AGENTESBIO2 VALUES ('MIO', 'Yo', 'Orius')");
        const auto antes = Volcado(bd);
        ui::GuionUI segundo;
        EXPECT_EQ(Arranca(), 0);
        EXPECT_TRUE(segundo.Errores().isEmpty()) << segundo.Errores().join("\n").toStdString();
        EXPECT_EQ(Volcado(bd), antes);
        bd.Cerrar();
        QFile::remove(entorno.Ruta("datos.mdb"));
    }
}
}
