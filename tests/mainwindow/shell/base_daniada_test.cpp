// A data database that is there but cannot be used (damaged, another program's, a folder) is
// named with what it is at start, never called missing, and is read only: neither the file nor
// the settings change, and the user is offered another file. The start checks what it writes
// before writing; a damaged page of a table it does not write stays as it is and names the file
// damaged when it is read.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>

#include <sqlite3.h>
#include <unistd.h>

#include <iostream>
#include <optional>

#include "FallosArchivo.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/bd/Conexion.h"
#include "core/mdlVariables.h"
#include "core/mdlConfig.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/afrmIntro.h"
#include "startup/mdlArranque.h"

namespace {
class BaseDaniada : public PruebaVentanaPrincipal {
protected:
    // A fresh world with the crop's example as the data database, the window to reopen it on
    // its remembered province; its path.
    QString EjemploNuevo()
    {
        NuevoEntorno();
        const QString ruta = CopiaEjemplo("Horticolas");
        SaveSetting("Ulvera", "Horticolas", "ProvIni", "Almería");
        return ruta;
    }
};

QByteArray Contenido(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se lee>");
}

// Page size and first page of an index of a table (the first one, or the one named), as the
// engine reads the file.
int PaginaIndice(const QString& ruta, const QString& tabla, int& tamanio, const QString& indice = QString())
{
    sqlite3* db = nullptr;
    int pagina = 0;
    if (sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        QByteArray sql = "SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = '" + tabla.toUtf8() + "'";
        if (!indice.isEmpty()) sql += " AND name = '" + indice.toUtf8() + "'";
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

void DaniaIndice(const QString& ruta, const QString& tabla, bool azar, const QString& indice = QString())
{
    int tamanio = 0;
    const int pagina = PaginaIndice(ruta, tabla, tamanio, indice);
    ASSERT_GT(pagina, 1) << tabla.toStdString();
    EscribePagina(ruta, pagina, tamanio, azar);
}

void DaniaUltimaPagina(const QString& ruta)
{
    int tamanio = 0;
    PaginaIndice(ruta, "D_OPC", tamanio);
    EscribePagina(ruta, 0, tamanio, false);
}

// Numbers of the pages of a table and of its indexes, read before any damage.
QList<int> PaginasTabla(const QString& ruta, const QString& tabla)
{
    QList<int> paginas;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = "SELECT pageno FROM dbstat WHERE name IN (SELECT name FROM sqlite_master WHERE tbl_name = '" +
                               tabla.toUtf8() + "') ORDER BY pageno";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) paginas << sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return paginas;
}

// The bytes of those pages of a file.
QByteArray BytesPaginas(const QString& ruta, const QList<int>& paginas, int tamanio)
{
    const QByteArray todo = Contenido(ruta);
    QByteArray r;
    for (int p : paginas) r += todo.mid(qint64(p - 1) * tamanio, tamanio);
    return r;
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
        // tables the start writes: the order keys of the samplings, the agenda cards, and the
        // treatment rows through the index the start's clean-up reads
        {"índice del orden de los muestreos a ceros", [](const QString& r) { DaniaIndice(r, "X_MUESTREOS", false); },
         {daniada}},
        {"índice de la agenda al azar", [](const QString& r) { DaniaIndice(r, "D_AGENDA", true); }, {daniada}},
        {"índice de los tratamientos sin primer dato a ceros",
         [](const QString& r) { DaniaIndice(r, "D_OPC", false, "D_OPC_SinDato1"); }, {daniada}},
        {"de otro programa", [](const QString& r) { BaseAjena(r, "DELETE"); }, {ajena}},
        {"de otro programa, en modo WAL", [](const QString& r) { BaseAjena(r, "WAL"); }, {ajena}},
        {"vacía", [](const QString& r) { QFile::remove(r); BDatos::CreaBaseDatos(r); }, {ajena}},
        {"una carpeta", [](const QString& r) { QFile::remove(r); QDir().mkpath(r); }, {"es una carpeta"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = EjemploNuevo();
        ASSERT_FALSE(ruta.isEmpty());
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

// A damaged page of a table the start does not write (the product map, the machine inspections,
// the last treatment rows) is not read at start: the window opens, and the pages of that table
// keep their bytes through the start and the close. Reading that data names the file damaged.
TEST_F(BaseDaniada, UnaTablaQueElArranqueNoEscribeSeQuedaComoEstabaYSeNombraAlLeerla)
{
    struct Caso {
        const char* nombre;
        const char* tabla;
        void (*prepara)(const QString&);
        const char* lectura;   // a read of the damaged data
    };
    const Caso casos[] = {
        {"índice del mapa de productos a ceros", "PROD_MAPA_u", [](const QString& r) { DaniaIndice(r, "PROD_MAPA_u", false); },
         "SELECT * FROM PROD_MAPA_u INDEXED BY sqlite_autoindex_PROD_MAPA_u_1"},
        {"índice del mapa de productos al azar", "PROD_MAPA_u", [](const QString& r) { DaniaIndice(r, "PROD_MAPA_u", true); },
         "SELECT * FROM PROD_MAPA_u INDEXED BY sqlite_autoindex_PROD_MAPA_u_1"},
        {"índice de las revisiones de máquinas a ceros", "D_MAQUINAREV2",
         [](const QString& r) { DaniaIndice(r, "D_MAQUINAREV2", false); },
         "SELECT * FROM D_MAQUINAREV2 INDEXED BY sqlite_autoindex_D_MAQUINAREV2_1"},
        {"última página a ceros", "D_OPC", DaniaUltimaPagina, "SELECT * FROM D_OPC"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = EjemploNuevo();
        ASSERT_FALSE(ruta.isEmpty());
        int tamanio = 0;
        PaginaIndice(ruta, "D_OPC", tamanio);
        const QList<int> paginas = PaginasTabla(ruta, c.tabla);
        ASSERT_FALSE(paginas.isEmpty());
        c.prepara(ruta);
        if (::testing::Test::HasFatalFailure()) return;
        const QByteArray antes = BytesPaginas(ruta, paginas, tamanio);
        mdlVariables::gMultiCultivo = 1;
        {
            ui::GuionUI guion;
            guion.AceptaMensajes();
            frmMain* f = Abre(10);
            ASSERT_NE(f, nullptr);
            // the start names nothing, or the file as damaged where it reads that data itself
            for (const QString& t : guion.Textos()) {
                EXPECT_TRUE(t.contains(QString::fromUtf8("dañada"))) << t.toStdString();
                EXPECT_TRUE(t.contains(QDir::toNativeSeparators(ruta))) << t.toStdString();
            }
            // the data read: the engine stops at the damaged page and names the file
            const auto con = f->BDDatos.conexion();
            sqlite3_stmt* st = con->prepara(QByteArray(c.lectura));
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
            sqlite3_finalize(st);
            ASSERT_NE(rc, SQLITE_DONE);
            const ErrorBD e = con->error(rc);
            EXPECT_TRUE(e.descripcion.contains(QString::fromUtf8("dañada"))) << e.descripcion.toStdString();
            EXPECT_TRUE(e.descripcion.contains(ruta)) << e.descripcion.toStdString();
            f->mnuSalir->trigger();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            afrmIntro::Descarga();
        }
        QGuiApplication::setQuitOnLastWindowClosed(true);
        // closed whole (nothing left in a log beside it), that table's pages as they were
        EXPECT_FALSE(QFileInfo::exists(ruta + "-wal"));
        EXPECT_TRUE(BytesPaginas(ruta, paginas, tamanio) == antes);
    }
}

// The remembered data database damaged, the program started from the start window by the user's
// click: the start names the file as damaged and asks for another; the user locates an intact
// copy elsewhere and the main window opens on it. Nothing more is said of the damaged file: it
// was told, in the program's own words.
TEST_F(BaseDaniada, ElDanioYaDichoAlPedirOtraBaseNoSeVuelveADecir)
{
    struct Caso {
        const char* nombre;
        void (*prepara)(const QString&);
        const char* antes = nullptr;   // a message of the engine's about the file before the question
    };
    const Caso casos[] = {
        {"cortada", CortaArchivo},
        {"cabecera rota", RompeCabecera, "Error abriendo base de datos"},
        {"índice del orden de los muestreos a ceros", [](const QString& r) { DaniaIndice(r, "X_MUESTREOS", false); }},
        {"índice de la agenda al azar", [](const QString& r) { DaniaIndice(r, "D_AGENDA", true); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        const QString ruta = EjemploNuevo();
        ASSERT_FALSE(ruta.isEmpty());
        SaveSetting("Ulvera", "Horticolas", "BDLocate", QFileInfo(ruta).absolutePath() + "/");
        const QString intacta = entorno->Ruta("copia/ULVHorti.MDB");
        QDir().mkpath(QFileInfo(intacta).absolutePath());
        ASSERT_TRUE(QFile::copy(ruta, intacta));
        c.prepara(ruta);
        if (::testing::Test::HasFatalFailure()) return;
        mdlVariables::gMultiCultivo = 1;
        {
            ui::GuionUI guion;
            if (c.antes) guion.MsgBox(c.antes);
            guion.MsgBox(QString::fromUtf8("¿desea localizar otra?"), ui::vbYes)
                .Espera("Abrir", "", intacta)
                .MsgBox(QString::fromUtf8("buscará la base de datos en"));
            afrmIntro::Mostrar(0, QString());
            afrmIntro* v = afrmIntro::Instancia();
            ASSERT_NE(v, nullptr);
            v->optCultivo[10]->click();
            ClicIzquierdo(v->cmdEntrar);
            QCoreApplication::processEvents();
            frmMain* f = frmMain::Instancia();
            ASSERT_NE(f, nullptr);
            EXPECT_FALSE(f->CargaFallida);
            EXPECT_EQ(mdlVariables::gRutaBD, intacta);
            EXPECT_EQ(Items(f->cmbProvincias), QStringList{"Almería"});   // the copy's parcels are shown
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            EXPECT_FALSE(guion.Textos().join("\n").contains("puede estar incompleto")) << guion.Textos().join("\n---\n").toStdString();
            delete f;
            afrmIntro::Descarga();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QGuiApplication::setQuitOnLastWindowClosed(true);
    }
}

namespace {
// What a start may not change of a file the user picked and of the folder it lies in: the names
// in the folder (side files included), the file's bytes and its time of last change.
struct Huella {
    QStringList nombres;
    QByteArray bytes;
    qint64 cambio;   // milliseconds since 1970
};

Huella HuellaDe(const QString& ruta)
{
    const QDir carpeta(QFileInfo(ruta).absolutePath(), QString(), QDir::Name,
                       QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return {carpeta.entryList(), Contenido(ruta), QFileInfo(ruta).lastModified().toMSecsSinceEpoch()};
}
}   // namespace

// Locating the database at each start (the default), the user picks a file the program refuses;
// told why, the user gives up on the dialog that comes back (Cancel, or its close box): the
// program ends, and the file, its folder and the folder the next start looks in are as they
// were. A database of another
// crop ends the program as soon as it is named, untouched as well: the engine never opened it.
TEST_F(BaseDaniada, RechazadaYCanceladoElDialogoElProgramaTerminaSinTocarNada)
{
    TemporalEnDisco enDisco;   // the read-only folder is made with chattr, which needs a disk
    struct Caso {
        const char* nombre;
        void (*prepara)(const QString&);   // makes the file the user picks
        const char* mensaje;               // what the refusal says
        bool carpetaFija;                  // its folder takes no changes
        bool terminaAlNombrarla;           // the refusal itself ends the program
    };
    const Caso casos[] = {
        {"dañada", CortaArchivo, "dañada", false, false},
        {"de otro programa, en modo WAL", [](const QString& r) { BaseAjena(r, "WAL"); }, "no es una base de datos de Ulvera",
         false, false},
        {"en una carpeta sin escritura", [](const QString&) {}, "No se puede escribir en la carpeta", true, false},
        {"de otro cultivo",
         [](const QString& r) {
             QFile::remove(r);
             ASSERT_TRUE(QFile::copy(mdlConfig::CarpetaPrograma() + "/ULVOlivo.ejp", r));
             QFile(r).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
         },
         "La base de datos no corresponde con el cultivo", false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        const QString defecto = EjemploNuevo();
        ASSERT_FALSE(defecto.isEmpty());
        SaveSetting("Ulvera", "Horticolas", "BDRemind", "False");
        const QString elegida = entorno->Ruta("elegida/ULVHorti.MDB");
        QDir().mkpath(QFileInfo(elegida).absolutePath());
        ASSERT_TRUE(QFile::copy(defecto, elegida));
        QFile(elegida).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        c.prepara(elegida);
        if (::testing::Test::HasFatalFailure()) return;
        std::optional<Inmutable> fija;
        bool porPermisos = false;
        const QString carpeta = QFileInfo(elegida).absolutePath();
        if (c.carpetaFija) {
            fija.emplace(carpeta);
            porPermisos = !fija->Hecho() && ::geteuid() != 0;
            if (porPermisos) QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            if (!fija->Hecho() && !porPermisos) {
                std::cout << "[ SKIPPED  ] " << c.nombre << ": la carpeta no se puede dejar sin escritura aquí\n";
                continue;
            }
        }
        const Huella antes = HuellaDe(elegida);
        const QString carpetaDatos = GetSetting("Ulvera", "Horticolas", "BDLocate", "-");
        mdlVariables::gMultiCultivo = 1;
        bool termina = false;
        QStringList textos;
        {
            ui::GuionUI guion;
            guion.Espera("Abrir", "Abrir Base de datos:ULVHorti.MDB", elegida).MsgBox(c.mensaje);
            if (!c.terminaAlNombrarla) guion.Espera("Abrir", "Abrir Base de datos:ULVHorti.MDB", QString());   // Cancel
            // were the dialog to come back yet again, the user would pick the intact example, so
            // that a start that does not end shows as the main window, never as a loop
            guion.MsgBox(c.mensaje).Espera("Abrir", "", defecto);
            afrmIntro::Mostrar(0, QString());
            afrmIntro* v = afrmIntro::Instancia();
            ASSERT_NE(v, nullptr);
            v->optCultivo[10]->click();
            try {
                v->cmdEntrar->click();
            } catch (const mdlArranque::FinPrograma&) {
                termina = true;
            }
            QCoreApplication::processEvents();
            textos = guion.Textos();
            if (frmMain::Instancia()) delete frmMain::Instancia();
            afrmIntro::Descarga();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QGuiApplication::setQuitOnLastWindowClosed(true);
        if (porPermisos) QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        fija.reset();

        EXPECT_TRUE(termina);
        EXPECT_EQ(textos.size(), c.terminaAlNombrarla ? 2 : 3) << textos.join("\n---\n").toStdString();
        const Huella despues = HuellaDe(elegida);
        EXPECT_EQ(despues.nombres, antes.nombres);
        EXPECT_TRUE(despues.bytes == antes.bytes);
        EXPECT_EQ(despues.cambio, antes.cambio);
        EXPECT_EQ(GetSetting("Ulvera", "Horticolas", "BDLocate", "-"), carpetaDatos);   // looked for where it was
    }
}
