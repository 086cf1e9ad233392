// Speed of the parcel tree and of the parcel history of the main window on the large generated
// database (5,000 parcels, three campaigns): the tree of the busiest campaign rebuilt in each
// grouping with the branch of the parcel shown, every branch of it read, and the history list
// of the parcel-campaign with the most operation records.
//
//   arbol_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "SoporteBench.h"
#include "core/ui/Aplicacion.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"

namespace {

// Remembers the parcel-campaign with the most operation records (the load then shows it).
bool RecuerdaParcelaMasRegistros(const QString& ruta, int& numRegistros, int& numParcelas)
{
    BDatos bd;
    if (bd.AbrirGrupo(ruta) != 1) return false;
    Recordset rs = bd.AbreStatic("SELECT CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, COUNT(*) AS N "
                                 "FROM D_OPC GROUP BY CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA "
                                 "ORDER BY COUNT(*) DESC");
    if (rs.Eof()) return false;
    numRegistros = rs.Valor("N").toInt();
    const QString prov = rs.Valor("CODPROVINCIA").toString(), term = rs.Valor("CODTERMINO").toString();
    const QString parc = rs.Valor("CODPARCELA").toString();
    const int anio = rs.Valor("CAMPAÑA").toInt();
    Recordset p = bd.AbreStatic("SELECT DATO1 FROM D_PARCELAS WHERE CODPROVINCIA = '" + prov + "' AND CODTERMINO = '" +
                                term + "' AND CODPARCELA = '" + parc + "' AND ANIO = " + QString::number(anio));
    Recordset n = bd.AbreStatic("SELECT COUNT(*) AS N FROM D_PARCELAS WHERE ANIO = " + QString::number(anio));
    numParcelas = n.Valor("N").toInt();
    bench::RecuerdaParcela(prov, term, anio, parc, p.Eof() ? QString() : p.Valor("DATO1").toString());
    return true;
}

double Ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Aplicacion app(argc, argv);   // the program's own: every user event goes through its damage watch
    QTemporaryDir tmp;
    const QString grande = bench::BaseGrande(argc, argv, tmp);
    if (grande.isEmpty()) return 1;
    const QString destino = bench::MundoConBase(tmp.filePath("mundo"), grande);
    int numRegistros = 0, numParcelas = 0;
    if (!RecuerdaParcelaMasRegistros(destino, numRegistros, numParcelas)) {
        std::fprintf(stderr, "la base no tiene operaciones\n");
        return 1;
    }

    ui::GuionUI guion;
    guion.AceptaMensajes();
    frmMain* f = bench::AbreVentanaHorticolas();
    if (!f) return 1;
    if (!f->chkVerArbol->isChecked()) f->chkVerArbol->click();

    // the tree rebuilt in each grouping: groups, and the branch of the parcel shown
    std::printf("campaña %d: %d parcelas; parcela con más registros: %d registros\n", f->Anio, numParcelas,
                numRegistros);
    double peorArbol = 0;
    for (const QString modo : {"Provincias", "Explotaciones", "Técnicos"}) {
        f->cmbModoArbol->setCurrentIndex(f->cmbModoArbol->findText(modo));
        std::vector<double> t;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer r;
            r.start();
            f->cmbModoArbol_Click();
            t.push_back(Ms(r));
        }
        peorArbol = std::max(peorArbol, bench::Mediana(t));
        std::printf("árbol por %-13s: mediana %7.2f ms, peor %7.2f ms\n", qPrintable(modo), bench::Mediana(t),
                    *std::max_element(t.begin(), t.end()));
    }
    // the whole tree: every group's parcels read, one branch after another
    f->cmbModoArbol->setCurrentIndex(0);
    f->cmbModoArbol_Click();
    QElapsedTimer todo;
    todo.start();
    QList<QTreeWidgetItem*> grupos;
    for (QTreeWidgetItemIterator it(f->trvParcelas); *it; ++it)
        if (mdlLeeCombos::ImagenNodo(*it) == "TE") grupos << *it;
    for (QTreeWidgetItem* g : grupos) f->trvParcelas_NodeClick(g);
    const double msTodo = Ms(todo);
    int parcelas = 0;
    for (QTreeWidgetItemIterator it(f->trvParcelas); *it; ++it)
        if (mdlLeeCombos::ImagenNodo(*it) == "PA") ++parcelas;
    std::printf("árbol entero por municipios (%lld ramas, %d parcelas): %7.2f ms\n",
                static_cast<long long>(grupos.size()), parcelas, msTodo);

    // the history of the busiest parcel-campaign
    std::vector<double> h;
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer r;
        r.start();
        f->ActualizaHistorial();
        h.push_back(Ms(r));
    }
    std::printf("historial (%d filas): mediana %7.2f ms, peor %7.2f ms\n", f->lvwHistParc->topLevelItemCount(),
                bench::Mediana(h), *std::max_element(h.begin(), h.end()));
    std::printf("objetivos: árbol < 300 ms: %s (árbol entero %s); historial < 100 ms: %s\n",
                peorArbol < 300 ? "sí" : "NO", msTodo < 300 ? "sí" : "NO", bench::Mediana(h) < 100 ? "sí" : "NO");
    f->close();
    delete frmMain::Instancia();
    return 0;
}
