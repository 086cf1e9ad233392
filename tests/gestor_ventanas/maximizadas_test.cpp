// The windows that open maximised fill the screen under a window manager, as the user sees them
// on the smallest screen the program supports: each is opened from the main window as the user
// opens it, shown to openbox on a screen of 1366×768, and its frame must take the screen's whole
// free area. openbox maximises a window so asked whatever title-bar buttons it has (with or
// without Qt::CustomizeWindowHint and a maximise button), so a window that is not maximised here
// was not asked to be, or asks for a largest size smaller than the screen.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <functional>

#include "GestorVentanas.h"
#include "PruebaVentanaPrincipal.h"
#include "charts/window/frmGraficas.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "operators/frmNewOPIanio.h"
#include "reports/frmResumen.h"
#include "startup/mdlPerfilCultivo.h"

namespace {

// How the user reaches a window from the main window of a crop's example: 'abre' does what the
// user does, with 'g' the test's prompt script, once the handler of the window is registered.
struct Maximizada {
    const char* clase;
    const char* cultivo;
    std::function<void(frmMain* f, ui::GuionUI& g)> abre;
};

// 'dentro' runs in the window of class 'clase' that 'abre' opens.
void EnVentanaMaximizada(ui::GuionUI& g, const char* clase, const std::function<void()>& abre,
               const std::function<void(QDialog&)>& dentro)
{
    g.Ventana(clase, [&](QDialog& d) {
        dentro(d);
        return int(QDialog::Rejected);
    });
    abre();
}

class AbreMaximizada : public PruebaVentanaPrincipal, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        if (!BajoGestorDeVentanas()) GTEST_SKIP() << "sólo con un gestor de ventanas (tests/gestor_ventanas/con_gestor.sh)";
    }

    static const std::vector<Maximizada>& Ventanas()
    {
        static const std::vector<Maximizada> v = {
            // the summary card of the parcel shown
            {"frmFichaRes", "Olivo", [](frmMain* f, ui::GuionUI&) { f->cmdFichaRes[1]->click(); }},
            {"frmNewAplic2", "Olivo", PruebaVentanaPrincipal::AbreFichaAplicacion},
            // the orders' search panel of the preview
            {"frmVistaPrevImp", "Olivo", [](frmMain* f, ui::GuionUI&) { f->mnuIOrden[4]->trigger(); }},
            // the copy of the first operation of the parcel shown, with the database unlocked
            {"frmCopiaOpc", "Olivo",
             [](frmMain* f, ui::GuionUI&) {
                 f->mnuAbrirBD_Click();
                 f->tbsDatos->Selecciona(4);   // "Operaciones"
                 if (f->cmbFechas[2]->count() > 0) Elige(f->cmbFechas[2], 0);
                 f->cmdMultOpc->click();
             }},
            {"frmCuadernExp", "Olivo", [](frmMain* f, ui::GuionUI&) { f->mnuCuaderno->trigger(); }},
            {"frmAgenda", "Olivo", [](frmMain* f, ui::GuionUI&) { f->mnuAgenda->trigger(); }},
            {"frmPlanos", "Olivo", [](frmMain* f, ui::GuionUI&) { f->mnuPlanos->trigger(); }},
            {"frmResumen", "Olivo", [](frmMain* f, ui::GuionUI&) { f->mnuResumenes->trigger(); }},
            {"frmImprOPC", "Olivo",
             [](frmMain* f, ui::GuionUI&) {
                 f->tbsDatos->Selecciona(4);   // "Operaciones"
                 f->mnuImpDatos_Click();
             }},
            {"frmGraficas", "Olivo", [](frmMain* f, ui::GuionUI&) { f->mnuGraficas->trigger(); }},
            // the chart's header editor, from the chart window
            {"frmCabecera", "Olivo",
             [](frmMain* f, ui::GuionUI& g) {
                 EnVentanaMaximizada(g, "frmGraficas", [f] { f->mnuGraficas->trigger(); },
                           [](QDialog& d) { static_cast<frmGraficas&>(d).mnuCabecera->trigger(); });
             }},
            // the chart of the periodic reports' operations over every parcel of the region
            {"frmGraf2", "Olivo",
             [](frmMain* f, ui::GuionUI& g) {
                 EnVentanaMaximizada(g, "frmResumen", [f] { f->mnuResumenes->trigger(); }, [](QDialog& d) {
                     auto& v = static_cast<frmResumen&>(d);
                     CalculaOperacionesDeLaRegion(v);
                     v.cmdGraf->click();
                 });
             }},
            {"frmHojaClima", "Olivo", [](frmMain* f, ui::GuionUI&) { f->mnuEditClima->trigger(); }},
            // the exchange window of an export, with the database unlocked
            {"frmExpImp", "Olivo",
             [](frmMain* f, ui::GuionUI&) {
                 f->mnuAbrirBD_Click();
                 // the entry's handler where the crop does not offer the entry
                 if (f->mnuExportar[1]->isVisible()) f->mnuExportar[1]->trigger();
                 else f->mnuExportar_Click(1);
             }},
            {"frmImpDAFE", "Horticolas", [](frmMain* f, ui::GuionUI&) { f->mnuImpDAFE->trigger(); }},
            {"frmOpenList", "Olivo", [](frmMain* f, ui::GuionUI&) { f->mnuEditListas->trigger(); }},
            // the decline summary of the group, from the integrated-production operators' window
            {"frmResDecaim", "Dehesa",
             [](frmMain* f, ui::GuionUI& g) {
                 EnVentanaMaximizada(g, "frmNewOPIanio", [f] { f->cmdGestOPI->click(); },
                           [](QDialog& d) { static_cast<frmNewOPIanio&>(d).cmdDecaimiento->click(); });
             }},
        };
        return v;
    }

public:
    static std::vector<const char*> Clases()
    {
        std::vector<const char*> r;
        for (const Maximizada& m : Ventanas()) r.push_back(m.clase);
        return r;
    }
};

TEST_P(AbreMaximizada, LlenaLaPantalla)
{
    const Maximizada* m = nullptr;
    for (const Maximizada& v : Ventanas())
        if (QLatin1String(v.clase) == QLatin1String(GetParam())) m = &v;
    ASSERT_NE(m, nullptr);
    frmMain* f = AbreEnMundoNuevo(QString::fromLatin1(m->cultivo));
    ASSERT_NE(f, nullptr);
    ui::GuionUI g;
    g.AceptaMensajes(ui::vbNo);   // questions on the way are refused
    bool abierta = false;
    QString falta;
    g.Ventana(m->clase, [&](QDialog& d) {
        abierta = true;
        MuestraAlGestor(&d);
        falta = NoLlenaLaPantalla(&d);
        d.hide();
        return int(QDialog::Rejected);
    });
    m->abre(f, g);
    ASSERT_TRUE(abierta) << m->clase << " no se abrió";
    EXPECT_EQ(falta.toStdString(), "") << m->clase;
}

INSTANTIATE_TEST_SUITE_P(Ventana, AbreMaximizada, ::testing::ValuesIn(AbreMaximizada::Clases()),
                         [](const auto& i) { return std::string(i.param); });

}  // namespace
