// The average parcel and the unit conversion of analysis results, opened from the reports and
// tools menus of the main window.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "core/mdlFunciones.h"
#include "core/mdlVariables.h"
#include "mainwindow/shell/frmMain.h"
#include "samplings/frmConvUI.h"
#include "samplings/frmParcMed.h"

void frmMain::ConectaParcMedia()
{
    mnuParcMedia->setEnabled(true);
    connect(mnuParcMedia, &QAction::triggered, this, [this] { mnuParcMedia_Click(); });
    mnuConvUI->setEnabled(true);
    connect(mnuConvUI, &QAction::triggered, this, [this] { mnuConvUI_Click(); });
}

void frmMain::mnuParcMedia_Click()
{
    // the window marks parcels, keeps its groups and writes the average parcel: the password first,
    // then the sheet shown is saved and locked
    if (!mdlFunciones::CompruebaClave(mdlVariables::gClave, "ClaveBD", mdlVariables::gClaveDada)) return;
    if (EstadoBD == 1 && !mnuCerrarBD_Click()) return;
    int r = 0;
    {
        frmParcMed dlg(this);
        dlg.BDr = &BDDatos;
        r = dlg.Mostrar(cmbProvincias->currentText(), cmbTerminos->currentText(), Anio);
    }
    // the weekly values of the last computation must not become defaults of new samplings
    mdlFunciones::MarcaTodosDatos();
    // the window may have computed a new parcel or changed the marks: the lists are read anew
    if (r != 1 && !chkSoloMarca->isChecked()) return;
    if (chkSoloMarca->isChecked()) {
        chkSoloMarca->setChecked(false);
        chkSoloMarca_Click();
    }
    const QString identificacion = txtDParc.size() > 1 && txtDParc[1] ? txtDParc[1]->text() : QString();
    SeleccionaParcela(-1, NomProvincia, NomTermino, TxtCampania, CodParcela, identificacion, QString());
}

void frmMain::mnuConvUI_Click()
{
    frmConvUI dlg(this);
    dlg.Mostrar();
}
