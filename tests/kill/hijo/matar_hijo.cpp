// Child process of the kill tests: runs one long write on a database and kills itself with
// SIGKILL at the n-th write event the engine reports (a row inserted, changed or deleted, or
// a commit about to be written), as a power cut or a killed program would stop it there.
// With n = 0 it runs to the end and prints the number of events it saw.
//
//   matar_hijo <operation> <data database> <kill at event n> [operation arguments...]
//
// Operations: listas <folder> <file>, cuadernos <file>, actualiza <auxiliary> <common>.
#include <QApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

#include "core/BDatos.h"
#include "core/bd/Conexion.h"
#include "core/mdlFunciones.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "lists/mdlFuncionesListas.h"
#include "notebook/mdlFicheroCuadernos.h"
#include "startup/mdlActualiza.h"
#include "startup/mdlArranque.h"

using namespace mdlVariables;

namespace {

long gEventos = 0;
long gMatarEn = 0;

void Evento()
{
    if (++gEventos == gMatarEn) ::kill(::getpid(), SIGKILL);
}

void AlCambiarFila(void*, int, const char*, const char*, sqlite3_int64) { Evento(); }
int AlConfirmar(void*)
{
    Evento();
    return 0;
}

void Vigila(BDatos& bd)
{
    sqlite3* db = bd.conexion()->db();
    sqlite3_update_hook(db, AlCambiarFila, nullptr);
    sqlite3_commit_hook(db, AlConfirmar, nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4) return 2;
    const QString operacion = a[1], datos = a[2];
    gMatarEn = a[3].toLong();
    ui::GuionUI guion;
    guion.AceptaMensajes();
    gCultivo = QStringLiteral("Horticolas");
    gModoATRIA = QStringLiteral("Operador");
    gSepDecimal = QStringLiteral(",");

    BDatos bd;
    if (operacion == QLatin1String("actualiza")) {
        if (a.size() < 6) return 2;
        if (gBDAux().Abrir(a[4], mdlArranque::ClaveAuxiliar) != 1) return 3;
        if (gBDComun().Abrir(a[5], mdlArranque::ClaveAuxiliar) != 1) return 3;
    }
    if (bd.AbrirGrupo(datos) != 1) return 3;
    Vigila(bd);

    int r = -1;
    if (operacion == QLatin1String("listas") && a.size() >= 6) {
        r = mdlFunciones::ImportaListasOpc(bd, QStringLiteral("Z_DATOS_OPC"), a[4], a[5]);
    } else if (operacion == QLatin1String("cuadernos") && a.size() >= 5) {
        gVersCuadExp = QStringLiteral("2.0");
        r = mdlFicheroCuadernos::ImportaCuadernos(bd, a[4]);
    } else if (operacion == QLatin1String("actualiza")) {
        gLastVersBD = mdlVariables::LeeValorVersion(QStringLiteral("LASTVERSBD"));
        gFechaIniCamp = mdlFunciones::LeeDatoVersion(bd, QStringLiteral("FECHAINICAMP"));
        gCampaniaPartida = gFechaIniCamp != QLatin1String("01/01");
        gLastAct = mdlFunciones::LeeDatoVersion(bd, QStringLiteral("LASTACT"));
        gActClima = mdlFunciones::LeeDatoVersion(bd, QStringLiteral("ACTCLIMA"));
        r = mdlActualiza::ActualizaBD(bd, 0);
    } else {
        return 2;
    }
    bd.Cerrar();
    std::printf("resultado %d eventos %ld\n", r, gEventos);
    return 0;
}
