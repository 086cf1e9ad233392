#include "Conexion.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cfloat>
#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>

#include "Cursor.h"
#include "ErroresArchivo.h"
#include "../ErrorBD.h"
#include "../mdlSQL.h"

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
ErrorBD MapeaSqlite(int rc, const QString& msg, const QString& contexto)
{
    // The user reads the engine's message for the number; SQLite's text goes to the detail.
    const int prim = rc & 0xff;
    auto con = [&](int n, const QString& nombre = QString()) { return ErrorMotor(n, nombre); };
    if (prim == SQLITE_CONSTRAINT) {
        if (msg.startsWith(QLatin1String("jet_rango:")))
            return con(NumErrorBD::Desbordamiento, msg.mid(int(qstrlen("jet_rango:"))));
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
    if (prim == SQLITE_CANTOPEN) return con(NumErrorBD::ArchivoNoEncontrado, contexto);
    if (prim == SQLITE_BUSY || prim == SQLITE_LOCKED)
        return msg.contains(QLatin1String("table is locked")) ? con(NumErrorBD::TablaBloqueada) : con(NumErrorBD::Bloqueo, contexto);
    if (prim == SQLITE_READONLY) return con(NumErrorBD::SoloLectura, contexto);
    if (prim == SQLITE_FULL) return con(NumErrorBD::DiscoLleno, contexto);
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
    if (msg.startsWith(QLatin1String("Uso no válido de Null"))) return con(94);
    if (msg.startsWith(QLatin1String("Argumento no válido"))) return con(5);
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

Conexion::Conexion(const QString& ruta, bool crear, bool soloLectura) : ruta_(ruta)
{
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
    // a transaction undone takes the range checks set up in it away: they are looked for again
    sqlite3_rollback_hook(db_, [](void* p) {
        auto* c = static_cast<Conexion*>(p);
        c->rangosPuestos.clear();
        c->rangosAtajo.clear();
    }, this);
    try {
        // Reading the schema here makes "not a database" show at opening time.
        sqlite3_stmt* st = prepara(QByteArrayLiteral("SELECT count(*) FROM sqlite_master"));
        rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW) lanza(rc, ruta);
        if (soloLectura) return;
        // WAL lets several handles (and lazily read record sets) work on one file at once.
        sqlite3_stmt* jm = prepara(QByteArrayLiteral("PRAGMA journal_mode"));
        QByteArray modo;
        if (sqlite3_step(jm) == SQLITE_ROW) modo = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(jm, 0)));
        sqlite3_finalize(jm);
        if (modo.toLower() != "wal") sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        // A desktop's database: a larger page cache than SQLite's 2 MB (index pages of the record
        // tables stay read), and reads of the file through a memory map instead of copies.
        sqlite3_exec(db_, "PRAGMA cache_size=-8192; PRAGMA mmap_size=67108864", nullptr, nullptr, nullptr);
        identidad_.valida = LeeIdentidad(ruta, identidad_.dispositivo, identidad_.inodo);
    } catch (...) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

Conexion::~Conexion()
{
    if (!db_) return;
    if (sqlite3_db_readonly(db_, "main") == 1) {   // nothing of a read-only file is changed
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
        if (transaccionDeshecha()) causaDeshecha_ = e.descripcion;
        throw e;
    }
    sqlite3_reset(st);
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

namespace {
// The condition under which a number written into the column is out of its type's range; empty
// for a column that takes any number or none.
QString FueraDeRango(ClaseTipo clase, const QString& valor)
{
    // a text is left to the column's type check (its number is 0 here, within every range); a
    // whole-number column takes the number rounded, as a record set writes it (-0.4 as 0)
    auto entre = [&valor](const char* lo, const char* hi) {
        return QStringLiteral("(") + valor + QStringLiteral(" + 0) NOT BETWEEN ") + QLatin1String(lo) +
               QStringLiteral(" - 0.5 AND ") + QLatin1String(hi) + QStringLiteral(" + 0.5");
    };
    auto hasta = [&valor](double maximo) {
        return QStringLiteral("abs(") + valor + QStringLiteral(") > ") + QString::number(maximo, 'g', 17);
    };
    switch (clase) {
    case ClaseTipo::Byte: return entre("0", "255");
    case ClaseTipo::Short: return entre("-32768", "32767");
    case ClaseTipo::Long:
    case ClaseTipo::Contador: return entre("-2147483648", "2147483647");
    case ClaseTipo::Single: return hasta(double(FLT_MAX));
    case ClaseTipo::Double: return hasta(DBL_MAX);
    case ClaseTipo::Currency: return hasta(922337203685477.5807);
    default: return QString();
    }
}

QString NombreDisparador(const QString& tabla, bool alta)
{
    return Cita(QStringLiteral("jet_rango_%1_%2").arg(tabla, alta ? QStringLiteral("i") : QStringLiteral("u")));
}

using Columnas = QList<std::pair<QString, QByteArray>>;   // name and declared type

Columnas ColumnasDe(Conexion& c, const QString& tabla)
{
    sqlite3_stmt* st = c.prepara("PRAGMA main.table_info(" + Cita(tabla) + ")");
    Columnas columnas;
    while (sqlite3_step(st) == SQLITE_ROW)
        columnas.append({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))),
                         QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)))});
    sqlite3_finalize(st);
    return columnas;
}

// The insert and update checks of a table from its columns, each as the text after "CREATE
// TEMP TRIGGER" (the file keeps it after "CREATE TRIGGER"); none when no column can hold a
// number out of range.
QStringList Creaciones(const QString& tabla, const Columnas& columnas)
{
    QStringList cuandoAlta, cuandoCambio, cuerpoAlta, cuerpoCambio, numericas;
    for (const auto& [col, tipo] : columnas) {
        const QString fuera = FueraDeRango(AnalizaTipo(tipo.constData()).clase, "NEW." + Cita(col));
        if (fuera.isEmpty()) continue;
        // a value the update leaves as it was is not checked again (a row read back as it is)
        const QString cambia = "(NEW." + Cita(col) + " IS NOT OLD." + Cita(col) + " AND " + fuera + ")";
        const QString raise = "SELECT RAISE(ABORT, " + mdlSQL::Texto("jet_rango:" + col) + ") WHERE ";
        cuandoAlta << fuera;
        cuerpoAlta << raise + fuera + ';';
        cuandoCambio << cambia;
        cuerpoCambio << raise + cambia + ';';
        numericas << Cita(col);
    }
    if (cuandoAlta.isEmpty()) return {};
    const QString t = "main." + Cita(tabla);
    // Only an UPDATE that sets one of these columns carries the check: one that sets texts alone
    // (the usual bulk change) runs as if there were none.
    return {NombreDisparador(tabla, true) + " BEFORE INSERT ON " + t + " WHEN " + cuandoAlta.join(" OR ") + " BEGIN " +
                cuerpoAlta.join(' ') + " END",
            NombreDisparador(tabla, false) + " BEFORE UPDATE OF " + numericas.join(',') + " ON " + t + " WHEN " +
                cuandoCambio.join(" OR ") + " BEGIN " + cuerpoCambio.join(' ') + " END"};
}

// The statements that set up the checks of a table, dropping the ones it had.
QString DisparadoresDe(const QString& tabla, const Columnas& columnas)
{
    QString sql;
    for (bool alta : {true, false}) sql += QStringLiteral("DROP TRIGGER IF EXISTS temp.") + NombreDisparador(tabla, alta) + ';';
    for (const QString& c : Creaciones(tabla, columnas)) sql += "CREATE TEMP TRIGGER " + c + ';';
    return sql;
}

// Runs them in one transaction of the temporary space (each on its own writes its own), all
// or nothing.
void PonDisparadores(Conexion& c, const QString& tabla, const Columnas& columnas)
{
    c.ejecuta(QStringLiteral("SAVEPOINT jet_rangos"));
    try {
        c.ejecuta(DisparadoresDe(tabla, columnas));
    } catch (...) {
        sqlite3_exec(c.db(), "ROLLBACK TO jet_rangos; RELEASE jet_rangos", nullptr, nullptr, nullptr);
        throw;
    }
    c.ejecuta(QStringLiteral("RELEASE jet_rangos"));
}

// Notes the tables of the file that a statement being prepared inserts into or updates (not
// SQLite's own, which a definition writes).
int AnotaEscrita(void* tablas, int accion, const char* tabla, const char*, const char* base, const char*)
{
    if ((accion == SQLITE_INSERT || accion == SQLITE_UPDATE) && tabla && base && qstrcmp(base, "main") == 0 &&
        qstrncmp(tabla, "sqlite_", 7) != 0)
        static_cast<QSet<QString>*>(tablas)->insert(QString::fromUtf8(tabla));
    return SQLITE_OK;
}

// Sets up the checks of the table unless they are in place as its columns now are (another
// connection may have made the table again with other columns, and checks naming a column it
// no longer has would refuse every write into it).
void AlDia(Conexion& c, const QString& tabla)
{
    const Columnas columnas = ColumnasDe(c, tabla);
    QStringList quiero;
    for (const QString& cr : Creaciones(tabla, columnas)) quiero << "CREATE TRIGGER " + cr;
    sqlite3_stmt* st = c.prepara(QStringLiteral("SELECT sql FROM temp.sqlite_master WHERE type = 'trigger' AND name IN (%1, %2) "
                                                "ORDER BY name")
                                     .arg(mdlSQL::Texto(QStringLiteral("jet_rango_%1_i").arg(tabla)),
                                          mdlSQL::Texto(QStringLiteral("jet_rango_%1_u").arg(tabla))));
    QStringList hay;
    while (sqlite3_step(st) == SQLITE_ROW) hay << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (hay != quiero) PonDisparadores(c, tabla, columnas);
}

int VersionEsquema(Conexion& c)
{
    sqlite3_stmt* st = c.prepara(QByteArrayLiteral("PRAGMA main.schema_version"));
    const int v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    return v;
}
}   // namespace

void QuitaRangos(Conexion& c, const QString& tabla)
{
    c.rangosPuestos.remove(tabla);
    c.rangosAtajo.clear();
    for (bool alta : {true, false}) c.ejecuta(QStringLiteral("DROP TRIGGER IF EXISTS temp.") + NombreDisparador(tabla, alta));
}

void AseguraRangos(Conexion& c, const QString& tabla)
{
    c.rangosPuestos.remove(tabla);
    c.rangosAtajo.clear();
    PonDisparadores(c, tabla, ColumnasDe(c, tabla));
}

void AseguraRangosTodas(Conexion& c)
{
    // a file whose tables cannot be read says so on the reading that needs them
    QMap<QString, Columnas> tablas;
    try {
        if (sqlite3_db_readonly(c.db(), "main") == 1) return;
        // every table's columns in one reading
        sqlite3_stmt* st = c.prepara(QByteArrayLiteral(
            "SELECT m.name, p.name, p.type FROM main.sqlite_master AS m, pragma_table_info(m.name, 'main') AS p "
            "WHERE m.type = 'table' AND substr(m.name, 1, 7) <> 'sqlite_' ORDER BY m.name, p.cid"));
        while (sqlite3_step(st) == SQLITE_ROW)
            tablas[QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))].append(
                {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))),
                 QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)))});
        sqlite3_finalize(st);
    } catch (const ErrorBD&) {
        return;
    }
    // all of them in one transaction of the temporary space, not one for each statement
    sqlite3_exec(c.db(), "SAVEPOINT jet_rangos", nullptr, nullptr, nullptr);
    c.rangosAtajo.clear();
    for (auto t = tablas.cbegin(); t != tablas.cend(); ++t) {
        c.rangosPuestos.remove(t.key());
        try {
            c.ejecuta(DisparadoresDe(t.key(), t.value()));
        } catch (const ErrorBD&) {
            // that table's record sets still refuse such numbers before writing
        }
    }
    sqlite3_exec(c.db(), "RELEASE jet_rangos", nullptr, nullptr, nullptr);
}

void AseguraRangosPara(Conexion& c, const QStringList& sentencias, const QStringList& destinos)
{
    if (sqlite3_db_readonly(c.db(), "main") == 1) return;
    // One statement into a table as named before, found then to write that table alone and
    // checked since, with the file's tables as they were: nothing to look at (an import runs
    // thousands of these).
    static const QRegularExpression destino(
        QStringLiteral(R"(^\s*(?:INSERT\s+INTO|UPDATE)\s+("(?:[^"]|"")+"|\[[^\]]+\]|[A-Za-z_][A-Za-z0-9_]*)[\s(])"),
        QRegularExpression::CaseInsensitiveOption);
    QString nombrado;
    if (sentencias.size() == 1 && destinos.isEmpty() && !sentencias[0].contains(QLatin1Char(';'))) {
        const QRegularExpressionMatch m = destino.match(sentencias[0]);
        if (m.hasMatch()) nombrado = m.captured(1);
    }
    try {
        if (!nombrado.isEmpty() && c.rangosAtajo.contains(nombrado) && VersionEsquema(c) == c.esquemaRangos) return;
    } catch (const ErrorBD&) {
        return;
    }
    // SQLite names the tables each statement writes while preparing it (the ones its triggers
    // write too); the statements are prepared only for that, not run
    QSet<QString> tablas(destinos.cbegin(), destinos.cend());
    bool leidas = true;
    int preparadas = 0;
    sqlite3_set_authorizer(c.db(), AnotaEscrita, &tablas);
    for (const QString& s : sentencias) {
        const QByteArray u = s.toUtf8();
        const char* resto = u.constData();
        while (leidas && resto && *resto) {
            sqlite3_stmt* st = nullptr;
            const char* siguiente = nullptr;
            leidas = sqlite3_prepare_v2(c.db(), resto, -1, &st, &siguiente) == SQLITE_OK;
            preparadas += leidas && st;
            sqlite3_finalize(st);
            resto = siguiente;
        }
    }
    sqlite3_set_authorizer(c.db(), nullptr, nullptr);
    if (!leidas) {
        // the first statement fails as it will when run (no table, a mistake): nothing to check
        if (preparadas == 0) return;
        // a later one may need what the ones ahead of it make (a table): every table
        AseguraRangosTodas(c);
        return;
    }
    // a table made again since (by this connection or another) may have other columns: the
    // checks of every table set up are looked at again
    try {
        const int version = VersionEsquema(c);
        if (version != c.esquemaRangos) {
            tablas.unite(c.rangosPuestos);
            c.rangosPuestos.clear();
            c.rangosAtajo.clear();
            c.esquemaRangos = version;
        }
    } catch (const ErrorBD&) {
        return;
    }
    for (const QString& t : std::as_const(tablas)) {
        if (c.rangosPuestos.contains(t)) continue;
        try {
            AlDia(c, t);
        } catch (const ErrorBD&) {
            continue;   // that table's record sets still refuse such numbers before writing
        }
        c.rangosPuestos.insert(t);
    }
    if (!nombrado.isEmpty() && tablas.size() == 1 && c.rangosPuestos.contains(*tablas.cbegin()))
        c.rangosAtajo.insert(nombrado);
}

}
