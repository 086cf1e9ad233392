// Speed of the summary sampling card on the large generated database (5,000 parcels): opening
// the card of the parcel shown from the samplings sheet's button (the card built from the marks,
// laid out, the dates listed and the last one loaded) and saving a new date with a value in
// every line (the records of every sampling type created and written).
//
//   ficha_resumen_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "SoporteBench.h"
#include "core/ui/Aplicacion.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "samplings/frmFichaRes.h"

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

    // every prompt is answered by script, as in the tests
    ui::GuionUI guion;
    guion.AceptaMensajes();
    frmMain* f = bench::AbreVentanaHorticolas();
    if (!f) return 1;
    f->tbsDatos->Selecciona(2);

    std::vector<double> aperturas, guardados;
    QElapsedTimer reloj;
    int lineas = 0, fechas = 0, vuelta = 0;
    guion.Ventana("frmFichaRes", [&](QDialog& d) {
        auto& w = static_cast<frmFichaRes&>(d);
        w.show();
        QApplication::processEvents();
        aperturas.push_back(reloj.nsecsElapsed() / 1e6);
        lineas = w.NumLineas;
        fechas = w.lstFechas->count();
        // a new date in the campaign with a value in every line
        const QDate fecha = QDate(f->Anio, 1, 1).addDays(40 + vuelta++);
        ui::GuionUI nueva;
        nueva.Ventana("frmIntroFecha", [fecha](QDialog& dd) {
            auto& dlg = static_cast<frmIntroFecha&>(dd);
            dlg.dtpFecha->setDate(fecha);
            dlg.cmdAceptar->click();
            return 1;
        });
        w.cmdNuevoMuest_Click();
        for (int i = 1; i <= w.NumLineas; ++i)
            if (w.Lineas[size_t(i)].TipoEntrada < 6) w.txtDElabv[size_t(i)]->setText("1");
        w.Cambios = true;
        ui::GuionUI pregunta;
        pregunta.MsgBox("¿Guardar", ui::vbYes);
        QElapsedTimer t;
        t.start();
        w.cmdSaveFicha_Click();
        if (!w.Cambios && pregunta.PasosPendientes() == 0) guardados.push_back(t.nsecsElapsed() / 1e6);
        w.cmdSalir_Click();
        return 0;
    });
    const int vueltas = 30;
    for (int i = 0; i < vueltas; ++i) {
        // the card is built from the marks at every opening, as after a change of marks
        f->CambioFichaRes = true;
        reloj.start();
        f->cmdFichaRes[1]->click();
    }
    if (aperturas.size() != size_t(vueltas) || guardados.size() != aperturas.size()) {
        std::fprintf(stderr, "la ficha no se abrió o no se guardó (%zu aperturas, %zu guardados de %d)\n",
                     aperturas.size(), guardados.size(), vueltas);
        return 1;
    }
    const double abrir = bench::Mediana(aperturas), guardar = bench::Mediana(guardados);
    std::printf("ficha resumen de %d líneas, %d fechas de muestreo (%d aperturas)\n", lineas, fechas, vueltas);
    std::printf("abrir la ficha: mediana %6.2f ms, peor %6.2f ms\n", abrir,
                *std::max_element(aperturas.begin(), aperturas.end()));
    std::printf("guardar la ficha: mediana %6.2f ms, peor %6.2f ms\n", guardar,
                *std::max_element(guardados.begin(), guardados.end()));
    std::printf("objetivos: abrir < 200 ms: %s; guardar < 100 ms: %s\n", abrir < 200 ? "sí" : "NO",
                guardar < 100 ? "sí" : "NO");
    f->close();
    delete frmMain::Instancia();
    return 0;
}
