#pragma once
#include <QString>

class QTreeWidget;

// What the printout windows (marked parcels' data, biological-control withdrawals, an
// operation type's records) share: their list printed after the printer dialog.
namespace mdlListaImpresa {

// The printer dialog, then the list with two titles and a foot; "Documento enviado a la
// impresora" once it has gone. A cancelled dialog or any failure prints nothing more and
// says nothing. True when the document was sent.
bool Imprime(QTreeWidget* lista, const QString& titulo1, const QString& titulo2, const QString& pie);

}  // namespace mdlListaImpresa
