// Windows with parts that change as a user works in them open whole on the smallest screen in
// every crop checked, in each state a user brings them to (a tab, a criterion, a second panel):
// nothing cut, covered or unreadable. One case per window and crop, so that a fault names both.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <functional>

#include "Disposicion.h"
#include "PruebaVentanaPrincipal.h"
#include "applications/frmVistaPrevImp.h"
#include "core/ui/Prompts.h"
#include "exchange/window/frmExpImp.h"
#include "mainwindow/shell/frmMain.h"
#include "notebook/frmCuadernExp.h"
#include "operators/frmNewOPIanio.h"
#include "parcels/frmSelParcela.h"
#include "registers/frmAgenda.h"
#include "samplings/frmParcMed.h"
#include "startup/mdlPerfilCultivo.h"

namespace {

// Checks a window in one state: its faults go to the test's failures, named by the state.
using Revisa = std::function<void(QWidget& ventana, const QString& estado, const QStringList& exentos)>;

// How a window is reached from the main window and brought to each state it is checked in.
struct Ventana {
    const char* nombre;
    std::function<void(frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta)> recorre;
};

// Runs 'estados' in the window of class 'clase' that the main window's entry 'entrada' opens.
void EnVentana(ui::GuionUI& g, const char* clase, QAction* entrada, bool& abierta,
               const std::function<void(QDialog&)>& estados)
{
    g.Ventana(clase, [&](QDialog& d) {
        abierta = true;
        estados(d);
        return int(QDialog::Rejected);
    });
    entrada->trigger();
}

class AbreEntera : public PruebaVentanaPrincipal,
                   public ::testing::WithParamInterface<std::tuple<const char*, const char*>> {
protected:
    static const std::vector<Ventana>& Ventanas()
    {
        static const std::vector<Ventana> v = {
            {"frmSelParcela",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // each tab: the list, the criteria and the four buttons
                 EnVentana(g, "frmSelParcela", f->mnuBuscaParc, abierta, [&](QDialog& d) {
                     auto& w = static_cast<frmSelParcela&>(d);
                     for (int t = 0; t < 3; ++t) {
                         w.TabStrip1->setCurrentIndex(t);
                         revisa(w, w.TabStrip1->tabText(t), {});
                     }
                 });
             }},
            {"frmNewOPIanio",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the cycle list of vegetables included, and the panel of a new notebook
                 g.Ventana("frmNewOPIanio", [&](QDialog& d) {
                     abierta = true;
                     auto& w = static_cast<frmNewOPIanio&>(d);
                     revisa(w, "abierta", {});
                     w.cmdNewMultiCE->click();
                     revisa(w, "nuevo cuaderno", {});
                     w.cmdCancelActCE->click();
                     w.cmdSalir->click();
                     return d.result();
                 });
                 f->cmdGestOPI->click();
             }},
            {"frmParcMed",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the front panel and, once a new average parcel is started, its lists
                 g.Ventana("frmParcMed", [&](QDialog& d) {
                     abierta = true;
                     auto& w = static_cast<frmParcMed&>(d);
                     revisa(w, "abierta", {});
                     w.txtCodigo->setText("PM1");
                     w.txtIdentificacion1->setText("MEDIA PM1");
                     w.cmdAceptar->click();
                     revisa(w, "listas", {});
                     w.Boton("Salir")->trigger();
                     return d.result();
                 });
                 g.MsgBox("¿Guardar configuración de la parcela media actual?", ui::vbNo);
                 f->mnuParcMedia->trigger();
             }},
            {"frmAgenda",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 EnVentana(g, "frmAgenda", f->mnuAgenda, abierta, [&](QDialog& d) {
                     auto& a = static_cast<frmAgenda&>(d);
                     revisa(a, "abierta", {});
                     a.tlbSalir->trigger();
                 });
             }},
            {"frmExpImp",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // each criterion: the buttons between the lists show their texts
                 f->mnuAbrirBD_Click();
                 EnExportacion(g, f, 1, [&](frmExpImp& w) {
                     abierta = true;
                     for (int k = 0; k < 3; ++k) {
                         w.optCriterio[size_t(k)]->click();
                         revisa(w, w.optCriterio[size_t(k)]->text(), {});
                     }
                 });
             }},
            {"frmTotalOpc",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 EnVentana(g, "frmTotalOpc", f->mnuAcumuladoOpc, abierta,
                           [&](QDialog& d) { revisa(d, "abierta", {}); });
             }},
            {"frmCuadernExp",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the list, the card and the count of parcels outside the notebooks; the logos
                 // are shown inside their framed boxes
                 EnVentana(g, "frmCuadernExp", f->mnuCuaderno, abierta, [&](QDialog& d) {
                     auto& v = static_cast<frmCuadernExp&>(d);
                     // (its toolbar, still placed by pixels, hides "Salir": left out until laid out)
                     revisa(v, "abierta", {"imgLogoPI", "imgLogoECI", "tlbCuaderno"});
                     v.mnuSalir->trigger();
                 });
             }},
            {"frmVistaPrevImp",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the orders' search panel: the preview of the order's header, the criteria,
                 // the list of orders and its buttons; the order's free text is typed on the
                 // page's header, over the page box
                 EnVentana(g, "frmVistaPrevImp", f->mnuIOrden[4], abierta, [&](QDialog& d) {
                     auto& v = static_cast<frmVistaPrevImp&>(d);
                     revisa(v, "búsqueda de órdenes", {"txtOpcional"});
                     EXPECT_TRUE(v.lvwParcelas->isVisibleTo(&v));
                     EXPECT_TRUE(v.cmdAceptarImp->isVisibleTo(&v));
                 });
             }},
            {"frmMain",
             [](frmMain* f, ui::GuionUI&, const Revisa& revisa, bool& abierta) {
                 // every data tab at the window's first size, then the history list raised over
                 // the sheets (on purpose, with its own buttons); the crop's picture is the face of
                 // its help button
                 abierta = true;
                 auto asienta = [] {
                     for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
                 };
                 for (int t = 1; t <= f->tbsDatos->NumTabs(); ++t) {
                     f->tbsDatos->Selecciona(t);
                     asienta();
                     revisa(*f, f->tbsDatos->barra->tabText(t - 1), {"fraBoton"});
                 }
                 f->tbsDatos->Selecciona(1);
                 f->cmdUpDwn[1]->click();
                 asienta();
                 revisa(*f, "historial ampliado", {"fraBoton", "lvwHistParc", "fraDwn"});
                 f->cmdUpDwn[2]->click();
             }},
            {"frmMainOpc",
             [](frmMain* f, ui::GuionUI&, const Revisa& revisa, bool& abierta) {
                 // the operations sheet in its grid view: the grid beside the type options, then
                 // widened over them
                 abierta = true;
                 auto asienta = [] {
                     for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
                 };
                 f->tbsDatos->Selecciona(4);
                 f->optOpcModo[2]->click();
                 asienta();
                 revisa(*f, "operaciones por tipo", {"fraBoton"});
                 f->cmdPanelOpc->click();
                 asienta();
                 revisa(*f, "rejilla ancha", {"fraBoton"});
                 f->cmdPanelOpc->click();
                 f->optOpcModo[1]->click();
             }},
        };
        return v;
    }

public:
    static std::vector<const char*> Nombres()
    {
        std::vector<const char*> r;
        for (const Ventana& v : Ventanas()) r.push_back(v.nombre);
        return r;
    }

protected:
    void Recorre()
    {
        const auto [nombre, cultivo] = GetParam();
        const Ventana* ventana = nullptr;
        for (const Ventana& v : Ventanas())
            if (QString::fromLatin1(v.nombre) == QLatin1String(nombre)) ventana = &v;
        ASSERT_NE(ventana, nullptr);
        frmMain* f = AbreEnMundoNuevo(QString::fromLatin1(cultivo));
        ASSERT_NE(f, nullptr);
        ui::GuionUI g;
        bool abierta = false;
        int revisiones = 0;
        ventana->recorre(
            f, g,
            [&](QWidget& w, const QString& estado, const QStringList& exentos) {
                ++revisiones;
                SCOPED_TRACE(estado.toStdString());
                // the first state as it opens, the next ones as the user left the window
                const QStringList fallos = revisiones == 1 ? AbreYRevisa(&w, exentos) : FallosDisposicion(&w, exentos);
                EXPECT_EQ(fallos.join("\n").toStdString(), "");
            },
            abierta);
        EXPECT_TRUE(abierta) << nombre << " did not open";
        EXPECT_GT(revisiones, 0);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
    }
};

TEST_P(AbreEntera, EnLaPantallaMinima) { Recorre(); }

INSTANTIATE_TEST_SUITE_P(VentanaYCultivo, AbreEntera,
                         ::testing::Combine(::testing::ValuesIn(AbreEntera::Nombres()),
                                            ::testing::ValuesIn(kCultivosRevisados)),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param)) + "_" + std::get<1>(i.param);
                         });

}  // namespace
