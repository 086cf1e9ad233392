/*
 * Builds and runs a modal dialog that converts one number between two units. The constructor
 * creates and connects the controls; Mostrar then fills the list, shows the first conversion and
 * runs the dialog. Choosing an entry leads to MuestraConversion, which rewrites the captions and
 * formula, renews what each box accepts and empties the boxes. The arrow button checks the boxes
 * in use and hands their texts to mdlConvUI::Convierte. The conversion number, counted from 1 and
 * kept as data of each list entry, ties the window to mdlConvUI.
 */
#include "samplings/frmConvUI.h"

#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/ValorTecleado.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Nombrado.h"
#include "core/ui/ValoresLargos.h"
#include "core/ui/Prompts.h"
#include "samplings/mdlConvUI.h"
#include "core/ui/TeclasVentana.h"

namespace {

QLabel* EtiquetaNegrita(const QString& nombre, const QString& texto)
{
    auto* e = ui::Nombrado<QLabel>(nombre, texto);
    QFont f = e->font();
    f.setBold(true);
    e->setFont(f);
    return e;
}

// A number typed into one of the window's boxes, named by the caption the user sees by it.
ValorTecleado::Dato DatoNumero(const QString& rotulo)
{
    ValorTecleado::Dato dato;
    // Trimmed first, so that a colon followed by spaces is still the last character: "Valor: "
    // becomes "Valor:" and then "Valor". One colon at most is removed.
    dato.rotulo = rotulo.trimmed();
    if (dato.rotulo.endsWith(QLatin1Char(':'))) dato.rotulo.chop(1);
    dato.entrada = ValorTecleado::Entrada::Decimal;
    return dato;
}

}  // namespace

frmConvUI::frmConvUI(QWidget* parent) : QDialog(parent)
{
    ui::AbreCentrada(this);   // on the screen's middle each time it opens
    setObjectName("frmConvUI");
    setWindowTitle(" Conversión de unidades");
    // This replaces the whole set of flags, so the window gets a title and a close button but none
    // to minimize or maximize.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* fraSel = ui::Nombrado<QGroupBox>("fraSeleccion", "Selección del tipo de conversión");
    cmbConvers = ui::Nombrado<QComboBox>("cmbConvers");
    cmbConvers->setMinimumWidth(ui::Px(6810));
    cmbConvers->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* seleccion = new QHBoxLayout(fraSel);
    seleccion->addWidget(ui::Nombrado<QLabel>("lblTipoConv", "Tipo conversión: "));
    seleccion->addWidget(cmbConvers, 1);

    fraConv = ui::Nombrado<QGroupBox>("fraConv");
    // Children inherit the bold of the group box unless their own font sets the weight. Each
    // control that must not be bold is therefore given the normal font explicitly.
    QFont negrita = fraConv->font();
    negrita.setBold(true);
    fraConv->setFont(negrita);
    QFont normal = negrita;
    normal.setBold(false);

    // what the conversion needs: shown only for the conversions that need it
    fraReq = ui::Nombrado<QFrame>("fraReq");
    fraReq->setFont(normal);
    fraReq->setFrameShape(QFrame::NoFrame);
    // Slot 0 stays null so that the indexes match the control names; loops over the boxes must
    // name them or start at 1.
    txtReq.assign(3, nullptr);
    txtReq[1] = ui::Nombrado<QLineEdit>("txtReq1");
    txtReq[2] = ui::Nombrado<QLineEdit>("txtReq2");
    auto* requerido = new QFormLayout(fraReq);
    requerido->setContentsMargins(0, 0, 0, 0);
    requerido->addRow(ui::Nombrado<QLabel>("lblReq1", "Valencia elemento o compuesto:"), txtReq[1]);
    requerido->addRow(ui::Nombrado<QLabel>("lblReq2", "Peso molecular del compuesto:"), txtReq[2]);
    for (QLineEdit* t : {txtReq[1], txtReq[2]}) t->setFixedWidth(ui::Px(1500));

    lblUI1 = ui::Nombrado<QLabel>("lblUI1");
    lblUI1->setFont(normal);
    txtValor.assign(3, nullptr);
    txtValor[1] = ui::Nombrado<QLineEdit>("txtValor1");
    txtValor[1]->setFont(normal);
    cmdConv = ui::Nombrado<QPushButton>("cmdConv", "=>");
    cmdConv->setToolTip("Convertir");
    cmdConv->setCursor(Qt::PointingHandCursor);
    lblUI2 = ui::Nombrado<QLabel>("lblUI2");
    lblUI2->setFont(normal);
    txtValor[2] = ui::Nombrado<QLineEdit>("txtValor2");
    txtValor[2]->setFont(normal);
    txtValor[2]->setReadOnly(true);
    ui::ValorEnteroEnAyuda(txtValor[2]);
    for (QLineEdit* t : {txtValor[1], txtValor[2]}) t->setMinimumWidth(ui::Px(2400));

    lblFormula = ui::Nombrado<QLabel>("lblFormula");
    lblFormula->setFont(normal);
    lblFormula->setWordWrap(true);
    lblFormula->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblFormula->setMinimumHeight(ui::Px(840));

    // captions on the left; the units over the two values, the arrow between them
    auto* conversion = new QGridLayout(fraConv);
    conversion->addWidget(EtiquetaNegrita("lblRequerido", "Requerido:"), 0, 0, Qt::AlignTop);
    conversion->addWidget(fraReq, 0, 1, 1, 3);
    conversion->addWidget(lblUI1, 1, 1);
    conversion->addWidget(lblUI2, 1, 3);
    conversion->addWidget(EtiquetaNegrita("lblConversion", "Conversión:"), 2, 0);
    conversion->addWidget(txtValor[1], 2, 1);
    conversion->addWidget(cmdConv, 2, 2);
    conversion->addWidget(txtValor[2], 2, 3);
    conversion->addWidget(EtiquetaNegrita("lblFormulaUsada", "Formula usada:"), 3, 0, 1, 4);
    conversion->addWidget(lblFormula, 4, 0, 1, 4);
    conversion->setColumnStretch(1, 1);
    conversion->setColumnStretch(3, 1);
    conversion->setRowStretch(4, 1);

    cmdSalir = ui::Nombrado<QPushButton>("cmdSalir", "Cerrar");
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(fraSel);
    capa->addWidget(fraConv, 1);
    capa->addWidget(cmdSalir, 0, Qt::AlignRight);
    // The window follows the size its layout asks for, so it shrinks or grows when fraReq is
    // hidden or shown.
    capa->setSizeConstraint(QLayout::SetFixedSize);

    // No conversion is shown yet, so lblUI1 is empty and the value box gets an empty name here.
    // MuestraConversion sets its limit again once the unit is known; the other two captions are
    // fixed.
    for (QLineEdit* t : {txtReq[1], txtReq[2], txtValor[1]}) {
        ui::LimitaTecleo(t, kCifrasCaja, DatoDe(t).rotulo);
        t->installEventFilter(this);
    }
    ui::LimitaTecleo(txtValor[2], 15);

    // The activated signal comes only from a choice of the user, not from filling the list or
    // setting its index in code, so Form_Load has to show the first conversion itself.
    connect(cmbConvers, &QComboBox::activated, this, &frmConvUI::cmbConvers_Click);
    connect(cmdConv, &QPushButton::clicked, this, &frmConvUI::cmdConv_Click);
    connect(cmdSalir, &QPushButton::clicked, this, &frmConvUI::cmdSalir_Click);
    // "Cerrar" is both the default and the cancel button
    ui::TeclasDeVentana(this, cmdSalir, cmdSalir);
}

void frmConvUI::Mostrar()
{
    Form_Load();
    ui::AplicaDisposicion(this);
    ui::Ejecuta(*this);
}

void frmConvUI::Form_Load()
{
    // Emptied first, so that showing the window again does not repeat the entries.
    cmbConvers->clear();
    const QStringList entradas = mdlConvUI::LlenaConversiones();
    // The entry at position 0 carries conversion number 1, the next one 2. The texts must
    // therefore come in the same order as the numbers DatosConversion takes.
    for (int i = 0; i < entradas.size(); ++i) cmbConvers->addItem(entradas[i], i + 1);
    cmbConvers->setCurrentIndex(0);
    MuestraConversion(1);
}

// Gives the number of the chosen conversion, or 0 when nothing is selected; both callers treat 0
// as nothing to do.
int frmConvUI::FilaActual() const
{
    return cmbConvers->currentIndex() < 0 ? 0 : cmbConvers->currentData().toInt();
}

void frmConvUI::MuestraConversion(int fila)
{
    if (fila < 1 || fila > mdlConvUI::NumConversiones) return;
    const mdlConvUI::Conversion& c = mdlConvUI::DatosConversion(fila);
    fraConv->setTitle(cmbConvers->currentText());
    // Set before the datums are installed below, because DatoDe names the value box after this
    // caption.
    lblUI1->setText(c.UnidadDe);
    lblUI2->setText(c.UnidadA);
    lblFormula->setText(mdlConvUI::LeeFormula(fila));
    fraReq->setVisible(c.Requiere);
    // each box's datum, installed again as its caption changes: its keys and the conversion read it
    for (QLineEdit* t : {txtReq[1], txtReq[2], txtValor[1]}) ValorTecleado::Instala(t, DatoDe(t));
    ui::LimitaTecleo(txtValor[1], kCifrasCaja, ValorTecleado::DatoDe(txtValor[1]).rotulo);
    ui::AplicaDisposicion(this);
    // What was typed belonged to the former units. Choosing the same entry again also empties the
    // boxes, since activated is emitted even then.
    for (QLineEdit* t : {txtReq[1], txtReq[2], txtValor[1], txtValor[2]}) t->clear();
    (c.Requiere ? txtReq[1] : txtValor[1])->setFocus();
}

void frmConvUI::cmbConvers_Click() { MuestraConversion(FilaActual()); }

void frmConvUI::cmdConv_Click()
{
    const int fila = FilaActual();
    if (fila < 1) return;
    // each value that the conversion uses is read as the user meant it or put to the user first
    std::vector<QLineEdit*> cajas{txtValor[1]};
    // Checked in the order they stand in the window: the first box that fails gets the focus and
    // nothing is converted.
    if (mdlConvUI::DatosConversion(fila).Requiere) cajas = {txtReq[1], txtReq[2], txtValor[1]};
    for (QLineEdit* t : cajas)
        if (!ValorTecleado::CompruebaCaja(t)) {
            t->setFocus();
            return;
        }
    // Convierte works on a copy, so a failed conversion leaves the result box as it was. In that
    // case foco tells which box to go to, and Ninguna leaves the focus where it is.
    QString resultado = txtValor[2]->text();
    mdlConvUI::Caja foco = mdlConvUI::Ninguna;
    if (mdlConvUI::Convierte(fila, txtReq[1]->text(), txtReq[2]->text(), txtValor[1]->text(), resultado, foco)) {
        txtValor[2]->setText(resultado);
        return;
    }
    switch (foco) {
    case mdlConvUI::CajaValencia: txtReq[1]->setFocus(); break;
    case mdlConvUI::CajaPeso: txtReq[2]->setFocus(); break;
    case mdlConvUI::CajaValor: txtValor[1]->setFocus(); break;
    default: break;
    }
}

// Recognizes the box by its pointer; one that is neither of the two required boxes is named after
// the source unit. The two literals repeat the captions set in the constructor and should change
// with them.
ValorTecleado::Dato frmConvUI::DatoDe(const QLineEdit* caja) const
{
    if (caja == txtReq[1]) return DatoNumero(QStringLiteral("Valencia elemento o compuesto"));
    if (caja == txtReq[2]) return DatoNumero(QStringLiteral("Peso molecular del compuesto"));
    return DatoNumero(lblUI1->text());
}

void frmConvUI::cmdSalir_Click() { done(QDialog::Rejected); }

bool frmConvUI::eventFilter(QObject* obj, QEvent* ev)
{
    // The cast gives null for an object that is not a line edit, and its events go on to the base
    // class.
    auto* caja = qobject_cast<QLineEdit*>(obj);
    if (caja && ev->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(ev);
        // Enter and Esc close the window, as its default and cancel button
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter || tecla->key() == Qt::Key_Escape)
            return QDialog::eventFilter(obj, ev);
        // The returned value decides whether the box still gets the key: true stops it here.
        return ValorTecleado::FiltraEvento(caja, tecla);
    }
    return QDialog::eventFilter(obj, ev);
}
