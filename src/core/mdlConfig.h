#pragma once
#include <QString>

// Per-user settings store and the program's folders.
// Settings: INI file $ULVERA_CONFIG, else ~/.config/Ulvera/Ulvera.ini; application key
// "Ulvera", one section per crop, values are texts.
QString GetSetting(const QString& app, const QString& seccion, const QString& clave, const QString& defecto = QString());
void SaveSetting(const QString& app, const QString& seccion, const QString& clave, const QString& valor);
void DeleteSetting(const QString& app, const QString& seccion, const QString& clave = QString());

namespace mdlConfig {
// Program folder: $ULVERA_HOME, else <exe>/../share/ulvera. Ends without '/'.
QString CarpetaPrograma();
// Per-user folder for data and working copies of the auxiliary files:
// $ULVERA_DATA if set, else ~/.local/share/Ulvera. Created when missing.
QString CarpetaUsuario();
// Folder of the working copies of the auxiliary files, inside the user folder (kept apart
// from the data databases so that locating a data database never offers them).
QString CarpetaAuxiliares();
// Path of the working copy of a shipped auxiliary file (UC<crop>.MDB, UCCmn.MDB):
// copied from the program folder at first use, replaced when the shipped one is newer
// (by its 0_VERSIONES rows). Returns the program folder's path when no copy can be made.
QString CopiaTrabajo(const QString& nombreArchivo);
// Forget the settings file in use (tests switch $ULVERA_CONFIG between cases).
void ReiniciaAjustes();
// The program speaks Spanish whatever the system's locale: makes Spanish (Spain) the default
// locale of every number, date and calendar the program formats or reads, and gives its
// decimal separator (",").
QString FijaIdiomaPrograma();
}
