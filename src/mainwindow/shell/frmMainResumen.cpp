// The main window's way into the periodic reports.
#include <QAction>
#include <QApplication>
#include <QComboBox>

#include "core/mdlFunciones.h"
#include "mainwindow/shell/frmMain.h"
#include "reports/frmResumen.h"

void frmMain::ConectaResumen()
{
    mnuResumenes->setEnabled(true);
    connect(mnuResumenes, &QAction::triggered, this, [this] { mnuResumenes_Click(); });
    if (QAction* a = BotonToolbar(QStringLiteral("Resumenes"))) a->setEnabled(true);
}

void frmMain::mnuResumenes_Click()
{
    const bool desbloqueada = EstadoBD == 1;
    if (desbloqueada && !mnuCerrarBD_Click()) return;
    QApplication::processEvents();
    {
        frmResumen resumen(this);
        resumen.BDr = &BDDatos;
        resumen.Resumenes(cmbProvincias->currentText(), cmbTerminos->currentText(), Anio);
    }
    // the reports window hides this one while it is open
    show();
    // the values of the last report must not become defaults of new samplings
    mdlFunciones::MarcaTodosDatos();
    if (desbloqueada) mnuAbrirBD_Click();
}
