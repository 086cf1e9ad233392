/*
 * Checks the crop and utility functions of mdlFunciones: the sugar-beet price index, species
 * codes, word splitting, quantity formatting, list selection and picture fitting. The price tests
 * read a small scale through the shared gBDAux connection, which has to be open before the index
 * is asked for and is closed again afterwards. Expected numbers are texts, so the decimal
 * separator in force is fixed by a Separador before they are compared. Messages are scripted with
 * GuionUI, which reports any difference as an error.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QListWidget>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlFuncionesCultivo.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "SeparadorDecimal.h"

using namespace mdlFunciones;

namespace {

// Auxiliary sugar-beet database with a small price scale, open in gBDAux.
class EscalaPrecios : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString ruta = entorno.Ruta("UCRemol.MDB");
        // The rows for 14 come after 21 and appear twice with different prices, so the lookup is
        // tried on an unordered scale with a duplicate.
        CreaBD(ruta, {TablaDeSerie("auxiliar.sql", "Z_IndPrecios"),
                      "INSERT INTO Z_IndPrecios VALUES (13, 76)", "INSERT INTO Z_IndPrecios VALUES (13.1, 77)",
                      "INSERT INTO Z_IndPrecios VALUES (16.2, 95.5)", "INSERT INTO Z_IndPrecios VALUES (16.3, 96)",
                      "INSERT INTO Z_IndPrecios VALUES (21, 134)", "INSERT INTO Z_IndPrecios VALUES (14, 80)",
                      "INSERT INTO Z_IndPrecios VALUES (14, 81)"});
        // If the file does not open, the assertion makes gtest skip the test body, but TearDown
        // still runs.
        ASSERT_EQ(mdlVariables::gBDAux().AbrirGrupo(ruta), 1);
    }
    void TearDown() override { mdlVariables::gBDAux().Cerrar(); }
    // gtest destroys the fixture after TearDown, so the database is already closed when entorno
    // goes.
    EntornoPrueba entorno;
};
}

// The second argument is a percentage taken off the price. With P = 25 the formula gives 4 x 25 +
// 50 = 150, and less 10 % that is 135; with P = 12 it gives 20 x 12 - 204.5 = 35.5, which leaves
// 31.95. P is rounded to one decimal before the formula or the scale is chosen, which is why 12,96
// is looked up as 13.
TEST_F(EscalaPrecios, IndicePrecioPolarizacion)
{
    Separador coma(",");
    struct { const char* q; const char* d; const char* p; const char* r; } casos[] = {
        {"100", "10", "25", "135"},       // above 21: 4P + 50
        {"100", "10", "12", "31,95"},     // below 13: 20P - 204.5
        {"100", "0", "12,96", "76"},      // rounds to 13.0, looked up
        {"100", "0", "13", "76"},
        {"100", "0", "21", "134"},
        {"100", "0", "21,06", "134,4"},   // rounds to 21.1: 4P + 50
        {"100", "0", "16,25", "95,5"},    // tie to even: 16.2
        {"100", "0", "16,35", "Error"},   // tie to even: 16.4, which the scale lacks
        {"100", "0", "14", "81"},         // the last matching row wins
        {"100", "0", "16.25", "95,5"},    // a point typed in a comma locale is read as the decimal point
        {"100", "100", "25", "0"},        // whole deduction
        {"", "10", "25", "Faltan"},
        {"100", "x", "25", "Faltan"},
        {"100", "10", "15", "Error"},     // inside the scale but without its row
    };
    for (auto c : casos) {
        EXPECT_EQ(IndicePrecioPolarizacion(c.q, c.d, c.p), QString::fromUtf8(c.r)) << c.q << " " << c.d << " " << c.p;
    }
}

// Either separator is accepted on input, and the result is written with a comma even when the
// point is the decimal separator.
TEST_F(EscalaPrecios, ConPuntoDecimalElResultadoLlevaComa)
{
    Separador punto(".");
    EXPECT_EQ(IndicePrecioPolarizacion("100", "10", "12,0"), "31,95");
    EXPECT_EQ(IndicePrecioPolarizacion("100", "10", "12.0"), "31,95");
    EXPECT_EQ(IndicePrecioPolarizacion("100", "0", "16.25"), "95,5");
}

TEST(FuncionesCultivo, SinTablaDePreciosEsError)
{
    EntornoPrueba entorno;
    const QString ruta = entorno.Ruta("UCVacia.MDB");
    CreaBD(ruta, {"CREATE TABLE OTRA (X SHORT)"});   // a file without the price scale
    ASSERT_EQ(mdlVariables::gBDAux().AbrirGrupo(ruta), 1);
    // 15 lies between 13 and 21, the range that needs the scale, so the absent table is reached
    // and answered with a text instead of a failure.
    EXPECT_EQ(IndicePrecioPolarizacion("100", "10", "15"), "Error");
    mdlVariables::gBDAux().Cerrar();
}

// Species match without regard to case, accented capitals included, but a leading or trailing
// blank prevents the match. An unmatched species shows a list of names if the crop has codes, and
// gives nothing for Vid. A blank species is asked for even in Olivo, so that check does not depend
// on the crop having codes.
TEST(FuncionesCultivo, CodigoEspecieVESO)
{
    // gCultivo is global, so its value is put back at the end for the tests that run later in the
    // same process.
    const QString antes = mdlVariables::gCultivo;
    struct { const char* cultivo; const char* especie; const char* codigo; const char* mensaje; } casos[] = {
        {"Citricos", "naranjo dulce", "01", ""},
        {"Citricos", "NARANJO", "01", ""},
        {"Citricos", "Mandarino", "02", ""},
        {"Citricos", "LIMONERO", "05", ""},
        {"Citricos", "Pomelo", "23", ""},
        {"Citricos", " Mandarino", "", "Naranjo dulce, Mandarino, Limonero"},
        {"Horticolas", "tomate", "15", ""},
        {"Horticolas", "Judía", "18", ""},
        {"Horticolas", "CALABACÍN", "22", ""},
        {"Horticolas", "Tomate ", "", "Tomate, Pimiento, Berenjena, Melón, Sandía, Pepino, Calabacín, Judía "},
        {"Vid", "Tempranillo", "", ""},
        {"Olivo", "  ", "", "Debe rellenar el dato 'Especie' para esta parcela"},
        {"Citricos", "", "", "Debe rellenar el dato 'Especie' para esta parcela"},
    };
    for (auto c : casos) {
        mdlVariables::gCultivo = c.cultivo;
        ui::GuionUI guion;
        // Only a case with a message scripts one; for the others, a message shown would appear
        // among the errors.
        if (*c.mensaje) guion.MsgBox(QString::fromUtf8(c.mensaje));
        EXPECT_EQ(CodigoEspecieVESO(QString::fromUtf8(c.especie)), QString::fromUtf8(c.codigo)) << c.especie;
        EXPECT_TRUE(guion.Errores().isEmpty()) << c.especie << ": " << guion.Errores().join("\n").toStdString();
    }
    mdlVariables::gCultivo = antes;
}

// The argument is changed in place: the word is cut off together with the blanks around it, so
// repeated calls walk through the line until it is empty.
TEST(FuncionesUtil, SeparaPrimeraPalabra)
{
    QString linea = "  12345   3,5 7 ";
    EXPECT_EQ(SeparaPrimeraPalabra(linea), "12345");
    EXPECT_EQ(linea, "3,5 7");
    EXPECT_EQ(SeparaPrimeraPalabra(linea), "3,5");
    EXPECT_EQ(SeparaPrimeraPalabra(linea), "7");
    EXPECT_EQ(linea, "");
    EXPECT_EQ(SeparaPrimeraPalabra(linea), "");
    linea = "sinblancos";
    EXPECT_EQ(SeparaPrimeraPalabra(linea), "sinblancos");
    EXPECT_EQ(linea, "");
}

// Tabs separate words as blanks do, alone or mixed with blanks, at either end and between.
TEST(FuncionesUtil, SeparaPrimeraPalabraConTabuladores)
{
    struct Caso { const char* linea; QStringList palabras; };
    const Caso casos[] = {
        {"a\tb c", {"a", "b", "c"}},
        {"FECHA\tDIA\tCO101TMax\tCO101TMin", {"FECHA", "DIA", "CO101TMax", "CO101TMin"}},
        {"\t 12,5 \t\t-\t7\t", {"12,5", "-", "7"}},
        {"\t\t", {}},
        {"uno\t", {"uno"}},
        {" \tdos", {"dos"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea);
        QString linea = QString::fromUtf8(c.linea);
        QStringList leidas;
        // An empty word marks the end of the line. Runs of tabs and blanks count as one separator,
        // so none turns up earlier.
        for (QString p = SeparaPrimeraPalabra(linea); !p.isEmpty(); p = SeparaPrimeraPalabra(linea)) leidas << p;
        EXPECT_EQ(leidas, c.palabras);
        EXPECT_EQ(linea, "");
    }
}

// Negative amounts and amounts as small as 0.01 are shown as a bare 0; from 0.02 on there are two
// decimals, with no thousands separator.
TEST(FuncionesUtil, FormatoCantidad)
{
    Separador coma(",");
    EXPECT_EQ(FormatoCantidad(0.01f), "0");
    EXPECT_EQ(FormatoCantidad(-3.0f), "0");
    EXPECT_EQ(FormatoCantidad(0.0f), "0");
    EXPECT_EQ(FormatoCantidad(0.02f), "0,02");
    EXPECT_EQ(FormatoCantidad(1234.5f), "1234,50");
}

TEST(FuncionesUtil, SeleccionaTodos)
{
    AseguraAplicacion();
    QListWidget lista;
    // The default single selection would keep at most one item selected, and the count of 3 could
    // not be reached.
    lista.setSelectionMode(QAbstractItemView::MultiSelection);
    lista.addItems({"a", "b", "c"});
    SeleccionaTodos(&lista, true);
    EXPECT_EQ(lista.selectedItems().size(), 3);
    SeleccionaTodos(&lista, false);
    EXPECT_EQ(lista.selectedItems().size(), 0);
    QListWidget vacia;
    // An empty list only has to be accepted without failing.
    SeleccionaTodos(&vacia, true);
}

// The picture is scaled to the largest size that fits the given area and centred from marco's
// position. An 80x40 picture in 1000x1000 becomes 1000x500, and the spare 500 pixels of height put
// its top at 50 + 250 = 300.
TEST(FuncionesUtil, CargaImagenAjustada)
{
    AseguraAplicacion();
    EntornoPrueba entorno;
    QWidget ventana;
    QLabel marco(&ventana), destino(&ventana), cargador(&ventana);
    marco.move(100, 50);
    cargador.hide();
    struct { int w, h, ancho, alto; QRect esperado; } casos[] = {
        {40, 40, 2000, 1000, QRect(100 + 500, 50, 1000, 1000)},   // square picture, wide box
        {80, 40, 1000, 1000, QRect(100, 50 + 250, 1000, 500)},    // wide picture, square box
        {40, 80, 300, 300, QRect(100 + 75, 50, 150, 300)},
    };
    int i = 0;
    for (auto c : casos) {
        // The numbered names keep the files apart, and img0.png is loaded again at the end of the
        // test.
        const QString ruta = entorno.Ruta(QString("img%1.png").arg(i++));
        QImage img(c.w, c.h, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(ruta));
        CargaImagenAjustada(ruta, &destino, &cargador, &marco, c.ancho, c.alto);
        EXPECT_EQ(destino.geometry(), c.esperado) << c.w << "x" << c.h;
        // The window is never shown, so isVisible would be false here; isVisibleTo asks whether
        // the label would appear along with it.
        EXPECT_TRUE(destino.isVisibleTo(&ventana));
    }
    // A missing file shows the "no picture" image, fitted the same way.
    CargaImagenAjustada(entorno.Ruta("falta.png"), &destino, &cargador, &marco, 1000, 1000);
    EXPECT_FALSE(cargador.pixmap().isNull());
    const QSize n = cargador.pixmap().size();
    EXPECT_EQ(destino.width() == 1000 || destino.height() == 1000, true);
    // Sizes are whole pixels, so the proportions can differ slightly from those of the picture
    // held in cargador.
    EXPECT_NEAR(static_cast<double>(destino.width()) / destino.height(), static_cast<double>(n.width()) / n.height(), 0.01);
    // A zero area height keeps the target as it was.
    const QRect antes = destino.geometry();
    CargaImagenAjustada(entorno.Ruta("img0.png"), &destino, &cargador, &marco, 1000, 0);
    EXPECT_EQ(destino.geometry(), antes);
}
