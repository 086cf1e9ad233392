// The data database's tables as the program writes them: the keys that make the engine
// refuse a repeated row (and only that), the column sizes the windows rely on, and the
// tables and columns that the upgrade would otherwise have to add.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ComunDatos.h"
#include "SoporteTest.h"
#include "core/Recordset.h"

using namespace datos_prueba;

namespace {

// A writable copy of a crop's template.
class PlantillaCopiada : public ::testing::Test {
protected:
    // Copies the crop's template into a temporary directory and opens the copy as bd_, so a test
    // can insert and delete rows without touching the shared file. It must run before bd_ or
    // Ejecuta is used. It returns void because gtest's fatal assertions can only be used in void
    // functions.
    void Abre(const QString& cultivo)
    {
        ASSERT_TRUE(dir_.isValid());
        // The template's name takes only the first five letters of the crop: "Horticolas" gives
        // "ULVHorti4.MDB".
        const QString origen = Compartida("ULV" + cultivo.left(5) + "4.MDB");
        ruta_ = dir_.filePath("copia.mdb");
        ASSERT_TRUE(QFile::copy(origen, ruta_)) << origen.toStdString();
        // The copy can take over read-only permissions from the template, and the inserts need a
        // writable file.
        QFile(ruta_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // A ui::GuionUI is constructed ahead of each AbrirGrupo call in these tests; this one ends
        // with Abre, while bd_ stays open for the rest of the test.
        ui::GuionUI guion;
        ASSERT_EQ(bd_.AbrirGrupo(ruta_), 1);
    }
    // 0 when the statement ran, else the engine's error number.
    int Ejecuta(const QString& sql)
    {
        // Turns the ErrorBD exception into a plain number, so accepted and refused statements can
        // be checked with one comparison. Other exceptions pass through and fail the test. Setup
        // statements call bd_.Ejecutar directly instead, so that an error there stops the test.
        try {
            bd_.Ejecutar(sql);
            return 0;
        } catch (const ErrorBD& e) {
            return e.numero;
        }
    }
    // Declared before bd_ on purpose: members are destroyed in reverse order, so bd_ goes first
    // and the directory holding its file is removed afterwards.
    QTemporaryDir dir_;
    QString ruta_;
    BDatos bd_;
};

// The order of these nine columns must match the order of the values that Registro writes.
const QString kDia = "CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, DIAJUL, DIAJES, TIPOMUESTREO";
// Builds an INSERT for one dated record of a fixed parcel in 2024. extraCols and extraVals are
// pasted straight after the fixed ones, so both must begin with a comma, name the same number of
// items, and carry their own quotes around texts.
QString Registro(const QString& tabla, const QString& tipo, int dia, const QString& extraCols = {},
                 const QString& extraVals = {})
{
    // DIAJES joins the year and the day number: day 100 is stored with DIAJUL 100 and DIAJES
    // 2024100.
    return "INSERT INTO " + tabla + " (" + kDia + extraCols + ") VALUES ('04', '902', '001-00010-01', "
           "'04-902-001-00010-01', 2024, 2024, " + QString::number(dia) + ", " + QString::number(2024000 + dia) +
           ", '" + tipo + "'" + extraVals + ")";
}

// One key check: the rows in previas must all be accepted, then nueva is tried and must give
// exactly the number in error.
struct CasoClave {
    const char* que;
    QStringList previas;     // rows already stored
    QString nueva;           // the row tried
    int error;               // 0 accepted, 3022 refused as a duplicate
};
}

// Finds which columns form each table's unique key by storing rows and then trying one more that
// repeats some of their values. To cover a new key, add a case to the list and, if its table is
// new, add that to the emptying loop too.
TEST_F(PlantillaCopiada, ClavesUnicas)
{
    Abre("Horticolas");
    // Left open on purpose: each case appends the year, the DATO1 text and the closing
    // parenthesis.
    const QString parcela = "INSERT INTO D_PARCELAS (TIPOPARC, CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, DATO1) "
                            "VALUES ('PCC', '04-902-001-00010-011', '04', '902', '001-00010-011', ";
    const QString opc = ", DATOCLAVE, DATO1";
    const QString agenda = "INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1) VALUES ";
    // The column that changes between the stored and the tried row shows whether it belongs to the
    // key. In D_OPC, '7Azufre' and '7ABAMECTINA' share day, type and DATO1, so only DATOCLAVE lets
    // both in. In D_ANALISIS five minutes' difference in DATOB1 is enough. Conversely, D_CUADERNOS
    // refuses the same CODIGO even with ANIO 2025 instead of 2024, and DATOS refuses a second row
    // for the day though TempMax goes from 18 to 19, so those columns are outside the key.
    const QList<CasoClave> casos = {
        {"parcela repetida en la campaña", {parcela + "2024, 'Invernadero 1')"}, parcela + "2024, 'Otra')", 3022},
        {"la parcela en otra campaña", {parcela + "2024, 'Invernadero 1')"}, parcela + "2025, 'Invernadero 1')", 0},
        {"productos de una aplicación en el mismo día",
         {Registro("D_OPC", "TRATFA0", 100, opc, ", '7', '7'"), Registro("D_OPC", "TRATFP1", 100, opc, ", '7Azufre', '7'")},
         Registro("D_OPC", "TRATFP1", 100, opc, ", '7ABAMECTINA', '7'"), 0},
        {"otra aplicación el mismo día", {Registro("D_OPC", "TRATFA0", 100, opc, ", '7', '7'")},
         Registro("D_OPC", "TRATFA0", 100, opc, ", '8', '8'"), 0},
        {"la misma materia activa dos veces en una aplicación",
         {Registro("D_OPC", "TRATFP1", 100, opc, ", '7Azufre', '7'")},
         Registro("D_OPC", "TRATFP1", 100, opc, ", '7Azufre', '7'"), 3022},
        {"operación repetida con el mismo dato clave", {Registro("D_OPC", "RIEGO", 120, opc, ", '120', 'Goteo'")},
         Registro("D_OPC", "RIEGO", 120, opc, ", '120', 'Goteo'"), 3022},
        {"la operación otro día", {Registro("D_OPC", "RIEGO", 120, opc, ", '120', 'Goteo'")},
         Registro("D_OPC", "RIEGO", 121, opc, ", '121', 'Goteo'"), 0},
        {"dos muestreos de un tipo en un día", {Registro("D_MUESTREOS", "F", 90)}, Registro("D_MUESTREOS", "F", 90), 3022},
        {"muestreos de dos tipos en un día", {Registro("D_MUESTREOS", "F", 90)}, Registro("D_MUESTREOS", "G", 90), 0},
        {"dos análisis de un tipo en un día", {Registro("D_ANALISIS", "SUELO", 60, ", DATOB1", ", '01/03/2024 10:00:00'")},
         Registro("D_ANALISIS", "SUELO", 60, ", DATOB1", ", '01/03/2024 10:05:00'"), 0},
        {"el mismo análisis dos veces", {Registro("D_ANALISIS", "SUELO", 60, ", DATOB1", ", '01/03/2024 10:00:00'")},
         Registro("D_ANALISIS", "SUELO", 60, ", DATOB1", ", '01/03/2024 10:00:00'"), 3022},
        {"ficha de agenda repetida", {agenda + "('Ana Ruiz', 2, 'Ana')"}, agenda + "('Ana Ruiz', 2, 'Otra')", 3022},
        {"el mismo nombre en otro tipo de agenda", {agenda + "('Ana Ruiz', 2, 'Ana')"}, agenda + "('Ana Ruiz', 23, 'Ana')", 0},
        {"campaña de operador repetida", {"INSERT INTO D_OPIs (CODOPI, AÑOC) VALUES ('AN/04-12345', 2024)"},
         "INSERT INTO D_OPIs (CODOPI, AÑOC) VALUES ('AN/04-12345', 2024)", 3022},
        {"cuaderno repetido", {"INSERT INTO D_CUADERNOS (CODIGO, ANIO) VALUES ('AN/04-12345-24-0001', 2024)"},
         "INSERT INTO D_CUADERNOS (CODIGO, ANIO) VALUES ('AN/04-12345-24-0001', 2025)", 3022},
        {"recinto repetido",
         {"INSERT INTO zRELPARCELAS_SIG2 VALUES ('04-902-001-00010-011', 2024, '04', '902', '001', '00010', '01', '-', 1.5, 1.2)"},
         "INSERT INTO zRELPARCELAS_SIG2 VALUES ('04-902-001-00010-011', 2024, '04', '902', '001', '00010', '01', '-', 2, 2)", 3022},
        {"revisión de máquina repetida en una fecha",
         {"INSERT INTO D_MAQUINAREV2 (TIPO, MARCAMODID, FECHA) VALUES ('Pulverizador', 'Hardi ¦ 1', '02/03/2024')"},
         "INSERT INTO D_MAQUINAREV2 (TIPO, MARCAMODID, FECHA) VALUES ('Pulverizador', 'Hardi ¦ 1', '02/03/2024')", 3022},
        {"día de clima repetido", {"INSERT INTO DATOS (CODESTAC, ANIO, DIAJUL, TempMax) VALUES ('AL02', 2024, 10, 18)"},
         "INSERT INTO DATOS (CODESTAC, ANIO, DIAJUL, TempMax) VALUES ('AL02', 2024, 10, 19)", 3022},
        {"año de estación repetido", {"INSERT INTO ESTACIONANIO (CodEstac, Anio) VALUES ('AL02', 1111)"},
         "INSERT INTO ESTACIONANIO (CodEstac, Anio) VALUES ('AL02', 1111)", 3022},
        {"valor repetido de una lista de operación",
         {"INSERT INTO Z_DATOS_OPC (TIPOOPC, CODDATO, DESCDATO) VALUES ('RIEGO', 1, 'Goteo')"},
         "INSERT INTO Z_DATOS_OPC (TIPOOPC, CODDATO, DESCDATO) VALUES ('RIEGO', 1, 'Goteo')", 3022},
        {"el mismo valor en otro dato", {"INSERT INTO Z_DATOS_OPC (TIPOOPC, CODDATO, DESCDATO) VALUES ('RIEGO', 1, 'Goteo')"},
         "INSERT INTO Z_DATOS_OPC (TIPOOPC, CODDATO, DESCDATO) VALUES ('RIEGO', 2, 'Goteo')", 0},
        {"valor repetido de una lista de parcela", {"INSERT INTO Z_DATOS_PAR (CODDATO, DESCDATO) VALUES ('P05', 'Enarenado')"},
         "INSERT INTO Z_DATOS_PAR (CODDATO, DESCDATO) VALUES ('P05', 'Enarenado')", 3022},
        {"dato de ficha resumen repetido", {"INSERT INTO X_MUESTREOS (CODDATO, SELECC) VALUES ('F01', 0)"},
         "INSERT INTO X_MUESTREOS (CODDATO, SELECC) VALUES ('F01', 1)", 3022},
    };
    for (const CasoClave& c : casos) {
        SCOPED_TRACE(c.que);
        // Every table used by a case has to be in this list. Several cases store the same row,
        // such as the 2024 parcel in the first two, and a leftover from an earlier case would be
        // refused with 3022 while storing previas.
        for (const char* t : {"D_PARCELAS", "D_OPC", "D_MUESTREOS", "D_ANALISIS", "D_AGENDA", "D_OPIs", "D_CUADERNOS",
                              "zRELPARCELAS_SIG2", "D_MAQUINAREV2", "DATOS", "ESTACIONANIO", "Z_DATOS_OPC", "Z_DATOS_PAR",
                              "X_MUESTREOS"})
            bd_.Ejecutar(QString("DELETE FROM ") + t);
        // Fatal, because without its earlier rows the case would prove nothing: a repeated row
        // would simply be accepted. The final check below is not fatal, so the remaining cases
        // still run.
        for (const QString& p : c.previas) ASSERT_EQ(Ejecuta(p), 0) << p.toStdString();
        EXPECT_EQ(Ejecuta(c.nueva), c.error) << c.nueva.toStdString();
    }
}

// Writes texts of exactly the longest length expected in each column, then goes one step beyond a
// limit or leaves out a required value to see the engine refuse it: 3163 for a text of 51
// characters in a 50-character column, 3314 for a missing required value.
TEST_F(PlantillaCopiada, TamaniosQueLasVentanasEscriben)
{
    Abre("Horticolas");
    const QString t50(50, 'x'), t75(75, 'y'), t255(255, 'z');
    // Agenda lines of 50 characters, notes and logo paths of 255.
    EXPECT_EQ(Ejecuta("INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1, DATO3, DATO13) VALUES ('" + t50 + "', 6, '" + t50 +
                      "', '" + t255 + "', '" + t255 + "')"),
              0);
    // A machine's make, model and identification up to 75 characters, in the inspection and in the application head.
    EXPECT_EQ(Ejecuta("INSERT INTO D_MAQUINAREV2 (TIPO, MARCAMODID, FECHA) VALUES ('" + t50 + "', '" + t75 + "', '01/01/2024')"), 0);
    EXPECT_EQ(Ejecuta(Registro("D_OPC", "TRATFA0", 5, ", DATOCLAVE, DATO1, DATO6", ", '1', '1', '" + t75 + "'")), 0);
    // Parcel data are texts of at most 50 characters, as the upgrade adds them.
    EXPECT_EQ(Ejecuta("INSERT INTO D_PARCELAS (CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, DATO2) VALUES ('04', '902', 'X', 2024, '" +
                      t50 + "x')"),
              3163);
    // The parts of the parcel and enclosure keys are required.
    EXPECT_EQ(Ejecuta("INSERT INTO zRELPARCELAS_SIG2 (CODIGOPT, AÑOC, CODPROVINCIA, CODTERMINO, POLIGONO, PARCELA, RECINTO) "
                      "VALUES ('04-902-X', 2024, '04', '902', '001', '00010', '01')"),
              3314);
    // This insert gives no ANIO, which is part of the parcel key: ClavesUnicas accepts the same
    // parcel again under another year.
    EXPECT_EQ(Ejecuta("INSERT INTO D_PARCELAS (CODPROVINCIA, CODTERMINO, CODPARCELA) VALUES ('04', '902', 'Y')"), 3314);
    // TipoCampo gives the type as text, with the length in parentheses for text columns, so a
    // changed size fails the comparison as a changed type does.
    EXPECT_EQ(bd_.TipoCampo("D_MUESTREOS", "DATO1"), "SINGLE");
    EXPECT_EQ(bd_.TipoCampo("zRELPARCELAS_SIG2", "CODIGOPT"), "TEXT(25)");
    EXPECT_EQ(bd_.TipoCampo("zRELPARCELAS_SIG2", "SUPERFPI"), "SINGLE");
    EXPECT_EQ(bd_.TipoCampo("D_PARCELAS", "MARCA"), "YESNO");
}

// The template already has what every upgrade step would add, so none of them changes it.
TEST_F(PlantillaCopiada, YaTieneLoQueAnadeLaActualizacion)
{
    struct Caso { const char* cultivo; const char* tabla; QStringList columnas; };
    // Both ends are included: rango("DATO", 57, 62) gives the six names DATO57 to DATO62.
    auto rango = [](const char* prefijo, int a, int b) {
        QStringList r;
        for (int i = a; i <= b; ++i) r << prefijo + QString::number(i);
        return r;
    };
    // Only names are checked here, and a table may have more columns than those listed. Some
    // tables differ by crop: LMR has a column per vegetable in Horticolas, but LMR_MESA and
    // LMR_VINIFICACION in Vid.
    const QList<Caso> casos = {
        {"Horticolas", "zRELPARCELAS_SIG2", {"CODIGOPT", "AÑOC", "CODPROVINCIA", "CODTERMINO", "POLIGONO", "PARCELA", "RECINTO",
                                             "SUBRECINTO", "SUPERFTotal", "SUPERFPI"}},
        {"Horticolas", "B_MEDIAS2", {"CODMEDIA", "DESCMEDIA", "CODPROVINCIA", "ANIO", "MINPARCELAS"}},
        {"Horticolas", "X_MEDIAS2", {"CODMEDIA", "CODIGOPT", "ANIO"}},
        {"Horticolas", "TEMPmezclaMA", {"PARCELA", "DIAJES", "PLAGA", "MA01", "MA02", "MA03", "MA04", "MA05"}},
        {"Horticolas", "Z_AGENTESBIO2", {"NomComercial", "Empresa", "Especie"}},
        {"Horticolas", "PROD_MAPA_u", {"MATERIA_ACTIVA", "Usos", "Cultivo"}},
        {"Horticolas", "D_OPIs", {"TECAT", "TIPOSTAT", "EMPRESA"}},
        {"Horticolas", "0VERSION", {"sCULTIVO", "LASTVERS", "LASTACT", "DESCRIPCION", "CLAVE", "CLAVE2", "ACTCLIMA",
                                    "BDCATASTRAL", "FECHAINICAMP", "NUEVOCODIGO", "ESTADO", "ORDEN"}},
        {"Horticolas", "X_MUESTREOS", {"CODDATO", "SELECC", "NoRDEN"}},
        {"Horticolas", "X_PARCELAS", {"CODDATO", "LISTAABIERTA"}},
        {"Horticolas", "X_OPC", {"TIPOMUESTREO", "CODDATO", "LISTAABIERTA"}},
        {"Horticolas", "LMR", {"M_ACTIVA", "LMR_Tomate", "LMR_Pimiento", "LMR_Berenjena", "LMR_Melón", "LMR_Sandía",
                               "LMR_Pepino", "LMR_Calabacín", "LMR_Judía", "DESCRESIDUO", "ACTUALIZADO"}},
        {"Horticolas", "DATOS", {"VVieMed", "DirViento", "TSueloMax", "TSueloMin", "TSueloMed", "ETo", "Min_tb0", "Min_tb7",
                                 "Min_ts30", "Min_lluvia", "Min_vVs50", "Min_VC1", "Min_VC2", "Min_VC3", "Min_VC4"}},
        {"Remolacha", "D_PARCELAS", rango("DATO", 57, 62)},
        {"Remolacha", "D_MUESTREOS", rango("DATO", 15, 20)},
        {"Patata", "D_MUESTREOS", rango("DATO", 15, 19)},
        {"TomateI", "D_PARCELAS", rango("DATO", 44, 45)},
        {"Fresa", "LMR", {"M_ACTIVA", "LMR", "DESCRESIDUO", "ACTUALIZADO"}},
        {"Olivo", "LMR", {"LMR", "LMR_ALMAZARA"}},
        {"Vid", "LMR", {"LMR_VINIFICACION", "LMR_MESA"}},
        {"Melocoton", "LMR", {"LMR_MELOC", "LMR_CIRUE"}},
    };
    for (const Caso& c : casos) {
        ui::GuionUI guion;
        BDatos bd;
        // Opens the shared template itself, not a copy, since this test only reads. A name shorter
        // than five letters is used whole, so "Vid" gives "ULVVid4.MDB".
        ASSERT_EQ(bd.AbrirGrupo(Compartida("ULV" + QString(c.cultivo).left(5) + "4.MDB")), 1);
        const QStringList columnas = bd.Campos(c.tabla);
        // Both sides are put in capitals because the engine ignores case in column names, and
        // spellings such as "NoRDEN" must not count as a difference.
        QStringList normales;
        for (const QString& x : columnas) normales << x.toUpper();
        for (const QString& col : c.columnas)
            EXPECT_TRUE(normales.contains(col.toUpper())) << c.cultivo << " " << c.tabla << "." << col.toStdString();
    }
    // The tables and columns the upgrade creates have the upgrade's own types.
    {
        ui::GuionUI guion;
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(Compartida("ULVHorti4.MDB")), 1);
        // Each entry holds table, column and expected type, in that order; the loop below reads
        // them by position.
        const QList<QStringList> tipos = {
            {"zRELPARCELAS_SIG2", "AÑOC", "SHORT"}, {"zRELPARCELAS_SIG2", "POLIGONO", "TEXT(3)"},
            {"zRELPARCELAS_SIG2", "SUBRECINTO", "TEXT(5)"}, {"B_MEDIAS2", "CODMEDIA", "TEXT(25)"},
            {"B_MEDIAS2", "DESCMEDIA", "TEXT(20)"}, {"B_MEDIAS2", "MINPARCELAS", "TEXT(5)"}, {"X_MEDIAS2", "ANIO", "SHORT"},
            {"TEMPmezclaMA", "DIAJES", "LONG"}, {"TEMPmezclaMA", "MA05", "TEXT(100)"}, {"Z_AGENTESBIO2", "Especie", "TEXT(75)"},
            {"PROD_MAPA_u", "Usos", "TEXT(5)"}, {"LMR", "M_ACTIVA", "TEXT(50)"}, {"LMR", "LMR_Judía", "SINGLE"},
            {"LMR", "DESCRESIDUO", "TEXT(255)"}, {"X_PARCELAS", "CODDATO", "TEXT(7)"}, {"X_PARCELAS", "LISTAABIERTA", "SHORT"},
            {"X_OPC", "TIPOMUESTREO", "TEXT(7)"}, {"X_OPC", "CODDATO", "SHORT"}, {"D_OPIs", "TECAT", "TEXT(50)"},
            {"0VERSION", "ESTADO", "TEXT(10)"}, {"X_MUESTREOS", "NoRDEN", "TEXT(5)"}, {"D_PARCELAS", "DATO62", "TEXT(50)"},
            {"D_MUESTREOS", "DATO20", "SINGLE"}, {"DATOS", "Min_VC4", "SINGLE"}};
        for (const QStringList& t : tipos)
            EXPECT_EQ(bd.TipoCampo(t[0], t[1]), t[2]) << t.join('.').toStdString();
    }
    // The climate table has a column for every variable of the climate catalogue.
    BDatos comun, plantilla;
    // The namespace is needed: inside this fixture a plain Abre would mean the member that copies
    // a template.
    ASSERT_TRUE(datos_prueba::Abre(comun, Compartida("UCCmn.MDB"), kClaveAux));
    ui::GuionUI guion;
    ASSERT_EQ(plantilla.AbrirGrupo(Compartida("ULVHorti4.MDB")), 1);
    QStringList clima;
    for (const QString& x : plantilla.Campos("DATOS")) clima << x.toUpper();
    const QStringList catalogo = Columna(comun, "SELECT CodDato FROM X_CLIMA ORDER BY NORDEN", "CodDato");
    // With an empty catalogue the loop below would check nothing and the test would pass. The
    // check goes one way: DATOS may have columns that the catalogue doesn't name.
    EXPECT_FALSE(catalogo.isEmpty());
    for (const QString& c : catalogo) EXPECT_TRUE(clima.contains(c.toUpper())) << c.toStdString();
}

// Deleting an active substance deletes its commercial products, and only those.
TEST_F(PlantillaCopiada, BorrarMateriaActivaBorraSusProductos)
{
    Abre("Horticolas");
    bd_.Ejecutar("DELETE FROM PRODUCTOS");
    bd_.Ejecutar("DELETE FROM PRODUCTOS_PI");
    // Both substances share CODDATO '1', so a deletion that followed CODDATO alone would also take
    // SPINTOR and fail the test. The substances are stored before the products that refer to them.
    bd_.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA, PROPUESTOS_PI) VALUES ('1', 'ABAMECTINA', 'SI')");
    bd_.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA, PROPUESTOS_PI) VALUES ('1', 'SPINOSAD', 'SI')");
    bd_.Ejecutar("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL) VALUES ('1', 'ABAMECTINA', 'VERTIMEC')");
    bd_.Ejecutar("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL) VALUES ('1', 'ABAMECTINA', 'OTRO')");
    bd_.Ejecutar("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL) VALUES ('1', 'SPINOSAD', 'SPINTOR')");
    // The statement names only PRODUCTOS_PI, so the products must disappear through the link
    // between the tables. The lower-case name still matches 'ABAMECTINA', because the engine
    // compares texts without regard to case.
    bd_.Ejecutar("DELETE * FROM PRODUCTOS_PI WHERE CODDATO = '1' AND MATERIA_ACTIVA = 'abamectina'");
    // Comparing the whole list checks both halves at once: VERTIMEC and OTRO are gone, and SPINTOR
    // remains.
    EXPECT_EQ(Columna(bd_, "SELECT NOMBRE_COMERCIAL FROM PRODUCTOS", "NOMBRE_COMERCIAL"), QStringList{"SPINTOR"});
}
