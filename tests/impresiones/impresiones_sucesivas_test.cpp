// Printouts one after another on the shared printer, from the windows a user opens on the
// shipped examples: a printout is the same whatever printed before it (a chart, the sampling
// cards, the field notebook, a chart's page set-up turned to landscape and left unprinted).
// Each one is printed to a PDF alone, on a fresh printer, and again after each earlier job; the
// pages are compared as rendered pictures, and the orientation its printer dialog proposes is
// its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <iterator>

#include "PalabrasPDF.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "TintaPDF.h"
#include "applications/frmVistaPrevImp.h"
#include "charts/dialogs/frmPreImp.h"
#include "charts/window/frmGraficas.h"
#include "core/mdlStdModulo.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/ui/Prompts.h"
#include "exchange/window/frmExpImp.h"
#include "mainwindow/shell/frmMain.h"
#include "notebook/frmCuadernExp.h"
#include "notebook/print/fraOpImpCuaderno.h"
#include "reports/frmResumen.h"

namespace {

// A shipped example on one of its parcels in campaign 2024.
struct Ejemplo {
    int numCultivo;
    const char *cultivo, *prov, *term, *parcela, *nombre;
};
const Ejemplo kHorticolas{10, "Horticolas", "04", "902", "012-00045-01-001", "Inv. Tomate Rama"};
// the sampling cards are printed for the first crops only
const Ejemplo kOlivo{2, "Olivo", "23", "092", "015-00210-01", "Olivar del Camino"};
constexpr int kAnio = 2024;

// What a run of the printer dialog saw: the orientation it proposed (0: no dialog showed).
struct Dialogo {
    int propuesta = 0;
};

// A print job as a user starts it from the main window on the example's parcel; the printer
// dialog (answered with "PDF" and the orientation it proposes) and the file name are the
// fixture's.
struct Trabajo {
    const char* nombre;
    const Ejemplo* ejemplo;
    std::function<void(frmMain*, ui::GuionUI&)> ejecuta;
    bool imprime = true;    // false: ends without printing (a page set-up left)
    int orientacion = 0;    // the orientation the job's dialog proposes (0: it shows none)
};

void EligeTexto(QComboBox* c, const QString& texto)
{
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
}

// The curve chart of labour ("O", "Laboreo y preparación del suelo") represented, and 'mano'
// run on its print preview after "Imprimir" (its question answered "Sí" by the script).
void EnPresentacionDeGrafica(frmMain* f, ui::GuionUI& g, std::function<int(frmPreImp&)> mano)
{
    g.Ventana("frmPreImp", [mano](QDialog& d) { return mano(static_cast<frmPreImp&>(d)); });
    bool abierta = false;
    g.Ventana("frmGraficas", [&](QDialog& d) {
        abierta = true;
        auto& gr = static_cast<frmGraficas&>(d);
        QTest::mouseClick(gr.optTipo[3], Qt::LeftButton);
        EXPECT_EQ(gr.optTipo[3]->text(), "O");
        EligeTexto(gr.cmbOpc, QString::fromUtf8("Laboreo y preparación del suelo"));
        QTest::mouseClick(gr.cmdRepresentar, Qt::LeftButton);
        EXPECT_EQ(gr.NumSeriesOpc, 1);
        gr.mnuImprimir->trigger();
        return 0;
    });
    f->mnuGraficas_Click();
    EXPECT_TRUE(abierta) << "la ventana de gráficas no se abre";
}

// The notebook window from the tools menu, 'mano' run in it.
void EnCuadernos(ui::GuionUI& g, frmMain* f, const std::function<void(frmCuadernExp&)>& mano)
{
    bool abierta = false;
    g.Ventana("frmCuadernExp", [&](QDialog& d) {
        abierta = true;
        mano(static_cast<frmCuadernExp&>(d));
        return 0;
    });
    f->mnuCuaderno->trigger();
    EXPECT_TRUE(abierta) << "la ventana de cuadernos no se abre";
}

// One entry of the order menu with the order window handled by 'mano'.
void EnOrden(ui::GuionUI& g, frmMain* f, int entrada, const std::function<void(frmVistaPrevImp&)>& mano)
{
    f->tbsDatos->Selecciona(3);
    ASSERT_EQ(f->FichaActual, 5);
    ASSERT_GT(f->cmbFechas[5]->count(), 0);
    f->cmbFechas[5]->setCurrentIndex(0);
    emit f->cmbFechas[5]->activated(0);
    bool abierta = false;
    g.Ventana("frmVistaPrevImp", [&](QDialog& d) {
        abierta = true;
        mano(static_cast<frmVistaPrevImp&>(d));
        return int(QDialog::Rejected);
    });
    f->mnuIOrden[size_t(entrada)]->trigger();
    EXPECT_TRUE(abierta) << "la ventana de la orden no se abre";
}

// The main window's helpers the jobs use.
struct Ayudas : PruebaVentanaPrincipal {
    using PruebaVentanaPrincipal::CalculaOperacionesDeLaRegion;
};

const Trabajo kGrafica{"gráfica impresa", &kHorticolas, [](frmMain* f, ui::GuionUI& g) {
                           EnPresentacionDeGrafica(f, g, [](frmPreImp& p) {
                               p.mnuImprimir->trigger();
                               return 1;
                           });
                       }};

const Trabajo kFichas{"fichas de muestreo", &kOlivo, [](frmMain* f, ui::GuionUI& g) {
                          bool abierta = false;
                          g.Ventana("frmExpImp", [&](QDialog& d) {
                              abierta = true;
                              auto& w = static_cast<frmExpImp&>(d);
                              w.optCriterio[0]->click();
                              w.cmdAddTodos->click();
                              EXPECT_GT(w.lstSelecc->count(), 0);
                              w.cmdImprimir->click();
                              return int(QDialog::Rejected);
                          });
                          f->mnuImprimir[1]->trigger();
                          EXPECT_TRUE(abierta) << "la ventana de fichas no se abre";
                      }, true, 1};

const Trabajo kCuaderno{"cuaderno de explotación", &kHorticolas, [](frmMain* f, ui::GuionUI& g) {
                            EnCuadernos(g, f, [](frmCuadernExp& v) {
                                v.BotonToolbar("Imprimir")->trigger();
                                v.panelImp->cmdImp->click();
                                v.panelImp->cmdOpImpSalir->click();
                                v.mnuSalir->trigger();
                            });
                        }, true, 2};

const Trabajo kPresentacionHorizontal{"presentación de gráfica en horizontal, sin imprimir", &kHorticolas,
                                      [](frmMain* f, ui::GuionUI& g) {
                                          EnPresentacionDeGrafica(f, g, [](frmPreImp& p) {
                                              p.Boton("PapelH")->trigger();
                                              EXPECT_TRUE(p.Boton("PapelH")->isChecked());
                                              p.mnuSalir->trigger();
                                              return 0;
                                          });
                                      },
                                      false};

const Trabajo* const kAnteriores[] = {&kGrafica, &kFichas, &kCuaderno, &kPresentacionHorizontal};

const Trabajo kTrabajos[] = {
    {"orden de tratamiento", &kHorticolas,
     [](frmMain* f, ui::GuionUI& g) {
         EnOrden(g, f, 1, [](frmVistaPrevImp& v) { v.mnuImprimir->trigger(); });
     },
     true, 1},
    {"orden en blanco", &kHorticolas,
     [](frmMain* f, ui::GuionUI& g) {
         EnOrden(g, f, 2, [](frmVistaPrevImp& v) { v.mnuImprimir->trigger(); });
     },
     true, 1},
    {"varias órdenes", &kHorticolas,
     [](frmMain* f, ui::GuionUI& g) {
         EnOrden(g, f, 4, [](frmVistaPrevImp& v) {
             v.optModoBusca[3]->click();
             // the orders of the first cycle
             v.cmbCiclo->setCurrentIndex(0);
             emit v.cmbCiclo->activated(0);
             ASSERT_GT(v.lvwParcelas->topLevelItemCount(), 0);
             v.cmdSelParc[1]->click();
             v.cmdAceptarImp->click();
         });
     }},
    kCuaderno,
    {"recintos SIGPAC de la parcela", &kHorticolas,
     [](frmMain* f, ui::GuionUI&) {
         f->mnuRelParcSIG->trigger();
         ASSERT_GT(f->lvwRefParcSIG->topLevelItemCount(), 0);
         f->cmdImprCE->click();
     },
     true, 2},
    {"informe periódico de operaciones", &kHorticolas,
     [](frmMain* f, ui::GuionUI& g) {
         bool abierta = false;
         g.Ventana("frmResumen", [&](QDialog& d) {
             abierta = true;
             auto& v = static_cast<frmResumen&>(d);
             Ayudas::CalculaOperacionesDeLaRegion(v);
             EXPECT_GT(v.lvwDatos[2]->topLevelItemCount(), 0);
             v.mnuImprimir->trigger();
             return 0;
         });
         f->mnuResumenes->trigger();
         EXPECT_TRUE(abierta) << "la ventana de informes no se abre";
     },
     true, 1},
    {"lista de parcelas del cuaderno", &kHorticolas,
     [](frmMain* f, ui::GuionUI& g) {
         EnCuadernos(g, f, [](frmCuadernExp& v) {
             v.cmdImpPAyRec[1]->click();
             v.mnuSalir->trigger();
         });
     },
     true, 1},
};

// The pages of a PDF rendered as pictures (the orientation shows in their sizes).
QList<QImage> Paginas(const QString& pdf)
{
    QList<QImage> r;
    const int n = PaginasPDF(pdf);
    for (int i = 1; i <= n; ++i) r << PaginaPDFComoImagen(pdf, i, 50).convertToFormat(QImage::Format_RGB32);
    return r;
}

// Dots that differ between two pictures of a page, and the first of them.
int Diferencias(const QImage& a, const QImage& b, QPoint* primera)
{
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && n++ == 0 && primera) *primera = QPoint(x, y);
    return n;
}

class ImpresionesSucesivas : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        ASSERT_FALSE(CopiaEjemplo(kHorticolas.cultivo).isEmpty());
        ASSERT_FALSE(CopiaEjemplo(kOlivo.cultivo).isEmpty());
    }
    void TearDown() override
    {
        Impresoras::SinImpresoras(false);
        PruebaVentanaPrincipal::TearDown();
    }

    // The main window of the example on its parcel (the one open when it already shows it).
    frmMain* Ventana(const Ejemplo& e)
    {
        if (frmMain::Instancia() && abierto_ == &e) return frmMain::Instancia();
        if (frmMain::Instancia()) delete frmMain::Instancia();
        abierto_ = nullptr;
        ui::GuionUI g;
        g.AceptaMensajes(ui::vbYes);
        frmMain* f = Abre(e.numCultivo);
        if (!f || !IrA(f, e.prov, e.term, kAnio, e.parcela, e.nombre)) return nullptr;
        abierto_ = &e;
        return f;
    }

    // Runs the job, into the PDF 'pdf' when it prints; the printer dialog is answered with the
    // PDF printer in the orientation it proposes.
    Dialogo Ejecuta(const Trabajo& t, const QString& pdf)
    {
        Dialogo d;
        frmMain* f = Ventana(*t.ejemplo);
        EXPECT_NE(f, nullptr) << "la ventana principal no se abre";
        if (!f) return d;
        ui::GuionUI g;
        g.AceptaMensajes(ui::vbYes);
        g.Ventana("dlgImpresora", [&d](QDialog& dlg) {
            auto& v = static_cast<dlgImpresora&>(dlg);
            d.propuesta = v.optHorizontal->isChecked() ? 2 : 1;
            v.cboImpresoras->setCurrentIndex(v.cboImpresoras->findText("PDF"));
            v.cmdAceptar->click();
            return v.result();
        });
        if (t.imprime) g.Espera("Guardar", "PDF", pdf);
        t.ejecuta(f, g);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
        if (t.imprime) {
            EXPECT_TRUE(QFileInfo(pdf).exists()) << t.nombre << ": no se ha impreso";
        }
        return d;
    }

    // A printer as the program starts with: the PDF one, nothing set on it yet.
    static void ImpresoraNueva()
    {
        Impresoras::SinImpresoras(false);
        ASSERT_TRUE(Impresoras::Elige("PDF"));
    }

    const Ejemplo* abierto_ = nullptr;
    QTemporaryDir dir_;
};

class CadaImpreso : public ImpresionesSucesivas, public ::testing::WithParamInterface<int> {};

// The printout after each earlier job is, page for page, the printout printed alone, and its
// printer dialog proposes its own orientation.
TEST_P(CadaImpreso, EsElMismoTrasCualquierOtroTrabajo)
{
    const Trabajo& t = kTrabajos[GetParam()];
    ImpresoraNueva();
    const QString solo = dir_.filePath("solo.pdf");
    const Dialogo d = Ejecuta(t, solo);
    EXPECT_EQ(d.propuesta, t.orientacion) << "orientación propuesta sin nada impreso antes";
    const QList<QImage> esperadas = Paginas(solo);
    ASSERT_FALSE(esperadas.isEmpty());
    // in the orientation its dialog proposes (the notebook's cover before its sheets is portrait)
    EXPECT_EQ(esperadas.last().width() > esperadas.last().height(), t.orientacion == 2) << "orientación impresa";
    int n = 0;
    for (const Trabajo* antes : kAnteriores) {
        SCOPED_TRACE(std::string("tras ") + antes->nombre);
        ImpresoraNueva();
        Ejecuta(*antes, dir_.filePath(QString("antes%1.pdf").arg(++n)));
        const QString tras = dir_.filePath(QString("tras%1.pdf").arg(n));
        const Dialogo dt = Ejecuta(t, tras);
        EXPECT_EQ(dt.propuesta, t.orientacion) << "orientación propuesta";
        const QList<QImage> paginas = Paginas(tras);
        ASSERT_EQ(paginas.size(), esperadas.size());
        for (qsizetype i = 0; i < paginas.size(); ++i) {
            QPoint primera;
            const int dif = Diferencias(paginas[i], esperadas[i], &primera);
            EXPECT_EQ(dif, 0) << "página " << i + 1 << ": " << (dif < 0 ? "de otro tamaño" : "otros puntos")
                              << " desde (" << primera.x() * 25.4 / 50 << ", " << primera.y() * 25.4 / 50 << ") mm";
        }
    }
}

std::string NombreDelImpreso(const ::testing::TestParamInfo<int>& i)
{
    static const char* const nombres[] = {"OrdenDeTratamiento", "OrdenEnBlanco",  "VariasOrdenes",   "Cuaderno",
                                          "RecintosSIGPAC",     "InformePeriodico", "ListaDeParcelas"};
    return nombres[i.param];
}

INSTANTIATE_TEST_SUITE_P(Impresos, CadaImpreso, ::testing::Range(0, int(std::size(kTrabajos))), NombreDelImpreso);

}  // namespace
