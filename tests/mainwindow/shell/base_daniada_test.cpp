// A data database that is there but cannot be used (damaged, another program's, a folder) is
// named with what it is at start, never called missing, and is read only: neither the file nor
// the settings change, and the user is offered another file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <sqlite3.h>

#include "FallosArchivo.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlConfig.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlArranque.h"

namespace {
class BaseDaniada : public PruebaVentanaPrincipal {};

QByteArray Contenido(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se lee>");
}

// Page size and first page of the first index of a table, as the engine reads the file.
int PaginaIndice(const QString& ruta, const QString& tabla, int& tamanio)
{
    sqlite3* db = nullptr;
    int pagina = 0;
    if (sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = "SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = '" + tabla.toUtf8() + "'";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            pagina = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            tamanio = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return pagina;
}

// Overwrites page `pagina` (from 1; 0 for the last one) with zeros or with random bytes.
void EscribePagina(const QString& ruta, int pagina, int tamanio, bool azar)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GT(tamanio, 0);
    if (pagina == 0) pagina = int(f.size() / tamanio);
    ASSERT_GT(pagina, 1);
    QByteArray bytes(tamanio, '\0');
    if (azar)
        for (char& b : bytes) b = char(QRandomGenerator::global()->bounded(256));
    ASSERT_TRUE(f.seek(qint64(pagina - 1) * tamanio));
    ASSERT_EQ(f.write(bytes), tamanio);
}

void DaniaIndice(const QString& ruta, const QString& tabla, bool azar)
{
    int tamanio = 0;
    const int pagina = PaginaIndice(ruta, tabla, tamanio);
    ASSERT_GT(pagina, 1) << tabla.toStdString();
    EscribePagina(ruta, pagina, tamanio, azar);
}

// Another program's SQLite database, in its own journal mode.
void BaseAjena(const QString& ruta, const char* modo)
{
    QFile::remove(ruta);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ruta.toUtf8().constData(), &db), SQLITE_OK);
    const QByteArray sql = QByteArray("PRAGMA journal_mode=") + modo +
                           "; CREATE TABLE clientes (id INTEGER PRIMARY KEY, nombre TEXT);"
                           "INSERT INTO clientes (nombre) VALUES ('Ana'), ('Luis');";
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}
}   // namespace

TEST_F(BaseDaniada, SeNombraLoQueEsYNoSeTocaNiElArchivoNiLosAjustes)
{
    struct Caso {
        const char* nombre;
        void (*prepara)(const QString&);   // makes the file at the data database's path
        QStringList mensajes;              // what each prompt says, in order; the last one is answered No
    };
    const QString daniada = QString::fromUtf8("dañada");
    const QString ajena = "no es una base de datos de Ulvera";
    const Caso casos[] = {
        {"cortada", CortaArchivo, {daniada}},
        {"cabecera rota", RompeCabecera, {"Error abriendo base de datos", QString::fromUtf8("dañad")}},
        {"índice del mapa de productos a ceros", [](const QString& r) { DaniaIndice(r, "PROD_MAPA_u", false); }, {daniada}},
        {"índice del mapa de productos al azar", [](const QString& r) { DaniaIndice(r, "PROD_MAPA_u", true); }, {daniada}},
        {"índice de las revisiones de máquinas a ceros", [](const QString& r) { DaniaIndice(r, "D_MAQUINAREV2", false); },
         {daniada}},
        {"última página a ceros",
         [](const QString& r) {
             int tamanio = 0;
             PaginaIndice(r, "D_OPC", tamanio);
             EscribePagina(r, 0, tamanio, false);
         },
         {daniada}},
        {"de otro programa", [](const QString& r) { BaseAjena(r, "DELETE"); }, {ajena}},
        {"de otro programa, en modo WAL", [](const QString& r) { BaseAjena(r, "WAL"); }, {ajena}},
        {"vacía", [](const QString& r) { QFile::remove(r); BDatos::CreaBaseDatos(r); }, {ajena}},
        {"una carpeta", [](const QString& r) { QFile::remove(r); QDir().mkpath(r); }, {"es una carpeta"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        NuevoEntorno();
        const QString ruta = CopiaEjemplo("Horticolas");
        ASSERT_FALSE(ruta.isEmpty());
        SaveSetting("Ulvera", "Horticolas", "ProvIni", "Almería");
        SaveSetting("Ulvera", "Horticolas", "BDLocate", QFileInfo(ruta).absolutePath() + "/");
        c.prepara(ruta);
        if (::testing::Test::HasFatalFailure()) return;
        const QByteArray antes = Contenido(ruta);
        const QString ajustes = qEnvironmentVariable("ULVERA_CONFIG");
        const QByteArray ajustesAntes = Contenido(ajustes);
        const QDir carpeta(QFileInfo(ruta).absolutePath(), QFileInfo(ruta).fileName() + "*", QDir::Name,
                           QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        const QStringList cercanos = carpeta.entryList();
        {
            ui::GuionUI guion;
            for (int i = 0; i < c.mensajes.size(); ++i)
                guion.MsgBox(c.mensajes[i], i + 1 == c.mensajes.size() ? ui::vbNo : ui::vbOK);   // No: the program ends
            EXPECT_THROW(Abre(10), mdlArranque::FinPrograma);
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            ASSERT_EQ(guion.Textos().size(), c.mensajes.size());
            const QString pregunta = guion.Textos().last();
            EXPECT_TRUE(pregunta.contains(QDir::toNativeSeparators(ruta))) << pregunta.toStdString();
            EXPECT_FALSE(pregunta.contains("No se encuentra")) << pregunta.toStdString();
            EXPECT_TRUE(pregunta.contains(QString::fromUtf8("¿desea localizar otra?"))) << pregunta.toStdString();
        }
        // read only: the same bytes, nothing made beside it, the settings as they were
        EXPECT_TRUE(Contenido(ruta) == antes);
        EXPECT_EQ(carpeta.entryList(), cercanos);
        EXPECT_TRUE(Contenido(ajustes) == ajustesAntes);
    }
}
