#pragma once
#include <QString>
#include <functional>

class BDatos;

// The agenda exchange file: every card of D_AGENDA written to a comma-separated text file
// (Windows-1252, CR LF) that another installation, or a database of another crop, adds to
// its own agenda. Lines: export date (day, month, year), the tag "ULVERAAGENDA" and the
// crop, the file version, the number of columns, then one card per line with one item per
// column (texts quoted, numbers bare, Null as ""). A double quote inside a text is written
// doubled, so that quotes and line breaks of a card read back as they were.
namespace mdlAgendaFichero {

// Version of the file this program writes and reads fully.
inline const QString VersionAgenda = QStringLiteral("ver01");
inline const QString EtiquetaAgenda = QStringLiteral("ULVERAAGENDA");

// Writes every card of the database into the file (replaced). With no card: the
// empty-agenda message and no file. Ends with "Exportación agenda terminada"; a file that
// cannot be written ends it silently.
void ExportaAgenda(BDatos& bd, const QString& ruta);
// Adds the cards of a file to D_AGENDA (cards already there are kept as they are):
// 1 read; 0 refused ("Fichero no válido") or unreadable. A later file version is warned
// about and only the local table's columns are read.
int ImportaAgenda(BDatos& bd, const QString& ruta);

// The agenda window's "Exportar datos agenda": guardaFicha (when given) saves the card
// being edited, and a card that could not be saved stops it there; then the save dialog and
// the export. No password.
void ExportarAgenda(BDatos& bd, const std::function<bool()>& guardaFicha = {});
// The agenda window's "Importar datos agenda": the data-password gate, guardaFicha (a card
// that could not be saved stops it there), the open dialog and the import. 1 when a file was
// read (the window then adds the cards of its chosen type to its list), 0 otherwise.
int ImportarAgenda(BDatos& bd, const std::function<bool()>& guardaFicha = {});
}
