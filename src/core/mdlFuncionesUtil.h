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
// 'ultimaColumna' remembers it. The list keeps its order in its header's sort indicator and
// never sorts itself: rows added later stay where they are put.
void OrdenaColumna(QTreeWidget* lista, int columna, int& ultimaColumna);
// Runs alPulsar(column) for each click on a column header of the list. The header stays
// clickable whatever the list does to its own sorting (turning it off, as a list does before
// each fill, turns header clicks off too); the sort indicator starts ascending, and the one
// the header turns over by itself on a click is put back first, so that the handler sees the
// order the list had before the click.
void ConectaOrden(QTreeWidget* lista, std::function<void(int)> alPulsar);
}
