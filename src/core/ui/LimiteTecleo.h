#pragma once

class BDatos;
class QLineEdit;
class QPlainTextEdit;
#include <QString>
#include <functional>
#include <optional>

// A length limit on a box that limits typing only: what the user types or pastes cannot make
// the text longer than the limit, but a longer text that the program puts into the box (a
// stored value) is shown whole and kept unless the user shortens it. QLineEdit's own maximum
// length would cut such a text as soon as it is shown, and the next save would store it cut.
namespace ui {

// Limits typing in 'caja' to 'maximo' characters; 0 or less removes the limit. A paste that does
// not fit is refused, told in the note beside the box (NotaCasilla) that names the box by
// 'rotulo', when given.
void LimitaTecleo(QLineEdit* caja, int maximo);
void LimitaTecleo(QLineEdit* caja, int maximo, const QString& rotulo);
// Limits typing in a box whose text is saved into a text column: to 'maximo' characters
// (0: no limit of its own) and never beyond the width the column has in that database.
void LimitaTecleoCampo(QLineEdit* caja, BDatos& bd, const QString& tabla, const QString& campo, int maximo = 0,
                       const QString& rotulo = QString());
// The caption by which a refused paste names the box, its limit kept (a box given its datum
// after the limit was set).
void NombraCasilla(QLineEdit* caja, const QString& rotulo);
// The typing limit of a box (0 when it has none).
int LimiteTecleo(const QLineEdit* caja);

// What a user's edit puts into a box of one line, on one line: line breaks, tabs and other
// control characters are not kept (no key gives them, and the box would show a blank in their
// place and store them unseen); where they part two words the words are joined by one blank,
// at either end of the text they are dropped ("Riego nocturno\nRevisar goteros\n" reads
// "Riego nocturno Revisar goteros", as the words typed on one line).
QString EnUnaLinea(const QString& insertado);
// Every user edit of 'caja' (typed, pasted by Ctrl+V, the box's own menu or the middle button,
// dropped, given by an input method) is read on one line (EnUnaLinea), whatever other rule the
// box has. A text the program puts into the box (a stored value) is shown as it is. Every box
// given a typing rule here (LimitaTecleo, FiltraEntrada, LeeInsercion) reads so too; a box with a
// validator of another kind (a spin box's, a date's) is left to it. The application does this for
// every one-line box (TextosPlanos).
void UnaLinea(QLineEdit* caja);

// The characters a user's edit puts into 'caja' (typed, pasted by Ctrl+V, the box's own menu or
// the middle button, dropped, given by an input method) pass through 'filtro', the box's key rule:
// it gets each character's code and leaves it, sets it to 0 to drop it or to another code to put
// that character instead. So a paste is stored as the same text typed would be ("it's" pasted into
// a box without quotes reads "its", as typed). A text the program puts into the box (a stored
// value) is shown as it is. Installing again replaces the rule; the box's typing limit is kept.
void FiltraEntrada(QLineEdit* caja, std::function<void(int&)> filtro);
// A rule that reads what a user's edit inserts into 'caja' in the box's context, after the
// character rule: it gets the box's text without the inserted part ('resto'), the place where the
// insertion goes and the inserted text, and returns the box's whole text after the edit and the
// cursor in it; no value: the edit is not taken (the rule tells the user why, once the edit is
// over). A text the program puts into the box is not read by it. Installing again replaces the
// rule; an empty rule removes it. A box with a validator of another kind is left as it is.
struct Insercion {
    QString texto;
    int cursor = 0;
};
using ReglaInsercion =
    std::function<std::optional<Insercion>(QLineEdit* caja, const QString& resto, int inicio, const QString& insertado)>;
void LeeInsercion(QLineEdit* caja, ReglaInsercion regla);
// A box of several lines whose user edits (typed keys, pastes by Ctrl+V, its own menu or the
// middle button, drops) pass through 'filtro' as FiltraEntrada's do; what the program puts into it
// is shown as it is.
QPlainTextEdit* CajaVariasLineas(std::function<void(int&)> filtro);
// Common rules: apostrophe and double quote dropped; and the same with letters in capitals.
void SinComillas(int& codigo);
void MayusculasSinComillas(int& codigo);

} // namespace ui
