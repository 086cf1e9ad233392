#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Sending an exported database by e-mail: the message (one recipient, subject, text and the
// exported file as its one attachment) is handed to the desktop's mail program through
// xdg-email, which opens the user's mail client with the message ready.
namespace mdlCorreo {

// Program that carries the message to the desktop's mail client.
inline const QString kProgramaCorreo = QStringLiteral("xdg-email");

// Outcome of starting the mail program.
enum Resultado : int {
    Enviado = 0,        // the mail program took the message
    SinCliente = -1,    // no mail program installed (or it could not be started)
    Fallo = 1           // the mail program started but refused the message
};

// Starts 'programa' with 'argumentos' (no shell: each value is one argument as it stands).
using Lanzador = std::function<Resultado(const QString& programa, const QStringList& argumentos)>;

// Replaces the launcher (tests record the command line instead of starting anything);
// an empty function restores the real one. Returns the previous launcher.
Lanzador FijaLanzador(Lanzador lanzador);

// Subject of the message: "Datos Ulvera " followed by the sender entity.
QString Asunto(const QString& entidad);
// Text of the message: "Datos Ulvera ", the sender entity, a blank and the province name
// (empty for a plain export, so the text then ends with the blank).
QString Texto(const QString& entidad, const QString& provincia);

// Arguments for the mail program: UTF-8 values, subject, text, the attachment by its full
// path, and the recipient address last.
QStringList ArgumentosCorreo(const QString& direMail, const QString& ficheroPath,
                             const QString& asunto, const QString& texto);

// Sends one message with one recipient, subject, text and the one attachment
// ('ficheroNom' is its name, which the mail client takes from the path's file name).
// A missing mail program or a refused message is reported through a message box and
// gives false; the program goes on.
bool EnviaCorreoMAPI(const QString& direMail, const QString& ficheroNom, const QString& ficheroPath,
                     const QString& asunto, const QString& texto);

// Messages shown when the mail cannot be sent.
inline const QString kMsgSinCliente = QStringLiteral(
    "No se ha encontrado un programa de correo en el sistema (xdg-email).\n"
    "Instale xdg-utils y configure un cliente de correo para enviar el fichero.\n"
    "El fichero exportado queda guardado en:\n");
inline const QString kMsgFallo = QStringLiteral(
    "El programa de correo no ha podido preparar el mensaje.\n"
    "El fichero exportado queda guardado en:\n");
inline const QString kMsgSinFichero = QStringLiteral("No se encuentra el fichero que se iba a adjuntar:\n");

}  // namespace mdlCorreo
