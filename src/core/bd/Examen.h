#pragma once
#include <QString>
#include <QStringList>

namespace bd {

// What the file at a path is, read on a read-only connection that writes nothing into the file
// nor leaves anything beside it: a folder, no file, a file that does not open (the engine's
// message in `causa`), a database without every table of `tablas` (another program's), a
// database whose pages fail the engine's quick check (every page of every table and index
// read, the free pages counted), or a valid one.
enum class Examen { Valida, NoHay, Carpeta, NoSeAbre, Ajena, Daniada };
Examen ExaminaArchivo(const QString& ruta, const QStringList& tablas, QString& causa);

}   // namespace bd
