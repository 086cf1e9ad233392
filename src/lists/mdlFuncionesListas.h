#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class BDatos;

// The list exchange text files: the user's value lists, active substances, commercial
// products and residue limits written to and read from comma-separated text files
// (one byte per character, CR LF line ends, texts between double quotes).
//
// Every operation takes the data database, the table of the file's slot (the two list
// operations have fixed tables and ignore it), the folder and the file name; the file is
// folder + "/" + file name.
namespace mdlFunciones {

// The machinery value lists (Z_DATOS_OPC rows of type "MAQUINA"): caption and datum number of
// each, as the list editor offers them and the machine and inspection cards read them.
QList<QPair<QString, int>> ListasMaquinaria();

// Open parcel-datum lists (Z_DATOS_PAR) -> DPARCELA.TXT. 1 written; 0 nothing to export
// ("No se encuentra lista datos-parcela que exportar") or the file could not be written.
// 'causa', when given, receives why a 0 was returned, in words for the user.
int ExportaListasParcela(BDatos& bd, const QString& tabla, const QString& carpeta, const QString& fichero,
                         QString* causa = nullptr);
// Open operation, analysis and machinery lists (Z_DATOS_OPC) -> OPERACIONES.TXT.
int ExportaListasOpc(BDatos& bd, const QString& tabla, const QString& carpeta, const QString& fichero,
                     QString* causa = nullptr);
// A whole table (PRODUCTOS_PI, PRODUCTOS, LMR): 1 written; 0 empty table (no file, no message),
// unreadable table or file that could not be written.
int ExportaTablaProductos(BDatos& bd, const QString& tabla, const QString& carpeta, const QString& fichero,
                          QString* causa = nullptr);

// Adds the values of a list file next to the present ones (refused rows are dropped):
// 1 read to its end; 0 when the file or the table cannot be opened (with a warning).
int ImportaListasParcela(BDatos& bd, const QString& tabla, const QString& carpeta, const QString& fichero);
int ImportaListasOpc(BDatos& bd, const QString& tabla, const QString& carpeta, const QString& fichero);
// Appends the rows of a table file: 1 read to its end; 0 when the file cannot be opened
// ("No se encuentra el fichero ...") or its header is refused (silently): a header that
// cannot be read, a version text not beginning with "ver", or a header naming another file.
int ImportaTablaProductos(BDatos& bd, const QString& tabla, const QString& carpeta, const QString& fichero);

// True when a table file exists and its header would be accepted by ImportaTablaProductos.
bool CabeceraTablaAceptada(const QString& carpeta, const QString& fichero);

// The list version written into the headers: gVersListas, preceded by "ver" when it does
// not begin so, so that the table reader accepts the program's own files.
QString VersionListasFichero();
// Path of an exchange file: folder + "/" + name (no doubled separator).
QString RutaFicheroLista(const QString& carpeta, const QString& fichero);
}
