#pragma once
#include <QString>
#include <functional>

class QTreeWidget;

// What the printout windows (marked parcels' data, biological-control withdrawals, an
// operation type's records) share: their list printed after the printer dialog, and the
// column sort of their list.
namespace mdlListaImpresa {

// The printer dialog, then the list with two titles and a foot; "Documento enviado a la
// impresora" once it has gone. A cancelled dialog or any failure prints nothing more and
// says nothing. True when the document was sent.
bool Imprime(QTreeWidget* lista, const QString& titulo1, const QString& titulo2, const QString& pie);

// Runs alPulsar(column) for each click on a column header of the list. The header turns its
// sort indicator over by itself on a click; that is undone first, so that the handler sees
// the order the list had before the click.
void ConectaOrden(QTreeWidget* lista, std::function<void(int)> alPulsar);

}  // namespace mdlListaImpresa
