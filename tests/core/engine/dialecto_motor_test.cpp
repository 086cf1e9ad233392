// Each construct of the program's SQL dialect with its effect on real tables, and the text
// semantics (case, accents, Spanish order) the program relies on.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/DialectoSQL.h"
#include "core/Recordset.h"
#include "core/bd/Conexion.h"
#include "core/mdlSQL.h"
#include "core/mdlVariables.h"

namespace {

// Runs statements of the dialect on data files made afresh in each test and compares the rows that
// come back, flattened to one text by Filas, with a literal. The table-driven cases share the rows
// of kBase: each runs its actions through Ejecutar, then its query. The later tests build tables
// of their own for letter case, accents and order, for quoting, for actions that fail and for
// partial indexes. The row order in most expected texts is insertion order, since few queries
// sort, so rows added to or moved in kBase change the results of many cases.
const QStringList kBase = {
    "CREATE TABLE D_OPC (CODPROVINCIA TEXT(2), CODPARCELA TEXT(10), CAMPAÑA SHORT, DIAJES LONG, "
    "TIPOMUESTREO TEXT(10), DATO1 TEXT(50), DATO2 TEXT(50), DATO3 TEXT(50), MARCA YESNO, FECHA DATETIME)",
    "INSERT INTO D_OPC VALUES ('41', 'P1', 2024, 2024100, 'SIEMBRA', 'Trigo', 'x', 'Tri%go', 0, Null)",
    "INSERT INTO D_OPC VALUES ('41', 'P2', 2024, 2024120, 'RIEGO', 'trébol', Null, 'Tr_s', 0, Null)",
    "INSERT INTO D_OPC VALUES ('14', 'P3', 2023, 2023050, 'RIEGO', 'Ñora', 'y', 'T1s', 0, Null)",
    "CREATE TABLE D_PARCELAS (CODPROVINCIA TEXT(2), CODPARCELA TEXT(10), ANIO SHORT, SUPERFICIE DOUBLE, "
    "MARCA YESNO, NOTA TEXT(30))",
    "INSERT INTO D_PARCELAS VALUES ('41', 'P1', 2024, 1.5, 0, 'a')",
    "INSERT INTO D_PARCELAS VALUES ('41', 'P2', 2024, 2.5, 0, 'b')",
    "CREATE TABLE 0VERSION (VERSION TEXT(10), CLAVE TEXT(20))",
    "INSERT INTO 0VERSION VALUES ('5.3', Null)",
};

// Rows of a query as "v1|v2;v1|v2", Null as "~".
QString Filas(BDatos& bd, const QString& sql)
{
    // Reads through the same layer as the program, so the query is written in the dialect and not
    // in SQLite's own SQL.
    Recordset rs = bd.AbreStatic(sql);
    QStringList filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList v;
        for (int i = 0; i < rs.NumCampos(); ++i) {
            QVariant x = rs[i].Value();
            // The Null test has to come first: a Null would otherwise turn into an empty text and
            // look the same as a stored ''.
            if (x.isNull()) v << "~";
            else if (x.typeId() == QMetaType::QDate) v << x.toDate().toString("yyyy-MM-dd");
            else if (x.typeId() == QMetaType::Bool) v << (x.toBool() ? "V" : "F");
            else v << x.toString();
        }
        // Separators inside values are not escaped. In MasFunciones, Space(2) & '|' adds a bar of
        // its own, which is why its expected text holds "  ||".
        filas << v.join('|');
    }
    // No rows gives an empty text, which is what the LIKE cases that must match nothing expect.
    // One row with a single empty value would read the same.
    return filas.join(';');
}

// One construct under test. The actions change the tables of kBase first and the query then shows
// the effect; a case about reading alone leaves the actions empty.
struct Caso {
    const char* nombre;
    QStringList acciones;   // run through Ejecutar
    const char* consulta;   // read back
    // Written in the form Filas returns, as UTF-8: "P1|F;P2|V" is two rows of two columns, the
    // second a yes/no value.
    const char* esperado;
};

// GoogleTest finds this by argument type and shows the case name in its messages instead of the
// bytes of the struct.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class Dialecto : public ::testing::TestWithParam<Caso> {};

}

// Each case gets its own folder and file, so a DROP TABLE or DELETE in one can't reach the next
// and the cases may run in any order.
TEST_P(Dialecto, EfectoEnTablas)
{
    const Caso& c = GetParam();
    // Functions that turn numbers into text, or text into numbers, follow this global: with a
    // comma, Format(1.5, '0.00') gives "1,50" and CDbl('2,5') * 2 gives 5. Cases that depend on it
    // need it set before their statements run.
    mdlVariables::gSepDecimal = ",";
    EntornoPrueba e;
    BDatos bd;
    CreaBD(bd, e.Ruta("d.mdb"), kBase);
    // Stops at the first action that throws, since the query would then be reading tables that are
    // only half prepared.
    for (const QString& a : c.acciones) ASSERT_NO_THROW(bd.Ejecutar(a)) << a.toStdString();
    EXPECT_EQ(Filas(bd, c.consulta), QString::fromUtf8(c.esperado)) << c.nombre;
}

INSTANTIATE_TEST_SUITE_P(Construcciones, Dialecto, ::testing::Values(
    Caso{"DeleteAsterisco", {"DELETE * FROM D_OPC WHERE CODPARCELA = 'P1'"}, "SELECT CODPARCELA FROM D_OPC", "P2;P3"},
    Caso{"DeleteTablaAsterisco", {"DELETE D_OPC.* FROM D_OPC WHERE CODPROVINCIA = '41'"}, "SELECT CODPARCELA FROM D_OPC", "P3"},
    Caso{"LikeAsterisco", {}, "SELECT CODPARCELA FROM D_OPC WHERE DATO1 LIKE 'tr*'", "P1;P2"},
    Caso{"LikeInterrogacion", {}, "SELECT CODPARCELA FROM D_OPC WHERE DATO1 LIKE '?ora'", "P3"},
    Caso{"LikeAlmohadilla", {}, "SELECT CODPARCELA FROM D_OPC WHERE DATO3 LIKE 'T#s'", "P3"},
    Caso{"LikeConjunto", {}, "SELECT CODPARCELA FROM D_OPC WHERE DATO1 LIKE '[ñt]*'", "P1;P2;P3"},
    Caso{"LikeConjuntoNegado", {}, "SELECT CODPARCELA FROM D_OPC WHERE DATO1 LIKE '[!t]*'", "P3"},
    Caso{"LikeRango", {}, "SELECT CODPARCELA FROM D_OPC WHERE CODPARCELA LIKE 'P[2-3]'", "P2;P3"},
    Caso{"LikePorcentajeLiteral", {}, "SELECT CODPARCELA FROM D_OPC WHERE DATO3 LIKE 'Tri%go'", "P1"},
    Caso{"LikePorcentajeNoComodin", {}, "SELECT CODPARCELA FROM D_OPC WHERE DATO3 LIKE 'Tri%'", ""},
    Caso{"LikeSubrayadoLiteral", {}, "SELECT CODPARCELA FROM D_OPC WHERE DATO3 LIKE 'T_s'", ""},
    Caso{"LikeSubrayadoExacto", {}, "SELECT CODPARCELA FROM D_OPC WHERE DATO3 LIKE 'tr_S'", "P2"},
    Caso{"LikeSinAcento", {}, "SELECT CODPARCELA FROM D_OPC WHERE DATO1 LIKE 'tre*'", ""},
    Caso{"NotLike", {}, "SELECT CODPARCELA FROM D_OPC WHERE DATO1 NOT LIKE 'TR*'", "P3"},
    Caso{"VerdaderoGuardaMenosUno", {"UPDATE D_OPC SET MARCA = True WHERE CODPARCELA = 'P2'"},
         "SELECT CODPARCELA, MARCA + 0 FROM D_OPC WHERE MARCA = True", "P2|-1"},
    Caso{"SiNoCualquierNumeroEsVerdadero", {"UPDATE D_OPC SET MARCA = 255 WHERE CODPARCELA = 'P1'",
                                            "INSERT INTO D_OPC (CODPARCELA, MARCA) VALUES ('P9', 1)"},
         "SELECT CODPARCELA, MARCA + 0 FROM D_OPC WHERE MARCA = True", "P1|-1;P9|-1"},
    Caso{"SiNoTrasSelectInto", {"SELECT CODPARCELA, MARCA INTO TMP_M FROM D_OPC", "UPDATE TMP_M SET MARCA = 3"},
         "SELECT COUNT(*) FROM TMP_M WHERE MARCA = True", "3"},
    Caso{"AlterDropColumnSiNo", {"ALTER TABLE D_OPC DROP COLUMN MARCA", "ALTER TABLE D_OPC ADD COLUMN MARCA2 BIT",
                                 "UPDATE D_OPC SET MARCA2 = 7"},
         "SELECT COUNT(*) FROM D_OPC WHERE MARCA2 = True", "3"},
    Caso{"FalsoEsCero", {"UPDATE D_OPC SET MARCA = True", "UPDATE D_OPC SET MARCA = False WHERE CODPARCELA = 'P1'"},
         "SELECT CODPARCELA FROM D_OPC WHERE MARCA = False", "P1"},
    Caso{"Concatenacion", {}, "SELECT CODPROVINCIA & '-' & CODPARCELA & DATO2 FROM D_OPC", "41-P1x;41-P2;14-P3y"},
    Caso{"FechaLiteral", {"UPDATE D_OPC SET FECHA = #3/4/2024# WHERE CODPARCELA = 'P1'"},
         "SELECT FECHA FROM D_OPC WHERE FECHA = #03/04/2024#", "2024-03-04"},
    Caso{"NombreConDigito", {"UPDATE 0VERSION SET CLAVE = 'abc'"}, "SELECT VERSION, CLAVE FROM 0VERSION", "5.3|abc"},
    Caso{"NombreNoAsciiSinMayusculas", {"UPDATE D_OPC SET Campaña = 2025 WHERE D_OPC.Campaña = 2024"},
         "SELECT CODPARCELA, CAMPAÑA FROM D_OPC WHERE campaña = 2025", "P1|2025;P2|2025"},
    Caso{"UpdateSetCualificado", {"UPDATE D_OPC SET D_OPC.DATO2 = 'z' WHERE D_OPC.CODPARCELA = 'P3'"},
         "SELECT DATO2 FROM D_OPC WHERE CODPARCELA = 'P3'", "z"},
    Caso{"UpdateInnerJoin",
         {"UPDATE D_PARCELAS INNER JOIN D_OPC ON D_PARCELAS.CODPARCELA = D_OPC.CODPARCELA "
          "SET D_PARCELAS.MARCA = True WHERE D_OPC.TIPOMUESTREO = 'RIEGO'"},
         "SELECT CODPARCELA, MARCA FROM D_PARCELAS", "P1|F;P2|V"},
    Caso{"SelectIntoConservaTipos",
         {"SELECT CODPARCELA, DIAJES, DATO1 INTO TMP_X FROM D_OPC WHERE CODPROVINCIA = '41'"},
         "SELECT CODPARCELA, DIAJES FROM TMP_X WHERE DATO1 = 'TRIGO'", "P1|2024100"},
    Caso{"InsertSelectMenosColumnas",
         {"INSERT INTO D_PARCELAS SELECT CODPROVINCIA, CODPARCELA, CAMPAÑA AS ANIO FROM D_OPC WHERE CODPARCELA = 'P3'"},
         "SELECT CODPROVINCIA, CODPARCELA, ANIO, SUPERFICIE FROM D_PARCELAS WHERE CODPARCELA = 'P3'", "14|P3|2023|~"},
    Caso{"IgualNull", {"UPDATE D_OPC SET DATO2 = 'nulo' WHERE DATO2 = Null"},
         "SELECT CODPARCELA FROM D_OPC WHERE DATO2 = 'nulo'", "P2"},
    Caso{"DistintoNull", {}, "SELECT CODPARCELA FROM D_OPC WHERE DATO2 <> Null", "P1;P3"},
    Caso{"CreateTableConRestriccionYPuntoYComa",
         {"CREATE TABLE Z_LISTA (COD TEXT(5), DESCR TEXT(50), NUM SHORT, CONSTRAINT MiCampoRestringido PRIMARY KEY (COD));",
          "INSERT INTO Z_LISTA (COD, DESCR, NUM) VALUES ('a', 'uno', 1)"},
         "SELECT COD, DESCR, NUM FROM Z_LISTA", "a|uno|1"},
    Caso{"DropColumnJuntoAUnaClave",
         {"CREATE TABLE Z_LISTA (COD TEXT(5), SUB SHORT, DESCR TEXT(50), CONSTRAINT PK PRIMARY KEY (COD, SUB))",
          "INSERT INTO Z_LISTA (COD, SUB, DESCR) VALUES ('a', 1, 'uno')", "ALTER TABLE Z_LISTA DROP COLUMN DESCR",
          "INSERT INTO Z_LISTA (COD, SUB) VALUES ('a', 2)"},
         "SELECT * FROM Z_LISTA", "a|1;a|2"},
    Caso{"AlterAddColumn", {"ALTER TABLE D_PARCELAS ADD COLUMN NUEVO TEXT(5)", "UPDATE D_PARCELAS SET NUEVO = 'n'"},
         "SELECT CODPARCELA, NUEVO FROM D_PARCELAS", "P1|n;P2|n"},
    Caso{"AlterDropColumn", {"ALTER TABLE D_PARCELAS DROP COLUMN NOTA"}, "SELECT * FROM D_PARCELAS WHERE CODPARCELA = 'P1'",
         "41|P1|2024|1.5|F"},
    Caso{"DropTable", {"DROP TABLE D_PARCELAS"}, "SELECT COUNT(*) FROM D_OPC", "3"},
    Caso{"Funciones", {},
         "SELECT IIf(CAMPAÑA = 2024, 'si', 'no'), Nz(DATO2, '-'), Mid(DATO1, 2, 3), Left(DATO1, 2), Right(CODPARCELA, 1), "
         "Len(DATO1), UCase(DATO1), Val('12abc') + 1, Year(#5/6/2024#), Month(#5/6/2024#), Day(#5/6/2024#), CInt(2.5), "
         "Int(-1.5), Trim('  a  ') FROM D_OPC WHERE CODPARCELA = 'P3'",
         "no|y|ora|Ño|3|4|ÑORA|13|2024|5|6|2|-2|a"},
    Caso{"MasFunciones", {},
         "SELECT Format(1.5, '0.00'), Format(#5/6/2024#, 'dd/mm/yyyy'), LCase('ÑA'), LTrim('  a '), RTrim(' a  '), "
         "CLng(3.5), CStr(2.5), CDbl('2,5') * 2, Fix(-1.5), DateValue('05/06/2024'), DateSerial(2024, 2, 30), "
         "Str(5), InStr('abcb', 'B'), InStr(3, 'abcb', 'b'), Space(2) & '|', Round(2.5), Round(3.5), Sgn(-3), "
         "IsNull(DATO2), Nz(DATO2) & '|' FROM D_OPC WHERE CODPARCELA = 'P2'",
         "1,50|06/05/2024|ña|a | a|4|2,5|5|-1|2024-06-05|2024-03-01| 5|2|4|  ||2|4|-1|-1||"},
    Caso{"PrimeroYUltimo", {}, "SELECT First(DATO1), Last(DATO1), Count(*) FROM D_OPC", "Trigo|Ñora|3"},
    // a text that is a number is divided as that number ("7,5" is not 7)
    Caso{"DivisionesDeUnTextoQueEsNumero", {"UPDATE D_PARCELAS SET SUPERFICIE = '7,5' / 3 + ANIO \\ '1000' + '3,5' Mod 3"},
         "SELECT SUPERFICIE, '9,0' / SUPERFICIE FROM D_PARCELAS", "5.5|1.6363636363636365;5.5|1.6363636363636365"}
), [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

// ---- text semantics ----

TEST(TextoMotor, MayusculasAcentosYOrden)
{
    // Eleven names, chosen so that two pairs differ only in case (ñu/Ñu, Óleo/óleo) while oleo
    // differs from the second pair by its accent.
    EntornoPrueba e;
    BDatos bd;
    CreaBD(bd, e.Ruta("t.mdb"), {
        "CREATE TABLE N (NOMBRE TEXT(20))",
        "INSERT INTO N VALUES ('ñu')", "INSERT INTO N VALUES ('Ñu')", "INSERT INTO N VALUES ('nube')",
        "INSERT INTO N VALUES ('oca')", "INSERT INTO N VALUES ('ácaro')", "INSERT INTO N VALUES ('acelga')",
        "INSERT INTO N VALUES ('Óleo')", "INSERT INTO N VALUES ('óleo')", "INSERT INTO N VALUES ('oleo')",
        "INSERT INTO N VALUES ('Zanahoria')", "INSERT INTO N VALUES ('abeja')",
    });
    // Ñ and ñ must match here, which SQLite's own NOCASE would not do, as it folds ASCII letters
    // only.
    EXPECT_EQ(Filas(bd, "SELECT COUNT(*) FROM N WHERE NOMBRE = 'ÑU'"), "2");
    EXPECT_EQ(Filas(bd, "SELECT COUNT(*) FROM N WHERE NOMBRE = 'OLEO'"), "1");    // accents count
    EXPECT_EQ(Filas(bd, "SELECT COUNT(*) FROM N WHERE NOMBRE = 'ÓLEO'"), "2");
    // The tilde counts in patterns too: nube is not among the matches.
    EXPECT_EQ(Filas(bd, "SELECT COUNT(*) FROM N WHERE NOMBRE LIKE 'ñ*'"), "2");
    // Eleven rows less one for each pair that differs only in case. DISTINCT here and GROUP BY
    // below must fold alike.
    EXPECT_EQ(Filas(bd, "SELECT COUNT(*) FROM (SELECT DISTINCT NOMBRE FROM N)"), "9");
    EXPECT_EQ(Filas(bd, "SELECT COUNT(*) FROM (SELECT NOMBRE FROM N GROUP BY NOMBRE)"), "9");
    // joins match names the same way, whichever side holds which spelling
    bd.Ejecutar("CREATE TABLE J (NOMBRE TEXT(20), DATO TEXT(5))");
    // Stored in capitals that no row of N has, so the join finds its two partners only by folding
    // case.
    bd.Ejecutar("INSERT INTO J VALUES ('ÑU', 'j1')");
    bd.Ejecutar("INSERT INTO J VALUES ('ÓLEO', 'j2')");
    EXPECT_EQ(Filas(bd, "SELECT J.DATO, COUNT(*) FROM N INNER JOIN J ON N.NOMBRE = J.NOMBRE GROUP BY J.DATO ORDER BY J.DATO"),
              "j1|2;j2|2");
    // The same join with the tables swapped: two partners for each of the two rows of J.
    EXPECT_EQ(Filas(bd, "SELECT COUNT(*) FROM J INNER JOIN N ON J.NOMBRE = N.NOMBRE"), "4");
    // Accents decide only between words that are otherwise equal: ácaro sorts between abeja and
    // acelga, and oleo comes just before Óleo. Ñ is a letter of its own after n, so ñu follows
    // nube. Of each pair folded together, the expected text has the spelling inserted first.
    EXPECT_EQ(Filas(bd, "SELECT DISTINCT NOMBRE FROM N ORDER BY NOMBRE"),
              "abeja;ácaro;acelga;nube;ñu;oca;oleo;Óleo;Zanahoria");
    // the same semantics in a scratch table made by SELECT ... INTO
    bd.Ejecutar("SELECT NOMBRE INTO N2 FROM N");
    EXPECT_EQ(Filas(bd, "SELECT COUNT(*) FROM N2 WHERE NOMBRE = 'ÑU'"), "2");
    // The copied column keeps its declared type and size, and is found although its name is given
    // in lower case.
    EXPECT_EQ(bd.TipoCampo("N2", "nombre"), "TEXT(20)");
    // unique keys ignore case
    bd.Ejecutar("CREATE TABLE U (C TEXT(5), CONSTRAINT PK PRIMARY KEY (C))");
    bd.Ejecutar("INSERT INTO U VALUES ('Ñá')");
    // Same key as the row above once case is folded, so it must be refused as a duplicate, error
    // 3022. FAIL() is reached only when the insert goes through.
    try { bd.Ejecutar("INSERT INTO U VALUES ('ñÁ')"); FAIL(); } catch (const ErrorBD& err) { EXPECT_EQ(err.numero, 3022); }
    // Differs from the stored key by the accent on the a, so it is a new key; an exception here
    // would fail the test.
    bd.Ejecutar("INSERT INTO U VALUES ('ña')");
}

TEST(TextoMotor, ComillasEnValores)
{
    // Values are written into the SQL as text, so each helper must produce a literal that the
    // dialect reads back as the same value.
    EntornoPrueba e;
    BDatos bd;
    CreaBD(bd, e.Ruta("q.mdb"), {"CREATE TABLE A (NOMBRE TEXT(30), F DATETIME, N DOUBLE)"});
    // The inner quote is doubled; a single one would end the literal after the D.
    EXPECT_EQ(mdlSQL::Texto("D'Artagnan"), "'D''Artagnan'");
    bd.Ejecutar("INSERT INTO A (NOMBRE, F, N) VALUES (" + mdlSQL::Texto("D'Artagnan") + ", " +
                mdlSQL::Fecha(QDate(2024, 12, 1)) + ", " + mdlSQL::Literal(2.5) + ")");
    // The search text is in lower case and still finds the row, while the name comes back in the
    // spelling that was stored.
    EXPECT_EQ(Filas(bd, "SELECT NOMBRE, F, N FROM A WHERE NOMBRE = " + mdlSQL::Texto("d'artagnan")),
              "D'Artagnan|2024-12-01|2.5");
    EXPECT_EQ(mdlSQL::Literal(QVariant()), "Null");
    // The same -1 that a yes/no column holds for True, so a literal built this way matches stored
    // marks.
    EXPECT_EQ(mdlSQL::Literal(true), "-1");
    EXPECT_EQ(mdlSQL::Literal(QString("O'Brien")), "'O''Brien'");
    // Month first: 4 March is written 03/04. The other order would also be a valid date, 3 April,
    // and would go unnoticed.
    EXPECT_EQ(mdlSQL::Fecha(QDate(2024, 3, 4)), "#03/04/2024#");
}

TEST(TextoMotor, AccionQueFallaNoCambiaNada)
{
    EntornoPrueba e;
    BDatos bd;
    CreaBD(bd, e.Ruta("f.mdb"), kBase);
    // The whole table as text, compared again at the end, so that a change to any column of any
    // row shows up.
    const QString antes = Filas(bd, "SELECT * FROM D_OPC");
    // the third row breaks the text size: none of the rows changes
    EXPECT_THROW(bd.Ejecutar("UPDATE D_OPC SET DATO2 = DATO1 & 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'"), ErrorBD);
    // The condition names a column that D_OPC does not have; the statement must fail without
    // leaving its target table behind.
    EXPECT_THROW(bd.Ejecutar("SELECT CODPARCELA, DATO1 INTO TMP FROM D_OPC WHERE NOEXISTE = 1"), ErrorBD);
    EXPECT_FALSE(bd.ExisteTabla("TMP"));
    EXPECT_EQ(Filas(bd, "SELECT * FROM D_OPC"), antes);
}

// An index limited to the rows a clean-up looks for (CREATE INDEX ... WHERE) keeps only those rows,
// and the clean-up statements then search it instead of reading every row of the table.
TEST(TextoMotor, IndiceParcialDeLasLimpiezas)
{
    EntornoPrueba e;
    BDatos bd;
    const QString ruta = e.Ruta("l.mdb");
    // PorTipo covers the column both clean-ups filter by, so the planner has a full index to
    // choose instead of the partial ones.
    CreaBD(bd, ruta, {"CREATE TABLE D_OPC (TIPOMUESTREO TEXT(10), DIAJES LONG, DATO1 TEXT(50), DATOCLAVE TEXT(50))",
                      "CREATE INDEX PorTipo ON D_OPC (TIPOMUESTREO, DIAJES)",
                      "CREATE INDEX SinDato1 ON D_OPC (DATO1) WHERE DATO1 Is Null",
                      "CREATE INDEX SinClave ON D_OPC (DATOCLAVE) WHERE DATOCLAVE Is Null"});
    // Odd rows are TRATFP1 and even ones RIEGO; DATO1 is Null at multiples of 7 and DATOCLAVE at
    // multiples of 11. Row 77 is a treatment lacking both, row 14 a RIEGO lacking only DATO1.
    // DIAJES holds the row number, which lets the last check work out the same sets by arithmetic.
    for (int i = 0; i < 200; ++i)
        bd.Ejecutar(QStringLiteral("INSERT INTO D_OPC VALUES ('%1', %2, %3, %4)")
                        .arg(i % 2 ? "TRATFP1" : "RIEGO")
                        .arg(i)
                        .arg(i % 7 ? "'x'" : "Null")
                        .arg(i % 11 ? "'k'" : "Null"));
    const char* limpiezas[] = {"DELETE * FROM D_OPC WHERE TIPOMUESTREO LIKE 'TRATF*' AND DATO1 Is Null ",
                               "DELETE * FROM D_OPC WHERE TIPOMUESTREO LIKE 'TRATF*' AND DATOCLAVE Is Null "};
    // the plans, read on a plain connection to the file
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // SQLite keeps added functions and collations per connection, and preparing a statement fails
    // on a name the connection does not know, so this must come before the first prepare.
    bd::RegistraSemantica(db);
    for (const char* sql : limpiezas) {
        // DELETE * is not SQLite syntax, so the statement is translated first. With EXPLAIN QUERY
        // PLAN in front, stepping it lists the plan and deletes nothing.
        const QByteArray plan = ("EXPLAIN QUERY PLAN " + DialectoSQL::Traduce(QString::fromUtf8(sql)).sql).toUtf8();
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, plan.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        // Gathers the text of every plan row; column 3 is the one that holds the description.
        QString detalle;
        while (sqlite3_step(st) == SQLITE_ROW) detalle += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
        // SQLite writes SEARCH when it looks rows up and SCAN when it goes through them all. The
        // prefix D_OPC_Sin fits both partial indexes but not PorTipo, so using the full index
        // would fail as well.
        EXPECT_TRUE(detalle.startsWith("SEARCH") && detalle.contains("USING INDEX D_OPC_Sin")) << sql << ": " << detalle.toStdString();
    }
    // Closing works only because each statement was finalized in the loop; with one still open,
    // sqlite3_close refuses and the handle stays open.
    sqlite3_close(db);
    // the clean-ups delete exactly the treatment rows without a first datum or a key
    for (const char* sql : limpiezas) bd.Ejecutar(QString::fromUtf8(sql));
    int quedan = 0;
    // Adds 1 for each row that should survive. Among the odd numbers below 200 there are 14
    // multiples of 7 and 9 of 11, with 77 in both, so 22 rows go and 178 stay.
    for (int i = 0; i < 200; ++i) quedan += !(i % 2 && (i % 7 == 0 || i % 11 == 0));
    EXPECT_EQ(Filas(bd, "SELECT COUNT(*) FROM D_OPC"), QString::number(quedan));
    EXPECT_EQ(Filas(bd, "SELECT COUNT(*) FROM D_OPC WHERE TIPOMUESTREO LIKE 'TRATF*' AND (DATO1 Is Null OR DATOCLAVE Is Null)"), "0");
    // RIEGO rows with the same gaps must remain. Both sides come to 23: 15 even multiples of 7 and
    // 10 of 11, less 0 and 154, which are in both.
    EXPECT_EQ(Filas(bd, "SELECT COUNT(*) FROM D_OPC WHERE TIPOMUESTREO = 'RIEGO' AND (DATO1 Is Null OR DATOCLAVE Is Null)"),
              Filas(bd, "SELECT COUNT(*) FROM D_OPC WHERE DIAJES Mod 2 = 0 AND (DIAJES Mod 7 = 0 OR DIAJES Mod 11 = 0)"));
}
