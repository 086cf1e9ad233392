// Speed of the parcel search window on the large generated database (5,000 parcels, three
// campaigns): a search by the value of a parcel datum over every parcel-campaign (campaign
// "TODAS"), from the choice of the value to the filled list, for every value of the searchable
// datum with the most values and of the one whose values are shared by the most parcels.
//
//   busqueda_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "SoporteBench.h"
#include "core/ui/Aplicacion.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlConfig.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "parcels/frmSelParcela.h"
#include "startup/mdlPerfilCultivo.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Aplicacion app(argc, argv);   // the program's own: every user event goes through its damage watch
    QTemporaryDir tmp;
    const QString grande = bench::BaseGrande(argc, argv, tmp);
    if (grande.isEmpty()) return 1;
    bench::MundoConBase(tmp.filePath("mundo"), grande);
    // the window opens on its first tab, on the first searchable datum
    SaveSetting("Ulvera", "Horticolas", "TipoBusca", "1");
    SaveSetting("Ulvera", "Horticolas", "CritBusca", "0");

    ui::GuionUI guion;
    guion.AceptaMensajes();
    mdlVariables::gNumCultivo = 10;
    frmMain::Mostrar(mdlPerfilCultivo::PerfilCultivo(10));
    frmMain* f = frmMain::Instancia();
    if (!f) {
        std::fprintf(stderr, "la ventana principal no se abrió\n");
        return 1;
    }
    long filasTotales = 0;
    {
        Recordset rs = f->BDDatos.AbreStatic("SELECT COUNT(*) AS N FROM D_PARCELAS");
        filasTotales = rs.Valor("N").toLongLong();
    }

    std::vector<double> tiempos;
    int maxFilas = 0;
    double peorMs = 0;
    QString datos;
    guion.Ventana("frmSelParcela", [&](QDialog& d) {
        auto& w = static_cast<frmSelParcela&>(d);
        w.cmbAnioC->setCurrentIndex(w.cmbAnioC->findText("TODAS"));
        // the datum with the most values and the one with the fewest (the biggest groups)
        int masValores = 0, menosValores = 0;
        int nMas = -1, nMenos = 1 << 30;
        for (int i = 0; i < w.cmbDatParc->count(); ++i) {
            w.cmbDatParc->setCurrentIndex(i);
            const int n = w.cmbCriterios->count();
            if (n > nMas) { nMas = n; masValores = i; }
            if (n > 0 && n < nMenos) { nMenos = n; menosValores = i; }
        }
        for (int datum : {masValores, menosValores}) {
            w.cmbDatParc->setCurrentIndex(datum);
            datos += w.cmbDatParc->currentText() + " (" + QString::number(w.cmbCriterios->count()) + " valores); ";
            const int n = std::min(w.cmbCriterios->count(), 60);
            for (int i = 0; i < n; ++i) {
                w.cmbCriterios->setCurrentIndex(-1);   // so that each choice below runs a search
                QElapsedTimer t;
                t.start();
                w.cmbCriterios->setCurrentIndex(i);
                const double ms = t.nsecsElapsed() / 1e6;
                tiempos.push_back(ms);
                const int filas = w.lvwParcelas->topLevelItemCount();
                if (filas > maxFilas) {
                    maxFilas = filas;
                    peorMs = ms;
                }
            }
        }
        w.cmdCancelar->click();
        return 0;
    });
    f->mnuBuscaParc_Click();
    if (tiempos.empty()) {
        std::fprintf(stderr, "no se hizo ninguna búsqueda\n");
        return 1;
    }
    const double mediana = bench::Mediana(tiempos);
    const double peor = *std::max_element(tiempos.begin(), tiempos.end());
    std::printf("parcelas-campaña en la base: %ld; datos buscados: %s\n", filasTotales, datos.toUtf8().constData());
    std::printf("búsqueda por valor de dato en todas las campañas: mediana %7.2f ms, peor %7.2f ms (%zu búsquedas)\n",
                mediana, peor, tiempos.size());
    std::printf("grupo mayor encontrado: %d parcelas-campaña en %7.2f ms\n", maxFilas, peorMs);
    std::printf("objetivo < 300 ms por búsqueda: %s\n", peor < 300 ? "sí" : "NO");
    delete frmMain::Instancia();
    return 0;
}
