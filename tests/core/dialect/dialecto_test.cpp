/*
 * Checks DialectoSQL in two ways: as text, comparing the SQLite statement written for each input,
 * and in use, running translated statements on an in-memory database and reading the rows back.
 * Traduce returns a Sentencia whose class says what to do with its text: run it as it stands, or
 * wrap it so that its rows go to the destination table. Statements in posteriores follow once the
 * main one has succeeded. The EnSQLite fixture plays the part of the connection, and registers the
 * jet_ functions and the JET collation before a test runs, because translated text refers to them.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QString>
#include <QStringList>

#include "core/DialectoSQL.h"
#include "core/ErrorBD.h"
#include "core/bd/Conexion.h"

using DialectoSQL::Sentencia;

namespace {

// ---------------------------------------------------------------------------------------------
// Text in -> text out

struct CasoTexto {
    const char* entrada;
    // Compared character by character, so blanks, quotes and letter case all count.
    const char* salida;
    // Says how the text has to be run. For SelectInto and InsertSelect the expected text is only
    // the SELECT, without its target.
    Sentencia::Clase clase = Sentencia::Accion;
    // Target table without quotes or brackets, as in D Temp for [D Temp]; it stays empty for rows
    // of the other two classes.
    const char* destino = "";
};

// GoogleTest finds this by argument lookup and shows the input statement for a failing case, where
// it would otherwise print the bytes of the structure.
void PrintTo(const CasoTexto& c, std::ostream* os) { *os << c.entrada; }

class TraduceTexto : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(TraduceTexto, DaElTextoDeSQLite)
{
    const CasoTexto& c = GetParam();
    const Sentencia s = DialectoSQL::Traduce(QString::fromUtf8(c.entrada));
    // Converted to std::string so that a failure prints both texts in readable form.
    EXPECT_EQ(s.sql.toStdString(), std::string(c.salida));
    EXPECT_EQ(s.clase, c.clase);
    EXPECT_EQ(s.destino.toStdString(), std::string(c.destino));
}

// Short names that keep the table of cases below narrow: query, action, SELECT INTO, and INSERT
// from a SELECT with no column list.
const Sentencia::Clase Q = Sentencia::Consulta, A = Sentencia::Accion, SI = Sentencia::SelectInto,
                       IS = Sentencia::InsertSelect;

// Several outputs look longer than needed for a reason. B--1 becomes B- -1 because SQLite would
// take "--" as the start of a comment. A & '-' & B needs only an IFNULL for each column, as '-' is
// never Null, while A & B alone needs the CASE so that two Nulls still give Null. In an UPDATE
// over joins the table named in SET becomes the target and the others move to FROM: with A, B and
// C joined and SET B.V, the result is UPDATE B ... FROM A, C, with the join conditions moved to
// WHERE.
INSTANTIATE_TEST_SUITE_P(
    Dialecto, TraduceTexto,
    ::testing::Values(
        // DELETE * / DELETE t.* / lower case
        CasoTexto{"DELETE * FROM D_OPC WHERE TIPOMUESTREO LIKE 'TRATF*' AND DATO1 Is Null ",
                  "DELETE FROM D_OPC WHERE TIPOMUESTREO LIKE 'TRATF*' AND DATO1 Is Null", A},
        CasoTexto{"DELETE * from D_CUADERNOS ", "DELETE FROM D_CUADERNOS", A},
        CasoTexto{"DELETE D_OPC.* FROM D_OPC WHERE X = 1", "DELETE FROM D_OPC WHERE X = 1", A},
        CasoTexto{"DELETE FROM D_OPC", "DELETE FROM D_OPC", A},
        // string literals are never touched; double-quoted text is a string
        CasoTexto{"DELETE * FROM PRODUCTOS_PI WHERE MATERIA_ACTIVA = '2,4-D ACIDO + ANA' ",
                  "DELETE FROM PRODUCTOS_PI WHERE MATERIA_ACTIVA = '2,4-D ACIDO + ANA'", A},
        CasoTexto{"SELECT * FROM T WHERE A = 'True & Null = Null -- #1/1/2000# [x]'",
                  "SELECT * FROM T WHERE A = 'True & Null = Null -- #1/1/2000# [x]'", Q},
        CasoTexto{"SELECT * FROM T WHERE A = \"O'Brien \"\"x\"\"\"", "SELECT * FROM T WHERE A = 'O''Brien \"x\"'", Q},
        CasoTexto{"SELECT * FROM D_PARCELAS WHERE CODPROVINCIA = '41'AND ANIO = 2024",
                  "SELECT * FROM D_PARCELAS WHERE CODPROVINCIA = '41'AND ANIO = 2024", Q},
        // names: digit first, non-ASCII (upper-cased), brackets, words SQLite reserves
        CasoTexto{"SELECT * FROM 0VERSION", "SELECT * FROM \"0VERSION\"", Q},
        CasoTexto{"SELECT * FROM 1MATERIAS_ACTIVAS, 0_CULTIVO", "SELECT * FROM \"1MATERIAS_ACTIVAS\", \"0_CULTIVO\"", Q},
        CasoTexto{"SELECT * FROM D_OPIs WHERE AÑOC = 2024 AND D_OPC.Campaña = 3",
                  "SELECT * FROM D_OPIs WHERE \"AÑOC\" = 2024 AND D_OPC.\"CAMPAÑA\" = 3", Q},
        CasoTexto{"SELECT [Nombre largo], [x\"y] FROM [Mi tabla]", "SELECT \"Nombre largo\", \"x\"\"y\" FROM \"Mi tabla\"", Q},
        CasoTexto{"SELECT Max(D_MUESTREOS.DATO3) AS MáxDeDATO, Min(DATO3) AS MínDeDATO FROM TEMP",
                  "SELECT Max(D_MUESTREOS.DATO3) AS \"MÁXDEDATO\", Min(DATO3) AS \"MÍNDEDATO\" FROM \"TEMP\"", Q},
        CasoTexto{"DROP TABLE TEMP", "DROP TABLE \"TEMP\"", A},
        CasoTexto{"DROP TABLE IF EXISTS TEMP", "DROP TABLE IF EXISTS \"TEMP\"", A},
        // numbers stay numbers
        CasoTexto{"SELECT 1.5, .5, 2E3, 1e-2 FROM T WHERE X = -99", "SELECT 1.5, .5, 2E3, 1e-2 FROM T WHERE X = -99", Q},
        // the dialect has no comments: "--" is two minus signs
        CasoTexto{"SELECT A-True, B--1 FROM T WHERE C = 1 -- 2", "SELECT A- -1, B- -1 FROM T WHERE C = 1 - - 2", Q},
        // True / False
        CasoTexto{"SELECT * FROM D_PARCELAS WHERE MARCA = True ", "SELECT * FROM D_PARCELAS WHERE MARCA = -1", Q},
        CasoTexto{"UPDATE D_PARCELAS SET MARCA = false", "UPDATE D_PARCELAS SET MARCA = 0", A},
        // = Null / <> Null in comparisons; an assignment of Null stays
        CasoTexto{"SELECT * FROM D_AGENDA WHERE DATO11 <> Null AND DATO11 <> '' ",
                  "SELECT * FROM D_AGENDA WHERE DATO11 IS NOT NULL AND DATO11 <> ''", Q},
        CasoTexto{"UPDATE D_PARCELAS SET MARCA = 1 WHERE DATO3 = Null ", "UPDATE D_PARCELAS SET MARCA = 1 WHERE DATO3 IS NULL", A},
        CasoTexto{"UPDATE D_CUADERNOS SET DATO5 = Null WHERE CODIGO = 'A'", "UPDATE D_CUADERNOS SET DATO5 = Null WHERE CODIGO = 'A'", A},
        CasoTexto{"UPDATE DATOS SET DATOS.VVieMin = Null , DATOS.X = 2 WHERE DATOS.X = -99 ",
                  "UPDATE DATOS SET VVieMin = Null, X = 2 WHERE DATOS.X = -99", A},
        // & concatenation: Null operands count as ''
        CasoTexto{"SELECT A & '-' & B AS C FROM T", "SELECT (IFNULL(A,'') || '-' || IFNULL(B,'')) AS C FROM T", Q},
        CasoTexto{"SELECT A & B FROM T",
                  "SELECT (CASE WHEN COALESCE(A, B) IS NULL THEN NULL ELSE IFNULL(A,'') || IFNULL(B,'') END) FROM T", Q},
        CasoTexto{"SELECT * FROM T WHERE X = 'a' & Left(B, 2) + 1 AND Y = 1",
                  "SELECT * FROM T WHERE X = ('a' || IFNULL((jet_left(B, 2) + 1),'')) AND Y = 1", Q},
        // functions of the dialect; SQLite's own aggregates stay
        CasoTexto{"SELECT IIf(X = Null, Nz(Y, 0), Format(Z, '0.00')), Count(*), Sum(A), Avg(B) FROM T ORDER BY X ASC",
                  "SELECT (CASE WHEN jet_si(X IS NULL) THEN (jet_nz(Y, 0)) ELSE (jet_format(Z, '0.00')) END), Count(*), Sum(A), "
                  "Avg(B) FROM T ORDER BY X ASC", Q},
        CasoTexto{"SELECT * FROM A LEFT JOIN B ON A.X = B.X WHERE Year(A.F) = 2024",
                  "SELECT * FROM A LEFT JOIN B ON A.X = B.X WHERE jet_year(A.F) = 2024", Q},
        // Mod, integer division, + of texts
        CasoTexto{"SELECT A Mod 7 * 2, B \\ 2, C / 2 FROM T", "SELECT jet_mod(A, 7 * 2), jet_idiv(B, 2), jet_div(C, 2) FROM T", Q},
        CasoTexto{"SELECT 'Parcela ' + CODIGO, A + '5' FROM T", "SELECT 'Parcela ' || CODIGO, A + '5' FROM T", Q},
        // date literals
        CasoTexto{"SELECT * FROM T WHERE F >= #12/31/2024# AND G < #2025-01-02 13:05# AND H = #1/2/99 1:30 PM#",
                  "SELECT * FROM T WHERE F >= '2024-12-31' AND G < '2025-01-02 13:05:00' AND H = '1999-01-02 13:30:00'", Q},
        // TOP n, DISTINCTROW
        CasoTexto{"SELECT TOP 3 * FROM T ORDER BY X DESC", "SELECT * FROM T ORDER BY X DESC LIMIT 3", Q},
        CasoTexto{"SELECT DISTINCTROW A FROM T WHERE X IN (SELECT TOP 1 Y FROM U ORDER BY Y)",
                  "SELECT A FROM T WHERE X IN (SELECT Y FROM U ORDER BY Y LIMIT 1)", Q},
        // UPDATE t SET t.col
        CasoTexto{"UPDATE D_OPC SET D_OPC.DATO9 = 'Botrytis' WHERE D_OPC.DATO9 = 'Botritis' ",
                  "UPDATE D_OPC SET DATO9 = 'Botrytis' WHERE D_OPC.DATO9 = 'Botritis'", A},
        CasoTexto{"UPDATE X_MUESTREOS set X_MUESTREOS.SELECC = 1", "UPDATE X_MUESTREOS SET SELECC = 1", A},
        // UPDATE ... INNER JOIN ... SET ... WHERE
        CasoTexto{"UPDATE D_PARCELAS INNER JOIN D_MUESTREOS ON (D_PARCELAS.ANIO = D_MUESTREOS.CAMPAÑA) AND "
                  "(D_PARCELAS.CODIGOPT = D_MUESTREOS.CODIGOPT) SET D_PARCELAS.Marca = True "
                  "WHERE D_PARCELAS.CODIGOPT Like 'P?*2' ",
                  "UPDATE D_PARCELAS SET Marca = -1 FROM D_MUESTREOS WHERE ((D_PARCELAS.ANIO = D_MUESTREOS.\"CAMPAÑA\") AND "
                  "(D_PARCELAS.CODIGOPT = D_MUESTREOS.CODIGOPT)) AND (D_PARCELAS.CODIGOPT Like 'P?*2')", A},
        CasoTexto{"UPDATE (A INNER JOIN B ON A.K = B.K) INNER JOIN C ON B.J = C.J SET B.V = C.V",
                  "UPDATE B SET V = C.V FROM A, C WHERE (A.K = B.K) AND (B.J = C.J)", A},
        CasoTexto{"UPDATE D_PARCELAS P INNER JOIN D_OPC O ON P.X = O.X SET O.CODIGOPT = P.CODIGOPT & '-' & P.X",
                  "UPDATE D_OPC AS O SET CODIGOPT = (IFNULL(P.CODIGOPT,'') || '-' || IFNULL(P.X,'')) FROM D_PARCELAS AS P "
                  "WHERE (P.X = O.X)", A},
        // DELETE through a join
        CasoTexto{"DELETE DISTINCTROW T.* FROM T INNER JOIN U ON T.K = U.K WHERE U.B = 1",
                  "DELETE FROM \"T\" WHERE rowid IN (SELECT \"T\".rowid FROM T INNER JOIN U ON T.K = U.K WHERE U.B = 1)", A},
        // SELECT ... INTO and INSERT INTO ... SELECT without a column list
        CasoTexto{" SELECT D_OPC.CODPROVINCIA, Count(D_OPC.DATO4) AS CuentaMA INTO TEMPma FROM D_OPC WHERE D_PARCELAS.MARCA = True "
                  "GROUP BY D_OPC.CODPROVINCIA ",
                  "SELECT D_OPC.CODPROVINCIA, Count(D_OPC.DATO4) AS CuentaMA FROM D_OPC WHERE D_PARCELAS.MARCA = -1 "
                  "GROUP BY D_OPC.CODPROVINCIA", SI, "TEMPma"},
        CasoTexto{"SELECT * INTO [D Temp] FROM D_OPC", "SELECT * FROM D_OPC", SI, "D Temp"},
        CasoTexto{"INSERT INTO X_FICHA_RES SELECT * FROM  X_FICHA_VESO ", "SELECT * FROM X_FICHA_VESO", IS, "X_FICHA_RES"},
        CasoTexto{"INSERT INTO X_FICHA_RES (SELECT * FROM X_FICHA_VESO)", "SELECT * FROM X_FICHA_VESO", IS, "X_FICHA_RES"},
        CasoTexto{"INSERT INTO X (A, B) SELECT C, True FROM Y", "INSERT INTO X (A, B) SELECT C, -1 FROM Y", A},
        CasoTexto{"INSERT INTO X_FICHA_RES (CODFICHA, NORDEN) VALUES ('A', \"B\")",
                  "INSERT INTO X_FICHA_RES (CODFICHA, NORDEN) VALUES ('A', 'B')", A},
        // CREATE / ALTER / DROP
        CasoTexto{"CREATE TABLE X_OPC (TIPOMUESTREO TEXT(7), CODDATO SHORT, LISTAABIERTA SHORT, "
                  "CONSTRAINT MiCampoRestringido PRIMARY KEY (TIPOMUESTREO, CODDATO));",
                  "CREATE TABLE X_OPC (TIPOMUESTREO TEXT(7) COLLATE JET CONSTRAINT \"jet_len_TIPOMUESTREO\" CHECK "
                  "(length(\"TIPOMUESTREO\") <= 7) CONSTRAINT \"jet_pk_TIPOMUESTREO\" CHECK (\"TIPOMUESTREO\" IS NOT NULL), "
                  "CODDATO SHORT CONSTRAINT \"jet_num_CODDATO\" CHECK (typeof(\"CODDATO\") NOT IN ('text','blob')) "
                  "CONSTRAINT \"jet_pk_CODDATO\" CHECK (\"CODDATO\" IS NOT NULL), LISTAABIERTA SHORT CONSTRAINT \"jet_num_LISTAABIERTA\" "
                  "CHECK (typeof(\"LISTAABIERTA\") NOT IN ('text','blob')), CONSTRAINT MiCampoRestringido PRIMARY KEY "
                  "(TIPOMUESTREO, CODDATO))", A},
        // every column of the primary key refuses Null; names in the key match regardless of case
        CasoTexto{"CREATE TABLE T ([Código] DATETIME, n LONG, X TEXT(3), PRIMARY KEY (código, N))",
                  "CREATE TABLE T (\"CÓDIGO\" DATETIME CONSTRAINT \"jet_pk_CÓDIGO\" CHECK (\"CÓDIGO\" IS NOT NULL), n LONG "
                  "CONSTRAINT \"jet_num_n\" CHECK (typeof(\"n\") NOT IN ('text','blob')) CONSTRAINT \"jet_pk_n\" CHECK "
                  "(\"n\" IS NOT NULL), X TEXT(3) COLLATE JET CONSTRAINT \"jet_len_X\" CHECK (length(\"X\") <= 3), "
                  "PRIMARY KEY (\"CÓDIGO\", N))", A},
        CasoTexto{"CREATE TABLE T (COD MEMO PRIMARY KEY, B LONGBINARY)",
                  "CREATE TABLE T (COD LONGTEXT COLLATE JET PRIMARY KEY CONSTRAINT \"jet_pk_COD\" CHECK (\"COD\" IS NOT NULL), "
                  "B LONGBINARY)", A},
        CasoTexto{"CREATE TABLE T (A MEMO NOT NULL, B DATETIME, C VARCHAR, D BIT, E FLOAT, F LONGBINARY, G)",
                  "CREATE TABLE T (A LONGTEXT COLLATE JET NOT NULL, B DATETIME, C TEXT(255) COLLATE JET CONSTRAINT "
                  "\"jet_len_C\" CHECK (length(\"C\") <= 255), D YESNO DEFAULT 0 CONSTRAINT \"jet_num_D\" CHECK "
                  "(typeof(\"D\") NOT IN ('text','blob')), E DOUBLE CONSTRAINT \"jet_num_E\" CHECK "
                  "(typeof(\"E\") NOT IN ('text','blob')), F LONGBINARY, G COLLATE JET)", A},
        CasoTexto{"ALTER TABLE 0VERSION ADD COLUMN ESTADO TEXT(10); ",
                  "ALTER TABLE \"0VERSION\" ADD COLUMN ESTADO TEXT(10) COLLATE JET CONSTRAINT \"jet_len_ESTADO\" CHECK "
                  "(length(\"ESTADO\") <= 10)", A},
        CasoTexto{"ALTER TABLE DATOS ADD COLUMN Min_VC4 SINGLE; ",
                  "ALTER TABLE DATOS ADD COLUMN Min_VC4 SINGLE CONSTRAINT \"jet_num_Min_VC4\" CHECK "
                  "(typeof(\"Min_VC4\") NOT IN ('text','blob'))", A},
        CasoTexto{"ALTER TABLE DATOS DROP COLUMN NºHoras;", "ALTER TABLE DATOS DROP COLUMN \"NºHORAS\"", A},
        CasoTexto{"ALTER TABLE T ADD CONSTRAINT PK PRIMARY KEY (A, B)", "CREATE UNIQUE INDEX \"T_PK\" ON T (A, B)", A},
        CasoTexto{"CREATE INDEX Ix ON T (A DESC) WITH DISALLOW NULL", "CREATE INDEX \"T_Ix\" ON T (A DESC)", A},
        CasoTexto{"DROP INDEX Ix ON T", "DROP INDEX \"T_Ix\"", A}));

TEST(Dialecto, ContadorDejaUnDisparador)
{
    const Sentencia s = DialectoSQL::Traduce(QStringLiteral("CREATE TABLE T (ID COUNTER NOT NULL PRIMARY KEY, A TEXT(5))"));
    // The NOT NULL of the input has to go: the row is first written with a Null ID and numbered
    // afterwards. SQLite accepts that Null because COUNTER PRIMARY KEY, unlike INTEGER PRIMARY
    // KEY, is not its rowid.
    EXPECT_TRUE(s.sql.startsWith(QStringLiteral("CREATE TABLE T (ID COUNTER PRIMARY KEY CONSTRAINT \"jet_num_ID\"")))
        << s.sql.toStdString();
    // A jet_pk_ check would refuse the Null at the insert, before the AFTER INSERT trigger could
    // fill it.
    EXPECT_FALSE(s.sql.contains(QStringLiteral("jet_pk_"))) << "a counter is filled after the row is written";
    // The size is asserted first because the next check reads element 0.
    ASSERT_EQ(s.posteriores.size(), 1);
    // The trigger acts only when no ID was given. MAX skips the new row's own Null, so the first
    // row of an empty table gets IFNULL(Null,0)+1 = 1, and after a highest ID of 10 the next one
    // is 11.
    EXPECT_EQ(s.posteriores[0].toStdString(),
              "CREATE TRIGGER \"jet_cnt_T_ID\" AFTER INSERT ON \"T\" WHEN NEW.\"ID\" IS NULL BEGIN UPDATE \"T\" SET \"ID\" = "
              "(SELECT IFNULL(MAX(\"ID\"),0)+1 FROM \"T\") WHERE rowid = NEW.rowid; END");
}

TEST(Dialecto, TraduceExpresion)
{
    // A bare condition follows the same rules as a whole statement: <> Null becomes IS NOT NULL
    // and True becomes -1.
    EXPECT_EQ(DialectoSQL::TraduceExpresion(QStringLiteral("CODIGO = 'A' AND DATO1 <> Null AND MARCA = True")).toStdString(),
              "CODIGO = 'A' AND DATO1 IS NOT NULL AND MARCA = -1");
    // Dates with slashes are read month first, so 3/4/2024 is the fourth of March. The accented
    // name is upper-cased and quoted, as in full statements.
    EXPECT_EQ(DialectoSQL::TraduceExpresion(QStringLiteral("Campaña = #3/4/2024#")).toStdString(), "\"CAMPAÑA\" = '2024-03-04'");
}

TEST(Dialecto, TipoCanonico)
{
    // Synonyms collapse into one name, whatever the case and blanks of the input. A VARCHAR
    // without a length gets 255. An unknown name, an empty text or a length that is not a number
    // gives an empty result, not an error.
    const std::vector<std::pair<const char*, const char*>> casos = {
        {"TEXT(50)", "TEXT(50)"}, {"text ( 7 )", "TEXT(7)"}, {"VARCHAR", "TEXT(255)"}, {"CHAR(2)", "TEXT(2)"},
        {"MEMO", "LONGTEXT"},     {"NOTE", "LONGTEXT"},      {"BYTE", "BYTE"},           {"SMALLINT", "SHORT"},
        {"INTEGER", "LONG"},      {"INT", "LONG"},           {"REAL", "SINGLE"},         {"FLOAT", "DOUBLE"},
        {"NUMERIC", "DOUBLE"},    {"MONEY", "CURRENCY"},     {"BIT", "YESNO"},           {"LOGICAL", "YESNO"},
        {"DATE", "DATETIME"},     {"AUTOINCREMENT", "COUNTER"}, {"OLEOBJECT", "LONGBINARY"}, {"LONGTEXT", "LONGTEXT"},
        {"LONG", "LONG"},         {"SINGLE", "SINGLE"},      {"COUNTER", "COUNTER"},     {"FOO", ""},
        {"", ""},                 {"TEXT(x)", ""}};
    for (auto [entrada, salida] : casos)
        EXPECT_EQ(DialectoSQL::TipoCanonico(QString::fromUtf8(entrada)).toStdString(), std::string(salida)) << entrada;
}

TEST(Dialecto, TextoIlegibleDaError3075)
{
    // Besides broken text (open quotes, brackets or dates, a missing operand, month 31), the list
    // holds statements that are well formed but not translated: an UPDATE over a LEFT JOIN or with
    // two target tables, TOP with PERCENT, ALTER COLUMN, TRANSFORM, a table in another file, and
    // two statements in one text. They must fail with the same error and not be passed on to
    // SQLite.
    const char* malos[] = {
        "SELECT * FROM T WHERE A = 'sin cerrar",
        "SELECT * FROM T WHERE (A = 1",
        "SELECT * FROM T WHERE A = 1)",
        "SELECT * FROM T WHERE F = #31/31/2024#",
        "SELECT * FROM T WHERE F = #1/2/2024",
        "SELECT A & FROM T",
        "SELECT * FROM T; DELETE * FROM T",
        "CREATE TABLE T (A TEXTO(5))",
        "UPDATE T SET WHERE A = 1",
        "UPDATE A LEFT JOIN B ON A.K = B.K SET A.X = B.X",
        "UPDATE A INNER JOIN B ON A.K = B.K SET A.X = 1, B.Y = 2",
        "SELECT * FROM T IN 'otra.mdb'",
        "SELECT TOP 10 PERCENT * FROM T",
        "ALTER TABLE T ALTER COLUMN A TEXT(9)",
        "TRANSFORM Count(A) SELECT B FROM T GROUP BY B PIVOT C",
        "   ",
        "SELECT [sin cerrar FROM T",
        "SELECT * FROM T WHERE A = @",
    };
    for (const char* m : malos) {
        // A try block is used because the number and the description of the exception are both
        // checked; each text gets its own, so one failure does not hide the rest.
        try {
            DialectoSQL::Traduce(QString::fromUtf8(m));
            // Reached only when the translation did not throw.
            ADD_FAILURE() << "sin error: " << m;
        } catch (const ErrorBD& e) {
            EXPECT_EQ(e.numero, 3075) << m;
            EXPECT_TRUE(e.descripcion.startsWith(QStringLiteral("Error de sintaxis"))) << m;
        }
    }
}

// Every division is the engine's (jet_div, jet_idiv, jet_mod), bound as the dialect binds '/':
// as tightly as '*', from the left, before '\' and Mod, after a unary minus. One in a value
// written names its column (for the refusal of a division by zero to name it), at any depth: inside
// a function, an IIf (a CASE, whose branch not taken is not worked out) or the columns of a query
// inside the value; a division elsewhere (a WHERE, a query read, a query's WHERE inside a value)
// and every division of a translation without checks does not.
TEST(Dialecto, DivisionDeLoEscritoEsLaDelMotor)
{
    // Stands for the lookup of a table's columns and gives the same two for whatever table is
    // asked. N carries a 3 and its values come out inside jet_rango(..., 3, 'N'); TX carries a 0
    // and gets no such wrapper. The order matters too: INSERT INTO T SELECT A / B gives no name,
    // so its first value is taken as N by position.
    const auto vigila = [](const QString&) {
        return QList<DialectoSQL::ColumnaVigilada>{{"N", 3}, {"TX", 0}};
    };
    struct Caso {
        const char* entrada;
        // Divisions inside a written value carry the column name as an extra last argument.
        const char* salida;        // with the checks
        // The same statement translated without the column lookup: neither names in the divisions
        // nor jet_rango.
        const char* sinVigilar;    // without them
    };
    const Caso casos[] = {
        {"UPDATE T SET N = A * B / C - D", "UPDATE T SET N = jet_rango(jet_div(A * B, C, 'N') - D, 3, 'N')",
         "UPDATE T SET N = jet_div(A * B, C) - D"},
        {"UPDATE T SET N = A / B * C", "UPDATE T SET N = jet_rango(jet_div(A, B, 'N') * C, 3, 'N')",
         "UPDATE T SET N = jet_div(A, B) * C"},
        {"UPDATE T SET N = A / -B + C / D / E",
         "UPDATE T SET N = jet_rango(jet_div(A, -B, 'N') + jet_div(jet_div(C, D, 'N'), E, 'N'), 3, 'N')",
         "UPDATE T SET N = jet_div(A, -B) + jet_div(jet_div(C, D), E)"},
        {"UPDATE T SET N = A / B \\ C Mod D",
         "UPDATE T SET N = jet_rango(jet_mod(jet_idiv(jet_div(A, B, 'N'), C, 'N'), D, 'N'), 3, 'N')",
         "UPDATE T SET N = jet_mod(jet_idiv(jet_div(A, B), C), D)"},
        {"UPDATE T SET N = 1 / (A / B) + (A Mod B) \\ (C Mod 2)",
         "UPDATE T SET N = jet_rango(jet_div(1, (jet_div(A, B, 'N')), 'N') + jet_idiv((jet_mod(A, B, 'N')), (jet_mod(C, 2, 'N')), 'N'), 3, 'N')",
         "UPDATE T SET N = jet_div(1, (jet_div(A, B))) + jet_idiv((jet_mod(A, B)), (jet_mod(C, 2)))"},
        {"UPDATE T SET N = 'x' + A / Nz(B, 1)", "UPDATE T SET N = jet_rango('x' || jet_div(A, jet_nz(B, 1), 'N'), 3, 'N')",
         "UPDATE T SET N = 'x' || jet_div(A, jet_nz(B, 1))"},
        {"UPDATE T SET TX = T.A / (B + 1) WHERE A / B > 1", "UPDATE T SET TX = jet_div(T.A, (B + 1), 'TX') WHERE jet_div(A, B) > 1",
         "UPDATE T SET TX = jet_div(T.A, (B + 1)) WHERE jet_div(A, B) > 1"},
        {"UPDATE T SET TX = IIf(B = 0, 0, A / B) & ''",
         "UPDATE T SET TX = (IFNULL((CASE WHEN jet_si(B = 0) THEN (0) ELSE (jet_div(A, B, 'TX')) END),'') || '')",
         "UPDATE T SET TX = (IFNULL((CASE WHEN jet_si(B = 0) THEN (0) ELSE (jet_div(A, B)) END),'') || '')"},
        {"UPDATE T SET TX = (SELECT Max(A Mod B) FROM S WHERE A / C > 0)",
         "UPDATE T SET TX = (SELECT Max(jet_mod(A, B, 'TX')) FROM S WHERE jet_div(A, C) > 0)",
         "UPDATE T SET TX = (SELECT Max(jet_mod(A, B)) FROM S WHERE jet_div(A, C) > 0)"},
        {"INSERT INTO T (N, TX) VALUES (1 / 2, 3 \\ 0)", "INSERT INTO T (N, TX) VALUES (jet_rango(jet_div(1, 2, 'N'), 3, 'N'), jet_idiv(3, 0, 'TX'))",
         "INSERT INTO T (N, TX) VALUES (jet_div(1, 2), jet_idiv(3, 0))"},
        {"INSERT INTO T (TX) SELECT A / B FROM S WHERE A > (SELECT Max(C / 0) FROM S)",
         "INSERT INTO T (TX) SELECT jet_div(A, B, 'TX') FROM S WHERE A > (SELECT Max(jet_div(C, 0)) FROM S)",
         "INSERT INTO T (TX) SELECT jet_div(A, B) FROM S WHERE A > (SELECT Max(jet_div(C, 0)) FROM S)"},
        {"INSERT INTO T (N) SELECT A / B FROM S UNION SELECT (SELECT Max(C) FROM U) / 2 FROM S",
         "WITH jet_filas(jet_f1) AS (SELECT jet_div(A, B, 'N') FROM S UNION SELECT jet_div((SELECT Max(C) FROM U), 2, 'N') "
         "FROM S) INSERT INTO \"T\" (\"N\") SELECT jet_rango(jet_f1, 3, 'N') FROM jet_filas",
         "INSERT INTO T (N) SELECT jet_div(A, B) FROM S UNION SELECT jet_div((SELECT Max(C) FROM U), 2) FROM S"},
        {"SELECT A / B AS X, C Mod 2 INTO D FROM S WHERE A / B > 1",
         "SELECT jet_div(A, B, 'X') AS X, jet_mod(C, 2, 'C Mod 2') FROM S WHERE jet_div(A, B) > 1",
         "SELECT jet_div(A, B) AS X, jet_mod(C, 2) FROM S WHERE jet_div(A, B) > 1"},
        {"INSERT INTO T SELECT A / B, C \\ 2 AS TX FROM S", "SELECT jet_div(A, B, 'N'), jet_idiv(C, 2, 'TX') AS TX FROM S",
         "SELECT jet_div(A, B), jet_idiv(C, 2) AS TX FROM S"},
        {"SELECT A / B AS X FROM S", "SELECT jet_div(A, B) AS X FROM S", "SELECT jet_div(A, B) AS X FROM S"},
    };
    for (const Caso& c : casos) {
        // Each input is translated with and without the lookup, so a change in one mode cannot
        // pass unnoticed in the other.
        EXPECT_EQ(DialectoSQL::Traduce(QString::fromUtf8(c.entrada), vigila).sql.toStdString(), std::string(c.salida));
        EXPECT_EQ(DialectoSQL::Traduce(QString::fromUtf8(c.entrada)).sql.toStdString(), std::string(c.sinVigilar));
    }
}

// ---------------------------------------------------------------------------------------------
// The translation runs on SQLite and does what the dialect means.

class EnSQLite : public ::testing::Test {
protected:
    // Owned by the fixture: opened in SetUp and closed in TearDown, so each test starts with an
    // empty database of its own.
    sqlite3* db = nullptr;

    void SetUp() override
    {
        // A failed assertion in SetUp makes GoogleTest skip the test body, so no test works on a
        // database that did not open.
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        // the functions the translation writes (the engine's divisions, IIf's condition...)
        bd::RegistraSemantica(db);
        // Stand-in for the connection's collation: ASCII case folding is enough here.
        sqlite3_create_collation(db, "JET", SQLITE_UTF8, nullptr, [](void*, int n1, const void* a, int n2, const void* b) {
            // SQLite passes lengths and does not promise a final zero, so only the common part is
            // compared here.
            const int r = sqlite3_strnicmp(static_cast<const char*>(a), static_cast<const char*>(b), std::min(n1, n2));
            // When the common part is equal the shorter text goes first: 'ab' against 'abc' gives
            // 2 - 3 = -1. 'TRATF' and 'tratf' give 0, which is what makes them the same key.
            return r != 0 ? r : n1 - n2;
        });
    }
    // GoogleTest calls this even after a failed SetUp; sqlite3_close accepts a null pointer. A
    // statement left unfinalized would keep the database from closing, which is why Filas
    // finalizes its own.
    void TearDown() override { sqlite3_close(db); }

    // Runs SQLite text; returns SQLite's error message, empty on success.
    std::string Crudo(const QString& sql)
    {
        char* err = nullptr;
        // sqlite3_exec runs all the statements of a text separated by semicolons and stops at the
        // first that fails.
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
        // The message is copied before it is released below; "error" covers a failure that came
        // without one, so that a failure never looks like the empty text of a success.
        std::string r = rc == SQLITE_OK ? std::string() : std::string(err ? err : "error");
        // The message was allocated by SQLite and has to be released by it; on success the pointer
        // is null and this does nothing.
        sqlite3_free(err);
        return r;
    }

    // Translates and runs one statement of the dialect, as the connection would.
    std::string Ejecuta(const char* dialecto)
    {
        // A text that cannot be translated throws here, which fails the test instead of returning
        // a message.
        const Sentencia s = DialectoSQL::Traduce(QString::fromUtf8(dialecto));
        std::string r;
        switch (s.clase) {
        case Sentencia::SelectInto:
            // Both markers are filled in a single call, so a % followed by a digit inside the
            // translated text is not taken for another marker.
            r = Crudo(QStringLiteral("CREATE TABLE \"%1\" AS %2").arg(s.destino, s.sql));
            break;
        case Sentencia::InsertSelect:
            // The SELECT goes in without a column list, so its columns are matched with those of
            // the table by position.
            r = Crudo(QStringLiteral("INSERT INTO \"%1\" %2").arg(s.destino, s.sql));
            break;
        default:
            r = Crudo(s.sql);
        }
        // These need the main statement's result, such as the table a counter's trigger is set on,
        // so they are skipped after a failure, and the first error is the one returned.
        for (const QString& p : s.posteriores)
            if (r.empty()) r = Crudo(p);
        return r;
    }

    // For statements that must work. The assertion stops the list at the first failure but leaves
    // only this helper; the calling test goes on.
    void Prepara(std::initializer_list<const char*> dialecto)
    {
        for (const char* d : dialecto) ASSERT_EQ(Ejecuta(d), "") << d;
    }

    // Rows of a query (SQLite text or dialect), fields joined by '|', rows by ';', Null as "~".
    std::string Filas(const QString& sql)
    {
        // Stays null when the preparation fails, so the early return below has nothing to
        // finalize.
        sqlite3_stmt* st = nullptr;
        // The error comes back as text, so that a comparison with the expected rows fails and
        // shows the reason.
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            return std::string("ERROR: ") + sqlite3_errmsg(db);
        std::string r;
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (!r.empty()) r += ';';
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                if (i) r += '|';
                const unsigned char* t = sqlite3_column_text(st, i);
                // sqlite3_column_text gives a null pointer for a Null field, and "~" tells it
                // apart from an empty text. Numbers are converted to text by SQLite, so a True is
                // seen as -1.
                r += t ? reinterpret_cast<const char*>(t) : "~";
            }
        }
        sqlite3_finalize(st);
        return r;
    }
    // Uses only the translated text and ignores the class and posteriores, so it suits plain
    // queries and not statements that write.
    std::string Consulta(const char* dialecto) { return Filas(DialectoSQL::Traduce(QString::fromUtf8(dialecto)).sql); }
};

TEST_F(EnSQLite, AccionesDelDialecto)
{
    // A case runs an action in the dialect and then looks at its effect with a query in SQLite's
    // own text, so a mistake in translating queries cannot hide one in the action.
    struct Caso {
        const char* accion;
        const char* comprobacion;  // SQLite text
        const char* esperado;
    };
    // The expected values follow from the rows prepared in the loop. In the first join only P1 of
    // 2024 has a sampling of the same year, so P1 of 2023 and P2 stay at 0. In the second the
    // sampling of P1 takes 'x' from its 2024 parcel, while P3 has no parcel and keeps 'm'. The
    // DELETE removes the sampling of P1, because a parcel P1 of 2023 exists, and leaves P3.
    // Copying D_OPC into itself adds its single 'R' row to the three already there, which makes 4.
    const Caso casos[] = {
        {"DELETE * FROM D_OPC WHERE TIPOMUESTREO = 'R' ", "SELECT count(*) FROM D_OPC", "2"},
        {"UPDATE D_PARCELAS SET MARCA = True WHERE DATO3 = Null ", "SELECT CODIGOPT FROM D_PARCELAS WHERE MARCA = -1", "P2"},
        {"UPDATE D_PARCELAS SET D_PARCELAS.DATO3 = Null WHERE D_PARCELAS.DATO3 <> Null ",
         "SELECT count(*) FROM D_PARCELAS WHERE DATO3 IS NULL", "3"},
        // Only parcels with a sampling of their own campaign are marked.
        {"UPDATE D_PARCELAS INNER JOIN D_MUESTREOS ON (D_PARCELAS.ANIO = D_MUESTREOS.CAMPAÑA) AND "
         "(D_PARCELAS.CODIGOPT = D_MUESTREOS.CODIGOPT) SET D_PARCELAS.Marca = True ",
         "SELECT CODIGOPT, ANIO, MARCA FROM D_PARCELAS ORDER BY CODIGOPT, ANIO", "P1|2023|0;P1|2024|-1;P2|2024|0"},
        // The SET table is the target even when it is named second; the WHERE is kept.
        {"UPDATE D_PARCELAS INNER JOIN D_MUESTREOS ON D_PARCELAS.CODIGOPT = D_MUESTREOS.CODIGOPT "
         "SET D_MUESTREOS.DATO1 = D_PARCELAS.DATO3 WHERE D_PARCELAS.ANIO = 2024",
         "SELECT CODIGOPT, DATO1 FROM D_MUESTREOS ORDER BY CODIGOPT", "P1|x;P3|m"},
        {"DELETE D_MUESTREOS.* FROM D_MUESTREOS INNER JOIN D_PARCELAS ON D_MUESTREOS.CODIGOPT = D_PARCELAS.CODIGOPT "
         "WHERE D_PARCELAS.ANIO = 2023", "SELECT CODIGOPT FROM D_MUESTREOS ORDER BY CODIGOPT", "P3"},
        {"SELECT D_OPC.* INTO Z_TempOPC FROM D_OPC WHERE D_OPC.TIPOMUESTREO <> 'R'", "SELECT count(*) FROM Z_TempOPC", "2"},
        {"INSERT INTO D_OPC SELECT * FROM D_OPC WHERE TIPOMUESTREO = 'R'", "SELECT count(*) FROM D_OPC", "4"},
        {"INSERT INTO D_OPC (TIPOMUESTREO, DATO1) VALUES (\"Z\", #2/29/2024#)",
         "SELECT DATO1 FROM D_OPC WHERE TIPOMUESTREO = 'Z'", "2024-02-29"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.accion);
        // All the cases share one database, so the tables are made again for each. Z_TempOPC is
        // dropped as well because a SELECT INTO has to create its table.
        Crudo(QStringLiteral("DROP TABLE IF EXISTS D_PARCELAS; DROP TABLE IF EXISTS D_MUESTREOS; DROP TABLE IF EXISTS D_OPC; "
                             "DROP TABLE IF EXISTS Z_TempOPC"));
        Prepara({"CREATE TABLE D_PARCELAS (CODIGOPT TEXT(25), ANIO SHORT, DATO3 TEXT(50), MARCA YESNO)",
                 "CREATE TABLE D_MUESTREOS (CODIGOPT TEXT(25), CAMPAÑA SHORT, DATO1 TEXT(50))",
                 "CREATE TABLE D_OPC (TIPOMUESTREO TEXT(7), DATO1 TEXT(50))",
                 "INSERT INTO D_PARCELAS VALUES ('P1', 2023, 'x', False)",
                 "INSERT INTO D_PARCELAS VALUES ('P1', 2024, 'x', False)",
                 "INSERT INTO D_PARCELAS VALUES ('P2', 2024, Null, False)",
                 "INSERT INTO D_MUESTREOS VALUES ('P1', 2024, 'm')",
                 "INSERT INTO D_MUESTREOS VALUES ('P3', 2023, 'm')",
                 "INSERT INTO D_OPC VALUES ('R', 'a')", "INSERT INTO D_OPC VALUES ('TRATF1', 'b')",
                 "INSERT INTO D_OPC VALUES ('S', Null)"});
        // The action's own error is checked first, so a refused statement shows SQLite's message
        // next to the wrong rows.
        EXPECT_EQ(Ejecuta(c.accion), "");
        EXPECT_EQ(Filas(QString::fromUtf8(c.comprobacion)), std::string(c.esperado));
    }
}

TEST_F(EnSQLite, ExpresionesDelDialecto)
{
    // The second row leaves out M on purpose, so that it takes the default of a yes/no column, and
    // its A and B are both Null.
    Prepara({"CREATE TABLE T (A TEXT(10), B TEXT(10), N LONG, F DATETIME, M YESNO)",
             "INSERT INTO T (A, B, N, F, M) VALUES ('a', Null, 7, #12/31/2024#, True)",
             "INSERT INTO T (A, B, N, F) VALUES (Null, Null, 2, #1/1/2025 8:05#)"});
    struct Caso {
        const char* consulta;
        const char* esperado;
    };
    const Caso casos[] = {
        {"SELECT A & '-' & B FROM T ORDER BY N DESC", "a-;-"},
        {"SELECT A & B FROM T ORDER BY N DESC", "a;~"},  // Null only when every operand is Null
        {"SELECT N FROM T WHERE B = Null AND A <> Null", "7"},
        {"SELECT N FROM T WHERE M = True", "7"},
        {"SELECT N FROM T WHERE M = False", "2"},  // a new yes/no value is No
        {"SELECT N FROM T WHERE F < #1/1/2025#", "7"},
        {"SELECT N FROM T WHERE F >= #2025-01-01 08:05:00#", "2"},
        {"SELECT N Mod 4, N \\ 2, 'n=' + A FROM T ORDER BY N", "2|1|~;3|3|n=a"},
        {"SELECT TOP 1 N FROM T ORDER BY N", "2"},
        {"SELECT DISTINCTROW N FROM [T] WHERE N IN (SELECT TOP 1 N FROM T ORDER BY N DESC)", "7"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Consulta(c.consulta), std::string(c.esperado)) << c.consulta;
}

TEST_F(EnSQLite, NombresConAcentoYConDigitoSonUnMismoNombre)
{
    // The column is created as Campaña and filled as CAMPAÑA. SQLite ignores case only for ASCII
    // letters, so this works because the translator upper-cases names that hold other characters.
    Prepara({"CREATE TABLE 0VERSION (Campaña SHORT, NºHoras SINGLE, ESTADO2 TEXT(3))",
             "INSERT INTO 0VERSION (CAMPAÑA, NºHORAS) VALUES (2024, 1.5)"});
    // The same column is named here in lower case, in brackets and in capitals, and all must reach
    // the one created above.
    EXPECT_EQ(Consulta("SELECT campaña, [NºHoras] FROM [0VERSION] WHERE CAMPAÑA = 2024"), "2024|1.5");
    EXPECT_EQ(Ejecuta("ALTER TABLE 0VERSION ADD COLUMN ESTADO TEXT(10); "), "");
    EXPECT_EQ(Ejecuta("ALTER TABLE 0VERSION DROP COLUMN NºHoras;"), "");
    // After the added and the dropped column the table holds CAMPAÑA, ESTADO2 and ESTADO, in that
    // order; the last two were never filled and show as "~".
    EXPECT_EQ(Filas(QStringLiteral("SELECT * FROM \"0VERSION\"")), "2024|~|~");
    // A table called TEMP (an SQLite keyword) works as any other.
    Prepara({"CREATE TABLE TEMP (DATO1 TEXT(5))", "INSERT INTO TEMP VALUES ('x')"});
    EXPECT_EQ(Consulta("SELECT DATO1, Count(DATO1) AS Cuenta FROM TEMP GROUP BY DATO1"), "x|1");
    EXPECT_EQ(Ejecuta("DROP TABLE TEMP"), "");
}

TEST_F(EnSQLite, TiposRechazanLoQueElMotorRechaza)
{
    // One accepted row comes first: the duplicate key below needs it, and it shows that the checks
    // let good values through.
    Prepara({"CREATE TABLE X_OPC (TIPOMUESTREO TEXT(7), CODDATO SHORT, PESO DOUBLE, "
             "CONSTRAINT MiCampoRestringido PRIMARY KEY (TIPOMUESTREO, CODDATO));",
             "INSERT INTO X_OPC VALUES ('TRATF', 1, 2.5)"});
    // 'DEMASIADO' has 9 characters and the column takes 7. The constraint's name is searched for
    // in the message because it tells which column and which rule refused the row.
    EXPECT_NE(Ejecuta("INSERT INTO X_OPC VALUES ('DEMASIADO', 2, 1)").find("jet_len_TIPOMUESTREO"), std::string::npos);
    // SQLite would store 'dos' as text in a numeric column; the typeof check is what refuses it.
    EXPECT_NE(Ejecuta("INSERT INTO X_OPC VALUES ('A', 'dos', 1)").find("jet_num_CODDATO"), std::string::npos);
    // A decimal comma does not make a number for SQLite, so '3,5' stays a text and is refused.
    EXPECT_NE(Ejecuta("INSERT INTO X_OPC VALUES ('B', 3, '3,5')").find("jet_num_PESO"), std::string::npos);
    // SQLite turns '4' into a number before the check sees it. The Null in PESO also passes, as
    // its type is neither text nor blob.
    EXPECT_EQ(Ejecuta("INSERT INTO X_OPC VALUES ('C', '4', Null)"), "");  // a numeric text is a number
    // The key uses the text collation: the same key in other letter case is a duplicate.
    EXPECT_NE(Ejecuta("INSERT INTO X_OPC VALUES ('tratf', 1, 0)").find("UNIQUE"), std::string::npos);
    // The row from the preparation and 'C' remain; the four refused inserts left nothing behind.
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM X_OPC")), "2");
}

TEST_F(EnSQLite, ContadorNumeraLasFilas)
{
    // An ID given by hand is kept, and the count goes on from the highest: 1, 2, then 10, then 11.
    // N is added last, when the table already has four rows that need a number.
    Prepara({"CREATE TABLE T (ID COUNTER, A TEXT(5))", "INSERT INTO T (A) VALUES ('a')", "INSERT INTO T (A) VALUES ('b')",
             "INSERT INTO T (ID, A) VALUES (10, 'c')", "INSERT INTO T (A) VALUES ('d')",
             "ALTER TABLE T ADD COLUMN N AUTOINCREMENT"});
    EXPECT_EQ(Filas(QStringLiteral("SELECT ID, A FROM T ORDER BY rowid")), "1|a;2|b;10|c;11|d");
    // count(DISTINCT) skips Nulls and repeats, so 4 means that each of the older rows got a number
    // of its own.
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(DISTINCT N) FROM T")), "4");
    EXPECT_EQ(Ejecuta("INSERT INTO T (A) VALUES ('e')"), "");
    // Both counters must be filled by the same insert: ID follows 11 with 12, and N > 0 gives 1,
    // where an N left Null would show as "~".
    EXPECT_EQ(Filas(QStringLiteral("SELECT ID, N > 0 FROM T WHERE A = 'e'")), "12|1");
}

TEST_F(EnSQLite, ClavesEIndicesAnadidos)
{
    // The key is added before there are rows, and becomes a unique index called T_PK. The two Ix
    // can live together because the table's name goes into the index name, T_Ix and U_Ix; SQLite
    // wants index names unique in the whole database.
    Prepara({"CREATE TABLE T (A TEXT(5), B SHORT)", "CREATE TABLE U (A TEXT(5))",
             "ALTER TABLE T ADD CONSTRAINT PK PRIMARY KEY (A, B)", "CREATE INDEX Ix ON T (B)",
             "CREATE INDEX Ix ON U (A)",  // index names are per table
             "INSERT INTO T VALUES ('a', 1)"});
    // 'A' and 'a' collide because the added index takes the JET collation of column A.
    EXPECT_NE(Ejecuta("INSERT INTO T VALUES ('A', 1)").find("UNIQUE"), std::string::npos);
    // The insert just refused must now be accepted, which proves that the key is gone; it has to
    // come after the DROP CONSTRAINT.
    Prepara({"ALTER TABLE T DROP CONSTRAINT PK", "DROP INDEX Ix ON T", "INSERT INTO T VALUES ('A', 1)"});
}

}  // namespace
