#pragma once
#include <QDate>
#include <QString>

// The program's calendar: every year divisible by four is a leap year (no century rule)
// and the means year 1111 always is. Day of the year 1..366; "dd/mm" day/month texts.
namespace mdl_Fechas {

int EsBisiesto(int anio);                          // 1 leap, 0 not
// Days of a month (1..12); std::out_of_range for another month.
int DiasMes(int mes, int anio);
// Days up to the end of a month (0..12); std::out_of_range for another month.
int DiasHastaMes(int mes, int anio);
// Month name (1..12), or its first 'letras' letters when letras > 0.
QString NombreMes(int mes, int letras = 0);
QString FormatoDiaMes(int dia, int mes);           // "05/03"
// "dd/mm" of a day of the year; empty past the year's last day.
QString FechaDeDiaJul(int diaJul, int anio);
QString FechaCompletaDeDiaJul(int diaJul, int anio);   // "dd/mm/yyyy"
// Splits a typed day/month at its first non-digit: 1 valid, -1 invalid, 0 empty.
// Neither part is compared with its range.
int SeparaDiaMes(const QString& texto, int& dia, int& mes);
// Day of the year of a "dd/mm" text: 0 empty, negative invalid. With a field name the
// messages "FECHA <name> NO VALIDA" / "INTRODUCIR FECHA <name>" are shown.
int DiaJulDeFecha(const QString& texto, int anio, const QString& nombreCampo = QString());
// 1 Monday .. 7 Sunday of a date text (or day/month text and year); 0 when not a date.
int DiaSemana(const QString& fecha, const QString& diaMes = QString(), int anio = 0);
// A civil date from a day/month/year text ("5/3/2012", "05-03-12", "05.03.2012"); a
// day/month alone takes the current year; two-digit years up to 50 are 20xx, else 19xx.
// An invalid QDate when the text is not a date.
QDate FechaDeTexto(const QString& texto);
}
