// The climate store (stations, station-years, column catalogue) and the climate table
// upgrade run at every main-window load.
#include <gtest/gtest.h>

#include <QFile>

#include "SoporteTest.h"
#include "climate/mdlActClima.h"
#include "climate/mdlClima.h"
#include "core/BDatos.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

using namespace mdlVariables;

namespace {

// Every table's columns and sorted rows.
QMap<QString, QStringList> Volcado(BDatos& bd) { return VolcadoDe(bd); }

// Fixture for the climate tests. SetUp builds only the common database with the column catalogue;
// each test that needs climate data calls CreaDatos itself, because the starting layout and
// version mark are what varies.
class Clima : public ::testing::Test {
protected:
    // Declared before bd so that it is destroyed after it: members go in reverse order, and the
    // database file lives at a path this object hands out.
    EntornoPrueba entorno;
    BDatos bd;

    void SetUp() override
    {
        // Rows go in with NORDEN 2 before 1, so a catalogue read in insertion order would fail
        // CatalogoDeColumnas. NoExiste names a column DATOS never has, and VVieMed one that it
        // gains only with the reshaping.
        CreaBD(gBDComun(), entorno.Ruta("comun.mdb"),
               {TablaDeSerie("comun.sql", "X_CLIMA"),
                "INSERT INTO X_CLIMA (NORDEN, CodDato, DesDato, CODQOMA) VALUES (2, 'TempMin', 'Temperatura mínima', 'TMin')",
                "INSERT INTO X_CLIMA (NORDEN, CodDato, DesDato, CODQOMA) VALUES (1, 'TempMax', 'Temperatura máxima', 'TMax')",
                "INSERT INTO X_CLIMA (NORDEN, CodDato, DesDato, CODQOMA) VALUES (3, 'NoExiste', 'Columna que DATOS no tiene', 'X')",
                "INSERT INTO X_CLIMA (NORDEN, CodDato, DesDato, CODQOMA) VALUES (4, 'VVieMed', 'Viento medio', 'VVMed')"});
    }
    void TearDown() override
    {
        // Tests that loop have already closed bd by now, so this can be a second close. The common
        // database is reached through a global accessor and outlives the fixture, so it has to be
        // closed before the next SetUp creates it again.
        bd.Cerrar();
        gBDComun().Cerrar();
    }

    // A data database whose DATOS has the layout before 2.0 (NºHoras, wind in VVieMin), and whose
    // version table may lack the climate mark: both written by hand because the upgrade reads old layouts.
    void CreaDatos(const QVariant& actClima, bool conColumnaActClima = true)
    {
        // Day 0 is the row that cleaning deletes. Days 1 to 3 mix exact -99 values with near
        // misses (-99.5, -98), and day 2 has no wind, so a later count or Null can be traced to
        // one row.
        CreaBD(bd, entorno.Ruta("datos.mdb"),
               {QString("CREATE TABLE 0VERSION (sCULTIVO TEXT(5), LASTVERS TEXT(10)%1)")
                    .arg(conColumnaActClima ? ", ACTCLIMA TEXT(10)" : ""),
                TablaDeSerie("datos.sql", "ESTACIONES"), TablaDeSerie("datos.sql", "ESTACIONANIO"),
                "CREATE TABLE DATOS (CODESTAC TEXT(10), ANIO SHORT, DIAJUL SHORT, TempMax SINGLE, TempMin SINGLE, "
                "VVieMin SINGLE, NºHoras SINGLE, CONSTRAINT MiCampoRestringido PRIMARY KEY (CODESTAC, ANIO, DIAJUL))",
                "INSERT INTO DATOS (CODESTAC, ANIO, DIAJUL, TempMax, TempMin, VVieMin, NºHoras) VALUES ('SE01', 2010, 0, 1, 1, 1, 1)",
                "INSERT INTO DATOS (CODESTAC, ANIO, DIAJUL, TempMax, TempMin, VVieMin, NºHoras) VALUES ('SE01', 2010, 1, -99, -99.5, 3.5, 10)",
                "INSERT INTO DATOS (CODESTAC, ANIO, DIAJUL, TempMax, TempMin, VVieMin, NºHoras) VALUES ('SE01', 2010, 2, 20, -98, Null, 11)",
                "INSERT INTO DATOS (CODESTAC, ANIO, DIAJUL, TempMax, TempMin, VVieMin, NºHoras) VALUES ('SE01', 2010, 3, 21, -99, 2, 12)"});
        if (conColumnaActClima)
            bd.Ejecutar("INSERT INTO 0VERSION (sCULTIVO, LASTVERS, ACTCLIMA) VALUES ('10', '5.3', " +
                        mdlSQL::Literal(actClima) + ")");
        else
            bd.Ejecutar("INSERT INTO 0VERSION (sCULTIVO, LASTVERS) VALUES ('10', '5.3')");
    }
    // One load: the version row read, then the climate upgrade.
    int Arranca()
    {
        // The mark is read from the database on every call, so a second Arranca depends on what
        // the first one stored, not on what it left in gActClima. A result of "-1" is turned into
        // an empty mark.
        const QString v = mdlFunciones::LeeDatoVersion(bd, "ACTCLIMA");
        gActClima = v == "-1" ? QString() : v;
        return mdlActClima::ActualizaClima(bd);
    }
    QString Uno(const QString& sql)
    {
        // Returns the first column of the first row as text. No row and a Null value get different
        // markers, so an expected "<null>" also proves that the row is still there.
        Recordset rs = bd.AbreStatic(sql);
        if (rs.Eof()) return "<ninguno>";
        const QVariant v = rs[0].Value();
        return v.isNull() ? QStringLiteral("<null>") : mdlValores::CStr(v);
    }
};

TEST_F(Clima, ReformaSoloPorDebajoDe20)
{
    // The mark has to be compared as a number: as text, "10" would sort before "2.0" and trigger a
    // reshaping. Empty, Null and non-numeric marks count as below 2.0.
    struct Caso {
        QVariant actClima;
        int resultado;
    } casos[] = {{"2.0", 0}, {"2", 0},   {"2.5", 0}, {"10", 0},  {"", 1},
                 {QVariant(), 1}, {"1.0", 1}, {"1.9", 1}, {"abc", 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE("ACTCLIMA " + c.actClima.toString().toStdString());
        CreaDatos(c.actClima);
        ui::GuionUI guion;
        EXPECT_EQ(Arranca(), c.resultado);
        EXPECT_TRUE(guion.Errores().isEmpty());
        // cleaning runs whatever the layout
        EXPECT_EQ(Uno("SELECT COUNT(*) AS N FROM DATOS WHERE DIAJUL = 0"), "0");
        EXPECT_EQ(Uno("SELECT TempMax FROM DATOS WHERE DIAJUL = 1"), "<null>");
        // ETo is missing from the layout CreaDatos writes, so an empty type shows that the table
        // was not reshaped.
        EXPECT_EQ(bd.TipoCampo("DATOS", "ETo"), c.resultado ? "SINGLE" : "");
        if (c.resultado) {
            EXPECT_EQ(mdlFunciones::LeeDatoVersion(bd, "ACTCLIMA"), "2.0");
            EXPECT_EQ(gActClima, "2.0");
        }
        // The next pass creates datos.mdb at the same path, so the file is closed and then removed
        // first.
        bd.Cerrar();
        QFile::remove(entorno.Ruta("datos.mdb"));
    }
}

TEST_F(Clima, LimpiezaYReformaDeLaTabla)
{
    CreaDatos("1.0");
    ui::GuionUI guion;
    EXPECT_EQ(Arranca(), 1);
    EXPECT_TRUE(guion.Errores().isEmpty());
    // -99 exactly becomes Null; -99.5 and -98 stay; the missing catalogue column does not
    // stop the other columns.
    EXPECT_EQ(Uno("SELECT TempMax FROM DATOS WHERE DIAJUL = 1"), "<null>");
    EXPECT_EQ(Uno("SELECT TempMin FROM DATOS WHERE DIAJUL = 1"), "-99,5");
    EXPECT_EQ(Uno("SELECT TempMin FROM DATOS WHERE DIAJUL = 2"), "-98");
    EXPECT_EQ(Uno("SELECT TempMin FROM DATOS WHERE DIAJUL = 3"), "<null>");
    // Layout 2.0: the wind moved to VVieMed, NºHoras gone, the new columns in order.
    EXPECT_EQ(Uno("SELECT VVieMed FROM DATOS WHERE DIAJUL = 1"), "3,5");
    EXPECT_EQ(Uno("SELECT VVieMed FROM DATOS WHERE DIAJUL = 3"), "2");
    // VVieMin stays as a column but is emptied once its values have moved to VVieMed.
    EXPECT_EQ(Uno("SELECT COUNT(*) AS N FROM DATOS WHERE VVieMin Is Not Null"), "0");
    EXPECT_EQ(bd.Campos("DATOS").join(","),
              "CODESTAC,ANIO,DIAJUL,TempMax,TempMin,VVieMin,VVieMed,DirViento,TSueloMax,TSueloMin,TSueloMed,ETo,"
              "Min_tb0,Min_tb7,Min_ts30,Min_lluvia,Min_vVs50,Min_VC1,Min_VC2,Min_VC3,Min_VC4");
}

TEST_F(Clima, SegundaCargaNoCambiaNada)
{
    // With no ACTCLIMA column at the start, the second load can return 0 only if the first left
    // the mark where LeeDatoVersion finds it.
    for (bool conColumna : {true, false}) {
        SCOPED_TRACE(conColumna ? "con ACTCLIMA" : "sin columna ACTCLIMA");
        CreaDatos(QVariant(), conColumna);
        EXPECT_EQ(Arranca(), 1);
        const auto antes = Volcado(bd);
        EXPECT_EQ(Arranca(), 0);
        EXPECT_EQ(Volcado(bd), antes);
        EXPECT_EQ(Uno("SELECT VVieMed FROM DATOS WHERE DIAJUL = 1"), "3,5");
        bd.Cerrar();
        QFile::remove(entorno.Ruta("datos.mdb"));
    }
}

TEST_F(Clima, ReformaRepetidaNoPierdeElViento)
{
    // A database reshaped before whose layout value was lost.
    CreaDatos("2.0");
    // With mark 2.0 this load only cleans, so DATOS keeps its old columns and the next statements
    // set up the half-known state by hand.
    EXPECT_EQ(Arranca(), 0);
    bd.Ejecutar("ALTER TABLE DATOS ADD COLUMN VVieMed SINGLE");
    bd.Ejecutar("UPDATE DATOS SET VVieMed = 4, VVieMin = Null");
    bd.Ejecutar("UPDATE 0VERSION SET ACTCLIMA = Null");
    EXPECT_EQ(Arranca(), 1);
    // Copying the now Null VVieMin over VVieMed again would wipe the 4s, and MIN, which skips
    // Nulls, would then give "<null>".
    EXPECT_EQ(Uno("SELECT MIN(VVieMed) AS V FROM DATOS"), "4");
}

TEST_F(Clima, SinTablaDeDatosSeAvisa)
{
    CreaDatos("2.0");
    bd.Ejecutar("DROP TABLE DATOS");
    ui::GuionUI guion;
    guion.MsgBox("Error al actualizar la tabla de datos climáticos");
    EXPECT_EQ(Arranca(), -1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(Clima, EstacionesYAnios)
{
    CreaDatos("2.0");
    using mdlClima::GuardaEstacion;
    EXPECT_EQ(GuardaEstacion(bd, "ESTACIONES", "41", "SE01", "Sevilla", 0), 1);
    // The station code alone decides here: a different province and name neither add a row nor
    // change the stored one.
    EXPECT_EQ(GuardaEstacion(bd, "ESTACIONES", "14", "SE01", "Otra", 0), 0);
    EXPECT_EQ(Uno("SELECT CodProvincia & '/' & DesEstac FROM ESTACIONES"), "41/Sevilla");
    EXPECT_EQ(GuardaEstacion(bd, "ESTACIONANIO", "41", "SE01", "", 2010), 1);
    EXPECT_EQ(GuardaEstacion(bd, "ESTACIONANIO", "", "SE01", "", 2010), 0);
    // Station-years are told apart by year as well, so the same station with 1111 is a new row.
    EXPECT_EQ(GuardaEstacion(bd, "ESTACIONANIO", "", "SE01", "", 1111), 1);
    EXPECT_THROW(GuardaEstacion(bd, "NO_EXISTE", "", "SE01", "", 1), ErrorBD);

    mdlClima::EliminaEstacionAnio(bd, "DATOS", "SE01", 2009);   // nothing to delete
    // All four rows remain, day 0 included, because this test never runs Arranca and so nothing
    // was cleaned.
    EXPECT_EQ(Uno("SELECT COUNT(*) AS N FROM DATOS"), "4");
    mdlClima::EliminaEstacionAnio(bd, "DATOS", "SE01", 2010);
    mdlClima::EliminaEstacionAnio(bd, "ESTACIONANIO", "SE01", 2010);
    EXPECT_EQ(Uno("SELECT COUNT(*) AS N FROM DATOS"), "0");
    EXPECT_EQ(Uno("SELECT Anio FROM ESTACIONANIO"), "1111");
    // a quote in a code does not break the statement
    mdlClima::EliminaEstacionAnio(bd, "DATOS", "O'X", 2010);
}

TEST_F(Clima, CatalogoDeColumnas)
{
    EXPECT_EQ(mdlClima::LeeTiposClima(), 4);
    // Entries start at index 1, so four catalogue rows give five elements. NoExiste is counted
    // too, since the catalogue is not checked against DATOS.
    ASSERT_EQ(mdlClima::gCodDatosClima.size(), 5u);
    EXPECT_EQ(mdlClima::gCodDatosClima[1], "TempMax");
    EXPECT_EQ(mdlClima::gDesDatosClima[2], "Temperatura mínima");

    gBDComun().Ejecutar("DELETE * FROM X_CLIMA WHERE NORDEN > 1");
    EXPECT_EQ(mdlClima::LeeTiposClima(), 1);
    gBDComun().Ejecutar("DELETE * FROM X_CLIMA");
    ui::GuionUI guion;
    guion.MsgBox("Error al leer Tipo Datos");
    EXPECT_EQ(mdlClima::LeeTiposClima(), 0);
    EXPECT_TRUE(guion.Errores().isEmpty());
    EXPECT_EQ(guion.Mostrados().value(0).estilo, ui::vbExclamation);
    // Two elements are slot 0 plus the single row of the previous read; an empty catalogue warns
    // and returns 0 without clearing the lists.
    EXPECT_EQ(mdlClima::gCodDatosClima.size(), 2u);   // kept as they were
}
}
