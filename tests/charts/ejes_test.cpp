// Day axis, value scales and the small chart helpers.
#include <gtest/gtest.h>

#include <QRectF>
#include <cmath>
#include <QSet>

#include "SoporteTest.h"
#include "charts/curves/mdlGraficEjes.h"
#include "core/mdlVariables.h"
#include "core/print/Superficie.h"
#include "core/print/mdlGrafic.h"

using namespace mdlGrafic;

namespace {

// A chart box where one pixel is one millimetre, so that the recorded draw calls read in
// the chart's own units.
class EjesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        mdlVariables::gFechaIniCamp = QStringLiteral("01/01");
        caja.setResolucion(25.4);
        caja.resize(400, 300);
        caja.setScaleMode(Superficie::vbPixels);
        gTamGraf = {366, 200};
        FuenteNormal(gFuentesGraf[2]);
        FuenteNormal(gFuentesGraf[4]);
        ReiniciaEscalas(1);
        ReiniciaEscalas(2);
    }
    QList<Superficie::Trazo> De(Superficie::Trazo::Tipo tipo) const
    {
        QList<Superficie::Trazo> r;
        for (const auto& t : caja.Trazos())
            if (t.tipo == tipo) r << t;
        return r;
    }
    QStringList Textos() const
    {
        QStringList r;
        for (const auto& t : De(Superficie::Trazo::Texto)) r << t.texto;
        return r;
    }
    ValoresDePrueba valores;   // decimal comma, chart values as at start
    struct Aplicacion {
        Aplicacion() { AseguraAplicacion(); }
    } aplicacion;
    VistaPrevia caja;
};

TEST_F(EjesTest, TablasDeMesesSegunInicioDeCampania)
{
    struct Caso {
        const char* inicioCamp;
        std::array<int, 14> inicio;   // index 1-13
        const char* primero;
        const char* ultimo;
    };
    const Caso casos[] = {
        {"01/01", {0, 1, 32, 61, 92, 122, 153, 183, 214, 245, 275, 306, 336, 367}, "Ene", "Dic"},
        {"01/10", {0, 1, 32, 62, 93, 124, 153, 184, 214, 245, 275, 306, 337, 367}, "Oct", "Sep"},
        {"15/03", {0, 1, 32, 62, 93, 123, 154, 185, 215, 246, 276, 307, 338, 367}, "Mar", "Feb"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicioCamp);
        mdlVariables::gFechaIniCamp = QString::fromLatin1(c.inicioCamp);
        mdlVariables::gCampaniaPartida = mdlVariables::gFechaIniCamp != QLatin1String("01/01");
        const TablaMeses t = TablasMeses();
        for (int k = 1; k <= 13; ++k) EXPECT_EQ(t.inicio[k], c.inicio[k]) << "mes " << k;
        EXPECT_EQ(t.nombre[1], QString::fromLatin1(c.primero));
        EXPECT_EQ(t.nombre[12], QString::fromLatin1(c.ultimo));
    }
}

TEST_F(EjesTest, EscalaDeDias)
{
    struct Caso {
        const char* inicioCamp;
        int mesIni, mesFin, ancho;
        int diaIni, dias;
        float pixelsDia;
    };
    const Caso casos[] = {
        {"01/01", 1, 12, 366, 1, 366, 1.0f},
        {"01/10", 1, 3, 184, 1, 92, 2.0f},      // October to December
        {"01/01", 4, 4, 300, 92, 30, 10.0f},    // April alone
        {"01/01", 2, 2, 290, 32, 29, 10.0f},    // February of the leap layout
        {"01/01", 12, 12, 62, 336, 31, 2.0f},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.inicioCamp << " " << c.mesIni << "-" << c.mesFin);
        mdlVariables::gFechaIniCamp = QString::fromLatin1(c.inicioCamp);
        mdlVariables::gCampaniaPartida = mdlVariables::gFechaIniCamp != QLatin1String("01/01");
        gTamGraf = {c.ancho, 100};
        FijaEscalaDias(TablasMeses(), c.mesIni, c.mesFin);
        EXPECT_EQ(gDiaIniVisible, c.diaIni);
        EXPECT_EQ(gDiasVisibles, c.dias);
        EXPECT_FLOAT_EQ(gPixelsDia, c.pixelsDia);
    }
    gMargenGraf = {10, 0};
    EXPECT_DOUBLE_EQ(XDeDia(336), 10.0);
    EXPECT_DOUBLE_EQ(XDeDia(346), 30.0);
}

TEST_F(EjesTest, RedondeoAlPar)
{
    const std::pair<double, int> casos[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4, 2}, {2.6, 3}, {0.5, 0}};
    for (auto [v, r] : casos) EXPECT_EQ(RedondeoPar(v), r) << v;
}

// The month names stand centred 15 days before the next month's start; each inner month
// boundary gets a dotted vertical line and the tenths of the height dotted horizontal ones.
TEST_F(EjesTest, EjesNombresYRejillas)
{
    mdlVariables::gFechaIniCamp = QStringLiteral("01/10");
    mdlVariables::gCampaniaPartida = true;
    gTamGraf = {184, 120};   // 2 units a day for October to December
    gLinHori = false;
    DibujaEjes(1, 3, 7, caja, 2, true);
    EXPECT_EQ(Textos(), (QStringList{"Oct", "Nov", "Dic"}));
    EXPECT_EQ(gDiasVisibles, 92);

    const auto puntos = De(Superficie::Trazo::Punto);
    QSet<int> xs;
    for (const auto& p : puntos) xs.insert(qRound(p.x1));
    EXPECT_EQ(xs, (QSet<int>{62, 122}));      // (32-1)*2 and (62-1)*2: no line at the edges
    EXPECT_EQ(puntos.size(), 2 * 60);          // step 2 over 120 units
    // Names centred on day 15 before the next month start: x of "Nov" centre = (62-1-15)*2
    const auto textos = De(Superficie::Trazo::Texto);
    EXPECT_NEAR((textos[1].x1 + textos[1].x2) / 2, 92, 0.6);
}

TEST_F(EjesTest, RejillaHorizontalYColorSegunFondo)
{
    struct Caso {
        int fondo;
        QColor color;
    };
    const Caso casos[] = {{0, Qt::white}, {7, Qt::black}, {15, Qt::black}};
    gLinVert = false;
    gTamGraf = {180, 100};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fondo);
        caja.Cls();
        // the plot painted in the background colour, so that the grid shows on it
        caja.Line(0, 0, 180, 100, QColor(ColorRojo(ColorPaleta(c.fondo)), ColorVerde(ColorPaleta(c.fondo)),
                                         ColorAzul(ColorPaleta(c.fondo))), Superficie::CajaRellena);
        caja.BorraTrazos();
        DibujaEjes(1, 12, c.fondo, caja, 1, true);
        const auto puntos = De(Superficie::Trazo::Punto);
        ASSERT_EQ(puntos.size(), 90 * 9);   // stepX 2 over 180, nine lines at the tenths
        QSet<int> ys;
        for (const auto& p : puntos) ys.insert(qRound(p.y1));
        EXPECT_EQ(ys, (QSet<int>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
        // a point straddles pixels: around it the picture moves towards the grid colour
        const QImage& img = caja.Imagen();
        const auto& p = puntos[puntos.size() / 2];
        int claro = 0, oscuro = 255;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const int g = qGray(img.pixel(int(p.x1) + dx, int(p.y1) + dy));
                claro = std::max(claro, g);
                oscuro = std::min(oscuro, g);
            }
        if (c.color == Qt::white) {
            EXPECT_GT(claro, 40);
        } else {
            EXPECT_LT(oscuro, 215);
        }
    }
}

TEST_F(EjesTest, UnSoloMesSinLineaVerticalYSinRejillasSiNoSePiden)
{
    gLinHori = false;
    DibujaEjes(4, 4, 7, caja, 1, true);
    EXPECT_EQ(gDiaIniVisible, 92);
    EXPECT_TRUE(De(Superficie::Trazo::Punto).isEmpty());
    gLinHori = true;
    caja.Cls();
    DibujaEjes(1, 12, 7, caja, 1, false);
    EXPECT_TRUE(De(Superficie::Trazo::Punto).isEmpty());
}

TEST_F(EjesTest, PieSoloConLaOpcion)
{
    gTextoPieGraf = QStringLiteral("Cooperativa del Valle");
    for (bool opcion : {false, true})
        for (int modo : {1, 2}) {
            SCOPED_TRACE(::testing::Message() << opcion << " modo " << modo);
            caja.Cls();
            gOpcionesGraf[1] = opcion;
            DibujaEjes(1, 12, 7, caja, modo, false);
            EXPECT_EQ(Textos().contains(gTextoPieGraf), opcion);
            EXPECT_EQ(Textos().size(), 12 + (opcion ? 1 : 0));
        }
}

// On the screen the names go on the chart window, offset by the chart box's place, just under
// the plot.
TEST_F(EjesTest, PantallaEscribeLosMesesEnLaVentana)
{
    VistaPrevia ventana;
    ventana.setResolucion(25.4);
    ventana.resize(600, 500);
    ventana.setScaleMode(Superficie::vbPixels);
    DibujaEjes(1, 12, 7, caja, 1, false, &ventana, 20, 40);
    EXPECT_TRUE(Textos().isEmpty());
    ASSERT_EQ(ventana.Trazos().size(), 12);
    EXPECT_EQ(ventana.Trazos()[0].texto, QStringLiteral("Ene"));
    EXPECT_NEAR(ventana.Trazos()[0].y1, 40 + 200 + kHuecoRotulosMeses, 0.01);
    EXPECT_NEAR((ventana.Trazos()[0].x1 + ventana.Trazos()[0].x2) / 2, 20 + 16, 0.6);   // (32-1-15)
}

TEST_F(EjesTest, EscalasSeDibujanUnaVezPorClave)
{
    struct Paso {
        float max, min;
        int cuenta;       // scales drawn after this curve
        int textos;       // texts this curve wrote
    };
    const Paso pasos[] = {
        {100, 0, 1, 4},   // slot 1
        {100, 0, 1, 0},   // same key: nothing
        {50, 0, 2, 4},    // slot 2, right side
        {20, 15, 3, 4},
        {201, 5, 4, 4},   // its texts run on as 20 and 15 do ("2015"): a scale of its own
        {2, 0, 4, 0},     // a fifth scale is not drawn
    };
    int antes = 0;
    for (const Paso& p : pasos) {
        SCOPED_TRACE(::testing::Message() << p.max << "/" << p.min);
        DibujaEscala(p.min, p.max, 0x0000FF, caja, 1);
        EXPECT_EQ(gNumEscalas[1], p.cuenta);
        EXPECT_EQ(Textos().size() - antes, p.textos);
        antes = Textos().size();
    }
    EXPECT_EQ(gEscalasDibujadas[1][1], ClaveEscala(100, 0));
    EXPECT_EQ(gEscalasDibujadas[1][3], ClaveEscala(20, 15));
    EXPECT_EQ(gEscalasDibujadas[1][4], ClaveEscala(201, 5));
    EXPECT_EQ(gColoresEscala[2], 0x0000FF);
    EXPECT_EQ(gNumEscalas[2], 0);
    EXPECT_EQ(Textos().mid(0, 4), (QStringList{"20", "40", "60", "80"}));
    EXPECT_EQ(Textos().mid(8, 4), (QStringList{"16", "17", "18", "19"}));
    EXPECT_EQ(Textos().mid(12, 4), (QStringList{"44,2", "83,4", "122,6", "161,8"}));

    ReiniciaEscalas(1);
    EXPECT_EQ(gNumEscalas[1], 0);
    EXPECT_EQ(gEscalasDibujadas[1][1], QStringLiteral("0"));
}

// Slots 1 and 3 left of the plot, 2 and 4 right of it; labels above their level in 1 and 2,
// below in 3 and 4; decimal labels in the locale's form.
TEST_F(EjesTest, LugarDeLasEtiquetasPorRanura)
{
    gMargenGraf = {30, 0};
    const float mins[] = {0, 0, 0, 0};
    const float maxs[] = {10, 20, 30, 2.5};
    for (int s = 0; s < 4; ++s) DibujaEscala(mins[s], maxs[s], 0, caja, 1);
    const auto t = De(Superficie::Trazo::Texto);
    ASSERT_EQ(t.size(), 16);
    const double nivel1 = 200 - 200 / 5.0;   // first label's level
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s + 1);
        const auto& e = t[s * 4];
        const bool izquierda = s == 0 || s == 2;
        if (izquierda) {
            // just left of the plot, in the strip of the left-hand scales
            EXPECT_LE(e.x2, 30);
            EXPECT_GT(e.x2, 20);
        } else {
            // just right of the plot, in the strip of the right-hand scales
            EXPECT_GE(e.x1, 30 + 366);
            EXPECT_LT(e.x1, 30 + 376);
        }
        if (s < 2) {
            EXPECT_LT(e.y2, nivel1);
        } else {
            EXPECT_GT(e.y1, nivel1);
        }
    }
    EXPECT_EQ(t[12].texto, QStringLiteral("0,5"));
}

// Four scales on charts from roomy to low, on the screen and on paper: no label of one scale
// covers a label of another (on a low chart the lower scales of a side take a column of their own).
TEST_F(EjesTest, LasEscalasApiladasNoSeSolapan)
{
    gTitulosEscala[1] = QStringLiteral("Capturas por trampa");
    gTitulosEscala[2] = QStringLiteral("Humedad");
    gTitulosEscala[3] = QStringLiteral("Ninfas");
    gTitulosEscala[4] = QStringLiteral("Adultos");
    const float mins[] = {0, 0, 0, 0};
    const float maxs[] = {1000, 2.5, 37.5, 125};
    for (int modo : {1, 2})
        for (int alto : {400, 200, 120, 80}) {
            SCOPED_TRACE(::testing::Message() << "modo " << modo << ", alto " << alto);
            caja.BorraTrazos();
            ReiniciaEscalas(modo);
            gTamGraf = {366, alto};
            // each side's scales' labels stand whole in their strip beside the plot
            const QList<QPair<float, float>> escalas = {{0, 1000}, {0, 2.5}, {0, 37.5}, {0, 125}, {0, 1000}};
            const double izquierda = AnchoFranjaEscalas(caja, modo, escalas, EscalasIzquierda);
            const double derecha = AnchoFranjaEscalas(caja, modo, escalas, EscalasDerecha);
            EXPECT_LT(izquierda + derecha, 366 / 2);
            gMargenGraf = {int(std::ceil(izquierda)), 0};
            for (int s = 0; s < 4; ++s) DibujaEscala(mins[s], maxs[s], 0, caja, modo);
            const auto t = De(Superficie::Trazo::Texto);
            ASSERT_EQ(t.size(), 4 * (modo + 3));
            const double X0 = gMargenGraf[0];
            for (int a = 0; a < t.size(); ++a) {
                SCOPED_TRACE(t[a].texto.toStdString());
                if ((a / (modo + 3)) % 2 == 0) {   // slots 1 and 3
                    EXPECT_GE(t[a].x1, X0 - izquierda);
                    EXPECT_LE(t[a].x2, X0);
                } else {
                    EXPECT_GE(t[a].x1, X0 + 366);
                    EXPECT_LE(t[a].x2, X0 + 366 + derecha);
                }
            }
            for (int a = 0; a < t.size(); ++a)
                for (int b = a + 1; b < t.size(); ++b) {
                    if (a / (modo + 3) == b / (modo + 3)) continue;   // one scale's own labels
                    const QRectF ra(QPointF(t[a].x1, t[a].y1), QPointF(t[a].x2, t[a].y2));
                    const QRectF rb(QPointF(t[b].x1, t[b].y1), QPointF(t[b].x2, t[b].y2));
                    EXPECT_FALSE(ra.intersects(rb)) << t[a].texto.toStdString() << " / " << t[b].texto.toStdString();
                }
        }
}

// The strips of the scales of each side: the left one from the first scale on, the right one
// from the second (curves of one range share one); the side's first scale's widest label with
// half an "X" either side; a third or fourth scale in a column of its own beside the first of
// its side on a low plot.
TEST_F(EjesTest, AnchoDeLasFranjasDeLasEscalas)
{
    AplicaFuente(caja, gFuentesGraf[2]);
    const double medio = RedondeoPar(caja.TextWidth(QStringLiteral("X")) / 2);
    const auto mayor = [&](const QStringList& rotulos) {
        double a = 0;
        for (const QString& r : rotulos) a = std::max(a, caja.TextWidth(r));
        return a;
    };
    const double ancho1000 = mayor({"200", "400", "600", "800"});
    const double ancho12y5 = mayor({"2,5", "5", "7,5", "10"});
    const double ancho125 = mayor({"25", "50", "75", "100"});
    const double ancho10 = mayor({"2", "4", "6", "8"});
    const double ancho20 = mayor({"4", "8", "12", "16"});
    struct Caso {
        const char* nombre;
        int alto;
        QList<QPair<float, float>> escalas;
        double izquierda, derecha;
    };
    const Caso casos[] = {
        {"ninguna", 200, {}, 0, 0},
        {"una", 200, {{0, 1000}}, ancho1000 + 2 * medio, 0},
        {"dos de un rango", 200, {{0, 1000}, {0, 1000}}, ancho1000 + 2 * medio, 0},
        {"dos", 200, {{0, 125}, {0, 1000}}, ancho125 + 2 * medio, ancho1000 + 2 * medio},
        {"cuatro altas", 400, {{0, 10}, {0, 1000}, {0, 20}, {0, 12.5}}, std::max(ancho10, ancho20) + 2 * medio,
         std::max(ancho1000, ancho12y5) + 2 * medio},
        {"cuatro bajas", 30, {{0, 10}, {0, 12.5}, {0, 20}, {0, 1000}}, ancho10 + medio + ancho20 + 2 * medio,
         ancho12y5 + medio + ancho1000 + 2 * medio},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        gTamGraf = {366, c.alto};
        EXPECT_NEAR(AnchoFranjaEscalas(caja, 1, c.escalas, EscalasIzquierda), c.izquierda, 0.01);
        EXPECT_NEAR(AnchoFranjaEscalas(caja, 1, c.escalas, EscalasDerecha), c.derecha, 0.01);
    }
}

TEST_F(EjesTest, EnPapelLaQuintaEtiquetaEsElTitulo)
{
    gTitulosEscala[1] = QStringLiteral("Capturas");
    gTitulosEscala[2] = QString();
    DibujaEscala(0, 100, 0, caja, 2);
    DibujaEscala(0, 50, 0, caja, 2);
    EXPECT_EQ(Textos(), (QStringList{"20", "40", "60", "80", "Capturas", "10", "20", "30", "40"}));   // an empty title shows nothing
    EXPECT_EQ(gNumEscalas[1], 0);
    EXPECT_EQ(gColoresEscala[1], 0);   // paper keeps no scale colours
}

TEST(AyudasGrafic, ColorClaro)
{
    struct Caso { int color, fondo, r; };
    const Caso casos[] = {{15, 0, 15}, {15, 1, 0}, {15, 7, 0}, {15, 15, 0}, {3, 7, 11}, {0, 0, 15},
                          {16, 2, 0},  {0, 5, 15}, {9, 7, 9},  {5, 0, 5},   {-1, 3, 0}};
    for (const Caso& c : casos) EXPECT_EQ(ColorClaro(c.color, c.fondo), c.r) << c.color << " sobre " << c.fondo;
}

TEST(AyudasGrafic, ColoresYComponentes)
{
    const long v = 153 | (102 << 8) | (51 << 16);
    EXPECT_EQ(ColorRojo(v), 153);
    EXPECT_EQ(ColorVerde(v), 102);
    EXPECT_EQ(ColorAzul(v), 51);
    EXPECT_EQ(ColorPaleta(7), 0xC0C0C0);
    EXPECT_EQ(ColorPaleta(9), 0xFF0000);    // blue is the high byte
    EXPECT_EQ(ColorPaleta(12), 0x0000FF);
    EXPECT_EQ(ColorPaleta(16), 0);
}

TEST(AyudasGrafic, CargaCurvaDejaLaPosicion)
{
    Curva o;
    o.Leyend_C = QStringLiteral("Pulgón, hojas");
    o.LeyDef_C = QStringLiteral("def");
    o.Anio_C = 2012;
    o.Color_C = 0xFF00FF;
    o.Max_C = 12.5f;
    o.DiaIniAcum_C = 30;
    o.FechaIniAcum_C = QStringLiteral("30/01/2012");
    o.Posic_C = 1;
    Curva d;
    d.Posic_C = -1;
    CargaCurva(o, d);
    EXPECT_EQ(d.Posic_C, -1);
    EXPECT_EQ(d.Leyend_C, o.Leyend_C);
    EXPECT_EQ(d.Anio_C, 2012);
    EXPECT_EQ(d.Color_C, 0xFF00FF);
    EXPECT_FLOAT_EQ(d.Max_C, 12.5f);
    EXPECT_EQ(d.FechaIniAcum_C, o.FechaIniAcum_C);
}

TEST(AyudasGrafic, FuentesDeSuperficie)
{
    AseguraAplicacion();
    VistaPrevia v;
    v.FijaFuente(QStringLiteral("Arial"), 12, true, true);
    Fuente f;
    FuentePequena(f);
    AplicaFuente(v, f);
    EXPECT_EQ(v.FontName(), QStringLiteral("Small Fonts"));
    EXPECT_EQ(v.FontSize(), 7);
    EXPECT_FALSE(v.FontBold());
    EXPECT_FALSE(v.FontItalic());

    PonFuente(v, QStringLiteral("Arial"), 10, true, false);
    Fuente leida;
    LeeFuente(leida, v);
    EXPECT_EQ(leida.Nombre_F, QStringLiteral("Arial"));
    EXPECT_EQ(leida.Tamanio_F, 10);
    EXPECT_TRUE(leida.Italica_F);
    EXPECT_FALSE(leida.Negrita_F);

    Fuente copia;
    CopiaFuente(copia, leida);
    EXPECT_EQ(copia.Nombre_F, leida.Nombre_F);
    EXPECT_TRUE(copia.Italica_F);
}
}
