// The main window's way into the totals by operation of the parcel shown.
#include <QAction>
#include <QApplication>
#include <QComboBox>

#include "mainwindow/shell/frmMain.h"
#include "reports/frmTotalOpc.h"

void frmMain::ConectaTotales()
{
    mnuAcumuladoOpc->setEnabled(true);
    connect(mnuAcumuladoOpc, &QAction::triggered, this, [this] { mnuAcumuladoOpc_Click(); });
}

void frmMain::mnuAcumuladoOpc_Click()
{
    const bool desbloqueada = EstadoBD == 1;
    if (desbloqueada && !mnuCerrarBD_Click()) return;
    QApplication::processEvents();
    // the operation list's first and last records are loaded once, then the one shown again
    if (cmbFechas.size() > 2 && cmbFechas[2] && cmbFechas[2]->count() > 0) {
        const int guardado = cmbFechas[2]->currentIndex();
        for (int i : {0, cmbFechas[2]->count() - 1, guardado}) {
            if (i < 0) continue;
            cmbFechas[2]->setCurrentIndex(i);
            cmbFechas_Click(2);
        }
    }
    {
        frmTotalOpc totales(this);
        totales.BD = &BDDatos;
        totales.Mostrar(cmbTerminos->currentText() + " " + cmbParcelas->currentText(), CodProvincia, CodTermino,
                        Anio, CodParcela);
    }
    if (desbloqueada) mnuAbrirBD_Click();
}
