/*
 * Converts dates between day of the year, day of the campaign, yyyyddd numbers and a serial day
 * count, and builds the SQL text that selects a parcel's rows. The campaign functions read
 * gCampaniaPartida and gFechaIniCamp on each call and keep no state, so both globals must be set
 * first. A campaign bears the year it starts in. Calendar arithmetic is mostly left to mdl_Fechas,
 * and ConModo gives the resulting dates their text form.
 */
#include "mdlCampania.h"

#include <QDate>
#include <cmath>

#include "mdlSQL.h"
#include "mdlStdModulo.h"
#include "mdlVariables.h"
#include "mdl_Fechas.h"

using namespace mdlVariables;

namespace {
// Month of the campaign start (characters 4 and 5 of "dd/mm"); 1 for calendar-year campaigns.
int MesInicio()
{
    if (!gCampaniaPartida) return 1;
    bool ok = false;
    const int m = gFechaIniCamp.mid(3, 2).toInt(&ok);
    // An unreadable month counts as 1; no month is below it, so dates then keep their own year as
    // campaign.
    return ok ? m : 1;
}

// Day of the year of the campaign start in a year (silent parse).
int DiaInicio(int anio)
{
    // Asked for each year, since after February the same dd/mm falls one day later in a leap year.
    return mdl_Fechas::DiaJulDeFecha(gFechaIniCamp, anio);
}

QString ConModo(const QString& diaMes, int anio, int modo)
{
    if (diaMes.isEmpty()) return {};
    const QString a = QString::number(anio);
    switch (modo) {
    case 0: return diaMes;
    // Takes the third and fourth digits, so the year must have four: 2013 gives "13".
    case 1: return diaMes + QLatin1Char('/') + a.mid(2, 2);
    case 2: return diaMes + QLatin1Char('/') + a;
    default: return {};
    }
}

// Leading number of a text, as a year is read from a label.
int ValorEntero(const QString& t)
{
    int i = 0;
    const QString s = t.trimmed();
    int v = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) { neg = s[i] == QLatin1Char('-'); ++i; }
    // Only ASCII digits pass, as the subtraction below needs; text without leading digits gives 0.
    for (; i < s.size() && s[i].isDigit() && s[i].unicode() < 128; ++i) {
        v = v * 10 + (s[i].unicode() - '0');
        // Stops long before v could overflow an int.
        if (v > 1000000) break;
    }
    return neg ? -v : v;
}
}

namespace mdlCampania {

QString NombreCampania(const QString& anio)
{
    if (!gCampaniaPartida) return anio;
    // The following year's last two digits: "1999" gives "1999-00".
    const QString sig = QString::number(ValorEntero(anio) + 1);
    return anio + QLatin1Char('-') + sig.mid(2, 2);
}

int CampaniaActual()
{
    const QDate hoy = QDate::currentDate();
    if (gCampaniaPartida && hoy.month() < MesInicio()) return hoy.year() - 1;
    return hoy.year();
}

// Compares months only: with a September start, August 2013 belongs to 2012 and September 2013 to
// 2013.
int CampaniaDeFecha(int diaJul, int anio)
{
    if (!gCampaniaPartida) return anio;
    const int mes = mdl_Fechas::FechaDeDiaJul(diaJul, anio).mid(3, 2).toInt();
    return mes < MesInicio() ? anio - 1 : anio;
}

int DiaDeCampania(int diaJul, int anio)
{
    if (!gCampaniaPartida) return diaJul;
    const int c = CampaniaDeFecha(diaJul, anio);
    const int s = DiaInicio(c);
    if (anio == c) return diaJul - s + 1;
    // Continues the count across New Year. With start day 244 in 2013, 31/12 is 365 - 244 + 1 =
    // 122 and 01/01/2014 is 1 - 244 + 366 = 123.
    return diaJul - s + 366 + mdl_Fechas::EsBisiesto(c);
}

// Counts from 1 January of the campaign's year, not from its start. Two years hold at most 731
// days, so 0 and 732 mark dates before and after them.
int DiaOrdinal(int diaJul, int anio, int campania)
{
    if (anio < campania) return 0;
    if (anio == campania) return diaJul;
    if (anio == campania + 1) return diaJul + 365 + mdl_Fechas::EsBisiesto(campania);
    return 732;
}

QString FechaDeDiaCampania(int n, int campania, int modo)
{
    const int s = DiaInicio(campania);
    // Campaign days that fall in the first year: 366 - 244 = 122, so day 123 is day 1 of the next
    // year.
    const int e = 366 + mdl_Fechas::EsBisiesto(campania) - s;
    int anio = campania, dia = n + s - 1;
    if (n > e) { anio = campania + 1; dia = n - e; }
    return ConModo(mdl_Fechas::FechaDeDiaJul(dia, anio), anio, modo);
}

int DiaJulDeDiaCampania(int n, int campania, int& anio)
{
    if (!gCampaniaPartida) { anio = campania; return n; }
    // Mode 2 is required: the year is cut from position 6 of "dd/mm/yyyy".
    const QString t = FechaDeDiaCampania(n, campania, 2);
    anio = t.mid(6, 4).toInt();
    return mdl_Fechas::DiaJulDeFecha(t.left(5), anio);
}

QString FechaFinCampania(int anio)
{
    if (!gCampaniaPartida) return QStringLiteral("31/12/") + QString::number(anio);
    const int dia = DiaInicio(anio + 1) - 1;
    // A start on 01/01 leaves day 0, so the campaign ends on 31/12 of its own year.
    if (dia < 1) return QStringLiteral("31/12/") + QString::number(anio);
    return mdl_Fechas::FechaCompletaDeDiaJul(dia, anio + 1);
}

int MesDeCampania(int n)
{
    const int m = n + MesInicio() - 1;
    // With a September start, campaign month 5 is 5 + 9 - 1 = 13, that is, January.
    return m > 12 ? m - 12 : m;
}

void LimitesMes(int mes, int anio, int& primero, int& ultimo)
{
    // Months past 12 run into the next year: month 14 of 2012 is February 2013, and primero
    // becomes 2013032.
    if (mes > 12) { mes -= 12; anio += 1; }
    primero = DiaJes(QStringLiteral("01/") + mdlStdModulo::RellenaCeros(mes, 2), anio);
    ultimo = anio * 1000 + mdl_Fechas::DiasHastaMes(mes, anio);
}

int DiaJes(const QString& diaMes, int anio)
{
    return anio * 1000 + mdl_Fechas::DiaJulDeFecha(diaMes, anio);
}

QString FechaDeDiaJes(int diaJes, int modo)
{
    const QString t = QString::number(diaJes);
    if (t.size() != 7) return {};
    bool ok1 = false, ok2 = false;
    const int anio = t.left(4).toInt(&ok1);
    const int dia = t.right(3).toInt(&ok2);
    // Also turns away negative numbers, whose sign takes one of the seven characters.
    if (!ok1 || !ok2 || anio < 1000 || anio > 9999 || dia < 1 || dia > 366) return {};
    return ConModo(mdl_Fechas::FechaDeDiaJul(dia, anio), anio, modo);
}

int DiaSerie(const QString& fecha)
{
    const QDate d = mdl_Fechas::FechaDeTexto(fecha);
    if (!d.isValid()) return 0;
    // 01/01/1900 is day 1. 31/12/1899 gives 0, the same as an invalid date, and earlier dates are
    // negative.
    return static_cast<int>(QDate(1900, 1, 1).daysTo(d)) + 1;
}

int DiaSerieDeDiaJes(int diaJes)
{
    const QString t = FechaDeDiaJes(diaJes, 2);
    return t.isEmpty() ? 0 : DiaSerie(t);
}

QString FechaDeDiaSerie(int diaSerie, int modo)
{
    // Counted on the civil calendar from day 1, 01/01/1900, as DiaSerie counts.
    if (diaSerie < 1) return {};
    const QDate d = QDate(1900, 1, 1).addDays(diaSerie - 1);
    if (!d.isValid() || d.year() > 9999) return {};
    // The civil day and month (the day-of-year helpers count every fourth year as a leap year).
    return ConModo(d.toString(QStringLiteral("dd/MM")), d.year(), modo);
}

// Expects two digits, because the cut at "50" compares texts: "07" gives 2007, "50" 2050 and "51"
// 1951. Values outside the signed 16-bit range give 0.
int AnioCuatroCifras(const QString& anio2)
{
    const int v = ValorEntero(anio2);
    if (v < -32768 || v > 32767) return 0;
    const int r = (anio2.compare(QLatin1String("50")) <= 0) ? 2000 + v : 1900 + v;
    return (r < -32768 || r > 32767) ? 0 : r;
}

ColumnasDia ColumnasDeDia(int diaJul, int anio, int campania)
{
    ColumnasDia c;
    c.ANIO = anio;
    c.DIAJUL = diaJul;
    c.DIAJES = anio * 1000 + diaJul;
    // Read from DIAJES, which must be filled first.
    c.DIAJUT = DiaSerieDeDiaJes(c.DIAJES);
    c.CAMPANIA = campania;
    // Counts within the campaign the date itself falls in; the campania argument affects only
    // CAMPANIA and DIAOR2.
    c.DIAORD = DiaDeCampania(diaJul, anio);
    c.DIAOR2 = DiaOrdinal(diaJul, anio, campania);
    return c;
}

// Only codigoPT goes through mdlSQL::Texto; tabla and campo enter the statement as written, so
// they must be plain identifiers.
QString SqlParcelaCampo(const QString& tabla, const QString& codigoPT, const QString& campo, long long n)
{
    return QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" ") + QStringLiteral(" WHERE CODIGOPT = ")
         + mdlSQL::Texto(codigoPT) + QStringLiteral(" AND ") + campo + QStringLiteral(" = ") + QString::number(n)
         + QStringLiteral(" ");
}

QString WhereParcelaAnio(const QString& prov, const QString& term, int anio, const QString& parc)
{
    QString s = QStringLiteral(" WHERE CODPROVINCIA = ") + mdlSQL::Texto(prov) + QStringLiteral(" AND CODTERMINO = ")
              + mdlSQL::Texto(term) + QStringLiteral(" ");
    // A year of 0 or less drops the condition and selects the parcel's rows of every year.
    if (anio > 0) s += QStringLiteral(" AND ANIO = ") + QString::number(anio) + QStringLiteral(" ");
    s += QStringLiteral(" AND CODPARCELA = ") + mdlSQL::Texto(parc) + QStringLiteral(" ");
    return s;
}

// Unlike WhereParcelaAnio, the campaign is always a condition, even when it is 0.
QString WhereParcelaCampania(const QString& prov, const QString& term, int campania, const QString& parc)
{
    return QStringLiteral(" WHERE CODPROVINCIA = ") + mdlSQL::Texto(prov) + QStringLiteral(" AND CODTERMINO = ")
         + mdlSQL::Texto(term) + QStringLiteral(" ") + QStringLiteral(" AND CODPARCELA = ") + mdlSQL::Texto(parc)
         + QStringLiteral(" ") + QStringLiteral(" AND CAMPAÑA = ") + QString::number(campania) + QStringLiteral(" ");
}
}
