// A save writes, and checks, only what it changes; what this copy of the program wrote through
// any of its own handles on the file is never another user's change.
#include <gtest/gtest.h>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/bd/Conexion.h"

namespace {

// The record edited is the last row, so that a row added after deleting it takes its place. The
// mark is in a unique index as well, as the parcels' mark is.
const QStringList kTablaGuardado = {
    "CREATE TABLE REG (PARCELA TEXT(10) NOT NULL, DIA LONG NOT NULL, MARCA YESNO, D1 TEXT(20), NUM DOUBLE, "
    "OBS TEXT(50), CONSTRAINT Clave PRIMARY KEY (PARCELA, DIA))",
    "CREATE UNIQUE INDEX PorMarca ON REG (PARCELA, DIA, MARCA)",
    "INSERT INTO REG (PARCELA, DIA, MARCA, D1, NUM) VALUES ('P1', 10, 0, 'Manual', 1.5)",
    "INSERT INTO REG (PARCELA, DIA, MARCA, D1, NUM) VALUES ('P1', 16, 0, 'Vertedera', 2.5)",
};

enum class Quien { Propia, Otro };

struct CasoGuardado {
    const char* nombre;
    Quien quien;           // whose handle makes the change meanwhile
    const char* cambio;    // what it does (statements separated by ';')
    // what the set then gives its row (column=value pairs separated by ';'); empty: it deletes it
    const char* escribe;
    int error;             // the refusal expected; 0 when the write goes through
    QStringList filas;     // the table afterwards
};

const CasoGuardado kCasosGuardado[] = {
    // the program's own handles (a list editor's, a report's) on the same file
    {"PropiaMarcaYGuardaOtraColumna", Quien::Propia, "UPDATE REG SET MARCA = -1", "OBS=escrito", 0,
     {"P1|10|-1|Manual|1.5|~", "P1|16|-1|Vertedera|2.5|escrito"}},
    {"PropiaCambiaLaMismaColumna", Quien::Propia, "UPDATE REG SET OBS = 'de la lista' WHERE DIA = 16", "OBS=escrito", 0,
     {"P1|10|0|Manual|1.5|~", "P1|16|0|Vertedera|2.5|escrito"}},
    {"PropiaBorra", Quien::Propia, "DELETE FROM REG WHERE DIA = 16", "OBS=escrito", 3167, {"P1|10|0|Manual|1.5|~"}},
    // another user
    {"OtroCambiaOtraColumna", Quien::Otro, "UPDATE REG SET D1 = 'Grada' WHERE DIA = 16", "OBS=escrito", 0,
     {"P1|10|0|Manual|1.5|~", "P1|16|0|Grada|2.5|escrito"}},
    {"OtroMarcaEnUnIndiceUnico", Quien::Otro, "UPDATE REG SET MARCA = -1", "OBS=escrito", 0,
     {"P1|10|-1|Manual|1.5|~", "P1|16|-1|Vertedera|2.5|escrito"}},
    // the set gives back what it read, a number as a text in the locale's form: nothing of it is
    // written, and the other user's values stay
    {"LoLeidoDadoDeNuevoNoSeEscribe", Quien::Otro, "UPDATE REG SET D1 = 'Grada', NUM = 7 WHERE DIA = 16",
     "D1=Vertedera;NUM=2,5;OBS=escrito", 0, {"P1|10|0|Manual|1.5|~", "P1|16|0|Grada|7.0|escrito"}},
    {"OtroCambiaLaMismaColumna", Quien::Otro, "UPDATE REG SET OBS = 'de otro' WHERE DIA = 16", "OBS=escrito", 3197,
     {"P1|10|0|Manual|1.5|~", "P1|16|0|Vertedera|2.5|de otro"}},
    {"OtroCambiaSoloMayusculas", Quien::Otro, "UPDATE REG SET D1 = 'VERTEDERA' WHERE DIA = 16", "D1=Grada", 3197,
     {"P1|10|0|Manual|1.5|~", "P1|16|0|VERTEDERA|2.5|~"}},
    {"OtroBorraYOtraFilaTomaSuLugar", Quien::Otro,
     "DELETE FROM REG WHERE DIA = 16; INSERT INTO REG (PARCELA, DIA, MARCA, D1, NUM) VALUES ('P1', 20, 0, 'Goteo', 2.5)",
     "OBS=escrito", 3167, {"P1|10|0|Manual|1.5|~", "P1|20|0|Goteo|2.5|~"}},
    // a delete removes the record read, its mark changed or not
    {"BorrarLaQueOtroMarco", Quien::Otro, "UPDATE REG SET MARCA = -1", "", 0, {"P1|10|-1|Manual|1.5|~"}},
};

void PrintTo(const CasoGuardado& c, std::ostream* os) { *os << c.nombre; }

class GuardadoPropio : public ::testing::TestWithParam<CasoGuardado> {};

const char* kTodo = "SELECT PARCELA, DIA, MARCA + 0, D1, printf('%.1f', NUM), OBS FROM REG ORDER BY DIA";

}  // namespace

// The program's handle shows the record (its set reads it); meanwhile another handle of the same
// program, or another user's, works on the file; then the set saves into the record or deletes it.
TEST_P(GuardadoPropio, SoloOtroUsuarioQueCambioLoQueSeEscribeLoRechaza)
{
    const CasoGuardado& c = GetParam();
    EntornoPrueba e;
    const QString ruta = e.Ruta("datos.mdb");
    BDatos a;
    CreaBD(a, ruta, kTablaGuardado);
    a.conexion()->hazPropia();
    BDatos propia;   // another handle of this copy of the program (a list editor's)
    ASSERT_EQ(propia.AbrirGrupo(ruta), 1);
    propia.conexion()->hazPropia();
    BDatos otro;     // another copy of the program
    ASSERT_EQ(otro.AbrirGrupo(ruta), 1);

    Recordset rs = a.AbreDynamic("SELECT * FROM REG WHERE DIA = 16");
    ASSERT_EQ(rs["D1"].toString(), "Vertedera");
    BDatos& quien = c.quien == Quien::Propia ? propia : otro;
    for (const QString& s : QString::fromUtf8(c.cambio).split(';', Qt::SkipEmptyParts)) quien.Ejecutar(s);

    int error = 0;
    try {
        if (!*c.escribe) rs.Delete();
        else {
            rs.Edit();
            for (const QString& par : QString::fromUtf8(c.escribe).split(';')) {
                const int igual = int(par.indexOf('='));
                rs[par.left(igual)] = par.mid(igual + 1);
            }
            rs.Update();
        }
    } catch (const ErrorBD& err) {
        error = err.numero;
        EXPECT_FALSE(err.descripcion.isEmpty());
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(FilasDe(otro, kTodo), c.filas);
}

INSTANTIATE_TEST_SUITE_P(Casos, GuardadoPropio, ::testing::ValuesIn(kCasosGuardado),
                         [](const ::testing::TestParamInfo<CasoGuardado>& i) { return std::string(i.param.nombre); });

// A handle of the program and another user's take turns on one record, each through a set opened
// before the other's change: the program's own commits (from either of its handles) never count
// as the other user's, and the other user's keep counting after them.
TEST(GuardadoPropioAlternado, LosCambiosDelOtroUsuarioSiguenContandoTrasLosPropios)
{
    EntornoPrueba e;
    const QString ruta = e.Ruta("datos.mdb");
    BDatos a;
    CreaBD(a, ruta, kTablaGuardado);
    a.conexion()->hazPropia();
    BDatos propia;
    ASSERT_EQ(propia.AbrirGrupo(ruta), 1);
    propia.conexion()->hazPropia();
    BDatos otro;
    ASSERT_EQ(otro.AbrirGrupo(ruta), 1);

    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        SCOPED_TRACE(vuelta);
        Recordset rs = a.AbreDynamic("SELECT * FROM REG WHERE DIA = 16");
        ASSERT_EQ(rs["DIA"].toInt(), 16);   // the sheet shows the record
        propia.Ejecutar(QStringLiteral("UPDATE REG SET OBS = 'propia %1' WHERE DIA = 16").arg(vuelta));
        rs.Edit();
        rs["OBS"] = QStringLiteral("a %1").arg(vuelta);
        EXPECT_NO_THROW(rs.Update());
        EXPECT_EQ(rs["OBS"].toString(), QStringLiteral("a %1").arg(vuelta));   // the sheet shows it saved
        otro.Ejecutar(QStringLiteral("UPDATE REG SET OBS = 'otro %1' WHERE DIA = 16").arg(vuelta));
        propia.Ejecutar(QStringLiteral("UPDATE REG SET D1 = 'propia %1' WHERE DIA = 10").arg(vuelta));
        rs.Edit();
        rs["OBS"] = QStringLiteral("a otra vez %1").arg(vuelta);
        int error = 0;
        try {
            rs.Update();
        } catch (const ErrorBD& err) {
            error = err.numero;
        }
        EXPECT_EQ(error, 3197);
        EXPECT_EQ(FilasDe(otro, "SELECT OBS FROM REG WHERE DIA = 16"), QStringList{QStringLiteral("otro %1").arg(vuelta)});
    }
}
