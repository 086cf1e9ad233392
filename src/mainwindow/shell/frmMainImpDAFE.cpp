// The main window's way into the mobile import: the import menu entry, after the data password.
#include <QAction>

#include "core/mdlFunciones.h"
#include "core/mdlVariables.h"
#include "exchange/mobileimport/frmImpDAFE.h"
#include "mainwindow/shell/frmMain.h"

using namespace mdlVariables;

void frmMain::ConectaImpDAFE()
{
    mnuImpDAFE->setEnabled(true);
    connect(mnuImpDAFE, &QAction::triggered, this, [this] { mnuImpDAFE_Click(); });
}

void frmMain::mnuImpDAFE_Click()
{
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada)) return;
    // the new database takes data of the open one: as for the exports, the sheet is saved and locked first
    if (EstadoBD == 1 && !mnuCerrarBD_Click()) return;
    frmImpDAFE ventana(this);
    ventana.BD = &BDDatos;
    ventana.Mostrar(gCultivo == QLatin1String("Dehesa") ? QStringLiteral("ATRIA") : QStringLiteral("DAFE"));
}
