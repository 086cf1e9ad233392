#include "frmMeses.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/mdlCampania.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"

namespace {
constexpr int kAnchoMes = 480;   // width of one month column, twips
constexpr int kIzq = 120;
}

frmMeses::frmMeses(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMeses"));
    setWindowTitle(QStringLiteral("  Selección Meses"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    const int ancho = kIzq * 2 + kAnchoMes * 12;
    setFixedSize(ui::Px(ancho), ui::Px(1950));

    cmd_ano = ui::Boton(this, QStringLiteral("cmd_ano"), QString(), kIzq, 90, 2000, 330);
    lblMesIni = ui::Etiqueta(this, QStringLiteral("lblMesIni"), QStringLiteral(" Mes Inicial"), kIzq + 2150, 150, 1500, 240);
    cmd_defecto = ui::Boton(this, QStringLiteral("cmd_defecto"), QStringLiteral("Campaña (Mar-Oct)"),
                            ancho - kIzq - 2000, 90, 2000, 330);
    grupoIni_ = new QButtonGroup(this);
    grupoFin_ = new QButtonGroup(this);
    op_mes_ini.append(nullptr);
    cmd_mes.append(nullptr);
    op_mes_fin.append(nullptr);
    for (int i = 1; i <= 12; ++i) {
        const int x = kIzq + (i - 1) * kAnchoMes;
        auto* ini = ui::Crea<QRadioButton>(this, QStringLiteral("op_mes_ini_%1").arg(i), x + 140, 500, 255, 255);
        grupoIni_->addButton(ini, i);
        op_mes_ini.append(ini);
        auto* mes = ui::Boton(this, QStringLiteral("cmd_mes_%1").arg(i), QString(), x, 780, kAnchoMes - 15, 330);
        cmd_mes.append(mes);
        auto* fin = ui::Crea<QRadioButton>(this, QStringLiteral("op_mes_fin_%1").arg(i), x + 140, 1170, 255, 255);
        grupoFin_->addButton(fin, i);
        op_mes_fin.append(fin);
        connect(ini, &QRadioButton::clicked, this, [this, i] { op_mes_ini_Click(i); });
        connect(mes, &QPushButton::clicked, this, [this, i] { cmd_mes_Click(i); });
        connect(fin, &QRadioButton::clicked, this, [this, i] { op_mes_fin_Click(i); });
    }
    cmdCancelar = ui::Boton(this, QStringLiteral("cmdCancelar"), QStringLiteral("CANCELAR"), kIzq, 1500, 1500, 360);
    lblMesFin = ui::Etiqueta(this, QStringLiteral("lblMesFin"), QStringLiteral(" Mes Final"), kIzq + 2150, 1560, 1500, 240);
    cmdAceptar = ui::Boton(this, QStringLiteral("cmdAceptar"), QStringLiteral("ACEPTAR"), ancho - kIzq - 1500, 1500, 1500,
                           360);
    cmdAceptar->setDefault(true);

    connect(cmd_ano, &QPushButton::clicked, this, &frmMeses::cmd_ano_Click);
    connect(cmd_defecto, &QPushButton::clicked, this, &frmMeses::cmd_defecto_Click);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmMeses::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmMeses::cmdCancelar_Click);
    Form_Load();
}

void frmMeses::Form_Load()
{
    for (int i = 1; i <= 12; ++i)
        cmd_mes[i]->setText(mdl_Fechas::NombreMes(mdlCampania::MesDeCampania(i)).left(2));
    cmd_ano->setText(QStringLiteral("Campaña(") + mdl_Fechas::NombreMes(mdlCampania::MesDeCampania(1)).left(3) +
                     QStringLiteral("-") + mdl_Fechas::NombreMes(mdlCampania::MesDeCampania(12)).left(3) +
                     QStringLiteral(")"));
    if (mdlVariables::gCultivo != QLatin1String("Algodon")) {
        cmd_defecto->setText(QString());
        cmd_defecto->setEnabled(false);
    }
}

int frmMeses::Entra_Meses(int& Mesini, int& Mesfin)
{
    resultado_ = 0;
    // A month outside 1 to 12 has no button: it is brought to the nearest end.
    mesIni_ = qBound(1, Mesini, 12);
    mesFin_ = qBound(1, Mesfin, 12);
    op_mes_ini_Click(mesIni_);
    op_mes_fin_Click(mesFin_ < mesIni_ ? mesIni_ : mesFin_);
    HabilitaMesFin();
    move(ui::Px(6500), ui::Px(1000));
    ui::Ejecuta(*this);
    if (resultado_ == 1) {
        Mesini = mesIni_;
        Mesfin = mesFin_;
    }
    return resultado_;
}

void frmMeses::MuestraMeses()
{
    op_mes_ini[mesIni_]->setChecked(true);
    op_mes_fin[mesFin_]->setChecked(true);
}

void frmMeses::HabilitaMesFin()
{
    for (int i = 1; i <= 12; ++i) op_mes_fin[i]->setEnabled(i >= mesIni_);
}

void frmMeses::op_mes_ini_Click(int i)
{
    mesIni_ = i;
    if (i > mesFin_) mesFin_ = i;
    MuestraMeses();
    HabilitaMesFin();
}

void frmMeses::op_mes_fin_Click(int i)
{
    mesFin_ = i;
    op_mes_fin[i]->setChecked(true);
}

void frmMeses::cmd_mes_Click(int i)
{
    mesIni_ = mesFin_ = i;
    MuestraMeses();
    HabilitaMesFin();
    cmdAceptar->setFocus();
}

void frmMeses::cmd_ano_Click()
{
    mesIni_ = 1;
    mesFin_ = 12;
    resultado_ = 1;
    accept();
}

void frmMeses::cmd_defecto_Click()
{
    mesIni_ = 3;
    mesFin_ = 10;
    resultado_ = 1;
    accept();
}

void frmMeses::cmdAceptar_Click()
{
    resultado_ = 1;
    accept();
}

void frmMeses::cmdCancelar_Click()
{
    resultado_ = 0;
    reject();
}
