#include "Examen.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include "Conexion.h"
#include "ErroresArchivo.h"

namespace bd {

namespace {
// True when the file has a table of that name (compared without regard to case).
bool TieneTabla(const Conexion& c, const QString& tabla)
{
    const QString buscado = NombreNormal(tabla);
    sqlite3_stmt* st = c.prepara(QByteArrayLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    bool hay = false;
    while (!hay && sqlite3_step(st) == SQLITE_ROW)
        hay = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toUpper() == buscado;
    sqlite3_finalize(st);
    return hay;
}
}   // namespace

Examen ExaminaArchivo(const QString& ruta, const QStringList& tablas, QString& causa)
{
    causa.clear();
    const QFileInfo fi(ruta);
    if (fi.isDir()) return Examen::Carpeta;
    if (!fi.exists()) return Examen::NoHay;
    // A file in the engine's log mode gets its two side files even from a reader: those it
    // made go again, so nothing of its own is left beside another program's file.
    const QString lado[2] = {ruta + QStringLiteral("-wal"), ruta + QStringLiteral("-shm")};
    const bool habia[2] = {QFileInfo::exists(lado[0]), QFileInfo::exists(lado[1])};
    Examen r = Examen::Valida;
    try {
        if (fi.size() == 0) throw ErrorMotor(NumErrorBD::FormatoNoReconocido, ruta);
        const Conexion c(ruta, false, true);
        for (const QString& t : tablas)
            if (!TieneTabla(c, t)) r = Examen::Ajena;
        if (r == Examen::Valida) {
            sqlite3_stmt* st = c.prepara(QByteArrayLiteral("PRAGMA quick_check"));
            const int rc = sqlite3_step(st);
            const bool bien = rc == SQLITE_ROW
                              && qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0;
            sqlite3_finalize(st);
            if (!bien) r = Examen::Daniada;
        }
    } catch (const ErrorBD& e) {
        causa = e.descripcion;
        r = e.numero == NumErrorBD::BaseDaniada ? Examen::Daniada : Examen::NoSeAbre;
    }
    for (int i = 0; i < 2; ++i)
        if (!habia[i]) QFile::remove(lado[i]);
    return r;
}

}   // namespace bd
