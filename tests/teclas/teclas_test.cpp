// Enter and Esc in every window, as a user presses them: each window is opened from where a
// user opens it (the main window's menu, toolbar or button, or the window that holds the
// entry), on a copy of a crop's example, and shown; the key is pressed where the window put the
// focus at opening. One table says, for each window, which button Enter presses and what Esc
// does: nothing, close the window, or press a button of its own.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QWidget>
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
#include "mainwindow/sheets/frmCalibrePatata.h"
#include "mainwindow/sheets/frmFenologia.h"
#include "mainwindow/sheets/frmIVarRemol.h"
#include "mainwindow/sheets/frmIntroPorcent.h"
#include "mainwindow/shell/frmMain.h"
#include "notebook/frmCuadernExp.h"
#include "operators/frmNewOPIanio.h"
#include "operators/frmNewOPIanio2.h"
#include "parcels/frmSelParcela.h"
#include "registers/frmMaquinaria.h"
#include "reports/frmResumen.h"

namespace {

// What a key did: "cierra" when Esc closed the window; else the object name of the button it
// pressed; else "cierra" when the window closed, "nada" when it stayed as it was.
const char* const kNada = "nada";
const char* const kCierra = "cierra";

// One window: how a user opens it, and what Enter and Esc do in it as it opens.
struct Fila {
    const char* clase;
    const char* cultivo;
    const char* intro;   // the button Enter presses, or kNada
    const char* esc;     // kCierra when Esc closes the window, else the button it presses, or kNada
    // Opens the window from the main window; 'dentro' is the entry of the window that holds
    // it, run in that window when there is one ('padre').
    std::function<void(frmMain*, ui::GuionUI&)> abre;
    const char* padre = nullptr;
    std::function<void(QDialog&)> dentro = {};
    // A state of the window the keys are pressed in (a panel shown), named by 'caso'.
    const char* caso = nullptr;
    std::function<void(QDialog&)> estado = {};

    std::string Nombre() const { return caso ? std::string(clase) + "_" + caso : std::string(clase); }
};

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

// Shows the window as it opens (brought to 'estado', when there is one), presses the key where
// the focus is and says what it did; 'foco' names the control that had the focus.
QString Pulsa(QDialog& d, Qt::Key tecla, QString& foco, QString& resaltado, const std::function<void(QDialog&)>& estado)
{
    d.show();
    d.activateWindow();
    (void)QTest::qWaitForWindowActive(&d, 2000);
    Procesa();
    if (estado) {
        estado(d);
        Procesa();
    }
    QStringList pulsados;
    QList<QMetaObject::Connection> conexiones;
    for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
        if (!GuardaFoco(b))
            conexiones << QObject::connect(b, &QAbstractButton::clicked, b,
                                       [&pulsados, b] { pulsados << b->objectName(); });
    // the button drawn as the one Enter presses
    resaltado.clear();
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible() && !GuardaFoco(b)) resaltado += (resaltado.isEmpty() ? "" : " ") + b->objectName();
    QWidget* enFoco = QApplication::focusWidget();
    if (!enFoco || enFoco->window() != &d) enFoco = d.focusWidget();
    foco = enFoco ? enFoco->objectName() + " " + enFoco->metaObject()->className() : QStringLiteral("nada");
    QTest::keyClick(enFoco ? enFoco : static_cast<QWidget*>(&d), tecla);
    Procesa();
    for (const auto& c : conexiones) QObject::disconnect(c);
    // Esc is told by whether the window closed (by its cancel button or otherwise); Enter by
    // the button it pressed
    if (tecla == Qt::Key_Escape && !d.isVisible()) return QString::fromLatin1(kCierra);
    if (!pulsados.isEmpty()) return pulsados.first();
    return d.isVisible() ? QString::fromLatin1(kNada) : QString::fromLatin1(kCierra);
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
        {"frmSelParcela", "Olivo", "cmdAceptar", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuBuscaParc->trigger(); }},
        {"frmCodigo", "Olivo", "cmdAceptar", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             f->mnuAbrirBD_Click();
             f->mnuReCodifica->trigger();
         }},
        {"frmNueva", "Olivo", "cmdSiguiente", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             f->mnuAbrirBD_Click();
             f->mnuNuevaParcAnio->trigger();
         }},
        {"frmConvUI", "Olivo", "cmdSalir", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuConvUI->trigger(); }},
        // a default button and no cancel button
        {"frmMaquinaria", "Olivo", "cmdCerrar", kNada, [](frmMain* f, ui::GuionUI&) { f->mnuMaquinaria->trigger(); }},
        {"frmImpDAFE", "Horticolas", kNada, kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuImpDAFE->trigger(); }},
        // no default button: the file button, which has the focus at opening, takes Enter
        {"frmImportW", "Olivo", "cmdFichero", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             f->mnuAbrirBD_Click();
             f->mnuImportar->trigger();
         }},
        // the exchange window closes only through its own buttons
        {"frmExpImp", "Olivo", kNada, kNada,
         [](frmMain* f, ui::GuionUI&) {
             f->mnuAbrirBD_Click();
             f->mnuExportar_Click(1);
         }},
        // ---- from the chart window
        {"frmCabecera", "Olivo", "cmdAceptar", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuGraficas->trigger(); }, "frmGraficas",
         [](QDialog& d) { Graficas(d).mnuCabecera->trigger(); }},
        {"frmGPrefs", "Olivo", "cmdAceptar", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuGraficas->trigger(); }, "frmGraficas",
         [](QDialog& d) { Graficas(d).mnuPrefs->trigger(); }},
        {"frmGOpc", "Olivo", "cmdAceptar", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuGraficas->trigger(); }, "frmGraficas",
         [](QDialog& d) {
             // an operation icon on the chart, edited from the icon
             auto& v = Graficas(d);
             PonIconoDeTratamiento(v);
             v.imgOpc_Click(1);
             v.NumIconos = 0;
         }},
        // ---- from other windows
        {"frmNewCE", "Olivo", "cmdAceptar_1", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuCuaderno->trigger(); }, "frmCuadernExp",
         [](QDialog& d) { static_cast<frmCuadernExp&>(d).mnuNuevo[1]->trigger(); }},
        {"frmClimaEI2", "Olivo", "cmdExportar", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuEditClima->trigger(); },
         "frmHojaClima", [](QDialog& d) { static_cast<frmHojaClima&>(d).mnuExportar->trigger(); }},
        {"frmMaquinariaNew", "Olivo", kNada, kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuMaquinaria->trigger(); }, "frmMaquinaria",
         [](QDialog& d) { static_cast<frmMaquinaria&>(d).cmdNewMaquina->click(); }},
        // the campaign of an ATRIA: no cancel key, Esc only closes the pick list
        {"frmNewOPIanio2", "Dehesa", kNada, kNada, [](frmMain* f, ui::GuionUI&) { f->cmdGestOPI->click(); }, "frmNewOPIanio",
         [](QDialog& d) { static_cast<frmNewOPIanio&>(d).cmdEditCampania->click(); }},
        // ---- more from the main window
        {"frmPrefs", "Olivo", "cmdAceptar", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuTools->trigger(); }},
        {"frmTotalOpc", "Olivo", kNada, kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuAcumuladoOpc->trigger(); }},
        // the configuration panel opens with the focus on its close button, which takes Enter
        {"frmParcMed", "Olivo", "cmdCerrarOpt", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuParcMedia->trigger(); }},
        {"frmIntroFecha", "Olivo", "cmdAceptar", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             // a new application's date
             f->mnuAbrirBD_Click();
             f->tbsDatos->Selecciona(3);   // "Aplicaciones"
             f->NuevaAplicacion();
         }},
        {"frmNuevaFecha", "Olivo", "cmdAceptar", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             // a new operation's date
             f->mnuAbrirBD_Click();
             f->tbsDatos->Selecciona(4);   // "Operaciones"
             f->cmdNuevoMuest[2]->click();
         }},
        {"frmCopiaOpc", "Olivo", kNada, kCierra,
         [](frmMain* f, ui::GuionUI&) {
             f->mnuAbrirBD_Click();
             f->tbsDatos->Selecciona(4);   // "Operaciones"
             if (f->cmbFechas[2]->count() > 0) Ayudas::Elige(f->cmbFechas[2], 0);
             f->cmdMultOpc->click();
         }},
        // "Salir" closes these two, but neither has a cancel button: Esc leaves them open
        {"frmImprOPC", "Olivo", kNada, kNada,
         [](frmMain* f, ui::GuionUI&) {
             f->tbsDatos->Selecciona(4);   // "Operaciones": the grid of the operation type shown
             f->mnuImpDatos_Click();
         }},
        {"frmImprSp", "Olivo", kNada, kNada,
         [](frmMain* f, ui::GuionUI&) {
             // the withdrawals from biological control of the entity of the parcel shown
             if (f->txtDParc[11]->text().trimmed().isEmpty()) f->txtDParc[11]->setText("Agrupación Olivarera del Sur");
             f->mnuBajaLuchaBio->trigger();
         }},
        {"frmImpDParcelas", "Olivo", kNada, kCierra,
         [](frmMain* f, ui::GuionUI& g) {
             // the parcels found, printed from the search window
             g.Ventana("frmSelParcela", [](QDialog& d) {
                 static_cast<frmSelParcela&>(d).cmdImprimir->click();
                 return 1;
             });
             f->mnuImpDatos_Click();
         }},
        // windows that name neither a default nor a cancel button: Enter and Esc do nothing
        // (a button that has the focus at opening takes Enter as its own press)
        {"frmAgenda", "Olivo", "cmdAdeMail", kNada, [](frmMain* f, ui::GuionUI&) { f->mnuAgenda->trigger(); }},
        {"frmPlanos", "Olivo", kNada, kNada, [](frmMain* f, ui::GuionUI&) { f->mnuPlanos->trigger(); }},
        {"frmResumen", "Olivo", "cmdExpExc", kNada, [](frmMain* f, ui::GuionUI&) { f->mnuResumenes->trigger(); }},
        {"frmOpenList", "Olivo", kNada, kNada, [](frmMain* f, ui::GuionUI&) { f->mnuEditListas->trigger(); }},
        {"frmCuadernExp", "Olivo", kNada, kNada, [](frmMain* f, ui::GuionUI&) { f->mnuCuaderno->trigger(); }},
        {"frmGraficas", "Olivo", kNada, kNada, [](frmMain* f, ui::GuionUI&) { f->mnuGraficas->trigger(); }},
        {"frmHojaClima", "Olivo", "cmdAyudaMain", kNada, [](frmMain* f, ui::GuionUI&) { f->mnuEditClima->trigger(); }},
        {"frmVistaPrevImp", "Olivo", kNada, kNada, [](frmMain* f, ui::GuionUI&) { f->mnuIOrden[4]->trigger(); }},
        {"frmNewOPIanio", "Olivo", kNada, kNada, [](frmMain* f, ui::GuionUI&) { f->cmdGestOPI->click(); }},
        {"frmFichaRes", "Olivo", kNada, kNada, [](frmMain* f, ui::GuionUI&) { f->cmdFichaRes[1]->click(); }},
        {"frmNewAplic2", "Olivo", kNada, kNada,
         [](frmMain* f, ui::GuionUI& g) { Ayudas::AbreFichaAplicacion(f, g); }},
        // ---- from other windows
        {"frmMeses", "Olivo", "cmdAceptar", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuGraficas->trigger(); },
         "frmGraficas", [](QDialog& d) { Graficas(d).mnuMeses->trigger(); }},
        {"frmNewOPI", "Olivo", kNada, kCierra, [](frmMain* f, ui::GuionUI&) { f->cmdGestOPI->click(); }, "frmNewOPIanio",
         [](QDialog& d) { static_cast<frmNewOPIanio&>(d).cmdNewOPI[1]->click(); }},
        // Esc presses "Ver parcela seleccionada", which closes the window
        {"frmResDecaim", "Dehesa", kNada, kCierra, [](frmMain* f, ui::GuionUI&) { f->cmdGestOPI->click(); },
         "frmNewOPIanio", [](QDialog& d) { static_cast<frmNewOPIanio&>(d).cmdDecaimiento->click(); }},
        {"frmClave", "Olivo", "cmdAceptar", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             // the database's password
             f->mnuAbrirBD_Click();
             f->mnuClave->trigger();
         }},
        {"frmAcercaDe", "Olivo", "cmdAceptar", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuAbout[1]->trigger(); }},
        {"frmRefParcSIG", "Olivo", "cmdAceptar", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             // a new enclosure, from the enclosures panel
             f->mnuAbrirBD_Click();
             f->mnuRelParcSIG->trigger();
             f->cmdParcSIG[1]->click();
         }},
        {"frmNewMultiParc2", "Olivo", kNada, kNada,
         [](frmMain* f, ui::GuionUI&) {
             f->mnuAbrirBD_Click();
             f->cmdNewCampParc[2]->click();
         }},
        // ---- reached through two windows
        {"frmGraf2", "Olivo", kNada, kNada,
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
        {"frmGraf2Prop", "Olivo", "cmdAceptar", kCierra,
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
        {"frmNewAProd", "Olivo", kNada, kNada,
         [](frmMain* f, ui::GuionUI& g) {
             // a new product line of the application card
             g.Ventana("frmNewAplic2", [](QDialog& d) {
                 static_cast<frmNewAplic2&>(d).Boton("NewF1")->trigger();
                 return int(QDialog::Rejected);
             });
             Ayudas::AbreFichaAplicacion(f, g);
         }},
        // ---- a panel with buttons of its own, shown over its window: its keys while it shows
        {"frmHojaClima", "Olivo", "cmdAceptarOpt", "cmdCancelarOpt",
         [](frmMain* f, ui::GuionUI&) { f->mnuEditClima->trigger(); }, nullptr, {}, "opciones",
         [](QDialog& d) { static_cast<frmHojaClima&>(d).BotonToolbar("Nueva")->trigger(); }},
        {"frmGraficas", "Olivo", "cmdAceptar", "cmdCancelar",
         [](frmMain* f, ui::GuionUI&) { f->mnuGraficas->trigger(); }, nullptr, {}, "rotulos",
         [](QDialog& d) { Graficas(d).mnuRotulaEsc->trigger(); }},
        {"frmAcercaDe2", "Arroz", "cmdCerrar", kCierra, [](frmMain* f, ui::GuionUI&) { f->mnuAbout[2]->trigger(); }},
        {"frmExpVESOc", "Olivo", "cmdAceptar", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             // the alert network's code, a datum of the parcel sheet
             f->mnuAbrirBD_Click();
             f->txtDParc_Click(51);
         }},
        {"frmPreImp", "Olivo", kNada, kNada,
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
        {"frmFertiliz", "Olivo", "cmdAceptar", kCierra,
         [](frmMain*, ui::GuionUI&) {
             QString dosis = "200", npk = "15-15-15", n, p, k, camgs, otros, uds = "Kg/Ha", riego, densidad, aplicado;
             frmFertiliz w;
             w.Mostrar(dosis, npk, n, p, k, camgs, otros, uds, riego, densidad, aplicado);
         }},
        {"frmCalibrePatata", "Patata", "cmdAceptar", kCierra,
         [](frmMain*, ui::GuionUI&) {
             frmCalibrePatata w;
             w.Mostrar(1200, "5/ 10");
         }},
        {"frmFenologia", "Horticolas", "cmdAceptar", kCierra,
         [](frmMain*, ui::GuionUI&) {
             QString estado;
             frmFenologia w;
             w.Mostrar(QString(), estado);
         }},
        {"frmIntroPorcent", "Dehesa", "cmdAceptar", kCierra,
         [](frmMain*, ui::GuionUI&) {
             QString valor = "60% Gramineas; 40% Leguminosas", valor2;
             frmIntroPorcent w;
             w.Mostrar("GraminLegum", valor, valor2);
         }},
        {"frmIVarRemol", "Remolacha", "cmdAceptar", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             QString v1, p1, v2, p2, otras;
             frmIVarRemol w;
             w.BD = &f->BDDatos;
             w.Mostrar("DOPC", v1, p1, v2, p2, otras);
         }},
        {"frmCurva", "Olivo", "cmdAceptar", kCierra,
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
        {"frmSelDir", "Olivo", "cmdAceptar", kCierra,
         [](frmMain*, ui::GuionUI&) {
             frmSelDir w;
             w.Mostrar("Carpeta para situar los ficheros de clima exportados", QDir::homePath());
         }},
        {"frmEmailCnfg", "Olivo", "cmdAceptar", kCierra,
         [](frmMain*, ui::GuionUI&) {
             QString destino, direccion;
             frmEmailCnfg w;
             w.Mostrar(destino, direccion);
         }},
        {"frmeMail", "Olivo", "cmdAceptar", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             QString direccion, remitente;
             frmeMail w;
             w.BD = &f->BDDatos;
             w.Mostrar(direccion, remitente);
         }},
        {"frmReemplaza", "Horticolas", "cmdReemplazar", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             short tipo = 1, dato = 13, analisis = 0;
             QString operacion, buscar = "Explotación";
             frmReemplaza w;
             w.BD = &f->BDDatos;
             w.Mostrar(tipo, operacion, dato, analisis, buscar);
         }},
        {"frmOpenList2", "Olivo", "cmdAceptar", kCierra,
         [](frmMain* f, ui::GuionUI&) {
             frmOpenList2 w;
             w.BD = &f->BDDatos;
             w.Mostrar(1);
         }},
        {"frmEmailSend", "Olivo", kNada, kCierra,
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
    // Opens the row's window and presses the key in it; "no se abrió" when it did not open.
    QString Abre(frmMain* f, const Fila& fila, Qt::Key tecla)
    {
        ui::GuionUI g;
        ui::RechazaMensajes();
        g.Ventana("*", [](QDialog& d) {
            d.hide();
            return int(QDialog::Rejected);
        });
        QString efecto = QStringLiteral("no se abrió");
        g.Ventana(fila.clase, [&](QDialog& d) {
            efecto = Pulsa(d, tecla, foco_, resaltado_, fila.estado);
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
    QString foco_;
    QString resaltado_;
};

TEST_P(Teclas, IntroYEscComoDiceSuTabla)
{
    const Fila& fila = FilaDe(GetParam());
    ASSERT_NE(fila.clase, nullptr);
    frmMain* f = AbreEnMundoNuevo(QString::fromLatin1(fila.cultivo));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Abre(f, fila, Qt::Key_Escape), QString::fromLatin1(fila.esc)) << "Esc, focus on " << foco_.toStdString();
    EXPECT_EQ(Abre(f, fila, Qt::Key_Return), QString::fromLatin1(fila.intro))
        << "Enter, focus on " << foco_.toStdString();
    // the button drawn as the default one is the one Enter presses; none where Enter does nothing
    EXPECT_EQ(resaltado_, fila.intro == kNada ? QString() : QString::fromLatin1(fila.intro))
        << "focus on " << foco_.toStdString();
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

INSTANTIATE_TEST_SUITE_P(Ventana, Teclas, ::testing::ValuesIn(Clases()),
                         [](const auto& i) { return i.param; });

}  // namespace
