/*
 * Asks for a password in one of three modes and returns a text that tells the caller the outcome.
 * Mostrar keeps the arguments, Form_Load sets up the fields and the result that stands for
 * "cancelled", and the button handlers change that result before the dialog ends. Mostrar reads it
 * only after the modal loop returns, so every way out has to leave resultado_ right for the mode.
 */
#include "startup/frmClave.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/Controles.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"

namespace {
using ui::Px;
}

frmClave::frmClave(QWidget* parent) : QDialog(parent)
{
    ui::AbreCentrada(this);   // on the screen's middle each time it opens
    setObjectName("frmClave");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // the password and its confirmation, each beside its caption; the buttons under them
    auto* claves = new QFormLayout;
    const char* textos[2] = {"Contraseña:", "Confirmar contraseña:"};
    for (int i = 0; i < 2; ++i) {
        auto* l = ui::Nombrado<QLabel>(QString("Label1_%1").arg(i), QString::fromUtf8(textos[i]));
        Label1.push_back(l);
        auto* t = ui::Nombrado<QLineEdit>(QString("txtCodigo_%1").arg(i));
        t->setEchoMode(QLineEdit::Password);
        t->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));   // '*' for every character
        // Applies to both fields. A stored password longer than seven characters could not be
        // matched by typing it.
        t->setMaxLength(7);
        t->setMinimumWidth(Px(1900));
        txtCodigo.push_back(t);
        claves->addRow(l, t);
    }
    cmdAceptar = ui::Nombrado<QPushButton>("cmdAceptar", QStringLiteral("Aceptar"));
    cmdCancelar = ui::Nombrado<QPushButton>("cmdCancelar", QStringLiteral("Cancelar"));
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(claves);
    capa->addLayout(ui::FilaBotones({cmdAceptar, cmdCancelar}, Qt::AlignHCenter));
    capa->setSizeConstraint(QLayout::SetFixedSize);   // without the confirmation, the window is shorter
    connect(cmdAceptar, &QPushButton::clicked, this, &frmClave::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmClave::cmdCancelar_Click);
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
}

QString frmClave::Mostrar(const QString& Modo, const QString& TipoClave, const QString& ContrasenaAct)
{
    // These three must be set before Form_Load, which derives the title, the visible fields and
    // the starting result from them.
    modo_ = Modo;
    tipo_ = TipoClave;
    claveAct_ = ContrasenaAct;
    Form_Load();
    ui::AplicaDisposicion(this);
    ui::Ejecuta(*this);
    return resultado_;
}

void frmClave::Form_Load()
{
    txtCodigo[0]->clear();
    txtCodigo[1]->clear();
    QString tipo;
    // The text begins with a space because it is joined to the verb of the title. Another type
    // leaves it empty and the title is the verb alone.
    if (tipo_ == "ClaveBD") tipo = QString::fromUtf8(" contraseña para la base de datos");
    else if (tipo_ == "Clave2") tipo = QString::fromUtf8(" contraseña para modificar listas");
    const bool confirma = modo_ == "ESTABLECER";
    if (modo_ == "ESTABLECER") setWindowTitle("Establecer" + tipo);
    else if (modo_ == "SOLICITAR") setWindowTitle("Solicitud de" + tipo);
    else if (modo_ == "ELIMINAR") setWindowTitle("Eliminar" + tipo);
    Label1[1]->setVisible(confirma);
    txtCodigo[1]->setVisible(confirma);
    // Closing without a successful answer gives the "cancelled" result of the mode.
    resultado_ = modo_ == "ELIMINAR" ? claveAct_ : QString();
    txtCodigo[0]->setFocus();
}

// A right answer sets the result and closes; a wrong one shows a message, empties the fields, puts
// back the "cancelled" result and leaves the dialog open for another try. In any other mode the
// button does nothing.
void frmClave::cmdAceptar_Click()
{
    if (modo_ == "ESTABLECER") {
        // Two empty fields are equal but still refused, with the same message, because "" already
        // means cancelled in this mode.
        if (txtCodigo[1]->text() == txtCodigo[0]->text() && !txtCodigo[0]->text().isEmpty()) {
            resultado_ = txtCodigo[0]->text();
            accept();
            return;
        }
        ui::MsgBox(QString::fromUtf8("Las Contraseñas introducidas no son identicas."), ui::vbInformation);
        txtCodigo[0]->clear();
        txtCodigo[1]->clear();
        resultado_.clear();
        txtCodigo[0]->setFocus();
    } else if (modo_ == "SOLICITAR" || modo_ == "ELIMINAR") {
        if (txtCodigo[0]->text() == claveAct_) {
            // When removing, success is the empty text. With "abc" stored, typing "abc" returns
            // "", while cancelling returns "abc", so the caller can keep whatever comes back as
            // the password.
            resultado_ = modo_ == "SOLICITAR" ? claveAct_ : QString();
            accept();
            return;
        }
        ui::MsgBox(QString::fromUtf8("No es una contraseña válida"), ui::vbExclamation);
        txtCodigo[0]->clear();
        resultado_ = modo_ == "SOLICITAR" ? QString() : claveAct_;
        txtCodigo[0]->setFocus();
    }
}

void frmClave::cmdCancelar_Click()
{
    resultado_ = modo_ == "ELIMINAR" ? claveAct_ : QString();
    // The base class is named on purpose: a plain reject() would call the override below, which
    // calls this method again without end.
    QDialog::reject();
}

// QDialog also ends through reject() on Esc, so sending it to the cancel handler gives that way
// out the same result as the button.
void frmClave::reject()
{
    cmdCancelar_Click();
}

void frmClave::closeEvent(QCloseEvent* e)
{
    // Set before the base class handles the event, since that is what ends the modal loop and lets
    // Mostrar return.
    resultado_ = modo_ == "ELIMINAR" ? claveAct_ : QString();
    QDialog::closeEvent(e);
}
