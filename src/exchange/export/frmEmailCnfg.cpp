/*
 * Asks for a recipient's name and address in a modal window and hands them back through the
 * caller's two strings. Mostrar fills the boxes, runs the window and reads them back only when
 * resultado_ is 1. The button slots set resultado_ before they end the dialog, and "Aceptar" ends
 * it only once ValidaDatos agrees.
 */
#include "exchange/export/frmEmailCnfg.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"

namespace {
using ui::Px;
}

frmEmailCnfg::frmEmailCnfg(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmEmailCnfg");
    // Place 0 stays null: the boxes count from 1, as their object names do, so a loop over these
    // vectors must start at 1.
    lblDCE.assign(3, nullptr);
    txtDeMail.assign(3, nullptr);
    const QString textos[3] = {QString(), "Nombre destino:", "Correo destino (*)"};
    auto* campos = new QFormLayout;
    for (int i = 1; i <= 2; ++i) {
        lblDCE[i] = ui::Nombrado<QLabel>(QString("lblDCE_%1").arg(i), textos[i]);
        txtDeMail[i] = ui::Nombrado<QLineEdit>(QString("txtDeMail_%1").arg(i));
        txtDeMail[i]->setMinimumWidth(Px(3300));
        campos->addRow(lblDCE[i], txtDeMail[i]);
    }
    txtDeMail[1]->setMaxLength(50);
    cmdAceptar = ui::Nombrado<QPushButton>("cmdAceptar", "Aceptar");
    cmdCancelar = ui::Nombrado<QPushButton>("cmdCancelar", "Cancelar");
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(campos);
    capa->addWidget(new QLabel("Correo destino (*)  p. ej.: nombre@dominio.es"));
    capa->addLayout(ui::FilaBotones({cmdAceptar, cmdCancelar}, Qt::AlignHCenter));
    capa->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmEmailCnfg::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmEmailCnfg::cmdCancelar_Click);
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
}

// The close box (or Escape) rejects the window without touching the result, which stays -1.
int frmEmailCnfg::Mostrar(QString& Destino, QString& DireMail)
{
    // Set again at each run, or a window shown twice could report the earlier run's 1.
    resultado_ = -1;
    setWindowTitle(QString::fromUtf8(" Nueva dirección de correo electrónico"));
    txtDeMail[1]->setText(Destino);
    txtDeMail[2]->setText(DireMail);
    ui::AplicaDisposicion(this);
    ui::Ejecuta(*this);
    if (resultado_ == 1) {
        Destino = txtDeMail[1]->text();
        DireMail = txtDeMail[2]->text();
    }
    return resultado_;
}

// Empty boxes are looked for first: a name with no address gets "Debe indicar", while a name with
// an address lacking '@' gets "Correo destino (*) no válida".
bool frmEmailCnfg::ValidaDatos()
{
    const QString nombre = txtDeMail[1]->text();
    const QString direccion = txtDeMail[2]->text();
    if (!nombre.isEmpty() && !direccion.isEmpty()) {
        if (!direccion.contains('@')) {
            ui::MsgBox(lblDCE[2]->text() + QString::fromUtf8(" no válida"), ui::vbOKOnly);
            return false;
        }
        return true;
    }
    ui::MsgBox("Debe indicar " + lblDCE[1]->text() + " y " + lblDCE[2]->text(), ui::vbOKOnly);
    return false;
}

void frmEmailCnfg::cmdAceptar_Click()
{
    // A refused entry leaves the window open with its text, and resultado_ still at -1.
    if (!ValidaDatos()) return;
    resultado_ = 1;
    QDialog::accept();
}

void frmEmailCnfg::cmdCancelar_Click()
{
    resultado_ = 0;
    QDialog::reject();
}
