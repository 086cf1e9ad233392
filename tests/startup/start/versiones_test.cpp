/*
 * Exercises what a program start does with its stored settings, its auxiliary databases and the
 * version row of a data database. The functions under test leave their results in globals of
 * mdlVariables, so the fixture sets the crop before each test and the assertions read those
 * globals after the call. Databases are built from SQL inside the test's own folder, opened
 * through BDatos and handed to LeeVersionBD. Messages are scripted in a GuionUI before the call,
 * and its Errores and Mostrados are checked afterwards. Several tests first plant a stale value,
 * so that a reset can be told from a value never touched.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlConfig.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "startup/mdlArranque.h"

using namespace mdlVariables;

namespace {


// Takes the definition of 0VERSION from datos.sql instead of spelling it out, so the column names
// in BDVersion's INSERT must exist there.
QStringList TablaVersion()
{
    return {TablaDeSerie("datos.sql", "0VERSION")};
}

// A data database whose version rows are the given VALUES lists, in order.
QString BDVersion(const EntornoPrueba& e, const QString& nombre, const QStringList& filas)
{
    QStringList s = TablaVersion();
    // Each entry is pasted as it is between the parentheses, so it must hold nine SQL values in
    // the order of the named columns, with their own quotes or NULL. An empty list gives a table
    // without rows.
    for (const QString& f : filas)
        s << "INSERT INTO 0VERSION (sCULTIVO, LASTVERS, LASTACT, DESCRIPCION, CLAVE, CLAVE2, ACTCLIMA, BDCATASTRAL, "
             "FECHAINICAMP) VALUES (" + f + ")";
    const QString ruta = e.Ruta(nombre);
    CreaBD(ruta, s);
    return ruta;
}

class VersionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        // LeeTermina relies on this flag: the end of the program has to reach it as a FinPrograma
        // exception. TearDown clears it again so that it does not leak into other tests.
        mdlArranque::LanzaAlTerminar = true;
        // The name selects the settings section and the auxiliary file; the number is what the
        // sCULTIVO column is compared with.
        gCultivo = "Horticolas";
        gNumCultivo = 10;
    }
    void TearDown() override { mdlArranque::LanzaAlTerminar = false; }
    EntornoPrueba entorno;
};

// Runs LeeVersionBD; true when it ended the program.
bool LeeTermina(BDatos& bd)
{
    // Only FinPrograma counts as an end. Another exception passes through and makes the test fail.
    try {
        LeeVersionBD(bd);
    } catch (const mdlArranque::FinPrograma&) {
        return true;
    }
    return false;
}

}  // namespace

TEST_F(VersionTest, StartSettingsAndTheirDefaults)
{
    // Nothing is stored for the crop yet, so this first call has to produce the defaults.
    LeePrefsInicio();
    EXPECT_EQ(gCarpetaBD, mdlArranque::CarpetaBDDefecto());
    EXPECT_TRUE(gCarpetaBD.endsWith('/'));
    EXPECT_FALSE(gPrefsInicio.BDRemind);
    EXPECT_EQ(gProvIni, QStringLiteral("-~-"));
    EXPECT_EQ(gTermIni, QStringLiteral("-"));
    EXPECT_EQ(gAnioIni, QStringLiteral("-"));
    EXPECT_EQ(gCodParcIni, QStringLiteral("-"));
    EXPECT_EQ(gNomParcIni, QStringLiteral("-"));

    // A stored "-" or an empty text gives "-~-", the same as no setting at all, while "41" comes
    // back unchanged.
    struct Caso { const char* prov; const char* esperado; };
    for (const Caso& c : {Caso{"-", "-~-"}, Caso{"", "-~-"}, Caso{"41", "41"}}) {
        SaveSetting(mdlConfig::kApp, gCultivo, "ProvIni", c.prov);
        LeePrefsInicio();
        EXPECT_EQ(gProvIni, QString::fromUtf8(c.esperado)) << c.prov;
    }
    SaveSetting(mdlConfig::kApp, gCultivo, "BDLocate", "/datos/ulvera/");
    SaveSetting(mdlConfig::kApp, gCultivo, "BDRemind", "True");
    SaveSetting(mdlConfig::kApp, gCultivo, "AñoIni", "2012");
    SaveSetting(mdlConfig::kApp, gCultivo, "NomParcIni", "La Vega");
    LeePrefsInicio();
    EXPECT_EQ(gCarpetaBD, QStringLiteral("/datos/ulvera/"));
    EXPECT_TRUE(gPrefsInicio.BDRemind);
    EXPECT_EQ(gAnioIni, QStringLiteral("2012"));
    EXPECT_EQ(gNomParcIni, QStringLiteral("La Vega"));
    // Another crop reads its own section.
    gCultivo = "Arroz";
    LeePrefsInicio();
    // True is still stored under Horticolas, so False proves that the flag was read again and not
    // left over from the previous call.
    EXPECT_FALSE(gPrefsInicio.BDRemind);
}

TEST_F(VersionTest, AuxiliaryDatabasesThatDoNotOpenGiveTwoMessagesAndZero)
{
    // The program folder of this test is empty: neither file is there.
    {
        ui::GuionUI g;
        g.MsgBox("");   // the engine's description
        // The expected text stops at the carriage return because the path that follows depends on
        // the test folder; the end of the message is checked separately below.
        g.MsgBox("No se ha podido abrir la Base de Datos auxiliar.Puede que necesite copiar o reemplazar el archivo:\r");
        EXPECT_EQ(AbreBDAuxiliar(), 0);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
        ASSERT_EQ(g.Mostrados().size(), 2);
        const QString t = g.Mostrados()[1].texto;
        EXPECT_TRUE(t.contains("UCHorti.MDB\rcon el suministrado en la última versión o actualización")) << t.toStdString();
        // The mask 0x70 keeps the icon bits of the style, so the buttons do not affect the
        // comparison.
        EXPECT_EQ(g.Mostrados()[1].estilo & 0x70, ui::vbExclamation);
    }
    {
        ui::GuionUI g;
        g.MsgBox("");
        g.MsgBox("No se ha podido abrir la Base de Datos auxiliar común.Puede que necesite copiar o reemplazar el archivo:\r");
        EXPECT_EQ(AbreBDComun(), 0);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
        ASSERT_EQ(g.Mostrados().size(), 2);
        EXPECT_TRUE(g.Mostrados()[1].texto.contains("UCCmn.MDB\rcon el suministrado"));
    }
}

TEST_F(VersionTest, ShippedAuxiliaryDatabasesOpenForEveryCropAndAgain)
{
    // The fixture's folder holds no auxiliary databases, so a second environment built with true
    // supplies them for this test.
    EntornoPrueba conDatos(true);
    ui::GuionUI g;   // no message expected
    const char* cultivos[] = {"Algodon", "Melocoton", "Olivo", "Arroz", "Citricos", "Patata", "Fresa", "Vid", "Remolacha",
                              "FlorCortada", "Horticolas", "TomateI", "Trigo", "EsparragoV", "Dehesa", "Ajo", "Almendro"};
    for (const char* c : cultivos) {
        SCOPED_TRACE(c);
        // Set before the calls because the file name is derived from it. LeeVersionesAux comes
        // last since it reads the database that AbreBDAuxiliar has just opened.
        gCultivo = c;
        EXPECT_EQ(AbreBDAuxiliar(), 1);
        EXPECT_EQ(AbreBDComun(), 1);
        EXPECT_EQ(LeeVersionesAux(), 1);
        EXPECT_FALSE(gLastVersBD.isEmpty());
    }
    // File names take the first five letters of the crop: UCVid, UCAjo, UCTomat.
    gCultivo = "TomateI";
    EXPECT_TRUE(mdlArranque::RutaBDAuxiliar().endsWith("/UCTomat.MDB"));
    gCultivo = "Vid";
    EXPECT_TRUE(mdlArranque::RutaBDAuxiliar().endsWith("/UCVid.MDB"));
    // Each main-window load opens them again while the previous handles are open.
    EXPECT_EQ(AbreBDAuxiliar(), 1);
    EXPECT_EQ(AbreBDAuxiliar(), 1);
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
}

TEST_F(VersionTest, VersionRowIsReadFromTheLastRow)
{
    // Both rows carry crop '10' to match gNumCultivo, but their versions, description, passwords
    // and date differ, so a read of the first row would show at once: 4.0 in place of 5.3.
    const QString ruta = BDVersion(entorno, "v.mdb",
                                   {"'10', '4.0', '5.2', 'vieja', 'x', 'y', '1.0', '1', '01/01'",
                                    "'10', '5.3', '5.3', 'Mi finca', 'abc', NULL, '2.0', '1', '01/10'"});
    BDatos bd;
    ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
    // The flags start as true and gClave2 holds a leftover, so the checks below prove that
    // LeeVersionBD clears the flags and turns a NULL CLAVE2 into an empty text.
    gClaveDada = gClave2Dada = true;
    gClave2 = "anterior";           // from a database opened before
    ui::GuionUI g;
    EXPECT_FALSE(LeeTermina(bd));
    EXPECT_EQ(gLastVers, QStringLiteral("5.3"));
    EXPECT_EQ(gLastAct, QStringLiteral("5.3"));
    EXPECT_EQ(gDescripcionBD, QStringLiteral("Mi finca"));
    EXPECT_EQ(gClave, QStringLiteral("abc"));
    EXPECT_EQ(gClave2, QString());
    EXPECT_EQ(gActClima, QStringLiteral("2.0"));
    EXPECT_EQ(gBDCatastral, QStringLiteral("1"));
    EXPECT_EQ(gFechaIniCamp, QStringLiteral("01/10"));
    // A start date of 01/10 sets this flag. The cases of the next test show that 01/01 leaves it
    // false and that a NULL date sets it.
    EXPECT_TRUE(gCampaniaPartida);
    EXPECT_FALSE(gClaveDada);
    EXPECT_FALSE(gClave2Dada);
    EXPECT_TRUE(g.Mostrados().isEmpty());
}

TEST_F(VersionTest, CropNumberOfTheDatabaseMustMatch)
{
    // The fields fecha and partida are compared only when reading goes on, so the rows that end
    // the program just fill them in.
    struct Caso { const char* fila; int cultivo; bool termina; const char* fecha; bool partida; };
    // The crop text counts by the number it begins with: ' 3' and '3abc' both match 3, and NULL
    // matches 0. '3' against 5 and 'x' against 4 end the program.
    const Caso casos[] = {
        {"' 3', '5.3', '5.3', NULL, NULL, NULL, NULL, '1', '01/01'", 3, false, "01/01", false},
        {"'3', '5.3', '5.3', NULL, NULL, NULL, NULL, '1', '01/01'", 5, true, "", false},
        {"'3abc', '5.3', '5.3', NULL, NULL, NULL, NULL, '1', NULL", 3, false, "", true},
        {"NULL, '5.3', '5.3', NULL, NULL, NULL, NULL, '1', '15/09'", 0, false, "15/09", true},
        {"'x', '5.3', '5.3', NULL, NULL, NULL, NULL, '1', '01/01'", 4, true, "", false},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fila);
        // The counter gives each case its own file, c0.mdb to c4.mdb, so no case reads the row of
        // another.
        const QString ruta = BDVersion(entorno, QString("c%1.mdb").arg(n++), {c.fila});
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        gNumCultivo = c.cultivo;
        ui::GuionUI g;
        if (c.termina) g.Espera("MsgBox", "La base de datos no corresponde con el cultivo", "1");
        EXPECT_EQ(LeeTermina(bd), c.termina);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
        if (c.termina) {
            ASSERT_EQ(g.Mostrados().size(), 1);
            EXPECT_EQ(g.Mostrados()[0].texto, QStringLiteral("La base de datos no corresponde con el cultivo"));
            EXPECT_EQ(g.Mostrados()[0].estilo & 0x70, ui::vbCritical);
        } else {
            EXPECT_EQ(gFechaIniCamp, QString::fromUtf8(c.fecha));
            EXPECT_EQ(gCampaniaPartida, c.partida);
            EXPECT_EQ(gLastVers, QStringLiteral("5.3"));
        }
    }
}

TEST_F(VersionTest, EmptyVersionTablePassesOnlyForCropZero)
{
    const QString ruta = BDVersion(entorno, "vacia.mdb", {});
    BDatos bd;
    ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
    // Without a row the crop number counts as 0, just like the NULL in the previous test, so crop
    // 0 passes and crop 6 below is refused.
    gNumCultivo = 0;
    gLastVers = "5.3";
    {
        ui::GuionUI g;
        EXPECT_FALSE(LeeTermina(bd));
        EXPECT_TRUE(gLastVers.isEmpty());     // the main window ends the program on this
        EXPECT_TRUE(g.Mostrados().isEmpty());
    }
    gNumCultivo = 6;
    ui::GuionUI g;
    g.MsgBox("La base de datos no corresponde con el cultivo");
    EXPECT_TRUE(LeeTermina(bd));
}

TEST_F(VersionTest, UnreadableVersionTableResetsTheFolderAndLeavesNoVersion)
{
    const QString ruta = entorno.Ruta("otra.mdb");
    CreaBD(ruta, {"CREATE TABLE OTRA (A TEXT(5))"});   // a file without a version table
    // A folder other than the default, so that the last check can see LeeVersionBD put the default
    // back.
    SaveSetting(mdlConfig::kApp, gCultivo, "BDLocate", "/lejos/");
    BDatos bd;
    ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
    gLastVers = "5.3";
    ui::GuionUI g;
    g.Espera("MsgBox", "No se puede leer versión de datos. Puede que no sea una base de datos Ulvera, o que esté dañada", "1");
    // A failed read is not handled as a crop mismatch: the message is shown and the call returns,
    // leaving the emptied gLastVers as the sign of failure.
    EXPECT_FALSE(LeeTermina(bd));
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
    EXPECT_TRUE(gLastVers.isEmpty());
    EXPECT_EQ(GetSetting(mdlConfig::kApp, gCultivo, "BDLocate"), mdlArranque::CarpetaBDDefecto());
}

TEST_F(VersionTest, AuxiliaryVersionsLastRowCountsAndMissingOnesWarn)
{
    const QString ruta = entorno.Ruta("UCHorti.MDB");
    CreaBD(ruta, {TablaDeSerie("auxiliar.sql", "0_VERSIONES"),
                  "INSERT INTO 0_VERSIONES VALUES ('VERSLISTAS', '1.0')",
                  "INSERT INTO 0_VERSIONES VALUES ('LASTVERSBD', '5.3')",
                  "INSERT INTO 0_VERSIONES VALUES ('VERSLISTAS', '2.1')"});
    // Opens the small file straight into gBDAux, the connection that LeeValorVersion and
    // LeeVersionesAux read, without going through AbreBDAuxiliar.
    ASSERT_EQ(gBDAux().Abrir(ruta, mdlArranque::ClaveAuxiliar), 1);
    // VERSLISTAS has two rows, 1.0 and then 2.1, and the later one wins. An unknown name gives an
    // empty text, not an error.
    EXPECT_EQ(LeeValorVersion("VERSLISTAS"), QStringLiteral("2.1"));
    EXPECT_EQ(LeeValorVersion("LASTVERSBD"), QStringLiteral("5.3"));
    EXPECT_EQ(LeeValorVersion("NOHAY"), QString());
    EXPECT_EQ(LeeValorVersion("O'Brien"), QString());   // a quote is harmless

    {
        // VERSCUADEXP has no row yet, and that alone makes LeeVersionesAux warn and return 0.
        ui::GuionUI g;
        g.MsgBox("Error al leer versiones en base datos auxiliar: ");
        EXPECT_EQ(LeeVersionesAux(), 0);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
        ASSERT_EQ(g.Mostrados().size(), 1);
        EXPECT_TRUE(g.Mostrados()[0].texto.endsWith(
            "UCHorti.MDB\rPuede que esta base de datos esté dañada. Debe volver a realizar la última actualización"));
        // All three are read even when one is missing.
        EXPECT_EQ(gVersListas, QStringLiteral("2.1"));
        EXPECT_EQ(gLastVersBD, QStringLiteral("5.3"));
        EXPECT_TRUE(gVersCuadExp.isEmpty());
    }
    gBDAux().Ejecutar("INSERT INTO 0_VERSIONES VALUES ('VERSCUADEXP', '3')");
    ui::GuionUI g;
    EXPECT_EQ(LeeVersionesAux(), 1);
    EXPECT_EQ(gVersCuadExp, QStringLiteral("3"));
    // The fixture's TearDown does not close this shared connection, so the test does it.
    gBDAux().Cerrar();
}

TEST_F(VersionTest, CottonRecomputedFlagIsASettingOfTheCrop)
{
    EXPECT_FALSE(LeeBDActualizada());
    GuardaBDActualizada(true);
    EXPECT_TRUE(LeeBDActualizada());
    EXPECT_EQ(GetSetting(mdlConfig::kApp, gCultivo, "BDActualizada"), QStringLiteral("True"));
    // Horticolas has True stored at this point, so the False read here shows that the flag is kept
    // per crop.
    gCultivo = "Algodon";
    EXPECT_FALSE(LeeBDActualizada());
    // A stored text that is no boolean reads as false.
    SaveSetting(mdlConfig::kApp, gCultivo, "BDActualizada", "no es un valor");
    EXPECT_FALSE(LeeBDActualizada());
    GuardaBDActualizada(false);
    EXPECT_FALSE(LeeBDActualizada());
}
