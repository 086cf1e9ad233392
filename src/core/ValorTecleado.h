#pragma once
// Values typed (or pasted) into the box of a sheet's datum whose entry is a number, a date or,
// by its caption, a year. They are stored as typed only when they read as what the user meant;
// anything else is put to the user before the sheet is saved, never guessed.
class QString;

namespace ValorTecleado {

// Whether the text is a real day written day/month/year with the year's four digits
// ("05/03/2024", "5/3/2024"). An impossible day ("31/02/2024"), a two-digit year, digits
// without separators or another order ("2024-13-01") are not.
bool EsFecha(const QString& texto);
// Whether the text is a year of four digits after 1850 and before 3000, as the year prompt of a
// datum takes it.
bool EsAnio(const QString& texto);
// Whether a datum of date entry holds a year, by its caption ("Año de plantación").
bool EsRotuloAnio(const QString& rotulo);
// Whether the text reads as a number the way the keys of a numeric datum give one: digits (at
// most 'cifras' when above 0) and, for a decimal datum, at most one decimal separator. A
// separator other than the locale's one reads as decimal only before one or two digits:
// "1.250" may mean 1250 or 1,25. No sign, blank inside, letter or exponent.
bool EsNumero(const QString& texto, bool decimal, int cifras = 0);

// The warnings shown for such a text typed into the datum captioned 'dato'.
QString AvisoFecha(const QString& dato, const QString& texto);
QString AvisoAnio(const QString& dato, const QString& texto);
QString AvisoNumero(const QString& dato, const QString& texto, bool decimal, int cifras = 0);

}  // namespace ValorTecleado
