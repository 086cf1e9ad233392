// Parcel search of the main window, the data printout of a found group of parcels, and
// the conversion of old notebook codes offered in the tools menu.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>

#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"
#include "parcels/frmReemplaza.h"
#include "parcels/frmSelParcela.h"
#include "reports/print/frmImpDParcelas.h"

using namespace mdlVariables;


void frmMain::ConectaBusqueda()
{
    mnuBuscaParc->setEnabled(true);
    connect(mnuBuscaParc, &QAction::triggered, this, [this] { mnuBuscaParc_Click(); });
    if (QAction* a = BotonToolbar("FindParc")) a->setEnabled(true);
    connect(mnuImpDatos, &QAction::triggered, this, [this] { mnuImpDatos_Click(); });
    // the sheet print serves the parcel, operations, samplings (its summary record card) and
    // application sheets; the analyses sheet has no printout of its own
    auto activaImpresion = [this] {
        const bool hay = FichaActual == 1 || FichaActual == 2 || FichaActual == 3 || FichaActual == 5;
        mnuImpDatos->setEnabled(hay);
        if (QAction* a = BotonToolbar("Imprimir")) a->setEnabled(hay);
    };
    connect(tbsDatos, &TabStripDatos::Click, this, activaImpresion);
    activaImpresion();

    mnuActCodigoAPI = new QAction("Actualizar código API a OPI", this);
    mnuActCodigoAPI->setObjectName("mnuActCodigoAPI");
    mnuHerr->insertAction(mnuAgenda, mnuActCodigoAPI);
    connect(mnuActCodigoAPI, &QAction::triggered, this, [this] { mnuActCodigoAPI_Click(); });
}

void frmMain::mnuBuscaParc_Click()
{
    if (!mnuCerrarBD_Click()) return;
    const int cicloAntes = Ciclo;
    QString campania = TxtCampania, prov, term, parcela;
    int ciclo = Ciclo;
    frmSelParcela dlg(this);
    dlg.BDs = &BDDatos;
    const int r = dlg.Mostrar(cmbProvincias->currentText(), campania, prov, term, parcela, "NORMAL", ciclo);
    if (r == 0) return;
    if (gCultivo == QLatin1String("Horticolas") && ciclo != cicloAntes && cmbCiclo) cmbCiclo->setCurrentIndex(ciclo);
    if (chkSoloMarca->isChecked()) {
        chkSoloMarca->setChecked(false);
        chkSoloMarca_Click();
    }
    SeleccionaParcela(0, prov, term, campania, QString(), QString(), parcela);
    if (r == 2) {
        chkSoloMarca->setChecked(true);
        chkSoloMarca_Click();
    }
}

void frmMain::mnuImpDatos_Click()
{
    // the record sheets print the records of the parcel shown: without one, the user is told
    if ((FichaActual == 2 || FichaActual == 3 || FichaActual == 5) && !HayParcela()) return;
    if (FichaActual == 5) {
        cmdImprOrdenT_Click();
        return;
    }
    if (FichaActual == 3) {
        mnuImprimir_Click(2);
        return;
    }
    if (FichaActual == 2) {
        ImprimeRejillaOpc();
        return;
    }
    if (FichaActual != 1) return;
    if (!mnuCerrarBD_Click()) return;
    QString campania = TxtCampania, cabecera, pie, parcela;
    int ciclo = Ciclo;
    frmSelParcela dlg(this);
    dlg.BDs = &BDDatos;
    if (dlg.Mostrar(cmbProvincias->currentText(), campania, cabecera, pie, parcela, "COMPLETO", ciclo) != 99) return;
    // the group found is marked: its data go to the printout window
    frmImpDParcelas impresion(this);
    impresion.BD = &BDDatos;
    impresion.Mostrar(cabecera, pie);
    // the marks now hold the group found: the marked-only lists follow them
    if (SoloMarcadas) CambiaFiltroParcelas([this] { cmbModoArbol_Click(); });
}

void frmMain::mnuActCodigoAPI_Click()
{
    if (!mnuCerrarBD_Click()) return;
    frmReemplaza dlg(this);
    dlg.BD = &BDDatos;
    dlg.Mostrar2(0, QString());
    // the parcel shown may name a converted notebook
    if (!CodParcela.isEmpty() && cmbParcelas->currentIndex() >= 0) cmbParcelas_Click();
}
