#pragma once
#include <QString>
#include <QStringList>
#include <QList>

namespace mkdata {

// One CSV record: its fields and the line of the file where it starts.
// A field is null (QString()) when it was empty and unquoted, "" when quoted empty.
struct RegistroCsv {
    int linea = 0;
    QStringList campos;
};

// Reads a UTF-8 CSV text (RFC 4180: comma separated, double quotes, "" inside quotes,
// quoted fields may span lines). Throws Fallo naming the file and line on an unclosed quote.
QList<RegistroCsv> LeeCsv(const QString& texto, const QString& nombreArchivo);
QList<RegistroCsv> LeeArchivoCsv(const QString& ruta);
}
