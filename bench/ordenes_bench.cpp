// Speed of the many-orders window on the large generated database (5,000 vegetable parcels,
// three campaigns): the search of every treatment order of the latest campaign in all parcels
// (one search per vegetables cycle, as the window searches one cycle at a time), and the
// print of 100 ticked orders to PDF files.
//
//   ordenes_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
//
// The generated parcel codes stop after the enclosure; the cycle filter of the window admits
// only land-register codes in full, so the copy's codes get the sub-enclosure "00" first.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "SoporteBench.h"
#include "applications/frmVistaPrevImp.h"
#include "core/ui/Aplicacion.h"
#include "core/BDatos.h"
#include "core/print/Impresoras.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

namespace {

// Completes the parcel codes to full land-register codes and remembers the first parcel with
// an order in the latest campaign; false when there is none.
bool PreparaBase(const QString& ruta)
{
    BDatos bd;
    if (bd.AbrirGrupo(ruta) != 1) return false;
    const QString completo = "Left(CODIGOPT, Len(CODIGOPT) - 1) & '-00' & Right(CODIGOPT, 1)";
    for (const QString tabla : {"D_PARCELAS", "D_OPC"})
        bd.Ejecutar("UPDATE " + tabla + " SET CODIGOPT = " + completo + " WHERE Len(CODIGOPT) = 20");
    Recordset rs = bd.AbreStatic("SELECT D_OPC.CODPROVINCIA, D_OPC.CODTERMINO, D_OPC.CODPARCELA, D_OPC.CAMPAÑA, "
                                 "D_PARCELAS.DATO1 FROM D_OPC INNER JOIN D_PARCELAS ON D_OPC.CODIGOPT = "
                                 "D_PARCELAS.CODIGOPT AND D_OPC.CAMPAÑA = D_PARCELAS.ANIO WHERE D_OPC.TIPOMUESTREO = "
                                 "'TRATFA0' ORDER BY D_OPC.CAMPAÑA DESC");
    if (rs.Eof()) return false;
    bench::RecuerdaParcela(rs.Valor("CODPROVINCIA").toString(), rs.Valor("CODTERMINO").toString(),
                           rs.Valor("CAMPAÑA").toInt(), rs.Valor("CODPARCELA").toString(),
                           rs.Valor("DATO1").toString());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Aplicacion app(argc, argv);   // the program's own: every user event goes through its damage watch
    QTemporaryDir tmp;
    const QString grande = bench::BaseGrande(argc, argv, tmp);
    if (grande.isEmpty()) return 1;
    const QString destino = bench::MundoConBase(tmp.filePath("mundo"), grande);
    if (!PreparaBase(destino)) {
        std::fprintf(stderr, "la base no tiene órdenes de tratamiento\n");
        return 1;
    }

    ui::GuionUI guion;
    guion.AceptaMensajes();
    frmMain* f = bench::AbreVentanaHorticolas();
    if (!f) return 1;
    Impresoras::Elige("PDF");
    const QString carpetaPDF = tmp.filePath("pdf");
    QDir().mkpath(carpetaPDF);

    std::vector<double> busquedas, vueltas;   // each search; each round of the three cycles
    int encontradas = 0, impresas = 0;
    double msImpresion = 0;
    guion.Ventana("frmVistaPrevImp", [&](QDialog& d) {
        auto& v = static_cast<frmVistaPrevImp&>(d);
        v.cmbAnios->setCurrentIndex(v.cmbAnios->count() - 1);
        v.optModoBusca[3]->click();
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            vueltas.push_back(0);
            for (int ciclo = 0; ciclo < 3; ++ciclo) {
                // the same cycle again does not search: go through "no cycle" first
                v.cmbCiclo->setCurrentIndex(-1);
                QElapsedTimer t;
                t.start();
                v.cmbCiclo->setCurrentIndex(ciclo);
                busquedas.push_back(t.nsecsElapsed() / 1e6);
                vueltas.back() += busquedas.back();
                if (vuelta == 0) encontradas += v.lvwParcelas->topLevelItemCount();
            }
        }
        const int n = std::min(100, v.lvwParcelas->topLevelItemCount());
        for (int i = 0; i < n; ++i) {
            v.lvwParcelas->topLevelItem(i)->setCheckState(0, Qt::Checked);
            guion.Espera("Guardar", "PDF", carpetaPDF + QString("/orden%1.pdf").arg(i + 1));
        }
        QElapsedTimer t;
        t.start();
        v.cmdAceptarImp->click();
        msImpresion = t.nsecsElapsed() / 1e6;
        impresas = int(QDir(carpetaPDF).entryList({"*.pdf"}).size());
        return int(QDialog::Rejected);
    });
    f->mnuIOrden[4]->trigger();

    if (busquedas.empty()) {
        std::fprintf(stderr, "la ventana de órdenes no se abrió\n");
        return 1;
    }
    std::printf("búsqueda de las órdenes de la campaña en todas las parcelas (un ciclo cada vez, %d órdenes en los "
                "tres): mediana %7.1f ms, peor %7.1f ms (%zu búsquedas)\n",
                encontradas, bench::Mediana(busquedas), *std::max_element(busquedas.begin(), busquedas.end()),
                busquedas.size());
    std::printf("las tres búsquedas (todas las órdenes de la campaña): mediana %7.1f ms, peor %7.1f ms\n",
                bench::Mediana(vueltas), *std::max_element(vueltas.begin(), vueltas.end()));
    std::printf("impresión de %d órdenes marcadas en PDF: %7.2f s (%d archivos)\n", impresas, msImpresion / 1000,
                impresas);
    std::printf("objetivos: las tres búsquedas < 500 ms: %s; 100 órdenes < 10 s: %s\n",
                *std::max_element(vueltas.begin(), vueltas.end()) < 500 ? "sí" : "NO",
                impresas == 100 && msImpresion < 10000 ? "sí" : "NO");
    if (!guion.Errores().isEmpty()) std::printf("avisos: %s\n", qPrintable(guion.Errores().join("; ")));
    f->close();
    delete frmMain::Instancia();
    return 0;
}
