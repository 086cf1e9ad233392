#include "startup/ExamenBDDatos.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include "climate/mdlActClima.h"
#include "core/CausaSistema.h"
#include "core/DialectoSQL.h"
#include "core/mdlConfig.h"
#include "core/bd/ErroresArchivo.h"
#include "core/bd/Conexion.h"
#include "core/bd/Cursor.h"
#include "core/bd/Examen.h"
#include "startup/mdlActualiza.h"
#include "startup/mdlArranque.h"

namespace mdlArranque {

namespace {
// The table where a filter of sampled parcels keeps the user's own marks until they go back.
const QString kMarcasUsuario = QStringLiteral("D_MARCAS_USUARIO");

// Values of the last row of 0VERSION by column name in upper case (none when it has no row).
QHash<QString, QString> UltimaVersion(const bd::Conexion& c)
{
    QHash<QString, QString> valores;
    if (!bd::TieneObjeto(c, "table", QStringLiteral("0VERSION"))) return valores;
    sqlite3_stmt* st = c.prepara(QByteArrayLiteral("SELECT * FROM \"0VERSION\" ORDER BY rowid DESC LIMIT 1"));
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            valores.insert(QString::fromUtf8(sqlite3_column_name(st, i)).toUpper(),
                           QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) c.lanza(rc);
    return valores;
}

// Declared type of 0VERSION.ORDEN as BDatos::TipoCampo gives it; empty when missing.
QString TipoOrden(const bd::Conexion& c)
{
    sqlite3_stmt* st = c.prepara(QByteArrayLiteral("PRAGMA table_info(\"0VERSION\")"));
    QString tipo;
    while (tipo.isEmpty() && sqlite3_step(st) == SQLITE_ROW)
        if (QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))).toUpper() == QLatin1String("ORDEN"))
            tipo = bd::AnalizaTipo(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))).nombre;
    sqlite3_finalize(st);
    return tipo;
}

// Whether a table has rows where a condition of the engine's dialect holds, read as the
// clean-up that deletes them reads them. A condition that cannot be read counts as rows.
bool HayFilas(const bd::Conexion& c, const QString& tabla, const QString& condicion)
{
    if (!bd::TieneObjeto(c, "table", tabla)) return false;
    try {
        sqlite3_stmt* st = c.prepara(DialectoSQL::Traduce("SELECT 1 FROM " + tabla + " WHERE " + condicion).sql);
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) c.lanza(rc);
        return rc == SQLITE_ROW;
    } catch (const ErrorBD& e) {
        if (e.numero == NumErrorBD::BaseDaniada) throw;
        return true;
    }
}

// What the start writes into the data database from its opening to the main window shown
// (and at its close), to be checked before: the first page and the schema (the journal mode is
// set on it, X_PARCELAS and X_OPC are dropped and made again, their pages going to and from the
// free list), the tables rewritten at every start (the list definitions, the sampling order keys,
// the agenda cards, the climate clean-up), a table whose start index is missing (it is read
// whole to make it), a table a clean-up deletes rows from, and the parcels when the marks of a
// filter go back. A database with a version step, the climate reshaping or a widening still to
// run gets those written across many tables: the whole file is checked.
QStringList PartesEscritasAlIniciar(const bd::Conexion& c, const QHash<QString, QString>& version)
{
    if (mdlActualiza::PasosPendientes(version.value(QStringLiteral("LASTACT")), version.value(QStringLiteral("NUEVOCODIGO")),
                                      TipoOrden(c))
        || mdlActClima::ClimaPorReformar(version.value(QStringLiteral("ACTCLIMA"))))
        return {};
    QStringList partes = {QStringLiteral("sqlite_schema"), QStringLiteral("X_PARCELAS"), QStringLiteral("X_OPC"),
                          QStringLiteral("X_MUESTREOS"),   QStringLiteral("D_AGENDA"),   QStringLiteral("DATOS")};
    for (const mdlActualiza::IndiceArranque& i : mdlActualiza::IndicesArranque())
        if (!bd::TieneObjeto(c, "index", i.nombre)) partes << i.tabla;
    for (const mdlActualiza::Limpieza& l : mdlActualiza::LimpiezasArranque())
        if (HayFilas(c, l.tabla, l.condicion)) partes << l.tabla;
    if (bd::TieneObjeto(c, "table", kMarcasUsuario)) partes << QStringLiteral("D_PARCELAS") << kMarcasUsuario;
    return partes;
}
}   // namespace

QString RechazoBDDatos(const QString& ruta, bool* otroCultivo)
{
    // the tables every data database of the program has, whatever its version
    static const QStringList propias = {QStringLiteral("0VERSION"), QStringLiteral("D_PARCELAS"), QStringLiteral("D_OPC"),
                                        QStringLiteral("D_MUESTREOS"), QStringLiteral("D_ANALISIS")};
    const QString nombre = QDir::toNativeSeparators(ruta);
    const QString intacto = QStringLiteral(" No se ha abierto ni modificado.");
    QString causa;
    // the version row read for the parts to check tells the crop too, in the same reading
    bool leida = false;
    QString sCultivo;
    const auto partes = [&](const bd::Conexion& c) {
        const QHash<QString, QString> version = UltimaVersion(c);
        leida = true;
        sCultivo = version.value(QStringLiteral("SCULTIVO"));
        return PartesEscritasAlIniciar(c, version);
    };
    const bd::Examen examen = bd::ExaminaArchivo(ruta, propias, causa, partes);
    if (otroCultivo) *otroCultivo = examen == bd::Examen::Valida && leida && !EsDelCultivo(sCultivo);
    switch (examen) {
    case bd::Examen::Carpeta:
        return nombre + QStringLiteral(" es una carpeta, no un archivo de base de datos.");
    case bd::Examen::Ajena:
        return QStringLiteral("El archivo ") + nombre
               + QStringLiteral(" no es una base de datos de Ulvera: le faltan las tablas de los registros (puede "
                                "ser de otro programa).")
               + intacto;
    case bd::Examen::Daniada:
        return QStringLiteral("La base de datos ") + nombre
               + QStringLiteral(" está dañada: algunas de sus páginas no son válidas.") + intacto
               + QStringLiteral(" Recupere una copia de seguridad.");
    default: break;
    }
    // The engine makes its journal and log files beside the database, and the start writes into
    // it: in a folder that takes no new files the file would open and then fail at its first
    // change, or not open at all. Files of the program folder are opened for reading only.
    if (QFileInfo(ruta).isFile() && !mdlConfig::EnCarpetaPrograma(ruta)) {
        const QString carpeta = QFileInfo(ruta).absolutePath();
        const QString sinEscritura = CausaSistema::CarpetaSinEscritura(carpeta);
        if (!sinEscritura.isEmpty())
            return QStringLiteral("No se puede escribir en la carpeta ") + QDir::toNativeSeparators(carpeta)
                   + QStringLiteral(": ") + sinEscritura + QStringLiteral(". La base de datos ") + nombre
                   + QStringLiteral(" que está en ella no se puede usar mientras la carpeta no admita cambios.")
                   + intacto;
    }
    return QString();
}

}   // namespace mdlArranque
