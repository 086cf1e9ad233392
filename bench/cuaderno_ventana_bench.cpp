// Speed of the holding notebooks window opened from the main window on a campaign with 500
// notebooks: the campaign list, the notebook list, the first notebook's header, parcels and
// enclosures, on the large generated database (5,000 parcels, three campaigns). The notebooks
// are made here, each with ten parcels of the campaign.
//
//   cuaderno_ventana_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QAction>
#include <QApplication>
#include <QDialog>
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
#include "core/TransaccionBD.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "notebook/frmCuadernExp.h"
#include "startup/mdlPerfilCultivo.h"

namespace {

constexpr int kCuadernos = 500;
constexpr int kParcelasPorCuaderno = 10;

// 500 notebooks in the busiest campaign, ten parcels each (numbered 01..10); remembers one of
// the first notebook's parcels, so the main window opens on it. Returns the campaign, 0 on failure.
int CreaCuadernos(const QString& ruta)
{
    BDatos bd;
    if (bd.AbrirGrupo(ruta) != 1) return 0;
    const mdlPerfilCultivo::Perfil& p = mdlPerfilCultivo::PerfilDe(10);
    const QString datoCuaderno = "DATO" + QString::number(p.NumDatoCuaderno);
    const QString datoOrden = QString::fromUtf8(p.DatoCodParcCE);
    Recordset a = bd.AbreStatic("SELECT ANIO, COUNT(*) AS N FROM D_PARCELAS GROUP BY ANIO ORDER BY COUNT(*) DESC");
    if (a.Eof()) return 0;
    const int anio = a.Valor("ANIO").toInt();
    Recordset rs = bd.AbreStatic("SELECT CODPROVINCIA, CODTERMINO, CODPARCELA, DATO1 FROM D_PARCELAS WHERE ANIO = " +
                                 QString::number(anio) + " ORDER BY CODPROVINCIA, CODTERMINO, CODPARCELA");
    struct Parc { QString prov, term, parc, nombre; };
    std::vector<Parc> parcelas;
    for (; !rs.Eof(); rs.MoveNext())
        parcelas.push_back({rs.Valor("CODPROVINCIA").toString(), rs.Valor("CODTERMINO").toString(),
                            rs.Valor("CODPARCELA").toString(), rs.Valor("DATO1").toString()});
    if (parcelas.empty()) return 0;
    const QString yy = QString::number(anio).right(2);
    TransaccionBD t(bd);
    bd.Ejecutar("DELETE * FROM D_CUADERNOS");
    for (int i = 0; i < kCuadernos; ++i) {
        const QString codigo = "01/04-00470-" + yy + "-" + mdlStdModulo::RellenaCeros(i + 1, 4);
        bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO1, DATO2, DATO3, DATO4, DATO5, DATO7, DATO8) VALUES (" +
                    mdlSQL::Texto(codigo) + ", " + QString::number(anio) +
                    ", '01/04-00470', 'NO', " + mdlSQL::Texto("Explotación " + QString::number(i + 1)) +
                    ", 'Titular', 'Propio Operador cualificado', 'Técnico', 'Certificadora')");
        for (int k = 0; k < kParcelasPorCuaderno; ++k) {
            const size_t j = static_cast<size_t>(i * kParcelasPorCuaderno + k);
            if (j >= parcelas.size()) break;
            const Parc& q = parcelas[j];
            bd.Ejecutar("UPDATE D_PARCELAS SET " + datoCuaderno + " = " + mdlSQL::Texto(codigo) + ", " + datoOrden +
                        " = " + mdlSQL::Texto(mdlStdModulo::RellenaCeros(k + 1, 2)) + " WHERE CODPROVINCIA = " +
                        mdlSQL::Texto(q.prov) + " AND CODTERMINO = " + mdlSQL::Texto(q.term) + " AND CODPARCELA = " +
                        mdlSQL::Texto(q.parc) + " AND ANIO = " + QString::number(anio));
        }
    }
    t.Confirma();
    bench::RecuerdaParcela(parcelas[0].prov, parcelas[0].term, anio, parcelas[0].parc, parcelas[0].nombre);
    return anio;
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
    const int anio = CreaCuadernos(destino);
    if (anio == 0) {
        std::fprintf(stderr, "no se pudieron crear los cuadernos\n");
        return 1;
    }

    ui::GuionUI guion;
    guion.AceptaMensajes();
    frmMain* f = bench::AbreVentanaHorticolas();
    if (!f) return 1;

    // from the menu entry to the window shown with its lists filled; closed at once
    std::vector<double> tiempos;
    QElapsedTimer reloj;
    int cuadernos = 0, parcelas = 0;
    guion.Ventana("frmCuadernExp", [&](QDialog& d) {
        tiempos.push_back(Ms(reloj));
        auto& v = static_cast<frmCuadernExp&>(d);
        cuadernos = v.lvwLista->topLevelItemCount();
        parcelas = v.lvwParcelas->topLevelItemCount();
        v.mnuSalir->trigger();
        return 0;
    });
    for (int i = 0; i < 11; ++i) {
        reloj.start();
        f->mnuCuaderno->trigger();
    }
    if (tiempos.empty()) {
        std::fprintf(stderr, "la ventana de cuadernos no se abrió\n");
        return 1;
    }
    const double primera = tiempos.front();
    tiempos.erase(tiempos.begin());
    std::printf("campaña %d: %d cuadernos en la lista, %d parcelas del cuaderno mostrado\n", anio, cuadernos,
                parcelas);
    std::printf("apertura de la ventana de cuadernos: primera %7.1f ms, mediana %7.1f ms, peor %7.1f ms\n", primera,
                bench::Mediana(tiempos), *std::max_element(tiempos.begin(), tiempos.end()));
    std::printf("objetivo: apertura < 500 ms: %s\n",
                std::max(primera, *std::max_element(tiempos.begin(), tiempos.end())) < 500 ? "sí" : "NO");
    f->close();
    delete frmMain::Instancia();
    return 0;
}
