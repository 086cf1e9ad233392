#pragma once
#include <QString>

namespace mdlArranque {

// Why the file at `ruta` is not taken as the data database, found by reading it before the
// engine writes anything into it: a folder, another program's database (without the record
// tables), a damaged one, one in a folder that takes no new files (outside the program folder,
// whose files are only read). Empty when it may be opened (also when it is missing or does not
// open: the opening then says why). The file and the settings are left as they were.
QString RechazoBDDatos(const QString& ruta);

// True when the file at `ruta` is a data database of another crop than the one chosen, read as
// RechazoBDDatos reads it: nothing written into it, nothing left beside it. False when it cannot
// be read (the opening then says why).
bool DeOtroCultivo(const QString& ruta);

}   // namespace mdlArranque
