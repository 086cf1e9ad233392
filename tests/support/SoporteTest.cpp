#include "SoporteTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include "core/mdlConfig.h"

namespace {
const char* kVars[3] = {"ULVERA_CONFIG", "ULVERA_DATA", "ULVERA_HOME"};
}

EntornoPrueba::EntornoPrueba(bool conDatosDeSerie)
{
    for (int i = 0; i < 3; ++i) {
        habia_[i] = qEnvironmentVariableIsSet(kVars[i]);
        antes_[i] = qgetenv(kVars[i]);
    }
    QDir(dir_.path()).mkpath("datos");
    QDir(dir_.path()).mkpath("programa");
    programa_ = conDatosDeSerie ? QStringLiteral(ULVERA_SHARE_DIR) : dir_.filePath("programa");
    qputenv("ULVERA_CONFIG", dir_.filePath("Ulvera.ini").toUtf8());
    qputenv("ULVERA_DATA", dir_.filePath("datos").toUtf8());
    qputenv("ULVERA_HOME", programa_.toUtf8());
    mdlConfig::ReiniciaAjustes();
}

EntornoPrueba::~EntornoPrueba()
{
    for (int i = 0; i < 3; ++i) {
        if (habia_[i]) qputenv(kVars[i], antes_[i]);
        else qunsetenv(kVars[i]);
    }
    mdlConfig::ReiniciaAjustes();
}

QString EntornoPrueba::Carpeta() const { return dir_.path(); }
QString EntornoPrueba::Ruta(const QString& nombre) const { return dir_.filePath(nombre); }
QString EntornoPrueba::CarpetaPrograma() const { return programa_; }

QString EntornoPrueba::CopiaDeSerie(const QString& fichero, const QString& nombre) const
{
    const QString destino = Ruta(nombre.isEmpty() ? fichero : nombre);
    if (!QFile::copy(programa_ + "/" + fichero, destino)) return {};
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    return destino;
}

void AseguraAplicacion()
{
    if (QApplication::instance()) return;
    static int argc = 1;
    static char nombre[] = "pruebas";
    static char* argv[] = {nombre, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
}
