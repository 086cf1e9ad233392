#include "core/ArchivoEntero.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/CausaSistema.h"
#include "core/bd/ErroresArchivo.h"

namespace archivos {

int Sincroniza(const QString& ruta, bool carpeta)
{
    const int fd = ::open(QFile::encodeName(ruta).constData(), carpeta ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd < 0) return errno;
    int r = ::fsync(fd) == 0 ? 0 : errno;
    // a system that reports a refused write only when the file is closed says it here
    if (::close(fd) != 0 && r == 0) r = errno;
    return r;
}

bool BorraDiarios(const QString& ruta)
{
    bool bien = true;
    for (const char* sufijo : {"-wal", "-shm", "-journal"}) {
        const QString f = ruta + QLatin1String(sufijo);
        if (QFile::exists(f) && !QFile::remove(f)) bien = false;
    }
    return bien;
}

}   // namespace archivos

using archivos::BorraDiarios;
using archivos::Sincroniza;

ArchivoEntero::ArchivoEntero(const QString& destino) : destino_(QFileInfo(destino).absoluteFilePath())
{
    BorraRestos(destino_);
    const QFileInfo fi(destino_);
    QByteArray plantilla = QFile::encodeName(fi.absolutePath() + QStringLiteral("/.") + fi.fileName() +
                                             QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(plantilla.data(), O_CLOEXEC);
    if (fd < 0) {
        causa_ = CausaDeErrno(errno);
        return;
    }
    // a document made for the user may be read by others as any file they save
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    ::fchmod(fd, 0666 & ~mascara);
    // held until the write ends: a leftover that nobody holds is one of a killed write
    ::flock(fd, LOCK_EX | LOCK_NB);
    bloqueo_ = fd;
    temporal_ = nombreTemporal_ = QFile::decodeName(plantilla);
}

ArchivoEntero::~ArchivoEntero()
{
    if (!hecho_ && !temporal_.isEmpty()) ::unlink(QFile::encodeName(temporal_).constData());
    Suelta();
}

void ArchivoEntero::Suelta()
{
    if (bloqueo_ >= 0) ::close(bloqueo_);
    bloqueo_ = -1;
}

QString ArchivoEntero::CausaDeErrno(int numero) const
{
    return CausaSistema::EscrituraFallida(destino_, numero);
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
    Suelta();
    Sincroniza(QFileInfo(destino_).absolutePath(), true);   // the new name on the disk too
    return true;
}

void ArchivoEntero::Descarta(const QString& causa)
{
    if (!causa.isEmpty()) causa_ = causa;
    if (hecho_ || temporal_.isEmpty()) return;
    ::unlink(QFile::encodeName(temporal_).constData());
    temporal_.clear();
    Suelta();
}

void ArchivoEntero::Conserva()
{
    temporal_.clear();
    Suelta();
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

namespace {

// Writes all of 'n' bytes to 'fd'; the system's error number when it cannot, else 0.
int EscribeTodo(int fd, const char* datos, qint64 n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, datos, size_t(n));
        if (w < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (w == 0) return ENOSPC;
        datos += w;
        n -= w;
    }
    return 0;
}

// Closes a file written to; the system's error number when the close reports one.
int CierraEscrito(int fd)
{
    return ::close(fd) == 0 ? 0 : errno;
}

}   // namespace

bool ArchivoEntero::Escribe(const QByteArray& datos)
{
    if (temporal_.isEmpty()) return false;
    const int fd = ::open(QFile::encodeName(temporal_).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        Descarta(CausaDeErrno(errno));
        return false;
    }
    int e = EscribeTodo(fd, datos.constData(), datos.size());
    if (e == 0 && ::fsync(fd) != 0) e = errno;
    const int c = CierraEscrito(fd);
    if (e == 0) e = c;
    if (e != 0) {
        Descarta(CausaDeErrno(e));
        return false;
    }
    return true;
}

bool ArchivoEntero::Guarda(const QByteArray& datos)
{
    return Escribe(datos) && Confirma();
}

bool ArchivoEntero::CopiaDe(const QString& origen)
{
    if (temporal_.isEmpty()) return false;
    const int de = ::open(QFile::encodeName(origen).constData(), O_RDONLY | O_CLOEXEC);
    if (de < 0) {
        Descarta(QStringLiteral("No se ha podido leer el archivo ") + origen + QStringLiteral(": ") +
                 CausaSistema::DeErrno(errno) + QStringLiteral("."));
        return false;
    }
    const int a = ::open(QFile::encodeName(temporal_).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (a < 0) {
        const int e = errno;
        ::close(de);
        Descarta(CausaDeErrno(e));
        return false;
    }
    QByteArray bloque(1 << 16, Qt::Uninitialized);
    int e = 0;
    for (;;) {
        const ssize_t r = ::read(de, bloque.data(), size_t(bloque.size()));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            const int l = errno;
            ::close(de);
            ::close(a);
            Descarta(QStringLiteral("No se ha podido leer el archivo ") + origen + QStringLiteral(": ") +
                     CausaSistema::DeErrno(l) + QStringLiteral("."));
            return false;
        }
        if (r == 0) break;
        if ((e = EscribeTodo(a, bloque.constData(), r)) != 0) break;
    }
    ::close(de);
    const int c = CierraEscrito(a);
    if (e == 0) e = c;
    if (e != 0) {
        Descarta(CausaDeErrno(e));
        return false;
    }
    return true;
}

QString ArchivoEntero::CausaDeErrorBD(const ErrorBD& e) const
{
    if (e.numero == NumErrorBD::DiscoLleno) return CausaDeErrno(ENOSPC);
    if (e.numero == NumErrorBD::ErrorDisco || e.numero == NumErrorBD::TransaccionDeshecha) {
        // the engine names no cause for a failed write of its side files: the folder tells
        // (a full disk among them), while the temporary file still takes its room
        const QString causa = CausaSistema::CarpetaNoEscribible(QFileInfo(destino_).absolutePath());
        if (!causa.isEmpty()) return CausaSistema::EscrituraFallida(destino_, causa);
    }
    QString texto = e.descripcion;
    if (!nombreTemporal_.isEmpty()) texto.replace(nombreTemporal_, destino_);
    return texto;
}

void ArchivoEntero::BorraRestos(const QString& destino)
{
    const QFileInfo fi(destino);
    const QDir carpeta = fi.absoluteDir();
    const QString base = QStringLiteral(".") + fi.fileName() + QStringLiteral(".");
    // exactly the names mkstemp gives from our pattern, and the engine's files beside them
    static const QRegularExpression cola(QStringLiteral("^[A-Za-z0-9]{6}(-wal|-shm|-journal)?$"));
    const QStringList nombres = carpeta.entryList({base + QStringLiteral("*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& n : nombres) {
        if (!n.startsWith(base) || !cola.match(n.mid(base.size())).hasMatch()) continue;
        const QString ruta = carpeta.absoluteFilePath(n);
        const qsizetype guion = n.indexOf(QLatin1Char('-'), base.size());
        if (guion >= 0) {
            // an engine file stays while its temporary database is there (its owner decides)
            if (!QFileInfo::exists(carpeta.absoluteFilePath(n.left(guion)))) ::unlink(QFile::encodeName(ruta).constData());
            continue;
        }
        const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // a write still running holds its file: that one is not a leftover
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            for (const char* sufijo : {"-wal", "-shm", "-journal"})
                ::unlink(QFile::encodeName(ruta + QLatin1String(sufijo)).constData());
            ::unlink(QFile::encodeName(ruta).constData());
        }
        ::close(fd);
    }
}
