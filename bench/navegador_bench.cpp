// Speed of the record navigator of the main window on the large generated database (5,000
// parcels, three campaigns): showing an operation after a move of the navigator (next,
// previous, first, last, Page Up / Page Down go through the same loader), and the paste of a
// copied operation into the parcel shown (date dialog answered by script).
//
//   navegador_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "SoporteBench.h"
#include "core/ui/Aplicacion.h"
#include "core/BDatos.h"
#include "core/mdlConfig.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlArranque.h"

namespace {


// Remembers the parcel-campaign with the most operations (the load then shows it).
bool RecuerdaParcelaMasOperaciones(const QString& ruta, int& numOpc)
{
    BDatos bd;
    if (bd.AbrirGrupo(ruta) != 1) return false;
    Recordset rs = bd.AbreStatic(
        "SELECT CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, COUNT(*) AS N FROM D_OPC WHERE TIPOMUESTREO <> "
        "'INCID01' AND TIPOMUESTREO NOT LIKE 'TRAT*' AND TIPOMUESTREO NOT LIKE 'X*' "
        "GROUP BY CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA ORDER BY COUNT(*) DESC");
    if (rs.Eof()) return false;
    numOpc = rs.Valor("N").toInt();
    const QString prov = rs.Valor("CODPROVINCIA").toString(), term = rs.Valor("CODTERMINO").toString();
    const QString parc = rs.Valor("CODPARCELA").toString();
    const int anio = rs.Valor("CAMPAÑA").toInt();
    Recordset p = bd.AbreStatic("SELECT DATO1 FROM D_PARCELAS WHERE CODPROVINCIA = '" + prov + "' AND CODTERMINO = '" +
                                term + "' AND CODPARCELA = '" + parc + "' AND ANIO = " + QString::number(anio));
    bench::RecuerdaParcela(prov, term, anio, parc, p.Eof() ? QString() : p.Valor("DATO1").toString());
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
    int numOpc = 0;
    if (!RecuerdaParcelaMasOperaciones(destino, numOpc)) {
        std::fprintf(stderr, "la base no tiene operaciones\n");
        return 1;
    }

    // every prompt is answered by script, as in the tests
    ui::GuionUI guion;
    guion.AceptaMensajes();
    frmMain* f = bench::AbreVentanaHorticolas();
    if (!f) return 1;
    f->tbsDatos->Selecciona(4);
    const int n = f->cmbFechas[2]->count();
    if (n < 2) {
        std::fprintf(stderr, "la parcela no lista operaciones\n");
        return 1;
    }

    // navigator moves: back and forth over the whole list, then first/last jumps
    std::vector<double> movs;
    auto mide = [&movs](QPushButton* b) {
        QElapsedTimer t;
        t.start();
        b->click();
        movs.push_back(t.nsecsElapsed() / 1e6);
    };
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        mide(f->cmdPrimero[2]);
        for (int i = 1; i < n; ++i) mide(f->cmdAvance[2]);
        for (int i = 1; i < n; ++i) mide(f->cmdAtras[2]);
        mide(f->cmdUltimo[2]);
    }

    // pastes of the operation shown on free days of the campaign
    f->cmdPrimero[2]->click();
    f->cmdOpcCopia[2]->click();
    QDate fecha(f->Anio, 1, 1);
    guion.Ventana("frmIntroFecha", [&fecha](QDialog& d) {
        auto& dlg = static_cast<frmIntroFecha&>(d);
        dlg.dtpFecha->setDate(fecha);
        dlg.cmdAceptar->click();
        return 1;
    });
    std::vector<double> pegados;
    for (int i = 0; i < 40; ++i) {
        fecha = QDate(f->Anio, 1, 1).addDays(2 * i + 1);
        const int antes = f->cmbFechas[2]->count();
        QElapsedTimer t;
        t.start();
        f->cmdOpcPega[2]->click();
        const double ms = t.nsecsElapsed() / 1e6;
        if (f->cmbFechas[2]->count() == antes + 1) pegados.push_back(ms);
    }
    std::printf("parcela con más operaciones: %d operaciones de la campaña (%d en la lista)\n", numOpc, n);
    std::printf("mostrar tras un movimiento del navegador: mediana %6.2f ms, peor %6.2f ms (%zu movimientos)\n",
                bench::Mediana(movs), *std::max_element(movs.begin(), movs.end()), movs.size());
    if (pegados.empty()) {
        std::printf("pegar: ningún pegado escribió (días ocupados)\n");
    } else {
        std::printf("pegar una operación: mediana %6.2f ms, peor %6.2f ms (%zu pegados)\n", bench::Mediana(pegados),
                    *std::max_element(pegados.begin(), pegados.end()), pegados.size());
    }
    bench::Objetivo("mostrar un registro tras un movimiento del navegador, el peor",
                    *std::max_element(movs.begin(), movs.end()), "ms", 20);
    bench::ObjetivoMemoria("navegador_bench");
    f->close();
    delete frmMain::Instancia();
    return 0;
}
