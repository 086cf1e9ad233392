#include "samplings/frmConvUI.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/mdlStdModulo.h"
#include "core/mdlTeclaDecimal.h"
#include "core/ui/Controles.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"
#include "samplings/mdlConvUI.h"

namespace {

QLabel* EtiquetaNegrita(QWidget* padre, const QString& nombre, const QString& texto, int l, int t, int w, int h)
{
    QLabel* e = ui::Etiqueta(padre, nombre, texto, l, t, w, h);
    QFont f = e->font();
    f.setBold(true);
    e->setFont(f);
    return e;
}

}  // namespace

frmConvUI::frmConvUI(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmConvUI");
    setWindowTitle(" Conversión de unidades");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::Px(9330), ui::Px(5070));

    auto* fraSel = ui::Crea<QGroupBox>(this, "fraSeleccion", 120, 60, 9090, 780, "Selección del tipo de conversión");
    ui::Etiqueta(fraSel, "lblTipoConv", "Tipo conversión: ", 240, 330, 1740, 285);
    cmbConvers = ui::Crea<QComboBox>(fraSel, "cmbConvers", 2040, 270, 6810, 315);

    fraConv = ui::Crea<QGroupBox>(this, "fraConv", 120, 900, 9090, 3480);
    QFont negrita = fraConv->font();
    negrita.setBold(true);
    fraConv->setFont(negrita);
    QFont normal = negrita;
    normal.setBold(false);

    EtiquetaNegrita(fraConv, "lblRequerido", "Requerido:", 240, 360, 1500, 285);
    fraReq = ui::Crea<QFrame>(fraConv, "fraReq", 1800, 240, 7050, 840);
    fraReq->setFont(normal);
    fraReq->setFrameShape(QFrame::NoFrame);
    txtReq.assign(3, nullptr);
    ui::Etiqueta(fraReq, "lblReq1", "Valencia elemento o compuesto:", 0, 120, 3000, 285);
    txtReq[1] = ui::Crea<QLineEdit>(fraReq, "txtReq1", 3120, 60, 1500, 315);
    ui::Etiqueta(fraReq, "lblReq2", "Peso molecular del compuesto:", 0, 510, 3000, 285);
    txtReq[2] = ui::Crea<QLineEdit>(fraReq, "txtReq2", 3120, 450, 1500, 315);

    EtiquetaNegrita(fraConv, "lblConversion", "Conversión:", 240, 1440, 1500, 285);
    lblUI1 = ui::Etiqueta(fraConv, "lblUI1", {}, 1800, 1200, 2400, 285);
    lblUI1->setFont(normal);
    txtValor.assign(3, nullptr);
    txtValor[1] = ui::Crea<QLineEdit>(fraConv, "txtValor1", 1800, 1500, 2400, 315);
    txtValor[1]->setFont(normal);
    cmdConv = ui::Boton(fraConv, "cmdConv", "=>", 4440, 1440, 900, 420);
    cmdConv->setToolTip("Convertir");
    cmdConv->setCursor(Qt::PointingHandCursor);
    lblUI2 = ui::Etiqueta(fraConv, "lblUI2", {}, 5580, 1200, 2400, 285);
    lblUI2->setFont(normal);
    txtValor[2] = ui::Crea<QLineEdit>(fraConv, "txtValor2", 5580, 1500, 2400, 315);
    txtValor[2]->setFont(normal);
    txtValor[2]->setReadOnly(true);

    EtiquetaNegrita(fraConv, "lblFormulaUsada", "Formula usada:", 240, 2160, 2400, 285);
    lblFormula = ui::Etiqueta(fraConv, "lblFormula", {}, 240, 2460, 8600, 840);
    lblFormula->setFont(normal);
    lblFormula->setWordWrap(true);
    lblFormula->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdSalir = ui::Boton(this, "cmdSalir", "Cerrar", 7860, 4500, 1350, 420);
    cmdSalir->setDefault(true);
    cmdSalir->setAutoDefault(true);

    for (QLineEdit* t : {txtReq[1], txtReq[2], txtValor[1]}) {
        ui::LimitaTecleo(t, 10);
        t->installEventFilter(this);
    }
    ui::LimitaTecleo(txtValor[2], 15);

    connect(cmbConvers, &QComboBox::activated, this, &frmConvUI::cmbConvers_Click);
    connect(cmdConv, &QPushButton::clicked, this, &frmConvUI::cmdConv_Click);
    connect(cmdSalir, &QPushButton::clicked, this, &frmConvUI::cmdSalir_Click);
}

void frmConvUI::Mostrar()
{
    Form_Load();
    ui::Ejecuta(*this);
}

void frmConvUI::Form_Load()
{
    cmbConvers->clear();
    const QStringList entradas = mdlConvUI::LlenaConversiones();
    for (int i = 0; i < entradas.size(); ++i) cmbConvers->addItem(entradas[i], i + 1);
    cmbConvers->setCurrentIndex(0);
    MuestraConversion(1);
}

int frmConvUI::FilaActual() const
{
    return cmbConvers->currentIndex() < 0 ? 0 : cmbConvers->currentData().toInt();
}

void frmConvUI::MuestraConversion(int fila)
{
    if (fila < 1 || fila > mdlConvUI::NumConversiones) return;
    const mdlConvUI::Conversion& c = mdlConvUI::DatosConversion(fila);
    fraConv->setTitle(cmbConvers->currentText());
    lblUI1->setText(c.UnidadDe);
    lblUI2->setText(c.UnidadA);
    lblFormula->setText(mdlConvUI::LeeFormula(fila));
    fraReq->setVisible(c.Requiere);
    for (QLineEdit* t : {txtReq[1], txtReq[2], txtValor[1], txtValor[2]}) t->clear();
    (c.Requiere ? txtReq[1] : txtValor[1])->setFocus();
}

void frmConvUI::cmbConvers_Click() { MuestraConversion(FilaActual()); }

void frmConvUI::cmdConv_Click()
{
    const int fila = FilaActual();
    if (fila < 1) return;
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

void frmConvUI::cmdSalir_Click() { done(QDialog::Rejected); }

bool frmConvUI::eventFilter(QObject* obj, QEvent* ev)
{
    auto* caja = qobject_cast<QLineEdit*>(obj);
    if (caja && ev->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(ev);
        // Enter and Esc close the window, as its default and cancel button
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter || tecla->key() == Qt::Key_Escape)
            return QDialog::eventFilter(obj, ev);
        return mdlStdModulo::FiltraEventoTecla(
            caja, tecla, [caja](int& k) { mdlStdModulo::FiltraTeclaDecimal(caja, k, false); });
    }
    return QDialog::eventFilter(obj, ev);
}
