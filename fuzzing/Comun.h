#pragma once
// Shared set-up of the fuzz targets: an offscreen application, the messages answered, the
// shipped example database and the common database opened on working copies, and a scope that
// undoes whatever a reader wrote so that every input meets the same database.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

class BDatos;
class TransaccionBD;

namespace fuzz {

// Once per process; the shipped files come from ULVERA_SHARE (the build's share/ulvera).
void Inicia();
// The input written to a file of the given name in the process's own folder; its path.
QString Fichero(const uint8_t* datos, size_t tam, const QString& nombre);
QString Carpeta();
// Working copies of the shipped example data database and of the common database (also
// opened as the program's common database).
BDatos& Datos();
// A small valid source database for the import from another data database: the shipped
// example with a few rows of each table, one of its parcel-campaigns renamed so that the
// target lacks it. The file's bytes, made once.
QByteArray OrigenPequenio();

// Undoes at the end of the scope everything written to the data database inside it.
class Deshaz {
public:
    Deshaz();
    ~Deshaz();

private:
    std::unique_ptr<TransaccionBD> t_;
};

}  // namespace fuzz
