// Printing a list view and copying it into a spreadsheet file.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QUrl>

#include "HojaXlsx.h"
#include "SoporteTest.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/print/mdlStdModuloImpresion.h"
#include "core/ui/Prompts.h"
#include "reports/print/mdlListaImpresa.h"

namespace {

QString Ejecuta(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Words of the PDF with their left edge in millimetres, in reading order.
QList<QPair<QString, double>> Palabras(const QString& pdf)
{
    const QString html = Ejecuta("pdftotext", {"-bbox", pdf, "-"});
    QList<QPair<QString, double>> r;
    static const QRegularExpression re(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        r.append({m.captured(2), m.captured(1).toDouble() * 25.4 / 72});
    }
    return r;
}

double XDe(const QList<QPair<QString, double>>& ps, const QString& palabra)
{
    for (const auto& p : ps)
        if (p.first == palabra) return p.second;
    return -1;
}

// Parcel list: code 80 px, a narrow column of 5 px (75 twips, hidden from print), name
// 150 px, a column hidden by the view, surface 60 px.
std::unique_ptr<QTreeWidget> Lista(bool conFilas)
{
    auto l = std::make_unique<QTreeWidget>();
    l->setColumnCount(5);
    l->setHeaderLabels({"Código", "Clave", "Nombre", "Oculta", "Superficie"});
    l->header()->setMinimumSectionSize(0);   // lets a window narrow a column below the default
    l->setColumnWidth(0, 80);
    l->setColumnWidth(1, 5);
    l->setColumnWidth(2, 150);
    l->setColumnWidth(3, 90);
    l->setColumnHidden(3, true);
    l->setColumnWidth(4, 60);
    if (conFilas) {
        new QTreeWidgetItem(l.get(), {"0001", "XA", "Cercado", "ZZOCULTA", "12,5"});
        new QTreeWidgetItem(l.get(), {"0002", "XB", "Las Suertes de Abajo junto al arroyo grande", "ZZOCULTA", "  "});
        new QTreeWidgetItem(l.get(), {"0003", "XC", "Vega", "ZZOCULTA", "12/05"});
    }
    return l;
}

class ListasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        Impresoras::SinImpresoras(false);
        ASSERT_TRUE(Impresoras::Elige("PDF"));
    }
    void TearDown() override { mdlStdModulo::FijaAbridorDocumentos({}); }
    EntornoPrueba entorno;
};

}  // namespace

// Columns 90 twips wide or less (and hidden ones) are left out of header and rows; the
// others follow from 300 twips on, each as wide as in the list or as its widest text; titles
// and foot around.
TEST_F(ListasTest, ImprimeListaSinColumnasEstrechas)
{
    auto lista = Lista(true);
    const QString archivo = entorno.Ruta("lista.pdf");
    Impresoras::Printer().setScaleMode(Superficie::vbMillimeters);   // left so by an earlier job
    Impresoras::Printer().setArchivoPDF(archivo);
    mdlStdModulo::ImprimeLista(lista.get(), "Parcelas del cuaderno", "", "Total 3 parcelas");
    ASSERT_TRUE(QFile::exists(archivo));

    const auto ps = Palabras(archivo);
    QStringList textos;
    for (const auto& p : ps) textos << p.first;
    const QString todo = textos.join(' ');
    for (const char* ausente : {"Clave", "XA", "XB", "Oculta", "ZZOCULTA"}) EXPECT_FALSE(todo.contains(ausente)) << ausente;
    for (const char* presente : {"Parcelas", "Código", "Nombre", "Superficie", "0001", "Cercado", "12,5", "12/05", "Total"})
        EXPECT_TRUE(textos.contains(presente)) << presente;

    const double twip = 25.4 / 1440;
    EXPECT_NEAR(XDe(ps, "Código"), 300 * twip, 0.3);
    EXPECT_NEAR(XDe(ps, "0001"), 300 * twip, 0.3);
    EXPECT_NEAR(XDe(ps, "Nombre"), (300 + 80 * 15) * twip, 0.3);
    EXPECT_NEAR(XDe(ps, "Cercado"), (300 + 80 * 15) * twip, 0.3);
    // The long name is printed whole: its column widens past its width in the list, and the
    // next column starts after it.
    EXPECT_TRUE(textos.contains("grande"));
    EXPECT_GT(XDe(ps, "Superficie"), XDe(ps, "grande"));
    EXPECT_GT(XDe(ps, "Superficie"), (300 + 230 * 15) * twip);
    EXPECT_NEAR(XDe(ps, "12,5"), XDe(ps, "Superficie"), 0.3);
    // Titles and foot after ten blanks.
    EXPECT_GT(XDe(ps, "Parcelas"), XDe(ps, "Código"));
    EXPECT_GT(XDe(ps, "Total"), XDe(ps, "Código"));
}

TEST_F(ListasTest, ListaVaciaImprimeTitulosCabeceraYPie)
{
    auto lista = Lista(false);
    const QString archivo = entorno.Ruta("vacia.pdf");
    ui::GuionUI guion;
    guion.Espera("Guardar", "", archivo);   // the file name is asked when the document starts
    mdlStdModulo::ImprimeLista(lista.get(), "Primero", "Segundo", "Pie");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    const QString texto = Ejecuta("pdftotext", {"-layout", archivo, "-"});
    for (const char* t : {"Primero", "Segundo", "Código", "Nombre", "Superficie", "Pie"}) EXPECT_TRUE(texto.contains(t)) << t;
    EXPECT_FALSE(texto.contains("Clave"));
}

// The list print command says the document went to the printer only when it did: a refused
// PDF file name prints nothing and tells nothing.
TEST_F(ListasTest, ImprimirListaSinArchivoNoDiceQueSeEnvio)
{
    auto lista = Lista(true);
    struct Caso {
        const char* nombre;
        QString archivo;   // the answer to the file name
        bool impresa;
    };
    const Caso casos[] = {{"con archivo", entorno.Ruta("enviada.pdf"), true}, {"sin archivo", "", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui::GuionUI guion;
        guion.Ventana("dlgImpresora", [](QDialog& d) {
            static_cast<dlgImpresora&>(d).cmdAceptar->click();
            return int(QDialog::Accepted);
        });
        guion.Espera("Guardar", "PDF", c.archivo);
        if (c.impresa) guion.MsgBox("Documento enviado a la impresora");
        EXPECT_EQ(mdlListaImpresa::Imprime(lista.get(), "Parcelas", "", "Total"), c.impresa);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(QFile::exists(c.archivo), c.impresa);
    }
}

// A long list runs over several pages of one document.
TEST_F(ListasTest, ListaLargaPasaDePagina)
{
    auto lista = Lista(false);
    for (int i = 1; i <= 150; ++i) new QTreeWidgetItem(lista.get(), {QString("F%1").arg(i), "", "fila", "", "1"});
    const QString archivo = entorno.Ruta("larga.pdf");
    Impresoras::Printer().setArchivoPDF(archivo);
    mdlStdModulo::ImprimeLista(lista.get(), "Larga", "", "Fin");
    const QString info = Ejecuta("pdfinfo", {archivo});
    const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(info);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_GE(m.captured(1).toInt(), 2);
    const QString texto = Ejecuta("pdftotext", {archivo, "-"});
    EXPECT_TRUE(texto.contains("F150"));
    EXPECT_TRUE(texto.contains("Fin"));
}

TEST_F(ListasTest, CortaAnchoEnUnidadesDeLaImpresora)
{
    Superficie& p = Impresoras::Printer();
    p.setScaleMode(Superficie::vbTwips);
    const QString texto = "Parcela de ensayo";
    const int ancho = int(p.TextWidth("Parcela"));
    EXPECT_EQ(mdlStdModulo::CortaAncho(texto, ancho + 1), "Parcela");
    EXPECT_EQ(mdlStdModulo::CortaAncho(texto, 100000), texto);
    EXPECT_EQ(mdlStdModulo::CortaAncho(texto, 1), "");
    EXPECT_EQ(mdlStdModulo::CortaAncho("", 500), "");
}


// Header row with every column, numbers as numbers, codes and dates as texts; the file
// stays, and a desktop without a program for it says so.
TEST_F(ListasTest, ListaAExcelIdaYVuelta)
{
    auto lista = Lista(true);
    QList<QUrl> abiertos;
    mdlStdModulo::FijaAbridorDocumentos([&](const QUrl& u) { abiertos << u; return true; });
    ui::GuionUI guion;
    guion.Espera("Guardar", "", entorno.Ruta("lista.xlsx"));
    const QString ruta = mdlStdModulo::ListaAExcel(lista.get());
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    ASSERT_EQ(ruta, entorno.Ruta("lista.xlsx"));
    ASSERT_TRUE(QFile::exists(ruta));
    EXPECT_TRUE(ruta.endsWith(".xlsx"));
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_EQ(abiertos[0].toLocalFile(), ruta);

    const auto c = CeldasXlsx(ruta);
    const QMap<QString, QPair<QString, QString>> esperadas = {
        {"A1", {"s", "Código"}}, {"B1", {"s", "Clave"}}, {"C1", {"s", "Nombre"}}, {"D1", {"s", "Oculta"}},
        {"E1", {"s", "Superficie"}},
        {"A2", {"s", "0001"}}, {"B2", {"s", "XA"}}, {"D2", {"s", "ZZOCULTA"}}, {"E2", {"n", "12.5"}},
        {"A4", {"s", "0003"}}, {"E4", {"s", "12/05"}},
    };
    for (auto it = esperadas.begin(); it != esperadas.end(); ++it)
        EXPECT_EQ(c.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_FALSE(c.contains("A5"));
}

TEST_F(ListasTest, ListaAExcelCodigosYNumeros)
{
    auto l = std::make_unique<QTreeWidget>();
    l->setHeaderLabels({"Item", "Valor"});
    const QList<QPair<QString, QPair<QString, QString>>> casos = {
        {"0001", {"s", "0001"}}, {"-007", {"s", "-007"}}, {"0", {"n", "0"}}, {"0,25", {"n", "0.25"}},
        {"-3", {"n", "-3"}}, {"12,3", {"n", "12.3"}}, {"1e5", {"s", "1e5"}}, {"abc", {"s", "abc"}},
        {"150", {"n", "150"}},
    };
    for (const auto& caso : casos) new QTreeWidgetItem(l.get(), {"x", caso.first});
    mdlStdModulo::FijaAbridorDocumentos([](const QUrl&) { return true; });
    ui::GuionUI guion;
    guion.Espera("Guardar", "", entorno.Ruta("codigos.xlsx"));
    const auto c = CeldasXlsx(mdlStdModulo::ListaAExcel(l.get()));
    for (int i = 0; i < casos.size(); ++i)
        EXPECT_EQ(c.value(QString("B%1").arg(i + 2)), casos[i].second) << casos[i].first.toStdString();
}

TEST_F(ListasTest, ListaAExcelSinProgramaAvisaYGuardaElArchivo)
{
    auto lista = Lista(true);
    mdlStdModulo::FijaAbridorDocumentos([](const QUrl&) { return false; });
    ui::GuionUI guion;
    guion.Espera("Guardar", "", entorno.Ruta("sin programa.xlsx"));
    guion.MsgBox("No se ha podido abrir la hoja de cálculo");
    const QString ruta = mdlStdModulo::ListaAExcel(lista.get());
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    ASSERT_EQ(guion.Mostrados().size(), 2);
    EXPECT_TRUE(guion.Mostrados()[1].texto.contains(ruta));
    EXPECT_EQ(guion.Mostrados()[1].estilo & 0x70, int(ui::vbExclamation));
    EXPECT_TRUE(QFile::exists(ruta));
}
