#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Superficie;
class QTreeWidget;
class QUrl;

// Printing in millimetres on any drawing surface (printer, PDF or preview), printer page
// measures, and the printing and spreadsheet copy of list views.
namespace mdlStdModulo {

// Sets mdlVariables::gFactorX/gFactorY to the surface's pixels per millimetre and leaves
// it scaled in pixels. A surface that reports no size keeps the earlier factors.
void EscalaImpresion(Superficie& superficie);
// Positions and sizes below are millimetres, multiplied by gFactorX/gFactorY.
void PosicionaMM(Superficie& superficie, float x, float y);
void LineaMM(Superficie& superficie, float x1, float y1, float x2, float y2);
void ImprimeMM(Superficie& superficie, float x, float y, const QString& texto);
// Text centred in the width that starts at x.
void ImprimeCentradoMM(Superficie& superficie, const QString& texto, float x, float ancho, float y);
// Text aligned in a cell ("JIzda", "Centro", "JDcha"; any other word: at x), optionally
// cut from the end to fit the width less the left margin (nothing when no character fits).
void ImprimeAlineadoMM(Superficie& superficie, bool cortar, const QString& alineacion, const QString& texto,
                       float x, float margenIzq, float margenDcho, float ancho, float y);
// The lines a text takes in a cell 'ancho' millimetres wide less the left margin: the text
// itself when it fits or is a number (a number is never broken: ImprimeAlineadoMM prints it in
// smaller type); else broken between words (inside a word only where no number is cut) into at
// most 'maxLineas' lines, the last one ending in "…" when the rest does not fit in it.
QStringList LineasTexto(Superficie& superficie, const QString& texto, float margenIzq, float ancho, int maxLineas);
// The lines of a text 'ancho' millimetres wide that stand whole in 'alto' millimetres: in the
// surface's type when they fit, else in smaller type down to 'puntosMinimos' (at the smallest,
// every line the text takes). Leaves the surface in the type found and gives in 'paso' the
// millimetres from one line to the next.
QStringList LineasEnAlto(Superficie& superficie, const QString& texto, float ancho, double alto, double puntosMinimos,
                         double& paso);
// Paper and printable sizes of the current printer in millimetres; leaves it in twips.
void MedidasImpresora(float& anchoPapel, float& altoPapel, float& anchoImprimible, float& altoImprimible);

// Prints a list view on the current printer as a text table (titles, header between rules,
// one row per item, foot) and ends the document. Columns 90 twips wide or less are left out;
// every other column prints with its header and values whole, widened where they need it; when
// the columns are wider than the sheet, long texts go on in further lines of their row, and when
// not even their longest words fit, the columns are printed in parts one after another, each
// with the first column again. Texts and rules keep 300 twips from both sides of the printable
// area; the list prints in Arial 10 (smaller where it must) whatever an earlier job left set.
void ImprimeLista(QTreeWidget* lista, const QString& titulo1, const QString& titulo2, const QString& pie);
// Sets the printer as every list printout begins, whatever an earlier job left set: twips,
// Arial 10 in black ink; returns the margin, in twips, the list keeps from both sides of the
// printable area.
double EmpiezaListaImpresa(Superficie& p);
// Longest beginning of the text whose width on the current printer is not above 'ancho'
// (printer units); empty when not even one character fits.
QString CortaAncho(const QString& texto, int ancho);

// Copies a list view into a spreadsheet file (.xlsx): header row, then one row per item;
// sub-items that read as numbers go as numbers, other texts (codes with leading zeros
// included) as texts. The file is written whole or not at all and then opened with the
// desktop's program (when none opens it, the message names the file). Returns the file's
// path, or empty when it was not written (after saying why) or the user cancelled.
// 'ruta' names the file to write; empty: the user names it in the save dialog. The columns
// listed in 'columnasDeOrden' hold order numbers, which go as numbers though aligned with
// zeros or blanks ("    01" -> 1). Each column is as wide as its header or longest value, and
// the sheet prints one page wide, on A4. The save dialog proposes the file under 'titulo' (empty:
// the title of the list's window).
QString ListaAExcel(QTreeWidget* lista, const QString& ruta = QString(), const QList<int>& columnasDeOrden = {},
                    const QString& titulo = QString());
// A list copied into a spreadsheet as ImprimeLista prints it: its two titles (the empty one left
// out) in the first rows, bold, a blank row, then the header and the rows of the columns the
// printout shows (a column kept out of sight stays out of the sheet); otherwise as ListaAExcel.
// The save dialog proposes the file under 'titulo1'.
QString InformeAExcel(QTreeWidget* lista, const QString& titulo1, const QString& titulo2,
                      const QString& ruta = QString());
// Tests: replaces the desktop's opening of a file (returns whether it opened); empty
// function: the desktop's own.
void FijaAbridorDocumentos(std::function<bool(const QUrl&)> abridor);
// Opens a file with the desktop's program for its type; false with the cause (a Spanish
// sentence) when no program took it.
bool AbreEnEscritorio(const QString& ruta, QString& causa);
// The same for an address (a local page with its place on it, "file:///.../index.html#t20").
bool AbreUrlEnEscritorio(const QUrl& url, QString& causa);
}
