#include "exchange/export/frmeMail.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"
#include "exchange/export/frmEmailCnfg.h"
#include "registers/mdlParcelasAgenda.h"

namespace {
using ui::Px;
const QString kEntidad = QStringLiteral("Entidad remitente:");
const QString kDestinatario = QStringLiteral("Destinatario:");
}

frmeMail::frmeMail(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmeMail");
    setWindowTitle("Enviar fichero exportado Ulvera por correo");
    setFixedSize(Px(6000), Px(3000));
    (new QLabel(kEntidad, this))->setGeometry(Px(120), Px(120), Px(5700), Px(270));
    txtRemitente = new QLineEdit(this);
    txtRemitente->setObjectName("txtRemitente");
    txtRemitente->setMaxLength(50);
    // The sender is used in file names: \ / * : ? " < > are not accepted.
    txtRemitente->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^\\\\/*:?\"<>]*")), txtRemitente));
    txtRemitente->setGeometry(Px(120), Px(400), Px(5700), Px(330));
    (new QLabel(kDestinatario, this))->setGeometry(Px(120), Px(850), Px(5700), Px(270));
    icmbDestinos = new QComboBox(this);
    icmbDestinos->setObjectName("icmbDestinos");
    icmbDestinos->setEditable(true);
    icmbDestinos->setInsertPolicy(QComboBox::NoInsert);
    icmbDestinos->setGeometry(Px(120), Px(1130), Px(5700), Px(330));
    (new QLabel("Agregar destinatario de correo en Agenda -> ", this))->setGeometry(Px(120), Px(1650), Px(4800), Px(300));
    cmdAgenda = new QPushButton("...", this);
    cmdAgenda->setObjectName("cmdAgenda");
    cmdAgenda->setToolTip("Agenda");
    cmdAgenda->setGeometry(Px(5000), Px(1580), Px(500), Px(420));
    cmdAceptar = new QPushButton("Aceptar", this);
    cmdAceptar->setObjectName("cmdAceptar");
    cmdAceptar->setDefault(true);
    cmdAceptar->setGeometry(Px(1600), Px(2300), Px(1200), Px(400));
    cmdCancelar = new QPushButton("Cancelar", this);
    cmdCancelar->setObjectName("cmdCancelar");
    cmdCancelar->setGeometry(Px(3200), Px(2300), Px(1200), Px(400));
    connect(cmdAgenda, &QPushButton::clicked, this, &frmeMail::cmdAgenda_Click);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmeMail::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmeMail::cmdCancelar_Click);
}

int frmeMail::Mostrar(QString& DireMail, QString& Remitente)
{
    direMail_ = DireMail;
    remitente_ = Remitente;
    resultado_ = 0;
    txtRemitente->setText(Remitente);
    ActualizaDestinos();
    ui::Ejecuta(*this);
    if (resultado_ == 1) {
        DireMail = direMail_;
        Remitente = remitente_;
    }
    return resultado_;
}

void frmeMail::ActualizaDestinos()
{
    if (LlenaDestinos() == 0 || direMail_.isEmpty()) return;
    const int i = icmbDestinos->findData("K" + direMail_);
    icmbDestinos->setCurrentIndex(i);   // -1: nothing chosen, nothing shown
    if (i < 0) icmbDestinos->setEditText(QString());
}

int frmeMail::LlenaDestinos()
{
    icmbDestinos->clear();
    icmbDestinos->setEditText(QString());
    if (!BD) return 0;
    try {
        Recordset rs = BD->AbreStatic("SELECT * FROM D_AGENDA WHERE DATO11 <> Null AND DATO11 <> '' ");
        if (rs.Eof()) return 0;
        rs.MoveFirst();
        for (; !rs.Eof(); rs.MoveNext()) {
            SinErrorBD([&] {
                const QString dire = rs["DATO11"].toString();
                if (dire.size() < 6 || !dire.contains('@')) return;
                const QString clave = "K" + dire;
                if (icmbDestinos->findData(clave) >= 0) return;   // first contact wins
                icmbDestinos->addItem(rs["CODIGO"].toString() + ":  <" + dire + ">", clave);
            });
        }
        rs.Close();
    } catch (const ErrorBD&) {
        return 0;
    }
    icmbDestinos->setCurrentIndex(-1);
    icmbDestinos->setEditText(QString());
    return 1;
}

void frmeMail::cmdAgenda_Click()
{
    QString destino, dire;
    frmEmailCnfg ventana(this);
    if (ventana.Mostrar(destino, dire) <= 0) return;
    if (BD) mdlParcelas::GuardaElementoAgenda(*BD, destino, 24, QString(), QString(), QString(), 11, dire, true);
    direMail_ = dire;
    ActualizaDestinos();
}

void frmeMail::cmdAceptar_Click()
{
    const int i = icmbDestinos->currentIndex();
    const bool elegido = i >= 0 && !icmbDestinos->currentText().isEmpty()
                         && icmbDestinos->itemText(i) == icmbDestinos->currentText();
    if (elegido && !txtRemitente->text().isEmpty()) {
        direMail_ = icmbDestinos->itemData(i).toString().mid(1);
        remitente_ = txtRemitente->text();
        resultado_ = 1;
        accept();
        return;
    }
    ui::MsgBox("Debe indicar una " + kEntidad + " " + kDestinatario, ui::vbOKOnly);
}

void frmeMail::cmdCancelar_Click()
{
    reject();
}
