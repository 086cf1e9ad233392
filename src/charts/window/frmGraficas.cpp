// The curve chart window: its controls, entry, load, layout, close and the small handlers of
// the window as a whole.
#include "charts/window/frmGraficas.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/ErrorBD.h"
#include "core/mdlConfig.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/print/Superficie.h"
#include "core/print/mdlFuncionesImpresion.h"
#include "charts/curves/mdlGraficEjes.h"
#include "core/ui/Controles.h"
#include "core/ui/Desborde.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "core/ui/TeclasVentana.h"
#include "lists/mdlLeeCombos.h"
#include "parcels/mdlParcelas.h"

using namespace mdlVariables;

namespace {
constexpr int kAltoFilaLeyenda = 14;   // one row of the legend strip (210 twips)
constexpr int kAltoCabecera = 50;      // header box at load
const QPoint kSitioLeyenda(40, 20);    // the floating legend box's first place on the chart
}

frmGraficas::frmGraficas(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmGraficas");
    setWindowTitle(QString::fromUtf8(" Ulvera: Gestion Gráfica"));
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    CreaControles();
    CreaMenus();
    ui::DesbordeEnMenu(tlbOpc);
    // the toolbar never narrower than its entries: none hides behind "››", and the window's
    // least width is the toolbar's
    tlbOpc->setMinimumWidth(tlbOpc->sizeHint().width());
    resize(QSize(1000, 700).expandedTo(minimumSizeHint()));   // its size when brought back from maximised
    // no keys of the window's own; each edit frame's "Aceptar" and "Cancelar" while it shows
    ui::TeclasDeVentana(this, nullptr, nullptr);
    ui::TeclasDePanel(this, fraLeyOpc, cmdAceptLO, cmdCancelLO);
    ui::TeclasDePanel(this, fraCambioEsc, cmdEscAceptar, cmdEscCancel);
    ui::TeclasDePanel(this, fraRotulos, cmdAceptar, cmdCancelar);
}

frmGraficas::~frmGraficas() = default;

void frmGraficas::CreaControles()
{
    using ui::Nombrado;
    tlbOpc = Nombrado<QToolBar>("tlbOpc");
    // the buttons show their pictures (their names are in their tooltips), so that the whole
    // row fits the window
    tlbOpc->setToolButtonStyle(Qt::ToolButtonIconOnly);
    chkSoloMarca = Nombrado<QCheckBox>("chkSoloMarca", QString::fromUtf8("Sólo marcadas"));
    chkSoloMarca->setToolTip(
        QString::fromUtf8("Mostrar sólo parcelas seleccionadas en 'Buscar Parcela' o 'Parcela Media'"));
    tlbOpc->addWidget(chkSoloMarca);
    connect(chkSoloMarca, &QCheckBox::clicked, this, [this] { chkSoloMarca_Click(); });
    // the menus stand in their own place at the left of the toolbar: hiding the toolbar leaves them
    mnuBarra = Nombrado<QMenuBar>("mnuBarra");
    mnuBarra->setNativeMenuBar(false);

    // header box under the selection frame, chart box below
    pctTitulo = Nombrado<VistaPrevia>("pctTitulo");
    pctTitulo->setToolTip(QString::fromUtf8("Clic aquí para editar cabecera"));
    pctTitulo->setFixedHeight(kAltoCabecera);
    pctTitulo->setScaleMode(Superficie::vbPixels);
    pctGraf = Nombrado<VistaPrevia>("pctGraf");
    pctGraf->setMinimumHeight(40);
    pctGraf->setScaleMode(Superficie::vbPixels);
    pctGraf->installEventFilter(this);
    lblEscala.fill(nullptr);
    for (int i = 1; i <= 4; ++i) {
        lblEscala[i] = new QLabel(i <= 2 ? static_cast<QWidget*>(pctTitulo) : pctGraf);
        lblEscala[i]->setObjectName(QString("lblEscala_%1").arg(i));
        lblEscala[i]->hide();
    }
    // the floating legend box is dragged about the chart: its place is the user's
    pctLeyenda2 = new VistaPrevia(pctGraf);
    pctLeyenda2->setObjectName("pctLeyenda2");
    pctLeyenda2->setToolTip(QString::fromUtf8("Hacer clic y arrastrar para desplazar leyenda"));
    pctLeyenda2->setGeometry(QRect(kSitioLeyenda, QSize(200, 60)));
    pctLeyenda2->setScaleMode(Superficie::vbPixels);
    pctLeyenda2->hide();
    pctLeyenda2->installEventFilter(this);

    // selection frame, over the header box
    fraParcela = Nombrado<QGroupBox>("fraParcela");
    fraParcela->setAutoFillBackground(true);
    lblProvincias = Nombrado<QLabel>("lblProvincias", "Provincia: ");
    cmbProvincias = Nombrado<QComboBox>("cmbProvincias");
    lblTerminos = Nombrado<QLabel>("lblTerminos", "Municipio: ");
    cmbTerminos = Nombrado<QComboBox>("cmbTerminos");
    lblAnios = Nombrado<QLabel>("lblAnios");
    cmbAnios = Nombrado<QComboBox>("cmbAnios");
    lblParcelas = Nombrado<QLabel>("lblParcelas", QString::fromUtf8("Parcela Agrícola: "));
    cmbParcelas = Nombrado<QComboBox>("cmbParcelas");
    chkMarca = Nombrado<QCheckBox>("chkMarca", "Marca Parcela");
    chkMarca->hide();
    cmbCiclo = Nombrado<QComboBox>("cmbCiclo");
    cmbCiclo->setToolTip("Seleccionar ciclo");
    const char* ciclos[] = {" Todos", "Ciclo 1", "Ciclo 2", "Ciclo 3"};
    for (int i = 0; i < 4; ++i) cmbCiclo->addItem(QString::fromUtf8(ciclos[i]), i);
    cmbCiclo->setCurrentIndex(-1);
    cmbCiclo->hide();
    connect(cmbCiclo, &QComboBox::activated, this, [this] { cmbCiclo_Click(); });

    lblTipoDatos = Nombrado<QLabel>("lblTipoDatos", "Tipo Datos: ");
    cmbTipoDatos = Nombrado<QComboBox>("cmbTipoDatos");
    const struct { const char* t; int d; } tipos[] = {
        {"MUESTREOS", 3}, {"TOMA DECISIONES", 5}, {"OPERACIONES", 2}, {"CLIMÁTICOS", 4}};
    for (const auto& t : tipos) cmbTipoDatos->addItem(QString::fromUtf8(t.t), t.d);
    cmbTipoDatos->setCurrentIndex(-1);
    connect(cmbTipoDatos, &QComboBox::activated, this, [this] { cmbTipoDatos_Click(); });
    const char* letras[] = {"M", "D", "O", "C"};
    const char* tips[] = {"Datos muestreos", "Toma de decisiones", "Operaciones", "Datos clima"};
    optTipo.fill(nullptr);
    for (int i = 1; i <= 4; ++i) {
        optTipo[i] = Nombrado<QRadioButton>(QString("optTipo_%1").arg(i), QString::fromUtf8(letras[i - 1]));
        optTipo[i]->setToolTip(QString::fromUtf8(tips[i - 1]));
        connect(optTipo[i], &QRadioButton::clicked, this, [this, i] { optTipo_Click(i); });
    }
    cmdRepresentar = Nombrado<QPushButton>("cmdRepresentar", "&Representar");
    connect(cmdRepresentar, &QPushButton::clicked, this, [this] { cmdRepresentar_Click(); });

    // the selector frames of the data types, one visible at a time
    fraSelTipo.fill(nullptr);
    for (int i = 2; i <= 5; ++i) {
        fraSelTipo[i] = Nombrado<QFrame>(QString("fraSelTipo_%1").arg(i));
        fraSelTipo[i]->hide();
    }
    cmbOpc = Nombrado<QComboBox>("cmbOpc");
    cmbMuestreos = Nombrado<QComboBox>("cmbMuestreos");
    cmbDatos = Nombrado<QComboBox>("cmbDatos");
    cmbDecisiones = Nombrado<QComboBox>("cmbDecisiones");
    lblEstac = Nombrado<QLabel>("lblEstac", "Estaciones:");
    cmbEstac = Nombrado<QComboBox>("cmbEstac");
    cmbAnioEstac = Nombrado<QComboBox>("cmbAnioEstac");
    cmbDClima = Nombrado<QComboBox>("cmbDClima");

    // the operation, climate column and decision chosen are read by "Representar"; the
    // choice shows its whole text in the tool tip
    for (QComboBox* c : {cmbOpc, cmbDClima, cmbDecisiones})
        connect(c, &QComboBox::activated, this, [c] { c->setToolTip(c->currentText()); });
    connect(cmbProvincias, &QComboBox::activated, this, [this] { cmbProvincias_Click(); });
    connect(cmbTerminos, &QComboBox::activated, this, [this] { cmbTerminos_Click(); });
    connect(cmbAnios, &QComboBox::activated, this, [this] { cmbAnios_Click(); });
    connect(cmbParcelas, &QComboBox::activated, this, [this] { cmbParcelas_Click(); });
    connect(cmbMuestreos, &QComboBox::activated, this, [this] { cmbMuestreos_Click(); });
    connect(cmbDatos, &QComboBox::activated, this, [this] { cmbDatos_Click(); });
    connect(cmbEstac, &QComboBox::activated, this, [this] { cmbEstac_Click(); });
    connect(cmbAnioEstac, &QComboBox::activated, this, [this] { cmbAnioEstac_Click(); });
    DisponeSeleccion();
    CreaLeyendaCurvas();

    // frames of the scale and operation editing, shown over the selection frame on demand
    fraRotulos = Nombrado<QGroupBox>("fraRotulos", "Rotulado Escalas");
    fraCambioEsc = Nombrado<QGroupBox>("fraCambioEsc", "Cambiar una de las escalas representadas");
    fraLeyOpc = Nombrado<QGroupBox>("fraLeyOpc", "Operaciones representadas");

    auto* foto = new VistaPrevia(this);
    foto->setObjectName("pctFoto_0");
    foto->hide();
    pctFoto.assign(1, foto);
    // takes the focus away from the other controls: a flat button of a pixel after the toolbar
    cmdDummy = Nombrado<QPushButton>("cmdDummy");
    cmdDummy->setFlat(true);
    cmdDummy->setFixedSize(1, 1);
    DisponeVentana();

    // the window sees every key before its controls
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// The window top to bottom: the menus and the toolbar on one row, the selection frame over the
// header box (the editing frames over both when shown), the chart, which takes the room left, and
// the curve legend strip under the month names. The toolbar, the selection frame and the legend
// strip keep their room while hidden, so that the chart keeps its place in both modes.
void frmGraficas::DisponeVentana()
{
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(3, 0, 3, 0);
    capa->setSpacing(2);
    auto* barra = new QHBoxLayout;
    barra->addWidget(mnuBarra, 0, Qt::AlignVCenter);
    barra->addWidget(tlbOpc, 1);
    barra->addWidget(cmdDummy, 0, Qt::AlignTop);
    capa->addLayout(barra);
    auto* cabeza = new QGridLayout;
    cabeza->addWidget(pctTitulo, 0, 0, Qt::AlignTop);
    cabeza->addWidget(fraParcela, 0, 0, Qt::AlignTop);
    // the edit frames stand over the selection frame, out of the layout (ColocaMarcoEdicion)
    for (QGroupBox* f : {fraRotulos, fraCambioEsc, fraLeyOpc}) {
        f->setParent(this);
        f->hide();
    }
    capa->addLayout(cabeza);
    capa->addWidget(pctGraf, 1);
    // the month names and the footer, drawn on the window's background (AjustaBandaMeses)
    espacioMeses_ = new QSpacerItem(0, 12, QSizePolicy::Minimum, QSizePolicy::Fixed);
    capa->addSpacerItem(espacioMeses_);
    capa->addWidget(pctLeyenda);
    for (QWidget* w : {static_cast<QWidget*>(tlbOpc), static_cast<QWidget*>(fraParcela),
                       static_cast<QWidget*>(pctLeyenda)}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    pctLeyenda->hide();
    fraParcela->raise();
    tlbOpc->raise();
}

// The curve legend strip: the rows of the curves in a box scrolled by its bar, and the buttons
// "últi", maximise and close at its right.
void frmGraficas::CreaLeyendaCurvas()
{
    using ui::Nombrado;
    pctLeyenda = Nombrado<QWidget>("pctLeyenda");
    pctLeyenda->setFixedHeight(3 * kAltoFilaLeyenda + 4);
    auto* marco = Nombrado<QWidget>("marcoLeyenda");
    // the rows lie in pct1 one under the other; the bar moves pct1 up inside its frame
    pct1 = new QWidget(marco);
    pct1->setObjectName("pct1");
    pct1->setGeometry(0, 0, 900, ui::Px(27000));
    auto* modelo = new VistaPrevia(pct1);
    modelo->setObjectName("pctLeyCurv_0");
    modelo->setGeometry(0, 0, 900, kAltoFilaLeyenda);
    modelo->hide();
    pctLeyCurv.assign(1, modelo);
    vsc1 = Nombrado<QScrollBar>("vsc1", Qt::Vertical);
    vsc1->setRange(0, 0);
    connect(vsc1, &QScrollBar::valueChanged, this, [this] { vsc1_Change(); });
    cmdFinCurvas = Nombrado<QPushButton>("cmdFinCurvas", QString::fromUtf8("últi"));
    cmdFinCurvas->setToolTip("Ir a final curvas");
    connect(cmdFinCurvas, &QPushButton::clicked, this, [this] { cmdFinCurvas_Click(); });
    // the maximise and close buttons of the strip are connected with the legend editing
    cmdMaxLeyenda = Nombrado<QPushButton>("cmdMaxLeyenda", QString::fromUtf8("▲"));
    cmdMaxLeyenda->setEnabled(false);
    cmdOLeyenda = Nombrado<QPushButton>("cmdOLeyenda", "X");
    cmdOLeyenda->setEnabled(false);

    auto* fila = new QHBoxLayout(pctLeyenda);
    fila->setContentsMargins(0, 2, 0, 2);
    fila->setSpacing(2);
    fila->addWidget(marco, 1);
    fila->addWidget(vsc1);
    for (QPushButton* b : {cmdFinCurvas, cmdMaxLeyenda, cmdOLeyenda}) {
        b->setFixedHeight(20);
        fila->addWidget(b, 0, Qt::AlignTop);
    }
    cmdFinCurvas->setFixedWidth(std::max(34, cmdFinCurvas->fontMetrics().horizontalAdvance(cmdFinCurvas->text()) + 8));
    cmdMaxLeyenda->setFixedWidth(20);
    cmdOLeyenda->setFixedWidth(20);
}

// The selection frame lays out in two lines: the parcel, the data type and "Representar" on
// the first, the selectors of the data type chosen on the second (the climate's station,
// campaign and column stand for the municipality, campaign and parcel, which it hides).
void frmGraficas::DisponeSeleccion()
{
    auto* g = new QGridLayout(fraParcela);
    g->setContentsMargins(6, 2, 6, 4);
    g->setVerticalSpacing(2);
    const std::pair<QWidget*, QWidget*> columnas[] = {{lblProvincias, cmbProvincias}, {lblTerminos, cmbTerminos},
                                                      {lblAnios, cmbAnios},           {lblParcelas, cmbParcelas},
                                                      {chkMarca, cmbCiclo},           {lblTipoDatos, cmbTipoDatos}};
    int c = 0;
    for (const auto& [arriba, abajo] : columnas) {
        g->addWidget(arriba, 0, c);
        g->addWidget(abajo, 1, c++);
    }
    auto* letras = new QHBoxLayout;
    letras->setSpacing(2);
    for (int i = 1; i <= 4; ++i) letras->addWidget(optTipo[i]);
    g->addWidget(cmdRepresentar, 0, c);
    g->addLayout(letras, 1, c);
    g->setColumnStretch(3, 1);   // the parcel's name and code take the room left
    auto* selectores = new QHBoxLayout;
    for (int i : {2, 3, 5, 4}) selectores->addWidget(fraSelTipo[i]);
    selectores->addStretch();
    g->addLayout(selectores, 2, 0, 1, c + 2);

    // each selector frame: a caption over each combo, left to right
    struct Selector {
        int marco;
        const char* nombre;
        const char* texto;
        QComboBox* combo;
        int ancho;   // the least width of the combo, in characters
    };
    const Selector selectores2[] = {
        {2, "lblOpc", "Operaciones de Cultivo:", cmbOpc, 30},
        {3, "lblMuestreos", "Muestreos:", cmbMuestreos, 22},
        {3, "lblDatos", "Datos:", cmbDatos, 26},
        {5, "lblDecisiones", "Toma de decisiones:", cmbDecisiones, 36},
        {4, "", "", cmbEstac, 20},
        {4, "lblAnioEstac", "Campaña:", cmbAnioEstac, 8},
        {4, "lblDClima", "Datos Clima:", cmbDClima, 24},
    };
    std::array<QGridLayout*, 6> rejillas{};
    for (int i = 2; i <= 5; ++i) {
        rejillas[i] = new QGridLayout(fraSelTipo[i]);
        rejillas[i]->setContentsMargins(0, 0, 0, 0);
        rejillas[i]->setVerticalSpacing(2);
    }
    for (const Selector& s : selectores2) {
        QGridLayout* r = rejillas[size_t(s.marco)];
        const int col = r->columnCount() == 1 && !r->itemAtPosition(0, 0) ? 0 : r->columnCount();
        QLabel* e = *s.nombre ? ui::Nombrado<QLabel>(s.nombre, QString::fromUtf8(s.texto)) : lblEstac;
        r->addWidget(e, 0, col);
        r->addWidget(s.combo, 1, col);
        s.combo->setMinimumContentsLength(s.ancho);
    }
    // combos keep a width for their usual values and show long choices whole in their list
    for (QComboBox* cb : fraParcela->findChildren<QComboBox*>())
        cb->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    const std::pair<QComboBox*, int> anchos[] = {{cmbAnios, 8}, {cmbCiclo, 8}, {cmbTipoDatos, 16}};
    for (const auto& [cb, n] : anchos) cb->setMinimumContentsLength(n);
    // the place names, the parcel (name and code) and the data chosen read whole
    const std::pair<QComboBox*, int> lugares[] = {{cmbProvincias, 14}, {cmbTerminos, 18}, {cmbParcelas, 22}};
    for (const auto& [cb, n] : lugares) cb->setMinimumContentsLength(n);
    for (QComboBox* cb : {cmbProvincias, cmbTerminos, cmbParcelas, cmbEstac, cmbOpc, cmbMuestreos, cmbDatos,
                          cmbDecisiones, cmbDClima}) {
        cb->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // never narrower than its longest choice, with a pixel or two the style's frame rounds away
        const auto ajusta = [cb] {
            cb->setMinimumWidth(0);
            cb->setMinimumWidth(cb->sizeHint().width() + 2);
        };
        connect(cb->model(), &QAbstractItemModel::rowsInserted, cb, ajusta);
        connect(cb->model(), &QAbstractItemModel::modelReset, cb, ajusta);
    }
}

void frmGraficas::AjustaBandaMeses()
{
    if (!espacioMeses_ || !pctGraf) return;
    // the layout's spacing stands between the plot and the band, and between it and the legend
    const int separacion = layout() ? std::max(0, layout()->spacing()) : 0;
    const int alto = std::max(0, mdlGrafic::AltoBandaMeses(*pctGraf) - separacion);
    if (espacioMeses_->sizeHint().height() == alto) return;
    espacioMeses_->changeSize(0, alto, QSizePolicy::Minimum, QSizePolicy::Fixed);
    if (layout()) layout()->invalidate();
}

void frmGraficas::ColocaMarcoEdicion(QGroupBox* marco)
{
    marco->adjustSize();
    marco->move(pctTitulo->mapTo(this, QPoint(0, 0)));
    marco->raise();
}

void frmGraficas::PideRedibujoTamanio()
{
    if (redibujoPendiente_) return;
    redibujoPendiente_ = true;
    QTimer::singleShot(0, this, [this] {
        redibujoPendiente_ = false;
        RedibujaSiCambia();
    });
}

void frmGraficas::RedibujaSiCambia()
{
    if (!isVisible() || !pctGraf) return;
    if (pctGraf->size() != tamGrafDibujada_ || (pctFondo && pctFondo->size() != size())) RedibujaATamanio();
    else if (pctTitulo->size() != tamTituloPintado_) PintaCabecera();
}

void frmGraficas::RedibujaATamanio()
{
    FijaGeometria(1);
    EnResize = true;
    if (NumCurvas > 0 || NumIconos > 0) Redibuja();
    else BorraGrafica();
    PintaCabecera();
    EnResize = false;
}

// Settles the chart below the header box after the header's height changed.
void frmGraficas::ColocaGrafica()
{
    if (layout()) layout()->activate();
}

void frmGraficas::Mostrar(QString& Provincia, QString& Termino, QString& Campania, QString& Parc,
                          const QString& DefEstac, bool ModoBusca, bool& SoloMarcadas, int& CicloH)
{
    Q_UNUSED(ModoBusca);
    OrdenSeleccion = 1;
    TipoDatos = 3;
    NomProvincia = Provincia;
    NomTermino = Termino;
    TxtCampania = Campania;
    TxtParcela = Parc;
    EstacionDef = DefEstac;
    Ciclo = CicloH;
    SoloMarca = SoloMarcadas;
    Form_Load();
    // Only asked to be maximised, not through ui::AbreMaximizada: the chart takes its size from the
    // window at every layout, and the helper's request for the screen's room less a frame would
    // come back as the window's size at the next layout where no window manager keeps it
    // maximised, so that the chart printed or saved would be smaller than the chart shown.
    // Under a window manager both ways fill the screen (checked under openbox).
    setWindowState(windowState() | Qt::WindowMaximized);
    // the window grows to the least size its filled lists need, then lays out on it
    ui::AplicaDisposicion(this);
    ui::AplicaDisposicion(this);
    Form_Resize();
    ui::Ejecuta(*this);
    QueryUnload();
    Provincia = NomProvincia;
    Termino = NomTermino;
    Campania = TxtCampania;
    Parc = TxtParcela;
    CicloH = Ciclo;
    SoloMarcadas = SoloMarca;
}

void frmGraficas::Form_Load()
{
    EnResize = false;
    NumCurvas = 0;
    danioGrafica_.reset();
    mdlFunciones::LeePrefsGrafica();
    AjustaBandaMeses();
    // charts are saved where the user may write; the program folder is only read
    DirGraficas = GetSetting("Ulvera", gCultivo, "TrabajoDG", mdlConfig::CarpetaUsuario());
    MesFin = 12;
    MesIni = 1;
    NumIconos = 0;
    for (int i = 1; i <= 3; ++i) mdlFunciones::IniciaCabecera(Cabeceras[i]);
    // nothing of an earlier opening's chart: the header's height and the legend box's place an
    // opened file gave, the answer to its close question, the chart last saved
    pctTitulo->setFixedHeight(kAltoCabecera);
    pctLeyenda2->move(kSitioLeyenda);
    cierreConfirmado_ = false;
    estadoGuardado_.clear();
    avisoDanio_ = {};   // a damaged file its lists meet is told again at this opening
    CierraMarcosEdicion();
    // however the last opening ended (the toolbar hidden by a copy, the preview mode), each one
    // starts in the representing mode with the toolbar shown
    if (tlbOpc->isHidden()) mnuToolbar_Click();
    PonModo(true, false);
    ColocaMarcos();
    if (HayImpresoras(false)) {
        int mx = 0, my = 0, centro = 0, ancho = 0;
        if (mdlFunciones::MargenesImpresora(mx, my, centro, ancho) == 1) {
            MargenXImp = mx;
            MargenYImp = my;
            AnchoGImp = ancho;
            AltoGImp = mdlGrafic::RedondeoPar(ancho / 2.0);
        }
    }
    PintaCabecera();
    if (gCultivo == "Horticolas") {
        cmbCiclo->setCurrentIndex(qBound(0, Ciclo, 3));
        cmbCiclo_Click();
    }
    for (QFrame* f : fraSelTipo)
        if (f) f->hide();
    if (SoloMarca) {
        chkSoloMarca->setChecked(true);
        chkSoloMarca_Click();
    } else {
        chkSoloMarca->setChecked(false);
        CargaProvincias(NomProvincia, NomTermino, TxtCampania, TxtParcela);
    }
    mdlLeeCombos::LeeTiposOperacion(cmbOpc, true, false, true);
    if (cmbOpc->count() > 0) cmbOpc->setCurrentIndex(0);
    try {
        mdlLeeCombos::LeeDecisiones(gBDAux(), cmbDecisiones);
    } catch (const ErrorBD&) {
    }
    if (cmbDecisiones->count() > 0) cmbDecisiones->setCurrentIndex(0);
    AnioClima = AnioCampania;
    if (BDg) {
        LeeLista([&] { mdlLeeCombos::LeeEstaciones(*BDg, cmbEstac, CodProvincia); });
        if (cmbEstac->count() > 0) {
            cmbEstac->setCurrentIndex(0);
            emit cmbEstac->activated(0);
        }
    }
    LeeDatosClima();
    if (cmbDClima->count() > 0) cmbDClima->setCurrentIndex(0);
    cmbTipoDatos->setCurrentIndex(0);
    emit cmbTipoDatos->activated(0);
    QApplication::processEvents();
}

void frmGraficas::ColocaMarcos()
{
    lblAnios->setText(gTxtCampaniaCorto);
    NomFichero.clear();
    pctLeyenda2->setCursor(Qt::OpenHandCursor);
    cmbCiclo->setVisible(gCultivo == "Horticolas");
}

void frmGraficas::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Form_Resize();
}

void frmGraficas::Form_Resize()
{
    if (!pctGraf) return;
    if (!(windowState() & Qt::WindowMaximized) && parentWidget() && isVisible()) parentWidget()->window()->hide();
    // the picture buffer of the captures: the window less its toolbar row and borders
    if (width() > 6 && height() > 71) pctFoto[0]->resize(width() - 6, height() - 71);
    for (QGroupBox* f : {fraRotulos, fraCambioEsc, fraLeyOpc})
        if (f && !f->isHidden()) ColocaMarcoEdicion(f);
    RedibujaATamanio();
}

void frmGraficas::QueryUnload()
{
    // with the climate data shown, the place selectors hold a station's province: the parcel
    // chosen is the one kept when the climate was chosen
    if (TipoDatos == 4) {
        NomProvincia = ProvinciaAnt;
        NomTermino = TerminoAnt;
        TxtCampania = CampaniaAnt;
        TxtParcela = ParcelaAnt;
    } else {
        TxtParcela = cmbParcelas->currentText();
    }
    SaveSetting("Ulvera", gCultivo, "TrabajoDG", DirGraficas);
}

bool frmGraficas::PuedeCerrar()
{
    if (cierreConfirmado_ || !HayCambiosSinGuardar()) return true;
    const int r = ui::MsgBox(QStringLiteral("La gráfica tiene cambios sin guardar.\n¿Guardarla antes de salir?"),
                             ui::vbYesNoCancel | ui::vbQuestion);
    if (r == ui::vbCancel) return false;
    if (r == ui::vbYes) {
        mnuSave_Click();
        if (HayCambiosSinGuardar()) return false;   // the save was cancelled or failed
    }
    cierreConfirmado_ = true;   // the close under way asks no more
    return true;
}

void frmGraficas::reject()
{
    if (PuedeCerrar()) QDialog::reject();
}

void frmGraficas::closeEvent(QCloseEvent* e)
{
    if (!PuedeCerrar()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void frmGraficas::keyPressEvent(QKeyEvent* e)
{
    if (!Form_KeyPress(this, e)) QDialog::keyPressEvent(e);
}

bool frmGraficas::Form_KeyPress(QObject* o, QKeyEvent* k)
{
    if (fraRotulos->isVisible() || k->text().isEmpty()) return false;
    const QString mayus = k->text().toUpper();
    if (mayus == "V") {
        BorraGrafica();
        danioGrafica_.reset();
        return true;
    }
    if (mayus != k->text()) {
        // typed letters become capitals
        if (auto* ed = qobject_cast<QLineEdit*>(o)) {
            ed->insert(mayus);
            return true;
        }
    }
    return false;
}

bool frmGraficas::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
        if (Form_KeyPress(o, static_cast<QKeyEvent*>(e))) return true;
        break;
    case QEvent::Resize:
        if (o == pctGraf || o == pctTitulo) PideRedibujoTamanio();
        break;
    case QEvent::MouseButtonDblClick:
        if (o == pctGraf) {
            pctGraf_DblClick();
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        if (o == pctLeyenda2) {
            const auto* m = static_cast<QMouseEvent*>(e);
            pctLeyenda2_MouseDown(m->position().x(), m->position().y());
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (arrastrando_ && o == pctGraf) {
            const auto* m = static_cast<QMouseEvent*>(e);
            pctGraf->releaseMouse();
            if (pctGraf->rect().contains(m->position().toPoint())) pctGraf_DragDrop(m->position().x(), m->position().y());
            arrastrando_ = false;
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(o, e);
}

void frmGraficas::mnuAyuda_Click()
{
    mdlStdModulo::MuestraAyuda(this, QStringLiteral("ULVERA.CHM"), mdlStdModulo::AyudaContexto, 6100);
}

void frmGraficas::cmbCiclo_Click()
{
    ui::PunteroEspera espera;
    QApplication::processEvents();
    Ciclo = cmbCiclo->currentIndex() < 0 ? 0 : cmbCiclo->currentData().toInt();
    if (BDg) {
        try {
            mdlParcelas::MarcaCiclo(*BDg, Ciclo);
        } catch (const ErrorBD& e) {
            ui::MsgBox(e.descripcion, ui::vbExclamation);
        }
    }
    CargaProvincias(NomProvincia, NomTermino, TxtCampania, TxtParcela);
}

void frmGraficas::pctGraf_DblClick()
{
    PonModo(!fraParcela->isVisible(), false);
}

void frmGraficas::pctLeyenda2_MouseDown(double x, double y)
{
    pctLeyenda2->hide();
    pctLeyenda2->setCursor(Qt::ClosedHandCursor);
    ArrastreX = float(x);
    ArrastreY = float(y);
    arrastrando_ = true;
    if (pctGraf->isVisible()) pctGraf->grabMouse();
}

void frmGraficas::pctGraf_DragDrop(double x, double y)
{
    pctLeyenda2->move(int(x - ArrastreX), int(y - ArrastreY));
    pctLeyenda2->show();
    pctLeyenda2->setCursor(Qt::OpenHandCursor);
    arrastrando_ = false;
}

void frmGraficas::cmbTipoDatos_Click()
{
    const int anterior = TipoDatos;
    const int i = cmbTipoDatos->currentIndex();
    if (i < 0) return;
    if (optTipo[i + 1]) optTipo[i + 1]->setChecked(true);
    if (anterior >= 2 && anterior <= 5) fraSelTipo[anterior]->hide();
    TipoDatos = cmbTipoDatos->currentData().toInt();
    fraSelTipo[TipoDatos]->show();
    const bool clima = TipoDatos == 4;
    for (QWidget* w : {static_cast<QWidget*>(lblTerminos), static_cast<QWidget*>(cmbTerminos),
                       static_cast<QWidget*>(lblAnios), static_cast<QWidget*>(cmbAnios),
                       static_cast<QWidget*>(lblParcelas), static_cast<QWidget*>(cmbParcelas)})
        w->setVisible(!clima);
    cmbCiclo->setVisible(!clima && gCultivo == "Horticolas");
    if (TipoDatos == 4) {
        ProvinciaAnt = NomProvincia;
        TerminoAnt = NomTermino;
        CampaniaAnt = TxtCampania;
        ParcelaAnt = TxtParcela;
        if (BDg) {
            LeeLista([&] { mdlLeeCombos::LeeProvinciasEstaciones(*BDg, cmbProvincias); });
            if (cmbProvincias->count() > 0) {
                cmbProvincias->setCurrentIndex(0);
                cmbProvincias_Click();
            }
        }
        mdlStdModulo::BuscaEnLista(true, cmbAnioEstac, TxtCampania, 0);
    } else if (anterior == 4) {
        CargaProvincias(ProvinciaAnt, TerminoAnt, CampaniaAnt, ParcelaAnt);
    }
    cmbTipoDatos->setFocus();
}

void frmGraficas::optTipo_Click(int Index)
{
    cmbTipoDatos->setCurrentIndex(Index - 1);
    cmbTipoDatos_Click();
}

void frmGraficas::EligePorTexto(QComboBox* cmb, const QString& texto)
{
    mdlStdModulo::BuscaEnLista(true, cmb, texto, 0);
}
