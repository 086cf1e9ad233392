// Curves plotted from samplings and climate data, header lines, legend rows and the
// background picture.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "SoporteTest.h"
#include "charts/curves/mdlGraficDibujo.h"
#include "charts/curves/mdlGraficEjes.h"
#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/mdlSQL.h"
#include "core/mdlVariables.h"
#include "core/print/Superficie.h"
#include "core/print/mdlGrafic.h"

using namespace mdlGrafic;
using Puntos = QList<PuntoCurva>;

namespace {

// One sampling row: its DIAOR2 and the values of DATO1 to DATO5 (NaN leaves one empty).
struct Muestreo {
    int diaOr2;
    std::array<double, 5> datos;
};
constexpr double kVacio = std::numeric_limits<double>::quiet_NaN();

// A chart box where one pixel is one millimetre (the recorded draw calls read in chart
// units), 366 units wide for a whole campaign (one unit a day) and 200 high.
class DibujoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mdlVariables::gFechaIniCamp = QStringLiteral("01/10");
        mdlVariables::gCampaniaPartida = true;
        mdlVariables::gCultivo = QStringLiteral("Horticolas");
        caja.setResolucion(25.4);
        caja.resize(400, 300);
        caja.setScaleMode(Superficie::vbPixels);
        gMargenGraf = {0, 0};
        gTamGraf = {366, 200};
        gFactorGrosor = 1;
        FijaEscalaDias(TablasMeses(), 1, 12);
        for (int f = 1; f <= 4; ++f) FuenteNormal(gFuentesGraf[f]);
        ReiniciaEscalas(1);
        ReiniciaEscalas(2);
        CreaBD(bd, entorno.Ruta("datos.mdb"),
               {TablaDeSerie("datos.sql", "D_MUESTREOS"), TablaDeSerie("datos.sql", "DATOS")});
    }

    void Muestreos(const QList<Muestreo>& filas, const QString& tipo = QStringLiteral("PLAGA"))
    {
        for (const Muestreo& m : filas) {
            const int diaJes = m.diaOr2 <= 366 ? 2012000 + m.diaOr2 : 2013000 + m.diaOr2 - 366;
            QString sql = QStringLiteral("INSERT INTO D_MUESTREOS (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, "
                                         "TIPOMUESTREO, DIAJES, DIAOR2, DATO1, DATO2, DATO3, DATO4, DATO5) VALUES "
                                         "('41', '001', 'P1', 2012, %1, %2, %3")
                              .arg(mdlSQL::Texto(tipo))
                              .arg(diaJes)
                              .arg(m.diaOr2);
            for (double v : m.datos) sql += std::isnan(v) ? QStringLiteral(", Null") : ", " + QString::number(v);
            bd.Ejecutar(sql + ")");
        }
    }
    void Clima(const QString& estacion, int anio, const QList<std::pair<int, double>>& dias)
    {
        for (auto [dia, v] : dias)
            bd.Ejecutar(QStringLiteral("INSERT INTO DATOS (CODESTAC, ANIO, DIAJUL, TempMax) VALUES ('%1', %2, %3, %4)")
                           .arg(estacion)
                           .arg(anio)
                           .arg(dia)
                           .arg(v));
    }
    static Curva CurvaMuestreo(int tipo, int dato = 1)
    {
        Curva c;
        c.TipoDat_C = 3;
        c.CodProv_C = "41";
        c.CodTerm_C = "001";
        c.CodParc_C = "P1";
        c.Anio_C = 2012;
        c.CodMuestr_C = "PLAGA";
        c.NoDato_C = dato;
        c.TipoGraf_C = tipo;
        c.Grosor_C = 1;
        c.Max_C = 100;
        c.Min_C = 0;
        c.Color_C = 0x0000FF;
        c.Leyend_C = "Pulgón";
        return c;
    }
    static Curva CurvaClima(int anio)
    {
        Curva c;
        c.TipoDat_C = 4;
        c.CodTerm_C = "SE01";
        c.Anio_C = anio;
        c.CodMuestr_C = "TempMax";
        c.TipoGraf_C = 0;
        c.Grosor_C = 1;
        c.Max_C = 50;
        c.Min_C = 0;
        c.Leyend_C = "Temperatura máxima";
        return c;
    }
    QList<Superficie::Trazo> De(Superficie::Trazo::Tipo tipo) const
    {
        QList<Superficie::Trazo> r;
        for (const auto& t : caja.Trazos())
            if (t.tipo == tipo) r << t;
        return r;
    }
    static QList<int> Dias(const Puntos& p)
    {
        QList<int> r;
        for (const auto& x : p) r << x.dia;
        return r;
    }
    static QList<float> Valores(const Puntos& p)
    {
        QList<float> r;
        for (const auto& x : p) r << x.valor;
        return r;
    }

    EntornoPrueba entorno;
    struct Aplicacion {
        Aplicacion() { AseguraAplicacion(); }
    } aplicacion;
    VistaPrevia caja;
    BDatos bd;
};

// Campaign from 1 October 2012: S = 275. Each case a kind, plain or accumulated, its rows
// and the (day index, plotted value) points expected.
TEST_F(DibujoTest, MuestreosPorTipoSencillosYAcumulados)
{
    struct Caso {
        const char* nombre;
        int tipo;
        int dato;
        float umbral;
        int diaIniAcum;
        QList<Muestreo> filas;
        int leidas;   // rows the query finds
        QList<int> dias;
        QList<float> valores;
    };
    const Caso casos[] = {
        {"linea", 0, 1, 0, 0, {{275, {5}}, {397, {8}}}, 2, {2, 124}, {5, 8}},
        {"linea acumulada", 0, 1, 10, 1, {{280, {12}}, {290, {8}}, {300, {15}}}, 3, {7, 17, 27}, {2, 2, 7}},
        // accumulation from campaign day 10 reads from DIAOR2 S + 11 on
        {"acumulada desde el dia 10", 0, 1, 10, 10, {{285, {50}}, {286, {12}}, {290, {13}}}, 2, {13, 17}, {2, 5}},
        {"barras", 1, 1, 0, 0, {{276, {4}}, {280, {6}}}, 2, {3, 7}, {4, 6}},
        {"marcas de presencia", 7, 1, 0, 0, {{276, {0}}, {277, {3}}, {278, {0}}}, 3, {3, 4, 5}, {0, 1, 0}},
        {"circulo con el siguiente", 13, 1, 0, 0, {{276, {6, 3}}}, 1, {3}, {6}},
        {"circulo con el anterior", 11, 2, 0, 0, {{276, {3, 6}}}, 1, {3}, {6}},
        {"segmento apilado", 15, 4, 0, 0, {{276, {0, 0, 10, 30, 60}}}, 1, {3}, {30}},
        // a negative datum is not a sampled value
        {"valores negativos fuera", 0, 1, 0, 0, {{276, {-1}}, {277, {2}}}, 1, {4}, {2}},
        {"otro tipo no dibuja", 9, 1, 0, 0, {{276, {4}}}, 1, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        bd.Ejecutar("DELETE * FROM D_MUESTREOS");
        Muestreos(c.filas);
        Curva curva = CurvaMuestreo(c.tipo, c.dato);
        curva.Umbral_C = c.umbral;
        curva.DiaIniAcum_C = c.diaIniAcum;
        if (c.tipo == 15) {
            curva.Trazo_C = 3;
            curva.Posic_C = 5;
        }
        caja.Cls();
        Puntos p;
        const int filas = DibujaCurva(bd, curva, caja, 2, false, &p);
        EXPECT_EQ(Dias(p), c.dias);
        EXPECT_EQ(Valores(p), c.valores);
        EXPECT_EQ(filas, c.leidas);
    }
}

// The line of a plain curve starts from its first row's own point; a value v stands at
// y = bottom - v * scale and a day in the middle of its slot.
TEST_F(DibujoTest, LineaEmpiezaEnSuPrimerPunto)
{
    Muestreos({{280, {12}}, {290, {8}}, {300, {15}}});
    Curva c = CurvaMuestreo(0);
    c.Umbral_C = 10;
    c.DiaIniAcum_C = -1;   // plain
    DibujaCurva(bd, c, caja, 2, false);
    auto lineas = De(Superficie::Trazo::Linea);
    ASSERT_EQ(lineas.size(), 3);
    // first point: start index 280 - 275 - 1 = 4, x = (4 - 1) + 0.5; y = 200 - 12 * 2
    EXPECT_DOUBLE_EQ(lineas[0].x1, 3.5);
    EXPECT_DOUBLE_EQ(lineas[0].y1, 176);
    EXPECT_DOUBLE_EQ(lineas[0].x2, 6);   // day 7: 6.5 rounds to the even 6
    EXPECT_DOUBLE_EQ(lineas[0].y2, 176);
    EXPECT_DOUBLE_EQ(lineas[2].x2, 26);
    EXPECT_DOUBLE_EQ(lineas[2].y2, 170);

    // accumulated: the first point starts at the first row's own excess, 2
    caja.Cls();
    c.DiaIniAcum_C = 1;
    c.FechaIniAcum_C = "01/10/2012";
    bd.Ejecutar("DELETE * FROM D_MUESTREOS");
    Muestreos({{280, {12}}, {290, {8}}, {300, {15}}});
    DibujaCurva(bd, c, caja, 2, false);
    lineas = De(Superficie::Trazo::Linea);
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_DOUBLE_EQ(lineas[0].y1, 196);
    EXPECT_DOUBLE_EQ(lineas[2].y2, 186);
}

// Climate rows of a campaign from 1 October: the station year, the means year 1111 (read
// from 1 January, the line starting again at the left edge) and a calendar-year campaign.
TEST_F(DibujoTest, ClimaIndicesDeDia)
{
    struct Caso {
        const char* nombre;
        const char* inicioCamp;
        int anio;
        QList<std::tuple<int, int, double>> filas;   // year, day of year, value
        QList<int> dias;
    };
    const Caso casos[] = {
        {"anio de estacion", "01/10", 2012,
         {{2012, 274, 1}, {2012, 275, 2}, {2012, 276, 3}, {2013, 273, 4}, {2013, 274, 5}, {2013, 275, 6}},
         {0, 2, 365}},
        {"medias", "01/10", 1111, {{1111, 1, 1}, {1111, 273, 2}, {1111, 274, 3}, {1111, 275, 4}, {1111, 366, 5}},
         {94, 366, 2, 93}},
        {"anio natural", "01/01", 2012, {{2012, 1, 1}, {2012, 100, 2}, {2012, 366, 3}, {2013, 1, 4}}, {1, 100, 366}},
        {"valores de -50 y menos fuera", "01/01", 2012, {{2012, 5, -50}, {2012, 6, -49}}, {6}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        mdlVariables::gFechaIniCamp = QString::fromLatin1(c.inicioCamp);
        mdlVariables::gCampaniaPartida = mdlVariables::gFechaIniCamp != QLatin1String("01/01");
        FijaEscalaDias(TablasMeses(), 1, 12);
        bd.Ejecutar("DELETE * FROM DATOS");
        for (const auto& [anio, dia, v] : c.filas) Clima("SE01", anio, {{dia, v}});
        Clima("SE02", c.anio, {{10, 20}});   // another station
        caja.Cls();
        Puntos p;
        DibujaCurva(bd, CurvaClima(c.anio), caja, 2, false, &p);
        EXPECT_EQ(Dias(p), c.dias);
    }
    // the means year: the line to the campaign's first day starts at the left edge
    mdlVariables::gFechaIniCamp = "01/10";
    mdlVariables::gCampaniaPartida = true;
    FijaEscalaDias(TablasMeses(), 1, 12);
    bd.Ejecutar("DELETE * FROM DATOS");
    Clima("SE01", 1111, {{1, 10}, {275, 20}});
    caja.Cls();
    DibujaCurva(bd, CurvaClima(1111), caja, 2, false);
    const auto lineas = De(Superficie::Trazo::Linea);
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_DOUBLE_EQ(lineas[1].x1, 0);
    EXPECT_DOUBLE_EQ(lineas[1].x2, 2);   // (2 - 1) + 0.5 = 1.5 rounds to 2
}

// What each kind draws where: bar position, presence-mark rows, circle shape, stacked share.
TEST_F(DibujoTest, GeometriaPorTipo)
{
    Muestreos({{276, {6, 3, 10, 30, 60}}});

    // bars: one day wide from 0 up to the value; moved a day and Grosor units to the left
    Curva barra = CurvaMuestreo(1);
    barra.Grosor_C = 2;
    DibujaCurva(bd, barra, caja, 2, false);
    auto cajas = De(Superficie::Trazo::Caja);
    ASSERT_EQ(cajas.size(), 1);
    EXPECT_DOUBLE_EQ(cajas[0].x1, 2);
    EXPECT_DOUBLE_EQ(cajas[0].x2, 3);
    EXPECT_DOUBLE_EQ(cajas[0].y1, 188);
    EXPECT_DOUBLE_EQ(cajas[0].y2, 200);
    caja.Cls();
    barra.Posic_C = -1;
    DibujaCurva(bd, barra, caja, 2, false);
    cajas = De(Superficie::Trazo::Caja);
    ASSERT_EQ(cajas.size(), 1);
    EXPECT_DOUBLE_EQ(cajas[0].x1, 2 - 1 - 2);

    // presence marks: 12 units per datum number lower, 10 in wheat
    for (auto [cultivo, despl] : {std::pair{"Horticolas", 48}, std::pair{"Trigo", 40}}) {
        SCOPED_TRACE(cultivo);
        mdlVariables::gCultivo = QString::fromLatin1(cultivo);
        caja.Cls();
        Curva marcas = CurvaMuestreo(7, 4);
        marcas.Grosor_C = 3;
        DibujaCurva(bd, marcas, caja, 2, false);
        cajas = De(Superficie::Trazo::Caja);
        ASSERT_EQ(cajas.size(), 1);
        EXPECT_DOUBLE_EQ(cajas[0].y1, 198 + despl);   // value 30 drawn as 1: y(1) = 198
        EXPECT_DOUBLE_EQ(cajas[0].y2, 198 + despl + 6 + 3);
    }

    // ratio circle with the next datum: aspect 6 / 3 = 2, radius 6 * scale / 2, centre at y(3)
    caja.Cls();
    DibujaCurva(bd, CurvaMuestreo(13, 1), caja, 2, false);
    auto circulos = De(Superficie::Trazo::Circulo);
    ASSERT_EQ(circulos.size(), 1);
    EXPECT_DOUBLE_EQ(circulos[0].y1, 194 - 6);
    EXPECT_DOUBLE_EQ(circulos[0].y2, 194 + 6);
    EXPECT_DOUBLE_EQ(circulos[0].x2 - circulos[0].x1, 6);
    // next datum empty: aspect 0.1
    caja.Cls();
    DibujaCurva(bd, CurvaMuestreo(13, 5), caja, 2, false);
    circulos = De(Superficie::Trazo::Circulo);
    ASSERT_EQ(circulos.size(), 1);
    EXPECT_NEAR(circulos[0].x2 - circulos[0].x1, 120, 1e-4);   // radius 60 * 2 / 2
    EXPECT_NEAR(circulos[0].y2 - circulos[0].y1, 12, 1e-4);

    // stacked: datum 4 of 3..5 (10, 30, 60) fills 10 % to 40 % of the height
    caja.Cls();
    Curva apilada = CurvaMuestreo(15, 4);
    apilada.Trazo_C = 3;
    apilada.Posic_C = 5;
    DibujaCurva(bd, apilada, caja, 2, false);
    cajas = De(Superficie::Trazo::Caja);
    ASSERT_EQ(cajas.size(), 1);
    EXPECT_DOUBLE_EQ(cajas[0].y1, 120);
    EXPECT_DOUBLE_EQ(cajas[0].y2, 180);
}

// Curves that cannot be placed do not fail the drawing.
TEST_F(DibujoTest, CurvasSinEscalaOGrupoVacio)
{
    Muestreos({{276, {0, 0, 0, 0, 0}}, {277, {5, 0, 0, 0, 0}}});
    Curva plana = CurvaMuestreo(0);
    plana.Max_C = plana.Min_C = 10;
    Puntos p;
    EXPECT_EQ(DibujaCurva(bd, plana, caja, 1, false, &p), 2);
    EXPECT_TRUE(p.isEmpty());
    EXPECT_EQ(gNumEscalas[1], 0);

    Curva apilada = CurvaMuestreo(15, 4);
    apilada.Trazo_C = 3;
    apilada.Posic_C = 5;
    p.clear();
    EXPECT_EQ(DibujaCurva(bd, apilada, caja, 2, false, &p), 2);
    EXPECT_TRUE(p.isEmpty());
}

// The scale of a curve is written on the screen only, once per range, never for marks;
// with "only with rows" an empty series draws nothing at all.
TEST_F(DibujoTest, EscalaEnPantallaYSoloConFilas)
{
    Curva c = CurvaMuestreo(0);
    EXPECT_EQ(DibujaCurva(bd, c, caja, 1, true), 0);
    EXPECT_TRUE(caja.Trazos().isEmpty());
    EXPECT_EQ(gNumEscalas[1], 0);

    EXPECT_EQ(DibujaCurva(bd, c, caja, 1, false), 0);
    EXPECT_EQ(gNumEscalas[1], 1);
    EXPECT_EQ(De(Superficie::Trazo::Texto).size(), 4);

    DibujaCurva(bd, CurvaMuestreo(7), caja, 1, false);
    Curva otra = CurvaMuestreo(0);
    otra.Max_C = 50;
    DibujaCurva(bd, otra, caja, 2, false);   // paper: the paper drawing writes its own scales
    EXPECT_EQ(gNumEscalas[1], 1);
    EXPECT_EQ(gNumEscalas[2], 0);
    DibujaCurva(bd, otra, caja, 1, false);
    EXPECT_EQ(gNumEscalas[1], 2);
}

// Codes are quoted; a climate column that is not a plain name is refused, not pasted.
TEST_F(DibujoTest, TextosDeLaCurvaNoRompenLaConsulta)
{
    Muestreos({{276, {4}}}, "O'NEIL");
    Curva c = CurvaMuestreo(0);
    c.CodMuestr_C = "O'NEIL";
    c.CodParc_C = "P1";
    Puntos p;
    EXPECT_EQ(DibujaCurva(bd, c, caja, 2, false, &p), 1);
    EXPECT_EQ(p.size(), 1);

    Curva clima = CurvaClima(2012);
    clima.CodTerm_C = "S'E";
    EXPECT_EQ(DibujaCurva(bd, clima, caja, 2, false), 0);
    clima.CodMuestr_C = "TempMax FROM DATOS; --";
    EXPECT_THROW(DibujaCurva(bd, clima, caja, 2, false), ErrorBD);
}

// A threshold line stands flat at its datum's warning value, read from the auxiliary crop
// database, across the months shown, on the curve's own scale and without writing one; a
// datum without a warning value (Null or 0) draws nothing.
TEST_F(DibujoTest, UmbralEsUnaLineaPlanaEnSuValorDeAviso)
{
    const QString rutaAux = entorno.Ruta("aux.mdb");
    CreaBD(rutaAux, {TablaDeSerie("auxiliar.sql", "X_ELABORADOS"),
                     "INSERT INTO X_ELABORADOS (TIPOMUESTREO, CODDATO, VALORAVISO) VALUES ('O''N', 'O''N01', 30)",
                     "INSERT INTO X_ELABORADOS (TIPOMUESTREO, CODDATO, VALORAVISO) VALUES ('O''N', 'O''N02', Null)",
                     "INSERT INTO X_ELABORADOS (TIPOMUESTREO, CODDATO, VALORAVISO) VALUES ('O''N', 'O''N03', 0)"});
    ASSERT_EQ(mdlVariables::gBDAux().Abrir(rutaAux, QString()), 1);
    struct Caso {
        int dato, mesIni, mesFin;
        float max, min;
        int filas;
        double y;   // height of the line: 200 - (30 - min) * 200 / (max - min)
    } const casos[] = {{1, 1, 12, 100, 0, 1, 140}, {1, 3, 9, 50, 10, 1, 100},
                       {2, 1, 12, 100, 0, 0, 0},   {3, 1, 12, 100, 0, 0, 0}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.dato);
        caja.Cls();
        ReiniciaEscalas(1);
        FijaEscalaDias(TablasMeses(), k.mesIni, k.mesFin);
        Curva c = CurvaMuestreo(0, k.dato);
        c.TipoDat_C = kCurvaAviso;
        c.CodMuestr_C = "O'N";
        c.Max_C = k.max;
        c.Min_C = k.min;
        Puntos p;
        EXPECT_EQ(DibujaCurva(bd, c, caja, 1, false, &p), k.filas);
        EXPECT_EQ(gNumEscalas[1], 0);
        const auto lineas = De(Superficie::Trazo::Linea);
        if (k.filas == 0) {
            EXPECT_TRUE(p.isEmpty());
            EXPECT_TRUE(lineas.isEmpty());
            continue;
        }
        EXPECT_EQ(p, Puntos({{gDiaIniVisible, 30}, {gDiaIniVisible + gDiasVisibles - 1, 30}}));
        ASSERT_EQ(lineas.size(), 1);
        EXPECT_DOUBLE_EQ(lineas[0].x1, 0);
        EXPECT_NEAR(lineas[0].x2, 366, 1e-3);
        EXPECT_DOUBLE_EQ(lineas[0].y1, k.y);
        EXPECT_DOUBLE_EQ(lineas[0].y2, k.y);
    }
    mdlVariables::gBDAux().Cerrar();
}

// Climate bars with option 0 carry their date above them.
TEST_F(DibujoTest, FechaSobreBarrasDeClima)
{
    Clima("SE01", 2012, {{276, 10}});
    Curva c = CurvaClima(2012);
    c.TipoGraf_C = 1;
    for (bool opcion : {false, true}) {
        gOpcionesGraf[0] = opcion;
        caja.Cls();
        DibujaCurva(bd, c, caja, 2, false);
        QStringList textos;
        for (const auto& t : De(Superficie::Trazo::Texto)) textos << t.texto;
        EXPECT_EQ(textos, opcion ? QStringList{"02/10/2012"} : QStringList{}) << opcion;
    }
}

// The header lines stand in the header's box: on the screen the whole header box (400 pixels),
// inside its border when it has one; on paper the chart's rectangle. A line set to the right
// ends a quarter of its height short of the box's side, one set to the left starts as far
// from it, a centred one is centred.
TEST_F(DibujoTest, CabeceraJustificadaDentroDeSuCaja)
{
    gMargenGraf = {20, 0};
    gTamGraf = {300, 200};
    Cabecera l1, l2, l3;
    for (Cabecera* l : {&l1, &l2, &l3}) FuenteNormal(l->Fuent);
    l1.Tex = "Parcela P1";
    l1.JustifTex = 3;
    l2.Tex = "Campaña 2012";
    l2.JustifTex = 2;
    l3.Tex = "Pulgón";
    l3.JustifTex = 1;
    l3.ColorTex = 0x0000FF;

    const struct {
        int modo;
        bool borde;
        double izq, der, arriba;   // the box's inside
    } casos[] = {
        {1, false, 0, 400, 0},
        {1, true, 1, 399, 1},
        {2, false, 20, 320, 0},
        {2, true, 20, 320, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message() << "modo " << c.modo << (c.borde ? " con borde" : " sin borde"));
        gOpcionesGraf[3] = c.borde;
        gOpcionesGraf[4] = false;
        gAltoCabecera = 80;
        caja.Cls();
        DibujaCabecera(caja, c.modo, l1, l2, l3);
        QList<Superficie::Trazo> t;
        for (const auto& x : De(Superficie::Trazo::Texto))
            if (x.texto.trimmed().size()) t << x;
        ASSERT_EQ(t.size(), 3);
        const double th = t[0].y2 - t[0].y1;
        EXPECT_NEAR(t[0].x2, c.der - th / 4, 1e-6);                  // right, clear of the side
        EXPECT_NEAR((t[1].x1 + t[1].x2) / 2, (c.izq + c.der) / 2, 1e-6);
        EXPECT_NEAR(t[2].x1, c.izq + th / 4, 1e-6);                  // left, clear of the side
        EXPECT_NEAR(t[0].y1, c.arriba, 1e-6);
        const double fondo = c.modo == 1 ? caja.ScaleHeight() - c.arriba : 80 - 12;
        EXPECT_NEAR(t[1].y1, fondo - th, 1e-6);
        EXPECT_NEAR(t[2].y1, (c.arriba + fondo - th) / 2, 1e-6);
    }
    gOpcionesGraf[3] = false;
}

TEST_F(DibujoTest, FilaDeLeyendaPorTipo)
{
    FuenteNormal(gFuentesGraf[1]);
    AplicaFuente(caja, gFuentesGraf[1]);
    const double h = RedondeoPar(caja.TextHeight("X"));
    struct Caso {
        int tipo;
        bool opcionRango;
        Superficie::Trazo::Tipo muestra;   // Texto: no sample
        const char* texto;
    };
    const Caso casos[] = {
        {0, false, Superficie::Trazo::Linea, "Pulgón"},
        {0, true, Superficie::Trazo::Linea, "Pulgón E:(0-100)"},
        {1, true, Superficie::Trazo::Caja, "Pulgón E:(0-100)"},
        {7, true, Superficie::Trazo::Caja, "Pulgón"},
        {15, true, Superficie::Trazo::Caja, "Pulgón"},
        {11, true, Superficie::Trazo::Texto, "Pulgón E:(0-100)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.tipo << " " << c.opcionRango);
        gOpcionesGraf[2] = c.opcionRango;
        caja.Cls();
        const Curva curva = CurvaMuestreo(c.tipo);
        DibujaLeyendaCurva(caja, curva, 2, 10, 5, 3, 1, 30, 0);
        EXPECT_EQ(TextoLeyenda(curva), QString::fromUtf8(c.texto));
        const auto textos = De(Superficie::Trazo::Texto);
        ASSERT_EQ(textos.size(), 1);
        EXPECT_EQ(textos[0].texto, QString::fromUtf8(c.texto));
        const double yFila = 2 * h + 5 + 1 + h / 2;
        EXPECT_NEAR(textos[0].y1, yFila - h / 2, 1e-6);
        if (c.muestra == Superficie::Trazo::Texto) {
            EXPECT_EQ(caja.Trazos().size(), 1);
            EXPECT_NEAR(textos[0].x1, 13 + h / 2, 1e-6);   // starts h/2 right of the row's left
        } else {
            EXPECT_EQ(De(c.muestra).size(), 1);
        }
        if (c.tipo == 0) {
            EXPECT_NEAR(textos[0].x1, 13 + 30 + h / 2, 1e-6);
        }
    }
}

// A background picture is painted over the whole header box; a missing one is forgotten and
// the box takes the background colour.
TEST_F(DibujoTest, ImagenDeFondo)
{
    const QString ruta = entorno.Ruta("fondo.png");
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::green);
    ASSERT_TRUE(img.save(ruta));

    gImagenFondoGraf = ruta;
    FondoCabecera(caja);
    auto imagenes = De(Superficie::Trazo::Imagen);
    ASSERT_EQ(imagenes.size(), 1);
    EXPECT_NEAR(imagenes[0].x2, caja.ScaleWidth(), 1e-6);
    EXPECT_NEAR(imagenes[0].y2, caja.ScaleHeight(), 1e-6);
    EXPECT_EQ(gImagenFondoGraf, ruta);
    EXPECT_EQ(QColor(caja.Imagen().pixel(200, 150)), QColor(Qt::green));

    gImagenFondoGraf = entorno.Ruta("no_existe.png");
    gColorFondoGraf = 14;   // light yellow
    caja.Cls();
    FondoCabecera(caja);
    EXPECT_TRUE(gImagenFondoGraf.isEmpty());
    EXPECT_TRUE(De(Superficie::Trazo::Imagen).isEmpty());
    const long amarillo = ColorPaleta(14);
    EXPECT_EQ(QColor(caja.Imagen().pixel(200, 150)),
              QColor(ColorRojo(amarillo), ColorVerde(amarillo), ColorAzul(amarillo)));

    QString vacia = entorno.Ruta("tampoco.bmp");
    EXPECT_FALSE(PintaImagenFondo(caja, vacia));
    EXPECT_TRUE(vacia.isEmpty());
}
}
