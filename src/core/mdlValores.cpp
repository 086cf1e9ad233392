/*
 * Converts variants, numbers, dates and texts into one another and writes values through masks.
 * Format is the main path: it swaps a named mask for its spelled-out form, then lets the mask
 * choose between the date route (ComoFecha, FormatoFecha) and the number route (ComoNumero,
 * FormatoNumerico, FormatoNumero). Number texts have two readers: ANumero and the masks need the
 * whole text to be a number, while Val takes the leading part it can read. The state they share is
 * mdlVariables::gSepDecimal, which sets the separators written; both ',' and '.' are understood
 * when reading.
 */
#include "core/mdlValores.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/mdlVariables.h"

namespace mdlValores {

namespace {

// The global is read at each call, so a change of separator shows in the next text written; while
// it is empty the comma serves.
QChar SepDecimal()
{
    const QString& s = mdlVariables::gSepDecimal;
    return s.isEmpty() ? QLatin1Char(',') : s.at(0);
}

// The grouping separator is the other one of ',' and '.'.
QChar SepMiles()
{
    return SepDecimal() == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
}

bool EsTexto(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::QString || t == QMetaType::QByteArray || t == QMetaType::QChar;
}

bool EsNumeroNativo(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool EsFecha(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::QDate || t == QMetaType::QDateTime;
}

// The value of a number text in the plain form the readers below leave ("-12.5", "3e-2"),
// correctly rounded as the general conversion gives it. A text without exponent is read
// directly (it can neither overflow nor underflow, and the general conversion is far slower
// for the thousands of numbers of a file being read).
double NumeroPlano(const QString& r, bool* ok)
{
    const qsizetype n = r.size();
    char buf[128];
    // A text too long for the buffer goes to the general conversion at the end, as does one with
    // an exponent.
    if (n > 0 && n < qsizetype(sizeof buf)) {
        bool simple = true;
        for (qsizetype i = 0; i < n && simple; ++i) {
            const char16_t c = r.at(i).unicode();
            simple = (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+';
            buf[i] = char(c);
        }
        if (simple) {
            // std::from_chars takes a leading '-' but not a '+', so the plus is stepped over.
            const char* p = buf[0] == '+' ? buf + 1 : buf;
            double d = 0;
            const auto [fin, ec] = std::from_chars(p, buf + n, d);
            if (ec == std::errc() && fin == buf + n) {
                if (ok) *ok = true;
                return d;
            }
        }
    }
    return r.toDouble(ok);
}

// A text that reads as a number: optional sign, digits with at most one decimal
// separator (',' or '.'), optional exponent; blanks around. Gives the text with '.'.
bool TextoNumerico(const QString& texto, QString* normal = nullptr)
{
    const QString s = texto.trimmed();
    int i = 0;
    const int n = s.size();
    QString r;
    r.reserve(n);
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        if (s[i] == QLatin1Char('-')) r += QLatin1Char('-');
        ++i;
    }
    int digitos = 0;
    bool separador = false;
    for (; i < n; ++i) {
        const QChar c = s[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            r += c;
            ++digitos;
        } else if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && !separador) {
            separador = true;
            r += QLatin1Char('.');
        } else {
            break;
        }
    }
    // A sign or separator alone is no number, but ",5" and "12," are, and leave here as ".5" and
    // "12.".
    if (digitos == 0) return false;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        r += QLatin1Char('e');
        ++i;
        if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) r += s[i++];
        int exp = 0;
        for (; i < n && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9'); ++i, ++exp) r += s[i];
        // An 'e' without digits after it refuses the whole text; Val, by contrast, drops such an
        // ending and keeps the number before it.
        if (exp == 0) return false;
    }
    // Leftover characters refuse the text. "1.234,5" fails here, because the loop stopped at its
    // second separator: grouped numbers are not read.
    if (i != n) return false;
    if (normal) *normal = r;
    return true;
}

double DeFecha(const QDateTime& dt)
{
    // Days since 30/12/1899 with the time as the fraction, as the program's date numbers are.
    static const QDate base(1899, 12, 30);
    const double dias = double(base.daysTo(dt.date()));
    const double fraccion = dt.time().isValid() ? dt.time().msecsSinceStartOfDay() / 86400000.0 : 0.0;
    // Before the base date the fraction is subtracted, so that the whole part still names the day:
    // 29/12/1899 06:00 gives -1.25, not -0.75. AFecha relies on this when it cuts the number
    // towards zero and takes the fraction without its sign.
    return dias + (dias < 0 ? -fraccion : fraccion);
}

QDateTime AFecha(double d)
{
    static const QDate base(1899, 12, 30);
    const double dias = std::trunc(d);
    const double fraccion = std::fabs(d - dias);
    const QDate f = base.addDays(static_cast<qint64>(dias));
    // The nearest millisecond is taken because a time such as 08:20 has no exact binary fraction,
    // and cutting could show it a millisecond early.
    const int ms = int(std::llround(fraccion * 86400000.0));
    return QDateTime(f, QTime(0, 0).addMSecs(ms));
}

// A date text in day/month/year form ("3/4/2024", "03/04/24", "03-04-2024 10:30").
bool LeeFechaTexto(const QString& texto, QDateTime& dt)
{
    const QString s = texto.trimmed();
    const QStringList partes = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (partes.isEmpty()) return false;
    const QStringList f = partes[0].split(QRegularExpression(QStringLiteral("[/\\-.]")));
    // Three parts are required, so "3.5" is no date and stays free for the number reader in
    // ComoFecha.
    if (f.size() != 3) return false;
    bool ok1, ok2, ok3;
    const int d = f[0].toInt(&ok1), m = f[1].toInt(&ok2);
    int a = f[2].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3) return false;
    // Two-digit years up to 50 belong to 2000 and the rest to 1900: 24 is 2024, 50 is 2050, 51 is
    // 1951. The test looks at the length of the text, so "0024" stays the year 24.
    if (f[2].size() <= 2) a += a <= 50 ? 2000 : 1900;
    const QDate fecha(a, m, d);
    // Day and month are not swapped to rescue a text: "3/25/2024" is refused, as is "31/2/2024".
    if (!fecha.isValid()) return false;
    QTime hora(0, 0);
    if (partes.size() > 1) {
        hora = QTime::fromString(partes[1], QStringLiteral("H:mm:ss"));
        if (!hora.isValid()) hora = QTime::fromString(partes[1], QStringLiteral("H:mm"));
        // A time that cannot be read refuses the whole text, instead of giving the date at
        // midnight. dt is written once everything is valid, so a refusal leaves it untouched.
        if (!hora.isValid()) return false;
    }
    dt = QDateTime(fecha, hora);
    return true;
}

// Value as a date for the date masks; false when it is none.
bool ComoFecha(const QVariant& v, QDateTime& dt)
{
    if (v.typeId() == QMetaType::QDateTime) { dt = v.toDateTime(); return dt.isValid(); }
    if (v.typeId() == QMetaType::QDate) { dt = QDateTime(v.toDate(), QTime(0, 0)); return v.toDate().isValid(); }
    // A time alone is put on day 0 of the date numbers, the same date AFecha gives to a bare
    // fraction.
    if (v.typeId() == QMetaType::QTime) { dt = QDateTime(QDate(1899, 12, 30), v.toTime()); return true; }
    if (EsNumeroNativo(v) || v.typeId() == QMetaType::Bool) { dt = AFecha(v.toDouble()); return true; }
    if (EsTexto(v)) {
        const QString s = v.toString();
        if (LeeFechaTexto(s, dt)) return true;
        QString n;
        // A number text is taken as a date number: "45000,5" is 15/03/2023 at noon.
        if (TextoNumerico(s, &n)) { dt = AFecha(NumeroPlano(n, nullptr)); return true; }
    }
    return false;
}

// %G-style text with 'digitos' significant digits: fixed unless the exponent is below -4
// or not below the digits; trailing zeros dropped; exponent as E+07 / E-05.
QString TextoGeneral(double d, int digitos)
{
    if (std::isnan(d)) return QStringLiteral("NaN");
    if (std::isinf(d)) return d < 0 ? QStringLiteral("-Infinito") : QStringLiteral("Infinito");
    // Zero is answered here because printf would write a negative zero as "-0".
    if (d == 0) return QStringLiteral("0");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", digitos, d);
    QString s = QString::fromLatin1(buf);
    s.replace(QLatin1Char('.'), SepDecimal());
    return s;
}

// Digits of |x| rounded to 'sig' significant digits: x = 0.DIGITS x 10^exp.
struct Decimal {
    QString digitos;   // without leading zeros; empty for zero
    int exp = 0;
};
// Going through a printed text with 'sig' digits removes the binary tail before any rounding to
// decimals: 1.005 is held as 1.00499999..., but with 15 digits it becomes the digits 1005 and exp
// 1, which Redondea takes to 1.01. The sign is lost here, so the caller must keep it; zero,
// infinities and NaN all give no digits.
Decimal Descompone(double x, int sig)
{
    Decimal r;
    x = std::fabs(x);
    if (x == 0 || !std::isfinite(x)) return r;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", sig - 1, x);
    // d.ddddde[+-]xx
    const QString s = QString::fromLatin1(buf);
    const int e = s.indexOf(QLatin1Char('e'));
    QString m = s.left(e);
    m.remove(QLatin1Char('.'));
    // The printed form has one digit before the point and Decimal has none, hence the 1 added:
    // 0.05 prints as 5e-02 and gives the digit 5 with exp -1.
    r.exp = s.mid(e + 1).toInt() + 1;
    while (m.endsWith(QLatin1Char('0'))) m.chop(1);
    r.digitos = m;
    return r;
}

// Rounds half away from zero at 'decimales' places; gives the whole and decimal digits.
void Redondea(const Decimal& d, int decimales, QString& entero, QString& fraccion)
{
    // Whole-number digits and decimals as one run of digits with a known point.
    QString run = d.digitos;
    int punto = d.exp;   // digits before the point
    // The zeros between the point and the first digit become real digits: 5 with exp -1 turns into
    // "05" with the point in front.
    if (punto < 0) { run = QString(-punto, QLatin1Char('0')) + run; punto = 0; }
    // Zeros dropped from the end of a whole number come back: 1200 arrives as "12" with exp 4.
    if (run.size() < punto) run += QString(punto - run.size(), QLatin1Char('0'));
    const int guardar = punto + decimales;
    if (run.size() > guardar) {
        const bool sube = guardar >= 0 && run[guardar] >= QLatin1Char('5');
        run.truncate(std::max(guardar, 0));
        if (guardar < 0) run.clear();
        // Adds one to the last digit kept and carries through nines. For 9.99 with one decimal the
        // run "99" becomes "00".
        if (sube) {
            int i = run.size() - 1;
            for (; i >= 0; --i) {
                if (run[i] == QLatin1Char('9')) {
                    run[i] = QLatin1Char('0');
                } else {
                    run[i] = QChar(run[i].unicode() + 1);
                    break;
                }
            }
            // The carry ran out of digits, so a 1 goes in front and the point moves with it: "00"
            // becomes "100", read as 10.0. An empty run also ends here, which is how 0.5 without
            // decimals becomes 1.
            if (i < 0) { run.prepend(QLatin1Char('1')); ++punto; }
        }
    }
    if (run.size() < punto + decimales) run += QString(punto + decimales - run.size(), QLatin1Char('0'));
    // Leading zeros are then removed from the whole part, so it is empty for results below 1;
    // FormatoNumero depends on that to detect zero and to pad by the mask.
    entero = run.left(punto);
    fraccion = run.mid(punto, decimales);
    while (entero.startsWith(QLatin1Char('0'))) entero.remove(0, 1);
}

// ---- Numeric masks ----

QString AgrupaMiles(const QString& digitos)
{
    QString r;
    const int n = digitos.size();
    for (int i = 0; i < n; ++i) {
        // A separator goes before a digit when the digits left are a multiple of three: in
        // 1234567, before the 2 and before the 5.
        if (i > 0 && (n - i) % 3 == 0) r += SepMiles();
        r += digitos[i];
    }
    return r;
}

// Splits a mask at ';' outside quotes.
QStringList Secciones(const QString& mascara)
{
    QStringList r;
    QString actual;
    bool comillas = false;
    for (int i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara[i];
        if (c == QLatin1Char('"')) comillas = !comillas;
        // The backslash is kept with its character because FormatoNumero has to read the pair
        // again; jumping over both also keeps an escaped quote from opening a quoted stretch and
        // an escaped ';' from splitting.
        if (c == QLatin1Char('\\') && i + 1 < mascara.size()) { actual += c; actual += mascara[++i]; continue; }
        if (c == QLatin1Char(';') && !comillas) { r.append(actual); actual.clear(); continue; }
        actual += c;
    }
    // The last part is added even when empty, so the list has at least one entry and
    // FormatoNumerico can read s[0] unchecked.
    r.append(actual);
    return r;
}

// Works in two passes: the mask is first read into pieces and counts, then the value is rounded to
// the decimals counted and its digits are dealt out to the pieces. With a comma as decimal
// separator, 1234.5 under "#,##0.00" has 4 whole places, 1 compulsory, and 2 compulsory decimals,
// and gives "1.234,50". conSigno is false when the mask section itself must show the sign.
QString FormatoNumero(double valor, bool simple, const QString& seccion, bool conSigno)
{
    // Read the mask: literals, placeholders of the whole part and of the decimals.
    struct Pieza { int tipo; QChar c; };   // 0 literal, 1 whole digit, 2 decimal point, 3 decimal digit
    QList<Pieza> piezas;
    bool enDecimales = false, agrupa = false, porcentaje = false;
    int enteros = 0, minEnteros = 0, decimales = 0, minDecimales = 0;
    bool primerCero = false;
    for (int i = 0; i < seccion.size(); ++i) {
        const QChar c = seccion[i];
        if (c == QLatin1Char('"')) {
            for (++i; i < seccion.size() && seccion[i] != QLatin1Char('"'); ++i) piezas.append({0, seccion[i]});
        } else if (c == QLatin1Char('\\') && i + 1 < seccion.size()) {
            piezas.append({0, seccion[++i]});
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (enDecimales) {
                ++decimales;
                // Holds the place of the last '0' among the decimals, so "0.0#" keeps one decimal
                // and drops the second when it is zero.
                if (c == QLatin1Char('0')) minDecimales = decimales;
                piezas.append({3, c});
            } else {
                ++enteros;
                if (c == QLatin1Char('0')) primerCero = true;
                // From the first '0' on, every whole place is compulsory, also a '#': "0##" shows
                // 7 as "007".
                if (primerCero) ++minEnteros;
                piezas.append({1, c});
            }
        } else if (c == QLatin1Char('.') && !enDecimales) {
            enDecimales = true;
            piezas.append({2, c});
        } else if (c == QLatin1Char(',') && !enDecimales) {
            // The comma is just a switch and leaves no piece; where it stands in the whole part
            // does not matter.
            agrupa = true;
        } else {
            // The sign is both an order to multiply and a literal to show. A quoted or escaped '%'
            // was taken by the branches above and does not multiply.
            if (c == QLatin1Char('%')) porcentaje = true;
            piezas.append({0, c});
        }
    }
    // This must come before the rounding, so that the decimals are those of the percentage: 0.1256
    // under "0.0%" rounds 12.56 and shows 12.6.
    if (porcentaje) valor *= 100;

    QString entero, fraccion;
    Redondea(Descompone(valor, simple ? 7 : 15), decimales, entero, fraccion);
    while (fraccion.size() > minDecimales && fraccion.endsWith(QLatin1Char('0'))) fraccion.chop(1);
    // Tested before the zeros are padded in, while an empty whole part still means nothing left of
    // the point. It stops -0.001 under "0.00" from showing a minus before zeros.
    const bool cero = entero.isEmpty() && !fraccion.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (entero.size() < minEnteros) entero = QString(minEnteros - entero.size(), QLatin1Char('0')) + entero;

    QString r;
    if (conSigno && valor < 0 && !cero) r += QLatin1Char('-');
    int lugarEntero = 0;   // whole-digit placeholders already met
    int lugarDecimal = 0;
    // With 12345 under "000" it is 2, and the "12" goes out with the first place. With 7 under
    // "###0" it is -3, and the first three places find no digit and write nothing.
    const int sobrantes = int(entero.size()) - enteros;   // digits beyond the placeholders
    for (const Pieza& p : piezas) {
        switch (p.tipo) {
        case 0:
            r += p.c;
            break;
        case 1:
            if (agrupa) {
                // A grouped number goes out whole at the first place; the remaining places write
                // nothing.
                if (lugarEntero == 0) r += AgrupaMiles(entero);
            } else {
                if (lugarEntero == 0 && sobrantes > 0) r += entero.left(sobrantes);
                const int idx = sobrantes + lugarEntero;
                if (idx >= 0 && idx < entero.size()) r += entero[idx];
            }
            ++lugarEntero;
            break;
        case 2:
            if (enteros == 0 && !entero.isEmpty()) r += entero;   // ".00" shows the whole part too
            // The separator appears even when no decimals remain: 5 under "0.##" gives "5,".
            r += SepDecimal();
            break;
        case 3:
            if (lugarDecimal < fraccion.size()) r += fraccion[lugarDecimal];
            ++lugarDecimal;
            break;
        }
    }
    return r;
}

QString FormatoNumerico(double valor, bool simple, const QString& mascara)
{
    const QStringList s = Secciones(mascara);
    // The second section gets the value without its sign and must show it in its own way: -5 under
    // "0;(0)" gives "(5)". An empty section falls back to the first one, with the minus. The
    // choice looks at the value before rounding, so -0.001 under "0.00;(0.00)" gives "(0,00)".
    if (valor < 0 && s.size() > 1 && !s[1].isEmpty()) return FormatoNumero(-valor, simple, s[1], false);
    if (valor == 0 && s.size() > 2 && !s[2].isEmpty()) return FormatoNumero(valor, simple, s[2], false);
    return FormatoNumero(valor, simple, s[0], true);
}

// ---- Date masks ----

const char* const kMeses[] = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                              "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
// Monday comes first to match QDate::dayOfWeek, which runs from 1 to 7. The accents are UTF-8, so
// a name must be decoded before it is cut to three letters.
const char* const kDias[] = {"lunes", "martes", "miércoles", "jueves", "viernes", "sábado", "domingo"};

QString Dos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Reads the mask from left to right, and the length of each run of one letter chooses the form:
// "d" is 3, "dd" is 03, "ddd" the short day name and "dddd" the full one. Letter case does not
// matter.
QString FormatoFecha(const QDateTime& dt, const QString& mascara)
{
    const QDate f = dt.date();
    const QTime h = dt.time().isValid() ? dt.time() : QTime(0, 0);
    QString r;
    bool trasHora = false;   // an 'm' right after an hour is minutes
    const QString m = mascara;
    int i = 0;
    auto cuenta = [&](QChar c) {
        int n = 0;
        while (i + n < m.size() && m[i + n].toLower() == c) ++n;
        return n;
    };
    while (i < m.size()) {
        const QChar c = m[i].toLower();
        if (m[i] == QLatin1Char('"')) {
            for (++i; i < m.size() && m[i] != QLatin1Char('"'); ++i) r += m[i];
            // Steps over the closing quote; if there was none, i is already past the end and the
            // outer loop stops.
            ++i;
            continue;
        }
        if (m[i] == QLatin1Char('\\') && i + 1 < m.size()) { r += m[i + 1]; i += 2; continue; }
        int n = 0;
        if (c == QLatin1Char('d')) {
            n = cuenta(c);
            if (n == 1) r += QString::number(f.day());
            else if (n == 2) r += Dos(f.day());
            else if (n == 3) r += QString::fromUtf8(kDias[f.dayOfWeek() - 1]).left(3);
            else r += QString::fromUtf8(kDias[f.dayOfWeek() - 1]);
            trasHora = false;
        } else if (c == QLatin1Char('m')) {
            n = cuenta(c);
            // Only one or two letters can be minutes, so "mmm" after an hour is still a month
            // name.
            if (trasHora && n <= 2) {
                r += n == 1 ? QString::number(h.minute()) : Dos(h.minute());
            } else if (n == 1) r += QString::number(f.month());
            else if (n == 2) r += Dos(f.month());
            else if (n == 3) r += QString::fromUtf8(kMeses[f.month() - 1]).left(3);
            else r += QString::fromUtf8(kMeses[f.month() - 1]);
            trasHora = false;
        } else if (c == QLatin1Char('y')) {
            n = cuenta(c);
            // A single 'y' is the day of the year, not a short year: 1 February gives 32.
            if (n == 1) r += QString::number(f.dayOfYear());
            else if (n <= 3) r += Dos(f.year() % 100);
            else r += QString::number(f.year());
            trasHora = false;
        } else if (c == QLatin1Char('h')) {
            n = cuenta(c);
            r += n == 1 ? QString::number(h.hour()) : Dos(h.hour());
            trasHora = true;
        } else if (c == QLatin1Char('n')) {
            n = cuenta(c);
            r += n == 1 ? QString::number(h.minute()) : Dos(h.minute());
            trasHora = false;
        } else if (c == QLatin1Char('s')) {
            n = cuenta(c);
            r += n == 1 ? QString::number(h.second()) : Dos(h.second());
            trasHora = false;
        } else {
            // trasHora is left alone here, so the ':' in "hh:mm" does not break the link and "mm"
            // stays minutes, while the "mm" of "dd/mm/yyyy" is the month.
            r += m[i];
            n = 1;
        }
        i += n;
    }
    return r;
}

// True when a mask holds date or time parts and no digit placeholders.
bool EsMascaraFecha(const QString& mascara)
{
    bool fecha = false;
    bool comillas = false;
    for (int i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara[i];
        if (c == QLatin1Char('"')) { comillas = !comillas; continue; }
        if (comillas) continue;
        if (c == QLatin1Char('\\')) { ++i; continue; }
        // One digit place outside quotes settles it, whatever letters were met before or come
        // after: "0 ms" is a number mask.
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) return false;
        const QChar l = c.toLower();
        if (l == QLatin1Char('d') || l == QLatin1Char('m') || l == QLatin1Char('y') || l == QLatin1Char('h')
            || l == QLatin1Char('n') || l == QLatin1Char('s'))
            fecha = true;
    }
    return fecha;
}

// Value as a number for the numeric masks; 'simple' when it carries single precision.
bool ComoNumero(const QVariant& v, double& d, bool& simple)
{
    // Set before any return, so it is valid for each kind of value; d, however, is untouched when
    // the result is false.
    simple = v.typeId() == QMetaType::Float;
    if (EsNumeroNativo(v)) { d = v.toDouble(); return true; }
    if (v.typeId() == QMetaType::Bool) { d = v.toBool() ? -1 : 0; return true; }
    if (EsFecha(v)) { d = DeFecha(v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime()); return true; }
    if (EsTexto(v)) {
        QString n;
        if (!TextoNumerico(v.toString(), &n)) return false;
        d = NumeroPlano(n, nullptr);
        return true;
    }
    return false;
}

}  // namespace

// ---- Numbers from texts ----

double Val(const QString& s)
{
    // Blanks, tabs and line ends are removed wherever they stand, so "1 234" reads as 1234.
    // Reading then stops at the first character that does not fit: "12abc" gives 12, and "abc"
    // gives 0.
    QString t;
    t.reserve(s.size());
    for (QChar c : s)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            t += c;
    // &H hexadecimal and &O octal numbers.
    if (t.size() >= 2 && t[0] == QLatin1Char('&')) {
        const QChar k = t[1].toUpper();
        const int base = k == QLatin1Char('H') ? 16 : k == QLatin1Char('O') ? 8 : 0;
        if (base == 0) return 0;
        int i = 2;
        while (i < t.size()) {
            const QChar c = t[i].toUpper();
            // 99 is above either base, so any other character ends the number, as an 8 does in
            // octal.
            const int dv = c.isDigit() ? c.digitValue()
                         : (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ? 10 + (c.unicode() - 'A') : 99;
            if (dv >= base) break;
            ++i;
        }
        bool ok = false;
        const qlonglong n = t.mid(2, i - 2).toLongLong(&ok, base);
        if (!ok) return 0;
        // Short forms are signed 16-bit numbers, and the count of digits written matters: &HFFFF
        // is -1, but &H0FFFF has five digits and is 65535.
        if (i - 2 <= (base == 16 ? 4 : 6) && n <= 0xFFFF) return double(qint16(quint16(n)));
        // Longer forms keep their low 32 bits as a signed number: &HFFFFFFFF is -1.
        return double(qint32(quint32(n)));
    }
    int i = 0;
    const int n = t.size();
    QString r;
    r.reserve(n);
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) r += t[i++];
    bool punto = false;
    int digitos = 0;
    for (; i < n; ++i) {
        if (t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9')) { r += t[i]; ++digitos; }
        // A stored number may have either decimal separator (texts of numbers carry no
        // grouping): the first ',' or '.' is the decimal point.
        else if ((t[i] == QLatin1Char('.') || t[i] == QLatin1Char(',')) && !punto) { r += QLatin1Char('.'); punto = true; }
        else break;
    }
    if (digitos == 0) return 0;
    // 'D' marks an exponent just as 'E' does: "2D3" is 2000.
    if (i < n && (t[i].toUpper() == QLatin1Char('E') || t[i].toUpper() == QLatin1Char('D'))) {
        QString e = QStringLiteral("e");
        int j = i + 1;
        if (j < n && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-'))) e += t[j++];
        int d = 0;
        for (; j < n && t[j] >= QLatin1Char('0') && t[j] <= QLatin1Char('9'); ++j, ++d) e += t[j];
        // The exponent is joined on only if it has digits, so "5e" and "5e+" read as 5.
        if (d > 0) r += e;
    }
    bool ok = false;
    const double v = NumeroPlano(r, &ok);
    return ok ? v : 0;
}

bool IsNumeric(const QVariant& v)
{
    if (v.isNull()) return false;
    if (EsNumeroNativo(v) || v.typeId() == QMetaType::Bool) return true;
    if (EsTexto(v)) return TextoNumerico(v.toString());
    // Dates end here as not numeric, although ANumero does turn them into a number.
    return false;
}

// Does not report failure: Null, a text that is not a number throughout, and types without a rule
// here all give 0. "3 kg" is therefore 0, where Val gives 3; call IsNumeric first when a real zero
// must be told from a bad text.
double ANumero(const QVariant& v)
{
    if (v.isNull()) return 0;
    if (EsNumeroNativo(v)) return v.toDouble();
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
    if (EsFecha(v))
        return DeFecha(v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime());
    QString n;
    if (EsTexto(v) && TextoNumerico(v.toString(), &n)) return NumeroPlano(n, nullptr);
    return 0;
}

double CDbl(const QVariant& v) { return ANumero(v); }
float CSng(const QVariant& v) { return float(ANumero(v)); }
int CInt(const QVariant& v) { return CInt(ANumero(v)); }
long CLng(const QVariant& v) { return CLng(ANumero(v)); }

// ---- Texts of values ----

QString CStrSingle(float f)
{
    if (f == 0) return QStringLiteral("0");   // also -0
    return TextoGeneral(double(f), 7);
}

// Fifteen digits hide the binary tail, so the sum of 0.1 and 0.2 shows 0.3 with the program's
// separator, not 0.30000000000000004.
QString CStrDouble(double d)
{
    if (d == 0) return QStringLiteral("0");
    return TextoGeneral(d, 15);
}

QString CStr(const QVariant& v)
{
    if (v.isNull()) return QString();
    switch (v.typeId()) {
    case QMetaType::Float: return CStrSingle(v.toFloat());
    case QMetaType::Double: return CStrDouble(v.toDouble());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return v.toString();
    }
}

QString Format(const QVariant& v, const QString& mascara)
{
    if (v.isNull()) return QString();
    const QString m = mascara;
    const QString clave = m.trimmed().toLower();
    // Without a mask a text is returned as it is, not read as a number, so "007" keeps its zeros.
    if (clave.isEmpty() || clave == QLatin1String("general number")) {
        double d; bool simple;
        if (!EsTexto(v) && ComoNumero(v, d, simple)) return simple ? CStrSingle(float(d)) : CStrDouble(d);
        return CStr(v);
    }
    // Named masks, in any letter case, enter Format again in spelled-out form; those forms match
    // no name, so this happens once.
    if (clave == QLatin1String("fixed")) return Format(v, QStringLiteral("0.00"));
    if (clave == QLatin1String("standard")) return Format(v, QStringLiteral("#,##0.00"));
    if (clave == QLatin1String("percent")) return Format(v, QStringLiteral("0.00%"));
    if (clave == QLatin1String("short date")) return Format(v, QStringLiteral("dd/mm/yyyy"));
    if (clave == QLatin1String("short time")) return Format(v, QStringLiteral("hh:nn"));
    if (clave == QLatin1String("long time")) return Format(v, QStringLiteral("hh:nn:ss"));

    // The mask decides the route, not the type of the value: the number 45000 under "dd/mm/yyyy"
    // shows 15/03/2023, and a date under "0" shows its day number.
    if (EsMascaraFecha(m)) {
        QDateTime dt;
        if (!ComoFecha(v, dt)) return CStr(v);
        return FormatoFecha(dt, m);
    }
    double d;
    bool simple;
    if (!ComoNumero(v, d, simple)) return CStr(v);   // a text that is not a number stays as it is
    return FormatoNumerico(d, simple, m);
}

// ---- Whole numbers ----

namespace {
// Rounds halves to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The masks round
// halves away from zero instead, so CInt of 2.5 is 2 but Format with "0" shows 3.
double MitadPar(double d)
{
    const double piso = std::floor(d);
    const double resto = d - piso;
    if (resto > 0.5) return piso + 1;
    if (resto < 0.5) return piso;
    return std::fmod(piso, 2.0) == 0 ? piso : piso + 1;
}
// Limits the value before the cast, because casting a double outside the range of T is undefined
// in C++. NaN is caught first, since it would pass both comparisons. The tests include equality
// because the largest 64-bit whole number becomes 2^63 as a double, one too many to cast.
template <typename T> T Acota(double d)
{
    if (std::isnan(d)) return 0;
    if (d >= double(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    if (d <= double(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    return static_cast<T>(d);
}
}  // namespace

int CInt(double d) { return Acota<int>(MitadPar(d)); }
long CLng(double d) { return Acota<long>(MitadPar(d)); }
// Int goes down and Fix goes towards zero, so they differ for negatives: -2.5 gives -3 here and -2
// in Fix.
double Int(double d) { return std::floor(d); }
double Fix(double d) { return std::trunc(d); }
int Sgn(double d) { return d > 0 ? 1 : d < 0 ? -1 : 0; }

// ---- Texts ----

QString LTrim(const QString& s)
{
    // Only the space character is removed; tabs and line ends stay, unlike with QString::trimmed.
    int i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' ')) ++i;
    return s.mid(i);
}

QString RTrim(const QString& s)
{
    int n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' ')) --n;
    return s.left(n);
}

QString Trim(const QString& s) { return LTrim(RTrim(s)); }

// Positions count from 1: "abcdef" from 3 with length 2 gives "cd". A start below 1 becomes 1
// without shortening the length, and a negative length means up to the end.
QString Mid(const QString& s, int inicio, int largo)
{
    if (inicio < 1) inicio = 1;
    if (inicio > s.size()) return QString();
    if (largo < 0) return s.mid(inicio - 1);
    return s.mid(inicio - 1, largo);
}

// The test is needed because QString::left and right return the whole text for a negative count.
QString Left(const QString& s, int n) { return n <= 0 ? QString() : s.left(n); }
QString Right(const QString& s, int n) { return n <= 0 ? QString() : s.right(n); }

int InStr(int inicio, const QString& s, const QString& buscado)
{
    if (inicio < 1) inicio = 1;
    if (s.isEmpty() || inicio > s.size()) return 0;
    // An empty search text is found at the start position itself, but in an empty text nothing is
    // found, as the test above comes first.
    if (buscado.isEmpty()) return inicio;
    // The result counts from 1 over the whole text, not from inicio: "a" in "abcabc" from 2 gives
    // 4. The -1 of a failed search becomes 0.
    return int(s.indexOf(buscado, inicio - 1)) + 1;
}

int InStr(const QString& s, const QString& buscado) { return InStr(1, s, buscado); }
QString UCase(const QString& s) { return s.toUpper(); }
QString LCase(const QString& s) { return s.toLower(); }
QString Space(int n) { return n <= 0 ? QString() : QString(n, QLatin1Char(' ')); }
int Len(const QString& s) { return int(s.size()); }

// ---- Null ----

QString Nz(const QVariant& v, const QString& siNulo) { return v.isNull() ? siNulo : CStr(v); }
// The default replaces Null alone; a text that is not a number still gives 0.
double NzNum(const QVariant& v, double siNulo) { return v.isNull() ? siNulo : ANumero(v); }
// An empty text counts as Null here, but one made of blanks does not.
bool EsNulo(const QVariant& v) { return v.isNull() || (EsTexto(v) && v.toString().isEmpty()); }

}  // namespace mdlValores
