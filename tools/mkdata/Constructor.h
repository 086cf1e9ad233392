#pragma once
#include <QString>
#include <functional>

class BDatos;

namespace mkdata {

// Creates one database file at 'destino': a new file under a temporary name is filled by
// 'llena' inside one transaction, given the password 'clave' (empty: none), closed and
// renamed over 'destino'. On any failure the temporary file is removed and the old
// 'destino' is left as it was. Throws Fallo.
void ConstruyeArchivo(const QString& destino, const QString& clave, const std::function<void(BDatos&)>& llena);

// The builder's list of the files it made in the output folder, one name a line relative to the
// folder ("UCCmn.MDB", "IMAGES/OPC01.ICO"): what the digests of the build and the package take.
inline const QString kListaArchivos = QStringLiteral(".mkdata-archivos");

// Builds every shipped database from the text sources in 'carpetaDatos' into 'carpetaSalida':
// the common and Rorudiz databases and, for each crop, the auxiliary database, the
// template and the example data database, and the operation icons; then writes the list of
// the files made (kListaArchivos). Returns the number of databases written.
int ConstruyeTodo(const QString& carpetaDatos, const QString& carpetaSalida);

// Creates the tables of the data database of a crop and its shared rows (data/datos and
// data/crops/<crop>/datos); with 'conEjemplo' also the example rows. With 'rutaAuxiliar' (the
// crop's built auxiliary database) the value lists, products, residue limits, the summary-card
// selection and the open-list marks that the sources leave empty start as the master copies.
void LlenaBaseDatos(BDatos& bd, const QString& carpetaDatos, const QString& cultivo, bool conEjemplo,
                    const QString& rutaAuxiliar = QString());

// Appends the rows of 'tablaOrigen' of 'origen' to 'tablaDestino' of 'destino', column by
// column of the same name, when the target table is empty. Returns the rows copied.
int CopiaSiVacia(BDatos& origen, const QString& tablaOrigen, BDatos& destino, const QString& tablaDestino);
}
