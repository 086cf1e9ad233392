#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>

#include <sqlite3.h>
#include <unistd.h>

#include "FallosArchivo.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlConfig.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/afrmIntro.h"
#include "startup/mdlArranque.h"
#include "startup/mdlPerfilCultivo.h"

using namespace mdlVariables;

namespace {

// Picks a crop in the start window and enters, with the shipped databases of the build and
// a new user: the example database becomes the user's data database. Returns the errors
// of the prompt script (unexpected prompts) and whether the program was ended.
struct Resultado {
    QStringList errores;
    QStringList textos;
    bool termina = false;
    bool principal = false;
    QString titulo;
    bool vuelve = false;   // the start window came back with the crop selected
};

// 'otraBD': the example database of another crop is located instead of the crop's own.
Resultado Entra(int numCultivo, const QString& otraBD = QString(), const QString& mensaje = QString())
{
    Resultado r;
    EntornoPrueba entorno(true);
    mdlArranque::LanzaAlTerminar = true;
    gMultiCultivo = 0;
    {
        ui::GuionUI g;
        afrmIntro::Mostrar(0, QString());
        afrmIntro* v = afrmIntro::Instancia();
        v->optCultivo[numCultivo]->click();
        const QString cultivo = mdlPerfilCultivo::NombreCultivo(numCultivo);
        // The user locates the data database at each start (the default preference).
        QString ruta = mdlArranque::CarpetaBDDefecto() + "ULV" + cultivo.left(5) + ".MDB";
        if (!otraBD.isEmpty()) {
            ruta = entorno.Ruta("otra.mdb");
            QFile::copy(entorno.CarpetaPrograma() + "/" + otraBD, ruta);
            QFile(ruta).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        g.Espera("Abrir", "", ruta);
        if (!mensaje.isEmpty()) g.MsgBox(mensaje);
        try {
            v->cmdEntrar->click();
        } catch (const mdlArranque::FinPrograma&) {
            r.termina = true;
        }
        QCoreApplication::processEvents();
        r.errores = g.Errores();
        r.textos = g.Textos();
        if (frmMain* m = frmMain::Instancia()) {
            r.principal = !m->CargaFallida;
            r.titulo = m->windowTitle();
            m->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            afrmIntro* v2 = afrmIntro::Instancia();
            r.vuelve = v2 && v2->Modo() == -1 && v2->optCultivo[numCultivo]->isChecked();
        }
        afrmIntro::Descarga();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    mdlArranque::LanzaAlTerminar = false;
    return r;
}

// Shows the start window, picks crop `numCultivo` and enters, the prompts answered by the test's
// script; the program is expected to end before the main window is up. Returns whether it
// ended; any window left is closed.
bool EntraHastaElFin(int numCultivo)
{
    afrmIntro::Mostrar(0, QString());
    afrmIntro* v = afrmIntro::Instancia();
    v->optCultivo[numCultivo]->click();
    bool termina = false;
    try {
        v->cmdEntrar->click();
    } catch (const mdlArranque::FinPrograma&) {
        termina = true;
    }
    QCoreApplication::processEvents();
    if (frmMain* m = frmMain::Instancia()) delete m;
    afrmIntro::Descarga();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return termina;
}

// The bytes of a file; empty when it cannot be read.
QByteArray Contenido(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(EntryTest, EveryOfferedCropReachesTheMainWindowWithoutAMessage)
{
    AseguraAplicacion();
    afrmIntro::EntradaPrincipal = nullptr;
    for (int i = 0; i < mdlPerfilCultivo::NumCultivos; ++i) {
        if (i == 13 || i == 16) continue;   // not offered by the start window
        SCOPED_TRACE(mdlPerfilCultivo::NombreCultivo(i).toStdString());
        const Resultado r = Entra(i);
        EXPECT_FALSE(r.termina);
        EXPECT_TRUE(r.principal);
        EXPECT_TRUE(r.errores.isEmpty()) << r.errores.join('\n').toStdString();
        EXPECT_TRUE(r.textos.size() <= 1) << r.textos.join('\n').toStdString();   // only the file dialog
        EXPECT_TRUE(r.vuelve);
    }
}

TEST(EntryTest, DatabaseOfAnotherCropEndsTheProgram)
{
    AseguraAplicacion();
    afrmIntro::EntradaPrincipal = nullptr;
    const Resultado r = Entra(3, "ULVOlivo.ejp", "La base de datos no corresponde con el cultivo");
    EXPECT_TRUE(r.termina);
    EXPECT_FALSE(r.principal);
    EXPECT_TRUE(r.errores.isEmpty()) << r.errores.join('\n').toStdString();
}

// What the program cannot write is named at the start, before any change is lost: a user folder
// that cannot be made (the working copies of the auxiliary databases and the copy of the example
// cannot go there), and a data database the user located in the program folder, which is only read.
TEST(EntryTest, AFolderOrDatabaseThatCannotBeWrittenIsNamed)
{
    AseguraAplicacion();
    afrmIntro::EntradaPrincipal = nullptr;
    struct Caso {
        const char* nombre;
        bool carpetaBloqueada;    // the user folder lies below a plain file
        bool datosEnPrograma;     // the data database chosen is in the program folder
    };
    for (const Caso& c : {Caso{"carpeta del usuario", true, false}, Caso{"base en la carpeta del programa", false, true}}) {
        SCOPED_TRACE(c.nombre);
        EntornoPrueba entorno;
        mdlArranque::LanzaAlTerminar = true;
        gMultiCultivo = 0;
        const QString prog = entorno.CarpetaPrograma();
        for (const char* f : {"UCHorti.MDB", "UCCmn.MDB", "ULVHorti.ejp"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(ULVERA_SHARE_DIR) + "/" + f, prog + "/" + f)) << f;
        QString ruta, carpeta;
        QStringList esperados;
        if (c.carpetaBloqueada) {
            QFile bloqueo(entorno.Ruta("bloqueo"));
            ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
            bloqueo.close();
            carpeta = entorno.Ruta("bloqueo/datos");
            qputenv("ULVERA_DATA", carpeta.toUtf8());
            // the cause named: the folder cannot be made
            esperados = {"No se puede escribir en la carpeta " + carpeta + "/Auxiliares: no existe y no se puede crear.\r",
                         "No se puede crear la base de datos de trabajo en la carpeta " + carpeta};
        } else {
            ruta = prog + "/ULVHorti.MDB";
            ASSERT_TRUE(QFile::copy(prog + "/ULVHorti.ejp", ruta));
            esperados = {"No se puede escribir en el fichero " + ruta + "\r"};
        }
        ui::GuionUI g;
        g.AceptaMensajes();
        afrmIntro::Mostrar(0, QString());
        afrmIntro* v = afrmIntro::Instancia();
        v->optCultivo[10]->click();
        g.Espera("Abrir", "", ruta);   // the blocked folder: no database, the user gives up
        bool termina = false;
        try {
            v->cmdEntrar->click();
        } catch (const mdlArranque::FinPrograma&) {
            termina = true;
        }
        QCoreApplication::processEvents();
        if (c.carpetaBloqueada) {
            EXPECT_TRUE(termina);   // no data database to work on
        }
        QStringList mostrados = g.Textos();
        for (const QString& e : esperados) {
            const QStringList con = mostrados.filter(e);
            EXPECT_EQ(con.size(), 1) << e.toStdString() << "\n" << mostrados.join('\n').toStdString();
        }
        if (frmMain* m = frmMain::Instancia()) {
            m->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        afrmIntro::Descarga();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlArranque::LanzaAlTerminar = false;
    }
}

// With a user folder that takes no files, the example cannot become the data database: the
// folder and the cause are named before the open-database dialog, which would be empty.
TEST(EntryTest, AnUnwritableUserFolderIsNamedWithTheCause)
{
    AseguraAplicacion();
    afrmIntro::EntradaPrincipal = nullptr;
    const TemporalEnDisco enDisco;   // the folder is made immutable below
    EntornoPrueba entorno(true);
    mdlArranque::LanzaAlTerminar = true;
    gMultiCultivo = 0;
    const QString carpeta = QDir::cleanPath(mdlArranque::CarpetaBDDefecto());
    Inmutable fija(carpeta);   // not even root may add a file to it
    const bool porPermisos = !fija.Hecho() && ::geteuid() != 0;
    if (porPermisos) QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (!fija.Hecho() && !porPermisos) GTEST_SKIP() << "the folder cannot be made unwritable here";
    QStringList errores;
    bool termina = false;
    {
        ui::GuionUI g;
        // the working copies of the auxiliary files cannot be made there either: said first
        g.MsgBox("No se puede escribir en la carpeta " + carpeta + "/Auxiliares");
        g.MsgBox("No se puede crear la base de datos de trabajo en la carpeta " + carpeta + ": no tiene permiso de escritura");
        g.Espera("Abrir", "", "");   // cancelled: the program ends
        termina = EntraHastaElFin(10);
        errores = g.Errores();
    }
    if (porPermisos) QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    mdlArranque::LanzaAlTerminar = false;
    EXPECT_TRUE(termina);
    EXPECT_TRUE(errores.isEmpty()) << errores.join('\n').toStdString();
}

// The open-database dialog of a start that does not remember its database, cancelled: the first
// time, the data database of its folder opens (the example copied there at the first start); once
// a file has been refused, a Cancel ends the program instead of offering the refused file again.
TEST(EntryTest, CancellingTheFirstDialogOpensTheFoldersDatabaseAndAfterARefusalEnds)
{
    AseguraAplicacion();
    afrmIntro::EntradaPrincipal = nullptr;
    EntornoPrueba entorno(true);
    mdlArranque::LanzaAlTerminar = true;
    gMultiCultivo = 0;
    {
        ui::GuionUI g;
        g.Espera("Abrir", "Abrir Base de datos:ULVHorti.MDB", "");
        EXPECT_FALSE(EntraHastaElFin(10));
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
    }
    gBDAux().Cerrar();
    gBDComun().Cerrar();
    const QString rota = entorno.Ruta("rota.MDB");
    {
        QFile f(rota);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    bool termina = false;
    QStringList errores;
    {
        ui::GuionUI g;
        g.AceptaMensajes();
        g.Espera("Abrir", "Abrir Base de datos:ULVHorti.MDB", rota);
        g.Espera("Abrir", "Abrir Base de datos:ULVHorti.MDB", "");
        termina = EntraHastaElFin(10);
        errores = g.Errores();
    }
    gBDAux().Cerrar();
    gBDComun().Cerrar();
    mdlArranque::LanzaAlTerminar = false;
    EXPECT_TRUE(termina);
    EXPECT_TRUE(errores.isEmpty()) << errores.join('\n').toStdString();
}

// A data database refused at the start (older than the program can bring up to date, of no valid
// version, older than 4.0, of another crop) is never the one the next start opens: located in the
// dialog, its folder is not remembered and the next start asks for the remembered one again;
// remembered, it is forgotten and the next start offers the file dialog on the default folder,
// whose database then opens.
TEST(EntryTest, ARefusedDatabaseIsNotOpenedAgainAtTheNextStart)
{
    AseguraAplicacion();
    afrmIntro::EntradaPrincipal = nullptr;
    struct Rechazada {
        const char* nombre;
        const char* ejemplo;   // the shipped file the refused database is a copy of
        const char* cambio;    // what makes it refused (none: another crop's)
        const char* mensaje;   // what the refusal says
    };
    const Rechazada rechazadas[] = {
        {"antigua", "ULVHorti.ejp", "UPDATE 0VERSION SET LASTACT = '5.1'", "La Base de datos es de una versión antigua"},
        {"no válida", "ULVHorti.ejp", "UPDATE 0VERSION SET LASTACT = '1'", "Versión no válida"},
        {"anterior a 4.0", "ULVHorti.ejp", "UPDATE 0VERSION SET BDCATASTRAL = '0'", "versión 4.0 o posterior"},
        {"de otro cultivo", "ULVOlivo.ejp", "", "La base de datos no corresponde con el cultivo"},
    };
    for (const Rechazada& c : rechazadas) {
        for (const bool recordada : {false, true}) {
            SCOPED_TRACE(std::string(c.nombre) + (recordada ? ", recordada" : ", localizada en el diálogo"));
            EntornoPrueba entorno(true);
            mdlArranque::LanzaAlTerminar = true;
            gMultiCultivo = 0;
            const QString rechazada = entorno.Ruta("viejas/ULVHorti.MDB");
            QDir().mkpath(entorno.Ruta("viejas"));
            QDir().mkpath(entorno.Ruta("habitual"));
            ASSERT_TRUE(QFile::copy(entorno.CarpetaPrograma() + "/" + c.ejemplo, rechazada));
            QFile(rechazada).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            if (*c.cambio) {
                BDatos bd;
                ASSERT_EQ(bd.AbrirGrupo(rechazada), 1);
                bd.Ejecutar(c.cambio);
                bd.Cerrar();
            }
            const QByteArray bytes = Contenido(rechazada);
            ASSERT_FALSE(bytes.isEmpty());
            // "Abrirá la Base de datos especificada", in the folder of the refused file or in the one
            // the usual file was moved away from
            SaveSetting("Ulvera", "Horticolas", "BDRemind", "True");
            SaveSetting("Ulvera", "Horticolas", "BDLocate", entorno.Ruta(recordada ? "viejas/" : "habitual/"));
            {
                ui::GuionUI g;
                if (!recordada) {
                    g.MsgBox("Error abriendo base de datos");
                    g.MsgBox("No se encuentra la Base de datos", ui::vbYes);
                    g.Espera("Abrir", "Abrir Base de datos:ULVHorti.MDB", rechazada);
                }
                g.MsgBox(c.mensaje);
                EXPECT_TRUE(EntraHastaElFin(10));
                EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
            }
            // the refused file is left byte for byte as it was, and nothing is made beside it
            EXPECT_TRUE(Contenido(rechazada) == bytes) << "el archivo rechazado ha cambiado";
            EXPECT_EQ(QDir(entorno.Ruta("viejas")).entryList(QDir::Files | QDir::Hidden), QStringList{"ULVHorti.MDB"});
            gBDAux().Cerrar();
            gBDComun().Cerrar();
            QStringList textos, errores;
            bool termina = false;
            {
                ui::GuionUI g;
                if (recordada) {
                    g.Espera("Abrir", "Abrir Base de datos:ULVHorti.MDB", "");   // cancelled: the default folder's
                } else {
                    g.MsgBox("Error abriendo base de datos");
                    g.MsgBox("No se encuentra la Base de datos", ui::vbNo);
                }
                termina = EntraHastaElFin(10);
                textos = g.Textos();
                errores = g.Errores();
            }
            gBDAux().Cerrar();
            gBDComun().Cerrar();
            mdlArranque::LanzaAlTerminar = false;
            ASSERT_FALSE(textos.isEmpty());
            EXPECT_TRUE(textos[0].contains(recordada ? "Abrir Base de datos:ULVHorti.MDB" : "Error abriendo base de datos"))
                << "la siguiente entrada no pregunta: " << textos.join('\n').toStdString();
            EXPECT_TRUE(errores.isEmpty()) << errores.join('\n').toStdString();
            EXPECT_EQ(termina, !recordada);
        }
    }
}

// Another program's database chosen in the dialog is named and left as it was: not a byte of it
// changes, nothing is made beside it, no folder is remembered, and the dialog comes back.
TEST(EntryTest, AnotherProgramsDatabaseIsNamedAndLeftAsItWas)
{
    AseguraAplicacion();
    afrmIntro::EntradaPrincipal = nullptr;
    EntornoPrueba entorno(true);
    mdlArranque::LanzaAlTerminar = true;
    gMultiCultivo = 0;
    const QString ajena = entorno.Ruta("otro/clientes.mdb");
    QDir().mkpath(entorno.Ruta("otro"));
    {
        BDatos bd;
        BDatos::CreaBaseDatos(ajena);
        ASSERT_EQ(bd.AbrirGrupo(ajena), 1);
        bd.Ejecutar("CREATE TABLE CLIENTES (NOMBRE TEXT(50))");
        bd.Ejecutar("INSERT INTO CLIENTES (NOMBRE) VALUES ('Ana')");
    }
    QFile f(ajena);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    QStringList textos, errores;
    bool termina = false;
    {
        ui::GuionUI g;
        g.Espera("Abrir", "", ajena);
        g.MsgBox("no es una base de datos de Ulvera");
        g.Espera("Abrir", "", "");   // offered again and cancelled: the program ends
        termina = EntraHastaElFin(10);
        errores = g.Errores();
        textos = g.Textos();
    }
    mdlArranque::LanzaAlTerminar = false;
    EXPECT_TRUE(termina);
    EXPECT_TRUE(errores.isEmpty()) << errores.join('\n').toStdString();
    ASSERT_EQ(textos.size(), 3);
    EXPECT_TRUE(textos[1].contains(ajena)) << textos[1].toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == antes);
    EXPECT_EQ(QDir(entorno.Ruta("otro")).entryList(QDir::Files | QDir::Hidden), QStringList{"clientes.mdb"});
    EXPECT_EQ(GetSetting("Ulvera", "Horticolas", "BDLocate", "-"), "-");
}

// After "Salir" every database the program opened is closed and whole: the user folder holds
// no side file of the engine's log.
TEST(EntryTest, LeavingLeavesOnlyWholeFilesInTheUserFolder)
{
    AseguraAplicacion();
    afrmIntro::EntradaPrincipal = nullptr;
    EntornoPrueba entorno(true);
    mdlArranque::LanzaAlTerminar = true;
    gMultiCultivo = 1;
    QStringList errores;
    {
        ui::GuionUI g;
        afrmIntro::Mostrar(0, QString());
        afrmIntro* v = afrmIntro::Instancia();
        v->optCultivo[10]->click();
        g.Espera("Abrir", "", mdlArranque::CarpetaBDDefecto() + "ULVHorti.MDB");
        v->cmdEntrar->click();
        QCoreApplication::processEvents();
        frmMain* m = frmMain::Instancia();
        ASSERT_NE(m, nullptr);
        m->close();   // the start window comes back
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        afrmIntro* v2 = afrmIntro::Instancia();
        ASSERT_NE(v2, nullptr);
        ASSERT_TRUE(v2->cmdSalir->isVisible());
        v2->cmdSalir->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        errores = g.Errores();
    }
    mdlArranque::LanzaAlTerminar = false;
    gMultiCultivo = 0;
    EXPECT_TRUE(errores.isEmpty()) << errores.join('\n').toStdString();
    QStringList sobrantes;
    QDirIterator it(mdlConfig::CarpetaUsuario(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString r = it.next();
        if (r.endsWith("-wal") || r.endsWith("-shm") || r.endsWith("-journal")) sobrantes << r;
    }
    EXPECT_TRUE(sobrantes.isEmpty()) << sobrantes.join('\n').toStdString();
}

namespace {

// Leaves a database file in the engine's log mode (WAL) with no side files beside it: a file whose
// program stopped while it was open, copied or kept without them.
void DejaEnModoRegistro(const QString& ruta)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_EQ(f.read(20).at(18), 2) << "not in log mode: " << ruta.toStdString();
    ASSERT_FALSE(QFileInfo::exists(ruta + "-wal") || QFileInfo::exists(ruta + "-shm"));
}

// Every file under a folder with its bytes.
QMap<QString, QByteArray> ContenidoDe(const QString& carpeta)
{
    QMap<QString, QByteArray> r;
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        r.insert(f.fileName(), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se lee>"));
    }
    return r;
}

}   // namespace

// A user folder that takes no new files after a first start (made unchangeable, or without write
// permission): its data database and the working copies of the auxiliary databases are there and
// readable, left in the engine's log mode without its side files or closed cleanly. The folder is
// named as what cannot be written; nothing is called missing, damaged or of another version. The
// user locates another data database, as when one does not open, and works on it; the auxiliary
// databases are opened for consultation, and nothing in the folder is changed or set aside.
TEST(EntryTest, AFolderThatTakesNoFilesIsNamedNeitherMissingNorDamagedNorTooNew)
{
    AseguraAplicacion();
    afrmIntro::EntradaPrincipal = nullptr;
    const TemporalEnDisco enDisco;   // the folders are made immutable below
    struct Caso {
        const char* nombre;
        bool modoRegistro;     // the files were left in the engine's log mode
        bool soloAuxiliares;   // only the auxiliary copies' folder takes no files
        bool recuerda;         // the data database is looked for where it was (BDRemind)
    };
    const Caso casos[] = {
        {"en modo registro, recordada", true, false, true},
        {"cerrada limpiamente, recordada", false, false, true},
        {"en modo registro, elegida en el diálogo", true, false, false},
        {"copias auxiliares en modo registro", true, true, true},
        {"copias auxiliares cerradas limpiamente", false, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntornoPrueba entorno(true);
        mdlArranque::LanzaAlTerminar = true;
        gMultiCultivo = 0;
        const QString carpeta = QDir::cleanPath(mdlArranque::CarpetaBDDefecto());
        const QString auxiliares = carpeta + "/Auxiliares";
        const QString datos = carpeta + "/ULVHorti.MDB";
        {   // a first start makes the user's data database and working copies
            ui::GuionUI g;
            g.Espera("Abrir", "", datos);
            afrmIntro::Mostrar(0, QString());
            afrmIntro::Instancia()->optCultivo[10]->click();
            afrmIntro::Instancia()->cmdEntrar->click();
            QCoreApplication::processEvents();
            ASSERT_NE(frmMain::Instancia(), nullptr);
            frmMain::Instancia()->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            afrmIntro::Descarga();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
        }
        gBDAux().Cerrar();
        gBDComun().Cerrar();
        SaveSetting("Ulvera", "Horticolas", "BDRemind", c.recuerda ? "True" : "False");
        for (const QString& f : {datos, auxiliares + "/UCHorti.MDB", auxiliares + "/UCCmn.MDB"}) {
            ASSERT_TRUE(QFileInfo(f).isFile()) << f.toStdString();
            if (c.modoRegistro) DejaEnModoRegistro(f);
            if (HasFatalFailure()) return;
        }
        const QString otra = entorno.Ruta("otra/ULVHorti.MDB");   // where the user has a database that works
        QDir().mkpath(entorno.Ruta("otra"));
        ASSERT_TRUE(QFile::copy(entorno.CarpetaPrograma() + "/ULVHorti.ejp", otra));
        QFile(otra).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // what the start must leave as it was: the folders that take no files
        const QString vigilada = c.soloAuxiliares ? auxiliares : carpeta;
        const QMap<QString, QByteArray> antes = ContenidoDe(vigilada);

        QStringList fijadas = {auxiliares};
        if (!c.soloAuxiliares) fijadas << carpeta;
        std::vector<std::unique_ptr<Inmutable>> fijas;
        for (const QString& f : fijadas) fijas.push_back(std::make_unique<Inmutable>(f));
        const bool porPermisos = !fijas.front()->Hecho() && ::geteuid() != 0;
        if (porPermisos)
            for (const QString& f : fijadas) QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (!fijas.front()->Hecho() && !porPermisos) {
            mdlArranque::LanzaAlTerminar = false;
            GTEST_SKIP() << "the folders cannot be made unwritable here";
        }

        QStringList textos, errores;
        bool principal = false, termina = false;
        {
            ui::GuionUI g;
            g.MsgBox("No se puede escribir en la carpeta " + auxiliares + ": ");
            if (!c.soloAuxiliares) {
                const QString nombrada = "No se puede escribir en la carpeta " + carpeta + ": ";
                if (c.recuerda) {
                    g.MsgBox(nombrada, ui::vbYes);   // "¿desea localizar otra?"
                    g.Espera("Abrir", "", otra);
                    g.MsgBox("El programa buscará la base de datos en");
                } else {
                    g.Espera("Abrir", "", datos);
                    g.MsgBox(nombrada);
                    g.Espera("Abrir", "", otra);
                }
            }
            afrmIntro::Mostrar(0, QString());
            afrmIntro* v = afrmIntro::Instancia();
            v->optCultivo[10]->click();
            try {
                v->cmdEntrar->click();
            } catch (const mdlArranque::FinPrograma&) {
                termina = true;
            }
            QCoreApplication::processEvents();
            textos = g.Textos();
            errores = g.Errores();
            if (frmMain* m = frmMain::Instancia()) {
                principal = !m->CargaFallida;
                m->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            afrmIntro::Descarga();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        gBDAux().Cerrar();
        gBDComun().Cerrar();
        mdlArranque::LanzaAlTerminar = false;
        if (porPermisos)
            for (const QString& f : fijadas)
                QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        fijas.clear();

        EXPECT_FALSE(termina);
        EXPECT_TRUE(principal);
        EXPECT_TRUE(errores.isEmpty()) << errores.join('\n').toStdString();
        for (const QString& t : textos)
            for (const char* falso : {"No se pudo encontrar", "Error abriendo", "versión", "dañada", "No se encuentra"})
                EXPECT_FALSE(t.contains(QString::fromUtf8(falso))) << t.toStdString();
        EXPECT_TRUE(ContenidoDe(vigilada) == antes) << QStringList(ContenidoDe(vigilada).keys()).join('\n').toStdString();
    }
}

namespace {

// The files under a folder that the engine left switched to its log mode (their header says so)
// or with its side files beside them; empty when each database there is a whole file on its own.
QStringList NoEnteros(const QString& carpeta)
{
    QStringList r;
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (f.endsWith("-wal") || f.endsWith("-shm") || f.endsWith("-journal")) {
            r << f;
            continue;
        }
        QFile a(f);
        if (!a.open(QIODevice::ReadOnly)) continue;
        const QByteArray cabecera = a.read(20);
        if (cabecera.size() == 20 && cabecera.startsWith(QByteArray("SQLite format 3\0", 16)) && cabecera.at(18) == 2)
            r << f + " (en modo registro)";
    }
    return r;
}

}   // namespace

// The user folder on a small disk with 40 KB left, at a first start and at a start on the files an
// earlier start left there (the data database with its version steps to run again): the start
// names the full disk with the folder where it cannot write (the working copies of the auxiliary
// databases, the copy of the example, the upgrade of the data database), never calls the data
// database one of another version, and leaves each file in the folder whole: none switched to
// the engine's log mode, no side file beside any.
TEST(EntryTest, AFullDiskIsNamedWithItsFolderAndEveryFileIsLeftWhole)
{
    AseguraAplicacion();
    afrmIntro::EntradaPrincipal = nullptr;
    struct Caso {
        const char* nombre;
        bool conBase;   // an earlier start made the data database and the working copies
    };
    for (const Caso& c : {Caso{"primer arranque", false}, Caso{"con la base de un arranque anterior", true}}) {
        SCOPED_TRACE(c.nombre);
        EntornoPrueba entorno(true);
        const QString carpeta = QDir::cleanPath(mdlArranque::CarpetaBDDefecto());
        DiscoPequenio disco(carpeta, 1800);
        if (!disco.Montado()) GTEST_SKIP() << "hace falta montar un disco pequeño (tmpfs)";
        mdlArranque::LanzaAlTerminar = true;
        gMultiCultivo = 0;
        const QString datos = carpeta + "/ULVHorti.MDB";
        QStringList esperados = {"No se puede escribir en la carpeta " + carpeta + "/Auxiliares: el disco está lleno.",
                                 "No se puede crear la base de datos de trabajo en la carpeta " + carpeta +
                                     ": el disco está lleno."};
        if (c.conBase) {
            {
                ui::GuionUI g;
                g.Espera("Abrir", "", datos);
                ASSERT_FALSE(EntraHastaElFin(10));
                ASSERT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
            }
            gBDAux().Cerrar();
            gBDComun().Cerrar();
            BDatos bd;
            ASSERT_EQ(bd.AbrirGrupo(datos), 1);
            GuardaDatoVersion(bd, "NUEVOCODIGO", "");
            bd.Cerrar();
            SaveSetting("Ulvera", "Horticolas", "BDRemind", "True");
            esperados = {"El disco de la carpeta " + carpeta + " está lleno"};
        }
        disco.Llena(40 * 1024);
        QStringList textos, errores;
        bool termina = false;
        {
            ui::GuionUI g;
            g.AceptaMensajes();
            if (!c.conBase) g.Espera("Abrir", "", "");   // no database to work on: the user gives up
            termina = EntraHastaElFin(10);
            textos = g.Textos();
            errores = g.Errores();
        }
        gBDAux().Cerrar();
        gBDComun().Cerrar();
        mdlArranque::LanzaAlTerminar = false;
        EXPECT_TRUE(termina);
        EXPECT_TRUE(errores.isEmpty()) << errores.join('\n').toStdString();
        for (const QString& e : esperados)
            EXPECT_EQ(textos.filter(e).size(), 1) << e.toStdString() << "\n---\n" << textos.join("\n---\n").toStdString();
        for (const QString& t : textos) EXPECT_FALSE(t.contains(QString::fromUtf8("versión"))) << t.toStdString();
        EXPECT_TRUE(NoEnteros(carpeta).isEmpty()) << NoEnteros(carpeta).join('\n').toStdString();
    }
}

// A data database the user cannot write (made unchangeable: not even root may write it) in a
// folder that takes files: the start says once that it opens for consultation, writes nothing
// into it and says nothing of what it did not write; the main window opens on it.
TEST(EntryTest, ADatabaseOpenedForConsultationIsNotWrittenAtStart)
{
    AseguraAplicacion();
    afrmIntro::EntradaPrincipal = nullptr;
    const TemporalEnDisco enDisco;   // the file is made immutable below
    EntornoPrueba entorno(true);
    mdlArranque::LanzaAlTerminar = true;
    gMultiCultivo = 0;
    const QString datos = mdlArranque::CarpetaBDDefecto() + "ULVHorti.MDB";
    QDir().mkpath(mdlArranque::CarpetaBDDefecto());
    ASSERT_TRUE(QFile::copy(entorno.CarpetaPrograma() + "/ULVHorti.ejp", datos));
    QFile(datos).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SaveSetting("Ulvera", "Horticolas", "BDRemind", "True");
    // the file and what lies beside it under its name
    const auto suyos = [&] {
        const QMap<QString, QByteArray> todo = ContenidoDe(QFileInfo(datos).absolutePath());
        QMap<QString, QByteArray> r;
        for (auto it = todo.cbegin(); it != todo.cend(); ++it)
            if (it.key().startsWith(datos)) r.insert(it.key(), it.value());
        return r;
    };
    const QMap<QString, QByteArray> antes = suyos();
    Inmutable fija(datos);
    if (!fija.Hecho()) {
        mdlArranque::LanzaAlTerminar = false;
        GTEST_SKIP() << "the file cannot be made unchangeable here";
    }
    QStringList errores;
    bool principal = false;
    {
        ui::GuionUI g;
        g.MsgBox(QString::fromUtf8("Se abre sólo para consulta"));
        afrmIntro::Mostrar(0, QString());
        afrmIntro* v = afrmIntro::Instancia();
        v->optCultivo[10]->click();
        v->cmdEntrar->click();
        QCoreApplication::processEvents();
        errores = g.Errores();
        if (frmMain* m = frmMain::Instancia()) {
            principal = !m->CargaFallida;
            m->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        afrmIntro::Descarga();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    gBDAux().Cerrar();
    gBDComun().Cerrar();
    mdlArranque::LanzaAlTerminar = false;
    EXPECT_TRUE(principal);
    EXPECT_TRUE(errores.isEmpty()) << errores.join('\n').toStdString();
    EXPECT_TRUE(suyos() == antes) << QStringList(suyos().keys()).join('\n').toStdString();
}
