#include "BDatos.h"

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>

#include "DialectoSQL.h"
#include "bd/Conexion.h"
#include "bd/Cursor.h"
#include "bd/ErroresArchivo.h"
#include "AperturaExamen.h"
#include "SinError.h"
#include "mdlConfig.h"
#include "ui/Prompts.h"

namespace {

QString gCausaApertura;   // why the last opening failed

ErrorBD SinBase()
{
    return ErrorBD(NumErrorBD::SinBaseAbierta, QStringLiteral("No hay ninguna base de datos abierta."));
}

// A present file is made writable by its owner before opening (the read-only mark cleared),
// unless it belongs to the program folder.
void NormalizaAtributos(const QString& ruta)
{
    QFileInfo fi(ruta);
    if (!fi.exists() || !fi.isFile() || mdlConfig::EnCarpetaPrograma(ruta)) return;
    QFile::Permissions p = QFile::permissions(ruta);
    QFile::setPermissions(ruta, p | QFile::ReadOwner | QFile::WriteOwner);
}

// Whether the openings under way are examinations (AbrirEnExamen / AbrirGrupoEnExamen).
bool gEnExamen = false;

std::shared_ptr<bd::Conexion> AbreArchivo(const QString& ruta)
{
    QFileInfo fi(ruta);
    if (!fi.exists() || !fi.isFile())
        throw ErrorBD(NumErrorBD::ArchivoNoEncontrado, QStringLiteral("No se pudo encontrar el archivo '%1'.").arg(ruta));
    if (fi.size() == 0)
        throw bd::ErrorMotor(NumErrorBD::FormatoNoReconocido, ruta);
    return std::make_shared<bd::Conexion>(ruta, false, mdlConfig::EnCarpetaPrograma(ruta), !gEnExamen);
}

// Name of a table as the file has it (names compared without regard to case); empty if none.
QString NombreReal(bd::Conexion& c, const QString& tabla)
{
    const QString buscado = bd::NombreNormal(tabla);
    sqlite3_stmt* st = c.prepara(QByteArrayLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view')"));
    QString r;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QString n = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (n.toUpper() == buscado) { r = n; break; }
    }
    sqlite3_finalize(st);
    return r;
}

// One step of a Ejecutar: runs an SQLite text and returns the rows it changed.
long long Corre(bd::Conexion& c, const QString& sql)
{
    const long long antes = sqlite3_total_changes64(c.db());
    c.ejecuta(sql);
    return sqlite3_total_changes64(c.db()) - antes;
}

// Column definition of a scratch table copied from a result column (type and collation kept).
QString DefinicionColumna(const QString& nombre, const char* decl)
{
    bd::TipoMotor t = bd::AnalizaTipo(decl);
    const QString c = bd::Cita(nombre);
    QString cola = nombre;
    cola.replace('"', QStringLiteral("\"\""));
    switch (t.clase) {
    case bd::ClaseTipo::Texto:
        return QStringLiteral("%1 TEXT(%2) COLLATE JET CONSTRAINT \"jet_len_%3\" CHECK (length(%1) <= %2)").arg(c).arg(t.tamanio).arg(cola);
    case bd::ClaseTipo::Memo: return c + QStringLiteral(" LONGTEXT COLLATE JET");
    case bd::ClaseTipo::Fecha: return c + QStringLiteral(" DATETIME");
    case bd::ClaseTipo::Binario: return c + QStringLiteral(" LONGBINARY");
    case bd::ClaseTipo::Otro: return c + QStringLiteral(" COLLATE JET");
    default: {
        // numbers or Null, tested as the dialect's CREATE TABLE does (two types refused)
        QString tipo = t.clase == bd::ClaseTipo::Contador ? QStringLiteral("LONG") : t.nombre;
        return QStringLiteral("%1 %2 CONSTRAINT \"jet_num_%3\" CHECK (typeof(%1) NOT IN ('text','blob'))").arg(c, tipo, cola);
    }
    }
}

QString NombreDestino(const QString& destino)
{
    QString d = destino.trimmed();
    if (d.size() >= 2 && ((d.startsWith('"') && d.endsWith('"')) || (d.startsWith('[') && d.endsWith(']')))) {
        d = d.mid(1, d.size() - 2);
        d.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    for (QChar ch : d)
        if (ch.unicode() > 0x7F) { d = d.toUpper(); break; }
    return d;
}

// Table named right after a leading "CREATE TABLE" / "ALTER TABLE" of an SQLite text; and,
// for "ALTER TABLE t DROP [COLUMN] c", the column.
bool TablaDeDefinicion(const QString& sql, QString& tabla, QString& columnaBorrada)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(CREATE\s+TABLE|ALTER\s+TABLE)\s+(?:IF\s+NOT\s+EXISTS\s+)?("(?:[^"]|"")*"|\[[^\]]*\]|[^\s(]+)(?:\s+DROP\s+(?:COLUMN\s+)?("(?:[^"]|"")*"|\[[^\]]*\]|[^\s;]+))?)"),
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = re.match(sql);
    if (!m.hasMatch()) return false;
    tabla = m.captured(2);
    columnaBorrada = m.captured(3);
    return true;
}

// Yes/no columns hold -1 or 0: any other number written by an action query (a mark of 255,
// a check box's 1) is stored as -1, so that "= True" finds it.
void AseguraSiNo(bd::Conexion& c, const QString& tabla)
{
    const QString real = NombreReal(c, tabla);
    if (real.isEmpty()) return;
    sqlite3_stmt* st = c.prepara("PRAGMA table_info(" + bd::Cita(real) + ")");
    QStringList sino;
    while (sqlite3_step(st) == SQLITE_ROW)
        if (bd::AnalizaTipo(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))).clase == bd::ClaseTipo::SiNo)
            sino << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    const QString t = bd::Cita(real);
    for (const QString& col : sino) {
        const QString k = bd::Cita(col);
        for (const char* cuando : {"INSERT", "UPDATE OF"}) {
            const bool alta = cuando[0] == 'I';
            const QString nombre = bd::Cita(QStringLiteral("jet_sino_%1_%2_%3").arg(real, col, alta ? "i" : "u"));
            c.ejecuta(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER %2 ON %3 WHEN NEW.%4 NOT IN (0, -1) "
                                     "BEGIN UPDATE %3 SET %4 = -1 WHERE _rowid_ = NEW._rowid_; END")
                          .arg(nombre, alta ? QStringLiteral("INSERT") : QStringLiteral("UPDATE OF ") + k, t, k));
        }
    }
}

// The connection whose kept columns were last found to match the file's tables, and when.
const bd::Conexion* gVigiladasAlDia = nullptr;
QElapsedTimer gVigiladasDesde;

// The columns kept are looked at again when this connection changes a table's definition.
void OlvidaVigiladas(bd::Conexion& c)
{
    c.esquemaVigiladas = -1;
    gVigiladasAlDia = nullptr;
}

// The columns of a table, each with the check of the numbers an action query writes into it
// (bd::RangoDeTipo), kept with the connection while the file's tables stay as they are. Another
// connection may make a table again with other columns: the file's schema version is read
// again when a query of a connection comes more than a second after the last reading (outside
// a transaction that reading takes one of its own, as dear as a one-row write: a run of one-row
// queries reads it once). None while the checks are off.
QList<DialectoSQL::ColumnaVigilada> Vigiladas(bd::Conexion& c, const QString& tabla)
{
    if (!bd::RangosVigilados()) return {};
    if (gVigiladasAlDia != &c || c.esquemaVigiladas < 0 || !gVigiladasDesde.isValid() ||
        gVigiladasDesde.elapsed() > 1000) {
        const int version = c.versionEsquema();
        if (version != c.esquemaVigiladas) {
            c.vigiladas.clear();
            c.esquemaVigiladas = version;
        }
        gVigiladasAlDia = &c;
        gVigiladasDesde.start();
    }
    const QString clave = tabla.toUpper();
    const auto hay = c.vigiladas.constFind(clave);
    if (hay != c.vigiladas.cend()) return *hay;
    QList<DialectoSQL::ColumnaVigilada> columnas;
    sqlite3_stmt* st = c.prepara("PRAGMA table_info(" + bd::Cita(tabla) + ")");
    while (sqlite3_step(st) == SQLITE_ROW)
        columnas.append({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))),
                         bd::RangoDeTipo(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)))});
    sqlite3_finalize(st);
    c.vigiladas.insert(clave, columnas);
    return columnas;
}

// "INSERT INTO destino (columnas) consulta", the numbers checked as the destination's columns say.
QString Insercion(bd::Conexion& c, const QString& destino, const QStringList& columnas, const QString& consulta)
{
    const QList<DialectoSQL::ColumnaVigilada> vigiladas = Vigiladas(c, destino);
    QList<DialectoSQL::ColumnaVigilada> escritas;
    for (const QString& col : columnas) {
        DialectoSQL::ColumnaVigilada e{col, 0};
        for (const DialectoSQL::ColumnaVigilada& v : vigiladas)
            if (v.nombre.compare(col, Qt::CaseInsensitive) == 0) {
                e.rango = v.rango;
                break;
            }
        escritas << e;
    }
    return DialectoSQL::InsercionVigilada(destino, escritas, consulta);
}

// Before a column is dropped, the layer's own triggers that use it go (SQLite refuses to drop
// a column a trigger names).
void QuitaDisparadoresDe(bd::Conexion& c, const QString& tabla, const QString& columna)
{
    const QString real = NombreReal(c, tabla);
    if (real.isEmpty()) return;
    const QString col = bd::NombreNormal(columna);
    sqlite3_stmt* st = c.prepara(QByteArrayLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?"));
    bd::Enlaza(st, 1, real);
    QStringList borrar;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString n = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))).toUpper();
        if (n.startsWith(QLatin1String("jet_")) && sql.contains(bd::Cita(col))) borrar << n;
    }
    sqlite3_finalize(st);
    for (const QString& n : borrar) c.ejecuta("DROP TRIGGER IF EXISTS " + bd::Cita(n));
}

// Runs a change; when record sets of this handle still reading are in its way (a stale read
// snapshot, or a table to drop that their statements hold), reads them to the end and tries once more.
template <class Cambio>
void ConReintento(bd::Conexion& c, Cambio cambio)
{
    for (int intento = 0;; ++intento) {
        try {
            cambio();
            return;
        } catch (const ErrorBD& e) {
            if (intento == 0 && (e.numero == NumErrorBD::Bloqueo || e.numero == 3211) && c.nivelTransaccion == 0
                && sqlite3_get_autocommit(c.db()) && c.liberaLecturas())
                continue;
            throw;
        }
    }
}

}   // namespace

const QString& bd::CausaApertura() { return gCausaApertura; }

BDatos::BDatos() = default;
BDatos::~BDatos() = default;

// A handle on a file that another file has replaced at the place opened again goes first: the
// file it has open is no one's to write any more, and while it stays open nothing may be opened at
// that place (its log beside it would be taken for the new file's).
static void SueltaDesplazada(std::shared_ptr<bd::Conexion>& con, const QString& ruta)
{
    if (con && con->desplazadaDe(ruta)) con.reset();
}

int BDatos::Abrir(const QString& DBName, const QString& Clave)
{
    NormalizaAtributos(DBName);
    SueltaDesplazada(con_, DBName);
    try {
        auto c = AbreArchivo(DBName);
        const QString k = c->clave();
        if (!k.isEmpty() && k != Clave) throw ErrorBD(NumErrorBD::ClaveNoValida, QStringLiteral("Contraseña no válida."));
        con_ = std::move(c);
        gCausaApertura.clear();
        return 1;
    } catch (const ErrorBD& e) {
        gCausaApertura = e.descripcion;
        ui::MsgBox(e.descripcion, ui::vbOKOnly);
        return 0;
    }
}

int BDatos::AbrirGrupo(const QString& DBName)
{
    NormalizaAtributos(DBName);
    SueltaDesplazada(con_, DBName);
    try {
        auto c = AbreArchivo(DBName);
        if (!c->clave().isEmpty()) throw ErrorBD(NumErrorBD::ClaveNoValida, QStringLiteral("Contraseña no válida."));
        con_ = std::move(c);
        gCausaApertura.clear();
        return 1;
    } catch (const ErrorBD& e) {
        gCausaApertura = e.descripcion;
        // the file open in this program was replaced at that place: said as every write refused
        // on it says it, for the user to open it again
        if (e.numero == NumErrorBD::ArchivoSustituido)
            ui::MsgBox(e.descripcion, ui::vbExclamation, QStringLiteral("Error - DBase"));
        else
            ui::MsgBox("Error abriendo base de datos " + DBName, ui::vbExclamation, QStringLiteral("Error - DBase"));
        return 0;
    }
}

void BDatos::Cerrar()
{
    con_.reset();
}

Recordset BDatos::AbreDynamic(const QString& SQLsent)
{
    if (!con_) throw SinBase();
    DialectoSQL::Sentencia s = DialectoSQL::Traduce(SQLsent);
    return Recordset(con_, s.sql, true);
}

Recordset BDatos::AbreStatic(const QString& SQLsent)
{
    if (!con_) throw SinBase();
    DialectoSQL::Sentencia s = DialectoSQL::Traduce(SQLsent);
    return Recordset(con_, s.sql, false);
}

void BDatos::Ejecutar(const QString& SQLsent)
{
    if (!con_) throw SinBase();
    bd::Conexion& c = *con_;
    // every number written goes through the check of its column
    DialectoSQL::Sentencia s = DialectoSQL::Traduce(SQLsent, [&c](const QString& tabla) { return Vigiladas(c, tabla); });
    static const QRegularExpression definicion(QStringLiteral(R"(^\s*(DROP|ALTER)\b)"), QRegularExpression::CaseInsensitiveOption);
    if (definicion.match(s.sql).hasMatch()) {
        con_->liberaLecturas(true);
        OlvidaVigiladas(c);
    }
    ConReintento(*con_, [&] { EjecutaTraducida(s); });
}

void BDatos::EjecutaTraducida(const DialectoSQL::Sentencia& s)
{
    bd::Conexion& c = *con_;
    // Every action query is all or nothing. One statement already is (SQLite undoes a
    // statement that fails, one a number refused halfway included, inside a transaction too);
    // several steps go inside a savepoint.
    if (s.clase != DialectoSQL::Sentencia::SelectInto && s.clase != DialectoSQL::Sentencia::InsertSelect
        && s.posteriores.isEmpty() && !s.sql.contains(';')) {
        QString tabla, columnaBorrada;
        if (!TablaDeDefinicion(s.sql, tabla, columnaBorrada)) {
            afectados_ = Corre(c, s.sql);
            return;
        }
    }
    c.ejecuta(QStringLiteral("SAVEPOINT jet_ejecutar"));
    try {
        long long n = 0;
        switch (s.clase) {
        case DialectoSQL::Sentencia::SelectInto: {
            OlvidaVigiladas(c);
            sqlite3_stmt* st = c.prepara(s.sql);
            const int nc = sqlite3_column_count(st);
            QString def;
            for (int i = 0; i < nc; ++i)
                def += (i ? ", " : "") + DefinicionColumna(QString::fromUtf8(sqlite3_column_name(st, i)), sqlite3_column_decltype(st, i));
            sqlite3_finalize(st);
            const QString dest = bd::Cita(NombreDestino(s.destino));
            Corre(c, "CREATE TABLE " + dest + " (" + def + ")");
            AseguraSiNo(c, NombreDestino(s.destino));
            QStringList columnas;
            for (const DialectoSQL::ColumnaVigilada& v : Vigiladas(c, NombreDestino(s.destino))) columnas << v.nombre;
            n = Corre(c, columnas.isEmpty() ? "INSERT INTO " + dest + " " + s.sql
                                            : Insercion(c, NombreDestino(s.destino), columnas, s.sql));
            break;
        }
        case DialectoSQL::Sentencia::InsertSelect: {
            const QString destino = NombreDestino(s.destino);
            const QStringList campos = Campos(destino);
            if (campos.isEmpty())
                throw bd::ErrorDeSqlite(SQLITE_ERROR, "no such table: " + destino);
            sqlite3_stmt* st = c.prepara(s.sql);
            const int nc = sqlite3_column_count(st);
            QStringList origen;
            for (int i = 0; i < nc; ++i) origen << QString::fromUtf8(sqlite3_column_name(st, i));
            sqlite3_finalize(st);
            QStringList lista;
            bool todos = true;
            for (const QString& o : origen) {
                const QString on = bd::NombreNormal(o);
                QString hallado;
                for (const QString& d : campos)
                    if (d.toUpper() == on) { hallado = d; break; }
                if (hallado.isEmpty()) { todos = false; break; }
                lista << hallado;
            }
            if (!todos) {
                if (nc != campos.size())
                    throw ErrorBD(3127, QStringLiteral("La instrucción INSERT INTO contiene un nombre de campo desconocido."));
                lista = campos;   // same number of columns: by position
            }
            n = Corre(c, Insercion(c, destino, lista, s.sql));
            break;
        }
        default: {
            QString tabla, columnaBorrada;
            const bool definicion = TablaDeDefinicion(s.sql, tabla, columnaBorrada);
            if (definicion && !columnaBorrada.isEmpty()) QuitaDisparadoresDe(c, tabla, columnaBorrada);
            if (definicion) OlvidaVigiladas(c);
            n = Corre(c, s.sql);
            if (definicion) AseguraSiNo(c, tabla);
            break;
        }
        }
        for (const QString& p : s.posteriores) c.ejecuta(p);
        c.ejecuta(QStringLiteral("RELEASE jet_ejecutar"));
        afectados_ = n;
    } catch (...) {
        sqlite3_exec(c.db(), "ROLLBACK TO jet_ejecutar; RELEASE jet_ejecutar", nullptr, nullptr, nullptr);
        OlvidaVigiladas(c);   // a definition undone takes the schema version back
        throw;
    }
}

void BDatos::EliminaTabla(const QString& Tabla)
{
    if (!con_) throw SinBase();
    const QString real = NombreReal(*con_, Tabla);
    if (real.isEmpty())
        throw bd::ErrorMotor(NumErrorBD::ElementoNoEncontrado);
    con_->liberaLecturas(true);
    OlvidaVigiladas(*con_);
    ConReintento(*con_, [&] { con_->ejecuta("DROP TABLE " + bd::Cita(real)); });
}

bool BDatos::EstaAbierta() const { return con_ != nullptr; }

bool BDatos::SoloLectura() const { return con_ && sqlite3_db_readonly(con_->db(), "main") == 1; }
QString BDatos::Ruta() const { return con_ ? con_->ruta() : QString(); }
long long BDatos::RegistrosAfectados() const { return afectados_; }

void BDatos::IniciaTransaccion()
{
    if (!con_) throw SinBase();
    if (con_->transaccionDeshecha()) throw con_->errorDeshecha();
    if (con_->nivelTransaccion == 0) con_->ejecuta(QStringLiteral("BEGIN IMMEDIATE"));
    ++con_->nivelTransaccion;
}

void BDatos::ConfirmaTransaccion()
{
    if (!con_) throw SinBase();
    if (con_->nivelTransaccion <= 0) return;
    if (con_->transaccionDeshecha()) {
        // the engine undid it already: nothing of it is written, and nothing may say so
        con_->nivelTransaccion = 0;
        throw con_->errorDeshecha();
    }
    if (--con_->nivelTransaccion == 0) {
        try {
            con_->compruebaArchivo();
            con_->ejecuta(QStringLiteral("COMMIT"));
        } catch (...) {
            // A refused write leaves the transaction open: DeshaceTransaccion must still undo it.
            if (!sqlite3_get_autocommit(con_->db())) con_->nivelTransaccion = 1;
            throw;
        }
    }
}

void BDatos::DeshaceTransaccion()
{
    if (!con_) throw SinBase();
    if (con_->nivelTransaccion <= 0) return;
    con_->nivelTransaccion = 0;
    if (!sqlite3_get_autocommit(con_->db())) con_->ejecuta(QStringLiteral("ROLLBACK"));
}

QStringList BDatos::Tablas() const
{
    if (!con_) throw SinBase();
    sqlite3_stmt* st = con_->prepara(QByteArrayLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    QStringList r;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QString n = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (n.startsWith(QLatin1String("_MOTOR_")) || n.startsWith(QLatin1String("sqlite_"))) continue;
        r << n;
    }
    sqlite3_finalize(st);
    return r;
}

bool BDatos::ExisteTabla(const QString& tabla) const
{
    if (!con_) throw SinBase();
    return !NombreReal(*con_, tabla).isEmpty();
}

QStringList BDatos::Campos(const QString& tabla) const
{
    if (!con_) throw SinBase();
    const QString real = NombreReal(*con_, tabla);
    QStringList r;
    if (real.isEmpty()) return r;
    sqlite3_stmt* st = con_->prepara("PRAGMA table_info(" + bd::Cita(real) + ")");
    while (sqlite3_step(st) == SQLITE_ROW) r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    return r;
}

QString BDatos::TipoCampo(const QString& tabla, const QString& campo) const
{
    if (!con_) throw SinBase();
    const QString real = NombreReal(*con_, tabla);
    if (real.isEmpty()) return QString();
    const QString buscado = bd::NombreNormal(campo);
    sqlite3_stmt* st = con_->prepara("PRAGMA table_info(" + bd::Cita(real) + ")");
    QString r;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QString n = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        if (n.toUpper() == buscado) {
            r = bd::AnalizaTipo(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))).nombre;
            break;
        }
    }
    sqlite3_finalize(st);
    return r;
}

void BDatos::CreaBaseDatos(const QString& ruta)
{
    if (QFileInfo::exists(ruta))
        throw bd::ErrorMotor(3204);
    bd::Conexion c(ruta, true);
    c.ejecuta(QStringLiteral("PRAGMA user_version = 1"));
}

void BDatos::CambiaClave(const QString& nueva)
{
    if (!con_) throw SinBase();
    con_->ejecuta(QStringLiteral("SAVEPOINT jet_clave; CREATE TABLE IF NOT EXISTS _MOTOR_CLAVE (CLAVE TEXT); DELETE FROM _MOTOR_CLAVE;"));
    try {
        if (!nueva.isEmpty()) {
            sqlite3_stmt* st = con_->prepara(QByteArrayLiteral("INSERT INTO _MOTOR_CLAVE (CLAVE) VALUES (?)"));
            bd::Enlaza(st, 1, nueva);
            int rc = sqlite3_step(st);
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE) con_->lanza(rc);
        }
        con_->ejecuta(QStringLiteral("RELEASE jet_clave"));
    } catch (...) {
        sqlite3_exec(con_->db(), "ROLLBACK TO jet_clave; RELEASE jet_clave", nullptr, nullptr, nullptr);
        throw;
    }
}

namespace {
// The opening 'abre' made as an examination, whatever way out it takes.
int EnExamen(const std::function<int()>& abre)
{
    gEnExamen = true;
    struct Fin {
        ~Fin() { gEnExamen = false; }
    } fin;
    return abre();
}
}   // namespace

int bd::AbrirEnExamen(BDatos& base, const QString& ruta, const QString& clave)
{
    return EnExamen([&] { return base.Abrir(ruta, clave); });
}

int bd::AbrirGrupoEnExamen(BDatos& base, const QString& ruta)
{
    return EnExamen([&] { return base.AbrirGrupo(ruta); });
}

void bd::Acepta(BDatos& base)
{
    // without the log the file still works, one handle at a time
    if (auto c = base.conexion()) SinErrorBD([&] { c->usaRegistro(); });
}
