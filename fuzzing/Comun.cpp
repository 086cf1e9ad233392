#include "Comun.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include <sqlite3.h>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/bd/Conexion.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "startup/mdlArranque.h"

namespace fuzz {
namespace {

QTemporaryDir* gDir = nullptr;
BDatos* gDatos = nullptr;
ui::GuionUI* gGuion = nullptr;

// Every message answered. The script keeps each message shown: a new one now and then, or a
// long run's memory grows with every input until the fuzzer stops it as out of memory.
void RenuevaGuion()
{
    if (gGuion && gGuion->Mostrados().size() < 1000) return;
    delete gGuion;
    gGuion = new ui::GuionUI;
    gGuion->AceptaMensajes();
}

QString Copia(const QString& nombre)
{
    const QString serie = qEnvironmentVariable("ULVERA_SHARE");
    const QString destino = gDir->filePath(nombre);
    QFile::remove(destino);
    if (!QFile::copy(serie + "/" + nombre, destino)) {
        fprintf(stderr, "no se puede copiar %s de ULVERA_SHARE=%s\n", qPrintable(nombre), qPrintable(serie));
        std::abort();
    }
    QFile(destino).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return destino;
}

}  // namespace

void Inicia()
{
    if (gDatos) {
        RenuevaGuion();
        return;
    }
    // SQLite starts every page cache (each connection, and each temporary table a sort, a
    // grouping, a subquery or a write makes) with a block for its first pages. Under the
    // address checker every block is fresh memory to fill and map, which took most of each
    // input's time: pages one at a time instead, for this process only.
    sqlite3_shutdown();
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    sqlite3_initialize();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nombre[] = "fuzz";
    static char* argv[] = {nombre, nullptr};
    new QApplication(argc, argv);
    // in memory where the system has it: every input is written to a file and read back
    gDir = QDir(QStringLiteral("/dev/shm")).exists() ? new QTemporaryDir(QStringLiteral("/dev/shm/ulvera-fuzz-XXXXXX"))
                                                    : new QTemporaryDir;
    // the folder goes with the process when it ends normally (a crash leaves it to look at)
    std::atexit([] { gDir->remove(); });
    qputenv("ULVERA_CONFIG", gDir->filePath("Ulvera.ini").toUtf8());
    qputenv("ULVERA_DATA", gDir->filePath("datos").toUtf8());
    RenuevaGuion();
    using namespace mdlVariables;
    gCultivo = QStringLiteral("Horticolas");
    gModoATRIA = QStringLiteral("Operador");
    gSepDecimal = QStringLiteral(",");
    gVersCuadExp = QStringLiteral("2.0");
    const QString letras = mdlArranque::LetrasCultivo(gCultivo);
    if (gBDComun().Abrir(Copia(QStringLiteral("UCCmn.MDB")), mdlArranque::ClaveAuxiliar) != 1) std::abort();
    if (gBDAux().Abrir(Copia("UC" + letras + ".MDB"), mdlArranque::ClaveAuxiliar) != 1) std::abort();
    gDatos = new BDatos;
    const QString datos = gDir->filePath("ULV" + letras + ".MDB");
    QFile::remove(datos);
    QFile::copy(qEnvironmentVariable("ULVERA_SHARE") + "/ULV" + letras + ".ejp", datos);
    QFile(datos).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (gDatos->AbrirGrupo(datos) != 1) std::abort();
    // A working copy: nothing of it has to survive a crash, and each input is undone anyway.
    gDatos->conexion()->ejecuta(QStringLiteral("PRAGMA synchronous = OFF"));
}

QString Carpeta() { return gDir->path(); }

QString Fichero(const uint8_t* datos, size_t tam, const QString& nombre)
{
    const QString ruta = gDir->filePath(nombre);
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(reinterpret_cast<const char*>(datos), qint64(tam));
    return ruta;
}

BDatos& Datos() { return *gDatos; }

QByteArray OrigenPequenio()
{
    static QByteArray bytes;
    if (!bytes.isEmpty()) return bytes;
    const QString ruta = gDir->filePath(QStringLiteral("origen-base.mdb"));
    QFile::remove(ruta);
    QFile::copy(qEnvironmentVariable("ULVERA_SHARE") + "/ULVHorti.ejp", ruta);
    QFile(ruta).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::abort();
    bd::RegistraSemantica(db);
    auto ejecuta = [&](const QString& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            fprintf(stderr, "origen pequeño: %s: %s\n", qPrintable(sql), error);
            std::abort();
        }
    };
    QStringList tablas;
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'", -1,
                           &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            tablas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    // Every parcel-campaign and version row stays; the record tables keep the first and last
    // rows of each parcel-campaign, the other tables their first rows.
    for (const QString& t : tablas) {
        if (t == QLatin1String("0VERSION") || t == QLatin1String("D_PARCELAS")) continue;
        const QString c = bd::Cita(t);
        bool porParcela = false;
        {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, ("SELECT 1 FROM pragma_table_info('" + t + "') WHERE name = 'CODIGOPT'").toUtf8().constData(),
                               -1, &st, nullptr);
            porParcela = sqlite3_step(st) == SQLITE_ROW;
            sqlite3_finalize(st);
        }
        if (porParcela)
            ejecuta("DELETE FROM " + c + " WHERE rowid NOT IN (SELECT min(rowid) FROM " + c + " GROUP BY CODIGOPT UNION " +
                    "SELECT max(rowid) FROM " + c + " GROUP BY CODIGOPT)");
        else
            ejecuta("DELETE FROM " + c + " WHERE rowid NOT IN (SELECT rowid FROM " + c + " ORDER BY rowid LIMIT 4)");
    }
    // The last parcel-campaign becomes one the target has not got, with its records.
    QString ultima;
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT CODIGOPT FROM D_PARCELAS ORDER BY rowid DESC LIMIT 1", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW)
            ultima = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    if (!ultima.isEmpty()) {
        const QString nueva = ultima.left(ultima.size() - 3) + QStringLiteral("909");
        for (const char* t : {"D_PARCELAS", "D_MUESTREOS", "D_OPC", "D_ANALISIS", "zRELPARCELAS_SIG2"}) {
            if (!tablas.contains(QLatin1String(t))) continue;
            ejecuta(QStringLiteral("UPDATE %1 SET CODIGOPT = '%2' WHERE CODIGOPT = '%3'").arg(QLatin1String(t), nueva, ultima));
        }
        ejecuta(QStringLiteral("UPDATE D_PARCELAS SET CODPARCELA = substr(CODPARCELA, 1, length(CODPARCELA) - 3) || '909' "
                               "WHERE CODIGOPT = '%1'").arg(nueva));
        for (const char* t : {"D_MUESTREOS", "D_OPC", "D_ANALISIS"})
            ejecuta(QStringLiteral("UPDATE %1 SET CODPARCELA = substr(CODPARCELA, 1, length(CODPARCELA) - 3) || '909' "
                                   "WHERE CODIGOPT = '%2'").arg(QLatin1String(t), nueva));
    }
    // small pages: a source file of a few dozen kilobytes for the fuzzer to change
    ejecuta(QStringLiteral("PRAGMA journal_mode = DELETE; PRAGMA page_size = 512; VACUUM"));
    sqlite3_close(db);
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    bytes = f.readAll();
    return bytes;
}

Deshaz::Deshaz() : t_(std::make_unique<TransaccionBD>(*gDatos)) {}
Deshaz::~Deshaz()
{
    SinErrorBD([&] { t_->Deshace(); });
}

}  // namespace fuzz
