#pragma once
#include <QString>

// Per-user settings store and the program's folders.
// Settings: INI file $ULVERA_CONFIG, else ~/.config/Ulvera/Ulvera.ini; application key
// "Ulvera", one section per crop, values are texts.
QString GetSetting(const QString& app, const QString& seccion, const QString& clave, const QString& defecto = QString());
void SaveSetting(const QString& app, const QString& seccion, const QString& clave, const QString& valor);
void DeleteSetting(const QString& app, const QString& seccion, const QString& clave = QString());

namespace mdlConfig {
// Application key under which the program keeps its settings.
inline const QString kApp = QStringLiteral("Ulvera");
// Program folder: $ULVERA_HOME, else <exe>/../share/ulvera. Ends without '/'.
QString CarpetaPrograma();
// True for a present file inside the program folder (or a folder below it), or inside the one
// beside the program's own folder while $ULVERA_HOME names another. The program never writes
// there: such a file is opened read-only and keeps the attributes it was installed with.
bool EnCarpetaPrograma(const QString& ruta);
// Per-user folder for data and working copies of the auxiliary files:
// $ULVERA_DATA if set, else ~/.local/share/Ulvera. Created when missing.
QString CarpetaUsuario();
// Folder of the working copies of the auxiliary files, inside the user folder (kept apart
// from the data databases so that locating a data database never offers them).
QString CarpetaAuxiliares();
// Path of the working copy of a shipped auxiliary file (UC<crop>.MDB, UCCmn.MDB):
// copied from the program folder at first use, replaced when the shipped one is newer
// (by its 0_VERSIONES rows). Returns the program folder's path when no copy can be made, and
// then says once which user folder cannot be written.
QString CopiaTrabajo(const QString& nombreArchivo);
// Forget the settings file in use (tests switch $ULVERA_CONFIG between cases).
void ReiniciaAjustes();
// The program speaks Spanish whatever the system's locale: makes Spanish (Spain) the default
// locale of every number, date and calendar the program formats or reads, and gives its
// decimal separator (",").
QString FijaIdiomaPrograma();
}
