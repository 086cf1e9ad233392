#include "exchange/export/frmEmailCnfg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"

namespace {
using ui::Px;
}

frmEmailCnfg::frmEmailCnfg(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmEmailCnfg");
    setFixedSize(Px(5400), Px(2400));
    lblDCE.assign(3, nullptr);
    txtDeMail.assign(3, nullptr);
    const QString textos[3] = {QString(), "Nombre destino:", "Correo destino (*)"};
    for (int i = 1; i <= 2; ++i) {
        lblDCE[i] = new QLabel(textos[i], this);
        lblDCE[i]->setObjectName(QString("lblDCE_%1").arg(i));
        lblDCE[i]->setGeometry(Px(120), Px(180 + (i - 1) * 480), Px(1700), Px(300));
        txtDeMail[i] = new QLineEdit(this);
        txtDeMail[i]->setObjectName(QString("txtDeMail_%1").arg(i));
        txtDeMail[i]->setGeometry(Px(1900), Px(150 + (i - 1) * 480), Px(3300), Px(330));
    }
    txtDeMail[1]->setMaxLength(50);
    auto* pista = new QLabel("Correo destino (*)  p. ej.: nombre@dominio.es", this);
    pista->setGeometry(Px(120), Px(1120), Px(5100), Px(300));
    cmdAceptar = new QPushButton("Aceptar", this);
    cmdAceptar->setObjectName("cmdAceptar");
    cmdAceptar->setDefault(true);
    cmdAceptar->setGeometry(Px(1300), Px(1650), Px(1200), Px(400));
    cmdCancelar = new QPushButton("Cancelar", this);
    cmdCancelar->setObjectName("cmdCancelar");
    cmdCancelar->setGeometry(Px(2900), Px(1650), Px(1200), Px(400));
    connect(cmdAceptar, &QPushButton::clicked, this, &frmEmailCnfg::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmEmailCnfg::cmdCancelar_Click);
}

// The close box (or Escape) rejects the window without touching the result, which stays -1.
int frmEmailCnfg::Mostrar(QString& Destino, QString& DireMail)
{
    resultado_ = -1;
    setWindowTitle(QString::fromUtf8(" Nueva dirección de correo electrónico"));
    txtDeMail[1]->setText(Destino);
    txtDeMail[2]->setText(DireMail);
    ui::Ejecuta(*this);
    if (resultado_ == 1) {
        Destino = txtDeMail[1]->text();
        DireMail = txtDeMail[2]->text();
    }
    return resultado_;
}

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
    if (!ValidaDatos()) return;
    resultado_ = 1;
    QDialog::accept();
}

void frmEmailCnfg::cmdCancelar_Click()
{
    resultado_ = 0;
    QDialog::reject();
}
