// Speed of the application card on the large generated database (5,000 parcels): opening the
// card on an application of ten products (layout from its definitions, the rows read, the lines
// listed, the window shown) and saving it again ("Guardar y salir": checks, deletion of the
// stored rows, writing). The main window stands on a parcel, as when its applications sheet
// opens the card.
//
//   ficha_aplicacion_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "SoporteBench.h"
#include "applications/clAplicacion.h"
#include "applications/frmNewAplic2.h"
#include "core/ui/Aplicacion.h"
#include "core/BDatos.h"
#include "core/mdlCampania.h"
#include "core/mdlSQL.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

namespace {

const QString kOrden = QStringLiteral("BENCH-10");

// Writes an application of ten products on a free day of the parcel shown; its day, 0 on failure.
int EscribeAplicacion(frmMain* f)
{
    BDatos& bd = f->BDDatos;
    for (int dia = 360; dia > 1; --dia) {
        Recordset r = bd.AbreStatic("SELECT COUNT(*) AS N FROM D_OPC WHERE CODIGOPT = " + mdlSQL::Texto(f->CodigoPT) +
                                    " AND ANIO = " + QString::number(f->Anio) + " AND DIAJUL = " + QString::number(dia) +
                                    " AND TIPOMUESTREO LIKE 'TRAT*'");
        if (r.Valor("N").toInt() != 0) continue;
        clAplicacion a;
        a.CodPTA = f->CodigoPT;
        a.CodProvinciaA = f->CodProvincia;
        a.CodTerminoA = f->CodTermino;
        a.CodParcelaA = f->CodParcela;
        a.CampaniaA = f->Anio;
        a.AnioA = f->Anio;
        a.diaJulA = dia;
        const auto c = mdlCampania::ColumnasDeDia(dia, f->Anio, f->Anio);
        a.DiaJesA = c.DIAJES;
        a.DiaJutA = c.DIAJUT;
        a.DiaOrdenA = c.DIAORD;
        a.DiaOrdenB = c.DIAOR2;
        a.NoOrden = kOrden;
        a.DatoApl(1, kOrden);
        a.DatoApl(3, "800");
        a.DatoApl(4, "Pulverización");
        for (int i = 1; i <= 10; ++i) {
            auto p = std::make_shared<clProducto>();
            p->pTipoMuest = QStringLiteral("TRATFP") + QString::number(1 + i % 4);
            p->DatoP(2, QStringLiteral("TIPO %1").arg(1 + i % 4));
            p->DatoP(3, QStringLiteral("Producto %1").arg(i));
            p->DatoP(4, QStringLiteral("MATERIA ACTIVA %1").arg(i));
            p->DatoP(5, "20");
            p->DatoP(7, "1,5");
            p->DatoP(8, "Kg-l/Ha");
            p->DatoP(9, "Mosca blanca (Bemisia tabaci)");
            p->DatoP(11, "Superado el umbral de intervención");
            a.Producto(QString(), p);
        }
        return a.GuardaAplicacion(bd) == 1 ? dia : 0;
    }
    return 0;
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

    // every prompt is answered by script, as in the tests
    ui::GuionUI guion;
    guion.AceptaMensajes();
    frmMain* f = bench::AbreVentanaHorticolas();
    if (!f) return 1;
    // A user reaches the card a moment after the window appears at the soonest (a click on its
    // applications sheet, a double click on an application): what the window does while it
    // stands idle runs in that moment here as in the program.
    {
        QEventLoop reposo;
        QTimer::singleShot(500, &reposo, &QEventLoop::quit);
        reposo.exec();
    }
    const int dia = EscribeAplicacion(f);
    if (dia <= 0) {
        std::fprintf(stderr, "no se pudo escribir la aplicación\n");
        return 1;
    }

    std::vector<double> aperturas, guardados;
    QElapsedTimer reloj;
    int lineas = 0;
    guion.Ventana("frmNewAplic2", [&](QDialog& d) {
        auto& c = static_cast<frmNewAplic2&>(d);
        c.show();
        QApplication::processEvents();
        aperturas.push_back(reloj.nsecsElapsed() / 1e6);
        lineas = c.lvwProductos->topLevelItemCount();
        QElapsedTimer t;
        t.start();
        c.cmdSalir[1]->click();
        if (c.Resultado() == 1) guardados.push_back(t.nsecsElapsed() / 1e6);
        return 0;
    });
    const QString sql = "SELECT * FROM D_OPC WHERE CODIGOPT = " + mdlSQL::Texto(f->CodigoPT) + " AND ANIO = " +
                        QString::number(f->Anio) + " AND DIAJUL = " + QString::number(dia) +
                        " AND TIPOMUESTREO LIKE 'TRAT*' AND DATO1 = " + mdlSQL::Texto(kOrden) + " ORDER BY TIPOMUESTREO";
    const int vueltas = 30;
    for (int i = 0; i < vueltas; ++i) {
        Recordset rs = f->BDDatos.AbreStatic(sql);
        QString fecha, orden;
        reloj.start();
        frmNewAplic2 card(f);
        card.BD = &f->BDDatos;
        card.Mostrar(rs, fecha, orden, "EDIT", f->NomProvincia, f->NomTermino, f->Anio, f->NomParcela, QString());
    }
    if (aperturas.empty() || guardados.size() != aperturas.size()) {
        std::fprintf(stderr, "la ficha no se guardó (%zu de %zu)\n", guardados.size(), aperturas.size());
        return 1;
    }
    const double abrir = bench::Mediana(aperturas), guardar = bench::Mediana(guardados);
    std::printf("ficha de una aplicación de %d productos (%d aperturas)\n", lineas, vueltas);
    std::printf("abrir la ficha: mediana %6.2f ms, peor %6.2f ms, primera %6.2f ms\n", abrir,
                *std::max_element(aperturas.begin(), aperturas.end()), aperturas.front());
    std::printf("guardar la ficha: mediana %6.2f ms, peor %6.2f ms\n", guardar,
                *std::max_element(guardados.begin(), guardados.end()));
    bench::Objetivo("abrir la ficha de una aplicación, el peor", *std::max_element(aperturas.begin(), aperturas.end()),
                    "ms", 20);
    bench::ObjetivoMemoria("ficha_aplicacion_bench");
    f->close();
    delete frmMain::Instancia();
    return 0;
}
