#pragma once
#include <QList>
#include <QString>
#include <QVariant>

#include "core/print/mdlGrafic.h"

class BDatos;
class Superficie;

// Plotting of the curves of a curve chart and what surrounds them: the header lines, a
// legend row and the background picture. Every procedure draws on the surface of the
// output mode (1 the screen chart, 2 paper) inside the plot area gMargenGraf / gTamGraf,
// with the day scale that DibujaEjes (mdlGraficEjes.h) laid out before.
namespace mdlGrafic {

// One point of a plotted curve: its day index on the chart's day axis and the value drawn
// there (the running sum for an accumulated curve, 0 or 1 for presence marks).
struct PuntoCurva {
    int dia = 0;
    float valor = 0;
    bool operator==(const PuntoCurva& o) const { return dia == o.dia && valor == o.valor; }
};

// Kind of data (TipoDat_C) of a threshold line: the warning value (X_ELABORADOS.VALORAVISO of
// the auxiliary crop database) of sampling datum NoDato_C of type CodMuestr_C.
constexpr int kCurvaAviso = 5;

// Warning value of a sampling datum as a number; null when it has none (Null, 0 or less).
// Database errors reach the caller.
QVariant ValorAviso(const QString& tipoMuestreo, int dato);

// Whether a curve writes its value scale on the screen: not a threshold line, not presence
// marks (kind 7), and with a maximum other than its minimum.
bool EscalaEnPantalla(const Curva& curva);

// Reads a curve's series from the data database (samplings from D_MUESTREOS, daily climate
// from DATOS) and draws it by its kind: 0 line, 1 bars, 7 presence marks, 11 and 13 ratio
// circles with the previous / next datum, 15 a segment of a stacked 100 % bar; any other
// kind draws nothing. An accumulated curve (DiaIniAcum_C >= 1) plots the running sum of
// what each value exceeds Umbral_C by. On the screen the curve's value scale is written
// afterwards (unless four are drawn already or EscalaEnPantalla says it has none); there the
// curve is cut at the plot area.
// A threshold line (kCurvaAviso) is drawn flat across the days shown at its datum's warning
// value, on its own maximum and minimum but without writing a scale; its points are the
// first and the last day shown, and it counts as one row; with no warning value it draws
// nothing and returns 0.
// Returns the number of rows found. With soloConFilas and no row nothing is drawn, not
// even the scale. A curve whose maximum equals its minimum, and a stacked row whose group
// adds up to 0, cannot be placed and are left out of the drawing.
// When 'puntos' is given it receives, in drawing order, every point drawn (rows whose day
// index falls outside 0 to 366 are not drawn and not listed, but still accumulate).
// Database errors are not trapped: they reach the caller.
int DibujaCurva(BDatos& bd, const Curva& curva, Superficie& sup, int modo, bool soloConFilas,
                QList<PuntoCurva>* puntos = nullptr);

// Text of a curve's legend row: the legend, followed by its value range " E:(min-max)"
// when option 2 is set and the curve is neither presence marks (7) nor stacked (15).
QString TextoLeyenda(const Curva& curva);

// Writes the three header lines: line 1 at the top, line 2 on the bottom and line 3 half
// way between them, each left, centred or right in the header's box (JustifTex 1, 2, 3), a
// line set to a side a quarter of its height clear of it. Mode 1 draws into the screen header
// box (prepared by FondoCabecera first), inside its border; mode 2 on paper, across the
// chart's rectangle (gMargenGraf, gTamGraf), where the header area is gAltoCabecera high less
// a 12-unit gap.
void DibujaCabecera(Superficie& sup, int modo, const Cabecera& linea1, const Cabecera& linea2,
                    const Cabecera& linea3);

// Prepares the screen header box: the background picture when there is one (a picture
// that cannot be painted is forgotten), else the background palette colour; a border
// when option 3 is set, drawn raised (3-D) when option 4 is set too.
void FondoCabecera(Superficie& sup);

// Draws one curve's legend row (fila counted from 0): a sample of its line or bar
// 'largo' long and its legend text in the palette colour 'colorTexto'. The caller sets
// the legend font on the surface beforehand; rows are one text height of "X" apart.
void DibujaLeyendaCurva(Superficie& sup, const Curva& curva, int fila, int izq, int arriba, int despIzq,
                        int despArriba, int largo, int colorTexto);

// Paints a picture file stretched over the whole surface (the user's clipboard is left as it
// was). On failure (missing or unreadable file) returns false and empties the
// path, so that a background picture that cannot be painted is forgotten.
bool PintaImagenFondo(Superficie& sup, QString& ruta);
}
