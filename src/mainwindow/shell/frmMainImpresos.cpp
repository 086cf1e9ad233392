// The main window's way into the list printouts of the operations grid and of the
// biological-control withdrawals of an entity.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "reports/print/frmImprOPC.h"
#include "reports/print/frmImprSp.h"

void frmMain::ConectaImpresos()
{
    mnuBajaLuchaBio->setEnabled(true);
    connect(mnuBajaLuchaBio, &QAction::triggered, this, [this] { mnuBajaLuchaBio_Click(); });
}

void frmMain::ImprimeRejillaOpc()
{
    // the printout copies the grid: it is shown first for the type of the record chosen
    if (MSFOpc->isHidden() && cmbFechas.size() > 2 && cmbFechas[2] && cmbFechas[2]->currentIndex() >= 0) {
        optOpcModo[2]->setChecked(true);
        QApplication::processEvents();
    }
    // titled with the type the grid shows: the label of the record sheet names the record loaded
    // last, whatever type was chosen in the grid since
    const QString tipo = IndTipoOpc >= 1 && IndTipoOpc <= mdlVariables::gNumTipos.Opc
                             ? mdlVariables::gTiposOpc.Valor(1, IndTipoOpc)
                             : lblDscOpc->text();
    frmImprOPC impresion(*this);
    impresion.Mostrar(CodProvincia + "-" + CodTermino + "-" + CodParcela, tipo, cmbAnios->currentText());
}

void frmMain::mnuBajaLuchaBio_Click()
{
    const QString entidad = txtDParc.size() > 11 && txtDParc[11] ? txtDParc[11]->text().trimmed() : QString();
    if (entidad.isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe elegir una parcela que tenga relleno el dato 'Nombre entidad'"),
                   ui::vbInformation);
        return;
    }
    if (cmbAnios->currentText().isEmpty()) return;
    frmImprSp informe(this);
    informe.BD = &BDDatos;
    informe.Mostrar(QStringLiteral("BajaLuchaBio"), entidad, int(mdlValores::Val(cmbAnios->currentText().left(4))));
}
