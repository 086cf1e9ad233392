#pragma once
#include <QString>
#include <QStringList>

// Where the program's file and folder choosers open (DialogoAbrir, DialogoGuardar,
// DialogoCarpeta of the prompt service, and the folder tree frmSelDir).
//
// A chooser opens on the folder (or file) its caller names when it exists; with none (empty,
// "/"), or one that does not exist, it opens on CarpetaInicial(). A bare file name to save is
// proposed in that folder. The folder of every path chosen is remembered for the next one.
namespace ui {

// The folder a chooser opens on when its caller names none: the last folder the user chose in
// one (kept in the settings), else the user's documents folder, else the home folder. The
// program's own data folder (where the database chooser of the start opens) is not proposed
// for the user's documents. A 'carpeta' that is an existing folder other than the root is
// returned as it is.
QString CarpetaInicial(const QString& carpeta = QString());

// A text of the program (a title, a parcel's name) as a file name to propose: slashes become
// "-", a colon a blank, the other characters file systems refuse "_"; blanks run together;
// every other character is kept. Only a title longer than a file name holds (with room for an
// ending) is cut, at the last whole word that fits and before a bracket left open.
QString NombreDeArchivo(const QString& texto);

// Keeps the folder of a chosen path (or the chosen folder itself) as the last one used. Under
// a test script only when the script asks for it (RecuerdaCarpetasDelGuion): a test's settings
// may be the user's own.
void RecuerdaCarpeta(const QString& ruta);

// ---- Tests ----
// The active script's chooser answers are remembered as the user's choices are.
void RecuerdaCarpetasDelGuion();
// The folders (or proposed paths) the choosers answered by the active script opened on, in order.
QStringList CarpetasMostradas();
}
