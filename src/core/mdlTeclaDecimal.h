#pragma once
#include <QStringList>
class QLineEdit;
class QWidget;

namespace mdlStdModulo {

// The decimal keystroke filter for a key typed into a box: ',' or '.' becomes the decimal
// separator once per box. A second separator typed right after a group of three digits makes
// the first one a thousands mark, which is dropped ("4.500," reads 4500,); any other second
// separator is refused with a message, so no number is silently reshaped.
// A '.' typed this way (the keypad's key, where the separator is another character) is
// remembered in the box, for PreguntaPuntoMiles.
void FiltraTeclaDecimal(QLineEdit* caja, int& KeyAscii, bool negativos);

// The message of a key the filters above refuse: told at once in a note beside the box 'caja'
// (ui::NotaCasilla, which takes none of the keys typed after it), or, while an AvisosRetenidos
// lives (a text being read as the same keys typed one by one), kept in its list for the reader
// to tell once.
void AvisoDeTecla(QWidget* caja, const QString& texto);
class AvisosRetenidos {
public:
    explicit AvisosRetenidos(QStringList& avisos);
    ~AvisosRetenidos();
    AvisosRetenidos(const AvisosRetenidos&) = delete;
    AvisosRetenidos& operator=(const AvisosRetenidos&) = delete;

private:
    QStringList* anterior_;
};

// Decimals a typed datum keeps where its definition gives no number of its own: the sheets show
// and add up two.
inline constexpr int kDecimalesDato = 2;

// A point typed as a thousands mark. When the box's decimal separator came from a typed '.' and
// more digits follow it than the datum keeps, asks, before the value is stored, whether the
// number without the point was meant, naming the datum by its caption 'dato': "«Producción (Kg)»:
// ¿Quería escribir 38450? El punto se toma como separador decimal: 38,450". Sí writes 38450 into
// the box as the user's edit of it (textEdited: the box's own handlers check and derive from it
// as from 38450 typed), No keeps 38,450; the question itself never empties the box. A value
// within the datum's decimals, or one whose separator was typed as such, is not asked about. The
// box is asked about once for what was typed into it.
void PreguntaPuntoMiles(QLineEdit* caja, const QString& dato, int decimales = kDecimalesDato);

}  // namespace mdlStdModulo
