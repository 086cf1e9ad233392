#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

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
            esperados = {"No se puede escribir en la carpeta " + carpeta + "/Auxiliares\r",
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
