// Two users on one data file: a record set writes back only the row it read, as it read it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <functional>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/RegistroLeido.h"
#include "core/Recordset.h"
#include "core/mdlVariables.h"

namespace {

// The record being edited is the last row, so that a row added after deleting it takes its place.
const QStringList kTablaDosUsuarios = {
    "CREATE TABLE OPC (PARCELA TEXT(10), DIA LONG, TIPO TEXT(10), D1 TEXT(20), D2 TEXT(20), OBS TEXT(50), "
    "CONSTRAINT Clave PRIMARY KEY (PARCELA, DIA, TIPO))",
    "INSERT INTO OPC (PARCELA, DIA, TIPO, D1) VALUES ('P1', 10, 'PODA', 'Manual')",
    "INSERT INTO OPC (PARCELA, DIA, TIPO, D1) VALUES ('P1', 16, 'LABOREO', 'Vertedera')",
};

struct CasoDosUsuarios {
    const char* nombre;
    const char* otro;          // what the other user does meanwhile (on his own handle); empty none
    const char* propio;        // what this user's program does meanwhile through its own handle
    bool borra;                // this user deletes the record instead of writing into it
    int error;                 // the refusal expected; 0 when the write goes through
    QStringList filas;         // the table afterwards
};

const CasoDosUsuarios kCasosDosUsuarios[] = {
    {"BorradaYOtraEnSuLugar", "DELETE FROM OPC WHERE TIPO = 'LABOREO';"
                              "INSERT INTO OPC (PARCELA, DIA, TIPO, D1, D2) VALUES ('P1', 20, 'RIEGO', 'Goteo', 'Pozo')",
     "", false, 3167, {"P1|10|PODA|Manual|~|~", "P1|20|RIEGO|Goteo|Pozo|~"}},
    {"Borrada", "DELETE FROM OPC WHERE TIPO = 'LABOREO'", "", false, 3167, {"P1|10|PODA|Manual|~|~"}},
    // what this user writes, changed by the other: refused
    {"CambiadaPorOtro", "UPDATE OPC SET OBS = 'escrito en B' WHERE TIPO = 'LABOREO'", "", false, 3197,
     {"P1|10|PODA|Manual|~|~", "P1|16|LABOREO|Vertedera|~|escrito en B"}},
    // another column changed by the other (its letter case only): the save writes only its own
    // and keeps the other's
    {"CambiadaSoloEnMayusculas", "UPDATE OPC SET D1 = 'VERTEDERA' WHERE TIPO = 'LABOREO'", "", false, 0,
     {"P1|10|PODA|Manual|~|~", "P1|16|LABOREO|VERTEDERA|~|ESCRITO EN A"}},
    {"OtroCambiaOtraFila", "UPDATE OPC SET D1 = 'Tijera' WHERE TIPO = 'PODA'", "", false, 0,
     {"P1|10|PODA|Tijera|~|~", "P1|16|LABOREO|Vertedera|~|ESCRITO EN A"}},
    {"CambiadaPorElMismoPrograma", "", "UPDATE OPC SET D2 = 'Tractor' WHERE TIPO = 'LABOREO'", false, 0,
     {"P1|10|PODA|Manual|~|~", "P1|16|LABOREO|Vertedera|Tractor|ESCRITO EN A"}},
    {"BorrarLaQueOtroSustituyo", "DELETE FROM OPC WHERE TIPO = 'LABOREO';"
                                 "INSERT INTO OPC (PARCELA, DIA, TIPO, D1, D2) VALUES ('P1', 20, 'RIEGO', 'Goteo', 'Pozo')",
     "", true, 3167, {"P1|10|PODA|Manual|~|~", "P1|20|RIEGO|Goteo|Pozo|~"}},
    // a delete removes the record read, whatever the other changed in it
    {"BorrarLaQueOtroCambio", "UPDATE OPC SET D1 = 'Grada' WHERE TIPO = 'LABOREO'", "", true, 0,
     {"P1|10|PODA|Manual|~|~"}},
    {"BorrarSinCambiosDeOtro", "UPDATE OPC SET D1 = 'Tijera' WHERE TIPO = 'PODA'", "", true, 0,
     {"P1|10|PODA|Tijera|~|~"}},
};

void PrintTo(const CasoDosUsuarios& c, std::ostream* os) { *os << c.nombre; }

class DosUsuarios : public ::testing::TestWithParam<CasoDosUsuarios> {};

}

// The user of the first handle shows the record (the set reads it), the other user works on the
// file through a handle of his own, then the first saves into the record or deletes it.
TEST_P(DosUsuarios, SoloSeEscribeLaFilaLeida)
{
    const CasoDosUsuarios& c = GetParam();
    EntornoPrueba e;
    BDatos a;
    CreaBD(a, e.Ruta("datos.mdb"), kTablaDosUsuarios);
    BDatos b;
    ASSERT_EQ(b.AbrirGrupo(e.Ruta("datos.mdb")), 1);

    Recordset rs = a.AbreDynamic("SELECT * FROM OPC WHERE TIPO = 'LABOREO'");
    ASSERT_EQ(rs["D1"].toString(), "Vertedera");
    for (const QString& s : QString::fromUtf8(c.otro).split(';', Qt::SkipEmptyParts)) b.Ejecutar(s);
    if (*c.propio) a.Ejecutar(QString::fromUtf8(c.propio));

    int error = 0;
    try {
        if (c.borra) rs.Delete();
        else {
            rs.Edit();
            rs["OBS"] = "ESCRITO EN A";
            rs.Update();
        }
    } catch (const ErrorBD& err) {
        error = err.numero;
        EXPECT_FALSE(err.descripcion.isEmpty());
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(FilasDe(b, "SELECT PARCELA, DIA, TIPO, D1, D2, OBS FROM OPC ORDER BY DIA"), c.filas);
}

INSTANTIATE_TEST_SUITE_P(Casos, DosUsuarios, ::testing::ValuesIn(kCasosDosUsuarios),
                         [](const ::testing::TestParamInfo<CasoDosUsuarios>& i) { return std::string(i.param.nombre); });

// After a refusal the set goes on refusing to write the row it read (its caller would write what
// was typed over values the file no longer holds); a set opened again reads the row as it is now
// and writes it.
TEST(DosUsuariosTrasRechazo, SoloUnConjuntoAbiertoDeNuevoEscribeLaFila)
{
    EntornoPrueba e;
    BDatos a;
    CreaBD(a, e.Ruta("datos.mdb"), kTablaDosUsuarios);
    BDatos b;
    ASSERT_EQ(b.AbrirGrupo(e.Ruta("datos.mdb")), 1);
    Recordset rs = a.AbreDynamic("SELECT * FROM OPC WHERE TIPO = 'LABOREO'");
    ASSERT_EQ(rs["D1"].toString(), "Vertedera");
    b.Ejecutar("UPDATE OPC SET OBS = 'de B' WHERE TIPO = 'LABOREO'");
    for (const char* obs : {"uno", "dos"}) {
        rs.Edit();
        rs["OBS"] = obs;
        EXPECT_THROW(rs.Update(), ErrorBD) << obs;
        rs.CancelUpdate();
    }
    Recordset otra = a.AbreDynamic("SELECT * FROM OPC WHERE TIPO = 'LABOREO'");
    EXPECT_EQ(otra["OBS"].toString(), "de B");
    otra.Edit();
    otra["OBS"] = "tres";
    otra.Update();
    EXPECT_EQ(FilasDe(b, "SELECT D1, OBS FROM OPC WHERE TIPO = 'LABOREO'"), QStringList{"Vertedera|tres"});
}

// One rule of an unchanged datum for a record set writing back a row and for a window saving the
// record it showed: this user gives a datum a value while another user has stored a third one in
// it. The same value as read is no change (nothing written, the other's value stays); any other
// is this user's change, refused (3197) since the other changed that datum. The window alone
// also takes an empty text for Null, as its box shows both alike.
TEST(DosUsuariosDatoSinCambios, ElConjuntoYLaVentanaDecidenIgual)
{
    const QString sepAntes = mdlVariables::gSepDecimal;
    mdlVariables::gSepDecimal = ",";
    struct CasoDosUsuarios {
        const char* nombre;
        const char* tipo;       // the column's type
        const char* guardado;   // what the file holds when read (SQL)
        const char* otro;       // what the other user stores meanwhile (SQL): neither of the two
        QVariant dado;          // what this user gives
        bool igual;             // the same datum: not written
        bool igualVentana;      // for the window
    };
    const CasoDosUsuarios casos[] = {
        {"si/no verdadero como -1", "YESNO", "-1", "Null", QVariant(-1), true, true},
        {"si/no verdadero", "YESNO", "-1", "Null", QVariant(true), true, true},
        {"si/no falso", "YESNO", "-1", "Null", QVariant(false), false, false},
        {"simple y su numero", "SINGLE", "12.3", "13", QVariant(12.3), true, true},
        {"simple tecleado con coma", "SINGLE", "12.5", "13", QVariant(QStringLiteral("12,5")), true, true},
        {"simple tecleado distinto", "SINGLE", "12.5", "13", QVariant(QStringLiteral("12,6")), false, false},
        {"doble distinto tras el septimo digito", "DOUBLE", "0.1", "0.2", QVariant(0.10000000001), false, false},
        {"entero y real", "LONG", "5", "6", QVariant(5.0), true, true},
        {"entero y su texto", "LONG", "5", "6", QVariant(QStringLiteral("5")), true, true},
        {"texto igual", "TEXT(20)", "'Manual'", "'Tijera'", QVariant(QStringLiteral("Manual")), true, true},
        {"texto en mayusculas", "TEXT(20)", "'Manual'", "'Tijera'", QVariant(QStringLiteral("MANUAL")), false, false},
        {"nulo y texto vacio", "TEXT(20)", "Null", "'Tijera'", QVariant(QString("")), false, true},
    };
    for (const CasoDosUsuarios& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntornoPrueba e;
        BDatos a;
        CreaBD(a, e.Ruta("datos.mdb"),
               {QString("CREATE TABLE T (ID LONG PRIMARY KEY, V %1, W TEXT(10))").arg(c.tipo),
                QString("INSERT INTO T (ID, V) VALUES (1, %1)").arg(c.guardado)});
        BDatos b;
        ASSERT_EQ(b.AbrirGrupo(e.Ruta("datos.mdb")), 1);
        const QString otro = QString("UPDATE T SET V = %1 WHERE ID = 1").arg(c.otro);
        QStringList suyo;   // the other user's value, which stays
        auto guardaYMira = [&](const std::function<void()>& guarda, bool igual) {
            int error = 0;
            try {
                guarda();
            } catch (const ErrorBD& err) {
                error = err.numero;
            }
            EXPECT_EQ(error, igual ? 0 : 3197);
            EXPECT_EQ(FilasDe(b, "SELECT V FROM T"), suyo);
        };
        // a record set
        Recordset rs = a.AbreDynamic("SELECT * FROM T WHERE ID = 1");
        ASSERT_FALSE(rs.Eof());
        (void)rs["V"].Value();   // the row as read
        b.Ejecutar(otro);
        suyo = FilasDe(b, "SELECT V FROM T");
        guardaYMira([&] {
            rs.Edit();
            rs["V"] = c.dado;
            rs.Update();
        }, c.igual);
        rs.Close();
        // a window's record
        b.Ejecutar(QString("UPDATE T SET V = %1 WHERE ID = 1").arg(c.guardado));
        RegistroLeido registro("T", "ID = 1");
        registro.Lee(a);
        b.Ejecutar(otro);
        guardaYMira([&] { registro.Guarda(a, {{"V", c.dado}}); }, c.igualVentana);
    }
    mdlVariables::gSepDecimal = sepAntes;
}

// Another program copies the data file (a backup, a mail) while two copies of the program have it
// open: the copy, taken a few seconds after a save, holds what was saved, and is a sound database.
TEST(DosUsuariosCopia, UnaCopiaTomadaTrasGuardarTieneLoGuardado)
{
    AseguraAplicacion();
    EntornoPrueba e;
    BDatos a;
    CreaBD(a, e.Ruta("datos.mdb"), kTablaDosUsuarios);
    BDatos b;
    ASSERT_EQ(b.AbrirGrupo(e.Ruta("datos.mdb")), 1);

    auto copia = [&](const QString& nombre) {
        const QString destino = e.Ruta(nombre);
        EXPECT_EQ(QProcess::execute("cp", {e.Ruta("datos.mdb"), destino}), 0);
        BDatos c;
        EXPECT_EQ(c.Abrir(destino, QString()), 1);
        QStringList r = FilasDe(c, "SELECT TIPO, OBS FROM OPC ORDER BY DIA");
        r << FilasDe(c, "SELECT * FROM pragma_quick_check");
        return r;
    };

    // one save
    {
        Recordset rs = a.AbreDynamic("SELECT * FROM OPC WHERE TIPO = 'LABOREO'");
        rs.Edit();
        rs["OBS"] = "ESCRITO EN A";
        rs.Update();
    }
    QTest::qWait(2000);
    EXPECT_EQ(copia("copia1.mdb"), (QStringList{"PODA|~", "LABOREO|ESCRITO EN A", "ok"}));

    // saves in quick succession, from both users
    {
        Recordset rs = b.AbreDynamic("SELECT * FROM OPC");
        rs.AddNew();
        rs["PARCELA"] = "P1";
        rs["DIA"] = 20;
        rs["TIPO"] = "RIEGO";
        rs["OBS"] = "ESCRITO EN B";
        rs.Update();
    }
    a.Ejecutar("UPDATE OPC SET OBS = 'PODADO' WHERE TIPO = 'PODA'");
    QTest::qWait(2000);
    EXPECT_EQ(copia("copia2.mdb"), (QStringList{"PODA|PODADO", "LABOREO|ESCRITO EN A", "RIEGO|ESCRITO EN B", "ok"}));
}
