#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class BDatos;
struct sqlite3_stmt;

namespace mkdata {

// Converts a CSV text to the value stored in a column of the given engine type
// ("TEXT(50)", "SHORT", "SINGLE", "YESNO", "DATETIME", ...). A null text is Null.
// Returns false (with the reason) when the text does not fit the type.
bool ConvierteValor(const QString& texto, const QString& tipo, QVariant& valor, QString& motivo);

// A prepared INSERT of the given columns of one table on the database's own connection:
// the table's types, keys and checks decide what is refused.
class Insercion {
public:
    Insercion(BDatos& bd, const QString& tabla, const QStringList& columnas);
    ~Insercion();
    Insercion(const Insercion&) = delete;
    Insercion& operator=(const Insercion&) = delete;
    // Writes one row (values in column order, already converted). Throws ErrorBD.
    void Inserta(const std::vector<QVariant>& valores);
    const QStringList& Columnas() const { return columnas_; }
    const QStringList& Tipos() const { return tipos_; }

private:
    BDatos& bd_;
    QStringList columnas_;
    QStringList tipos_;
    sqlite3_stmt* st_ = nullptr;
};

// Loads a CSV file (first line = column names) into the table named as the file.
// Unknown table or column, a value that does not fit, or a refused row: Fallo with file and line.
// Returns the number of rows written.
int CargaCsv(BDatos& bd, const QString& rutaCsv);
// Loads every *.csv of a folder, in name order; a missing folder loads nothing.
int CargaCarpeta(BDatos& bd, const QString& carpeta);
}
