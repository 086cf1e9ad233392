#include "SoporteTest.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QDir>
#include <QFile>

#include "core/BDatos.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlSQL.h"
#include "core/ui/Aplicacion.h"
#include "core/ui/LetraPrograma.h"
#include "core/ui/TextoPlano.h"

namespace {
const char* kVars[3] = {"ULVERA_CONFIG", "ULVERA_DATA", "ULVERA_HOME"};
}

EntornoPrueba::EntornoPrueba(bool conDatosDeSerie)
{
    for (int i = 0; i < 3; ++i) {
        habia_[i] = qEnvironmentVariableIsSet(kVars[i]);
        antes_[i] = qgetenv(kVars[i]);
    }
    QDir(dir_.path()).mkpath("datos");
    QDir(dir_.path()).mkpath("programa");
    programa_ = conDatosDeSerie ? QStringLiteral(ULVERA_SHARE_DIR) : dir_.filePath("programa");
    qputenv("ULVERA_CONFIG", dir_.filePath("Ulvera.ini").toUtf8());
    qputenv("ULVERA_DATA", dir_.filePath("datos").toUtf8());
    qputenv("ULVERA_HOME", programa_.toUtf8());
    mdlConfig::ReiniciaAjustes();
}

EntornoPrueba::~EntornoPrueba()
{
    for (int i = 0; i < 3; ++i) {
        if (habia_[i]) qputenv(kVars[i], antes_[i]);
        else qunsetenv(kVars[i]);
    }
    mdlConfig::ReiniciaAjustes();
}

QString EntornoPrueba::Carpeta() const { return dir_.path(); }
QString EntornoPrueba::Ruta(const QString& nombre) const { return dir_.filePath(nombre); }
QString EntornoPrueba::CarpetaPrograma() const { return programa_; }

QString EntornoPrueba::CopiaDeSerie(const QString& fichero, const QString& nombre) const
{
    const QString destino = Ruta(nombre.isEmpty() ? fichero : nombre);
    if (!QFile::copy(programa_ + "/" + fichero, destino)) return {};
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    return destino;
}

void AseguraAplicacion()
{
    if (QApplication::instance()) return;
    static int argc = 1;
    static char nombre[] = "pruebas";
    static char* argv[] = {nombre, nullptr};
    // a test program that chose a screen of its own for the offscreen platform keeps it, and one
    // run on a screen with a window manager (tests/gestor_ventanas/con_gestor.sh) shows its windows there
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    const bool conGestor = plataforma == "xcb" && !qEnvironmentVariableIsEmpty("ULVERA_GESTOR_VENTANAS");
    if (!plataforma.startsWith("offscreen:") && !conGestor) qputenv("QT_QPA_PLATFORM", "offscreen");
    // the program's own application object: what the user does reaches windows through it
    new ui::Aplicacion(argc, argv);
    // the face the program sets at its start: texts are measured as a user sees them
    ui::LetraDelPrograma();
    // and its plain texts
    ui::TextosPlanos();
}

void InsertaOpc(BDatos& bd, const QString& prov, const QString& term, const QString& parcela, int campania, int anio,
                int dia, const QString& tipo, const QString& clave, const QStringList& datos)
{
    const auto c = mdlCampania::ColumnasDeDia(dia, anio, campania);
    QString cols = "CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, DIAJUL, DIAJES, DIAJUT, "
                   "DIAORD, DIAOR2, TIPOMUESTREO, DATOCLAVE";
    QString vals = QStringList{mdlSQL::Texto(prov), mdlSQL::Texto(term), mdlSQL::Texto(parcela),
                               mdlSQL::Texto(prov + "-" + term + "-" + parcela), QString::number(campania),
                               QString::number(anio), QString::number(dia), QString::number(c.DIAJES),
                               QString::number(c.DIAJUT), QString::number(c.DIAORD), QString::number(c.DIAOR2),
                               mdlSQL::Texto(tipo), mdlSQL::Texto(clave)}
                       .join(", ");
    for (int i = 0; i < datos.size(); ++i) {
        if (datos[i].isEmpty()) continue;
        cols += ", DATO" + QString::number(i + 1);
        vals += ", " + mdlSQL::Texto(datos[i]);
    }
    bd.Ejecutar("INSERT INTO D_OPC (" + cols + ") VALUES (" + vals + ")");
}

void ClicIzquierdo(QWidget* w)
{
    const QPointF punto(2, 2);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, punto, w->mapToGlobal(punto), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}
