/*
 * Makes file and database failures happen for real, mostly through objects that cause a fault in
 * their constructor and undo it in their destructor. FalloProvocado picks among three by the flags
 * of a FalloEscritura: the filled disk, the held write lock or the replaced file, which is not put
 * back. CortaArchivo, RompeCabecera and DaniaPaginaDeFila change a file's bytes for good. An
 * object that works on a connection or a mounted disk has to be destroyed before it.
 */
#include "FallosArchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "core/BDatos.h"
#include "core/mdlConfig.h"
#include "core/bd/Conexion.h"
#include "core/bd/ErroresArchivo.h"
#include "core/ui/Prompts.h"

#include <sqlite3.h>
#include <cstdio>
#include <iostream>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace {
bool Corre(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
}   // namespace

DiscoPequenio::DiscoPequenio(const QString& carpeta, int kilobytes) : carpeta_(carpeta)
{
    QDir().mkpath(carpeta);
    const QByteArray opciones = "size=" + QByteArray::number(kilobytes) + "k";
    montado_ = ::mount("tmpfs", QFile::encodeName(carpeta).constData(), "tmpfs", 0, opciones.constData()) == 0;
}

DiscoPequenio::~DiscoPequenio()
{
    // MNT_DETACH takes the folder's mount out of the tree at once even if a file on it is still
    // open, where a plain unmount would fail as busy.
    if (montado_) ::umount2(QFile::encodeName(carpeta_).constData(), MNT_DETACH);
}

void DiscoPequenio::Llena(long long dejar)
{
    QFile relleno(carpeta_ + "/relleno");
    if (!relleno.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    const QByteArray bloque(4096, 'x');
    for (;;) {
        // Free space is asked again in each round, and the flush below hands Qt's buffer to the
        // file system so that the figure counts the block just written. A full disk ends the loop
        // through the failed write.
        struct statvfs s {};
        if (::statvfs(QFile::encodeName(carpeta_).constData(), &s) != 0) break;
        const long long libre = static_cast<long long>(s.f_bavail) * static_cast<long long>(s.f_frsize);
        if (libre <= dejar) break;
        const long long n = qMin<long long>(bloque.size(), libre - dejar);
        if (relleno.write(bloque.constData(), n) != n || !relleno.flush()) break;
    }
}

bool CopiaADiscoPequenio(std::optional<DiscoPequenio>& disco, const QString& carpeta, const QString& cultivo,
                         QString& ruta, const char* caso)
{
    // A 2048 KB database gets 2048 + 1024 = 3072 KB. A disk already held is destroyed by emplace,
    // and so unmounted, before the new one is mounted.
    disco.emplace(carpeta, int(QFileInfo(ruta).size() / 1024) + 1024);
    if (!disco->Montado()) {
        std::cout << "[ SKIPPED  ] " << caso << ": no se puede montar un disco pequeño\n";
        return false;
    }
    const QString copia = carpeta + "/" + QFileInfo(ruta).fileName();
    if (!QFile::copy(ruta, copia)) return false;
    ruta = copia;
    SaveSetting(mdlConfig::kApp, cultivo, "BDLocate", carpeta + "/");
    return true;
}

TemporalEnDisco::TemporalEnDisco() : habia_(qEnvironmentVariableIsSet("TMPDIR")), antes_(qgetenv("TMPDIR"))
{
    if (QFileInfo(QStringLiteral("/var/tmp")).isWritable()) qputenv("TMPDIR", "/var/tmp");
}

TemporalEnDisco::~TemporalEnDisco()
{
    if (habia_)
        qputenv("TMPDIR", antes_);
    else
        qunsetenv("TMPDIR");
}

Inmutable::Inmutable(const QString& ruta) : ruta_(ruta)
{
    hecho_ = Corre("chattr", {"+i", ruta});
}

Inmutable::~Inmutable()
{
    if (hecho_) Corre("chattr", {"-i", ruta_});
}

BloqueoEscritura::BloqueoEscritura(const QString& ruta)
{
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return;
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first write, so the flag
    // tells whether the lock is really held.
    bloqueado_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

BloqueoEscritura::~BloqueoEscritura()
{
    Suelta();
    if (db_) sqlite3_close_v2(db_);
}

void BloqueoEscritura::Suelta()
{
    if (bloqueado_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // Cleared so that a second call, such as the destructor's after an early release, sends no
    // ROLLBACK.
    bloqueado_ = false;
}

void CortaArchivo(const QString& ruta)
{
    QFile f(ruta);
    f.resize(f.size() / 2);
}

void RompeCabecera(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadWrite)) return;
    f.write(QByteArray(100, '\x5a'));
}

int DaniaPaginaDeFila(const QString& ruta, const QString& tabla, long long rowid)
{
    sqlite3* db = nullptr;
    int pagina = 0, tamanio = 0;
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        auto entero = [db](const QByteArray& sql, long long n = 0) {
            sqlite3_stmt* st = nullptr;
            long long r = -1;
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
                if (n) sqlite3_bind_int64(st, 1, n);
                if (sqlite3_step(st) == SQLITE_ROW) r = sqlite3_column_int64(st, 0);
            }
            sqlite3_finalize(st);
            return r;
        };
        tamanio = int(entero("PRAGMA page_size"));
        // the rows lie on the leaves in the order of their rowids; the leaves, in the order of
        // their paths in the tree
        const long long antes = entero("SELECT count(*) FROM \"" + tabla.toUtf8() + "\" WHERE rowid < ?", rowid);
        sqlite3_stmt* st = nullptr;
        if (antes >= 0
            && sqlite3_prepare_v2(db, "SELECT pageno, ncell FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY path",
                                  -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, tabla.toUtf8().constData(), -1, SQLITE_TRANSIENT);
            long long vistas = 0;
            while (pagina == 0 && sqlite3_step(st) == SQLITE_ROW) {
                vistas += sqlite3_column_int64(st, 1);
                // The count of smaller rowids is the row's position from 0. With leaves of 40 and
                // 35 rows, position 50 is not below 40 but is below 75, so the second leaf is
                // taken. A position past the last row finds no leaf, and the result is 0.
                if (antes < vistas) pagina = sqlite3_column_int(st, 0);
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    // Page 1 holds the database header, so wiping it would break the whole file and not just one
    // row.
    if (pagina <= 1 || tamanio <= 0) return 0;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadWrite) || !f.seek(qint64(pagina - 1) * tamanio)
        || f.write(QByteArray(tamanio, '\0')) != tamanio)
        return 0;
    return pagina;
}

const FalloEscritura kFallosEscritura[3] = {{"en uso por otro programa", "otro usuario o programa", true, false},
                                            {"disco lleno", "No hay espacio suficiente en el disco", false, true},
                                            {"archivo sustituido", "ya no es el archivo que se abrió", false, false}};

FalloProvocado::FalloProvocado(const FalloEscritura& fallo, const QString& ruta, BDatos& abierta, DiscoPequenio* disco)
{
    if (fallo.enDisco) {
        // the engine's log file emptied first: rewriting its old pages then needs no new space
        abierta.conexion()->ejecuta(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        if (disco) disco->Llena();
        // Kept so that the destructor can delete the filler and give the space back.
        relleno_ = QFileInfo(ruta).absolutePath() + QStringLiteral("/relleno");
    } else if (fallo.reintento) {
        bloqueo_.emplace(ruta);
    } else {
        // The rename puts the copy under the same path in one step, while the open connection
        // keeps the old file through its handle. QFile::rename would refuse a target that exists.
        const QString otra = ruta + QStringLiteral(".otra");
        QFile::copy(ruta, otra);
        ::rename(QFile::encodeName(otra).constData(), QFile::encodeName(ruta).constData());
    }
}

FalloProvocado::~FalloProvocado()
{
    bloqueo_.reset();
    if (!relleno_.isEmpty()) QFile::remove(relleno_);
}

LecturaFallaTrasConfirmar::LecturaFallaTrasConfirmar(BDatos& abierta)
{
    if (!abierta.conexion()) return;
    db_ = abierta.conexion()->db();
    // the end of each statement is watched: once a COMMIT has ended with the transaction closed,
    // every later statement is stopped at its first step
    sqlite3_trace_v2(db_, SQLITE_TRACE_PROFILE, [](unsigned, void* p, void* st, void*) {
        auto* self = static_cast<LecturaFallaTrasConfirmar*>(p);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(st));
        // Acts on the first successful COMMIT only. Autocommit is back on once the transaction has
        // closed, which tells it from a COMMIT that failed and left the transaction open.
        if (self->confirmado_ || !sql || qstrnicmp(sql, "COMMIT", 6) != 0 || !sqlite3_get_autocommit(self->db_))
            return 0;
        self->confirmado_ = true;
        // The handler is called at every virtual machine instruction, and its non-zero result
        // makes SQLite interrupt the statement.
        sqlite3_progress_handler(self->db_, 1, [](void*) { return 1; }, nullptr);
        return 0;
    }, this);
}

LecturaFallaTrasConfirmar::~LecturaFallaTrasConfirmar()
{
    if (!db_) return;
    sqlite3_trace_v2(db_, 0, nullptr, nullptr);
    sqlite3_progress_handler(db_, 0, nullptr, nullptr);
}

int AbreComoOtroPrograma(BDatos& bd, const QString& ruta)
{
    {
        ui::GuionUI propio;   // the refusal below is this helper's, not the test's
        propio.AceptaMensajes();
        if (bd.AbrirGrupo(ruta) == 1) return 1;
        // Only the refusal for a replaced file leads on to the copy; another failure returns 0.
        // The block closes here, so the message script no longer applies when the copy is opened.
        if (!bd::CausaApertura().contains(QStringLiteral("ya no es el archivo que se abrió"))) return 0;
    }
    const QString aparte = ruta + QStringLiteral(".otro-programa");
    // Removed first because QFile::copy refuses a target that exists.
    QFile::remove(aparte);
    if (!QFile::copy(ruta, aparte)) return 0;
    return bd.AbrirGrupo(aparte);
}
