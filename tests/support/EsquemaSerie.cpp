/*
 * Reads a schema script line by line, cuts it into statements and returns those that create, index
 * or extend the wanted tables for one crop. Directive lines are remembered until the next
 * statement ends, then forgotten. TablaDeSerie builds on EsquemaDeSerie and throws unless exactly
 * one CREATE TABLE is left once the indexes are set aside.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

#include "SoporteTest.h"

namespace {

// Whether a "--@ A,B" / "--@ !A,B" line lets the next statement into the crop's database
// (every statement when no crop is given), as the builder of the shipped databases reads it.
bool ParaCultivo(const QString& directiva, const QString& cultivo)
{
    if (directiva.isEmpty() || cultivo.isEmpty()) return true;
    QString lista = directiva;
    const bool excluye = lista.startsWith('!');
    if (excluye) lista = lista.mid(1);
    bool esta = false;
    for (const QString& c : lista.split(',', Qt::SkipEmptyParts))
        if (c.trimmed().compare(cultivo, Qt::CaseInsensitive) == 0) esta = true;
    // For the crop Olivo, "Olivo,Patata" gives true and "!Olivo,Patata" gives false.
    return excluye ? !esta : esta;
}

}  // namespace

QStringList EsquemaDeSerie(const QString& archivo, const QStringList& tablas, const QString& cultivo)
{
    QFile f(QDir(QStringLiteral(ULVERA_TEST_DATA)).absoluteFilePath("../data/schema/" + archivo));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("schema file missing");
    QStringList r;
    QString actual, directiva;
    bool directo = false;
    for (const QString& linea : QString::fromUtf8(f.readAll()).split('\n')) {
        const QString l = linea.trimmed();
        // This exact line is tested before the general prefix, which would otherwise take it for a
        // crop list naming "sqlite".
        if (l == "--@sqlite") {
            directo = true;
            continue;
        }
        if (l.startsWith("--@")) {
            directiva = l.mid(3).trimmed();
            continue;
        }
        if (l.startsWith("--")) continue;
        actual += linea + "\n";
        // Only a line that ends in a semicolon closes a statement. The directives are cleared even
        // when the statement is dropped, so they cannot reach the next one.
        if (l.endsWith(';')) {
            const QString s = actual.trimmed();
            actual.clear();
            const bool entra = !directo && ParaCultivo(directiva, cultivo);
            directiva.clear();
            directo = false;
            if (!entra) continue;   // another crop's variant, or written to the engine directly
            for (const QString& t : tablas) {
                const QString n = QRegularExpression::escape(t);
                // Matches only at the start of the statement, and the word boundary keeps a table
                // from matching a longer name that begins with it.
                const QRegularExpression re("^(CREATE TABLE " + n + "\\b|CREATE (UNIQUE )?INDEX \\w+ ON " + n +
                                            "\\b|ALTER TABLE " + n + " ADD\\b)");
                if (re.match(s).hasMatch()) r << s;
            }
        }
    }
    return r;
}

QString TablaDeSerie(const QString& archivo, const QString& tabla, const QString& cultivo)
{
    QStringList r;
    for (const QString& s : EsquemaDeSerie(archivo, {tabla}, cultivo))
        if (!s.startsWith("CREATE INDEX ") && !s.startsWith("CREATE UNIQUE INDEX ")) r << s;
    if (r.size() != 1 || !r.first().startsWith("CREATE TABLE "))
        throw std::runtime_error("table missing from the shipped schema, or changed after it is made");
    return r.first();
}
