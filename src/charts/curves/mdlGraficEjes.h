#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>

class Superficie;

// Day axis of a campaign and value scales of the curve charts. The axis is a campaign of
// twelve months laid on a 366-day year (the month lengths of 1996); the plot area and the
// day scale are the shared values of mdlGrafic (gMargenGraf, gTamGraf, gPixelsDia...).
// Output modes: 1 the screen chart, 2 paper.
namespace mdlGrafic {

// Month tables of the campaign (index 1 is campaign month 1, the month of gFechaIniCamp):
// inicio(k) is the day index of the first day of month k, inicio(13) = 367; nombre(k) the
// first three letters of the month's name.
struct TablaMeses {
    std::array<int, 14> inicio{};
    std::array<QString, 13> nombre{};
};
TablaMeses TablasMeses();

// Sets gDiaIniVisible, gDiasVisibles and gPixelsDia for the campaign months first to last.
void FijaEscalaDias(const TablaMeses& t, int mesIni, int mesFin);
// Left edge of day index d's slot on the current surface.
double XDeDia(int dia);
// Whole number nearest to a value, half-way values to the even one.
int RedondeoPar(double v);

// Key of a value scale: the maximum's text and the minimum's, kept apart by a "/" (100 and 0:
// "100/0"), so that each pair of values has a key of its own (20 and 15 is not 201 and 5).
QString ClaveEscala(float maximo, float minimo);
// A text broken between words into rows no wider than 'ancho' (surface units); a single
// word wider than that stands whole in a row of its own.
QStringList FilasTexto(Superficie& sup, const QString& texto, double ancho);
// Forgets the value scales drawn on a surface before it is drawn again: slots "0", count 0.
void ReiniciaEscalas(int modo);

// Lays out the day axis of the months first to last (1-12, first <= last) on the surface:
// sets the day scale, writes the month names and the footer (option 1) and, when asked,
// draws the dotted grids (gLinVert, gLinHori) in the colour that stands out on the
// background palette index. On the screen (mode 1) the month names and the footer go on
// 'ventana' (the chart window), offset by the place of the chart box inside it; without a
// window they go on the surface itself.
void DibujaEjes(int mesIni, int mesFin, int fondo, Superficie& sup, int modo, bool rejillas,
                Superficie* ventana = nullptr, double cajaIzq = 0, double cajaArriba = 0);
// Gap between the screen plot's bottom edge and the month names under it, and between those
// (or the footer) and what stands below them (pixels).
inline constexpr int kHuecoRotulosMeses = 3;
// Height of the band under the screen plot that the month names take, with the footer under
// them when it is shown: measured on 'sup' in the fonts they are written in, with the gap
// above and below (pixels). The window leaves that much room between the plot and the curve
// legend, so that the plot reaches the names and nothing covers them.
int AltoBandaMeses(Superficie& sup);
// Writes a curve's value scale in the next free slot (1 and 3 left, 2 and 4 right; labels
// above their level in 1 and 2, below in 3 and 4) unless a scale of the same key is
// already drawn in that mode or four are. Four labels on the screen; on paper a fifth,
// the slot's title, at the top. Each side's scales stand in a strip of their own beside the
// plot (AnchoFranjaEscalas), where no curve reaches: the left-hand ones against the plot's
// left edge, the right-hand ones against its right edge.
void DibujaEscala(float minimo, float maximo, long color, Superficie& sup, int modo);

// Whether a curve can be scaled from 'minimo' to 'maximo' (its maximum above its minimum);
// when it cannot, the user is told why.
bool EscalaValida(float maximo, float minimo);

// Width of the strip beside the plot that one side's scales (slots 1 and 3 left, 2 and 4
// right) take when the scales of 'escalas' (each curve's minimum and maximum, in drawing
// order) are drawn in a mode on the current plot height: their widest label, in its column,
// with half an "X" either side (surface units, in the scales' font); 0 when no scale goes to
// that side.
enum LadoEscalas { EscalasIzquierda, EscalasDerecha };
double AnchoFranjaEscalas(Superficie& sup, int modo, const QList<QPair<float, float>>& escalas, LadoEscalas lado);
}
