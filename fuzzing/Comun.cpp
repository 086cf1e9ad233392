#include "Comun.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/bd/Conexion.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "startup/mdlArranque.h"

namespace fuzz {
namespace {

QTemporaryDir* gDir = nullptr;
BDatos* gDatos = nullptr;

QString Copia(const QString& nombre)
{
    const QString serie = qEnvironmentVariable("ULVERA_SHARE");
    const QString destino = gDir->filePath(nombre);
    QFile::remove(destino);
    if (!QFile::copy(serie + "/" + nombre, destino)) {
        fprintf(stderr, "no se puede copiar %s de ULVERA_SHARE=%s\n", qPrintable(nombre), qPrintable(serie));
        std::abort();
    }
    QFile(destino).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return destino;
}

}  // namespace

void Inicia()
{
    if (gDatos) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nombre[] = "fuzz";
    static char* argv[] = {nombre, nullptr};
    new QApplication(argc, argv);
    // in memory where the system has it: every input is written to a file and read back
    gDir = QDir(QStringLiteral("/dev/shm")).exists() ? new QTemporaryDir(QStringLiteral("/dev/shm/ulvera-fuzz-XXXXXX"))
                                                    : new QTemporaryDir;
    qputenv("ULVERA_CONFIG", gDir->filePath("Ulvera.ini").toUtf8());
    qputenv("ULVERA_DATA", gDir->filePath("datos").toUtf8());
    auto* guion = new ui::GuionUI;   // every message answered, for the whole run
    guion->AceptaMensajes();
    using namespace mdlVariables;
    gCultivo = QStringLiteral("Horticolas");
    gModoATRIA = QStringLiteral("Operador");
    gSepDecimal = QStringLiteral(",");
    gVersCuadExp = QStringLiteral("2.0");
    const QString letras = mdlArranque::LetrasCultivo(gCultivo);
    if (gBDComun().Abrir(Copia(QStringLiteral("UCCmn.MDB")), mdlArranque::ClaveAuxiliar) != 1) std::abort();
    if (gBDAux().Abrir(Copia("UC" + letras + ".MDB"), mdlArranque::ClaveAuxiliar) != 1) std::abort();
    gDatos = new BDatos;
    const QString datos = gDir->filePath("ULV" + letras + ".MDB");
    QFile::remove(datos);
    QFile::copy(qEnvironmentVariable("ULVERA_SHARE") + "/ULV" + letras + ".ejp", datos);
    QFile(datos).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (gDatos->AbrirGrupo(datos) != 1) std::abort();
    // A working copy: nothing of it has to survive a crash, and each input is undone anyway.
    gDatos->conexion()->ejecuta(QStringLiteral("PRAGMA synchronous = OFF"));
}

QString Carpeta() { return gDir->path(); }

QString Fichero(const uint8_t* datos, size_t tam, const QString& nombre)
{
    const QString ruta = gDir->filePath(nombre);
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(reinterpret_cast<const char*>(datos), qint64(tam));
    return ruta;
}

BDatos& Datos() { return *gDatos; }

Deshaz::Deshaz() : t_(std::make_unique<TransaccionBD>(*gDatos)) {}
Deshaz::~Deshaz()
{
    SinErrorBD([&] { t_->Deshace(); });
}

}  // namespace fuzz
