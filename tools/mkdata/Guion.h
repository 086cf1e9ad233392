#pragma once
#include <QString>
#include <QList>

class BDatos;

namespace mkdata {

// One statement of a schema file, with the line where it starts and the crops it is for.
struct Sentencia {
    QString sql;
    int linea = 0;
    QStringList cultivos;   // empty: every crop
    bool excluye = false;   // true: every crop except 'cultivos'
    bool directo = false;   // SQLite text run as it is (triggers), not the engine dialect
    bool ParaCultivo(const QString& cultivo) const;
};

// Splits a schema text into statements: a statement ends with ';' at the end of a line;
// "--" starts a comment line. A line "--@ A,B" limits the next statement to the crops A
// and B, "--@ !A,B" to every crop except them; a line "--@sqlite" marks the next statement
// as SQLite text for the engine's own connection (what the dialect cannot say: triggers).
QList<Sentencia> PartesGuion(const QString& texto, const QString& nombreArchivo);

// Runs every statement of the schema file meant for the crop (empty: no crop filter)
// through BDatos::Ejecutar. Throws Fallo naming file and line of a failing statement.
void EjecutaGuion(BDatos& bd, const QString& ruta, const QString& cultivo);
}
