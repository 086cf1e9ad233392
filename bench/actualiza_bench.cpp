// The upgrade pass of the data database as a database of an earlier version meets it (level 5.2:
// every version step once), on a copy of a large database, with the engine's checks of the
// numbers that action queries write and with those checks turned off, alternately in one run;
// the ratio of the medians is the checks' cost.
//
//   actualiza_bench [large database] [pairs]   (without one it is generated with mkdata --sintetico 5000)
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "SoporteBench.h"
#include "core/BDatos.h"
#include "core/bd/Conexion.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlVariables.h"
#include "core/ui/Aplicacion.h"
#include "core/ui/Prompts.h"
#include "startup/mdlActualiza.h"
#include "startup/mdlArranque.h"

namespace {

// One upgrade on fresh copies of the data database and of the auxiliary databases it writes into;
// its time in ms.
double Actualiza(const QString& base, const QString& carpeta, bool vigila)
{
    using namespace mdlVariables;
    const QString serie = mdlConfig::CarpetaPrograma();
    const QString datos = carpeta + "/ULVHorti.MDB", aux = carpeta + "/UCHorti.MDB", comun = carpeta + "/UCCmn.MDB";
    for (const auto& [de, a] : {std::pair{base, datos}, std::pair{serie + "/UCHorti.MDB", aux},
                                std::pair{serie + "/UCCmn.MDB", comun}}) {
        QFile::remove(a);
        if (!QFile::copy(de, a)) {
            std::fprintf(stderr, "no se pudo copiar %s\n", qPrintable(de));
            std::exit(1);
        }
        QFile(a).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    if (gBDAux().Abrir(aux, mdlArranque::ClaveAuxiliar) != 1 || gBDComun().Abrir(comun, mdlArranque::ClaveAuxiliar) != 1) {
        std::fprintf(stderr, "no se pudieron abrir las bases auxiliares\n");
        std::exit(1);
    }
    double ms = 0;
    {
        BDatos bd;
        if (bd.AbrirGrupo(datos) != 1) {
            std::fprintf(stderr, "no se pudo abrir %s\n", qPrintable(datos));
            std::exit(1);
        }
        bd.Ejecutar("UPDATE 0VERSION SET LASTACT = '5.2', NUEVOCODIGO = Null, ESTADO = Null");
        gLastVersBD = LeeValorVersion("LASTVERSBD");
        gFechaIniCamp = mdlFunciones::LeeDatoVersion(bd, "FECHAINICAMP");
        gCampaniaPartida = gFechaIniCamp != "01/01";
        gLastAct = mdlFunciones::LeeDatoVersion(bd, "LASTACT");
        gActClima = mdlFunciones::LeeDatoVersion(bd, "ACTCLIMA");
        ui::GuionUI guion;
        guion.AceptaMensajes();
        bd::VigilaRangos(vigila);
        const long long t = bench::AhoraNs();
        const int r = mdlActualiza::ActualizaBD(bd, 0);
        ms = bench::MsDesde(t);
        bd::VigilaRangos(true);
        if (r == mdlActualiza::ResRechazada) {
            std::fprintf(stderr, "la actualización rechazó la base\n");
            std::exit(1);
        }
    }
    gBDAux().Cerrar();
    gBDComun().Cerrar();
    for (const QString& f : {datos, aux, comun}) QFile::remove(f);
    return ms;
}

}   // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Aplicacion app(argc, argv);
    QTemporaryDir tmp;
    const QString grande = bench::BaseGrande(argc, argv, tmp);
    if (grande.isEmpty()) return 1;
    const int pares = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    bench::MundoConBase(tmp.filePath("mundo"), grande);
    mdlVariables::gCultivo = "Horticolas";
    mdlVariables::gModoATRIA = "Operador";
    mdlVariables::gSepDecimal = ",";
    const QString carpeta = tmp.filePath("copia");
    QDir().mkpath(carpeta);
    std::vector<double> con, sin;
    // a first upgrade, not counted, so that neither side pays the first reading of the
    // auxiliary databases and of the program's own files
    std::printf("actualización previa, sin contar: %.0f ms\n", Actualiza(grande, carpeta, true));
    // checks on and off alternately, each first in every other pair
    for (int i = 0; i < pares; ++i) {
        for (bool vigila : {i % 2 == 0, i % 2 != 0}) {
            const double ms = Actualiza(grande, carpeta, vigila);
            std::printf("actualización %s comprobación de números: %.0f ms\n", vigila ? "con" : "sin", ms);
            std::fflush(stdout);
            (vigila ? con : sin).push_back(ms);
        }
    }
    const QString nombre = QStringLiteral("comprobación de números, actualización de la base de datos (%1, %2 MB)")
                               .arg(QFileInfo(grande).fileName())
                               .arg(QFileInfo(grande).size() / 1048576);
    bench::Razon(qPrintable(nombre), bench::Mediana(con), bench::Mediana(sin), true, 1.2);
    bench::ObjetivoMemoria("actualiza_bench");
    return bench::CodigoSalida();
}
