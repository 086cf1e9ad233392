#include "exchange/export/frmEmailSend.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/Disposicion.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"
#include "exchange/export/mdlCorreo.h"

frmEmailSend::frmEmailSend(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmEmailSend");
    setWindowTitle("Enviar correo");
    // The frame fills the window; the fields stretch with it and the buttons keep to its
    // lower right corner.
    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(2, 2, 2, 2);
    FraCorreo = new QFrame(this);
    FraCorreo->setObjectName("FraCorreo");
    FraCorreo->setFrameShape(QFrame::StyledPanel);
    FraCorreo->hide();
    exterior->addWidget(FraCorreo);

    auto* rejilla = new QGridLayout(FraCorreo);
    lblPara = new QLabel(FraCorreo);
    lblPara->setObjectName("lblPara");
    lblPara->setTextInteractionFlags(Qt::TextSelectableByMouse);
    txtAsunto = new QLineEdit(FraCorreo);
    txtAsunto->setObjectName("txtAsunto");
    lblAdjuntar = new QLabel(FraCorreo);
    lblAdjuntar->setObjectName("lblAdjuntar");
    lblAdjuntar->setTextInteractionFlags(Qt::TextSelectableByMouse);
    txtMsg = new QPlainTextEdit(FraCorreo);
    txtMsg->setObjectName("txtMsg");
    txtMsg->setMinimumSize(520, 200);   // room for the message written for the user
    rejilla->addWidget(new QLabel("Para: ", FraCorreo), 0, 0);
    rejilla->addWidget(lblPara, 0, 1);
    rejilla->addWidget(new QLabel("Asunto: ", FraCorreo), 1, 0);
    rejilla->addWidget(txtAsunto, 1, 1);
    rejilla->addWidget(new QLabel("Adjuntar: ", FraCorreo), 2, 0);
    rejilla->addWidget(lblAdjuntar, 2, 1);
    rejilla->addWidget(new QLabel("Texto del correo: ", FraCorreo), 3, 0, 1, 2);
    rejilla->addWidget(txtMsg, 4, 0, 1, 2);
    rejilla->setRowStretch(4, 1);
    rejilla->setColumnStretch(1, 1);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    cmdEnviar = new QPushButton("Enviar", FraCorreo);
    cmdEnviar->setObjectName("cmdEnviar");
    cmdCancelar = new QPushButton("Cancelar", FraCorreo);
    cmdCancelar->setObjectName("cmdCancelar");
    botones->addWidget(cmdEnviar);
    botones->addWidget(cmdCancelar);
    rejilla->addLayout(botones, 5, 0, 1, 2);

    connect(cmdEnviar, &QPushButton::clicked, this, &frmEmailSend::cmdEnviar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmEmailSend::cmdCancelar_Click);
    // no default button ("Enviar" is clicked, not reached by Enter); Esc is "Cancelar"
    ui::TeclasDeVentana(this, nullptr, cmdCancelar);
}

void frmEmailSend::Mostrar(const QString& entidad, const QString& DireMail, const QString& FicheroNom,
                           const QString& FicheroPath, const QString& Provincia)
{
    entidad_ = entidad;
    direMail_ = DireMail;
    ficheroNom_ = FicheroNom;
    ficheroPath_ = FicheroPath;
    provincia_ = Provincia;
    PreparaCorreo();
    ui::AplicaDisposicion(this);
    ui::Ejecuta(*this);
}

void frmEmailSend::PreparaCorreo()
{
    lblPara->setText(direMail_);
    txtAsunto->setText(mdlCorreo::Asunto(entidad_));
    txtMsg->setPlainText(mdlCorreo::Texto(entidad_, provincia_));
    lblAdjuntar->setText(ficheroPath_);
    FraCorreo->show();
}

void frmEmailSend::cmdEnviar_Click()
{
    // The subject and text go as they stand in the boxes (the user may have edited them).
    // When the mail cannot go the user has been told why and the window stays open, so the
    // message is not reported as sent.
    if (!mdlCorreo::EnviaCorreoMAPI(direMail_, ficheroNom_, ficheroPath_, txtAsunto->text(),
                                    txtMsg->toPlainText()))
        return;
    ui::MsgBox(QString::fromUtf8("Exportación Terminada"), ui::vbOKOnly);
    accept();
}

void frmEmailSend::cmdCancelar_Click()
{
    reject();
}
