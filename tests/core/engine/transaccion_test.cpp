// The scope transaction guard and the helper that passes over engine errors on purpose.
#include <gtest/gtest.h>

#include <stdexcept>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/bd/Conexion.h"

namespace {

class TransaccionPrueba : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreaBD(bd, e.Ruta("t.mdb"), {"CREATE TABLE T (ID LONG, CONSTRAINT ClaveT PRIMARY KEY (ID))",
                                     "INSERT INTO T (ID) VALUES (1)"});
    }
    QStringList Ids() { return FilasDe(bd, "SELECT ID FROM T ORDER BY ID"); }
    void Anade(int id) { bd.Ejecutar("INSERT INTO T (ID) VALUES (" + QString::number(id) + ")"); }

    EntornoPrueba e;
    BDatos bd;
};

}   // namespace

TEST_F(TransaccionPrueba, ConfirmaEscribeYSinConfirmaSeDeshace)
{
    struct Caso {
        const char* nombre;
        void (*fin)(TransaccionBD&, TransaccionPrueba&);
        QStringList esperado;
    };
    // How the scope ends: confirmed, abandoned by an exception, by an early return, undone by hand.
    const Caso casos[] = {
        {"confirmada", [](TransaccionBD& t, TransaccionPrueba&) { t.Confirma(); }, {"1", "2", "3"}},
        {"excepcion", [](TransaccionBD&, TransaccionPrueba&) { throw std::runtime_error("fallo"); }, {"1"}},
        {"retorno", [](TransaccionBD&, TransaccionPrueba&) {}, {"1"}},
        {"deshecha", [](TransaccionBD& t, TransaccionPrueba&) { t.Deshace(); }, {"1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        try {
            TransaccionBD t(bd);
            Anade(2);
            Anade(3);
            c.fin(t, *this);
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(Ids(), c.esperado);
        bd.Ejecutar("DELETE * FROM T WHERE ID > 1");
    }
}

TEST_F(TransaccionPrueba, UnErrorDelMotorDejaLaBaseComoEstaba)
{
    try {
        TransaccionBD t(bd);
        Anade(2);
        Anade(1);   // duplicate key: the whole change goes
        t.Confirma();
        FAIL() << "se esperaba ErrorBD";
    } catch (const ErrorBD& e) {
        EXPECT_EQ(e.numero, NumErrorBD::ClaveDuplicada);
    }
    EXPECT_EQ(Ids(), QStringList({"1"}));
    // the database takes a new transaction afterwards
    TransaccionBD t(bd);
    Anade(4);
    t.Confirma();
    EXPECT_EQ(Ids(), QStringList({"1", "4"}));
}

TEST_F(TransaccionPrueba, AnidadasEscribeLaExteriorYUnaInteriorDeshechaDeshaceTodo)
{
    {
        TransaccionBD fuera(bd);
        Anade(2);
        {
            TransaccionBD dentro(bd);
            Anade(3);
            dentro.Confirma();
        }
        // the inner confirmation alone writes nothing: a second handle still sees the old rows
        BDatos otra;
        ASSERT_EQ(otra.Abrir(bd.Ruta(), QString()), 1);
        EXPECT_EQ(FilasDe(otra, "SELECT ID FROM T ORDER BY ID"), QStringList({"1"}));
        fuera.Confirma();
    }
    EXPECT_EQ(Ids(), QStringList({"1", "2", "3"}));

    // an inner guard left without confirming undoes the outer work too, and the outer guard
    // says so instead of reporting it written
    {
        TransaccionBD fuera(bd);
        Anade(4);
        {
            TransaccionBD dentro(bd);
            Anade(5);
        }
        EXPECT_THROW(fuera.Confirma(), ErrorBD);
    }
    EXPECT_EQ(Ids(), QStringList({"1", "2", "3"}));

    // two guards one after the other are independent
    {
        TransaccionBD a(bd);
        Anade(6);
        a.Confirma();
    }
    {
        TransaccionBD b(bd);
        Anade(7);
    }
    EXPECT_EQ(Ids(), QStringList({"1", "2", "3", "6"}));
}

TEST_F(TransaccionPrueba, UnaEscrituraRechazadaAlConfirmarSeDeshace)
{
    // a deferred constraint makes the final write fail; the transaction must not stay open
    bd.conexion()->ejecuta("PRAGMA foreign_keys = ON; CREATE TABLE A (id INTEGER PRIMARY KEY); "
                           "CREATE TABLE B (a INTEGER REFERENCES A(id) DEFERRABLE INITIALLY DEFERRED)");
    {
        TransaccionBD t(bd);
        Anade(2);
        bd.conexion()->ejecuta("INSERT INTO B (a) VALUES (99)");
        EXPECT_THROW(t.Confirma(), ErrorBD);
    }
    EXPECT_EQ(Ids(), QStringList({"1"}));
    TransaccionBD t(bd);
    Anade(8);
    t.Confirma();
    EXPECT_EQ(Ids(), QStringList({"1", "8"}));
}

TEST(SinErrorBD, DiceSiCorrioLimpioYSoloPasaPorAltoErroresDelMotor)
{
    int pasos = 0;
    EXPECT_TRUE(SinErrorBD([&] { ++pasos; }));
    EXPECT_FALSE(SinErrorBD([&] {
        ++pasos;
        throw ErrorBD(NumErrorBD::TablaNoEncontrada, "falta");
        ++pasos;
    }));
    EXPECT_EQ(pasos, 2);
    EXPECT_THROW(SinErrorBD([] { throw std::runtime_error("otro"); }), std::runtime_error);
    EXPECT_FALSE(SinError([] { throw std::runtime_error("otro"); }));
}
