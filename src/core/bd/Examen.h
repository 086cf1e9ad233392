#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace bd {
class Conexion;

// What the file at a path is, read on a read-only connection that writes nothing into the file
// nor leaves anything beside it: a folder, no file, a file that does not open (the engine's
// message in `causa`), a database without every table of `tablas` (another program's), a
// database whose pages fail the engine's quick check, or a valid one.
enum class Examen { Valida, NoHay, Carpeta, NoSeAbre, Ajena, Daniada };

// The parts of a file known as ours that the quick check reads, chosen on the same read-only
// connection: tables, each with its indexes, and "sqlite_schema" for the schema, the first page
// and the free list. An empty list, a name the engine would take for a number (one starting
// with a digit) or no choice at all: the whole file (every page of every table and index read,
// the free pages counted). A table the file does not have is passed over. A damaged page met
// while choosing names the file damaged as well.
using PartesExamen = std::function<QStringList(const Conexion&)>;

Examen ExaminaArchivo(const QString& ruta, const QStringList& tablas, QString& causa, const PartesExamen& partes = {});

// True when the file at the path starts as a database file of the engine. Read through the
// engine's own file layer, which keeps the locks a connection of this program holds on the file
// (opening and closing it any other way drops them).
bool PareceBaseDatos(const QString& ruta);

// True when the file has a table (tipo "table") or an index ("index") of that name, compared
// without regard to case.
bool TieneObjeto(const Conexion& c, const char* tipo, const QString& nombre);

}   // namespace bd
