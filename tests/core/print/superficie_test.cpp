// Drawing in millimetres: the same page on a PDF file and on the preview, read back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <optional>

#include "SoporteTest.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/print/mdlFuncionesImpresion.h"
#include "core/print/mdlStdModuloImpresion.h"
#include "core/ui/Prompts.h"

namespace {

struct Palabra {
    QString texto;
    double x1, y1, x2, y2;   // millimetres
};

// Words of a PDF with their boxes in millimetres (pdftotext -bbox), page by page in order;
// 'pagina' > 0: of that page only.
QList<Palabra> PalabrasPDF(const QString& pdf, int pagina = 0)
{
    QProcess p;
    QStringList args{QStringLiteral("-bbox")};
    if (pagina > 0)
        args << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l") << QString::number(pagina);
    p.start(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<Palabra> r;
    static const QRegularExpression re(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    const double mm = 25.4 / 72.0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        r.append({m.captured(5), m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm,
                  m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm});
    }
    return r;
}

int PaginasPDF(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    static const QRegularExpression re(QStringLiteral("(?m)^Pages:\\s+(\\d+)"));
    const auto m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

const Palabra* Busca(const QList<Palabra>& ps, const QString& t)
{
    for (const Palabra& p : ps)
        if (p.texto == t) return &p;
    return nullptr;
}

// First page of a PDF as a picture at 'ppp' pixels per inch.
QImage PaginaPDF(const QString& pdf, int ppp)
{
    const QString base = pdf + QStringLiteral(".pagina");
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(ppp), QStringLiteral("-png"),
                                                   QStringLiteral("-singlefile"), pdf, base});
    return QImage(base + QStringLiteral(".png"));
}

bool Oscuro(const QImage& img, double xmm, double ymm, double ppp)
{
    // Any dark pixel within a pixel around the point.
    const int cx = int(xmm * ppp / 25.4), cy = int(ymm * ppp / 25.4);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (qGray(img.pixel(cx + dx, cy + dy)) < 128) return true;
    return false;
}

// The page every surface draws: texts at points, centred and right-aligned, a rule, a box
// and a picture, all through the millimetre helpers on a surface scaled in its pixels.
void DibujaPagina(Superficie& s)
{
    mdlStdModulo::EscalaImpresion(s);
    s.FijaFuente(QStringLiteral("Arial"), 12);
    mdlStdModulo::ImprimeMM(s, 20, 30, QStringLiteral("Parcela"));
    mdlStdModulo::ImprimeCentradoMM(s, QStringLiteral("Centrado"), 10, 100, 45);
    mdlStdModulo::ImprimeAlineadoMM(s, false, QStringLiteral("JDcha"), QStringLiteral("Derecha"), 10, 0, 2, 100, 60);
    s.FijaFuente(QStringLiteral("Times New Roman"), 10, true);
    mdlStdModulo::ImprimeAlineadoMM(s, true, QStringLiteral("JIzda"), QStringLiteral("Recortado"), 120, 3, 0, 15, 60);
    mdlStdModulo::LineaMM(s, 10, 80, 110, 80);
    mdlStdModulo::LineaMM(s, 150, 70, 150, 120);
    QImage roja(40, 20, QImage::Format_RGB32);
    roja.fill(Qt::red);
    s.PaintPicture(roja, 30 * mdlVariables::gFactorX, 100 * mdlVariables::gFactorY, 40 * mdlVariables::gFactorX,
                   20 * mdlVariables::gFactorY);
}

class SuperficieTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        Impresoras::SinImpresoras(false);
        mdlVariables::gFactorX = mdlVariables::gFactorY = 1;
    }
    void TearDown() override { Impresoras::SinImpresoras(false); }
    EntornoPrueba entorno;
};

QList<Superficie::Trazo> Textos(const Superficie& s)
{
    QList<Superficie::Trazo> r;
    for (const auto& t : s.Trazos())
        if (t.tipo == Superficie::Trazo::Texto) r.append(t);
    return r;
}

}  // namespace

// The PDF holds the texts, rules and picture at the millimetres they were drawn at.
TEST_F(SuperficieTest, PaginaEnPDFEnSusMilimetros)
{
    SuperficieImpresora pdf(QStringLiteral("PDF"));
    const QString archivo = entorno.Ruta(QStringLiteral("pagina.pdf"));
    pdf.setArchivoPDF(archivo);
    DibujaPagina(pdf);
    pdf.EndDoc();
    ASSERT_TRUE(QFile::exists(archivo));
    EXPECT_EQ(pdf.ArchivoPDF(), archivo);

    const auto ps = PalabrasPDF(archivo);
    const Palabra* parcela = Busca(ps, QStringLiteral("Parcela"));
    ASSERT_TRUE(parcela);
    EXPECT_NEAR(parcela->x1, 20.0, 0.4);
    EXPECT_NEAR(parcela->y1, 30.0, 1.0);   // the top of the text at the position
    const Palabra* centrado = Busca(ps, QStringLiteral("Centrado"));
    ASSERT_TRUE(centrado);
    EXPECT_NEAR((centrado->x1 + centrado->x2) / 2, 60.0, 0.4);
    const Palabra* derecha = Busca(ps, QStringLiteral("Derecha"));
    ASSERT_TRUE(derecha);
    EXPECT_NEAR(derecha->x2, 108.0, 0.4);   // width 100 from 10, right margin 2
    // Cut to the 12 mm left after the 3 mm margin of a 15 mm cell, never beyond it, ending in "…".
    bool recorte = false;
    for (const Palabra& p : ps)
        if (p.texto.endsWith(QStringLiteral("…")) && p.texto.size() >= 2 &&
            QStringLiteral("Recortado").startsWith(p.texto.chopped(1))) {
            recorte = true;
            EXPECT_NEAR(p.x1, 123.0, 0.4);
            EXPECT_LE(p.x2, 135.2);
        }
    EXPECT_TRUE(recorte);

    const QImage img = PaginaPDF(archivo, 100);
    ASSERT_FALSE(img.isNull());
    EXPECT_NEAR(img.width() * 25.4 / 100, 210.0, 1.0);   // A4, the whole sheet printable
    EXPECT_TRUE(Oscuro(img, 60, 80, 100));                // horizontal rule
    EXPECT_TRUE(Oscuro(img, 150, 95, 100));               // vertical rule
    EXPECT_FALSE(Oscuro(img, 60, 85, 100));
    const QColor dentro = img.pixelColor(int(50 * 100 / 25.4), int(110 * 100 / 25.4));
    EXPECT_GT(dentro.red(), 200);
    EXPECT_LT(dentro.green(), 60);
    const QColor fuera = img.pixelColor(int(75 * 100 / 25.4), int(110 * 100 / 25.4));
    EXPECT_GT(fuera.green(), 200);
}

// The preview receives the same calls and puts the same texts at the same millimetres as
// the PDF, and shows them in its picture.
TEST_F(SuperficieTest, VistaPreviaColocaComoElPDF)
{
    SuperficieImpresora pdf(QStringLiteral("PDF"));
    const QString archivo = entorno.Ruta(QStringLiteral("igual.pdf"));
    pdf.setArchivoPDF(archivo);
    DibujaPagina(pdf);
    const auto textosPdf = Textos(pdf);
    pdf.EndDoc();
    const auto ps = PalabrasPDF(archivo);

    VistaPrevia vista;
    vista.setResolucion(96);
    vista.AjustaAPagina(210, 297);
    DibujaPagina(vista);
    EXPECT_NEAR(mdlVariables::gFactorX, 96 / 25.4, 0.01);
    const auto textosVista = Textos(vista);

    ASSERT_EQ(textosVista.size(), textosPdf.size());
    for (int i = 0; i < textosVista.size(); ++i) {
        SCOPED_TRACE(textosVista[i].texto.toStdString());
        EXPECT_EQ(textosVista[i].texto, textosPdf[i].texto);
        EXPECT_NEAR(textosVista[i].x1, textosPdf[i].x1, 0.3);
        EXPECT_NEAR(textosVista[i].y1, textosPdf[i].y1, 0.3);
        EXPECT_NEAR(textosVista[i].x2, textosPdf[i].x2, 0.5);
        // ... and where the PDF file really has it
        if (const Palabra* p = Busca(ps, textosVista[i].texto)) {
            EXPECT_NEAR(textosVista[i].x1, p->x1, 0.5);
        }
    }

    const QImage& img = vista.Imagen();
    EXPECT_TRUE(Oscuro(img, 60, 80, 96));
    const QColor dentro = img.pixelColor(int(50 * 96 / 25.4), int(110 * 96 / 25.4));
    EXPECT_GT(dentro.red(), 200);
    EXPECT_LT(dentro.green(), 60);
    bool tinta = false;   // some ink inside the box of "Parcela"
    for (int x = int(21 * 96 / 25.4); x < int(30 * 96 / 25.4) && !tinta; ++x)
        for (int y = int(30 * 96 / 25.4); y < int(35 * 96 / 25.4) && !tinta; ++y) tinta = qGray(img.pixel(x, y)) < 128;
    EXPECT_TRUE(tinta);

    vista.Cls();
    EXPECT_TRUE(vista.Trazos().isEmpty());
    EXPECT_EQ(qGray(vista.Imagen().pixel(int(60 * 96 / 25.4), int(80 * 96 / 25.4))), 255);
}

// Factors of a surface and the placing rules on a surface scaled in millimetres.
TEST_F(SuperficieTest, FactoresYAlineaciones)
{
    VistaPrevia vista;
    vista.setResolucion(96);
    vista.resize(794, 1123);
    mdlStdModulo::EscalaImpresion(vista);
    EXPECT_NEAR(mdlVariables::gFactorX, 3.78, 0.01);
    EXPECT_EQ(vista.ScaleMode(), Superficie::vbPixels);
    EXPECT_NEAR(vista.ScaleWidth(), 794, 1e-6);
    mdlStdModulo::PosicionaMM(vista, 10, 10);
    EXPECT_NEAR(vista.CurrentX(), 37.8, 0.05);

    // A surface that reports no size keeps the earlier factors.
    VistaPrevia vacia;
    vacia.resize(0, 0);
    mdlStdModulo::EscalaImpresion(vacia);
    EXPECT_NEAR(mdlVariables::gFactorX, 3.78, 0.01);

    mdlVariables::gFactorX = mdlVariables::gFactorY = 1;
    vista.setScaleMode(Superficie::vbMillimeters);
    vista.FijaFuente(QStringLiteral("Arial"), 10);
    const QString texto = QStringLiteral("Texto de prueba");
    const double w = vista.TextWidth(texto);

    struct Caso {
        const char* nombre;
        bool cortar;
        const char* alineacion;
        float margenIzq, margenDcho, ancho;
        double inicio;      // expected start, -1: nothing printed
        const char* impreso;
    };
    const Caso casos[] = {
        {"izquierda con margen", false, "JIzda", 3, 0, 60, 10 + 3, "Texto de prueba"},
        {"centro", false, "Centro", 0, 0, 60, 10 + (60 - w) / 2, "Texto de prueba"},
        {"derecha con margen 2", false, "JDcha", 0, 2, 60, 10 + 60 - w - 2, "Texto de prueba"},
        {"palabra desconocida", false, "Otra", 5, 5, 60, 10, "Texto de prueba"},
        {"celda estrecha sin cortar", false, "JIzda", 0, 0, 1, 10, "Texto de prueba"},
        {"celda estrecha cortando", true, "JIzda", 0, 0, 0.5, -1, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vista.Cls();
        mdlStdModulo::ImprimeAlineadoMM(vista, c.cortar, c.alineacion, texto, 10, c.margenIzq, c.margenDcho, c.ancho, 20);
        const auto ts = Textos(vista);
        if (c.inicio < 0) {
            EXPECT_TRUE(ts.isEmpty());
            continue;
        }
        ASSERT_EQ(ts.size(), 1);
        EXPECT_EQ(ts[0].texto, QString::fromUtf8(c.impreso));
        EXPECT_NEAR(ts[0].x1, c.inicio, 1e-3);
        EXPECT_NEAR(ts[0].y1, 20, 1e-3);
    }

    // Cutting keeps the longest beginning that fits the width less the left margin with "…" after it.
    vista.Cls();
    mdlStdModulo::ImprimeAlineadoMM(vista, true, "JIzda", texto, 10, 2, 0, 2 + w / 2, 20);
    auto ts = Textos(vista);
    ASSERT_EQ(ts.size(), 1);
    ASSERT_TRUE(ts[0].texto.endsWith(QStringLiteral("…")));
    const QString parte = ts[0].texto.chopped(1);
    EXPECT_TRUE(texto.startsWith(parte));
    EXPECT_LE(vista.TextWidth(ts[0].texto), w / 2 + 1e-6);
    qsizetype siguiente = parte.size() + 1;   // one character more, blanks passed over
    while (siguiente < texto.size() && texto[siguiente - 1] == QLatin1Char(' ')) ++siguiente;
    EXPECT_GT(vista.TextWidth(texto.left(siguiente) + QStringLiteral("…")), w / 2);

    vista.Cls();
    mdlStdModulo::ImprimeCentradoMM(vista, texto, 10, 100, 5);
    ts = Textos(vista);
    ASSERT_EQ(ts.size(), 1);
    EXPECT_NEAR(ts[0].x1, 10 + (100 - w) / 2, 1e-3);
}

// The named fonts of the program print with installed fonts of the same metrics.
TEST_F(SuperficieTest, FuentesConMetricasIguales)
{
    EXPECT_EQ(Superficie::FamiliaInstalada("Arial"), "Liberation Sans");
    EXPECT_EQ(Superficie::FamiliaInstalada("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(Superficie::FamiliaInstalada("Courier New"), "Liberation Mono");
    VistaPrevia vista;
    vista.resize(100, 100);
    vista.setScaleMode(Superficie::vbMillimeters);
    vista.FijaFuente("Courier New", 12);
    // A monospaced 12 point font: 0.6 of 12 points per character.
    EXPECT_NEAR(vista.TextWidth("0123456789"), 10 * 0.6 * 12 * 25.4 / 72, 0.2);
    vista.FijaFuente("Arial", 10);
    const double sans = vista.TextWidth("Parcela de ensayo");
    vista.FijaFuente("Times New Roman", 10);
    EXPECT_LT(vista.TextWidth("Parcela de ensayo"), sans);
}

// The printers collection, its check and the chart margins, with and without printers.
TEST_F(SuperficieTest, ImpresorasYMargenes)
{
    EXPECT_TRUE(Impresoras::Lista().contains("PDF"));
    EXPECT_TRUE(mdlVariables::HayImpresoras(true));
    ASSERT_TRUE(Impresoras::Elige("PDF"));
    EXPECT_FALSE(Impresoras::Elige("No existe"));
    EXPECT_EQ(Impresoras::Actual(), "PDF");

    float ap = 0, alp = 0, ai = 0, ali = 0;
    mdlStdModulo::MedidasImpresora(ap, alp, ai, ali);
    EXPECT_NEAR(ap, 210, 0.1);
    EXPECT_NEAR(alp, 297, 0.1);
    EXPECT_NEAR(ai, 210, 0.1);
    EXPECT_NEAR(ali, 297, 0.1);
    EXPECT_EQ(Impresoras::Printer().ScaleMode(), Superficie::vbTwips);

    // In twips an A4 sheet is 11905.5 wide: margin 1488, usable 8930 (8929.5 to even), centre 4465.
    int mx = 0, my = 0, centro = 0, util = 0;
    {
        ui::GuionUI guion;
        EXPECT_EQ(mdlFunciones::MargenesImpresora(mx, my, centro, util), 1);
        EXPECT_TRUE(guion.Errores().isEmpty());
    }
    EXPECT_EQ(mx, 1488);
    EXPECT_EQ(my, 1488);
    EXPECT_EQ(util, 8930);
    EXPECT_EQ(centro, 4465);

    Impresoras::SinImpresoras(true);
    {
        ui::GuionUI guion;
        guion.MsgBox("No hay impresoras instaladas");
        EXPECT_FALSE(mdlVariables::HayImpresoras(true));
        EXPECT_FALSE(mdlVariables::HayImpresoras(false));   // silently
        guion.MsgBox("No se ha podido conectar con una Impresora");
        EXPECT_EQ(mdlFunciones::MargenesImpresora(mx, my, centro, util), 0);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_EQ(guion.Mostrados().size(), 2);
    }
    EXPECT_TRUE(Impresoras::Actual().isEmpty());
}

// A PDF whose file name is refused prints nothing and asks again for the next document.
TEST_F(SuperficieTest, PDFSinNombreNoSeImprime)
{
    SuperficieImpresora pdf(QStringLiteral("PDF"));
    const QString archivo = entorno.Ruta(QStringLiteral("segundo.pdf"));
    ui::GuionUI guion;
    guion.Espera("Guardar", "", "");
    guion.Espera("Guardar", "", archivo);
    pdf.Print("primero");
    EXPECT_TRUE(pdf.Cancelado());
    pdf.Print("sigue sin imprimirse");
    pdf.EndDoc();
    EXPECT_FALSE(pdf.Cancelado());
    pdf.Print("segundo");
    pdf.EndDoc();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    const auto ps = PalabrasPDF(archivo);
    ASSERT_EQ(ps.size(), 1);
    EXPECT_EQ(ps[0].texto, "segundo");
}

// One print command, one document: the documents a command ends inside its job are the pages
// of one PDF whose name is asked once. Each part starts a page and lands where the caller puts
// it; a part that draws nothing adds no page, a page asked for after a part ended is that part's
// page, and a job opened inside the job changes nothing.
TEST_F(SuperficieTest, UnTrabajoUnDocumento)
{
    SuperficieImpresora pdf(QStringLiteral("PDF"));
    const QString archivo = entorno.Ruta("trabajo.pdf");
    ui::GuionUI guion;
    guion.Espera("Guardar", "PDF", archivo);
    struct Parte {
        const char* texto;
        bool paginaNueva;   // the caller asks for a new page before drawing
        bool anidado;       // drawn inside a job of its own
    };
    const Parte partes[] = {{"primera", false, false}, {"segunda", false, true}, {"tercera", true, false}};
    {
        TrabajoImpresion trabajo(pdf);
        pdf.setScaleMode(Superficie::vbMillimeters);
        for (const Parte& p : partes) {
            std::optional<TrabajoImpresion> interno;
            if (p.anidado) interno.emplace(pdf);
            if (p.paginaNueva) pdf.NewPage();
            pdf.setCurrentX(20);
            pdf.setCurrentY(40);
            pdf.Print(p.texto);
            pdf.EndDoc();
            pdf.EndDoc();   // a part without drawing
            EXPECT_FALSE(pdf.Cancelado());
        }
    }
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_FALSE(pdf.UltimoCancelado());
    ASSERT_EQ(PaginasPDF(archivo), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(partes[i].texto);
        const QList<Palabra> ps = PalabrasPDF(archivo, i + 1);
        ASSERT_EQ(ps.size(), 1);
        EXPECT_EQ(ps[0].texto, partes[i].texto);
        EXPECT_NEAR(ps[0].x1, 20, 0.5);
        EXPECT_NEAR(ps[0].y1, 40, 1.5);
    }
    // the draw calls of the whole document, each on its page
    QList<int> paginas;
    for (const Superficie::Trazo& t : pdf.Trazos())
        if (t.tipo == Superficie::Trazo::Texto) paginas << t.pagina;
    EXPECT_EQ(paginas, QList<int>({1, 2, 3}));
}

// A job whose file name is refused prints none of its parts and asks no more; the refusal is
// still known once the job has ended, and the next command asks again.
TEST_F(SuperficieTest, TrabajoSinNombreNoSeImprime)
{
    SuperficieImpresora pdf(QStringLiteral("PDF"));
    const QString archivo = entorno.Ruta("despues.pdf");
    ui::GuionUI guion;
    guion.Espera("Guardar", "PDF", "");
    {
        TrabajoImpresion trabajo(pdf);
        for (const char* parte : {"uno", "dos"}) {
            pdf.Print(parte);
            EXPECT_TRUE(pdf.Cancelado());
            pdf.EndDoc();
        }
    }
    EXPECT_TRUE(pdf.UltimoCancelado());
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    guion.Espera("Guardar", "PDF", archivo);
    pdf.Print("tres");
    pdf.EndDoc();
    EXPECT_FALSE(pdf.UltimoCancelado());
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    const QList<Palabra> ps = PalabrasPDF(archivo);
    ASSERT_EQ(ps.size(), 1);
    EXPECT_EQ(ps[0].texto, "tres");
}

// Boxes, fills, circles and points land in their colours; a landscape PDF is 297 mm wide.
TEST_F(SuperficieTest, CajasRellenosYOrientacion)
{
    VistaPrevia vista;
    vista.setResolucion(96);
    vista.AjustaAPagina(100, 100);
    vista.setScaleMode(Superficie::vbMillimeters);
    auto color = [&](double xmm, double ymm) { return vista.Imagen().pixelColor(int(xmm * 96 / 25.4), int(ymm * 96 / 25.4)); };

    vista.setDrawWidth(3);
    vista.setForeColor(0x0000FF);                 // red as 0xBBGGRR
    vista.Line(10, 10, 40, 30, QColor(), Superficie::Caja);
    EXPECT_EQ(color(25, 20), QColor(Qt::white));  // a plain box is not filled
    EXPECT_EQ(color(25, 10), QColor(Qt::red));
    vista.setFillStyle(0);
    vista.setFillColor(QColor(Qt::green));
    vista.Line(50, 10, 80, 30, QColor(Qt::blue), Superficie::Caja);
    EXPECT_EQ(color(65, 20), QColor(Qt::green));
    EXPECT_EQ(color(50, 20), QColor(Qt::blue));
    vista.Line(10, 50, 40, 70, QColor(Qt::blue), Superficie::CajaRellena);
    EXPECT_EQ(color(25, 60), QColor(Qt::blue));
    vista.Circle(65, 60, 10);
    EXPECT_EQ(color(65, 60), QColor(Qt::green));
    EXPECT_EQ(color(65, 50), QColor(Qt::red));    // its edge, in the fore colour
    EXPECT_EQ(color(57, 52), QColor(Qt::white));  // outside the circle, inside its square
    vista.Circle(65, 85, 10, QColor(), 0.5);      // half as high as wide
    const auto& ts = vista.Trazos();
    EXPECT_NEAR(ts.last().x2 - ts.last().x1, 20, 1e-6);
    EXPECT_NEAR(ts.last().y2 - ts.last().y1, 10, 1e-6);
    vista.PSet(90, 90, QColor(Qt::black));
    EXPECT_EQ(color(90, 90), QColor(Qt::black));
    bool llamado = false;
    vista.Dibuja(5, 80, 20, 10, [&](QPainter& p, const QRectF& r) {
        llamado = true;
        EXPECT_NEAR(r.left(), 5 * 96 / 25.4, 0.01);
        EXPECT_NEAR(r.width(), 20 * 96 / 25.4, 0.01);
        p.fillRect(r, Qt::magenta);
    });
    EXPECT_TRUE(llamado);
    EXPECT_EQ(color(15, 85), QColor(Qt::magenta));

    SuperficieImpresora pdf(QStringLiteral("PDF"));
    pdf.setOrientation(2);
    EXPECT_EQ(pdf.Orientation(), 2);
    pdf.setScaleMode(Superficie::vbMillimeters);
    EXPECT_NEAR(pdf.ScaleWidth(), 297, 0.1);
    EXPECT_NEAR(pdf.ScaleHeight(), 210, 0.1);
    const QString archivo = entorno.Ruta(QStringLiteral("apaisada.pdf"));
    pdf.setArchivoPDF(archivo);
    pdf.FijaFuente("Arial", 10);
    pdf.setCurrentX(250);
    pdf.setCurrentY(190);
    pdf.Print("esquina");
    pdf.EndDoc();
    const Palabra* p = Busca(PalabrasPDF(archivo), "esquina");
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x1, 250, 0.4);
}

// A document on the printer draws as on a printer that never printed: the texts and boxes a
// list draws in its own style (Arial 10, black, thin lines) after a document drawn in white
// ink with thick lines are black and thin, whatever the printer's paint engine kept.
TEST_F(SuperficieTest, DocumentoComoEnUnaImpresoraNueva)
{
    const auto lista = [](Superficie& s) {
        s.EstiloInicial();
        s.setScaleMode(Superficie::vbMillimeters);
        s.setCurrentX(20);
        s.setCurrentY(20);
        s.Print(QStringLiteral("Relación de parcelas"));
        s.Line(20, 40, 120, 60, QColor(), Superficie::Caja);
        s.EndDoc();
    };
    ASSERT_TRUE(Impresoras::Elige(QStringLiteral("PDF")));
    SuperficieImpresora& p = Impresoras::Printer();
    const QString sola = entorno.Ruta(QStringLiteral("sola.pdf"));
    p.setArchivoPDF(sola);
    lista(p);

    Impresoras::SinImpresoras(false);
    ASSERT_TRUE(Impresoras::Elige(QStringLiteral("PDF")));
    SuperficieImpresora& q = Impresoras::Printer();
    q.setArchivoPDF(entorno.Ruta(QStringLiteral("antes.pdf")));
    q.setScaleMode(Superficie::vbMillimeters);
    q.setForeColor(QColor(Qt::white));
    q.setDrawWidth(6);
    q.setFillStyle(0);
    q.setFillColor(QColor(Qt::white));
    q.Print(QStringLiteral("Leyenda"));
    q.Line(10, 10, 100, 100, QColor(), Superficie::Caja);
    q.EndDoc();
    const QString tras = entorno.Ruta(QStringLiteral("tras.pdf"));
    q.setArchivoPDF(tras);
    lista(q);

    const QImage esperada = PaginaPDF(sola, 100), impresa = PaginaPDF(tras, 100);
    ASSERT_FALSE(esperada.isNull());
    EXPECT_TRUE(Oscuro(esperada, 22, 22, 100));
    EXPECT_TRUE(Oscuro(impresa, 22, 22, 100)) << "el texto sale en blanco";
    EXPECT_TRUE(impresa.convertToFormat(QImage::Format_RGB32) == esperada.convertToFormat(QImage::Format_RGB32))
        << "la página no es la de una impresora nueva";
}

// The printer dialog chooses the current printer and its orientation; cancelling changes nothing.
TEST_F(SuperficieTest, DialogoDeImpresora)
{
    ASSERT_TRUE(Impresoras::Elige("PDF"));
    Impresoras::Printer().setOrientation(1);
    for (bool acepta : {false, true}) {
        SCOPED_TRACE(acepta ? "acepta" : "cancela");
        ui::GuionUI guion;
        QStringList ofrecidas;
        guion.Ventana("dlgImpresora", [&](QDialog& d) {
            auto& dlg = static_cast<dlgImpresora&>(d);
            for (int i = 0; i < dlg.cboImpresoras->count(); ++i) ofrecidas << dlg.cboImpresoras->itemText(i);
            EXPECT_EQ(dlg.cboImpresoras->currentText(), "PDF");
            EXPECT_TRUE(dlg.optVertical->isChecked());
            dlg.optHorizontal->setChecked(true);
            (acepta ? dlg.cmdAceptar : dlg.cmdCancelar)->click();
            return dlg.result();
        });
        int orientacion = 1;
        EXPECT_EQ(Impresoras::DialogoImpresora(orientacion), acepta);
        EXPECT_EQ(ofrecidas, Impresoras::Lista());
        EXPECT_EQ(orientacion, acepta ? 2 : 1);
        EXPECT_EQ(Impresoras::Printer().Orientation(), acepta ? 2 : 1);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        if (acepta) Impresoras::Printer().setOrientation(1);
    }
}

// Printing a text ends the line unless it is printed "seguido"; several lines print one under another.
TEST_F(SuperficieTest, PrintAvanzaComoUnaLinea)
{
    VistaPrevia vista;
    vista.resize(400, 400);
    vista.setScaleMode(Superficie::vbMillimeters);
    vista.FijaFuente("Arial", 10);
    const double alto = vista.TextHeight();
    EXPECT_NEAR(alto, 10 * 1.15 * 25.4 / 72, 0.3);   // about one line of 10 points
    vista.setCurrentX(20);
    vista.setCurrentY(10);
    vista.Print("Dosis", true);
    EXPECT_NEAR(vista.CurrentX(), 20 + vista.TextWidth("Dosis"), 1e-6);
    EXPECT_NEAR(vista.CurrentY(), 10, 1e-6);
    vista.Print(" l/ha");
    EXPECT_NEAR(vista.CurrentX(), 0, 1e-6);
    EXPECT_NEAR(vista.CurrentY(), 10 + alto, 1e-6);
    vista.Print();
    EXPECT_NEAR(vista.CurrentY(), 10 + 2 * alto, 1e-6);
    vista.Print("uno\r\ndos");
    const auto ts = Textos(vista);
    ASSERT_EQ(ts.size(), 4);
    EXPECT_NEAR(ts[1].x1, 20 + vista.TextWidth("Dosis"), 1e-6);
    EXPECT_EQ(ts[2].texto, "uno");
    EXPECT_EQ(ts[3].texto, "dos");
    EXPECT_NEAR(ts[3].y1 - ts[2].y1, alto, 1e-6);
    EXPECT_NEAR(vista.TextHeight("a\nb"), 2 * alto, 1e-6);
}
