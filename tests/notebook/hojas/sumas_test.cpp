// The scratch operations table of the monthly sheets and the sums read from it and from
// the climate data.
#include "FixtureHojas.h"
#include "notebook/mdlCuadernoSumas.h"

using namespace fixhojas;
namespace cua = mdlCuaderno;

namespace {

// Fixture whose SetUp loads one small set of operations, chosen so that a row from another parcel,
// campaign, notebook or record type would change a count or a sum. The tests first build Z_TempOPC
// with CreaTempOPC, then query it through Cuenta, MesPrimeraOPC and SumaTempOPC. The rainfall test
// reads DATOS instead, and the rounding test needs no database.
class Sumas : public ConBD {
protected:
    void SetUp() override
    {
        ConBD::SetUp();
        Parcela(A, "CU1", "01");
        Parcela(B, "CU1", "02");
        // Shares number 01 with parcel A but belongs to notebook OTRO, so only the notebook code
        // keeps its records out of the CU1 table.
        Parcela("001-00009-01-011", "OTRO", "01");
        Opc(A, "RIEGO", 75, {{"DATO2", "1,5"}}, "r1");     // 15 March 2024 (leap year)
        Opc(A, "RIEGO", 100, {{"DATO2", "2,25"}}, "r2");   // 9 April
        // r3, r4 and r5 hold an empty, a non-numeric and an absent DATO2: they count as rows of
        // the table but add nothing to a sum.
        Opc(A, "RIEGO", 110, {{"DATO2", ""}}, "r3");
        Opc(A, "RIEGO", 120, {{"DATO2", "abc"}}, "r4");
        Opc(A, "RIEGO", 130, {}, "r5");
        Opc(B, "RIEGO", 80, {{"DATO2", "10"}}, "r1");
        // The large value makes a leak plain: with this row A's campaign total would be 103.75
        // instead of 3.75.
        Opc(A, "RIEGO", 90, {{"DATO2", "100"}}, "r9", 2023);   // other campaign
        Opc("001-00009-01-011", "RIEGO", 60, {{"DATO2", "7"}}, "r1");   // other notebook
        Opc(A, "FERTILI", 100, {{"DATO7", "10"}, {"DATO8", "5,5"}}, "f1");
    }
    // The argument is appended as it stands, so it must be empty (all rows) or a complete WHERE
    // clause.
    long Cuenta(const QString& sql)
    {
        Recordset rs = bd.AbreStatic("SELECT COUNT(*) AS N FROM Z_TempOPC " + sql);
        return rs["N"].toInt();
    }
};

TEST_F(Sumas, TablaTemporalDeLaHojaYMesPrimero)
{
    EXPECT_EQ(cua::MesPrimeraOPC(bd), 0);   // no table yet
    cua::CreaTempOPC(bd, "RIEGO", "CU1", 2024);
    // Five irrigation records of A and one of B; those of 2023 and of notebook OTRO stay out.
    EXPECT_EQ(Cuenta(""), 6);
    EXPECT_EQ(cua::MesPrimeraOPC(bd), 3);
    cua::CreaTempOPC(bd, "FERTILI", "CU1", 2024);
    // One row, not seven: each call replaces the previous contents of the table.
    EXPECT_EQ(Cuenta(""), 1);
    EXPECT_EQ(cua::MesPrimeraOPC(bd), 4);
    // The rain sheet works with the irrigation records.
    cua::CreaTempOPC(bd, "LLUVIA", "CU1", 2024);
    EXPECT_EQ(Cuenta("WHERE TIPOMUESTREO = 'RIEGO'"), 6);
    cua::CreaTempOPC(bd, "RIEGO", "NADA", 2024);
    EXPECT_EQ(cua::MesPrimeraOPC(bd), 0);
    // A notebook code with a quote does not break the query.
    cua::CreaTempOPC(bd, "RIEGO", "CU'1", 2024);
    EXPECT_EQ(Cuenta(""), 0);
}

TEST_F(Sumas, FalloAlCrearLaTablaSeAvisa)
{
    mdlVariables::gNumDatoCuaderno = 99;   // no such parcel column
    ui::GuionUI guion;
    guion.AceptaMensajes();
    cua::CreaTempOPC(bd, "RIEGO", "CU1", 2024);
    // The failure is reported once, and the later calls fall back to 0 without adding a table.
    EXPECT_EQ(guion.Textos().size(), 1);
    EXPECT_FALSE(bd.ExisteTabla("Z_TempOPC"));
    EXPECT_EQ(cua::MesPrimeraOPC(bd), 0);
    EXPECT_EQ(cua::SumaTempOPC(bd, "RIEGO", "41", "091", A, 2024, 0, 0, "DATO2"), 0.0f);
}

TEST_F(Sumas, SumasDeUnaParcela)
{
    cua::CreaTempOPC(bd, "RIEGO", "CU1", 2024);
    // Dates are year * 1000 + day of the year: 2024061 is 1 March and 2024091 is 31 March in a
    // leap year. A pair of zeros sets no date limit, giving 1.5 + 2.25 = 3.75 for A.
    struct Caso {
        QString parcela;
        int desde, hasta;
        const char* campo;
        float suma;
    } casos[] = {
        {A, 0, 0, "DATO2", 3.75f},                 // whole campaign; empty and non-numeric skipped
        {A, 2024061, 2024091, "DATO2", 1.5f},      // March
        {A, 2024092, 2024121, "DATO2", 2.25f},     // April
        {A, 2024200, 2024230, "DATO2", 0.0f},      // no record
        {B, 0, 0, "DATO2", 10.0f},
        {"nada", 0, 0, "DATO2", 0.0f},
        {A, 0, 0, "NOEXISTE", 0.0f},               // error: 0 without a message
        {"x' OR '1'='1", 0, 0, "DATO2", 0.0f},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.parcela.toStdString() + " " + std::to_string(c.desde));
        EXPECT_FLOAT_EQ(cua::SumaTempOPC(bd, "RIEGO", "41", "091", c.parcela, 2024, c.desde, c.hasta, c.campo), c.suma);
    }
}

TEST(Redondeo, MitadAlPar)
{
    // Ties go to the even digit: 0.25 is 2.5 tenths and gives 0.2, while 0.75 is 7.5 tenths and
    // gives 0.8. 0.35 must count as a tie although its binary value lies slightly below it.
    struct Caso {
        double valor;
        int decimales;
        float esperado;
    } casos[] = {{0.25, 1, 0.2f}, {0.75, 1, 0.8f}, {0.35, 1, 0.4f}, {1.125, 2, 1.12f}, {1.135, 2, 1.14f},
                 {2.5, 0, 2.0f},  {3.5, 0, 4.0f},  {-0.25, 1, -0.2f}, {0.44999, 1, 0.4f}};
    for (const auto& c : casos) EXPECT_FLOAT_EQ(cua::RedondeaPar(c.valor, c.decimales), c.esperado) << c.valor;
}

TEST_F(Sumas, Lluvia)
{
    auto Dia = [&](const QString& est, int anio, int dia, const QVariant& lluvia) {
        bd.Ejecutar("INSERT INTO DATOS (CODESTAC, ANIO, DIAJUL, Pluviom) VALUES (" + mdlSQL::Texto(est) + ", " +
                    QString::number(anio) + ", " + QString::number(dia) + ", " + mdlSQL::Literal(lluvia) + ")");
    };
    Dia("E1", 2024, 10, 0.25);
    Dia("E1", 2024, 40, 0.5);
    Dia("E1", 2024, 41, 0.25);
    Dia("E1", 2024, 60, 3.0);    // 29 February 2024
    // The row exists but has no rainfall, so a span holding only this day must give -1, not 0.
    Dia("E1", 2024, 70, QVariant());
    Dia("E1", 2023, 10, 9.0);
    Dia("E'2", 2024, 10, 1.0);
    // Both end days are included, and -1 means no data. Rounding comes after adding: days 32 to 59
    // give 0.5 + 0.25 = 0.75, hence 0.8, whereas rounding each day first would give 0.7.
    struct Caso {
        QString estacion;
        int anio, ini, fin;
        float lluvia;
    } casos[] = {
        {"E1", 2024, 1, 31, 0.2f},     // 0.25 -> 0.2
        {"E1", 2024, 32, 59, 0.8f},    // 0.75 -> 0.8
        {"E1", 2024, 32, 60, 3.8f},    // the leap day counts in February
        {"E1", 2024, 61, 91, -1.0f},   // no value in the span
        {"E1", 2024, 70, 70, -1.0f},   // a day without rainfall value
        {"E1", 2023, 1, 31, 9.0f},
        {"E9", 2024, 1, 366, -1.0f},
        {"E'2", 2024, 1, 31, 1.0f},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.estacion.toStdString() + " " + std::to_string(c.ini));
        EXPECT_FLOAT_EQ(cua::SumaLluvia(bd, c.estacion, c.anio, c.ini, c.fin), c.lluvia);
    }
    // Dropped last because the cases above need it; a missing table gives the same -1 as a span
    // without data.
    bd.Ejecutar("DROP TABLE DATOS");
    EXPECT_FLOAT_EQ(cua::SumaLluvia(bd, "E1", 2024, 1, 31), -1.0f);
}
}
