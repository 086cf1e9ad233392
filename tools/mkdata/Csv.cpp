/*
 * Splits CSV text into records in a single pass over its characters, with flags that tell whether
 * the pass is inside quotes and whether the current field was quoted. LeeArchivoCsv reads the
 * whole file and gives its path to LeeCsv for the error messages.
 */
#include "Csv.h"
#include "Fallo.h"

#include <QFile>

namespace mkdata {

QList<RegistroCsv> LeeCsv(const QString& texto, const QString& nombreArchivo)
{
    QList<RegistroCsv> registros;
    RegistroCsv actual;
    QString campo;
    bool entreComillas = false, citado = false, hayAlgo = false;
    int linea = 1, inicioCampo = 1;
    actual.linea = 1;
    auto cierraCampo = [&] {
        if (citado && campo.isEmpty()) actual.campos << QString(QLatin1String(""));   // quoted empty: an empty text
        else actual.campos << (campo.isEmpty() ? QString() : campo);
        campo.clear();
        citado = false;
    };
    auto cierraRegistro = [&] {
        // Only a lone null field is dropped: a line "," has two null fields and a line with just
        // "" has an empty, non-null one, so both are kept.
        cierraCampo();
        // A line with nothing at all (blank line) is not a record.
        if (!(actual.campos.size() == 1 && actual.campos[0].isNull())) registros << actual;
        actual = RegistroCsv();
        hayAlgo = false;
    };
    const int n = texto.size();
    int i = 0;
    if (n > 0 && texto[0] == QChar(0xFEFF)) i = 1;   // byte order mark
    for (; i < n; ++i) {
        const QChar c = texto[i];
        if (entreComillas) {
            if (c == '"') {
                // A doubled quote is one literal quote, and the extra ++i steps over its second
                // half: "a""b" gives a"b.
                if (i + 1 < n && texto[i + 1] == '"') { campo += '"'; ++i; }
                else entreComillas = false;
            } else {
                if (c == '\n') ++linea;
                campo += c;
            }
            continue;
        }
        if (!hayAlgo) { actual.linea = linea; hayAlgo = true; }
        if (c == '"') {
            if (!campo.isEmpty())
                throw Fallo(nombreArchivo, linea, "comillas dentro de un campo sin comillas");
            entreComillas = true;
            citado = true;
            // An unclosed quote is noticed only at the end of the text, so the line where it
            // opened is kept for the message.
            inicioCampo = linea;
        } else if (c == ',') {
            cierraCampo();
        } else if (c == '\r') {
            // end of line handled at '\n'
        } else if (c == '\n') {
            cierraRegistro();
            ++linea;
        } else {
            if (citado) throw Fallo(nombreArchivo, linea, "texto tras las comillas de cierre de un campo");
            campo += c;
        }
    }
    if (entreComillas) throw Fallo(nombreArchivo, inicioCampo, "comillas sin cerrar");
    // The last record may lack its final newline; after a final newline 'hayAlgo' is false and no
    // extra record is made.
    if (hayAlgo) cierraRegistro();
    return registros;
}

QList<RegistroCsv> LeeArchivoCsv(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) throw Fallo(ruta + ": no se puede leer");
    const QByteArray bytes = f.readAll();
    return LeeCsv(QString::fromUtf8(bytes), ruta);
}
}
