#include "exchange/export/frmEmailCnfg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/ui/Prompts.h"

namespace {
int px(int twips) { return twips / 15; }
}

frmEmailCnfg::frmEmailCnfg(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmEmailCnfg");
    setFixedSize(px(5400), px(2400));
    lblDCE.assign(3, nullptr);
    txtDeMail.assign(3, nullptr);
    const QString textos[3] = {QString(), "Nombre destino:", "Correo destino (*)"};
    for (int i = 1; i <= 2; ++i) {
        lblDCE[i] = new QLabel(textos[i], this);
        lblDCE[i]->setObjectName(QString("lblDCE_%1").arg(i));
        lblDCE[i]->setGeometry(px(120), px(180 + (i - 1) * 480), px(1700), px(300));
        txtDeMail[i] = new QLineEdit(this);
        txtDeMail[i]->setObjectName(QString("txtDeMail_%1").arg(i));
        txtDeMail[i]->setGeometry(px(1900), px(150 + (i - 1) * 480), px(3300), px(330));
    }
    txtDeMail[1]->setMaxLength(50);
    auto* pista = new QLabel("Correo destino (*)  p. ej.: nombre@dominio.es", this);
    pista->setGeometry(px(120), px(1120), px(5100), px(300));
    cmdAceptar = new QPushButton("Aceptar", this);
    cmdAceptar->setObjectName("cmdAceptar");
    cmdAceptar->setDefault(true);
    cmdAceptar->setGeometry(px(1300), px(1650), px(1200), px(400));
    cmdCancelar = new QPushButton("Cancelar", this);
    cmdCancelar->setObjectName("cmdCancelar");
    cmdCancelar->setGeometry(px(2900), px(1650), px(1200), px(400));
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
