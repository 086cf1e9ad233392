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

#include "core/mdlFunciones.h"
#include "core/mdlFuncionesCultivo.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"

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
    using ui::Crea;
    setObjectName("frmExpVESOc");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Introducción Código VESO"));
    setFixedSize(ui::Px(6270), ui::Px(3420));

    fraCodigo = Crea<QGroupBox>(this, "fraCodigo", 120, 60, 6030, 2670, QStringLiteral("Código VESO"));
    auto* l1 = ui::Etiqueta(fraCodigo, "lblExpl_0",
                            QStringLiteral("Para dar de alta a la parcela como 'Estación VESO' marque la opción 1 y "
                                           "pulse 'Aceptar'."),
                            120, 240, 5790, 420);
    l1->setWordWrap(true);
    auto* l2 = ui::Etiqueta(fraCodigo, "lblExpl_1",
                            QStringLiteral("Para introducir el código suministrado por el gestor, marque la opción 2, "
                                           "complete el código y pulse 'Aceptar'"),
                            120, 690, 5790, 420);
    l2->setWordWrap(true);
    optModo = {Crea<QRadioButton>(fraCodigo, "optModo_0", 240, 1170, 5600, 255,
                                  QStringLiteral("1. Alta de Estación (Código = 0)")),
               Crea<QRadioButton>(fraCodigo, "optModo_1", 240, 1470, 5600, 255,
                                  QStringLiteral("2. Introducir código VESO"))};
    auto* rotulo = ui::Etiqueta(fraCodigo, "lblCodigo", QStringLiteral("Código VESO:"), 600, 1950, 1300, 255);
    ui::AjustaAncho(rotulo);
    // a bordered box holding the fixed part and the typed part side by side
    auto* caja = Crea<QFrame>(fraCodigo, "fraCaja", 2000, 1890, 1800, 375);
    caja->setFrameShape(QFrame::Box);
    caja->setFrameShadow(QFrame::Plain);
    lblCod1 = ui::Etiqueta(caja, "lblCod1", QString(), 30, 45, 900, 285);
    lblCod1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Negrita(lblCod1);
    lblCod1->installEventFilter(this);
    txtCod2 = Crea<QLineEdit>(caja, "txtCod2", 960, 30, 800, 315);
    txtCod2->setFrame(false);
    Negrita(txtCod2);
    ui::LimitaTecleo(txtCod2, 4);
    txtCod2->installEventFilter(this);

    cmdAceptar = ui::Boton(this, "cmdAceptar", QStringLiteral("Aceptar"), 3030, 2850, 1500, 420);
    cmdAceptar->setDefault(true);
    cmdCancelar = ui::Boton(this, "cmdCancelar", QStringLiteral("Cancelar"), 4650, 2850, 1500, 420);

    for (int i = 0; i < 2; ++i)
        connect(optModo[i], &QRadioButton::clicked, this, [this, i] { optModo_Click(i); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
}

QString frmExpVESOc::CodigoCultivoVESO(const QString& Especie)
{
    static const char* const fijos[][2] = {{"Algodon", "14"}, {"Vid", "04"},     {"Fresa", "10"},
                                           {"Remolacha", "13"}, {"Arroz", "09"}, {"TomateI", "23"},
                                           {"Trigo", "11"},   {"Dehesa", "28"}};
    for (const auto& f : fijos)
        if (gCultivo == QLatin1String(f[0])) return QString::fromLatin1(f[1]);
    if (gCultivo == QLatin1String("Horticolas") || gCultivo == QLatin1String("Citricos"))
        return mdlFunciones::CodigoEspecieVESO(Especie);
    return mdlFunciones::LeeDato(mdlVariables::gBDAux(), "VESO_F1", "CODIGO", "<CUL>", QString(), QString(), 0,
                                 "SUBTIPO")
        .trimmed();
}

QString frmExpVESOc::Mostrar(const QString& CdProvincia, const QString& CodVESOprev, const QString& Especie)
{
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
    Form_Activate();
    ui::Ejecuta(*this);
    return resultado_;
}

void frmExpVESOc::Form_Activate()
{
    // the previous code is not shown: the typed part always starts empty
    const int i = codVESOprev_.isEmpty() ? 0 : 1;
    optModo[i]->setChecked(true);
    optModo_Click(i);
}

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

void frmExpVESOc::cmdAceptar_Click()
{
    if (optModo[0]->isChecked()) {
        resultado_ = QStringLiteral("0");
        accept();
        return;
    }
    if (txtCod2->text().size() != 4) {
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

bool frmExpVESOc::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtCod2 && e->type() == QEvent::KeyPress)
        return mdlStdModulo::FiltraEventoTecla(txtCod2, static_cast<QKeyEvent*>(e), [this](int& c) {
            mdlStdModulo::FiltraTeclaEntero(txtCod2->text(), c, false);
        });
    if (o == lblCod1 && e->type() == QEvent::MouseButtonPress) {
        txtCod2->setFocus();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
