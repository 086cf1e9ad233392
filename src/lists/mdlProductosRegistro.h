#pragma once
#include <QString>
#include <utility>
#include <vector>

class BDatos;
class QListWidget;

// The product registers behind the product data of an operation or an application line:
// the pick list of trade names, active substances, richnesses or companies, and the data a
// trade name brings with it. Shared by the operations sheet and the product dialog.
namespace mdlProductosRegistro {

// Lists the register values of one product datum into 'lst': nivel 1 trade names, 2 active
// substances, 3 richnesses, 4 companies, of the product type 'tipo' (mdlLeeCombos::LeeProductos).
// A richness or a company needs a substance of 3 characters or more (else the keyed text
// MAINMSG08 is shown) and no trade name chosen (else 'avisoNombre' is shown); after a message,
// or for another level, nothing is listed and the result is 0. Otherwise the lines listed.
// Database errors pass to the caller.
int ListaRegistro(BDatos& bd, QListWidget* lst, const QString& tipo, int nivel, const QString& nombre,
                  const QString& materia, const QString& riqueza, const QString& empresa,
                  const QString& avisoNombre);

// The active substance, richness and company of the product of that trade name (the last
// register row when several carry it); false, with the outputs untouched, when none does.
// Database errors pass to the caller.
bool LeeProductoRegistro(BDatos& bd, const QString& nombre, QString& materia, QString& riqueza, QString& empresa);

// A product renamed in the register: the records that name it by its old trade name take the new
// one. The records' product data are those whose entry type (auxiliary field definitions) starts
// with 1, the trade-name datum, whose other digits give the place of the substance datum beside
// it; a record with another substance there names another product and keeps its name. Returns
// the records renamed; database errors pass to the caller.
int RenombraEnRegistros(BDatos& bd, const QString& materia, const QString& antes, const QString& nuevo);
// An active substance of a product type renamed in the register (its products already under the
// new name): the records that name it in the substance datum of their product data take the new
// name, when their trade name is one of those products or is empty; a product row of an
// application keeps its key (order number + substance) in step. Returns the records renamed;
// database errors pass to the caller.
int RenombraMateriaEnRegistros(BDatos& bd, const QString& tipo, const QString& antes, const QString& nuevo);

// The active substances renamed in the records by this run of the program, oldest first (old
// name, new name): a window that holds a product row of an application read before the rename
// finds the row again under the key the rename gave it.
const std::vector<std::pair<QString, QString>>& MateriasRenombradas();

// How many renames of a datum in the records (a product, an active substance, a machine, a
// station) this run of the program has made: a window that shows records compares it before and
// after another window it opens to know that what it shows must be read again from the file.
int RenombresEnRegistros();
// Counts one such rename; called by whatever writes a new name into the records.
void NotaRenombreEnRegistros();

}  // namespace mdlProductosRegistro
