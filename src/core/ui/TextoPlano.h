#pragma once
#include <QString>

class QChart;

// The texts the program shows from its data and catalogues ("Calibre < 35 mm (%)") read as they
// are written, never as markup.
namespace ui {

// A text for Qt Charts, which draws legends, slice labels and axis labels as rich text (where
// "<" starts a tag): the same text, written so that it shows as it is.
QString TextoEnGrafica(const QString& texto);

// The numbers a Qt chart writes on its axes ("50,5") with the decimal separator in force
// (mdlVariables::gSepDecimal) and no thousands mark, as every other number the program shows.
void NumerosEnGrafica(QChart* grafica);

// Labels and tooltips of the whole application show their texts as plain text: a label left to
// guess the format (the default) is made plain as it is first laid out or shown, tooltips
// included. A label meant to show markup says so with setTextFormat(Qt::RichText). And every
// box of one line (QLineEdit) reads what the user puts into it on one line (ui::UnaLinea): a
// pasted line break or tab is never stored unseen. Once the application exists; again does
// nothing.
void TextosPlanos();

}  // namespace ui
