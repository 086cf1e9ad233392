// Enter and Esc in every window, as a user presses them: each window is opened from where a
// user opens it (the main window's menu, toolbar or button, or the window that holds the
// entry), on a copy of a crop's example, and shown; each key is pressed where the window put the
// focus at opening, and again after a click on a check box, a list or a text box of the window.
// One table says, for each window, what its description says of the two keys (quoted beside the
// row), which button Enter presses and what Esc does: nothing, close the window, press a button
// of its own or open another window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "PruebaVentanaPrincipal.h"
#include "applications/frmFertiliz.h"
#include "applications/frmNewAplic2.h"
#include "charts/dialogs/frmCurva.h"
#include "charts/dialogs/frmGOpc.h"
#include "charts/graf2/frmGraf2.h"
#include "charts/window/frmGraficas.h"
#include "climate/frmHojaClima.h"
#include "core/mdlStdModulo.h"
#include "core/print/Impresoras.h"
#include "core/print/frmSelDir.h"
#include "exchange/export/frmEmailSend.h"
#include "lists/frmOpenList2.h"
#include "parcels/frmReemplaza.h"
#include "core/ui/GuionRechazo.h"
#include "core/ui/Prompts.h"
#include "exchange/export/frmEmailCnfg.h"
#include "exchange/export/frmeMail.h"
#include "exchange/window/frmExpImp.h"
#include "exchange/window/frmImportW.h"
#include "mainwindow/sheets/frmCalibrePatata.h"
#include "mainwindow/sheets/frmFenologia.h"
#include "mainwindow/sheets/frmIVarRemol.h"
#include "mainwindow/sheets/frmIntroPorcent.h"
#include "mainwindow/shell/frmMain.h"
#include "notebook/frmCuadernExp.h"
#include "operators/frmNewOPIanio.h"
#include "operators/frmNewOPIanio2.h"
#include "parcels/frmNueva.h"
#include "parcels/frmSelParcela.h"
#include "registers/frmMaquinaria.h"
#include "reports/frmResumen.h"
#include "reports/print/frmImpDParcelas.h"
#include "startup/mdlArranque.h"

namespace {

// What a key did: "cierra" when Esc closed the window; else the object name of the button it
// pressed; else the class of the window it opened, or the kind and text of the message or
// dialog it put up; else "cierra" when the window closed, "nada" when it stayed as it was.
const char* const kNada = "nada";
const char* const kCierra = "cierra";
// What a window's description says when it names neither a default nor a cancel button.
const char* const kSinBotones = "no default button, no cancel button";
// A window with no check box, list or text box to click before the second press.
const char* const kSinCasilla = "sin casilla";

// One window: how a user opens it, and what Enter and Esc do in it.
struct Fila {
    const char* clase;
    const char* cultivo;
    const char* dice;    // what the window's description says of its keys, in its own words
    const char* intro;   // the button Enter presses, or kNada
    const char* esc;     // kCierra when Esc closes the window, else the button it presses or what it opens, or kNada
    // Opens the window from the main window; 'dentro' is the entry of the window that holds
    // it, run in that window when there is one ('padre').
    std::function<void(frmMain*, ui::GuionUI&)> abre;
    const char* padre = nullptr;
    std::function<void(QDialog&)> dentro = {};
    // A state of the window the keys are pressed in (a panel shown), named by 'caso'.
    const char* caso = nullptr;
    std::function<void(QDialog&)> estado = {};
    // After a click on a check box, a list or a text box ('clic' names it; else the first one
    // that shows, in that order): what Enter and Esc do there (none: as at opening).
    const char* introTrasClic = nullptr;
    const char* escTrasClic = nullptr;
    const char* clic = nullptr;

    std::string Nombre() const { return caso ? std::string(clase) + "_" + caso : std::string(clase); }
};

// A row whose keys do otherwise after the click than at opening (a button that has the focus at
// opening takes Enter as its own press; a click on a box opens a pick list that Esc closes).
Fila TrasClic(Fila f, const char* intro, const char* esc = nullptr, const char* clic = nullptr)
{
    f.introTrasClic = intro;
    f.escTrasClic = esc;
    f.clic = clic;
    return f;
}

void Procesa()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A window's focus holder (a button out of sight or of a pixel, with no caption) does nothing
// when pressed.
bool GuardaFoco(const QAbstractButton* b)
{
    return b->objectName() == QLatin1String("cmdDummy") ||
           (b->text().isEmpty() && b->icon().isNull() && b->width() <= 2 && b->height() <= 2);
}

bool EsCasilla(const QWidget* w)
{
    if (qobject_cast<const QCheckBox*>(w)) return true;
    if (qobject_cast<const QAbstractItemView*>(w)) return !qobject_cast<const QHeaderView*>(w);
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    return qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w);
}

// The control a user clicks before pressing a key the second time: the one named, else the first
// check box, then list, then text box of the window that shows and takes the focus by a click.
QWidget* Casilla(QDialog& d, const char* nombre)
{
    auto util = [&d](QWidget* w) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != &d || !(w->focusPolicy() & Qt::ClickFocus)) return false;
        if (w->width() <= 2 || w->height() <= 2) return false;
        // the pieces of a drop-down list or a spin box are not boxes of their own
        for (QWidget* p = w->parentWidget(); p && p != &d; p = p->parentWidget())
            if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)) return false;
        return EsCasilla(w);
    };
    if (nombre) {
        // a box named may be one that is only clicked (a read-only box that opens a pick list)
        QWidget* w = d.findChild<QWidget*>(QString::fromLatin1(nombre));
        return w && (util(w) || (qobject_cast<QLineEdit*>(w) && w->isVisible() && w->isEnabled())) ? w : nullptr;
    }
    const QList<QWidget*> todos = d.findChildren<QWidget*>();
    for (int clase = 0; clase < 3; ++clase)
        for (QWidget* w : todos) {
            const bool deLaClase = clase == 0   ? qobject_cast<QCheckBox*>(w) != nullptr
                                   : clase == 1 ? qobject_cast<QAbstractItemView*>(w) != nullptr
                                                : !qobject_cast<QCheckBox*>(w) && !qobject_cast<QAbstractItemView*>(w);
            if (deLaClase && util(w)) return w;
        }
    return nullptr;
}

// A click on the control as a user's: on a list, on its first line (or its middle when empty).
void Clic(QWidget* w)
{
    if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
        QPoint p = v->viewport()->rect().center();
        if (v->model() && v->model()->rowCount(v->rootIndex()) > 0) {
            const QRect r = v->visualRect(v->model()->index(0, 0, v->rootIndex()));
            if (r.isValid() && v->viewport()->rect().contains(r.center())) p = r.center();
        }
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
        return;
    }
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

frmGraficas& Graficas(QDialog& d) { return static_cast<frmGraficas&>(d); }

// The main window's test helpers the openers use.
struct Ayudas : PruebaVentanaPrincipal {
    using PruebaVentanaPrincipal::AbreFichaAplicacion;
    using PruebaVentanaPrincipal::CalculaOperacionesDeLaRegion;
    using PruebaVentanaPrincipal::Elige;
};

const std::vector<Fila>& Tabla()
{
    static const std::vector<Fila> filas = {
        // ---- from the main window
        {"frmSelParcela", "Olivo", R"("Aceptar": button, default (Enter); "Cancelar": button, cancel (Esc))",
         "cmdAceptar", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuBuscaParc->trigger(); }},
        {"frmCodigo", "Olivo", R"("Aceptar": button, default (Enter); "Cancelar": button, cancel (Esc))",
         "cmdAceptar", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             f->mnuAbrirBD_Click();
             f->mnuReCodifica->trigger();
         }},
        {"frmNueva", "Olivo", R"("Siguiente >": button, default (Enter); "Cancelar": button, cancel (Esc))",
         "cmdSiguiente", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             f->mnuAbrirBD_Click();
             f->mnuNuevaParcAnio->trigger();
         }},
        {"frmConvUI", "Olivo",
         R"(the button "Cerrar", which is both the default and the cancel button: )"
         R"(Enter and Esc close the window)",
         "cmdSalir", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuConvUI->trigger(); }},
        // a default button and no cancel button
        {"frmMaquinaria", "Olivo", R"("Cerrar": button, the default button)",
         "cmdCerrar", kNada, [](frmMain* f, ui::GuionUI&) { f->mnuMaquinaria->trigger(); }},
        {"frmImpDAFE", "Horticolas",
         R"("Salir", the Cancel button; "Importar en B.Datos externa", the default button, disabled at start)",
         kNada, kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuImpDAFE->trigger(); }},
        // no default button: the file button, which has the focus at opening, takes Enter; on a
        // check box, the list or a box Enter presses nothing. Its description says nothing of the
        // focus at opening nor of Enter: the focus goes to the first control of the window's focus
        // order, the file button, and a button with the focus takes Enter (Qt's convention for a
        // dialog's buttons, drawn as the default meanwhile)
        TrasClic({"frmImportW", "Olivo", R"("Cancelar" (also run by the Esc key); no default button)", "cmdFichero",
                  kCierra,
                  [](frmMain* f, ui::GuionUI&) {
                      f->mnuAbrirBD_Click();
                      f->mnuImportar->trigger();
                  }},
                 kNada),
        // a source chosen and all its parcels ticked ("Marcar todas las parcelas" leaves the
        // focus on no button); then a click on "Importar Cuadernos Explotación y Agenda"
        TrasClic({"frmImportW", "Olivo", R"("Cancelar" (also run by the Esc key); no default button)", kNada, kCierra,
                  [](frmMain* f, ui::GuionUI& g) {
                      f->mnuAbrirBD_Click();
                      // another database of the crop: a copy of the one open
                      const QString otra = mdlArranque::CarpetaBDDefecto() + "Otra.mdb";
                      QFile::remove(otra);
                      QFile::copy(f->BDDatos.Ruta(), otra);
                      g.Espera("Abrir", "", otra);
                      f->mnuImportar->trigger();
                  },
                  nullptr, {}, "fuente",
                  [](QDialog& d) {
                      auto& v = static_cast<frmImportW&>(d);
                      QTest::mouseClick(v.cmdFichero, Qt::LeftButton);
                      Procesa();
                      QTest::mouseClick(v.cmdSelParc[1], Qt::LeftButton);
                  }},
                 kNada, nullptr, "chkAgendayCE"),
        // the exchange window closes only through its own buttons
        {"frmExpImp", "Olivo", kSinBotones, kNada, kNada,
         [](frmMain* f, ui::GuionUI&) {
             f->mnuAbrirBD_Click();
             f->mnuExportar_Click(1);
         }},
        // ---- from the chart window
        {"frmCabecera", "Olivo", R"("Aceptar" (the default button) and "Cancelar" (the cancel button, Esc))",
         "cmdAceptar", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuGraficas->trigger(); }, "frmGraficas",
         [](QDialog& d) { Graficas(d).mnuCabecera->trigger(); }},
        {"frmGPrefs", "Olivo", R"("Aceptar" (default button), "Cancelar" (cancel button, Esc))",
         "cmdAceptar", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuGraficas->trigger(); }, "frmGraficas",
         [](QDialog& d) { Graficas(d).mnuPrefs->trigger(); }},
        {"frmGOpc", "Olivo", R"("Aceptar" (default button), "Cancelar" (cancel button, Esc))",
         "cmdAceptar", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuGraficas->trigger(); }, "frmGraficas",
         [](QDialog& d) {
             // an operation icon on the chart, edited from the icon
             auto& v = Graficas(d);
             PonIconoDeTratamiento(v);
             v.imgOpc_Click(1);
             v.NumIconos = 0;
         }},
        // ---- from other windows
        {"frmNewCE", "Olivo", R"(the accept button of the mode is the default button; "Cancelar" is the cancel button)",
         "cmdAceptar_1", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuCuaderno->trigger(); }, "frmCuadernExp",
         [](QDialog& d) { static_cast<frmCuadernExp&>(d).mnuNuevo[1]->trigger(); }},
        {"frmClimaEI2", "Olivo", R"("Exportar" (the default button); "Salir" (the cancel button) closes the window)",
         "cmdExportar", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuEditClima->trigger(); },
         "frmHojaClima", [](QDialog& d) { static_cast<frmHojaClima&>(d).mnuExportar->trigger(); }},
        // the card names neither a default nor a cancel button and closes by "Aceptar", "Cancelar"
        // or its close box: Enter and Esc do nothing (its description's words; Esc does not close
        // it as Qt's convention for a dialog would). After a click on a line its pick list opens
        // with the focus: Enter chooses the entry selected ("(Añadir dato a lista)", the first,
        // opens the list editor) and Esc hides the list, as its description says of the list
        TrasClic({"frmMaquinariaNew", "Olivo",
                  R"(buttons "Aceptar" and "Cancelar"; closed by a successful "Aceptar", by "Cancelar" or by its close box)",
                  kNada, kNada, [](frmMain* f, ui::GuionUI&) { f->mnuMaquinaria->trigger(); }, "frmMaquinaria",
                  [](QDialog& d) { static_cast<frmMaquinaria&>(d).cmdNewMaquina->click(); }},
                 "frmOpenList", kNada),
        // the campaign of an ATRIA: no cancel key, Esc only closes the pick list
        TrasClic({"frmNewOPIanio2", "Dehesa", R"(no default button; Esc in the pick list hides the list)",
                  kNada, kNada, [](frmMain* f, ui::GuionUI&) { f->cmdGestOPI->click(); }, "frmNewOPIanio",
                  [](QDialog& d) { static_cast<frmNewOPIanio&>(d).cmdEditCampania->click(); }},
                 nullptr, nullptr, "txtServTecnico_1"),
        // ---- more from the main window
        TrasClic({"frmPrefs", "Olivo", R"("Aceptar" (default), "Cancelar" (cancel))",
                  "cmdAceptar", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuTools->trigger(); }},
                 kSinCasilla, kSinCasilla),
        {"frmTotalOpc", "Olivo", R"("Salir" (also the Escape key))",
         kNada, kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuAcumuladoOpc->trigger(); }},
        // the configuration panel opens with the focus on its close button, which takes Enter
        TrasClic({"frmParcMed", "Olivo", R"("Cancelar", Esc and the small close button close the window)",
                  "cmdCerrarOpt", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuParcMedia->trigger(); }},
                 kNada),
        {"frmIntroFecha", "Olivo", R"("Aceptar" (the default button); "Cancelar" (the cancel button, also Esc))",
         "cmdAceptar", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             // a new application's date
             f->mnuAbrirBD_Click();
             f->tbsDatos->Selecciona(3);   // "Aplicaciones"
             f->NuevaAplicacion();
         }},
        {"frmNuevaFecha", "Olivo", R"("Aceptar": button, default (Enter); "Cancelar": button, cancel (Esc))",
         "cmdAceptar", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             // a new operation's date
             f->mnuAbrirBD_Click();
             f->tbsDatos->Selecciona(4);   // "Operaciones"
             f->cmdNuevoMuest[2]->click();
         }},
        {"frmCopiaOpc", "Olivo", R"("Salir" (cancel: Esc); "Salir", Esc or the window's close box close it without copying)",
         kNada, kCierra,
         [](frmMain* f, ui::GuionUI&) {
             f->mnuAbrirBD_Click();
             f->tbsDatos->Selecciona(4);   // "Operaciones"
             if (f->cmbFechas[2]->count() > 0) Ayudas::Elige(f->cmbFechas[2], 0);
             f->cmdMultOpc->click();
         }},
        {"frmImprOPC", "Olivo", R"(the button "Salir" (the window's cancel button, also Esc) closes the window)",
         kNada, kCierra,
         [](frmMain* f, ui::GuionUI&) {
             f->tbsDatos->Selecciona(4);   // "Operaciones": the grid of the operation type shown
             f->mnuImpDatos_Click();
         }},
        {"frmImprSp", "Olivo", R"(the button "Salir" (the window's cancel button, also Esc) closes the window)",
         kNada, kCierra,
         [](frmMain* f, ui::GuionUI&) {
             // the withdrawals from biological control of the entity of the parcel shown
             if (f->txtDParc[11]->text().trimmed().isEmpty()) f->txtDParc[11]->setText("Agrupación Olivarera del Sur");
             f->mnuBajaLuchaBio->trigger();
         }},
        {"frmImpDParcelas", "Olivo", R"(the button "Salir" (the window's cancel button, also Esc) closes the window)",
         kNada, kCierra,
         [](frmMain* f, ui::GuionUI& g) {
             // the parcels found, printed from the search window
             g.Ventana("frmSelParcela", [](QDialog& d) {
                 static_cast<frmSelParcela&>(d).cmdImprimir->click();
                 return 1;
             });
             f->mnuImpDatos_Click();
         }},
        // the printer dialog of that printout
        TrasClic({"dlgImpresora", "Olivo", R"(the printer dialog of the common dialog)", "cmdAceptar", kCierra,
                  [](frmMain* f, ui::GuionUI& g) {
                      g.Ventana("frmSelParcela", [](QDialog& d) {
                          static_cast<frmSelParcela&>(d).cmdImprimir->click();
                          return 1;
                      });
                      f->mnuImpDatos_Click();
                  },
                  "frmImpDParcelas", [](QDialog& d) { static_cast<frmImpDParcelas&>(d).cmdImprimir->click(); }},
                 kSinCasilla, kSinCasilla),
        // windows that name neither a default nor a cancel button: Enter and Esc do nothing
        // (a button that has the focus at opening takes Enter as its own press). The agenda and the
        // periodic reports say nothing of the focus at opening nor of Enter: the focus goes to the
        // first control of the window's focus order (the e-mail button, the export button of the
        // toolbar), and a button with the focus takes Enter (Qt's convention for a dialog's buttons,
        // drawn as the default meanwhile)
        TrasClic({"frmAgenda", "Olivo", kSinBotones,
                  "cmdAdeMail", kNada, [](frmMain* f, ui::GuionUI&) { f->mnuAgenda->trigger(); }},
                 kNada),
        {"frmPlanos", "Olivo", kSinBotones, kNada, kNada, [](frmMain* f, ui::GuionUI&) { f->mnuPlanos->trigger(); }},
        TrasClic({"frmResumen", "Olivo", kSinBotones,
                  "cmdExpExc", kNada, [](frmMain* f, ui::GuionUI&) { f->mnuResumenes->trigger(); }},
                 kNada),
        {"frmOpenList", "Olivo", kSinBotones,
         kNada, kNada, [](frmMain* f, ui::GuionUI&) { f->mnuEditListas->trigger(); }},
        // Esc prints the parcel list: the printer dialog opens
        {"frmCuadernExp", "Olivo", R"(the Esc key prints the parcel list)",
         kNada, "dlgImpresora", [](frmMain* f, ui::GuionUI&) { f->mnuCuaderno->trigger(); }},
        // not clicked: its one check box that shows at opening, "Sólo marcadas", is kept for the
        // next opening
        TrasClic({"frmGraficas", "Olivo", kSinBotones,
                  kNada, kNada, [](frmMain* f, ui::GuionUI&) { f->mnuGraficas->trigger(); }},
                 kSinCasilla, kSinCasilla, kSinCasilla),
        TrasClic({"frmHojaClima", "Olivo", kSinBotones,
                  "cmdAyudaMain", kNada, [](frmMain* f, ui::GuionUI&) { f->mnuEditClima->trigger(); }},
                 kNada),
        {"frmVistaPrevImp", "Olivo", kSinBotones,
         kNada, kNada, [](frmMain* f, ui::GuionUI&) { f->mnuIOrden[4]->trigger(); }},
        {"frmNewOPIanio", "Olivo", kSinBotones, kNada, kNada, [](frmMain* f, ui::GuionUI&) { f->cmdGestOPI->click(); }},
        {"frmFichaRes", "Olivo", kSinBotones,
         kNada, kNada, [](frmMain* f, ui::GuionUI&) { f->cmdFichaRes[1]->click(); }},
        {"frmNewAplic2", "Olivo", kSinBotones, kNada, kNada,
         [](frmMain* f, ui::GuionUI& g) { Ayudas::AbreFichaAplicacion(f, g); }},
        // ---- from other windows
        TrasClic({"frmMeses", "Olivo", R"("CANCELAR" (cancel button, Esc), "ACEPTAR" (default button))",
                  "cmdAceptar", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuGraficas->trigger(); },
                  "frmGraficas", [](QDialog& d) { Graficas(d).mnuMeses->trigger(); }},
                 kSinCasilla, kSinCasilla),
        {"frmNewOPI", "Olivo",
         R"("Cancelar" (the cancel button); "Cancelar", Esc and the close button all pass through this question)",
         kNada, kCierra, [](frmMain* f, ui::GuionUI&) { f->cmdGestOPI->click(); }, "frmNewOPIanio",
         [](QDialog& d) { static_cast<frmNewOPIanio&>(d).cmdNewOPI[1]->click(); }},
        // Esc presses "Ver parcela seleccionada", which closes the window
        {"frmResDecaim", "Dehesa", R"("Ver parcela seleccionada" (also the window's Esc button))",
         kNada, kCierra, [](frmMain* f, ui::GuionUI&) { f->cmdGestOPI->click(); },
         "frmNewOPIanio", [](QDialog& d) { static_cast<frmNewOPIanio&>(d).cmdDecaimiento->click(); }},
        {"frmClave", "Olivo", R"("Aceptar", default button (Enter); "Cancelar", cancel button (Esc))",
         "cmdAceptar", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             // the database's password
             f->mnuAbrirBD_Click();
             f->mnuClave->trigger();
         }},
        TrasClic({"frmAcercaDe", "Olivo", R"("Cerrar", default and cancel button)",
                  "cmdAceptar", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuAbout[1]->trigger(); }},
                 kSinCasilla, kSinCasilla),
        {"frmRefParcSIG", "Olivo", R"("Aceptar": default button (Enter); "Cancelar": cancel button (Esc))",
         "cmdAceptar", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             // a new enclosure, from the enclosures panel
             f->mnuAbrirBD_Click();
             f->mnuRelParcSIG->trigger();
             f->cmdParcSIG[1]->click();
         }},
        {"frmNewMultiParc2", "Olivo", kSinBotones, kNada, kNada,
         [](frmMain* f, ui::GuionUI&) {
             f->mnuAbrirBD_Click();
             f->cmdNewCampParc[2]->click();
         }},
        // ---- reached through two windows
        TrasClic({"frmGraf2", "Olivo", kSinBotones, kNada, kNada,
                  [](frmMain* f, ui::GuionUI& g) {
                      // the chart of the periodic reports' operations
                      g.Ventana("frmResumen", [](QDialog& d) {
                          auto& v = static_cast<frmResumen&>(d);
                          Ayudas::CalculaOperacionesDeLaRegion(v);
                          v.cmdGraf->click();
                          return int(QDialog::Rejected);
                      });
                      f->mnuResumenes->trigger();
                  }},
                 kSinCasilla, kSinCasilla),
        TrasClic({"frmGraf2Prop", "Olivo", R"("Aceptar" (the default button, Enter), "Cancelar" (the cancel button, Esc))",
                  "cmdAceptar", kCierra,
                  [](frmMain* f, ui::GuionUI& g) {
                      // the properties of that chart
                      g.Ventana("frmResumen", [&g](QDialog& d) {
                          auto& v = static_cast<frmResumen&>(d);
                          Ayudas::CalculaOperacionesDeLaRegion(v);
                          g.Ventana("frmGraf2", [](QDialog& w) {
                              static_cast<frmGraf2&>(w).mnuPropiedades->trigger();
                              return int(QDialog::Rejected);
                          });
                          v.cmdGraf->click();
                          return int(QDialog::Rejected);
                      });
                      f->mnuResumenes->trigger();
                  }},
                 kSinCasilla, kSinCasilla),
        {"frmNewAProd", "Olivo", kSinBotones, kNada, kNada,
         [](frmMain* f, ui::GuionUI& g) {
             // a new product line of the application card
             g.Ventana("frmNewAplic2", [](QDialog& d) {
                 static_cast<frmNewAplic2&>(d).Boton("NewF1")->trigger();
                 return int(QDialog::Rejected);
             });
             Ayudas::AbreFichaAplicacion(f, g);
         }},
        // ---- a panel with buttons of its own, shown over its window: its keys while it shows
        TrasClic({"frmHojaClima", "Olivo", R"(make "Aceptar" the default button and "Cancelar" the cancel button)",
                  "cmdAceptarOpt", "cmdCancelarOpt",
                  [](frmMain* f, ui::GuionUI&) { f->mnuEditClima->trigger(); }, nullptr, {}, "opciones",
                  [](QDialog& d) { static_cast<frmHojaClima&>(d).BotonToolbar("Nueva")->trigger(); }},
                 kSinCasilla, kSinCasilla),
        TrasClic({"frmGraficas", "Olivo", R"(make cmdAceptar the default button and cmdCancelar the cancel button)",
                  "cmdAceptar", "cmdCancelar",
                  [](frmMain* f, ui::GuionUI&) { f->mnuGraficas->trigger(); }, nullptr, {}, "rotulos",
                  [](QDialog& d) { Graficas(d).mnuRotulaEsc->trigger(); }},
                 nullptr, nullptr, "txtRotulo1"),
        TrasClic({"frmAcercaDe2", "Arroz", R"("Cerrar", default and cancel button)",
                  "cmdCerrar", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuAbout[2]->trigger(); }},
                 kSinCasilla, kSinCasilla),
        {"frmExpVESOc", "Olivo", R"("Aceptar" (the default button) and "Cancelar" (the cancel button))",
         "cmdAceptar", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             // the alert network's code, a datum of the parcel sheet
             f->mnuAbrirBD_Click();
             f->txtDParc_Click(51);
         }},
        {"frmPreImp", "Olivo", kSinBotones, kNada, kNada,
         [](frmMain* f, ui::GuionUI& g) {
             // the chart's print preview
             Impresoras::SinImpresoras(false);
             Impresoras::Elige("PDF");
             g.MsgBox(mdlStdModulo::LeeLiteral("GRAFMSG01"), ui::vbYes);
             f->mnuGraficas->trigger();
         },
         "frmGraficas", [](QDialog& d) { Graficas(d).mnuImprimir->trigger(); }},
        // ---- dialogs whose callers open them on a record that holds their datum (a
        // fertiliser operation, a potato harvest, a phenology sampling, a curve of a chart):
        // opened by the entry those callers use, on the example's world
        {"frmFertiliz", "Olivo", R"("Aceptar" (default: Enter) and "Cancelar" (cancel: Esc))", "cmdAceptar", kCierra,
         [](frmMain*, ui::GuionUI&) {
             QString dosis = "200", npk = "15-15-15", n, p, k, camgs, otros, uds = "Kg/Ha", riego, densidad, aplicado;
             frmFertiliz w;
             w.Mostrar(dosis, npk, n, p, k, camgs, otros, uds, riego, densidad, aplicado);
         }},
        {"frmCalibrePatata", "Patata", R"("Guardar y salir": button, default (Enter); "Salir sin guardar": button, cancel (Esc))",
         "cmdAceptar", kCierra,
         [](frmMain*, ui::GuionUI&) {
             frmCalibrePatata w;
             w.Mostrar(1200, "5/ 10");
         }},
        {"frmFenologia", "Horticolas", R"("Aceptar": button, default (Enter); "Cancelar": button, cancel (Esc))",
         "cmdAceptar", kCierra,
         [](frmMain*, ui::GuionUI&) {
             QString estado;
             frmFenologia w;
             w.Mostrar(QString(), estado);
         }},
        {"frmIntroPorcent", "Dehesa", R"("Aceptar" (default button, Enter) and "Cancelar" (cancel button, Esc))",
         "cmdAceptar", kCierra,
         [](frmMain*, ui::GuionUI&) {
             QString valor = "60% Gramineas; 40% Leguminosas", valor2;
             frmIntroPorcent w;
             w.Mostrar("GraminLegum", valor, valor2);
         }},
        {"frmIVarRemol", "Remolacha", R"("Aceptar" (default, Enter) and "Cancelar" (cancel, Esc))",
         "cmdAceptar", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             QString v1, p1, v2, p2, otras;
             frmIVarRemol w;
             w.BD = &f->BDDatos;
             w.Mostrar("DOPC", v1, p1, v2, p2, otras);
         }},
        {"frmCurva", "Olivo", R"("Aceptar" (default button: Enter), "Cancelar" (cancel button: Esc))",
         "cmdAceptar", kCierra,
         [](frmMain*, ui::GuionUI&) {
             Curva c;
             c.TipoDat_C = 3;
             c.Leyend_C = "Trips 2024";
             c.Anio_C = 2024;
             c.Grosor_C = 1;
             c.Trazo_C = 2;
             c.Max_C = 100;
             int pos = 1;
             frmCurva w;
             w.Edita_Curva(c, pos, 5);
         }},
        {"frmSelDir", "Olivo", R"("Aceptar" (the default button); "Cancelar" (also Esc))", "cmdAceptar", kCierra,
         [](frmMain*, ui::GuionUI&) {
             frmSelDir w;
             w.Mostrar("Carpeta para situar los ficheros de clima exportados", QDir::homePath());
         }},
        {"frmEmailCnfg", "Olivo", R"("Aceptar" (default) and "Cancelar" (cancel button))", "cmdAceptar", kCierra,
         [](frmMain*, ui::GuionUI&) {
             QString destino, direccion;
             frmEmailCnfg w;
             w.Mostrar(destino, direccion);
         }},
        {"frmeMail", "Olivo", R"("Aceptar" (default) and "Cancelar" (cancel button))", "cmdAceptar", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             QString direccion, remitente;
             frmeMail w;
             w.BD = &f->BDDatos;
             w.Mostrar(direccion, remitente);
         }},
        {"frmReemplaza", "Horticolas", R"("Aceptar": button, default (Enter); "Salir": button, cancel (Esc))",
         "cmdReemplazar", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             short tipo = 1, dato = 13, analisis = 0;
             QString operacion, buscar = "Explotación";
             frmReemplaza w;
             w.BD = &f->BDDatos;
             w.Mostrar(tipo, operacion, dato, analisis, buscar);
         }},
        {"frmOpenList2", "Olivo", R"("Aceptar" (the default button) and "Cancelar" (answers Esc))",
         "cmdAceptar", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             frmOpenList2 w;
             w.BD = &f->BDDatos;
             w.Mostrar(1);
         }},
        {"frmEmailSend", "Olivo", R"("Enviar" and "Cancelar" (cancel button))", kNada, kCierra,
         [](frmMain* f, ui::GuionUI&) {
             frmEmailSend w;
             w.Mostrar("Coop", "tec@coop.es", "ULVOLIVO_exp.mdb", f->BDDatos.Ruta(), "");
         }},
    };
    return filas;
}

const Fila& FilaDe(const std::string& nombre)
{
    for (const Fila& f : Tabla())
        if (nombre == f.Nombre()) return f;
    static const Fila ninguna{};
    return ninguna;
}

class Teclas : public PruebaVentanaPrincipal, public ::testing::WithParamInterface<std::string> {
protected:
    // Opens the row's window and presses the key in it (after a click on a box of it when
    // 'clic'); "no se abrió" when it did not open.
    QString Abre(frmMain* f, const Fila& fila, Qt::Key tecla, bool clic)
    {
        ui::GuionUI g;
        ui::RechazaMensajes();
        g.Ventana("*", [this](QDialog& d) {
            if (pulsando_) abiertas_ << QString::fromLatin1(d.metaObject()->className());
            d.hide();
            return int(QDialog::Rejected);
        });
        QString efecto = QStringLiteral("no se abrió");
        foco_.clear();
        clicado_.clear();
        g.Ventana(fila.clase, [&](QDialog& d) {
            efecto = Pulsa(d, tecla, fila, clic, g);
            d.hide();
            // what the window did is checked here; its caller goes on as after a cancel
            return int(QDialog::Rejected);
        });
        if (fila.padre)
            g.Ventana(fila.padre, [&](QDialog& d) {
                fila.dentro(d);
                return int(QDialog::Rejected);
            });
        fila.abre(f, g);
        Procesa();
        return efecto;
    }

    // Shows the window as it opens (brought to the row's state, when there is one), clicks the
    // box when 'clic', presses the key where the focus is and says what it did.
    QString Pulsa(QDialog& d, Qt::Key tecla, const Fila& fila, bool clic, ui::GuionUI& g)
    {
        d.show();
        d.activateWindow();
        (void)QTest::qWaitForWindowActive(&d, 2000);
        Procesa();
        if (fila.estado) {
            fila.estado(d);
            Procesa();
        }
        clicado_.clear();
        if (clic) {
            // a row may leave the window's boxes unclicked
            QWidget* casilla = fila.clic == kSinCasilla ? nullptr : Casilla(d, fila.clic);
            if (!casilla) return QString::fromLatin1(kSinCasilla);
            clicado_ = casilla->objectName() + " " + casilla->metaObject()->className();
            Clic(casilla);
            Procesa();
            if (!d.isVisible()) return QStringLiteral("el clic la cerró");
        }
        QStringList pulsados;
        QList<QMetaObject::Connection> conexiones;
        for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
            if (!GuardaFoco(b))
                conexiones << QObject::connect(b, &QAbstractButton::clicked, b,
                                           [&pulsados, b] { pulsados << b->objectName(); });
        // the button drawn as the one Enter presses (a greyed one presses nothing)
        resaltado_.clear();
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->isDefault() && b->isVisible() && b->isEnabled() && !GuardaFoco(b))
                resaltado_ += (resaltado_.isEmpty() ? "" : " ") + b->objectName();
        QWidget* enFoco = QApplication::focusWidget();
        if (!enFoco || enFoco->window() != &d) enFoco = d.focusWidget();
        foco_ = enFoco ? enFoco->objectName() + " " + enFoco->metaObject()->className() : QStringLiteral("nada");
        const qsizetype mensajes = g.Mostrados().size();
        abiertas_.clear();
        pulsando_ = true;
        QTest::keyClick(enFoco ? enFoco : static_cast<QWidget*>(&d), tecla);
        Procesa();
        pulsando_ = false;
        for (const auto& c : conexiones) QObject::disconnect(c);
        // Esc is told by whether the window closed (by its cancel button or otherwise); Enter by
        // the button it pressed; else by the window or message it opened
        if (tecla == Qt::Key_Escape && !d.isVisible()) return QString::fromLatin1(kCierra);
        if (!pulsados.isEmpty()) return pulsados.first();
        if (!abiertas_.isEmpty()) return abiertas_.first();
        if (g.Mostrados().size() > mensajes) {
            const ui::Mostrado& m = g.Mostrados()[mensajes];
            return m.tipo + ": " + m.texto;
        }
        return d.isVisible() ? QString::fromLatin1(kNada) : QString::fromLatin1(kCierra);
    }

    std::string Donde() const
    {
        return (clicado_.isEmpty() ? std::string() : "after a click on " + clicado_.toStdString() + ", ") +
               "focus on " + foco_.toStdString() + ", drawn as default: " + resaltado_.toStdString();
    }

    QString foco_;
    QString resaltado_;
    QString clicado_;
    bool pulsando_ = false;
    QStringList abiertas_;
};

TEST_P(Teclas, IntroYEscComoDiceSuTabla)
{
    const Fila& fila = FilaDe(GetParam());
    ASSERT_NE(fila.clase, nullptr);
    frmMain* f = AbreEnMundoNuevo(QString::fromLatin1(fila.cultivo));
    ASSERT_NE(f, nullptr);
    SCOPED_TRACE(std::string("it says: ") + fila.dice);
    EXPECT_EQ(Abre(f, fila, Qt::Key_Escape, false), QString::fromLatin1(fila.esc)) << "Esc, " << Donde();
    EXPECT_EQ(Abre(f, fila, Qt::Key_Return, false), QString::fromLatin1(fila.intro)) << "Enter, " << Donde();
    // the button drawn as the default one is the one Enter presses; none where Enter does nothing
    EXPECT_EQ(resaltado_, fila.intro == kNada ? QString() : QString::fromLatin1(fila.intro)) << Donde();
    // the same keys after a click on a check box, a list or a text box of the window
    EXPECT_EQ(Abre(f, fila, Qt::Key_Escape, true), QString::fromLatin1(fila.escTrasClic ? fila.escTrasClic : fila.esc))
        << "Esc, " << Donde();
    EXPECT_EQ(Abre(f, fila, Qt::Key_Return, true),
              QString::fromLatin1(fila.introTrasClic ? fila.introTrasClic : fila.intro))
        << "Enter, " << Donde();
}

std::vector<std::string> Clases()
{
    std::vector<std::string> r;
    for (const Fila& f : Tabla()) r.push_back(f.Nombre());
    return r;
}

// The pick list of the technician, open over the service options, closes with a click on the
// dialog's ground or on the frame of the service, and with Esc in it; the dialog stays open.
TEST_F(PruebaVentanaPrincipal, LaListaDelTecnicoSeCierraConUnClicEnElMarcoYConEsc)
{
    frmMain* f = AbreEnMundoNuevo("Dehesa");
    ASSERT_NE(f, nullptr);
    struct Caso {
        const char* como;
        std::function<void(frmNewOPIanio2&)> cierra;
    };
    // a point of 'w' that no control of it covers, as a place of the whole dialog
    auto suelo = [](frmNewOPIanio2& d, QWidget* w) {
        for (int y = 1; y < w->height(); y += 2)
            for (int x = 1; x < w->width(); x += 2) {
                const QPoint p = w->mapTo(&d, QPoint(x, y));
                if (d.childAt(p) == (w == &d ? nullptr : w)) return p;
            }
        return QPoint(-1, -1);
    };
    const Caso casos[] = {
        {"clic en el marco del servicio",
         [&](frmNewOPIanio2& d) {
             const QPoint p = suelo(d, d.fraATRIA);
             ASSERT_NE(p, QPoint(-1, -1));
             QTest::mouseClick(d.childAt(p) ? d.childAt(p) : static_cast<QWidget*>(&d), Qt::LeftButton, {},
                               d.childAt(p) ? d.childAt(p)->mapFrom(&d, p) : p);
         }},
        {"clic en el fondo del diálogo",
         [&](frmNewOPIanio2& d) {
             const QPoint p = suelo(d, &d);
             ASSERT_NE(p, QPoint(-1, -1));
             QTest::mouseClick(&d, Qt::LeftButton, {}, p);
         }},
        {"Esc en la lista", [](frmNewOPIanio2& d) { QTest::keyClick(d.lstPar, Qt::Key_Escape); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        ui::GuionUI g;
        ui::RechazaMensajes();
        bool abierta = false;
        g.Ventana("frmNewOPIanio2", [&](QDialog& v) {
            abierta = true;
            auto& d = static_cast<frmNewOPIanio2&>(v);
            d.show();
            d.activateWindow();
            (void)QTest::qWaitForWindowActive(&d, 2000);
            Procesa();
            EXPECT_TRUE(d.fraATRIA->isVisible());
            QTest::mouseClick(d.txtServTecnico[1], Qt::LeftButton);
            Procesa();
            EXPECT_TRUE(d.lstPar->isVisible()) << "the technician's list did not open";
            c.cierra(d);
            Procesa();
            EXPECT_FALSE(d.lstPar->isVisible());
            EXPECT_TRUE(d.isVisible());
            d.hide();
            return int(QDialog::Rejected);
        });
        g.Ventana("frmNewOPIanio", [&](QDialog& d) {
            static_cast<frmNewOPIanio&>(d).cmdEditCampania->click();
            return int(QDialog::Rejected);
        });
        f->cmdGestOPI->click();
        EXPECT_TRUE(abierta);
    }
}

// The new operation's date and the potato calibres ask for no close box; a window manager that
// draws one anyway closes them as Esc does, through the cancel button (no operation is made),
// never leaving a close box that does nothing.
TEST_F(PruebaVentanaPrincipal, ElCierreDelMarcoCancelaComoEsc)
{
    struct Caso {
        const char* clase;
        const char* cultivo;
        std::function<void(frmMain*)> abre;
    };
    const Caso casos[] = {
        {"frmNuevaFecha", "Olivo",
         [](frmMain* f) {
             f->mnuAbrirBD_Click();
             f->tbsDatos->Selecciona(4);   // "Operaciones"
             f->cmdNuevoMuest[2]->click();
         }},
        {"frmCalibrePatata", "Patata",
         [](frmMain*) {
             frmCalibrePatata w;
             w.Mostrar(1200, "5/ 10");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase);
        frmMain* f = AbreEnMundoNuevo(QString::fromLatin1(c.cultivo));
        ASSERT_NE(f, nullptr);
        int operaciones = -1;
        ui::GuionUI g;
        ui::RechazaMensajes();
        bool abierta = false, cerrada = false;
        int resultado = -1;
        g.Ventana(c.clase, [&](QDialog& d) {
            abierta = true;
            operaciones = f->cmbFechas[2]->count();
            const Qt::WindowFlags botones =
                Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
            EXPECT_FALSE(d.windowFlags() & botones);
            d.show();
            (void)QTest::qWaitForWindowExposed(&d, 2000);
            Procesa();
            // what the window manager's close box sends
            d.windowHandle()->close();
            Procesa();
            cerrada = !d.isVisible();
            resultado = d.result();
            d.hide();
            return resultado;
        });
        c.abre(f);
        EXPECT_TRUE(abierta);
        EXPECT_TRUE(cerrada);
        EXPECT_EQ(resultado, int(QDialog::Rejected));
        EXPECT_EQ(f->cmbFechas[2]->count(), operaciones);
    }
}

INSTANTIATE_TEST_SUITE_P(Ventana, Teclas, ::testing::ValuesIn(Clases()),
                         [](const auto& i) { return i.param; });

}  // namespace
