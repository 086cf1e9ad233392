// Speed of the export of marked parcels on the large generated database (5,000 vegetable
// parcels, three campaigns): 1,000 parcels of the newest campaign selected in the exchange window
// and exported with their records to a new database made from the crop's template.
//
//   expimp_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>

#include "SoporteBench.h"
#include "core/ui/Aplicacion.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlConfig.h"
#include "core/ui/Prompts.h"
#include "exchange/window/frmExpImp.h"
#include "mainwindow/shell/frmMain.h"

namespace {

long long Cuenta(BDatos& bd, const QString& sql)
{
    Recordset rs = bd.AbreStatic(sql);
    return rs.Eof() ? 0 : rs.Valor("N").toLongLong();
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
    if (!bench::RecuerdaPrimeraParcela(destino)) {
        std::fprintf(stderr, "la base no tiene parcelas\n");
        return 1;
    }
    SaveSetting("Ulvera", "Horticolas", "EntidadRemit", "BENCH");

    ui::GuionUI guion;
    guion.AceptaMensajes(ui::vbNo);
    frmMain* f = bench::AbreVentanaHorticolas();
    if (!f) return 1;

    const QString salida = tmp.filePath("exportada.MDB");
    double ms = 0;
    int parcelas = 0;
    guion.Ventana("frmExpImp", [&](QDialog& d) {
        auto& w = static_cast<frmExpImp&>(d);
        w.optCriterio[0]->click();
        for (int i = 0; i < std::min(1000, w.lstParcelas->count()); ++i) {
            w.lstParcelas->setCurrentRow(i);
            w.cmdAdd->click();
        }
        parcelas = int(w.colSelecc.size());
        guion.Espera("Guardar", "Exportación", salida);
        QElapsedTimer t;
        t.start();
        w.cmdTerminar1->click();
        ms = t.nsecsElapsed() / 1e6;
        return int(QDialog::Rejected);
    });
    f->mnuExportar_Click(1);

    BDatos bd;
    if (parcelas == 0 || bd.AbrirGrupo(salida) != 1) {
        std::fprintf(stderr, "no se exportó ninguna parcela\n");
        return 1;
    }
    const long long filas = Cuenta(bd, "SELECT COUNT(*) AS N FROM D_PARCELAS");
    const long long registros = Cuenta(bd, "SELECT COUNT(*) AS N FROM D_OPC") +
                                Cuenta(bd, "SELECT COUNT(*) AS N FROM D_MUESTREOS") +
                                Cuenta(bd, "SELECT COUNT(*) AS N FROM D_ANALISIS");
    bd.Cerrar();
    std::printf("exportación de %d parcelas (%lld filas de parcela, %lld registros) a una base nueva: %7.2f s "
                "(objetivo < 5 s)\n",
                parcelas, filas, registros, ms / 1000);
    return 0;
}
