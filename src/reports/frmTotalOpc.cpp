/*
 * Builds the window that totals one parcel's operations between two dates and keeps its figures in
 * step with those dates. The titles, limits and figures come from mdlTotalOpc; the window holds
 * the parcel, the two day bounds and the labels that show the result. Mostrar stores the parcel,
 * loads the initial period and computes once before the window runs; after that, a date change
 * handed on by periodo_ reaches DTP1_Change, which updates the bound and computes again. BD must
 * be set before Mostrar, because CalculaTotales dereferences it.
 */
#include "reports/frmTotalOpc.h"

#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/mdlStdModulo.h"
#include "core/ui/Controles.h"
#include "core/ui/LecturaEntera.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Prompts.h"
#include "reports/mdlAmbitoInforme.h"
#include "core/ui/CajaFecha.h"
#include "core/ui/TeclasVentana.h"

namespace {
// The position is the line number shared by lblTit, lblValor and the grid rows, so a title moved
// here would stand beside another line's figure. Entry 1 must not be read as text: CreaTotales
// takes that title from TituloAgua instead.
const char* const kTitulos[10] = {
    "Última nivelación laser",
    nullptr,   // the water line's, in the crop's unit (mdlTotalOpc::TituloAgua)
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
    ui::AbreCentrada(this);   // on the screen's middle each time it opens
    setObjectName("frmTotalOpc");
    setWindowTitle(QStringLiteral("-"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    auto* capa = new QVBoxLayout(this);
    // CreaPeriodo has to run before periodo_ is made further down, since that object is handed the
    // two pickers that CreaPeriodo stores in DTP1.
    capa->addWidget(CreaPeriodo());
    capa->addWidget(CreaTotales());
    cmdAyuda = new QPushButton(QStringLiteral("Ayuda"));
    cmdAyuda->setObjectName("cmdAyuda");
    cmdCancelar = new QPushButton(QStringLiteral("Salir"));
    cmdCancelar->setObjectName("cmdCancelar");
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {cmdAyuda, cmdCancelar}) {
        b->setMinimumWidth(ui::Px(1380));
        botones->addWidget(b);
    }
    capa->addLayout(botones);
    // the title of line 1 changes with the crop (water or flooding): the window follows its texts
    capa->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdAyuda, &QPushButton::clicked, this, [this] {
        mdlStdModulo::MuestraAyuda(this, QStringLiteral("ULVERA.CHM"), mdlStdModulo::AyudaContexto, 1430);
    });
    // an end before the start is refused: the box shows the date in force again
    periodo_ = new ui::PeriodoDeFechas(
        DTP1[1], DTP1[2],
        [] { ui::MsgBox(mdlAmbitoInforme::kAvisoPeriodo, ui::vbInformation); }, [this](int i) { DTP1_Change(i); },
        this);
    // no default button; Esc is "Salir"
    ui::TeclasDeVentana(this, nullptr, cmdCancelar);
}

// The period: the limits the user may choose on the left, the two dates on the right.
QGroupBox* frmTotalOpc::CreaPeriodo()
{
    fraPeriodo = new QGroupBox(QStringLiteral("Para el periodo comprendido..."));
    fraPeriodo->setObjectName("fraModo_1");
    lbl1 = ui::Nombrado<QLabel>("lbl1");
    lbl1->setWordWrap(true);
    lbl1->setMinimumWidth(ui::Px(3240));
    lbl1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Position 0 is an empty place so that the index is the one DTP1_Change and FijaLimitePeriodo
    // receive: 1 start, 2 end. Loops over DTP1 must begin at 1.
    DTP1 = {nullptr, new ui::CajaFecha, new ui::CajaFecha};
    for (int i = 1; i <= 2; ++i) {
        DTP1[i]->setObjectName(QString("DTP1_%1").arg(i));
        DTP1[i]->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        DTP1[i]->setCalendarPopup(true);
        DTP1[i]->setDateRange(mdlAmbitoInforme::FechaMinima(), mdlAmbitoInforme::FechaMaxima());
    }
    auto* g = new QGridLayout(fraPeriodo);
    g->addWidget(lbl1, 0, 0, 3, 1);
    g->addWidget(ui::Nombrado<QLabel>("lblDesde", QStringLiteral("desde Fecha*:")), 0, 1);
    g->addWidget(ui::Nombrado<QLabel>("lblHasta", QStringLiteral("hasta Fecha*:")), 0, 2);
    g->addWidget(DTP1[1], 1, 1);
    g->addWidget(DTP1[2], 1, 2);
    g->addWidget(ui::Nombrado<QLabel>("lblNota", QStringLiteral("*ambas fechas inclusive")), 2, 1, 1, 2);
    g->setColumnStretch(0, 1);
    return fraPeriodo;
}

// The totals: one line each, its title, its boxed value and, for water and the three
// nutrients, the count of operations that contributed.
QGroupBox* frmTotalOpc::CreaTotales()
{
    fraTotales = new QGroupBox;
    fraTotales->setObjectName("fraTotales");
    auto* g = new QGridLayout(fraTotales);
    QFont valor = font();
    valor.setPointSizeF(9.75);
    lblTit.clear();
    lblValor.clear();
    for (int i = 0; i <= 9; ++i) {
        auto* t = new QLabel(i == 1 ? mdlTotalOpc::TituloAgua() : QString::fromUtf8(kTitulos[i]));
        t->setObjectName(QString("lblTit_%1").arg(i));
        auto* v = new QLabel;
        v->setObjectName(QString("lblValor_%1").arg(i));
        v->setFrameShape(QFrame::Box);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setFont(valor);
        // The layout fixes the window to the size of its contents, so the box reserves the width
        // of a long figure in its own font; shorter figures then leave the window's width alone.
        v->setMinimumWidth(qMax(ui::Px(1320), QFontMetrics(valor).horizontalAdvance("0000000,00 ") + 6));
        g->addWidget(t, i, 0);
        g->addWidget(v, i, 1);
        lblTit.push_back(t);
        lblValor.push_back(v);
    }
    lblTit[9]->setStyleSheet(
        "color: " + ui::ColorLegible(QColor(128, 0, 0), palette().color(QPalette::Window)).name() + ";");
    lblTit[0]->hide();
    lblValor[0]->hide();
    lblNoOpcs = {nullptr};
    for (int i = 1; i <= 4; ++i) {
        auto* n = new QLabel(QStringLiteral("-"));
        n->setObjectName(QString("lblNoOpcs_%1").arg(i));
        n->setMinimumWidth(ui::Px(1620));
        g->addWidget(n, i, 2);
        lblNoOpcs.push_back(n);
    }
    g->setColumnStretch(0, 1);
    return fraTotales;
}

// The parcel must be stored first, as both the loading of the period and the computation read it.
// The layout is applied after the texts are in place, and the window runs last.
void frmTotalOpc::Mostrar(const QString& FullIdParcela, const QString& CodProvincia, const QString& CodTermino,
                          int AnioC, const QString& CodParcela)
{
    parcela_ = {FullIdParcela, CodProvincia, CodTermino, CodParcela, AnioC};
    Form_Load();
    CalculaTotales();
    ui::AplicaDisposicion(this);
    ui::Ejecuta(*this);
}

void frmTotalOpc::Form_Load()
{
    diaJesIni_ = diaJesFin_ = 0;
    // With a year that is not valid, the pickers and the text of the limits are left as they were,
    // and Mostrar still goes on to compute with both bounds at 0.
    if (!mdlTotalOpc::AnioValido(parcela_.AnioC)) return;   // both bounds stay 0
    QDate inicio, fin;
    mdlTotalOpc::PeriodoInicial(parcela_.AnioC, inicio, fin);
    // The dates go into the pickers first because the two calls below read them back from there to
    // set the start and end bounds.
    periodo_->Pon(inicio, fin);
    mdlTotalOpc::FijaLimitePeriodo(1, DTP1[1]->date(), DTP1[2]->date(), diaJesIni_, diaJesFin_);
    mdlTotalOpc::FijaLimitePeriodo(2, DTP1[1]->date(), DTP1[2]->date(), diaJesIni_, diaJesFin_);
    lbl1->setText(mdlTotalOpc::TextoLimites());
}

void frmTotalOpc::BorraValores()
{
    for (int i = 1; i <= 9; ++i) lblValor[i]->clear();
}

// The old figures go first, so none stays beside a date it was not computed for. Index tells
// FijaLimitePeriodo which of the two dates changed.
void frmTotalOpc::DTP1_Change(int Index)
{
    BorraValores();
    mdlTotalOpc::FijaLimitePeriodo(Index, DTP1[1]->date(), DTP1[2]->date(), diaJesIni_, diaJesFin_);
    CalculaTotales();
}

// The result is gathered whole in a local and reaches the labels only if the reading succeeded.
// After a damaged reading the values and counts are blank, while the caption and the line titles
// keep their previous texts.
void frmTotalOpc::CalculaTotales()
{
    BorraValores();
    mdlTotalOpc::Totales t;
    // totals read over a damaged file are not shown: they would leave operations out
    if (!ui::LeeEntero([&] { t = mdlTotalOpc::CalculaTotales(*BD, parcela_, diaJesIni_, diaJesFin_); })) {
        for (int i = 1; i <= 4; ++i) lblNoOpcs[i]->clear();
        return;
    }
    setWindowTitle(t.Caption);
    lblTit[0]->setVisible(t.VerLinea0);
    lblValor[0]->setVisible(t.VerLinea0);
    lblTit[1]->setText(t.lblTit1);
    for (int i = 0; i <= 9; ++i)
        if (i > 0 || t.VerLinea0) lblValor[i]->setText(t.lblValor[i]);
    for (int i = 1; i <= 4; ++i) lblNoOpcs[i]->setText(t.lblNoOpcs[i]);
}
