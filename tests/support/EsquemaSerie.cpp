#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

#include "SoporteTest.h"

QStringList EsquemaDeSerie(const QString& archivo, const QStringList& tablas)
{
    QFile f(QDir(QStringLiteral(ULVERA_TEST_DATA)).absoluteFilePath("../data/schema/" + archivo));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("schema file missing");
    QStringList r;
    QString actual;
    for (const QString& linea : QString::fromUtf8(f.readAll()).split('\n')) {
        if (linea.trimmed().startsWith("--")) continue;
        actual += linea + "\n";
        if (linea.trimmed().endsWith(';')) {
            const QString s = actual.trimmed();
            actual.clear();
            for (const QString& t : tablas) {
                const QRegularExpression re("^CREATE (TABLE " + QRegularExpression::escape(t) +
                                            "\\b|INDEX \\w+ ON " + QRegularExpression::escape(t) + "\\b)");
                if (re.match(s).hasMatch()) r << s;
            }
        }
    }
    return r;
}

QString TablaDeSerie(const QString& archivo, const QString& tabla)
{
    for (const QString& s : EsquemaDeSerie(archivo, {tabla}))
        if (s.startsWith("CREATE TABLE ")) return s;
    throw std::runtime_error("table missing from the shipped schema");
}
