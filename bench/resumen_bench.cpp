// Speed of the periodic reports window on the large generated database (5,000 parcels, three
// campaigns): the window opened from the main window, then each report tab computed over the
// whole campaign on every parcel of every province, as the user's "Calcular" does.
//
//   resumen_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <vector>

#include "SoporteBench.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "reports/frmResumen.h"

namespace {
double Ms(QElapsedTimer& r) { return r.nsecsElapsed() / 1e6; }
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString grande = bench::BaseGrande(argc, argv, tmp);
    if (grande.isEmpty()) return 1;
    const QString destino = bench::MundoConBase(tmp.filePath("mundo"), grande);
    if (!bench::RecuerdaPrimeraParcela(destino)) return 1;
    ui::GuionUI guion;
    guion.AceptaMensajes();
    frmMain* f = bench::AbreVentanaHorticolas();
    if (!f) return 1;

    std::vector<double> apertura, muestreos, operaciones;
    int filasMuestreo = 0, filasOpc = 0, parcelas = 0;
    QString tipoMuestreo, tipoOpc;
    QElapsedTimer reloj;
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        guion.Ventana("frmResumen", [&](QDialog& d) {
            apertura.push_back(Ms(reloj));
            auto& v = static_cast<frmResumen&>(d);
            // every parcel of the campaign
            v.cmbProvincias->setCurrentIndex(v.cmbProvincias->findText(" ~ REGIONAL"));
            parcelas = v.NumParcelas;

            v.tbs1->setCurrentIndex(0);
            // the first pest sampling type (the phenology type shows parcel counts only)
            v.cmbMuestreos->setCurrentIndex(v.cmbMuestreos->count() > 1 ? 1 : 0);
            tipoMuestreo = v.cmbMuestreos->currentText();
            reloj.start();
            v.mnuCalcular_Click();
            muestreos.push_back(Ms(reloj));
            filasMuestreo = v.lvwDatos[1]->topLevelItemCount();

            v.tbs1->setCurrentIndex(1);
            // the operation type with most operations is the busiest report
            int mejor = 0;
            for (int i = 0; i < v.cmbOpc->count(); ++i)
                if (v.cmbOpc->itemText(i).contains("Labor", Qt::CaseInsensitive)) mejor = i;
            v.cmbOpc->setCurrentIndex(mejor);
            tipoOpc = v.cmbOpc->currentText();
            reloj.start();
            v.mnuCalcular_Click();
            operaciones.push_back(Ms(reloj));
            filasOpc = v.lvwDatos[2]->topLevelItemCount();
            return 0;
        });
        reloj.start();
        f->mnuResumenes->trigger();
    }
    std::printf("ventana de informes periódicos abierta: mediana %8.2f ms\n", bench::Mediana(apertura));
    std::printf("datos de muestreos (%s), campaña completa, %d parcelas, %d datos: mediana %8.2f ms; objetivo < 1 s: %s\n",
                qPrintable(tipoMuestreo), parcelas, filasMuestreo, bench::Mediana(muestreos),
                bench::Mediana(muestreos) < 1000 ? "sí" : "no");
    std::printf("operaciones (%s), campaña completa, %d parcelas, %d grupos: mediana %8.2f ms; objetivo < 1 s: %s\n",
                qPrintable(tipoOpc), parcelas, filasOpc, bench::Mediana(operaciones),
                bench::Mediana(operaciones) < 1000 ? "sí" : "no");
    delete frmMain::Instancia();
    return 0;
}
