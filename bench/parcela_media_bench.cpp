// Speed of the average parcel on the large generated database (5,000 parcels, three
// campaigns): every parcel-campaign of the campaign with the most samplings is marked, and the
// average parcel of that group is computed for the sampling type with the most samplings (the
// target: under 2 s), then for every sampling type of the crop, as the window's "Calcular" runs it.
//
//   parcela_media_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "SoporteBench.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlSQL.h"
#include "core/TransaccionBD.h"
#include "core/mdlFunciones.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "parcels/mdlParcelas.h"
#include "samplings/ParcelaMedia.h"
#include "startup/mdlPerfilCultivo.h"

using namespace mdlVariables;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString grande = bench::BaseGrande(argc, argv, tmp);
    if (grande.isEmpty()) return 1;
    const QString destino = bench::MundoConBase(tmp.filePath("mundo"), grande);

    ui::GuionUI guion;
    guion.AceptaMensajes();
    gNumCultivo = 10;
    frmMain::Mostrar(mdlPerfilCultivo::PerfilCultivo(10));
    frmMain* f = frmMain::Instancia();
    if (!f) {
        std::fprintf(stderr, "la ventana principal no se abrió\n");
        return 1;
    }
    BDatos& bd = f->BDDatos;

    // the campaign and the sampling type with the most samplings
    int anio = 0;
    QString tipo;
    long muestreos = 0;
    {
        Recordset rs = bd.AbreStatic("SELECT CAMPAÑA, TIPOMUESTREO, COUNT(*) AS N FROM D_MUESTREOS "
                                     "GROUP BY CAMPAÑA, TIPOMUESTREO ORDER BY COUNT(*) DESC");
        if (rs.Eof()) {
            std::fprintf(stderr, "la base no tiene muestreos\n");
            return 1;
        }
        anio = rs.Valor("CAMPAÑA").toInt();
        tipo = rs.Valor("TIPOMUESTREO").toString();
        muestreos = static_cast<long>(rs.Valor("N").toLongLong());
    }
    int fila = 0;
    for (int d = 1; d <= gNumTipos.Muestreo; ++d)
        if (gTiposMuestreo.Valor(0, d) == tipo) fila = d;
    if (fila == 0) {
        std::fprintf(stderr, "el tipo de muestreo %s no está en el catálogo\n", tipo.toUtf8().constData());
        return 1;
    }
    bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = False");
    bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = True WHERE ANIO = " + QString::number(anio));
    long parcelas = 0;
    {
        Recordset rs = bd.AbreStatic("SELECT COUNT(*) AS N FROM D_PARCELAS WHERE MARCA = True");
        parcelas = static_cast<long>(rs.Valor("N").toLongLong());
    }
    mdlFunciones::MarcaTodosDatos();

    ParcelaMedia m;
    m.BDr = &bd;
    m.AnioMedia = anio;
    m.CodProvMedia = "-1";
    m.ModoAnio = 1;
    m.ModoZona = 0;
    m.Codigo = "BENCH";
    m.Identificacion1 = m.Identificacion2 = "MEDIA BENCH";
    m.Intervalo = 1;

    // one sampling type: the pseudo-parcel, the scratch copy, the weekly means and rows
    QElapsedTimer t;
    t.start();
    {
        TransaccionBD tr(bd);
        mdlParcelas::EliminaParcela(bd, m.CodProvMedia, "-11", m.AnioMedia, m.Codigo);
        mdlParcelas::NuevaParcela(bd, m.CodProvMedia, "-11", m.AnioMedia, m.Codigo, m.Identificacion1, "-", "MED", 0);
        m.ElaboraTipoMuestreo(ParcelaMedia::InicioSemanas(m.AnioMedia, m.Intervalo), tipo, fila);
        tr.Confirma();
    }
    const double unTipo = t.nsecsElapsed() / 1e6;
    long semanas = 0;
    {
        Recordset rs = bd.AbreStatic("SELECT COUNT(*) AS N FROM D_MUESTREOS WHERE CODIGOPT = '-1--11-BENCH'");
        semanas = static_cast<long>(rs.Valor("N").toLongLong());
    }

    // the plain SQL of the same weekly means of that type: the marked parcels' samplings of the
    // campaign grouped by week, the weeks counted from the first one that holds a sampling
    double msSql = 0;
    bool iguales = false;
    const bool fenologia = tipo == "F" && gCultivo != "Algodon";
    {
        bench::SqlCrudo crudo(destino);
        const QString desde = " FROM D_MUESTREOS t JOIN D_PARCELAS p ON t.CODPROVINCIA = p.CODPROVINCIA AND "
                              "t.CODTERMINO = p.CODTERMINO AND t.CODPARCELA = p.CODPARCELA AND t.\"CAMPAÑA\" = p.ANIO "
                              "WHERE p.MARCA <> 0 AND t.TIPOMUESTREO = " + mdlSQL::Texto(tipo) +
                              " AND substr(t.CODTERMINO, 1, 1) <> '-' AND t.\"CAMPAÑA\" = " + QString::number(anio);
        std::vector<std::vector<QVariant>> r;
        msSql = bench::MideMs(3, [&] {
            const auto dias = crudo.Filas("SELECT MIN(t.DIAOR2), MAX(t.DIAOR2)" + desde);
            const QVector<int> s = ParcelaMedia::Semanas(ParcelaMedia::InicioSemanas(anio, m.Intervalo),
                                                         dias[0][0].toInt(), dias[0][1].toInt());
            const QString primera = QString::number(s.first());
            // the phenology type records presence: a week shows a state when one sampling does
            const QString valor = fenologia ? "CASE WHEN SUM(MIN(t.DATO1, 1)) > 0.5 THEN 1 END" : "AVG(t.DATO1)";
            r = crudo.Filas("SELECT CAST((t.DIAOR2 - " + primera + ") / 7 AS INTEGER) AS S, " + valor + ", COUNT(t.DATO1)" +
                            desde + " AND t.DIAOR2 >= " + primera + " AND t.DIAOR2 <= " + QString::number(s.last() + 6) +
                            " GROUP BY S ORDER BY S");
        });
        QStringList sqlMedias, programaMedias;
        for (const auto& f : r)
            if (f[2].toLongLong() > 0 && !f[1].isNull())
                sqlMedias << QString::number(double(ParcelaMedia::RedondeaMedia(float(f[1].toDouble()))), 'f', 2);
        for (const auto& f : crudo.Filas("SELECT DATO1 FROM D_MUESTREOS WHERE CODIGOPT = '-1--11-BENCH' AND "
                                         "TIPOMUESTREO = " + mdlSQL::Texto(tipo) + " AND DATO1 >= 0 ORDER BY DIAJES"))
            programaMedias << QString::number(f[0].toDouble(), 'f', 2);
        iguales = !sqlMedias.isEmpty() && sqlMedias == programaMedias;
        if (!iguales)
            std::printf("medias del dato 1: programa %s\nSQL %s\n", qPrintable(programaMedias.join(' ')),
                        qPrintable(sqlMedias.join(' ')));
    }

    // every sampling type, as the window's command runs it
    t.restart();
    m.ElaboraParcelaMedia();
    const double todos = t.nsecsElapsed() / 1e6;
    long filas = 0;
    {
        Recordset rs = bd.AbreStatic("SELECT COUNT(*) AS N FROM D_MUESTREOS WHERE CODIGOPT = '-1--11-BENCH'");
        filas = static_cast<long>(rs.Valor("N").toLongLong());
    }

    std::printf("campaña %d: %ld parcelas-campaña marcadas; tipo %s con %ld muestreos\n", anio, parcelas,
                tipo.toUtf8().constData(), muestreos);
    std::printf("parcela media de un tipo de muestreo: %8.1f ms (%ld semanas)\n", unTipo, semanas);
    std::printf("parcela media de los %d tipos de muestreo: %8.1f ms (%ld filas semanales)\n", gNumTipos.Muestreo,
                todos, filas);
    bench::Objetivo("parcela media de un tipo de muestreo", unTipo, "ms", 1000);
    bench::Razon("parcela media de un tipo de muestreo", unTipo, msSql, iguales);
    bench::ObjetivoMemoria("parcela_media_bench");
    delete frmMain::Instancia();
    return bench::CodigoSalida();
}
