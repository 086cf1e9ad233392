#pragma once
#include <QImage>
#include <QString>
#include <functional>

class QLabel;
class QWidget;
class QListWidget;
class QTreeWidget;

// Small shared utilities of the shared functions module: picture fit, first word of a
// line, selecting every list item, quantities of reports, sorting a list by a column.
namespace mdlFunciones {
// Shows a picture file fitted and centred inside the area (left/top of 'marco', width and
// height given): 'cargador' (hidden) takes the natural picture, 'destino' shows it scaled.
// A missing file shows the IMGNO picture; an empty path keeps the loader's picture.
void CargaImagenAjustada(const QString& ruta, QLabel* destino, QLabel* cargador, QWidget* marco,
                         int ancho, int alto);
// A picture file read whole: every format the toolkit reads (a photograph upright as its
// camera turned it), and the first page of a PDF (drawn by the system's pdftoppm). A null
// image when the file can't be read as a picture. The plans window, the notebook's preview,
// its print and its document all read plans through it.
QImage LeeImagen(const QString& ruta);
// Cuts the first word (up to a blank or tab) off the line; the line keeps the rest without
// the blanks and tabs around it.
QString SeparaPrimeraPalabra(QString& linea);
// Marks or unmarks every item: its check box in a list of check boxes, its selection otherwise.
void SeleccionaTodos(QListWidget* lista, bool valor);
// "0" for 0.01 or less, else "##0.00" with the locale's decimal separator.
QString FormatoCantidad(float valor);
// Column-click handler of sortable lists: ascending for a new column, reversed for the
// same one (a list starts ascending). 'columna' is the clicked column (0-based);
// 'ultimaColumna' remembers it. The list is then sorted as OrdenaPorColumna sorts it.
void OrdenaColumna(QTreeWidget* lista, int columna, int& ultimaColumna);
// Sorts the list by the column in that order and turns its sorting on: the header shows the
// order (its arrow), and a fill of the list that ends with RestableceOrden puts the rows it
// adds in that order again. The selected row is scrolled into view; an empty list is left
// alone. The order of a list lives in its header's sort indicator: the arrow shown means the
// rows stand in its order.
void OrdenaPorColumna(QTreeWidget* lista, int columna, Qt::SortOrder orden);
// Every fill of a list that sorts by column ends here: when its sorting is on (its header shows
// an arrow) the rows take that order; otherwise they stay in the order the fill put them.
void RestableceOrden(QTreeWidget* lista);
// Turns the list's sorting off: its rows stay in the order a fill puts them and its header shows
// no arrow. The column and direction sorted last stay remembered, for the next header click.
void QuitaOrden(QTreeWidget* lista);
// Runs alPulsar(column) for each click on a column header of the list. The header stays
// clickable whatever the list does to the view's own sorting (turning it off turns header
// clicks off too); the list starts unsorted (no arrow) with the indicator on its first column,
// ascending, and the indicator the header turns over by itself on a click is put back first, so
// that the handler sees the order the list had before the click.
void ConectaOrden(QTreeWidget* lista, std::function<void(int)> alPulsar);
}
