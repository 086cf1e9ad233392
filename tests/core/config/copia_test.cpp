#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlConfig.h"
#include "core/ui/Prompts.h"

namespace {

const char* kArchivo = "UCHorti.MDB";
const char* kClave = "4HEPSUmd";

// A shipped auxiliary file with its version rows, one row of a shipped table (the crop row) and
// one of a table the user's work writes (a summary-card layout row). It is made beside the
// program folder and copied in, as an install puts it there (files there only open read-only).
void CreaDeSerie(const QString& destino, const QStringList& versiones, const QString& fila)
{
    const QString ruta = QFileInfo(destino).absolutePath() + "/../hecho-" + QFileInfo(destino).fileName();
    QFile::remove(ruta);
    QStringList sql = {TablaDeSerie("auxiliar.sql", "0_VERSIONES"), TablaDeSerie("auxiliar.sql", "FICHA_R"),
                       TablaDeSerie("auxiliar.sql", "0_CULTIVO"),
                       "INSERT INTO FICHA_R (CODIGO) VALUES ('" + fila + "')",
                       "INSERT INTO 0_CULTIVO (CULTIVO) VALUES ('" + fila + "')"};
    for (const QString& v : versiones) {
        const QStringList p = v.split('=');
        sql << "INSERT INTO 0_VERSIONES (CODIGO, VALOR) VALUES ('" + p[0] + "', '" + p[1] + "')";
    }
    BDatos bd;
    CreaBD(bd, ruta, sql);
    bd.CambiaClave(kClave);   // shipped auxiliary files carry the program's password
    bd.Cerrar();
    QFile::remove(destino);
    ASSERT_TRUE(QFile::copy(ruta, destino));
}

// The rows of the shipped table, or with 'delUsuario' of the user's table.
QStringList Filas(const QString& ruta, bool delUsuario = false)
{
    QStringList r;
    BDatos bd;
    if (bd.Abrir(ruta, kClave) != 1) return {"(no se abre)"};
    Recordset rs = bd.AbreStatic(delUsuario ? "SELECT CODIGO FROM FICHA_R ORDER BY CODIGO"
                                            : "SELECT CULTIVO AS CODIGO FROM 0_CULTIVO ORDER BY CULTIVO");
    for (; !rs.Eof(); rs.MoveNext()) r << rs["CODIGO"].toString();
    rs.Close();
    bd.Cerrar();
    return r;
}

void AnadeFila(const QString& ruta, const QString& fila)
{
    BDatos bd;
    ASSERT_EQ(bd.Abrir(ruta, kClave), 1);
    bd.Ejecutar("INSERT INTO FICHA_R (CODIGO) VALUES ('" + fila + "')");
    bd.Ejecutar("INSERT INTO 0_CULTIVO (CULTIVO) VALUES ('" + fila + "')");
    bd.Cerrar();
}

}  // namespace

TEST(CopiaTrabajo, SeCopiaAlPrimerUsoYSeSustituyeSoloPorUnaVersionMayor)
{
    EntornoPrueba e;
    ui::GuionUI guion;   // no message may appear
    const QString deSerie = e.CarpetaPrograma() + "/" + kArchivo;
    const QString copia = mdlConfig::CarpetaAuxiliares() + "/" + kArchivo;
    CreaDeSerie(deSerie, {"VERSLISTAS=2.1", "LASTVERSBD=5.3"}, "serie 1");

    EXPECT_EQ(mdlConfig::CopiaTrabajo(kArchivo), copia);
    EXPECT_EQ(Filas(copia), QStringList{"serie 1"});
    EXPECT_TRUE(QFileInfo(copia).isWritable());

    // The user's changes stay while the shipped versions are not higher; a higher one replaces
    // the shipped tables, the user's summary-card layout going into the new file.
    AnadeFila(copia, "del usuario");
    struct Paso { QStringList versiones; bool sustituye; };
    const Paso pasos[] = {
        {{"VERSLISTAS=2.1", "LASTVERSBD=5.3"}, false},
        {{"VERSLISTAS=2.10", "LASTVERSBD=5.30"}, false},   // the same numbers written otherwise
        {{"VERSLISTAS=2.0", "LASTVERSBD=5.3"}, false},     // older
        {{"VERSLISTAS=2.2", "LASTVERSBD=5.3"}, true},      // newer list version
    };
    int n = 1;
    for (const Paso& p : pasos) {
        const QString fila = QString("serie %1").arg(++n);
        CreaDeSerie(deSerie, p.versiones, fila);
        EXPECT_EQ(mdlConfig::CopiaTrabajo(kArchivo), copia);
        const QStringList esperado = p.sustituye ? QStringList{fila} : QStringList{"del usuario", "serie 1"};
        EXPECT_EQ(Filas(copia), esperado) << p.versiones.join(' ').toStdString();
        EXPECT_EQ(Filas(copia, true), QStringList({"del usuario", "serie 1"})) << p.versiones.join(' ').toStdString();
    }

    // A code the copy does not have yet also makes the shipped file newer.
    CreaDeSerie(deSerie, {"VERSLISTAS=2.2", "LASTVERSBD=5.3", "VERSCUADEXP=1"}, "serie nueva");
    EXPECT_EQ(mdlConfig::CopiaTrabajo(kArchivo), copia);
    EXPECT_EQ(Filas(copia), QStringList{"serie nueva"});
    EXPECT_EQ(Filas(copia, true), QStringList({"del usuario", "serie 1"}));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    EXPECT_TRUE(guion.Textos().isEmpty());
}

TEST(CopiaTrabajo, SinCopiaPosibleSeUsaElArchivoDelPrograma)
{
    EntornoPrueba e;
    ui::GuionUI guion;
    const QString deSerie = e.CarpetaPrograma() + "/" + kArchivo;

    // Nothing shipped and no copy: the program folder's path (its opening reports the fault).
    EXPECT_EQ(mdlConfig::CopiaTrabajo(kArchivo), deSerie);

    // A user folder that cannot be made.
    CreaDeSerie(deSerie, {"VERSLISTAS=2.1"}, "serie");
    CreaDeSerie(e.CarpetaPrograma() + "/UCCmn.MDB", {"VERSLISTAS=2.1"}, "común");
    QFile bloqueo(e.Ruta("bloqueo"));
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    qputenv("ULVERA_DATA", e.Ruta("bloqueo/datos").toUtf8());
    // the user is told which folder cannot be written, once
    guion.MsgBox("No se puede escribir en la carpeta " + e.Ruta("bloqueo/datos") + "/Auxiliares");
    EXPECT_EQ(mdlConfig::CopiaTrabajo(kArchivo), deSerie);
    EXPECT_EQ(mdlConfig::CopiaTrabajo("UCCmn.MDB"), e.CarpetaPrograma() + "/UCCmn.MDB");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    EXPECT_EQ(guion.Textos().size(), 1) << guion.Textos().join('\n').toStdString();
    // the shipped file in its place is only read
    BDatos bd;
    ASSERT_EQ(bd.Abrir(deSerie, kClave), 1);
    EXPECT_TRUE(bd.SoloLectura());
    EXPECT_EQ(Filas(deSerie), QStringList{"serie"});
}

TEST(CopiaTrabajo, UnaCopiaIlegibleSeRepone)
{
    EntornoPrueba e;
    ui::GuionUI guion;
    guion.AceptaMensajes();   // the engine may report the broken file while it is read
    const QString deSerie = e.CarpetaPrograma() + "/" + kArchivo;
    const QString copia = mdlConfig::CarpetaAuxiliares() + "/" + kArchivo;
    CreaDeSerie(deSerie, {"VERSLISTAS=2.1"}, "serie");
    QFile f(copia);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("esto no es una base de datos");
    f.close();
    EXPECT_EQ(mdlConfig::CopiaTrabajo(kArchivo), copia);
    EXPECT_EQ(Filas(copia), QStringList{"serie"});
}

// A replacement of the working copy that an earlier run did not finish leaves its new file beside
// the copy. The next start completes the replacement with it, or lets it go only when it holds no
// row of the user's that the copy lacks, or keeps it aside and says where; the user's rows are
// never lost.
TEST(CopiaTrabajo, UnaSustitucionSinTerminarNoPierdeLasFilasDelUsuario)
{
    enum class Nuevo { ComoLaCopia, ConUnaFilaMas, TrozoDeSerie, Ilegible };
    struct Caso {
        const char* nombre;
        bool conCopia;           // the working copy is still there
        Nuevo nuevo;             // what the new file beside it holds
        QStringList filasCopia;  // the user's table of the copy the program then works on
        QStringList apartadas;   // the user's table of the file kept aside (none: nothing kept aside)
    };
    const QStringList delUsuario{"del usuario", "serie"};
    const Caso casos[] = {
        {"la copia ya quitada, el nuevo entero", false, Nuevo::ComoLaCopia, delUsuario, {}},
        {"la copia ya quitada, el nuevo con una fila más", false, Nuevo::ConUnaFilaMas,
         {"del usuario", "otra del usuario", "serie"}, {}},
        {"la copia ya quitada, el nuevo a medio copiar", false, Nuevo::TrozoDeSerie, {"serie"}, {}},
        {"la copia ya quitada, el nuevo ilegible", false, Nuevo::Ilegible, {"serie"}, {"(no se abre)"}},
        {"con la copia, el nuevo con sus mismas filas", true, Nuevo::ComoLaCopia, delUsuario, {}},
        {"con la copia, el nuevo a medio copiar", true, Nuevo::TrozoDeSerie, delUsuario, {}},
        {"con la copia, el nuevo con una fila más", true, Nuevo::ConUnaFilaMas, delUsuario,
         {"del usuario", "otra del usuario", "serie"}},
        {"con la copia, el nuevo ilegible", true, Nuevo::Ilegible, delUsuario, {"(no se abre)"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntornoPrueba e;
        const QString deSerie = e.CarpetaPrograma() + "/" + kArchivo;
        const QString copia = mdlConfig::CarpetaAuxiliares() + "/" + kArchivo;
        const QString nuevo = copia + ".nuevo";
        CreaDeSerie(deSerie, {"VERSLISTAS=2.1"}, "serie");
        {
            ui::GuionUI sinMensajes;
            ASSERT_EQ(mdlConfig::CopiaTrabajo(kArchivo), copia);
        }
        AnadeFila(copia, "del usuario");
        switch (c.nuevo) {
        case Nuevo::ComoLaCopia: ASSERT_TRUE(QFile::copy(copia, nuevo)); break;
        case Nuevo::ConUnaFilaMas:
            ASSERT_TRUE(QFile::copy(copia, nuevo));
            AnadeFila(nuevo, "otra del usuario");
            break;
        case Nuevo::TrozoDeSerie: {
            QFile s(deSerie), n(nuevo);
            ASSERT_TRUE(s.open(QIODevice::ReadOnly) && n.open(QIODevice::WriteOnly));
            n.write(s.read(s.size() / 2));
            break;
        }
        case Nuevo::Ilegible: {
            QFile n(nuevo);
            ASSERT_TRUE(n.open(QIODevice::WriteOnly));
            n.write("no es una base de datos entera");
            break;
        }
        }
        if (!c.conCopia) {
            ASSERT_TRUE(QFile::remove(copia));
        }

        ui::GuionUI guion;
        guion.AceptaMensajes();
        EXPECT_EQ(mdlConfig::CopiaTrabajo(kArchivo), copia);
        EXPECT_EQ(Filas(copia, true), c.filasCopia);
        EXPECT_FALSE(QFileInfo::exists(nuevo));
        const QStringList apartados =
            QDir(mdlConfig::CarpetaAuxiliares()).entryList({"*sin-terminar*"}, QDir::Files | QDir::Hidden);
        const QStringList textos = guion.Textos();
        if (c.apartadas.isEmpty()) {
            EXPECT_TRUE(apartados.isEmpty()) << apartados.join(' ').toStdString();
            EXPECT_TRUE(textos.isEmpty()) << textos.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(apartados.size(), 1) << apartados.join(' ').toStdString();
        const QString apartado = mdlConfig::CarpetaAuxiliares() + "/" + apartados[0];
        EXPECT_EQ(Filas(apartado, true), c.apartadas);
        // the user is told once, where the file is kept
        ASSERT_EQ(textos.size(), 1) << textos.join('\n').toStdString();
        EXPECT_TRUE(textos[0].contains(apartado)) << textos[0].toStdString();
    }
}
