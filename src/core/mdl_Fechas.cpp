/*
 * Converts between typed day/month texts, day-of-year numbers and month names under its own leap
 * rule, and reads civil dates through QDate. DiaJulDeFecha splits a text with SeparaDiaMes and
 * adds the days before its month; FechaDeDiaJul walks the same cumulative table back to a day and
 * month. DiaSemana goes through FechaDeTexto, so it follows Qt's Gregorian calendar instead of
 * EsBisiesto. The functions share constant tables only, so they can be called in any order.
 */
#include "mdl_Fechas.h"

#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

#include "ui/Prompts.h"

namespace {
const int kDiasMes[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Entry m holds the days of a common year up to the end of month m. The 0 at the front lets
// January ask for the days before it with index mes - 1.
const int kDiasHasta[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
const char* const kMeses[13] = {"", "Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                                "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};

bool EsDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A part of a typed date that must read as a number: optional blanks and sign, digits,
// and at most one decimal separator (',' or '.'). Returns false when it does not.
bool LeeNumero(const QString& texto, double& valor)
{
    QString t = texto.trimmed();
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    if (!re.match(t).hasMatch()) return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok;
}

// Rounds half to even into a 16-bit value; false when it does not fit.
bool A16Bits(double v, int& r)
{
    // Rounding comes before the range check: 32767.4 fits as 32767, while 32767.5 becomes 32768
    // and is refused.
    double e = std::nearbyint(v);   // the default rounding mode is to nearest, ties to even
    if (e < -32768.0 || e > 32767.0) return false;
    r = static_cast<int>(e);
    return true;
}
}

namespace mdl_Fechas {

int EsBisiesto(int anio)
{
    return (anio % 4 == 0 || anio == 1111) ? 1 : 0;
}

int DiasMes(int mes, int anio)
{
    if (mes < 1 || mes > 12) throw std::out_of_range("DiasMes: mes fuera de intervalo");
    return kDiasMes[mes] + (mes == 2 ? EsBisiesto(anio) : 0);
}

int DiasHastaMes(int mes, int anio)
{
    if (mes < 0 || mes > 12) throw std::out_of_range("DiasHastaMes: mes fuera de intervalo");
    // The leap day counts from the end of February on: in 2012 month 1 gives 31 and month 2 gives
    // 59 + 1 = 60.
    return kDiasHasta[mes] + (mes >= 2 ? EsBisiesto(anio) : 0);
}

QString NombreMes(int mes, int letras)
{
    if (mes < 1 || mes > 12) return {};
    const QString nombre = QString::fromUtf8(kMeses[mes]);
    return letras <= 0 ? nombre : nombre.left(letras);
}

QString FormatoDiaMes(int dia, int mes)
{
    return QString::number(dia).rightJustified(2, QLatin1Char('0')) + QLatin1Char('/')
         + QString::number(mes).rightJustified(2, QLatin1Char('0'));
}

QString FechaDeDiaJul(int diaJul, int anio)
{
    // The first month whose end reaches diaJul holds the day. Day 60 of 2012 stops at February, 60
    // - 31 = 29, "29/02"; in 2011 it stops at March, 60 - 59 = 1, "01/03".
    for (int m = 1; m <= 12; ++m) {
        if (DiasHastaMes(m, anio) >= diaJul)
            return FormatoDiaMes(diaJul - DiasHastaMes(m - 1, anio), m);
    }
    return {};
}

QString FechaCompletaDeDiaJul(int diaJul, int anio)
{
    return FechaDeDiaJul(diaJul, anio) + QLatin1Char('/') + QString::number(anio);
}

int SeparaDiaMes(const QString& texto, int& dia, int& mes)
{
    if (texto.isEmpty()) return 0;
    int p = -1;
    // A blank or sign in front counts as the separator at position 0, which leaves an empty day
    // that LeeNumero refuses.
    for (int i = 0; i < texto.size(); ++i) {
        if (!EsDigito(texto.at(i))) { p = i; break; }
    }
    if (p < 0 || texto.size() < 3) return -1;
    double vd = 0, vm = 0;
    if (!LeeNumero(texto.left(p), vd) || !LeeNumero(texto.mid(p + 1), vm)) return -1;
    int d = 0, m = 0;
    if (!A16Bits(vd, d) || !A16Bits(vm, m)) return -1;
    // Both outputs are written before the zero test, so "0/5" returns -1 with dia 0 and mes 5; the
    // earlier returns leave them untouched.
    dia = d;
    mes = m;
    return (d == 0 || m == 0) ? -1 : 1;
}

int DiaJulDeFecha(const QString& texto, int anio, const QString& nombreCampo)
{
    int dia = 0, mes = 0;
    int r = SeparaDiaMes(texto, dia, mes);
    // A month outside the table (below 1 or above 13) has no day: it reads as invalid.
    if (r == 1 && (mes < 1 || mes > 13)) r = -1;
    if (r < 0) {
        if (!nombreCampo.isEmpty())
            ui::MsgBox(QStringLiteral("FECHA ") + nombreCampo + QStringLiteral(" NO VALIDA"), ui::vbOKOnly);
        return r;
    }
    if (r == 0) {
        if (!nombreCampo.isEmpty())
            ui::MsgBox(QStringLiteral("INTRODUCIR FECHA ") + nombreCampo, ui::vbOKOnly);
        return 0;
    }
    // "5/3" in 2012 gives 60 days up to the end of February plus 5, day 65.
    return DiasHastaMes(mes - 1, anio) + dia;
}

QDate FechaDeTexto(const QString& texto)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})\\s*[/\\-.]\\s*(\\d{1,2})(?:\\s*[/\\-.]\\s*(\\d{1,4}))?\\s*$"));
    const auto m = re.match(texto);
    if (!m.hasMatch()) return {};
    const int d = m.captured(1).toInt();
    const int mes = m.captured(2).toInt();
    int a = QDate::currentDate().year();
    if (m.lastCapturedIndex() >= 3 && !m.captured(3).isEmpty()) {
        const QString ta = m.captured(3);
        a = ta.toInt();
        // The number of digits typed decides, not the value: "12" becomes 2012 and "51" becomes
        // 1951, but "012" stays year 12.
        if (ta.size() <= 2) a += (a <= 50 ? 2000 : 1900);
    }
    return QDate(a, mes, d);
}

int DiaSemana(const QString& fecha, const QString& diaMes, int anio)
{
    const QString t = !fecha.isEmpty() ? fecha : diaMes + QLatin1Char('/') + QString::number(anio);
    const QDate d = FechaDeTexto(t);
    return d.isValid() ? d.dayOfWeek() : 0;   // Qt counts Monday 1 .. Sunday 7
}
}
