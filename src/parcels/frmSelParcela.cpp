/*
 * Finds parcels by one of three tabs of criteria, lists them, and lets the user take one, mark the
 * whole group or print. Each combo's change of index runs a handler that fills the shared search
 * record e_ and ends in BuscaParcelas, which rebuilds the list. Mostrar drives the window:
 * Form_Load resets it, Form_Activate fills the combos and restores the stored search, and
 * Form_QueryUnload stores it again. While e_.listo is false no search runs, and each handler that
 * searches by itself serves only its own e_.tab. Damage met in a read is kept in danio_, which
 * bars accepting and printing.
 */
#include "parcels/frmSelParcela.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QStackedWidget>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlConfig.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/print/mdlStdModuloImpresion.h"
#include "core/ui/CajasBloqueadas.h"
#include "core/ui/Controles.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "core/ui/ValoresLargos.h"
#include "lists/mdlLeeCombos.h"
#include "startup/mdlRecursos.h"
#include "core/ui/TeclasVentana.h"

using namespace mdlVariables;
using mdlBuscaParcelas::kSinDato;
using mdlBuscaParcelas::kTodas;

namespace {
bool CultivoHorticolas() { return gCultivo == QLatin1String("Horticolas"); }
// Reads a number stored under the current crop. A missing entry or a text that is no number gives
// 1, while "0" stays 0; any other number passes unchecked, so the callers test the range.
int LeeAjuste(const QString& clave)
{
    bool ok = false;
    const int v = GetSetting(mdlConfig::kApp, gCultivo, clave, QStringLiteral("1")).trimmed().toInt(&ok);
    return ok ? v : 1;
}
// The number in the first four characters of a campaign text ("2012-13" -> 2012).
short AnioCorto(const QString& t)
{
    return short(t.left(4).toInt());
}
void AvisoError(const ErrorBD& e)
{
    ui::MsgBox("No se ha podido completar la búsqueda de parcelas." + QString("\n") + e.descripcion, ui::vbExclamation);
}
}  // namespace

// The controls must exist before Conecta links their signals and before the Crea... functions
// place them in the layouts.
frmSelParcela::frmSelParcela(QWidget* parent) : QDialog(parent)
{
    ui::AbreCentrada(this);   // on the screen's middle each time it opens
    setObjectName("frmSelParcela");
    setWindowTitle("..");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    CreaControles();
    Conecta();

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(CreaMarcoBusqueda(), 1);
    capa->addLayout(CreaBotones());
}

// The controls of the window, named, with their texts and colours; the layout places them.
void frmSelParcela::CreaControles()
{
    using namespace ui;
    TabStrip1 = new QTabBar;
    TabStrip1->setObjectName("TabStrip1");
    TabStrip1->addTab("Por Dato Parcela");
    TabStrip1->addTab("Por Dato Operación");
    TabStrip1->addTab("Por Provincia-Campaña");
    TabStrip1->setExpanding(false);

    // Element 0 stays null so that the frames are indexed by tab number, 1 to 3, as in e_.tab.
    fraCriterio.assign(4, nullptr);
    for (int i = 1; i <= 3; ++i) {
        fraCriterio[size_t(i)] = new QFrame;
        fraCriterio[size_t(i)]->setObjectName("fraCriterio_" + QString::number(i));
    }
    auto combo = [](const QString& n, int anchoMinimo) {
        auto* c = Nombrado<QComboBox>(n);
        c->setEditable(false);
        // the choice reads whole: the combo is as wide as its longest entry
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        c->setMinimumWidth(Px(anchoMinimo));
        return c;
    };
    cmbDatParc = combo("cmbDatParc", 3210);
    cmbCriterios = combo("cmbCriterios", 4245);
    cmbAnioC = combo("cmbAnioC", 1095);
    cmdSinDato = new QPushButton("Mostrar parcelas sin este dato");
    cmdSinDato->setObjectName("cmdSinDato");
    cmbOpc = combo("cmbOpc", 3210);
    cmbDatOpc = combo("cmbDatOpc", 3210);
    cmbValor = combo("cmbValor", 4245);
    cmdSinDatoOPC = new QPushButton("Mostrar parcelas sin este dato");
    cmdSinDatoOPC->setObjectName("cmdSinDatoOPC");
    for (QPushButton* b : {cmdSinDato, cmdSinDatoOPC}) {
        // The padding is set before sizeHint is read below, so that the minimum height counts it.
        b->setStyleSheet("background-color: " + ColorQt(0xFFFFC0).name() + "; padding: 1px 8px;");
        // as high as its caption needs, whatever height its row of captions is given
        b->setMinimumHeight(b->sizeHint().height());
    }
    cmbProvincias = combo("cmbProvincias", 3210);
    cmbAnios = combo("cmbAnios", 1095);
    // the campaign combos show a whole "2012-13" with their arrow
    for (QComboBox* c : {cmbAnioC, cmbAnios})
        c->setMinimumWidth(qMax(c->minimumWidth(), c->fontMetrics().horizontalAdvance(" 0000-00 ") + 40));

    lblTotal = new QLabel("-");
    lblTotal->setObjectName("lblTotal");
    lblTotal->setStyleSheet("color: " + ColorLegible(ColorQt(0x0000C0), palette().color(QPalette::Window)).name());
    // the hint in a smaller type beside the count, on two lines when the count needs room
    Label8 = new QLabel("Puede hacer clic sobre cualquier cabecera de columna para ordenar por ese criterio");
    Label8->setObjectName("Label8");
    QFont pequena = Label8->font();
    pequena.setPointSizeF(pequena.pointSizeF() * 0.9);
    Label8->setFont(pequena);
    Label8->setWordWrap(true);
    Label8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // focus holder only: a flat button of a pixel at the left of the buttons
    cmdDummy = Nombrado<QPushButton>("cmdDummy");
    cmdDummy->setFlat(true);
    cmdDummy->setFixedSize(1, 1);
    lvwParcelas = new QTreeWidget;
    lvwParcelas->setObjectName("lvwParcelas");
    lvwParcelas->setRootIsDecorated(false);
    lvwParcelas->setColumnCount(4);
    lvwParcelas->setHeaderLabels({"Parcela", "Provincia", "Municipio", "Campaña"});
    const int anchos[] = {3000, 1125, 2600, 1200};
    for (int i = 0; i < 4; ++i) lvwParcelas->setColumnWidth(i, Px(anchos[i]));
    ui::ColumnasConCabecera(lvwParcelas);
    ui::ColumnasConValores(lvwParcelas);   // the list scrolls sideways rather than cut a value
    const QFontMetrics fm = lvwParcelas->header()->fontMetrics();
    lvwParcelas->setSortingEnabled(false);
    // a list of about a dozen parcels at the width of the four columns; the list grows with the window
    lvwParcelas->setMinimumHeight(12 * fm.height());
    // Added up once the columns have their widths: both frame edges, the vertical scroll bar and
    // the four columns.
    int anchoLista = 2 * lvwParcelas->frameWidth() + lvwParcelas->verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < 4; ++i) anchoLista += lvwParcelas->columnWidth(i);
    lvwParcelas->setMinimumWidth(anchoLista);

    txtCiclo = new QLineEdit("Ciclo:");
    txtCiclo->setObjectName("txtCiclo");
    txtCiclo->setReadOnly(true);
    txtCiclo->setFrame(false);
    txtCiclo->setFixedWidth(txtCiclo->fontMetrics().horizontalAdvance(txtCiclo->text()) + 8);
    txtCiclo->hide();
    cmbCiclo = combo("cmbCiclo", 945);
    PonFondoCaja(cmbCiclo, ColorQt(0x80FFFF));
    cmbCiclo->setToolTip("Seleccionar ciclo");
    {
        QSignalBlocker b(cmbCiclo);
        const QStringList ciclos = {" Todos", "Ciclo 1", "Ciclo 2", "Ciclo 3"};
        for (int i = 0; i < ciclos.size(); ++i) cmbCiclo->addItem(ciclos[i], i);
        // Starting with no choice makes the first cycle set by Form_Activate a real change, even
        // when it is 0, so cmbCiclo_Click runs.
        cmbCiclo->setCurrentIndex(-1);
    }
    cmbCiclo->hide();

    chkMarcar = new QCheckBox("Seleccionar este grupo de parcelas");
    chkMarcar->setObjectName("chkMarcar");
    lblHlpImp = new QLabel("Seleccione el grupo de parcelas y luego haga 'clic' en el botón Imprimir");
    lblHlpImp->setObjectName("lblHlpImp");
    lblHlpImp->setStyleSheet("color: " + ColorLegible(ColorQt(0x0000FF), palette().color(QPalette::Window)).name() +
                             "; font-weight: bold;");
    lblHlpImp->hide();
    auto boton = [](const QString& n, const QString& t) {
        auto* b = Nombrado<QPushButton>(n, t);
        b->setMinimumWidth(Px(1005));
        return b;
    };
    cmdImprimir = boton("cmdImprimir", "Imprimir");
    cmdAceptar = boton("cmdAceptar", "Aceptar");
    cmdCancelar = boton("cmdCancelar", "Cancelar");
    cmdAyuda = boton("cmdAyuda", "Ayuda");
}

// The framed search: the tabs with the vegetables' cycle beside them, the criteria of the tab
// shown, the count with its hint, and the list of parcels found.
QFrame* frmSelParcela::CreaMarcoBusqueda()
{
    auto* marco = new QFrame;
    marco->setObjectName("TabStrip1Marco");
    marco->setFrameShape(QFrame::StyledPanel);
    auto* capa = new QVBoxLayout(marco);
    auto* pestanas = new QHBoxLayout;
    pestanas->addWidget(TabStrip1);
    pestanas->addStretch();
    pestanas->addWidget(txtCiclo);
    pestanas->addWidget(cmbCiclo);
    capa->addLayout(pestanas);

    // one caption over each combo; the "without this datum" button beside the value's caption
    auto columna = [](QGridLayout* g, int c, QLabel* titulo, QWidget* valor, QPushButton* boton = nullptr) {
        auto* cabeza = new QHBoxLayout;
        cabeza->addWidget(titulo);
        cabeza->addStretch();
        if (boton) cabeza->addWidget(boton);
        g->addLayout(cabeza, 0, c);
        g->addWidget(valor, 1, c);
    };
    auto* g1 = new QGridLayout(fraCriterio[1]);
    columna(g1, 0, ui::Nombrado<QLabel>("Label1", "Dato Parcela:"), cmbDatParc);
    columna(g1, 1, ui::Nombrado<QLabel>("lblCriterio", "Valor Dato:"), cmbCriterios, cmdSinDato);
    columna(g1, 2, ui::Nombrado<QLabel>("Label4", "Campaña: "), cmbAnioC);
    auto* g2 = new QGridLayout(fraCriterio[2]);
    columna(g2, 0, ui::Nombrado<QLabel>("Label5", "Operación:"), cmbOpc);
    columna(g2, 1, ui::Nombrado<QLabel>("Label7", "Dato:"), cmbDatOpc);
    columna(g2, 2, ui::Nombrado<QLabel>("Label6", "Valor Dato:"), cmbValor, cmdSinDatoOPC);
    auto* g3 = new QGridLayout(fraCriterio[3]);
    columna(g3, 0, ui::Nombrado<QLabel>("Label3", "Provincia:"), cmbProvincias);
    columna(g3, 1, ui::Nombrado<QLabel>("Label2", "Campaña: "), cmbAnios);
    // each column at least as wide as its choice reads whole; the room left is shared out
    g3->setColumnStretch(2, 1);
    // the criteria of each tab in one place, as wide as the widest of them
    pilaCriterios_ = ui::Nombrado<QStackedWidget>("pilaCriterios");
    // The first page added becomes the current one, which agrees with the tab 1 that Form_Load
    // puts in e_.tab. Later changes pick the page by its widget, not by its index.
    for (int i = 1; i <= 3; ++i) {
        fraCriterio[size_t(i)]->layout()->setContentsMargins(0, 0, 0, 0);
        pilaCriterios_->addWidget(fraCriterio[size_t(i)]);
    }
    // With its height fixed, the stack leaves the spare height of the window to the list.
    pilaCriterios_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    capa->addWidget(pilaCriterios_);

    auto* Frame1 = new QFrame;
    Frame1->setObjectName("Frame1");
    auto* cuenta = new QHBoxLayout(Frame1);
    cuenta->setContentsMargins(0, 0, 0, 0);
    cuenta->addWidget(lblTotal);
    cuenta->addSpacing(12);
    cuenta->addWidget(Label8, 1);
    capa->addWidget(Frame1);
    capa->addWidget(lvwParcelas, 1);
    return marco;
}

// Under the frame: the group's selection (or the printing hint) and the buttons.
QHBoxLayout* frmSelParcela::CreaBotones()
{
    auto* fila = new QHBoxLayout;
    fila->addWidget(cmdDummy);
    fila->addWidget(chkMarcar);
    fila->addWidget(lblHlpImp, 1);
    fila->addStretch();
    for (QPushButton* b : {cmdImprimir, cmdAceptar, cmdCancelar, cmdAyuda}) fila->addWidget(b);
    return fila;
}

// The combos are linked by currentIndexChanged, which fires for changes made in code as well as by
// the user. Code here relies on that to chain one combo to the next, and uses QSignalBlocker where
// a change must not start a search. Setting the index a combo already has emits nothing.
void frmSelParcela::Conecta()
{
    // The bar counts from 0 and the rest of the class from 1: index 2 is tab 3.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int i) { TabStrip1_Click(i + 1); });
    connect(cmbDatParc, &QComboBox::currentIndexChanged, this, [this] { cmbDatParc_Click(); });
    connect(cmbCriterios, &QComboBox::currentIndexChanged, this, [this] { cmbCriterios_Click(); });
    // The campaign only narrows the search, so its change repeats the one for the value already
    // chosen.
    connect(cmbAnioC, &QComboBox::currentIndexChanged, this, [this] { cmbCriterios_Click(); });
    connect(cmdSinDato, &QPushButton::clicked, this, [this] { cmdSinDato_Click(); });
    connect(cmbOpc, &QComboBox::currentIndexChanged, this, [this] { cmbOpc_Click(); });
    connect(cmbDatOpc, &QComboBox::currentIndexChanged, this, [this] { cmbDatOpc_Click(); });
    connect(cmbValor, &QComboBox::currentIndexChanged, this, [this] { cmbValor_Click(); });
    connect(cmdSinDatoOPC, &QPushButton::clicked, this, [this] { cmdSinDatoOPC_Click(); });
    connect(cmbProvincias, &QComboBox::currentIndexChanged, this, [this] { BuscaPorProvincia(); });
    connect(cmbAnios, &QComboBox::currentIndexChanged, this, [this] { BuscaPorProvincia(); });
    connect(cmbCiclo, &QComboBox::currentIndexChanged, this, [this] { cmbCiclo_Click(); });
    mdlFunciones::ConectaOrden(lvwParcelas, [this](int c) { lvwParcelas_ColumnClick(c); });
    connect(lvwParcelas, &QTreeWidget::itemDoubleClicked, this, [this] { lvwParcelas_DblClick(); });
    connect(chkMarcar, &QCheckBox::toggled, this, [this](bool b) { e_.marcar = b; });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    connect(cmdAyuda, &QPushButton::clicked, this, [this] { cmdAyuda_Click(); });
}

// Shows the window and returns 0 when cancelled, 1 for one parcel, 2 when the group was marked as
// well, and 99 when COMPLETO mode asks for the group to be printed. The reference arguments are
// written only for a result above 0. With 99, Prov and Term do not hold a province and a
// municipality but the title of the search and the text of the count.
int frmSelParcela::Mostrar(const QString& valor, QString& Campania, QString& Prov, QString& Term, QString& NomParc,
                           const QString& Modo, int& Ciclo)
{
    valor_ = valor;
    campania_ = Campania;
    modo_ = Modo;
    ciclo_ = Ciclo;
    // Lets Form_QueryUnload store the search once for this showing.
    descargado_ = false;
    Form_Load();
    Form_Activate();
    ui::AplicaDisposicion(this);
    ui::Ejecuta(*this);
    Form_QueryUnload();   // a window left without closing it stores its search all the same
    if (resultado_ > 0) {
        Campania = campania_;
        Prov = prov_;
        Term = term_;
        NomParc = nomParc_;
        Ciclo = ciclo_;
    }
    return resultado_;
}

void frmSelParcela::Form_Load()
{
    if (modo_ == QLatin1String("COMPLETO")) {
        chkMarcar->hide();
        cmdAceptar->hide();   // "Imprimir" takes its place in the row
        lblHlpImp->show();
    }
    colOrden_ = 0;
    lvwParcelas->header()->setSortIndicator(0, Qt::AscendingOrder);
    mdlFunciones::QuitaOrden(lvwParcelas);
    resultado_ = 0;
    // Has to be set before Form_Activate, whose filling of the combos may already run handlers
    // that look at the tab.
    e_.tab = 1;
    iconoCultivo_ = mdlRecursos::Icono(QStringLiteral("I") + mdlVariables::gCultivo);
}

// Works in two stages, each with its own catch: the combos are filled first, then the stored tab
// and criteria are chosen again, which starts the search. The vegetables' cycle comes last.
void frmSelParcela::Form_Activate()
{
    // BuscaParcelas returns without searching while this is false, so index changes made during
    // the filling leave the list alone.
    e_.listo = false;
    QApplication::processEvents();
    ui::PunteroEspera espera;
    if (!BDs) return;
    danio_.reset();
    try {
        // criteria read over a damaged file are not offered: a search by them would lack parcels
        if (!LeeEntera([&] {
                mdlLeeCombos::LeeCamposFicha(gBDAux(), cmbDatParc, true, "X_PARCELAS", "CAMPOBUSCA", QString());
                mdlLeeCombos::LeeTiposOperacion(cmbOpc, true, true, true);
                mdlLeeCombos::LeeProvinciasParcelas(*BDs, cmbProvincias, 0, true, false, 0);
                if (cmbProvincias->count() > 0) mdlStdModulo::BuscaEnLista(false, cmbProvincias, valor_, 0);
                mdlLeeCombos::LeeCampaniasMedias(*BDs, cmbAnioC, QString(), QString(), QString(), true, false, false, 0);
                {
                    // Adding an entry to an empty combo makes it current and emits the change, so
                    // the signal is held back.
                    QSignalBlocker b(cmbAnioC);
                    cmbAnioC->addItem(kTodas);
                }
                mdlStdModulo::BuscaEnLista(false, cmbAnioC, campania_, 0);
                mdlLeeCombos::LeeCampanias(*BDs, cmbAnios, QString(), QString(), QString(), true, false, 0);
                if (cmbAnios->count() > 0) mdlStdModulo::BuscaEnLista(false, cmbAnios, campania_, 0);
            })) {
            // Emptied without signals, the combos are left with index -1. The click handlers
            // called below then return at once or pass an empty value, so nothing is searched, and
            // danio_ stays set.
            for (QComboBox* c : {cmbDatParc, cmbOpc, cmbProvincias, cmbAnioC, cmbAnios}) {
                QSignalBlocker b(c);
                c->clear();
            }
        }
    } catch (const ErrorBD& e) {
        AvisoError(e);
    }

    // restoring the last search: a failure leaves the window as far as it got
    try {
        // a stored tab that is none of the three opens the first one, so that the window works
        int tipo = LeeAjuste("TipoBusca");
        if (tipo < 1 || tipo > 3) tipo = 1;
        // If the tab changes, TabStrip1_Click swaps the page and updates e_.tab but stops there,
        // because e_.listo is still false.
        if (tipo >= 1 && tipo <= 3) TabStrip1->setCurrentIndex(tipo - 1);
        critBusca_ = LeeAjuste("CritBusca");
        switch (tipo) {
        case 1:
            e_.listo = true;
            // The handler is called directly when the index would not change, since
            // setCurrentIndex would then emit nothing. With entry 0 current, a stored 3 goes
            // through the signal and a stored 0 through the call. A position past the end of the
            // combo starts no search.
            if (critBusca_ == 0 || critBusca_ == cmbDatParc->currentIndex()) cmbDatParc_Click();
            else if (critBusca_ < cmbDatParc->count()) cmbDatParc->setCurrentIndex(critBusca_);
            break;
        case 2:
            // The operation is chosen while e_.listo is false, so cmbOpc_Click loads its data
            // without searching. The search comes from the choice of datum below, once e_.listo is
            // true.
            if (critBusca_ >= 0 && critBusca_ < cmbOpc->count() && critBusca_ != cmbOpc->currentIndex())
                cmbOpc->setCurrentIndex(critBusca_);
            e_.listo = true;
            critBusca2_ = LeeAjuste("CritBusca2");
            if (critBusca2_ == 0 || critBusca2_ == cmbDatOpc->currentIndex()) cmbDatOpc_Click();
            else if (critBusca2_ < cmbDatOpc->count()) cmbDatOpc->setCurrentIndex(critBusca2_);
            break;
        default:
            e_.listo = true;
            BuscaPorProvincia();
            break;
        }
    } catch (const ErrorBD&) {
    }
    setWindowTitle("Selección de parcelas");
    if (CultivoHorticolas()) {
        cmbCiclo->show();
        txtCiclo->show();
        // This change of index runs cmbCiclo_Click, which repeats the search of the current tab
        // with the cycle. Numbers outside the four entries leave the combo as it is.
        if (ciclo_ >= 0 && ciclo_ <= 3) cmbCiclo->setCurrentIndex(ciclo_);
    }
}

// Stores the tab and the positions of its criteria, not their texts, under the current crop.
// CritBusca is a position in cmbDatParc on tab 1 and in cmbOpc on tab 2, so it has meaning only
// together with TipoBusca. On tab 3 the value read by Form_Activate is written back.
void frmSelParcela::Form_QueryUnload()
{
    if (descargado_) return;
    descargado_ = true;
    const int tab = TabStrip1->currentIndex() + 1;
    if (tab == 1) critBusca_ = cmbDatParc->currentIndex();
    else if (tab == 2) {
        critBusca_ = cmbOpc->currentIndex();
        critBusca2_ = cmbDatOpc->currentIndex();
    }
    SaveSetting(mdlConfig::kApp, gCultivo, "TipoBusca", QString::number(tab));
    SaveSetting(mdlConfig::kApp, gCultivo, "CritBusca", QString::number(critBusca_));
    SaveSetting(mdlConfig::kApp, gCultivo, "CritBusca2", QString::number(critBusca2_));
}

// Both accept() and reject() end here, so the search is stored while the window is closing. The
// later call in Mostrar then finds descargado_ set and does nothing.
void frmSelParcela::done(int r)
{
    Form_QueryUnload();
    QDialog::done(r);
}

// ---------------------------------------------------------------- tabs

void frmSelParcela::TabStrip1_Click(int tab)
{
    // A tab already current is ignored, so the search is not repeated.
    if (tab == e_.tab || tab < 1 || tab > 3) return;
    pilaCriterios_->setCurrentWidget(fraCriterio[size_t(tab)]);
    // Needed when the call does not come from the bar itself; the blocker stops the bar from
    // calling back.
    if (TabStrip1->currentIndex() != tab - 1) {
        QSignalBlocker b(TabStrip1);
        TabStrip1->setCurrentIndex(tab - 1);
    }
    QApplication::processEvents();
    // Must precede the handlers below, which return when e_.tab is not their own tab.
    e_.tab = tab;
    if (!e_.listo) return;
    if (tab == 1) {
        // With no value chosen the values are read again from the datum. Otherwise only e_.columna
        // is rebuilt, because the other tabs write their own column there, and the search is
        // repeated.
        if (cmbCriterios->currentIndex() < 0) cmbDatParc_Click();
        else {
            e_.columna = "DATO" + cmbDatParc->currentData().toString();
            cmbCriterios_Click();
        }
    } else if (tab == 2) {
        if (cmbValor->currentIndex() < 0) cmbOpc_Click();
        else {
            const int fila = cmbOpc->currentData().toInt();
            e_.tipoOpc = fila > 0 && fila <= gTiposOpc.UltimaFila() ? gTiposOpc.Valor(0, fila) : QString();
            e_.columna = "DATO" + cmbDatOpc->currentData().toString();
            cmbValor_Click();
        }
    } else {
        BuscaPorProvincia();
    }
    // In COMPLETO mode the button is hidden and the focus stays where it was.
    if (cmdAceptar->isVisible()) cmdAceptar->setFocus();
}

// ---------------------------------------------------------------- tab 1

short frmSelParcela::CampaniaFiltro() const
{
    // "2012-13" gives 2012. The entry kTodas and a combo without a choice both give 0, the same
    // value the search by operation passes.
    if (cmbAnioC->count() > 0 && cmbAnioC->currentIndex() >= 0 && cmbAnioC->currentText() != kTodas)
        return AnioCorto(cmbAnioC->currentText());
    return 0;
}

// Reads the values that the chosen datum has in the parcels and selects the first one, whose
// change of index leads to cmbCriterios_Click and the search.
void frmSelParcela::cmbDatParc_Click()
{
    if (e_.tab != 1 || cmbDatParc->currentIndex() < 0) return;
    // The data of the entry is the number of the column: 7 gives "DATO7".
    e_.columna = "DATO" + cmbDatParc->currentData().toString();
    try {
        if (!LeeEntera([&] {
                mdlLeeCombos::LeeValoresDatoParcela(*BDs, cmbCriterios, e_.columna, QString(), QString(), 0);
            })) {
            // LeeEntera has already emptied the list and the count; the values, perhaps half read,
            // go too, without a signal that would search for kSinDato.
            QSignalBlocker b(cmbCriterios);
            cmbCriterios->clear();
            return;
        }
    } catch (const ErrorBD& e) {
        AvisoError(e);
        return;
    }
    // With no value to select no search will run, so the empty list and its count are set here.
    if (cmbCriterios->count() == 0) {
        VaciaLista();
        lblTotal->setText("Parcelas encontradas = 0");
    } else {
        cmbCriterios->setCurrentIndex(0);
    }
}

void frmSelParcela::cmbCriterios_Click()
{
    if (e_.tab != 1) return;
    // Index -1 is what cmdSinDato_Click leaves behind. Changing the campaign or the cycle
    // afterwards therefore repeats the search for parcels without the datum.
    e_.valor = cmbCriterios->currentIndex() >= 0 ? cmbCriterios->currentText() : kSinDato;
    e_.campania = CampaniaFiltro();
    BuscaParcelas(e_.columna, e_.valor, e_.campania);
}

void frmSelParcela::cmdSinDato_Click()
{
    cmdDummy->setFocus();
    e_.campania = CampaniaFiltro();
    {
        // Without the blocker, clearing the choice would run cmbCriterios_Click and search once
        // more than needed.
        QSignalBlocker b(cmbCriterios);
        cmbCriterios->setCurrentIndex(-1);
    }
    e_.valor = kSinDato;
    BuscaParcelas(e_.columna, kSinDato, e_.campania);
}

// ---------------------------------------------------------------- tab 2

void frmSelParcela::cmbOpc_Click()
{
    if (cmbOpc->currentIndex() < 0) return;
    const int fila = cmbOpc->currentData().toInt();
    // The entry's data is a row of gTiposOpc. If the last row is 5, data 3 gives the type in row
    // 3, while 0 or 6 gives an empty type.
    e_.tipoOpc = fila > 0 && fila <= gTiposOpc.UltimaFila() ? gTiposOpc.Valor(0, fila) : QString();
    LeeCamposOpc(e_.tipoOpc);
}

// Refills the data of an operation type and then selects the first, which sets off the chain
// cmbDatOpc_Click, cmbValor_Click and BuscaParcelas.
void frmSelParcela::LeeCamposOpc(const QString& tipo)
{
    {
        QSignalBlocker b(cmbDatOpc);
        cmbDatOpc->clear();
        try {
            if (!LeeEntera([&] {
                    Recordset rs = gBDAux().AbreStatic("SELECT * FROM X_OPC WHERE TIPOMUESTREO = " +
                                                       mdlSQL::Texto(tipo) + " ORDER BY NORDEN ASC");
                    while (!rs.Eof()) {
                        // The code is kept as a number, so "07 " becomes 7 and later the column
                        // "DATO7". A code that is no number becomes 0.
                        cmbDatOpc->addItem(rs["DESCDATO"].toString(), rs["CODDATO"].toString().trimmed().toInt());
                        rs.MoveNext();
                    }
                    rs.Close();
                }))
                cmbDatOpc->clear();
        } catch (const ErrorBD& e) {
            AvisoError(e);
        }
        // The first entry added became current while signals were blocked. Going back to -1 makes
        // the setCurrentIndex(0) below a real change; without it cmbDatOpc_Click would not run.
        cmbDatOpc->setCurrentIndex(-1);
    }
    if (cmbDatOpc->count() > 0) {
        cmbDatOpc->setCurrentIndex(0);
    } else {
        // a type without data: nothing to search by
        QSignalBlocker b(cmbValor);
        cmbValor->clear();
        // On another tab the list shows that tab's search and must stay.
        if (e_.tab == 2) VaciaLista();
    }
}

// Has no test of the tab, so the values can be loaded before tab 2 is shown; cmbValor_Click is the
// one that holds the search back.
void frmSelParcela::cmbDatOpc_Click()
{
    if (cmbDatOpc->currentIndex() < 0) return;
    QApplication::processEvents();
    e_.columna = "DATO" + cmbDatOpc->currentData().toString();
    try {
        if (!LeeEntera([&] {
                mdlLeeCombos::LeeValoresDatoOpc(*BDs, "Busca", cmbValor, e_.tipoOpc, e_.columna, QString(), QString(),
                                                0, 0, QString(), QString(), 0, 0);
            })) {
            QSignalBlocker b(cmbValor);
            cmbValor->clear();
            return;
        }
    } catch (const ErrorBD& e) {
        AvisoError(e);
        return;
    }
    // With values present, choosing the first leaves the search to cmbValor_Click; with none,
    // parcels of the previous datum must not remain listed.
    if (cmbValor->count() == 0) VaciaLista();
    else cmbValor->setCurrentIndex(0);
}

void frmSelParcela::cmbValor_Click()
{
    if (e_.tab != 2) return;
    e_.valor = cmbValor->currentIndex() >= 0 ? cmbValor->currentText() : kSinDato;
    // This tab has no campaign combo, so the year is 0 and one left by another tab is replaced.
    e_.campania = 0;
    BuscaParcelas(e_.columna, e_.valor, 0);
}

void frmSelParcela::cmdSinDatoOPC_Click()
{
    {
        // Keeps the index at -1 without a search of its own; as on tab 1, a later change of cycle
        // then looks for kSinDato again.
        QSignalBlocker b(cmbValor);
        cmbValor->setCurrentIndex(-1);
    }
    e_.valor = kSinDato;
    e_.campania = 0;
    BuscaParcelas(e_.columna, kSinDato, 0);
}

// ---------------------------------------------------------------- tab 3

void frmSelParcela::BuscaPorProvincia()
{
    if (e_.tab != 3) return;
    if (cmbProvincias->count() == 0 || cmbProvincias->currentIndex() < 0) {
        // An empty value makes BuscaParcelas clear the list and stop.
        e_.valor.clear();
    } else {
        valor_ = cmbProvincias->currentText();
        e_.valor = mdlStdModulo::RellenaCeros(cmbProvincias->currentData().toInt(), 2);
    }
    if (cmbAnios->count() == 0 || cmbAnios->currentIndex() < 0) {
        anioProv_ = 0;
        campania_.clear();
    } else {
        // Mostrar hands this text back after printing in COMPLETO mode; accepting a parcel
        // replaces it with the campaign of its row.
        campania_ = cmbAnios->currentText();
        anioProv_ = AnioCorto(campania_);
    }
    e_.columna = "CODPROVINCIA";
    e_.campania = anioProv_;
    BuscaParcelas("CODPROVINCIA", e_.valor, anioProv_);
}

void frmSelParcela::cmbCiclo_Click()
{
    ciclo_ = cmbCiclo->currentIndex();
    e_.ciclo = cmbCiclo->currentIndex() > 0 ? cmbCiclo->currentData().toInt() : 0;
    // Goes through the handler of the tab rather than straight to BuscaParcelas, so that column,
    // value and campaign are taken again from the combos.
    if (e_.tab == 1) cmbCriterios_Click();
    else if (e_.tab == 2) cmbValor_Click();
    else BuscaPorProvincia();
}

// ---------------------------------------------------------------- search and list

void frmSelParcela::VaciaLista()
{
    // a new search shows its rows in the order it finds them
    mdlFunciones::QuitaOrden(lvwParcelas);
    lvwParcelas->clear();
}

// The common end of the three tabs. It empties the list first, so a search that is refused, fails
// or meets damage leaves no rows of the previous one.
void frmSelParcela::BuscaParcelas(const QString& columna, const QString& valor, short campania)
{
    QApplication::processEvents();
    // This test comes before the clearing, so a call made too early changes nothing on screen.
    if (!e_.listo || !BDs) return;
    VaciaLista();
    lblTotal->clear();
    if (campania == -1 || valor.isEmpty()) return;
    ui::PunteroEspera espera;
    mdlBuscaParcelas::ResultadoBusqueda r;
    try {
        // a list read over a damaged file (a parcel's municipality unread) is not shown
        if (!LeeEntera([&] { r = mdlBuscaParcelas::BuscaParcelas(*BDs, e_, columna, valor, campania); })) return;
    } catch (const ErrorBD& e) {
        AvisoError(e);
        return;
    }
    // Only a search read whole lifts the damage noted earlier, which lets cmdAceptar_Click and
    // cmdImprimir_Click work again.
    danio_.reset();
    QList<QTreeWidgetItem*> items;
    items.reserve(r.filas.size());
    for (const auto& f : r.filas) {
        auto* it = new QTreeWidgetItem({f.texto, f.provincia, f.municipio, f.campania});
        it->setData(0, Qt::UserRole, f.clave);
        it->setIcon(0, iconoCultivo_);
        items << it;
    }
    lvwParcelas->addTopLevelItems(items);
    // With the first row current, Aceptar works without a click on the list.
    if (!items.isEmpty()) lvwParcelas->setCurrentItem(items.first());
    lblTotal->setText(r.total);
}

// Runs a read and returns true if no damage was reported. Otherwise it keeps the damage in danio_,
// clears list and count, and returns false, so the caller can drop what was half read. A later
// read without damage does not reset danio_ here; BuscaParcelas does so after a whole search.
bool frmSelParcela::LeeEntera(const std::function<void()>& lectura)
{
    const std::optional<ErrorBD> danio = avisoDanio_.Lee(lectura);
    if (!danio) return true;
    danio_ = danio;
    VaciaLista();
    lblTotal->clear();
    return false;
}

// Asked before anything acts on the list. If damage is pending it is shown together with the given
// consequence, and the caller stops.
bool frmSelParcela::ListaEntera(const QString& consecuencia)
{
    if (!danio_) return true;
    ui::AvisaDanio(*danio_, consecuencia);
    return false;
}

// Passes the whole search record on, with e_.marcar taken from the box, so it is called for an
// unmarked group too. On failure it warns and returns false, and the callers leave the window
// open.
bool frmSelParcela::MarcaSeleccion()
{
    e_.marcar = chkMarcar->isChecked();
    try {
        mdlBuscaParcelas::MarcaSeleccion(*BDs, e_);
    } catch (const ErrorBD& e) {
        ui::MsgBox("No se ha podido seleccionar el grupo de parcelas." + QString("\n") + e.descripcion, ui::vbExclamation);
        return false;
    }
    return true;
}

void frmSelParcela::lvwParcelas_ColumnClick(int columna)
{
    mdlFunciones::OrdenaColumna(lvwParcelas, columna, colOrden_);
}

void frmSelParcela::lvwParcelas_DblClick()
{
    QTreeWidgetItem* it = lvwParcelas->currentItem();
    if (!it) return;   // nothing to choose
    ui::MsgBox("Seleccionada parcela " + it->text(0), ui::vbOKOnly);
    // A double click goes through the same checks and marking as the button, so it can also end
    // without closing the window.
    cmdAceptar_Click();
}

void frmSelParcela::cmdAceptar_Click()
{
    // Tested before the empty list: damage also empties the list, and the user would otherwise
    // read only that no parcel is selected.
    if (!ListaEntera(QStringLiteral("No se elige ni se marca ninguna parcela: la lista estaría incompleta."))) return;
    QTreeWidgetItem* it = lvwParcelas->currentItem();
    if (lvwParcelas->topLevelItemCount() == 0 || !it) {
        ui::MsgBox("No hay Parcela seleccionada", ui::vbExclamation);
        return;
    }
    // The result and the parcel's texts are set only after the marking succeeds; a failure leaves
    // resultado_ as it was.
    if (!MarcaSeleccion()) return;
    nomParc_ = it->text(0);
    prov_ = it->text(1);
    term_ = it->text(2);
    campania_ = it->text(3);
    resultado_ = chkMarcar->isChecked() ? 2 : 1;
    QApplication::processEvents();
    accept();
}

void frmSelParcela::cmdCancelar_Click()
{
    // With 0, Mostrar leaves the caller's variables untouched.
    resultado_ = 0;
    VaciaLista();
    reject();
}

// In COMPLETO mode it marks the group and closes with 99, leaving the printing to the caller. In
// NORMAL mode it prints the list itself and the window stays open.
void frmSelParcela::cmdImprimir_Click()
{
    if (!ListaEntera(modo_ == QLatin1String("COMPLETO")
                         ? QStringLiteral("No se imprimen las fichas: la lista de parcelas estaría incompleta.")
                         : QStringLiteral("No se imprime la lista: estaría incompleta.")))
        return;
    if (lvwParcelas->topLevelItemCount() == 0) {
        ui::MsgBox("No hay parcelas seleccionadas", ui::vbOKOnly);
        return;
    }
    if (modo_ == QLatin1String("COMPLETO")) {
        // These two members carry the heading to the caller here, in place of the province and
        // municipality of a parcel.
        prov_ = TituloBusqueda(e_.tab);
        term_ = lblTotal->text();
        // The box is hidden in this mode, but MarcaSeleccion reads it, so it has to be checked
        // first.
        chkMarcar->setChecked(true);
        QApplication::processEvents();
        if (!MarcaSeleccion()) return;
        resultado_ = 99;
        QApplication::processEvents();
        accept();
        return;
    }
    if (modo_ == QLatin1String("NORMAL")) {
        int orientacion = 1;
        if (!Impresoras::DialogoImpresora(orientacion)) return;   // cancelled: nothing is printed
        mdlStdModulo::ImprimeLista(lvwParcelas, TituloBusqueda(e_.tab), QString(), QString());
        // a refused file name or printer printed nothing
        if (!Impresoras::Printer().UltimoCancelado())
            ui::MsgBox("Documento enviado a la impresora", ui::vbOKOnly);
    }
}

void frmSelParcela::cmdAyuda_Click()
{
    mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + "/ULVERA.CHM", mdlStdModulo::AyudaContexto, 1310);
}

// Builds the heading from the texts shown. On tab 3, "Sevilla" and "2012-13" give "Sevilla -
// 2012-13", and for vegetables four spaces and the cycle follow. After a search without the datum
// the value combo has no choice, so its place in the title is empty.
QString frmSelParcela::TituloBusqueda(int tab) const
{
    QString t;
    if (tab == 1)
        t = cmbDatParc->currentText() + ".  " + cmbCriterios->currentText() + "  CAMPAÑA: " + cmbAnioC->currentText();
    else if (tab == 2)
        t = cmbOpc->currentText() + ".  " + cmbDatOpc->currentText() + ":  " + cmbValor->currentText();
    else if (tab == 3)
        t = cmbProvincias->currentText() + " - " + cmbAnios->currentText();
    if (CultivoHorticolas()) t += "    " + cmbCiclo->currentText();
    return t;
}
