#include "Examen.h"

#include <sqlite3.h>

#include <cstring>
#include <vector>

#include <QFile>
#include <QFileInfo>

#include "Conexion.h"
#include "ErroresArchivo.h"

namespace bd {

namespace {
// True when the engine's quick check of one part of the file (the whole file: an empty name)
// finds nothing wrong.
bool PasaComprobacion(const Conexion& c, const QString& parte)
{
    const QByteArray sql = parte.isEmpty() ? QByteArrayLiteral("PRAGMA quick_check")
                                           : "PRAGMA quick_check(" + Cita(parte).toUtf8() + ")";
    sqlite3_stmt* st = c.prepara(sql);
    const int rc = sqlite3_step(st);
    const bool bien = rc == SQLITE_ROW && qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0
                      && sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    return bien;
}

// The parts to check one by one; empty for the whole file.
QStringList PartesAComprobar(const Conexion& c, const PartesExamen& partes)
{
    if (!partes) return {};
    QStringList lista;
    for (const QString& p : partes(c)) {
        // the engine reads an argument that starts with a digit as a number of errors and
        // checks the whole file: that table alone cannot be checked
        if (p.isEmpty() || p.at(0).isDigit() || p.at(0) == '+' || p.at(0) == '-') return {};
        if (p.compare(QLatin1String("sqlite_schema"), Qt::CaseInsensitive) == 0 || TieneObjeto(c, "table", p))
            lista << p;
    }
    lista.removeDuplicates();
    return lista;
}
}   // namespace

bool TieneObjeto(const Conexion& c, const char* tipo, const QString& nombre)
{
    const QString buscado = NombreNormal(nombre);
    sqlite3_stmt* st = c.prepara(QByteArrayLiteral("SELECT name FROM sqlite_master WHERE type = ?1"));
    sqlite3_bind_text(st, 1, tipo, -1, SQLITE_STATIC);
    bool hay = false;
    int rc = SQLITE_DONE;
    while (!hay && (rc = sqlite3_step(st)) == SQLITE_ROW)
        hay = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toUpper() == buscado;
    sqlite3_finalize(st);
    if (!hay && rc != SQLITE_DONE) c.lanza(rc);   // a damaged schema says so
    return hay;
}

bool PareceBaseDatos(const QString& ruta)
{
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs || !QFileInfo(ruta).isFile()) return false;
    const QByteArray nombre = QFile::encodeName(QFileInfo(ruta).absoluteFilePath());
    std::vector<char> espacio(size_t(vfs->szOsFile));
    auto* f = reinterpret_cast<sqlite3_file*>(espacio.data());
    int salida = 0;
    if (vfs->xOpen(vfs, nombre.constData(), f, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &salida) != SQLITE_OK) return false;
    char cabecera[16] = {};
    const bool es = f->pMethods && f->pMethods->xRead(f, cabecera, 16, 0) == SQLITE_OK &&
                    std::memcmp(cabecera, "SQLite format 3\0", 16) == 0;
    if (f->pMethods) f->pMethods->xClose(f);
    return es;
}

Examen ExaminaArchivo(const QString& ruta, const QStringList& tablas, QString& causa, const PartesExamen& partes)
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
            if (!TieneObjeto(c, "table", t)) r = Examen::Ajena;
        if (r == Examen::Valida) {
            const QStringList lista = PartesAComprobar(c, partes);
            bool bien = lista.isEmpty() ? PasaComprobacion(c, QString()) : true;
            for (const QString& p : lista) bien = bien && PasaComprobacion(c, p);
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
