#include "core/CausaSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/statvfs.h>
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
    case EISDIR: return QStringLiteral("hay una carpeta con ese nombre");
    case ENAMETOOLONG: return QStringLiteral("el nombre es demasiado largo");
    default: return QString::fromLocal8Bit(std::strerror(numero));
    }
}

QString EscrituraFallida(const QString& ruta, const QString& causa)
{
    return QStringLiteral("No se ha podido escribir el archivo ") + ruta + QStringLiteral(": ") + causa +
           QStringLiteral(".");
}

QString EscrituraFallida(const QString& ruta, int numero)
{
    return EscrituraFallida(ruta, numero != 0 ? DeErrno(numero) : QStringLiteral("la escritura no se ha completado"));
}

namespace {
// The cause of a refusal to make a file in an existing folder; empty when one can be made.
QString PruebaEscritura(const QString& carpeta)
{
    QByteArray plantilla = QFile::encodeName(carpeta + QStringLiteral("/.ulvera-prueba-XXXXXX"));
    const int fd = ::mkstemp(plantilla.data());
    if (fd < 0) return DeErrno(errno);
    // a full disk still makes an empty file: a few bytes written tell
    const char bloque[512] = {};
    const ssize_t escritos = ::write(fd, bloque, sizeof bloque);
    const int error = escritos == ssize_t(sizeof bloque) ? 0 : escritos < 0 ? errno : ENOSPC;
    ::close(fd);
    ::unlink(plantilla.constData());
    return error ? DeErrno(error) : QString();
}
}   // namespace

QString CarpetaNoEscribible(const QString& carpeta, qint64 bytes)
{
    QDir().mkpath(carpeta);
    if (QFileInfo(carpeta).isDir()) {
        const QString causa = PruebaEscritura(carpeta);
        if (!causa.isEmpty() || bytes <= 0) return causa;
        // the few bytes of the test fit on a disk that has no room for the whole file
        struct statvfs s {};
        if (::statvfs(QFile::encodeName(carpeta).constData(), &s) != 0) return QString();
        const qint64 libre = qint64(s.f_bavail) * qint64(s.f_frsize);
        return libre < bytes ? DeErrno(ENOSPC) : QString();
    }
    // the nearest folder of the path that exists is the one that refused the rest
    QString padre = QFileInfo(carpeta).absolutePath();
    while (!QFileInfo(padre).isDir() && padre != QFileInfo(padre).absolutePath()) padre = QFileInfo(padre).absolutePath();
    const QString causa = PruebaEscritura(padre);
    return QStringLiteral("no existe y no se puede crear") + (causa.isEmpty() ? QString() : ": " + causa);
}

QString CarpetaSinEscritura(const QString& carpeta)
{
    const QByteArray c = QFile::encodeName(carpeta);
    if (carpeta.isEmpty() || ::access(c.constData(), W_OK | X_OK) == 0) return QString();
    const int numero = errno;
    return numero == EACCES || numero == EPERM || numero == EROFS ? DeErrno(numero) : QString();
}

QString ArchivoNoEscribible(const QString& ruta)
{
    const QByteArray r = QFile::encodeName(ruta);
    if (::access(r.constData(), F_OK) == 0 && ::access(r.constData(), W_OK) != 0) return DeErrno(errno);
    return CarpetaNoEscribible(QFileInfo(ruta).absolutePath());
}

}   // namespace CausaSistema
