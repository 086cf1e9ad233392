// The main window's entries to the exchange between databases: the import of another data
// database of the crop and the three exports (plain, alert network, Rorudiz files).
#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include "core/mdlFunciones.h"
#include "core/mdlVariables.h"
#include "exchange/window/frmExpImp.h"
#include "exchange/window/frmImportW.h"
#include "mainwindow/shell/frmMain.h"

using namespace mdlVariables;

void frmMain::ConectaExpImp()
{
    mnuImportar->setEnabled(true);
    connect(mnuImportar, &QAction::triggered, this, [this] { mnuImportar_Click(); });
    for (int i = 1; i <= 3; ++i) {
        mnuExportar[size_t(i)]->setEnabled(true);
        connect(mnuExportar[size_t(i)], &QAction::triggered, this, [this, i] { mnuExportar_Click(i); });
    }
}

void frmMain::mnuImportar_Click()
{
    if (!mdlFunciones::CompruebaClave(gClave, QStringLiteral("ClaveBD"), gClaveDada)) return;
    // the import may replace the parcel-campaign shown: the sheet is saved and locked first
    if (EstadoBD == 1 && !mnuCerrarBD_Click()) return;
    frmImportW ventana(this);
    ventana.BD = &BDDatos;
    if (ventana.Mostrar() == 1) {
        // the imported parcels carry no cycle mark: they are marked for the cycle chosen
        if (Ciclo > 0) MarcaCicloElegido();
        SeleccionaParcela(-1, NomProvincia, NomTermino, TxtCampania, CodParcela, txtDParc[1]->text(), QString());
        // the parcel tree lists the imported parcels too
        cmbModoArbol_Click();
    }
    if (cmbProvincias->count() > 0 && cmbProvincias->currentIndex() < 0) {
        cmbProvincias->setCurrentIndex(0);
        cmbProvincias_Click();
    }
}

void frmMain::mnuExportar_Click(int indice)
{
    // the exports read the data as saved: the sheet is saved and locked first
    if (EstadoBD == 1 && !mnuCerrarBD_Click()) return;
    static const char* const tablas[] = {"", "", "VESO", "Rorudiz"};
    frmExpImp ventana(this);
    ventana.BDie = &BDDatos;
    ventana.Mostrar(QStringLiteral("Exportar"), NomProvincia, NomTermino, Anio, QLatin1String(tablas[indice]));
    // an export marks the parcels it exported and no others: the marked-only lists follow
    if (SoloMarcadas) CambiaFiltroParcelas([this] { cmbModoArbol_Click(); });
}
