#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

// The value semantics the program relies on: numbers read from texts, texts of numbers
// with the locale's decimal separator (mdlVariables::gSepDecimal), masks and rounding.
namespace mdlValores {

// Leading number of a text, '.' or ',' as the decimal point, blanks skipped ("12abc" -> 12,
// "1,26" -> 1.26, "" -> 0).
double Val(const QString& s);
// True when the text reads as a number in the locale's form (either separator accepted
// where the text has one of them; blanks around allowed; empty is false).
bool IsNumeric(const QVariant& v);
// Number from a text in the locale's form ("3,45" -> 3.45); 0 when it is not a number.
double ANumero(const QVariant& v);

// Text of a value: numbers with the locale's decimal separator and no grouping,
// singles with 7 significant digits, doubles with 15; dates dd/mm/yyyy; Null -> "".
QString CStr(const QVariant& v);
QString CStrSingle(float f);
QString CStrDouble(double d);

// Masks: "0", "00", "000", "#", "##0.00", "0.0", "#,##0", "dd/mm/yyyy", "dd/mm/yy",
// "dd/mm", "yyyy", "mm", "dd", "hh:nn", ...; decimals with the locale's separator.
QString Format(const QVariant& v, const QString& mascara);

int CInt(double d);          // half to even, as the conversion functions do
long CLng(double d);         // half to even
// Conversions of any value (texts in the locale's form; not a number -> 0).
int CInt(const QVariant& v);
long CLng(const QVariant& v);
double CDbl(const QVariant& v);
float CSng(const QVariant& v);
double Int(double d);        // floor
double Fix(double d);        // toward zero
int Sgn(double d);

QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString Mid(const QString& s, int inicio, int largo = -1);   // 1-based start
QString Left(const QString& s, int n);
QString Right(const QString& s, int n);
int InStr(const QString& s, const QString& buscado);                 // 1-based, 0 absent
int InStr(int inicio, const QString& s, const QString& buscado);
QString UCase(const QString& s);
QString LCase(const QString& s);
QString Space(int n);
int Len(const QString& s);

// Null-aware helpers for record-set values.
QString Nz(const QVariant& v, const QString& siNulo = QString());
double NzNum(const QVariant& v, double siNulo = 0.0);
bool EsNulo(const QVariant& v);   // null or empty text
}
