/*
 * Runs a modal dialog that composes a VESO code and hands it back as text. Mostrar first resolves
 * the crop code and gives up before opening if there is none; it then stores its arguments, lets
 * Form_Activate choose the starting option and runs the dialog. The accept and cancel paths leave
 * the answer in resultado_, which Mostrar returns once the dialog closes. The label with the fixed
 * part is more than display: optModo_Click writes it and cmdAceptar_Click reads it back to build
 * the code.
 */
#include "exchange/window/frmExpVESOc.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/mdlFunciones.h"
#include "core/mdlFuncionesCultivo.h"
#include "core/ValorTecleado.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"

using mdlVariables::gCultivo;

namespace {
void Negrita(QWidget* w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}
}  // namespace

frmExpVESOc::frmExpVESOc(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmExpVESOc");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Introducción Código VESO"));

    fraCodigo = ui::Nombrado<QGroupBox>("fraCodigo", QStringLiteral("Código VESO"));
    auto* l1 = ui::Nombrado<QLabel>("lblExpl_0",
                                    QStringLiteral("Para dar de alta a la parcela como 'Estación VESO' marque la "
                                                   "opción 1 y pulse 'Aceptar'."));
    auto* l2 = ui::Nombrado<QLabel>("lblExpl_1",
                                    QStringLiteral("Para introducir el código suministrado por el gestor, marque la "
                                                   "opción 2, complete el código y pulse 'Aceptar'"));
    for (QLabel* l : {l1, l2}) {
        l->setWordWrap(true);
        l->setMinimumWidth(ui::Px(5790));
    }
    optModo = {ui::Nombrado<QRadioButton>("optModo_0", QStringLiteral("1. Alta de Estación (Código = 0)")),
               ui::Nombrado<QRadioButton>("optModo_1", QStringLiteral("2. Introducir código VESO"))};
    // a bordered box holding the fixed part and the typed part side by side
    auto* caja = ui::Nombrado<QFrame>("fraCaja");
    caja->setFrameShape(QFrame::Box);
    caja->setFrameShadow(QFrame::Plain);
    lblCod1 = ui::Nombrado<QLabel>("lblCod1");
    lblCod1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCod1->setMinimumWidth(ui::Px(900));
    Negrita(lblCod1);
    // The label takes no typing, so eventFilter turns a click on it into focus for the box beside
    // it.
    lblCod1->installEventFilter(this);
    txtCod2 = ui::Nombrado<QLineEdit>("txtCod2");
    txtCod2->setFrame(false);
    Negrita(txtCod2);
    ui::LimitaTecleo(txtCod2, 4);
    // Measured after the font is made bold, so that four digits fit; the 8 extra pixels leave room
    // for the margins.
    txtCod2->setFixedWidth(std::max(ui::Px(800), txtCod2->fontMetrics().horizontalAdvance("0000") + 8));
    // the typed part of the code is read by its description, typed, pasted and on accepting alike
    ValorTecleado::Dato tecleado;
    tecleado.rotulo = QStringLiteral("Código VESO");
    tecleado.entrada = ValorTecleado::Entrada::Entero;
    tecleado.cifras = 4;
    ValorTecleado::Instala(txtCod2, tecleado);
    txtCod2->installEventFilter(this);
    auto* partes = new QHBoxLayout(caja);
    partes->setContentsMargins(2, 2, 2, 2);
    partes->setSpacing(2);
    partes->addWidget(lblCod1);
    partes->addWidget(txtCod2);
    auto* codigo = new QHBoxLayout;
    codigo->addSpacing(ui::Px(360));
    codigo->addWidget(ui::Nombrado<QLabel>("lblCodigo", QStringLiteral("Código VESO:")));
    codigo->addWidget(caja);
    codigo->addStretch();
    auto* marco = new QVBoxLayout(fraCodigo);
    marco->addWidget(l1);
    marco->addWidget(l2);
    marco->addWidget(optModo[0]);
    marco->addWidget(optModo[1]);
    marco->addLayout(codigo);

    cmdAceptar = ui::Nombrado<QPushButton>("cmdAceptar", QStringLiteral("Aceptar"));
    cmdCancelar = ui::Nombrado<QPushButton>("cmdCancelar", QStringLiteral("Cancelar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(fraCodigo);
    capa->addLayout(botones);
    // The window keeps to the layout's size hint and can't be resized by the user.
    capa->setSizeConstraint(QLayout::SetFixedSize);

    // clicked fires on user action but not on setChecked, so Form_Activate has to call
    // optModo_Click itself.
    for (int i = 0; i < 2; ++i)
        connect(optModo[i], &QRadioButton::clicked, this, [this, i] { optModo_Click(i); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
}

// Tries three sources in order: the fixed table, the species lookup for vegetables and citrus, and
// the auxiliary database for any other crop. With gCultivo "Vid" the table gives "04" and Especie
// is not used.
QString frmExpVESOc::CodigoCultivoVESO(const QString& Especie)
{
    static const char* const fijos[][2] = {{"Algodon", "14"}, {"Vid", "04"},     {"Fresa", "10"},
                                           {"Remolacha", "13"}, {"Arroz", "09"}, {"TomateI", "23"},
                                           {"Trigo", "11"},   {"Dehesa", "28"}};
    for (const auto& f : fijos)
        if (gCultivo == QLatin1String(f[0])) return QString::fromLatin1(f[1]);
    if (gCultivo == QLatin1String("Horticolas") || gCultivo == QLatin1String("Citricos"))
        return mdlFunciones::CodigoEspecieVESO(Especie);
    // The crop's code is in the SUBTIPO column of the VESO_F1 row whose CODIGO is "<CUL>"; it is
    // trimmed so that padding can't lengthen the composed code or hide an empty one.
    return mdlFunciones::LeeDato(mdlVariables::gBDAux(), "VESO_F1", "CODIGO", "<CUL>", QString(), QString(), 0,
                                 "SUBTIPO")
        .trimmed();
}

QString frmExpVESOc::Mostrar(const QString& CdProvincia, const QString& CodVESOprev, const QString& Especie)
{
    // Cleared first so that an early return or a cancelled dialog can't give the answer of a
    // previous call.
    resultado_.clear();
    codCultivo_ = CodigoCultivoVESO(Especie);
    if (codCultivo_.isEmpty()) {
        // vegetables and citrus: the species lookup has said why
        if (gCultivo != QLatin1String("Horticolas") && gCultivo != QLatin1String("Citricos"))
            ui::MsgBox(QStringLiteral("Error al leer el código de cultivo VESO"), ui::vbExclamation);
        return {};
    }
    cdProvincia_ = CdProvincia;
    codVESOprev_ = CodVESOprev;
    // Must follow the assignments above: it reads codVESOprev_ to choose the option, and the label
    // is built from cdProvincia_ and codCultivo_.
    Form_Activate();
    ui::AplicaDisposicion(this);
    ui::Ejecuta(*this);
    return resultado_;
}

// Starts on option 1 when the datum already holds something, and that includes "0": a parcel
// registered earlier opens ready for its supplied code. An empty datum starts on registration.
void frmExpVESOc::Form_Activate()
{
    // the previous code is not shown: the typed part always starts empty
    const int i = codVESOprev_.isEmpty() ? 0 : 1;
    optModo[i]->setChecked(true);
    optModo_Click(i);
}

// Either option discards what was typed. Option 0 shows "0" and locks the box; option 1 shows the
// fixed part, so province "41" with crop "04" reads "4104", and lets the user type the rest.
void frmExpVESOc::optModo_Click(int Index)
{
    txtCod2->clear();
    if (Index == 0) {
        lblCod1->setText(QStringLiteral("0"));
        txtCod2->setReadOnly(true);
    } else {
        lblCod1->setText(cdProvincia_ + codCultivo_);
        txtCod2->setReadOnly(false);
        txtCod2->setFocus();
    }
}

// Registration is accepted at once with "0". A supplied code has to pass the box's own check and
// have exactly four characters; otherwise the dialog stays open.
void frmExpVESOc::cmdAceptar_Click()
{
    if (optModo[0]->isChecked()) {
        resultado_ = QStringLiteral("0");
        accept();
        return;
    }
    if (!ValorTecleado::CompruebaCaja(txtCod2)) return;
    if (txtCod2->text().size() != 4) {
        // The message speaks of 8 digits because the fixed part supplies the other four: "4104"
        // and "0123" give "41040123".
        ui::MsgBox(QStringLiteral("El código VESO debe tener 8 dígitos. "), ui::vbOKOnly);
        return;
    }
    resultado_ = lblCod1->text() + txtCod2->text();
    accept();
}

void frmExpVESOc::reject()
{
    // the close box and "Cancelar": never the code of an earlier use
    resultado_.clear();
    QApplication::processEvents();
    QDialog::reject();
}

// Key presses in the typed box go through ValorTecleado, whose result decides whether the box
// still receives them. A click on the label is consumed after moving the focus; everything else
// takes the default path.
bool frmExpVESOc::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtCod2 && e->type() == QEvent::KeyPress)
        return ValorTecleado::FiltraEvento(txtCod2, static_cast<QKeyEvent*>(e));
    if (o == lblCod1 && e->type() == QEvent::MouseButtonPress) {
        txtCod2->setFocus();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
