// Treatment orders from the application sheet: the sheet's print button pops up the order
// menu, whose items preview and print the order of the application shown, a blank order,
// the record of the treatment done, or the orders of many parcels.
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QPushButton>

#include "applications/clAplicacion.h"
#include "applications/frmVistaPrevImp.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

void frmMain::ConectaOrdenes()
{
    cmdImprOrdenT->setEnabled(true);
    connect(cmdImprOrdenT, &QPushButton::clicked, this, [this] { cmdImprOrdenT_Click(); });
    for (int i = 1; i <= 4; ++i) {
        mnuIOrden[size_t(i)]->setEnabled(true);
        connect(mnuIOrden[size_t(i)], &QAction::triggered, this, [this, i] { mnuIOrden_Click(i); });
    }
}

void frmMain::cmdImprOrdenT_Click()
{
    mnuImprOrden->popup(QCursor::pos());
    cmdDummy->setFocus();
}

void frmMain::mnuIOrden_Click(int Index)
{
    // the order and the treatment done are those of the application selected in the sheet
    const bool deAplicacion = Index == 1 || Index == 3;
    if (deAplicacion && (cmbFechas[5]->currentIndex() < 0 || !AplicActual)) {
        ui::MsgBox(QStringLiteral("No hay aplicación seleccionada"), ui::vbInformation);
        return;
    }
    frmVistaPrevImp ventana(this);
    ventana.BD = &BDDatos;
    switch (Index) {
    case 1:
    case 3:
        ventana.Mostrar_1Aplic(QString::number(Index), CodigoPT, Anio, AplicActual->AnioA, AplicActual->diaJulA,
                               AplicActual->NoOrden);
        break;
    case 2:
        ventana.Mostrar_1Aplic(QStringLiteral("2"), CodigoPT, Anio, -1, -1, QString());
        break;
    case 4: {
        int ciclo = Ciclo;
        ventana.MostrarMultiOrden(TxtCampania, NomProvincia, NomTermino, ciclo);
        break;
    }
    default:
        break;
    }
}
