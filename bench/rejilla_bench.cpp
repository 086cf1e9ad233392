// Speed of the operations grid of the main window ("Por Operacion"): the fill of the grid for
// the parcel-campaign with the most operations of the large generated database (5,000
// parcels), on the type of operation it holds most of.
//
//   rejilla_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "SoporteBench.h"
#include "core/ui/Aplicacion.h"
#include "core/BDatos.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlMuestreos.h"
#include "core/mdlVariables.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlArranque.h"
#include "startup/mdlPerfilCultivo.h"

namespace {

struct Objetivo {
    QString prov, term, parcela, tipo;
    int campania = 0;
    int operaciones = 0;   // of the parcel-campaign
    int filas = 0;         // of the type
};

// The parcel-campaign with the most operations and its most frequent operation type; the
// load of the window is made to select it.
Objetivo EligeYRecuerda(const QString& ruta)
{
    Objetivo o;
    BDatos bd;
    if (bd.AbrirGrupo(ruta) != 1) return o;
    Recordset rs = bd.AbreStatic(
        "SELECT CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, COUNT(*) AS N FROM D_OPC "
        "WHERE TIPOMUESTREO NOT LIKE 'TRAT*' GROUP BY CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA "
        "ORDER BY COUNT(*) DESC");
    if (rs.Eof()) return o;
    o.prov = rs.Valor("CODPROVINCIA").toString();
    o.term = rs.Valor("CODTERMINO").toString();
    o.parcela = rs.Valor("CODPARCELA").toString();
    o.campania = rs.Valor("CAMPAÑA").toInt();
    o.operaciones = rs.Valor("N").toInt();
    Recordset t = bd.AbreStatic("SELECT TIPOMUESTREO, COUNT(*) AS N FROM D_OPC" +
                                mdlCampania::WhereParcelaCampania(o.prov, o.term, o.campania, o.parcela) +
                                " AND TIPOMUESTREO NOT LIKE 'TRAT*' GROUP BY TIPOMUESTREO ORDER BY COUNT(*) DESC");
    o.tipo = t.Valor("TIPOMUESTREO").toString();
    o.filas = t.Valor("N").toInt();
    Recordset p = bd.AbreStatic("SELECT DATO1 FROM D_PARCELAS" +
                                mdlCampania::WhereParcelaCampania(o.prov, o.term, o.campania, o.parcela)
                                    .replace("CAMPAÑA", "ANIO"));
    const QString nombre = p.Eof() ? QString() : p.Valor("DATO1").toString();
    bench::RecuerdaParcela(o.prov, o.term, o.campania, o.parcela, nombre);
    return o;
}


}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Aplicacion app(argc, argv);   // the program's own: every user event goes through its damage watch
    QTemporaryDir tmp;
    const QString grande = bench::BaseGrande(argc, argv, tmp);
    if (grande.isEmpty()) return 1;
    const QString destino = bench::MundoConBase(tmp.filePath("grande"), grande);
    const Objetivo o = EligeYRecuerda(destino);
    if (o.tipo.isEmpty()) {
        std::fprintf(stderr, "la base no tiene operaciones\n");
        return 1;
    }

    mdlVariables::gNumCultivo = 10;
    frmMain::Mostrar(mdlPerfilCultivo::PerfilCultivo(10));
    frmMain* f = frmMain::Instancia();
    if (!f || f->CodParcela != o.parcela) {
        std::fprintf(stderr, "la ventana no mostró la parcela elegida\n");
        return 1;
    }
    f->tbsDatos->Selecciona(4);
    f->optOpcModo[2]->setChecked(true);
    const int indice = mdlMuestreos::IndiceOpc(o.tipo);
    std::vector<double> tiempos;
    for (int i = 0; i < 30; ++i) {
        QElapsedTimer t;
        t.start();
        f->optOpc_Click(indice);
        tiempos.push_back(t.nsecsElapsed() / 1e6);
    }
    const int filas = f->FilasRejillaOpc() - 1;
    f->close();
    delete frmMain::Instancia();

    const double mediana = bench::Mediana(tiempos);
    const double maximo = *std::max_element(tiempos.begin(), tiempos.end());
    std::printf("parcela %s-%s-%s campaña %d: %d operaciones; tipo %s: %d filas en la rejilla\n", qPrintable(o.prov),
                qPrintable(o.term), qPrintable(o.parcela), o.campania, o.operaciones, qPrintable(o.tipo), filas);
    std::printf("rejilla \"Por Operacion\": %.1f ms (máx %.1f ms)\n", mediana, maximo);
    std::printf("objetivo rejilla < 100 ms: %s\n", maximo < 100 ? "sí" : "NO");
    return filas == o.filas ? 0 : 1;
}
