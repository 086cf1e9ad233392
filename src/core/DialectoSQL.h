#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Translates SQL text written in the program's engine dialect into SQLite's.
namespace DialectoSQL {

struct Sentencia {
    enum Clase {
        Consulta,        // SELECT ...
        Accion,          // INSERT/UPDATE/DELETE/CREATE/ALTER/DROP run as they are
        SelectInto,      // SELECT ... INTO destino FROM ...: 'sql' is the SELECT without INTO
        InsertSelect,    // INSERT INTO destino SELECT ... without a column list: 'sql' is the SELECT
    };
    Clase clase = Consulta;
    QString sql;                 // SQLite text
    QString destino;             // target table of SelectInto / InsertSelect
    QStringList posteriores;     // further statements to run after 'sql' (triggers of counters, ...)
};

// A column of a table that an action query writes into, and the check of the numbers written
// into it: 0 for none, else the code that the connection's function jet_rango(valor, codigo,
// columna) reads (it writes the number as the column stores it and refuses one the column cannot
// hold, naming the column).
struct ColumnaVigilada {
    QString nombre;
    int rango = 0;
};
// The columns of the table named, in the table's order; empty when the file has no such table.
using Vigilancia = std::function<QList<ColumnaVigilada>(const QString& tabla)>;

// Throws ErrorBD (3075) on text it cannot read. With 'vigila', every value that an INSERT or an
// UPDATE writes into a column with a check goes through jet_rango (a SELECT INTO or an INSERT
// INTO ... SELECT without a column list is left to the caller: see InsercionVigilada).
// Every '/', '\' and Mod is the engine's, wherever it stands: jet_div(a, b) a fraction whatever
// its operands, jet_idiv and jet_mod of the operands rounded half to even; a division by zero
// (ErrorBD 11) or by a text that is not a number (13) refuses the statement. With 'vigila', one
// in a value written (an UPDATE's values, an INSERT's values, the values of the SELECT of an
// INSERT ... SELECT or a SELECT ... INTO, a query inside such a value by its columns) names its
// column as a third argument, for the refusal to name it. IIf works out only the branch it takes.
Sentencia Traduce(const QString& sqlDialecto, const Vigilancia& vigila = {});

// SQLite's "INSERT INTO destino (columnas) consulta" for the rows of the SQLite query 'consulta',
// each value written into a column with a check going through jet_rango.
QString InsercionVigilada(const QString& destino, const QList<ColumnaVigilada>& columnas, const QString& consulta);

// Only an expression or criteria text (FindFirst, WHERE fragments).
QString TraduceExpresion(const QString& expresion);

// Canonical declared type for an engine type name ("TEXT(50)", "VARCHAR" -> "TEXT(255)",
// "INTEGER" -> "LONG", "BIT" -> "YESNO", "MEMO" -> "LONGTEXT"...); empty if not a type.
QString TipoCanonico(const QString& tipo);

// Names (lower case, "jet_" + the dialect's name) of the functions the translator writes for the
// dialect's own functions (IIf -> jet_iif, Mid -> jet_mid, First -> jet_first...); the connection
// registers each of them.
QStringList FuncionesDialecto();

// Notes for the connection:
// - Traduce's 'destino' is the bare table name (brackets removed; names with non-ASCII letters
//   upper-cased, as every such identifier is: Campaña and CAMPAÑA are "CAMPAÑA").
// - Column names with non-ASCII letters come back from SQLite upper-cased ("MÁXDEDATO" for
//   MáxDeDATO): look fields up without regard to case (Unicode).
// - Keys added by ALTER TABLE ... ADD CONSTRAINT n PRIMARY KEY/UNIQUE and by CREATE INDEX n ON t
//   become unique/plain indexes named "t_n" (index names are per table in the dialect).
}
