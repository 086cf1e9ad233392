// Windows with parts that change as a user works in them open whole on the smallest screen in
// every crop checked, in each state a user brings them to (a tab, a criterion, a second panel):
// nothing cut, covered or unreadable. One case per window and crop, so that a fault names both.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTabBar>
#include <QTreeWidget>
#include <functional>

#include "Disposicion.h"
#include "Legibilidad.h"
#include "PruebaVentanaPrincipal.h"
#include "applications/clProducto.h"
#include "applications/frmNewAProd.h"
#include "applications/frmNewAplic2.h"
#include "applications/frmVistaPrevImp.h"
#include "lists/frmOpenList.h"
#include "parcels/frmCodigo.h"
#include "parcels/frmNueva.h"
#include "startup/frmPrefs.h"
#include "charts/window/frmGraficas.h"
#include "charts/dialogs/frmCurva.h"
#include "charts/dialogs/frmGOpc.h"
#include "charts/dialogs/frmGPrefs.h"
#include "charts/dialogs/frmPreImp.h"
#include "charts/graf2/frmGraf2.h"
#include "charts/graf2/frmGraf2Prop.h"
#include "core/mdlCampania.h"
#include "core/mdlStdModulo.h"
#include "core/print/Impresoras.h"
#include "reports/frmResumen.h"
#include "climate/frmHojaClima.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "exchange/window/frmExpImp.h"
#include "exchange/window/frmImportW.h"
#include "mainwindow/shell/frmMain.h"
#include "notebook/frmCuadernExp.h"
#include "notebook/print/fraOpImpCuaderno.h"
#include "operators/frmNewOPIanio.h"
#include "parcels/frmSelParcela.h"
#include "registers/frmAgenda.h"
#include "registers/frmMaquinaria.h"
#include "registers/frmPlanos.h"
#include "reports/print/frmImpDParcelas.h"
#include "samplings/frmConvUI.h"
#include "samplings/frmFichaRes.h"
#include "samplings/frmParcMed.h"
#include "startup/mdlPerfilCultivo.h"
#include "operators/frmNewCE.h"
#include "operators/frmNewMultiParc2.h"
#include "reports/print/frmImprSp.h"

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

// Checks, as it opens, the dialog of class 'clase' that 'entra' opens from the window of class
// 'ventana' that 'abre' opens from the main window.
void EnDialogo(ui::GuionUI& g, const char* ventana, const char* clase, const Revisa& revisa, bool& abierta,
               const std::function<void()>& abre, const std::function<void(QDialog&)>& entra)
{
    g.Ventana(ventana, [&](QDialog& v) {
        g.Ventana(clase, [&](QDialog& d) {
            abierta = true;
            revisa(d, "abierta", {});
            return int(QDialog::Rejected);
        });
        entra(v);
        return int(QDialog::Rejected);
    });
    abre();
}

// Runs 'dentro' in the curve chart window opened from the main window's menu.
void EnGraficas(frmMain* f, ui::GuionUI& g, const std::function<void(frmGraficas&)>& dentro)
{
    g.Ventana("frmGraficas", [&](QDialog& d) {
        dentro(static_cast<frmGraficas&>(d));
        return int(QDialog::Rejected);
    });
    f->mnuGraficas->trigger();
}

// Checks each state 'estados' brings the dialog of class 'clase' to, as 'entra' opens it.
void CadaEstado(ui::GuionUI& g, const char* clase, bool& abierta, const std::function<void()>& entra,
                const std::function<void(QDialog&)>& estados)
{
    g.Ventana(clase, [&](QDialog& d) {
        abierta = true;
        estados(d);
        return int(QDialog::Rejected);
    });
    entra();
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
                     // each notebook's holder and technical service show whole, and the
                     // longest technical service's company the examples hold at the window's
                     // least size
                     for (int i = 0; i < w.lvwCExplot->topLevelItemCount(); ++i) {
                         w.lvwCExplot_ItemClick(w.lvwCExplot->topLevelItem(i));
                         QCoreApplication::processEvents();
                         EXPECT_EQ(CajasCortadas(w.fraCE).join("\n").toStdString(), "");
                     }
                     w.txtDCE[6]->setText("Servicios Agronómicos del Sur, S.L.");
                     w.resize(w.minimumSize());
                     QCoreApplication::processEvents();
                     EXPECT_EQ(CajasCortadas(w.fraCE).join("\n").toStdString(), "");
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
                 // inside their framed boxes; then each print panel and preview in the working
                 // area's place: the window keeps to the screen, the list of sheets scrolls, a
                 // sheet shows whole across, and the window is as before once they close
                 EnVentana(g, "frmCuadernExp", f->mnuCuaderno, abierta, [&](QDialog& d) {
                     auto& v = static_cast<frmCuadernExp&>(d);
                     fraOpImpCuaderno& p = *v.panelImp;
                     revisa(v, "abierta", {});
                     g.AceptaMensajes(ui::vbYes);   // the checks before printing go on
                     Impresoras::SinImpresoras(false);
                     ASSERT_TRUE(Impresoras::Elige("PDF"));
                     v.BotonToolbar("PrevPort")->trigger();
                     if (p.VistaPortadaVisible()) {
                         revisa(v, "vista previa de la portada", {});
                         p.cmdClosePrevPort->click();
                     }
                     v.BotonToolbar("ImpPrev")->trigger();
                     if (p.OpcionesVisibles()) {
                         revisa(v, "opciones de vista previa", {});
                         for (size_t i = 1; i < p.optFicha.size(); ++i) {
                             if (!p.optFicha[i]->isEnabled()) continue;
                             p.optFicha[i]->click();
                             p.cmdPrevImp->click();
                             if (!p.VistaFichasVisible()) continue;
                             revisa(v, "vista previa " + p.optFicha[i]->text(), {});
                             p.cmdCerrarPrv->click();
                         }
                         p.cmdOpImpSalir->click();
                         revisa(v, "vista previa cerrada", {});
                     }
                     v.BotonToolbar("Imprimir")->trigger();
                     if (p.OpcionesVisibles()) {
                         revisa(v, "opciones de impresión", {});
                         p.cmdOpImpSalir->click();
                         revisa(v, "opciones de impresión cerradas", {});
                     }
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
                     revisa(v, "búsqueda de órdenes", {});
                     EXPECT_TRUE(v.lvwParcelas->isVisibleTo(&v));
                     EXPECT_TRUE(v.cmdAceptarImp->isVisibleTo(&v));
                 });
             }},
            {"frmPlanos",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the notebooks and their grid of plans, the new-plan panel in the list's place
                 EnVentana(g, "frmPlanos", f->mnuPlanos, abierta, [&](QDialog& d) {
                     auto& v = static_cast<frmPlanos&>(d);
                     revisa(v, "abierta", {});
                     v.mnuNuevo->trigger();
                     revisa(v, "nuevo plano", {});
                     v.cmdCancelarNew->click();
                 });
             }},
            {"frmMaquinariaNew",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // a new machine's card, from the machinery window
                 g.Ventana("frmMaquinariaNew", [&](QDialog& d) {
                     abierta = true;
                     revisa(d, "ficha nueva", {});
                     return int(QDialog::Rejected);
                 });
                 g.Ventana("frmMaquinaria", [&](QDialog& d) {
                     static_cast<frmMaquinaria&>(d).cmdNewMaquina->click();
                     return int(QDialog::Rejected);
                 });
                 f->mnuMaquinaria->trigger();
             }},
            {"frmImpDParcelas",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the parcels found listed with their data, and the choice of data in the list's place
                 g.Ventana("frmSelParcela", [&](QDialog& d) {
                     static_cast<frmSelParcela&>(d).cmdImprimir->click();
                     return 1;
                 });
                 g.Ventana("frmImpDParcelas", [&](QDialog& d) {
                     abierta = true;
                     auto& v = static_cast<frmImpDParcelas&>(d);
                     revisa(v, "lista", {});
                     v.cmdSelDatos->click();
                     revisa(v, "selección de datos", {});
                     // every datum's box shows without scrolling where the screen has room
                     EXPECT_EQ(PanelesQueCaben(&v, false).join("\n").toStdString(), "");
                     v.cmdCancelSel->click();
                     return int(QDialog::Rejected);
                 });
                 f->mnuImpDatos_Click();
             }},
            {"frmImprOPC",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the operations grid copied for printing, with its column choice
                 f->tbsDatos->Selecciona(4);   // "Operaciones"
                 g.Ventana("frmImprOPC", [&](QDialog& d) {
                     abierta = true;
                     revisa(d, "abierta", {});
                     return int(QDialog::Rejected);
                 });
                 f->mnuImpDatos_Click();
             }},
            {"frmNewAProd",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // a product against pests and a foliar fertiliser, from the card of the
                 // application shown in the applications sheet
                 f->tbsDatos->Selecciona(3);   // "Aplicaciones"
                 g.Ventana("frmNewAProd", [&](QDialog& d) {
                     abierta = true;
                     auto& p = static_cast<frmNewAProd&>(d);
                     revisa(p, p.pProducto ? p.pProducto->pTipoMuest : QString(), {});
                     p.cmdSalir[0]->click();
                     return 0;
                 });
                 g.Ventana("frmNewAplic2", [&](QDialog& d) {
                     auto& c = static_cast<frmNewAplic2&>(d);
                     c.Boton("NewF1")->trigger();
                     c.Boton("NewA")->trigger();
                     c.cmdSalir[0]->click();
                     return 0;
                 });
                 PruebaVentanaPrincipal::AbreFichaAplicacion(f, g);
             }},
            {"frmNewAplic2",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the card of the application shown in the applications sheet
                 f->tbsDatos->Selecciona(3);   // "Aplicaciones"
                 g.Ventana("frmNewAplic2", [&](QDialog& d) {
                     abierta = true;
                     auto& c = static_cast<frmNewAplic2&>(d);
                     revisa(c, "ficha", {});
                     // the products' headings read whole
                     EXPECT_EQ(CabecerasCortadas(c.lvwProductos).join("\n").toStdString(), "");
                     c.cmdSalir[0]->click();
                     return 0;
                 });
                 PruebaVentanaPrincipal::AbreFichaAplicacion(f, g);
             }},
            {"frmFichaRes",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the summary card of the parcel shown: header, date controls and lines
                 g.Ventana("frmFichaRes", [&](QDialog& d) {
                     abierta = true;
                     revisa(d, "abierta", {});
                     static_cast<frmFichaRes&>(d).cmdSalir_Click();
                     return 0;
                 });
                 f->cmdFichaRes[1]->click();
             }},
            {"frmConvUI",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // every conversion: those that need a valence and a molecular weight show them
                 EnVentana(g, "frmConvUI", f->mnuConvUI, abierta, [&](QDialog& d) {
                     auto& w = static_cast<frmConvUI&>(d);
                     for (int k = 0; k < w.cmbConvers->count(); ++k) {
                         w.cmbConvers->setCurrentIndex(k);
                         emit w.cmbConvers->activated(k);
                         revisa(w, w.cmbConvers->currentText(), {});
                     }
                 });
             }},
            {"frmExpImp_impresion",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the print band of the sampling cards: the period, its options and commands
                 EnVentana(g, "frmExpImp", f->mnuImprimir[2], abierta,
                           [&](QDialog& d) { revisa(d, "banda de impresión", {}); });
             }},
            {"frmOpenList",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // each tab, the frame of a new value and the exchange frame
                 EnVentana(g, "frmOpenList", f->mnuEditListas, abierta, [&](QDialog& d) {
                     auto& w = static_cast<frmOpenList&>(d);
                     for (int t = 0; t < w.TabStrip1->count(); ++t) {
                         if (!w.TabStrip1->isTabVisible(t)) continue;
                         emit w.TabStrip1->tabBarClicked(t);
                         revisa(w, w.TabStrip1->tabText(t), {});
                     }
                     emit w.TabStrip1->tabBarClicked(0);
                     w.cmdNuevo->click();
                     revisa(w, "nuevo valor", {});
                     w.cmdCancelarStd->click();
                     w.cmdExp->click();
                     revisa(w, "exportar", {});
                     w.cmdCancelarEI->click();
                     // a trade product edited: the tab strip, the list and its headings locked
                     // while the product's panel shows read as every locked text does
                     emit w.TabStrip1->tabBarClicked(3);   // "Productos Comerciales"
                     w.SeleccionaFila(0);
                     w.cmdEditar->click();
                     EXPECT_FALSE(w.TabStrip1->isEnabled());
                     revisa(w, "editando un producto", {});
                     w.cmdCancelarP->click();
                 });
             }},
            {"frmPrefs",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 EnVentana(g, "frmPrefs", f->mnuTools, abierta, [&](QDialog& d) {
                     auto& w = static_cast<frmPrefs&>(d);
                     for (int t = 0; t < w.TabPrefs->count(); ++t) {
                         w.TabPrefs->setCurrentIndex(t);
                         revisa(w, w.TabPrefs->tabText(t), {});
                     }
                 });
             }},
            {"frmCodigo",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the land-register code and the free code
                 EnVentana(g, "frmCodigo", f->mnuReCodifica, abierta, [&](QDialog& d) {
                     auto& w = static_cast<frmCodigo&>(d);
                     w.optModoCodigo[1]->click();
                     revisa(w, "recinto sigpac", {});
                     w.optModoCodigo[2]->click();
                     revisa(w, "otro código", {});
                 });
             }},
            {"frmNueva",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 EnVentana(g, "frmNueva", f->mnuNuevaParcAnio, abierta, [&](QDialog& d) { revisa(d, "datos", {}); });
             }},
            {"frmGraficas",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the selectors of each data type; every toolbar entry shows, "Salir" and
                 // "Sólo marcadas" included (the header box lies under the selection on purpose)
                 EnVentana(g, "frmGraficas", f->mnuGraficas, abierta, [&](QDialog& d) {
                     auto& w = static_cast<frmGraficas&>(d);
                     for (int t = 1; t <= 4; ++t) {
                         w.optTipo_Click(t);
                         revisa(w, w.cmbTipoDatos->currentText(), {"pctTitulo", "pctFondo"});
                     }
                 });
             }},
            {"frmMeses",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the months of the campaign with their start and end options
                 EnDialogo(g, "frmGraficas", "frmMeses", revisa, abierta, [&] { f->mnuGraficas->trigger(); },
                           [](QDialog& d) { static_cast<frmGraficas&>(d).mnuMeses->trigger(); });
             }},
            {"frmCabecera",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the chart's header over its editing line
                 EnDialogo(g, "frmGraficas", "frmCabecera", revisa, abierta, [&] { f->mnuGraficas->trigger(); },
                           [](QDialog& d) { static_cast<frmGraficas&>(d).mnuCabecera->trigger(); });
             }},
            {"frmNewOPI",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // a new operator
                 EnDialogo(g, "frmNewOPIanio", "frmNewOPI", revisa, abierta, [&] { f->cmdGestOPI->click(); },
                           [](QDialog& d) { static_cast<frmNewOPIanio&>(d).cmdNewOPI[1]->click(); });
             }},
            {"frmNewOPIanio2",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the campaign of the chosen operator
                 EnDialogo(g, "frmNewOPIanio", "frmNewOPIanio2", revisa, abierta, [&] { f->cmdGestOPI->click(); },
                           [](QDialog& d) { static_cast<frmNewOPIanio&>(d).cmdEditCampania->click(); });
             }},
            {"frmHojaClima",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the toolbar shows every entry and the link to the download page
                 EnVentana(g, "frmHojaClima", f->mnuEditClima, abierta,
                           [&](QDialog& d) { revisa(d, "abierta", {}); });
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
                     // the sheet shows whole without scrolling where the screen has room
                     EXPECT_EQ(PanelesQueCaben(f).join("\n").toStdString(), "") << t;
                 }
                 // the applications sheet's products: their headings read whole
                 EXPECT_EQ(CabecerasCortadas(f->lvwProductos).join("\n").toStdString(), "");
                 // and their values read whole: the list scrolls sideways rather than cut them
                 f->tbsDatos->Selecciona(3);
                 asienta();
                 {
                     QTreeWidget* l = f->lvwProductos;
                     const int margen = 2 * (l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1);
                     for (int i = 0; i < l->topLevelItemCount(); ++i) {
                         const QTreeWidgetItem* it = l->topLevelItem(i);
                         for (int c = 0; c < l->columnCount(); ++c) {
                             if (l->isColumnHidden(c) || l->columnWidth(c) == 0) continue;
                             const int icono = it->icon(c).isNull() ? 0 : l->iconSize().width() + 4;
                             const int falta = l->fontMetrics().horizontalAdvance(it->text(c)) + icono + margen;
                             EXPECT_GE(l->columnWidth(c), falta) << it->text(c).toStdString();
                         }
                     }
                 }
                 f->tbsDatos->Selecciona(1);
                 f->cmdUpDwn[1]->click();
                 asienta();
                 revisa(*f, "historial ampliado", {"fraBoton", "lvwHistParc", "fraDwn"});
                 f->cmdUpDwn[2]->click();
             }},
            {"frmMainMuestreos",
             [](frmMain* f, ui::GuionUI&, const Revisa& revisa, bool& abierta) {
                 // the samplings sheet of the parcel with samplings of the most types (their
                 // options in bold, the widest), laid out for each type in turn
                 abierta = true;
                 QMap<QStringList, int> tipos;
                 Recordset rs = f->BDDatos.AbreStatic(
                     "SELECT DISTINCT CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, TIPOMUESTREO FROM D_MUESTREOS");
                 for (; !rs.Eof(); rs.MoveNext())
                     ++tipos[{rs[0].toString(), rs[1].toString(), rs[2].toString(), rs[3].toString()}];
                 rs.Close();
                 QStringList parcela;
                 for (auto i = tipos.cbegin(); i != tipos.cend(); ++i)
                     if (parcela.isEmpty() || i.value() > tipos.value(parcela)) parcela = i.key();
                 if (!parcela.isEmpty()) {
                     // province, municipality and campaign as the user picks them, then the parcel
                     f->SeleccionaParcela(0, NombreProvincia(parcela[0]), NombreTermino(parcela[0], parcela[1]),
                                          mdlCampania::NombreCampania(parcela[3]), parcela[2], QString(), QString());
                     for (int i = 0; i < f->cmbParcelas->count(); ++i)
                         if (f->cmbParcelas->itemText(i).contains(parcela[2])) Elige(f->cmbParcelas, i);
                     EXPECT_EQ(f->CodParcela, parcela[2]);
                 }
                 f->tbsDatos->Selecciona(2);
                 for (int t = 1; t <= std::min(mdlVariables::gNumTipos.Muestreo, 24); ++t) {
                     QRadioButton* o = f->optMuestreo[size_t(t)];
                     o->click();
                     for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
                     revisa(*f, o->text() + (o->font().bold() ? " (con muestreos)" : ""), {"fraBoton"});
                     EXPECT_EQ(PanelesQueCaben(f).join("\n").toStdString(), "") << t;
                 }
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
                 asienta();
                 // the rows of each operation type as a record of that type lays them out: they
                 // scroll only where the screen has no room for the window to show them whole
                 for (int k = 1; k <= mdlVariables::gNumTipos.Opc; ++k) {
                     const QString tipo = mdlVariables::gTiposOpc.Valor(0, k);
                     if (tipo.left(4).toUpper() == QLatin1String("TRAT")) continue;
                     f->lblDscOpc->setText(mdlVariables::gTiposOpc.Valor(1, k));
                     f->lblLinkOCB->setVisible(tipo == QLatin1String("SUELTA"));
                     f->CreaFichaOpc(tipo, 1);
                     asienta();
                     revisa(*f, "operación " + tipo, {"fraBoton"});
                     EXPECT_EQ(PanelesQueCaben(f).join("\n").toStdString(), "") << tipo.toStdString();
                 }
             }},
            {"frmNewCE",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // a new notebook's code from the notebooks window, and the new code of the
                 // notebook it shows first
                 EnVentana(g, "frmCuadernExp", f->mnuCuaderno, abierta, [&](QDialog& d) {
                     auto& v = static_cast<frmCuadernExp&>(d);
                     abierta = false;
                     g.Ventana("frmNewCE", [&](QDialog& n) {
                         abierta = true;
                         revisa(n, "nuevo cuaderno", {});
                         return int(QDialog::Rejected);
                     });
                     v.mnuNuevo[1]->trigger();
                     g.Ventana("frmNewCE", [&](QDialog& n) {
                         n.show();
                         revisa(n, "nuevo código", {});
                         return int(QDialog::Rejected);
                     });
                     v.mnuNuevo[2]->trigger();
                     v.mnuSalir->trigger();
                 });
             }},
            {"frmNewMultiParc2",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the new campaign of a group of parcels in each way of searching them, then the
                 // unit of the parcel shown given to others of the campaign
                 g.Ventana("frmNewMultiParc2", [&](QDialog& d) {
                     abierta = true;
                     auto& w = static_cast<frmNewMultiParc2&>(d);
                     for (int i = 1; i <= 3; ++i) {
                         w.optModoBusca[size_t(i)]->click();
                         revisa(w, w.optModoBusca[size_t(i)]->text(), {});
                     }
                     return int(QDialog::Rejected);
                 });
                 f->cmdNewCampParc[2]->click();
                 g.MsgBox("Añadir otras parcelas a esta UHC", ui::vbYes);
                 g.Ventana("frmNewMultiParc2", [&](QDialog& d) {
                     d.show();
                     revisa(d, "dato de las parcelas", {});
                     return int(QDialog::Rejected);
                 });
                 f->AniadeParcelasUHC("UHC 1");
             }},
            {"frmImprSp",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the withdrawals from biological control of the entity of the parcel shown (a
                 // parcel without one is given a long name, as a user would type it)
                 ASSERT_GT(f->txtDParc.size(), size_t(11));
                 if (f->txtDParc[11]->text().trimmed().isEmpty())
                     f->txtDParc[11]->setText("Tratamientos Agrícolas Hermanos Ruiz");
                 EnVentana(g, "frmImprSp", f->mnuBajaLuchaBio, abierta, [&](QDialog& d) { revisa(d, "abierta", {}); });
             }},
            {"frmVistaPrevImp_orden",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // a blank order from the applications sheet's order menu: the page's top with the
                 // free text typed on its header, then its lower part
                 f->tbsDatos->Selecciona(3);   // "Aplicaciones"
                 EnVentana(g, "frmVistaPrevImp", f->mnuIOrden[2], abierta, [&](QDialog& d) {
                     auto& v = static_cast<frmVistaPrevImp&>(d);
                     revisa(v, "orden en blanco", {});
                     v.UpDownH->setValue(0);
                     revisa(v, "parte baja de la página", {});
                 });
             }},
            {"frmVistaPrevImpBusqueda",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the orders' search panel in each criterion and as treatments done; one order
                 // found previewed whole in the header's place, then the list again
                 EnVentana(g, "frmVistaPrevImp", f->mnuIOrden[4], abierta, [&](QDialog& d) {
                     auto& v = static_cast<frmVistaPrevImp&>(d);
                     for (int i = 1; i <= 3; ++i) {
                         v.optModoBusca[i]->click();
                         revisa(v, v.optModoBusca[i]->text(), {});
                     }
                     v.optModo[3]->click();
                     revisa(v, v.optModo[3]->text(), {});
                     if (v.lvwParcelas->topLevelItemCount() == 0) return;
                     v.lvwParcelas->setCurrentItem(v.lvwParcelas->topLevelItem(0));
                     v.cmdVistaPrevImp->click();
                     revisa(v, "orden encontrada", {});
                     v.cmdCerrarVP->click();
                     revisa(v, "de vuelta a la lista", {});
                 });
             }},
            {"frmGPrefs",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // each tab of the chart options, the footer's frame shown
                 EnGraficas(f, g, [&](frmGraficas& v) {
                     CadaEstado(g, "frmGPrefs", abierta, [&] { v.mnuPrefs->trigger(); }, [&](QDialog& d) {
                         auto& w = static_cast<frmGPrefs&>(d);
                         if (!w.chkPrefBoolG[2]->isChecked()) w.chkPrefBoolG[2]->click();
                         for (int t = 0; t < w.TabStrip1->count(); ++t) {
                             w.TabStrip1->setCurrentIndex(t);
                             revisa(w, w.TabStrip1->tabText(t), {});
                         }
                     });
                 });
             }},
            {"frmCurva",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the editor of a line curve from its legend row, and its cumulative options
                 EnGraficas(f, g, [&](frmGraficas& v) {
                     // a line curve as a representation leaves it on the chart
                     v.Curvas[1] = Curva{};
                     v.Curvas[1].Leyend_C = "Temperatura media";
                     v.Curvas[1].Grosor_C = 1;
                     v.Curvas[1].Max_C = 40;
                     v.NumCurvas = 1;
                     CadaEstado(g, "frmCurva", abierta, [&] { v.pctLeyCurv_Click(1); }, [&](QDialog& d) {
                         auto& w = static_cast<frmCurva&>(d);
                         revisa(w, "curva", {});
                         w.optUmbral[1]->click();
                         revisa(w, "acumulada", {});
                     });
                     v.NumCurvas = 0;
                 });
             }},
            {"frmGOpc",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // an operation icon's dialog, its caption over and then under the icon
                 EnGraficas(f, g, [&](frmGraficas& v) {
                     // an icon as a representation of operations leaves it on the chart
                     PonIconoDeTratamiento(v);
                     CadaEstado(g, "frmGOpc", abierta, [&] { v.imgOpc_Click(1); }, [&](QDialog& d) {
                         auto& w = static_cast<frmGOpc&>(d);
                         revisa(w, "texto sobre el icono", {});
                         w.optTexto[2]->click();
                         revisa(w, "texto bajo el icono", {});
                     });
                     v.NumIconos = 0;
                 });
             }},
            {"frmPreImp",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the print preview of the curve chart, the page upright and on its side (the
                 // printable area is drawn over the paper, the paper over its shadow, on purpose)
                 Impresoras::SinImpresoras(false);
                 ASSERT_TRUE(Impresoras::Elige("PDF"));
                 g.MsgBox(mdlStdModulo::LeeLiteral("GRAFMSG01"), ui::vbYes);
                 EnGraficas(f, g, [&](frmGraficas& v) {
                     CadaEstado(g, "frmPreImp", abierta, [&] { v.mnuImprimir->trigger(); }, [&](QDialog& d) {
                         auto& w = static_cast<frmPreImp&>(d);
                         revisa(w, "vertical", {"pctHoja"});
                         w.mnuPagHorizontal->trigger();
                         revisa(w, "horizontal", {"pctHoja"});
                         w.mnuPagVertical->trigger();
                     });
                 });
             }},
            {"frmGraf2",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the chart of the periodic reports' operations, its help panel over the chart
                 EnGraficaDeOperaciones(f, g, [&](frmGraf2& w) {
                     abierta = true;
                     revisa(w, "abierta", {});
                     w.mnuAyuda->trigger();
                     revisa(w, "ayuda", {"fraHelp"});
                 });
             }},
            {"frmGraf2Prop",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // each page of the chart's properties
                 EnGraficaDeOperaciones(f, g, [&](frmGraf2& w) {
                     CadaEstado(g, "frmGraf2Prop", abierta, [&] { w.mnuPropiedades->trigger(); }, [&](QDialog& d) {
                         auto& p = static_cast<frmGraf2Prop&>(d);
                         for (int t = 0; t < p.TabStrip1->count(); ++t) {
                             p.TabStrip1->setCurrentIndex(t);
                             revisa(p, p.TabStrip1->tabText(t), {});
                         }
                     });
                 });
             }},
            {"frmMaquinaria",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // the first machine chosen, then each tab: its inspections and its uses
                 EnVentana(g, "frmMaquinaria", f->mnuMaquinaria, abierta, [&](QDialog& d) {
                     auto& m = static_cast<frmMaquinaria&>(d);
                     if (m.icmbMaquina->count() > 0) {
                         m.icmbMaquina->setCurrentIndex(0);
                         m.icmbMaquina_Click();
                     }
                     for (int t = 0; t < m.tbs1->count(); ++t) {
                         emit m.tbs1->tabBarClicked(t);
                         revisa(m, m.tbs1->tabText(t), {});
                     }
                 });
             }},
            {"frmImportW",
             [](frmMain* f, ui::GuionUI& g, const Revisa& revisa, bool& abierta) {
                 // as it opens, then with a copy of the open database chosen as the source: its
                 // long path and its parcel-campaigns listed
                 const QString origen = QFileInfo(f->BDDatos.Ruta()).absolutePath() +
                                        "/Copia de la base de datos de la explotación para importar.mdb";
                 QFile::remove(origen);
                 ASSERT_TRUE(QFile::copy(f->BDDatos.Ruta(), origen));
                 EnVentana(g, "frmImportW", f->mnuImportar, abierta, [&](QDialog& d) {
                     auto& w = static_cast<frmImportW&>(d);
                     revisa(w, "abierta", {});
                     g.Espera("Abrir", "Base Datos Ulvera", origen);
                     w.cmdFichero->click();
                     EXPECT_GT(w.lstParcelas->count(), 0);
                     revisa(w, "fuente elegida", {});
                 });
             }},
            {"frmMainAnalisis",
             [](frmMain* f, ui::GuionUI&, const Revisa& revisa, bool& abierta) {
                 // the analyses sheet laid out for every analysis type of the crop, as a record of
                 // that type shows it (the nematode analysis defined in the crop's own database)
                 abierta = true;
                 f->tbsDatos->Selecciona(5);
                 for (int k = 1; k <= mdlVariables::gTiposAnalisis.UltimaFila(); ++k) {
                     const QString tipo = mdlVariables::gTiposAnalisis.Valor(0, k);
                     f->lblDscAnalisis->setText(mdlVariables::gTiposAnalisis.Valor(1, k));
                     f->CreaFichaAnalisis(tipo);
                     for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
                     revisa(*f, "análisis " + tipo, {"fraBoton"});
                 }
             }},
        };
        return v;
    }

    // The chart of the periodic reports' operations (every parcel of the campaign, the first
    // operation type that has operations in it), opened from the main window's menu.
    static void EnGraficaDeOperaciones(frmMain* f, ui::GuionUI& g, const std::function<void(frmGraf2&)>& dentro)
    {
        g.Ventana("frmResumen", [&](QDialog& d) {
            auto& v = static_cast<frmResumen&>(d);
            CalculaOperacionesDeLaRegion(v);
            // the reports' headings read whole
            EXPECT_EQ(CabecerasCortadas(v.lvwDatos[1]).join("\n").toStdString(), "");
            g.Ventana("frmGraf2", [&](QDialog& w) {
                dentro(static_cast<frmGraf2&>(w));
                return int(QDialog::Rejected);
            });
            v.cmdGraf->click();
            return int(QDialog::Rejected);
        });
        f->mnuResumenes->trigger();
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

namespace {

// The periodic reports opened from the main window on each example, each tab computed over the
// whole campaign of the region (the plant-protection one, which reports on a group of parcels,
// over a group of every parcel of the campaign, for each kind of object): the values of its list
// read whole, the list scrolling sideways rather than cut a pest's name or a datum's.
class InformesEnteros : public PruebaVentanaPrincipal, public ::testing::WithParamInterface<const char*> {};

TEST_P(InformesEnteros, CadaPestaniaConSusValoresEnteros)
{
    frmMain* f = AbreEnMundoNuevo(QString::fromLatin1(GetParam()));
    ASSERT_NE(f, nullptr);
    const QString anio = QString::number(f->Anio);
    f->BDDatos.Ejecutar("INSERT INTO B_MEDIAS2 (CODMEDIA, DESCMEDIA, CODPROVINCIA, ANIO) VALUES ('GT', 'Todas', '-1', " +
                        anio + ")");
    f->BDDatos.Ejecutar("INSERT INTO X_MEDIAS2 (CODMEDIA, CODIGOPT, ANIO) SELECT 'GT', CODIGOPT, ANIO FROM D_PARCELAS "
                        "WHERE ANIO = " + anio);
    ui::GuionUI g;
    g.AceptaMensajes();
    int llenas = 0, objetos = 0;
    g.Ventana("frmResumen", [&](QDialog& d) {
        auto& v = static_cast<frmResumen&>(d);
        v.optCriterio[1]->setChecked(true);
        v.optCriterio_Click(1);
        Elige(v.cmbProvincias, v.cmbProvincias->findText(" ~ REGIONAL"));
        v.mnuAnio->trigger();   // the whole campaign
        // the list of the tab shown, computed as 'calcula' does, reads whole
        const auto revisa = [&](int t, const std::string& caso, const std::function<void()>& calcula) {
            SCOPED_TRACE(caso);
            v.tbs1->setCurrentIndex(t - 1);
            calcula();
            QCoreApplication::processEvents();
            if (v.lvwDatos[size_t(t)]->topLevelItemCount() > 0) ++llenas;
            EXPECT_EQ(ValoresDeListaCortados(&v).join("\n").toStdString(), "");
        };
        revisa(1, "sampling data", [&] { v.Boton("Calcular")->trigger(); });
        revisa(2, "operations", [&] {
            for (int i = 0; i < v.cmbOpc->count() && v.lvwDatos[2]->topLevelItemCount() == 0; ++i) {
                Elige(v.cmbOpc, i);
                v.Boton("Calcular")->trigger();
            }
        });
        for (int k = 0; k < v.cmbTipoProd->count(); ++k) {
            revisa(3, v.cmbTipoProd->itemText(k).toStdString(), [&] {
                Elige(v.cmbTipoProd, k);
                Elige(v.cmbObjeto, 0);   // every object
                objetos += v.cmbObjeto->count() - 1;
                v.cmdCalcIF->click();
            });
        }
        return int(QDialog::Rejected);
    });
    f->mnuResumenes->trigger();
    EXPECT_GE(llenas, 3);
    EXPECT_GT(objetos, 0);
}

INSTANTIATE_TEST_SUITE_P(Cultivo, InformesEnteros, ::testing::ValuesIn(kCultivosRevisados),
                         [](const auto& i) { return std::string(i.param); });

}  // namespace
