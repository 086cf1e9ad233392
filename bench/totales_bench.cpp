// Speed of the totals by operation window on the large generated database (5,000 parcels,
// three campaigns): the window opened and computed for the parcel-campaigns with the most
// operations, over their whole campaign, as the user's menu command does.
//
//   totales_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "SoporteBench.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "reports/frmTotalOpc.h"
#include "reports/mdlTotalOpc.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString grande = bench::BaseGrande(argc, argv, tmp);
    if (grande.isEmpty()) return 1;
    const QString destino = bench::MundoConBase(tmp.filePath("mundo"), grande);

    struct Parcela {
        QString prov, term, parc;
        int anio;
        long n;
    };
    std::vector<Parcela> parcelas;
    {
        BDatos bd;
        if (bd.AbrirGrupo(destino) != 1) return 1;
        Recordset rs = bd.AbreStatic(
            "SELECT CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, COUNT(*) AS N FROM D_OPC GROUP BY CODPROVINCIA, "
            "CODTERMINO, CODPARCELA, CAMPAÑA ORDER BY COUNT(*) DESC");
        for (int i = 0; i < 10 && !rs.Eof(); ++i, rs.MoveNext())
            parcelas.push_back({rs.Valor("CODPROVINCIA").toString(), rs.Valor("CODTERMINO").toString(),
                                rs.Valor("CODPARCELA").toString(), rs.Valor("CAMPAÑA").toInt(),
                                rs.Valor("N").toLongLong()});
    }
    if (parcelas.empty()) {
        std::fprintf(stderr, "la base no tiene operaciones\n");
        return 1;
    }
    bench::RecuerdaParcela(parcelas[0].prov, parcelas[0].term, parcelas[0].anio, parcelas[0].parc, QString());
    ui::GuionUI guion;
    guion.AceptaMensajes();
    frmMain* f = bench::AbreVentanaHorticolas();
    if (!f) return 1;

    std::vector<double> t;
    long operaciones = 0;
    for (const Parcela& p : parcelas) {
        QElapsedTimer reloj;
        guion.Ventana("frmTotalOpc", [](QDialog&) { return 0; });
        reloj.start();
        frmTotalOpc v(f);
        v.BD = &f->BDDatos;
        v.Mostrar("Parcela", p.prov, p.term, p.anio, p.parc);
        t.push_back(reloj.nsecsElapsed() / 1e6);
        operaciones += p.n;
    }
    // the computation alone, without the window
    std::vector<double> c;
    for (const Parcela& p : parcelas) {
        QElapsedTimer reloj;
        reloj.start();
        mdlTotalOpc::CalculaTotales(f->BDDatos, {"Parcela", p.prov, p.term, p.parc, p.anio}, 0, 9999999);
        c.push_back(reloj.nsecsElapsed() / 1e6);
    }
    std::printf("cálculo de los totales sin la ventana: mediana %7.2f ms\n", bench::Mediana(c));
    std::printf("totales por operaciones: mediana %7.2f ms (%zu parcelas-campaña, %.0f operaciones de media); "
                "objetivo < 300 ms: %s\n",
                bench::Mediana(t), t.size(), double(operaciones) / t.size(), bench::Mediana(t) < 300 ? "sí" : "no");
    delete frmMain::Instancia();
    return 0;
}
