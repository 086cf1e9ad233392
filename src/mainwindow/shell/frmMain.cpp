// The main window: construction of its controls, menus and toolbar, the layout that follows
// the window's size, the data tabs, and the preparation of the window for the crop chosen.
#include "mainwindow/shell/RotulosParcelaAsociada.h"
#include "mainwindow/shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/mdlConfig.h"
#include "core/mdlMuestreos.h"
#include "core/mdlVariables.h"
#include "core/ui/ValoresLargos.h"
#include "core/ui/Controles.h"
#include "core/ui/NotaEnLineas.h"
#include "core/ui/AtajosMenu.h"
#include "core/ui/CajasBloqueadas.h"
#include "core/ui/Desborde.h"
#include "core/ui/DesplazaVertical.h"
#include "core/ui/Nombrado.h"
#include "mainwindow/shell/mdlCuerpoPrincipal.h"
#include "lists/frmOpenList.h"
#include "lists/mdlProductosRegistro.h"
#include "startup/mdlRecursos.h"
#include "core/SinError.h"

using namespace mdlVariables;

namespace {
using ui::kTwipsPorPixel;
using ui::Px;
frmMain* gInstancia = nullptr;


// The crop's help-button picture; empty when the program has none.
QString BuscaRecurso(const QString& cultivo)
{
    QString r = mdlRecursos::RutaRecurso("HLP" + cultivo);
    if (r.isEmpty()) r = mdlRecursos::RutaRecurso(cultivo + "HLP");
    return r;
}
}

// ---------------------------------------------------------------- data tab strip

TabStripDatos::TabStripDatos(QWidget* parent) : QWidget(parent)
{
    barra = ui::Nombrado<QTabBar>("tbsDatos_tabs");
    barra->setExpanding(false);
    // every tab shows whole: no scroll arrows
    barra->setUsesScrollButtons(false);
    barra->setElideMode(Qt::ElideNone);
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(barra);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A tab the user picks (a click, a key, the wheel) changes the bar first and then runs the
    // window's handler, which may put the bar back on the tab shown (no parcel listed, the sheet
    // shown not saved): the bar changes no more after that, so that the highlighted tab is the
    // one whose sheet shows. A click on the tab already highlighted runs the handler too.
    connect(barra, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0) emit Click();
    });
    connect(barra, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i >= 0 && i == barra->currentIndex()) emit Click();
    });
}

void TabStripDatos::resizeEvent(QResizeEvent* e) { QWidget::resizeEvent(e); }

void TabStripDatos::Anade(const QString& titulo, const QString& clave)
{
    const int i = barra->addTab(titulo);
    barra->setTabData(i, clave);
}

int TabStripDatos::NumTabs() const { return barra->count(); }
QString TabStripDatos::Clave(int indice) const { return barra->tabData(indice - 1).toString(); }
int TabStripDatos::Seleccionado() const { return barra->currentIndex() + 1; }

void TabStripDatos::Selecciona(int indice)
{
    {
        const QSignalBlocker b(barra);
        barra->setCurrentIndex(indice - 1);
    }
    emit Click();
}

namespace {
// The window is never narrower than its toolbar with every key showing.
void BarraEntera(QToolBar* b)
{
    b->setMinimumWidth(0);
    b->setMinimumWidth(b->sizeHint().width());
}
}  // namespace

namespace mdlCuerpoPrincipal {

QStackedWidget* Pila(const frmMain* f) { return f->central->findChild<QStackedWidget*>("pilaDatos"); }

void MuestraFicha(frmMain* f, int ficha)
{
    QStackedWidget* pila = Pila(f);
    if (!pila || ficha < 1 || ficha >= int(f->fraDatos.size()) || !f->fraDatos[size_t(ficha)]) return;
    QWidget* hoja = f->fraDatos[size_t(ficha)];
    // frames 1 and 4 show through their scroll areas
    while (hoja->parentWidget() && hoja->parentWidget() != pila) hoja = hoja->parentWidget();
    pila->setCurrentWidget(hoja);
    AjustaPila(f);
    AjustaPilaLuego(f);
}

namespace {
// The sheet of the data frame shown that scrolls up and down in the sheets' place; null when
// there is none.
QScrollArea* HojaDesplazable(const frmMain* f, const QStackedWidget* pila)
{
    QWidget* actual = pila->currentWidget();
    if (actual == f->fraDatos[3]) return f->fraDatos[3]->findChild<QScrollArea*>("desplazaHojaMuestreos");
    if (actual == f->fraDatos[2]) return f->fraDatos[2]->findChild<QScrollArea*>("desplazaFilasOpc");
    return qobject_cast<QScrollArea*>(actual);
}
}  // namespace

void AjustaPila(frmMain* f)
{
    QStackedWidget* pila = Pila(f);
    if (!pila || f->fraDatos.size() < 4 || !f->fraDatos[2] || !f->fraDatos[3]) return;
    pila->setMinimumSize(QSize(0, 0));
    // the sheet shown (the parcel sheet, the samplings sheet, the rows of the operation type
    // shown) takes what it lacks to show whole from the history list, down to its least height,
    // and from the room the screen leaves under the window; where there is not enough, it
    // scrolls: the window never grows past the screen's bottom, nor the sheet over the list
    QScrollArea* hoja = HojaDesplazable(f, pila);
    if (!hoja || !hoja->widget() || !hoja->isVisibleTo(pila) || !f->isVisible()) return;
    if (f->central->layout()) f->central->layout()->activate();
    if (pila->currentWidget()->layout()) pila->currentWidget()->layout()->activate();
    // the samplings sheet shows whole at its least size (its chart smaller); the others as
    // large as they ask
    const bool muestreos = pila->currentWidget() == f->fraDatos[3];
    const int falta = (muestreos ? hoja->widget()->minimumSizeHint() : hoja->widget()->sizeHint()).height() -
                      hoja->viewport()->height();
    const int deLaLista =
        f->fraDwn->isVisible() ? 0 : std::max(0, f->lvwHistParc->height() - f->lvwHistParc->minimumHeight());
    int deLaPantalla = 0;
    if (const QScreen* pantalla = f->screen(); pantalla && !f->isMaximized() && !f->isFullScreen())
        deLaPantalla = std::max(0, pantalla->availableGeometry().bottom() - f->frameGeometry().bottom());
    // the place asks for the height the sheet shows whole in, whatever it has now (so that the
    // window's least size does not depend on what was shown before)
    if (falta <= deLaLista + deLaPantalla) pila->setMinimumHeight(pila->height() + falta);
}

int AltoQueFaltaALasHojas(frmMain* f, int altoAnalisis)
{
    QStackedWidget* pila = Pila(f);
    if (!pila || f->fraDatos.size() < 4 || !f->fraDatos[3]) return 0;
    if (f->layout()) f->layout()->activate();
    if (f->central->layout()) f->central->layout()->activate();
    // the parcel sheet and the analyses sheet as large as they ask, the samplings sheet at its
    // least size (its rows and chart take what is left), as AjustaPila gives them room
    int necesita = altoAnalisis;
    if (auto* ficha = qobject_cast<QScrollArea*>(pila->widget(0)); ficha && ficha->widget())
        necesita = std::max(necesita, ficha->widget()->sizeHint().height());
    if (auto* m = f->fraDatos[3]->findChild<QScrollArea*>("desplazaHojaMuestreos"); m && m->widget())
        necesita = std::max(necesita, m->widget()->minimumSizeHint().height());
    const int deLaLista = std::max(0, f->lvwHistParc->height() - f->lvwHistParc->minimumHeight());
    return std::max(0, necesita - pila->height() - deLaLista);
}

void AjustaPilaLuego(frmMain* f)
{
    QMetaObject::invokeMethod(f, [f] { AjustaPila(f); }, Qt::QueuedConnection);
}

void ColocaHistorial(frmMain* f, bool elevada)
{
    auto* cuerpo = f->central->findChild<QGridLayout*>("cuerpo");
    if (!cuerpo) return;
    cuerpo->removeWidget(f->lvwHistParc);
    cuerpo->removeWidget(f->fraDwn);
    if (elevada) {
        cuerpo->addWidget(f->lvwHistParc, 1, 0, 3, 2);
        cuerpo->addWidget(f->fraDwn, 1, 2, 3, 1);
        f->fraDwn->show();
        f->fraDwn->raise();
        f->lvwHistParc->raise();
        f->lblHlpHistorial->show();
    } else {
        cuerpo->addWidget(f->lvwHistParc, 3, 0, 1, 2);
        f->fraDwn->hide();
        f->lblHlpHistorial->hide();
    }
    for (QPushButton* b : {f->cmdUpDwn[1], f->cmdHist2Excel[1], f->cmdActHistorial[1]}) b->setVisible(!elevada);
    if (f->central->layout()) f->central->layout()->activate();
}

void ParcelaAntesQueCampania(frmMain* f, bool parcelaAntes)
{
    auto* fila = f->fraParcela->findChild<QHBoxLayout*>("filaSeleccion");
    auto* anios = f->fraParcela->findChild<QVBoxLayout*>("capaAnios");
    if (!fila || !anios) return;
    fila->removeItem(anios);
    fila->removeWidget(f->FraParcAgr);
    if (parcelaAntes) {
        fila->insertWidget(1, f->FraParcAgr, 1);
        fila->insertLayout(2, anios);
    } else {
        fila->insertLayout(1, anios);
        fila->insertWidget(2, f->FraParcAgr, 1);
    }
    fila->activate();
}

void AnchoDeSuTexto(QPushButton* b)
{
    if (b) b->setFixedWidth(std::max(b->fontMetrics().horizontalAdvance(b->text()) + 16, 26));
}

void AnadeNavegador(const frmMain* f, int ficha, QBoxLayout* fila)
{
    for (auto* v : {&f->cmdPrimero, &f->cmdAtras, &f->cmdAvance, &f->cmdUltimo, &f->cmdOpcCopia, &f->cmdOpcPega})
        if (int(v->size()) > ficha && (*v)[size_t(ficha)]) {
            AnchoDeSuTexto((*v)[size_t(ficha)]);
            fila->addWidget((*v)[size_t(ficha)]);
        }
}

}  // namespace mdlCuerpoPrincipal

namespace {
// The selection frame: province, municipality, campaign and parcel.
void CreaSeleccion(frmMain* w)
{
    w->fraParcela = ui::Nombrado<QGroupBox>("fraParcela");
    w->lblProvincia = ui::Nombrado<QLabel>("lblProvincia", "Provincia: ");
    w->cmbProvincias = ui::Nombrado<QComboBox>("cmbProvincias");
    w->lblTermino = ui::Nombrado<QLabel>("lblTermino", "Municipio: ");
    w->cmbTerminos = ui::Nombrado<QComboBox>("cmbTerminos");
    for (QLabel* e : {w->lblProvincia, w->lblTermino}) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // the province and municipality lists as wide as their names
    const QFontMetrics fm(w->font());
    for (QComboBox* c : {w->cmbProvincias, w->cmbTerminos}) c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // the vulnerable-zone caption, in small letters beside the parcel's identification
    w->lblZV = ui::Nombrado<QLabel>("lblZV");
    {
        QFont f = w->lblZV->font();
        f.setPixelSize(10);
        w->lblZV->setFont(f);
    }
    // the campaign combo shows a whole "2024-25" with its arrow
    w->lblAnios = ui::Nombrado<QLabel>("lblAnios");
    w->cmbAnios = ui::Nombrado<QComboBox>("cmbAnios");
    w->cmbAnios->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    w->cmbAnios->setMinimumContentsLength(QStringLiteral("0000-00").size());

    w->FraParcAgr = ui::Nombrado<QFrame>("FraParcAgr");
    w->lblParcelas = ui::Nombrado<QLabel>("lblParcelas", "Parc. Agrícola:");
    w->lblParcelaAso = ui::Nombrado<QLabel>("lblParcelaAso");
    w->lblLinkPasoc = ui::Nombrado<QLabel>("lblLinkPasoc", "Parc. asociada:");
    w->cmbParcelas = ui::Nombrado<QComboBox>("cmbParcelas");
    w->cmbParcelas->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("Invernadero Norte 000-00000-00-000")));
    w->cmbCiclo = ui::Nombrado<QComboBox>("cmbCiclo");
    w->cmbCiclo->addItems({" Todos", "Ciclo 1", "Ciclo 2", "Ciclo 3"});
    w->cmbCiclo->setToolTip("Seleccionar ciclo");
    w->cmbCiclo->hide();
    w->lblIdentificacion = ui::Nombrado<QLabel>("lblIdentificacion");
    w->lblSpp = ui::Nombrado<QLabel>("lblSpp");
    w->lblSpp->hide();
    {
        // the associated parcel and its link lie over the parcel's caption and identification:
        // they show only while an analysis of the associated parcel is shown
        auto* parcela = new QGridLayout(w->FraParcAgr);
        parcela->setContentsMargins(0, 0, 0, 0);
        parcela->setVerticalSpacing(1);
        parcela->addWidget(w->lblParcelas, 0, 0);
        parcela->addWidget(w->lblLinkPasoc, 0, 0);
        parcela->addWidget(w->lblIdentificacion, 0, 1);
        parcela->addWidget(w->lblParcelaAso, 0, 1);
        parcela->addWidget(w->lblZV, 0, 2, 1, 2, Qt::AlignRight);
        parcela->addWidget(w->cmbParcelas, 1, 0, 1, 2);
        parcela->addWidget(w->cmbCiclo, 1, 2);
        parcela->addWidget(w->lblSpp, 1, 3);
        parcela->setColumnStretch(1, 1);
    }
    w->lblParcelaAso->hide();
    w->lblLinkPasoc->hide();

    w->cmdHistParc = ui::Nombrado<QPushButton>("cmdHistParc", "<");
    w->cmdHistParc->setFixedWidth(QFontMetrics(w->font()).height() + 6);
    w->cmdHistParc->setEnabled(false);
    w->cmdHistParc->setToolTip("Volver a la parcela anterior");
    QObject::connect(w->cmdHistParc, &QPushButton::clicked, w, &frmMain::cmdHistParc_Click);

    auto* lugar = new QGridLayout;
    lugar->setVerticalSpacing(1);
    lugar->addWidget(w->lblProvincia, 0, 0);
    lugar->addWidget(w->cmbProvincias, 0, 1, Qt::AlignLeft);
    lugar->addWidget(w->lblTermino, 1, 0);
    lugar->addWidget(w->cmbTerminos, 1, 1, Qt::AlignLeft);
    auto* capaAnios = new QVBoxLayout;
    capaAnios->setObjectName("capaAnios");
    capaAnios->setSpacing(1);
    capaAnios->addWidget(w->lblAnios);
    capaAnios->addWidget(w->cmbAnios);
    capaAnios->addStretch();
    // campaign before parcel, or parcel before campaign (CambiaOrdenSeleccion swaps them)
    auto* filaSeleccion = new QHBoxLayout(w->fraParcela);
    filaSeleccion->setObjectName("filaSeleccion");
    filaSeleccion->setContentsMargins(6, 2, 4, 2);
    filaSeleccion->addLayout(lugar);
    filaSeleccion->addLayout(capaAnios);
    filaSeleccion->addWidget(w->FraParcAgr, 1);
    filaSeleccion->addWidget(w->cmdHistParc, 0, Qt::AlignBottom);
}

// The body's grid: the tree at the left from the selection frame down to the end of the sheets;
// at the right the selection frame, the tabs and the sheets; the history list below both.
void CreaCuerpo(frmMain* w, QVBoxLayout* botonesHistorial, QStackedWidget* pila)
{
    // the toolbar across the window, the body below it
    auto* capa = new QVBoxLayout(w->central);
    capa->setContentsMargins(0, 0, 0, 4);
    capa->setSpacing(1);
    auto* cuerpo = new QGridLayout;
    cuerpo->setObjectName("cuerpo");
    cuerpo->setContentsMargins(2, 0, 2, 0);
    cuerpo->setHorizontalSpacing(3);
    cuerpo->setVerticalSpacing(0);
    capa->addLayout(cuerpo, 1);
    cuerpo->addWidget(w->fraTree, 0, 0, 3, 1);
    cuerpo->addWidget(w->fraParcela, 0, 1, 1, 2);
    cuerpo->addWidget(w->fraTitUHC, 0, 1, 1, 2);
    auto* pestanias = new QHBoxLayout;
    pestanias->addWidget(w->tbsDatos);
    pestanias->addStretch();
    pestanias->addWidget(w->txtCampAzucar);
    cuerpo->addLayout(pestanias, 1, 1, 1, 2);
    cuerpo->addWidget(pila, 2, 1, 1, 2);
    // the enclosures panel lies over the tabs and the sheets while it is open
    cuerpo->addWidget(w->fraRelParcSIG, 1, 1, 2, 2);
    cuerpo->addLayout(botonesHistorial, 3, 2);
    cuerpo->addWidget(w->lblHlpHistorial, 4, 0, 1, 3);
    cuerpo->setColumnStretch(0, 1);
    cuerpo->setRowStretch(3, 1);
    mdlCuerpoPrincipal::ColocaHistorial(w, false);
}

}  // namespace

// ---------------------------------------------------------------- construction

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("frmMain");
    gInstancia = this;
    CreaControles();
    CreaMenus();
    CreaToolbar();
    ConectaOrdenes();
    ConectaHerramientas();
    ConectaRecintos();
    ConectaPlanos();
    ConectaTotales();
    ConectaResumen();
    ConectaNuevaParcela();
    ConectaMultiParcela();
    ConectaBusqueda();
    ConectaParcMedia();
    ConectaOperadores();
    ConectaFichasMuestreo();
    ConectaExpImp();
    ConectaFichaRes();
    ConectaRegistros();
    ConectaCuaderno();
    ConectaImpresos();
    ConectaGraficas();
    ConectaClima();
    ConectaImpDAFE();
    ConectaEnlaces();
    mdlMuestreos::FilaParcelaActual = [this]() -> Recordset* {
        return RecDParc.Abierto() && !RecDParc.Eof() ? &RecDParc : nullptr;
    };
}

frmMain::~frmMain()
{
    // The sheets' event filters call back into this window: it leaves the screen, and gives up
    // the focus, while its members still live (the base class would do it after they are gone).
    hide();
    RecDParc.Close();
    for (auto& r : RecFichas) r.Close();
    if (BDDatos.EstaAbierta()) BDDatos.Cerrar();
    if (gInstancia == this) {
        // a window opened after this one keeps its own registration
        gInstancia = nullptr;
        mdlMuestreos::FilaParcelaActual = nullptr;
    }
}

frmMain* frmMain::Instancia() { return gInstancia; }

void frmMain::CreaControles()
{
    central = new QWidget(this);
    central->setObjectName("central");
    setCentralWidget(central);

    // takes the focus away from a box: a point in the corner, out of every layout
    cmdDummy = ui::Nombrado<QPushButton>("cmdDummy");
    cmdDummy->setParent(central);
    cmdDummy->setFlat(true);
    cmdDummy->setFixedSize(1, 1);

    CreaSeleccion(this);

    // ---- tree, history list and side panels
    fraTree = ui::Nombrado<QFrame>("fraTree");
    chkVerArbol = ui::Nombrado<QCheckBox>("chkVerArbol", "Ver árbol parcelas por:");
    cmbModoArbol = ui::Nombrado<QComboBox>("cmbModoArbol");
    lblAnioTree = ui::Nombrado<QLabel>("lblAnioTree");
    trvParcelas = ui::Nombrado<QTreeWidget>("trvParcelas");
    trvParcelas->setHeaderHidden(true);
    {
        auto* cabecera = new QHBoxLayout;
        cabecera->addWidget(chkVerArbol);
        cabecera->addWidget(cmbModoArbol);
        cabecera->addWidget(lblAnioTree, 1);
        auto* capa = new QVBoxLayout(fraTree);
        capa->setContentsMargins(4, 2, 4, 2);
        capa->setSpacing(2);
        capa->addLayout(cabecera);
        capa->addWidget(trvParcelas, 1);
    }

    lvwHistParc = ui::Nombrado<QTreeWidget>("lvwHistParc");
    lvwHistParc->setRootIsDecorated(false);
    // at least its heading and four lines of history show
    lvwHistParc->setMinimumHeight(lvwHistParc->header()->sizeHint().height() +
                                  4 * (QFontMetrics(lvwHistParc->font()).height() + 4) + 2 * lvwHistParc->frameWidth());
    lblHlpHistorial = ui::Nombrado<QLabel>("lblHlpHistorial");
    // the small square buttons of the history list, as high as a line of text
    const int lado = QFontMetrics(font()).height() + 6;
    auto cuadrado = [lado](const QString& nombre, const QString& texto) {
        auto* b = ui::Nombrado<QPushButton>(nombre, texto);
        b->setFixedSize(lado, lado);
        return b;
    };
    cmdHist2Excel = {nullptr, cuadrado("cmdHist2Excel_1", "X")};
    cmdUpDwn = {nullptr, cuadrado("cmdUpDwn_1", "^")};
    cmdActHistorial = {nullptr, cuadrado("cmdActHistorial_1", "R")};
    auto* botonesHistorial = new QVBoxLayout;
    botonesHistorial->setSpacing(1);
    for (QPushButton* b : {cmdUpDwn[1], cmdHist2Excel[1], cmdActHistorial[1]}) botonesHistorial->addWidget(b);
    botonesHistorial->addStretch();
    fraDwn = ui::Nombrado<QFrame>("fraDwn");
    fraDwn->setFixedWidth(lado);
    fraTitUHC = ui::Nombrado<QFrame>("fraTitUHC");
    fraTitUHC->hide();
    fraRelParcSIG = ui::Nombrado<QFrame>("fraRelParcSIG");
    lvwRefParcSIG = new QTreeWidget(fraRelParcSIG);
    lvwRefParcSIG->setObjectName("lvwRefParcSIG");
    {
        QStringList cab;
        for (int i = 1; i <= 10; ++i) cab << QString();
        cab[7] = "Total Recinto (Ha)";
        cab[8] = "Cultivado en Recinto (Ha)";
        lvwRefParcSIG->setHeaderLabels(cab);
    }
    fraRelParcSIG->hide();

    // ---- data tabs and frames
    tbsDatos = ui::Nombrado<TabStripDatos>("tbsDatos");
    tbsDatos->Anade("Datos Parcela", "k1");
    tbsDatos->Anade("Datos Muestreos", "k3");
    tbsDatos->Anade("Aplicaciones", "k5");
    tbsDatos->Anade("Operaciones", "k2");
    tbsDatos->Anade("Análisis", "k4");
    tbsDatos->Anade("Otras", "P2");
    {
        const QSignalBlocker b(tbsDatos->barra);
        tbsDatos->barra->setCurrentIndex(0);
    }
    connect(tbsDatos, &TabStripDatos::Click, this, &frmMain::tbsDatos_Click);
    txtCampAzucar = ui::Nombrado<QLineEdit>("txtCampAzucar");
    txtCampAzucar->setReadOnly(true);
    txtCampAzucar->hide();

    const char* nombresFrame[6] = {"", "Datos Parcela", "Operaciones", "Muestreos", "Análisis", "Aplicaciones"};
    fraDatos.assign(6, nullptr);
    cmbFechas.assign(6, nullptr);
    cmdEditFecha.assign(6, nullptr);
    cmdNuevoMuest.assign(6, nullptr);
    cmdDelMuestr.assign(6, nullptr);
    auto* pila = ui::Nombrado<QStackedWidget>("pilaDatos");
    // the parcel sheet scrolls up and down when the window is low
    auto* desplaza = ui::Nombrado<ui::DesplazaVertical>("desplazaFicha");
    for (int i = 1; i <= 5; ++i) {
        auto* f = ui::Nombrado<QFrame>(QString("fraDatos_%1").arg(i));
        f->setAccessibleName(QString::fromUtf8(nombresFrame[i]));
        f->setAutoFillBackground(true);
        // the sheets' own controls are laid out inside their frames as designed
        f->setMinimumSize(Px(11775), Px(6645));
        f->installEventFilter(this);
        fraDatos[i] = f;
        if (i == 1) {
            desplaza->setWidget(f);
            pila->addWidget(desplaza);
        } else if (i == 4) {
            // the analyses sheet too, laid out again for each analysis type: a type with more
            // rows than the window has room for scrolls rather than grow the window off the screen
            auto* analisis = ui::Nombrado<ui::DesplazaVertical>("desplazaAnalisis");
            analisis->setWidget(f);
            pila->addWidget(analisis);
        } else {
            pila->addWidget(f);
        }
        if (i >= 2) {
            // record list and record buttons of the sheet; each sheet places them in its layout
            cmbFechas[i] = ui::Nombrado<QComboBox>(QString("cmbFechas_%1").arg(i));
            cmdNuevoMuest[i] = ui::Nombrado<QPushButton>(QString("cmdNuevoMuest_%1").arg(i), "Nuevo");
            cmdEditFecha[i] = ui::Nombrado<QPushButton>(QString("cmdEditFecha_%1").arg(i), "Editar");
            cmdDelMuestr[i] = ui::Nombrado<QPushButton>(QString("cmdDelMuestr_%1").arg(i), "Eliminar");
            cmbFechas[i]->setParent(f);
            for (auto* b : {cmdNuevoMuest[i], cmdEditFecha[i], cmdDelMuestr[i]}) {
                b->setParent(f);
                b->setEnabled(false);
            }
        }
    }
    pila->setCurrentWidget(desplaza);

    ConectaNavegador();
    cmdMultAplic = new QPushButton("Multicopia", fraDatos[5]);
    cmdMultAplic->setObjectName("cmdMultAplic");
    cmdMultAplic->setToolTip(QString::fromUtf8("Pegar la Aplicación seleccionada en un grupo de parcelas a elegir"));
    connect(cmdMultAplic, &QPushButton::clicked, this, [this] { cmdMultAplic_Click(); });
    cmbFechasA.assign(4, nullptr);
    cmbFechasA[3] = ui::Nombrado<QComboBox>("cmbFechasA_3");
    cmbFechasA[3]->setParent(fraDatos[3]);
    cmbFechasA[3]->hide();

    // frame 1: parcel sheet (the boxes of the data are created from the sheet definition)
    lblAviso = ui::Nombrado<QLabel>("lblAviso");
    lblHa = ui::Nombrado<QLabel>("lblHa", " Ha");
    cmdHLPCultivo = ui::Nombrado<QPushButton>("cmdHLPCultivo", "?");
    cmdHLPCultivo->setToolTip("Ayuda Plagas y Enfermedades");
    // the crop's picture, where the crop has one, is the face of its help button
    fraBoton = ui::Nombrado<QFrame>("fraBoton");
    ImgHLPCultivo = ui::Nombrado<QLabel>("ImgHLPCultivo");
    ImgHLPCultivo->setScaledContents(true);
    {
        auto* cara = new QVBoxLayout(fraBoton);
        cara->setContentsMargins(0, 0, 0, 0);
        cara->addWidget(ImgHLPCultivo);
    }
    fraBoton->hide();
    cmdGestOPI = ui::Nombrado<QPushButton>("cmdGestOPI", "O.P.I.");
    cmdGestOPI->setToolTip("Gestión de Operadores de P.I.");
    lblParcRefHlp = ui::Nombrado<QLabel>("lblParcRefHlp");
    cmdFichaRes = {nullptr, ui::Nombrado<QPushButton>("cmdFichaRes_1", "Ficha Resumen"),
                   ui::Nombrado<QPushButton>("cmdFichaRes_2", "Ficha VESO")};
    cmdFichaRes[1]->setParent(fraDatos[3]);
    cmdFichaRes[2]->setParent(fraDatos[3]);
    cmdFichaRes[1]->hide();
    cmdFichaRes[2]->hide();
    fraHlpPI = ui::Nombrado<QFrame>("fraHlpPI");

    // frame 2: operations (laid out with its data rows, see CreaControlesOpc)
    lblDscOpc = ui::Nombrado<QLabel>("lblDscOpc");
    lblVerRestricc = ui::Nombrado<QLabel>("lblVerRestricc");
    lblVerTProduc = ui::Nombrado<QLabel>("lblVerTProduc");
    lblIncidenciaOPC = ui::Nombrado<QLabel>("lblIncidenciaOPC");
    lblLinkHlp = ui::Nombrado<QLabel>("lblLinkHlp");
    lblLinkHlp->hide();
    lblLinkOCB = ui::Nombrado<QLabel>("lblLinkOCB");
    lblLinkOCB->hide();
    Label2 = ui::Nombrado<QLabel>("Label2", "Nº y Fecha Operación:");
    cmdTotalOpc = ui::Nombrado<QPushButton>("cmdTotalOpc", "Totales");
    optOpc = {nullptr};
    optOpcModo = {nullptr, ui::Nombrado<QRadioButton>("optOpcModo_1", "Por Fechas"),
                  ui::Nombrado<QRadioButton>("optOpcModo_2", "Por Operacion")};
    for (QWidget* w : std::initializer_list<QWidget*>{lblDscOpc, lblVerRestricc, lblVerTProduc, lblIncidenciaOPC,
                                                      lblLinkHlp, lblLinkOCB, Label2, cmdTotalOpc, optOpcModo[1],
                                                      optOpcModo[2]})
        w->setParent(fraDatos[2]);
    optOpcModo[1]->setChecked(true);
    CreaRejillaOpc();

    // frame 5: applications (the head data are laid out from their definition at load)
    // (CreaFichaAplic lays the sheet out once its head data are read)
    Label10 = new QLabel("Nº y Fecha Aplicación:", fraDatos[5]);
    Label10->setObjectName("Label10");
    lvwProductos = new QTreeWidget(fraDatos[5]);
    lvwProductos->setObjectName("lvwProductos");
    lvwProductos->setRootIsDecorated(false);
    lvwProductos->setHeaderLabels({"Producto", "dosis", "Materia activa y riqueza", "Objeto", "Justificación",
                                   "Casa comercial", "Nº Registro", "Plazo seguridad", "Empresa suministradora",
                                   "Observaciones"});
    ui::ColumnasConCabecera(lvwProductos);
    lblIncidenciaA = new QLabel(fraDatos[5]);
    lblIncidenciaA->setObjectName("lblIncidenciaA");
    {
        // the captions are as high as a row, so that the boxed captions of two rows touch
        // without covering each other
        auto* l = new QLabel(fraDatos[5]);
        l->setObjectName("lblEAplic_0");
        l->setFrameShape(QFrame::Box);
        l->setFrameShadow(QFrame::Plain);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, p.color(QPalette::Midlight));
        p.setColor(QPalette::WindowText, p.color(QPalette::Text));
        l->setPalette(p);
        l->hide();
        lblEAplic = {l};
        auto* t = new QLineEdit(fraDatos[5]);
        t->setObjectName("txtDAplic_0");
        t->setReadOnly(true);
        t->hide();
        txtDAplic = {t};
        auto* b = new QPushButton(fraDatos[5]);
        b->setObjectName("cmdAgendaAplic_0");
        b->setToolTip("Agenda");
        mdlRecursos::PonDibujo(b, "AGENDA", "A");
        b->setEnabled(false);
        b->hide();
        cmdAgendaAplic = {b};
        ImgTractor = new QLabel(fraDatos[5]);
        ImgTractor->setObjectName("ImgTractor");
        ImgTractor->hide();
        // the unit labels after the boxes of the treated surface, on a light grey ground
        auto unidad = [this](const QString& nombre, const QString& texto) {
            auto* u = new QLabel(texto, fraDatos[5]);
            u->setObjectName(nombre);
            u->setAutoFillBackground(true);
            QPalette pu = u->palette();
            pu.setColor(QPalette::Window, QColor(192, 192, 192));
            pu.setColor(QPalette::WindowText, QColor(0, 0, 0));
            u->setPalette(pu);
            return u;
        };
        lblHaAplic = unidad("lblHaAplic", " Ha");
        lblPorc = unidad("lblPorc", "  %");
    }

    // frame 3: samplings
    // (laid out with its rows, see CreaControlesMuestreo)
    chkParcAsoc = ui::Nombrado<QCheckBox>("chkParcAsoc", "Parcela Asociada");
    chkSoloConMuestr = ui::Nombrado<QCheckBox>("chkSoloConMuestr", "Ver sólo parc. muestreadas");
    // the note under the rows (the phenology key, the comment of the datum being typed) keeps two
    // lines' room whether it says something or not, so that locking, unlocking or another type
    // leave the sheet as high as it was
    lblFenol = ui::Nombrado<ui::NotaEnLineas>("lblFenol", 2);
    lblIncidencia = ui::Nombrado<ui::NotaEnLineas>("lblIncidencia", 1);
    for (QWidget* w : std::initializer_list<QWidget*>{chkParcAsoc, chkSoloConMuestr, lblFenol, lblIncidencia})
        w->setParent(fraDatos[3]);
    // (hidden while the sheet is locked, its room kept)
    {
        QSizePolicy p = lblFenol->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        lblFenol->setSizePolicy(p);
    }
    lblFenol->hide();

    // frame 4: analyses
    const char* fuentes[4] = {"Esta parcela", "Agua", "Suelo", "Foliar"};
    optParcAsocA.clear();
    for (int i = 0; i < 4; ++i) {
        // placed in the sheet's header row of the sources (see CreaCabeceraAnalisis)
        auto* o = ui::Nombrado<QRadioButton>(QString("optParcAsocA_%1").arg(i), QString::fromUtf8(fuentes[i]));
        o->setParent(fraDatos[4]);
        optParcAsocA.push_back(o);
    }
    optParcAsocA[0]->setChecked(true);
    // the value box's template and the residue-limit link, laid out with the sheet's rows (see
    // CreaCabeceraAnalisis)
    txtDAnalisisV = {ui::Nombrado<QLineEdit>("txtDAnalisisV_0")};
    txtDAnalisisV[0]->setParent(fraDatos[4]);
    txtDAnalisisV[0]->hide();
    txtDAnalisisB = {nullptr};
    txtDAnalisisT = {nullptr};
    lblLinkLMR = ui::Nombrado<QLabel>("lblLinkLMR", "Límites máximos de residuos");
    lblLinkLMR->setParent(fraDatos[4]);
    txtDOpc = {nullptr};
    txtDElabv = {nullptr};

    // parcel sheet: the models of its elements, its choice list and its pages
    CreaPlantillaFichaParcela();

    cmbModoArbol->addItems({"Provincias", "Explotaciones", "Técnicos"});

    connect(cmbProvincias, &QComboBox::activated, this, &frmMain::cmbProvincias_Click);
    connect(cmbTerminos, &QComboBox::activated, this, &frmMain::cmbTerminos_Click);
    connect(cmbAnios, &QComboBox::activated, this, &frmMain::cmbAnios_Click);
    connect(cmbParcelas, &QComboBox::activated, this, &frmMain::cmbParcelas_Click);
    fraParcela->setMouseTracking(true);
    fraParcela->installEventFilter(this);

    ConectaArbol();
    ConectaHistorial();
    CreaCuerpo(this, botonesHistorial, pila);
}

void frmMain::CreaMenus()
{
    auto* barra = menuBar();
    auto accion = [this](QMenu* m, const QString& nombre, const QString& texto, bool activa = false,
                         const QKeySequence& tecla = {}) {
        auto* a = m->addAction(texto);
        a->setObjectName(nombre);
        a->setEnabled(activa);
        if (!tecla.isEmpty()) a->setShortcut(tecla);
        return a;
    };
    auto directa = [this, barra](const QString& nombre, const QString& texto) {
        auto* a = barra->addAction(texto);
        a->setObjectName(nombre);
        a->setEnabled(false);
        return a;
    };

    mnuArchivo = barra->addMenu("&Archivo");
    mnuArchivo->setObjectName("mnuArchivo");
    mnuNuevaParcAnio = accion(mnuArchivo, "mnuNuevaParcAnio", "&Nueva Parcela-Campaña...", false, QKeySequence("Ctrl+N"));
    mnuDuplica = accion(mnuArchivo, "mnuDuplica", "&Duplicar Parcela-Campaña");
    mnuDelParcela = accion(mnuArchivo, "mnuDelParcela", "&Eliminar Parcela-Campaña");
    mnuArchivo->addSeparator();
    mnuRelParcSIG = accion(mnuArchivo, "mnuRelParcSIG", "Relación de recintos SIGPAC");
    mnuArchivo->addSeparator();
    mnuImpDAFE = accion(mnuArchivo, "mnuImpDAFE", "Importar datos DAFE-MOVIL");
    mnuArchivo->addSeparator();
    mnuImportar = accion(mnuArchivo, "mnuImportar", "I&mportar datos Ulvera", false, QKeySequence("Ctrl+M"));
    mnuExportar = {nullptr,
                   accion(mnuArchivo, "mnuExportar_1", "E&xportar datos Ulvera", false, QKeySequence("Ctrl+P")),
                   accion(mnuArchivo, "mnuExportar_2", "Exportar datos Especial VESO"),
                   accion(mnuArchivo, "mnuExportar_3", "Exportar datos Rorudiz")};
    mnuExportar[2]->setVisible(false);
    mnuExportar[3]->setVisible(false);
    mnuArchivo->addSeparator();
    mnuImpDatos = accion(mnuArchivo, "mnuImpDatos", "&Imprimir ficha...", false, QKeySequence("Ctrl+I"));
    mnuArchivo->addSeparator();
    mnuSalir = accion(mnuArchivo, "mnuSalir", "&Salir", true, QKeySequence("Ctrl+E"));

    mnuEdit = barra->addMenu("&Edición");
    mnuEdit->setObjectName("mnuEdit");
    mnuReCodifica = accion(mnuEdit, "mnuReCodifica", "&Modificar código-término parcela");
    mnuEdit->addSeparator();
    mnuFParcCP = {accion(mnuEdit, "mnuFParcCP_0", "&Copiar ficha Datos Parcela"),
                  accion(mnuEdit, "mnuFParcCP_1", "&Pegar ficha Datos Parcela")};
    for (size_t i = 0; i < mnuFParcCP.size() && i < cmdFParcCP.size(); ++i) {
        QAction* m = mnuFParcCP[i];
        QPushButton* c = cmdFParcCP[i];
        c->setEnabled(m->isEnabled());
        connect(m, &QAction::changed, c, [c, m] { c->setEnabled(m->isEnabled()); });
    }
    mnuEdit->addSeparator();
    mnuAbrirBD = accion(mnuEdit, "mnuAbrirBD", "&Desbloquear base datos", true);
    mnuCerrarBD = accion(mnuEdit, "mnuCerrarBD", "&Bloquear base datos", true);

    mnuBuscaParc = directa("mnuBuscaParc", "&Buscar parcela");
    mnuGraficas = directa("mnuGraficas", "&Gráficas");

    mnuInformes = barra->addMenu("&Informes");
    mnuInformes->setObjectName("mnuInformes");
    mnuResumenes = accion(mnuInformes, "mnuResumenes", "Informes &periódicos");
    mnuAcumuladoOpc = accion(mnuInformes, "mnuAcumuladoOpc", "&Totales por operaciones");
    mnuImprimir = {nullptr, accion(mnuInformes, "mnuImprimir_1", "Generar &fichas muestreos"),
                   accion(mnuInformes, "mnuImprimir_2", "Ficha resumen muestreos")};
    mnuInformes->addSeparator();
    mnuParcMedia = accion(mnuInformes, "mnuParcMedia", "Generar parcela  &media");
    mnusepI2 = mnuInformes->addSeparator();
    mnusepI2->setObjectName("mnusepI2");
    mnuBajaLuchaBio = accion(mnuInformes, "mnuBajaLuchaBio", "Baja lucha biológica");

    mnuMaquinaria = directa("mnuMaquinaria", "Maquinaria");
    mnuEditClima = directa("mnuEditClima", "Datos &clima");

    mnuHerr = barra->addMenu("&Herramientas");
    mnuHerr->setObjectName("mnuHerr");
    mnuInfoBD = accion(mnuHerr, "mnuInfoBD", "&Información base datos", true);
    mnuHerr->addSeparator();
    mnuActualiza = accion(mnuHerr, "mnuActualiza", "&Actualizar base datos");
    mnuActualiza->setVisible(false);
    mnuEditListas = accion(mnuHerr, "mnuEditListas", "&Modificar listas de datos", true);
    mnuClave2 = accion(mnuHerr, "mnuClave2", "Contraseña listas", true);
    mnuReponeFichaRes = accion(mnuHerr, "mnuReponeFichaRes", "Reponer Ficha resumen original");
    mnuReponeFichaRes->setVisible(false);
    mnuHerr->addSeparator();
    mnuDescBD = accion(mnuHerr, "mnuDescBD", "Establecer &descripción de la B. datos", true);
    mnuClave = accion(mnuHerr, "mnuClave", "Contraseña B. datos", true);
    mnuHerr->addSeparator();
    mnuCuaderno = accion(mnuHerr, "mnuCuaderno", "C&uadernos de explotación");
    mnuHerr->addSeparator();
    mnuAgenda = accion(mnuHerr, "mnuAgenda", "A&genda");
    mnuPlanos = accion(mnuHerr, "mnuPlanos", "&Planos");
    mnuHerr->addSeparator();
    mnuCalculadora = accion(mnuHerr, "mnuCalculadora", "&Calculadora", false, QKeySequence("F8"));
    mnuConvUI = accion(mnuHerr, "mnuConvUI", "Conversión unidades análisis");
    mnuHerr->addSeparator();
    mnuTools = accion(mnuHerr, "mnuTools", "Opcio&nes...");

    mnuAyuda = barra->addMenu("Ay&uda");
    mnuAyuda->setObjectName("mnuAyuda");
    mnuHelpNew = accion(mnuAyuda, "mnuHelpNew", "Novedades de esta versión", true);
    mnuNewCampaniaATRIA = accion(mnuAyuda, "mnuNewCampaniaATRIA", "Cómo abrir nueva campaña ATRIA", true);
    mnuNewCampaniaATRIA->setVisible(false);
    mnuHelp = accion(mnuAyuda, "mnuHelp", "Contenidos", true, QKeySequence("F1"));
    mnuAyuda->addSeparator();
    mnuVESO = accion(mnuAyuda, "mnuVESO", "Página VESO");
    mnuPlaEnf = accion(mnuAyuda, "mnuPlaEnf", "Plagas y enfermedades", false, QKeySequence("F2"));
    mnuPgUlvera = accion(mnuAyuda, "mnuPgUlvera", "Página descarga actualizaciones Ulvera");
    mnuAyuda->addSeparator();
    mnuOCB = accion(mnuAyuda, "mnuOCB", "Organismos de control biológico");
    mnuAyuda->addSeparator();
    mnuReglamentoPI = accion(mnuAyuda, "mnuReglamentoPI", "Reglamento Producción Integrada", false, QKeySequence("F3"));
    mnuAyuda->addSeparator();
    mnuMAPA = accion(mnuAyuda, "mnuMAPA", "Registro de productos Fitosanitarios (MAPA)");
    mnuAyuda->addSeparator();
    mnuPresent = accion(mnuAyuda, "mnuPresent", "Presentación", true);
    mnuPortada = accion(mnuAyuda, "mnuPortada", "Portada");
    mnuAbout = {nullptr, accion(mnuAyuda, "mnuAbout_1", "Sobre los autores..."),
                accion(mnuAyuda, "mnuAbout_2", "Colaboración en Ayuda del Cultivo..."),
                accion(mnuAyuda, "mnuAbout_3", "Agradecimientos...")};

    mnuExtras = barra->addMenu("Extras1");
    mnuExtras->setObjectName("mnuExtras");
    mnuExtras->menuAction()->setVisible(false);
    mnuImprOrden = mnuExtras->addMenu("Imprime orden");
    mnuImprOrden->setObjectName("mnuImprOrden");
    mnuIOrden = {nullptr, accion(mnuImprOrden, "mnuIOrden_1", "Orden de Tratamiento"),
                 accion(mnuImprOrden, "mnuIOrden_2", "Orden en blanco"),
                 accion(mnuImprOrden, "mnuIOrden_3", "Tratamiento realizado"),
                 accion(mnuImprOrden, "mnuIOrden_4", "Imprimir varias ordenes")};

    connect(mnuSalir, &QAction::triggered, this, [this] { mnuSalir_Click(); });
    ui::AtajosDeMenu(this);
    ui::CajasBloqueadasLegibles(this);
    connect(mnuAbrirBD, &QAction::triggered, this, [this] { mnuAbrirBD_Click(); });
    connect(mnuCerrarBD, &QAction::triggered, this, [this] { mnuCerrarBD_Click(); });
    connect(mnuNuevaParcAnio, &QAction::triggered, this, [this] { mnuNuevaParcAnio_Click(); });
    connect(mnuInfoBD, &QAction::triggered, this, [this] { mnuInfoBD_Click(); });
    connect(mnuEditListas, &QAction::triggered, this, [this] {
        // the sheet shown is saved first, as before the machinery register: what the editor
        // renames in the records is then read back into the sheets without losing what was typed
        const bool desbloquear = EstadoBD == 1;
        if (desbloquear && !mnuCerrarBD_Click()) return;
        const int renombres = mdlProductosRegistro::RenombresEnRegistros();
        mdlEditorListas::EditaListas(BDDatos, 1);
        if (mdlProductosRegistro::RenombresEnRegistros() != renombres) MuestraMaquinasGuardadas();
        if (desbloquear && EstadoBD != 1 && cmbParcelas->currentIndex() >= 0) mnuAbrirBD_Click();
    });
    connect(mnuClave, &QAction::triggered, this, [this] { mnuClave_Click(); });
    connect(mnuClave2, &QAction::triggered, this, [this] { mnuClave2_Click(); });
    connect(mnuDescBD, &QAction::triggered, this, [this] { mnuDescBD_Click(); });
    connect(mnuPortada, &QAction::triggered, this, [this] { mnuPortada_Click(); });
    connect(mnuTools, &QAction::triggered, this, [this] { mnuTools_Click(); });
    connect(mnuHelpNew, &QAction::triggered, this, [this] { mnuHelpNew_Click(); });
    connect(mnuNewCampaniaATRIA, &QAction::triggered, this, [this] { mnuNewCampaniaATRIA_Click(); });
    connect(mnuHelp, &QAction::triggered, this, [this] { mnuHelp_Click(); });
    connect(mnuPresent, &QAction::triggered, this, [this] { mnuPresent_Click(); });
    for (int i = 1; i <= 3; ++i)
        connect(mnuAbout[i], &QAction::triggered, this, [this, i] { mnuAbout_Click(i); });
    ActivaVentanasArranque();
}

void frmMain::CreaToolbar()
{
    tlbOpciones = ui::Nombrado<QToolBar>("tlbOpciones");
    // the toolbar across the window, above the body
    static_cast<QBoxLayout*>(central->layout())->insertWidget(0, tlbOpciones);
    tlbOpciones->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // tight spacing, so that every button and the marked-only box fit a window of usual width
    tlbOpciones->layout()->setSpacing(0);
    tlbOpciones->setContentsMargins(0, 0, 0, 0);
    struct Def { const char* clave; const char* tip; const char* texto; bool activo; };
    const Def botones[] = {
        {"NuevaParcAño", "Nueva Parcela-Año", "Nueva", false},
        {"SIGPAC", "Relación de parcelas y recintos", "SIGPAC", false},
        {"DuplicaParc", "Duplicar Parcela-Año", "Duplicar", false},
        {"FindParc", "Buscar parcela", "Buscar", false},
        {"DelParcela", "Eliminar Parcela-Año", "Eliminar", false},
        {"Imprimir", "Imprimir", "Imprimir", false},
        {"AbrirBD", "Abrir base datos", "Desbloquear", true},
        {"Graficas", "Gestión gráfica", "Gráficas", false},
        {"Resumenes", "Informes", "Informes", false},
        {"Clima", "Datos clima", "Clima", false},
        {"Cuadernos", "Cuadernos Explotación", "Cuadernos", false},
        {"Planos", "Planos", "Planos", false},
        {"Agenda", "Agenda", "Agenda", false},
        {"InfoBD", "Información Base Datos", "Info BD", true},
        {"Herramientas", "Herramientas", "Herramientas", true},
        {"BuscaPorParc", "Intercambio parcelas-años", "Parc./Años", true},
        {"Salir", "Salir del programa", "Salir", true},
    };
    int n = 0;
    for (const auto& d : botones) {
        const QString clave = QString::fromUtf8(d.clave);
        auto* a = tlbOpciones->addAction(QString::fromUtf8(d.texto));
        a->setObjectName("tlb_" + clave);
        a->setData(clave);
        a->setToolTip(QString::fromUtf8(d.tip));
        a->setEnabled(d.activo);
        botones_.insert(clave, a);
        imagenes_.insert(clave, ++n);
        connect(a, &QAction::triggered, this, [this, clave] { tlbOpciones_ButtonClick(clave); });
        if (clave == "Imprimir" || clave == "Agenda" || clave == "BuscaPorParc") tlbOpciones->addSeparator();
    }
    botones_["AbrirBD"]->setCheckable(true);
    imagenes_["AbrirBD"] = 7;
    chkSoloMarca = new QCheckBox("Sólo marcadas", tlbOpciones);
    chkSoloMarca->setObjectName("chkSoloMarca");
    tlbOpciones->addWidget(chkSoloMarca);
    connect(chkSoloMarca, &QCheckBox::clicked, this, &frmMain::chkSoloMarca_Click);
    // in a narrow window the keys that do not fit are in the menu of "››"
    ui::DesbordeEnMenu(tlbOpciones);
    tlbOpciones->installEventFilter(this);
    BarraEntera(tlbOpciones);
}

void frmMain::resizeEvent(QResizeEvent* e) { QMainWindow::resizeEvent(e); }

QAction* frmMain::BotonToolbar(const QString& clave) const { return botones_.value(clave, nullptr); }
int frmMain::ImagenBoton(const QString& clave) const { return imagenes_.value(clave, 0); }

void frmMain::PonBotonAbrirBD(bool abierto)
{
    QAction* a = botones_.value("AbrirBD");
    if (!a) return;
    a->setChecked(abierto);
    imagenes_["AbrirBD"] = abierto ? 6 : 7;
    a->setToolTip(abierto ? "Cerrar Base Datos" : "Abrir Base Datos");
    a->setText(abierto ? "Bloquear" : "Desbloquear");
}

// ---------------------------------------------------------------- hint line

void frmMain::MuestraAviso(const QString& texto)
{
    if (texto == "DEF") {
        QPalette p = lblAviso->palette();
        p.setColor(QPalette::WindowText, lblProvincia->palette().color(QPalette::WindowText));
        lblAviso->setPalette(p);
        lblAviso->setText("Para eliminar un dato, seleccionelo con el cursor y pulse <Supr>");
    } else if (texto == "NoORDEN") {
        QPalette p = lblAviso->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        lblAviso->setPalette(p);
        lblAviso->setText("Seleccione la orden de tratamiento que corresponde a la aplicación foliar ");
    }
}

// ---------------------------------------------------------------- crop preparation

void frmMain::PreparaVentanaCultivo()
{
    // crop working values
    if (gCultivo == "Dehesa") {
        gModoATRIA = "ATRIA";
        gTiposAsesor = {QString(), QStringLiteral("SERVICIO TÉCNICO EXTERNO"), QStringLiteral("SERVICIO TÉCNICO PROPIO")};
    } else {
        gModoATRIA = "Operador";
        gTiposAsesor = {QStringLiteral("Propio Operador cualificado"), QStringLiteral("Consultoría o Empresa Externa"),
                        QStringLiteral("Personal Contratado")};
    }
    gUnidadSup = (gCultivo == "FlorCortada" || gCultivo == "Horticolas") ? QStringLiteral("m²") : QStringLiteral("Ha");

    // fixed layout
    lblDscOpc->clear();
    lblAnios->setText(gTxtCampaniaCorto);
    mnusepI2->setVisible(false);
    mnuBajaLuchaBio->setVisible(false);
    for (int i = 1; i <= tbsDatos->NumTabs() - 1 && i < int(fraDatos.size()); ++i) {
        QPalette p = fraDatos[i]->palette();
        p.setColor(QPalette::Window, fraParcela->palette().color(QPalette::Window));
        fraDatos[i]->setPalette(p);
    }

    // from here on a failure of one statement does not stop the others
    const QString hlp = BuscaRecurso(gCultivo);
    if (!hlp.isEmpty()) cmdHLPCultivo->setIcon(QIcon(hlp));
    mnuActualiza->setVisible(false);
    if (gCultivo == "FlorCortada" || gCultivo == "Horticolas") {
        lblHa->setText(gUnidadSup + " ");
        lblHaAplic->setText(gUnidadSup + " ");
    }
    // laid over the parcel caption: hidden until the associated parcel is asked for
    RotulosParcelaAsociada(*this, false);
    {
        QPalette p = FraParcAgr->palette();
        p.setColor(QPalette::Window, fraParcela->palette().color(QPalette::Window));
        FraParcAgr->setPalette(p);
    }
    for (QWidget* w : {static_cast<QWidget*>(lblZV), static_cast<QWidget*>(lblLinkPasoc)})
        w->setCursor(Qt::PointingHandCursor);
    chkParcAsoc->setVisible(!gDatoParcAsociada.isEmpty());
    mnuImprimir[1]->setVisible(gNumCultivo < 4);
    fraBoton->hide();
    cmdHLPCultivo->show();
    cmbCiclo->hide();
    lblSpp->hide();
    const int n = gNumCultivo;
    if (n == 0 || n == 2 || (n >= 4 && n <= 9) || n == 11) {
        if (!hlp.isEmpty()) ImgHLPCultivo->setPixmap(QPixmap(hlp));
        fraBoton->show();
    } else if (n == 10) {
        fraBoton->show();
        cmdHLPCultivo->hide();
        cmbCiclo->show();
        lblSpp->show();
        auto* cab = lvwRefParcSIG->headerItem();
        cab->setText(7, "Total Recinto (m²)");
        cab->setText(8, "Cultivado en Recinto (m²)");
        mnusepI2->setVisible(true);
        mnuBajaLuchaBio->setVisible(true);
    }
    ImgHLPCultivo->setToolTip(cmdHLPCultivo->toolTip());
    lblLinkOCB->setCursor(Qt::PointingHandCursor);
    lblLinkLMR->setCursor(Qt::PointingHandCursor);
    lblLinkOCB->setText(mnuOCB->text());
    MuestraAviso("DEF");
    lblSpp->clear();
    if (gCultivo == "Dehesa") {
        mnuPlaEnf->setVisible(false);
        mnuReglamentoPI->setText("Manual seguimiento fitosanitario dehesa");
    } else {
        mnuPlaEnf->setVisible(true);
        mnuReglamentoPI->setText("Reglamento Producción Integrada");
    }
    QAction* info = botones_.value("InfoBD");
    if (gModoATRIA == "ATRIA") {
        imagenes_["InfoBD"] = 19;
        mnuImpDAFE->setText("Importar datos Solicitud ATRIA");
        cmdGestOPI->setText("Atria");
        cmdGestOPI->setToolTip("Gestion Atria");
        // the key opens the ATRIA groups' window: it is named as the button that opens it too
        if (info) {
            info->setText(cmdGestOPI->text());
            info->setToolTip(cmdGestOPI->toolTip());
        }
        lblParcRefHlp->hide();
        mnuNewCampaniaATRIA->setVisible(true);
    } else {
        mnuNewCampaniaATRIA->setVisible(false);
    }
    BarraEntera(tlbOpciones);
}

void frmMain::PreparaCultivo()
{
    if (gCultivo == "Remolacha") {
        txtCampAzucar->show();
        mnuReponeFichaRes->setVisible(true);
    }
    if (gCultivo == "TomateI" && QFile::exists(mdlConfig::CarpetaPrograma() + "/URorudiz.mdb"))
        mnuExportar[3]->setVisible(true);
    if (gNumCultivo > 11) cmdHLPCultivo->hide();
    // a missing crop row leaves the designed captions and the previous values
    SinErrorBD([&] {
        Recordset rs = gBDAux().AbreStatic("SELECT * FROM 0_CULTIVO");
        if (!rs.Eof()) {
            rs.MoveLast();
            auto leeTexto = [&rs](const QString& campo, QLabel* destino) {
                SinErrorBD([&] {
                    const QVariant v = rs.Valor(campo);
                    if (!v.isNull()) destino->setText(v.toString());
                });
            };
            leeTexto("lblVerRestricc", lblVerRestricc);
            leeTexto("lblVerTProduc", lblVerTProduc);
            SinErrorBD([&] { gTablaMA = rs.Valor("TablaMA").toString(); });
            SinErrorBD([&] { gNumEstadosF = rs.Valor("NoUltLetraF").toInt(); });
        }
    });
    // card layouts: the first table that does not open skips the rest
    SinErrorBD([&] {
        gBDAux().AbreStatic("SELECT * FROM X_FICHA_RES ").Close();
        cmdFichaRes[1]->show();
        if (gCultivo == "Remolacha" || gCultivo == "Arroz" || gCultivo == "Fresa" || gCultivo == "Trigo")
            mnuExportar[2]->setVisible(true);
        gBDAux().AbreStatic("SELECT * FROM X_FICHA_VESO ").Close();
        cmdFichaRes[2]->show();
        mnuExportar[2]->setVisible(true);
    });
    if (gCultivo == "Vid" || gCultivo == "Horticolas" || gCultivo == "Dehesa") mnuExportar[2]->setVisible(true);
}

void frmMain::PonTitulo()
{
    QString t = " Ulvera 2011 v. " + gVersionPrograma;
    if (gCultivo != "Remolacha")
        t += ": Menú Principal, Ficheros.";
    else
        t += gFechaIniCamp == "01/01" ? " Remolacha Primavera" : " Remolacha Otoño";
    if (!gDescripcionBD.isEmpty()) t += "  Base Datos: " + gDescripcionBD;
    setWindowTitle(t);
}

void frmMain::PonMenusClave(int tipo, const QString& clave)
{
    const QString prefijo = clave.isEmpty() ? "Establecer contraseña para " : "Eliminar contraseña para ";
    if (tipo == 1)
        mnuClave->setText(prefijo + "la B. datos");
    else if (tipo == 2)
        mnuClave2->setText(prefijo + "modificar listas");
}

// ---------------------------------------------------------------- toolbar and tabs

void frmMain::tlbOpciones_ButtonClick(const QString& clave)
{
    OcultaListas();
    tlbOpciones->setEnabled(false);
    if (clave == "AbrirBD") {
        if (EstadoBD == -1)
            mnuAbrirBD_Click();
        else
            mnuCerrarBD_Click();
        PonBotonAbrirBD(EstadoBD == 1);
    } else if (clave == "InfoBD") {
        if (gModoATRIA != "ATRIA")
            mnuInfoBD_Click();
        else
            cmdGestOPI_Click();
    } else if (clave == "Herramientas") {
        mnuHerr->popup(QCursor::pos());
    } else if (clave == "BuscaPorParc") {
        CambiaOrdenSeleccion();
    } else if (clave == "SIGPAC") {
        mnuRelParcSIG_Click();
    } else if (clave == "NuevaParcAño") {
        mnuNuevaParcAnio_Click();
    } else if (clave == "DuplicaParc") {
        mnuDuplica_Click();
    } else if (clave == "DelParcela") {
        mnuDelParcela_Click();
    } else if (clave == "FindParc") {
        mnuBuscaParc_Click();
    } else if (clave == "Imprimir") {
        mnuImpDatos_Click();
    } else if (clave == "Planos") {
        mnuPlanos_Click();
    } else if (clave == "Resumenes") {
        mnuResumenes_Click();
    } else if (clave == "Salir") {
        mnuSalir_Click();
        if (cerrado_) return;   // the toolbar stays disabled while the window closes
        // the user chose to stay (the sheet could not be saved): the window goes on as it was
    }
    tlbOpciones->setEnabled(true);
}

void frmMain::tbsDatos_Click()
{
    if (cmbParcelas->count() == 0) {
        // no parcel listed: the tabs do nothing (the strip goes back to the frame shown)
        const QSignalBlocker b(tbsDatos->barra);
        tbsDatos->barra->setCurrentIndex(TabActual > 0 ? TabActual - 1 : 0);
        return;
    }
    OcultaListas();
    const int indice = tbsDatos->Seleccionado();
    const QString clave = tbsDatos->Clave(indice);
    int nueva = clave.right(1).toInt();
    if (indice == TabActual) return;
    // the sheet shown is saved first; when it cannot be, it stays on screen with what was typed
    bool bloqueada = false;
    if (EstadoBD == 1) {
        if (!mnuCerrarBD_Click()) {
            const QSignalBlocker b(tbsDatos->barra);
            tbsDatos->barra->setCurrentIndex(TabActual > 0 ? TabActual - 1 : 0);
            return;
        }
        bloqueada = true;
    }
    // the sheet of the tab is of the parcel shown: one another user deleted is replaced first
    if (!CompruebaParcelaMostrada() && cmbParcelas->count() == 0) {
        const QSignalBlocker b(tbsDatos->barra);
        tbsDatos->barra->setCurrentIndex(TabActual > 0 ? TabActual - 1 : 0);
        return;
    }
    TabActual = indice;
    const int n = int(optOpc.size());
    if (indice == 4) {
        for (int i = 1; i < n; ++i)
            if (optOpc[i]) optOpc[i]->setVisible(i <= n - 4);
        cmdTotalOpc->show();
        Label2->setText("Nº y Fecha Operación:");
    } else if (indice == 6) {
        for (int i = 1; i < n; ++i)
            if (optOpc[i]) optOpc[i]->setVisible(i >= n - 3);
        cmdTotalOpc->hide();
        Label2->setText("Nº y Fecha:");
    }
    RotulosParcelaAsociada(*this, false);
    if (nueva == 3 && chkParcAsoc->isChecked()) chkParcAsoc->setChecked(false);
    if (nueva == 4 && !optParcAsocA[0]->isChecked()) optParcAsocA[0]->setChecked(true);
    RefrescaFicha(nueva);
    QApplication::processEvents();
    mdlCuerpoPrincipal::MuestraFicha(this, nueva);
    FichaActual = nueva;
    cmdDummy->setFocus();
    if (bloqueada) mnuAbrirBD_Click();
    if (optOpcModo[2]->isChecked()) {
        if (indice == 4 && n > 1) optOpc[1]->setChecked(true);
        if (indice == 6 && n - 3 >= 1 && n - 3 < n) optOpc[n - 3]->setChecked(true);
    }
}

void frmMain::chkSoloMarca_Click()
{
    const bool marcada = chkSoloMarca->isChecked();
    const bool cambiado = CambiaFiltroParcelas([this, marcada] {
        SoloMarcadas = marcada;
        const QColor verde = ui::ColorQt(0xFF00);
        if (chkSoloConMuestr->isChecked() && chkSoloConMuestr->palette().color(QPalette::Window) == verde &&
            !SoloMarcadas) {
            chkSoloConMuestr->setChecked(false);
            RestauraMarcas();
        }
        cmbModoArbol_Click();
    });
    if (!cambiado) {
        const QSignalBlocker bloqueo(chkSoloMarca);
        chkSoloMarca->setChecked(!marcada);
    }
    cmdDummy->setFocus();
}

void frmMain::FraDatos_Click(int)
{
    OcultaListas();
    if (EstadoBD == -1)
        mnuAbrirBD_Click();
    else
        mnuCerrarBD_Click();
}

bool frmMain::event(QEvent* e)
{
    // An activation that arrives while the window closes (the menu that asked for the close
    // hands the focus back) must not unload the start window the close has just shown.
    if (e->type() == QEvent::WindowActivate && !cargando_ && !CargaFallida && !cerrado_) Form_Activate();
    return QMainWindow::event(e);
}

bool frmMain::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        const auto* me = static_cast<QMouseEvent*>(e);
        for (int i = 1; i < int(fraDatos.size()); ++i)
            if (o == fraDatos[i] && !fraDatos[i]->childAt(me->position().toPoint())) {
                FraDatos_Click(i);
                return true;
            }
    } else if (e->type() == QEvent::MouseMove && (o == fraParcela || o == tlbOpciones)) {
        OcultaListas();
    }
    return QMainWindow::eventFilter(o, e);
}
