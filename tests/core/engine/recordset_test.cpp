// Record sets: moving, counting, finding, fields by name and position, writing back.
#include <gtest/gtest.h>

#include <QDate>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include <sqlite3.h>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/bd/Conexion.h"
#include "core/mdlVariables.h"

namespace {

class RecordsetPrueba : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreaBD(bd, e.Ruta("rs.mdb"), {
            "CREATE TABLE P (COD TEXT(5), NOMBRE TEXT(10), N SHORT, L LONG, S SINGLE, D DOUBLE, SN YESNO, F DATETIME, M MEMO)",
            "INSERT INTO P (COD, NOMBRE, N) VALUES ('c', 'tercero', 3)",
            "INSERT INTO P (COD, NOMBRE, N) VALUES ('a', 'primero', 1)",
            "INSERT INTO P (COD, NOMBRE, N) VALUES ('b', 'segundo', 2)",
            "CREATE TABLE Q (COD TEXT(5), DATO TEXT(10))",
            "INSERT INTO Q (COD, DATO) VALUES ('a', 'qa')",
            "INSERT INTO Q (COD, DATO) VALUES ('b', 'qb')",
        });
    }
    EntornoPrueba e;
    BDatos bd;
};

QStringList Columna(Recordset& rs, const QString& campo)
{
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) r << rs[campo].toString();
    return r;
}

}

TEST_F(RecordsetPrueba, SinOrdenVaEnOrdenDeInsercion)
{
    Recordset rs = bd.AbreStatic("SELECT * FROM P WHERE N > 0");
    EXPECT_EQ(Columna(rs, "COD"), QStringList({"c", "a", "b"}));
    Recordset o = bd.AbreStatic("SELECT COD FROM P ORDER BY COD DESC");
    EXPECT_EQ(Columna(o, "COD"), QStringList({"c", "b", "a"}));
}

TEST_F(RecordsetPrueba, MovimientosYPosicion)
{
    Recordset rs = bd.AbreStatic("SELECT * FROM P ORDER BY N");
    EXPECT_FALSE(rs.Bof());
    EXPECT_FALSE(rs.Eof());
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    rs.MoveLast();
    EXPECT_EQ(rs["COD"].toString(), "c");
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    EXPECT_EQ(rs.RecordCount(), 3);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.AbsolutePosition(), -1);
    EXPECT_THROW(rs.MoveNext(), ErrorBD);
    try { rs["COD"].Value(); FAIL(); } catch (const ErrorBD& err) { EXPECT_EQ(err.numero, 3021); }
    rs.MovePrevious();
    EXPECT_EQ(rs["COD"].toString(), "c");
    rs.MovePrevious();
    rs.MovePrevious();
    EXPECT_EQ(rs["COD"].toString(), "a");
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    EXPECT_FALSE(rs.Eof());
    EXPECT_THROW(rs.MovePrevious(), ErrorBD);
    rs.MoveFirst();
    EXPECT_EQ(rs["N"].toInt(), 1);
    rs.SetAbsolutePosition(1);
    EXPECT_EQ(rs["COD"].toString(), "b");
    EXPECT_THROW(rs.SetAbsolutePosition(7), ErrorBD);

    Recordset vacio = bd.AbreStatic("SELECT * FROM P WHERE N > 100");
    EXPECT_TRUE(vacio.Eof());
    EXPECT_TRUE(vacio.Bof());
    EXPECT_EQ(vacio.RecordCount(), 0);
    EXPECT_EQ(vacio.AbsolutePosition(), -1);
    try { vacio.MoveFirst(); FAIL(); } catch (const ErrorBD& err) { EXPECT_EQ(err.numero, 3021); }
}

TEST_F(RecordsetPrueba, CamposPorNombreYPosicion)
{
    Recordset rs = bd.AbreStatic("SELECT * FROM P ORDER BY N");
    EXPECT_EQ(rs.NumCampos(), 9);
    EXPECT_EQ(rs.NombreCampo(1), "NOMBRE");
    EXPECT_EQ(rs[1].toString(), "primero");
    EXPECT_EQ(rs["nombre"].toString(), "primero");
    EXPECT_EQ(rs["[Nombre]"].toString(), "primero");
    EXPECT_EQ(rs["P.NOMBRE"].toString(), "primero");
    EXPECT_EQ(rs["NOMBRE"].Tipo(), "TEXT(10)");
    EXPECT_EQ(rs["NOMBRE"].Tamanio(), 10);
    EXPECT_EQ(rs["N"].Tipo(), "SHORT");
    EXPECT_TRUE(rs["S"].isNull());
    try { rs["NOEXISTE"]; FAIL(); } catch (const ErrorBD& err) { EXPECT_EQ(err.numero, 3265); }
    EXPECT_EQ(rs.IndiceCampo("NOEXISTE"), -1);
    EXPECT_THROW(rs[9], ErrorBD);
}

TEST_F(RecordsetPrueba, CamposTrasUnaUnionPrimeroGana)
{
    Recordset rs = bd.AbreStatic("SELECT * FROM P INNER JOIN Q ON P.COD = Q.COD ORDER BY P.N");
    EXPECT_EQ(rs["Q.DATO"].toString(), "qa");
    EXPECT_EQ(rs["COD"].toString(), "a");
    EXPECT_EQ(rs["Q.COD"].toString(), "a");
    EXPECT_EQ(rs["P.NOMBRE"].toString(), "primero");
    EXPECT_FALSE(rs.Actualizable());
    EXPECT_THROW(rs.Edit(), ErrorBD);
}

TEST_F(RecordsetPrueba, BuscarConCriterio)
{
    Recordset rs = bd.AbreDynamic("SELECT * FROM P ORDER BY N");
    rs.FindFirst("NOMBRE = 'SEGUNDO'");   // texts compare without regard to case
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs["COD"].toString(), "b");
    rs.FindNext("N > 0");
    EXPECT_EQ(rs["COD"].toString(), "c");
    rs.FindNext("N > 0");
    EXPECT_TRUE(rs.NoMatch());
    EXPECT_EQ(rs["COD"].toString(), "c");   // stays where it was
    rs.FindLast("N < 3");
    EXPECT_EQ(rs["COD"].toString(), "b");
    rs.FindPrevious("N < 3");
    EXPECT_EQ(rs["COD"].toString(), "a");
    rs.FindFirst("NOMBRE LIKE 'terc*' AND P.N = 3");
    EXPECT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs["N"].toInt(), 3);
    rs.FindFirst("S = Null");
    EXPECT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs["COD"].toString(), "a");
}

TEST_F(RecordsetPrueba, EditarAnadirYBorrar)
{
    {
        Recordset rs = bd.AbreDynamic("SELECT * FROM P ORDER BY N");
        rs.Edit();
        rs["NOMBRE"] = "uno";
        EXPECT_EQ(rs["NOMBRE"].toString(), "uno");
        rs.Update();
        EXPECT_EQ(rs["NOMBRE"].toString(), "uno");
        rs.MoveNext();
        rs.AddNew();
        rs["COD"] = "d";
        rs["N"] = 4;
        rs.Update();
        EXPECT_EQ(rs["COD"].toString(), "b");   // current record stays where it was
        rs.MoveLast();
        EXPECT_EQ(rs["COD"].toString(), "d");   // the new row is at the end
        EXPECT_EQ(rs.RecordCount(), 4);
        rs.MoveFirst();
        rs.MoveNext();
        rs.Delete();
        try { rs["COD"].Value(); FAIL(); } catch (const ErrorBD& err) { EXPECT_EQ(err.numero, 3167); }
        rs.MoveNext();
        EXPECT_EQ(rs["COD"].toString(), "c");
        EXPECT_EQ(rs.RecordCount(), 3);
        rs.Edit();
        rs["NOMBRE"] = "cambio";
        rs.CancelUpdate();
        EXPECT_EQ(rs["NOMBRE"].toString(), "tercero");
        EXPECT_THROW(rs.Update(), ErrorBD);   // no Edit/AddNew
        EXPECT_THROW(rs["NOMBRE"] = "x", ErrorBD);
    }
    Recordset r = bd.AbreStatic("SELECT COD, NOMBRE FROM P ORDER BY N");
    QStringList v;
    for (; !r.Eof(); r.MoveNext()) v << r["COD"].toString() + "=" + r["NOMBRE"].toString();
    EXPECT_EQ(v, QStringList({"a=uno", "c=tercero", "d="}));
}

TEST_F(RecordsetPrueba, AnadirSinLeerLaTablaYVariasFilas)
{
    Recordset rs = bd.AbreDynamic("SELECT * FROM P");
    for (int i = 0; i < 3; ++i) {
        rs.AddNew();
        rs["COD"] = QString("n%1").arg(i);
        rs["N"] = 10 + i;
        rs.Update();
    }
    EXPECT_EQ(rs.RecordCount(), 6);   // each row once, though added while reading
    QStringList cods;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) cods << rs["COD"].toString();
    EXPECT_EQ(cods, QStringList({"c", "a", "b", "n0", "n1", "n2"}));
}

TEST_F(RecordsetPrueba, InstantaneaNoSeActualiza)
{
    Recordset rs = bd.AbreStatic("SELECT * FROM P");
    try { rs.Edit(); FAIL(); } catch (const ErrorBD& err) { EXPECT_EQ(err.numero, 3027); }
    try { rs.AddNew(); FAIL(); } catch (const ErrorBD& err) { EXPECT_EQ(err.numero, 3027); }
    try { rs.Delete(); FAIL(); } catch (const ErrorBD& err) { EXPECT_EQ(err.numero, 3027); }
    Recordset vacio = bd.AbreDynamic("SELECT * FROM P WHERE N > 100");
    try { vacio.Edit(); FAIL(); } catch (const ErrorBD& err) { EXPECT_EQ(err.numero, 3021); }
    try { vacio.Delete(); FAIL(); } catch (const ErrorBD& err) { EXPECT_EQ(err.numero, 3021); }
}

TEST_F(RecordsetPrueba, TiposAlEscribir)
{
    Recordset rs = bd.AbreDynamic("SELECT * FROM P ORDER BY N");
    rs.Edit();
    rs["S"] = "3,45";
    rs["D"] = "2,5";
    rs["L"] = "17";
    rs["SN"] = true;
    rs["F"] = QDate(2024, 2, 29);
    rs["M"] = QString(300, 'x');
    rs.Update();
    EXPECT_FLOAT_EQ(rs["S"].Value().toFloat(), 3.45f);
    EXPECT_EQ(rs["S"].Value().typeId(), QMetaType::Float);
    EXPECT_DOUBLE_EQ(rs["D"].toDouble(), 2.5);
    EXPECT_EQ(rs["L"].toInt(), 17);
    EXPECT_EQ(rs["SN"].Value().typeId(), QMetaType::Bool);
    EXPECT_TRUE(rs["SN"].toBool());
    EXPECT_EQ(rs["F"].Value().toDate(), QDate(2024, 2, 29));
    Recordset crudo = bd.AbreStatic("SELECT SN + 0 AS V, F & '' AS T, S * 1 AS X FROM P WHERE COD = 'a'");
    EXPECT_EQ(crudo["V"].toInt(), -1);
    EXPECT_EQ(crudo["T"].toString(), "2024-02-29");
    EXPECT_EQ(crudo["X"].toDouble(), double(3.45f));   // the float value, not 3.45

    struct Caso { const char* campo; QVariant valor; int numero; };
    const Caso casos[] = {
        {"NOMBRE", QString("once letras"), 3163},
        {"N", QString("abc"), 3464},
        {"D", QString("1,2,3"), 3464},
        {"F", QString("no es fecha"), 3464},
        {"N", 40000, 6},
    };
    for (const Caso& c : casos) {
        rs.Edit();
        rs[c.campo] = c.valor;
        try {
            rs.Update();
            ADD_FAILURE() << c.campo << " sin error";
        } catch (const ErrorBD& err) {
            EXPECT_EQ(err.numero, c.numero) << c.campo;
        }
        rs.CancelUpdate();
    }
    EXPECT_EQ(rs["NOMBRE"].toString(), "primero");
}

// A number its column cannot hold (not finite, beyond a single, beyond a whole number's range) is
// refused by every writer, record sets and action queries alike (an import or a copy between
// tables is one of these), naming the column; nothing is stored, never infinity.
TEST_F(RecordsetPrueba, NumeroFueraDeRangoSeRechazaNombrandoElCampo)
{
    const double infinito = std::numeric_limits<double>::infinity();
    const QString enorme = "123456789012345678901234567890123456789012345";
    struct Caso {
        const char* campo;
        QVariant valor;     // written through a record set
        QString sql;        // the same value in an action query's text
    };
    const Caso casos[] = {
        {"S", enorme, enorme},
        {"S", 1e39, "1E39"},
        {"S", infinito, "9E999"},
        {"D", infinito, "-9E999"},
        {"N", 40000, "40000"},
        {"L", 3e9, "3000000000"},
    };
    auto compruebaError = [](const std::function<void()>& escribe, const char* campo, const char* como) {
        try {
            escribe();
            ADD_FAILURE() << campo << " " << como << ": sin error";
        } catch (const ErrorBD& err) {
            EXPECT_EQ(err.numero, 6) << campo << " " << como;
            EXPECT_TRUE(err.descripcion.contains(QStringLiteral("'%1'").arg(campo)))
                << como << ": " << err.descripcion.toStdString();
        }
    };
    bd.Ejecutar("CREATE TABLE COPIA (COD TEXT(5), N SHORT, L LONG, S SINGLE, D DOUBLE)");
    bd.Ejecutar("CREATE TABLE ORIGEN (COD TEXT(5), N DOUBLE, L DOUBLE, S DOUBLE, D DOUBLE)");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo + (" " + c.sql).toStdString());
        const QString campo = QString::fromLatin1(c.campo);
        compruebaError([&] {
            Recordset rs = bd.AbreDynamic("SELECT * FROM P WHERE COD = 'a'");
            rs.Edit();
            rs[campo] = c.valor;
            rs.Update();
        }, c.campo, "Edit");
        compruebaError([&] {
            Recordset rs = bd.AbreDynamic("SELECT * FROM P");
            rs.AddNew();
            rs["COD"] = "z";
            rs[campo] = c.valor;
            rs.Update();
        }, c.campo, "AddNew");
        compruebaError([&] { bd.Ejecutar("UPDATE P SET " + campo + " = " + c.sql + " WHERE COD = 'a'"); }, c.campo,
                       "UPDATE");
        compruebaError([&] { bd.Ejecutar("INSERT INTO P (COD, " + campo + ") VALUES ('z', " + c.sql + ")"); },
                       c.campo, "INSERT");
        // a copy from a table whose wider column holds the value
        bd.Ejecutar("DELETE FROM ORIGEN");
        if (!c.sql.contains("E999")) {
            bd.Ejecutar("INSERT INTO ORIGEN (COD, " + campo + ") VALUES ('z', " + c.sql + ")");
            compruebaError([&] { bd.Ejecutar("INSERT INTO COPIA SELECT * FROM ORIGEN"); }, c.campo, "INSERT SELECT");
        }
        Recordset cuenta = bd.AbreStatic("SELECT COUNT(*) AS K FROM P WHERE COD = 'z'");
        EXPECT_EQ(cuenta["K"].toInt(), 0);
        Recordset copia = bd.AbreStatic("SELECT COUNT(*) AS K FROM COPIA");
        EXPECT_EQ(copia["K"].toInt(), 0);
    }
    // nothing was stored over the row's values, and a value within range is still written
    Recordset rs = bd.AbreDynamic("SELECT * FROM P WHERE COD = 'a'");
    EXPECT_TRUE(rs["S"].Value().isNull());
    EXPECT_TRUE(rs["D"].Value().isNull());
    EXPECT_EQ(rs["N"].toInt(), 1);
    rs.Edit();
    rs["S"] = 3.4e38;
    rs["N"] = -32768;
    rs.Update();
    bd.Ejecutar("UPDATE P SET D = 1E308, L = 2147483647 WHERE COD = 'a'");
    Recordset r2 = bd.AbreStatic("SELECT * FROM P WHERE COD = 'a'");
    EXPECT_FLOAT_EQ(r2["S"].Value().toFloat(), 3.4e38f);
    EXPECT_EQ(r2["N"].toInt(), -32768);
    EXPECT_EQ(r2["L"].toInt(), 2147483647);
    EXPECT_DOUBLE_EQ(r2["D"].toDouble(), 1e308);
    // a table made by a query checks its numbers as well
    bd.Ejecutar("SELECT COD, S INTO HECHA FROM P");
    compruebaError([&] { bd.Ejecutar("UPDATE HECHA SET S = 1E39"); }, "S", "SELECT INTO");
}

// The connection sets up the checks of a table when an action query first writes into it: an
// action query whose transaction is undone (and its checks with it), a join that writes the
// second table, a table dropped and made again, and a second connection on the file refuse too.
TEST_F(RecordsetPrueba, NumeroFueraDeRangoSeRechazaEnCadaConexionYTrasDeshacer)
{
    auto rechaza = [](BDatos& b, const QString& sql, const char* campo) {
        SCOPED_TRACE(sql.toStdString());
        try {
            b.Ejecutar(sql);
            ADD_FAILURE() << "sin error";
        } catch (const ErrorBD& err) {
            EXPECT_EQ(err.numero, 6);
            EXPECT_TRUE(err.descripcion.contains(QStringLiteral("'%1'").arg(campo))) << err.descripcion.toStdString();
        }
    };
    BDatos otra;   // a connection that has run no action query yet
    ASSERT_EQ(otra.Abrir(bd.Ruta(), QString()), 1);
    otra.IniciaTransaccion();
    otra.Ejecutar("UPDATE P SET N = 5 WHERE COD = 'a'");
    otra.DeshaceTransaccion();
    rechaza(otra, "UPDATE P SET N = 40000 WHERE COD = 'a'", "N");
    rechaza(otra, "UPDATE Q INNER JOIN P ON Q.COD = P.COD SET P.L = 3000000000 WHERE Q.DATO = 'qb'", "L");
    otra.Cerrar();
    ASSERT_EQ(otra.Abrir(bd.Ruta(), QString()), 1);
    rechaza(otra, "UPDATE Q INNER JOIN P ON Q.COD = P.COD SET P.S = 1E39 WHERE Q.DATO = 'qb'", "S");
    bd.Ejecutar("DROP TABLE P");
    bd.Ejecutar("CREATE TABLE P (COD TEXT(5), N BYTE)");
    rechaza(bd, "INSERT INTO P (COD, N) VALUES ('z', 256)", "N");
    rechaza(otra, "INSERT INTO P (COD, N) VALUES ('z', -1)", "N");
    // a text-only change of a table with number columns still runs, and a number within range
    otra.Ejecutar("INSERT INTO P (COD, N) VALUES ('z', 255)");
    otra.Ejecutar("UPDATE P SET COD = 'y'");
    Recordset rs = bd.AbreStatic("SELECT COD, N FROM P");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs["COD"].toString(), "y");
    EXPECT_EQ(rs["N"].toInt(), 255);
}

// A query refused by a number one of its rows cannot hold writes no row at all, inside a
// transaction as well as on its own; the refusal names the column as the table has it. A query
// that writes no row is not refused by the value it would have written.
TEST_F(RecordsetPrueba, NumeroFueraDeRangoNoDejaFilasEscritas)
{
    struct Caso {
        const char* sql;
        const char* campo;   // the column named; empty when the query runs
    };
    const Caso casos[] = {
        // the last row of three is the one refused
        {"UPDATE P SET N = IIf(COD = 'b', 40000, N + 10)", "N"},
        {"UPDATE P SET NOMBRE = 'x', L = IIf(COD = 'b', 3000000000, 7)", "L"},
        {"UPDATE Q INNER JOIN P ON Q.COD = P.COD SET P.S = IIf(Q.COD = 'b', 1E39, 1)", "S"},
        {"INSERT INTO P (COD, N) SELECT COD & 'x', IIf(COD = 'b', 70000, N) FROM P", "N"},
        {"INSERT INTO P SELECT COD & 'y', NOMBRE, N, IIf(COD = 'b', -3000000000, 1), S, D, SN, F, M FROM P", "L"},
        {"INSERT INTO P (COD, N) VALUES ('z', '40000')", "N"},   // a text the column would store as a number
        {"INSERT INTO P VALUES ('z', 'x', 1, 1, 1E39, 1, 0, Null, Null)", "S"},
        {"INSERT INTO P (COD, n) VALUES ('z', -32769)", "N"},
        {"UPDATE P SET N = 40000 WHERE COD = 'nadie'", ""},
        {"UPDATE P SET N = 255.4, L = -2147483648.4, S = -3.4E38, D = 1E308 WHERE COD = 'nadie'", ""},
    };
    auto volcado = [this] {
        QStringList filas;
        Recordset rs = bd.AbreStatic("SELECT * FROM P ORDER BY COD");
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.NumCampos(); ++i) f << rs[i].toString();
            filas << f.join('|');
        }
        return filas;
    };
    const QStringList antes = volcado();
    for (const Caso& c : casos) {
        for (bool enTransaccion : {false, true}) {
            SCOPED_TRACE(std::string(c.sql) + (enTransaccion ? " (en una transacción)" : ""));
            if (enTransaccion) {
                bd.IniciaTransaccion();
                bd.Ejecutar("UPDATE Q SET DATO = 'antes' WHERE COD = 'a'");   // kept: only the refused query goes
            }
            try {
                bd.Ejecutar(c.sql);
                EXPECT_STREQ(c.campo, "");
            } catch (const ErrorBD& err) {
                EXPECT_EQ(err.numero, 6) << err.descripcion.toStdString();
                EXPECT_TRUE(err.descripcion.contains(QStringLiteral("'%1'").arg(c.campo))) << err.descripcion.toStdString();
            }
            if (enTransaccion) {
                bd.ConfirmaTransaccion();
                Recordset q = bd.AbreStatic("SELECT DATO FROM Q WHERE COD = 'a'");
                EXPECT_EQ(q["DATO"].toString(), "antes");
                bd.Ejecutar("UPDATE Q SET DATO = 'qa' WHERE COD = 'a'");
            }
            EXPECT_EQ(volcado(), antes);
        }
    }
    // the same in a table whose number columns have no type check of the file's own (made by
    // another writer): nothing of the query stays in the transaction either
    bd.conexion()->ejecuta("CREATE TABLE R (COD TEXT, N SHORT); INSERT INTO R VALUES ('c', 3), ('a', 1), ('b', 2)");
    for (const char* sql : {"UPDATE R SET N = IIf(COD = 'b', 40000, N + 10)",
                            "INSERT INTO R (COD, N) SELECT COD & 'x', IIf(COD = 'b', 70000, N) FROM R"}) {
        SCOPED_TRACE(sql);
        bd.IniciaTransaccion();
        bd.Ejecutar("UPDATE Q SET DATO = 'antes' WHERE COD = 'a'");
        EXPECT_THROW(bd.Ejecutar(sql), ErrorBD);
        bd.ConfirmaTransaccion();
        Recordset q = bd.AbreStatic("SELECT DATO FROM Q WHERE COD = 'a'");
        EXPECT_EQ(q["DATO"].toString(), "antes");
        Recordset rs = bd.AbreStatic("SELECT COD, N FROM R ORDER BY COD");
        QStringList filas;
        for (; !rs.Eof(); rs.MoveNext()) filas << rs["COD"].toString() + "=" + rs["N"].toString();
        EXPECT_EQ(filas, QStringList({"a=1", "b=2", "c=3"}));
    }
}

namespace {

// A value as the file stores it: SQLite's type and the number (texts by their number as well).
struct Guardado {
    int tipo = SQLITE_NULL;
    double valor = 0;
};

Guardado LeeGuardado(BDatos& bd, const QString& sql)
{
    sqlite3_stmt* st = bd.conexion()->prepara(sql);
    Guardado g;
    if (sqlite3_step(st) == SQLITE_ROW) {
        g.tipo = sqlite3_column_type(st, 0);
        g.valor = sqlite3_column_double(st, 0);
    }
    sqlite3_finalize(st);
    return g;
}

bool HayTabla(BDatos& bd, const char* tabla)
{
    return LeeGuardado(bd, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = '%1'")
                               .arg(QLatin1String(tabla)))
               .valor > 0;
}

}   // namespace

// One rule for a number written, whatever writes it: a record set (AddNew, Edit), an UPDATE on
// its own or through a join, an INSERT ... VALUES, an INSERT ... SELECT and a SELECT ... INTO. A
// whole-number column takes the number rounded half to even, a single the float's value, a
// currency four decimals; a number the column cannot hold is refused (6), a value divided by zero
// too (11), in any column, while a Null divided stays Null and the branch of an IIf not taken is
// not refused; a refused query writes nothing. A table made by SELECT ... INTO from an expression
// has no types: it keeps the number as it is and refuses only an infinity or a division by zero.
TEST(NumeroEscrito, UnaReglaParaCadaCamino)
{
    EntornoPrueba e;
    BDatos bd;
    CreaBD(bd, e.Ruta("numeros.mdb"), {
        "CREATE TABLE T (ID LONG, B BYTE, N SHORT, L LONG, S SINGLE, C CURRENCY, D DOUBLE, TX TEXT(20), Z DOUBLE, H DOUBLE)",
        "CREATE TABLE K (ID LONG, NOMBRE TEXT(10))",
        "INSERT INTO K (ID, NOMBRE) VALUES (1, 'uno')",
        "INSERT INTO K (ID, NOMBRE) VALUES (2, 'dos')",
    });
    // the user's values, written again before each write tried
    const QString inicial = "DELETE FROM T; INSERT INTO T VALUES (1, 9, 9, 9, 9, 9, 5.5, 'texto', 0, 10), "
                            "(2, 8, 8, 8, 8, 8, 6.5, 'otro', 0, 10)";
    auto volcado = [&bd] { return FilasTextoDe(bd, "SELECT * FROM T ORDER BY ID"); };

    const double nulo = std::numeric_limits<double>::quiet_NaN();   // a Null stored
    struct Caso {
        const char* campo;
        std::optional<QVariant> valor;   // written by a record set (none: no such C++ value)
        const char* sql;                 // the value in a query's text ("T." names one of the row's columns)
        double guardado;                 // what the column stores when it takes it
        int error;                       // else the error (0 none)
        std::optional<double> sinTipo;   // what a SELECT ... INTO column stores (none: refused with 'error')
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Caso casos[] = {
        {"N", 2.7, "2.7", 3, 0, 2.7},
        {"N", 2.5, "2.5", 2, 0, 2.5},
        {"N", -3.5, "-3.5", -4, 0, -3.5},
        {"N", {}, "7 / 2", 4, 0, 3.5},   // the engine's division gives a fraction
        {"B", 254.6, "254.6", 255, 0, 254.6},
        {"B", -0.4, "-0.4", 0, 0, -0.4},
        {"B", 255.5, "255.5", 0, 6, 255.5},
        {"L", 2147483647.4, "2147483647.4", 2147483647, 0, 2147483647.4},
        {"L", -2147483648.5, "-2147483648.5", -2147483648.0, 0, -2147483648.5},
        {"S", 0.1, "0.1", double(0.1f), 0, 0.1},
        {"S", 1e39, "1E39", 0, 6, 1e39},
        {"C", 1.23456, "1.23456", 1.2346, 0, 1.23456},
        {"C", -7.77777, "-7.77777", -7.7778, 0, -7.77777},
        {"D", 2.5, "5 / 2", 2.5, 0, 2.5},
        {"D", {}, "T.D / 0", 0, 11, {}},
        {"N", {}, "T.N / T.Z", 0, 11, {}},
        {"D", {}, "0 / 0", 0, 11, {}},
        {"TX", {}, "T.H / T.Z", 0, 11, {}},
        {"D", inf, "T.D * 1E308", 0, 6, {}},
        {"D", {}, "Null / 0", nulo, 0, nulo},
        {"D", {}, "IIf(T.Z = 0, 1, T.H / T.Z)", 1, 0, 1},
    };
    for (const Caso& c : casos) {
        const QString campo = QString::fromLatin1(c.campo);
        const QString sql = QString::fromLatin1(c.sql);
        const bool conColumnas = sql.contains("T.");
        // the paths, each a write of the value into row 1 (or a new row 3, or table NUEVA)
        struct Camino {
            const char* nombre;
            std::function<void()> escribe;
            QString lectura;   // the value written
            bool sinTipo = false;
        };
        std::vector<Camino> caminos;
        if (c.valor) {
            caminos.push_back({"Edit", [&] {
                                   Recordset rs = bd.AbreDynamic("SELECT * FROM T WHERE ID = 1");
                                   rs.Edit();
                                   rs[campo] = *c.valor;
                                   rs.Update();
                               }, "SELECT " + campo + " FROM T WHERE ID = 1"});
            caminos.push_back({"AddNew", [&] {
                                   Recordset rs = bd.AbreDynamic("SELECT * FROM T");
                                   rs.AddNew();
                                   rs["ID"] = 3;
                                   rs[campo] = *c.valor;
                                   rs.Update();
                               }, "SELECT " + campo + " FROM T WHERE ID = 3"});
        }
        caminos.push_back({"UPDATE", [&] { bd.Ejecutar("UPDATE T SET " + campo + " = " + sql + " WHERE ID = 1"); },
                           "SELECT " + campo + " FROM T WHERE ID = 1"});
        caminos.push_back({"UPDATE con JOIN", [&] {
                               bd.Ejecutar("UPDATE K INNER JOIN T ON K.ID = T.ID SET T." + campo + " = " + sql +
                                           " WHERE K.NOMBRE = 'uno'");
                           }, "SELECT " + campo + " FROM T WHERE ID = 1"});
        if (!conColumnas)
            caminos.push_back({"INSERT VALUES",
                               [&] { bd.Ejecutar("INSERT INTO T (ID, " + campo + ") VALUES (3, " + sql + ")"); },
                               "SELECT " + campo + " FROM T WHERE ID = 3"});
        caminos.push_back({"INSERT SELECT", [&] {
                               bd.Ejecutar("INSERT INTO T (ID, " + campo + ") SELECT 3, " + sql + " FROM T WHERE ID = 1");
                           }, "SELECT " + campo + " FROM T WHERE ID = 3"});
        caminos.push_back({"SELECT INTO",
                           [&] { bd.Ejecutar("SELECT " + sql + " AS " + campo + " INTO NUEVA FROM T WHERE ID = 1"); },
                           "SELECT " + campo + " FROM NUEVA", true});
        for (const Camino& k : caminos) {
            SCOPED_TRACE(std::string(k.nombre) + ": " + c.campo + " = " + c.sql);
            bd.conexion()->ejecuta(inicial);
            const QStringList antes = volcado();
            const int error = k.sinTipo && c.sinTipo ? 0 : c.error;
            const double guardado = k.sinTipo && c.sinTipo ? *c.sinTipo : c.guardado;
            try {
                k.escribe();
                const Guardado g = LeeGuardado(bd, k.lectura);
                if (error != 0) {
                    ADD_FAILURE() << "sin error; guardado " << g.valor;
                } else if (std::isnan(guardado)) {
                    EXPECT_EQ(g.tipo, SQLITE_NULL);
                } else {
                    EXPECT_EQ(g.valor, guardado);
                    const bool entero = !k.sinTipo && (campo == "B" || campo == "N" || campo == "L");
                    if (entero) {
                        EXPECT_EQ(g.tipo, SQLITE_INTEGER);
                    }
                }
            } catch (const ErrorBD& err) {
                EXPECT_EQ(err.numero, error) << err.descripcion.toStdString();
                EXPECT_TRUE(err.descripcion.contains("'" + campo + "'")) << err.descripcion.toStdString();
                EXPECT_EQ(volcado(), antes);
                EXPECT_FALSE(HayTabla(bd, "NUEVA"));
            }
            if (HayTabla(bd, "NUEVA")) bd.Ejecutar("DROP TABLE NUEVA");
        }
    }

    // a query that divides by zero in its last row writes none of them, inside a transaction too
    bd.conexion()->ejecuta(inicial);
    const QStringList antes = volcado();
    for (const char* sql : {"UPDATE T SET D = T.H / (T.ID - 2)",
                            "UPDATE K INNER JOIN T ON K.ID = T.ID SET T.L = T.H / (K.ID - 2)",
                            "INSERT INTO T (ID, D) SELECT ID + 10, H / (ID - 2) FROM T",
                            "INSERT INTO T SELECT ID + 10, B, N, L, S, C, H / (2 - ID), TX, Z, H FROM T"}) {
        for (bool enTransaccion : {false, true}) {
            SCOPED_TRACE(std::string(sql) + (enTransaccion ? " (en una transacción)" : ""));
            if (enTransaccion) bd.IniciaTransaccion();
            try {
                bd.Ejecutar(sql);
                ADD_FAILURE() << "sin error";
            } catch (const ErrorBD& err) {
                EXPECT_EQ(err.numero, 11) << err.descripcion.toStdString();
            }
            if (enTransaccion) bd.ConfirmaTransaccion();
            EXPECT_EQ(volcado(), antes);
        }
    }
}

namespace {

// The rows a query reads, in its order: values joined with '|', rows with ';', Null as '~'.
std::string Lee(BDatos& bd, const QString& sql)
{
    QStringList filas;
    Recordset rs = bd.AbreStatic(sql);
    while (!rs.Eof()) {
        QStringList f;
        for (int i = 0; i < rs.NumCampos(); ++i) {
            const QVariant v = rs[i].Value();
            f << (v.isNull() ? QStringLiteral("~") : v.toString());
        }
        filas << f.join('|');
        rs.MoveNext();
    }
    return filas.join(';').toStdString();
}

}   // namespace

// The rule for the number a statement writes holds however deep its parts stand. A division by
// zero ('/', '\', Mod) anywhere in a value written refuses the statement (11, naming the column),
// nothing written, unless it sits in the branch of an IIf not taken; a conversion refuses what
// its type cannot hold (6); '\' and Mod round their operands half to even; '/' gives a fraction
// wherever it stands. A division by zero in a WHERE or a query read is refused as well (11, no
// column named): no figure is made with the row left out. An operand that is a text and not a
// number is refused wherever it stands (13), never read by its leading digits nor as zero; a
// text that is a number ("2,5") is that number, and a Null operand gives Null.
TEST(NumeroEscrito, LaReglaACualquierProfundidad)
{
    EntornoPrueba e;
    BDatos bd;
    CreaBD(bd, e.Ruta("profundidad.mdb"), {"CREATE TABLE N (ID LONG, D DOUBLE, Z DOUBLE, L LONG, B BYTE, T TEXT(20))"});
    // three rows, the divisor Z zero in the second
    const auto inicial = [&bd] {
        if (bd.Tablas().contains("NUEVA")) bd.EliminaTabla("NUEVA");
        bd.Ejecutar("DELETE FROM N");
        bd.Ejecutar("INSERT INTO N VALUES (1, 4, 2, 1, 1, 'a')");
        bd.Ejecutar("INSERT INTO N VALUES (2, 6, 0, 3, 2, 'b')");
        bd.Ejecutar("INSERT INTO N VALUES (3, 8, 4, 5, 3, 'c')");
    };
    struct Caso {
        const char* sql;
        int error;                    // refused with this error (0: runs)
        const char* campo = nullptr;  // the column the refusal names
        const char* lectura = nullptr;   // else what it leaves, read by this query
        const char* esperado = nullptr;
    };
    const Caso casos[] = {
        // a division by zero at any depth of a value written
        {"UPDATE N SET D = 1 / (D / Z)", 11, "D"},
        {"UPDATE N SET D = (D / Z) * 0", 11, "D"},
        {"UPDATE N SET D = D / Z - D / Z", 11, "D"},
        {"UPDATE N SET D = IIf(D / Z > 0, 1, 2)", 11, "D"},
        {"UPDATE N SET T = (D / Z) & ''", 11, "T"},
        {"UPDATE N SET D = Nz(D / Z, 0)", 11, "D"},
        {"UPDATE N SET T = 'x', D = (SELECT Max(X.D / X.Z) FROM N AS X)", 11, "D"},
        {"UPDATE N SET L = L \\ 0", 11, "L"},
        {"UPDATE N SET L = L MOD 0", 11, "L"},
        {"UPDATE N SET T = 'x' & (L Mod (Z * 1))", 11, "T"},
        {"UPDATE N SET T = 'x' & ('y' & (D / Z))", 11, "T"},
        {"UPDATE N SET L = L \\ (Z Mod 7)", 11, "L"},
        {"INSERT INTO N (T, L) VALUES ('v', 7 \\ 0)", 11, "L"},
        {"INSERT INTO N (ID, D) SELECT ID + 10, Abs(D / Z) FROM N", 11, "D"},
        {"INSERT INTO N SELECT ID + 10 AS ID, D, Z, L, B, T & (D \\ Z) AS T FROM N", 11, "T"},
        {"SELECT ID, D MOD Z AS M INTO NUEVA FROM N", 11, "M"},
        // the branch of an IIf not taken refuses nothing
        {"UPDATE N SET D = IIf(Z = 0, -1, D / Z)", 0, nullptr, "SELECT D FROM N ORDER BY ID", "2;-1;2"},
        {"UPDATE N SET L = IIf(Z = 0, 0, L \\ Z + L Mod Z)", 0, nullptr, "SELECT L FROM N ORDER BY ID", "1;0;2"},
        {"SELECT ID, IIf(Z = 0, 0, 1 / (D / Z)) AS M INTO NUEVA FROM N", 0, nullptr, "SELECT M FROM NUEVA ORDER BY ID",
         "0.5;0;0.5"},
        // conversions refuse what their type cannot hold, and round as a column of their type
        {"UPDATE N SET D = CInt(40000)", 6},
        {"UPDATE N SET D = CLng(3000000000)", 6},
        {"UPDATE N SET D = CByte(300)", 6},
        {"UPDATE N SET D = CByte(-1)", 6},
        {"UPDATE N SET D = CInt(1E20)", 6},
        {"UPDATE N SET T = CSng(1E39)", 6},
        {"UPDATE N SET D = CCur(2 / 3)", 0, nullptr, "SELECT D FROM N ORDER BY ID", "0.6667;0.6667;0.6667"},
        {"UPDATE N SET D = CInt(2.5) + CLng(-3.5) + CByte(254.5)", 0, nullptr, "SELECT D FROM N ORDER BY ID", "252;252;252"},
        // \ and Mod round their operands half to even; '/' gives a fraction
        {"UPDATE N SET L = 6.5 \\ 1", 0, nullptr, "SELECT L FROM N ORDER BY ID", "6;6;6"},
        {"UPDATE N SET L = 7.5 \\ 2 * 1 + -6.5 \\ 1", 0, nullptr, "SELECT L FROM N ORDER BY ID", "-2;-2;-2"},
        {"UPDATE N SET L = 7.5 Mod 3 + 10 * (-7 Mod 3)", 0, nullptr, "SELECT L FROM N ORDER BY ID", "-8;-8;-8"},
        {"UPDATE N SET D = L / 2", 0, nullptr, "SELECT D FROM N ORDER BY ID", "0.5;1.5;2.5"},
        // a division in a WHERE: the engine's, refused by zero in any row it reads
        {"UPDATE N SET T = 'w' WHERE L / 2 = 0.5", 0, nullptr, "SELECT T FROM N ORDER BY ID", "w;b;c"},
        {"UPDATE N SET T = 'w' WHERE D / Z > 1", 11},
        {"UPDATE N SET T = 'w' WHERE D > (SELECT MAX(X.D / X.Z) FROM N AS X)", 11},
        {"DELETE FROM N WHERE L Mod Z = 1 OR L \\ Z = 9", 11},
        {"INSERT INTO N (ID, D) SELECT 9, D FROM N WHERE D > (SELECT Max(X.D / 0) FROM N AS X)", 11},
        {"UPDATE N SET T = 'w' WHERE Z <> 0 AND D / Z > 1", 0, nullptr, "SELECT T FROM N ORDER BY ID", "w;b;w"},
        // and in a query read
        {"SELECT ID FROM N WHERE L / 2 = 0.5", 0, nullptr, nullptr, "1"},
        {"SELECT (L Mod 4) \\ (Z / 2), 'x' & ('y' & L) FROM N WHERE Z <> 0 ORDER BY ID", 0, nullptr, nullptr, "1|xy1;0|xy5"},
        {"SELECT (L Mod 4) \\ (Z / 2) FROM N ORDER BY ID", 11},
        {"SELECT D / Z, 7 / 2 FROM N ORDER BY ID", 11},
        {"SELECT SUM(D / Z) FROM N", 11},
        {"SELECT MAX(L \\ Z) FROM N", 11},
        {"SELECT COUNT(*) FROM N WHERE L Mod Z = 1", 11},
        {"SELECT IIf(Z = 0, 0, D / Z), L \\ IIf(Z = 0, 1, Z) FROM N ORDER BY ID", 0, nullptr, nullptr, "2|0;0|3;2|1"},
        {"SELECT IIf(Z = 7, 1 / 0, ID), IIf(Z = 7, 'x' Mod 2, 0) FROM N ORDER BY ID", 0, nullptr, nullptr, "1|0;2|0;3|0"},
        // a text that is not a number, wherever it is divided
        {"UPDATE N SET D = T / 2", 13, "D"},
        {"UPDATE N SET L = T \\ 2", 13, "L"},
        {"UPDATE N SET L = T Mod 2", 13, "L"},
        {"UPDATE N SET D = 2 / T", 13, "D"},
        {"UPDATE N SET D = '2,5x' / 2", 13, "D"},
        {"UPDATE N SET D = '' / 2", 13, "D"},
        {"INSERT INTO N (ID, D) SELECT ID + 10, T / 1 FROM N", 13, "D"},
        {"INSERT INTO N (ID, T) VALUES (9, 'x' \\ 1)", 13, "T"},
        {"SELECT ID, T Mod 2 AS M INTO NUEVA FROM N", 13, "M"},
        {"UPDATE N SET D = 0 WHERE T / 2 = 0", 13},
        {"SELECT ID FROM N WHERE T \\ 1 = 0", 13},
        {"SELECT SUM(L / T) FROM N", 13},
        // a text that is a number, read as the engine reads one; Null stays Null
        {"UPDATE N SET D = '2,5' / 2", 0, nullptr, "SELECT D FROM N ORDER BY ID", "1.25;1.25;1.25"},
        {"UPDATE N SET D = Mid(T & '4,5', 2) / 3 + ' 6 ' / 2", 0, nullptr, "SELECT D FROM N ORDER BY ID", "4.5;4.5;4.5"},
        {"UPDATE N SET L = ' 7 ' \\ 2 + '7,5' Mod 3", 0, nullptr, "SELECT L FROM N ORDER BY ID", "5;5;5"},
        {"UPDATE N SET D = D / Null, L = Null \\ Z, B = Null Mod T", 0, nullptr, "SELECT D, L, B FROM N ORDER BY ID",
         "~|~|~;~|~|~;~|~|~"},
        {"SELECT '4,5' / D, '9' Mod L FROM N ORDER BY ID", 0, nullptr, nullptr, "1.125|0;0.75|0;0.5625|4"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        inicial();
        const QString sql = QString::fromUtf8(c.sql);
        if (sql.startsWith("SELECT") && !sql.contains(" INTO ")) {
            try {
                const std::string filas = Lee(bd, sql);
                if (c.error != 0) ADD_FAILURE() << "sin error; lee " << filas;
                else EXPECT_EQ(filas, c.esperado);
            } catch (const ErrorBD& err) {
                EXPECT_EQ(err.numero, c.error) << err.descripcion.toStdString();
            }
            continue;
        }
        const auto antes = VolcadoDe(bd);
        try {
            bd.Ejecutar(sql);
            if (c.error != 0) {
                ADD_FAILURE() << "sin error";
                continue;
            }
            EXPECT_EQ(Lee(bd, QString::fromUtf8(c.lectura)), c.esperado);
        } catch (const ErrorBD& err) {
            EXPECT_EQ(err.numero, c.error) << err.descripcion.toStdString();
            if (c.campo) {
                EXPECT_TRUE(err.descripcion.contains(QStringLiteral("'%1'").arg(c.campo))) << err.descripcion.toStdString();
            } else {
                // what a WHERE or a query read refuses names no column written
                EXPECT_FALSE(err.descripcion.contains('\'')) << err.descripcion.toStdString();
            }
            EXPECT_EQ(VolcadoDe(bd), antes);
        }
    }
}

// A statement refused for a division by zero in what it reads, which writes nothing, leaves
// nothing for the next one: that one's own error is told.
TEST(NumeroEscrito, NadaDeUnaSentenciaPasaALaSiguiente)
{
    EntornoPrueba e;
    for (const char* insercion : {"INSERT INTO N (ID, D) SELECT 9, D FROM N WHERE D > (SELECT MAX(D/0) FROM N)",
                                  "INSERT INTO N SELECT * FROM N WHERE D > (SELECT Max(X.D / 0) FROM N AS X)"}) {
        SCOPED_TRACE(insercion);
        BDatos otra;
        CreaBD(otra, e.Ruta(QStringLiteral("marca%1.mdb").arg(qHash(QString::fromUtf8(insercion)))),
               {"CREATE TABLE N (ID LONG, D DOUBLE, Z DOUBLE, L LONG, B BYTE, T TEXT(20))",
                "INSERT INTO N VALUES (1, 4, 2, 1, 1, 'a')"});
        try {
            otra.Ejecutar(insercion);
            ADD_FAILURE() << "sin error";
        } catch (const ErrorBD& err) {
            EXPECT_EQ(err.numero, 11) << err.descripcion.toStdString();
        }
        EXPECT_EQ(Lee(otra, "SELECT COUNT(*) FROM N"), "1");
        for (const char* sql : {"UPDATE N SET B = 300", "INSERT INTO N (ID, B) VALUES (9, 256)"}) {
            try {
                otra.Ejecutar(sql);
                ADD_FAILURE() << sql << ": sin error";
            } catch (const ErrorBD& err) {
                EXPECT_EQ(err.numero, 6) << sql << ": " << err.descripcion.toStdString();
            }
        }
    }
}

// A record set's criterion (FindFirst, FindNext, FindLast, FindPrevious) is the condition a WHERE
// is: a division in it is worked out only on the rows its condition reaches, as SQL's AND, OR and
// IIf reach them, and a division by zero (11) or by a text that is not a number (13) on a row it
// reaches is refused. Each criterion finds the rows the same condition selects, updates and
// deletes, or is refused as those statements are.
TEST(Criterio, EsLaMismaCondicionQueUnWhere)
{
    EntornoPrueba e;
    BDatos bd;
    CreaBD(bd, e.Ruta("criterio.mdb"), {"CREATE TABLE N (ID LONG, D DOUBLE, Z DOUBLE, L LONG, T TEXT(20))"});
    // four rows, the second with Z = 0 and T = 'x'
    const auto inicial = [&bd] {
        bd.Ejecutar("DELETE FROM N");
        bd.Ejecutar("INSERT INTO N VALUES (1, 4, 2, 6, '3')");
        bd.Ejecutar("INSERT INTO N VALUES (2, 6, 0, 3, 'x')");
        bd.Ejecutar("INSERT INTO N VALUES (3, 8, 4, 2, '2')");
        bd.Ejecutar("INSERT INTO N VALUES (4, 1, 1, 5, '2,7')");
    };
    struct Caso {
        const char* criterio;
        const char* filas;   // the IDs of the rows it selects
        int error;           // else the error it is refused with
    };
    const Caso casos[] = {
        // the row that cannot be divided is not reached
        {"Z <> 0 AND L / Z > 1", "1;4", 0},
        {"ID <> 2 AND L / Z > 1", "1;4", 0},
        {"T <> 'x' AND T / 1 > 2.6", "1;4", 0},
        {"ID > 2 AND L / Z > 1", "4", 0},
        {"Z = 0 OR L / Z > 1", "1;2;4", 0},
        {"Z <> 0 AND L / Z > 1 OR ID = 2", "1;2;4", 0},
        {"NOT (Z = 0) AND (L \\ Z > 1 OR L Mod Z = 2)", "1;3;4", 0},
        {"IIf(Z = 0, 0, L / Z) > 1", "1;4", 0},
        // ... and where it is reached, refused
        {"L / Z > 1", "", 11},
        {"Z = 0 AND L / Z > 1", "", 11},
        {"ID <> 1 AND L Mod Z = 1", "", 11},
        {"T / 1 > 2.6", "", 13},
        {"ID = 2 AND T \\ 1 > 2", "", 13},
    };
    // the IDs a way of selecting gives, or the error it is refused with
    const auto Resultado = [](const std::function<QStringList()>& selecciona) {
        try {
            return selecciona().join(';').toStdString();
        } catch (const ErrorBD& err) {
            return "error " + std::to_string(err.numero);
        }
    };
    const auto Ids = [&bd](const QString& sql) { return FilasDe(bd, sql); };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.criterio);
        const QString criterio = QString::fromUtf8(c.criterio);
        const std::string esperado = c.error ? "error " + std::to_string(c.error) : c.filas;
        const std::pair<const char*, std::function<QStringList()>> caminos[] = {
            {"FindFirst y FindNext",
             [&] {
                 Recordset rs = bd.AbreDynamic("SELECT * FROM N ORDER BY ID");
                 QStringList ids;
                 for (rs.FindFirst(criterio); !rs.NoMatch(); rs.FindNext(criterio)) ids << rs["ID"].toString();
                 return ids;
             }},
            {"FindLast y FindPrevious",
             [&] {
                 Recordset rs = bd.AbreDynamic("SELECT * FROM N ORDER BY ID");
                 QStringList ids;
                 for (rs.FindLast(criterio); !rs.NoMatch(); rs.FindPrevious(criterio)) ids.prepend(rs["ID"].toString());
                 return ids;
             }},
            {"SELECT", [&] { return Ids("SELECT ID FROM N WHERE " + criterio + " ORDER BY ID"); }},
            {"UPDATE",
             [&] {
                 bd.Ejecutar("UPDATE N SET D = -D WHERE " + criterio);
                 return Ids("SELECT ID FROM N WHERE D < 0 ORDER BY ID");
             }},
            {"DELETE",
             [&] {
                 bd.Ejecutar("DELETE FROM N WHERE " + criterio);
                 const QStringList quedan = Ids("SELECT ID FROM N");
                 QStringList borradas;
                 for (const QString id : {"1", "2", "3", "4"})
                     if (!quedan.contains(id)) borradas << id;
                 return borradas;
             }},
        };
        for (const auto& [camino, selecciona] : caminos) {
            SCOPED_TRACE(camino);
            inicial();
            EXPECT_EQ(Resultado(selecciona), esperado);
        }
    }
}

TEST_F(RecordsetPrueba, CampoRequeridoYClaveDuplicada)
{
    bd.Ejecutar("CREATE TABLE R (ID LONG NOT NULL, NOMBRE TEXT(10), CONSTRAINT PK PRIMARY KEY (NOMBRE))");
    bd.Ejecutar("INSERT INTO R (ID, NOMBRE) VALUES (1, 'Ñu')");
    Recordset rs = bd.AbreDynamic("SELECT * FROM R");
    rs.AddNew();
    rs["NOMBRE"] = "x";
    try { rs.Update(); FAIL(); } catch (const ErrorBD& err) { EXPECT_EQ(err.numero, 3314); }
    rs["ID"] = 2;
    rs["NOMBRE"] = "ñU";
    try { rs.Update(); FAIL(); } catch (const ErrorBD& err) { EXPECT_EQ(err.numero, 3022); }
    rs["NOMBRE"] = QVariant();
    try { rs.Update(); FAIL(); } catch (const ErrorBD& err) { EXPECT_EQ(err.numero, 3058); }
    rs["NOMBRE"] = "nu";
    rs.Update();
    EXPECT_EQ(rs.RecordCount(), 2);
    // a key emptied on an existing row is refused as well and the row keeps its key
    rs.MoveFirst();
    rs.Edit();
    rs["NOMBRE"] = QVariant();
    try { rs.Update(); FAIL(); } catch (const ErrorBD& err) { EXPECT_EQ(err.numero, 3058); }
    rs.CancelUpdate();
    Recordset r2 = bd.AbreStatic("SELECT NOMBRE FROM R ORDER BY ID");
    EXPECT_EQ(Columna(r2, "NOMBRE"), QStringList({"Ñu", "nu"}));
}

TEST_F(RecordsetPrueba, AbrirParaAnadirNoLeeLaTabla)
{
    // Reading row 'b' fails (CInt of a text): only a cursor that reads rows would see it.
    bd.Ejecutar("UPDATE P SET NOMBRE = 'abc' WHERE COD = 'b'");
    bd.Ejecutar("UPDATE P SET NOMBRE = '7' WHERE COD <> 'b'");
    Recordset rs = bd.AbreDynamic("SELECT *, CInt(NOMBRE) AS X FROM P");
    rs.AddNew();
    rs["COD"] = "z";
    rs["NOMBRE"] = "8";
    EXPECT_NO_THROW(rs.Update());
    EXPECT_THROW(rs.RecordCount(), ErrorBD);
    Recordset r2 = bd.AbreStatic("SELECT COUNT(*) FROM P WHERE COD = 'z'");
    EXPECT_EQ(r2[0].toInt(), 1);
}

// A row whose figure divides by zero (11) or by a text that is not a number (13) is told when a
// record set reads it, whenever that is: moving onto it row by row, counting the rows, going to
// the last one, or the one row of a figure made of every row. The rows before it read as they
// are, once each, and reading on tells it again.
TEST_F(RecordsetPrueba, LaFilaQueNoSePuedeCalcularSeDiceAlLeerla)
{
    bd.Ejecutar("CREATE TABLE V (ID LONG, D DOUBLE, Z DOUBLE, T TEXT(5))");
    bd.IniciaTransaccion();
    for (int i = 1; i <= 400; ++i)
        bd.Ejecutar(QStringLiteral("INSERT INTO V VALUES (%1, %1, %2, '%3')")
                        .arg(i)
                        .arg(i == 250 ? 0 : 1)
                        .arg(i == 250 ? QStringLiteral("x") : QStringLiteral("1,0")));
    bd.ConfirmaTransaccion();
    for (const char* division : {"D / Z", "D / T", "D \\ Z", "D Mod T"}) {
        const int error = QByteArray(division).endsWith('Z') ? 11 : 13;
        const bool esResto = QByteArray(division).contains("Mod");   // D Mod 1,0 is 0
        for (const char* resto : {"", " WHERE ID > 0", " GROUP BY ID, D, Z, T", " ORDER BY ID DESC"}) {
            const QString sql = QStringLiteral("SELECT ID, %1 AS Q FROM V%2").arg(division, resto);
            SCOPED_TRACE(sql.toStdString());
            const bool alReves = QByteArray(resto).contains("DESC");
            const auto falla = [&](const std::function<void()>& f) {
                try {
                    f();
                    ADD_FAILURE() << "sin error";
                } catch (const ErrorBD& err) {
                    EXPECT_EQ(err.numero, error) << err.descripcion.toStdString();
                }
            };
            for (bool dinamico : {false, true}) {
                // row by row: every row before the one that fails is read
                long leidas = 0;
                std::optional<Recordset> rs;
                falla([&] {
                    rs.emplace(dinamico ? bd.AbreDynamic(sql) : bd.AbreStatic(sql));
                    for (; !rs->Eof(); rs->MoveNext()) {
                        const long long id = rs->Valor("ID").toLongLong();
                        EXPECT_EQ(rs->Valor("Q").toLongLong(), esResto ? 0 : id);
                        ++leidas;
                    }
                });
                if (!alReves) {
                    EXPECT_EQ(leidas, 249);
                    falla([&] { rs->Eof(); });
                    rs->SetAbsolutePosition(248);
                    EXPECT_EQ(rs->Valor("ID").toLongLong(), 249);
                }
                falla([&] { (dinamico ? bd.AbreDynamic(sql) : bd.AbreStatic(sql)).RecordCount(); });
                falla([&] { (dinamico ? bd.AbreDynamic(sql) : bd.AbreStatic(sql)).MoveLast(); });
            }
        }
        const QString suma = QStringLiteral("SELECT SUM(%1) AS S FROM V").arg(division);
        try {
            Recordset rs = bd.AbreStatic(suma);
            ADD_FAILURE() << suma.toStdString() << ": sin error; lee " << rs["S"].toString().toStdString();
        } catch (const ErrorBD& err) {
            EXPECT_EQ(err.numero, error) << suma.toStdString();
        }
    }
}

TEST_F(RecordsetPrueba, ContadorNombresNoAsciiYOrdenEspanol)
{
    bd.Ejecutar("CREATE TABLE C (ID COUNTER, CAMPAÑA SHORT, NOMBRE TEXT(20))");
    Recordset rs = bd.AbreDynamic("SELECT * FROM C");
    for (const char* n : {"oca", "Ñandú", "nube", "Águila", "abeto"}) {
        rs.AddNew();
        rs["Campaña"] = 2024;
        rs["nombre"] = QString::fromUtf8(n);
        rs.Update();
    }
    rs.MoveLast();
    EXPECT_EQ(rs["ID"].toInt(), 5);
    EXPECT_EQ(rs["campaña"].toInt(), 2024);
    EXPECT_EQ(bd.TipoCampo("c", "Campaña"), "SHORT");
    EXPECT_EQ(bd.Campos("C"), QStringList({"ID", "CAMPAÑA", "NOMBRE"}));
    Recordset o = bd.AbreStatic("SELECT NOMBRE FROM C ORDER BY NOMBRE");
    QStringList v;
    for (; !o.Eof(); o.MoveNext()) v << o["NOMBRE"].toString();
    EXPECT_EQ(v, QStringList({"abeto", "Águila", "nube", "Ñandú", "oca"}));
}

TEST_F(RecordsetPrueba, Transacciones)
{
    bd.IniciaTransaccion();
    bd.Ejecutar("DELETE * FROM P");
    {
        Recordset rs = bd.AbreDynamic("SELECT * FROM Q");
        rs.Edit();
        rs["DATO"] = "cambiado";
        rs.Update();
    }
    bd.DeshaceTransaccion();
    Recordset p = bd.AbreStatic("SELECT COUNT(*) FROM P");
    EXPECT_EQ(p[0].toInt(), 3);
    Recordset q = bd.AbreStatic("SELECT DATO FROM Q WHERE COD = 'a'");
    EXPECT_EQ(q[0].toString(), "qa");
    bd.IniciaTransaccion();
    bd.Ejecutar("DELETE * FROM Q");
    bd.ConfirmaTransaccion();
    Recordset q2 = bd.AbreStatic("SELECT COUNT(*) FROM Q");
    EXPECT_EQ(q2[0].toInt(), 0);
}

TEST_F(RecordsetPrueba, BorrarTablaConUnRecordsetSinTerminar)
{
    bd.Ejecutar("SELECT * INTO TMP FROM P");
    Recordset rs = bd.AbreStatic("SELECT * FROM TMP");
    EXPECT_EQ(rs["COD"].toString(), "c");
    bd.Ejecutar("DROP TABLE TMP");
    EXPECT_FALSE(bd.ExisteTabla("TMP"));
    rs.MoveNext();
    EXPECT_EQ(rs["COD"].toString(), "a");   // the rows already belong to the record set
    // a table definition deleted while a record set of another table is still being read
    bd.Ejecutar("SELECT * INTO TMP2 FROM P");
    Recordset q = bd.AbreStatic("SELECT * FROM Q");
    EXPECT_EQ(q["COD"].toString(), "a");
    bd.EliminaTabla("tmp2");
    EXPECT_FALSE(bd.ExisteTabla("TMP2"));
    q.MoveNext();
    EXPECT_EQ(q["COD"].toString(), "b");
}

// A long read keeps only part of its rows at hand and reads the others again by rowid: moving
// back, finding, editing and deleting still see each row's own values.
TEST_F(RecordsetPrueba, LecturaLargaIdaYVuelta)
{
    bd.Ejecutar("CREATE TABLE G (ID LONG, TEXTO MEMO)");
    auto texto = [](int id) { return QString(400, QChar('a' + id % 26)) + QString::number(id); };
    const int n = 6000;   // some megabytes of rows
    bd.IniciaTransaccion();
    {
        Recordset alta = bd.AbreDynamic("SELECT * FROM G");
        for (int id = 0; id < n; ++id) {
            alta.AddNew();
            alta["ID"] = id;
            alta["TEXTO"] = texto(id);
            alta.Update();
        }
    }
    bd.ConfirmaTransaccion();
    struct Caso { const char* sql; bool descendente; };
    const Caso casos[] = {
        {"SELECT * FROM G", false},
        {"SELECT TEXTO, ID FROM G ORDER BY ID DESC", true},
        {"SELECT ID, TEXTO, ID * 2 AS DOBLE FROM G", false},   // a computed column: every row kept
    };
    for (const Caso& c : casos) {
        Recordset rs = bd.AbreStatic(c.sql);
        auto idEn = [&](int posicion) { return c.descendente ? n - 1 - posicion : posicion; };
        auto comprueba = [&](int posicion) {
            const int id = idEn(posicion);
            EXPECT_EQ(rs["ID"].toInt(), id) << c.sql << " @" << posicion;
            EXPECT_EQ(rs["TEXTO"].toString(), texto(id)) << c.sql << " @" << posicion;
            if (rs.IndiceCampo("DOBLE") >= 0) {
                EXPECT_EQ(rs["DOBLE"].toInt(), 2 * id);
            }
        };
        int posicion = 0;
        for (; !rs.Eof(); rs.MoveNext(), ++posicion)
            if (posicion % 97 == 0) comprueba(posicion);
        EXPECT_EQ(posicion, n);
        rs.MoveFirst();
        comprueba(0);
        rs.SetAbsolutePosition(1234);
        comprueba(1234);
        rs.MoveLast();
        rs.MovePrevious();
        comprueba(n - 2);
        rs.FindFirst("ID = 17");
        ASSERT_FALSE(rs.NoMatch());
        EXPECT_EQ(rs.AbsolutePosition(), idEn(17));
        comprueba(idEn(17));
    }
    // Deleting and editing along a long read, then reading it all again.
    Recordset rs = bd.AbreDynamic("SELECT * FROM G");
    for (; !rs.Eof(); rs.MoveNext()) {
        const int id = rs["ID"].toInt();
        if (id % 100 == 0) rs.Delete();
        else if (id % 100 == 1) {
            rs.Edit();
            rs["TEXTO"] = "editado";
            rs.Update();
        }
    }
    int leidas = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++leidas) {
        const int id = rs["ID"].toInt();
        EXPECT_NE(id % 100, 0);
        EXPECT_EQ(rs["TEXTO"].toString(), id % 100 == 1 ? QString("editado") : texto(id)) << id;
    }
    EXPECT_EQ(leidas, n - n / 100);
    EXPECT_EQ(rs.RecordCount(), n - n / 100);
}
