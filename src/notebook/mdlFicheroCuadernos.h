#pragma once
#include <QString>

class BDatos;

// The notebook exchange text file (tag "ULVERACUADERNOS"): every notebook row of a data
// database written to a file, and the rows of such a file added to another database of
// the same crop. Lines end in CR LF, one byte per character (Windows-1252); texts between
// double quotes, numbers bare, items separated by commas:
//   1  export date: day,month,year
//   2  "ULVERACUADERNOS","<crop>"
//   3  "<notebook layout version>"
//   4   f          (number of columns of D_CUADERNOS, a blank each side)
//   5… one line per notebook in code order, its f columns in table order (Null as "")
// Columns are matched by position, so the table's column order must be the same in
// every data database.
namespace mdlFicheroCuadernos {

// Writes every notebook to the file (replacing it). With no notebook: "No hay ningun
// Cuaderno con datos que exportar" and no file. Ends with "Exportación Cuadernos
// terminada". 1 written; 0 when there was nothing to write or the file could not be
// written (then silently, and no half-written file is left).
int ExportaCuadernos(BDatos& bd, const QString& ruta);

// Adds the notebooks of the file: rows whose code exists already, and rows the database
// refuses, are left out silently; existing notebooks are never changed. A file of a newer
// layout version is read as far as the local table goes (after a warning). 1 when the
// file was read to its end ("Importación Cuadernos terminada"); 0 when the file or the
// table cannot be opened, its header is short or malformed (the error's description), or
// it is not a notebook file of this crop ("Fichero no válido").
int ImportaCuadernos(BDatos& bd, const QString& ruta);

// The file-menu commands of the notebook window, after it has saved the header being
// edited (and, for the import, passed the data password gate): ask for the file and
// export or import. A cancelled dialog ends the command. The import returns
// ImportaCuadernos's result (0 when cancelled), so that the window refreshes on 1.
int ComandoExportar(BDatos& bd);
int ComandoImportar(BDatos& bd);

// The proposed name of the export file.
inline constexpr const char* NombreFicheroExportacion = "Cuadernos Ulvera.TXT";
}
