// The chart control of the chart window: a look written onto the chart's objects and read
// back, the series it draws for each type, and a look copied from one chart onto another.
#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

#include "ImagenGrafica.h"
#include "SoporteTest.h"
#include "charts/chartstyles/mdlGrafChart.h"
#include "charts/graf2/GraficaControl.h"
#include "core/ui/Controles.h"

using namespace mdlGrafChart;

namespace {

// A look with a different value in every style property.
ChartEstilo Muestra()
{
    ChartEstilo e;
    e.MarcoEstilo = 2;
    e.MarcoColor = ColorRGB(1, 2, 3);
    e.BrochaColor = ColorRGB(192, 192, 192);
    e.SombraEstilo = 1;
    e.SombraColor = ColorRGB(4, 5, 6);
    long n = 10;
    for (CajaChart* c : {&e.Titulo, &e.Leyenda, &e.Pie}) {
        c->FuenteNombre = QStringLiteral("Fuente%1").arg(n);
        c->FuenteTam = 8.5f + float(n);
        c->FuenteEstilo = short(n % 4);
        c->FuenteColor = ColorRGB(int(n), 20, 30);
        c->MarcoEstilo = 3;
        c->MarcoColor = ColorRGB(int(n), 0, 255);
        c->RellenoEstilo = 1;
        c->BrochaEstilo = 1;
        c->BrochaColor = ColorRGB(255, int(n), 0);
        c->SombraEstilo = 1;
        c->SombraColor = ColorRGB(0, 0, int(n));
        n += 7;
    }
    e.EscalaMaximo = 62.5;
    e.EscalaDivMayor = 5;
    return e;
}

void ComparaCaja(const CajaChart& a, const CajaChart& b)
{
    EXPECT_EQ(a.FuenteNombre, b.FuenteNombre);
    EXPECT_FLOAT_EQ(a.FuenteTam, b.FuenteTam);
    EXPECT_EQ(a.FuenteEstilo, b.FuenteEstilo);
    EXPECT_EQ(a.FuenteColor, b.FuenteColor);
    EXPECT_EQ(a.MarcoEstilo, b.MarcoEstilo);
    EXPECT_EQ(a.MarcoColor, b.MarcoColor);
    EXPECT_EQ(a.RellenoEstilo, b.RellenoEstilo);
    EXPECT_EQ(a.BrochaEstilo, b.BrochaEstilo);
    EXPECT_EQ(a.BrochaColor, b.BrochaColor);
    EXPECT_EQ(a.SombraEstilo, b.SombraEstilo);
    EXPECT_EQ(a.SombraColor, b.SombraColor);
}

void ComparaEstilo(const ChartEstilo& a, const ChartEstilo& b)
{
    EXPECT_EQ(a.MarcoEstilo, b.MarcoEstilo);
    EXPECT_EQ(a.MarcoColor, b.MarcoColor);
    EXPECT_EQ(a.BrochaColor, b.BrochaColor);
    EXPECT_EQ(a.SombraEstilo, b.SombraEstilo);
    EXPECT_EQ(a.SombraColor, b.SombraColor);
    ComparaCaja(a.Titulo, b.Titulo);
    ComparaCaja(a.Leyenda, b.Leyenda);
    ComparaCaja(a.Pie, b.Pie);
    EXPECT_DOUBLE_EQ(a.EscalaMaximo, b.EscalaMaximo);
    EXPECT_EQ(a.EscalaDivMayor, b.EscalaDivMayor);
}

class Grafica : public ::testing::Test {
protected:
    void SetUp() override { AseguraAplicacion(); }
    EntornoPrueba env;
};

// Every style property lands on the chart's own objects (backdrop, legend, value axis) or on
// the title and footnote boxes, and reads back unchanged.
TEST_F(Grafica, EstiloEscritoEnLaGraficaSeLeeIgual)
{
    GraficaControl g;
    g.PonDatos({"Trips", "Pulgón"}, {12.5, 30});
    ChartEstilo m = Muestra();
    m.ChartType = 1;
    m.Stacking = true;
    g.AplicaEstilo(m);

    QChart* c = g.chart();
    EXPECT_EQ(c->backgroundBrush().color(), QColor(192, 192, 192));
    EXPECT_EQ(c->backgroundBrush().style(), Qt::SolidPattern);
    EXPECT_EQ(c->backgroundPen().color(), QColor(1, 2, 3));
    EXPECT_NE(c->backgroundPen().style(), Qt::NoPen);
    EXPECT_TRUE(c->isDropShadowEnabled());
    QLegend* l = g.leyenda();
    EXPECT_EQ(l->font().family(), m.Leyenda.FuenteNombre);
    EXPECT_DOUBLE_EQ(l->font().pointSizeF(), double(m.Leyenda.FuenteTam));
    EXPECT_EQ(l->font().bold(), bool(m.Leyenda.FuenteEstilo & 1));
    EXPECT_EQ(l->font().italic(), bool(m.Leyenda.FuenteEstilo & 2));
    EXPECT_EQ(l->labelColor(), ui::ColorQt(m.Leyenda.FuenteColor));
    EXPECT_EQ(l->brush().color(), ui::ColorQt(m.Leyenda.BrochaColor));
    EXPECT_EQ(l->pen().color(), ui::ColorQt(m.Leyenda.MarcoColor));
    EXPECT_DOUBLE_EQ(g.ejeValores()->max(), 62.5);
    EXPECT_EQ(g.ejeValores()->tickCount(), 6);
    EXPECT_EQ(g.titulo()->font().family(), m.Titulo.FuenteNombre);
    EXPECT_EQ(g.pie()->font().family(), m.Pie.FuenteNombre);
    auto* barras = qobject_cast<QStackedBarSeries*>(c->series().value(0));
    ASSERT_NE(barras, nullptr);
    ASSERT_EQ(barras->barSets().size(), 2);
    EXPECT_EQ(barras->barSets()[1]->label(), "Pulgón");
    EXPECT_DOUBLE_EQ(barras->barSets()[1]->at(0), 30);

    const ChartEstilo leido = g.Estilo();
    ComparaEstilo(leido, m);
    EXPECT_EQ(leido.ChartType, 1);
    EXPECT_TRUE(leido.Stacking);

    // transparent boxes and no divisions: no fill, no grid
    m.Leyenda.RellenoEstilo = 0;
    m.Leyenda.BrochaEstilo = 0;
    m.EscalaDivMayor = 0;
    g.AplicaEstilo(m);
    EXPECT_EQ(l->brush().style(), Qt::NoBrush);
    EXPECT_FALSE(g.ejeValores()->isGridLineVisible());
    ComparaEstilo(g.Estilo(), m);
}

// The type code decides type and stacking whatever the destination had; the destination
// keeps its data, texts, legend visibility and scale minimum and takes the source's look.
TEST_F(Grafica, CopiarEstiloDeUnaGraficaAOtra)
{
    GraficaControl origen;
    origen.PonDatos({"a"}, {1});
    ChartEstilo m = Muestra();
    m.RellenoEstilo = 0;   // a transparent chart interior
    m.BrochaEstilo = 0;
    m.Titulo.RellenoEstilo = 0;
    m.Titulo.BrochaEstilo = 0;
    origen.AplicaEstilo(m);

    struct Caso {
        short codigo;
        short tipo;
        bool apilado;
    };
    const Caso casos[] = {{101, 1, true}, {100, 0, true}, {14, 14, false}, {1, 1, false}, {0, 0, false}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo);
        GraficaControl destino;
        destino.PonDatos({"x", "y", "z"}, {5, 6, 7});
        destino.PonTipo(1, true);
        destino.PonTituloTexto(" Mi título  ");
        destino.PonPieTexto("Mi nota");
        destino.PonLeyendaVisible(false);
        destino.PonEscala(10, 100, 10, 1);
        CopiaEstiloChart(destino, origen, k.codigo);

        EXPECT_EQ(destino.ChartType(), k.tipo);
        EXPECT_EQ(destino.Stacking(), k.apilado);
        QAbstractSeries* s = destino.chart()->series().value(0);
        if (k.tipo == 14) EXPECT_NE(qobject_cast<QPieSeries*>(s), nullptr);
        else if (k.apilado) EXPECT_NE(qobject_cast<QStackedBarSeries*>(s), nullptr);
        else EXPECT_NE(qobject_cast<QBarSeries*>(s), nullptr);

        const ChartEstilo d = destino.Estilo();
        ComparaCaja(d.Titulo, m.Titulo);
        ComparaCaja(d.Leyenda, m.Leyenda);
        ComparaCaja(d.Pie, m.Pie);
        // the chart's interior always becomes a solid fill of the source's colour
        EXPECT_EQ(d.RellenoEstilo, 1);
        EXPECT_EQ(d.BrochaEstilo, 1);
        EXPECT_EQ(destino.chart()->backgroundBrush().style(), Qt::SolidPattern);
        EXPECT_EQ(destino.chart()->backgroundBrush().color(), QColor(192, 192, 192));
        EXPECT_DOUBLE_EQ(d.EscalaMaximo, 62.5);
        EXPECT_EQ(d.EscalaDivMayor, 5);
        EXPECT_DOUBLE_EQ(d.EscalaMinimo, 10);
        // what is not part of a style stays
        EXPECT_EQ(destino.NumSeries(), 3);
        EXPECT_EQ(destino.EtiquetaSerie(3), "z");
        EXPECT_EQ(destino.TituloTexto(), " Mi título  ");
        EXPECT_EQ(destino.PieTexto(), "Mi nota");
        EXPECT_FALSE(destino.LeyendaVisible());
    }
}

// Clicking a bar, a slice or a legend entry tells which value it is.
TEST_F(Grafica, ClicEnUnValorDiceSuSerie)
{
    GraficaControl g;
    g.PonDatos({"a", "b", "c"}, {1, 2, 3});
    QList<int> series;
    QObject::connect(&g, &GraficaControl::SerieSeleccionada, [&](int s) { series << s; });
    g.PonTipo(1, false);
    auto* barras = qobject_cast<QBarSeries*>(g.chart()->series().value(0));
    ASSERT_NE(barras, nullptr);
    emit barras->barSets()[2]->clicked(0);
    g.PonTipo(14, false);
    auto* tarta = qobject_cast<QPieSeries*>(g.chart()->series().value(0));
    ASSERT_NE(tarta, nullptr);
    emit tarta->slices()[1]->clicked();
    emit g.leyenda()->markers()[0]->clicked();
    EXPECT_EQ(series, QList<int>({3, 2, 1}));
}

// Bars in depth show, beside each front, a darker side and a lighter top; flat bars and the pie
// show neither. The turn decides which side shows, the tilt whether the tops show; stacked bars
// in depth stand in one column, the others side by side with heights in proportion to their values.
TEST_F(Grafica, BarrasEnProfundidadMuestranLadoYTapa)
{
    struct Caso {
        const char* nombre;
        short tipo;
        bool apilado;
        double giro, inclinacion;
        bool relieve, tapa;
        int ladoDerecho;   // 1 the side shows right of the front, -1 left, 0 no side
    };
    const Caso casos[] = {
        {"barras", 1, false, 25, 20, false, false, 0},
        {"barras apiladas", 1, true, 25, 20, false, false, 0},
        {"tarta", 14, false, 25, 20, false, false, 0},
        {"3D", 0, false, 25, 20, true, true, 1},
        {"3D apiladas", 0, true, 25, 20, true, true, 1},
        {"3D girada a la izquierda", 0, false, -30, 20, true, true, -1},
        {"3D vistas sin inclinación", 0, false, 30, 0, true, false, 1},
        {"3D apiladas vistas sin inclinación", 0, true, 30, 0, true, false, 1},
    };
    GraficaControl g;
    g.resize(640, 420);
    g.PonDatos({"a", "b"}, {40, 70});
    g.PonLeyendaVisible(false);   // the legend's colour boxes would count as fronts
    g.show();
    QApplication::processEvents();
    const QColor c1 = g.ColorSerie(1), c2 = g.ColorSerie(2);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        g.PonTipo(k.tipo, k.apilado);
        g.PonAngulos(k.giro, k.inclinacion);
        QApplication::processEvents();
        const QImage img = g.Imagen(g.size());
        // the second value's top shows also when it stands on the first
        const Mancha frente = ManchaDe(img, c1), lado = ManchaDe(img, Lado(c1)), tapa = ManchaDe(img, Tapa(c2));
        EXPECT_GT(frente.pixeles, 500);
        EXPECT_EQ(lado.pixeles > 100, k.relieve) << lado.pixeles;
        EXPECT_EQ(ManchaDe(img, Lado(c2)).pixeles > 100, k.relieve);
        EXPECT_EQ(tapa.pixeles > 100, k.tapa) << tapa.pixeles;
        if (k.ladoDerecho != 0) {
            EXPECT_EQ(lado.centroX > frente.centroX, k.ladoDerecho > 0);
        }
        // seen from above the fronts' edges slope; level, they give the heights
        if (k.tipo != 0 || k.inclinacion != 0) continue;
        const Mancha frente2 = ManchaDe(img, c2);
        if (k.apilado) {
            // one column: the second value right above the first
            EXPECT_NEAR(frente2.centroX, frente.centroX, 3);
            EXPECT_LT(frente2.abajo, frente.arriba + 3);
        } else {
            EXPECT_GT(frente2.centroX, frente.centroX + 20);
            const double alto1 = frente.abajo - frente.arriba, alto2 = frente2.abajo - frente2.arriba;
            EXPECT_NEAR(alto2 / alto1, 70.0 / 40.0, 0.08);
        }
    }
    // a value above the scale's maximum stops at the top of the walls
    g.PonTipo(0, false);
    g.PonAngulos(25, 0);
    g.PonEscalaMaximo(50);
    QApplication::processEvents();
    QImage img = g.Imagen(g.size());
    const Mancha bajo = ManchaDe(img, c1), alto = ManchaDe(img, c2);
    EXPECT_NEAR(double(alto.abajo - alto.arriba) / (bajo.abajo - bajo.arriba), 50.0 / 40.0, 0.08);
}

// On bars in depth a click on a bar tells its series; a drag with <Control> held turns the bars
// (right: more of the right side, down: more of the tops) within their limits and selects
// nothing; a plain drag turns nothing.
TEST_F(Grafica, BarrasEnProfundidadSeEligenYGiranConControl)
{
    GraficaControl g;
    g.resize(640, 420);
    g.PonDatos({"a", "b", "c"}, {30, 60, 90});
    g.PonTipo(0, false);
    g.show();
    QApplication::processEvents();
    QList<int> series;
    QObject::connect(&g, &GraficaControl::SerieSeleccionada, [&](int s) { series << s; });
    auto enVista = [&](const QPoint& p) { return g.vista()->viewport()->mapFrom(&g, p); };

    const Mancha tapa3 = ManchaDe(g.Imagen(g.size()), Tapa(g.ColorSerie(3)));
    ASSERT_GT(tapa3.pixeles, 0);
    Arrastra(g, enVista(tapa3.medio), QPoint(0, 0), Qt::NoModifier);
    const Mancha lado2 = ManchaDe(g.Imagen(g.size()), Lado(g.ColorSerie(2)));
    ASSERT_GT(lado2.pixeles, 0);
    Arrastra(g, enVista(lado2.medio), QPoint(0, 0), Qt::NoModifier);
    EXPECT_EQ(series, QList<int>({3, 2}));

    // a plain drag from a bar selects it and turns nothing
    const double giro = g.Giro(), inclinacion = g.Inclinacion();
    Arrastra(g, enVista(tapa3.medio), QPoint(60, 40), Qt::NoModifier);
    EXPECT_EQ(series, QList<int>({3, 2, 3}));
    EXPECT_DOUBLE_EQ(g.Giro(), giro);
    EXPECT_DOUBLE_EQ(g.Inclinacion(), inclinacion);

    struct Caso {
        QPoint paso;
        double giro, inclinacion;
    };
    const Caso casos[] = {{{20, 10}, giro + 10, inclinacion + 5},
                          {{-40, -6}, giro - 20, inclinacion - 3},
                          {{1000, 1000}, 75, 75},
                          {{-1000, -1000}, -75, 0}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.paso.x());
        g.PonAngulos(giro, inclinacion);
        const QImage antes = g.Imagen(g.size());
        Arrastra(g, enVista(tapa3.medio), k.paso, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(g.Giro(), k.giro);
        EXPECT_DOUBLE_EQ(g.Inclinacion(), k.inclinacion);
        EXPECT_NE(g.Imagen(g.size()), antes);
    }
    EXPECT_EQ(series.size(), 3);
}

}  // namespace
