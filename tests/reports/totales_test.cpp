// Totals by operation of one parcel over a period.
#include "FixtureInformes.h"
#include "reports/mdlTotalOpc.h"

using namespace mdlTotalOpc;
using fixinf::Parcela;
using fixinf::Registro;

namespace {

// A D_OPC row of the parcel 41-091-A, campaign 2012 unless the day says otherwise.
QString Opc(const QString& tipo, long diaJes, const QString& clave, const QString& mas = {},
            const QString& valores = {}, const QString& parc = "A")
{
    // The day is the year times 1000 plus the day of the year, so the division gives the row's
    // campaign: 2012100 / 1000 = 2012. 'mas' and 'valores' must pair up, each entry starting with
    // its own comma, and the caller quotes the values.
    return Registro("D_OPC", "41", "091", parc, static_cast<int>(diaJes / 1000), tipo, diaJes, ", DATOCLAVE" + mas,
                    ", " + fixinf::Q(clave) + valores);
}

// The name, province, term, code and campaign handed to CalculaTotales; the codes must match the
// rows written by SetUp.
ParcelaTotales ParcelaA() { return {"Sevilla Huerta A", "41", "091", "A", 2012}; }

// Each test starts from the same rows, whose values are chosen so that every filter shows: a row
// of parcel B or of 2013 let in by mistake changes a sum or a count.
class Totales : public fixinf::ConBD {
protected:
    void SetUp() override
    {
        // The expected figures below all come from these rows, so one more row in parcel A can
        // change several tests. Over 2012 the water is 100 + 250,5 = 350,5 in two irrigations, as
        // the empty and the zero one add nothing and are not counted.
        Crea({Parcela("41", "091", "A", 2012), Parcela("41", "091", "A", 2013), Parcela("41", "091", "B", 2012),
              // irrigations: 100, empty, 0 and 250,5; one in the next campaign, one of another parcel
              Opc("RIEGO", 2012100, "1", ", DATO3", ", '100'"), Opc("RIEGO", 2012101, "1", ", DATO3", ", ''"),
              Opc("RIEGO", 2012102, "1", ", DATO3", ", '0'"), Opc("RIEGO", 2012103, "1", ", DATO3", ", '250,5'"),
              Opc("RIEGO", 2013010, "1", ", DATO3", ", '999'"), Opc("RIEGO", 2012100, "1", ", DATO3", ", '77'", "B"),
              // fertilisers: N 10 and 0, P empty, K 1234,567
              Opc("FERTILI", 2012110, "1", ", DATO7, DATO9", ", '10', '1234,567'"),
              Opc("FERTILI", 2012111, "1", ", DATO7, DATO8", ", '0', ''"),
              // two applications on the first and the last day, three product lines; one outside
              Opc("TRATFA0", 2012001, "1", ", DATO1", ", 'Orden 1'"), Opc("TRATFA0", 2012366, "1", ", DATO1", ", 'Orden 2'"),
              Opc("TRATFP1", 2012001, "1", ", DATO4", ", 'Insecticida A'"),
              Opc("TRATFP1", 2012001, "2", ", DATO4", ", 'Insecticida B'"),
              Opc("TRATFP2", 2012366, "1", ", DATO4", ", 'Fungicida'"),
              Opc("TRATFP1", 2013001, "1", ", DATO4", ", 'Insecticida C'")});
    }
};

TEST_F(Totales, LineasDeLaCampaña)
{
    // With the campaign starting on 1 January the period is the calendar year; 2012 is a leap
    // year, hence the last day 366 below.
    QDate ini, fin;
    PeriodoInicial(2012, ini, fin);
    EXPECT_EQ(ini, QDate(2012, 1, 1));
    EXPECT_EQ(fin, QDate(2012, 12, 31));
    long a = 0, b = 0;
    // Each call sets one bound, 1 the start in 'a' and 2 the end in 'b', and returns 1 when the
    // pair of dates is accepted.
    ASSERT_EQ(FijaLimitePeriodo(1, ini, fin, a, b), 1);
    ASSERT_EQ(FijaLimitePeriodo(2, ini, fin, a, b), 1);
    EXPECT_EQ(a, 2012001);
    EXPECT_EQ(b, 2012366);

    const auto t = CalculaTotales(bd, ParcelaA(), a, b);
    EXPECT_EQ(t.Caption, "Totales por operaciones: Sevilla Huerta A");
    EXPECT_FALSE(t.VerLinea0);
    EXPECT_EQ(t.lblTit1, "Total de agua aportada:                                      (m3/Ha): ");
    const char* valores[] = {"", "350,50 ", "10,00 ", "0,00 ", "1234,57 ", "0 ", "2 ", "1 ", "0 ", "2 "};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(t.lblValor[i], valores[i]) << "linea " << i;
    EXPECT_EQ(t.lblNoOpcs[1], "Riegos: 2");
    EXPECT_EQ(t.lblNoOpcs[2], "Aportaciones: 1");
    EXPECT_EQ(t.lblNoOpcs[3], "Aportaciones: 0");
    EXPECT_EQ(t.lblNoOpcs[4], "Aportaciones: 1");
}

TEST_F(Totales, ElPeriodoSeMiraSoloPorDia)
{
    // Both bounds are inclusive and the parcel's campaign does not limit the rows: up to 2013366
    // the row of 999 joins, 350,5 + 999 = 1349,5. Without day 2012001 both TRATFP1 rows and one
    // TRATFA0 go, leaving 0 and 1.
    const struct {
        const char* nombre;
        long ini, fin;
        const char* agua;
        const char* riegos;
        const char* insecticidas;
        const char* tratamientos;
    } casos[] = {
        {"sin el primer dia", 2012002, 2012366, "350,50 ", "Riegos: 2", "0 ", "1 "},
        {"sin el ultimo dia", 2012001, 2012365, "350,50 ", "Riegos: 2", "2 ", "1 "},
        {"solo el dia 103", 2012103, 2012103, "250,50 ", "Riegos: 1", "0 ", "0 "},
        {"hasta la campaña siguiente", 2012001, 2013366, "1349,50 ", "Riegos: 3", "3 ", "2 "},
        {"limites a cero (año no valido)", 0, 0, "0,00 ", "Riegos: 0", "0 ", "0 "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto t = CalculaTotales(bd, ParcelaA(), c.ini, c.fin);
        EXPECT_EQ(t.lblValor[1], c.agua);
        EXPECT_EQ(t.lblNoOpcs[1], c.riegos);
        EXPECT_EQ(t.lblValor[6], c.insecticidas);
        EXPECT_EQ(t.lblValor[9], c.tratamientos);
    }
}

TEST_F(Totales, RedondeoDeLosTotales)
{
    // The half cent goes up, 2,345 to 2,35, and two decimals are shown even for a whole number. A
    // stored decimal point is read like a comma: 7.5 gives 7,50.
    const struct {
        const char* valor;
        const char* mostrado;
    } casos[] = {{"2,345", "2,35 "}, {"1234,567", "1234,57 "}, {"0,004", "0,00 "}, {"12", "12,00 "}, {"7.5", "7,50 "}};
    int n = 0;
    for (const auto& c : casos) {
        // A parcel of its own for each value, R1 to R5, so that the sums do not add up from one
        // case to the next.
        const QString parc = "R" + QString::number(++n);
        bd.Ejecutar(Opc("FERTILI", 2012200, "1", ", DATO8", ", " + fixinf::Q(c.valor), parc));
        const auto t = CalculaTotales(bd, {"x", "41", "091", parc, 2012}, 2012001, 2012366);
        EXPECT_EQ(t.lblValor[3], c.mostrado) << c.valor;
    }
}

TEST_F(Totales, ArrozMuestraNivelacionEInundacion)
{
    // The crop decides which lines are calculated, so it is set before the first CalculaTotales.
    mdlVariables::gCultivo = "Arroz";
    // Of the two dates the later one is shown: day 50 of 2011 is 31 + 19, 19 February.
    bd.Ejecutar(Opc("LABORE2", 2010050, "1"));
    bd.Ejecutar(Opc("LABORE2", 2011050, "1"));
    bd.Ejecutar(Opc("MNJAGUA", 2012120, "1", ", DATO1", ", 'Siembra en agua'"));
    // The second period leaves out day 120, 29 April 2012, and the dates stay the same: in rice
    // these two lines do not depend on the period.
    for (const auto& periodo : {std::pair<long, long>{2012001, 2012366}, {2012200, 2012210}}) {
        const auto t = CalculaTotales(bd, ParcelaA(), periodo.first, periodo.second);
        EXPECT_TRUE(t.VerLinea0);
        EXPECT_EQ(t.lblValor[0], "19/02/2011");
        EXPECT_EQ(t.lblTit1, "Fecha inundación");
        EXPECT_EQ(t.lblValor[1], "29/04/12");
        EXPECT_EQ(t.lblNoOpcs[1], "-");
    }
    // Parcel B has an irrigation of 77 but neither LABORE2 nor MNJAGUA, and it is those rows that
    // give the dates.
    const auto sinDatos = CalculaTotales(bd, {"x", "41", "091", "B", 2012}, 2012001, 2012366);
    EXPECT_EQ(sinDatos.lblValor[0], "Sin dato");
    EXPECT_EQ(sinDatos.lblValor[1], "Sin dato");
}

TEST_F(Totales, CuentaRegistrosSinFilasOConFallo)
{
    EXPECT_EQ(CuentaRegistrosOpc(bd, "TRATFP4", "41", "091", "A", 2012001, 2012366), 0);
    EXPECT_EQ(CuentaRegistrosOpc(bd, "TRATFP1", "41", "091", "O'A", 2012001, 2012366), 0);
    // Counted before the table is dropped, so that the 0 after it can only come from the failed
    // query.
    EXPECT_EQ(CuentaRegistrosOpc(bd, "TRATFA0", "41", "091", "A", 2012001, 2012366), 2);
    // With no table the queries fail, and the totals read the same as for a parcel without
    // operations.
    bd.Ejecutar("DROP TABLE D_OPC");
    EXPECT_EQ(CuentaRegistrosOpc(bd, "TRATFA0", "41", "091", "A", 2012001, 2012366), 0);
    const auto t = CalculaTotales(bd, ParcelaA(), 2012001, 2012366);
    EXPECT_EQ(t.lblValor[1], "0,00 ");
    EXPECT_EQ(t.lblValor[9], "0 ");
}

// A suite name of its own, as GoogleTest does not let TEST and TEST_F share one; no database is
// needed here.
TEST(TotalesVentana, AñoYLimitesDelPeriodo)
{
    AseguraAplicacion();
    ui::GuionUI g;
    // One message for each refused year; 1600 and 9999 are the first and the last accepted.
    g.MsgBox("Año 1599 no válido").MsgBox("Año 10000 no válido");
    EXPECT_FALSE(AnioValido(1599));
    EXPECT_TRUE(AnioValido(1600));
    EXPECT_TRUE(AnioValido(9999));
    EXPECT_FALSE(AnioValido(10000));
    EXPECT_EQ(g.Mostrados().at(0).estilo, int(ui::vbExclamation));

    long a = 2012001, b = 2012366;
    g.MsgBox("La fecha final de periodo debe ser mayor o igual a la fecha inicial");
    // An end before the start returns 0 and leaves the stored bound as it was.
    EXPECT_EQ(FijaLimitePeriodo(2, QDate(2012, 5, 1), QDate(2012, 4, 30), a, b), 0);
    EXPECT_EQ(b, 2012366);
    // Only the bound asked for moves.
    EXPECT_EQ(FijaLimitePeriodo(1, QDate(2012, 2, 1), QDate(2012, 4, 30), a, b), 1);
    // 1 February is day 31 + 1 = 32. The end passed, 30 April, only serves for the comparison, so
    // 'b' keeps day 366.
    EXPECT_EQ(a, 2012032);
    EXPECT_EQ(b, 2012366);
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();

    EXPECT_EQ(TextoLimites(), "* Puede elegir un periodo entre el 01/01/1601 y el 31/12/3000");
}
}  // namespace
