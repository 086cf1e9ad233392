#include "exchange/export/mdlCorreo.h"

#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>

#include "core/ui/Prompts.h"

namespace mdlCorreo {
namespace {

// The real launcher: finds the mail program and starts it detached (the mail client it opens
// may stay open for as long as the user writes). Never starts anything during tests.
Resultado LanzadorSistema(const QString& programa, const QStringList& argumentos)
{
    if (ui::EnPrueba()) return Enviado;
    const QString ruta = QStandardPaths::findExecutable(programa);
    if (ruta.isEmpty()) return SinCliente;
    // xdg-email usually ends at once after handing the message over; when it stays (it runs
    // the mail client itself) the process is left running and frees itself when it ends.
    auto* proceso = new QProcess;
    QObject::connect(proceso, &QProcess::finished, proceso, &QObject::deleteLater);
    proceso->start(ruta, argumentos);
    if (!proceso->waitForStarted(5000)) {
        delete proceso;
        return SinCliente;
    }
    if (!proceso->waitForFinished(5000)) return Enviado;
    const int codigo = proceso->exitStatus() == QProcess::NormalExit ? proceso->exitCode() : -1;
    if (codigo == 0) return Enviado;
    // xdg-email: 3 = no tool found to carry the message (no mail client configured).
    return codigo == 3 ? SinCliente : Fallo;
}

Lanzador& LanzadorActual()
{
    static Lanzador lanzador = LanzadorSistema;
    return lanzador;
}

}  // namespace

Lanzador FijaLanzador(Lanzador lanzador)
{
    Lanzador anterior = LanzadorActual();
    LanzadorActual() = lanzador ? std::move(lanzador) : Lanzador(LanzadorSistema);
    return anterior;
}

QString Asunto(const QString& entidad)
{
    return "Datos Ulvera " + entidad;
}

QString Texto(const QString& entidad, const QString& provincia)
{
    return "Datos Ulvera " + entidad + " " + provincia;
}

QStringList ArgumentosCorreo(const QString& direMail, const QString& ficheroPath,
                             const QString& asunto, const QString& texto)
{
    // Qt hands arguments to the program as UTF-8, which "--utf8" tells xdg-email.
    return {"--utf8", "--subject", asunto, "--body", texto, "--attach", ficheroPath, direMail};
}

bool EnviaCorreoMAPI(const QString& direMail, const QString& ficheroNom, const QString& ficheroPath,
                     const QString& asunto, const QString& texto)
{
    Q_UNUSED(ficheroNom);   // the attachment takes its name from the file itself
    if (!QFileInfo(ficheroPath).isFile()) {
        ui::MsgBox(kMsgSinFichero + ficheroPath, ui::vbExclamation);
        return false;
    }
    const Resultado r = LanzadorActual()(kProgramaCorreo,
                                         ArgumentosCorreo(direMail, ficheroPath, asunto, texto));
    switch (r) {
    case Enviado:
        return true;
    case SinCliente:
        ui::MsgBox(kMsgSinCliente + ficheroPath, ui::vbExclamation);
        return false;
    default:
        ui::MsgBox(kMsgFallo + ficheroPath, ui::vbExclamation);
        return false;
    }
}

}  // namespace mdlCorreo
