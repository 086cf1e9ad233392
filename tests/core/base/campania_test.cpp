/*
 * Checks the campaign and date arithmetic of mdlCampania against worked values. The code under
 * test reads the campaign start from the globals of mdlVariables, so a test that depends on it
 * first builds an InicioCampania, which must stay alive until the last call. Days appear in
 * several forms that the tests convert between: the day of the year (1 to 366), year * 1000 + day
 * of the year, a running count in which 01/01/1900 is 1, and the day within the campaign. The last
 * tests cover the SQL text and the code that identify a parcel.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "core/Parametros.h"
#include "core/mdlCampania.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"

using namespace mdlCampania;

namespace {
// Campaign start of the data database for the duration of one test.
class InicioCampania {
public:
    // The old values are saved in the initializer list, before the body overwrites the globals.
    explicit InicioCampania(const QString& inicio)
        : antes_(mdlVariables::gFechaIniCamp), partidaAntes_(mdlVariables::gCampaniaPartida)
    {
        mdlVariables::gFechaIniCamp = inicio;
        // The flag has to change together with the start date: "01/10" sets it, because such a
        // campaign spans two calendar years, and "01/01" clears it.
        mdlVariables::gCampaniaPartida = inicio != QLatin1String("01/01");
    }
    // Restoring in the destructor keeps one test's start from leaking into the next, even when a
    // test returns early.
    ~InicioCampania()
    {
        mdlVariables::gFechaIniCamp = antes_;
        mdlVariables::gCampaniaPartida = partidaAntes_;
    }

private:
    QString antes_;
    bool partidaAntes_;
};

int Dia(const char* ddmm, int anio) { return mdl_Fechas::DiaJulDeFecha(QString::fromLatin1(ddmm), anio); }
}

TEST(Campania, Etiquetas)
{
    {
        // The inner block ends this guard's life before the 01/01 one is built, so the two never
        // overlap.
        InicioCampania c("01/10");
        struct { const char* anio; const char* etiqueta; } casos[] = {
            {"2012", "2012-13"}, {"1999", "1999-00"}, {"1111", "1111-12"}, {"2009", "2009-10"}};
        for (auto k : casos) EXPECT_EQ(NombreCampania(k.anio), k.etiqueta) << k.anio;
    }
    InicioCampania c("01/01");
    EXPECT_EQ(NombreCampania("2012"), "2012");
}

TEST(Campania, CampaniaDeUnaFechaConInicio0110)
{
    InicioCampania c("01/10");
    // The boundary lies between 30/09 and 01/10. 29/02/2012 falls before October, so it belongs to
    // the campaign that began in 2011.
    struct { const char* fecha; int anio; int campania; } casos[] = {
        {"15/09", 2012, 2011}, {"30/09", 2012, 2011}, {"01/10", 2012, 2012}, {"31/12", 2012, 2012},
        {"01/01", 2013, 2012}, {"29/02", 2012, 2011}};
    for (auto k : casos) EXPECT_EQ(CampaniaDeFecha(Dia(k.fecha, k.anio), k.anio), k.campania) << k.fecha << "/" << k.anio;
}

TEST(Campania, DiaDeCampaniaYDiaOrdinal)
{
    InicioCampania c("01/10");
    EXPECT_EQ(DiaDeCampania(Dia("01/10", 2012), 2012), 1);
    // October to December give 92 days and January to September 2013 another 273, in total 365.
    EXPECT_EQ(DiaDeCampania(Dia("30/09", 2013), 2013), 365);
    // Counts from 1 January of the campaign year: 74 days of 2013 plus the 366 of leap year 2012,
    // 440. A date in a year before the campaign gives 0.
    EXPECT_EQ(DiaOrdinal(Dia("15/03", 2013), 2013, 2012), 74 + 365 + 1);
    EXPECT_EQ(DiaOrdinal(Dia("15/03", 2011), 2011, 2012), 0);
    // Two years on, the result does not follow the plain sum, 366 + 365 + 74 = 805; the expected
    // value is 732, which is 2 * 366.
    EXPECT_EQ(DiaOrdinal(Dia("15/03", 2014), 2014, 2012), 732);
    EXPECT_EQ(DiaOrdinal(Dia("15/03", 2012), 2012, 2012), 75);
}

TEST(Campania, InicioA_MitadDeMes)
{
    InicioCampania c("15/10");
    // Membership goes by the month alone: 05/10 belongs to the campaign starting that year.
    EXPECT_EQ(CampaniaDeFecha(Dia("05/10", 2012), 2012), 2012);
    // 5 - 15 + 1 = -9: days of the starting month that precede the start day come out below 1, so
    // a campaign day is not always positive.
    EXPECT_EQ(DiaDeCampania(Dia("05/10", 2012), 2012), -9);
}

TEST(Campania, CampaniasDeAnioNatural)
{
    InicioCampania c("01/01");
    EXPECT_EQ(DiaDeCampania(200, 2013), 200);
    EXPECT_EQ(CampaniaDeFecha(5, 2013), 2013);
    EXPECT_EQ(FechaFinCampania(2013), "31/12/2013");
    EXPECT_EQ(FechaDeDiaCampania(32, 2013, 2), "01/02/2013");
    // Starts at 0 so that the check below proves the call wrote the year through its reference
    // argument.
    int anio = 0;
    EXPECT_EQ(DiaJulDeDiaCampania(40, 2013, anio), 40);
    EXPECT_EQ(anio, 2013);
    EXPECT_EQ(MesDeCampania(3), 3);
    EXPECT_EQ(CampaniaActual(), QDate::currentDate().year());
}

TEST(Campania, FechasDeDiasDeCampania)
{
    InicioCampania c("01/10");
    EXPECT_EQ(FechaFinCampania(2012), "30/09/2013");
    EXPECT_EQ(FechaDeDiaCampania(1, 2012, 2), "01/10/2012");
    // Day 92 is the last of December (31 + 30 + 31), so day 93 moves into the next calendar year.
    // Mode 2 writes a four-digit year, 1 a two-digit one and 0 none; an unknown mode gives an
    // empty text.
    EXPECT_EQ(FechaDeDiaCampania(92, 2012, 2), "31/12/2012");
    EXPECT_EQ(FechaDeDiaCampania(93, 2012, 1), "01/01/13");
    EXPECT_EQ(FechaDeDiaCampania(93, 2012, 0), "01/01");
    EXPECT_EQ(FechaDeDiaCampania(93, 2012, 7), "");
    int anio = 0;
    EXPECT_EQ(DiaJulDeDiaCampania(93, 2012, anio), 1);
    EXPECT_EQ(anio, 2013);
    EXPECT_EQ(DiaJulDeDiaCampania(1, 2012, anio), Dia("01/10", 2012));
    EXPECT_EQ(anio, 2012);
    // Months of the campaign: October first.
    EXPECT_EQ(MesDeCampania(1), 10);
    EXPECT_EQ(MesDeCampania(3), 12);
    EXPECT_EQ(MesDeCampania(4), 1);
    EXPECT_EQ(MesDeCampania(12), 9);
}

TEST(Campania, LimitesDeMes)
{
    int a = 0, b = 0;
    // The limits are year * 1000 + day of the year, both inclusive: February runs from day 32 to
    // day 60 in leap year 2012, and to 59 in 2013.
    LimitesMes(2, 2012, a, b);
    EXPECT_EQ(a, 2012032);
    EXPECT_EQ(b, 2012060);
    LimitesMes(14, 2012, a, b);   // February of the next year
    EXPECT_EQ(a, 2013032);
    EXPECT_EQ(b, 2013059);
}

TEST(Campania, DiaJesYTextos)
{
    EXPECT_EQ(DiaJes("31/12", 2012), 2012366);
    // An empty date counts as day 0 of the year, 2012000, while an unreadable one counts as day
    // -1, which borrows from the year and gives 2011999.
    EXPECT_EQ(DiaJes("", 2012), 2012000);
    EXPECT_EQ(DiaJes("xx", 2012), 2011999);
    // Day 366 is accepted in 2012 but not in 2013, which has 365 days. Day 0, day 367 and numbers
    // without seven digits also give an empty text.
    struct { int v; int modo; const char* texto; } casos[] = {
        {2012366, 0, "31/12"}, {2012366, 1, "31/12/12"}, {2012366, 2, "31/12/2012"}, {2012366, 3, ""},
        {2013366, 1, ""},      {201236, 0, ""},          {2013000, 0, ""},           {2013367, 0, ""},
        {999001, 0, ""},       {2013001, 2, "01/01/2013"}};
    for (auto k : casos) EXPECT_EQ(FechaDeDiaJes(k.v, k.modo), k.texto) << k.v << " modo " << k.modo;
}

TEST(Campania, DiaSerie)
{
    EXPECT_EQ(DiaSerie("01/01/1900"), 1);
    EXPECT_EQ(DiaSerie("02/01/1900"), 2);
    EXPECT_EQ(DiaSerie("01/01/2000"), 1 + QDate(1900, 1, 1).daysTo(QDate(2000, 1, 1)));
    // 0 can stand for an unreadable or impossible date because the first valid day is 1.
    EXPECT_EQ(DiaSerie("no es fecha"), 0);
    EXPECT_EQ(DiaSerie("31/02/2012"), 0);
    // A two-digit year up to 50 is 20xx, a later one 19xx, as everywhere in the program.
    EXPECT_EQ(DiaSerie("05/06/45"), DiaSerie("05/06/2045"));
    EXPECT_EQ(DiaSerie("05/06/51"), DiaSerie("05/06/1951"));
    EXPECT_EQ(DiaSerieDeDiaJes(2012060), DiaSerie("29/02/2012"));
    EXPECT_EQ(DiaSerieDeDiaJes(20120), 0);
    const int n = DiaSerie("15/03/2013");
    EXPECT_EQ(FechaDeDiaSerie(n, 2), "15/03/2013");
    EXPECT_EQ(FechaDeDiaSerie(n, 1), "15/03/13");
    EXPECT_EQ(FechaDeDiaSerie(n, 0), "15/03");
    EXPECT_EQ(FechaDeDiaSerie(DiaSerie("31/12/2012"), 2), "31/12/2012");
    EXPECT_EQ(FechaDeDiaSerie(DiaSerie("01/01/2099"), 2), "01/01/2099");
}

// Every day from 01/01/1900 to 31/12/2100 comes back as the date it was counted from.
TEST(Campania, FechaDeDiaSerieExactaEnDosSiglos)
{
    // The range takes in 1900 and 2100, which are not leap years, and 2000, which is.
    const QDate primero(1900, 1, 1), ultimo(2100, 12, 31);
    int fallos = 0;
    // Stopping at five failures keeps one systematic error from reporting tens of thousands of
    // dates.
    for (QDate d = primero; d <= ultimo && fallos < 5; d = d.addDays(1)) {
        const QString texto = d.toString("dd/MM/yyyy");
        const QString leido = FechaDeDiaSerie(DiaSerie(texto), 2);
        if (leido != texto) {
            ++fallos;
            ADD_FAILURE() << texto.toStdString() << " -> " << leido.toStdString();
        }
    }
    // The round trip alone would miss an error that both directions share, so these rows pin fixed
    // numbers. 1900 to 1903 have 365 days each, so 1460 is 31/12/1903 and 1461 is 01/01/1904.
    struct Caso { int n; int modo; const char* texto; };
    const Caso casos[] = {
        {1, 2, "01/01/1900"},   {59, 2, "28/02/1900"},  {60, 2, "01/03/1900"},   // 1900 has no 29 February
        {365, 2, "31/12/1900"}, {366, 2, "01/01/1901"}, {1460, 2, "31/12/1903"}, {1461, 0, "01/01"},
        {DiaSerie("31/12/2099"), 1, "31/12/99"},      {DiaSerie("28/02/2100") + 1, 2, "01/03/2100"},
        {DiaSerie("31/12/2100"), 2, "31/12/2100"},    {0, 2, ""}, {-5, 2, ""}, {1, 3, ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(FechaDeDiaSerie(c.n, c.modo), c.texto) << c.n << " modo " << c.modo;
}

TEST(Campania, AnioCuatroCifras)
{
    // With a single digit the split falls between 5 and 6, which matches comparing the text with
    // "50": "5" sorts before it and "6" after it.
    struct { const char* t; int anio; } casos[] = {{"50", 2050}, {"51", 1951}, {"00", 2000}, {"12", 2012},
                                                     {"99", 1999}, {"5", 2005}, {"6", 1906}};
    for (auto k : casos) EXPECT_EQ(AnioCuatroCifras(k.t), k.anio) << k.t;
}

// Day columns that a new dated record receives for its date and campaign.
TEST(Campania, ColumnasDeDiaDeUnRegistroNuevo)
{
    InicioCampania c("01/10");
    // diaord counts from the campaign start and diaor2 from 1 January of the campaign year. For
    // 01/01/2013 in campaign 2012 they are 92 + 1 = 93 and 366 + 1 = 367.
    struct {
        int dia, anio, campania;
        int diajes, diaord, diaor2;
        const char* fecha;
    } casos[] = {
        // 29/02/2012 in the campaign 2011-12: its 152nd day; 365 days of 2011 before it.
        {60, 2012, 2011, 2012060, 152, 60 + 365, "29/02/2012"},
        {1, 2013, 2012, 2013001, 93, 1 + 366, "01/01/2013"},
        {366, 2012, 2012, 2012366, 92, 366, "31/12/2012"},
        {275, 2012, 2012, 2012275, 1, 275, "01/10/2012"},
    };
    for (auto k : casos) {
        const ColumnasDia col = ColumnasDeDia(k.dia, k.anio, k.campania);
        EXPECT_EQ(col.ANIO, k.anio);
        EXPECT_EQ(col.DIAJUL, k.dia);
        EXPECT_EQ(col.DIAJES, k.diajes) << k.fecha;
        // The expected count comes from QDate rather than DiaSerie, so an error there cannot hide
        // one here.
        EXPECT_EQ(col.DIAJUT, 1 + QDate(1900, 1, 1).daysTo(QDate::fromString(k.fecha, "dd/MM/yyyy"))) << k.fecha;
        EXPECT_EQ(col.CAMPANIA, k.campania);
        EXPECT_EQ(col.DIAORD, k.diaord) << k.fecha;
        EXPECT_EQ(col.DIAOR2, k.diaor2) << k.fecha;
    }
}

TEST(Campania, ClavesDeParcela)
{
    // The texts are compared character by character, double blanks included, so a change of
    // spacing alone fails here.
    EXPECT_EQ(SqlParcelaCampo("D_OPC", "41-091-12", "CAMPAÑA", 2012),
              "SELECT * FROM D_OPC  WHERE CODIGOPT = '41-091-12' AND CAMPAÑA = 2012 ");
    // A year of 0 leaves the ANIO condition out, so the clause covers the parcel in every year.
    EXPECT_EQ(WhereParcelaAnio("41", "091", 0, "12"),
              " WHERE CODPROVINCIA = '41' AND CODTERMINO = '091'  AND CODPARCELA = '12' ");
    EXPECT_EQ(WhereParcelaAnio("41", "091", 2012, "12"),
              " WHERE CODPROVINCIA = '41' AND CODTERMINO = '091'  AND ANIO = 2012  AND CODPARCELA = '12' ");
    EXPECT_EQ(WhereParcelaCampania("41", "091", 2012, "12"),
              " WHERE CODPROVINCIA = '41' AND CODTERMINO = '091'  AND CODPARCELA = '12'  AND CAMPAÑA = 2012 ");
    // A quote inside a code stays inside its text value.
    EXPECT_EQ(WhereParcelaCampania("41", "091", 2012, "D'A"),
              " WHERE CODPROVINCIA = '41' AND CODTERMINO = '091'  AND CODPARCELA = 'D''A'  AND CAMPAÑA = 2012 ");
}

TEST(Campania, CodigoDeParcelaConTerminoCatastral)
{
    Parametros p;
    p.CodProv = "41";
    // The two term codes differ on purpose: the result shows that CodTCat goes into the parcel
    // code, not CodTerm.
    p.CodTerm = "090";
    p.CodTCat = "091";
    p.CodParc = "12";
    EXPECT_EQ(p.CodigoParcT(), "41-091-12");
}
