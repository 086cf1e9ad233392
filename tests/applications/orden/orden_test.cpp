// The treatment order page: order, blank order and treatment done, on a PDF printer and on
// the preview box, checked through the words of the PDF and the recorded draw calls.
#include <QProcess>
#include <QRegularExpression>
#include <tuple>
#include <cmath>

#include "../FixtureAplicaciones.h"
#include "PalabrasEnHojas.h"
#include "PalabrasPDF.h"
#include "applications/mdlImprimir.h"
#include "core/print/Superficie.h"

using namespace fixaplic;
using Trazo = Superficie::Trazo;

namespace {

// The first word exactly equal to 't', or nullptr. The pointer goes into the caller's list, which
// must outlive it.
const Palabra* Busca(const QList<Palabra>& ps, const QString& t)
{
    for (const Palabra& p : ps)
        if (p.texto == t) return &p;
    return nullptr;
}

// Copies of the strokes of one kind, kept in drawing order; the tests rely on that order to pair
// texts with positions.
QList<Trazo> DeTipo(const Superficie& s, Trazo::Tipo tipo)
{
    QList<Trazo> r;
    for (const Trazo& t : s.Trazos())
        if (t.tipo == tipo) r.append(t);
    return r;
}

// The first drawn text that starts with 'inicio' (nullptr when none).
const Trazo* Texto(const QList<Trazo>& ts, const QString& inicio)
{
    // Compares beginnings, so a label can be found whatever value follows it. The result points
    // into 'ts', so the list has to be a named one and not a temporary.
    for (const Trazo& t : ts)
        if (t.texto.startsWith(inicio)) return &t;
    return nullptr;
}

// Same order and length as DeTipo(s, Trazo::Texto): index i in one is index i in the other, which
// is how the tests go from a text to its place.
QStringList TextosDe(const Superficie& s)
{
    QStringList r;
    for (const Trazo& t : DeTipo(s, Trazo::Texto)) r << t.texto;
    return r;
}

// Line height of the body: 1.1 times the height of "P" in Times New Roman 10, in mm.
double AlturaLinea(Superficie& s)
{
    // Changes the scale and font of the surface it is given, so the tests call it after the page
    // has been drawn.
    s.setScaleMode(Superficie::vbMillimeters);
    s.FijaFuente("Times New Roman", 10);
    return 1.1 * s.TextHeight("P");
}

// Builds a small holding in the database (a parcel, its agenda cards, the province and
// municipality names) and sets the crop profile, then draws pages with Dibuja in the modes 1
// (order), 2 (blank order) and 3 (treatment done).
class Orden : public ConBD {
protected:
    void SetUp() override
    {
        ConBD::SetUp();
        using namespace mdlVariables;
        bd.Ejecutar(TablaDeSerie("datos.sql", "D_PARCELAS"));
        bd.Ejecutar(TablaDeSerie("datos.sql", "D_AGENDA"));
        // The year 2012 is the campaign Dibuja asks for. DATO2 to DATO6 hold notebook, holding,
        // species, variety and technician, and the profile variables set further down point at
        // these columns; moving a value here means changing them too.
        bd.Ejecutar("INSERT INTO D_PARCELAS (CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, DATO1, DATO2, DATO3, "
                    "DATO4, DATO5, DATO6) VALUES ('41-091-7', '41', '091', '7', 2012, 'El Olivar', "
                    "'ES41000001-CU01', 'Finca La Vega', 'Tomate', 'Marmande', 'Ana Ruiz')");
        // Cards that turn a code into a name and a NIF. The first code is the notebook number
        // 'ES41000001-CU01' up to its hyphen, and from it the page prints the operator.
        for (const auto& [codigo, nombre, nif] : std::vector<std::tuple<QString, QString, QString>>{
                 {"ES41000001-", "Agrupación Vega", "G41000001"},
                 {"Finca La Vega", "Finca La Vega", "B41999999"},
                 {"Ana Ruiz", "Ana Ruiz", "28000001K"},
                 {"Juan Pérez", "Juan Pérez", "28000002L"}})
            bd.Ejecutar("INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1, DATO4) VALUES ('" + codigo + "', 1, '" +
                        nombre + "', '" + nif + "')");
        // Municipality 091 exists in two provinces, so a search without the province could print
        // 'Otro' where the parcel line expects Sevilla.
        CreaBD(env.Ruta("comun.mdb"),
               {TablaDeSerie("comun.sql", "B_PROVINCIAS"), TablaDeSerie("comun.sql", "B_TERMINOS"),
                "INSERT INTO B_PROVINCIAS (CODPROVINCIA, DESCPROVINCIA) VALUES ('41', 'Sevilla')",
                "INSERT INTO B_TERMINOS (CODPROVINCIA, CODTERMINO, DESCTERMINO) VALUES ('41', '091', 'Sevilla')",
                "INSERT INTO B_TERMINOS (CODPROVINCIA, CODTERMINO, DESCTERMINO) VALUES ('11', '091', 'Otro')"});
        // Nothing below makes sense without the common database, hence an ASSERT.
        ASSERT_EQ(gBDComun().Abrir(env.Ruta("comun.mdb"), QString()), 1);

        // These are globals that some tests change; setting them here again gives each test the
        // same starting profile.
        gCultivo = "Horticolas";
        gDescCultivo = "Hortícolas";
        gNumDatoCuaderno = 2;
        gDatoExplotacion = "DATO3";
        gNumDatoEspecie = 4;
        gDatoVariedad = "DATO5";
        gDatoTecnico = "DATO6";
        gUnidadSup = "Ha";
        gFactorX = 1;
        gFactorY = 1;
    }
    void TearDown() override
    {
        // Closed before the base class takes its environment down, as the file lies under a path
        // of that environment.
        mdlVariables::gBDComun().Cerrar();
        ConBD::TearDown();
    }

    // Application 9 of day 45 of 2013 (14 February): one product and one foliar fertiliser.
    void Aplicacion(const QMap<int, QString>& cabecera = {})
    {
        // Data 5, 6 and 11 (machinery, make and conditions) are left out on purpose of the default
        // head; the test of the treatment done supplies them.
        QMap<int, QString> cab{{1, "9"}, {2, "10/02/2013"}, {3, "1000"}, {4, "Pulverizador"}, {7, "Servicios Agro"},
                               {8, "Juan Pérez"}, {10, "08:30"}, {12, "Sin viento"}, {13, "2,5"}, {14, "100"},
                               {16, "10"}, {17, "6"}, {18, "Boquillas de baja deriva"}, {19, "Cono hueco"}};
        // Values given by the test replace the defaults key by key: {3, ""} blanks the 1000 litres
        // and leaves the rest alone.
        for (auto it = cabecera.begin(); it != cabecera.end(); ++it) cab[it.key()] = it.value();
        // The three rows share day 45 and the number 9, which the head and the product carry in
        // datum 1 and the fertiliser in datum 12.
        Fila("TRATFA0", 45, "9", cab);
        Fila("TRATFP1", 45, "9Azufre", {{1, "9"}, {2, "Insecticida"}, {3, "Azufrol"}, {4, "Azufre"}, {5, "80"},
                                        {7, "3"}, {8, "Kg/Ha"}, {9, "Oídio"}, {11, "Umbral superado"}});
        Fila("FERTILI", 45, "9Nitrato", {{2, "FOLIAR"}, {3, "Nitrato"}, {4, "Nitrato potásico"}, {6, "2"},
                                         {12, "9"}, {14, "13-0-46"}, {17, "Kg/Ha"}});
    }

    // Header and body of one page on a surface; 'destino' "Imprimir" or "VPrev".
    void Dibuja(Superficie& s, const QString& destino, int modo, int blancos = 5, const QString& codigo = CodPT,
                const QString& texto = QString(), const QString& logoPrint = "SI")
    {
        // The page is prepared first, then the header is drawn and the body after it; the tests
        // count on the title and free text being the first strokes.
        mdlImprimir::PreparaPagina(destino, s, 1);
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::darkGreen);
        mdlImprimir::ImprimeCabeceraOrden(s, logo, 1800, 900, logoPrint, modo, texto);
        // 2012 is the campaign of the parcel row, 2013 and 45 the year and day of the application,
        // "9" its number.
        mdlImprimir::ImprimeOrden(bd, s, destino, modo, blancos, codigo, 2012, 2013, 45, "9");
    }

    std::unique_ptr<VistaPrevia> Vista()
    {
        auto v = std::make_unique<VistaPrevia>();
        // A fixed resolution and an A4 page in millimetres, so that the positions do not depend on
        // the screen.
        v->setResolucion(96);
        v->AjustaAPagina(210, 297);
        return v;
    }
};

TEST_F(Orden, OrdenEnPDFColocaLosTextosEnSusMilimetros)
{
    Aplicacion();
    SuperficieImpresora pdf("PDF");
    const QString ruta = env.Ruta("orden.pdf");
    pdf.setArchivoPDF(ruta);
    Dibuja(pdf, "Imprimir", 1);
    const QList<Trazo> ts = DeTipo(pdf, Trazo::Texto);
    // The document has to be finished before its words are read back from the file further down.
    pdf.EndDoc();
    EXPECT_NEAR(mdlImprimir::gAnchoPag, 210, 0.5);
    EXPECT_NEAR(mdlImprimir::gAnchoPag2, 210, 0.5);

    const double h = AlturaLinea(pdf);
    // B is where the blocks start, S the height of one and K the origin of what follows them. With
    // h = 4.36: B = 73.6 → 74, S = 21.8 → 22, K = 21.8 + 74 + 22 = 117.8 → 118. Rounding happens
    // at each of these steps, so working them out unrounded would miss the 0.05 mm tolerance.
    const double B = std::nearbyint(10 * h + 30), S = std::nearbyint(5 * h);
    const double K = std::nearbyint(5 * h + B + S);   // two blocks

    // Every line as it was drawn, with the place it was drawn at.
    struct Caso { QString texto; double x, y; };
    // The right-hand column starts at 105, half the sheet. Values come from the rows of the
    // fixture: the dose joins two data (3 and Kg/Ha), the operator and the technician's NIF come
    // from the agenda. The registration number and the P.S. of the product are not among the
    // values of its own row.
    const std::vector<Caso> casos{
        {"FECHA ORDEN: 10/02/2013", 10, 30},
        {"Nº DE ORDEN: 9", 105, 30},
        {"CUADERNO EXPL: ES41000001-CU01", 10, 30 + h},
        {"OPERADOR: Agrupación Vega", 105, 30 + h},
        {"EXPLOTACIÓN: Finca La Vega", 10, 30 + 2 * h},
        {"CIF/NIF: B41999999", 105, 30 + 2 * h},
        {"PARCELA: Sevilla - Sevilla (El Olivar)", 10, 30 + 3 * h},
        {"Pol-Parcela-Recinto: 7", 10, 30 + 4 * h},
        {"CULTIVO/VARIEDAD: Tomate / Marmande", 105, 30 + 4 * h},
        {"DISTRIBUCIÓN: Pulverizador", 10, 28 + 6 * h},
        {"SUPERFICIE A TRATAR: 2,5 Ha (100%)", 105, 28 + 6 * h},
        {"GASTO CALDO : 1000 l/Ha", 10, 28 + 7 * h},
        {"PRESIÓN TRATAMIENTO: 10 Kg/cm²", 10, 28 + 8 * h},
        {"VELOCIDAD: 6 Km/h", 210.0 / 4 + 16, 28 + 8 * h},
        {"SISTEMA ANTIDERIVA: Boquillas de baja deriva", 105, 28 + 8 * h},
        {"BOQUILLAS: Cono hueco", 105, 28 + 9 * h},
        {"PRODUCTOS:", 10, 33 + 9 * h},
        {"Azufrol  (Nº reg: ES-00123)  P.S: 5 días", 10, B + h},
        {"DOSIS: 3 Kg/Ha", 105, B + h},
        {"MATERIA ACTIVA: Azufre (80) %", 10, B + 2 * h},
        {"OBJETO: Oídio", 10, B + 3 * h},
        {"JUSTIFICACIÓN: Umbral superado", 10, B + 4 * h},
        {"Nitrato", 10, B + S + h},
        {"DOSIS: 2 Kg/Ha", 105, B + S + h},
        {"MATERIA ACTIVA: Nitrato potásico (13-0-46)", 10, B + S + 2 * h},
        {"Observaciones: Sin viento", 10, K + h},
        {"TÉCNICO / NIF: ", 10, K + 3 * h},
        {"Ana Ruiz / 28000001K", 10, K + 4 * h},
        {"RESPONSABLE DE LA APLICACIÓN / NIF: ", 105, K + 3 * h},
        {"OBSERVACIONES", 10, K + 8 * h},
    };
    const QStringList textos = TextosDe(pdf);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const qsizetype i = textos.indexOf(c.texto);
        // An ASSERT, since a text not found gives -1 and would index outside the list below.
        ASSERT_GE(i, 0) << "not drawn";
        EXPECT_NEAR(ts[i].x1, c.x, 0.05);
        EXPECT_NEAR(ts[i].y1, c.y, 0.05);
    }
    EXPECT_FALSE(Texto(ts, "DROPLEGS")) << "cotton only";
    // The search is by beginning, so the "RESPONSABLE DE LA APLICACIÓN" that this page does carry
    // does not match.
    EXPECT_FALSE(Texto(ts, "APLICACIÓN")) << "the block of a treatment done";
    // Exact match with nothing after the label: the fertiliser block still prints its line, but
    // empty.
    EXPECT_TRUE(textos.contains("OBJETO: ")) << "a fertiliser has no object";

    // The words where they landed on the sheet.
    const QList<Palabra> ps = PalabrasPDF(ruta);
    ASSERT_FALSE(ps.isEmpty());
    struct Lugar { QString palabra; double x, y; };
    // Looser than the check on the strokes, 0.5 and 1 mm, because these are the word boxes a
    // reader finds in the PDF and not the points where the text was drawn.
    for (const Lugar& l : std::vector<Lugar>{{"FECHA", 10, 30}, {"Azufrol", 10, B + h}, {"OBSERVACIONES", 10, K + 8 * h},
                                             {"PRODUCTOS:", 10, 33 + 9 * h}, {"BOQUILLAS:", 105, 28 + 9 * h}}) {
        SCOPED_TRACE(l.palabra.toStdString());
        const Palabra* p = Busca(ps, l.palabra);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->x1, l.x, 0.5);
        EXPECT_NEAR(p->y1, l.y, 1.0);
    }
    // The title is centred on the sheet; the safety texts follow, the phone number in the seventh.
    const Palabra* orden = Busca(ps, "ORDEN");
    // The exact match matters: "FECHA ORDEN:" and "PRESIÓN TRATAMIENTO:" give words that end in a
    // colon, so the plain words lead to the title.
    const Palabra* de = Busca(ps, "TRATAMIENTO");
    ASSERT_TRUE(orden && de);
    EXPECT_NEAR(orden->y1, 20, 1.0);
    const Trazo* titulo = Texto(ts, "ORDEN DE TRATAMIENTO");
    ASSERT_TRUE(titulo);
    // The middle of the title against half of 210 mm.
    EXPECT_NEAR((titulo->x1 + titulo->x2) / 2, 105, 0.3);
    EXPECT_NEAR(orden->x1, titulo->x1, 0.5);
    EXPECT_TRUE(Busca(ps, mdlImprimir::gTelefonoToxicologia));
    EXPECT_TRUE(Busca(ps, "CUALIFICADO"));
}

TEST_F(Orden, OrdenEnBlancoConCincoBloquesEnLaVistaPrevia)
{
    auto v = Vista();
    Dibuja(*v, "VPrev", 2, 5);
    EXPECT_NEAR(mdlImprimir::gAnchoPag, 210, 0.5);
    const double h = AlturaLinea(*v);
    const double B = std::nearbyint(10 * h + 30), S = std::nearbyint(5 * h);
    // Four steps of S plus the five lines of the last block. With h = 4.36: 21.8 + 74 + 4 × 22 =
    // 183.8 → 184.
    const double K = std::nearbyint(5 * h + B + 4 * S);

    const QList<Trazo> cajas = DeTipo(*v, Trazo::Caja);
    ASSERT_EQ(cajas.size(), 5);
    for (int i = 0; i < 5; ++i) {
        // The frame starts at 6 mm and is ten millimetres narrower than the page, so on a width of
        // 210 it ends at 206. It lies half a line below the origin of its block, which leaves the
        // first text line inside it.
        EXPECT_NEAR(cajas[i].x1, 6, 0.05);
        EXPECT_NEAR(cajas[i].x2, 6 + mdlImprimir::gAnchoPag2 - 10, 0.05);
        EXPECT_NEAR(cajas[i].y1, B + i * S + h / 2, 0.05) << i;
        EXPECT_NEAR(cajas[i].y2 - cajas[i].y1, S, 0.05) << i;
        // Follows from the two checks above only within their tolerances; here the contact between
        // neighbours is measured directly.
        if (i > 0) {
            EXPECT_NEAR(cajas[i].y1, cajas[i - 1].y2, 0.05) << "blocks touch";
        }
    }
    const QStringList textos = TextosDe(*v);
    // Labels alone: no parcel or application value, although the parcel row is there.
    for (const char* etiqueta : {"FECHA ORDEN: ", "Nº DE ORDEN: ", "CUADERNO EXPL: ", "OPERADOR: ", "EXPLOTACIÓN: ",
                                    "CIF/NIF: ", "PARCELA: ", "Pol-Parcela-Recinto: ", "CULTIVO/VARIEDAD: ",
                                    "SUPERFICIE A TRATAR: ", "GASTO CALDO : ", "PRESIÓN TRATAMIENTO: ", "VELOCIDAD: ",
                                    "Observaciones: "})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(etiqueta))) << etiqueta;
    // One label per blank block, so the count shows that each of the five was filled in and not
    // just framed.
    EXPECT_EQ(textos.count("PRODUCTO: "), 5);
    EXPECT_EQ(textos.count("Nº Registro: "), 5);
    EXPECT_EQ(textos.count("OBJETO (Plaga, enfermedad...): "), 5);
    EXPECT_EQ(textos.count("JUSTIFICACIÓN: "), 5);
    const QList<Trazo> ts = DeTipo(*v, Trazo::Texto);
    const Trazo* dosis = Texto(ts, "DOSIS: ");
    ASSERT_TRUE(dosis);
    // Two thirds of the width, 140 mm on A4; in an order with data the dose stands at 105 instead.
    EXPECT_NEAR(dosis->x1, mdlImprimir::gAnchoPag * 4 / 6, 0.05);
    const Trazo* obs = Texto(ts, "OBSERVACIONES");
    ASSERT_TRUE(obs);
    EXPECT_NEAR(obs->y1, K + 7.5 * h, 0.05) << "in preview half a line higher than on paper";
    // Ten safety lines in Times New Roman 8, one "P" height apart from the rounded remark line.
    qsizetype primera = -1;
    for (qsizetype i = 0; i < textos.size() && primera < 0; ++i)
        if (textos[i].startsWith("Todas las actuaciones")) primera = i;
    ASSERT_GE(primera, 0);
    // The ten safety lines must be the last thing drawn: ten texts from the first one reach the
    // exact end of the list.
    ASSERT_EQ(textos.size(), primera + 10);
    EXPECT_EQ(textos.last(), "Los fitosanitarios sólo deben ser manejados por PERSONAL CUALIFICADO Y AUTORIZADO.");
    // Index 6 from the first is the seventh line, the one with the telephone number.
    EXPECT_TRUE(textos[primera + 6].startsWith("En caso de INTOXICACIÓN, llamar al " + mdlImprimir::gTelefonoToxicologia));
    // The line step of the small type is taken from the page itself; the first safety line then
    // has to lie one such step under the rounded line of the remarks.
    const double t = ts[primera + 1].y1 - ts[primera].y1;
    EXPECT_NEAR(ts[primera].y1, std::nearbyint(K + 7.5 * h) + t, 0.05);
    EXPECT_LT(t, h) << "smaller font";
    EXPECT_EQ(ts[primera].puntos, 8);
}

TEST_F(Orden, TratamientoRealizadoLlevaElBloqueDeAplicacionYNoLosTextosDeSeguridad)
{
    // Adds the machinery, its make and the conditions, which the application block prints.
    Aplicacion({{5, "Atomizador"}, {6, "Hardi/LX/12"}, {11, "Soleado"}});
    auto v = Vista();
    Dibuja(*v, "VPrev", 3);
    const QStringList textos = TextosDe(*v);
    EXPECT_TRUE(textos.contains("TRATAMIENTO REALIZADO"));
    EXPECT_FALSE(textos.contains("ORDEN DE TRATAMIENTO"));
    EXPECT_FALSE(textos.contains("OBSERVACIONES"));
    EXPECT_TRUE(textos.filter("Todas las actuaciones").isEmpty());
    const double h = AlturaLinea(*v);
    const double B = std::nearbyint(10 * h + 30), S = std::nearbyint(5 * h);
    // Two blocks, the product and the foliar fertiliser, as in the order on paper.
    const double K = std::nearbyint(5 * h + B + S);
    const QList<Trazo> ts = DeTipo(*v, Trazo::Texto);
    const double W = mdlImprimir::gAnchoPag;
    struct Caso { QString texto; double x, y; };
    // The application date is worked out from day 45 of 2013 and so differs from the order date
    // 10/02/2013 in the head. The applicator's NIF is looked up in the agenda by the name in datum
    // 8.
    for (const Caso& c : std::vector<Caso>{
             {"APLICACIÓN", 10, K + 7 * h + 2},
             {"FECHA APLICACIÓN: 14/02/13", 10, K + 9 * h},
             {"HORA INICIO: 08:30", W / 2, K + 9 * h},
             {"CONDICIONES DURANTE APLIC: Soleado", 10, K + 10 * h},
             {"EMPRESA APLIC: Servicios Agro", 10, K + 11 * h},
             {"APLICADOR: Juan Pérez   (NIF: 28000002L)", 10, K + 12 * h},
             {"TIPO MAQUINARIA: Atomizador", 10, K + 13 * h},
             {"MARCA/MODELO/Identif: Hardi/LX/12", 10, K + 14 * h},
             {"RESPONSABLE DE LA APLICACIÓN / NIF: ", W / 2, K + 15 * h},
             {"Firma: ", W / 2, K + 17 * h}}) {
        SCOPED_TRACE(c.texto.toStdString());
        // The last match, because a label such as "Firma: " is drawn more than once and the one in
        // the application block comes later.
        const qsizetype i = textos.lastIndexOf(c.texto);
        ASSERT_GE(i, 0);
        EXPECT_NEAR(ts[i].x1, c.x, 0.05);
        EXPECT_NEAR(ts[i].y1, c.y, 0.05);
    }
    const QList<Trazo> cajas = DeTipo(*v, Trazo::Caja);
    ASSERT_EQ(cajas.size(), 3);   // two product blocks and the application block
    // This frame hangs from its own rounded line, K + 8 lines, and then goes down half a line like
    // the product frames; its height is 11 lines, also rounded.
    EXPECT_NEAR(cajas[2].y1, std::nearbyint(K + 8 * h) + h / 2, 0.05);
    EXPECT_NEAR(cajas[2].y2 - cajas[2].y1, std::nearbyint(11 * h), 0.05);
}

// Whatever cannot be read leaves the header alone on the page.
TEST_F(Orden, SinParcelaOAplicacionSoloLaCabecera)
{
    // conAplicacion writes the head row; soloCabecera then leaves it without products. The outcome
    // expected is the same in each case.
    struct Caso { const char* nombre; int modo; QString codigo; bool conAplicacion; bool soloCabecera; };
    // The quote in the code would end an SQL text early if it were pasted in as it stands; the
    // case asks for an empty body and no error message.
    const std::vector<Caso> casos{
        {"aplicación inexistente", 1, CodPT, false, false},
        {"parcela sin fila de la campaña", 1, "41-091-8", true, false},
        {"orden en blanco sin fila de la campaña", 2, "41-091-8", false, false},
        {"comilla en el código", 1, "41-091-O'7", false, false},
        {"aplicación sin productos", 1, CodPT, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases share one database, so what an earlier case wrote has to go first.
        bd.Ejecutar("DELETE * FROM D_OPC");
        if (c.conAplicacion) Fila("TRATFA0", 45, "9", {{1, "9"}});
        if (c.conAplicacion && !c.soloCabecera) Fila("TRATFP1", 45, "9Azufre", {{1, "9"}, {3, "Azufrol"}, {4, "Azufre"}});
        auto v = Vista();
        ui::GuionUI guion;
        Dibuja(*v, "VPrev", c.modo, 5, c.codigo, "Cooperativa");
        // The title is drawn before the free text although the text stands higher on the page.
        EXPECT_EQ(TextosDe(*v), QStringList({"ORDEN DE TRATAMIENTO", "Cooperativa"}));
        EXPECT_TRUE(DeTipo(*v, Trazo::Caja).isEmpty());
        EXPECT_TRUE(guion.Errores().isEmpty()) << "no message";
    }
}

TEST_F(Orden, CabeceraConYSinLogo)
{
    struct Caso { QString logoPrint; int imagenes; };
    for (const Caso& c : std::vector<Caso>{{"SI", 1}, {"NO", 0}}) {
        SCOPED_TRACE(c.logoPrint.toStdString());
        auto v = Vista();
        // This parcel has no row, so the body stays empty and the header's two texts are the only
        // ones to check.
        Dibuja(*v, "VPrev", 1, 5, "41-091-8", "Texto libre", c.logoPrint);
        const QList<Trazo> imgs = DeTipo(*v, Trazo::Imagen);
        ASSERT_EQ(imgs.size(), c.imagenes);
        if (c.imagenes) {
            EXPECT_NEAR(imgs[0].x1, 10, 0.05);
            EXPECT_NEAR(imgs[0].y1, 4, 0.05);
            // The size comes from the 1800 × 900 passed in and not from the 40 × 20 pixels of the
            // image: 1800 / 90 = 20 mm wide and 900 / 90 = 10 mm high.
            EXPECT_NEAR(imgs[0].x2 - imgs[0].x1, 20, 0.05) << "1800 twips / 90";
            EXPECT_NEAR(imgs[0].y2 - imgs[0].y1, 10, 0.05);
        }
        const QList<Trazo> ts = DeTipo(*v, Trazo::Texto);
        ASSERT_EQ(ts.size(), 2);
        EXPECT_NEAR((ts[0].x1 + ts[0].x2) / 2, 105, 0.3) << "centred on the whole width";
        EXPECT_NEAR(ts[0].y1, 20, 0.05);
        EXPECT_EQ(ts[0].puntos, 16);
        EXPECT_EQ(ts[1].texto, "Texto libre");
        // The same place with and without the logo: the text does not move into the free room.
        EXPECT_NEAR(ts[1].x1, 40, 0.05);
        EXPECT_NEAR(ts[1].y1, 12, 0.05);
        EXPECT_EQ(ts[1].puntos, 12);
    }
}

// Lines that depend on the crop profile and on empty head data.
TEST_F(Orden, LineasSegunCultivoYDatosVacios)
{
    struct Caso {
        const char* nombre;
        QString cultivo;
        int datoEspecie;
        QMap<int, QString> cabecera;
        QStringList presentes;
    };
    // DROPLEGS is printed for cotton. With datum number 0 for the species, the description of the
    // crop takes its place before the variety. Where amount, pressure or speed is empty the label
    // stands alone, without its unit.
    const std::vector<Caso> casos{
        {"algodón con droplegs", "Algodon", 4, {{9, "Sí"}}, {"DROPLEGS: Sí"}},
        {"cultivo sin dato de especie", "Horticolas", 0, {}, {"CULTIVO/VARIEDAD: Hortícolas / Marmande"}},
        {"sin gasto, presión ni velocidad", "Horticolas", 4, {{3, ""}, {16, ""}, {17, ""}},
         {"GASTO CALDO : ", "PRESIÓN TRATAMIENTO: ", "VELOCIDAD: "}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        bd.Ejecutar("DELETE * FROM D_OPC");
        // Set before drawing, as the page reads the profile at that moment; SetUp puts both values
        // back for the next test.
        mdlVariables::gCultivo = c.cultivo;
        mdlVariables::gNumDatoEspecie = c.datoEspecie;
        Aplicacion(c.cabecera);
        auto v = Vista();
        Dibuja(*v, "VPrev", 1);
        const QStringList textos = TextosDe(*v);
        for (const QString& t : c.presentes) EXPECT_TRUE(textos.contains(t)) << t.toStdString();
        if (c.cultivo != "Algodon") {
            EXPECT_TRUE(textos.filter("DROPLEGS").isEmpty());
        }
    }
}

// The species datum empty (Null): the variety alone; a technician without a card: no " / ".
TEST_F(Orden, EspecieNulaYTecnicoSinFicha)
{
    // The technician's new name has no agenda card, so there is no NIF to add. The species is Null
    // here, which is not the same as a profile without a species datum: there the crop's
    // description is printed, here just the variety.
    bd.Ejecutar("UPDATE D_PARCELAS SET DATO4 = Null, DATO6 = 'Sin Ficha'");
    Aplicacion();
    auto v = Vista();
    Dibuja(*v, "VPrev", 1);
    const QStringList textos = TextosDe(*v);
    EXPECT_TRUE(textos.contains("CULTIVO/VARIEDAD: Marmande"));
    EXPECT_TRUE(textos.contains("Sin Ficha"));
}
}

namespace {

// Plain text of a PDF in the order it was drawn, without blanks and line ends (the reader
// sometimes joins two words of a line in capitals).
QString TextoSeguido(const QString& pdf)
{
    QProcess p;
    // "-raw" keeps the order of the drawing and "-" sends the text to standard output. If the tool
    // cannot be started the result is an empty string, and the checks that look for text in it
    // fail.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    // Blanks are removed throughout, so the expected texts must have theirs removed before they
    // are compared.
    return QString::fromUtf8(p.readAllStandardOutput()).remove(QRegularExpression("\\s"));
}

}  // namespace

// Right edge of the product frames on an A4 sheet (4 mm in from the sheet's edge), with a
// half millimetre for the reader's rounding of word boxes.
constexpr double kDentroDelMarco = 206.5;

// Long values of the holding, the head data and a product print whole, each within its place:
// no word runs past the frame or over another word.
TEST_F(Orden, ValoresLargosEnterosSinPisarseNiSalirDeLaHoja)
{
    // Each value is meant to be wider than its place, so that the page has to shrink or break it
    // instead of cutting it or running into the next column.
    const QString operador = "Sociedad Cooperativa Andaluza Agrícola y Ganadera Nuestra Señora de los Remedios";
    const QString variedad = "Marmande RAF de costilla verde resistente a TYLCV";
    bd.Ejecutar("UPDATE D_AGENDA SET DATO1 = '" + operador + "' WHERE CODIGO = 'ES41000001-'");
    bd.Ejecutar("UPDATE D_PARCELAS SET DATO5 = '" + variedad + "'");
    struct Valor { int dato; QString texto; };
    // The order of this list matters: the expected texts further down take the values by position,
    // so a new one belongs at the end.
    const std::vector<Valor> cabecera{
        {4, "Pulverizador hidráulico suspendido de barras con 24 boquillas"},
        {12, "Tratar a primera hora de la mañana con viento inferior a 3 m/s, respetando una banda de seguridad de "
             "cinco metros junto al arroyo y avisando a los colmeneros de la finca vecina con un día de antelación"},
        {18, "Boquillas de inducción de aire antideriva con reducción del noventa por ciento"},
        {11, "Cielo despejado, 18 ºC, humedad relativa del 65 % y brisa suave del oeste a 2 km/h"},
        {7, "Servicios Agrícolas Integrales del Bajo Guadalquivir Sociedad Limitada Laboral"},
        {5, "Atomizador arrastrado de flujo tangencial con ventilador axial de doble salida"},
        {6, "Hardi / Mercury 2000 litros / matrícula agrícola E-1234-BCD bastidor 998877"}};
    // Also used by position. The two pests, data 9 and 10, are expected on one line, joined by a
    // comma.
    const std::vector<Valor> producto{
        {3, "Fungicida Sistémico Concentrado Emulsionable de Amplio Espectro Plus 250 EC"},
        {4, "Azoxistrobin 20% + Difenoconazol 12,5% + Tebuconazol 10% + Fluopyram 5% + Trifloxistrobin 7,5%"},
        {9, "Repilo o mancha ocular del olivo (Spilocaea oleagina)"},
        {10, "Cercosporiosis o emplomado (Pseudocercospora cladosporioides)"},
        {11, "Umbral superado en el muestreo de la semana anterior con más del veinte por ciento de hojas afectadas "
             "en los cuatro puntos de conteo de la parcela"}};
    QMap<int, QString> cab{{1, "9"}, {2, "10/02/2013"}, {3, "1000"}, {13, "2,5"}, {14, "100"}, {8, "Juan Pérez"}};
    for (const Valor& v : cabecera) cab[v.dato] = v.texto;
    Fila("TRATFA0", 45, "9", cab);
    QMap<int, QString> prod{{1, "9"}, {7, "0,75"}, {8, "l/Ha"}};
    for (const Valor& v : producto) prod[v.dato] = v.texto;
    Fila("TRATFP1", 45, "9Largo", prod);

    // The two modes that print values; the blank order has none to overrun.
    for (int modo : {1, 3}) {
        SCOPED_TRACE(modo);
        SuperficieImpresora pdf("PDF");
        const QString ruta = env.Ruta(QString("largo%1.pdf").arg(modo));
        pdf.setArchivoPDF(ruta);
        Dibuja(pdf, "Imprimir", modo);
        pdf.EndDoc();
        const QString texto = TextoSeguido(ruta);
        // The brackets in " () %" are empty because the product row has no datum 5, the percentage
        // of the active matter.
        QStringList esperados{"OPERADOR: " + operador, "CULTIVO/VARIEDAD: Tomate / " + variedad,
                              "DISTRIBUCIÓN: " + cabecera[0].texto, "Observaciones: " + cabecera[1].texto,
                              "SISTEMA ANTIDERIVA: " + cabecera[2].texto, producto[0].texto,
                              "MATERIA ACTIVA: " + producto[1].texto + " () %",
                              "OBJETO: " + producto[2].texto + ", " + producto[3].texto,
                              "JUSTIFICACIÓN: " + producto[4].texto};
        // These four belong to the application block, which an order does not have.
        if (modo == 3)
            for (const QString& t : {"CONDICIONES DURANTE APLIC: " + cabecera[3].texto, "EMPRESA APLIC: " + cabecera[4].texto,
                                     "TIPO MAQUINARIA: " + cabecera[5].texto, "MARCA/MODELO/Identif: " + cabecera[6].texto})
                esperados << t;
        for (const QString& e : esperados)
            EXPECT_TRUE(texto.contains(QString(e).remove(' '))) << e.toStdString() << "\n" << texto.toStdString();
        // The word boxes come from the finished PDF, so this also catches overlaps that do not
        // show in the text itself, which would still be complete.
        const QStringList atropellos = Atropellos(PalabrasPorHoja(ruta), kDentroDelMarco, 297);
        EXPECT_TRUE(atropellos.isEmpty()) << atropellos.join("\n").toStdString();
    }
}

// However many lines an application has, each is printed once and whole; what does not fit on
// the sheet goes on to the next, the signatures and the safety texts after the last block.
TEST_F(Orden, CadaProductoUnaVezAunqueNoQuepanEnUnaHoja)
{
    // hojas is the number of sheets expected. The cases lie on both sides of a page break: six
    // products fit on one sheet and eight need two, while 22 in mode 3 run on to a third.
    struct Caso { int productos; int modo; int hojas; };
    for (const Caso& c : std::vector<Caso>{{3, 1, 1}, {6, 1, 1}, {8, 1, 2}, {14, 1, 2}, {8, 3, 2}, {22, 3, 3}}) {
        SCOPED_TRACE(QString("%1 productos, modo %2").arg(c.productos).arg(c.modo).toStdString());
        bd.Ejecutar("DELETE * FROM D_OPC");
        Fila("TRATFA0", 45, "9", {{1, "9"}, {2, "10/02/2013"}, {12, "Sin viento"}});
        // The numbers are padded to two digits (1 gives "01"), so sorting by code and counting
        // give the same order; unpadded, 10 would sort before 2.
        for (int i = 1; i <= c.productos; ++i)
            Fila("TRATFP1", 45, QString("9Materia%1").arg(i, 2, 10, QChar('0')),
                 {{1, "9"}, {3, QString("Producto%1").arg(i, 2, 10, QChar('0'))},
                  {4, QString("Materia%1").arg(i, 2, 10, QChar('0'))}, {7, "1"}, {8, "l/Ha"}, {9, "Mosca"},
                  {11, "Umbral"}});
        SuperficieImpresora pdf("PDF");
        const QString ruta = env.Ruta(QString("muchos%1_%2.pdf").arg(c.productos).arg(c.modo));
        pdf.setArchivoPDF(ruta);
        Dibuja(pdf, "Imprimir", c.modo);
        pdf.EndDoc();
        const QList<PalabraEnHoja> ps = PalabrasPorHoja(ruta);
        ASSERT_FALSE(ps.isEmpty());
        QStringList nombres;
        int ultimaHoja = 0;
        for (const PalabraEnHoja& p : ps) {
            // The comparison respects capitals, so the heading "PRODUCTOS:" is not taken for a
            // product.
            if (p.texto.startsWith("Producto")) nombres << p.texto;
            ultimaHoja = std::max(ultimaHoja, p.pagina);
        }
        QStringList esperados;
        for (int i = 1; i <= c.productos; ++i) esperados << QString("Producto%1").arg(i, 2, 10, QChar('0'));
        // Comparing whole lists catches a product lost at a page break, one printed again on the
        // next sheet and a change of order.
        EXPECT_EQ(nombres, esperados) << "each once, in order";
        EXPECT_EQ(ultimaHoja, c.hojas);
        // Each comparison adds 0 or 1. The remarks are counted on the expected last sheet; with
        // its colon and small letters the word is not confused with the heading "OBSERVACIONES".
        int firmas = 0, cualificado = 0, observaciones = 0;
        for (const PalabraEnHoja& p : ps) {
            firmas += p.texto == "Firma:";
            cualificado += p.texto == "CUALIFICADO";
            observaciones += p.texto == "Observaciones:" && p.pagina == c.hojas;
        }
        EXPECT_EQ(firmas, 2);
        // The safety texts go with the order and not with the treatment done.
        EXPECT_EQ(cualificado, c.modo == 1 ? 1 : 0);
        EXPECT_EQ(observaciones, 1) << "the remarks on the last sheet";
        const QStringList atropellos = Atropellos(ps, kDentroDelMarco, 297);
        EXPECT_TRUE(atropellos.isEmpty()) << atropellos.join("\n").toStdString();
    }
}

// The free text of the header prints whole over the title, in smaller type and on a second or
// third line when it is long, never past the sheet's edge.
TEST_F(Orden, TextoLibreDeLaCabeceraEntero)
{
    Aplicacion();
    // From short to very long: the first fits at full size on one line, the others force smaller
    // type or more lines.
    const QStringList textos{
        "Cooperativa del Valle",
        "Cooperativa Agrícola Nuestra Señora del Rosario - Servicio Técnico de Sanidad Vegetal de la Vega Alta",
        "Agrupación para Tratamientos Integrados en Agricultura de la Comarca de la Sierra Sur y Campiña Alta; "
        "Servicio Técnico de Sanidad Vegetal, calle Mayor 12, 23001 Jaén, teléfono 953000000, correo "
        "tecnico@atria-sierrasur.es, horario de atención de lunes a viernes de ocho a quince horas"};
    // Gives each PDF a name of its own and marks the short text, the one whose size and single
    // line are known beforehand.
    int n = 0;
    for (const QString& texto : textos) {
        SCOPED_TRACE(texto.toStdString());
        SuperficieImpresora pdf("PDF");
        const QString ruta = env.Ruta(QString("libre%1.pdf").arg(++n));
        pdf.setArchivoPDF(ruta);
        Dibuja(pdf, "Imprimir", 1, 5, CodPT, texto, "NO");
        const QList<Trazo> ts = DeTipo(pdf, Trazo::Texto);
        pdf.EndDoc();
        ASSERT_GE(ts.size(), 2);
        // The title is the first stroke, so the lines of the free text start at index 1.
        EXPECT_EQ(ts[0].texto, "ORDEN DE TRATAMIENTO");
        EXPECT_NEAR(ts[1].x1, 40, 0.05);
        EXPECT_NEAR(ts[1].y1, 12, 0.05);
        if (n == 1) {
            EXPECT_EQ(ts[1].texto, texto);
            EXPECT_EQ(ts[1].puntos, 12);
        }
        // its lines end above the title
        QStringList lineas;
        // Collects the strokes that begin higher than the title; the first one of the body lies
        // below it and ends the loop, so the number of lines need not be known.
        for (qsizetype i = 1; i < ts.size() && ts[i].y1 < ts[0].y1; ++i) {
            lineas << ts[i].texto;
            EXPECT_LE(ts[i].y2, ts[0].y1 + 0.01) << ts[i].texto.toStdString();
        }
        // Joining the lines with one blank gives back the original, which shows that the breaks
        // fall between words and that nothing was dropped.
        EXPECT_EQ(lineas.join(' '), texto);
        EXPECT_TRUE(TextoSeguido(ruta).contains(QString(texto).remove(' ')));
        const QStringList atropellos = Atropellos(PalabrasPorHoja(ruta), kDentroDelMarco, 297);
        EXPECT_TRUE(atropellos.isEmpty()) << atropellos.join("\n").toStdString();
    }
}
