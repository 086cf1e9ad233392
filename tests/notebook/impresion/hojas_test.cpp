// Blank notebook sheets drawn from small layout tables: row count, rules from their position
// codes, heading substitutions, the frame-only plans sheet, and cell placement.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlVariables.h"
#include "core/print/Superficie.h"
#include "core/ui/Prompts.h"
#include "notebook/print/ImpresionCuaderno.h"
#include "notebook/print/mdlFichasCuaderno.h"

namespace {

using Trazo = Superficie::Trazo;

QList<Trazo> DeTipo(const Superficie& s, Trazo::Tipo tipo)
{
    QList<Trazo> r;
    for (const Trazo& t : s.Trazos())
        if (t.tipo == tipo) r << t;
    return r;
}

const Trazo* Texto(const Superficie& s, const QString& texto)
{
    for (const Trazo& t : s.Trazos())
        if (t.tipo == Trazo::Texto && t.texto == texto) return &t;
    return nullptr;
}

// A crop auxiliary database with one sheet "HOJA" of four vertical rules, one horizontal
// rule and a few headings, laid out 180 mm high with a 12 mm band and 8 mm rows.
class HojaEnBlanco : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        using namespace mdlVariables;
        gCultivo = "Olivo";
        gUnidadSup = "Ha";
        gSepDecimal = ",";
        CreaBD(gBDAux(), env.Ruta("aux.mdb"),
               {TablaDeSerie("auxiliar.sql", "B_FICHAS_CE"), TablaDeSerie("auxiliar.sql", "X_FICHAS_CE"),
                TablaDeSerie("auxiliar.sql", "CE_LINV"), TablaDeSerie("auxiliar.sql", "CE_LINH"),
                TablaDeSerie("auxiliar.sql", "CE_TEXT"),
                "INSERT INTO B_FICHAS_CE VALUES ('HOJA', 'Hoja de prueba', 1, 'OPCSTD', 'LIN', 0, 'D_OPC', '-', '-', "
                "'-', '-', 10, 22, 200, 180, 12, 8, 0)",
                "INSERT INTO CE_LINV VALUES ('LIN', 1, 40, 'C2', 'T')",
                "INSERT INTO CE_LINV VALUES ('LIN', 2, 80.5, 'C3', 'T')",
                "INSERT INTO CE_LINV VALUES ('LIN', 3, 120, '0', 'T')",
                "INSERT INTO CE_LINV VALUES ('LIN', 4, 160, '12.5', '100')",
                "INSERT INTO CE_LINH VALUES ('LIN', 1, 'L0', 'C2', 'L5')",
                "INSERT INTO CE_TEXT VALUES ('HOJA', 1, '-Mes03', 'L0', 'L1', 2)",
                "INSERT INTO CE_TEXT VALUES ('HOJA', 2, '(Ha)', 'L1', 'L2', 2)",
                "INSERT INTO CE_TEXT VALUES ('HOJA', 3, 'Nº de', 'L2', 'L3', 2)"});
        vista = std::make_unique<VistaPrevia>();
        vista->setResolucion(96);
        vista->AjustaAPagina(282.2, 220);
        vista->setScaleMode(Superficie::vbMillimeters);
        mdlVariables::gFactorX = mdlVariables::gFactorY = 1.0f;
    }
    void TearDown() override { mdlVariables::gBDAux().Cerrar(); }

    int Dibuja(const QString& codigo = "HOJA", int primerMes = 1)
    {
        vista->Cls();
        return mdlCuaderno::DibujaFicha("Prev", *vista, codigo, "LIN", "01/04-00470/24-0001", "Título", 10, 22, 200, 180,
                                        12, 8, 0, primerMes);
    }

    EntornoPrueba env{true};
    std::unique_ptr<VistaPrevia> vista;
};

TEST(FilasDeHoja, RedondeoAlParMasCercano)
{
    struct Caso { float altF, altCab, altFila; int filas; };
    for (const Caso& c : {Caso{180, 12, 8, 21}, Caso{152, 12, 8, 18} /*17.5*/, Caso{144, 12, 8, 16} /*16.5*/,
                          Caso{180, 20, 8, 20}, Caso{200, 20, 8, 22} /*22.5*/, Caso{208, 20, 8, 24} /*23.5*/})
        EXPECT_EQ(mdlCuaderno::FilasPorPagina(c.altF, c.altCab, c.altFila), c.filas) << c.altF << " " << c.altCab;
}

TEST(ExtraeDosUltimasCifras, SoloDosCifrasFinalesDeUnTextoLargo)
{
    struct Caso { const char* texto; const char* cifras; };
    for (const Caso& c : {Caso{"2012", "12"}, Caso{"2012a", ""}, Caso{"12", ""}, Caso{"A-07", "07"}, Caso{"", ""},
                          Caso{"1x2", ""}})
        EXPECT_EQ(ImpresionCuaderno::ExtraeDosUltimasCifras(c.texto), QString(c.cifras)) << c.texto;
}

TEST_F(HojaEnBlanco, PosicionesDeLasReglas)
{
    ASSERT_EQ(Dibuja(), 21);
    // rules 0..5: left edge, the four rules, right edge
    ASSERT_EQ(mdlCuaderno::gPosLineasV.size(), 6u);
    struct Caso { const char* codigo; float valor; };
    for (const Caso& c : {Caso{"C2", 8}, Caso{"C3", 12}, Caso{"T", 180}, Caso{"12.5", 12.5f}, Caso{"", 0},
                          Caso{"7.25mm", 7.25f}, Caso{"L0", 0}, Caso{"L4", 160}, Caso{"L5", 200}, Caso{"L1.5", 80.5f}})
        EXPECT_FLOAT_EQ(mdlCuaderno::ValorPosicion(c.codigo, 12, 180), c.valor) << c.codigo;

    // the vertical rules as drawn, from the sheet's top-left corner (10, 22)
    const QList<Trazo> lineas = DeTipo(*vista, Trazo::Linea);
    auto hay = [&](double x1, double y1, double x2, double y2) {
        for (const Trazo& t : lineas)
            if (qAbs(t.x1 - x1) < 0.01 && qAbs(t.y1 - y1) < 0.01 && qAbs(t.x2 - x2) < 0.01 && qAbs(t.y2 - y2) < 0.01)
                return true;
        return false;
    };
    EXPECT_TRUE(hay(50, 30, 50, 202));        // C2 of a 12 mm band: 8 mm down, to the bottom
    EXPECT_TRUE(hay(90.5, 34, 90.5, 202));    // C3: the band's lower edge
    EXPECT_TRUE(hay(170, 34.5, 170, 122));    // numbers with a point in a comma locale
    EXPECT_TRUE(hay(10, 30, 210, 30));        // horizontal rule L0..L5 at C2
    // row rules: 21 rows from the band's edge, none at the bottom
    for (int i = 0; i < 21; ++i) EXPECT_TRUE(hay(10, 34 + 8 * i, 210, 34 + 8 * i)) << i;
    EXPECT_FALSE(hay(10, 34 + 8 * 21, 210, 34 + 8 * 21));
}

TEST_F(HojaEnBlanco, TextosFijosConSustituciones)
{
    struct Caso { const char* cultivo; int primerMes; const char* mes; const char* unidad; const char* orden; };
    for (const Caso& c : {Caso{"Olivo", 1, "Mar", "(Ha)", "Nº de"}, Caso{"Olivo", 11, "Ene", "(Ha)", "Nº de"},
                          Caso{"Horticolas", 1, "Mar", "(m²)", "Nº de"}})
    {
        mdlVariables::gCultivo = c.cultivo;
        mdlVariables::gUnidadSup = QString(c.cultivo) == "Horticolas" ? "m²" : "Ha";
        Dibuja("HOJA", c.primerMes);
        EXPECT_TRUE(Texto(*vista, c.mes)) << c.cultivo << c.primerMes;
        EXPECT_TRUE(Texto(*vista, c.unidad)) << c.cultivo;
        EXPECT_TRUE(Texto(*vista, c.orden)) << c.cultivo;
    }
    // a heading is centred in its span: "(Ha)" between rules 1 and 2 (x 50 to 90.5)
    mdlVariables::gCultivo = "Olivo";
    mdlVariables::gUnidadSup = "Ha";
    Dibuja();
    const Trazo* t = Texto(*vista, "(Ha)");
    ASSERT_TRUE(t);
    EXPECT_NEAR((t->x1 + t->x2) / 2, 70.25, 0.05);
    EXPECT_NEAR(t->y1, 24, 0.01);
    // the notebook number at its fixed place
    const Trazo* n = Texto(*vista, "CUADERNO DE EXPLOTACIÓN Nº:   01/04-00470/24-0001");
    ASSERT_TRUE(n);
    EXPECT_NEAR(n->x1, 170, 0.01);
    EXPECT_NEAR(n->y1, 9, 0.01);
}

TEST_F(HojaEnBlanco, CodigoDeArrozAcabadoEnXXSeCorta)
{
    mdlVariables::gCultivo = "Arroz";
    vista->Cls();
    mdlCuaderno::DibujaFicha("Prev", *vista, "PLANOS", "", "01/41-00012/24-0001XX", "Planos", 10, 22, 200, 180, 0, 10,
                             0, -1);
    EXPECT_TRUE(Texto(*vista, "CUADERNO DE EXPLOTACIÓN Nº:   01/41-00012/24-00"));
    mdlVariables::gCultivo = "Olivo";
    vista->Cls();
    mdlCuaderno::DibujaFicha("Prev", *vista, "PLANOS", "", "01/41-00012/24-0001XX", "Planos", 10, 22, 200, 180, 0, 10,
                             0, -1);
    EXPECT_TRUE(Texto(*vista, "CUADERNO DE EXPLOTACIÓN Nº:   01/41-00012/24-0001XX"));
}

TEST_F(HojaEnBlanco, PlanosSoloMarcoYReglaSinVerticalesAvisa)
{
    // the plans sheet: title, number box, two frames and nothing else; result 0
    vista->Cls();
    EXPECT_EQ(mdlCuaderno::DibujaFicha("Prev", *vista, "PLANOS", "", "C", "Planos", 10, 22, 200, 180, 0, 10, 0, -1), 0);
    EXPECT_EQ(DeTipo(*vista, Trazo::Caja).size(), 3);
    EXPECT_TRUE(DeTipo(*vista, Trazo::Linea).isEmpty());

    // a rule layout without vertical rules: the message, and the rest of the sheet still drawn
    ui::GuionUI guion;
    guion.MsgBox("Error al leer BDatos auxiliar");
    vista->Cls();
    mdlCuaderno::gPosLineasV = {0, 40, 80.5, 120, 160, 200};
    const int filas =
        mdlCuaderno::DibujaFicha("Prev", *vista, "HOJA", "NADA", "C", "T", 10, 22, 200, 180, 12, 8, 0, 1);
    EXPECT_EQ(filas, 21);
    EXPECT_TRUE(Texto(*vista, "(Ha)"));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
}

TEST_F(HojaEnBlanco, LeeParamFichaYUnaHojaQueNoExiste)
{
    mdlCuaderno::ParamFicha p;
    ASSERT_EQ(mdlCuaderno::LeeParamFicha("HOJA", p), 1);
    EXPECT_EQ(p.tipo, "OPCSTD");
    EXPECT_EQ(p.codLineas, "LIN");
    EXPECT_FLOAT_EQ(p.altF, 180);
    EXPECT_FLOAT_EQ(p.altFila, 8);
    EXPECT_EQ(p.campoAux4, "-");
    ui::GuionUI guion;
    guion.MsgBox("Error al leer BDatos auxiliar");
    EXPECT_EQ(mdlCuaderno::LeeParamFicha("O'NO", p), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
}

// Cells: line and alignment by position code, cut to the column, nothing for a bad code.
TEST_F(HojaEnBlanco, CeldasPorCodigoDePosicion)
{
    mdlVariables::gBDAux().Ejecutar("INSERT INTO X_FICHAS_CE VALUES ('HOJA', 1, 2, 1, 'D_OPC', 'T', 'DATO1', 0, 0, 0, 0)");
    ImpresionCuaderno imp;
    ASSERT_EQ(imp.LeeColumnasFicha("HOJA", "D_OPC", 0), 1);
    Dibuja();   // column 1 spans rules 1 and 2: x 50 to 90.5 (40.5 mm)
    mdlCuaderno::gPosLineasV = {0, 40, 80.5, 120, 160, 200};
    vista->BorraTrazos();
    // left-aligned text starts 1 mm after the rule, right-aligned ends 1 mm before the next,
    // codes 10 to 12 start 1 mm after the middle of the column
    struct Caso { int posicion; double izq; double dcha; bool centrado; };
    for (const Caso& c : {Caso{1, 51, -1, false}, Caso{4, 51, -1, false}, Caso{3, -1, 89.5, false},
                          Caso{9, -1, 89.5, false}, Caso{11, 71.25, -1, false}, Caso{2, -1, -1, true}}) {
        vista->BorraTrazos();
        imp.EscribeCelda(*vista, "Abc", 1, c.posicion, 10, 100);
        const QList<Trazo> t = DeTipo(*vista, Trazo::Texto);
        ASSERT_EQ(t.size(), 1) << c.posicion;
        if (c.izq >= 0) {
            EXPECT_NEAR(t[0].x1, c.izq, 0.01) << c.posicion;
        }
        if (c.dcha >= 0) {
            EXPECT_NEAR(t[0].x2, c.dcha, 0.01) << c.posicion;
        }
        if (c.centrado) {
            EXPECT_NEAR((t[0].x1 + t[0].x2) / 2, 70.25, 0.01);
        }
    }
    // a text wider than the column is cut to what fits in its width less 1 mm
    vista->BorraTrazos();
    imp.EscribeCelda(*vista, QString(60, QChar('W')), 1, 1, 10, 100);
    const QList<Trazo> t = DeTipo(*vista, Trazo::Texto);
    ASSERT_EQ(t.size(), 1);
    EXPECT_LT(t[0].texto.size(), 60);
    EXPECT_LE(t[0].x2 - t[0].x1, 39.5 + 0.01);
    // position codes outside 1 to 12 draw nothing
    for (int p : {0, 13}) {
        vista->BorraTrazos();
        imp.EscribeCelda(*vista, "x", 1, p, 10, 100);
        EXPECT_TRUE(DeTipo(*vista, Trazo::Texto).isEmpty()) << p;
    }
}

// A value wider than its cell: a number is printed whole in smaller type, never cut into
// another number; a text is cut and ends in "…", never inside a number of its own.
TEST_F(HojaEnBlanco, CeldaEstrechaNumeroEnteroYTextoConPuntos)
{
    mdlVariables::gBDAux().Ejecutar("INSERT INTO X_FICHAS_CE VALUES ('HOJA', 1, 2, 1, 'D_OPC', 'T', 'DATO1', 0, 0, 0, 0)");
    ImpresionCuaderno imp;
    ASSERT_EQ(imp.LeeColumnasFicha("HOJA", "D_OPC", 0), 1);
    Dibuja();
    mdlCuaderno::gPosLineasV = {0, 40, 48, 120, 160, 200};   // column 1: 8 mm
    vista->setFontSize(10);
    struct Caso {
        QString valor;
        QString impreso;   // empty: a cut text, checked apart
        bool menor;        // printed in smaller type
    };
    const Caso casos[] = {
        {"116", "116", false},
        {"1234,56", "1234,56", true},
        {"-12.345,5", "-12.345,5", true},
        {"12345 %", "12345 %", true},
        {"1,3-DICLOROPROPENO, 116", "", false},
        {"Agua 1000 l", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor.toStdString());
        vista->BorraTrazos();
        imp.EscribeCelda(*vista, c.valor, 1, 1, 10, 100);
        const QList<Trazo> t = DeTipo(*vista, Trazo::Texto);
        ASSERT_EQ(t.size(), 1);
        if (!c.impreso.isEmpty()) {
            EXPECT_EQ(t[0].texto, c.impreso);
            EXPECT_EQ(t[0].puntos < 10, c.menor) << t[0].puntos;
            EXPECT_GE(t[0].puntos, 5);
        } else {
            EXPECT_TRUE(t[0].texto.endsWith(QStringLiteral("…"))) << t[0].texto.toStdString();
            EXPECT_LE(t[0].x2 - t[0].x1, 7 + 0.01);
            // what is left of the text ends before a number, not inside it
            const QString resto = t[0].texto.chopped(1);
            EXPECT_TRUE(c.valor.startsWith(resto)) << resto.toStdString();
            EXPECT_FALSE(!resto.isEmpty() && resto.back().isDigit() && c.valor[resto.size()].isDigit())
                << resto.toStdString();
        }
        EXPECT_EQ(vista->FontSize(), 10);   // the type of the next cells is the sheet's
    }
}

}   // namespace

namespace {

// Plans pages: the picture fitted into the 277 x 190 mm sheet keeping its proportions,
// centred, one plan per page; a page beyond the last plan draws nothing.
TEST_F(HojaEnBlanco, PlanosAjustadosAlMarco)
{
    BDatos datos;
    CreaBD(datos, env.Ruta("datos.mdb"), {TablaDeSerie("datos.sql", "D_PLANOS")});
    struct Plano { int ancho, alto; double x, y, w, h; };
    // a square picture: 190 x 190 at 44 mm (43.5 rounded half to even); four times as wide
    // as high: 277 x 69 (69.25) at 60 mm below the top (60.5 rounded half to even)
    const Plano planos[2] = {{400, 400, 10 + 44, 22, 190, 190}, {800, 200, 10, 22 + 60, 277, 69}};
    for (int i = 0; i < 2; ++i) {
        QImage img(planos[i].ancho, planos[i].alto, QImage::Format_RGB32);
        img.fill(Qt::green);
        const QString ruta = env.Ruta(QString("plano%1.png").arg(i + 1));
        ASSERT_TRUE(img.save(ruta));
        datos.Ejecutar("INSERT INTO D_PLANOS VALUES ('C/1', " + QString::number(i + 1) + ", 'Plano', '" + ruta + "')");
    }
    for (int pagina = 1; pagina <= 2; ++pagina) {
        vista->Cls();
        int pedida = pagina;
        EXPECT_EQ(mdlCuaderno::ImprimePlanos(datos, "Prev", *vista, pedida, "C/1", "Planos", 10, 22, 277, 190), pagina);
        const QList<Trazo> imagenes = DeTipo(*vista, Trazo::Imagen);
        ASSERT_EQ(imagenes.size(), 1);
        const Plano& p = planos[pagina - 1];
        EXPECT_NEAR(imagenes[0].x1, p.x, 0.01);
        EXPECT_NEAR(imagenes[0].y1, p.y, 0.01);
        EXPECT_NEAR(imagenes[0].x2 - imagenes[0].x1, p.w, 0.01);
        EXPECT_NEAR(imagenes[0].y2 - imagenes[0].y1, p.h, 0.01);
        EXPECT_TRUE(Texto(*vista, "Planos - " + QString::number(pagina)));
    }
    // page 3 of two plans: nothing drawn, the number of plans back
    vista->Cls();
    int pedida = 3;
    EXPECT_EQ(mdlCuaderno::ImprimePlanos(datos, "Prev", *vista, pedida, "C/1", "Planos", 10, 22, 277, 190), 2);
    EXPECT_TRUE(DeTipo(*vista, Trazo::Imagen).isEmpty());
    // the document target draws every plan, each handed on as a page of its own (the picture
    // holds the last one); a notebook without plans says so in the preview
    int paginasDoc = 0;
    EXPECT_EQ(mdlCuaderno::ImprimePlanos(datos, "Doc", *vista, pedida, "C/1", "Planos", 10, 22, 277, 190,
                                         [&] { ++paginasDoc; }),
              2);
    EXPECT_EQ(paginasDoc, 2);
    EXPECT_EQ(DeTipo(*vista, Trazo::Imagen).size(), 1);
    ui::GuionUI guion;
    guion.MsgBox("No hay planos asociados al cuaderno");
    EXPECT_EQ(mdlCuaderno::ImprimePlanos(datos, "Prev", *vista, pedida, "OTRO", "Planos", 10, 22, 277, 190), -1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
    datos.Cerrar();
}

}   // namespace
