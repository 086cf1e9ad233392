#include "DialectoSQL.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QTime>

#include <vector>

#include "ErrorBD.h"

// The program writes its SQL in the dialect of its original desktop engine; SQLite reads
// something close but different. Everything here works on tokens so that the inside of a
// string literal is never touched.

namespace DialectoSQL {
namespace {

enum class TK {
    Palabra,    // bare ASCII word: keyword, name or function
    Nombre,     // identifier that must be quoted (bracketed, digit first, non-ASCII, reserved)
    Cadena,     // string literal, already in SQLite form ('...')
    Numero,
    Op,         // operator or punctuation
    Compuesto,  // text produced by a rewrite; behaves as one operand
};

struct Tok {
    TK k = TK::Op;
    QString t;       // text as it will be written
    QString nombre;  // identifiers: the bare name (non-ASCII letters upper-cased)
    bool sp = false; // blank before it
    bool asignacion = false;  // the '=' of an UPDATE ... SET target
    bool escrito = false;     // a '/', '\' or Mod in a value a statement writes (MarcaEscrito)...
    QString columna;          // ... into this column

    QString up() const { return k == TK::Palabra ? t.toUpper() : QString(); }
    bool es(const char* palabra) const { return k == TK::Palabra && t.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0; }
    bool op(const char* o) const { return k == TK::Op && t == QLatin1String(o); }
    bool esNombre() const { return k == TK::Palabra || k == TK::Nombre; }
};

using Toks = std::vector<Tok>;

[[noreturn]] void Falla(const QString& motivo, const QString& texto)
{
    throw ErrorBD(NumErrorBD::ErrorSintaxis,
                  QStringLiteral("Error de sintaxis en la instrucción SQL (%1): '%2'.").arg(motivo, texto.trimmed()));
}

QString Citado(const QString& nombre)
{
    QString n = nombre;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString CadenaSQL(const QString& s)
{
    QString n = s;
    n.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + n + QLatin1Char('\'');
}

bool EsAscii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 127) return false;
    return true;
}

// A name as the engine sees it: names with non-ASCII letters are compared regardless of case,
// so they are kept upper-cased everywhere (SQLite folds only ASCII letters).
QString NombreNormal(const QString& n) { return EsAscii(n) ? n : n.toUpper(); }

Tok NombreTok(const QString& nombre, bool sp)
{
    Tok t;
    t.k = TK::Nombre;
    t.nombre = NombreNormal(nombre);
    t.t = Citado(t.nombre);
    t.sp = sp;
    return t;
}

bool CaracterDeNombre(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.category() == QChar::Letter_Other;
}

// #m/d/yyyy#, #m/d/yy#, #yyyy-mm-dd#, with an optional time (h:mm[:ss] [AM|PM]).
QString FechaLiteral(const QString& dentro, const QString& texto)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(?:(\d{1,4})([/-])(\d{1,2})\2(\d{1,4}))?\s*(?:(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*([AaPp][Mm])?)?\s*$)"));
    const auto m = re.match(dentro);
    if (!m.hasMatch() || dentro.trimmed().isEmpty()) Falla(QStringLiteral("fecha no válida #%1#").arg(dentro), texto);
    QDate fecha(1899, 12, 30);
    const bool hayFecha = !m.captured(1).isEmpty();
    if (hayFecha) {
        int a, mes, d;
        if (m.captured(1).size() == 4) {  // yyyy-mm-dd
            a = m.captured(1).toInt();
            mes = m.captured(3).toInt();
            d = m.captured(4).toInt();
        } else {                           // m/d/yyyy, as the engine reads a date literal
            mes = m.captured(1).toInt();
            d = m.captured(3).toInt();
            a = m.captured(4).toInt();
            if (m.captured(4).size() <= 2) a += a < 30 ? 2000 : 1900;
        }
        fecha = QDate(a, mes, d);
        if (!fecha.isValid() && m.captured(1).size() <= 2) fecha = QDate(a, d, mes);  // d/m when m/d cannot be
        if (!fecha.isValid()) Falla(QStringLiteral("fecha no válida #%1#").arg(dentro), texto);
    }
    const bool hayHora = !m.captured(5).isEmpty();
    if (!hayHora) return CadenaSQL(fecha.toString(QStringLiteral("yyyy-MM-dd")));
    int h = m.captured(5).toInt();
    const QString ampm = m.captured(8).toUpper();
    if (!ampm.isEmpty()) {
        if (h < 1 || h > 12) Falla(QStringLiteral("hora no válida #%1#").arg(dentro), texto);
        if (ampm == QLatin1String("PM") && h != 12) h += 12;
        if (ampm == QLatin1String("AM") && h == 12) h = 0;
    }
    const QTime hora(h, m.captured(6).toInt(), m.captured(7).toInt());
    if (!hora.isValid()) Falla(QStringLiteral("hora no válida #%1#").arg(dentro), texto);
    return CadenaSQL(fecha.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + hora.toString(QStringLiteral("HH:mm:ss")));
}

Toks Tokeniza(const QString& s)
{
    Toks v;
    const int n = s.size();
    int i = 0;
    bool sp = false;
    auto pon = [&](TK k, const QString& t) {
        Tok tok;
        tok.k = k;
        tok.t = t;
        tok.sp = sp;
        if (k == TK::Palabra) tok.nombre = t;
        v.push_back(tok);
        sp = false;
    };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            sp = true;
            ++i;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString dentro;
            int j = i + 1;
            bool cerrada = false;
            while (j < n) {
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        dentro += c;
                        j += 2;
                        continue;
                    }
                    cerrada = true;
                    break;
                }
                dentro += s[j++];
            }
            if (!cerrada) Falla(QStringLiteral("cadena sin cerrar"), s);
            pon(TK::Cadena, CadenaSQL(dentro));
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('[') || c == QLatin1Char('`')) {
            const QChar fin = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('`');
            const int j = s.indexOf(fin, i + 1);
            if (j < 0) Falla(QStringLiteral("nombre entre corchetes sin cerrar"), s);
            const QString nombre = s.mid(i + 1, j - i - 1);
            if (nombre.trimmed().isEmpty()) Falla(QStringLiteral("nombre vacío"), s);
            v.push_back(NombreTok(nombre, sp));
            sp = false;
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('#')) {
            const int j = s.indexOf(QLatin1Char('#'), i + 1);
            if (j < 0) Falla(QStringLiteral("fecha sin cerrar"), s);
            pon(TK::Cadena, FechaLiteral(s.mid(i + 1, j - i - 1), s));
            i = j + 1;
            continue;
        }
        if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit() &&
                            (v.empty() || !(v.back().esNombre() || v.back().op(")"))))) {
            int j = i;
            while (j < n && CaracterDeNombre(s[j])) ++j;
            QString run = s.mid(i, j - i);
            static const QRegularExpression entero(QStringLiteral("^[0-9]*$"));
            static const QRegularExpression conExp(QStringLiteral("^[0-9]+[eE][0-9]+$"));
            static const QRegularExpression expAbierto(QStringLiteral("^[0-9]+[eE]$"));
            if (entero.match(run).hasMatch()) {
                // digits [. digits] [e [+-] digits]
                if (j < n && s[j] == QLatin1Char('.')) {
                    int k = j + 1;
                    while (k < n && s[k].isDigit()) ++k;
                    j = k;
                }
                if (j < n && (s[j] == QLatin1Char('e') || s[j] == QLatin1Char('E'))) {
                    int k = j + 1;
                    if (k < n && (s[k] == QLatin1Char('+') || s[k] == QLatin1Char('-'))) ++k;
                    if (k < n && s[k].isDigit()) {
                        while (k < n && s[k].isDigit()) ++k;
                        j = k;
                    }
                }
                if (j < n && CaracterDeNombre(s[j])) Falla(QStringLiteral("número mal formado"), s);
                pon(TK::Numero, s.mid(i, j - i));
                i = j;
                continue;
            }
            if (conExp.match(run).hasMatch()) {
                pon(TK::Numero, run);
                i = j;
                continue;
            }
            if (expAbierto.match(run).hasMatch() && j + 1 < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')) &&
                s[j + 1].isDigit()) {
                int k = j + 1;
                while (k < n && s[k].isDigit()) ++k;
                pon(TK::Numero, s.mid(i, k - i));
                i = k;
                continue;
            }
            // A name that begins with a digit (0VERSION, 1MATERIAS_ACTIVAS).
            v.push_back(NombreTok(run, sp));
            sp = false;
            i = j;
            continue;
        }
        if (CaracterDeNombre(c)) {
            int j = i;
            while (j < n && CaracterDeNombre(s[j])) ++j;
            const QString run = s.mid(i, j - i);
            if (EsAscii(run))
                pon(TK::Palabra, run);
            else {
                v.push_back(NombreTok(run, sp));
                sp = false;
            }
            i = j;
            continue;
        }
        static const QStringList dobles = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                           QStringLiteral("!="), QStringLiteral("||")};
        const QString dos = s.mid(i, 2);
        if (dobles.contains(dos)) {
            pon(TK::Op, dos);
            i += 2;
            continue;
        }
        static const QString simples = QStringLiteral("=<>+-*/\\&(),.;^%!?");
        if (simples.contains(c)) {
            pon(TK::Op, QString(c));
            ++i;
            continue;
        }
        Falla(QStringLiteral("carácter no válido '%1'").arg(c), s);
    }
    return v;
}

// Writes tokens back as text, one blank where the source had blanks. A blank is forced where
// two tokens would otherwise read as a comment ("--", "/*") or run together as one word.
QString Texto(const Toks& v, size_t b, size_t e)
{
    QString r;
    for (size_t i = b; i < e; ++i) {
        const Tok& t = v[i];
        bool blanco = i > b && t.sp;
        if (i > b && !blanco) {
            const Tok& a = v[i - 1];
            const QChar fin = a.t.isEmpty() ? QChar() : a.t.back(), ini = t.t.isEmpty() ? QChar() : t.t.front();
            if ((fin == QLatin1Char('-') && ini == QLatin1Char('-')) || (fin == QLatin1Char('/') && ini == QLatin1Char('*')) ||
                (fin == QLatin1Char('*') && ini == QLatin1Char('/')))
                blanco = true;
            const bool aPalabra = a.k == TK::Palabra || a.k == TK::Numero || a.k == TK::Compuesto;
            const bool tPalabra = t.k == TK::Palabra || t.k == TK::Numero || t.k == TK::Compuesto;
            if (aPalabra && tPalabra) blanco = true;
        }
        if (blanco) r += QLatin1Char(' ');
        r += t.t;
    }
    return r;
}
QString Texto(const Toks& v) { return Texto(v, 0, v.size()); }

Toks Sub(const Toks& v, size_t b, size_t e) { return Toks(v.begin() + b, v.begin() + e); }

Tok Palabra(const QString& t, bool sp = true)
{
    Tok k;
    k.k = TK::Palabra;
    k.t = t;
    k.nombre = t;
    k.sp = sp;
    return k;
}
Tok Compuesto(const QString& t, bool sp)
{
    Tok k;
    k.k = TK::Compuesto;
    k.t = t;
    k.sp = sp;
    return k;
}

// ----- names and words -----

// Words SQLite reserves (or reads specially) that the engine's dialect uses as plain names
// (a scratch table called TEMP, a column called ROWS...). Quoted when used as a name.
const QSet<QString>& ReservadasSQLite()
{
    static const QSet<QString> s = {
        "ABORT", "ACTION", "AFTER", "ALWAYS", "ANALYZE", "ATTACH", "AUTOINCREMENT", "BEFORE", "BEGIN", "CASCADE",
        "CAST", "COMMIT", "CONFLICT", "CROSS", "CURRENT", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP",
        "DEFERRABLE", "DEFERRED", "DETACH", "DO", "EACH", "EXCEPT", "EXCLUDE", "EXCLUSIVE", "EXPLAIN", "FAIL",
        "FILTER", "FIRST", "FOLLOWING", "FULL", "GENERATED", "GLOB", "GROUPS", "IGNORE", "IMMEDIATE",
        "INDEXED", "INITIALLY", "INSTEAD", "INTERSECT", "ISNULL", "LAST", "MATCH", "MATERIALIZED",
        "NATURAL", "NO", "NOTHING", "NOTNULL", "NULLS", "OF", "OTHERS", "OVER", "PARTITION", "PLAN",
        "PRAGMA", "PRECEDING", "QUERY", "RAISE", "RANGE", "RECURSIVE", "REGEXP", "REINDEX", "RELEASE", "RENAME",
        "REPLACE", "RESTRICT", "RETURNING", "ROLLBACK", "ROW", "ROWS", "SAVEPOINT", "TEMP", "TEMPORARY", "TIES",
        "TRANSACTION", "TRIGGER", "UNBOUNDED", "USING", "VACUUM", "VIEW", "VIRTUAL", "WINDOW", "WITHOUT"};
    return s;
}

// Functions of the dialect, by their name in the dialect (upper case) -> name registered by
// the connection. Count, Sum, Avg, Min, Max and Abs are SQLite's own and stay.
const QSet<QString>& FuncionesJet()
{
    static const QSet<QString> s = {
        "IIF", "NZ", "VAL", "FORMAT", "MID", "LEFT", "RIGHT", "LEN", "TRIM", "LTRIM", "RTRIM", "UCASE", "LCASE",
        "CINT", "CLNG", "CSNG", "CDBL", "CSTR", "CDATE", "CBOOL", "CCUR", "CBYTE", "INT", "FIX", "YEAR", "MONTH",
        "DAY", "HOUR", "MINUTE", "SECOND", "WEEKDAY", "NOW", "DATE", "TIME", "DATEVALUE", "TIMEVALUE",
        "DATESERIAL", "DATEADD", "DATEDIFF", "DATEPART", "STR", "INSTR", "SPACE", "STRING", "ROUND", "SGN",
        "ISNULL", "ISNUMERIC", "ISDATE", "ASC", "CHR", "STRCOMP", "SQR", "FIRST", "LAST", "STDEV", "VAR"};
    return s;
}

bool SigueParentesis(const Toks& v, size_t i) { return i + 1 < v.size() && v[i + 1].op("("); }
bool TrasPunto(const Toks& v, size_t i) { return i > 0 && v[i - 1].op("."); }

void ReescribePalabras(Toks& v)
{
    for (size_t i = 0; i < v.size(); ++i) {
        Tok& t = v[i];
        if (t.k != TK::Palabra) continue;
        const QString u = t.up();
        if (!TrasPunto(v, i) && SigueParentesis(v, i) && FuncionesJet().contains(u)) {
            // ASC is also an ordering word; it is a function only when called.
            t.t = QStringLiteral("jet_") + u.toLower();
            t.k = TK::Palabra;
            continue;
        }
        if (!TrasPunto(v, i) && (u == QLatin1String("TRUE") || u == QLatin1String("FALSE")) && !SigueParentesis(v, i)) {
            t.k = TK::Numero;
            t.t = u == QLatin1String("TRUE") ? QStringLiteral("-1") : QStringLiteral("0");
            continue;
        }
        if (ReservadasSQLite().contains(u) && !SigueParentesis(v, i)) {
            const bool sp = t.sp;
            t = NombreTok(t.t, sp);
        }
    }
}

// ----- operators -----

bool EsComparacion(const Tok& t)
{
    return t.k == TK::Op && (t.t == QLatin1String("=") || t.t == QLatin1String("<>") || t.t == QLatin1String("<") ||
                             t.t == QLatin1String(">") || t.t == QLatin1String("<=") || t.t == QLatin1String(">=") ||
                             t.t == QLatin1String("!="));
}

bool EsPalabraClave(const Tok& t)
{
    static const QSet<QString> s = {
        "AND", "OR", "NOT", "XOR", "EQV", "IMP", "LIKE", "IS", "IN", "BETWEEN", "AS", "FROM", "WHERE", "SELECT",
        "ON", "SET", "GROUP", "ORDER", "BY", "HAVING", "THEN", "ELSE", "WHEN", "END", "CASE", "ASC", "DESC",
        "INTO", "VALUES", "UNION", "ALL", "JOIN", "INNER", "LEFT", "RIGHT", "OUTER", "ESCAPE", "DISTINCT",
        "DISTINCTROW", "TOP", "UPDATE", "DELETE", "INSERT", "COLLATE", "EXISTS", "MOD", "PERCENT", "LIMIT"};
    return t.k == TK::Palabra && s.contains(t.up());
}

// An operand ends before this token (it does not end at arithmetic operators).
bool LimiteConcat(const Tok& t)
{
    return EsComparacion(t) || EsPalabraClave(t) || t.op(",") || t.op(";") || t.op("&");
}

// Token that ends an operand: a value, a name or a closing parenthesis.
bool CierraOperando(const Tok& t)
{
    return t.k == TK::Palabra ? !EsPalabraClave(t) || t.es("NULL") : t.k != TK::Op || t.op(")");
}

enum class Nivel { Concat, Modulo, DivEntera, Cociente };

bool EsLimite(const Toks& v, size_t i, size_t inicio, Nivel nivel)
{
    const Tok& t = v[i];
    if (LimiteConcat(t)) return true;
    if (nivel == Nivel::Concat) return false;
    if (t.es("MOD") || t.op("\\") || t.op("||")) return true;
    if (nivel == Nivel::Cociente && (t.op("*") || t.op("/"))) return true;  // a / b * c is (a / b) * c
    if (t.op("+") || t.op("-"))  // binary + and - bind less than Mod and \ .
        return i > inicio && CierraOperando(v[i - 1]);
    return false;
}

size_t InicioOperando(const Toks& v, size_t op, Nivel nivel)
{
    size_t j = op;
    int prof = 0;
    while (j > 0) {
        const Tok& t = v[j - 1];
        if (t.op(")"))
            ++prof;
        else if (t.op("(")) {
            if (prof == 0) break;
            --prof;
        } else if (prof == 0) {
            if (LimiteConcat(t)) break;
            if (nivel != Nivel::Concat && (t.es("MOD") || t.op("\\") || t.op("||"))) break;
            if (nivel != Nivel::Concat && (t.op("+") || t.op("-")) && j >= 2 && CierraOperando(v[j - 2])) break;
        }
        --j;
    }
    return j;
}

size_t FinOperando(const Toks& v, size_t desde, Nivel nivel)
{
    size_t k = desde;
    int prof = 0;
    while (k < v.size()) {
        const Tok& t = v[k];
        if (t.op("("))
            ++prof;
        else if (t.op(")")) {
            if (prof == 0) break;
            --prof;
        } else if (prof == 0 && EsLimite(v, k, desde, nivel))
            break;
        ++k;
    }
    return k;
}

bool EsLiteral(const Toks& v, size_t b, size_t e)
{
    return e == b + 1 && (v[b].k == TK::Cadena || v[b].k == TK::Numero);
}

QString Operando(const Toks& v, size_t b, size_t e)
{
    const QString t = Texto(v, b, e);
    bool simple = true;  // a name, or table.name
    for (size_t i = b; i < e && simple; ++i)
        simple = (i - b) % 2 == 0 ? v[i].esNombre() || v[i].k == TK::Compuesto || e == b + 1 : v[i].op(".");
    if (!simple && v[b].op("(") && v[e - 1].op(")")) {
        // already one parenthesised group?
        int prof = 0;
        simple = true;
        for (size_t i = b; i < e - 1 && simple; ++i) {
            if (v[i].op("(")) ++prof;
            if (v[i].op(")")) --prof;
            if (prof == 0) simple = false;
        }
    }
    return simple ? t : QLatin1Char('(') + t + QLatin1Char(')');
}

// Index of the first token at depth 0 from 'desde' that satisfies f, or v.size().
template <class F>
size_t BuscaNivel0(const Toks& v, size_t desde, F f, size_t hasta = SIZE_MAX)
{
    int prof = 0;
    hasta = std::min(hasta, v.size());
    for (size_t i = desde; i < hasta; ++i) {
        if (v[i].op("(")) {
            ++prof;
            continue;
        }
        if (v[i].op(")")) {
            --prof;
            continue;
        }
        if (prof == 0 && f(v[i])) return i;
    }
    return v.size();
}

// Splits [b, e) at commas of depth 0.
std::vector<std::pair<size_t, size_t>> PartesComa(const Toks& v, size_t b, size_t e)
{
    std::vector<std::pair<size_t, size_t>> r;
    size_t ini = b;
    while (true) {
        const size_t c = BuscaNivel0(v, ini, [](const Tok& t) { return t.op(","); }, e);
        const size_t fin = std::min(c, e);
        r.push_back({ini, fin});
        if (fin >= e) break;
        ini = fin + 1;
    }
    return r;
}

// Index of the ')' that closes the '(' at 'abre', or v.size().
size_t Cierre(const Toks& v, size_t abre)
{
    int prof = 0;
    for (size_t i = abre; i < v.size(); ++i) {
        if (v[i].op("(")) ++prof;
        else if (v[i].op(")") && --prof == 0) return i;
    }
    return v.size();
}

void ReescribeCocientes(Toks& v, const QString& texto);
void ReescribeDivisiones(Toks& v, const QString& texto);
void ReescribeConcat(Toks& v, const QString& texto);

// The tokens [b, e) of an operand with the operators inside it rewritten: a group in parentheses
// that an operator takes in whole as its operand is rewritten before it becomes text.
Toks Reescrito(const Toks& v, size_t b, size_t e, const QString& texto)
{
    Toks o = Sub(v, b, e);
    ReescribeCocientes(o, texto);
    ReescribeDivisiones(o, texto);
    ReescribeConcat(o, texto);
    return o;
}
QString TextoReescrito(const Toks& v, size_t b, size_t e, const QString& texto) { return Texto(Reescrito(v, b, e, texto)); }

// The engine's division 'funcion' of a and b (jet_div, jet_idiv, jet_mod): with the column as
// a third argument when the value divided is written, so that the refusal of a division by zero
// or by a text names the column; elsewhere (a WHERE, a query read) it names none.
QString Division(const char* funcion, const QString& a, const QString& b, const Tok& op)
{
    const QString f = QLatin1String(funcion);
    if (!op.escrito) return QStringLiteral("%1(%2, %3)").arg(f, a.trimmed(), b.trimmed());
    return QStringLiteral("%1(%2, %3, %4)").arg(f, a.trimmed(), b.trimmed(), CadenaSQL(op.columna));
}

// a / b, wherever it stands: jet_div(a, b), the engine's division (a fraction whatever the
// operands' types). '/' binds as '*' does, from the left: the left operand takes in a '*' before
// it, the right one ends at the next.
void ReescribeCocientes(Toks& v, const QString& texto)
{
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].op("/")) continue;
        const size_t s = InicioOperando(v, i, Nivel::Cociente);
        const size_t e = FinOperando(v, i + 1, Nivel::Cociente);
        if (s == i || e == i + 1) Falla(QStringLiteral("falta un operando de /"), texto);
        const Tok c = Compuesto(Division("jet_div", TextoReescrito(v, s, i, texto), TextoReescrito(v, i + 1, e, texto), v[i]), v[s].sp);
        v.erase(v.begin() + s, v.begin() + e);
        v.insert(v.begin() + s, c);
        i = s;
    }
}

// Marks the divisions ('/', '\', Mod) of a value written into column 'columna', tokens [b, e). A
// query inside the value gives it by its columns; its FROM, WHERE... only choose the rows and
// divide as a query read does.
void MarcaEscrito(Toks& v, size_t b, size_t e, const QString& columna)
{
    struct Nivel {
        bool base;      // the value around this parenthesis is written
        bool escrito;   // the tokens here are
    };
    std::vector<Nivel> pila{{true, true}};
    for (size_t i = b; i < e && i < v.size(); ++i) {
        Tok& t = v[i];
        if (t.op("(")) {
            pila.push_back({pila.back().escrito, pila.back().escrito});
        } else if (t.op(")")) {
            if (pila.size() > 1) pila.pop_back();
        } else if (t.es("SELECT")) {
            pila.back().escrito = pila.back().base;
        } else if (t.es("FROM")) {
            pila.back().escrito = false;
        } else if (pila.back().escrito && (t.op("/") || t.op("\\") || t.es("MOD"))) {
            t.escrito = true;
            t.columna = columna;
        }
    }
}

// The name a SELECT's column [b, e) gets: its alias, else the column it reads; empty for an
// expression.
QString NombreDeColumna(const Toks& v, size_t b, size_t e)
{
    if (e >= b + 2 && v[e - 2].es("AS") && v[e - 1].esNombre()) return v[e - 1].nombre;
    if (e == b + 1 && v[b].esNombre()) return v[b].nombre;
    if (e == b + 3 && v[b].esNombre() && v[b + 1].op(".") && v[b + 2].esNombre()) return v[b + 2].nombre;
    return {};
}

// Marks the divisions of the values the query [b, e) gives as rows written into a table, those of
// each SELECT of a UNION. The column of the n-th value: 'columnas'[n] when there is a column list,
// else the name the query gives it, else 'porPosicion'[n], else its own text.
void MarcaColumnas(Toks& v, size_t b, size_t e, const QStringList& columnas, const QStringList& porPosicion)
{
    e = std::min(e, v.size());
    size_t i = b;
    while (i < e) {
        if (v[i].op("(")) {
            const size_t cierre = std::min(Cierre(v, i), e);
            // a SELECT of its own in parentheses (a part of a UNION); any other group is not a value
            if (i + 1 < e && v[i + 1].es("SELECT") && (i == b || v[i - 1].es("UNION") || v[i - 1].es("ALL")))
                MarcaColumnas(v, i + 1, cierre, columnas, porPosicion);
            i = cierre + 1;
            continue;
        }
        if (!v[i].es("SELECT")) {
            ++i;
            continue;
        }
        size_t ini = i + 1;
        while (ini < e && (v[ini].es("DISTINCT") || v[ini].es("ALL") || v[ini].es("DISTINCTROW"))) ++ini;
        if (ini < e && v[ini].es("TOP")) {
            ini += 2;
            if (ini < e && v[ini].es("PERCENT")) ++ini;
        }
        const auto finLista = [](const Tok& t) {
            return t.es("FROM") || t.es("INTO") || t.es("WHERE") || t.es("GROUP") || t.es("HAVING") || t.es("ORDER") ||
                   t.es("UNION");
        };
        const size_t fin = std::min(BuscaNivel0(v, ini, finLista, e), e);
        if (ini >= fin) {
            i = fin;
            continue;
        }
        int n = 0;
        for (auto [pb, pe] : PartesComa(v, ini, fin)) {
            QString columna = n < columnas.size() ? columnas[n] : NombreDeColumna(v, pb, pe);
            if (columna.isEmpty() && n < porPosicion.size()) columna = porPosicion[n];
            if (columna.isEmpty()) columna = Texto(v, pb, pe).trimmed();
            MarcaEscrito(v, pb, pe, columna);
            ++n;
        }
        i = fin;
    }
}

// a \ b and a Mod b: jet_idiv(a, b) and jet_mod(a, b), of the operands rounded half to even as
// the engine rounds them.
void ReescribeDivisiones(Toks& v, const QString& texto)
{
    for (Nivel nivel : {Nivel::DivEntera, Nivel::Modulo}) {
        for (size_t i = 0; i < v.size(); ++i) {
            const bool es = nivel == Nivel::DivEntera ? v[i].op("\\") : v[i].es("MOD");
            if (!es) continue;
            const size_t s = InicioOperando(v, i, nivel);
            const size_t e = FinOperando(v, i + 1, nivel);
            if (s == i || e == i + 1) Falla(QStringLiteral("falta un operando"), texto);
            const QString r = Division(nivel == Nivel::DivEntera ? "jet_idiv" : "jet_mod", TextoReescrito(v, s, i, texto),
                                       TextoReescrito(v, i + 1, e, texto), v[i]);
            const Tok c = Compuesto(r, v[s].sp);
            v.erase(v.begin() + s, v.begin() + e);
            v.insert(v.begin() + s, c);
            i = s;
        }
    }
}

// IIf(c, a, b) -> (CASE WHEN jet_si(c) THEN (a) ELSE (b) END): the branch not taken is not
// worked out (a division by zero in it refuses nothing). jet_si reads the condition as IIf does.
void ReescribeIIf(Toks& v)
{
    const auto op = [](const char* t, bool sp) {
        Tok k;
        k.k = TK::Op;
        k.t = QLatin1String(t);
        k.sp = sp;
        return k;
    };
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i].k != TK::Palabra || v[i].t != QLatin1String("jet_iif") || !SigueParentesis(v, i)) continue;
        const size_t cierre = Cierre(v, i + 1);
        if (cierre >= v.size()) continue;
        const auto partes = PartesComa(v, i + 2, cierre);
        if (partes.size() != 3) continue;   // SQLite names the wrong number of arguments
        Toks r;
        r.push_back(op("(", v[i].sp));
        r.push_back(Palabra(QStringLiteral("CASE"), false));
        r.push_back(Palabra(QStringLiteral("WHEN")));
        r.push_back(Palabra(QStringLiteral("jet_si")));
        const char* antes[] = {nullptr, "THEN", "ELSE"};   // the word before each argument
        for (size_t p = 0; p < 3; ++p) {
            if (antes[p]) r.push_back(Palabra(QLatin1String(antes[p])));
            r.push_back(op("(", p > 0));
            r.insert(r.end(), v.begin() + partes[p].first, v.begin() + partes[p].second);
            if (partes[p].second > partes[p].first) r[r.size() - (partes[p].second - partes[p].first)].sp = false;
            r.push_back(op(")", false));
        }
        r.push_back(Palabra(QStringLiteral("END")));
        r.push_back(op(")", false));
        v.erase(v.begin() + i, v.begin() + cierre + 1);
        v.insert(v.begin() + i, r.begin(), r.end());
    }
}

// A & B & C: a Null operand counts as an empty text; the result is Null only when every operand is.
void ReescribeConcat(Toks& v, const QString& texto)
{
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].op("&")) continue;
        const size_t s = InicioOperando(v, i, Nivel::Concat);
        if (s == i) Falla(QStringLiteral("falta un operando de &"), texto);
        std::vector<std::pair<size_t, size_t>> ops{{s, i}};
        size_t k = i;
        while (k < v.size() && v[k].op("&")) {
            const size_t e = FinOperando(v, k + 1, Nivel::Concat);
            if (e == k + 1) Falla(QStringLiteral("falta un operando de &"), texto);
            ops.push_back({k + 1, e});
            k = e;
        }
        bool algunLiteral = false;
        QStringList partes, todos;
        for (auto [b, e] : ops) {
            const Toks o = Reescrito(v, b, e, texto);
            if (EsLiteral(o, 0, o.size())) {
                algunLiteral = true;
                partes << Texto(o);
            } else {
                partes << QStringLiteral("IFNULL(%1,'')").arg(Operando(o, 0, o.size()));
                todos << Operando(o, 0, o.size());
            }
        }
        QString r = partes.join(QStringLiteral(" || "));
        if (!algunLiteral)
            r = QStringLiteral("CASE WHEN COALESCE(%1) IS NULL THEN NULL ELSE %2 END").arg(todos.join(QStringLiteral(", ")), r);
        const Tok c = Compuesto(QLatin1Char('(') + r + QLatin1Char(')'), v[s].sp);
        v.erase(v.begin() + s, v.begin() + k);
        v.insert(v.begin() + s, c);
        i = s;
    }
}

// 'text' + x: the engine joins texts with + as well (a Null operand makes the result Null).
void ReescribeMasDeCadenas(Toks& v)
{
    static const QRegularExpression numero(QStringLiteral(R"(^'\s*[-+]?[0-9]+([.,][0-9]*)?\s*'$)"));
    auto cadena = [&](size_t i) { return v[i].k == TK::Cadena && !numero.match(v[i].t).hasMatch(); };
    for (size_t i = 1; i + 1 < v.size(); ++i) {
        if (!v[i].op("+")) continue;
        if (!CierraOperando(v[i - 1])) continue;  // unary
        if (cadena(i - 1) || cadena(i + 1)) v[i].t = QStringLiteral("||");
    }
}

// x = Null / x <> Null read as IS NULL / IS NOT NULL (never the '=' of an assignment).
void ReescribeNull(Toks& v)
{
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        Tok& t = v[i];
        if (t.asignacion || !(t.op("=") || t.op("<>") || t.op("!="))) continue;
        const bool nullDetras = v[i + 1].es("NULL");
        const bool nullDelante = i > 0 && v[i - 1].es("NULL") && !(i >= 2 && (EsComparacion(v[i - 2]) || v[i - 2].es("IS")));
        if (!nullDetras && !nullDelante) continue;
        const bool igual = t.op("=");
        t = Palabra(QStringLiteral("IS"));
        if (!igual) {
            v.insert(v.begin() + i + 1, Palabra(QStringLiteral("NOT")));
            ++i;
        }
        if (nullDetras) {
            v[i + 1].t = QStringLiteral("NULL");
            v[i + 1].sp = true;
        }
    }
}

// DISTINCTROW is dropped; SELECT TOP n becomes LIMIT n at the end of that SELECT.
void ReescribeTop(Toks& v, const QString& texto)
{
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i].es("DISTINCTROW")) {
            v.erase(v.begin() + i);
            --i;
        }
    }
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].es("SELECT")) continue;
        size_t j = i + 1;
        if (j < v.size() && (v[j].es("DISTINCT") || v[j].es("ALL"))) ++j;
        if (j >= v.size() || !v[j].es("TOP")) continue;
        if (j + 1 >= v.size() || v[j + 1].k != TK::Numero) Falla(QStringLiteral("TOP sin número"), texto);
        const QString n = v[j + 1].t;
        size_t quitar = 2;
        if (j + 2 < v.size() && v[j + 2].es("PERCENT")) Falla(QStringLiteral("TOP ... PERCENT no admitido"), texto);
        v.erase(v.begin() + j, v.begin() + j + quitar);
        // the end of this SELECT: the parenthesis that closes it, or the end of the text
        size_t k = j;
        int prof = 0;
        for (; k < v.size(); ++k) {
            if (v[k].op("("))
                ++prof;
            else if (v[k].op(")")) {
                if (prof == 0) break;
                --prof;
            }
        }
        v.insert(v.begin() + k, Palabra(QStringLiteral("LIMIT")));
        v.insert(v.begin() + k + 1, Tok{TK::Numero, n, QString(), true, false, false, QString()});
    }
}

void CompruebaIn(const Toks& v, const QString& texto)
{
    for (size_t i = 0; i + 1 < v.size(); ++i)
        if (v[i].es("IN") && v[i + 1].k == TK::Cadena)
            Falla(QStringLiteral("IN con otra base de datos no admitido"), texto);
}

// Every rewrite of expressions, in order of precedence. The divisions of a value written are
// marked before (MarcaEscrito).
void ReescribeExpresion(Toks& v, const QString& texto)
{
    ReescribePalabras(v);
    ReescribeIIf(v);
    ReescribeTop(v, texto);
    ReescribeNull(v);
    ReescribeMasDeCadenas(v);
    ReescribeCocientes(v, texto);
    ReescribeDivisiones(v, texto);
    ReescribeConcat(v, texto);
}

QString ExpresionTexto(Toks v, const QString& texto)
{
    ReescribeExpresion(v, texto);
    return Texto(v);
}

// ----- statements -----

void CompruebaParentesis(const Toks& v, const QString& texto)
{
    int prof = 0;
    for (const Tok& t : v) {
        if (t.op("(")) ++prof;
        if (t.op(")") && --prof < 0) Falla(QStringLiteral("paréntesis sin abrir"), texto);
    }
    if (prof != 0) Falla(QStringLiteral("paréntesis sin cerrar"), texto);
}

struct Tipo {
    QString canonico;
    int largo = 0;       // TEXT(n)
    bool texto = false;  // gets COLLATE JET
    bool numerico = false;
    bool contador = false;
};

Tipo AnalizaTipo(const QString& nombre, const QStringList& args)
{
    static const QSet<QString> texto = {"TEXT", "VARCHAR", "CHAR", "CHARACTER", "STRING", "ALPHANUMERIC", "NCHAR", "NVARCHAR"};
    static const QSet<QString> memo = {"MEMO", "LONGTEXT", "NOTE", "LONGCHAR", "NTEXT"};
    static const QHash<QString, QString> numericos = {
        {"BYTE", "BYTE"},         {"TINYINT", "BYTE"},      {"INTEGER1", "BYTE"},     {"SHORT", "SHORT"},
        {"SMALLINT", "SHORT"},    {"INTEGER2", "SHORT"},    {"LONG", "LONG"},         {"INT", "LONG"},
        {"INTEGER", "LONG"},      {"INTEGER4", "LONG"},     {"SINGLE", "SINGLE"},     {"REAL", "SINGLE"},
        {"FLOAT4", "SINGLE"},     {"IEEESINGLE", "SINGLE"}, {"DOUBLE", "DOUBLE"},     {"FLOAT", "DOUBLE"},
        {"FLOAT8", "DOUBLE"},     {"NUMBER", "DOUBLE"},     {"NUMERIC", "DOUBLE"},    {"DECIMAL", "DOUBLE"},
        {"IEEEDOUBLE", "DOUBLE"}, {"CURRENCY", "CURRENCY"}, {"MONEY", "CURRENCY"},    {"YESNO", "YESNO"},
        {"BIT", "YESNO"},         {"LOGICAL", "YESNO"},     {"LOGICAL1", "YESNO"},    {"BOOLEAN", "YESNO"},
        {"COUNTER", "COUNTER"},   {"AUTOINCREMENT", "COUNTER"}, {"IDENTITY", "COUNTER"}};
    static const QSet<QString> fechas = {"DATETIME", "DATE", "TIME", "TIMESTAMP"};
    static const QSet<QString> binarios = {"LONGBINARY", "OLEOBJECT", "BINARY", "IMAGE", "GENERAL", "VARBINARY", "BLOB"};
    const QString u = nombre.toUpper();
    Tipo t;
    if (texto.contains(u)) {
        t.largo = 255;
        if (!args.isEmpty()) {
            bool ok = false;
            t.largo = args.first().toInt(&ok);
            if (!ok || t.largo <= 0 || args.size() > 1) return Tipo{};
        }
        t.canonico = QStringLiteral("TEXT(%1)").arg(t.largo);
        t.texto = true;
    } else if (memo.contains(u)) {
        t.canonico = QStringLiteral("LONGTEXT");
        t.texto = true;
    } else if (numericos.contains(u)) {
        t.canonico = numericos.value(u);
        t.numerico = true;
        t.contador = t.canonico == QLatin1String("COUNTER");
    } else if (fechas.contains(u)) {
        t.canonico = QStringLiteral("DATETIME");
    } else if (binarios.contains(u)) {
        t.canonico = QStringLiteral("LONGBINARY");
    }
    return t;
}

struct Columna {
    QString sql;       // column definition for SQLite
    QString nombre;    // bare name
    bool contador = false;
};

bool EsPalabraDeRestriccion(const Tok& t)
{
    static const QSet<QString> s = {"NOT", "NULL", "PRIMARY", "UNIQUE", "CONSTRAINT", "DEFAULT", "COLLATE", "REFERENCES", "CHECK"};
    return t.k == TK::Palabra && s.contains(t.up());
}

// "name type[(n)] [constraints...]" of CREATE TABLE or ALTER TABLE ADD COLUMN. 'enClave': the
// column belongs to the table's primary key declared apart (CONSTRAINT x PRIMARY KEY (a, b)).
Columna DefineColumna(Toks v, const QString& texto, bool enClave = false)
{
    if (v.empty() || !v[0].esNombre()) Falla(QStringLiteral("definición de columna no válida"), texto);
    Columna c;
    Tok nombreTok = v[0];
    if (nombreTok.k == TK::Palabra && ReservadasSQLite().contains(nombreTok.up())) nombreTok = NombreTok(nombreTok.t, false);
    c.nombre = nombreTok.nombre;
    size_t i = 1;
    Tipo tipo;
    if (i < v.size() && v[i].k == TK::Palabra && !EsPalabraDeRestriccion(v[i])) {
        const QString nombreTipo = v[i].t;
        ++i;
        if (i < v.size() && (v[i].es("PRECISION") || v[i].es("VARYING"))) ++i;  // DOUBLE PRECISION, CHARACTER VARYING
        QStringList args;
        if (i < v.size() && v[i].op("(")) {
            size_t j = i + 1;
            QString arg;
            for (; j < v.size() && !v[j].op(")"); ++j) {
                if (v[j].op(",")) {
                    args << arg;
                    arg.clear();
                } else
                    arg += v[j].t;
            }
            if (j >= v.size()) Falla(QStringLiteral("tipo sin cerrar"), texto);
            args << arg;
            i = j + 1;
        }
        const QString u = nombreTipo.toUpper();
        if (u == QLatin1String("COUNTER") || u == QLatin1String("AUTOINCREMENT") || u == QLatin1String("DECIMAL") ||
            u == QLatin1String("NUMERIC"))
            args.clear();  // seed and increment, or precision and scale: not kept
        tipo = AnalizaTipo(nombreTipo, args);
        if (tipo.canonico.isEmpty()) Falla(QStringLiteral("tipo de datos desconocido %1").arg(nombreTipo), texto);
    }
    Toks resto = Sub(v, i, v.size());
    bool conCollate = false;
    bool conDefault = false;
    for (size_t k = 0; k < resto.size(); ++k) {
        if (resto[k].es("WITH") && k + 1 < resto.size() && (resto[k + 1].es("COMPRESSION") || resto[k + 1].es("COMP"))) {
            resto.erase(resto.begin() + k, resto.begin() + k + 2);
            --k;
            continue;
        }
        if (tipo.contador && resto[k].es("NOT") && k + 1 < resto.size() && resto[k + 1].es("NULL")) {
            // the counter is filled after the row is written
            resto.erase(resto.begin() + k, resto.begin() + k + 2);
            --k;
            continue;
        }
        if (resto[k].es("COLLATE")) conCollate = true;
        if (resto[k].es("DEFAULT")) conDefault = true;
        if (resto[k].es("PRIMARY")) enClave = true;
    }
    ReescribeExpresion(resto, texto);
    QString sql = nombreTok.t;
    if (!tipo.canonico.isEmpty()) sql += QLatin1Char(' ') + tipo.canonico;
    if ((tipo.texto || tipo.canonico.isEmpty()) && !conCollate) sql += QStringLiteral(" COLLATE JET");
    const QString r = Texto(resto);
    if (!r.isEmpty()) sql += QLatin1Char(' ') + r;
    // A yes/no column is never Null in the engine: a new row holds No.
    if (tipo.canonico == QLatin1String("YESNO") && !conDefault) sql += QStringLiteral(" DEFAULT 0");
    if (tipo.texto && tipo.largo > 0)
        sql += QStringLiteral(" CONSTRAINT %1 CHECK (length(%2) <= %3)")
                   .arg(Citado(QStringLiteral("jet_len_") + c.nombre), Citado(c.nombre))
                   .arg(tipo.largo);
    // A number column holds numbers or Null. The test names the two types it refuses: SQLite
    // checks a list of two constants by comparison, but builds a lookup table for a longer
    // list at every row written, which made each insert several times slower.
    if (tipo.numerico)
        sql += QStringLiteral(" CONSTRAINT %1 CHECK (typeof(%2) NOT IN ('text','blob'))")
                   .arg(Citado(QStringLiteral("jet_num_") + c.nombre), Citado(c.nombre));
    // The engine refuses a Null in any column of the primary key (SQLite only in an INTEGER
    // one). A counter is filled after the row is written, so it is left out.
    if (enClave && !tipo.contador)
        sql += QStringLiteral(" CONSTRAINT %1 CHECK (%2 IS NOT NULL)")
                   .arg(Citado(QStringLiteral("jet_pk_") + c.nombre), Citado(c.nombre));
    c.sql = sql;
    c.contador = tipo.contador;
    return c;
}

QString DisparadorContador(const QString& tabla, const QString& col)
{
    const QString t = Citado(tabla), c = Citado(col);
    return QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN NEW.%3 IS NULL BEGIN UPDATE %2 SET %3 = "
                          "(SELECT IFNULL(MAX(%3),0)+1 FROM %2) WHERE rowid = NEW.rowid; END")
        .arg(Citado(QStringLiteral("jet_cnt_%1_%2").arg(tabla, col)), t, c);
}

Tok NombreTabla(const Toks& v, size_t i, const QString& texto)
{
    if (i >= v.size() || !v[i].esNombre()) Falla(QStringLiteral("falta el nombre de la tabla"), texto);
    Tok t = v[i];
    if (t.k == TK::Palabra && ReservadasSQLite().contains(t.up())) t = NombreTok(t.t, t.sp);
    return t;
}

QString NombreIndice(const QString& tabla, const QString& indice) { return Citado(tabla + QLatin1Char('_') + indice); }

Sentencia CreaTabla(Toks v, const QString& texto)
{
    // CREATE TABLE [IF NOT EXISTS] name ( elements )
    const bool siNoExiste = v.size() > 5 && v[2].es("IF") && v[3].es("NOT") && v[4].es("EXISTS");
    if (siNoExiste) v.erase(v.begin() + 2, v.begin() + 5);
    const Tok tabla = NombreTabla(v, 2, texto);
    if (v.size() < 5 || !v[3].op("(") || !v.back().op(")")) Falla(QStringLiteral("CREATE TABLE mal formado"), texto);
    Sentencia s;
    s.clase = Sentencia::Accion;
    const auto partes = PartesComa(v, 4, v.size() - 1);
    auto esRestriccion = [](const Tok& p) {
        return p.es("CONSTRAINT") || p.es("PRIMARY") || p.es("UNIQUE") || p.es("FOREIGN") || p.es("CHECK");
    };
    // Columns named by a primary key declared apart from them: "[CONSTRAINT x] PRIMARY KEY (a, b)".
    QStringList clave;
    for (auto [b, e] : partes) {
        if (b == e || !esRestriccion(v[b])) continue;
        size_t k = b;
        if (v[k].es("CONSTRAINT")) k += 2;
        if (k + 2 >= e || !v[k].es("PRIMARY") || !v[k + 1].es("KEY") || !v[k + 2].op("(")) continue;
        for (auto [cb, ce] : PartesComa(v, k + 3, e - 1))
            if (cb < ce && v[cb].esNombre()) clave << v[cb].nombre;
    }
    auto enClave = [&clave](const QString& nombre) {
        for (const QString& n : clave)
            if (n.compare(nombre, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    QStringList elementos;
    for (auto [b, e] : partes) {
        if (b == e) Falla(QStringLiteral("elemento vacío en CREATE TABLE"), texto);
        const Tok& p = v[b];
        if (esRestriccion(p)) {
            Toks r = Sub(v, b, e);
            ReescribeExpresion(r, texto);
            elementos << Texto(r);
            continue;
        }
        const Columna c = DefineColumna(Sub(v, b, e), texto, enClave(v[b].nombre));
        elementos << c.sql;
        if (c.contador) s.posteriores << DisparadorContador(tabla.nombre, c.nombre);
    }
    s.sql = QStringLiteral("CREATE TABLE %1%2 (%3)")
                .arg(siNoExiste ? QStringLiteral("IF NOT EXISTS ") : QString(), tabla.t, elementos.join(QStringLiteral(", ")));
    if (siNoExiste)
        for (QString& p : s.posteriores) p.replace(0, 14, QStringLiteral("CREATE TRIGGER IF NOT EXISTS"));
    return s;
}

// CREATE [UNIQUE] INDEX name ON table (columns) [WITH PRIMARY | DISALLOW NULL | IGNORE NULL]
Sentencia CreaIndice(const Toks& v, const QString& texto)
{
    size_t i = 1;
    const bool unico = v[i].es("UNIQUE");
    if (unico) ++i;
    ++i;  // INDEX
    if (i >= v.size() || !v[i].esNombre()) Falla(QStringLiteral("falta el nombre del índice"), texto);
    const Tok indice = v[i++];
    if (i >= v.size() || !v[i].es("ON")) Falla(QStringLiteral("falta ON en CREATE INDEX"), texto);
    const Tok tabla = NombreTabla(v, ++i, texto);
    ++i;
    const size_t con = BuscaNivel0(v, i, [](const Tok& t) { return t.es("WITH"); });
    bool primaria = false;
    for (size_t k = con; k < v.size(); ++k)
        if (v[k].es("PRIMARY")) primaria = true;
    Toks cols = Sub(v, i, con);
    ReescribeExpresion(cols, texto);
    Sentencia s;
    s.clase = Sentencia::Accion;
    s.sql = QStringLiteral("CREATE %1INDEX %2 ON %3 %4")
                .arg(unico || primaria ? QStringLiteral("UNIQUE ") : QString(), NombreIndice(tabla.nombre, indice.nombre), tabla.t,
                     Texto(cols));
    return s;
}

Sentencia AlteraTabla(const Toks& v, const QString& texto)
{
    const Tok tabla = NombreTabla(v, 2, texto);
    size_t i = 3;
    if (i >= v.size()) Falla(QStringLiteral("ALTER TABLE incompleto"), texto);
    Sentencia s;
    s.clase = Sentencia::Accion;
    QStringList sentencias;
    const QString cabeza = QStringLiteral("ALTER TABLE %1 ").arg(tabla.t);
    if (v[i].es("ADD")) {
        ++i;
        if (i < v.size() && (v[i].es("CONSTRAINT") || v[i].es("PRIMARY") || v[i].es("UNIQUE"))) {
            // A key added later becomes a unique index named after the constraint.
            QString nombre = QStringLiteral("PrimaryKey");
            if (v[i].es("CONSTRAINT")) {
                if (i + 1 >= v.size() || !v[i + 1].esNombre()) Falla(QStringLiteral("falta el nombre de la restricción"), texto);
                nombre = v[i + 1].nombre;
                i += 2;
            }
            if (i < v.size() && v[i].es("PRIMARY")) i += 2;  // PRIMARY KEY
            else if (i < v.size() && v[i].es("UNIQUE")) i += 1;
            else Falla(QStringLiteral("restricción no admitida"), texto);
            Toks cols = Sub(v, i, v.size());
            ReescribeExpresion(cols, texto);
            s.sql = QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 %3").arg(NombreIndice(tabla.nombre, nombre), tabla.t, Texto(cols));
            return s;
        }
        for (auto [b, e] : PartesComa(v, i, v.size())) {
            size_t bb = b;
            if (bb < e && v[bb].es("COLUMN")) ++bb;
            const Columna c = DefineColumna(Sub(v, bb, e), texto);
            sentencias << cabeza + QStringLiteral("ADD COLUMN ") + c.sql;
            if (c.contador) {
                s.posteriores << QStringLiteral("UPDATE %1 SET %2 = rowid").arg(Citado(tabla.nombre), Citado(c.nombre));
                s.posteriores << DisparadorContador(tabla.nombre, c.nombre);
            }
        }
    } else if (v[i].es("DROP")) {
        ++i;
        if (i < v.size() && v[i].es("CONSTRAINT")) {
            if (i + 1 >= v.size() || !v[i + 1].esNombre()) Falla(QStringLiteral("falta el nombre de la restricción"), texto);
            s.sql = QStringLiteral("DROP INDEX %1").arg(NombreIndice(tabla.nombre, v[i + 1].nombre));
            return s;
        }
        for (auto [b, e] : PartesComa(v, i, v.size())) {
            size_t bb = b;
            if (bb < e && v[bb].es("COLUMN")) ++bb;
            if (e != bb + 1) Falla(QStringLiteral("DROP COLUMN mal formado"), texto);
            Toks col = Sub(v, bb, e);
            ReescribePalabras(col);
            col[0].sp = false;
            sentencias << cabeza + QStringLiteral("DROP COLUMN ") + Texto(col);
        }
    } else {
        Falla(QStringLiteral("ALTER TABLE solo admite ADD y DROP"), texto);
    }
    s.sql = sentencias.takeFirst();
    // Further columns in the same statement run as statements of their own, before the triggers.
    s.posteriores = sentencias + s.posteriores;
    return s;
}

// ----- the checks of the numbers written -----

// The column named among a table's columns (its check 0 when it is not there).
ColumnaVigilada Vigilada(const QList<ColumnaVigilada>& columnas, const QString& nombre)
{
    const QString n = NombreNormal(nombre);
    for (const ColumnaVigilada& c : columnas)
        if (NombreNormal(c.nombre).compare(n, Qt::CaseInsensitive) == 0) return c;
    return {nombre, 0};
}

// The SQLite expression 'valor' as written into column 'c'.
QString ValorVigilado(const QString& valor, const ColumnaVigilada& c)
{
    if (c.rango == 0) return valor;
    // one substitution: a '%1' inside the value's own text stays as it is
    return QStringLiteral("jet_rango(%1, %2, %3)").arg(valor, QString::number(c.rango), CadenaSQL(c.nombre));
}

bool AlgunaVigilada(const QList<ColumnaVigilada>& columnas)
{
    for (const ColumnaVigilada& c : columnas)
        if (c.rango != 0) return true;
    return false;
}

// "INSERT INTO t [(columns)] VALUES (...) | SELECT ..." in SQLite's text (tokens), with the
// values written into columns with a check going through jet_rango; empty when the statement
// writes into none.
QString InsercionVigiladaDe(const Toks& v, const QString& tabla, const Vigilancia& vigila)
{
    const QList<ColumnaVigilada> todas = vigila(tabla);
    if (!AlgunaVigilada(todas)) return {};
    size_t k = 3;
    QList<ColumnaVigilada> columnas = todas;
    if (k < v.size() && v[k].op("(") && !(k + 1 < v.size() && v[k + 1].es("SELECT"))) {
        const size_t cierre = Cierre(v, k);
        if (cierre >= v.size()) return {};
        columnas.clear();
        for (auto [b, e] : PartesComa(v, k + 1, cierre)) {
            if (e != b + 1 || !v[b].esNombre()) return {};
            columnas << Vigilada(todas, v[b].nombre);
        }
        k = cierre + 1;
    }
    if (!AlgunaVigilada(columnas) || k >= v.size()) return {};
    if (!v[k].es("VALUES"))
        return InsercionVigilada(tabla, columnas, Texto(v, k, v.size()).trimmed());
    QString sql = Texto(v, 0, k).trimmed() + QStringLiteral(" VALUES ");
    size_t i = k + 1;
    while (i < v.size() && v[i].op("(")) {
        const size_t cierre = Cierre(v, i);
        if (cierre >= v.size()) return {};
        QStringList valores;
        int n = 0;
        for (auto [b, e] : PartesComa(v, i + 1, cierre)) {
            const QString valor = Texto(v, b, e).trimmed();
            valores << (n < columnas.size() ? ValorVigilado(valor, columnas[n]) : valor);
            ++n;
        }
        sql += QLatin1Char('(') + valores.join(QStringLiteral(", ")) + QLatin1Char(')');
        i = cierre + 1;
        if (i < v.size() && v[i].op(",")) {
            sql += QStringLiteral(", ");
            ++i;
        } else {
            break;
        }
    }
    if (i < v.size()) sql += QLatin1Char(' ') + Texto(v, i, v.size()).trimmed();
    return sql;
}

// ----- UPDATE -----

struct TablaJoin {
    Toks ref;        // "name [AS alias]"
    QString nombre;  // bare name
    QString alias;
};

struct Join {
    std::vector<TablaJoin> tablas;
    std::vector<Toks> condiciones;
};

void LeeFuente(const Toks& v, size_t& i, size_t fin, Join& j, const QString& texto, bool soloInner);

void LeeTablaOGrupo(const Toks& v, size_t& i, size_t fin, Join& j, const QString& texto, bool soloInner)
{
    if (i < fin && v[i].op("(")) {
        ++i;
        LeeFuente(v, i, fin, j, texto, soloInner);
        if (i >= fin || !v[i].op(")")) Falla(QStringLiteral("paréntesis de JOIN mal formado"), texto);
        ++i;
        return;
    }
    TablaJoin t;
    const Tok n = NombreTabla(v, i, texto);
    t.nombre = n.nombre;
    t.ref.push_back(n);
    ++i;
    const bool conAs = i < fin && v[i].es("AS");
    if (conAs) ++i;
    if (i < fin && v[i].esNombre() && (conAs || !EsPalabraClave(v[i]))) {
        // SQLite's UPDATE needs the AS before an alias.
        t.alias = v[i].nombre;
        t.ref.push_back(Palabra(QStringLiteral("AS")));
        Tok a = v[i];
        a.sp = true;
        t.ref.push_back(a);
        ++i;
    }
    j.tablas.push_back(t);
}

void LeeFuente(const Toks& v, size_t& i, size_t fin, Join& j, const QString& texto, bool soloInner)
{
    LeeTablaOGrupo(v, i, fin, j, texto, soloInner);
    while (i < fin && (v[i].es("INNER") || v[i].es("LEFT") || v[i].es("RIGHT") || v[i].es("JOIN"))) {
        if (soloInner && !v[i].es("INNER") && !v[i].es("JOIN"))
            Falla(QStringLiteral("UPDATE con LEFT/RIGHT JOIN no admitido"), texto);
        if (!v[i].es("JOIN")) ++i;
        if (i < fin && v[i].es("OUTER")) ++i;
        if (i >= fin || !v[i].es("JOIN")) Falla(QStringLiteral("falta JOIN"), texto);
        ++i;
        LeeTablaOGrupo(v, i, fin, j, texto, soloInner);
        if (i >= fin || !v[i].es("ON")) Falla(QStringLiteral("falta ON"), texto);
        ++i;
        const size_t b = i;
        int prof = 0;
        for (; i < fin; ++i) {
            if (v[i].op("("))
                ++prof;
            else if (v[i].op(")")) {
                if (prof == 0) break;
                --prof;
            } else if (prof == 0 && (v[i].es("INNER") || v[i].es("LEFT") || v[i].es("RIGHT") || v[i].es("JOIN")))
                break;
        }
        if (i == b) Falla(QStringLiteral("condición de JOIN vacía"), texto);
        j.condiciones.push_back(Sub(v, b, i));
    }
}

Sentencia Actualiza(Toks v, const QString& texto, const Vigilancia& vigila)
{
    const size_t set = BuscaNivel0(v, 1, [](const Tok& t) { return t.es("SET"); });
    if (set >= v.size() || set == 1) Falla(QStringLiteral("UPDATE sin SET"), texto);
    const size_t where = BuscaNivel0(v, set + 1, [](const Tok& t) { return t.es("WHERE"); });

    // SET targets: qualifier dropped, their '=' is an assignment.
    QString calificador;
    std::vector<Toks> asignaciones;
    for (auto [b, e] : PartesComa(v, set + 1, where)) {
        if (e < b + 3) Falla(QStringLiteral("asignación no válida en SET"), texto);
        size_t k = b;
        if (k + 2 < e && v[k].esNombre() && v[k + 1].op(".") && v[k + 2].esNombre()) {
            if (calificador.isEmpty())
                calificador = v[k].nombre;
            else if (calificador.compare(v[k].nombre, Qt::CaseInsensitive) != 0)
                Falla(QStringLiteral("UPDATE de columnas de varias tablas no admitido"), texto);
            k += 2;
        }
        if (k + 1 >= e || !v[k].esNombre() || !v[k + 1].op("=")) Falla(QStringLiteral("asignación no válida en SET"), texto);
        Toks a = Sub(v, k, e);
        a[0].sp = true;
        a[1].asignacion = true;
        if (vigila) MarcaEscrito(a, 2, a.size(), a[0].nombre);
        ReescribeExpresion(a, texto);
        asignaciones.push_back(a);
    }
    // each value written into a column with a check goes through it
    auto asigna = [&](const QString& tabla) {
        QStringList sets;
        const QList<ColumnaVigilada> columnas = vigila ? vigila(tabla) : QList<ColumnaVigilada>();
        for (auto& a : asignaciones) {
            const QString valor = Texto(a, 2, a.size()).trimmed();
            const QString vigilado = ValorVigilado(valor, Vigilada(columnas, a[0].nombre));
            if (vigilado == valor)
                sets << Texto(a).trimmed();
            else
                sets << a[0].t + QStringLiteral(" = ") + vigilado;
        }
        return sets.join(QStringLiteral(", "));
    };
    Toks cond;
    if (where < v.size()) cond = Sub(v, where + 1, v.size());
    ReescribeExpresion(cond, texto);
    const QString condicion = Texto(cond).trimmed();

    const bool conJoin = BuscaNivel0(v, 1, [](const Tok& t) { return t.es("JOIN"); }, set) < set ||
                         (set > 1 && v[1].op("("));
    Sentencia s;
    s.clase = Sentencia::Accion;
    if (!conJoin) {
        Toks tabla = Sub(v, 1, set);
        ReescribePalabras(tabla);
        s.sql = QStringLiteral("UPDATE %1 SET %2").arg(Texto(tabla).trimmed(), asigna(NombreTabla(v, 1, texto).nombre));
        if (where < v.size()) s.sql += QStringLiteral(" WHERE ") + condicion;
        return s;
    }
    // UPDATE a INNER JOIN b ON c SET b.x = ... WHERE w  ->  UPDATE b SET x = ... FROM a WHERE (c) AND (w)
    Join j;
    size_t i = 1;
    LeeFuente(v, i, set, j, texto, true);
    if (i != set) Falla(QStringLiteral("tablas de UPDATE mal formadas"), texto);
    size_t destino = 0;
    if (!calificador.isEmpty()) {
        for (size_t k = 0; k < j.tablas.size(); ++k) {
            const TablaJoin& t = j.tablas[k];
            if (t.alias.compare(calificador, Qt::CaseInsensitive) == 0 ||
                (t.alias.isEmpty() && t.nombre.compare(calificador, Qt::CaseInsensitive) == 0)) {
                destino = k;
                break;
            }
        }
    }
    QStringList otras;
    for (size_t k = 0; k < j.tablas.size(); ++k) {
        if (k == destino) continue;
        Toks r = j.tablas[k].ref;
        r[0].sp = false;
        otras << Texto(r);
    }
    QStringList condiciones;
    for (Toks c : j.condiciones) {
        ReescribeExpresion(c, texto);
        condiciones << QLatin1Char('(') + Texto(c).trimmed() + QLatin1Char(')');
    }
    if (!condicion.isEmpty()) condiciones << QLatin1Char('(') + condicion + QLatin1Char(')');
    Toks ref = j.tablas[destino].ref;
    ref[0].sp = false;
    s.sql = QStringLiteral("UPDATE %1 SET %2 FROM %3").arg(Texto(ref), asigna(j.tablas[destino].nombre), otras.join(QStringLiteral(", ")));
    if (!condiciones.isEmpty()) s.sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    return s;
}

// DELETE [*|t.*|t] FROM ...
Sentencia Borra(Toks v, const QString& texto)
{
    const size_t from = BuscaNivel0(v, 1, [](const Tok& t) { return t.es("FROM"); });
    if (from >= v.size()) Falla(QStringLiteral("DELETE sin FROM"), texto);
    QString calificador;
    for (size_t k = 1; k < from; ++k)
        if (v[k].esNombre() && !v[k].es("DISTINCTROW")) {
            calificador = v[k].nombre;
            break;
        }
    const size_t where = BuscaNivel0(v, from + 1, [](const Tok& t) { return t.es("WHERE"); });
    const bool conJoin = BuscaNivel0(v, from + 1, [](const Tok& t) { return t.es("JOIN"); }, where) < where ||
                         (from + 1 < v.size() && v[from + 1].op("("));
    Sentencia s;
    s.clase = Sentencia::Accion;
    Toks resto = Sub(v, from + 1, v.size());
    ReescribeExpresion(resto, texto);
    if (!conJoin) {
        s.sql = QStringLiteral("DELETE FROM ") + Texto(resto).trimmed();
        return s;
    }
    // Rows of one table chosen through a join: delete them by rowid.
    Join j;
    size_t i = from + 1;
    LeeFuente(v, i, where, j, texto, false);
    const TablaJoin* destino = &j.tablas.front();
    for (const TablaJoin& t : j.tablas)
        if (!calificador.isEmpty() && (t.alias.compare(calificador, Qt::CaseInsensitive) == 0 ||
                                       t.nombre.compare(calificador, Qt::CaseInsensitive) == 0)) {
            destino = &t;
            break;
        }
    const QString clave = destino->alias.isEmpty() ? Citado(destino->nombre) : Citado(destino->alias);
    s.sql = QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT %2.rowid FROM %3)")
                .arg(Citado(destino->nombre), clave, Texto(resto).trimmed());
    return s;
}

// 'insercion': the SELECT of an INSERT ... SELECT without a column list, into a table of columns
// 'destino'. With 'vigilada' (the numbers written checked), the divisions in the values of a
// SELECT whose rows go into a table (that one, a SELECT ... INTO) name the column they write.
Sentencia Selecciona(Toks v, const QString& texto, bool insercion, bool vigilada, const QStringList& destino = {})
{
    Sentencia s;
    s.clase = Sentencia::Consulta;
    const size_t into = BuscaNivel0(v, 0, [](const Tok& t) { return t.es("INTO"); });
    if (into < v.size()) {
        const Tok destino = NombreTabla(v, into + 1, texto);
        if (into + 2 < v.size() && v[into + 2].es("IN")) Falla(QStringLiteral("INTO ... IN otra base de datos no admitido"), texto);
        s.clase = Sentencia::SelectInto;
        s.destino = destino.nombre;
        const bool sp = v[into].sp;
        v.erase(v.begin() + into, v.begin() + into + 2);
        if (into < v.size()) v[into].sp = v[into].sp || sp;
    }
    CompruebaIn(v, texto);
    if (vigilada && (insercion || s.clase == Sentencia::SelectInto)) MarcaColumnas(v, 0, v.size(), {}, destino);
    ReescribeExpresion(v, texto);
    s.sql = Texto(v).trimmed();
    return s;
}

// Marks the divisions of the values "INSERT INTO t [(columns)] VALUES (...) | SELECT ..." writes,
// each with the column it goes into.
void MarcaInsercion(Toks& v, const QString& tabla, const Vigilancia& vigila)
{
    QStringList columnas;
    size_t k = 3;
    if (k < v.size() && v[k].op("(") && !(k + 1 < v.size() && v[k + 1].es("SELECT"))) {
        const size_t cierre = Cierre(v, k);
        for (auto [b, e] : PartesComa(v, k + 1, std::min(cierre, v.size()))) columnas << (e > b ? v[e - 1].nombre : QString());
        k = cierre + 1;
    } else {
        for (const ColumnaVigilada& c : vigila(tabla)) columnas << c.nombre;
    }
    if (k >= v.size()) return;
    if (!v[k].es("VALUES")) {
        MarcaColumnas(v, k, v.size(), columnas, {});
        return;
    }
    for (size_t i = k + 1; i < v.size() && v[i].op("(");) {
        const size_t cierre = Cierre(v, i);
        int n = 0;
        for (auto [b, e] : PartesComa(v, i + 1, std::min(cierre, v.size()))) {
            MarcaEscrito(v, b, e, n < columnas.size() ? columnas[n] : QString());
            ++n;
        }
        i = cierre + 1;
        if (i < v.size() && v[i].op(",")) ++i;
    }
}

Sentencia Inserta(Toks v, const QString& texto, const Vigilancia& vigila)
{
    if (v.size() < 3 || !v[1].es("INTO")) Falla(QStringLiteral("INSERT sin INTO"), texto);
    const Tok destino = NombreTabla(v, 2, texto);
    size_t i = 3;
    if (i < v.size() && v[i].es("IN")) Falla(QStringLiteral("INSERT INTO ... IN otra base de datos no admitido"), texto);
    size_t sel = i;
    while (sel < v.size() && v[sel].op("(")) ++sel;
    if (sel < v.size() && v[sel].es("SELECT")) {
        Toks consulta = Sub(v, i, v.size());
        // INSERT INTO t (SELECT ...): the parentheses around the whole SELECT go
        auto envuelta = [](const Toks& c) {
            if (c.size() < 3 || !c.front().op("(") || !c.back().op(")")) return false;
            int prof = 0;
            for (size_t k = 0; k + 1 < c.size(); ++k) {
                if (c[k].op("(")) ++prof;
                if (c[k].op(")") && --prof == 0) return false;  // closes before the end
            }
            return true;
        };
        while (envuelta(consulta)) {
            consulta.erase(consulta.begin());
            consulta.pop_back();
        }
        QStringList columnas;
        if (vigila)
            for (const ColumnaVigilada& c : vigila(destino.nombre)) columnas << c.nombre;
        Sentencia s = Selecciona(consulta, texto, true, bool(vigila), columnas);
        if (s.clase != Sentencia::Consulta) Falla(QStringLiteral("INSERT ... SELECT ... INTO"), texto);
        s.clase = Sentencia::InsertSelect;
        s.destino = destino.nombre;
        return s;
    }
    CompruebaIn(v, texto);
    v[2] = destino;
    if (vigila) MarcaInsercion(v, destino.nombre, vigila);
    ReescribeExpresion(v, texto);
    Sentencia s;
    s.clase = Sentencia::Accion;
    if (vigila) s.sql = InsercionVigiladaDe(v, destino.nombre, vigila);
    if (s.sql.isEmpty()) s.sql = Texto(v).trimmed();
    return s;
}

Sentencia Elimina(Toks v, const QString& texto)
{
    Sentencia s;
    s.clase = Sentencia::Accion;
    if (v.size() >= 3 && v[1].es("INDEX")) {
        // DROP INDEX name ON table
        if (v.size() != 5 || !v[3].es("ON")) Falla(QStringLiteral("DROP INDEX mal formado"), texto);
        s.sql = QStringLiteral("DROP INDEX %1").arg(NombreIndice(NombreTabla(v, 4, texto).nombre, v[2].nombre));
        return s;
    }
    const bool siExiste = v.size() == 5 && v[2].es("IF") && v[3].es("EXISTS");
    if ((v.size() != 3 && !siExiste) || !v[1].es("TABLE")) Falla(QStringLiteral("DROP mal formado"), texto);
    s.sql = (siExiste ? QStringLiteral("DROP TABLE IF EXISTS ") : QStringLiteral("DROP TABLE ")) +
            NombreTabla(v, v.size() - 1, texto).t;
    return s;
}

}  // namespace

Sentencia Traduce(const QString& sqlDialecto, const Vigilancia& vigila)
{
    const QString& texto = sqlDialecto;
    Toks v = Tokeniza(texto);
    while (!v.empty() && v.back().op(";")) v.pop_back();
    if (v.empty()) Falla(QStringLiteral("instrucción vacía"), texto);
    for (const Tok& t : v)
        if (t.op(";")) Falla(QStringLiteral("caracteres tras el final de la instrucción"), texto);
    CompruebaParentesis(v, texto);
    v[0].sp = false;

    size_t p = 0;
    while (p < v.size() && v[p].op("(")) ++p;
    const Tok& primera = v[p < v.size() ? p : 0];
    if (primera.es("SELECT")) return Selecciona(v, texto, false, bool(vigila));
    if (p > 0) Falla(QStringLiteral("instrucción no reconocida"), texto);
    if (primera.es("INSERT")) return Inserta(v, texto, vigila);
    if (primera.es("UPDATE")) return Actualiza(v, texto, vigila);
    if (primera.es("DELETE")) return Borra(v, texto);
    if (primera.es("CREATE") && v.size() > 1) {
        if (v[1].es("TABLE")) return CreaTabla(v, texto);
        if (v[1].es("INDEX") || (v[1].es("UNIQUE") && v.size() > 2 && v[2].es("INDEX"))) return CreaIndice(v, texto);
    }
    if (primera.es("ALTER") && v.size() > 1 && v[1].es("TABLE")) return AlteraTabla(v, texto);
    if (primera.es("DROP")) return Elimina(v, texto);
    Falla(QStringLiteral("instrucción no reconocida"), texto);
}

QString InsercionVigilada(const QString& destino, const QList<ColumnaVigilada>& columnas, const QString& consulta)
{
    QStringList nombres;
    for (const ColumnaVigilada& c : columnas) nombres << Citado(c.nombre);
    const QString insercion = QStringLiteral("INSERT INTO %1 (%2) ").arg(Citado(destino), nombres.join(QLatin1Char(',')));
    if (!AlgunaVigilada(columnas)) return insercion + consulta;
    // the query's rows under names of their own, then each value checked on its way in (SQLite
    // reads a named query used once row by row, as if it were written in place)
    QStringList filas, valores;
    for (int i = 0; i < columnas.size(); ++i) {
        const QString f = QStringLiteral("jet_f%1").arg(i + 1);
        filas << f;
        valores << ValorVigilado(f, columnas[i]);
    }
    return QStringLiteral("WITH jet_filas(%1) AS (%2) ").arg(filas.join(QLatin1Char(',')), consulta) + insercion +
           QStringLiteral("SELECT %1 FROM jet_filas").arg(valores.join(QStringLiteral(", ")));
}

QString TraduceExpresion(const QString& expresion)
{
    Toks v = Tokeniza(expresion);
    CompruebaParentesis(v, expresion);
    if (!v.empty()) v[0].sp = false;
    return ExpresionTexto(v, expresion).trimmed();
}

QString TipoCanonico(const QString& tipo)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*([A-Za-z][A-Za-z0-9]*)\s*(?:\(\s*([^)]*)\))?\s*$)"));
    const auto m = re.match(tipo);
    if (!m.hasMatch()) return {};
    QStringList args;
    if (m.capturedLength(2) > 0 || m.capturedStart(2) >= 0) {
        for (const QString& a : m.captured(2).split(QLatin1Char(',')))
            if (!a.trimmed().isEmpty()) args << a.trimmed();
    }
    const QString u = m.captured(1).toUpper();
    if (u == QLatin1String("COUNTER") || u == QLatin1String("AUTOINCREMENT") || u == QLatin1String("DECIMAL") ||
        u == QLatin1String("NUMERIC"))
        args.clear();
    return AnalizaTipo(m.captured(1), args).canonico;
}

QStringList FuncionesDialecto()
{
    QStringList r;
    for (const QString& f : FuncionesJet()) r << QStringLiteral("jet_") + f.toLower();
    r.sort();
    return r;
}

}  // namespace DialectoSQL
