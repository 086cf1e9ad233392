// Speed of the average parcel on the large generated database (5,000 parcels, three
// campaigns): every parcel-campaign of the campaign with the most samplings is marked, and the
// average parcel of that group is computed for the sampling type whose data are numbers (the
// phenology type records presence flags, not quantities) with the most samplings, then for every
// sampling type of the crop, as the window's "Calcular" runs it. The weekly means of the one type
// are computed again by one plain SQL statement and compared.
//
//   parcela_media_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "SoporteBench.h"
#include "core/ui/Aplicacion.h"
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
    ui::Aplicacion app(argc, argv);   // the program's own: every user event goes through its damage watch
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

    // the campaign and the sampling type with the most samplings among those whose data are
    // numbers: every type but the phenology presence flags (cotton averages its phenology too)
    int anio = 0;
    QString tipo;
    long muestreos = 0;
    {
        const QString sinFenologia = gCultivo == "Algodon" ? QString() : QStringLiteral(" WHERE TIPOMUESTREO <> 'F'");
        Recordset rs = bd.AbreStatic("SELECT CAMPAÑA, TIPOMUESTREO, COUNT(*) AS N FROM D_MUESTREOS" + sinFenologia +
                                     " GROUP BY CAMPAÑA, TIPOMUESTREO ORDER BY COUNT(*) DESC");
        if (rs.Eof()) {
            std::fprintf(stderr, "la base no tiene muestreos de datos numéricos\n");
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
    const int numDatos = static_cast<int>(gTiposMuestreo.Valor(2, fila).toDouble());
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

    // the same weekly means of every datum of that type in one plain SQL statement: the marked
    // parcels' samplings of the campaign grouped by the week they fall in, the weeks counted from
    // the pattern's first week start (the program's first week is the one of these that holds
    // the first sampling; a sampling before the first start falls in no week)
    double msSql = 0;
    bool iguales = false;
    {
        bench::SqlCrudo crudo(destino);
        const QString inicio = QString::number(ParcelaMedia::InicioSemanas(anio, m.Intervalo));
        QString sql = "SELECT CAST((t.DIAOR2 - " + inicio + ") / 7 AS INTEGER) AS S";
        for (int k = 1; k <= numDatos; ++k)
            sql += ", AVG(t.DATO" + QString::number(k) + "), COUNT(t.DATO" + QString::number(k) + ")";
        sql += " FROM D_MUESTREOS t JOIN D_PARCELAS p ON t.CODPROVINCIA = p.CODPROVINCIA AND "
               "t.CODTERMINO = p.CODTERMINO AND t.CODPARCELA = p.CODPARCELA AND t.\"CAMPAÑA\" = p.ANIO "
               "WHERE p.MARCA <> 0 AND t.TIPOMUESTREO = " + mdlSQL::Texto(tipo) +
               " AND substr(t.CODTERMINO, 1, 1) <> '-' AND t.\"CAMPAÑA\" = " + QString::number(anio) +
               " AND t.DIAOR2 >= " + inicio + " GROUP BY S ORDER BY S";
        std::vector<std::vector<QVariant>> r;
        msSql = bench::MideMs(3, [&] { r = crudo.Filas(sql); });
        // each week with a value: its data's rounded means, empty where the datum has none
        QStringList sqlMedias, programaMedias;
        for (const auto& f : r) {
            QStringList semana;
            bool hay = false;
            for (int k = 1; k <= numDatos; ++k) {
                const QVariant& media = f[size_t(2 * k - 1)];
                if (f[size_t(2 * k)].toLongLong() > 0 && !media.isNull()) {
                    semana << QString::number(double(ParcelaMedia::RedondeaMedia(float(media.toDouble()))), 'f', 2);
                    hay = true;
                } else {
                    semana << QString();
                }
            }
            if (hay) sqlMedias << semana.join('|');
        }
        QString datos;
        for (int k = 1; k <= numDatos; ++k) datos += ", DATO" + QString::number(k);
        for (const auto& f : crudo.Filas("SELECT DIAJES" + datos + " FROM D_MUESTREOS WHERE CODIGOPT = '-1--11-BENCH' AND "
                                         "TIPOMUESTREO = " + mdlSQL::Texto(tipo) + " ORDER BY DIAJES")) {
            QStringList semana;
            for (int k = 1; k <= numDatos; ++k) {
                const QVariant& v = f[size_t(k)];
                semana << (v.isNull() || v.toDouble() < 0 ? QString() : QString::number(v.toDouble(), 'f', 2));
            }
            programaMedias << semana.join('|');
        }
        iguales = !sqlMedias.isEmpty() && sqlMedias == programaMedias;
        if (!iguales)
            std::printf("medias semanales de los %d datos: programa %s\nSQL %s\n", numDatos,
                        qPrintable(programaMedias.join(' ')), qPrintable(sqlMedias.join(' ')));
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
    bench::Razon("parcela media de un tipo de muestreo", unTipo, msSql, iguales, 2.0);
    bench::ObjetivoMemoria("parcela_media_bench");
    delete frmMain::Instancia();
    return bench::CodigoSalida();
}
