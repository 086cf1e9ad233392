/*
 * Cuts a schema text into statements and runs those meant for one crop. PartesGuion works line by
 * line, holding directives as pending until the next statement ends and takes them; EjecutaGuion
 * parses the whole file before it runs anything, so a malformed script fails with no statement
 * executed.
 */
#include "Guion.h"
#include "Fallo.h"

#include <QFile>
#include <QRegularExpression>

#include "core/BDatos.h"
#include "core/bd/Conexion.h"

namespace mkdata {

// A statement without a crop list, or a call without a crop, passes. Otherwise "!A,B" turns the
// answer round: A is refused and C accepted.
bool Sentencia::ParaCultivo(const QString& cultivo) const
{
    if (cultivos.isEmpty() || cultivo.isEmpty()) return true;
    bool esta = false;
    for (const QString& c : cultivos)
        if (c.compare(cultivo, Qt::CaseInsensitive) == 0) esta = true;
    return excluye ? !esta : esta;
}

QList<Sentencia> PartesGuion(const QString& texto, const QString& nombreArchivo)
{
    QList<Sentencia> partes;
    Sentencia actual;
    QStringList pendientes;
    bool pendienteExcluye = false, hayDirectiva = false, pendienteDirecto = false;
    int numero = 0;
    for (const QString& crudo : texto.split('\n')) {
        ++numero;
        const QString linea = crudo.trimmed();
        // Must be tested before the general "--@" case, which would take "sqlite" for a crop name.
        if (linea == "--@sqlite") {
            if (!actual.sql.trimmed().isEmpty())
                throw Fallo(nombreArchivo, numero, "directiva dentro de una sentencia");
            pendienteDirecto = true;
            continue;
        }
        if (linea.startsWith("--@")) {
            if (!actual.sql.trimmed().isEmpty())
                throw Fallo(nombreArchivo, numero, "directiva de cultivos dentro de una sentencia");
            QString lista = linea.mid(3).trimmed();
            pendienteExcluye = lista.startsWith('!');
            if (pendienteExcluye) lista = lista.mid(1);
            // A second crop directive before the same statement replaces the first; the lists are
            // not joined.
            pendientes.clear();
            for (const QString& c : lista.split(',', Qt::SkipEmptyParts)) pendientes << c.trimmed();
            if (pendientes.isEmpty()) throw Fallo(nombreArchivo, numero, "directiva de cultivos vacía");
            hayDirectiva = true;
            continue;
        }
        if (linea.startsWith("--") || (linea.isEmpty() && actual.sql.trimmed().isEmpty())) continue;
        if (actual.sql.trimmed().isEmpty()) {
            actual.linea = numero;
            actual.sql.clear();
        }
        actual.sql += crudo + '\n';
        // Only a ';' that ends a line closes the statement, so the body of a trigger must keep its
        // inner ';' away from line ends or it is cut there.
        if (linea.endsWith(';')) {
            QString s = actual.sql.trimmed();
            s.chop(1);
            actual.sql = s.trimmed();
            actual.directo = pendienteDirecto;
            // Each directive serves one statement; without these resets it would leak into the
            // following ones.
            pendienteDirecto = false;
            if (hayDirectiva) {
                actual.cultivos = pendientes;
                actual.excluye = pendienteExcluye;
                hayDirectiva = false;
            }
            if (!actual.sql.isEmpty()) partes << actual;
            actual = Sentencia();
        }
    }
    // Text left over here would otherwise be dropped in silence; the message points to the line
    // where the statement began.
    if (!actual.sql.trimmed().isEmpty())
        throw Fallo(nombreArchivo, actual.linea, "sentencia sin ';' final");
    if (hayDirectiva || pendienteDirecto) throw Fallo(nombreArchivo, numero, "directiva sin sentencia");
    return partes;
}

void EjecutaGuion(BDatos& bd, const QString& ruta, const QString& cultivo)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) throw Fallo(ruta + ": no se puede leer");
    const auto partes = PartesGuion(QString::fromUtf8(f.readAll()), ruta);
    for (const Sentencia& s : partes) {
        if (!s.ParaCultivo(cultivo)) continue;
        try {
            if (s.directo) bd.conexion()->ejecuta(s.sql);
            else bd.Ejecutar(s.sql);
        } catch (const ErrorBD& e) {
            throw Fallo(ruta, s.linea, "error " + QString::number(e.numero) + ": " + e.descripcion);
        }
    }
}
}
