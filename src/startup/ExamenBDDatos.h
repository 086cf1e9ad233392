#pragma once
#include <QString>

namespace mdlArranque {

// Why the file at `ruta` is not taken as the data database, found by reading it before the
// engine writes anything into it: a folder, another program's database (without the record
// tables), a damaged one, one in a folder that takes no new files (outside the program folder,
// whose files are only read). Empty when it may be opened (also when it is missing or does not
// open: the opening then says why). The file and the settings are left as they were.
// 'otroCultivo', when given, tells whether the file read whole is a data database of another crop
// than the one chosen (false when it could not be read).
QString RechazoBDDatos(const QString& ruta, bool* otroCultivo = nullptr);

}   // namespace mdlArranque
