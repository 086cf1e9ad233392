// Plant-protection report: treatments and incidence per object, uses by active substance and
// by mixture, chart series, the list fillers, and the work tables a calculation leaves behind.
#include <sqlite3.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <cmath>

#include "FixtureInformes.h"
#include "core/DialectoSQL.h"
#include "core/bd/Conexion.h"
#include "reports/mdlInformeFito.h"

using namespace mdlInformeFito;
using mdlAmbitoInforme::AmbitoInforme;
using fixinf::Parcela;
using fixinf::Plan;
using fixinf::Q;

namespace {

// A product line of an application on parcel 41-091-<parc> of campaign 2012.
QString Linea(const QString& parc, long diaJes, const QString& clave, const QString& objeto, const QString& ma,
              const QString& tipo = "TRATFP1", int campania = 2012)
{
    return fixinf::Registro("D_OPC", "41", "091", parc, campania, tipo, diaJes, ", DATOCLAVE, DATO9, DATO4",
                            ", " + Q(clave) + ", " + Q(objeto) + ", " + (ma.isNull() ? QString("Null") : Q(ma)));
}

AmbitoInforme Periodo(long ini = 2012001, long fin = 2012200)
{
    AmbitoInforme a;
    a.Campania = 2012;
    a.Criterio = mdlAmbitoInforme::Preseleccionadas;
    a.DiaJesIni = ini;
    a.DiaJesFin = fin;
    return a;
}

QStringList Columnas(const FilaFito& f)
{
    QStringList r{f.Clave};
    for (const QString& c : f.Columnas) r << c;
    return r;
}

// Tables of the connection's temporary space.
int TablasTemporales(BDatos& bd)
{
    sqlite3_stmt* st = bd.conexion()->prepara(QStringLiteral("SELECT count(*) FROM sqlite_temp_master WHERE type = 'table'"));
    sqlite3_step(st);
    const int n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return n;
}

const QString kPulgon = "Pulgón", kOrugas = "Orugas d'Heliothis";

// Four marked parcels of 2012 (A to D), one unmarked (E). Against the aphid: A on days 100
// (Acetamiprid alone and in a mixture with Deltametrina) and 110 (Acetamiprid); B on day 100
// (the mixture written the other way round) and 120 (a product without substance); C on five
// days (Pirimicarb, twice on the first: one use). Against the caterpillars, D on day 150 with
// two products, one substance with a quote. Out of scope: the unmarked parcel, a line after
// the period, another group.
class InformeFito : public fixinf::ConBD {
protected:
    void SetUp() override
    {
        const QString marca = ", MARCA", si = ", True";
        Crea({Parcela("41", "091", "A", 2012, marca, si), Parcela("41", "091", "B", 2012, marca, si),
              Parcela("41", "091", "C", 2012, marca, si), Parcela("41", "091", "D", 2012, marca, si),
              Parcela("41", "091", "E", 2012, marca, ", False"),
              Linea("A", 2012100, "1", kPulgon, "Acetamiprid"),
              Linea("A", 2012100, "2", kPulgon, "Deltametrina + Acetamiprid"),
              Linea("A", 2012110, "1", kPulgon, "Acetamiprid"),
              Linea("B", 2012100, "1", kPulgon, "Acetamiprid+Deltametrina"),
              Linea("B", 2012120, "1", kPulgon, QString()),
              Linea("C", 2012130, "1", kPulgon, "Pirimicarb"), Linea("C", 2012130, "2", kPulgon, "Pirimicarb"),
              Linea("C", 2012131, "1", kPulgon, "Pirimicarb"),
              Linea("C", 2012132, "1", kPulgon, "Pirimicarb"), Linea("C", 2012133, "1", kPulgon, "Pirimicarb"),
              Linea("C", 2012134, "1", kPulgon, "Pirimicarb"),
              Linea("D", 2012150, "1", kOrugas, "Spinosad"), Linea("D", 2012150, "2", kOrugas, "Aceite d'naranja"),
              Linea("E", 2012100, "1", "Trips", "Spinosad"), Linea("A", 2012250, "3", "Trips", "Spinosad"),
              Linea("D", 2012150, "3", "Oídio", "Azufre", "TRATFP2")});
        tablasAntes = bd.Tablas();
        lineasAntes = fixinf::Filas(bd, "SELECT * FROM D_OPC");
    }

    ResultadoFito Calcula(const QStringList& objetos, bool todos, bool alfabetico = false, int umbral = 0,
                          const Progreso& progreso = {})
    {
        OpcionesFito op;
        op.TipoProd = "TRATFP1";
        op.Objetos = objetos;
        op.TodosObjetos = todos;
        op.OrdenAlfabetico = alfabetico;
        op.Umbral = umbral;
        ResultadoFito r;
        resultado = CalculaInformeFito(bd, Periodo(), op, r, progreso);
        return r;
    }

    // Nothing of a calculation stays in the database, and users' rows are as they were.
    void SinRestos()
    {
        EXPECT_EQ(TablasTemporales(bd), 0);
        EXPECT_EQ(bd.Tablas(), tablasAntes);
        EXPECT_EQ(fixinf::Filas(bd, "SELECT * FROM D_OPC"), lineasAntes);
    }

    QStringList tablasAntes, lineasAntes;
    int resultado = -1;
};

TEST_F(InformeFito, ObjetosDelGrupoEnLasParcelasMarcadas)
{
    EXPECT_EQ(ObjetosFito(bd, Periodo(), "TRATFP1"), (QStringList{kOrugas, kPulgon}));
    EXPECT_EQ(ObjetosFito(bd, Periodo(), "TRATFP2"), QStringList{"Oídio"});
    EXPECT_TRUE(ObjetosFito(bd, Periodo(), "TRATFP4").isEmpty());
}

// N = 4. Aphid: P = 3 (A and B 2 days, C 5 days), T = 9; applications with substances: A100
// (3 substance rows), A110 (1), B100 (2), C (5 x 1); B120 has none. Caterpillars: D alone,
// one day, two substances (one with a quote).
TEST_F(InformeFito, FilasDelInformeDeTodosLosObjetos)
{
    ui::GuionUI g;
    const ResultadoFito r = Calcula(ObjetosFito(bd, Periodo(), "TRATFP1"), true);
    EXPECT_EQ(resultado, 1);
    EXPECT_EQ(r.NumParcelas, 4);
    ASSERT_EQ(r.Filas.size(), 2);
    EXPECT_EQ(Columnas(r.Filas[0]), (QStringList{"k" + kOrugas, kOrugas, "25,00", "0,25", "25,00", "0", "0", "0", "0",
                                                 kOrugas, "0", "100,00", "0", "0"}));
    EXPECT_EQ(Columnas(r.Filas[1]), (QStringList{"k" + kPulgon, kPulgon, "75,00", "2,25", "0", "50,00", "0", "0",
                                                 "25,00", kPulgon, "66,67", "11,11", "11,11", "0"}));
    EXPECT_EQ(r.Filas[1].Tratamientos, 9);
    // "TODO" leaves the chart series to the last single-object calculation.
    EXPECT_TRUE(r.TodosObjetos);
    EXPECT_FALSE(r.HaySerieMA);
    EXPECT_FALSE(r.HaySerieMezclas);
    SinErrores(g);
    SinRestos();
}

// Uses against the aphid: Acetamiprid 4 (twice on A100, A110, B100), Deltametrina 2, Pirimicarb 5.
// Parcel-days: A100 "Acetamiprid + Acetamiprid + Deltametrina", A110 Acetamiprid, B100 the
// mixture (entered the other way round), C five days of Pirimicarb.
TEST_F(InformeFito, UsosPorMateriaActivaYPorMezclaEnCadaOrden)
{
    const QString fin(52, '=');
    const struct {
        bool alfabetico;
        QStringList ma, mezclas;
    } casos[] = {
        {false,
         {kOrugas + ": por M. Activas", "-", "* >  Aceite d'naranja - 50,00 %", "* >  Spinosad - 50,00 %", fin,
          kPulgon + ": por M. Activas", "-", "* >  Pirimicarb - 45,45 %", "* >  Acetamiprid - 36,36 %",
          "* >  Deltametrina - 18,18 %", fin},
         {kOrugas + ": por M. Activas Y MEZCLAS", "-", "* >  Aceite d'naranja + Spinosad - 100,00 %", fin,
          kPulgon + ": por M. Activas Y MEZCLAS", "-", "* >  Pirimicarb - 62,50 %", "* >  Acetamiprid - 12,50 %",
          "* >  Acetamiprid + Acetamiprid + Deltametrina - 12,50 %", "* >  Acetamiprid + Deltametrina - 12,50 %",
          fin}},
        {true,
         {kOrugas + ": por M. Activas", "-", "* >  Aceite d'naranja - 50,00 %", "* >  Spinosad - 50,00 %", fin,
          kPulgon + ": por M. Activas", "-", "* >  Acetamiprid - 36,36 %", "* >  Deltametrina - 18,18 %",
          "* >  Pirimicarb - 45,45 %", fin},
         {kOrugas + ": por M. Activas Y MEZCLAS", "-", "* >  Aceite d'naranja + Spinosad - 100,00 %", fin,
          kPulgon + ": por M. Activas Y MEZCLAS", "-", "* >  Acetamiprid - 12,50 %",
          "* >  Acetamiprid + Acetamiprid + Deltametrina - 12,50 %", "* >  Acetamiprid + Deltametrina - 12,50 %",
          "* >  Pirimicarb - 62,50 %", fin}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.alfabetico ? "alfabetico" : "por %");
        const ResultadoFito r = Calcula({kOrugas, kPulgon}, true, c.alfabetico);
        EXPECT_EQ(r.LineasMA, c.ma);
        EXPECT_EQ(r.LineasMezclas, c.mezclas);
        // The report rows do not depend on the order.
        ASSERT_EQ(r.Filas.size(), 2);
        EXPECT_EQ(r.Filas[1].Columnas[1], "75,00");
    }
    SinRestos();
}

TEST_F(InformeFito, UnObjetoDejaLasSeriesDelGrafico)
{
    const ResultadoFito r = Calcula({kPulgon}, false, false, 20);
    EXPECT_FALSE(r.TodosObjetos);
    ASSERT_TRUE(r.HaySerieMA);
    EXPECT_EQ(r.NombresValoresGraf.Nombres, (QStringList{"Pirimicarb", "Acetamiprid", "* Resto"}));
    ASSERT_EQ(r.NombresValoresGraf.Valores.size(), 3);
    EXPECT_EQ(r.NombresValoresGraf.Valores[0].toString(), "45,45");
    EXPECT_NEAR(r.NombresValoresGraf.Valores[2].toDouble(), 200.0 / 11, 1e-4);
    ASSERT_TRUE(r.HaySerieMezclas);
    EXPECT_EQ(r.NombresValoresMezclas.Nombres, (QStringList{"Pirimicarb", "* Resto"}));
    EXPECT_NEAR(r.NombresValoresMezclas.Valores[1].toDouble(), 37.5, 1e-4);
    // Only the chosen object is calculated.
    ASSERT_EQ(r.Filas.size(), 1);
    EXPECT_EQ(r.Filas[0].Columnas[0], kPulgon);
}

// An object without lines in the period, and a group without objects.
TEST_F(InformeFito, ObjetoSinTratamientosYGrupoVacio)
{
    ResultadoFito r = Calcula({"Trips"}, false);
    ASSERT_EQ(r.Filas.size(), 1);
    EXPECT_EQ(Columnas(r.Filas[0]),
              (QStringList{"kTrips", "Trips", "0,00", "", "0", "0", "0", "0", "0", "", "", "", "", ""}));
    EXPECT_FALSE(r.HaySerieMA);
    EXPECT_TRUE(r.LineasMA.isEmpty());

    OpcionesFito op;
    op.TipoProd = "TRATFP4";
    op.TodosObjetos = true;   // no object given: the group's objects in the scope
    EXPECT_EQ(CalculaInformeFito(bd, Periodo(), op, r), 1);
    EXPECT_TRUE(r.Filas.isEmpty());
    EXPECT_TRUE(r.LineasMezclas.isEmpty());
    SinRestos();
}

// Shares of parcels by number of treatments: a parcel with one day and one with five among four.
// Marked parcel-campaigns of other campaigns add their lines within the period to the same
// parcel; a treatment is a day of the year, an application a day.
TEST_F(InformeFito, OtrasCampaniasYPeriodoDeMasDeUnAnio)
{
    for (const QString& s : {Parcela("41", "091", "A", 2011, ", MARCA", ", True"),
                             Parcela("41", "091", "A", 2013, ", MARCA", ", True"),
                             Linea("A", 2012050, "1", kPulgon, "Pirimicarb", "TRATFP1", 2011),
                             Linea("A", 2013100, "1", kPulgon, "Pirimicarb", "TRATFP1", 2013)})
        bd.Ejecutar(s);
    ResultadoFito r;
    OpcionesFito op;
    op.TipoProd = "TRATFP1";
    op.Objetos = {kPulgon};
    ASSERT_EQ(CalculaInformeFito(bd, Periodo(2012001, 2013200), op, r), 1);
    EXPECT_EQ(r.NumParcelas, 4);
    EXPECT_EQ(Columnas(r.Filas[0]), (QStringList{"k" + kPulgon, kPulgon, "75,00", "2,50", "0", "25,00", "25,00", "0",
                                                 "25,00", kPulgon, "80,00", "10,00", "10,00", "0"}));
}

// A parcel whose code is written in another case in a later campaign is still the same parcel:
// one treated parcel, with the days of both campaigns.
TEST_F(InformeFito, ParcelaConSuCodigoEnOtraCajaEnOtraCampania)
{
    bd.Ejecutar(Parcela("41", "091", "a", 2013, ", MARCA", ", True"));
    bd.Ejecutar(Linea("a", 2013105, "1", kPulgon, "Pirimicarb", "TRATFP1", 2013));
    ResultadoFito r;
    OpcionesFito op;
    op.TipoProd = "TRATFP1";
    op.Objetos = {kPulgon};
    ASSERT_EQ(CalculaInformeFito(bd, Periodo(2012001, 2013200), op, r), 1);
    EXPECT_EQ(r.Filas[0].ParcelasTratadas, 3);   // A (and a), B, C
    EXPECT_EQ(r.Filas[0].Tratamientos, 10);      // A on days 100, 110 and 105
}

// A mixture is named by its first four substances in order of text; the fifth still counts
// as a use and in the substances per application.
TEST_F(InformeFito, MezclaDeMasDeCuatroMaterias)
{
    const QString arana = "Araña roja";
    int k = 0;
    for (long dia : {2012160L, 2012161L}) {
        const QString quinta = dia == 2012160 ? "Hexitiazox" : "Etoxazol";
        for (const QString& ma : QStringList{"Bifenazato + Abamectina", "Azufre", "Clofentezin", quinta})
            bd.Ejecutar(Linea("D", dia, QString::number(++k), arana, ma));
    }
    const ResultadoFito r = Calcula({arana}, false, true);
    ASSERT_EQ(r.Filas.size(), 1);
    EXPECT_EQ(r.Filas[0].Columnas[12], "100,00");
    ASSERT_EQ(r.UsosMezclas[0].size(), 1);
    EXPECT_EQ(r.UsosMezclas[0][0].Nombre, "Abamectina + Azufre + Bifenazato + Clofentezin");
    EXPECT_EQ(r.UsosMezclas[0][0].Usos, 2);
    EXPECT_EQ(r.UsosMA[0].size(), 6);
    EXPECT_EQ(r.LineasMA.size(), 9);
}

// Objects and substances compare without regard to case, as every text of the database.
TEST_F(InformeFito, MayusculasYMinusculasSonElMismoTexto)
{
    bd.Ejecutar(Linea("D", 2012160, "1", "ORUGAS D'HELIOTHIS", "SPINOSAD"));
    const ResultadoFito r = Calcula({kOrugas}, false);
    ASSERT_EQ(r.Filas.size(), 1);
    EXPECT_EQ(r.Filas[0].Tratamientos, 2);
    ASSERT_EQ(r.UsosMA[0].size(), 2);
    EXPECT_EQ(r.UsosMA[0][0].Nombre.toLower(), "spinosad");
    EXPECT_EQ(r.UsosMA[0][0].Usos, 2);
    ASSERT_EQ(r.UsosMezclas[0].size(), 2);
    EXPECT_EQ(r.UsosMezclas[0][1].Nombre.toLower(), "spinosad");
}

TEST_F(InformeFito, ReparteParcelasPorTratamientos)
{
    ResultadoFito r;
    OpcionesFito op;
    op.TipoProd = "TRATFP1";
    op.Objetos = {kPulgon};
    ASSERT_EQ(CalculaInformeFito(bd, Periodo(2012115, 2012200), op, r), 1);
    EXPECT_EQ(Columnas(r.Filas[0]), (QStringList{"k" + kPulgon, kPulgon, "50,00", "1,50", "25,00", "0", "0", "0",
                                                 "25,00", kPulgon, "83,33", "0", "0", "0"}));
}

TEST_F(InformeFito, CancelarYFallarNoDejanTablas)
{
    for (int pasoCancelado = 1; pasoCancelado <= 6; ++pasoCancelado) {
        SCOPED_TRACE(pasoCancelado);
        const ResultadoFito r =
            Calcula({kOrugas, kPulgon}, true, false, 0, [&](int paso, int) { return paso < pasoCancelado; });
        EXPECT_EQ(resultado, 0);
        EXPECT_TRUE(r.Cancelado);
        SinRestos();
    }
    // Two reports in a row give the same result and leave nothing.
    const ResultadoFito r1 = Calcula({kOrugas, kPulgon}, true);
    const ResultadoFito r2 = Calcula({kOrugas, kPulgon}, true);
    EXPECT_EQ(r1.LineasMezclas, r2.LineasMezclas);
    EXPECT_EQ(Columnas(r1.Filas[1]), Columnas(r2.Filas[1]));
    SinRestos();

    // Product lines that cannot be read: the message, rows with the object alone, no leftovers.
    bd.Ejecutar("DROP TABLE D_OPC");
    ui::GuionUI g;
    g.MsgBox("Error al crear tabla temp");
    const ResultadoFito r = Calcula({kPulgon}, false);
    EXPECT_EQ(resultado, 0);
    ASSERT_EQ(r.Filas.size(), 1);
    EXPECT_EQ(Columnas(r.Filas[0]),
              (QStringList{"k" + kPulgon, kPulgon, "", "", "", "", "", "", "", "", "", "", "", ""}));
    SinErrores(g);
    EXPECT_EQ(TablasTemporales(bd), 0);
}

// The product lines of each group on the marked parcels are read from the index that holds
// them with the report's columns, never from the wide records: its condition names every group.
TEST_F(InformeFito, LineasDeCadaGrupoDesdeSuIndice)
{
    auto plan = [&](const QString& tipo) {
        return Plan(bd, "SELECT o.DIAJUL, o.DATO9, o.DATO4 FROM D_PARCELAS p JOIN D_OPC o ON "
                        "p.CODPROVINCIA = o.CODPROVINCIA AND p.CODTERMINO = o.CODTERMINO AND p.CODPARCELA = o.CODPARCELA AND "
                        "p.ANIO = o.\"CAMPAÑA\" WHERE p.MARCA <> 0 AND o.TIPOMUESTREO = " + Q(tipo) +
                        " AND o.DIAJES >= 2012001 AND o.DIAJES <= 2012200");
    };
    for (int grupo = 1; grupo <= kGrupos.size(); ++grupo)
        EXPECT_TRUE(plan(TipoProd(grupo)).contains("COVERING INDEX D_OPC_PorProducto")) << plan(TipoProd(grupo)).toStdString();
    EXPECT_FALSE(plan("TRATFA0").contains("D_OPC_PorProducto"));
}

// The marked parcels are found in the index of the parcel keys with their mark, never in the
// wide parcel records: the report's count of them and the list of its objects (each product
// line's parcel looked up). A database without that index gives the same report.
TEST_F(InformeFito, ParcelasMarcadasDesdeSuIndice)
{
    const QString objetos =
        "SELECT DISTINCT D_OPC.DATO9 FROM D_PARCELAS INNER JOIN D_OPC ON (D_PARCELAS.CODPROVINCIA = "
        "D_OPC.CODPROVINCIA) AND (D_PARCELAS.CODTERMINO = D_OPC.CODTERMINO) AND (D_PARCELAS.CODPARCELA = "
        "D_OPC.CODPARCELA) AND (D_PARCELAS.ANIO = D_OPC.CAMPAÑA) WHERE D_PARCELAS.CODTERMINO NOT LIKE '-*' AND "
        "D_PARCELAS.ANIO = 2012 AND D_PARCELAS.MARCA = True AND D_OPC.TIPOMUESTREO = 'TRATFP1' AND "
        "D_OPC.DIAJES >= 2012001 AND D_OPC.DIAJES <= 2012200 AND D_OPC.DATO9 <> '' ORDER BY D_OPC.DATO9";
    for (const QString& sql : {DialectoSQL::Traduce(mdlAmbitoInforme::SqlCuentaParcelas(Periodo())).sql,
                               DialectoSQL::Traduce(objetos).sql}) {
        const QString p = Plan(bd, sql);
        EXPECT_TRUE(p.contains("COVERING INDEX D_PARCELAS_PorMarca")) << p.toStdString();
    }

    const ResultadoFito conIndice = Calcula({kOrugas, kPulgon}, true);
    bd.conexion()->ejecuta("DROP INDEX D_PARCELAS_PorMarca");
    const ResultadoFito sinIndice = Calcula({kOrugas, kPulgon}, true);
    EXPECT_EQ(resultado, 1);
    ASSERT_EQ(sinIndice.Filas.size(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Columnas(sinIndice.Filas[i]), Columnas(conIndice.Filas[i]));
    EXPECT_EQ(sinIndice.LineasMA, conIndice.LineasMA);
    EXPECT_EQ(sinIndice.LineasMezclas, conIndice.LineasMezclas);
}

TEST(SeparaMezcla, PartesDeUnaMezcla)
{
    const struct {
        QString texto;
        int devuelve;
        QString a, b, c;
    } casos[] = {
        {"A + B + C + D", 1, "A", "B", "C + D"},
        {"A +", 1, "A", "", ""},
        {"+ B", 1, "", "B", ""},
        {"A ++ B", 1, "A", "", "B"},
        {" Azufre+Cobre ", 1, "Azufre", "Cobre", ""},
        {"Azufre", 0, "", "", ""},
    };
    for (const auto& c : casos) {
        QString a = "x", b = "x", d = "x";
        EXPECT_EQ(SeparaMezcla(c.texto, a, b, d), c.devuelve) << c.texto.toStdString();
        EXPECT_EQ((QStringList{a, b, d}), (QStringList{c.a, c.b, c.c})) << c.texto.toStdString();
    }
}

TEST(SerieUsos, UmbralAgrupaElResto)
{
    mdlVariables::gSepDecimal = ",";
    const QList<UsoFito> usos{{"A", 6, 60}, {"B", 3, 30}, {"C", 1, 7}, {"D", 1, 3}};
    const struct {
        int umbral;
        QStringList nombres;
        double resto;   // -1: no "* Resto"
    } casos[] = {
        {0, {"A", "B", "C", "D"}, -1},
        {10, {"A", "B", "* Resto"}, 10},
        {100, {"* Resto"}, 100},
        {2, {"A", "B", "C", "D", "* Resto"}, 0},
        {-1, {}, -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.umbral);
        const SerieFito s = SerieUsos(usos, c.umbral);
        EXPECT_EQ(s.Nombres, c.nombres);
        ASSERT_EQ(s.Valores.size(), s.Nombres.size());
        if (c.resto >= 0) {
            EXPECT_NEAR(s.Valores.last().toDouble(), c.resto, 1e-4);
        }
    }
    EXPECT_EQ(SerieUsos(usos, 0).Valores[0].toString(), "60,00");
    EXPECT_EQ(SerieUsos({{"A", 1, 0.01f}}, 0).Valores[0].toString(), "0");
}

TEST_F(InformeFito, ComprobacionesAntesDeCalcular)
{
    const struct {
        int marcadas;
        bool grupo, objeto;
        QString mensaje;
    } casos[] = {
        {0, true, true, "No hay ninguna parcela para los criterios seleccionados"},
        {3, false, true, "Seleccionar Grupo y Objeto"},
        {3, true, false, "Seleccionar Grupo y Objeto"},
    };
    for (const auto& c : casos) {
        ui::GuionUI g;
        g.MsgBox(c.mensaje);
        EXPECT_EQ(PuedeCalcular(c.marcadas, c.grupo, c.objeto), 0);
        SinErrores(g);
    }
    ui::GuionUI g;
    EXPECT_EQ(PuedeCalcular(3, true, true), 1);
    SinErrores(g);
}

TEST_F(InformeFito, ListasDeLaVentana)
{
    const ResultadoFito r = Calcula({kOrugas, kPulgon}, true);
    QTreeWidget lvw;
    LlenaLista(&lvw, r);
    LlenaLista(&lvw, r);   // a second result replaces the rows
    ASSERT_EQ(lvw.columnCount(), 13);
    EXPECT_EQ(lvw.headerItem()->text(0), "PLaga, enfermedad...");
    EXPECT_EQ(lvw.headerItem()->text(12), "% >3 MA/aplic");
    ASSERT_EQ(lvw.topLevelItemCount(), 2);
    EXPECT_EQ(lvw.topLevelItem(1)->data(0, Qt::UserRole).toString(), "k" + kPulgon);
    EXPECT_EQ(lvw.topLevelItem(1)->text(7), "25,00");

    QListWidget l1, l2;
    l1.addItem("antes");
    LlenaUsos(&l1, &l2, r);
    EXPECT_EQ(l1.count(), r.LineasMA.size());
    EXPECT_EQ(l2.item(0)->text(), kOrugas + ": por M. Activas Y MEZCLAS");

    // The view boxes: at most one list visible.
    QWidget ventana;
    auto* chk1 = new QCheckBox(&ventana);
    auto* chk2 = new QCheckBox(&ventana);
    auto* lst1 = new QListWidget(&ventana);
    auto* lst2 = new QListWidget(&ventana);
    auto* dummy = new QPushButton(&ventana);
    ventana.show();
    lst1->hide();
    lst2->hide();
    const struct {
        int caja;
        bool marca;
        bool chk1, chk2, lst1, lst2;
    } pasos[] = {
        {1, true, true, false, true, false},
        {2, true, false, true, false, true},
        {2, false, false, false, false, false},
        {1, true, true, false, true, false},
        {1, false, false, false, false, false},
    };
    for (const auto& p : pasos) {
        (p.caja == 1 ? chk1 : chk2)->setChecked(p.marca);
        chkVerIFMA_Click(p.caja, chk1, chk2, lst1, lst2, dummy);
        EXPECT_EQ(chk1->isChecked(), p.chk1);
        EXPECT_EQ(chk2->isChecked(), p.chk2);
        EXPECT_EQ(lst1->isVisible(), p.lst1);
        EXPECT_EQ(lst2->isVisible(), p.lst2);
    }
}

// ---- The shipped examples ----

double Valor(const QString& s) { return s.isEmpty() ? 0 : QString(s).replace(',', '.').toDouble(); }

class EjemplosFito : public ::testing::TestWithParam<const char*> {};

// On every crop's example, with the parcels of its last campaign marked: every group of
// products is calculated; the shares of treatment counts add up to the incidence, the uses of
// each block add up to 100, and the applications counted in columns 9 to 12 are the days of
// the mixture list.
TEST_P(EjemplosFito, TotalesCoherentes)
{
    AseguraAplicacion();
    EntornoPrueba env(true);
    fixinf::EstadoInicial();
    const QString ruta = env.CopiaDeSerie(QString("ULV%1.ejp").arg(GetParam()), "datos.mdb");
    ASSERT_FALSE(ruta.isEmpty());
    BDatos bd;
    ASSERT_EQ(bd.Abrir(ruta, ""), 1);
    const QStringList c = fixinf::Filas(bd, "SELECT Max(CAMPAÑA), Min(DIAJES), Max(DIAJES) FROM D_OPC "
                                            "WHERE TIPOMUESTREO LIKE 'TRATFP*'");
    ASSERT_EQ(c.size(), 1);
    const QStringList v = c[0].split('|');
    ASSERT_NE(v[0], "~") << "the example has no treatments";
    AmbitoInforme a = Periodo(v[1].toLong(), v[2].toLong());
    a.Campania = v[0].toInt();
    bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = False");
    bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = True WHERE ANIO = " + v[0]);

    int objetos = 0;
    for (int grupo = 1; grupo <= 4; ++grupo) {
        SCOPED_TRACE(grupo);
        OpcionesFito op;
        op.TipoProd = TipoProd(grupo);
        op.Objetos = ObjetosFito(bd, a, op.TipoProd);
        op.TodosObjetos = true;
        ResultadoFito r;
        ui::GuionUI g;
        ASSERT_EQ(CalculaInformeFito(bd, a, op, r), 1);
        EXPECT_TRUE(g.Errores().isEmpty());
        ASSERT_EQ(r.Filas.size(), op.Objetos.size());
        objetos += int(r.Filas.size());
        for (int i = 0; i < r.Filas.size(); ++i) {
            const FilaFito& f = r.Filas[i];
            SCOPED_TRACE(f.Columnas[0].toStdString());
            double suma = 0;
            for (int j = 3; j <= 7; ++j) suma += Valor(f.Columnas[j]);
            EXPECT_NEAR(suma, Valor(f.Columnas[1]), 0.06);
            EXPECT_GT(f.ParcelasTratadas, 0);
            EXPECT_NEAR(Valor(f.Columnas[2]), double(f.Tratamientos) / r.NumParcelas, 0.006);
            for (const auto* usos : {&r.UsosMA[i], &r.UsosMezclas[i]}) {
                double total = 0;
                for (const UsoFito& u : *usos) total += u.Porcentaje;
                if (!usos->isEmpty()) {
                    EXPECT_NEAR(total, 100.0, 0.01);
                }
            }
            int dias = 0, usosMA = 0;
            for (const UsoFito& u : r.UsosMezclas[i]) dias += u.Usos;
            for (const UsoFito& u : r.UsosMA[i]) usosMA += u.Usos;
            EXPECT_GE(usosMA, dias);
            double aplicaciones = 0;
            for (int j = 9; j <= 12; ++j) aplicaciones += Valor(f.Columnas[j]) * f.Tratamientos / 100.0;
            EXPECT_NEAR(aplicaciones, dias, 0.5);
        }
        EXPECT_EQ(TablasTemporales(bd), 0);
    }
    EXPECT_GT(objetos, 0);
}

INSTANTIATE_TEST_SUITE_P(Cultivos, EjemplosFito, ::testing::Values("Horti", "Olivo", "Citri", "Arroz"));

}  // namespace
