// Speed of the curve chart window on the large generated database: opening it from the main
// window on a parcel, adding one sampling curve, and redrawing a chart of ten curves (a year
// of daily climate where the station has it, the season's samplings) with the operation icons
// of the parcel (up to 50).
//
//   graficas_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "SoporteBench.h"
#include "charts/window/frmGraficas.h"
#include "core/ui/Aplicacion.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

namespace {

// Remembers the parcel-campaign with the most sampling records (the load then shows it).
bool RecuerdaParcelaMasMuestreos(const QString& ruta, int& numMuestreos)
{
    BDatos bd;
    if (bd.AbrirGrupo(ruta) != 1) return false;
    Recordset rs = bd.AbreStatic("SELECT CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, COUNT(*) AS N FROM D_MUESTREOS "
                                 "GROUP BY CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA ORDER BY COUNT(*) DESC");
    if (rs.Eof()) return false;
    numMuestreos = rs.Valor("N").toInt();
    const QString prov = rs.Valor("CODPROVINCIA").toString(), term = rs.Valor("CODTERMINO").toString();
    const QString parc = rs.Valor("CODPARCELA").toString();
    const int anio = rs.Valor("CAMPAÑA").toInt();
    Recordset p = bd.AbreStatic("SELECT DATO1 FROM D_PARCELAS WHERE CODPROVINCIA = '" + prov + "' AND CODTERMINO = '" +
                                term + "' AND CODPARCELA = '" + parc + "' AND ANIO = " + QString::number(anio));
    bench::RecuerdaParcela(prov, term, anio, parc, p.Eof() ? QString() : p.Valor("DATO1").toString());
    return true;
}

void Elige(QComboBox* c, int i)
{
    c->setCurrentIndex(i);
    emit c->activated(i);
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
    int numMuestreos = 0;
    if (!RecuerdaParcelaMasMuestreos(destino, numMuestreos)) {
        std::fprintf(stderr, "la base no tiene muestreos\n");
        return 1;
    }

    ui::GuionUI guion;
    guion.AceptaMensajes();
    frmMain* f = bench::AbreVentanaHorticolas();
    if (!f) return 1;

    std::vector<double> apertura, curva, redibujo;
    int curvas = 0, iconos = 0;
    QElapsedTimer reloj;
    guion.Ventana("frmGraficas", [&](QDialog& d) {
        apertura.push_back(reloj.nsecsElapsed() / 1e6);
        auto& g = static_cast<frmGraficas&>(d);
        if (apertura.size() > 1) return 0;   // the first opening builds the chart
        // sampling curves, timing each addition
        auto muestreos = [&](int hasta) {
            for (int t = 0; t < g.cmbMuestreos->count() && g.NumCurvas < hasta; ++t) {
                Elige(g.cmbMuestreos, t);
                for (int k = 0; k < g.cmbDatos->count() && g.NumCurvas < hasta; ++k) {
                    Elige(g.cmbDatos, k);
                    QElapsedTimer r;
                    r.start();
                    g.cmdRepresentar->click();
                    curva.push_back(r.nsecsElapsed() / 1e6);
                }
            }
        };
        muestreos(7);
        // a year of daily climate, where the parcel's province has a station with data
        g.optTipo_Click(4);
        for (int k = 0; k < g.cmbDClima->count() && k < 3; ++k) {
            Elige(g.cmbDClima, k);
            g.cmdRepresentar->click();
        }
        g.optTipo_Click(1);
        muestreos(10);
        // the parcel's operation icons
        g.optTipo_Click(3);
        for (int k = 0; k < g.cmbOpc->count() && g.NumIconos < 50; ++k) {
            Elige(g.cmbOpc, k);
            g.cmdRepresentar->click();
        }
        curvas = g.NumCurvas;
        iconos = g.NumIconos;
        for (int i = 0; i < 20; ++i) {
            QElapsedTimer r;
            r.start();
            g.Redibuja();
            redibujo.push_back(r.nsecsElapsed() / 1e6);
        }
        return 0;
    });
    for (int i = 0; i < 5; ++i) {
        reloj.start();
        f->mnuGraficas_Click();
    }

    std::printf("parcela con %d muestreos; grafica de %d curvas y %d iconos\n", numMuestreos, curvas, iconos);
    std::printf("abrir la ventana de graficas: mediana %.1f ms (objetivo < 300 ms)\n", bench::Mediana(apertura));
    std::printf("anadir una curva de muestreos: mediana %.1f ms (objetivo < 50 ms)\n", bench::Mediana(curva));
    std::printf("redibujar la grafica: mediana %.1f ms (objetivo < 100 ms)\n", bench::Mediana(redibujo));
    return 0;
}
