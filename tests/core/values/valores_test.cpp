/*
 * Checks the functions that turn texts, numbers, dates and nulls into one another: reading
 * numbers, printing them plainly or through a mask, rounding, cutting texts by position and
 * replacing nulls. Most tests walk a table of inputs and expected results in one loop, streaming
 * the input into the failure message so that a broken row can be told from the others. The
 * functions share one piece of state, the global mdlVariables::gSepDecimal, which decides how
 * numbers are printed. Some tests overwrite it halfway, so the order of the statements inside them
 * matters.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTime>
#include <cmath>

#include "SoporteTest.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"

using namespace mdlValores;

namespace {

// Every case runs with an explicit decimal separator, never the machine's.
class Valores : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so this object is constructed again before
    // each body runs. The tests that set gSepDecimal to "." do not put the comma back themselves.
    ValoresDePrueba valores;   // decimal comma
};

// Used in failure messages, since a std::string can be streamed into them directly.
std::string S(const QString& s) { return s.toStdString(); }

}  // namespace

// Val reads as much of the start as makes a number and drops the rest: "1.2.3" gives 1.2, and "1e"
// gives 1 because the exponent has no digits. Blanks are skipped even between digits, so "  1 2 3"
// is 123. D works as an exponent letter like E. Hexadecimal of four digits is taken as a signed
// 16-bit number, which makes &HFFFF equal to -1.
TEST_F(Valores, ValLeeElNumeroDelPrincipio)
{
    struct Caso { const char* texto; double esperado; };
    const Caso casos[] = {
        {"12abc", 12}, {"", 0}, {"abc", 0}, {"  1 2 3", 123}, {"3.45", 3.45}, {"3,45", 3.45},
        {"-5", -5}, {"+7", 7}, {"-.5", -0.5}, {"1e3", 1000}, {"1.5E-2", 0.015}, {"1D2", 100},
        {"1e", 1}, {"1.2.3", 1.2}, {"&H10", 16}, {"&HFFFF", -1}, {"&O17", 15}, {"&Hzz", 0},
        {"\t42\n", 42}, {"-", 0}, {"2024/05", 2024},
    };
    for (const Caso& c : casos) EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
}

// Long texts of digits give the nearest number, to the last bit, as the stored value had it.
TEST_F(Valores, ValRedondeaLosNumerosLargosAlMasCercano)
{
    struct Caso { const char* texto; double esperado; };
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and the tie goes to the even one,
    // ...992. The next odd number, ...995, is also a tie but goes up to ...996. A reader that
    // accumulated digits in floating point could miss the last bit on rows like these.
    const Caso casos[] = {
        {"0.1", 0.1}, {"9007199254740993", 9007199254740992.0}, {"9007199254740995", 9007199254740996.0},
        {"123456789012345678901234567890", 1.2345678901234568e29}, {"0,000000000000000000000000000001", 1e-30},
        {"-2.2250738585072014e-308", -2.2250738585072014e-308}, {"+0.30000000000000004", 0.30000000000000004},
        {"00000000000000000000000000001.5", 1.5},
    };
    for (const Caso& c : casos) {
        // EXPECT_EQ rather than EXPECT_DOUBLE_EQ, which would let a difference of up to four units
        // in the last place pass.
        EXPECT_EQ(Val(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
        EXPECT_EQ(CDbl(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
    }
}

// Stored numbers may carry either decimal separator ("1,26" from the examples next to "1.57"
// written under another locale); a stored number text has no grouping, so "1.234" is 1.234.
TEST_F(Valores, NumerosGuardadosConCualquierSeparador)
{
    struct Caso { const char* texto; double val, cdbl; };   // CDbl reads whole texts only
    const Caso casos[] = {
        {"1,26", 1.26, 1.26}, {"1.57", 1.57, 1.57}, {"-0,5", -0.5, -0.5}, {",25", 0.25, 0.25},
        {"1.234", 1.234, 1.234}, {"1,234", 1.234, 1.234}, {"1,5E2", 150, 150}, {"7,", 7, 7},
        {"12,5 kg", 12.5, 0}, {"1,2,3", 1.2, 0}, {"1.5,2", 1.5, 0},
    };
    // The same expected values serve both passes, which proves that reading does not depend on
    // gSepDecimal.
    for (const char* sep : {",", "."}) {
        mdlVariables::gSepDecimal = sep;
        for (const Caso& c : casos) {
            EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.texto)), c.val) << c.texto << " sep " << sep;
            EXPECT_DOUBLE_EQ(CDbl(QString::fromUtf8(c.texto)), c.cdbl) << c.texto << " sep " << sep;
        }
    }
}

// The whole text must be one number, with a single separator of either kind: "1.234,5" fails
// because it has two. Blanks are accepted around the number but not inside it, so " 12 " passes
// while "1 2" and "- 5" do not. Words that C parsers take as numbers, such as "inf", "nan" and
// "0x10", are refused.
TEST_F(Valores, IsNumericAceptaLaFormaDelLugar)
{
    struct Caso { QVariant v; bool esperado; };
    const Caso casos[] = {
        {"3,45", true}, {"3.45", true}, {" 12 ", true}, {"-5", true}, {"+5", true}, {",5", true},
        {"5,", true}, {"1e3", true}, {"1,5E-3", true}, {"", false}, {"   ", false}, {"abc", false},
        {"12abc", false}, {"1,2,3", false}, {"1.234,5", false}, {",", false}, {"-", false},
        {"1e", false}, {"- 5", false}, {"1 2", false}, {"inf", false}, {"nan", false}, {"0x10", false},
        {QVariant(), false}, {QVariant(3), true}, {QVariant(2.5), true}, {QVariant(2.5f), true},
        {QVariant(true), true}, {QVariant(QDate(2024, 1, 1)), false},
    };
    for (const Caso& c : casos) EXPECT_EQ(IsNumeric(c.v), c.esperado) << S(c.v.toString());
}

// Unlike Val, a text with anything after the number counts as 0, so "12abc" gives 0 and not 12. A
// true boolean becomes -1.
TEST_F(Valores, ANumeroConvierteTextosConComaOPunto)
{
    struct Caso { QVariant v; double esperado; };
    const Caso casos[] = {
        {"3,45", 3.45}, {"3.45", 3.45}, {" -2,5 ", -2.5}, {"abc", 0}, {"", 0}, {"12abc", 0},
        {QVariant(7), 7}, {QVariant(true), -1}, {QVariant(), 0}, {"1E3", 1000},
    };
    for (const Caso& c : casos) EXPECT_DOUBLE_EQ(ANumero(c.v), c.esperado) << S(c.v.toString());
    mdlVariables::gSepDecimal = ".";
    EXPECT_DOUBLE_EQ(ANumero("3,45"), 3.45);
    EXPECT_DOUBLE_EQ(ANumero("3.45"), 3.45);
}

TEST_F(Valores, TextoDeSimpleYDobleConSeparadorDelLugar)
{
    struct CasoS { float f; const char* esperado; };
    // Singles show at most seven significant digits: 1234567.8 rounds to 1234568, while 12345678
    // needs eight integer digits and changes to exponent form. At the small end 0.0001 is still
    // written plainly and 0.00001 is not. Negative zero loses its sign.
    const CasoS simples[] = {
        {0.1f, "0,1"}, {1.0f / 3, "0,3333333"}, {2.5f, "2,5"}, {3.3f, "3,3"}, {100.0f, "100"},
        {1234567.8f, "1234568"}, {12345678.0f, "1,234568E+07"}, {1e7f, "1E+07"}, {0.0001f, "0,0001"},
        {0.00001f, "1E-05"}, {-3.25f, "-3,25"}, {-0.0f, "0"}, {0.0f, "0"}, {18.45f, "18,45"},
    };
    for (const CasoS& c : simples) EXPECT_EQ(CStrSingle(c.f), c.esperado) << c.f;

    struct CasoD { double d; const char* esperado; };
    // Doubles show up to fifteen digits, enough to hide the error of 0.1 + 0.2 but not that of a
    // single widened to double, hence 0,100000001490116. 1e15 has sixteen integer digits and takes
    // the exponent.
    const CasoD dobles[] = {
        {0.1 + 0.2, "0,3"}, {1.0 / 3, "0,333333333333333"}, {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"}, {2.5, "2,5"}, {1e-5, "1E-05"}, {-7, "-7"}, {double(0.1f), "0,100000001490116"},
    };
    for (const CasoD& c : dobles) EXPECT_EQ(CStrDouble(c.d), c.esperado) << c.d;

    mdlVariables::gSepDecimal = ".";
    EXPECT_EQ(CStrSingle(3.3f), "3.3");
    EXPECT_EQ(CStrDouble(-0.25), "-0.25");
    EXPECT_EQ(CStrSingle(12345678.0f), "1.234568E+07");
}

TEST_F(Valores, CStrSegunElTipoDelValor)
{
    struct Caso { QVariant v; const char* esperado; };
    // The stored type picks the format: the float 0.1 must go through the single's rule, or it
    // would show the digits of its widened value. A date-time at midnight prints as a date alone.
    const Caso casos[] = {
        {QVariant(), ""},
        {QVariant(QString()), ""},
        {"Campaña", "Campaña"},
        {QVariant(42), "42"},
        {QVariant(qlonglong(2024001)), "2024001"},
        {QVariant(2.5), "2,5"},
        {QVariant(0.1f), "0,1"},
        {QVariant(true), "True"},
        {QVariant(false), "False"},
        {QVariant(QDate(2024, 3, 5)), "05/03/2024"},
        {QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), "05/03/2024"},
        {QVariant(QDateTime(QDate(2024, 3, 5), QTime(10, 30))), "05/03/2024 10:30:00"},
    };
    for (const Caso& c : casos) EXPECT_EQ(CStr(c.v), QString::fromUtf8(c.esperado)) << c.esperado;
}

TEST_F(Valores, FormatConMascarasNumericas)
{
    struct Caso { QVariant v; const char* mascara; const char* esperado; };
    // In a mask the point and comma are only placeholders; the output uses the separators in
    // force, so "#,##0.00" gives 1.234,50. 2.675 is stored slightly below its written value and
    // still gives 2,68, because rounding works on the decimal digits. Halves go away from zero
    // here, so 2.5 with "0" is 3, whereas CInt gives 2. After a semicolon comes the section for
    // negatives, which supplies its own sign or brackets, and then the one for zero.
    const Caso casos[] = {
        {2.5, "##0.00", "2,50"},
        {0, "##0.00", "0,00"},
        {1234.567, "##0.00", "1234,57"},
        {0.005, "##0.00", "0,01"},          // half away from zero, on the decimal digits
        {2.675, "0.00", "2,68"},
        {-1.5, "##0.00", "-1,50"},
        {-0.001, "0.00", "0,00"},           // no sign on a value shown as zero
        {5, "00", "05"},
        {123, "00", "123"},
        {7, "000", "007"},
        {5, "0#", "05"},
        {0, "#", ""},
        {5, "#", "5"},
        {2.5, "0", "3"},
        {3.5, "0", "4"},
        {-2.5, "0", "-3"},
        {0.25, "0.0", "0,3"},
        {1.5, "0.000", "1,500"},
        {1.5, "0.0##", "1,5"},
        {1.2345, "0.0##", "1,235"},
        {9.999, "0.00", "10,00"},
        {1234567, "#,##0", "1.234.567"},
        {999.5, "#,##0", "1.000"},
        {12, "#,##0", "12"},
        {1234.5, "#,##0.00", "1.234,50"},
        {0.5, "0%", "50%"},
        {1.5, ".00", "1,50"},
        {-12.5, "0.00;(0.00)", "(12,50)"},
        {0, "0.00;-0.00;\"cero\"", "cero"},
        {3, "0 \"kg\"", "3 kg"},
        {"3,456", "##0.00", "3,46"},
        {"3.456", "##0.00", "3,46"},
        {"abc", "##0.00", "abc"},
        {QVariant(), "##0.00", ""},
        {QVariant(1.005f), "0.00", "1,01"},  // a single keeps its seven digits
        {2.5, "Fixed", "2,50"},
        {1234.5, "Standard", "1.234,50"},
        {2.5, "", "2,5"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Format(c.v, c.mascara), QString::fromUtf8(c.esperado)) << S(c.v.toString()) << " " << c.mascara;

    // The grouping mark changes along with the decimal one, so the two never coincide.
    mdlVariables::gSepDecimal = ".";
    EXPECT_EQ(Format(1234567, "#,##0"), "1,234,567");
    EXPECT_EQ(Format(2.5, "##0.00"), "2.50");
    EXPECT_EQ(Format(1234.5, "#,##0.00"), "1,234.50");
}

TEST_F(Valores, FormatConMascarasDeFecha)
{
    const QVariant dia(QDate(2024, 3, 5));
    // Minute 7 differs from month 3, so an "mm" read the wrong way shows up in the result.
    const QVariant momento(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    struct Caso { QVariant v; const char* mascara; const char* esperado; };
    // "y" is the day of the year: 31 + 29 + 5 = 65, as 2024 is a leap year. The plain number 45356
    // is a count of days from 30 December 1899. Two-digit years land in different centuries, 24 in
    // 2024 and 87 in 1987. A text that is no date comes back unchanged.
    const Caso casos[] = {
        {dia, "dd/mm/yyyy", "05/03/2024"},
        {dia, "dd/mm/yy", "05/03/24"},
        {dia, "dd/mm", "05/03"},
        {dia, "yyyy", "2024"},
        {dia, "mm", "03"},
        {dia, "dd", "05"},
        {dia, "d/m/yyyy", "5/3/2024"},
        {dia, "dd/MM/yyyy", "05/03/2024"},
        {dia, "y", "65"},
        {dia, "dddd d \"de\" mmmm", "martes 5 de marzo"},
        {dia, "ddd dd-mmm-yyyy", "mar 05-mar-2024"},
        {dia, "Short Date", "05/03/2024"},
        {momento, "hh:nn", "14:07"},
        {momento, "hh:mm", "14:07"},            // minutes when right after the hour
        {momento, "dd/mm/yyyy hh:nn:ss", "05/03/2024 14:07:09"},
        {"5/3/2024", "dd/mm/yyyy", "05/03/2024"},
        {"05/03/24", "yyyy", "2024"},
        {"05/03/87", "yyyy", "1987"},
        {45356, "dd/mm/yyyy", "05/03/2024"},
        {"sin fecha", "dd/mm/yyyy", "sin fecha"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Format(c.v, c.mascara), QString::fromUtf8(c.esperado)) << S(c.v.toString()) << " " << c.mascara;
}

TEST_F(Valores, EnterosRedondeoAlParYCortes)
{
    struct Caso { double d; int cint; double ent; double fix; int sgn; };
    // Negative halves tell the functions apart: for -2.5, CInt goes to the even -2, Int goes down
    // to -3 and Fix cuts to -2.
    const Caso casos[] = {
        {2.5, 2, 2, 2, 1},     {3.5, 4, 3, 3, 1},    {-2.5, -2, -3, -2, -1}, {-3.5, -4, -4, -3, -1},
        {0.5, 0, 0, 0, 1},     {1.5, 2, 1, 1, 1},    {2.4999, 2, 2, 2, 1},   {2.5001, 3, 2, 2, 1},
        {-2.7, -3, -3, -2, -1}, {-2, -2, -2, -2, -1}, {0, 0, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(CInt(c.d), c.cint) << c.d;
        EXPECT_EQ(CLng(c.d), long(c.cint)) << c.d;
        EXPECT_EQ(Int(c.d), c.ent) << c.d;
        EXPECT_EQ(Fix(c.d), c.fix) << c.d;
        EXPECT_EQ(Sgn(c.d), c.sgn) << c.d;
    }
    EXPECT_EQ(CInt(QVariant("2,5")), 2);
    EXPECT_EQ(CInt(QVariant("3,5")), 4);
    // The tie goes to the even neighbour, 1234568, after the outer blanks are dropped.
    EXPECT_EQ(CLng(QVariant("  1234567,5 ")), 1234568);
    EXPECT_EQ(CInt(QVariant("abc")), 0);
    EXPECT_DOUBLE_EQ(CDbl(QVariant("0,25")), 0.25);
    EXPECT_FLOAT_EQ(CSng(QVariant("1,1")), 1.1f);
    EXPECT_EQ(CInt(1e12), std::numeric_limits<int>::max());   // no wrap-around
}

TEST_F(Valores, TextosConPosicionesDesdeUno)
{
    EXPECT_EQ(Mid("Ulvera", 2, 3), "lve");
    EXPECT_EQ(Mid("Ulvera", 4), "era");
    EXPECT_EQ(Mid("abc", 5), "");
    // A start of 0 behaves as 1 and keeps the full length asked for.
    EXPECT_EQ(Mid("abc", 0, 2), "ab");
    EXPECT_EQ(Mid("abc", 2, 0), "");
    EXPECT_EQ(Mid("abc", 2, 10), "bc");
    EXPECT_EQ(Left("abc", 2), "ab");
    EXPECT_EQ(Left("abc", 5), "abc");
    EXPECT_EQ(Left("abc", 0), "");
    EXPECT_EQ(Right("abc", 2), "bc");
    EXPECT_EQ(Right("abc", 9), "abc");
    EXPECT_EQ(Right("abc", -1), "");

    struct Caso { int inicio; const char* s; const char* buscado; int esperado; };
    // The position found is counted from the beginning of the text, not from the start given:
    // searching from 4 finds "c" at 6. An empty search text is found at the start itself, and 0
    // means not found. Case matters.
    const Caso casos[] = {
        {1, "abcabc", "c", 3}, {4, "abcabc", "c", 6}, {1, "abc", "x", 0}, {1, "abc", "", 1},
        {2, "abc", "", 2}, {1, "", "a", 0}, {4, "abc", "a", 0}, {1, "ABC", "b", 0}, {0, "abc", "a", 1},
        {1, "TRATFA0", "FA", 5},
    };
    for (const Caso& c : casos) EXPECT_EQ(InStr(c.inicio, c.s, c.buscado), c.esperado) << c.s << " " << c.buscado;
    EXPECT_EQ(InStr("abcabc", "bc"), 2);

    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");   // only blanks are trimmed
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a "), "  a");
    EXPECT_EQ(UCase("ñandú"), "ÑANDÚ");
    EXPECT_EQ(LCase("CAMPAÑA"), "campaña");
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(Space(-1), "");
    // Counts characters; the UTF-8 bytes would be eight.
    EXPECT_EQ(Len("Campaña"), 7);
}

TEST_F(Valores, NulosDeLosRegistros)
{
    // Nz replaces a null but keeps an empty text, whereas EsNulo below counts both as null. A
    // single blank or a zero is a real value for EsNulo.
    EXPECT_EQ(Nz(QVariant(), "nada"), "nada");
    EXPECT_EQ(Nz(QVariant(QString("")), "nada"), "");
    EXPECT_EQ(Nz(QVariant(2.5)), "2,5");
    EXPECT_DOUBLE_EQ(NzNum(QVariant(), 7), 7);
    EXPECT_DOUBLE_EQ(NzNum(QVariant("3,5"), 7), 3.5);
    EXPECT_DOUBLE_EQ(NzNum(QVariant(4)), 4);
    EXPECT_TRUE(EsNulo(QVariant()));
    EXPECT_TRUE(EsNulo(QVariant(QString())));
    EXPECT_TRUE(EsNulo(QVariant("")));
    EXPECT_FALSE(EsNulo(QVariant(" ")));
    EXPECT_FALSE(EsNulo(QVariant(0)));
}
