#pragma once
#include <QString>

// Why the system refused a file operation, in the user's words.
namespace CausaSistema {

// The cause for a system error number (errno): no permission, read-only disk, disk full...
QString DeErrno(int numero);
// "No se ha podido escribir el archivo <ruta>: <cause>." for a system error number (0: the
// write did not get to its end without the system naming why).
QString EscrituraFallida(const QString& ruta, int numero);
QString EscrituraFallida(const QString& ruta, const QString& causa);
// Why no file can be made in the folder (created first when missing); empty when one can.
// With 'bytes', also a disk without room for a file of that size (a small file still fits).
QString CarpetaNoEscribible(const QString& carpeta, qint64 bytes = 0);
// Why an existing folder refuses new files whatever room it has: no permission, a folder made
// unchangeable, a read-only disk. Empty when it takes them, when it does not exist, and when
// only a full disk stands in the way. Nothing is written to find out.
QString CarpetaSinEscritura(const QString& carpeta);
// Why a file cannot be rewritten: the file itself refusing, or its folder (a full disk among
// them); empty when no cause is found.
QString ArchivoNoEscribible(const QString& ruta);

}   // namespace CausaSistema
