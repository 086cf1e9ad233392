#include "core/CausaSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace CausaSistema {

QString DeErrno(int numero)
{
    switch (numero) {
    case EACCES:
    case EPERM: return QStringLiteral("no tiene permiso de escritura");
    case EROFS: return QStringLiteral("está en un disco o sistema de archivos de sólo lectura");
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("el disco está lleno");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("no existe");
    default: return QString::fromLocal8Bit(std::strerror(numero));
    }
}

namespace {
// The cause of a refusal to make a file in an existing folder; empty when one can be made.
QString PruebaEscritura(const QString& carpeta)
{
    QByteArray plantilla = QFile::encodeName(carpeta + QStringLiteral("/.ulvera-prueba-XXXXXX"));
    const int fd = ::mkstemp(plantilla.data());
    if (fd < 0) return DeErrno(errno);
    ::close(fd);
    ::unlink(plantilla.constData());
    return QString();
}
}   // namespace

QString CarpetaNoEscribible(const QString& carpeta)
{
    QDir().mkpath(carpeta);
    if (QFileInfo(carpeta).isDir()) return PruebaEscritura(carpeta);
    // the nearest folder of the path that exists is the one that refused the rest
    QString padre = QFileInfo(carpeta).absolutePath();
    while (!QFileInfo(padre).isDir() && padre != QFileInfo(padre).absolutePath()) padre = QFileInfo(padre).absolutePath();
    const QString causa = PruebaEscritura(padre);
    return QStringLiteral("no existe y no se puede crear") + (causa.isEmpty() ? QString() : ": " + causa);
}

}   // namespace CausaSistema
