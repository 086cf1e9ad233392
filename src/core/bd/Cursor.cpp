#include "Cursor.h"

#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <alloca.h>
#include <algorithm>
#include <climits>
#include <limits>
#include <cstdint>
#include <cstring>

#include "../DialectoSQL.h"
#include "../ErrorBD.h"
#include "../MismoValor.h"
#include "../mdlVariables.h"

namespace bd {

namespace {

ErrorBD SinRegistro()
{
    return ErrorMotor(NumErrorBD::SinRegistroActual);
}

// Top-level shape of a SELECT: where the column list starts and which clauses it has.
struct Forma {
    int trasSelect = -1;   // offset just after the leading SELECT
    bool distinct = false, group = false, compuesta = false, order = false, limit = false, agregado = false;
    bool otras = false;    // HAVING or WINDOW clauses
    int where = -1;        // offset of the top-level WHERE
};

Forma Analiza(const QString& s)
{
    Forma f;
    int prof = 0;
    const int n = int(s.size());
    bool primera = true;
    for (int i = 0; i < n;) {
        QChar c = s[i];
        if (c.isSpace()) { ++i; continue; }
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            QChar cierre = c == '[' ? QChar(']') : c;
            ++i;
            while (i < n) {
                if (s[i] == cierre) {
                    if (c != '[' && i + 1 < n && s[i + 1] == cierre) { i += 2; continue; }
                    break;
                }
                ++i;
            }
            ++i;
            primera = false;
            continue;
        }
        if (c == '-' && i + 1 < n && s[i + 1] == '-') { while (i < n && s[i] != '\n') ++i; continue; }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') { int j = int(s.indexOf(QLatin1String("*/"), i + 2)); i = j < 0 ? n : j + 2; continue; }
        if (c == '(') { ++prof; ++i; primera = false; continue; }
        if (c == ')') { --prof; ++i; continue; }
        if (c.isLetter() || c == '_') {
            int j = i;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == '_')) ++j;
            if (prof == 0) {
                QString w = s.mid(i, j - i).toUpper();
                if (primera && w == QLatin1String("SELECT")) f.trasSelect = j;
                else if (w == QLatin1String("DISTINCT") || w == QLatin1String("DISTINCTROW")) f.distinct = true;
                else if (w == QLatin1String("GROUP")) f.group = true;
                else if (w == QLatin1String("UNION") || w == QLatin1String("INTERSECT") || w == QLatin1String("EXCEPT")) f.compuesta = true;
                else if (w == QLatin1String("ORDER")) f.order = true;
                else if (w == QLatin1String("LIMIT")) f.limit = true;
                else if (w == QLatin1String("WHERE")) { if (f.where < 0) f.where = i; }
                else if (w == QLatin1String("HAVING") || w == QLatin1String("WINDOW")) f.otras = true;
                else if (w == QLatin1String("COUNT") || w == QLatin1String("SUM") || w == QLatin1String("AVG")
                         || w == QLatin1String("MIN") || w == QLatin1String("MAX") || w == QLatin1String("JET_FIRST")
                         || w == QLatin1String("JET_LAST") || w == QLatin1String("TOTAL") || w == QLatin1String("GROUP_CONCAT")) {
                    int k = j;
                    while (k < n && s[k].isSpace()) ++k;
                    if (k < n && s[k] == '(') f.agregado = true;   // one row: no rowid, no order
                }
            }
            primera = false;
            i = j;
            continue;
        }
        primera = false;
        ++i;
    }
    return f;
}


long long EnteroOLE(const QDateTime& d)
{
    return QDate(1899, 12, 30).daysTo(d.date());
}

}   // namespace

bool LeeNumero(const QString& texto, double& d)
{
    QString s = texto.trimmed();
    if (s.isEmpty()) return false;
    const QString& sep = mdlVariables::gSepDecimal;
    if (sep != QLatin1String(".") && s.count(sep) == 1 && !s.contains('.')) s.replace(sep, QStringLiteral("."));
    else if (s.count(',') == 1 && !s.contains('.')) s.replace(',', '.');
    bool ok = false;
    d = s.toDouble(&ok);
    if (!ok) {
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s.compare(QLatin1String("verdadero"), Qt::CaseInsensitive) == 0) { d = -1; return true; }
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || s.compare(QLatin1String("falso"), Qt::CaseInsensitive) == 0) { d = 0; return true; }
    }
    return ok;   // a number too large to be finite is refused as such by the caller
}

namespace {

ErrorBD NoCoinciden()
{
    return ErrorMotor(NumErrorBD::TiposIncompatibles);
}

QString TextoNumero(double d)
{
    QString s = QString::number(d, 'g', 15);
    if (mdlVariables::gSepDecimal != QLatin1String(".")) s.replace('.', mdlVariables::gSepDecimal);
    return s;
}

}   // namespace

TipoMotor AnalizaTipo(const char* dt)
{
    TipoMotor t;
    if (!dt) return t;
    QString s = QString::fromUtf8(dt).trimmed().toUpper();
    t.nombre = s;
    QString base = s;
    int par = int(s.indexOf('('));
    if (par >= 0) {
        base = s.left(par).trimmed();
        t.tamanio = s.mid(par + 1, s.indexOf(')') - par - 1).trimmed().toInt();
    }
    if (base == QLatin1String("TEXT") || base == QLatin1String("VARCHAR") || base == QLatin1String("CHAR")
        || base == QLatin1String("NVARCHAR")) {
        t.clase = ClaseTipo::Texto;
        if (t.tamanio <= 0) t.tamanio = 255;
        t.nombre = QStringLiteral("TEXT(%1)").arg(t.tamanio);
    } else {
        t.tamanio = 0;
        if (base == QLatin1String("LONGTEXT") || base == QLatin1String("MEMO") || base == QLatin1String("NOTE")) t.clase = ClaseTipo::Memo;
        else if (base == QLatin1String("BYTE")) t.clase = ClaseTipo::Byte;
        else if (base == QLatin1String("SHORT") || base == QLatin1String("SMALLINT")) t.clase = ClaseTipo::Short;
        else if (base == QLatin1String("LONG") || base == QLatin1String("INTEGER") || base == QLatin1String("INT")) t.clase = ClaseTipo::Long;
        else if (base == QLatin1String("SINGLE") || base == QLatin1String("REAL")) t.clase = ClaseTipo::Single;
        else if (base == QLatin1String("DOUBLE") || base == QLatin1String("FLOAT") || base == QLatin1String("NUMERIC")) t.clase = ClaseTipo::Double;
        else if (base == QLatin1String("CURRENCY")) t.clase = ClaseTipo::Currency;
        else if (base == QLatin1String("YESNO") || base == QLatin1String("BIT")) t.clase = ClaseTipo::SiNo;
        else if (base == QLatin1String("DATETIME") || base == QLatin1String("DATE")) t.clase = ClaseTipo::Fecha;
        else if (base == QLatin1String("COUNTER") || base == QLatin1String("AUTOINCREMENT")) t.clase = ClaseTipo::Contador;
        else if (base == QLatin1String("LONGBINARY") || base == QLatin1String("BLOB")) t.clase = ClaseTipo::Binario;
        else { t.clase = ClaseTipo::Otro; t.nombre.clear(); }
    }
    return t;
}

QVariant ValorDeColumna(ClaseTipo clase, int tipo, const char* p, int n, long long i, double d)
{
    if (tipo == SQLITE_NULL) return QVariant();
    switch (clase) {
    case ClaseTipo::Texto:
    case ClaseTipo::Memo:
        if (tipo == SQLITE_TEXT || tipo == SQLITE_BLOB) return QString::fromUtf8(p, n);
        if (tipo == SQLITE_INTEGER) return QString::number(i);
        return TextoNumero(d);
    case ClaseTipo::Byte:
    case ClaseTipo::Short:
    case ClaseTipo::Long:
    case ClaseTipo::Contador:
        if (tipo == SQLITE_INTEGER) return (i >= INT32_MIN && i <= INT32_MAX) ? QVariant(int(i)) : QVariant(qlonglong(i));
        if (tipo == SQLITE_FLOAT) return d;
        return QString::fromUtf8(p, n);
    case ClaseTipo::Single:
        if (tipo == SQLITE_INTEGER) return float(i);
        if (tipo == SQLITE_FLOAT) return float(d);
        return QString::fromUtf8(p, n);
    case ClaseTipo::Double:
    case ClaseTipo::Currency:
        if (tipo == SQLITE_INTEGER) return double(i);
        if (tipo == SQLITE_FLOAT) return d;
        return QString::fromUtf8(p, n);
    case ClaseTipo::SiNo:
        if (tipo == SQLITE_INTEGER) return i != 0;
        if (tipo == SQLITE_FLOAT) return d != 0;
        return QString::fromUtf8(p, n);
    case ClaseTipo::Fecha: {
        if (tipo == SQLITE_TEXT) {
            QString s = QString::fromUtf8(p, n);
            if (n == 10) {
                QDate f = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
                if (f.isValid()) return f;
            } else {
                QDateTime f = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                if (f.isValid()) return f;
                f = QDateTime::fromString(s, Qt::ISODate);
                if (f.isValid()) return f;
            }
            return s;
        }
        double dias = tipo == SQLITE_INTEGER ? double(i) : d;
        QDateTime b(QDate(1899, 12, 30), QTime(0, 0));
        b = b.addSecs(qint64(std::llround(dias * 86400.0)));
        if (b.time() == QTime(0, 0)) return b.date();
        return b;
    }
    case ClaseTipo::Binario:
    case ClaseTipo::Otro:
    default:
        switch (tipo) {
        case SQLITE_INTEGER: return (i >= INT32_MIN && i <= INT32_MAX) ? QVariant(int(i)) : QVariant(qlonglong(i));
        case SQLITE_FLOAT: return d;
        case SQLITE_BLOB: return QByteArray(p, n);
        default: return QString::fromUtf8(p, n);
        }
    }
}

bool NumeroDeColumna(ClaseTipo clase, double& d)
{
    if (!std::isfinite(d)) return false;
    switch (clase) {
    case ClaseTipo::Single:
        if (std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
        d = double(float(d));
        return true;
    case ClaseTipo::Currency:
        if (std::fabs(d) > 922337203685477.5807) return false;
        d = std::nearbyint(d * 10000.0) / 10000.0;
        return true;
    case ClaseTipo::Byte:
    case ClaseTipo::Short:
    case ClaseTipo::Long:
    case ClaseTipo::Contador: {
        const double r = std::nearbyint(d);   // half to even
        const double lo = clase == ClaseTipo::Byte ? 0 : clase == ClaseTipo::Short ? -32768 : -2147483648.0;
        const double hi = clase == ClaseTipo::Byte ? 255 : clase == ClaseTipo::Short ? 32767 : 2147483647.0;
        if (r < lo || r > hi) return false;
        d = r;
        return true;
    }
    default: return true;
    }
}

QVariant ConvierteParaEscribir(ClaseTipo clase, int tamanio, const QString& nombre, const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QVariant();
    const int t = v.typeId();
    const bool esTexto = t == QMetaType::QString || t == QMetaType::QChar || t == QMetaType::QByteArray;
    switch (clase) {
    case ClaseTipo::Texto:
    case ClaseTipo::Memo: {
        QString s;
        if (t == QMetaType::Bool) s = v.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
        else if (t == QMetaType::Double || t == QMetaType::Float) s = TextoNumero(v.toDouble());
        else if (t == QMetaType::QDate) s = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        else if (t == QMetaType::QDateTime) s = v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        else s = v.toString();
        if (clase == ClaseTipo::Texto && tamanio > 0 && s.size() > tamanio)
            throw ErrorMotor(NumErrorBD::CampoPequenio);
        return s;
    }
    case ClaseTipo::Byte:
    case ClaseTipo::Short:
    case ClaseTipo::Long:
    case ClaseTipo::Contador:
    case ClaseTipo::Single:
    case ClaseTipo::Double:
    case ClaseTipo::Currency:
    case ClaseTipo::SiNo: {
        double d;
        if (t == QMetaType::Bool) d = v.toBool() ? -1 : 0;
        else if (esTexto) {
            if (!LeeNumero(v.toString(), d)) throw NoCoinciden();
        } else if (t == QMetaType::QDate || t == QMetaType::QDateTime) d = double(EnteroOLE(v.toDateTime()));
        else {
            bool ok = false;
            d = v.toDouble(&ok);
            if (!ok) throw NoCoinciden();
        }
        if (clase == ClaseTipo::SiNo) return qlonglong(d != 0 ? -1 : 0);
        // a number the column cannot hold is refused naming the column, never stored as infinity
        if (!NumeroDeColumna(clase, d)) throw ErrorMotor(NumErrorBD::Desbordamiento, nombre);
        switch (clase) {
        case ClaseTipo::Single:
        case ClaseTipo::Double:
        case ClaseTipo::Currency: return d;
        default: return qlonglong(d);
        }
    }
    case ClaseTipo::Fecha: {
        if (t == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        if (t == QMetaType::QDateTime) {
            QDateTime f = v.toDateTime();
            if (f.time() == QTime(0, 0)) return f.date().toString(QStringLiteral("yyyy-MM-dd"));
            return f.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
        if (esTexto) {
            QString s = v.toString().trimmed();
            for (const char* f : {"d/M/yyyy", "yyyy-MM-dd", "d/M/yyyy H:mm:ss", "d/M/yyyy H:mm", "yyyy-MM-dd HH:mm:ss", "d/M/yy"}) {
                QDateTime r = QDateTime::fromString(s, QLatin1String(f));
                if (r.isValid()) {
                    if (QLatin1String(f) == QLatin1String("d/M/yy") && r.date().year() < 1950) r = r.addYears(100);
                    if (r.time() == QTime(0, 0)) return r.date().toString(QStringLiteral("yyyy-MM-dd"));
                    return r.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                }
            }
            throw NoCoinciden();
        }
        bool ok = false;
        double d = v.toDouble(&ok);
        if (!ok) throw NoCoinciden();
        QDateTime b(QDate(1899, 12, 30), QTime(0, 0));
        b = b.addSecs(qint64(std::llround(d * 86400.0)));
        if (b.time() == QTime(0, 0)) return b.date().toString(QStringLiteral("yyyy-MM-dd"));
        return b.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    default:
        if (t == QMetaType::Bool) return qlonglong(v.toBool() ? -1 : 0);
        if (t == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        if (t == QMetaType::Float) return double(v.toFloat());
        return v;
    }
}

void Enlaza(sqlite3_stmt* st, int i, const QVariant& v, bool estable)
{
    if (v.isNull() || !v.isValid()) { sqlite3_bind_null(st, i); return; }
    switch (v.typeId()) {
    case QMetaType::Bool: sqlite3_bind_int(st, i, v.toBool() ? -1 : 0); return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
    case QMetaType::Char:
        sqlite3_bind_int64(st, i, v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, i, v.toDouble());
        return;
    case QMetaType::QByteArray: {
        QByteArray b = v.toByteArray();
        sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QString: {
        const QString& s = *static_cast<const QString*>(v.constData());
        sqlite3_bind_text16(st, i, s.utf16(), int(s.size() * 2), estable ? SQLITE_STATIC : SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDate:
        Enlaza(st, i, v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
        return;
    case QMetaType::QDateTime:
        Enlaza(st, i, v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        return;
    default: {
        QString s = v.toString();
        sqlite3_bind_text16(st, i, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
    }
    }
}

// ------------------------------------------------------------------------------------

bool CursorDatos::leyendo() const { return !fin_ && lector_ && sqlite3_stmt_busy(lector_); }

bool Conexion::liberaLecturas(bool pendientes)
{
    bool alguno = false;
    const std::vector<CursorDatos*> lista = cursores;
    for (CursorDatos* c : lista)
        if (pendientes ? c->pendiente() : c->leyendo()) {
            c->leeTodo();
            alguno = true;
        }
    return alguno;
}

CursorDatos::CursorDatos(std::shared_ptr<Conexion> con, const QString& sql, bool actualizable) : con_(std::move(con))
{
    Forma f = Analiza(sql);
    if (f.trasSelect > 0 && !f.distinct && !f.group && !f.compuesta && !f.agregado) {
        // The hidden rowid lets edits go back to their row, and keeps a query without
        // ORDER BY in insertion order.
        const QString rid = QStringLiteral(" _rowid_ AS \"__rid__\",");
        QString con_rid = sql.left(f.trasSelect) + rid + sql.mid(f.trasSelect);
        if (!f.order && !f.limit) {
            // In rowid order the query can also pause and go on after the last rowid read.
            if (!f.otras) {
                if (f.where < 0) sqlReanuda_ = con_rid + QStringLiteral(" WHERE _rowid_ > ?1");
                else {
                    const int w = f.where + int(rid.size());
                    sqlReanuda_ = con_rid.left(w) + QStringLiteral("WHERE _rowid_ > ?1 AND (") + con_rid.mid(w + 5) + QStringLiteral("\n)");
                }
                sqlReanuda_ += QStringLiteral(" ORDER BY _rowid_");
            }
            con_rid += QStringLiteral(" ORDER BY _rowid_");
        }
        sqlite3_stmt* st = nullptr;
        QByteArray u = con_rid.toUtf8();
        if (sqlite3_prepare_v2(con_->db(), u.constData(), int(u.size()), &st, nullptr) == SQLITE_OK && st) {
            st_ = st;
            base_ = 1;
        } else {
            sqlite3_finalize(st);
            sqlReanuda_.clear();
        }
    }
    if (!st_) st_ = con_->prepara(sql);
    lector_ = st_;
    const int n = sqlite3_column_count(st_);
    if (n - base_ <= 0) {
        sqlite3_finalize(st_);
        st_ = nullptr;
        throw ErrorBD(NumErrorBD::ErrorSintaxis, QStringLiteral("La instrucción no devuelve registros."));
    }
    cols_.resize(size_t(n - base_));
    QString tabla;
    bool unaTabla = base_ == 1;
    bool algunaColumna = false;
    for (int i = base_; i < n; ++i) {
        Columna& c = cols_[size_t(i - base_)];
        c.nombre = QString::fromUtf8(sqlite3_column_name(st_, i));
        const char* t = sqlite3_column_table_name(st_, i);
        const char* o = sqlite3_column_origin_name(st_, i);
        const char* dbn = sqlite3_column_database_name(st_, i);
        c.tabla = t ? QString::fromUtf8(t) : QString();
        c.origen = o ? QString::fromUtf8(o) : QString();
        c.tipo = AnalizaTipo(sqlite3_column_decltype(st_, i));
        c.nombreNorm = NombreNormal(c.nombre);
        c.tablaNorm = c.tabla.toUpper();
        c.origenNorm = c.origen.toUpper();
        if (!exactos_.contains(c.nombre)) exactos_.insert(c.nombre, i - base_);
        if (!normales_.contains(c.nombreNorm)) normales_.insert(c.nombreNorm, i - base_);
        if (t) {
            if (dbn && std::strcmp(dbn, "main") != 0) unaTabla = false;
            if (tabla.isEmpty()) tabla = c.tabla;
            else if (tabla != c.tabla) unaTabla = false;
            algunaColumna = true;
        }
    }
    editable_ = actualizable && unaTabla && algunaColumna;
    if (unaTabla && algunaColumna) {
        tabla_ = tabla;
        recargable_ = true;
        for (const Columna& c : cols_)
            if (c.tabla != tabla_ || c.origen.isEmpty()) recargable_ = false;
    }
    if (editable_) {
        for (size_t i = 0; i < cols_.size(); ++i) {
            Columna& c = cols_[i];
            if (c.tabla != tabla_ || c.origen.isEmpty()) continue;
            c.grupo = int(i);
            for (size_t k = 0; k < i; ++k)
                if (cols_[k].grupo >= 0 && cols_[k].origenNorm == c.origenNorm) { c.grupo = cols_[k].grupo; break; }
        }
        comprueba_ = FilaLeidaComprobada();
        if (comprueba_) versionAlAbrir_ = con_->versionAjena();
    }
    con_->cursores.push_back(this);
}

CursorDatos::~CursorDatos()
{
    auto& v = con_->cursores;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    sqlite3_finalize(st_);
    sqlite3_finalize(reanuda_);
    sqlite3_finalize(recarga_);
    sqlite3_finalize(evaluador_);
    for (sqlite3_stmt* s : std::as_const(escrituras_)) sqlite3_finalize(s);
}

void CursorDatos::terminaSentencia()
{
    fin_ = true;
    aparcada_ = false;
    sqlite3_reset(lector_);   // ends the statement's read of the file
    for (long long r : nuevas_) {
        filas_.push_back(nullptr);
        rids_.push_back(r);
    }
    nuevas_.clear();
    tocadas_.clear();
}

char* CursorDatos::reserva(size_t n)
{
    // Blocks of the row store; when rows can be read again by rowid, a long read reuses the
    // oldest of a few blocks instead of holding every row (reading a big table front to back
    // then stays in a little memory that is already in place).
    constexpr size_t kBloque = 256 * 1024;
    constexpr size_t kBloquesReusados = 8;
    n = (n + 7) & ~size_t(7);
    if (n > quedan_) {
        if (recargable_ && bloques_.size() >= kBloquesReusados) {
            bloqueActual_ = (bloqueActual_ + 1) % bloques_.size();
            ++reusos_;
            olvida(bloqueActual_);
            Bloque& b = bloques_[bloqueActual_];
            if (b.tam < n) {
                b.mem.reset(new char[n]);
                b.tam = n;
            }
        } else {
            Bloque b;
            b.tam = std::max(n, kBloque);
            b.mem.reset(new char[b.tam]);
            bloques_.push_back(std::move(b));
            bloqueActual_ = bloques_.size() - 1;
        }
        libre_ = bloques_[bloqueActual_].mem.get();
        quedan_ = bloques_[bloqueActual_].tam;
    }
    char* p = libre_;
    libre_ += n;
    quedan_ -= n;
    return p;
}

void CursorDatos::anota(long fila)
{
    Bloque& b = bloques_[bloqueActual_];
    if (b.primera < 0 || fila < b.primera) b.primera = fila;
    if (fila > b.ultima) b.ultima = fila;
}

void CursorDatos::olvida(size_t k)
{
    Bloque& b = bloques_[k];
    if (b.ultima >= 0) {
        const char* ini = b.mem.get();
        const char* fin = ini + b.tam;
        const long hasta = std::min<long>(b.ultima, long(filas_.size()) - 1);
        for (long i = std::max<long>(0, b.primera - borradas_); i <= hasta; ++i) {
            const char* f = filas_[size_t(i)];
            if (f >= ini && f < fin) filas_[size_t(i)] = nullptr;
        }
    }
    b.primera = b.ultima = -1;
}

const char* CursorDatos::serializa(sqlite3_stmt* st, int desde, long fila)
{
    // One look at each column (through its value object, which is cheaper than the
    // column calls), then one copy into the row store.
    struct Celda { int tipo; uint32_t len; const void* p; long long i; double d; };
    const int n = int(cols_.size());
    Celda* c = static_cast<Celda*>(alloca(sizeof(Celda) * size_t(n)));
    size_t tam = size_t(n) * 4;
    for (int k = 0; k < n; ++k) {
        sqlite3_value* v = sqlite3_column_value(st, k + desde);
        Celda& x = c[k];
        x.tipo = sqlite3_value_type(v);
        switch (x.tipo) {
        case SQLITE_INTEGER: x.i = sqlite3_value_int64(v); tam += 9; break;
        case SQLITE_FLOAT: x.d = sqlite3_value_double(v); tam += 9; break;
        case SQLITE_TEXT:
            x.p = sqlite3_value_text(v);
            x.len = uint32_t(sqlite3_value_bytes(v));
            tam += 5 + x.len;
            break;
        case SQLITE_BLOB:
            x.p = sqlite3_value_blob(v);
            x.len = uint32_t(sqlite3_value_bytes(v));
            tam += 5 + x.len;
            break;
        default: tam += 1; break;
        }
    }
    char* f = reserva(tam);
    anota(fila);
    char* q = f + size_t(n) * 4;
    for (int k = 0; k < n; ++k) {
        const Celda& x = c[k];
        const uint32_t off = uint32_t(q - f);
        std::memcpy(f + size_t(k) * 4, &off, 4);
        *q++ = char(x.tipo);
        switch (x.tipo) {
        case SQLITE_INTEGER: std::memcpy(q, &x.i, 8); q += 8; break;
        case SQLITE_FLOAT: std::memcpy(q, &x.d, 8); q += 8; break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            std::memcpy(q, &x.len, 4);
            q += 4;
            if (x.len) std::memcpy(q, x.p, x.len);
            q += x.len;
            break;
        default: break;
        }
    }
    return f;
}

bool CursorDatos::asegura(long i)
{
    if (i < 0) return false;
    while (size_t(i) >= filas_.size()) {
        if (fin_) return false;
        leeLote(i);
    }
    return true;
}

// Steps the query past row i and a batch more (growing while the caller keeps reading), or
// to its end. A statement stopped before its end is reset, so that no read of the file stays
// open between calls: an open read would hold this connection on an old view of the file,
// blind to what other connections write meanwhile. It goes on later after the last rowid
// read. A query that cannot go on that way is read to its end at once.
// A row the engine fails to make (a division by zero in it...) is told when the caller reaches
// it: the rows read before it stay, and a query that goes on by rowid stops before it, to try
// it again when the caller reads on; one that cannot go on tells the same failure at each read
// after it, never reading its rows again.
void CursorDatos::leeLote(long i)
{
    if (fallo_) throw *fallo_;
    // the statement that goes on after the last rowid read; false when there is none
    const auto preparaReanuda = [this] {
        if (reanuda_) return true;
        if (sqlReanuda_.isEmpty()) return false;
        sqlite3_stmt* r = nullptr;
        const QByteArray u = sqlReanuda_.toUtf8();
        if (sqlite3_prepare_v2(con_->db(), u.constData(), int(u.size()), &r, nullptr) == SQLITE_OK && r) {
            reanuda_ = r;
            return true;
        }
        sqlite3_finalize(r);
        sqlReanuda_.clear();
        return false;
    };
    if (aparcada_) {
        sqlite3_bind_int64(reanuda_, 1, ultimoRid_);
        lector_ = reanuda_;
        aparcada_ = false;
    }
    size_t hasta = sqlReanuda_.isEmpty() ? SIZE_MAX : std::max(size_t(i) + 1, filas_.size() + size_t(lote_));
    // A batch of wide rows also ends before it fills half the reused blocks, so that its rows
    // are still at hand when the caller reads them.
    const long reusosAntes = reusos_;
    while (filas_.size() < hasta) {
        const int rc = sqlite3_step(lector_);
        if (rc == SQLITE_ROW) {
            long long rid = 0;
            if (base_) {
                if (sqlite3_column_type(lector_, 0) != SQLITE_INTEGER) {
                    // no real rowid (a view): rows can neither be read again nor resumed
                    recargable_ = false;
                    sqlReanuda_.clear();
                    hasta = SIZE_MAX;
                }
                rid = sqlite3_column_int64(lector_, 0);
                ultimoRid_ = rid;
                if (!tocadas_.isEmpty() && tocadas_.contains(rid)) continue;
            }
            filas_.push_back(serializa(lector_, base_, long(filas_.size())));
            if (base_) rids_.push_back(rid);
            if (reusos_ - reusosAntes >= 3 && filas_.size() > size_t(i) && hasta != SIZE_MAX) hasta = filas_.size();
        } else if (rc == SQLITE_DONE) {
            terminaSentencia();
            return;
        } else {
            ErrorBD e = con_->error(rc);
            const bool nada = lector_ == st_ && filas_.empty();   // nothing read: a later read starts again
            const bool sigue = !nada && preparaReanuda();
            sqlite3_reset(lector_);
            if (nada) throw e;
            if (sigue) aparcada_ = true;   // goes on from the last row read
            else fallo_ = e;
            if (filas_.size() > size_t(i)) return;   // row i is read: the failure waits for its own row
            throw e;
        }
        // first pause: the statement that goes on must exist before this one stops
        if (filas_.size() >= hasta && !reanuda_ && !preparaReanuda()) hasta = SIZE_MAX;
    }
    sqlite3_reset(lector_);
    aparcada_ = true;
    lote_ = std::min(lote_ * 4, 4096);
}

void CursorDatos::lleno()
{
    while (!fin_) leeLote(LONG_MAX - 1);
}

const char* CursorDatos::fila(long i)
{
    const char*& f = filas_[size_t(i)];
    if (f) return f;
    if (!recarga_) {
        QString sql = QStringLiteral("SELECT _rowid_");
        for (const Columna& c : cols_)
            sql += ", " + ((c.tabla == tabla_ && !c.origen.isEmpty()) ? Cita(c.origen) : QStringLiteral("NULL"));
        sql += " FROM " + Cita(tabla_) + " WHERE _rowid_ = ?";
        recarga_ = con_->prepara(sql);
    }
    sqlite3_bind_int64(recarga_, 1, rids_[size_t(i)]);
    int rc = sqlite3_step(recarga_);
    if (rc == SQLITE_ROW) f = serializa(recarga_, 1, i);
    else {
        // The row has gone (deleted elsewhere): it reads as Nulls.
        const int n = int(cols_.size());
        char* v = reserva(size_t(n) * 5);
        anota(i);
        for (int k = 0; k < n; ++k) {
            const uint32_t off = uint32_t(n * 4 + k);
            std::memcpy(v + size_t(k) * 4, &off, 4);
            v[n * 4 + k] = char(SQLITE_NULL);
        }
        f = v;
    }
    sqlite3_reset(recarga_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) con_->lanza(rc);
    return f;
}

bool CursorDatos::relee()
{
    if (!recargable_ || !base_ || modo_ != 0) return false;
    for (const char*& f : filas_) f = nullptr;
    return true;
}

QVariant CursorDatos::valorFila(const char* f, int i) const
{
    uint32_t off;
    std::memcpy(&off, f + size_t(i) * 4, 4);
    const char* p = f + off;
    const int tipo = *p++;
    long long iv = 0;
    double dv = 0;
    uint32_t len = 0;
    switch (tipo) {
    case SQLITE_INTEGER: std::memcpy(&iv, p, 8); break;
    case SQLITE_FLOAT: std::memcpy(&dv, p, 8); break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: std::memcpy(&len, p, 4); p += 4; break;
    default: return QVariant();
    }
    return ValorDeColumna(cols_[size_t(i)].tipo.clase, tipo, p, int(len), iv, dv);
}

void CursorDatos::actual()
{
    if (borradoActual_) throw ErrorMotor(NumErrorBD::RegistroEliminado);
    if (pos_ < 0 || !asegura(pos_)) throw SinRegistro();
}

bool CursorDatos::eof()
{
    if (borradoActual_) return false;
    if (pos_ < 0) return !asegura(0);
    return !asegura(pos_);
}

bool CursorDatos::bof()
{
    if (pos_ < 0) return true;
    return !asegura(0);
}

void CursorDatos::moveFirst()
{
    if (modo_) cancelUpdate();
    borradoActual_ = false;
    if (!asegura(0)) throw SinRegistro();
    pos_ = 0;
}

void CursorDatos::moveLast()
{
    if (modo_) cancelUpdate();
    borradoActual_ = false;
    lleno();
    if (filas_.empty()) throw SinRegistro();
    pos_ = long(filas_.size()) - 1;
}

void CursorDatos::moveNext()
{
    if (modo_) cancelUpdate();
    if (borradoActual_) {
        borradoActual_ = false;
        return;
    }
    if (eof()) throw SinRegistro();
    ++pos_;
}

void CursorDatos::movePrevious()
{
    if (modo_) cancelUpdate();
    if (borradoActual_) {
        borradoActual_ = false;
        --pos_;
        return;
    }
    if (bof()) throw SinRegistro();
    if (pos_ > 0 && !asegura(pos_)) {   // from EOF to the last row
        lleno();
        pos_ = long(filas_.size());
    }
    --pos_;
}

long CursorDatos::recordCount()
{
    lleno();
    return long(filas_.size());
}

long CursorDatos::absolutePosition()
{
    if (borradoActual_ || pos_ < 0 || !asegura(pos_)) return -1;
    return pos_;
}

long long CursorDatos::idFila()
{
    if (!base_ || borradoActual_ || pos_ < 0 || !asegura(pos_) || size_t(pos_) >= rids_.size()) return 0;
    return rids_[size_t(pos_)];
}

void CursorDatos::setAbsolutePosition(long p)
{
    if (modo_) cancelUpdate();
    if (p < 0 || !asegura(p)) throw ErrorMotor(3001);
    borradoActual_ = false;
    pos_ = p;
}

void CursorDatos::busca(const QString& criterio, int modo)
{
    if (modo_) cancelUpdate();
    if (!evaluador_ || criterio != criterioEval_) {
        sqlite3_finalize(evaluador_);
        evaluador_ = nullptr;
        QString sub;
        for (size_t i = 0; i < cols_.size(); ++i) {
            const Columna& c = cols_[i];
            bool texto = c.tipo.clase == ClaseTipo::Texto || c.tipo.clase == ClaseTipo::Memo || c.tipo.clase == ClaseTipo::Otro;
            sub += (i ? ", ?" : "?") + QString::number(i + 1) + (texto ? QStringLiteral(" COLLATE JET") : QString())
                   + " AS " + Cita(c.nombre);
        }
        // The criterion is the WHERE of a query over the one row, as it would be over the set's
        // source: SQLite works out a condition's operands only on the rows it reaches in a WHERE,
        // never as a value (where AND and OR compute both sides). The row is read from a subquery
        // with a LIMIT, which SQLite neither merges into the outer query nor moves conditions
        // into: merged, the row's values would be constants, and a division of constants is
        // worked out once before the condition, whatever the condition says.
        QString alias = !tabla_.isEmpty() ? tabla_ : (!cols_.empty() ? cols_[0].tabla : QString());
        QString sql = "SELECT 1 FROM (SELECT " + sub + " LIMIT 1)";
        if (!alias.isEmpty()) sql += " AS " + Cita(alias);
        sql += " WHERE (" + DialectoSQL::TraduceExpresion(criterio) + ")";
        evaluador_ = con_->prepara(sql);
        criterioEval_ = criterio;
    }
    auto cumple = [&](long r) {
        const char* f = fila(r);
        for (size_t i = 0; i < cols_.size(); ++i) {
            uint32_t off;
            std::memcpy(&off, f + i * 4, 4);
            const char* p = f + off;
            const int tipo = *p++;
            const int k = int(i) + 1;
            switch (tipo) {
            case SQLITE_INTEGER: { long long v; std::memcpy(&v, p, 8); sqlite3_bind_int64(evaluador_, k, v); break; }
            case SQLITE_FLOAT: { double v; std::memcpy(&v, p, 8); sqlite3_bind_double(evaluador_, k, v); break; }
            case SQLITE_TEXT: { uint32_t n; std::memcpy(&n, p, 4); sqlite3_bind_text(evaluador_, k, p + 4, int(n), SQLITE_STATIC); break; }
            case SQLITE_BLOB: { uint32_t n; std::memcpy(&n, p, 4); sqlite3_bind_blob(evaluador_, k, p + 4, int(n), SQLITE_STATIC); break; }
            default: sqlite3_bind_null(evaluador_, k);
            }
        }
        int rc = sqlite3_step(evaluador_);
        const bool si = rc == SQLITE_ROW;
        sqlite3_reset(evaluador_);
        sqlite3_clear_bindings(evaluador_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) con_->lanza(rc);
        return si;
    };
    long r;
    if (modo == 0) {
        for (r = 0; asegura(r); ++r)
            if (cumple(r)) break;
        if (!asegura(r)) r = -1;
    } else if (modo == 1) {
        r = borradoActual_ ? pos_ : pos_ + 1;
        if (r < 0) r = 0;
        for (; asegura(r); ++r)
            if (cumple(r)) break;
        if (!asegura(r)) r = -1;
    } else {
        lleno();
        r = modo == 2 ? long(filas_.size()) - 1 : std::min<long>(pos_ - 1, long(filas_.size()) - 1);
        for (; r >= 0; --r)
            if (cumple(r)) break;
    }
    noMatch = r < 0;
    if (!noMatch) {
        pos_ = r;
        borradoActual_ = false;
    }
}

int CursorDatos::buscaNombre(const QString& n) const
{
    auto it = exactos_.constFind(n);
    if (it != exactos_.constEnd()) return it.value();
    QString norm = NombreNormal(n);
    auto jt = normales_.constFind(norm);
    if (jt != normales_.constEnd()) return jt.value();
    int punto = int(norm.lastIndexOf('.'));
    if (punto > 0) {
        QString t = NombreNormal(norm.left(punto)), c = NombreNormal(norm.mid(punto + 1));
        for (size_t i = 0; i < cols_.size(); ++i)
            if (cols_[i].tablaNorm == t && (cols_[i].origenNorm == c || cols_[i].nombreNorm == c)) return int(i);
    }
    return -1;
}

int CursorDatos::indice(const QString& nombre) const
{
    const void* p = nombre.constData();
    Entrada& e = cache_[(reinterpret_cast<uintptr_t>(p) >> 4) & 63];
    if (e.clave.constData() == p && e.clave.size() == nombre.size() && !nombre.isEmpty()) return e.indice;
    int i = buscaNombre(nombre);
    if (i >= 0 && !nombre.isEmpty()) {
        e.clave = nombre;
        e.indice = i;
    }
    return i;
}

QVariant CursorDatos::valor(int i)
{
    // The common case first: a row already read, not being edited.
    if (!modo_ && !borradoActual_ && pos_ >= 0 && size_t(pos_) < filas_.size())
        if (const char* f = filas_[size_t(pos_)]) return valorFila(f, i);
    if (modo_) {
        if (cambiado_[size_t(i)] || modo_ == 2) return buf_[size_t(i)];
    }
    actual();
    return valorFila(fila(pos_), i);
}

void CursorDatos::escribe(int i, const QVariant& v)
{
    if (!modo_)
        throw ErrorMotor(NumErrorBD::ActualizacionSinEdit);
    buf_[size_t(i)] = v;
    cambiado_[size_t(i)] = 1;
}

void CursorDatos::exigeEditable() const
{
    if (!editable_)
        throw ErrorMotor(NumErrorBD::SoloLectura);
}

void CursorDatos::edit()
{
    exigeEditable();
    actual();
    tomaLeida();
    const char* f = leidaFila_.data();
    buf_.resize(cols_.size());
    for (size_t i = 0; i < cols_.size(); ++i) buf_[i] = valorFila(f, int(i));
    cambiado_.assign(cols_.size(), 0);
    modo_ = 1;
}

void CursorDatos::addNew()
{
    exigeEditable();
    buf_.assign(cols_.size(), QVariant());
    cambiado_.assign(cols_.size(), 0);
    modo_ = 2;
}

void CursorDatos::cancelUpdate()
{
    if (!modo_)
        throw ErrorMotor(NumErrorBD::ActualizacionSinEdit);
    modo_ = 0;
    buf_.clear();
    cambiado_.clear();
}

namespace {

// Whether 'v', converted for writing into its column, is what column 'i' of the stored row 'f'
// holds, as the engine stores it: the same datum by the one rule of an unchanged datum.
bool IgualQueLeido(const QVariant& v, const char* f, int i)
{
    uint32_t off;
    std::memcpy(&off, f + size_t(i) * 4, 4);
    const char* p = f + off;
    const int tipo = *p++;
    long long iv = 0;
    double dv = 0;
    uint32_t len = 0;
    QVariant guardado;
    switch (tipo) {
    case SQLITE_INTEGER: std::memcpy(&iv, p, 8); guardado = qlonglong(iv); break;
    case SQLITE_FLOAT: std::memcpy(&dv, p, 8); guardado = dv; break;
    case SQLITE_TEXT: std::memcpy(&len, p, 4); guardado = QString::fromUtf8(p + 4, qsizetype(len)); break;
    case SQLITE_BLOB: std::memcpy(&len, p, 4); guardado = QByteArray(p + 4, qsizetype(len)); break;
    default: break;
    }
    return MismoValor(v, guardado);
}

}   // namespace

void CursorDatos::update()
{
    if (!modo_)
        throw ErrorMotor(NumErrorBD::ActualizacionSinEdit);
    // Columns given a value: each column of the table once (the last one set wins).
    std::vector<int> dados;
    dados.reserve(cols_.size());
    for (size_t i = 0; i < cols_.size(); ++i) {
        if (!cambiado_[i]) continue;
        const int g = cols_[i].grupo;
        if (g < 0) continue;
        if (g != int(i)) {
            bool repetida = false;
            for (int& k : dados)
                if (cols_[size_t(k)].grupo == g) { k = int(i); repetida = true; break; }
            if (repetida) continue;
        }
        dados.push_back(int(i));
    }
    // An update writes only what differs from the row as read: a column given the value it had
    // is neither written nor checked, so that what another window or another user stored in it
    // meanwhile stays.
    const char* leida = modo_ == 1 ? leidaFila_.data() : nullptr;
    std::vector<int> idx;
    std::vector<QVariant> vals;
    idx.reserve(dados.size());
    vals.reserve(dados.size());
    for (int i : dados) {
        const Columna& c = cols_[size_t(i)];
        QVariant v;
        try {
            v = ConvierteParaEscribir(c.tipo.clase, c.tipo.tamanio, c.origen, buf_[size_t(i)]);
        } catch (const ErrorBD&) {
            // what the set read and gave back as it was (a text longer than its column now holds)
            if (leida && buf_[size_t(i)] == valorFila(leida, i)) continue;
            throw;
        }
        if (leida && IgualQueLeido(v, leida, i)) continue;
        idx.push_back(i);
        vals.push_back(std::move(v));
    }
    if (modo_ == 1 && idx.empty()) {   // nothing changed
        modo_ = 0;
        buf_.clear();
        cambiado_.clear();
        return;
    }
    long long rid = 0;
    if (modo_ == 1) {
        actual();
        rid = rids_[size_t(pos_)];
    }
    // A write back is made against the row as read: it changes the row only where the file
    // still holds what was read in the columns compared. Found changed, what differs is another
    // user's doing only when another user has committed since the set was opened (then the
    // write is refused); otherwise it is this copy of the program's own (an action query,
    // another set, another of its connections) and the row is written by its rowid alone.
    // Asked only when the row differs, that question costs nothing to a save of a row as read.
    const bool comprueba = modo_ == 1 && comprueba_;
    // compared: the record's identity and what is written
    std::vector<int> comparadas;
    if (comprueba) {
        comparadas = identidad();
        for (int k : idx) {
            bool ya = false;
            for (int j : comparadas)
                if (cols_[size_t(j)].grupo == cols_[size_t(k)].grupo) { ya = true; break; }
            if (!ya) comparadas.push_back(k);
        }
    }
    auto escribe = [&](bool comprobada) {
        sqlite3_stmt* st = sentenciaEscritura(idx, comprobada, comparadas);
        for (size_t k = 0; k < vals.size(); ++k) Enlaza(st, int(k) + 1, vals[k], true);
        if (modo_ == 1) {
            sqlite3_bind_int64(st, int(vals.size()) + 1, rid);
            if (comprobada) enlazaLeida(st, comparadas, int(vals.size()) + 2);
        }
        con_->pasoEscritura(st);
    };
    escribe(comprueba);
    if (modo_ == 1 && sqlite3_changes(con_->db()) == 0) {
        if (!comprueba || otroHaEscrito()) rechazaEscritura(rid, true);
        escribe(false);
        if (sqlite3_changes(con_->db()) == 0) rechazaEscritura(rid, true);
    }
    if (modo_ == 2) {
        rid = sqlite3_last_insert_rowid(con_->db());
        if (fin_) {
            filas_.push_back(nullptr);
            rids_.push_back(rid);
        } else {
            nuevas_.push_back(rid);
            tocadas_.insert(rid);
        }
    } else {
        filas_[size_t(pos_)] = nullptr;   // read back on the next use
        if (!fin_) tocadas_.insert(rid);
    }
    modo_ = 0;
    buf_.clear();
    cambiado_.clear();
}

// The statement of a write of the columns 'idx' (an update, or an insert in add mode), kept
// prepared by its kind and columns; a checked update also compares 'comparadas' with the row as
// read.
sqlite3_stmt* CursorDatos::sentenciaEscritura(const std::vector<int>& idx, bool comprobada, const std::vector<int>& comparadas)
{
    if (stUltimo_ && modoUltimo_ == modo_ && idxUltimo_ == idx && comprobadaUltima_ == comprobada) return stUltimo_;
    QString clave = modo_ == 2 ? QStringLiteral("I") : comprobada ? QStringLiteral("C") : QStringLiteral("U");
    for (int k : idx) clave += QString::number(k) + ',';
    sqlite3_stmt* st = escrituras_.value(clave);
    if (!st) {
        QString sql;
        if (modo_ == 2) {
            if (idx.empty()) sql = "INSERT INTO " + Cita(tabla_) + " DEFAULT VALUES";
            else {
                QString nombres, marcas;
                for (size_t k = 0; k < idx.size(); ++k) {
                    nombres += (k ? "," : "") + Cita(cols_[size_t(idx[k])].origen);
                    marcas += k ? QStringLiteral(",?") : QStringLiteral("?");
                }
                sql = "INSERT INTO " + Cita(tabla_) + " (" + nombres + ") VALUES (" + marcas + ")";
            }
        } else {
            sql = "UPDATE " + Cita(tabla_) + " SET ";
            for (size_t k = 0; k < idx.size(); ++k) sql += (k ? "," : "") + Cita(cols_[size_t(idx[k])].origen) + "=?";
            sql += " WHERE _rowid_ = ?";
            if (comprobada) sql += condicionLeida(comparadas, int(idx.size()) + 2);
        }
        st = con_->prepara(sql);
        escrituras_.insert(clave, st);
    }
    stUltimo_ = st;
    modoUltimo_ = modo_;
    idxUltimo_ = idx;
    comprobadaUltima_ = comprobada;
    return st;
}

// A delete removes the record read wherever another user changed it: only a record gone (no row
// at its place, or another record there) refuses it.
void CursorDatos::borra()
{
    exigeEditable();
    if (modo_) cancelUpdate();
    actual();
    tomaLeida();
    const long long rid = rids_[size_t(pos_)];
    const bool comprueba = otroHaEscrito();
    const QString clave = comprueba ? QStringLiteral("DC") : QStringLiteral("D");
    sqlite3_stmt* st = escrituras_.value(clave);
    if (!st) {
        QString sql = "DELETE FROM " + Cita(tabla_) + " WHERE _rowid_ = ?1";
        if (comprueba) sql += condicionLeida(identidad(), 2);
        st = con_->prepara(sql);
        escrituras_.insert(clave, st);
    }
    sqlite3_bind_int64(st, 1, rid);
    if (comprueba) enlazaLeida(st, identidad(), 2);
    con_->pasoEscritura(st);
    if (sqlite3_changes(con_->db()) == 0) rechazaEscritura(rid, false);
    filas_.erase(filas_.begin() + pos_);
    rids_.erase(rids_.begin() + pos_);
    ++borradas_;
    if (!fin_) tocadas_.insert(rid);
    borradoActual_ = true;
}

// The row as the set holds it now, copied whole (it is the condition of the write back, and the
// set's store may reuse its place meanwhile).
void CursorDatos::tomaLeida()
{
    const char* f = fila(pos_);
    const size_t n = cols_.size();
    uint32_t off;
    std::memcpy(&off, f + (n - 1) * 4, 4);
    const char* p = f + off;
    size_t fin = off + 1;
    switch (*p) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: fin += 8; break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        uint32_t len;
        std::memcpy(&len, p + 1, 4);
        fin += 4 + len;
        break;
    }
    default: break;
    }
    leidaFila_.assign(f, f + fin);
}

bool CursorDatos::otroHaEscrito()
{
    return comprueba_ && con_->versionAjena() != versionAlAbrir_;
}

// The record's identity is the table's smallest unique key whose columns the set holds (the
// primary key before another of as many columns): a unique key that holds a smaller one adds
// columns that do not tell one record from another (a mark in an index made to find the marked
// records), and a change of them is a change of the record, not another record. A partial index
// does not cover every row. A table without such a key has its rowid alone.
const std::vector<int>& CursorDatos::identidad()
{
    if (identidadLista_) return identidad_;
    identidadLista_ = true;
    sqlite3_stmt* st = con_->prepara("SELECT name, origin FROM pragma_index_list(" + Cita(tabla_)
                                     + ") WHERE \"unique\" = 1 AND partial = 0");
    struct Clave { QString nombre; bool primaria; };
    std::vector<Clave> claves;
    while (sqlite3_step(st) == SQLITE_ROW)
        claves.push_back({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                          std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "pk") == 0});
    sqlite3_finalize(st);
    bool primaria = false;
    for (const Clave& clave : claves) {
        std::vector<int> cols;
        bool todas = true;
        st = con_->prepara("SELECT name FROM pragma_index_info(" + Cita(clave.nombre) + ")");
        while (sqlite3_step(st) == SQLITE_ROW) {
            const char* n = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const QString nombre = n ? QString::fromUtf8(n).toUpper() : QString();   // none: an expression
            int hallada = -1;
            for (size_t k = 0; k < cols_.size() && !nombre.isEmpty(); ++k)
                if (cols_[k].grupo == int(k) && cols_[k].origenNorm == nombre) { hallada = int(k); break; }
            if (hallada < 0) todas = false;
            else cols.push_back(hallada);
        }
        sqlite3_finalize(st);
        if (!todas || cols.empty()) continue;
        if (identidad_.empty() || cols.size() < identidad_.size()
            || (cols.size() == identidad_.size() && clave.primaria && !primaria)) {
            identidad_ = std::move(cols);
            primaria = clave.primaria;
        }
    }
    return identidad_;
}

QString CursorDatos::condicionLeida(const std::vector<int>& columnas, int desde) const
{
    // compared byte for byte: a change of letter case is another user's change as well
    QString w;
    for (size_t k = 0; k < columnas.size(); ++k)
        w += QStringLiteral(" AND %1 IS ?%2 COLLATE BINARY").arg(Cita(cols_[size_t(columnas[k])].origen)).arg(desde + int(k));
    return w;
}

// The values read are bound as they are kept (they live until the statement has run).
void CursorDatos::enlazaLeida(sqlite3_stmt* st, const std::vector<int>& columnas, int desde) const
{
    const char* f = leidaFila_.data();
    for (size_t k = 0; k < columnas.size(); ++k) {
        const int n = desde + int(k);
        uint32_t off;
        std::memcpy(&off, f + size_t(columnas[k]) * 4, 4);
        const char* p = f + off;
        const int tipo = *p++;
        switch (tipo) {
        case SQLITE_INTEGER: { long long v; std::memcpy(&v, p, 8); sqlite3_bind_int64(st, n, v); break; }
        case SQLITE_FLOAT: { double v; std::memcpy(&v, p, 8); sqlite3_bind_double(st, n, v); break; }
        case SQLITE_TEXT: { uint32_t len; std::memcpy(&len, p, 4); sqlite3_bind_text(st, n, p + 4, int(len), SQLITE_STATIC); break; }
        case SQLITE_BLOB: { uint32_t len; std::memcpy(&len, p, 4); sqlite3_bind_blob(st, n, p + 4, int(len), SQLITE_STATIC); break; }
        default: sqlite3_bind_null(st, n); break;
        }
    }
}

// The record is gone when the file has no row at its place, or one that another record took
// (another identity: another user deleted it and a new row took its rowid); otherwise what the
// update writes was changed by another user.
void CursorDatos::rechazaEscritura(long long rid, bool actualizacion)
{
    const std::vector<int>& id = identidad();
    sqlite3_stmt* st = con_->prepara("SELECT 1 FROM " + Cita(tabla_) + " WHERE _rowid_ = ?1" + condicionLeida(id, 2));
    sqlite3_bind_int64(st, 1, rid);
    enlazaLeida(st, id, 2);
    const bool mismo = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    // The set keeps the row as it read it, and goes on refusing to write it: what its caller
    // would write now was typed over what the file no longer holds. A set opened again reads it.
    throw ErrorMotor(mismo && actualizacion ? NumErrorBD::DatosCambiados : NumErrorBD::RegistroEliminado);
}

}
