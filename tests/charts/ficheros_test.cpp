// Chart files (.GRV) and chart header files (.CAU): exact lines, round trips, older
// versions and refused files.
#include <gtest/gtest.h>

#include <QFile>

#include "SoporteTest.h"
#include "charts/curves/mdlFicherosGrafica.h"
#include "core/ui/Prompts.h"

using namespace mdlFicherosGrafica;

namespace {

// A file that cannot be opened gives an empty array, so a caller that compares bytes fails at its
// comparison. The open mode leaves out QIODevice::Text, which would turn CRLF into LF and hide the
// line endings these tests check.
QByteArray Lee(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// ASSERT_TRUE needs a void function and returns from this helper alone, so after a failed open the
// calling test still goes on. Truncate matters because the table tests write case after case to
// the same path, and a shorter case must not keep the tail of a longer one.
void Escribe(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Builds expected or input file content with CRLF after every line, the last one included.
// Conversion goes through toLatin1, so characters outside Latin-1 would be lost.
QByteArray Lineas(const QStringList& ls)
{
    QByteArray b;
    for (const QString& l : ls) b += l.toLatin1() + "\r\n";
    return b;
}

// The texts are taken as UTF-8 because the callers pass literals with accented letters.
Cabecera Linea(const char* texto, long color, int justif, const char* fuente, int tam, bool negrita, bool italica)
{
    Cabecera c;
    c.Tex = QString::fromUtf8(texto);
    c.ColorTex = color;
    c.JustifTex = justif;
    c.Fuent.Nombre_F = QString::fromUtf8(fuente);
    c.Fuent.Tamanio_F = tam;
    c.Fuent.Negrita_F = negrita;
    c.Fuent.Italica_F = italica;
    return c;
}

// A header's three file lines for the lines above.
const QStringList kCabeceraVacia = {"\"\"", "0,2", "\"MS Sans Serif\",8,#FALSE#,#FALSE#"};

// Google Test builds a new fixture object for each test, so changes made to vacia in one test
// cannot reach another.
class FicherosGraficaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Header lines are numbered from 1 to 3 and entry 0 is skipped. The font set here is the
        // one kCabeceraVacia spells out, so the exact-line test depends on this call.
        for (int h = 1; h <= 3; ++h) mdlGrafic::FuenteNormal(vacia.Cabeceras[h].Fuent);
    }
    // Two curves, one optional series and three header lines, with values picked to strain the
    // format: commas and quotes inside texts, accented letters, codes with leading zeros, negative
    // numbers and fractions. Fields not assigned keep what vacia holds, such as Trazo_C of curve
    // 1, which is expected as 0 in the file.
    DefinicionGrafica Ejemplo() const
    {
        DefinicionGrafica g = vacia;
        g.NumCurvas = 2;
        Curva& a = g.Curvas[1];
        a.TipoDat_C = 3;
        a.LeyDef_C = QStringLiteral("ALM 2012 Bajo, Parcela 3");
        // The inner double quotes are deliberate: the file delimits texts with that character, so
        // the writer turns them into single quotes. The tests therefore expect 'norte' and do not
        // compare this field with its own source.
        a.Leyend_C = QStringLiteral("Capturas, trampa \"norte\"");
        a.CodProv_C = QStringLiteral("04");
        a.CodTerm_C = QStringLiteral("013");
        a.Anio_C = 2012;
        a.CodParc_C = QStringLiteral("P-07");
        a.CodMuestr_C = QStringLiteral("TRAMPA");
        a.NoDato_C = 4;
        a.TipoGraf_C = 1;
        a.Color_C = 0x0080FF;
        a.Grosor_C = 3;
        a.Relleno_C = 5;
        // The two curves get opposite signs, -1 and 1, so that swapped position lines would show
        // up.
        a.Posic_C = -1;
        a.Max_C = 12.5f;
        a.Min_C = -0.1f;
        a.Umbral_C = 10;
        a.DiaIniAcum_C = 45;
        a.FechaIniAcum_C = QStringLiteral("14/02/2012");
        Curva& b = g.Curvas[2];
        b.TipoDat_C = 4;
        b.Leyend_C = b.LeyDef_C = QStringLiteral("Almería Año 1111 TempMax");
        b.CodTerm_C = QStringLiteral("AL01");
        b.Anio_C = 1111;
        b.CodMuestr_C = QStringLiteral("TempMax");
        b.Max_C = 45;
        b.Trazo_C = 2;
        b.Grosor_C = 1;
        b.Posic_C = 1;
        // Entry 0 stays empty because the file holds titles 1 to 4, and IdaYVuelta compares the
        // whole container, entry 0 included.
        g.Titulos = {QString(), QStringLiteral("Capturas"), QStringLiteral("ºC"), QString(), QStringLiteral("%")};
        g.NumSeriesOpc = 1;
        // The order here is that of the struct, not of the file: the writer puts "RIEGO" right
        // after the legend, on the first of the two lines of the series.
        g.SeriesOpc[1] = {QStringLiteral("ALM 2012 Bajo Riego"), QStringLiteral("04"), QStringLiteral("013"), 2012,
                          QStringLiteral("P-07"), QStringLiteral("RIEGO"), 3};
        g.MesIni = 3;
        g.MesFin = 9;
        g.Cabeceras[1] = Linea("Seguimiento de plagas, 2012", 255, 1, "Arial", 14, true, false);
        g.Cabeceras[2] = Linea("Finca El Ñoral", 0xFF0000, 3, "Times New Roman", 9, false, true);
        g.LeyendaIzq = 420;
        g.LeyendaArriba = 35;
        g.AltoCabecera = 75;
        return g;
    }
    EntornoPrueba entorno;
    DefinicionGrafica vacia;
};

TEST_F(FicherosGraficaTest, GraficaVaciaLineasExactas)
{
    const QString ruta = entorno.Ruta(QStringLiteral("vacia.GRV"));
    DefinicionGrafica g = vacia;
    g.Titulos[1] = QStringLiteral("Arriba izq");
    // A fraction is saved as it stands, so the file holds 12.5, but the reader rounds it. The two
    // checks below therefore expect different values for the same field.
    g.LeyendaIzq = 12.5;
    g.AltoCabecera = 60;
    QString error;
    ASSERT_EQ(GuardaGrafica(ruta, g, error), Resultado::Hecho);
    // In order: version label, number of curves, four titles, number of series, first and last
    // month, and number of header lines. The three header blocks follow, then the legend's left
    // and top and the header height. With no curves there are no position lines between the
    // headers and the legend.
    QStringList esperadas = {"\"ver07\"", "0", "\"Arriba izq\"", "\"\"", "\"\"", "\"\"", "0", "1,12", "3"};
    for (int h = 0; h < 3; ++h) esperadas += kCabeceraVacia;
    esperadas += {"12.5", "0", "60"};
    EXPECT_EQ(Lee(ruta), Lineas(esperadas));

    DefinicionGrafica leida = vacia;
    ASSERT_EQ(LeeGrafica(ruta, leida, error), Resultado::Hecho);
    EXPECT_EQ(leida.NumCurvas, 0);
    EXPECT_EQ(leida.NumSeriesOpc, 0);
    EXPECT_EQ(leida.Titulos[1], QStringLiteral("Arriba izq"));
    EXPECT_EQ(leida.LeyendaIzq, 12);   // read back as a whole number, half to even
    EXPECT_EQ(leida.AltoCabecera, 60);
}

TEST_F(FicherosGraficaTest, CurvaYSerieLineasExactas)
{
    const QString ruta = entorno.Ruta(QStringLiteral("una.GRV"));
    DefinicionGrafica g = Ejemplo();
    QString error;
    ASSERT_EQ(GuardaGrafica(ruta, g, error), Resultado::Hecho);
    const QByteArray b = Lee(ruta);
    // Splitting on LF leaves the CR at the end of each piece, which is why the expected texts end
    // in \r.
    const QList<QByteArray> l = b.split('\n');
    // Stops the test before the indexing below, which goes up to 29, could run past the end of a
    // short file.
    ASSERT_GT(l.size(), 30);
    EXPECT_EQ(l[2], "\"ALM 2012 Bajo, Parcela 3\",\"Capturas, trampa 'norte'\"\r");
    EXPECT_EQ(l[3], "\"04\",\"013\",2012,\"P-07\",\"TRAMPA\",4\r");
    // The colour is written in decimal: 0x0080FF is 128 * 256 + 255 = 33023. The order is
    // TipoDat_C, TipoGraf_C, Color_C, Trazo_C, Grosor_C, Relleno_C.
    EXPECT_EQ(l[4], "3,1,33023,0,3,5\r");
    // The float -0.1f has to come out as -0.1, not with the extra digits it would show when
    // widened to double.
    EXPECT_EQ(l[5], "12.5,-0.1,10,45,\"14/02/2012\"\r");
    // The literal is cut after \xED because a hexadecimal escape takes in all the hex digits that
    // follow, and the next letter, a, is one of them.
    const QByteArray ley = QByteArray("\"Almer\xED") + "a A\xF1" + "o 1111 TempMax\"";   // Western code page
    EXPECT_EQ(l[6], ley + "," + ley + "\r");
    EXPECT_EQ(l[9], "45,0,0,0,\"\"\r");
    EXPECT_EQ(l[14], "1\r");
    EXPECT_EQ(l[15], "\"ALM 2012 Bajo Riego\",\"RIEGO\"\r");
    EXPECT_EQ(l[16], "\"04\",\"013\",2012,\"P-07\",3\r");
    EXPECT_EQ(l[17], "3,9\r");
    EXPECT_EQ(l[20], "255,1\r");
    EXPECT_EQ(l[21], "\"Arial\",14,#TRUE#,#FALSE#\r");
    // Curve positions are not stored with their curves: they come after the header blocks, one
    // line per curve in curve order.
    EXPECT_EQ(l[28], "-1\r");
    EXPECT_EQ(l[29], "1\r");
    EXPECT_TRUE(b.endsWith("420\r\n35\r\n75\r\n"));
}

TEST_F(FicherosGraficaTest, IdaYVuelta)
{
    const QString ruta = entorno.Ruta(QStringLiteral("ida.GRV"));
    const DefinicionGrafica g = Ejemplo();
    QString error;
    ASSERT_EQ(GuardaGrafica(ruta, g, error), Resultado::Hecho);
    // Reading into an empty definition, not into a copy of the example, makes a field that the
    // reader skips show up as a difference.
    DefinicionGrafica r = vacia;
    ASSERT_EQ(LeeGrafica(ruta, r, error), Resultado::Hecho) << error.toStdString();
    ASSERT_EQ(r.NumCurvas, 2);
    for (int c = 1; c <= 2; ++c) {
        SCOPED_TRACE(c);
        const Curva &a = g.Curvas[c], &b = r.Curvas[c];
        EXPECT_EQ(b.LeyDef_C, a.LeyDef_C);
        EXPECT_EQ(b.CodProv_C, a.CodProv_C);
        EXPECT_EQ(b.CodTerm_C, a.CodTerm_C);
        EXPECT_EQ(b.Anio_C, a.Anio_C);
        EXPECT_EQ(b.CodParc_C, a.CodParc_C);
        EXPECT_EQ(b.CodMuestr_C, a.CodMuestr_C);
        EXPECT_EQ(b.NoDato_C, a.NoDato_C);
        EXPECT_EQ(b.TipoDat_C, a.TipoDat_C);
        EXPECT_EQ(b.TipoGraf_C, a.TipoGraf_C);
        EXPECT_EQ(b.Color_C, a.Color_C);
        EXPECT_EQ(b.Trazo_C, a.Trazo_C);
        EXPECT_EQ(b.Grosor_C, a.Grosor_C);
        EXPECT_EQ(b.Relleno_C, a.Relleno_C);
        EXPECT_EQ(b.Posic_C, a.Posic_C);
        // Exact equality of the floating-point values is intended: the decimal text in the file
        // must lead back to the same number.
        EXPECT_EQ(b.Max_C, a.Max_C);
        EXPECT_EQ(b.Min_C, a.Min_C);
        EXPECT_EQ(b.Umbral_C, a.Umbral_C);
        EXPECT_EQ(b.DiaIniAcum_C, a.DiaIniAcum_C);
        EXPECT_EQ(b.FechaIniAcum_C, a.FechaIniAcum_C);
    }
    // commas survive; a double quote cannot be kept by the format and comes back single
    EXPECT_EQ(r.Curvas[1].Leyend_C, QStringLiteral("Capturas, trampa 'norte'"));
    EXPECT_EQ(r.Curvas[2].Leyend_C, g.Curvas[2].Leyend_C);
    EXPECT_EQ(r.Titulos, g.Titulos);
    ASSERT_EQ(r.NumSeriesOpc, 1);
    EXPECT_EQ(r.SeriesOpc[1].Leyenda, g.SeriesOpc[1].Leyenda);
    EXPECT_EQ(r.SeriesOpc[1].TipoOpc, QStringLiteral("RIEGO"));
    EXPECT_EQ(r.SeriesOpc[1].Campania, 2012);
    EXPECT_EQ(r.SeriesOpc[1].PosIcono, 3);
    EXPECT_EQ(r.MesIni, 3);
    EXPECT_EQ(r.MesFin, 9);
    for (int h = 1; h <= 3; ++h) {
        SCOPED_TRACE(h);
        EXPECT_EQ(r.Cabeceras[h].Tex, g.Cabeceras[h].Tex);
        EXPECT_EQ(r.Cabeceras[h].ColorTex, g.Cabeceras[h].ColorTex);
        EXPECT_EQ(r.Cabeceras[h].JustifTex, g.Cabeceras[h].JustifTex);
        EXPECT_EQ(r.Cabeceras[h].Fuent.Nombre_F, g.Cabeceras[h].Fuent.Nombre_F);
        EXPECT_EQ(r.Cabeceras[h].Fuent.Tamanio_F, g.Cabeceras[h].Fuent.Tamanio_F);
        EXPECT_EQ(r.Cabeceras[h].Fuent.Negrita_F, g.Cabeceras[h].Fuent.Negrita_F);
        EXPECT_EQ(r.Cabeceras[h].Fuent.Italica_F, g.Cabeceras[h].Fuent.Italica_F);
    }
    EXPECT_EQ(r.LeyendaIzq, 420);
    EXPECT_EQ(r.LeyendaArriba, 35);
    EXPECT_EQ(r.AltoCabecera, 75);
}

// Every chart or header the writer saves opens again, however long its texts: a text longer
// than the reader takes comes back as its beginning.
TEST_F(FicherosGraficaTest, TextosLargosSeGuardanYSeVuelvenAAbrir)
{
    // The text has 9 + 10000 = 10009 characters, and 1024 of them come back: the 9 of the first
    // word and its space, then 1015 times x. It goes into one text of each kind: curve legend,
    // title, series legend and header.
    const QString largo = QStringLiteral("Capturas ") + QString(10000, QLatin1Char('x'));
    DefinicionGrafica g = Ejemplo();
    g.Curvas[1].Leyend_C = largo;
    g.Titulos[2] = largo;
    g.SeriesOpc[1].Leyenda = largo;
    g.Cabeceras[1].Tex = largo;
    const QString ruta = entorno.Ruta(QStringLiteral("largo.GRV"));
    QString error;
    ASSERT_EQ(GuardaGrafica(ruta, g, error), Resultado::Hecho);
    DefinicionGrafica r = vacia;
    ASSERT_EQ(LeeGrafica(ruta, r, error), Resultado::Hecho) << error.toStdString();
    for (const QString& t : {r.Curvas[1].Leyend_C, r.Titulos[2], r.SeriesOpc[1].Leyenda, r.Cabeceras[1].Tex})
        EXPECT_EQ(t, largo.left(1024));
    // The second curve lies after the first cut text in the file, so its legend shows that the
    // reader skipped the excess and kept its place.
    EXPECT_EQ(r.Curvas[2].Leyend_C, g.Curvas[2].Leyend_C);

    std::array<Cabecera, 4> lineas;
    for (int h = 1; h <= 3; ++h) lineas[h] = Linea("Seguimiento", 255, 1, "Arial", 14, true, false);
    lineas[1].Tex = largo;
    const QString cabecera = entorno.Ruta(QStringLiteral("largo.CAU"));
    ASSERT_TRUE(GuardaCabecera(cabecera, lineas, 60));
    std::array<Cabecera, 4> leidas;
    int alto = 0;
    ASSERT_TRUE(LeeCabecera(cabecera, leidas, alto));
    EXPECT_EQ(leidas[1].Tex, largo.left(1024));
}

// Older versions lack items: what the reader takes from each, and what it leaves.
TEST_F(FicherosGraficaTest, VersionesAntiguas)
{
    // The first three lines of a curve are the same in all the versions tested; the fourth,
    // lineaD, is the one that varies.
    const QStringList curva = {"\"def\",\"ley\"", "\"04\",\"013\",2010,\"P1\",\"TRAMPA\",2", "3,0,255,0,1,0"};
    struct Caso {
        const char* etiqueta;
        int version;
        QStringList lineaD;   // line d of the curve
        // Whether the file has each of the three closing sections. In the table the headers appear
        // from version 2, the positions from version 3 and the height from version 4.
        bool cabeceras, posiciones, alto;
        int diaIniAcum;
        const char* fechaIniAcum;
    };
    const Caso casos[] = {
        {"ver07", 7, {"100,0,5,30,\"30/01/2010\""}, true, true, true, 30, "30/01/2010"},
        {"ver06", 6, {"100,0,5,30"}, true, true, true, 30, ""},
        {"ver04", 4, {"100,0,5"}, true, true, true, 0, ""},
        {"ver03", 3, {"100,0,5"}, true, true, false, 0, ""},
        {"ver02", 2, {"100,0,5"}, true, false, false, 0, ""},
        {"ver01", 1, {"100,0,5"}, false, false, false, 0, ""},
        {"version", 0, {"100,0,5"}, false, false, false, 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.etiqueta);
        // The label decides which items the reader looks for, so its number is checked apart from
        // the file. The plain label "version" counts as 0.
        EXPECT_EQ(VersionGrafica(QString::fromLatin1(c.etiqueta)), c.version);
        QStringList l = {QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.etiqueta)), "1"};
        l += curva;
        l += c.lineaD;
        l += {"\"t1\"", "\"t2\"", "\"t3\"", "\"t4\"", "0", "2,6"};
        if (c.cabeceras) l += {"1", "\"Nueva\"", "255,3", "\"Arial\",12,#TRUE#,#TRUE#"};
        if (c.posiciones) l += {"-1", "300", "20"};
        if (c.alto) l << QStringLiteral("90");
        const QString ruta = entorno.Ruta(QStringLiteral("v.GRV"));
        Escribe(ruta, Lineas(l));

        DefinicionGrafica g = vacia;
        // Values that no test file contains, set beforehand to tell what the reader leaves alone
        // from what it fills in or resets.
        g.Cabeceras[1].Tex = QStringLiteral("antes");
        g.LeyendaIzq = 7;
        g.AltoCabecera = 120;
        QString error;
        ASSERT_EQ(LeeGrafica(ruta, g, error), Resultado::Hecho) << error.toStdString();
        ASSERT_EQ(g.NumCurvas, 1);
        EXPECT_EQ(g.Curvas[1].Max_C, 100);
        EXPECT_EQ(g.Curvas[1].Umbral_C, 5);
        EXPECT_EQ(g.Curvas[1].DiaIniAcum_C, c.diaIniAcum);
        EXPECT_EQ(g.Curvas[1].FechaIniAcum_C, QString::fromLatin1(c.fechaIniAcum));
        EXPECT_EQ(g.Titulos[4], QStringLiteral("t4"));
        EXPECT_EQ(g.MesFin, 6);
        EXPECT_EQ(g.Cabeceras[1].Tex, c.cabeceras ? QStringLiteral("Nueva") : QStringLiteral("antes"));
        EXPECT_EQ(g.Cabeceras[2].Tex, QString());   // only the lines the file lists change
        EXPECT_EQ(g.Curvas[1].Posic_C, c.posiciones ? -1 : 0);
        // Without a positions section the legend keeps its earlier 7.
        EXPECT_EQ(g.LeyendaIzq, c.posiciones ? 300 : 7);
        // The height does not behave like the legend: when the file lacks it, the result is 50,
        // not the 120 set before reading.
        EXPECT_EQ(g.AltoCabecera, c.alto ? 90 : 50);
    }
}

// A file that cannot be read whole is refused with the reason; what was read stays.
TEST_F(FicherosGraficaTest, FicherosErroneos)
{
    QStringList ciento26 = {"\"ver07\"", "126"};
    for (int c = 1; c <= 126; ++c)
        ciento26 += QStringList{QStringLiteral("\"L%1\",\"L%1\"").arg(c), "\"04\",\"013\",2012,\"P\",\"T\",1",
                                "3,0,0,0,1,0", "10,0,0,0,\"\""};
    struct Caso {
        const char* nombre;
        QStringList lineas;
        const char* mensaje;
        // Curves left in NumCurvas after the failure. It counts those read completely, not the
        // number the file declares: the file that ends early declares 1 and leaves 0.
        int curvas;
        int linea;   // where the message says the file failed
    };
    // The reported line is the last one reached. With 21 series, 4 lines come before them and 20
    // series of one line fit, which gives 24; with four header lines, 6 + 3 gives 9. Several of
    // these files join on one line items that the writer spreads over several, because the reader
    // goes item by item and not line by line.
    const Caso casos[] = {
        {"texto en un número", {"\"ver07\"", "uno"}, "No coinciden los tipos", 0, 2},
        {"acaba antes de tiempo", {"\"ver07\"", "1", "\"a\",\"b\"", "\"04\",\"013\""}, "La entrada pasó del final del archivo", 0, 4},
        {"entero fuera de rango", {"\"ver07\"", "1", "\"a\",\"b\"", "\"04\",\"013\",70000"}, "Desbordamiento", 0, 4},
        {"126 curvas", ciento26, "El subíndice está fuera del intervalo", 125, 502},
        {"21 series", QStringList{"\"ver07\"", "0", "\"\",\"\",\"\",\"\"", "21"} +
                          QStringList(21, QStringLiteral("\"s\",\"RIEGO\",\"04\",\"013\",2012,\"P\",1")),
         "El subíndice está fuera del intervalo", 0, 24},
        {"cuatro líneas de cabecera", QStringList{"\"ver07\"", "0", "\"\",\"\",\"\",\"\"", "0", "1,12", "4"} +
                                          QStringList(4, QStringLiteral("\"x\",0,2,\"Arial\",8,#FALSE#,#FALSE#")),
         "El subíndice está fuera del intervalo", 0, 9},
        {"sí/no ilegible", {"\"ver07\"", "0", "\"\",\"\",\"\",\"\"", "0", "1,12", "1", "\"x\",0,2,\"Arial\",8,quizá,#FALSE#"},
         "No coinciden los tipos", 0, 7},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = entorno.Ruta(QStringLiteral("mal.GRV"));
        Escribe(ruta, Lineas(c.lineas));
        DefinicionGrafica g = vacia;
        ui::GuionUI guion;
        // The expected message is given to the script before the call. The checks after it confirm
        // that exactly one box was shown and compare its full text, with path and line number.
        guion.MsgBox(QString::fromUtf8(c.mensaje));
        EXPECT_FALSE(LeeGraficaConAviso(ruta, g));
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
        ASSERT_EQ(guion.Mostrados().size(), 1);
        EXPECT_EQ(guion.Textos().value(0), "El fichero " + ruta + ", línea " + QString::number(c.linea) + ": " +
                                               QString::fromUtf8(c.mensaje));
        EXPECT_EQ(g.NumCurvas, c.curvas);
        // The last curve that fits must be whole, not damaged by the attempt to read the next one.
        if (c.curvas == 125) {
            EXPECT_EQ(g.Curvas[125].Leyend_C, QStringLiteral("L125"));
        }
        // Even when the file declares 21 series, the count must stay within the array, since other
        // code may loop up to it.
        EXPECT_LE(g.NumSeriesOpc, kMaxSeriesOpc);
    }
}

// A file that does not open is told apart from one with bad content: the reader returns false
// without a message, and the writer returns NoAbierto.
TEST_F(FicherosGraficaTest, FicheroQueNoSeAbreNoDiceNada)
{
    ui::GuionUI guion;
    // Starts from a filled definition so that the count of 2 below shows that the failed read did
    // not clear it.
    DefinicionGrafica g = Ejemplo();
    EXPECT_FALSE(LeeGraficaConAviso(entorno.Ruta(QStringLiteral("no-existe.GRV")), g));
    EXPECT_EQ(g.NumCurvas, 2);
    QString error;
    EXPECT_EQ(GuardaGrafica(entorno.Ruta(QStringLiteral("no/hay/carpeta.GRV")), g, error), Resultado::NoAbierto);
    EXPECT_TRUE(guion.Textos().isEmpty());
}

// ---- Header files ----

class FicherosCabeceraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lineas[1] = Linea("Plagas del olivar", 0x0000FF, 2, "Arial", 16, true, false);
        lineas[2] = Linea("Campaña 2012, Jaén", 0x808080, 1, "Times New Roman", 9, false, true);
        // An empty text still takes its three lines in the file, with its own justification and
        // font.
        lineas[3] = Linea("", 0, 3, "MS Sans Serif", 8, false, false);
    }
    std::array<Cabecera, 4> Vacias() const
    {
        std::array<Cabecera, 4> v{};
        for (int i = 1; i <= 3; ++i) v[i] = Linea("previa", 1, 2, "Arial", 10, false, false);
        return v;
    }
    EntornoPrueba entorno;
    std::array<Cabecera, 4> lineas{};
};

TEST_F(FicherosCabeceraTest, LineasExactasEIdaYVuelta)
{
    const QString ruta = entorno.Ruta(QStringLiteral("cab.CAU"));
    // The height is passed with a fraction and saved as 62.5, while LeeCabecera returns it in an
    // int.
    ASSERT_TRUE(GuardaCabecera(ruta, lineas, 62.5));
    QByteArray esperado = Lineas({"\"ver2\"", "3", "\"Plagas del olivar\"", "255,2", "\"Arial\",16,#TRUE#,#FALSE#"});
    // The literal is split after \xF1 for the same reason as in the chart test: the letter a that
    // follows would be taken as part of the escape.
    esperado += "\"Campa\xF1" "a 2012, Ja\xE9n\"\r\n";
    esperado += Lineas({"8421504,1", "\"Times New Roman\",9,#FALSE#,#TRUE#", "\"\"", "0,3",
                        "\"MS Sans Serif\",8,#FALSE#,#FALSE#", "62.5"});
    EXPECT_EQ(Lee(ruta), esperado);

    std::array<Cabecera, 4> r = Vacias();
    int alto = 0;
    ASSERT_TRUE(LeeCabecera(ruta, r, alto));
    EXPECT_EQ(alto, 62);   // 62.5 to the even whole number
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].Tex, lineas[i].Tex);
        EXPECT_EQ(r[i].ColorTex, lineas[i].ColorTex);
        EXPECT_EQ(r[i].JustifTex, lineas[i].JustifTex);
        EXPECT_EQ(r[i].Fuent.Nombre_F, lineas[i].Fuent.Nombre_F);
        EXPECT_EQ(r[i].Fuent.Tamanio_F, lineas[i].Fuent.Tamanio_F);
        EXPECT_EQ(r[i].Fuent.Negrita_F, lineas[i].Fuent.Negrita_F);
        EXPECT_EQ(r[i].Fuent.Italica_F, lineas[i].Fuent.Italica_F);
    }

    // Saves over the same path with a shorter height. The ending must be exactly 75, with no
    // decimals and nothing left of the earlier content.
    ASSERT_TRUE(GuardaCabecera(ruta, lineas, 75));
    EXPECT_TRUE(Lee(ruta).endsWith("\r\n75\r\n"));
    ASSERT_TRUE(LeeCabecera(ruta, r, alto));
    EXPECT_EQ(alto, 75);
}

TEST_F(FicherosCabeceraTest, FicherosParcialesYErroneos)
{
    // One header line as it is stored: text, then colour and justification, then font, in three
    // file lines.
    const QString linea1 = QStringLiteral("\"Solo arriba\"\r\n255,1\r\n\"Arial\",12,#TRUE#,#FALSE#\r\n");
    struct Caso {
        const char* nombre;
        // The raw text of the file, not a list of lines, so that a case can end in the middle of a
        // line without CRLF.
        QString contenido;
        bool leido;
        int alto;              // height after reading (starts at 100)
        const char* texto1;    // line 1's text after reading
        bool linea2Intacta;
    };
    // The first three blocks fit in the array and are stored; the fourth makes the read fail
    // before it gets to the 80, so the height stays at 100.
    const QString cuatro = QStringLiteral("\"ver2\"\r\n4\r\n") + linea1 + linea1 + linea1 + linea1 + "80\r\n";
    const Caso casos[] = {
        {"una línea con ver2: lo siguiente es la altura", "\"ver2\"\r\n1\r\n" + linea1 + "140\r\n", true, 140, "Solo arriba", true},
        {"etiqueta distinta: sin altura", "\"ver1\"\r\n1\r\n" + linea1, true, 100, "Solo arriba", true},
        {"VER2 en mayúsculas no es ver2", "\"VER2\"\r\n1\r\n" + linea1 + "140\r\n", true, 100, "Solo arriba", true},
        {"altura 500 sin límite", "\"ver2\"\r\n0\r\n500\r\n", true, 500, "previa", true},
        {"cuatro líneas: falla sin tocar la altura", cuatro, false, 100, "Solo arriba", false},
        {"cortado a media línea: lo leído se queda", "\"ver2\"\r\n3\r\n\"Nuevo\"\r\n12", false, 100, "Nuevo", true},
        {"color ilegible", "\"ver2\"\r\n1\r\n\"Otro\"\r\nrojo,1\r\n", false, 100, "Otro", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = entorno.Ruta(QStringLiteral("p.CAU"));
        Escribe(ruta, c.contenido.toLatin1());
        std::array<Cabecera, 4> r = Vacias();
        int alto = 100;
        ui::GuionUI guion;   // every failure is silent
        EXPECT_EQ(LeeCabecera(ruta, r, alto), c.leido);
        EXPECT_TRUE(guion.Textos().isEmpty());
        EXPECT_EQ(alto, c.alto);
        EXPECT_EQ(r[1].Tex, QString::fromUtf8(c.texto1));
        EXPECT_EQ(r[2].Tex == QLatin1String("previa"), c.linea2Intacta);
        EXPECT_EQ(r[3].Tex, c.linea2Intacta ? QStringLiteral("previa") : QStringLiteral("Solo arriba"));
    }
}

TEST_F(FicherosCabeceraTest, NombresQueNoSeEscribenOLeen)
{
    ui::GuionUI guion;
    EXPECT_FALSE(GuardaCabecera(entorno.Ruta(QStringLiteral("*.CAU")), lineas, 50));
    // Some file systems accept an asterisk in a name, so the test also checks that no file with
    // that name was left behind.
    EXPECT_FALSE(QFile::exists(entorno.Ruta(QStringLiteral("*.CAU"))));
    EXPECT_FALSE(GuardaCabecera(QString(), lineas, 50));
    // Starts from known lines and a height of 70 to show that neither failed read, with an empty
    // name or a missing file, changes its output arguments.
    std::array<Cabecera, 4> r = lineas;
    int alto = 70;
    EXPECT_FALSE(LeeCabecera(QString(), r, alto));
    EXPECT_FALSE(LeeCabecera(entorno.Ruta(QStringLiteral("falta.CAU")), r, alto));
    EXPECT_EQ(alto, 70);
    EXPECT_EQ(r[1].Tex, lineas[1].Tex);
    EXPECT_TRUE(guion.Textos().isEmpty());
}
}
