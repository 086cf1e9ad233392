/*
 * Lets the user give a sender's name and choose a recipient among the mail addresses of the
 * D_AGENDA table. Each entry of the list carries "K" plus its address as data, and that key is
 * what finds an address in the list and what gives it back on accepting. Mostrar works on copies,
 * direMail_ and remitente_, and writes them to the caller's strings only when the result is 1.
 * "..." stores a new contact through frmEmailCnfg, then fills the list again with that contact's
 * address as the one to select.
 */
#include "exchange/export/frmeMail.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "exchange/export/frmEmailCnfg.h"
#include "registers/mdlParcelasAgenda.h"
#include "core/ui/TeclasVentana.h"

namespace {
using ui::Px;
// These serve both as captions and in the message of cmdAceptar_Click, so a change of wording
// shows in both.
const QString kEntidad = QStringLiteral("Entidad remitente:");
const QString kDestinatario = QStringLiteral("Destinatario:");
}

frmeMail::frmeMail(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmeMail");
    setWindowTitle("Enviar fichero exportado Ulvera por correo");
    txtRemitente = ui::Nombrado<QLineEdit>("txtRemitente");
    txtRemitente->setMaxLength(50);
    txtRemitente->setMinimumWidth(Px(5700));
    // The sender is used in file names: \ / * : ? " < > are not accepted.
    txtRemitente->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^\\\\/*:?\"<>]*")), txtRemitente));
    icmbDestinos = ui::Nombrado<QComboBox>("icmbDestinos");
    icmbDestinos->setEditable(true);
    // Otherwise Enter would add the typed text as an entry without a key, and accepting it would
    // give an empty address.
    icmbDestinos->setInsertPolicy(QComboBox::NoInsert);
    cmdAgenda = ui::Nombrado<QPushButton>("cmdAgenda", "...");
    cmdAgenda->setToolTip("Agenda");
    cmdAceptar = ui::Nombrado<QPushButton>("cmdAceptar", "Aceptar");
    cmdCancelar = ui::Nombrado<QPushButton>("cmdCancelar", "Cancelar");

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(new QLabel(kEntidad));
    capa->addWidget(txtRemitente);
    capa->addWidget(new QLabel(kDestinatario));
    capa->addWidget(icmbDestinos);
    auto* agenda = new QHBoxLayout;
    agenda->addWidget(new QLabel("Agregar destinatario de correo en Agenda -> "));
    agenda->addWidget(cmdAgenda);
    agenda->addStretch();
    capa->addLayout(agenda);
    capa->addLayout(ui::FilaBotones({cmdAceptar, cmdCancelar}, Qt::AlignHCenter));
    capa->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdAgenda, &QPushButton::clicked, this, &frmeMail::cmdAgenda_Click);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmeMail::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmeMail::cmdCancelar_Click);
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
}

int frmeMail::Mostrar(QString& DireMail, QString& Remitente)
{
    direMail_ = DireMail;
    remitente_ = Remitente;
    // "Cancelar" and the close box leave this 0 as it is, so neither changes the caller's strings.
    resultado_ = 0;
    txtRemitente->setText(Remitente);
    ActualizaDestinos();
    ui::AplicaDisposicion(this);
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

// Returns 1 when the query gave rows, even if none of them passed the checks below, and 0 without
// a database, without rows or on a database error.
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
            // A return in here leaves only this row: the loop goes on to the next one.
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
    // A combo box selects the first entry added to it when empty; undone here so that no contact
    // counts as chosen until the user or ActualizaDestinos picks one.
    icmbDestinos->setCurrentIndex(-1);
    icmbDestinos->setEditText(QString());
    return 1;
}

void frmeMail::cmdAgenda_Click()
{
    QString destino, dire;
    frmEmailCnfg ventana(this);
    // Covers both 0 (cancelled) and -1 (closed): the agenda and the current choice stay as they
    // were.
    if (ventana.Mostrar(destino, dire) <= 0) return;
    if (BD) mdlParcelas::GuardaElementoAgenda(*BD, destino, 24, QString(), QString(), QString(), 11, dire, true);
    direMail_ = dire;
    ActualizaDestinos();
}

void frmeMail::cmdAceptar_Click()
{
    const int i = icmbDestinos->currentIndex();
    // The index alone is not enough: in an editable box it stays on the last entry chosen while
    // the user types over its text. Only text equal to that entry's counts, so an address merely
    // typed is refused.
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
