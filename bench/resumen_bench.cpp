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
#include "core/BDatos.h"
#include "core/Recordset.h"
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
    {
        // a parcel group of every parcel of the newest campaign, for the plant-protection tab
        BDatos bd;
        if (bd.AbrirGrupo(destino) != 1) return 1;
        Recordset rs = bd.AbreStatic("SELECT MAX(ANIO) AS A FROM D_PARCELAS");
        const QString anio = rs.Valor("A").toString();
        rs.Close();
        bd.Ejecutar("DELETE FROM B_MEDIAS2");
        bd.Ejecutar("DELETE FROM X_MEDIAS2");
        bd.Ejecutar("INSERT INTO B_MEDIAS2 (CODMEDIA, DESCMEDIA, CODPROVINCIA, ANIO) VALUES ('TODAS', 'Todas', '-1', " +
                    anio + ")");
        bd.Ejecutar("INSERT INTO X_MEDIAS2 (CODMEDIA, CODIGOPT, ANIO) SELECT 'TODAS', CODIGOPT, ANIO FROM D_PARCELAS "
                    "WHERE ANIO = " + anio);
        // the generated product lines name no treated object: four pests in turn
        bd.Ejecutar("UPDATE D_OPC SET DATO9 = IIf(DIAJUL MOD 4 = 0, 'Pulgón', IIf(DIAJUL MOD 4 = 1, 'Trips', "
                    "IIf(DIAJUL MOD 4 = 2, 'Mosca blanca', 'Orugas'))) WHERE TIPOMUESTREO = 'TRATFP1' AND DATO9 = ''");
        bd.Cerrar();
    }
    ui::GuionUI guion;
    guion.AceptaMensajes();
    frmMain* f = bench::AbreVentanaHorticolas();
    if (!f) return 1;

    std::vector<double> apertura, muestreos, operaciones, fito;
    int filasMuestreo = 0, filasOpc = 0, filasFito = 0, parcelas = 0, marcadas = 0;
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

            // every object of the first product group on the group of every parcel
            v.tbs1->setCurrentIndex(2);
            marcadas = v.NumMarcadas;
            v.cmbObjeto->setCurrentIndex(0);
            reloj.start();
            v.mnuCalcular_Click();
            fito.push_back(Ms(reloj));
            filasFito = v.lvwDatos[3]->topLevelItemCount();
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
    std::printf("fitosanitario (todos los objetos), campaña completa, %d parcelas marcadas, %d objetos: mediana %8.2f "
                "ms; objetivo < 1 s: %s\n",
                marcadas, filasFito, bench::Mediana(fito), bench::Mediana(fito) < 1000 ? "sí" : "no");
    delete frmMain::Instancia();
    return 0;
}
