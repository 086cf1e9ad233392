/*
 * Asks for a range of months, held as two positions in campaign order, and hands it back through
 * the caller's variables. Entra_Meses clamps the incoming range, shows it, runs the window and
 * writes back only when resultado_ is 1. The radio and month buttons change mesIni_ and mesFin_
 * and leave the window open, while the two campaign buttons set a fixed range and accept at once.
 * The handlers share those three fields and keep the start from passing the end.
 */
#include "frmMeses.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

#include "core/mdlCampania.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"

namespace {
constexpr int kAnchoMes = 480;   // width of one month column, twips
}

frmMeses::frmMeses(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMeses"));
    setWindowTitle(QStringLiteral("  Selección Meses"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    using ui::Nombrado;
    cmd_ano = Nombrado<QPushButton>(QStringLiteral("cmd_ano"));
    lblMesIni = Nombrado<QLabel>(QStringLiteral("lblMesIni"), QStringLiteral(" Mes Inicial"));
    cmd_defecto = Nombrado<QPushButton>(QStringLiteral("cmd_defecto"), QStringLiteral("Campaña (Mar-Oct)"));
    // the months in campaign order, each with its start option over it and its end option under it
    auto* meses = new QGridLayout;
    meses->setHorizontalSpacing(1);
    // Radio buttons under one parent would exclude each other, so each row has its own group: one
    // start and one end stay checked together.
    grupoIni_ = new QButtonGroup(this);
    grupoFin_ = new QButtonGroup(this);
    // Index 0 is filled with null in the three lists, so that a campaign position is also its
    // index.
    op_mes_ini.append(nullptr);
    cmd_mes.append(nullptr);
    op_mes_fin.append(nullptr);
    for (int i = 1; i <= 12; ++i) {
        auto* ini = Nombrado<QRadioButton>(QStringLiteral("op_mes_ini_%1").arg(i));
        grupoIni_->addButton(ini, i);
        op_mes_ini.append(ini);
        auto* mes = Nombrado<QPushButton>(QStringLiteral("cmd_mes_%1").arg(i));
        // as wide as its column, or as its caption needs: not the width the style gives any
        // push button, which would push the last months and "ACEPTAR" off the screen
        mes->setFixedWidth(std::max(ui::Px(kAnchoMes - 15), mes->fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 12));
        cmd_mes.append(mes);
        auto* fin = Nombrado<QRadioButton>(QStringLiteral("op_mes_fin_%1").arg(i));
        grupoFin_->addButton(fin, i);
        op_mes_fin.append(fin);
        meses->addWidget(ini, 0, i - 1, Qt::AlignHCenter);
        meses->addWidget(mes, 1, i - 1);
        meses->addWidget(fin, 2, i - 1, Qt::AlignHCenter);
        connect(ini, &QRadioButton::clicked, this, [this, i] { op_mes_ini_Click(i); });
        connect(mes, &QPushButton::clicked, this, [this, i] { cmd_mes_Click(i); });
        connect(fin, &QRadioButton::clicked, this, [this, i] { op_mes_fin_Click(i); });
    }
    cmdCancelar = Nombrado<QPushButton>(QStringLiteral("cmdCancelar"), QStringLiteral("CANCELAR"));
    lblMesFin = Nombrado<QLabel>(QStringLiteral("lblMesFin"), QStringLiteral(" Mes Final"));
    cmdAceptar = Nombrado<QPushButton>(QStringLiteral("cmdAceptar"), QStringLiteral("ACEPTAR"));

    // the campaign buttons and "Mes Inicial" over the months, the answer buttons and
    // "Mes Final" under them
    auto* capa = new QVBoxLayout(this);
    const std::array<std::array<QWidget*, 3>, 2> filas = {{{cmd_ano, lblMesIni, cmd_defecto},
                                                          {cmdCancelar, lblMesFin, cmdAceptar}}};
    for (size_t f = 0; f < filas.size(); ++f) {
        auto* fila = new QHBoxLayout;
        fila->addWidget(filas[f][0]);
        fila->addSpacing(12);
        fila->addWidget(filas[f][1]);
        fila->addStretch();
        fila->addWidget(filas[f][2]);
        if (f == 1) capa->addLayout(meses);
        capa->addLayout(fila);
    }
    capa->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmd_ano, &QPushButton::clicked, this, &frmMeses::cmd_ano_Click);
    connect(cmd_defecto, &QPushButton::clicked, this, &frmMeses::cmd_defecto_Click);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmMeses::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmMeses::cmdCancelar_Click);
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
    // Runs last because it writes on the buttons built above; the crop and the campaign months are
    // read here once, when the window is built.
    Form_Load();
}

void frmMeses::Form_Load()
{
    for (int i = 1; i <= 12; ++i)
        cmd_mes[i]->setText(mdl_Fechas::NombreMes(mdlCampania::MesDeCampania(i)).left(2));
    cmd_ano->setText(QStringLiteral("Campaña(") + mdl_Fechas::NombreMes(mdlCampania::MesDeCampania(1)).left(3) +
                     QStringLiteral("-") + mdl_Fechas::NombreMes(mdlCampania::MesDeCampania(12)).left(3) +
                     QStringLiteral(")"));
    // For a crop other than "Algodon" the button keeps its place but is blank and disabled, so its
    // handler can't run.
    if (mdlVariables::gCultivo != QLatin1String("Algodon")) {
        cmd_defecto->setText(QString());
        cmd_defecto->setEnabled(false);
    }
}

int frmMeses::Entra_Meses(int& Mesini, int& Mesfin)
{
    // Cleared before the window runs, so that closing it from the title bar, which sets no result,
    // counts as cancelling.
    resultado_ = 0;
    // A month outside 1 to 12 has no button: it is brought to the nearest end.
    mesIni_ = qBound(1, Mesini, 12);
    mesFin_ = qBound(1, Mesfin, 12);
    // An inverted range collapses to its first month: 9 and 4 come out as 9 and 9.
    op_mes_ini_Click(mesIni_);
    op_mes_fin_Click(mesFin_ < mesIni_ ? mesIni_ : mesFin_);
    HabilitaMesFin();
    move(ui::Px(6500), ui::Px(1000));
    ui::AplicaDisposicion(this);   // its controls at the places they show at
    ui::Ejecuta(*this);
    if (resultado_ == 1) {
        Mesini = mesIni_;
        Mesfin = mesFin_;
    }
    return resultado_;
}

void frmMeses::MuestraMeses()
{
    // setChecked does not emit clicked, so showing the range does not run the click handlers
    // again.
    op_mes_ini[mesIni_]->setChecked(true);
    op_mes_fin[mesFin_]->setChecked(true);
}

void frmMeses::HabilitaMesFin()
{
    // With a start of 5, the end options 5 to 12 can be chosen and 1 to 4 are disabled, so no
    // click can put the end before the start.
    for (int i = 1; i <= 12; ++i) op_mes_fin[i]->setEnabled(i >= mesIni_);
}

void frmMeses::op_mes_ini_Click(int i)
{
    mesIni_ = i;
    // The end moves only when the start passes it: from 3-6, a start of 8 gives 8-8, while a start
    // of 5 gives 5-6.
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
    // The month is only marked so far; with the focus on "ACEPTAR" the next key press can confirm
    // it.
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
    // These are positions in campaign order, like everything held in mesIni_ and mesFin_, not
    // calendar month numbers.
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
