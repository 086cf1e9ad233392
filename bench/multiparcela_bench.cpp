// Speed of the multi-parcel window on the large generated database (5,000 parcels, three
// campaigns: 15,000 parcel-campaigns): the searches of its three modes, from the choice to the
// filled list, and the next campaign opened for 1,000 ticked parcels (rows and enclosures,
// written in one transaction).
//
//   multiparcela_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "SoporteBench.h"
#include "core/ui/Aplicacion.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "operators/frmNewMultiParc2.h"

namespace {

long Cuenta(BDatos& bd, const QString& sql)
{
    Recordset rs = bd.AbreStatic(sql);
    return rs.Eof() ? 0 : rs[0].toInt();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Aplicacion app(argc, argv);   // the program's own: every user event goes through its damage watch
    QTemporaryDir tmp;
    const QString grande = bench::BaseGrande(argc, argv, tmp);
    if (grande.isEmpty()) return 1;
    bench::MundoConBase(tmp.filePath("mundo"), grande);

    ui::GuionUI guion;
    guion.AceptaMensajes();
    frmMain* f = bench::AbreVentanaHorticolas();
    if (!f) return 1;
    BDatos& bd = f->BDDatos;
    const long filasTotales = Cuenta(bd, "SELECT COUNT(*) FROM D_PARCELAS");
    const int ultimo = Cuenta(bd, "SELECT MAX(ANIO) FROM D_PARCELAS");

    struct Tiempo {
        QString que;
        double ms;
        int filas;
    };
    std::vector<Tiempo> busquedas;
    double msApertura = -1;
    long filasNuevas = 0, recintosNuevos = 0;
    const int nuevo = ultimo + 1;
    guion.Ventana("frmNewMultiParc2", [&](QDialog& d) {
        auto& w = static_cast<frmNewMultiParc2&>(d);
        auto mide = [&](const QString& que, const std::function<void()>& accion) {
            QElapsedTimer t;
            t.start();
            accion();
            busquedas.push_back({que, t.nsecsElapsed() / 1e6, w.lvwParcelas->topLevelItemCount()});
        };
        // every campaign of the list in turn, all parcels (the list first left without a choice,
        // which searches nothing, so that each choice below searches)
        for (int i = 0; i < w.cmbAnios->count(); ++i) {
            w.cmbAnios->setCurrentIndex(-1);
            mide("todas las parcelas de " + w.cmbAnios->itemText(i), [&] { w.cmbAnios->setCurrentIndex(i); });
        }
        w.cmbAnios->setCurrentIndex(w.cmbAnios->count() - 1);
        mide("por provincia y término (el mostrado)", [&] { w.optModoBusca[1]->click(); });
        for (int i = 0; i < w.cmbTerminos->count() && i <= 5; ++i) {
            w.cmbTerminos->setCurrentIndex(-1);
            mide("término " + w.cmbTerminos->itemText(i), [&] { w.cmbTerminos->setCurrentIndex(i); });
        }
        // each searchable datum with its first value
        w.optModoBusca[2]->click();
        for (int i = 0; i < w.cmbDatParc->count() && i < 12; ++i) {
            w.cmbDatParc->setCurrentIndex(-1);
            mide("dato " + w.cmbDatParc->itemText(i), [&] { w.cmbDatParc->setCurrentIndex(i); });
        }
        mide("todas las parcelas", [&] { w.optModoBusca[3]->click(); });

        // the next campaign for the first 1,000 parcels of the last campaign
        while (w.txtAnio->text().left(4).toInt() < nuevo) w.cmdAvance->click();
        while (w.txtAnio->text().left(4).toInt() > nuevo) w.cmdAtras->click();
        const QList<QTreeWidgetItem*> filas = w.Filas();
        for (int i = 0; i < filas.size() && i < 1000; ++i) filas[i]->setCheckState(0, Qt::Checked);
        const long antes = Cuenta(bd, "SELECT COUNT(*) FROM D_PARCELAS WHERE ANIO = " + QString::number(nuevo));
        const long recAntes = Cuenta(bd, "SELECT COUNT(*) FROM zRELPARCELAS_SIG2 WHERE AÑOC = " + QString::number(nuevo));
        QElapsedTimer t;
        t.start();
        w.cmdAbrir->click();
        msApertura = t.nsecsElapsed() / 1e6;
        filasNuevas = Cuenta(bd, "SELECT COUNT(*) FROM D_PARCELAS WHERE ANIO = " + QString::number(nuevo)) - antes;
        recintosNuevos =
            Cuenta(bd, "SELECT COUNT(*) FROM zRELPARCELAS_SIG2 WHERE AÑOC = " + QString::number(nuevo)) - recAntes;
        w.cmdSalir->click();
        return 0;
    });
    f->cmdNewCampParc[2]->click();
    if (busquedas.empty() || msApertura < 0) {
        std::fprintf(stderr, "la ventana no hizo las medidas\n");
        return 1;
    }
    std::printf("parcelas-campaña en la base: %ld\n", filasTotales);
    double peor = 0;
    for (const Tiempo& b : busquedas) {
        std::printf("búsqueda %-45s %7.2f ms (%d parcelas en la lista)\n", b.que.toUtf8().constData(), b.ms, b.filas);
        peor = std::max(peor, b.ms);
    }
    std::printf("objetivo < 300 ms por búsqueda: %s\n", peor < 300 ? "sí" : "NO");
    std::printf("campaña %d abierta para 1.000 parcelas marcadas: %8.1f ms (%ld filas y %ld recintos nuevos)\n", nuevo,
                msApertura, filasNuevas, recintosNuevos);
    std::printf("objetivo < 3 s: %s\n", msApertura < 3000 ? "sí" : "NO");
    delete frmMain::Instancia();
    return 0;
}
