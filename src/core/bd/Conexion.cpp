#include "Conexion.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <mutex>

#include "Cursor.h"
#include "core/CausaSistema.h"
#include "ErroresArchivo.h"
#include "../ErrorBD.h"

namespace bd {

namespace {
bool LeeIdentidad(const QString& ruta, unsigned long long& dispositivo, unsigned long long& inodo)
{
    struct stat st {};
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0) return false;
    dispositivo = static_cast<unsigned long long>(st.st_dev);
    inodo = static_cast<unsigned long long>(st.st_ino);
    return true;
}

// Room the engine's log needs on the disk before a handle switches a file to it: its shared index
// (32 KB) and its first pages. Without it the shared index cannot be made: every reading of the
// file fails, and the file stays switched, with half-made side files beside it, even once closed.
constexpr long long kSitioRegistro = 256 * 1024;

bool HaySitioParaRegistro(const QString& ruta)
{
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(QFileInfo(ruta).absolutePath()).constData(), &s) != 0) return true;
    return static_cast<long long>(s.f_bavail) * static_cast<long long>(s.f_frsize) >= kSitioRegistro;
}

QString Extrae(const QString& mensaje, const QString& prefijo)
{
    int i = mensaje.indexOf(prefijo);
    if (i < 0) return QString();
    return mensaje.mid(i + prefijo.size()).trimmed();
}
}

QString NombreNormal(const QString& nombre)
{
    QString n = nombre.trimmed();
    if (n.size() >= 2 && ((n.startsWith('[') && n.endsWith(']')) || (n.startsWith('"') && n.endsWith('"'))
                          || (n.startsWith('`') && n.endsWith('`'))))
        n = n.mid(1, n.size() - 2);
    return n.toUpper();
}

QString Cita(const QString& nombre)
{
    QString n = nombre;
    n.replace('"', QStringLiteral("\"\""));
    return '"' + n + '"';
}

namespace {
// The watches of this thread, innermost first (each links to the one it sits in).
thread_local VigiaDanio* tVigias = nullptr;
}

VigiaDanio::VigiaDanio() : anterior_(tVigias) { tVigias = this; }

VigiaDanio::~VigiaDanio()
{
    // watches end in the reverse order of their start (each is a local of the reading it watches)
    tVigias = anterior_;
}

void VigiaDanio::Comprueba() const
{
    if (danio_) throw *danio_;
}

void VigiaDanio::Nota(const ErrorBD& e)
{
    if (!EsDanioArchivo(e)) return;
    for (VigiaDanio* v = tVigias; v; v = v->anterior_)
        if (!v->danio_) v->danio_ = e;
}

namespace {
// A database file that is there but cannot be opened or changed because its folder takes no new
// files (the engine makes its journal and log files beside it): the folder is named with its
// cause, never the file called missing.
std::optional<ErrorBD> CarpetaQueNoAdmite(const QString& ruta)
{
    const QFileInfo fi(ruta);
    if (ruta.isEmpty() || !fi.isFile()) return std::nullopt;
    const QString carpeta = fi.absolutePath();
    const QString causa = CausaSistema::CarpetaSinEscritura(carpeta);
    if (causa.isEmpty()) return std::nullopt;
    return ErrorBD(NumErrorBD::SoloLectura,
                   QStringLiteral("No se puede escribir en la carpeta '%1' (%2): la base de datos '%3' necesita crear "
                                  "en ella sus archivos de trabajo para abrirse o guardar cambios.")
                       .arg(carpeta, causa, ruta));
}

ErrorBD MapeaSqlite(int rc, const QString& msg, const QString& contexto)
{
    // The user reads the engine's message for the number; SQLite's text goes to the detail.
    const int prim = rc & 0xff;
    auto con = [&](int n, const QString& nombre = QString()) { return ErrorMotor(n, nombre); };
    if (prim == SQLITE_CONSTRAINT) {
        if (msg.startsWith(QLatin1String("jet_rango:")))
            return con(NumErrorBD::Desbordamiento, msg.mid(int(qstrlen("jet_rango:"))));
        if (msg.startsWith(QLatin1String("jet_cero:")))
            return con(NumErrorBD::DivisionPorCero, msg.mid(int(qstrlen("jet_cero:"))));
        if (msg.startsWith(QLatin1String("jet_tipos:")))
            return con(NumErrorBD::TiposNoCoinciden, msg.mid(int(qstrlen("jet_tipos:"))));
        if (msg.contains(QLatin1String("jet_len_"))) return con(NumErrorBD::CampoPequenio);
        if (msg.contains(QLatin1String("jet_pk_"))) return con(NumErrorBD::ClaveNula);
        if (msg.contains(QLatin1String("jet_num_"))) return con(NumErrorBD::TiposIncompatibles);
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY || msg.contains(QLatin1String("UNIQUE")))
            return con(NumErrorBD::ClaveDuplicada);
        if (rc == SQLITE_CONSTRAINT_NOTNULL) {
            QString campo = Extrae(msg, QStringLiteral("NOT NULL constraint failed:"));
            return con(NumErrorBD::CampoRequerido, campo.mid(campo.lastIndexOf('.') + 1));
        }
        return con(3317);
    }
    if (prim == SQLITE_NOTADB) return con(NumErrorBD::FormatoNoReconocido, contexto);
    if (prim == SQLITE_CORRUPT) return con(NumErrorBD::BaseDaniada, contexto);
    if (prim == SQLITE_CANTOPEN || rc == SQLITE_READONLY_DIRECTORY)
        if (std::optional<ErrorBD> carpeta = CarpetaQueNoAdmite(contexto)) return *carpeta;
    if (prim == SQLITE_CANTOPEN) return con(NumErrorBD::ArchivoNoEncontrado, contexto);
    if (prim == SQLITE_BUSY || prim == SQLITE_LOCKED)
        return msg.contains(QLatin1String("table is locked")) ? con(NumErrorBD::TablaBloqueada) : con(NumErrorBD::Bloqueo, contexto);
    if (prim == SQLITE_READONLY) return con(NumErrorBD::SoloLectura, contexto);
    // the log's shared index that cannot grow beside the file: a disk without room, not a damage
    if (prim == SQLITE_FULL || rc == SQLITE_IOERR_SHMSIZE) return con(NumErrorBD::DiscoLleno, contexto);
    if (prim == SQLITE_IOERR) return con(NumErrorBD::ErrorDisco, contexto);
    if (msg.startsWith(QLatin1String("no such table:"))) {
        QString t = Extrae(msg, QStringLiteral("no such table:"));
        if (t.startsWith(QLatin1String("main."))) t = t.mid(5);
        return con(NumErrorBD::TablaNoEncontrada, t);
    }
    if (msg.startsWith(QLatin1String("no such column:"))) return con(NumErrorBD::PocosParametros);
    if (msg.contains(QLatin1String("already exists"))) {
        // "table X already exists", "index X already exists"
        QString n = msg.section(' ', 1, 1);
        if (n.size() >= 2 && n.startsWith('"') && n.endsWith('"')) n = n.mid(1, n.size() - 2);
        return con(3010, n);
    }
    if (msg.startsWith(QLatin1String("duplicate column name"))) return con(3191, Extrae(msg, QStringLiteral("duplicate column name:")));
    if (msg.contains(QLatin1String("syntax error")) || msg.contains(QLatin1String("incomplete input"))
        || msg.contains(QLatin1String("unrecognized token")))
        return con(NumErrorBD::ErrorSintaxis);
    if (msg.startsWith(QLatin1String("no such function")) || msg.startsWith(QLatin1String("wrong number of arguments"))) {
        QString f = msg.startsWith(QLatin1String("no such function")) ? Extrae(msg, QStringLiteral("no such function:"))
                                                                      : Extrae(msg, QStringLiteral("to function"));
        if (f.endsWith(QLatin1String("()"))) f.chop(2);
        if (f.startsWith(QLatin1String("jet_"))) f = f.mid(4);
        return con(3085, f);
    }
    if (msg.startsWith(QLatin1String("datatype mismatch")) || prim == SQLITE_MISMATCH) return con(NumErrorBD::TiposIncompatibles);
    // Errors raised by the dialect's own functions carry their message.
    if (msg.startsWith(QStringLiteral("Uso no válido de Null"))) return con(94);
    if (msg.startsWith(QStringLiteral("Argumento no válido"))) return con(5);
    if (msg.startsWith(QLatin1String("Desbordamiento"))) return con(NumErrorBD::Desbordamiento);
    return con(NumErrorBD::General);
}
}   // namespace

// A damage of the file is kept for the watches of the readings under way, whoever catches it.
ErrorBD ErrorDeSqlite(int rc, const QString& msg, const QString& contexto)
{
    ErrorBD e = MapeaSqlite(rc, msg, contexto);
    VigiaDanio::Nota(e);
    return e;
}

// One data file as this copy of the program has it open: which of the commits made to it since
// a given moment were another user's. A connection of its own that only reads the file's data
// version sees every commit, whoever made it; those of the program's own connections are told
// apart as they happen. Just before one of them commits (its commit hook, while it holds the
// file's write lock, so that no other copy can commit meanwhile) a change the watcher sees is
// counted as another user's (no look needed when that connection has seen no change since the
// look after its own last commit); just after (the engine's call once the commit is in the
// file), the change it sees is the program's own. Only a commit of another copy that falls between the end
// of the program's commit and that second look (the engine's releasing its lock and calling
// back, a few instructions) would be taken for the program's own. When the watcher cannot read
// the version, every look counts as another user's change: the record sets then check their rows
// as they do for another copy.
struct ArchivoPropio {
    QString clave;
    std::mutex m;
    sqlite3* vigia = nullptr;
    sqlite3_stmt* version = nullptr;
    long long visto = -1;
    long long ajenos = 0;      // changes seen that were not the program's own
    bool pendiente = false;    // one of the program's commits has begun and not been seen ended

    // abrir = false: the file at the path is not the one watched (the watcher then reads nothing
    // of it, and every look counts as another user's change)
    ArchivoPropio(const QString& ruta, bool abrir)
    {
        if (abrir && sqlite3_open_v2(ruta.toUtf8().constData(), &vigia, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
                == SQLITE_OK) {
            sqlite3_busy_timeout(vigia, 2000);
            // each look that finds the file changed reads its first page again: from memory
            sqlite3_exec(vigia, "PRAGMA mmap_size=65536", nullptr, nullptr, nullptr);
            if (sqlite3_prepare_v3(vigia, "PRAGMA main.data_version", -1, SQLITE_PREPARE_PERSISTENT, &version, nullptr)
                != SQLITE_OK)
                version = nullptr;
        }
        mira(true);
    }
    // The file watched was deleted, renamed or replaced since the watcher opened it.
    bool movido() const
    {
        int movida = 0;
        if (!vigia || sqlite3_file_control(vigia, "main", SQLITE_FCNTL_HAS_MOVED, &movida) != SQLITE_OK) return true;
        return movida != 0;
    }
    ~ArchivoPropio()
    {
        sqlite3_finalize(version);
        sqlite3_close_v2(vigia);
    }
    // One look at the file's data version; the change since the last look is the program's own
    // when 'propio' (or one of its commits is under way), another user's otherwise.
    void mira(bool propio)
    {
        long long v = -1;
        if (version) {
            if (sqlite3_step(version) == SQLITE_ROW) v = sqlite3_column_int64(version, 0);
            sqlite3_reset(version);
        }
        if (v < 0) {   // unknown: taken as another user's change
            ++ajenos;
            return;
        }
        if (v != visto && visto >= 0 && !propio && !pendiente) ++ajenos;
        visto = v;
    }
};

namespace {
std::mutex gMutexPropios;
QHash<QString, std::weak_ptr<ArchivoPropio>> gPropios;   // by the file's device and inode (or path)

// Every connection of this copy of the program open now, by the place of its file: an opening by
// path asks them whether the file there is still theirs.
std::mutex gMutexAbiertas;
QMultiHash<QString, const Conexion*> gAbiertas;

// The place of a file as every spelling of it names it: its folder as the system resolves it
// (links, "..") and its own name. The folder stays; the file in it may be replaced.
QString LugarDe(const QString& ruta)
{
    const QFileInfo fi(ruta);
    const QString carpeta = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return (carpeta.isEmpty() ? fi.absolutePath() : carpeta) + QLatin1Char('/') + fi.fileName();
}
}

void Conexion::compruebaLugar(const QString& ruta)
{
    const QString lugar = LugarDe(ruta);
    std::lock_guard<std::mutex> l(gMutexAbiertas);
    bool leida = false, hay = false;
    unsigned long long dispositivo = 0, inodo = 0;
    for (auto it = gAbiertas.constFind(lugar); it != gAbiertas.cend() && it.key() == lugar; ++it) {
        const Conexion* c = it.value();
        if (!c->identidad_.valida) continue;
        if (!leida) {
            hay = LeeIdentidad(ruta, dispositivo, inodo);
            leida = true;
        }
        // The engine would take the log the open file keeps beside it (same name) as the new
        // file's own: the old file's rows read in it, and copied into it at the first write or
        // close. Nothing is opened at that place while a file that was there stays open.
        if (!hay || dispositivo != c->identidad_.dispositivo || inodo != c->identidad_.inodo)
            throw ErrorMotor(NumErrorBD::ArchivoSustituido, ruta);
    }
}

void Conexion::hazPropia()
{
    if (propio_ || !db_) return;
    const QString clave = identidad_.valida ? QStringLiteral("%1:%2").arg(identidad_.dispositivo).arg(identidad_.inodo)
                                            : QFileInfo(ruta_).absoluteFilePath();
    {
        std::lock_guard<std::mutex> l(gMutexPropios);
        propio_ = gPropios.value(clave).lock();
        // a watcher left on a file since deleted or moved (a handle still open on it) does not
        // watch the file now at that place, though it may bear the same number
        if (propio_ && propio_->movido()) propio_.reset();
        if (!propio_) {
            unsigned long long dispositivo = 0, inodo = 0;
            const bool enSuSitio = !identidad_.valida || (LeeIdentidad(ruta_, dispositivo, inodo)
                                                         && dispositivo == identidad_.dispositivo
                                                         && inodo == identidad_.inodo);
            propio_ = std::make_shared<ArchivoPropio>(ruta_, enSuSitio);
            propio_->clave = clave;
            gPropios.insert(clave, propio_);
        }
    }
    sqlite3_commit_hook(db_, [](void* p) {
        if (!FilaLeidaComprobada()) return 0;   // turned off only to measure what the check costs
        Conexion& c = *static_cast<Conexion*>(p);
        ArchivoPropio& a = *c.propio_;
        std::lock_guard<std::mutex> l(a.m);
        // Nothing to look at when this connection has not seen the file change since its last
        // commit, which the watcher looked at afterwards: no one has committed since that look.
        // The engine notes another connection's change when one of this connection's
        // transactions begins (this commit's among them).
        unsigned int version = 0;
        const bool sinCambios = c.versionTrasConfirmar_ >= 0
                                && sqlite3_file_control(c.db_, "main", SQLITE_FCNTL_DATA_VERSION, &version) == SQLITE_OK
                                && version == static_cast<unsigned int>(c.versionTrasConfirmar_);
        if (!sinCambios) {
            // The file may be locked by this very commit (a file kept in its own journal, whose
            // writer holds it whole from the moment its cache spills): the watcher cannot read
            // it until the commit ends, so it does not wait for it; a look that could not read
            // counts the change as another user's, and the record sets check their rows.
            if (a.vigia) sqlite3_busy_timeout(a.vigia, 0);
            a.mira(false);   // whatever came before this commit
            if (a.vigia) sqlite3_busy_timeout(a.vigia, 2000);
        }
        a.pendiente = true;
        return 0;
    }, this);
}

void Conexion::trasConfirmar() const
{
    if (!propio_) return;
    std::lock_guard<std::mutex> l(propio_->m);
    if (!propio_->pendiente) return;
    propio_->mira(true);
    propio_->pendiente = false;
    // what this connection knows of the file as the watcher looks: its next commit needs no
    // look of its own while the connection has not seen another change
    unsigned int version = 0;
    versionTrasConfirmar_ = sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &version) == SQLITE_OK
                                ? static_cast<long long>(version) : -1;
}

Conexion::Conexion(const QString& ruta, bool crear, bool soloLectura, bool registro) : ruta_(ruta)
{
    compruebaLugar(ruta);
    const QByteArray r = ruta.toUtf8();
    int flags = (soloLectura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (crear && !soloLectura) flags |= SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(r.constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        ErrorBD e = ErrorDeSqlite(sqlite3_extended_errcode(db_) ? sqlite3_extended_errcode(db_) : rc,
                                  QString::fromUtf8(sqlite3_errmsg(db_)), ruta);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw e;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 5000);
    RegistraSemantica(db_);
    // a transaction undone takes the schema version back: the columns kept are read again
    sqlite3_rollback_hook(db_, [](void* p) {
        Conexion* c = static_cast<Conexion*>(p);
        c->esquemaVigiladas = -1;
        if (c->propio_) {   // a commit begun and undone changed nothing
            std::lock_guard<std::mutex> l(c->propio_->m);
            c->propio_->pendiente = false;
            c->versionTrasConfirmar_ = -1;
        }
    }, this);
    try {
        // Reading the schema here makes "not a database" show at opening time.
        sqlite3_stmt* st = prepara(QByteArrayLiteral("SELECT count(*) FROM sqlite_master"));
        rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW) lanza(rc, ruta);
        identidad_.valida = LeeIdentidad(ruta, identidad_.dispositivo, identidad_.inodo);
        if (!soloLectura) {
            if (registro) usaRegistro();
            sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
            // A desktop's database: a larger page cache than SQLite's 2 MB (index pages of the
            // record tables stay read), and reads of the file through a memory map instead of copies.
            sqlite3_exec(db_, "PRAGMA cache_size=-8192; PRAGMA mmap_size=67108864", nullptr, nullptr, nullptr);
        }
    } catch (...) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
    lugar_ = LugarDe(ruta);
    std::lock_guard<std::mutex> l(gMutexAbiertas);
    gAbiertas.insert(lugar_, this);
}

void Conexion::usaRegistro()
{
    if (registroPuesto_ || !db_ || sqlite3_db_readonly(db_, "main") == 1) return;
    registroPuesto_ = true;
    // WAL lets several handles (and lazily read record sets) work on one file at once. On a
    // disk without room for it the file keeps its own journal: it reads as before, and a
    // change that finds no room is refused as a full disk.
    sqlite3_stmt* jm = prepara(QByteArrayLiteral("PRAGMA journal_mode"));
    QByteArray modo;
    if (sqlite3_step(jm) == SQLITE_ROW) modo = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(jm, 0)));
    sqlite3_finalize(jm);
    if (modo.toLower() != "wal" && HaySitioParaRegistro(ruta_))
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // replaces the engine's own copy, made only once the log holds 1,000 pages
    sqlite3_wal_hook(db_, [](void* p, sqlite3*, const char*, int paginas) {
        static_cast<Conexion*>(p)->trasConfirmar();   // the commit is in the log
        static_cast<Conexion*>(p)->vuelcaRegistro(paginas);
        return SQLITE_OK;
    }, this);
}

Conexion::~Conexion()
{
    vuelcoPendiente_.reset();
    if (!db_) return;
    {
        std::lock_guard<std::mutex> l(gMutexAbiertas);
        gAbiertas.remove(lugar_, this);
    }
    sqlite3_finalize(versionEsquema_);
    sqlite3_finalize(versionAjena_);
    if (propio_) {
        sqlite3_commit_hook(db_, nullptr, nullptr);
        std::lock_guard<std::mutex> l(gMutexPropios);
        const QString clave = propio_->clave;
        propio_.reset();   // the last of the program's connections closes the watcher first
        auto it = gPropios.find(clave);
        if (it != gPropios.end() && it->expired()) gPropios.erase(it);
    }
    // nothing of a read-only file is changed, nor the journal of one never put on the log
    if (sqlite3_db_readonly(db_, "main") == 1 || !registroPuesto_) {
        sqlite3_close_v2(db_);
        return;
    }
    // The last handle on the file leaves it as a single self-contained file (no WAL side
    // files), so that it can be copied, mailed or opened from a read-only folder. With other
    // handles still open this fails at once and changes nothing.
    sqlite3_busy_timeout(db_, 0);
    sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
}

ErrorBD Conexion::error(int rc, const QString& contexto) const
{
    int ext = db_ ? sqlite3_extended_errcode(db_) : rc;
    if ((ext & 0xff) != (rc & 0xff)) ext = rc;
    QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
    return ErrorDeSqlite(ext, msg, contexto.isEmpty() ? ruta_ : contexto);
}

void Conexion::lanza(int rc, const QString& contexto) const
{
    throw error(rc, contexto);
}

sqlite3_stmt* Conexion::prepara(const QByteArray& sql) const
{
    if (!db_) throw ErrorBD(NumErrorBD::SinBaseAbierta, QStringLiteral("No hay ninguna base de datos abierta."));
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &st, nullptr);
    if (rc != SQLITE_OK) {
        ErrorBD e = error(rc);
        sqlite3_finalize(st);
        throw e;
    }
    if (!st) throw ErrorBD(NumErrorBD::ErrorSintaxis, QStringLiteral("Instrucción SQL vacía."));
    return st;
}

sqlite3_stmt* Conexion::prepara(const QString& sql) const { return prepara(sql.toUtf8()); }

bool Conexion::EsConflicto(int rc) { return (rc & 0xff) == SQLITE_BUSY; }

void Conexion::ejecuta(const QString& sql) const
{
    const QByteArray u = sql.toUtf8();
    const char* p = u.constData();
    const char* fin = p + u.size();
    while (p < fin) {
        sqlite3_stmt* st = nullptr;
        const char* resto = nullptr;
        int rc = sqlite3_prepare_v2(db_, p, int(fin - p), &st, &resto);
        if (rc != SQLITE_OK) {
            ErrorBD e = error(rc);
            sqlite3_finalize(st);
            throw e;
        }
        p = resto;
        if (!st) continue;
        try {
            pasoEscritura(st);
        } catch (...) {
            sqlite3_finalize(st);
            throw;
        }
        sqlite3_finalize(st);
    }
}

void Conexion::compruebaArchivo() const
{
    if (!identidad_.valida) return;
    unsigned long long dispositivo = 0, inodo = 0;
    if (!LeeIdentidad(ruta_, dispositivo, inodo) || dispositivo != identidad_.dispositivo || inodo != identidad_.inodo)
        throw ErrorMotor(NumErrorBD::ArchivoSustituido, ruta_);
}

bool Conexion::desplazadaDe(const QString& ruta) const
{
    if (!identidad_.valida || lugar_ != LugarDe(ruta)) return false;
    unsigned long long dispositivo = 0, inodo = 0;
    return !LeeIdentidad(ruta_, dispositivo, inodo) || dispositivo != identidad_.dispositivo
           || inodo != identidad_.inodo;
}

bool Conexion::transaccionDeshecha() const
{
    return nivelTransaccion > 0 && db_ && sqlite3_get_autocommit(db_);
}

ErrorBD Conexion::errorDeshecha() const
{
    QString texto = MensajeErrorBD(NumErrorBD::TransaccionDeshecha);
    if (!causaDeshecha_.isEmpty()) texto = causaDeshecha_ + '\n' + texto;
    return ErrorBD(NumErrorBD::TransaccionDeshecha, texto);
}

void Conexion::pasoEscritura(sqlite3_stmt* st) const
{
    if (sqlite3_get_autocommit(db_)) {
        // Inside a transaction the engine has undone, a write would land outside it, on its
        // own, and stay: the rest of a change that is meant to be whole or nothing.
        if (transaccionDeshecha()) throw errorDeshecha();
        causaDeshecha_.clear();
        // Once per transaction (a statement on its own is one), not once per row of it.
        compruebaArchivo();
    }
    auto corre = [st] {
        int rc;
        do rc = sqlite3_step(st);
        while (rc == SQLITE_ROW);
        return rc;
    };
    int rc = corre();
    if (EsConflicto(rc) && sqlite3_get_autocommit(db_)) {
        sqlite3_reset(st);
        if (const_cast<Conexion*>(this)->liberaLecturas()) rc = corre();
    }
    if (rc != SQLITE_DONE) {
        ErrorBD e = error(rc);
        sqlite3_reset(st);
        // a commit begun and refused changed nothing: what the watcher sees next is not its own
        if (propio_ && sqlite3_get_autocommit(db_)) trasConfirmar();
        if (transaccionDeshecha()) causaDeshecha_ = e.descripcion;
        throw e;
    }
    sqlite3_reset(st);
    // a file kept in its own journal (no room for the log): the commit has ended here
    if (propio_ && sqlite3_get_autocommit(db_)) trasConfirmar();
}

QString Conexion::clave() const
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT CLAVE FROM _MOTOR_CLAVE WHERE CLAVE IS NOT NULL AND CLAVE <> ''", -1, &st, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(st);
        return QString();   // no reserved table: no password
    }
    QString c;
    if (sqlite3_step(st) == SQLITE_ROW)
        c = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
    sqlite3_finalize(st);
    return c;
}

int Conexion::versionEsquema() const
{
    if (!versionEsquema_) versionEsquema_ = prepara(QByteArrayLiteral("PRAGMA main.schema_version"));
    const int rc = sqlite3_step(versionEsquema_);
    const int v = rc == SQLITE_ROW ? sqlite3_column_int(versionEsquema_, 0) : -1;
    sqlite3_reset(versionEsquema_);
    if (rc != SQLITE_ROW) lanza(rc);
    return v;
}

long long Conexion::versionAjena() const
{
    if (propio_) {
        std::lock_guard<std::mutex> l(propio_->m);
        propio_->mira(false);
        return propio_->ajenos;
    }
    if (!versionAjena_) versionAjena_ = prepara(QByteArrayLiteral("PRAGMA main.data_version"));
    const int rc = sqlite3_step(versionAjena_);
    const long long v = rc == SQLITE_ROW ? sqlite3_column_int64(versionAjena_, 0) : -1;
    sqlite3_reset(versionAjena_);
    if (rc != SQLITE_ROW) lanza(rc);
    return v;
}

namespace {
bool gVigilaRangos = true;
int gIntervaloVuelco = 1000;   // ms; < 0 off
bool gCompruebaLeida = true;
}

void VigilaRangos(bool si) { gVigilaRangos = si; }
bool RangosVigilados() { return gVigilaRangos; }
void VuelcaTrasGuardar(int intervaloMs) { gIntervaloVuelco = intervaloMs; }
void CompruebaFilaLeida(bool si) { gCompruebaLeida = si; }
bool FilaLeidaComprobada() { return gCompruebaLeida; }

void Conexion::vuelcaRegistro(int paginas)
{
    if (gIntervaloVuelco < 0) {   // the engine's own rule
        if (paginas >= 1000) sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return;
    }
    reintentosVuelco_ = 0;
    if (paginas >= 1000 || !ultimoVuelco_.isValid() || ultimoVuelco_.elapsed() >= gIntervaloVuelco) vuelca();
    else if (!vuelcoPendiente_ || !vuelcoPendiente_->isActive())
        programaVuelco(int(gIntervaloVuelco - ultimoVuelco_.elapsed()) + 1);
}

void Conexion::programaVuelco(int ms)
{
    if (!QAbstractEventDispatcher::instance()) return;   // no event loop to run it: at the next commit
    if (!vuelcoPendiente_) {
        vuelcoPendiente_ = std::make_unique<QTimer>();
        vuelcoPendiente_->setSingleShot(true);
        QObject::connect(vuelcoPendiente_.get(), &QTimer::timeout, [this] { vuelca(); });
    }
    vuelcoPendiente_->start(ms);
}

void Conexion::vuelca()
{
    if (vuelcoPendiente_) vuelcoPendiente_->stop();
    ultimoVuelco_.start();
    int enRegistro = 0, copiadas = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &enRegistro, &copiadas);
    // a reader (this program's or another's) still needed some pages, or the log was in use: again
    // a second later, for a while
    if ((rc != SQLITE_OK || copiadas < enRegistro) && reintentosVuelco_ < 30) {
        ++reintentosVuelco_;
        programaVuelco(1000);
    }
}


int RangoDeTipo(const char* decl)
{
    const ClaseTipo clase = AnalizaTipo(decl).clase;
    switch (clase) {
    case ClaseTipo::Byte:
    case ClaseTipo::Short:
    case ClaseTipo::Long:
    case ClaseTipo::Contador:
    case ClaseTipo::Single:
    case ClaseTipo::Double:
    case ClaseTipo::Currency: return int(clase);
    case ClaseTipo::Otro: return int(clase);   // only a number not finite is refused
    default: return 0;
    }
}

}
