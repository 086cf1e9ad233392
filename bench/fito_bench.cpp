// Speed of the plant-protection report on the large generated database (5,000 parcels, three
// campaigns): every parcel of the newest campaign marked, the whole campaign as the period,
// every object of each product group ("TODO") with the treatments, the uses by substance and
// the uses by mixture; and one object alone.
//
// The generated database leaves the treated object of its product lines empty; the copy gets
// one of a few real objects of each group, spread over the lines.
//
//   fito_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "SoporteBench.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlSQL.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "reports/mdlInformeFito.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString grande = bench::BaseGrande(argc, argv, tmp);
    if (grande.isEmpty()) return 1;
    const QString destino = bench::MundoConBase(tmp.filePath("mundo"), grande);
    mdlVariables::gSepDecimal = ",";
    ui::GuionUI guion;
    guion.AceptaMensajes();

    BDatos bd;
    if (bd.AbrirGrupo(destino) != 1) return 1;
    mdlAmbitoInforme::AmbitoInforme a;
    a.Criterio = mdlAmbitoInforme::Preseleccionadas;
    {
        Recordset rs = bd.AbreStatic("SELECT Max(CAMPAÑA) AS C FROM D_OPC WHERE TIPOMUESTREO LIKE 'TRATFP*'");
        a.Campania = rs.Eof() ? 0 : rs.Valor("C").toInt();
        rs.Close();
        Recordset d = bd.AbreStatic("SELECT Min(DIAJES) AS I, Max(DIAJES) AS F FROM D_OPC WHERE CAMPAÑA = " +
                                    QString::number(a.Campania));
        a.DiaJesIni = d.Valor("I").toLongLong();
        a.DiaJesFin = d.Valor("F").toLongLong();
    }
    if (a.Campania == 0) {
        std::fprintf(stderr, "la base no tiene tratamientos\n");
        return 1;
    }
    const QStringList objetos[4] = {
        {"Pulgón", "Mosca blanca", "Trips", "Araña roja", "Minador", "Heliothis", "Spodoptera", "Tuta absoluta"},
        {"Oídio", "Mildiu", "Botritis", "Alternaria", "Podredumbre de cuello", "Bacteriosis"},
        {"Caracoles y babosas", "Nematodos"},
        {"Juncia", "Verdolaga", "Cenizo", "Gramíneas anuales"}};
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < objetos[g].size(); ++i)
            bd.Ejecutar("UPDATE D_OPC SET DATO9 = " + mdlSQL::Texto(objetos[g][i]) + " WHERE TIPOMUESTREO = " +
                        mdlSQL::Texto(mdlInformeFito::TipoProd(g + 1)) + " AND DATO9 = '' AND DIAJES Mod " +
                        QString::number(objetos[g].size()) + " = " + QString::number(i));
    bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = False");
    bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = True WHERE ANIO = " + QString::number(a.Campania));

    double total = 0, peor = 0;
    QString primerObjeto;
    for (int grupo = 1; grupo <= 4; ++grupo) {
        std::vector<double> t;
        int objetos = 0, parcelas = 0;
        for (int vez = 0; vez < 3; ++vez) {
            QElapsedTimer reloj;
            reloj.start();
            mdlInformeFito::OpcionesFito op;
            op.TipoProd = mdlInformeFito::TipoProd(grupo);
            op.Objetos = mdlInformeFito::ObjetosFito(bd, a, op.TipoProd);
            op.TodosObjetos = true;
            mdlInformeFito::ResultadoFito r;
            mdlInformeFito::CalculaInformeFito(bd, a, op, r);
            t.push_back(reloj.nsecsElapsed() / 1e6);
            objetos = int(r.Filas.size());
            parcelas = r.NumParcelas;
            if (primerObjeto.isEmpty() && !op.Objetos.isEmpty()) primerObjeto = op.Objetos.first();
        }
        const double m = bench::Mediana(t);
        total += m;
        peor = std::max(peor, m);
        std::printf("grupo %s: mediana %7.2f ms (%d objetos, %d parcelas marcadas)\n",
                    qPrintable(mdlInformeFito::kGrupos[grupo - 1]), m, objetos, parcelas);
    }
    if (!primerObjeto.isEmpty()) {
        std::vector<double> t;
        for (int vez = 0; vez < 3; ++vez) {
            QElapsedTimer reloj;
            reloj.start();
            mdlInformeFito::OpcionesFito op;
            op.TipoProd = mdlInformeFito::TipoProd(1);
            op.Objetos = {primerObjeto};
            mdlInformeFito::ResultadoFito r;
            mdlInformeFito::CalculaInformeFito(bd, a, op, r);
            t.push_back(reloj.nsecsElapsed() / 1e6);
        }
        std::printf("un objeto (%s): mediana %7.2f ms\n", qPrintable(primerObjeto), bench::Mediana(t));
    }
    std::printf("informe fitosanitario de toda la campaña, los cuatro grupos: %7.2f ms\n", total);
    bench::Objetivo("informe fitosanitario de toda la campaña, el grupo más lento", peor, "ms", 1000);
    bench::ObjetivoMemoria("fito_bench");
    return bench::CodigoSalida();
}
