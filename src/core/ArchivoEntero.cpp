#include "core/ArchivoEntero.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/CausaSistema.h"

namespace {

// Puts what was written to a file (or a folder's entries) on the disk; the system's error
// number when it cannot, else 0.
int Sincroniza(const QString& ruta, bool carpeta)
{
    const int fd = ::open(QFile::encodeName(ruta).constData(), carpeta ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd < 0) return errno;
    int r = ::fsync(fd) == 0 ? 0 : errno;
    // a system that reports a refused write only when the file is closed says it here
    if (::close(fd) != 0 && r == 0) r = errno;
    return r;
}

// Removes the engine's journal files beside a database; false when one stays.
bool BorraDiarios(const QString& ruta)
{
    bool bien = true;
    for (const char* sufijo : {"-wal", "-shm", "-journal"}) {
        const QString f = ruta + QLatin1String(sufijo);
        if (QFile::exists(f) && !QFile::remove(f)) bien = false;
    }
    return bien;
}

}   // namespace

ArchivoEntero::ArchivoEntero(const QString& destino) : destino_(QFileInfo(destino).absoluteFilePath())
{
    const QFileInfo fi(destino_);
    QByteArray plantilla = QFile::encodeName(fi.absolutePath() + QStringLiteral("/.") + fi.fileName() +
                                             QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(plantilla.data());
    if (fd < 0) {
        causa_ = CausaDeErrno(errno);
        return;
    }
    // a document made for the user may be read by others as any file they save
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    ::fchmod(fd, 0666 & ~mascara);
    ::close(fd);
    temporal_ = QFile::decodeName(plantilla);
}

ArchivoEntero::~ArchivoEntero()
{
    if (!hecho_ && !temporal_.isEmpty()) ::unlink(QFile::encodeName(temporal_).constData());
}

QString ArchivoEntero::CausaDeErrno(int numero) const
{
    // a writer that failed without the system naming a cause (0) did not get to the end
    const QString causa = numero != 0 ? CausaSistema::DeErrno(numero) : QStringLiteral("la escritura no se ha completado");
    return QStringLiteral("No se ha podido escribir el archivo ") + destino_ + QStringLiteral(": ") + causa +
           QStringLiteral(".");
}

bool ArchivoEntero::Confirma()
{
    if (hecho_) return true;
    if (temporal_.isEmpty()) return false;
    if (const int e = Sincroniza(temporal_, false)) {
        Descarta(CausaDeErrno(e));
        return false;
    }
    if (std::rename(QFile::encodeName(temporal_).constData(), QFile::encodeName(destino_).constData()) != 0) {
        Descarta(CausaDeErrno(errno));
        return false;
    }
    hecho_ = true;
    causa_.clear();
    Sincroniza(QFileInfo(destino_).absolutePath(), true);   // the new name on the disk too
    return true;
}

void ArchivoEntero::Descarta(const QString& causa)
{
    if (!causa.isEmpty()) causa_ = causa;
    if (hecho_ || temporal_.isEmpty()) return;
    ::unlink(QFile::encodeName(temporal_).constData());
    temporal_.clear();
}

bool ArchivoEntero::ConfirmaBD()
{
    if (!temporal_.isEmpty()) BorraDiarios(temporal_);
    if (!BorraDiarios(destino_)) {
        DescartaBD(CausaDeErrno(errno));
        return false;
    }
    return Confirma();
}

void ArchivoEntero::DescartaBD(const QString& causa)
{
    if (!hecho_ && !temporal_.isEmpty()) BorraDiarios(temporal_);
    Descarta(causa);
}
