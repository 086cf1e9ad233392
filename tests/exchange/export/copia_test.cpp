// Copy of marked parcel-campaigns, of whole or filtered tables, of the reference lists and
// of the climate tables between a throw-away source database and a copy of the shipped
// template of the vegetables crop.
#include <gtest/gtest.h>

#include <QFile>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlSQL.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "exchange/export/mdlAct2CampCopia.h"
#include "exchange/export/mdlExpImp.h"

using namespace mdlVariables;

namespace {

// Rows of a query, each as its columns joined with '|', sorted.
QStringList Filas(BDatos& bd, const QString& sql) { return FilasOrdenadasDe(bd, sql); }

// A new parcel row with its province-municipality-parcel key.
QString Parcela(const QString& parc, int anio, bool marca, const QString& dato1, const QString& extra = QString())
{
    // The extra text is cut at its first '=': the left part extends the column list and the right
    // part the value list, so "DATO2, DATO4='de destino', 'cuatro'" sets DATO2 to 'de destino' and
    // DATO4 to 'cuatro'. Both sides need the same number of entries in the same order, with the
    // SQL quotes already in place. MARCA2 gets 7 in marked and unmarked rows alike, so a copy that
    // carried it or chose parcels by it would show.
    return QString("INSERT INTO D_PARCELAS (TIPOPARC, CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, "
                   "VERSIONDAT, TERMCATAS, MARCA, MARCA2, DATO1%1) VALUES ('P', '04-013-%2', '04', '013', '%2', %3, "
                   "'5.3', '013', %4, 7, %5%6)")
        .arg(extra.isEmpty() ? QString() : ", " + extra.section('=', 0, 0), parc, QString::number(anio),
             marca ? "True" : "False", mdlSQL::Texto(dato1),
             extra.isEmpty() ? QString() : ", " + extra.section('=', 1));
}

// The last argument goes into the SQL unquoted, so it must be a numeric literal such as "1.5".
// DATO4 is filled because it lies above the sampling count of 3 set in SetUp, which lets a test
// see that it stays behind. Of the day columns only DIAJES varies, and the tests tell records of
// one parcel-campaign apart by it.
QString Muestreo(const QString& parc, int campania, int diaJes, const QString& dato1)
{
    return QString("INSERT INTO D_MUESTREOS (CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, ANIO, DIAJUL, "
                   "DIAJES, DIAJUT, DIAORD, DIAOR2, TIPOMUESTREO, DATO1, DATO2, DATO4) VALUES ('04-013-%1', '04', "
                   "'013', '%1', %2, %2, 10, %3, 40000, 10, 10, 'PLAGAS', %4, 2, 4)")
        .arg(parc, QString::number(campania), QString::number(diaJes), dato1);
}

// Here the datum is quoted as text, unlike in Muestreo. DATOCLAVE and DATO4 are written as empty
// strings rather than Null, so that a test can tell a kept empty text from a column never written,
// and DATO5 lies just above the count of 4 set in SetUp.
QString Opc(const QString& parc, int campania, int diaJes, const QString& dato1)
{
    return QString("INSERT INTO D_OPC (CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, ANIO, DIAJUL, DIAJES, "
                   "DIAJUT, DIAORD, DIAOR2, TIPOMUESTREO, DATOCLAVE, DATO1, DATO4, DATO5) VALUES ('04-013-%1', '04', "
                   "'013', '%1', %2, %2, 10, %3, 40000, 10, 10, 'RIEGO', '', %4, '', 'cinco')")
        .arg(parc, QString::number(campania), QString::number(diaJes), mdlSQL::Texto(dato1));
}

// All four data columns are filled with distinct texts, so a value landing in the wrong column
// would be noticed.
QString Analisis(const QString& parc, int campania, int diaJes)
{
    return QString("INSERT INTO D_ANALISIS (CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, ANIO, DIAJUL, "
                   "DIAJES, DIAJUT, DIAORD, DIAOR2, TIPOMUESTREO, DATOB1, DATOB12, DATOV25, DATOT25) VALUES "
                   "('04-013-%1', '04', '013', '%1', %2, %2, 10, %3, 40000, 10, 10, 'SUELO', 'M1', 'b12', 'v25', "
                   "'t25')")
        .arg(parc, QString::number(campania), QString::number(diaJes));
}

// Without a column list the values must follow the column order of the table itself. The tests
// read the year back as AÑOC, the last argument as RECINTO, and 1.5 and 1.25 as SUPERFTotal and
// SUPERFPI.
QString Recinto(const QString& parc, int anio, const QString& recinto)
{
    return QString("INSERT INTO zRELPARCELAS_SIG2 VALUES ('04-013-%1', %2, '04', '013', '005', '00123', '%3', '-', "
                   "1.5, 1.25)")
        .arg(parc, QString::number(anio), recinto);
}

// Gives each test a source and a target database, both new copies of the same template, so a test
// can insert and delete rows without affecting the next one. The template may bring rows of its
// own in some tables; tests that use those either empty them first or look for values they
// inserted themselves.
class Copia : public ::testing::Test {
protected:
    // Declared before the databases so that it is destroyed after them, as their files are at
    // paths it hands out.
    EntornoPrueba entorno{true};
    BDatos origen, destino;

    void SetUp() override
    {
        // The copy reads these globals, so they must be set before any call to it. The three
        // counts are low on purpose: DATO6 of a parcel, DATO4 of a sampling and DATO5 of a D_OPC
        // record each lie above their limit. The 18 makes DATO18 the parcel datum that names the
        // notebook.
        gCultivo = "Horticolas";
        gNumDatosParcela = 5;
        gMaxDatosMuestreo = 3;
        gMaxDatosOpc = 4;
        gNumDatoCuaderno = 18;
        // A fatal failure here, when GoogleTest itself calls SetUp, skips the test body but still
        // runs TearDown.
        ASSERT_EQ(Plantilla(origen, "origen.mdb"), 1);
        ASSERT_EQ(Plantilla(destino, "destino.mdb"), 1);
    }
    // One test also calls this by hand to start again within its loop, so it has to leave both
    // files closed and ready to be deleted.
    void TearDown() override
    {
        origen.Cerrar();
        destino.Cerrar();
    }

    // A copy of the crop's empty template, opened.
    int Plantilla(BDatos& bd, const QString& nombre)
    {
        const QString ruta = entorno.Ruta(nombre);
        // QFile::copy does not overwrite: if the file already exists it returns false, this
        // returns 0 and the assertion in SetUp fails. Whoever calls SetUp a second time must
        // remove both files first.
        if (!QFile::copy(entorno.CarpetaPrograma() + "/ULVHorti4.MDB", ruta)) return 0;
        // The copy takes over the permissions of the template, so a read-only template would give
        // a database that cannot be written.
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        return bd.Abrir(ruta, QString());
    }

    // Statements run in list order, so DELETEs placed first clear a table before the INSERTs that
    // follow them.
    static void Ejecuta(BDatos& bd, const QStringList& sentencias)
    {
        for (const QString& s : sentencias) bd.Ejecutar(s);
    }

    // Rows come back sorted as text, so expected lists are written in that order and not in order
    // of insertion. A Null reads as <null>, an empty text as nothing between two bars, and a
    // Yes/No column as -1 or 0.
    QStringList Registros(BDatos& bd, const QString& tabla, const QString& columnas)
    {
        return Filas(bd, "SELECT " + columnas + " FROM " + tabla);
    }
};

// ---------------------------------------------------------------------------------------
// Marked-parcel copy

TEST_F(Copia, SinParcelasMarcadasNoCopiaNiBorraNada)
{
    // Each side holds a kind of record the other lacks: a sampling copied by mistake would appear
    // in the target, and a deletion by mistake would lose its "D" row. Both replace choices can
    // share one target because neither may change it.
    Ejecuta(origen, {Parcela("P1", 2012, false, "Origen"), Muestreo("P1", 2012, 2012100, "1")});
    Ejecuta(destino, {Parcela("P1", 2012, false, "Destino"), Opc("P1", 2012, 2012100, "D")});
    for (bool reemplazar : {true, false}) {
        mdlExpImp::CopiaParcelasMarcadas(origen, destino, reemplazar, "EI");
        EXPECT_EQ(Registros(destino, "D_PARCELAS", "CODPARCELA, DATO1"), QStringList{"P1|Destino"});
        EXPECT_EQ(Registros(destino, "D_OPC", "DATO1"), QStringList{"D"});
        EXPECT_TRUE(Registros(destino, "D_MUESTREOS", "DATO1").isEmpty());
    }
}

// A parcel-campaign the target lacks arrives with every record, whatever the replace choice;
// unmarked parcels and other campaigns of the marked parcel stay behind.
TEST_F(Copia, ParcelaNuevaLlegaConSusRegistros)
{
    for (bool reemplazar : {true, false}) {
        SCOPED_TRACE(reemplazar);
        // GoogleTest has already run SetUp, so even the first pass closes and rebuilds. The order
        // matters: close, delete the files, then copy the template again. Without new files the
        // second pass would find the parcel already in the target and no longer test a new one.
        TearDown();
        QFile::remove(entorno.Ruta("origen.mdb"));
        QFile::remove(entorno.Ruta("destino.mdb"));
        SetUp();
        // The extra text is split at its only '=', so the four columns pair with the four values
        // by position: DATO2 'dos', DATO3 three blanks, DATO5 'cinco' and DATO6 'seis'. It does
        // not mean that DATO6 is 'dos'. The apostrophe in the name checks that texts are escaped
        // on their way through the copy.
        Ejecuta(origen,
                {Parcela("P1", 2012, true, "Huerta O'Brien", "DATO2, DATO3, DATO5, DATO6='dos', '   ', 'cinco', 'seis'"),
                 Parcela("P1", 2011, false, "Año anterior"), Parcela("P2", 2012, false, "Sin marca"),
                 Muestreo("P1", 2012, 2012100, "1.5"), Muestreo("P1", 2011, 2011100, "9"),
                 Muestreo("P2", 2012, 2012100, "8"), Opc("P1", 2012, 2012100, "Goteo"), Opc("P1", 2012, 2012101, ""),
                 Opc("P1", 2011, 2011100, "Viejo"), Analisis("P1", 2012, 2012120), Recinto("P1", 2012, "1"),
                 Recinto("P1", 2011, "2"), Recinto("P2", 2012, "3")});
        mdlExpImp::CopiaParcelasMarcadas(origen, destino, reemplazar, "EI");

        // Parcel row: fixed columns and data up to the parcel-sheet count; a blank datum,
        // a datum above the count and the second mark are not carried.
        EXPECT_EQ(Registros(destino, "D_PARCELAS",
                            "TIPOPARC, CODIGOPT, ANIO, VERSIONDAT, TERMCATAS, MARCA, MARCA2, DATO1, DATO2, DATO3, "
                            "DATO5, DATO6"),
                  QStringList{"P|04-013-P1|2012|5.3|013|-1|<null>|Huerta O'Brien|dos|<null>|cinco|<null>"});
        // Records: every listed column as the source holds it (an empty text stays empty),
        // numbered data above the counts left as a new row has them.
        EXPECT_EQ(Registros(destino, "D_MUESTREOS", "CAMPAÑA, DIAJES, DIAJUT, TIPOMUESTREO, DATO1, DATO2, DATO4"),
                  QStringList{"2012|2012100|40000|PLAGAS|1.5|2|<null>"});
        // In the second row DATOCLAVE, DATO1 and DATO4 are all empty texts, hence the four bars in
        // a row, while DATO5 is Null because it lies above the count of 4.
        EXPECT_EQ(Registros(destino, "D_OPC", "CAMPAÑA, DIAJES, DATOCLAVE, DATO1, DATO4, DATO5"),
                  (QStringList{"2012|2012100||Goteo||<null>", "2012|2012101||||<null>"}));
        // The numbers in these column names go beyond every count set in SetUp, yet all four
        // values arrive: those limits do not apply to analyses.
        EXPECT_EQ(Registros(destino, "D_ANALISIS", "DIAJES, DATOB1, DATOB12, DATOV25, DATOT25"),
                  QStringList{"2012120|M1|b12|v25|t25"});
        EXPECT_EQ(Registros(destino, "zRELPARCELAS_SIG2", "CODIGOPT, AÑOC, RECINTO, SUPERFTotal, SUPERFPI"),
                  QStringList{"04-013-P1|2012|1|1.5|1.25"});
    }
}

// The target already holds the parcel-campaign with records of its own, and the same parcel
// in another campaign.
class CopiaSobreExistente : public Copia {
protected:
    // The base SetUp has to come first, since it opens the databases filled here. Each side has
    // dates of its own besides the shared 2012100: 2012200 and 2012300 exist just in the source,
    // 2012150 and 2012250 just in the target. The 2011 rows of the target must survive either
    // replace choice, and the texts say which side a row came from.
    void SetUp() override
    {
        Copia::SetUp();
        Ejecuta(origen, {Parcela("P1", 2012, true, "Nueva", "DATO2='de origen'"),
                         Muestreo("P1", 2012, 2012100, "1"), Muestreo("P1", 2012, 2012200, "2"),
                         Opc("P1", 2012, 2012100, "origen 100"), Opc("P1", 2012, 2012300, "origen 300"),
                         Analisis("P1", 2012, 2012120), Recinto("P1", 2012, "1")});
        Ejecuta(destino, {Parcela("P1", 2012, false, "Vieja", "DATO2, DATO4='de destino', 'cuatro'"),
                          Parcela("P1", 2011, false, "Otra campaña"), Muestreo("P1", 2012, 2012100, "7"),
                          Muestreo("P1", 2012, 2012150, "8"), Opc("P1", 2012, 2012100, "destino 100"),
                          Opc("P1", 2012, 2012250, "destino 250"), Opc("P1", 2011, 2011100, "2011"),
                          Recinto("P1", 2012, "9"), Recinto("P1", 2011, "8"), Analisis("P1", 2011, 2011120)});
    }
};

TEST_F(CopiaSobreExistente, ReemplazarDejaExactamenteLoDelOrigen)
{
    mdlExpImp::CopiaParcelasMarcadas(origen, destino, true, "EI");
    // The 2012 row is replaced as a whole, not merged: 'cuatro' disappears although the source has
    // nothing in DATO4, and the mark comes over as -1. The 2011 row stays as it was.
    EXPECT_EQ(Registros(destino, "D_PARCELAS", "ANIO, MARCA, DATO1, DATO2, DATO4"),
              (QStringList{"2011|0|Otra campaña|<null>|<null>", "2012|-1|Nueva|de origen|<null>"}));
    // The target's samplings 7 (2012100) and 8 (2012150) are both gone: replacing also removes
    // dates the source does not have.
    EXPECT_EQ(Registros(destino, "D_MUESTREOS", "CAMPAÑA, DIAJES, DATO1"),
              (QStringList{"2012|2012100|1", "2012|2012200|2"}));
    EXPECT_EQ(Registros(destino, "D_OPC", "CAMPAÑA, DIAJES, DATO1"),
              (QStringList{"2011|2011100|2011", "2012|2012100|origen 100", "2012|2012300|origen 300"}));
    EXPECT_EQ(Registros(destino, "D_ANALISIS", "CAMPAÑA, DIAJES"), (QStringList{"2011|2011120", "2012|2012120"}));
    EXPECT_EQ(Registros(destino, "zRELPARCELAS_SIG2", "AÑOC, RECINTO"), (QStringList{"2011|8", "2012|1"}));
}

TEST_F(CopiaSobreExistente, SinReemplazarSoloAnadeLasFechasNuevas)
{
    mdlExpImp::CopiaParcelasMarcadas(origen, destino, false, "EI");
    // The parcel row is the source's, data the source leaves blank included.
    EXPECT_EQ(Registros(destino, "D_PARCELAS", "ANIO, DATO1, DATO2, DATO4"),
              (QStringList{"2011|Otra campaña|<null>|<null>", "2012|Nueva|de origen|<null>"}));
    // On the shared date 2012100 the target keeps its 7 and the source's 1 is dropped; 2012150
    // stays and 2012200 is added.
    EXPECT_EQ(Registros(destino, "D_MUESTREOS", "CAMPAÑA, DIAJES, DATO1"),
              (QStringList{"2012|2012100|7", "2012|2012150|8", "2012|2012200|2"}));
    EXPECT_EQ(Registros(destino, "D_OPC", "CAMPAÑA, DIAJES, DATO1"),
              (QStringList{"2011|2011100|2011", "2012|2012100|destino 100", "2012|2012250|destino 250",
                           "2012|2012300|origen 300"}));
    // These rows carry no DIAJES. Enclosures 1 and 9 differ in RECINTO, so both remain for 2012.
    EXPECT_EQ(Registros(destino, "zRELPARCELAS_SIG2", "AÑOC, RECINTO"), (QStringList{"2011|8", "2012|1", "2012|9"}));
}

// A source whose columns stand in another order, with a column the target lacks and values
// the target's columns refuse (a text longer than the column, a text in a numeric column):
// those columns are left out and the rows are still saved.
TEST_F(Copia, ColumnasPorNombreYValoresQueElDestinoRechaza)
{
    // Sixty characters fit the source's TEXT(100) but not the target's DATO2, so P8 must arrive
    // with that datum Null and the rest of its row intact.
    const QString largo(60, 'x');
    BDatos otro;
    // The inserts give no column list, so their values follow the order of each CREATE TABLE. This
    // source has no D_OPC, D_ANALISIS or zRELPARCELAS_SIG2, so the marked-parcel copy must also
    // cope with record tables that do not exist.
    CreaBD(otro, entorno.Ruta("otro.mdb"),
           {"CREATE TABLE D_PARCELAS (DATO2 TEXT(100), DATO1 TEXT(50), EXTRA TEXT(10), ANIO SHORT, CODPARCELA TEXT(25), "
            "CODTERMINO TEXT(3), CODPROVINCIA TEXT(2), CODIGOPT TEXT(35), MARCA YESNO, DATO3 TEXT(50))",
            "INSERT INTO D_PARCELAS VALUES ('dos', 'uno', 'x', 2012, 'P9', '013', '04', '04-013-P9', True, 'tres')",
            "INSERT INTO D_PARCELAS VALUES ('" + largo + "', 'uno', 'x', 2012, 'P8', '013', '04', '04-013-P8', True, 'tres')",
            "CREATE TABLE D_MUESTREOS (CODIGOPT TEXT(35), CODPROVINCIA TEXT(2), CODTERMINO TEXT(3), CODPARCELA TEXT(25), "
            "CAMPAÑA SHORT, DIAJES LONG, TIPOMUESTREO TEXT(10), DATO1 TEXT(10), DATO2 TEXT(10))",
            "INSERT INTO D_MUESTREOS VALUES ('04-013-P9', '04', '013', 'P9', 2012, 2012100, 'PLAGAS', 'mucho', '2,5')",
            "CREATE TABLE D_AGENDA (CODIGO TEXT(255), TIPODATO SHORT, DATO1 TEXT(200), DATO2 TEXT(10))",
            "INSERT INTO D_AGENDA VALUES ('Ana', 1, '" + QString(150, 'a') + "', 'dos')"});
    mdlExpImp::CopiaParcelasMarcadas(otro, destino, true, "EI");
    mdlExpImp::CopiaTabla(otro, destino, "D_AGENDA", "", "", 0);
    otro.Cerrar();
    EXPECT_EQ(Registros(destino, "D_PARCELAS", "CODIGOPT, CODPARCELA, ANIO, TIPOPARC, MARCA, DATO1, DATO2, DATO3"),
              (QStringList{"04-013-P8|P8|2012|<null>|-1|uno|<null>|tres", "04-013-P9|P9|2012|<null>|-1|uno|dos|tres"}));
    // The text 'mucho' cannot become a number and leaves DATO1 Null, while '2,5' with a decimal
    // comma arrives as 2.5.
    EXPECT_EQ(Registros(destino, "D_MUESTREOS", "CODIGOPT, DIAJES, DATO1, DATO2"),
              QStringList{"04-013-P9|2012100|<null>|2.5"});
    EXPECT_EQ(Registros(destino, "D_AGENDA", "CODIGO, TIPODATO, DATO1, DATO2"), QStringList{"Ana|1|<null>|dos"});
}

// ---------------------------------------------------------------------------------------
// Table copy

TEST_F(Copia, CopiaTablaTextoVacioEsNuloYBlancoSeConserva)
{
    // Unlike the records of the marked-parcel copy, where an empty text stays empty, this copy
    // turns '' into Null. A single blank is not treated as empty.
    Ejecuta(origen, {"INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1, DATO2, DATO3) VALUES ('Ana', 1, '', ' ', Null)"});
    mdlExpImp::CopiaTabla(origen, destino, "D_AGENDA", "", "", 0);
    // The brackets make the blank visible. The & operator treats Null as an empty text, so a lost
    // blank would read [] instead of [ ].
    EXPECT_EQ(Registros(destino, "D_AGENDA", "CODIGO, TIPODATO, DATO1, '[' & DATO2 & ']', DATO3"),
              QStringList{"Ana|1|<null>|[ ]|<null>"});
}

TEST_F(Copia, CopiaTablaFiltrada)
{
    // A filter is a column with two possible values: the text is compared when it is not empty,
    // otherwise the number. An empty column name means no filter, whatever the two values hold, as
    // the last case shows with 'A' and 2011.
    struct Caso {
        const char* campo;
        const char* valor;
        int valorNum;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"ANIO", "", 2012, {"B|2012", "C|2012"}},
        {"ANIO", "", 2011, {"A|2011"}},
        {"CODIGO", "O'Neill", 0, {"O'Neill|2013"}},
        {"CODIGO", "", 0, {}},          // text column compared with the number 0: no row
        {"", "A", 2011, {"A|2011", "B|2012", "C|2012", "O'Neill|2013"}},
    };
    Ejecuta(origen, {"INSERT INTO D_CUADERNOS (CODIGO, ANIO) VALUES ('A', 2011)",
                     "INSERT INTO D_CUADERNOS (CODIGO, ANIO) VALUES ('B', 2012)",
                     "INSERT INTO D_CUADERNOS (CODIGO, ANIO) VALUES ('C', 2012)",
                     "INSERT INTO D_CUADERNOS (CODIGO, ANIO) VALUES ('O''Neill', 2013)"});
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 '%2' %3").arg(c.campo, c.valor).arg(c.valorNum).toStdString());
        // The copy leaves rows already in the target alone, so those of the previous case would
        // otherwise be counted in this one.
        destino.Ejecutar("DELETE * FROM D_CUADERNOS");
        mdlExpImp::CopiaTabla(origen, destino, "D_CUADERNOS", c.campo, c.valor, c.valorNum);
        EXPECT_EQ(Registros(destino, "D_CUADERNOS", "CODIGO, ANIO"), c.esperado);
    }
}

TEST_F(Copia, CopiaTablaNoCambiaFilasYaPresentes)
{
    Ejecuta(origen, {"INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1) VALUES ('Ana', 1, 'del origen')",
                     "INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1) VALUES ('Luis', 1, 'nuevo')"});
    // Both Ana rows agree in CODIGO and TIPODATO and differ in DATO1, so the test shows that the
    // target's row wins and that Luis is still added after it.
    Ejecuta(destino, {"INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1) VALUES ('Ana', 1, 'del destino')"});
    mdlExpImp::CopiaTabla(origen, destino, "D_AGENDA", "", "", 0);
    EXPECT_EQ(Registros(destino, "D_AGENDA", "CODIGO, DATO1"), (QStringList{"Ana|del destino", "Luis|nuevo"}));
}

TEST_F(Copia, CopiaTablaDeTablaQueFaltaNoHaceNada)
{
    // First a table missing from the source, then a filter on a column that D_CUADERNOS does not
    // have. Both calls must return normally, as GoogleTest reports an exception as a failure.
    origen.EliminaTabla("D_AGENDA");
    mdlExpImp::CopiaTabla(origen, destino, "D_AGENDA", "", "", 0);
    mdlExpImp::CopiaTabla(origen, destino, "D_CUADERNOS", "NOEXISTE", "x", 0);
    EXPECT_TRUE(Registros(destino, "D_AGENDA", "CODIGO").isEmpty());
}

// The notebooks of the marked parcels: once each, whatever the number of parcels naming them.
TEST_F(Copia, CuadernosDeLasParcelasMarcadas)
{
    // P1 and P2 share CE-1, which must arrive once. CE-2 belongs to an unmarked parcel, P4 names
    // no notebook, and P5 names CE-9, which has no row in D_CUADERNOS; none of these may add a
    // row.
    Ejecuta(origen, {Parcela("P1", 2012, true, "Uno", "DATO18='CE-1'"), Parcela("P2", 2012, true, "Dos", "DATO18='CE-1'"),
                     Parcela("P3", 2012, false, "Tres", "DATO18='CE-2'"), Parcela("P4", 2012, true, "Cuatro"),
                     Parcela("P5", 2012, true, "Cinco", "DATO18='CE-9'"),
                     "INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO1) VALUES ('CE-1', 2012, 'primero')",
                     "INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO1) VALUES ('CE-2', 2012, 'segundo')"});
    // "CUADERNOS" is not a column here but a special filter: it takes the codes found in the
    // notebook datum of the source's marked parcels, DATO18 in this fixture.
    mdlExpImp::CopiaTabla(origen, destino, "D_CUADERNOS", "CUADERNOS", "", 0);
    EXPECT_EQ(Registros(destino, "D_CUADERNOS", "CODIGO, DATO1"), QStringList{"CE-1|primero"});
}

// ---------------------------------------------------------------------------------------
// Lists and climate

TEST_F(Copia, CopiaClimaPorAnio)
{
    // The three tables are emptied first so that the expected lists are complete whatever the
    // template holds. AL02 has neither years nor data, which shows below that stations are copied
    // regardless of the year asked for.
    Ejecuta(origen, {"DELETE * FROM ESTACIONES", "DELETE * FROM ESTACIONANIO", "DELETE * FROM DATOS",
                     "INSERT INTO ESTACIONES VALUES ('04', 'AL01', 'Almería')",
                     "INSERT INTO ESTACIONES VALUES ('04', 'AL02', 'Níjar')",
                     "INSERT INTO ESTACIONANIO VALUES ('AL01', 2011)", "INSERT INTO ESTACIONANIO VALUES ('AL01', 2012)",
                     "INSERT INTO ESTACIONANIO VALUES ('AL01', 1111)",
                     "INSERT INTO DATOS (CODESTAC, ANIO, DIAJUL, TempMax) VALUES ('AL01', 2011, 1, 11)",
                     "INSERT INTO DATOS (CODESTAC, ANIO, DIAJUL, TempMax, TempMin) VALUES ('AL01', 2012, 1, 12.5, -1)",
                     "INSERT INTO DATOS (CODESTAC, ANIO, DIAJUL, TempMax) VALUES ('AL01', 1111, 1, 15)"});
    struct Caso {
        int anio;
        QStringList anios, datos;
    };
    const QStringList todosAnios{"AL01|1111", "AL01|2011", "AL01|2012"};
    const QStringList todosDatos{"AL01|1111|1|15|<null>", "AL01|2011|1|11|<null>", "AL01|2012|1|12.5|-1"};
    // A real year such as 2012 limits both the station years and the data. 1111, 0 and -1 copy
    // every year; 1111 also exists as a year in the rows, and asking for it must still bring 2011
    // and 2012 and not just its own.
    const Caso casos[] = {{2012, {"AL01|2012"}, {"AL01|2012|1|12.5|-1"}},
                          {1111, todosAnios, todosDatos},
                          {0, todosAnios, todosDatos},
                          {-1, todosAnios, todosDatos}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.anio);
        Ejecuta(destino, {"DELETE * FROM ESTACIONES", "DELETE * FROM ESTACIONANIO", "DELETE * FROM DATOS"});
        mdlAct2Camp::CopiaClima(origen, destino, c.anio);
        EXPECT_EQ(Registros(destino, "ESTACIONES", "CodEstac, DesEstac"), (QStringList{"AL01|Almería", "AL02|Níjar"}));
        EXPECT_EQ(Registros(destino, "ESTACIONANIO", "CodEstac, Anio"), c.anios);
        EXPECT_EQ(Registros(destino, "DATOS", "CODESTAC, ANIO, DIAJUL, TempMax, TempMin"), c.datos);
    }
}

// Which tables each crop carries: one new row in each candidate table of the source.
TEST_F(Copia, CopiaListasSegunCultivo)
{
    // The order matters: the cases below say how many tables from the start of this list are
    // copied, with Z_VARIEDADES sixth and Z_AGENTESBIO2 last.
    const QStringList tablas{"LMR", "PRODUCTOS_PI", "PRODUCTOS", "Z_DATOS_OPC", "Z_DATOS_PAR", "Z_VARIEDADES",
                             "Z_AGENTESBIO2"};
    Ejecuta(origen, {"INSERT INTO LMR (M_ACTIVA, LMR_Tomate) VALUES ('Nueva', 0.5)",
                     "INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA) VALUES ('INS', 'Nueva')",
                     "INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL) VALUES ('INS', 'Nueva', 'Nuevo')",
                     "INSERT INTO Z_DATOS_OPC (TIPOOPC, CODDATO, DESCDATO) VALUES ('RIEGO', 1, 'Nueva')",
                     "INSERT INTO Z_DATOS_PAR (CODDATO, DESCDATO) VALUES ('P05', 'Nueva')",
                     "INSERT INTO Z_VARIEDADES (ESPECIE, VARIEDAD) VALUES ('Tomate', 'Nueva')",
                     "INSERT INTO Z_AGENTESBIO2 (NomComercial, Empresa, Especie) VALUES ('Nueva', 'E', 'S')"});
    // Goes in step with the table list by index: each condition finds the one row inserted above
    // in its table, apart from the rows the template may bring.
    const QString cond[] = {"M_ACTIVA = 'Nueva'", "MATERIA_ACTIVA = 'Nueva'", "NOMBRE_COMERCIAL = 'Nuevo'",
                            "DESCDATO = 'Nueva'", "DESCDATO = 'Nueva'", "VARIEDAD = 'Nueva'", "NomComercial = 'Nueva'"};
    struct Caso {
        const char* cultivo;
        int copiadas;   // the first n tables of the list above, plus Z_AGENTESBIO2 for vegetables
        bool agentes;
    };
    for (const Caso& c : {Caso{"Olivo", 5, false}, Caso{"Arroz", 6, false}, Caso{"Horticolas", 6, true}}) {
        SCOPED_TRACE(c.cultivo);
        gCultivo = c.cultivo;
        // Removes what the previous crop copied; otherwise a row left from Arroz would pass for
        // one copied for Horticolas.
        for (int i = 0; i < tablas.size(); ++i) destino.Ejecutar("DELETE * FROM " + tablas[i] + " WHERE " + cond[i]);
        mdlAct2Camp::CopiaListas(origen, destino);
        for (int i = 0; i < tablas.size(); ++i) {
            // For Olivo, index 5 (Z_VARIEDADES) gives 5 < 5, false, so no row is expected; for
            // Arroz 5 < 6 expects one. Index 6 is never below the count, so the agents table
            // depends on the flag alone.
            const bool esperado = i < c.copiadas || (i == 6 && c.agentes);
            EXPECT_EQ(Filas(destino, "SELECT * FROM " + tablas[i] + " WHERE " + cond[i]).size(), esperado ? 1 : 0)
                << tablas[i].toStdString();
        }
    }
}

TEST_F(Copia, CopiaListasConservaLoPresenteYSaltaTablasQueFaltan)
{
    // The ending " X" marks the test's own substances, so the query below can pick them out from
    // any the template already lists.
    Ejecuta(origen, {"INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA, PLAGAS) VALUES ('INS', 'Azufre X', 'del origen')",
                     "INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA, PLAGAS) VALUES ('INS', 'Otra X', 'nueva')",
                     "INSERT INTO Z_VARIEDADES (ESPECIE, VARIEDAD) VALUES ('Tomate', 'Nueva')"});
    Ejecuta(destino, {"INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA, PLAGAS) VALUES ('INS', 'Azufre X', 'del destino')"});
    // Vegetables are the crop that copies this table, so dropping it from the source makes the
    // list copy meet a missing table. The variety checked at the end shows that the other lists
    // still arrive.
    origen.EliminaTabla("Z_AGENTESBIO2");
    gCultivo = "Horticolas";
    mdlAct2Camp::CopiaListas(origen, destino);
    // The asterisk is the Access wildcard for any run of characters, where standard SQL uses a
    // percent sign.
    EXPECT_EQ(Filas(destino, "SELECT MATERIA_ACTIVA, PLAGAS FROM PRODUCTOS_PI WHERE MATERIA_ACTIVA LIKE '* X'"),
              (QStringList{"Azufre X|del destino", "Otra X|nueva"}));
    EXPECT_EQ(Filas(destino, "SELECT VARIEDAD FROM Z_VARIEDADES WHERE VARIEDAD = 'Nueva'").size(), 1);
}

}  // namespace
