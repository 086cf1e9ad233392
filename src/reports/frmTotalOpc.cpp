#include "reports/frmTotalOpc.h"

#include <QDateEdit>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/mdlStdModulo.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"
#include "reports/mdlAmbitoInforme.h"
#include "core/ui/CajaFecha.h"

namespace {
const char* const kTitulos[10] = {
    "Última nivelación laser",
    "Total de agua aportada:                                      (m3/Ha): ",
    "Total de Nitrógeno aportado:                               (U.F/Ha): ",
    "Total de Fosforo aportado:                                   (U.F/Ha):",
    "Total de Potasio aportado:                                   (U.F/Ha): ",
    "Total productos herbicidas:",
    "Total productos insecticidas:",
    "Total productos fungicidas:",
    "Total otros productos:",
    "Total Tratamientos:",
};
}  // namespace

frmTotalOpc::frmTotalOpc(QWidget* parent) : QDialog(parent)
{
    using ui::Crea;
    setObjectName("frmTotalOpc");
    setWindowTitle(QStringLiteral("-"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(ui::Px(7560), ui::Px(6240));

    fraPeriodo = Crea<QGroupBox>(this, "fraModo_1", 120, 60, 7320, 1260,
                                 QStringLiteral("Para el periodo comprendido..."));
    ui::Etiqueta(fraPeriodo, "lblDesde", QStringLiteral("desde Fecha*:"), 3480, 240, 1500, 225);
    ui::Etiqueta(fraPeriodo, "lblHasta", QStringLiteral("hasta Fecha*:"), 5400, 240, 1500, 225);
    DTP1 = {nullptr, Crea<ui::CajaFecha>(fraPeriodo, "DTP1_1", 3480, 480, 1800, 315),
            Crea<ui::CajaFecha>(fraPeriodo, "DTP1_2", 5400, 480, 1800, 315)};
    for (int i = 1; i <= 2; ++i) {
        DTP1[i]->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        DTP1[i]->setCalendarPopup(true);
        DTP1[i]->setDateRange(mdlAmbitoInforme::FechaMinima(), mdlAmbitoInforme::FechaMaxima());
    }
    ui::Etiqueta(fraPeriodo, "lblNota", QStringLiteral("*ambas fechas inclusive"), 3480, 870, 3000, 225);
    lbl1 = ui::Etiqueta(fraPeriodo, "lbl1", QString(), 120, 300, 3240, 900);
    lbl1->setWordWrap(true);

    fraTotales = Crea<QGroupBox>(this, "fraTotales", 120, 1380, 7320, 4200);
    QFont valor = font();
    valor.setPointSizeF(9.75);
    for (int i = 0; i <= 9; ++i) {
        const int arriba = 240 + i * 390;
        QLabel* t = ui::Etiqueta(fraTotales, QString("lblTit_%1").arg(i), QString::fromUtf8(kTitulos[i]), 120,
                                 arriba + 45, 4080, 225);
        QLabel* v = ui::Etiqueta(fraTotales, QString("lblValor_%1").arg(i), QString(), 4200, arriba, 1320, 315);
        v->setFrameShape(QFrame::Box);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setFont(valor);
        lblTit.push_back(t);
        lblValor.push_back(v);
    }
    lblTit[9]->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    lblTit[0]->hide();
    lblValor[0]->hide();
    lblNoOpcs = {nullptr};
    for (int i = 1; i <= 4; ++i)
        lblNoOpcs.push_back(ui::Etiqueta(fraTotales, QString("lblNoOpcs_%1").arg(i), QStringLiteral("-"), 5640,
                                         240 + i * 390 + 45, 1620, 225));

    cmdAyuda = ui::Boton(this, "cmdAyuda", QStringLiteral("Ayuda"), 4500, 5700, 1380, 405);
    cmdCancelar = ui::Boton(this, "cmdCancelar", QStringLiteral("Salir"), 6000, 5700, 1380, 405);

    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdAyuda, &QPushButton::clicked, this, [this] {
        mdlStdModulo::MuestraAyuda(this, QStringLiteral("ULVERA.CHM"), mdlStdModulo::AyudaContexto, 1430);
    });
    for (int i = 1; i <= 2; ++i)
        connect(DTP1[i], &QDateEdit::dateChanged, this, [this, i] { DTP1_Change(i); });
}

void frmTotalOpc::Mostrar(const QString& FullIdParcela, const QString& CodProvincia, const QString& CodTermino,
                          int AnioC, const QString& CodParcela)
{
    parcela_ = {FullIdParcela, CodProvincia, CodTermino, CodParcela, AnioC};
    Form_Load();
    CalculaTotales();
    ui::Ejecuta(*this);
}

void frmTotalOpc::Form_Load()
{
    diaJesIni_ = diaJesFin_ = 0;
    if (!mdlTotalOpc::AnioValido(parcela_.AnioC)) return;   // both bounds stay 0
    QDate inicio, fin;
    mdlTotalOpc::PeriodoInicial(parcela_.AnioC, inicio, fin);
    {
        const QSignalBlocker b1(DTP1[1]), b2(DTP1[2]);
        DTP1[1]->setDate(inicio);
        DTP1[2]->setDate(fin);
    }
    mdlTotalOpc::FijaLimitePeriodo(1, DTP1[1]->date(), DTP1[2]->date(), diaJesIni_, diaJesFin_);
    mdlTotalOpc::FijaLimitePeriodo(2, DTP1[1]->date(), DTP1[2]->date(), diaJesIni_, diaJesFin_);
    lbl1->setText(mdlTotalOpc::TextoLimites());
}

void frmTotalOpc::BorraValores()
{
    for (int i = 1; i <= 9; ++i) lblValor[i]->clear();
}

void frmTotalOpc::DTP1_Change(int Index)
{
    BorraValores();
    mdlTotalOpc::FijaLimitePeriodo(Index, DTP1[1]->date(), DTP1[2]->date(), diaJesIni_, diaJesFin_);
    CalculaTotales();
}

void frmTotalOpc::CalculaTotales()
{
    BorraValores();
    const mdlTotalOpc::Totales t = mdlTotalOpc::CalculaTotales(*BD, parcela_, diaJesIni_, diaJesFin_);
    setWindowTitle(t.Caption);
    lblTit[0]->setVisible(t.VerLinea0);
    lblValor[0]->setVisible(t.VerLinea0);
    lblTit[1]->setText(t.lblTit1);
    for (int i = 0; i <= 9; ++i)
        if (i > 0 || t.VerLinea0) lblValor[i]->setText(t.lblValor[i]);
    for (int i = 1; i <= 4; ++i) lblNoOpcs[i]->setText(t.lblNoOpcs[i]);
}
