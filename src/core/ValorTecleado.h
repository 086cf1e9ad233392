#pragma once
// Values typed (or pasted) into the box of a datum whose entry is a number, a date or, by its
// caption, a year. They are stored as typed only when they read as what the user meant;
// anything else is put to the user before the value is stored, never guessed. Every window
// that takes such a value describes its datum once (Dato) and leaves the keys, the thousands
// question and the check to the functions below, so that all of them read a value alike.
#include <QString>
#include <functional>
#include <limits>
#include <optional>

#include "core/mdlTeclaDecimal.h"

class QFocusEvent;
class QKeyEvent;
class QLineEdit;
class QSpinBox;

namespace ValorTecleado {

// How the box of a datum reads what is typed or pasted into it.
enum class Entrada { Texto, Entero, Decimal, Fecha, Anio };

// The entry of a datum by its entry type: 2 a whole number, 3 a number with decimals, 4 a date
// (a year when its caption names one); any other is text, taken as typed.
Entrada EntradaDeTipo(int tipo, const QString& rotulo);

// A datum whose value is typed into a box, as its warnings name it and as its keys give it.
struct Dato {
    QString rotulo;                    // the datum's caption
    Entrada entrada = Entrada::Texto;
    int cifras = 0;                    // most digits of a number (0: any)
    bool negativos = false;            // a number may have a minus in front
    int decimales = mdlStdModulo::kDecimalesDato;   // decimals kept: a typed point before more is asked about
    // greatest size of a number: what a single-precision value holds, as numbers are stored
    double maximo = double(std::numeric_limits<float>::max());
    // how a warning names the value's place; empty: "del dato «<rotulo>»"
    QString lugar;
};

// Whether a text (trimmed) reads as a value of the datum: an empty text and any text of a text
// datum do; a number also has to be finite and within the datum's size.
bool Legible(const Dato& dato, const QString& texto);
// The warning shown for a text of the datum that does not read.
QString Aviso(const Dato& dato, const QString& texto);

// What a key typed into the datum's box becomes (0: not taken): a text takes any key; a date
// digits and its separator '/'; a year digits; a number digits (no more than 'cifras' when above
// 0), its minus when it takes one and, with decimals, one decimal separator (',' or '.').
// A decimal separator or a letter typed into a whole number is refused and told at once in the
// note beside the box (ui::NotaCasilla), naming the datum: dropped in silence, "12,5" or "1e1"
// typed on would read 125 or 11. The note takes none of the keys typed after it.
void FiltraTecla(const Dato& dato, QLineEdit* caja, int& KeyAscii);
// The message of what was refused in a whole number ('tecla': "la coma", "el punto",
// "la letra «e»", "el texto «1,5»"), naming the datum.
QString AvisoSoloEnteros(const Dato& dato, const QString& tecla);
// How that message names a character refused: "la coma", "el punto", "la letra «e»"; empty for
// any other character (a whole-number box drops it without a word).
QString NombreDeLaTecla(QChar c);
// The message of a whole number ('numero', as written) beyond the limits of a spin box of the
// datum, which keeps the value 'queda'.
QString AvisoFueraDeLimites(const Dato& dato, const QString& numero, int minimo, int maximo, int queda);

// Whether the datum's box may be stored: the warnings held for it until now are told first
// (AnotaAviso), then a point typed before more digits than the datum keeps is asked about; then a text that does not read is put to the user and false returned,
// unless it is still the value stored ('guardado'), which is left as it is. 'muestra' runs
// before the warning (to bring the box into view).
bool Comprueba(QLineEdit* caja, const Dato& dato, const std::optional<QString>& guardado = std::nullopt,
               const std::function<void()>& muestra = {});
// The same check on a text typed elsewhere (a cell of a grid).
bool Comprueba(const QString& texto, const Dato& dato, const std::optional<QString>& guardado = std::nullopt,
               const std::function<void()>& muestra = {});

// The description of the datum a box takes, installed on the box once (where the box is made
// or given its datum) and read back by the box's keys and by the check before storing, so that
// a box reads a value the same when it is typed, pasted and saved. Installing again replaces it.
void Instala(QLineEdit* caja, const Dato& dato);
// The description installed on the box; a text datum (any key, any text) when none is.
Dato DatoDe(const QLineEdit* caja);
// A key press on a box, filtered by the description installed on it (FiltraTecla): true when
// the key was dropped or replaced, false when the box takes it as it is.
bool FiltraEvento(QLineEdit* caja, QKeyEvent* evento);
// Instala, and the box's key presses filtered by it (FiltraEvento), for a box whose window has
// no key filter of its own.
void InstalaConTeclas(QLineEdit* caja, const Dato& dato);
// The same rule for a spin box of whole numbers ('rotulo' its caption, as its messages name it):
// its keys are read as a whole-number datum's (FiltraTecla: a separator or a letter refused with
// the message), and a text the user puts into it otherwise (pasted by Ctrl+V, the menu or the
// middle button) that is not a whole number is not taken and said, instead of the spin box
// reading ',' or '.' as a thousands separator ("1,5" as 15) or dropping what it cannot read. A
// whole number beyond the box's limits, typed or pasted, is not taken: the box goes back to the
// value it had before the number was begun and the message names the box and its limits. Every
// message is told in the note beside the box (ui::NotaCasilla), which takes no key. The
// value is never changed in silence. Negatives are taken when the box's minimum is below 0; a
// minus typed or pasted in front of a number goes in all the same, and the number it makes is
// told as below the limits and not taken, as one above them is ("-1" is never read as 1).
void InstalaEnContador(QSpinBox* contador, const QString& rotulo);
// The text box of a spin box, where its datum is installed (DatoDe) and its text read.
QLineEdit* CajaDelContador(const QSpinBox* contador);
// The warnings about the value the box holds (AnotaAviso) are told when the user leaves the box,
// or before its value is stored (Comprueba), in the note beside it, which takes none of the keys
// typed into the control the user went on to. Each is told once. Installed once where the box is
// made. (The keys the box refuses are told at the key, in the same note.)
void AvisaAlSalir(QLineEdit* caja);
// Tells the warnings the box holds (nothing when it holds none) now, in the note beside it.
void AvisaPendientes(QLineEdit* caja);
// A warning about the value the box holds, which the box keeps (a value above its usual
// maximum): held until the box is left (AvisaPendientes), and told once.
void AnotaAviso(QLineEdit* caja, const QString& aviso);
// Whether a focus event of a box is its focus going to a menu opened over it (its own context
// menu), or coming back from it: the user has not left the box. What the box holds and has
// selected stays as it is across it (not lined up on leaving, nor trimmed and selected whole on
// coming back), so that the menu's command reads it as the user left it: "Pegar" over the
// selection replaces the selection. Read on each focus event of the box, the way in and out.
bool PorSuMenu(QLineEdit* caja, const QFocusEvent* e);

// Comprueba by the description installed on the box.
bool CompruebaCaja(QLineEdit* caja, const std::optional<QString>& guardado = std::nullopt,
                   const std::function<void()>& muestra = {});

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

// A value typed or pasted into a box of a sampling sheet, lined up as the sheet lines up the
// numbers it shows (blanks before it, by the digits before its decimal separator, for a box of
// 'ancho'), when the box is left. It is kept whole, as it was entered: no decimal cut, no
// character added but the decimals filled up to two ("2,5" shows "2,50"); a unit after the number
// ("2,5 %") stays, for the check before storing to read and refuse. Empty for an empty text or -1.
QString Alinea(const QString& texto, int ancho);

// The warnings shown for such a text typed into the datum captioned 'dato'.
QString AvisoFecha(const QString& dato, const QString& texto);
QString AvisoAnio(const QString& dato, const QString& texto);
QString AvisoNumero(const QString& dato, const QString& texto, bool decimal, int cifras = 0);

}  // namespace ValorTecleado
