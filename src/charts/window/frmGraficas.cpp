// The curve chart window: its controls, entry, load, layout, close and the small handlers of
// the window as a whole.
#include "charts/window/frmGraficas.h"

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
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolBar>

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
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "lists/mdlLeeCombos.h"
#include "parcels/mdlParcelas.h"

using namespace mdlVariables;

namespace {
constexpr int kAltoFilaLeyenda = 14;   // one row of the legend strip (210 twips)
constexpr int kAltoCabecera = 50;      // header box at load
constexpr int kArribaCabecera = 30;    // below the toolbar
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
    // never narrower than its toolbar: no entry hides behind "››"
    setMinimumWidth(std::max(minimumWidth(), tlbOpc->sizeHint().width()));
    resize(std::max(1000, minimumWidth()), 700);
}

frmGraficas::~frmGraficas() = default;

void frmGraficas::CreaControles()
{
    using ui::Crea;
    tlbOpc = new QToolBar(this);
    tlbOpc->setObjectName("tlbOpc");
    // the buttons show their pictures (their names are in their tooltips), so that the whole
    // row fits the window
    tlbOpc->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tlbOpc->setGeometry(0, 0, 1000, 28);
    chkSoloMarca = new QCheckBox(QString::fromUtf8("Sólo marcadas"), tlbOpc);
    chkSoloMarca->setObjectName("chkSoloMarca");
    chkSoloMarca->setToolTip(
        QString::fromUtf8("Mostrar sólo parcelas seleccionadas en 'Buscar Parcela' o 'Parcela Media'"));
    tlbOpc->addWidget(chkSoloMarca);
    connect(chkSoloMarca, &QCheckBox::clicked, this, [this] { chkSoloMarca_Click(); });

    // header box under the selection frame, chart box below
    pctTitulo = new VistaPrevia(this);
    pctTitulo->setObjectName("pctTitulo");
    pctTitulo->setToolTip(QString::fromUtf8("Clic aquí para editar cabecera"));
    pctTitulo->setGeometry(3, kArribaCabecera, 994, kAltoCabecera);
    pctTitulo->setScaleMode(Superficie::vbPixels);
    pctGraf = new VistaPrevia(this);
    pctGraf->setObjectName("pctGraf");
    pctGraf->setGeometry(3, kArribaCabecera + kAltoCabecera + 2, 994, 500);
    pctGraf->setScaleMode(Superficie::vbPixels);
    pctGraf->installEventFilter(this);
    lblEscala.fill(nullptr);
    for (int i = 1; i <= 4; ++i) {
        lblEscala[i] = new QLabel(i <= 2 ? static_cast<QWidget*>(pctTitulo) : pctGraf);
        lblEscala[i]->setObjectName(QString("lblEscala_%1").arg(i));
        lblEscala[i]->hide();
    }
    pctLeyenda2 = new VistaPrevia(pctGraf);
    pctLeyenda2->setObjectName("pctLeyenda2");
    pctLeyenda2->setToolTip(QString::fromUtf8("Hacer clic y arrastrar para desplazar leyenda"));
    pctLeyenda2->setGeometry(40, 20, 200, 60);
    pctLeyenda2->setScaleMode(Superficie::vbPixels);
    pctLeyenda2->hide();
    pctLeyenda2->installEventFilter(this);

    // selection frame, over the header box
    fraParcela = new QGroupBox(this);
    fraParcela->setObjectName("fraParcela");
    fraParcela->setGeometry(3, kArribaCabecera, 994, 56);
    fraParcela->setAutoFillBackground(true);
    lblProvincias = ui::Etiqueta(fraParcela, "lblProvincias", "Provincia: ", 60, 60, 900, 255);
    cmbProvincias = Crea<QComboBox>(fraParcela, "cmbProvincias", 60, 300, 2250, 315);
    lblTerminos = ui::Etiqueta(fraParcela, "lblTerminos", "Municipio: ", 2400, 60, 900, 255);
    cmbTerminos = Crea<QComboBox>(fraParcela, "cmbTerminos", 2400, 300, 2700, 315);
    lblAnios = ui::Etiqueta(fraParcela, "lblAnios", "", 5190, 60, 1200, 255);
    cmbAnios = Crea<QComboBox>(fraParcela, "cmbAnios", 5190, 300, 1200, 315);
    lblParcelas = ui::Etiqueta(fraParcela, "lblParcelas", QString::fromUtf8("Parcela Agrícola: "), 6480, 60, 1500,
                               255);
    cmbParcelas = Crea<QComboBox>(fraParcela, "cmbParcelas", 6480, 300, 3300, 315);
    chkMarca = Crea<QCheckBox>(fraParcela, "chkMarca", 9840, 60, 1400, 255, "Marca Parcela");
    chkMarca->hide();
    cmbCiclo = Crea<QComboBox>(fraParcela, "cmbCiclo", 9840, 300, 1100, 315);
    cmbCiclo->setToolTip("Seleccionar ciclo");
    const char* ciclos[] = {" Todos", "Ciclo 1", "Ciclo 2", "Ciclo 3"};
    for (int i = 0; i < 4; ++i) cmbCiclo->addItem(QString::fromUtf8(ciclos[i]), i);
    cmbCiclo->setCurrentIndex(-1);
    cmbCiclo->hide();
    connect(cmbCiclo, &QComboBox::activated, this, [this] { cmbCiclo_Click(); });

    lblTipoDatos = ui::Etiqueta(fraParcela, "lblTipoDatos", "Tipo Datos: ", 11040, 60, 1000, 255);
    cmbTipoDatos = Crea<QComboBox>(fraParcela, "cmbTipoDatos", 11040, 300, 2100, 315);
    const struct { const char* t; int d; } tipos[] = {
        {"MUESTREOS", 3}, {"TOMA DECISIONES", 5}, {"OPERACIONES", 2}, {"CLIMÁTICOS", 4}};
    for (const auto& t : tipos) cmbTipoDatos->addItem(QString::fromUtf8(t.t), t.d);
    cmbTipoDatos->setCurrentIndex(-1);
    connect(cmbTipoDatos, &QComboBox::activated, this, [this] { cmbTipoDatos_Click(); });
    const char* letras[] = {"M", "D", "O", "C"};
    const char* tips[] = {"Datos muestreos", "Toma de decisiones", "Operaciones", "Datos clima"};
    optTipo.fill(nullptr);
    for (int i = 1; i <= 4; ++i) {
        optTipo[i] = Crea<QRadioButton>(fraParcela, QString("optTipo_%1").arg(i), 13200 + (i - 1) * 450, 300, 450,
                                        315, QString::fromUtf8(letras[i - 1]));
        optTipo[i]->setToolTip(QString::fromUtf8(tips[i - 1]));
        connect(optTipo[i], &QRadioButton::clicked, this, [this, i] { optTipo_Click(i); });
    }
    cmdRepresentar = ui::Boton(fraParcela, "cmdRepresentar", "&Representar", 13200, 0, 1800, 300);
    connect(cmdRepresentar, &QPushButton::clicked, this, [this] { cmdRepresentar_Click(); });

    // the selector frames of the data types, one visible at a time
    fraSelTipo.fill(nullptr);
    for (int i = 2; i <= 5; ++i) {
        fraSelTipo[i] = Crea<QFrame>(fraParcela, QString("fraSelTipo_%1").arg(i), 15100, 0, 9000, 780);
        fraSelTipo[i]->hide();
    }
    ui::Etiqueta(fraSelTipo[2], "lblOpc", "Operaciones de Cultivo:", 0, 60, 2400, 255);
    cmbOpc = Crea<QComboBox>(fraSelTipo[2], "cmbOpc", 0, 300, 4000, 315);
    ui::Etiqueta(fraSelTipo[3], "lblMuestreos", "Muestreos:", 0, 60, 1500, 255);
    cmbMuestreos = Crea<QComboBox>(fraSelTipo[3], "cmbMuestreos", 0, 300, 3000, 315);
    ui::Etiqueta(fraSelTipo[3], "lblDatos", "Datos:", 3100, 60, 1500, 255);
    cmbDatos = Crea<QComboBox>(fraSelTipo[3], "cmbDatos", 3100, 300, 3600, 315);
    ui::Etiqueta(fraSelTipo[5], "lblDecisiones", "Toma de decisiones:", 0, 60, 2400, 255);
    cmbDecisiones = Crea<QComboBox>(fraSelTipo[5], "cmbDecisiones", 0, 300, 5000, 315);
    lblEstac = ui::Etiqueta(fraSelTipo[4], "lblEstac", "Estaciones:", 0, 60, 2600, 255);
    cmbEstac = Crea<QComboBox>(fraSelTipo[4], "cmbEstac", 0, 300, 2700, 315);
    ui::Etiqueta(fraSelTipo[4], "lblAnioEstac", QString::fromUtf8("Campaña:"), 2790, 60, 1200, 255);
    cmbAnioEstac = Crea<QComboBox>(fraSelTipo[4], "cmbAnioEstac", 2790, 300, 1200, 315);
    ui::Etiqueta(fraSelTipo[4], "lblDClima", "Datos Clima:", 4080, 60, 1500, 255);
    cmbDClima = Crea<QComboBox>(fraSelTipo[4], "cmbDClima", 4080, 300, 3300, 315);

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

    // legend strip under the chart
    pctLeyenda = new QWidget(this);
    pctLeyenda->setObjectName("pctLeyenda");
    pctLeyenda->setGeometry(3, 600, 994, 3 * kAltoFilaLeyenda + 4);
    pctLeyenda->hide();
    auto* marco = new QWidget(pctLeyenda);
    marco->setObjectName("marcoLeyenda");
    marco->setGeometry(0, 2, 900, 3 * kAltoFilaLeyenda);
    pct1 = new QWidget(marco);
    pct1->setObjectName("pct1");
    pct1->setGeometry(0, 0, 900, ui::Px(27000));
    auto* modelo = new VistaPrevia(pct1);
    modelo->setObjectName("pctLeyCurv_0");
    modelo->setGeometry(0, 0, 900, kAltoFilaLeyenda);
    modelo->hide();
    pctLeyCurv.assign(1, modelo);
    vsc1 = new QScrollBar(Qt::Vertical, pctLeyenda);
    vsc1->setObjectName("vsc1");
    vsc1->setGeometry(902, 2, 16, 3 * kAltoFilaLeyenda);
    vsc1->setRange(0, 0);
    connect(vsc1, &QScrollBar::valueChanged, this, [this] { vsc1_Change(); });
    cmdFinCurvas = new QPushButton(QString::fromUtf8("últi"), pctLeyenda);
    cmdFinCurvas->setObjectName("cmdFinCurvas");
    cmdFinCurvas->setToolTip("Ir a final curvas");
    cmdFinCurvas->setGeometry(920, 2, 34, 20);
    connect(cmdFinCurvas, &QPushButton::clicked, this, [this] { cmdFinCurvas_Click(); });
    // the maximise and close buttons of the strip are connected with the legend editing
    cmdMaxLeyenda = new QPushButton(QString::fromUtf8("▲"), pctLeyenda);
    cmdMaxLeyenda->setObjectName("cmdMaxLeyenda");
    cmdMaxLeyenda->setGeometry(956, 2, 18, 20);
    cmdMaxLeyenda->setEnabled(false);
    cmdOLeyenda = new QPushButton("X", pctLeyenda);
    cmdOLeyenda->setObjectName("cmdOLeyenda");
    cmdOLeyenda->setGeometry(974, 2, 18, 20);
    cmdOLeyenda->setEnabled(false);

    // frames of the scale and operation editing, shown over the selection frame on demand
    fraRotulos = new QGroupBox("Rotulado Escalas", this);
    fraRotulos->setObjectName("fraRotulos");
    fraRotulos->hide();
    fraCambioEsc = new QGroupBox("Cambiar una de las escalas representadas", this);
    fraCambioEsc->setObjectName("fraCambioEsc");
    fraCambioEsc->hide();
    fraLeyOpc = new QGroupBox("Operaciones representadas", this);
    fraLeyOpc->setObjectName("fraLeyOpc");
    fraLeyOpc->hide();

    auto* foto = new VistaPrevia(this);
    foto->setObjectName("pctFoto_0");
    foto->hide();
    pctFoto.assign(1, foto);
    cmdDummy = new QPushButton(this);
    cmdDummy->setObjectName("cmdDummy");
    cmdDummy->setGeometry(-20, -20, 1, 1);
    fraParcela->raise();
    tlbOpc->raise();

    // the window sees every key before its controls
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// The selection frame lays out in two lines: the parcel, the data type and "Representar" on
// the first, the selectors of the data type chosen on the second (the climate's station,
// campaign and column stand for the municipality, campaign and parcel, which it hides). The
// chart goes below the frame.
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

    // each selector frame: a caption over each combo, in the order of their places
    for (int i = 2; i <= 5; ++i) {
        QMap<int, QMap<int, QWidget*>> porColumna;
        for (QWidget* w : fraSelTipo[i]->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            porColumna[w->x()][w->y()] = w;
        auto* r = new QGridLayout(fraSelTipo[i]);
        r->setContentsMargins(0, 0, 0, 0);
        r->setVerticalSpacing(2);
        int col = 0;
        for (const auto& columna : porColumna) {
            int fila = 0;
            for (QWidget* w : columna) r->addWidget(w, fila++, col);
            ++col;
        }
    }
    // combos keep the width of their place and show long choices whole in their list
    for (QComboBox* cb : fraParcela->findChildren<QComboBox*>()) {
        cb->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        cb->setMinimumWidth(cb->width());
    }
    // the place names and the parcel (name and code) read whole
    for (QComboBox* cb : {cmbProvincias, cmbTerminos, cmbParcelas, cmbEstac})
        cb->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (QLabel* e : fraParcela->findChildren<QLabel*>()) e->setMinimumWidth(0);
    for (int i = 1; i <= 4; ++i) optTipo[i]->setMinimumWidth(optTipo[i]->sizeHint().width());
}

// Places the chart below the header box, lowered by what the selection frame over the header
// reaches below it, so that the frame never covers the chart and the chart keeps its place in
// both modes.
void frmGraficas::ColocaGrafica()
{
    const int bajoMarco = std::max(0, fraParcela->geometry().bottom() - (pctTitulo->y() + kAltoCabecera - 1));
    const int arriba = pctTitulo->geometry().bottom() + 2 + bajoMarco;
    const int abajo = height() - 60;
    pctGraf->setGeometry(pctGraf->x(), arriba, pctGraf->width(), std::max(40, abajo - arriba));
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
    setWindowState(windowState() | Qt::WindowMaximized);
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
    mdlFunciones::LeePrefsGrafica();
    // charts are saved where the user may write; the program folder is only read
    DirGraficas = GetSetting("Ulvera", gCultivo, "TrabajoDG", mdlConfig::CarpetaUsuario());
    MesFin = 12;
    MesIni = 1;
    NumIconos = 0;
    for (int i = 1; i <= 3; ++i) mdlFunciones::IniciaCabecera(Cabeceras[i]);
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
        mdlLeeCombos::LeeEstaciones(*BDg, cmbEstac, CodProvincia);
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
    for (QGroupBox* f : {fraLeyOpc, fraCambioEsc, fraRotulos}) f->move(fraParcela->x(), fraParcela->y() + 10);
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
    const int ancho = width() - 6;
    const int alto = height();
    if (ancho <= 0) return;
    tlbOpc->setGeometry(0, 0, width(), tlbOpc->height());
    fraParcela->resize(ancho, fraParcela->sizeHint().height());
    pctTitulo->resize(ancho, pctTitulo->height());
    pctGraf->resize(ancho, pctGraf->height());
    ColocaGrafica();
    pctLeyenda->move(pctLeyenda->x(), pctGraf->y() + pctGraf->height() + 14);
    pctLeyenda->resize(ancho, pctLeyenda->height());
    if (alto - 71 > 0) pctFoto[0]->resize(ancho, alto - 71);
    FijaGeometria(1);
    EnResize = true;
    if (NumCurvas > 0 || NumIconos > 0) {
        Redibuja();
        PintaCabecera();
    } else {
        BorraGrafica();
    }
    EnResize = false;
}

void frmGraficas::QueryUnload()
{
    TxtParcela = cmbParcelas->currentText();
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
            mdlLeeCombos::LeeProvinciasEstaciones(*BDg, cmbProvincias);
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
