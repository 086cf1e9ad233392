// Speed of the chart window on the large generated database: the window opened on many values
// (its default style applied at opening and written at closing) and a saved style applied to
// the chart from the style panel.
//
//   graf2_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "SoporteBench.h"
#include "charts/chartstyles/mdlGrafChart.h"
#include "charts/graf2/GraficaControl.h"
#include "charts/graf2/frmGraf2.h"
#include "core/ui/Aplicacion.h"
#include "core/BDatos.h"
#include "core/ui/Prompts.h"

namespace {

constexpr int kVueltas = 5;

void Informa(const char* que, std::vector<double> t)
{
    std::printf("%-58s mediana %7.1f ms  (%d vueltas)\n", que, bench::Mediana(t), int(t.size()));
}

// Opens the window kVueltas times on 'series' values; in each, the saved style is applied.
void Mide(BDatos& bd, ui::GuionUI& guion, int series)
{
    QStringList nombres;
    QList<double> valores;
    for (int i = 1; i <= series; ++i) {
        nombres << QStringLiteral("Materia activa %1").arg(i);
        valores << double((i * 37) % 100) / 3.0;
    }
    std::vector<double> abrir, aplicar, total;
    QElapsedTimer reloj;
    guion.Ventana("frmGraf2", [&](QDialog& d) {
        abrir.push_back(reloj.nsecsElapsed() / 1e6);
        auto& v = static_cast<frmGraf2&>(d);
        QElapsedTimer r;
        r.start();
        v.mnuAplicarEstilo->trigger();
        v.cmbEstilos->setCurrentIndex(v.cmbEstilos->findText(QStringLiteral("Informe")));
        v.cmdAplicarEstilo->click();
        aplicar.push_back(r.nsecsElapsed() / 1e6);
        v.mnuSalir->trigger();
        return 0;
    });
    for (int i = 0; i < kVueltas; ++i) {
        reloj.start();
        frmGraf2 v;
        v.BD = &bd;
        v.Mostrar(QStringLiteral("Gráfica"), QStringLiteral("Uso de materias activas"), nombres, valores, -1);
        total.push_back(reloj.nsecsElapsed() / 1e6);
    }
    std::printf("%d valores:\n", series);
    Informa("  ventana abierta (estilo por defecto aplicado)", abrir);
    Informa("  estilo guardado aplicado desde el panel", aplicar);
    Informa("  abrir, aplicar estilo y cerrar (estilo por defecto escrito)", total);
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
    BDatos bd;
    if (bd.AbrirGrupo(destino) != 1) return 1;

    // a saved style, as the user leaves one for the reports
    {
        GraficaControl g;
        mdlGrafChart::ChartEstilo e = g.Estilo();
        e.BrochaColor = mdlGrafChart::ColorRGB(192, 192, 192);
        e.Titulo.FuenteTam = 14;
        e.Leyenda.RellenoEstilo = 1;
        e.Leyenda.BrochaEstilo = 1;
        e.EscalaMaximo = 60;
        e.EscalaDivMayor = 6;
        g.AplicaEstilo(e);
        if (!mdlGrafChart::GuardaEstiloChart(bd, QStringLiteral("NUEVA"), QStringLiteral("Informe"), g, 4)) {
            std::fprintf(stderr, "no se pudo guardar el estilo\n");
            return 1;
        }
    }

    ui::GuionUI guion;
    guion.AceptaMensajes();
    Mide(bd, guion, 12);
    Mide(bd, guion, 12 * 52);
    return 0;
}
