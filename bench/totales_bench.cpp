// Speed of the totals by operation window on the large generated database (5,000 parcels,
// three campaigns): the window opened and computed for the parcel-campaigns with the most
// operations, over their whole campaign, as the user's menu command does.
//
//   totales_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <vector>

#include "SoporteBench.h"
#include "core/ui/Aplicacion.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlSQL.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "reports/frmTotalOpc.h"
#include "reports/mdlTotalOpc.h"

// Picks up to ten parcel-campaigns by number of operations and goes over them twice. The first
// pass times the totals window from its construction until Mostrar returns. The second times the
// bare computation and one SQL query for the same parcel, then compares the two sets of figures,
// so a fast but wrong result shows up. Both passes read through the main window's open database,
// which must therefore be up before them, while the SQL runs on its own access to the same file.
// The medians and the outcome of the comparison go to the bench helpers, which give the exit code.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Aplicacion app(argc, argv);   // the program's own: every user event goes through its damage watch
    QTemporaryDir tmp;
    const QString grande = bench::BaseGrande(argc, argv, tmp);
    if (grande.isEmpty()) return 1;
    const QString destino = bench::MundoConBase(tmp.filePath("mundo"), grande);

    struct Parcela {
        QString prov, term, parc;
        int anio;
        long n;
    };
    std::vector<Parcela> parcelas;
    {
        BDatos bd;
        if (bd.AbrirGrupo(destino) != 1) return 1;
        Recordset rs = bd.AbreStatic(
            "SELECT CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, COUNT(*) AS N FROM D_OPC GROUP BY CODPROVINCIA, "
            "CODTERMINO, CODPARCELA, CAMPAÑA ORDER BY COUNT(*) DESC");
        // Rows come busiest first, so parcelas[0] is the parcel-campaign with the most operations;
        // a shorter result just gives fewer than ten.
        for (int i = 0; i < 10 && !rs.Eof(); ++i, rs.MoveNext())
            parcelas.push_back({rs.Valor("CODPROVINCIA").toString(), rs.Valor("CODTERMINO").toString(),
                                rs.Valor("CODPARCELA").toString(), rs.Valor("CAMPAÑA").toInt(),
                                rs.Valor("N").toLongLong()});
    }
    // The code below relies on at least one entry: parcelas[0] is read and the mean divides by the
    // number of timings.
    if (parcelas.empty()) {
        std::fprintf(stderr, "la base no tiene operaciones\n");
        return 1;
    }
    // Has to come before the main window is opened, since the window selects its parcel while
    // loading.
    bench::RecuerdaParcela(parcelas[0].prov, parcelas[0].term, parcelas[0].anio, parcelas[0].parc, QString());
    ui::GuionUI guion;
    guion.AceptaMensajes();
    frmMain* f = bench::AbreVentanaHorticolas();
    if (!f) return 1;

    std::vector<double> t;
    long operaciones = 0;
    for (const Parcela& p : parcelas) {
        QElapsedTimer reloj;
        // Registered before the clock starts, and the handler returns at once, so neither adds
        // work of its own to the timing.
        guion.Ventana("frmTotalOpc", [](QDialog&) { return 0; });
        reloj.start();
        frmTotalOpc v(f);
        v.BD = &f->BDDatos;
        v.Mostrar("Parcela", p.prov, p.term, p.anio, p.parc);
        t.push_back(reloj.nsecsElapsed() / 1e6);
        operaciones += p.n;
    }
    // the computation alone, without the window, and the plain SQL of the same figures
    bench::SqlCrudo crudo(destino);
    std::vector<double> c, sql;
    bool iguales = true;
    for (const Parcela& p : parcelas) {
        QElapsedTimer reloj;
        reloj.start();
        // Inside this loop t is the computed totals and hides the vector of window timings, which
        // is used again after it. The year goes last here, but before the parcel code in Mostrar.
        const mdlTotalOpc::Totales t =
            mdlTotalOpc::CalculaTotales(f->BDDatos, {"Parcela", p.prov, p.term, p.parc, p.anio}, 0, 9999999);
        c.push_back(reloj.nsecsElapsed() / 1e6);
        const QString codigo = mdlSQL::Texto(p.prov + "-" + p.term + "-" + p.parc);
        auto num = [](int d) {
            // Amounts are text with a decimal comma: ' 12,5 ' becomes 12.5. A zero turns into
            // NULL, so neither SUM nor COUNT takes it in.
            return QString("NULLIF(CAST(REPLACE(TRIM(DATO%1), ',', '.') AS REAL), 0)").arg(d);
        };
        // Column 0 is the type and 1 the row count; then come SUM and COUNT pairs for DATO3 (2,
        // 3), DATO7 (4, 5), DATO8 (6, 7) and DATO9 (8, 9). The checks below index by these
        // positions.
        const QString q = "SELECT TIPOMUESTREO, COUNT(*), SUM(" + num(3) + "), COUNT(" + num(3) + "), SUM(" + num(7) +
                          "), COUNT(" + num(7) + "), SUM(" + num(8) + "), COUNT(" + num(8) + "), SUM(" + num(9) +
                          "), COUNT(" + num(9) + ") FROM D_OPC WHERE CODIGOPT = " + codigo +
                          " AND TIPOMUESTREO IN ('RIEGO', 'FERTILI', 'TRATFP1', 'TRATFP2', 'TRATFP3', 'TRATFP4', "
                          "'TRATFA0') GROUP BY TIPOMUESTREO";
        std::vector<std::vector<QVariant>> r;
        reloj.restart();
        r = crudo.Filas(q);
        sql.push_back(reloj.nsecsElapsed() / 1e6);
        QMap<QString, std::vector<QVariant>> porTipo;
        for (auto& fila : r) porTipo[fila[0].toString().toUpper()] = fila;
        // A type without rows gives a null QVariant, which reads as 0 in the comparisons.
        auto valor = [&](const char* tipo, int col) {
            const auto it = porTipo.find(QString::fromLatin1(tipo));
            return it == porTipo.end() ? QVariant() : (*it)[size_t(col)];
        };
        // The tolerance absorbs rounding in the displayed text: for 1000 it is 0.01 + 0.1 = 0.11.
        // An empty label counts as 0.
        auto cantidad = [](const QString& programa, const QVariant& s) {
            return std::fabs(QString(programa).trimmed().replace(',', '.').toDouble() - s.toDouble()) <= 0.01 + 1e-4 * std::fabs(s.toDouble());
        };
        bool ok = cantidad(t.lblValor[1], valor("RIEGO", 2)) &&
                  t.lblNoOpcs[1] == "Riegos: " + QString::number(valor("RIEGO", 3).toLongLong());
        // Label i takes its sum from column 2i and its count from 2i + 1, so i = 3 reads columns 6
        // and 7, DATO8.
        for (int i = 2; i <= 4; ++i)
            ok = ok && cantidad(t.lblValor[i], valor("FERTILI", 2 * i)) &&
                 t.lblNoOpcs[i] == "Aportaciones: " + QString::number(valor("FERTILI", 2 * i + 1).toLongLong());
        // The order follows labels 5 to 9, not the IN list: TRATFP4 comes first, in label 5. These
        // labels hold row counts, so they must match exactly.
        const char* tipos[] = {"TRATFP4", "TRATFP1", "TRATFP2", "TRATFP3", "TRATFA0"};
        for (int i = 0; i < 5; ++i)
            ok = ok && t.lblValor[5 + i].trimmed().toLongLong() == valor(tipos[i], 1).toLongLong();
        if (!ok) {
            std::printf("totales de %s-%s-%s:", qPrintable(p.prov), qPrintable(p.term), qPrintable(p.parc));
            for (int i = 1; i <= 9; ++i) std::printf(" [%s]", qPrintable(t.lblValor[i]));
            std::printf("\n");
        }
        iguales = iguales && ok;
    }
    std::printf("cálculo de los totales sin la ventana: mediana %7.2f ms\n", bench::Mediana(c));
    std::printf("totales por operaciones: mediana %7.2f ms (%zu parcelas-campaña, %.0f operaciones de media)\n",
                bench::Mediana(t), t.size(), double(operaciones) / t.size());
    bench::Objetivo("totales por operaciones (ventana)", bench::Mediana(t), "ms", 1000);
    // The ratio uses the computation without the window, so that both sides measure only getting
    // the figures.
    bench::Razon("totales por operaciones", bench::Mediana(c), bench::Mediana(sql), iguales);
    bench::ObjetivoMemoria("totales_bench");
    delete frmMain::Instancia();
    return bench::CodigoSalida();
}
