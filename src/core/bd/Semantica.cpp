// Text semantics of the program's engine on SQLite: the collation JET, the dialect's LIKE
// and the built-in functions of the dialect (registered as jet_<name>).
#include "Conexion.h"

#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Cursor.h"
#include "../mdlValores.h"
#include "../mdlVariables.h"

namespace bd {

namespace {

// ---------- characters ----------

constexpr char32_t kTabla = 0x250;   // Latin letters with a precomputed entry
struct InfoCar {
    char32_t minuscula;   // case folded, accent kept (LIKE, equality)
    unsigned primaria;    // order weight without accent and case
    unsigned short secundaria;   // accent (0 none)
};

struct Tablas {
    InfoCar car[kTabla];
    unsigned char ascii[128];
    Tablas()
    {
        for (int c = 0; c < 128; ++c) ascii[c] = (c >= 'A' && c <= 'Z') ? char(c + 32) : char(c);
        for (char32_t c = 0; c < kTabla; ++c) {
            QChar q{char16_t(c)};
            char32_t m = q.toLower().unicode();
            InfoCar& i = car[c];
            i.minuscula = m;
            i.secundaria = 0;
            char32_t base = m;
            if (m == 0xF1) {   // ñ: its own letter between n and o
                i.primaria = 'n' * 2 + 1;
                continue;
            }
            if (m >= 0x80) {
                QString d = QChar(char16_t(m)).decomposition();
                if (QChar(char16_t(m)).decompositionTag() == QChar::Canonical && d.size() >= 2 && d[0].unicode() < 0x80) {
                    base = QChar(d[0]).toLower().unicode();
                    i.secundaria = d[1].unicode();
                }
            }
            i.primaria = unsigned(base) * 2;
        }
    }
};
const Tablas& T()
{
    static const Tablas t;
    return t;
}

inline char32_t Decodifica(const unsigned char*& p, const unsigned char* fin)
{
    char32_t c = *p++;
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    c &= (0x3F >> extra);
    while (extra-- > 0 && p < fin && (*p & 0xC0) == 0x80) c = (c << 6) | (*p++ & 0x3F);
    return c;
}

inline char32_t Minuscula(char32_t c)
{
    if (c < 128) return T().ascii[c];
    if (c < kTabla) return T().car[c].minuscula;
    if (c < 0x10000) return QChar(char16_t(c)).toLower().unicode();
    return c;
}

inline void Pesos(char32_t c, unsigned& prim, unsigned& sec)
{
    if (c < kTabla) {
        const InfoCar& i = T().car[c];
        prim = i.primaria;
        sec = i.secundaria;
        return;
    }
    char32_t m = c < 0x10000 ? QChar(char16_t(c)).toLower().unicode() : c;
    prim = unsigned(m) * 2;
    sec = 0;
}

int Colacion(void*, int na, const void* va, int nb, const void* vb)
{
    return ComparaJet(static_cast<const char*>(va), na, static_cast<const char*>(vb), nb);
}

// ---------- LIKE ----------

struct Token {
    enum Tipo : unsigned char { Literal, Uno, Digito, Estrella, Conjunto } tipo;
    bool niega = false;
    char32_t c = 0;
    std::vector<std::pair<char32_t, char32_t>> rangos;
};
struct Patron {
    std::vector<Token> t;
    bool estrellaFinal = false;
};

Patron* Compila(const unsigned char* p, const unsigned char* fin)
{
    auto* r = new Patron;
    while (p < fin) {
        char32_t c = Decodifica(p, fin);
        Token k;
        if (c == '*') {
            if (!r->t.empty() && r->t.back().tipo == Token::Estrella) continue;
            k.tipo = Token::Estrella;
        } else if (c == '?') k.tipo = Token::Uno;
        else if (c == '#') k.tipo = Token::Digito;
        else if (c == '[') {
            // Look for the closing bracket; an unclosed one is a literal '['.
            const unsigned char* q = p;
            std::vector<char32_t> cs;
            bool cerrado = false;
            while (q < fin) {
                char32_t d = Decodifica(q, fin);
                if (d == ']' && !cs.empty()) { cerrado = true; break; }
                if (d == ']' && cs.empty()) { cerrado = true; break; }
                cs.push_back(d);
            }
            if (!cerrado) {
                k.tipo = Token::Literal;
                k.c = '[';
            } else {
                p = q;
                k.tipo = Token::Conjunto;
                size_t i = 0;
                if (!cs.empty() && cs[0] == '!') { k.niega = true; i = 1; }
                for (; i < cs.size(); ++i) {
                    char32_t a = Minuscula(cs[i]);
                    if (i + 2 < cs.size() && cs[i + 1] == '-') {
                        char32_t b = Minuscula(cs[i + 2]);
                        k.rangos.push_back({a, b});
                        // the other case of a letter range too
                        char32_t A = QChar(char16_t(cs[i] < 0x10000 ? cs[i] : 0)).toUpper().unicode();
                        char32_t B = QChar(char16_t(cs[i + 2] < 0x10000 ? cs[i + 2] : 0)).toUpper().unicode();
                        if (A != a || B != b) k.rangos.push_back({Minuscula(A), Minuscula(B)});
                        i += 2;
                    } else k.rangos.push_back({a, a});
                }
            }
        } else {
            k.tipo = Token::Literal;
            k.c = Minuscula(c);
        }
        r->t.push_back(std::move(k));
    }
    r->estrellaFinal = !r->t.empty() && r->t.back().tipo == Token::Estrella;
    return r;
}

inline bool Casa(const Token& k, char32_t c)   // c already folded
{
    switch (k.tipo) {
    case Token::Literal: return k.c == c;
    case Token::Uno: return true;
    case Token::Digito: return c >= '0' && c <= '9';
    case Token::Conjunto: {
        bool dentro = false;
        for (auto& r : k.rangos)
            if (c >= r.first && c <= r.second) { dentro = true; break; }
        return dentro != k.niega;
    }
    default: return false;
    }
}

bool CasaPatron(const Patron& pt, const unsigned char* s, const unsigned char* fin)
{
    const auto& t = pt.t;
    const size_t m = t.size();
    size_t j = 0;
    const unsigned char* estrellaS = nullptr;
    size_t estrellaJ = size_t(-1);
    while (s < fin) {
        if (j < m && t[j].tipo == Token::Estrella) {
            if (j + 1 == m) return true;
            estrellaJ = j++;
            estrellaS = s;
            continue;
        }
        const unsigned char* sig = s;
        char32_t c = *sig < 0x80 ? T().ascii[*sig++] : Minuscula(Decodifica(sig, fin));
        if (j < m && Casa(t[j], c)) {
            s = sig;
            ++j;
            continue;
        }
        if (estrellaJ == size_t(-1)) return false;
        j = estrellaJ + 1;
        Decodifica(estrellaS, fin);
        s = estrellaS;
    }
    while (j < m && t[j].tipo == Token::Estrella) ++j;
    return j == m;
}

void BorraPatron(void* p) { delete static_cast<Patron*>(p); }

void FuncLike(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) return;
    auto* pt = static_cast<Patron*>(sqlite3_get_auxdata(ctx, 0));
    if (!pt) {
        const auto* p = sqlite3_value_text(argv[0]);
        pt = Compila(p, p + sqlite3_value_bytes(argv[0]));
        sqlite3_set_auxdata(ctx, 0, pt, BorraPatron);
        pt = static_cast<Patron*>(sqlite3_get_auxdata(ctx, 0));
        if (!pt) {   // not kept (pattern not constant): compile per call
            const auto* pp = sqlite3_value_text(argv[0]);
            std::unique_ptr<Patron> local(Compila(pp, pp + sqlite3_value_bytes(argv[0])));
            const auto* s = sqlite3_value_text(argv[1]);
            sqlite3_result_int(ctx, CasaPatron(*local, s, s + sqlite3_value_bytes(argv[1])) ? 1 : 0);
            return;
        }
    }
    const auto* s = sqlite3_value_text(argv[1]);
    sqlite3_result_int(ctx, CasaPatron(*pt, s, s + sqlite3_value_bytes(argv[1])) ? 1 : 0);
}

// ---------- values ----------

inline bool EsNulo(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

QString Texto(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

// Number of a value; a text read as the engine reads a number's text (LeeNumero). ok=false when
// not a number.
double Numero(sqlite3_value* v, bool* ok = nullptr)
{
    if (ok) *ok = true;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_NULL: if (ok) *ok = false; return 0;
    default: {
        double d = 0;
        const bool b = LeeNumero(Texto(v), d);
        if (ok) *ok = b;
        return b ? d : 0;
    }
    }
}

void ResultadoTexto(sqlite3_context* ctx, const QString& s)
{
    QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// A number beyond what its type holds (ErrorBD 6).
void Desborda(sqlite3_context* ctx) { sqlite3_result_error(ctx, "Desbordamiento", -1); }

void ResultadoNumero(sqlite3_context* ctx, double d)
{
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18) sqlite3_result_int64(ctx, (long long)d);
    else sqlite3_result_double(ctx, d);
}

QDateTime Fecha(sqlite3_value* v, bool* ok)
{
    *ok = false;
    if (sqlite3_value_type(v) == SQLITE_INTEGER || sqlite3_value_type(v) == SQLITE_FLOAT) {
        double d = sqlite3_value_double(v);   // days since 30/12/1899
        QDateTime b(QDate(1899, 12, 30), QTime(0, 0));
        *ok = true;
        return b.addSecs(qint64(std::llround(d * 86400.0)));
    }
    QString s = Texto(v).trimmed();
    QDateTime r;
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "yyyy-MM-ddTHH:mm:ss", "d/M/yyyy", "d/M/yyyy H:mm:ss", "d/M/yy"}) {
        r = QDateTime::fromString(s, QLatin1String(f));
        if (r.isValid()) {
            if (QLatin1String(f) == QLatin1String("d/M/yy") && r.date().year() < 1950) r = r.addYears(100);
            *ok = true;
            return r;
        }
    }
    return r;
}

#define FUNC(nombre) void nombre(sqlite3_context* ctx, int argc, sqlite3_value** argv)
#define NO_USADOS (void)argc; (void)argv

FUNC(FNz)
{
    if (!EsNulo(argv[0])) sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1) sqlite3_result_value(ctx, argv[1]);
    else sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}
FUNC(FVal) { NO_USADOS; if (EsNulo(argv[0])) { sqlite3_result_null(ctx); return; } ResultadoNumero(ctx, sqlite3_value_type(argv[0]) == SQLITE_TEXT ? mdlValores::Val(Texto(argv[0])) : Numero(argv[0])); }
FUNC(FFormat)
{
    if (EsNulo(argv[0])) { sqlite3_result_null(ctx); return; }
    QString mascara = argc > 1 ? Texto(argv[1]) : QString();
    QVariant v;
    int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_INTEGER) v = (qlonglong)sqlite3_value_int64(argv[0]);
    else if (t == SQLITE_FLOAT) v = sqlite3_value_double(argv[0]);
    else {
        QString s = Texto(argv[0]);
        bool ok = false;
        if (s.size() >= 10 && s[4] == '-' && s[7] == '-') {
            QDateTime d = Fecha(argv[0], &ok);
            if (ok) v = d.time() == QTime(0, 0) ? QVariant(d.date()) : QVariant(d);
        }
        if (!ok) v = s;
    }
    ResultadoTexto(ctx, argc > 1 ? mdlValores::Format(v, mascara) : mdlValores::CStr(v));
}
FUNC(FMid)
{
    if (EsNulo(argv[0])) { sqlite3_result_null(ctx); return; }
    QString s = Texto(argv[0]);
    int ini = int(Numero(argv[1]));
    int lar = argc > 2 && !EsNulo(argv[2]) ? int(Numero(argv[2])) : -1;
    ResultadoTexto(ctx, s.mid(std::max(ini, 1) - 1, lar));
}
FUNC(FLeft) { NO_USADOS; if (EsNulo(argv[0])) { sqlite3_result_null(ctx); return; } ResultadoTexto(ctx, Texto(argv[0]).left(std::max(0, int(Numero(argv[1]))))); }
FUNC(FRight) { NO_USADOS; if (EsNulo(argv[0])) { sqlite3_result_null(ctx); return; } ResultadoTexto(ctx, Texto(argv[0]).right(std::max(0, int(Numero(argv[1]))))); }
FUNC(FLen) { NO_USADOS; if (EsNulo(argv[0])) { sqlite3_result_null(ctx); return; } sqlite3_result_int(ctx, int(Texto(argv[0]).size())); }
QString RecortaIzq(const QString& s) { int i = 0; while (i < s.size() && s[i] == ' ') ++i; return s.mid(i); }
QString RecortaDer(const QString& s) { int i = int(s.size()); while (i > 0 && s[i - 1] == ' ') --i; return s.left(i); }
FUNC(FTrim) { NO_USADOS; if (EsNulo(argv[0])) { sqlite3_result_null(ctx); return; } ResultadoTexto(ctx, RecortaDer(RecortaIzq(Texto(argv[0])))); }
FUNC(FLTrim) { NO_USADOS; if (EsNulo(argv[0])) { sqlite3_result_null(ctx); return; } ResultadoTexto(ctx, RecortaIzq(Texto(argv[0]))); }
FUNC(FRTrim) { NO_USADOS; if (EsNulo(argv[0])) { sqlite3_result_null(ctx); return; } ResultadoTexto(ctx, RecortaDer(Texto(argv[0]))); }
FUNC(FUCase) { NO_USADOS; if (EsNulo(argv[0])) { sqlite3_result_null(ctx); return; } ResultadoTexto(ctx, Texto(argv[0]).toUpper()); }
FUNC(FLCase) { NO_USADOS; if (EsNulo(argv[0])) { sqlite3_result_null(ctx); return; } ResultadoTexto(ctx, Texto(argv[0]).toLower()); }
// The conversions CInt, CLng, CByte, CSng, CDbl and CCur: the number as the type holds it (a
// whole number rounded half to even, a single the nearest float, a currency four decimals, as a
// column of that type stores it), and an overflow (ErrorBD 6) when the type cannot hold it.
void Conversion(sqlite3_context* ctx, sqlite3_value* v, ClaseTipo clase)
{
    if (EsNulo(v)) {
        sqlite3_result_error(ctx, "Uso no válido de Null", -1);
        return;
    }
    bool ok;
    double d = Numero(v, &ok);
    if (!ok) {
        sqlite3_result_error(ctx, "datatype mismatch: No coinciden los tipos", -1);
        return;
    }
    if (!NumeroDeColumna(clase, d)) {
        Desborda(ctx);
        return;
    }
    switch (clase) {
    case ClaseTipo::Byte:
    case ClaseTipo::Short:
    case ClaseTipo::Long: sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(d)); break;
    default: sqlite3_result_double(ctx, d); break;
    }
}
FUNC(FCInt) { NO_USADOS; Conversion(ctx, argv[0], ClaseTipo::Short); }
FUNC(FCLng) { NO_USADOS; Conversion(ctx, argv[0], ClaseTipo::Long); }
FUNC(FCByte) { NO_USADOS; Conversion(ctx, argv[0], ClaseTipo::Byte); }
FUNC(FCSng) { NO_USADOS; Conversion(ctx, argv[0], ClaseTipo::Single); }
FUNC(FCDbl) { NO_USADOS; Conversion(ctx, argv[0], ClaseTipo::Double); }
FUNC(FCCur) { NO_USADOS; Conversion(ctx, argv[0], ClaseTipo::Currency); }
FUNC(FCStr)
{
    NO_USADOS;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: ResultadoTexto(ctx, QString::number(sqlite3_value_int64(argv[0]))); return;
    case SQLITE_FLOAT: ResultadoTexto(ctx, mdlValores::CStrDouble(sqlite3_value_double(argv[0]))); return;
    default: sqlite3_result_value(ctx, argv[0]);
    }
}
FUNC(FStr)
{
    NO_USADOS;
    if (EsNulo(argv[0])) { sqlite3_result_null(ctx); return; }
    double d = Numero(argv[0]);
    QString s = (d == std::floor(d) && std::fabs(d) < 1e15) ? QString::number((long long)d) : QString::number(d, 'g', 15);
    ResultadoTexto(ctx, d >= 0 ? ' ' + s : s);
}
FUNC(FInt) { NO_USADOS; if (EsNulo(argv[0])) { sqlite3_result_null(ctx); return; } ResultadoNumero(ctx, std::floor(Numero(argv[0]))); }
FUNC(FFix) { NO_USADOS; if (EsNulo(argv[0])) { sqlite3_result_null(ctx); return; } ResultadoNumero(ctx, std::trunc(Numero(argv[0]))); }
FUNC(FSgn) { NO_USADOS; if (EsNulo(argv[0])) { sqlite3_result_null(ctx); return; } double d = Numero(argv[0]); sqlite3_result_int(ctx, d > 0 ? 1 : d < 0 ? -1 : 0); }
FUNC(FRound)
{
    if (EsNulo(argv[0])) { sqlite3_result_null(ctx); return; }
    int n = argc > 1 ? int(Numero(argv[1])) : 0;
    double f = std::pow(10.0, n);
    double d = std::nearbyint(Numero(argv[0]) * f) / f;   // half to even, as the engine rounds
    if (n == 0) ResultadoNumero(ctx, d); else sqlite3_result_double(ctx, d);
}
void ParteFecha(sqlite3_context* ctx, sqlite3_value* v, int parte)
{
    if (EsNulo(v)) { sqlite3_result_null(ctx); return; }
    bool ok;
    QDateTime d = Fecha(v, &ok);
    if (!ok) { sqlite3_result_error(ctx, "datatype mismatch: No coinciden los tipos", -1); return; }
    sqlite3_result_int(ctx, parte == 0 ? d.date().year() : parte == 1 ? d.date().month() : d.date().day());
}
FUNC(FYear) { NO_USADOS; ParteFecha(ctx, argv[0], 0); }
FUNC(FMonth) { NO_USADOS; ParteFecha(ctx, argv[0], 1); }
FUNC(FDay) { NO_USADOS; ParteFecha(ctx, argv[0], 2); }
FUNC(FNow) { NO_USADOS; ResultadoTexto(ctx, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))); }
FUNC(FDate) { NO_USADOS; ResultadoTexto(ctx, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))); }
FUNC(FDateValue)
{
    NO_USADOS;
    if (EsNulo(argv[0])) { sqlite3_result_null(ctx); return; }
    bool ok;
    QDateTime d = Fecha(argv[0], &ok);
    if (!ok) { sqlite3_result_error(ctx, "datatype mismatch: No coinciden los tipos", -1); return; }
    ResultadoTexto(ctx, d.date().toString(QStringLiteral("yyyy-MM-dd")));
}
FUNC(FDateSerial)
{
    NO_USADOS;
    int y = int(Numero(argv[0])), m = int(Numero(argv[1])), d = int(Numero(argv[2]));
    QDate f(y, 1, 1);
    f = f.addMonths(m - 1).addDays(d - 1);
    ResultadoTexto(ctx, f.toString(QStringLiteral("yyyy-MM-dd")));
}
FUNC(FInStr)
{
    int ini = 1, a = 0;
    if (argc >= 3) { ini = int(Numero(argv[0])); a = 1; }
    if (EsNulo(argv[a]) || EsNulo(argv[a + 1])) { sqlite3_result_null(ctx); return; }
    QString s = Texto(argv[a]), b = Texto(argv[a + 1]);
    if (ini > s.size() + 1) { sqlite3_result_int(ctx, 0); return; }
    if (b.isEmpty()) { sqlite3_result_int(ctx, ini); return; }
    int i = int(s.indexOf(b, std::max(ini, 1) - 1, Qt::CaseInsensitive));
    sqlite3_result_int(ctx, i + 1);
}
FUNC(FSpace) { NO_USADOS; ResultadoTexto(ctx, QString(std::max(0, int(Numero(argv[0]))), ' ')); }
FUNC(FIsNull) { NO_USADOS; sqlite3_result_int(ctx, EsNulo(argv[0]) ? -1 : 0); }
FUNC(FAbs) { NO_USADOS; if (EsNulo(argv[0])) { sqlite3_result_null(ctx); return; } ResultadoNumero(ctx, std::fabs(Numero(argv[0]))); }
FUNC(FChr) { NO_USADOS; ResultadoTexto(ctx, QString(QChar(char16_t(int(Numero(argv[0])))))); }
FUNC(FAsc) { NO_USADOS; QString s = Texto(argv[0]); if (s.isEmpty()) sqlite3_result_error(ctx, "Argumento no válido", -1); else sqlite3_result_int(ctx, s[0].unicode()); }
FUNC(FIsNumeric) { NO_USADOS; bool ok; Numero(argv[0], &ok); sqlite3_result_int(ctx, ok ? -1 : 0); }

// An operand of the engine's arithmetic (/, \, Mod): a number, a text that is one (read as the
// engine reads a number's text: "2,5" is 2.5), a Null, or anything else, which the engine refuses.
struct Operando {
    enum Clase { Numero, Nulo, NoNumero } clase = Nulo;
    bool entero = false;   // a whole number: i
    sqlite3_int64 i = 0;
    double d = 0;
};
// A text SQLite does not read whole as a number, read as the engine reads a number's text: never
// by its leading digits ("2,5x" is not 2). Apart from the reading of numbers, the usual case.
[[gnu::noinline]] Operando::Clase OperandoDeTexto(sqlite3_value* v, double& d)
{
    return sqlite3_value_type(v) == SQLITE_TEXT && LeeNumero(Texto(v), d) ? Operando::Numero : Operando::NoNumero;
}
[[gnu::always_inline]] inline Operando LeeOperando(sqlite3_value* v)
{
    Operando o;
    switch (sqlite3_value_numeric_type(v)) {
    case SQLITE_NULL: return o;
    case SQLITE_INTEGER:
        o.clase = Operando::Numero;
        o.entero = true;
        o.i = sqlite3_value_int64(v);
        o.d = double(o.i);
        return o;
    case SQLITE_FLOAT:
        o.clase = Operando::Numero;
        o.d = sqlite3_value_double(v);
        return o;
    default: o.clase = OperandoDeTexto(v, o.d); return o;
    }
}

// A fault of the engine's arithmetic, wherever it stands (a value written, a WHERE, a query
// read): the statement is refused, nothing written, and no figure is made without the row. The
// message is 'marca' followed by the column written (the third argument; none in a read):
// jet_cero: a division by zero (ErrorBD 11), jet_tipos: an operand that is not a number (13).
void FallaAritmetica(sqlite3_context* ctx, int argc, sqlite3_value** argv, const char* marca)
{
    QByteArray m(marca);
    if (argc >= 3) m += QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(argv[2])), sqlite3_value_bytes(argv[2]));
    sqlite3_result_error(ctx, m.constData(), int(m.size()));
    sqlite3_result_error_code(ctx, SQLITE_CONSTRAINT);
}

// A division by zero is refused as FallaAritmetica says. While the checks of the values written
// are off (to measure what they cost) one in a value written gives Null, as SQLite's own does.
void DivisionPorCero(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc >= 3 && !RangosVigilados()) sqlite3_result_null(ctx);
    else FallaAritmetica(ctx, argc, argv, "jet_cero:");
}

// The two operands of a division; false when its result is already given: Null with a Null
// operand (whatever the other), else the refusal of an operand that is not a number.
[[gnu::always_inline]] inline bool LeeOperandos(sqlite3_context* ctx, int argc, sqlite3_value** argv, Operando& a, Operando& b)
{
    a = LeeOperando(argv[0]);
    b = LeeOperando(argv[1]);
    if (a.clase == Operando::Nulo || b.clase == Operando::Nulo) {
        sqlite3_result_null(ctx);
        return false;
    }
    if (a.clase == Operando::NoNumero || b.clase == Operando::NoNumero) {
        FallaAritmetica(ctx, argc, argv, "jet_tipos:");
        return false;
    }
    return true;
}

// jet_div(a, b [, columna]): the engine's a / b, wherever it stands: a fraction whatever its
// operands' types (SQLite's 7 / 2 is 3), a whole number kept whole when both are and it divides
// exactly. Null with a Null operand; refused as LeeOperandos and DivisionPorCero say.
void FCociente(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    Operando a, b;
    if (!LeeOperandos(ctx, argc, argv, a, b)) return;
    if (b.d == 0) {
        DivisionPorCero(ctx, argc, argv);
        return;
    }
    if (a.entero && b.entero && !(b.i == -1 && a.i == std::numeric_limits<sqlite3_int64>::min()) && a.i % b.i == 0) {
        sqlite3_result_int64(ctx, a.i / b.i);
        return;
    }
    sqlite3_result_double(ctx, a.d / b.d);
}

// An operand of \ or Mod as the engine takes it: rounded half to even to a whole number first.
// False when it is beyond a whole number's range.
bool Entero(const Operando& o, sqlite3_int64& r)
{
    if (o.entero) {
        r = o.i;
        return true;
    }
    const double d = std::nearbyint(o.d);   // half to even
    if (!std::isfinite(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) return false;
    r = sqlite3_int64(d);
    return true;
}

// jet_idiv(a, b [, columna]) and jet_mod(a, b [, columna]): the engine's a \ b and a Mod b, of the
// operands rounded half to even; the quotient truncated, the remainder with the sign of a. Null
// with a Null operand; refused as LeeOperandos and DivisionPorCero say; an operand beyond a whole
// number's range is an overflow.
void DivisionEntera(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool resto)
{
    Operando oa, ob;
    if (!LeeOperandos(ctx, argc, argv, oa, ob)) return;
    sqlite3_int64 a = 0, b = 0;
    if (!Entero(oa, a) || !Entero(ob, b)) {
        Desborda(ctx);
        return;
    }
    if (b == 0) {
        DivisionPorCero(ctx, argc, argv);
        return;
    }
    if (b == -1) {   // the one quotient beyond the range (the least number over -1)
        if (resto) sqlite3_result_int64(ctx, 0);
        else if (a == std::numeric_limits<sqlite3_int64>::min()) Desborda(ctx);
        else sqlite3_result_int64(ctx, -a);
        return;
    }
    sqlite3_result_int64(ctx, resto ? a % b : a / b);
}
FUNC(FDivEntera) { DivisionEntera(ctx, argc, argv, false); }
FUNC(FMod) { DivisionEntera(ctx, argc, argv, true); }

// jet_si(c): whether IIf takes its first branch (a number not zero, a text read as one). The one
// rule of IIf: the translation writes every IIf(c, a, b) as CASE WHEN jet_si(c) THEN a ELSE b END.
FUNC(FSi) { NO_USADOS; bool ok; const double c = Numero(argv[0], &ok); sqlite3_result_int(ctx, ok && c != 0 ? 1 : 0); }

// jet_rango(valor, codigo, columna): the value an action query writes into a column, as the
// column stores it (the codes of RangoDeTipo): a number goes through NumeroDeColumna, the rule of
// the record sets as well, and is refused naming the column when the column cannot hold it. A
// text is checked by the number the column will
// store it as; any other text is left to the column's type check. A column whose type sets no
// range (a text column, code 0, or one without a type) refuses only a number not finite and keeps
// every value's type.
void FRango(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    const auto clase = ClaseTipo(sqlite3_value_int(argv[1]));
    const bool conRango = clase == ClaseTipo::Byte || clase == ClaseTipo::Short || clase == ClaseTipo::Long ||
                          clase == ClaseTipo::Contador || clase == ClaseTipo::Single || clase == ClaseTipo::Currency;
    if (!conRango) {
        // the column keeps the value as it comes (a double's text as the number it reads as):
        // only an infinity is refused
        const int tipo = clase == ClaseTipo::Double ? sqlite3_value_numeric_type(v) : sqlite3_value_type(v);
        if (tipo != SQLITE_FLOAT || std::isfinite(sqlite3_value_double(v))) {
            sqlite3_result_value(ctx, v);
            return;
        }
    } else {
        const int tipo = sqlite3_value_numeric_type(v);
        if (tipo != SQLITE_INTEGER && tipo != SQLITE_FLOAT) {
            sqlite3_result_value(ctx, v);
            return;
        }
        double d = tipo == SQLITE_INTEGER ? double(sqlite3_value_int64(v)) : sqlite3_value_double(v);
        if (NumeroDeColumna(clase, d)) {
            const bool entero = clase == ClaseTipo::Byte || clase == ClaseTipo::Short || clase == ClaseTipo::Long ||
                                clase == ClaseTipo::Contador;
            if (entero) sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(d));
            else sqlite3_result_double(ctx, d);
            return;
        }
    }
    const QByteArray m = QByteArrayLiteral("jet_rango:") +
                         QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(argv[2])), sqlite3_value_bytes(argv[2]));
    sqlite3_result_error(ctx, m.constData(), int(m.size()));
    sqlite3_result_error_code(ctx, SQLITE_CONSTRAINT);
}

// First / Last aggregates
struct Agregado { sqlite3_value* v; bool hay; };
void PasoFirst(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* a = static_cast<Agregado*>(sqlite3_aggregate_context(ctx, sizeof(Agregado)));
    if (a && !a->hay) { a->v = sqlite3_value_dup(argv[0]); a->hay = true; }
}
void PasoLast(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* a = static_cast<Agregado*>(sqlite3_aggregate_context(ctx, sizeof(Agregado)));
    if (!a) return;
    if (a->hay) sqlite3_value_free(a->v);
    a->v = sqlite3_value_dup(argv[0]);
    a->hay = true;
}
void FinAgregado(sqlite3_context* ctx)
{
    auto* a = static_cast<Agregado*>(sqlite3_aggregate_context(ctx, 0));
    if (a && a->hay) {
        sqlite3_result_value(ctx, a->v);
        sqlite3_value_free(a->v);
    } else sqlite3_result_null(ctx);
}

struct DefFunc { const char* nombre; int args; void (*f)(sqlite3_context*, int, sqlite3_value**); };

}   // namespace

int ComparaJet(const char* va, int na, const char* vb, int nb)
{
    const auto* a = reinterpret_cast<const unsigned char*>(va);
    const auto* b = reinterpret_cast<const unsigned char*>(vb);
    const auto* fa = a + na;
    const auto* fb = b + nb;
    const unsigned char* asc = T().ascii;
    int secundaria = 0;
    while (a < fa && b < fb) {
        unsigned ca = *a, cb = *b;
        if (ca < 0x80 && cb < 0x80) {
            ++a; ++b;
            if (ca == cb) continue;
            ca = asc[ca]; cb = asc[cb];
            if (ca == cb) continue;
            return ca < cb ? -1 : 1;   // both weights are 2*c: same order
        }
        unsigned pa, sa, pb, sb;
        Pesos(Decodifica(a, fa), pa, sa);
        Pesos(Decodifica(b, fb), pb, sb);
        if (ca < 0x80) { pa = asc[ca] * 2u; sa = 0; }
        if (cb < 0x80) { pb = asc[cb] * 2u; sb = 0; }
        if (pa != pb) return pa < pb ? -1 : 1;
        if (!secundaria && sa != sb) secundaria = sa < sb ? -1 : 1;
    }
    if (a < fa) return 1;
    if (b < fb) return -1;
    return secundaria;
}

bool CoincideLike(const QString& texto, const QString& patron)
{
    QByteArray p = patron.toUtf8(), t = texto.toUtf8();
    std::unique_ptr<Patron> pt(Compila(reinterpret_cast<const unsigned char*>(p.constData()),
                                       reinterpret_cast<const unsigned char*>(p.constData()) + p.size()));
    return CasaPatron(*pt, reinterpret_cast<const unsigned char*>(t.constData()),
                      reinterpret_cast<const unsigned char*>(t.constData()) + t.size());
}

void RegistraSemantica(sqlite3* db)
{
    T();
    sqlite3_create_collation_v2(db, "JET", SQLITE_UTF8, nullptr, Colacion, nullptr);
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "like", 2, det, nullptr, FuncLike, nullptr, nullptr, nullptr);
    static const DefFunc funcs[] = {
        {"jet_si", 1, FSi}, {"jet_nz", 1, FNz}, {"jet_nz", 2, FNz}, {"jet_val", 1, FVal},
        {"jet_format", 1, FFormat}, {"jet_format", 2, FFormat}, {"jet_mid", 2, FMid}, {"jet_mid", 3, FMid},
        {"jet_left", 2, FLeft}, {"jet_right", 2, FRight}, {"jet_len", 1, FLen}, {"jet_trim", 1, FTrim},
        {"jet_ltrim", 1, FLTrim}, {"jet_rtrim", 1, FRTrim}, {"jet_ucase", 1, FUCase}, {"jet_lcase", 1, FLCase},
        {"jet_cint", 1, FCInt}, {"jet_clng", 1, FCLng}, {"jet_cbyte", 1, FCByte}, {"jet_csng", 1, FCSng},
        {"jet_cdbl", 1, FCDbl}, {"jet_ccur", 1, FCCur}, {"jet_cstr", 1, FCStr}, {"jet_int", 1, FInt},
        {"jet_fix", 1, FFix}, {"jet_year", 1, FYear}, {"jet_month", 1, FMonth}, {"jet_day", 1, FDay},
        {"jet_datevalue", 1, FDateValue}, {"jet_cdate", 1, FDateValue}, {"jet_dateserial", 3, FDateSerial},
        {"jet_str", 1, FStr}, {"jet_instr", 2, FInStr}, {"jet_instr", 3, FInStr}, {"jet_space", 1, FSpace},
        {"jet_round", 1, FRound}, {"jet_round", 2, FRound}, {"jet_sgn", 1, FSgn}, {"jet_isnull", 1, FIsNull},
        {"jet_abs", 1, FAbs}, {"jet_chr", 1, FChr}, {"jet_asc", 1, FAsc}, {"jet_isnumeric", 1, FIsNumeric},
    };
    for (const auto& f : funcs) sqlite3_create_function_v2(db, f.nombre, f.args, det, nullptr, f.f, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_now", 0, SQLITE_UTF8, nullptr, FNow, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_date", 0, SQLITE_UTF8, nullptr, FDate, nullptr, nullptr, nullptr);
    // not deterministic: a constant is checked at each row written, never when none is
    sqlite3_create_function_v2(db, "jet_rango", 3, SQLITE_UTF8, nullptr, FRango, nullptr, nullptr, nullptr);
    // the divisions: those read deterministic; those of a value written not, so that a constant
    // divided by zero is refused at each row written, never when none is
    for (int args : {2, 3}) {
        const int flags = args == 2 ? det : SQLITE_UTF8;
        sqlite3_create_function_v2(db, "jet_div", args, flags, nullptr, FCociente, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(db, "jet_idiv", args, flags, nullptr, FDivEntera, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(db, "jet_mod", args, flags, nullptr, FMod, nullptr, nullptr, nullptr);
    }
    sqlite3_create_function_v2(db, "jet_first", 1, SQLITE_UTF8, nullptr, nullptr, PasoFirst, FinAgregado, nullptr);
    sqlite3_create_function_v2(db, "jet_last", 1, SQLITE_UTF8, nullptr, nullptr, PasoLast, FinAgregado, nullptr);
}

}
