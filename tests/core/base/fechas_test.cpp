/*
 * Checks the date functions of mdl_Fechas: leap years, month lengths, and the conversion between
 * day/month texts and day-of-year numbers in both directions. Text parsing reports its outcome in
 * the number itself, 0 for an empty text and a negative value for an unusable one. A conversion
 * given a field name also shows a message, which the tests script in advance with GuionUI.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/mdl_Fechas.h"
#include "core/ui/Prompts.h"

using namespace mdl_Fechas;

// Multiples of 4 are leap years, so 1900 and 2100 count as leap too. 1111 is expected to be leap
// although 4 does not divide it.
TEST(Fechas, AnioBisiestoSinReglaDeSiglo)
{
    struct { int anio; int esperado; } casos[] = {{1900, 1}, {2000, 1}, {2100, 1}, {1111, 1}, {2012, 1}, {2013, 0}, {1999, 0}};
    for (auto c : casos) EXPECT_EQ(EsBisiesto(c.anio), c.esperado) << c.anio;
}

TEST(Fechas, LongitudesYAcumuladosDeMes)
{
    EXPECT_EQ(DiasMes(2, 2013), 28);
    EXPECT_EQ(DiasMes(2, 2012), 29);
    EXPECT_EQ(DiasMes(2, 1900), 29);
    EXPECT_EQ(DiasMes(12, 2013), 31);
    // Month 0 is valid and adds no days, so January dates need no special case; month 13 is
    // outside the table and throws.
    EXPECT_EQ(DiasHastaMes(0, 2012), 0);
    EXPECT_EQ(DiasHastaMes(1, 2012), 31);
    EXPECT_EQ(DiasHastaMes(2, 2012), 60);
    EXPECT_EQ(DiasHastaMes(12, 2013), 365);
    EXPECT_EQ(DiasHastaMes(12, 2012), 366);
    EXPECT_THROW(DiasMes(13, 2012), std::out_of_range);
    EXPECT_THROW(DiasHastaMes(13, 2012), std::out_of_range);
}

// The result is the day plus the days of the preceding months: 1/5 in 2013 gives 120 + 1 = 121,
// and 31/02 gives 31 + 31 = 62.
TEST(Fechas, DiaDelAnioDeTextosDiaMes)
{
    struct { const char* texto; int anio; int dia; } casos[] = {
        {"01/01", 2013, 1},   {"29/02", 2013, 60}, {"01/03", 2013, 60}, {"29/02", 2012, 60},
        {"01/03", 2012, 61},  {"31/12", 2012, 366}, {"31/12", 2013, 365},
        {"31/02", 2013, 62},  // neither part is compared with its range
        {"5/13", 2013, 370},  // a month of 13 is a day of the following year
        {"1/5", 2013, 121},   {"5-3", 2013, 64},   {"5.3", 2013, 64},   {"5 3", 2013, 64},
        {"", 2013, 0},        {"ab", 2013, -1},    {"15", 2013, -1},    {"/5", 2013, -1},
        {"00/05", 2013, -1},  {"05/00", 2013, -1}, {"05/2012", 2013, -1},  // month 2012: outside the table
        {"01/05/2012", 2013, -1}, {"10/14", 2013, -1},
    };
    for (auto c : casos) EXPECT_EQ(DiaJulDeFecha(QString::fromUtf8(c.texto), c.anio), c.dia) << c.texto;
}

TEST(Fechas, SeparaDiaMes)
{
    int d = -7, m = -7;
    EXPECT_EQ(SeparaDiaMes("1/5", d, m), 1);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(m, 5);
    // The marker -7 shows whether an empty text writes to the output arguments.
    d = m = -7;
    EXPECT_EQ(SeparaDiaMes("", d, m), 0);
    EXPECT_EQ(d, -7);   // untouched
    EXPECT_EQ(SeparaDiaMes("15", d, m), -1);
    EXPECT_EQ(SeparaDiaMes("/5", d, m), -1);
    EXPECT_EQ(SeparaDiaMes("00/05", d, m), -1);
    EXPECT_EQ(SeparaDiaMes("5-3", d, m), 1);
    EXPECT_EQ(d, 5);
    EXPECT_EQ(m, 3);
}

TEST(Fechas, MensajesSoloConNombreDeCampo)
{
    ui::GuionUI guion;
    guion.MsgBox("INTRODUCIR FECHA SIEMBRA").MsgBox("FECHA SIEMBRA NO VALIDA");
    EXPECT_EQ(DiaJulDeFecha("", 2013, "SIEMBRA"), 0);
    EXPECT_LT(DiaJulDeFecha("xx", 2013, "SIEMBRA"), 0);
    EXPECT_EQ(DiaJulDeFecha("ab", 2013, ""), -1);   // silent
    ASSERT_EQ(guion.Textos().size(), 2);
    EXPECT_EQ(guion.Textos()[0], "INTRODUCIR FECHA SIEMBRA");
    EXPECT_EQ(guion.Textos()[1], "FECHA SIEMBRA NO VALIDA");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// Day 0 passes through as "00/01", while a day past the end of the year gives an empty text.
TEST(Fechas, TextoDeDiaDelAnio)
{
    EXPECT_EQ(FechaDeDiaJul(366, 2012), "31/12");
    EXPECT_EQ(FechaDeDiaJul(366, 2013), "");
    EXPECT_EQ(FechaDeDiaJul(60, 2012), "29/02");
    EXPECT_EQ(FechaDeDiaJul(60, 2013), "01/03");
    EXPECT_EQ(FechaDeDiaJul(0, 2013), "00/01");
    EXPECT_EQ(FechaCompletaDeDiaJul(32, 2013), "01/02/2013");
    EXPECT_EQ(FormatoDiaMes(5, 3), "05/03");
    EXPECT_EQ(FormatoDiaMes(0, 12), "00/12");
}

TEST(Fechas, NombresDeMesYDiaDeLaSemana)
{
    // The second argument is the number of letters kept, and 0 keeps the whole name.
    EXPECT_EQ(NombreMes(9, 3), "Sep");
    EXPECT_EQ(NombreMes(9, 0), "Septiembre");
    EXPECT_EQ(NombreMes(1, 3), "Ene");
    EXPECT_EQ(DiaSemana("", "01/01", 2012), 7);            // a Sunday
    EXPECT_EQ(DiaSemana("02/01/2012"), 1);                 // a Monday
    EXPECT_EQ(DiaSemana("31/02/2012"), 0);                 // not a date
    EXPECT_EQ(DiaSemana("hola"), 0);
}
