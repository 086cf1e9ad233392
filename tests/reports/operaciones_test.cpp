// Operations report: operations of one type counted by the values of one or two of their data,
// with shares, operations per parcel, mean dates and the folding of small groups.
#include <QDate>

#include "FixtureInformes.h"
#include "core/DialectoSQL.h"
#include "core/mdlCampania.h"
#include "reports/mdlInformeOperaciones.h"

using namespace mdlInformeOperaciones;
using mdlAmbitoInforme::AmbitoInforme;
using fixinf::Parcela;
using fixinf::Plan;
using fixinf::Q;

namespace {

// DIAJUT of a date, as the program numbers days.
long DiaSerie(const QDate& d) { return mdlCampania::DiaSerie(d.toString("dd/MM/yyyy")); }
long DiaJes(const QDate& d) { return d.year() * 1000L + d.dayOfYear(); }

// A LABOREO operation of parcel 'parc' of municipality 091 on the date, with its labour
// (DATO1) and implement (DATO3); an empty text stays Null. 'clave' keeps rows of one day apart.
QString Labor(const QString& parc, const QDate& d, const QString& clave, const QString& labor, const QString& apero,
              const QString& tipo = "LABOREO")
{
    return "INSERT INTO D_OPC (CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, ANIO, DIAJUL, DIAJES, DIAJUT, "
           "TIPOMUESTREO, DATOCLAVE, DATO1, DATO3) VALUES (" +
           Q("41-091-" + parc) + ", '41', '091', " + Q(parc) + ", 2012, 2012, " + fixinf::N(d.dayOfYear()) + ", " +
           fixinf::N(DiaJes(d)) + ", " + fixinf::N(DiaSerie(d)) + ", " + Q(tipo) + ", " + Q(clave) + ", " +
           (labor.isEmpty() ? "Null" : Q(labor)) + ", " + (apero.isEmpty() ? "Null" : Q(apero)) + ")";
}

const QDate d1(2012, 3, 10), d2(2012, 3, 13), d3(2012, 4, 2), d4(2012, 5, 20);

AmbitoInforme AmbitoCompleto(long ini = 2012001, long fin = 2012366)
{
    AmbitoInforme a;
    a.Campania = 2012;
    a.DiaJesIni = ini;
    a.DiaJesFin = fin;
    return a;
}

OpcionesOperaciones Opciones(int b = 0, int umbral = 0, const QString& valor = {})
{
    OpcionesOperaciones o;
    o.TipoOpc = "LABOREO";
    o.DatoA = 1;
    o.DatoB = b;
    o.Valor = valor;
    o.Umbral = umbral;
    o.NumParcelas = 4;
    return o;
}

// Rows as "text|col1|...|col5" by key order, trimmed cells.
QStringList Filas(const ResultadoOperaciones& r)
{
    QStringList s;
    for (const auto& f : r.Filas) {
        QStringList c{f.Clave, f.Texto};
        for (const QString& x : f.Columnas) c << x.trimmed();
        s << c.join("|");
    }
    return s;
}

// Grada on A twice on d1 (one operation), on d2; Subsolado on A on d3; Grada on B on d1; a
// labour without value on A on d4; another type, a pseudo municipality and another campaign
// never count. Four parcels in scope (A, B, C, D).
class Operaciones : public fixinf::ConBD {
protected:
    void SetUp() override
    {
        Crea({Parcela("41", "091", "A", 2012), Parcela("41", "091", "B", 2012), Parcela("41", "091", "C", 2012),
              Parcela("41", "091", "D", 2012), Parcela("41", "-11", "MEDIA", 2012),
              Labor("A", d1, "1", "Grada", "Cultivador"), Labor("A", d1, "2", "Grada", "Cultivador"),
              Labor("A", d2, "3", "Grada", "Cultivador"), Labor("A", d3, "4", "Subsolado", "Subsolador"),
              Labor("B", d1, "5", "Grada", "Vertedera"), Labor("A", d4, "6", "", "Rulo"),
              Labor("A", d1, "7", "Grada", "Cultivador", "RIEGO"),
              "INSERT INTO D_OPC (CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, ANIO, DIAJES, DIAJUT, "
              "TIPOMUESTREO, DATOCLAVE, DATO1) VALUES ('41--11-MEDIA', '41', '-11', 'MEDIA', 2012, 2012, 2012070, "
              "40978, 'LABOREO', 'm', 'Grada')",
              "INSERT INTO D_OPC (CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, ANIO, DIAJES, DIAJUT, "
              "TIPOMUESTREO, DATOCLAVE, DATO1) VALUES ('41-091-A', '41', '091', 'A', 2013, 2013, 2013070, "
              "41343, 'LABOREO', 'o', 'Grada')"});
    }
    bool HayTemp()
    {
        return !fixinf::Filas(bd, "SELECT name FROM sqlite_master WHERE name = 'TEMP' COLLATE NOCASE").isEmpty();
    }
};

TEST_F(Operaciones, CuentasPorcentajesYFechaMedia)
{
    // Grada: A d1, A d2, B d1 = 3 of 4 operations; mean of d1, d2, d1 is d1 + 1 day
    const QString mediaGrada = QDate(2012, 3, 11).toString("yyyy/'Mes: 'MM' - Dia: 'dd");
    const QString fechaSubsolado = d3.toString("yyyy/'Mes: 'MM' - Dia: 'dd");
    const auto r = CalculaOperaciones(bd, AmbitoCompleto(), Opciones());
    EXPECT_EQ(Filas(r), (QStringList{"k1|Grada||3|75,00|0,750|" + mediaGrada,
                                     "k2|Subsolado||1|25,00|0,250|" + fechaSubsolado}));
    // widths of the list's cells
    EXPECT_EQ(r.Filas[0].Columnas[1], "     3");
    EXPECT_EQ(r.Filas[0].Columnas[3], "  0,750");
    EXPECT_EQ(r.EtiquetasFila, (QMap<QString, QString>{{"k1", "Grada"}, {"k2", "Subsolado"}}));
    EXPECT_EQ(r.PorcentajesFila, (QMap<QString, float>{{"k1", 75.0f}, {"k2", 25.0f}}));
    EXPECT_EQ(fechaSubsolado, "2012/Mes: 04 - Dia: 02");
}

// Folding: at or below the threshold a group goes into "~Resto" (shares of the whole total);
// no "~Resto" when nothing folds; everything folds into one row.
TEST_F(Operaciones, AgrupaEnResto)
{
    const struct {
        int umbral;
        QStringList filas;
    } casos[] = {
        {0, {"Grada|3|75,00", "Subsolado|1|25,00"}},
        {1, {"Grada|3|75,00", "~Resto|1|25,0"}},
        {2, {"Grada|3|75,00", "~Resto|1|25,0"}},
        {3, {"~Resto|4|100,0"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.umbral);
        const auto r = CalculaOperaciones(bd, AmbitoCompleto(), Opciones(0, c.umbral));
        QStringList filas;
        for (const auto& f : r.Filas) filas << f.Texto + "|" + f.Columnas[1].trimmed() + "|" + f.Columnas[2];
        EXPECT_EQ(filas, c.filas);
        if (c.umbral == 1) {
            EXPECT_EQ(r.Filas.last().Clave, "k2");
            EXPECT_EQ(r.EtiquetasFila.value("k2"), "Resto");
            EXPECT_FLOAT_EQ(r.PorcentajesFila.value("k2"), 25.0f);
            EXPECT_EQ(r.Filas.last().Columnas[3], "");
            EXPECT_EQ(r.Filas.last().Columnas[4], "");
        }
    }
}

// With Dato 2 the groups are the pairs; Dato 2 equal to Dato 1 is no Dato 2; a chosen value of
// Dato 1 keeps its groups only (its own total); a period bound day counts.
TEST_F(Operaciones, SegundoDatoValorYPeriodo)
{
    auto r = CalculaOperaciones(bd, AmbitoCompleto(), Opciones(3));
    QStringList filas;
    for (const auto& f : r.Filas) filas << f.Texto + "|" + f.Columnas[0] + "|" + f.Columnas[1].trimmed() + "|" + f.Columnas[2];
    filas.sort();
    EXPECT_EQ(filas, (QStringList{"Grada|Cultivador|2|50,00", "Grada|Vertedera|1|25,00", "Subsolado|Subsolador|1|25,00"}));
    QStringList etiquetas = r.EtiquetasFila.values();
    etiquetas.sort();
    EXPECT_EQ(etiquetas, (QStringList{"Grada Cultivador", "Grada Vertedera", "Subsolado Subsolador"}));

    r = CalculaOperaciones(bd, AmbitoCompleto(), Opciones(1));
    EXPECT_EQ(r.Filas.size(), 2);
    EXPECT_EQ(r.Filas[0].Columnas[0], "");

    r = CalculaOperaciones(bd, AmbitoCompleto(), Opciones(0, 0, "Subsolado"));
    ASSERT_EQ(r.Filas.size(), 1);
    EXPECT_EQ(r.Filas[0].Texto, "Subsolado");
    EXPECT_EQ(r.Filas[0].Columnas[2], "100,00");

    // from d2 to d3, both included
    r = CalculaOperaciones(bd, AmbitoCompleto(DiaJes(d2), DiaJes(d3)), Opciones());
    EXPECT_EQ(Filas(r).size(), 2);
    EXPECT_EQ(r.Filas[0].Columnas[1].trimmed(), "1");
    EXPECT_EQ(r.Filas[0].Columnas[2], "50,00");

    // a quote in the value is no fault: nothing found
    r = CalculaOperaciones(bd, AmbitoCompleto(), Opciones(0, 0, "Gra'da"));
    EXPECT_TRUE(r.Filas.isEmpty());
}

// The scratch table belongs to one computation: none is left after it, whether it found rows,
// found none or failed, and the operation records are not touched.
TEST_F(Operaciones, SinTablaTemporalTrasElCalculo)
{
    const auto antes = VolcadoDe(bd);
    EXPECT_FALSE(CalculaOperaciones(bd, AmbitoCompleto(), Opciones()).Filas.isEmpty());
    EXPECT_FALSE(HayTemp());
    EXPECT_TRUE(CalculaOperaciones(bd, AmbitoCompleto(2012200, 2012210), Opciones()).Filas.isEmpty());
    EXPECT_FALSE(HayTemp());
    // a datum that does not exist fails the statement
    OpcionesOperaciones mal = Opciones();
    mal.DatoA = 99;
    EXPECT_THROW(CalculaOperaciones(bd, AmbitoCompleto(), mal), ErrorBD);
    EXPECT_FALSE(HayTemp());
    EXPECT_EQ(VolcadoDe(bd), antes);
    // a table of that name left by an older computation is replaced
    bd.Ejecutar("CREATE TABLE TEMP (X TEXT(5))");
    EXPECT_EQ(CalculaOperaciones(bd, AmbitoCompleto(), Opciones()).Filas.size(), 2);
    EXPECT_FALSE(HayTemp());
}

// Counted by the first datum, the operations are read from the index of the operations by type,
// campaign and parcel, never from the wide records, and so is the count of the parcels with an
// operation of the type; any other grouping reads the records. A database without that index
// gives the same report.
TEST_F(Operaciones, PorPrimerDatoDesdeSuIndice)
{
    auto plan = [&](const QString& sql) { return Plan(bd, DialectoSQL::Traduce(sql).sql); };
    const QString indice = "COVERING INDEX D_OPC_PorTipoParcela";
    EXPECT_TRUE(plan(SqlTablaTemp(AmbitoCompleto(), Opciones(), true)).contains(indice))
        << plan(SqlTablaTemp(AmbitoCompleto(), Opciones(), true)).toStdString();
    EXPECT_FALSE(plan(SqlTablaTemp(AmbitoCompleto(), Opciones(3), true)).contains("D_OPC_PorTipoParcela"));
    const QString cuenta = mdlAmbitoInforme::SqlCuentaParcelasOpc(AmbitoCompleto(), "LABOREO");
    EXPECT_TRUE(plan(cuenta).contains(indice)) << plan(cuenta).toStdString();

    const struct {
        AmbitoInforme ambito;
        OpcionesOperaciones op;
    } casos[] = {{AmbitoCompleto(), Opciones()}, {AmbitoCompleto(), Opciones(0, 1)},
                 {AmbitoCompleto(), Opciones(0, 0, "Subsolado")}, {AmbitoCompleto(DiaJes(d2), DiaJes(d3)), Opciones()},
                 {AmbitoCompleto(), Opciones(3)}};
    QList<QStringList> conIndice;
    for (const auto& c : casos) conIndice << Filas(CalculaOperaciones(bd, c.ambito, c.op));
    EXPECT_EQ(mdlAmbitoInforme::CuentaParcelasOpc(bd, AmbitoCompleto(), "LABOREO"), 2);
    bd.conexion()->ejecuta("DROP INDEX D_OPC_PorTipoParcela");
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(conIndice[int(i)].isEmpty());
        EXPECT_EQ(Filas(CalculaOperaciones(bd, casos[i].ambito, casos[i].op)), conIndice[int(i)]);
    }
    EXPECT_EQ(mdlAmbitoInforme::CuentaParcelasOpc(bd, AmbitoCompleto(), "LABOREO"), 2);
}

// Mean dates: two operations on consecutive days take the day whose serial number is even.
TEST(OperacionesTextos, FechaMediaYPorcentaje)
{
    mdlVariables::gSepDecimal = ",";
    const QDate a(2012, 5, 16);
    const double media = (DiaSerie(a) + DiaSerie(a.addDays(1))) / 2.0;
    const QDate par = DiaSerie(a) % 2 == 0 ? a : a.addDays(1);
    EXPECT_EQ(TextoFechaMedia(media), par.toString("yyyy/'Mes: 'MM' - Dia: 'dd"));
    EXPECT_EQ(TextoPorcentaje(25.0f, 2), "25,00");
    EXPECT_EQ(TextoPorcentaje(12.0f, 1), "12,0");
    EXPECT_EQ(TextoPorcentaje(33.33f, 2), "33,33");
    EXPECT_EQ(TextoPorcentaje(12.5f, 2), "12,5");
}
}  // namespace
