// The main window's way into the curve chart window, for the parcel-campaign it shows.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "charts/window/frmGraficas.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "mainwindow/shell/frmMain.h"

void frmMain::ConectaGraficas()
{
    mnuGraficas->setEnabled(true);
    connect(mnuGraficas, &QAction::triggered, this, [this] { mnuGraficas_Click(); });
    if (QAction* b = botones_.value("Graficas")) {
        b->setEnabled(true);
        connect(b, &QAction::triggered, this, [this] { mnuGraficas_Click(); });
    }
}

void frmMain::mnuGraficas_Click()
{
    if (GraficasAbiertas) return;
    if (cmbParcelas->count() == 0 || cmbParcelas->currentIndex() < 0) {
        ui::MsgBox("No hay parcela seleccionada", ui::vbExclamation);
        return;
    }
    if (EstadoBD == 1) mnuCerrarBD_Click();
    GraficasAbiertas = true;
    ui::PunteroEspera espera;
    QString provincia = cmbProvincias->currentText();
    QString termino = cmbTerminos->currentText();
    QString campania = cmbAnios->currentText();
    QString parcela = cmbParcelas->currentText();
    QString estacion;
    if (DatoEstacion > 0 && DatoEstacion < int(txtDParc.size()) && txtDParc[DatoEstacion])
        estacion = txtDParc[DatoEstacion]->text();
    bool soloMarcadas = SoloMarcadas;
    int ciclo = Ciclo;
    {
        frmGraficas graficas(this);
        graficas.BDg = &BDDatos;
        graficas.Mostrar(provincia, termino, campania, parcela, estacion, OrdenSeleccion == -1, soloMarcadas, ciclo);
    }
    show();
    if (ciclo != Ciclo && cmbCiclo) {
        cmbCiclo->setCurrentIndex(ciclo);
        cmbCiclo_Click();
    }
    if (soloMarcadas != SoloMarcadas) {
        chkSoloMarca->setChecked(soloMarcadas);
        chkSoloMarca_Click();
    }
    SeleccionaParcela(-1, provincia, termino, campania, QString(), QString(), parcela);
    GraficasAbiertas = false;
}
