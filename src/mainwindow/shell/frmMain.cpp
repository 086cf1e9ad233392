// The main window: construction of its controls, menus and toolbar, the layout that follows
// the window's size, the data tabs, and the preparation of the window for the crop chosen.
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
#include "core/ui/Controles.h"
#include "core/ui/Desborde.h"
#include "lists/frmOpenList.h"
#include "startup/mdlRecursos.h"
#include "core/SinError.h"

using namespace mdlVariables;

namespace {
using ui::kTwipsPorPixel;
using ui::Px;
frmMain* gInstancia = nullptr;

// Height of the tab strip's tabs, in twips: the data sheets start below them.
int AltoPestanias(const TabStripDatos* t) { return t->barra->sizeHint().height() * kTwipsPorPixel; }

// Height of the history list when the window opens, in twips (a heading and five lines).
constexpr int kAltoHistorial = 1500;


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
    barra = new QTabBar(this);
    barra->setObjectName("tbsDatos_tabs");
    barra->setExpanding(false);
    barra->move(0, 0);
    auto* fondo = new QFrame(this);
    fondo->setFrameShape(QFrame::StyledPanel);
    fondo->lower();
    // the strip shows its tabs only: the sheets lie below it, each in its own place
    fondo->hide();
    connect(barra, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i >= 0 && i != barra->currentIndex()) {
            const QSignalBlocker b(barra);
            barra->setCurrentIndex(i);
        }
        emit Click();
    });
    fondo_ = fondo;
}

void TabStripDatos::resizeEvent(QResizeEvent*)
{
    barra->resize(width(), barra->sizeHint().height());
    fondo_->setGeometry(0, barra->height() - 2, width(), height() - barra->height() + 2);
}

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

QRect frmMain::Geometria(const QWidget* w) const
{
    if (!w) return {};
    auto it = geom_.constFind(w);
    if (it != geom_.constEnd()) return *it;
    const QRect g = w->geometry();
    return QRect(g.x() * kTwipsPorPixel, g.y() * kTwipsPorPixel, g.width() * kTwipsPorPixel,
                 g.height() * kTwipsPorPixel);
}

void frmMain::PonGeometria(QWidget* w, int izq, int arriba, int ancho, int alto)
{
    if (!w) return;
    geom_[w] = QRect(izq, arriba, ancho, alto);
    ui::PonGeometria(w, izq, arriba, ancho, alto);
    if (w == tbsDatos) {
        // the strip keeps its designed place (the sheets are laid out from it) but covers no
        // more than its tabs, so that it lies under no sheet and under no box beside the tabs
        const QSize pestanias = tbsDatos->barra->sizeHint();
        tbsDatos->resize(std::min(tbsDatos->width(), pestanias.width()), pestanias.height());
    }
}

void frmMain::AjustaAnchoEtiqueta(QLabel* e)
{
    if (!e) return;
    ui::AjustaAncho(e);
    const QRect r = Geometria(e);
    const QRect g = e->geometry();
    if (g.width() * kTwipsPorPixel > r.width())
        geom_[e] = QRect(g.x() * kTwipsPorPixel, r.y(), g.width() * kTwipsPorPixel, r.height());
}

QLabel* frmMain::Etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int l, int t, int w, int h)
{
    auto* e = ui::Etiqueta(padre, nombre, texto, l, t, w, h);
    geom_[e] = QRect(l, t, w, h);
    return e;
}

QPushButton* frmMain::Boton(QWidget* padre, const QString& nombre, const QString& texto, int l, int t, int w, int h)
{
    auto* b = ui::Boton(padre, nombre, texto, l, t, w, h);
    geom_[b] = QRect(l, t, w, h);
    return b;
}

void frmMain::CreaControles()
{
    central = new QWidget(this);
    central->setObjectName("central");
    setCentralWidget(central);
    // the window opens showing the whole body: tree, parcel sheet and history list (the size
    // and place it had when last closed are brought back once it is built, see Mostrar)
    resize(1280, Px(10000));

    cmdDummy = Boton(central, "cmdDummy", QString(), 0, 0, 15, 15);
    cmdDummy->setFlat(true);
    cmdDummy->setFixedSize(1, 1);

    // ---- selection frame
    fraParcela = new QGroupBox(central);
    fraParcela->setObjectName("fraParcela");
    PonGeometria(fraParcela, 75, 435, 11820, 900);
    lblProvincia = Etiqueta(fraParcela, "lblProvincia", "Provincia: ", 240, 270, 750, 195);
    cmbProvincias = new QComboBox(fraParcela);
    cmbProvincias->setObjectName("cmbProvincias");
    PonGeometria(cmbProvincias, 1020, 180, 1935, 315);
    lblTermino = Etiqueta(fraParcela, "lblTermino", "Municipio: ", 240, 630, 765, 195);
    // both captions end against their combos and widen to their left when the font needs it
    for (QLabel* e : {lblProvincia, lblTermino}) {
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        AjustaAnchoEtiqueta(e);
    }
    cmbTerminos = new QComboBox(fraParcela);
    cmbTerminos->setObjectName("cmbTerminos");
    PonGeometria(cmbTerminos, 1020, 540, 3030, 315);
    // the vulnerable-zone caption stands on the frame's top edge, clear of the combos below it
    lblZV = Etiqueta(fraParcela, "lblZV", QString(), 15, 0, 135, 180);
    {
        QFont f = lblZV->font();
        f.setPixelSize(10);
        lblZV->setFont(f);
    }
    cmbAnios = new QComboBox(fraParcela);
    cmbAnios->setObjectName("cmbAnios");
    {
        // the campaign combo shows a whole "2024-25" with its arrow: when the font needs more
        // than the designed width, it grows to its left, into the space after the municipalities
        QStyleOptionComboBox o;
        o.initFrom(cmbAnios);
        const QFontMetrics fm = cmbAnios->fontMetrics();
        const QSize s = cmbAnios->style()->sizeFromContents(
            QStyle::CT_ComboBox, &o, QSize(fm.horizontalAdvance(QStringLiteral("0000-00")), fm.height()), cmbAnios);
        const int ancho = std::min(std::max(1095, (s.width() + 2) * kTwipsPorPixel), 1095 + 300);
        const int izq = 4395 + 1095 - ancho;
        lblAnios = Etiqueta(fraParcela, "lblAnios", QString(), izq, 195, 1095, 195);
        PonGeometria(cmbAnios, izq, 420, ancho, 315);
    }
    FraParcAgr = new QFrame(fraParcela);
    FraParcAgr->setObjectName("FraParcAgr");
    PonGeometria(FraParcAgr, 5775, 180, 5730, 630);
    lblParcelas = Etiqueta(FraParcAgr, "lblParcelas", "Parc. Agrícola:", 0, 15, 1065, 195);
    lblParcelaAso = Etiqueta(FraParcAgr, "lblParcelaAso", QString(), 1140, 15, 1200, 195);
    lblLinkPasoc = Etiqueta(FraParcAgr, "lblLinkPasoc", "Parc. asociada:", 2580, 30, 1110, 195);
    // the associated-parcel labels show only while the samplings sheet shows the associated parcel
    lblParcelaAso->hide();
    lblLinkPasoc->hide();
    cmbParcelas = new QComboBox(FraParcAgr);
    cmbParcelas->setObjectName("cmbParcelas");
    PonGeometria(cmbParcelas, 0, 240, 4575, 315);
    cmbCiclo = new QComboBox(FraParcAgr);
    cmbCiclo->setObjectName("cmbCiclo");
    cmbCiclo->addItems({" Todos", "Ciclo 1", "Ciclo 2", "Ciclo 3"});
    cmbCiclo->setToolTip("Seleccionar ciclo");
    PonGeometria(cmbCiclo, 4620, 240, 1110, 315);
    cmbCiclo->hide();
    lblIdentificacion = Etiqueta(FraParcAgr, "lblIdentificacion", QString(), 4005, 450, 75, 195);
    lblSpp = Etiqueta(FraParcAgr, "lblSpp", QString(), 4605, 0, 1095, 225);
    lblSpp->hide();
    cmdHistParc = Boton(fraParcela, "cmdHistParc", "<", 11505, 435, 255, 285);
    cmdHistParc->setEnabled(false);
    cmdHistParc->setToolTip("Volver a la parcela anterior");
    connect(cmdHistParc, &QPushButton::clicked, this, &frmMain::cmdHistParc_Click);

    txtCampAzucar = new QLineEdit(central);
    txtCampAzucar->setObjectName("txtCampAzucar");
    txtCampAzucar->setReadOnly(true);
    PonGeometria(txtCampAzucar, 10125, 1395, 1725, 225);
    txtCampAzucar->hide();

    // ---- tree, history list and side panels
    fraTree = new QFrame(central);
    fraTree->setObjectName("fraTree");
    PonGeometria(fraTree, 240, 1410, 3480, 10050);
    chkVerArbol = new QCheckBox("Ver árbol", fraTree);
    chkVerArbol->setObjectName("chkVerArbol");
    PonGeometria(chkVerArbol, 60, 60, 1200, 255);
    cmbModoArbol = new QComboBox(fraTree);
    cmbModoArbol->setObjectName("cmbModoArbol");
    PonGeometria(cmbModoArbol, 1320, 30, 1500, 315);
    lblAnioTree = Etiqueta(fraTree, "lblAnioTree", QString(), 2880, 60, 780, 255);
    trvParcelas = new QTreeWidget(fraTree);
    trvParcelas->setObjectName("trvParcelas");
    trvParcelas->setHeaderHidden(true);
    PonGeometria(trvParcelas, 60, 390, 3315, 9600);

    lvwHistParc = new QTreeWidget(central);
    lvwHistParc->setObjectName("lvwHistParc");
    lvwHistParc->setRootIsDecorated(false);
    PonGeometria(lvwHistParc, 4125, 9555, 4575, 1695);
    lblHlpHistorial = Etiqueta(central, "lblHlpHistorial", QString(), 0, 11040, 3000, 195);
    cmdHist2Excel = {nullptr, Boton(central, "cmdHist2Excel_1", "X", 8700, 9555, 285, 285)};
    cmdUpDwn = {nullptr, Boton(central, "cmdUpDwn_1", "^", 8700, 9855, 285, 285)};
    cmdActHistorial = {nullptr, Boton(central, "cmdActHistorial_1", "R", 8700, 10155, 285, 285)};
    fraDwn = new QFrame(central);
    fraDwn->setObjectName("fraDwn");
    PonGeometria(fraDwn, 0, 6975, 285, 1095);
    fraTitUHC = new QFrame(central);
    fraTitUHC->setObjectName("fraTitUHC");
    PonGeometria(fraTitUHC, 13605, 645, 11745, 930);
    fraTitUHC->hide();
    fraRelParcSIG = new QFrame(central);
    fraRelParcSIG->setObjectName("fraRelParcSIG");
    PonGeometria(fraRelParcSIG, 10830, 2595, 11760, 6945);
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
    tbsDatos = new TabStripDatos(central);
    tbsDatos->setObjectName("tbsDatos");
    PonGeometria(tbsDatos, 3840, 1515, 11835, 7005);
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

    const char* nombresFrame[6] = {"", "Datos Parcela", "Operaciones", "Muestreos", "Análisis", "Aplicaciones"};
    fraDatos.assign(6, nullptr);
    cmbFechas.assign(6, nullptr);
    cmdEditFecha.assign(6, nullptr);
    cmdNuevoMuest.assign(6, nullptr);
    cmdDelMuestr.assign(6, nullptr);
    for (int i = 1; i <= 5; ++i) {
        auto* f = new QFrame(central);
        f->setObjectName(QString("fraDatos_%1").arg(i));
        f->setAccessibleName(QString::fromUtf8(nombresFrame[i]));
        f->setAutoFillBackground(true);
        PonGeometria(f, 3870, 1845, 11775, 6645);
        f->installEventFilter(this);
        f->setVisible(i == 1);
        fraDatos[i] = f;
        if (i >= 2) {
            // record list and record buttons of the sheet; the sheet itself is laid out by it
            auto* c = new QComboBox(f);
            c->setObjectName(QString("cmbFechas_%1").arg(i));
            PonGeometria(c, 120, 300, 3600, 315);
            cmbFechas[i] = c;
            cmdNuevoMuest[i] = Boton(f, QString("cmdNuevoMuest_%1").arg(i), "Nuevo", 3840, 300, 900, 315);
            cmdEditFecha[i] = Boton(f, QString("cmdEditFecha_%1").arg(i), "Editar", 4800, 300, 900, 315);
            cmdDelMuestr[i] = Boton(f, QString("cmdDelMuestr_%1").arg(i), "Eliminar", 5760, 300, 900, 315);
            for (auto* b : {cmdNuevoMuest[i], cmdEditFecha[i], cmdDelMuestr[i]}) b->setEnabled(false);
        }
    }
    ConectaNavegador();
    cmdMultAplic = Boton(fraDatos[5], "cmdMultAplic", "Multicopia", 6690, 330, 900, 255);
    cmdMultAplic->setToolTip(QString::fromUtf8("Pegar la Aplicación seleccionada en un grupo de parcelas a elegir"));
    connect(cmdMultAplic, &QPushButton::clicked, this, [this] { cmdMultAplic_Click(); });
    cmbFechasA.assign(4, nullptr);
    cmbFechasA[3] = new QComboBox(fraDatos[3]);
    cmbFechasA[3]->setObjectName("cmbFechasA_3");
    PonGeometria(cmbFechasA[3], 6840, 600, 3600, 315);
    cmbFechasA[3]->hide();

    // frame 1: parcel sheet (the boxes of the data are created from the sheet definition)
    lblAviso = Etiqueta(fraDatos[1], "lblAviso", QString(), 120, 6300, 9000, 225);
    lblHa = Etiqueta(fraDatos[1], "lblHa", " Ha", 10800, 6300, 600, 225);
    cmdHLPCultivo = Boton(fraDatos[1], "cmdHLPCultivo", "?", 11160, 60, 495, 435);
    cmdHLPCultivo->setToolTip("Ayuda del cultivo");
    fraBoton = new QFrame(fraDatos[1]);
    fraBoton->setObjectName("fraBoton");
    PonGeometria(fraBoton, 11160, 60, 495, 435);
    ImgHLPCultivo = new QLabel(fraBoton);
    ImgHLPCultivo->setObjectName("ImgHLPCultivo");
    ImgHLPCultivo->setGeometry(0, 0, Px(495), Px(435));
    fraBoton->hide();
    cmdGestOPI = Boton(fraDatos[1], "cmdGestOPI", "O.P.I.", 10200, 60, 855, 315);
    cmdGestOPI->setToolTip("Gestión O.P.I.");
    lblParcRefHlp = Etiqueta(fraDatos[1], "lblParcRefHlp", QString(), 120, 6060, 4000, 195);
    cmdFichaRes = {nullptr, Boton(fraDatos[3], "cmdFichaRes_1", "Ficha Resumen", 9600, 300, 1000, 315),
                   Boton(fraDatos[3], "cmdFichaRes_2", "Ficha VESO", 10620, 300, 1000, 315)};
    cmdFichaRes[1]->hide();
    cmdFichaRes[2]->hide();
    fraHlpPI = new QFrame(fraDatos[1]);
    fraHlpPI->setObjectName("fraHlpPI");
    PonGeometria(fraHlpPI, 11430, 600, 300, 300);

    // frame 2: operations
    lblDscOpc = Etiqueta(fraDatos[2], "lblDscOpc", QString(), 120, 720, 6000, 225);
    lblVerRestricc = Etiqueta(fraDatos[2], "lblVerRestricc", QString(), 120, 6300, 5000, 195);
    lblVerTProduc = Etiqueta(fraDatos[2], "lblVerTProduc", QString(), 5400, 6300, 5000, 195);
    // the incidences end where the browsing buttons of the caption row start
    lblIncidenciaOPC = Etiqueta(fraDatos[2], "lblIncidenciaOPC", QString(), 6840, 60, 1755, 195);
    lblLinkHlp = Etiqueta(fraDatos[2], "lblLinkHlp", QString(), 120, 6060, 6000, 195);
    lblLinkHlp->hide();
    lblLinkOCB = Etiqueta(fraDatos[2], "lblLinkOCB", QString(), 6240, 6060, 4000, 195);
    lblLinkOCB->hide();
    Label2 = Etiqueta(fraDatos[2], "Label2", "Nº y Fecha Operación:", 120, 60, 2250, 195);
    cmdTotalOpc = Boton(fraDatos[2], "cmdTotalOpc", "Totales", 6720, 300, 900, 315);
    optOpc = {nullptr};
    optOpcModo = {nullptr, new QRadioButton("Por Fecha", fraDatos[2]), new QRadioButton("Por Operacion", fraDatos[2])};
    optOpcModo[1]->setObjectName("optOpcModo_1");
    optOpcModo[2]->setObjectName("optOpcModo_2");
    // both views, whole, between the summary button and the list button
    PonGeometria(optOpcModo[1], 7680, 300, 1290, 255);
    PonGeometria(optOpcModo[2], 8985, 300, 1680, 255);
    optOpcModo[1]->setChecked(true);
    CreaRejillaOpc();

    // frame 5: applications (the head data are laid out from their definition at load)
    Label10 = Etiqueta(fraDatos[5], "Label10", "Nº y Fecha Aplicación:", 120, 60, 1620, 195);
    ui::AjustaAncho(Label10);
    lvwProductos = new QTreeWidget(fraDatos[5]);
    lvwProductos->setObjectName("lvwProductos");
    lvwProductos->setRootIsDecorated(false);
    lvwProductos->setHeaderLabels({"Producto", "dosis", "Materia activa y riqueza", "Objeto", "Justificación",
                                   "Casa comercial", "Nº Registro", "Plazo seguridad", "Empresa suministradora",
                                   "Observaciones"});
    PonGeometria(lvwProductos, 195, 2160, 11250, 2340);
    lblIncidenciaA = Etiqueta(fraDatos[5], "lblIncidenciaA", QString(), 6840, 60, 4800, 195);
    {
        // the captions are as high as a row, so that the boxed captions of two rows touch
        // without covering each other
        QLabel* l = Etiqueta(fraDatos[5], "lblEAplic_0", QString(), 195, 690, 2400, 270);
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
        // as high as a row (270 twips), so that the boxes of two rows touch without covering
        // each other
        PonGeometria(t, 2625, 690, 2430, 270);
        t->setReadOnly(true);
        t->hide();
        txtDAplic = {t};
        QPushButton* b = Boton(fraDatos[5], "cmdAgendaAplic_0", QString(), 11430, 660, 255, 270);
        b->setToolTip("Agenda");
        const QIcon agenda = mdlRecursos::Icono("AGENDA");
        if (!agenda.isNull()) b->setIcon(agenda);
        else b->setText("A");
        b->setEnabled(false);
        b->hide();
        cmdAgendaAplic = {b};
        ImgTractor = new QLabel(fraDatos[5]);
        ImgTractor->setObjectName("ImgTractor");
        ImgTractor->hide();
        // the unit labels after the boxes of the treated surface, on a light grey ground
        auto unidad = [this](const QString& nombre, const QString& texto, int izq, int arriba) {
            QLabel* u = Etiqueta(fraDatos[5], nombre, texto, izq, arriba, 330, 270);
            u->setAutoFillBackground(true);
            QPalette pu = u->palette();
            pu.setColor(QPalette::Window, QColor(192, 192, 192));
            pu.setColor(QPalette::WindowText, QColor(0, 0, 0));
            u->setPalette(pu);
            return u;
        };
        lblHaAplic = unidad("lblHaAplic", " Ha", 615, 1140);
        lblPorc = unidad("lblPorc", "  %", 600, 1440);
    }

    // frame 3: samplings
    chkParcAsoc = new QCheckBox("Parcela Asociada", fraDatos[3]);
    chkParcAsoc->setObjectName("chkParcAsoc");
    PonGeometria(chkParcAsoc, 6840, 300, 1700, 255);
    chkSoloConMuestr = new QCheckBox("Ver sólo parc. muestreadas", fraDatos[3]);
    chkSoloConMuestr->setObjectName("chkSoloConMuestr");
    PonGeometria(chkSoloConMuestr, 6840, 6300, 2600, 255);
    lblFenol = Etiqueta(fraDatos[3], "lblFenol", QString(), 120, 5900, 5000, 225);
    lblFenol->hide();
    lblIncidencia = Etiqueta(fraDatos[3], "lblIncidencia", QString(), 6840, 60, 4800, 195);

    // frame 4: analyses
    const char* fuentes[4] = {"Esta parcela", "Agua", "Suelo", "Foliar"};
    optParcAsocA.clear();
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(fuentes[i]), fraDatos[4]);
        o->setObjectName(QString("optParcAsocA_%1").arg(i));
        PonGeometria(o, 6840 + i * 1200, 720, 1150, 255);
        optParcAsocA.push_back(o);
    }
    optParcAsocA[0]->setChecked(true);
    txtDAnalisisV = {new QLineEdit(fraDatos[4])};
    txtDAnalisisV[0]->setObjectName("txtDAnalisisV_0");
    PonGeometria(txtDAnalisisV[0], 120, 1200, 1200, 285);
    txtDAnalisisV[0]->hide();
    txtDAnalisisB = {nullptr};
    txtDAnalisisT = {nullptr};
    lblLinkLMR = Etiqueta(fraDatos[4], "lblLinkLMR", "Límites máximos de residuos", 120, 1200 + 4320 + 30, 3000, 195);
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

    tbsDatos->lower();
    fraTree->lower();
    ConectaArbol();
    ConectaHistorial();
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
    connect(mnuAbrirBD, &QAction::triggered, this, [this] { mnuAbrirBD_Click(); });
    connect(mnuCerrarBD, &QAction::triggered, this, [this] { mnuCerrarBD_Click(); });
    connect(mnuNuevaParcAnio, &QAction::triggered, this, [this] { mnuNuevaParcAnio_Click(); });
    connect(mnuInfoBD, &QAction::triggered, this, [this] { mnuInfoBD_Click(); });
    connect(mnuEditListas, &QAction::triggered, this, [this] { mdlEditorListas::EditaListas(BDDatos, 1); });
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
    tlbOpciones = new QToolBar(central);
    tlbOpciones->setObjectName("tlbOpciones");
    tlbOpciones->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // tight spacing, so that every button and the marked-only box fit a window of usual width
    tlbOpciones->layout()->setSpacing(0);
    tlbOpciones->setContentsMargins(0, 0, 0, 0);
    PonGeometria(tlbOpciones, 0, 0, 11880, std::max(420, tlbOpciones->sizeHint().height() * kTwipsPorPixel));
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
}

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

// ---------------------------------------------------------------- layout

void frmMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    if (central) Form_Resize(central->width() * kTwipsPorPixel, central->height() * kTwipsPorPixel);
}

void frmMain::Form_Resize(int ScaleWidth, int ScaleHeight)
{
    auto g = [this](QWidget* w) { return Geometria(w); };
    auto mueve = [this](QWidget* w, int l, int t, int wd, int h) {
        if (wd < 0 || h < 0) return;   // a size that would become negative leaves the control as it was
        PonGeometria(w, l, t, wd, h);
    };
    // the toolbar spans the window, as high as its buttons, so that its buttons show whole as
    // soon as they fit; the body starts below it
    const int altoBarra = std::max(g(tlbOpciones).height(), tlbOpciones->sizeHint().height() * kTwipsPorPixel);
    if (ScaleWidth > 0) PonGeometria(tlbOpciones, 0, 0, ScaleWidth, altoBarra);
    QRect fp = g(fraParcela);
    fp.moveLeft(ScaleWidth - fp.width() - 30);
    fp.moveTop(std::max(fp.y(), altoBarra));
    PonGeometria(fraParcela, fp.x(), fp.y(), fp.width(), fp.height());
    // the tab strip under the selection frame, the sheets under its tabs, the history list
    // under the sheets
    QRect tb = g(tbsDatos);
    tb.moveLeft(fp.x());
    tb.moveTop(std::max(tb.y(), fp.y() + fp.height()));
    PonGeometria(tbsDatos, tb.x(), tb.y(), tb.width(), tb.height());
    const int arribaFichas = tb.y() + AltoPestanias(tbsDatos);
    int finFichas = arribaFichas;
    for (int i = 1; i <= tbsDatos->NumTabs() - 1 && i < int(fraDatos.size()); ++i) {
        QRect f = g(fraDatos[i]);
        PonGeometria(fraDatos[i], tb.x() + 30, arribaFichas, f.width(), f.height());
        finFichas = std::max(finFichas, arribaFichas + f.height());
    }
    QRect uhc = g(fraTitUHC);
    PonGeometria(fraTitUHC, fp.x(), fp.y(), fp.width(), uhc.height());
    QRect sig = g(fraRelParcSIG);
    PonGeometria(fraRelParcSIG, fp.x(), sig.y(), sig.width(), sig.height());
    QRect ca = g(txtCampAzucar);
    PonGeometria(txtCampAzucar, tb.x() + 10050, ca.y(), ca.width(), ca.height());

    // the tree fills the width the sheets leave, from the selection frame down to the end of
    // the sheets (each of the following leaves its control as it was when its size would be
    // negative)
    QRect ft = g(fraTree);
    mueve(fraTree, 0, fp.y(), ScaleWidth - tb.width() - 30, finFichas - fp.y());
    ft = g(fraTree);
    QRect tv = g(trvParcelas);
    mueve(trvParcelas, tv.x(), tv.y(), ft.width() - 165, ft.height() - tv.y() - 60);

    // the history list below the tree and the sheets, across the window (raised over the
    // sheets, it keeps its top); its buttons at its right
    QRect hp = g(lvwHistParc);
    const bool elevada = fraDwn->isVisibleTo(this);
    const int arribaLista = elevada ? hp.y() : finFichas + 15;
    mueve(lvwHistParc, ft.x() + 60, arribaLista, ScaleWidth - 360, ScaleHeight - arribaLista - (elevada ? 300 : 60));
    hp = g(lvwHistParc);
    const int izqBotones = hp.x() + hp.width();
    int arribaBoton = finFichas + 15;
    for (QWidget* w : {static_cast<QWidget*>(cmdUpDwn[1]), static_cast<QWidget*>(cmdHist2Excel[1]),
                       static_cast<QWidget*>(cmdActHistorial[1])}) {
        const QRect r = g(w);
        PonGeometria(w, izqBotones, arribaBoton, r.width(), r.height());
        arribaBoton += r.height() + 15;
    }
    QRect dw = g(fraDwn);
    mueve(fraDwn, izqBotones, fp.y() + fp.height() + 15, dw.width(), ScaleHeight - (fp.y() + fp.height() + 15) - 60);
    QRect hh = g(lblHlpHistorial);
    // the hint of the raised list, in the room left below it
    PonGeometria(lblHlpHistorial, hh.x(), ScaleHeight - 60 - 210, hh.width(), hh.height());
}

// Twips height of the window's inside that shows the whole body at the designed sizes: the
// toolbar, the selection frame, the tabs and sheets, and a history list of a few lines.
int frmMain::AltoCuerpo() const
{
    int fin = 0;
    for (int i = 1; i < int(fraDatos.size()); ++i)
        if (fraDatos[i]) fin = std::max(fin, Geometria(fraDatos[i]).height());
    const QRect tb = Geometria(tbsDatos);
    return tb.y() + AltoPestanias(tbsDatos) + fin + 15 + kAltoHistorial + 60;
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
    AjustaAnchoEtiqueta(lblAnios);
    QRect tb = Geometria(tbsDatos);
    PonGeometria(tbsDatos, tb.x(), 1335, tb.width(), 7005);
    tb = Geometria(tbsDatos);
    mnusepI2->setVisible(false);
    mnuBajaLuchaBio->setVisible(false);
    for (int i = 1; i <= tbsDatos->NumTabs() - 1 && i < int(fraDatos.size()); ++i) {
        QPalette p = fraDatos[i]->palette();
        p.setColor(QPalette::Window, fraParcela->palette().color(QPalette::Window));
        fraDatos[i]->setPalette(p);
        QRect f = Geometria(fraDatos[i]);
        PonGeometria(fraDatos[i], f.x(), tb.y() + AltoPestanias(tbsDatos), f.width(), f.height());
    }
    QRect r = Geometria(fraRelParcSIG);
    PonGeometria(fraRelParcSIG, r.x(), tb.y(), r.width(), r.height());
    const QRect fp = Geometria(fraParcela);
    r = Geometria(fraTitUHC);
    PonGeometria(fraTitUHC, r.x(), fp.y(), r.width(), r.height());
    const QRect om = Geometria(optOpcModo[1]);
    PonGeometria(MSFOpc, Geometria(MSFOpc).x(), om.y() + om.height(), 8865, 6090);
    r = Geometria(fraTree);
    PonGeometria(fraTree, r.x(), fp.y(), r.width(), r.height());
    PosXAnios = Geometria(cmbAnios).x();
    r = Geometria(lvwHistParc);
    PonGeometria(lvwHistParc, r.x(), tb.y() + AltoPestanias(tbsDatos) + Geometria(fraDatos[1]).height() + 15, r.width(),
                 r.height());
    const QRect hp = Geometria(lvwHistParc);
    r = Geometria(cmdUpDwn[1]);
    PonGeometria(cmdUpDwn[1], r.x(), hp.y(), r.width(), r.height());
    const QRect ud = Geometria(cmdUpDwn[1]);
    r = Geometria(cmdHist2Excel[1]);
    PonGeometria(cmdHist2Excel[1], r.x(), hp.y() + ud.height() + 15, r.width(), r.height());
    const QRect he = Geometria(cmdHist2Excel[1]);
    r = Geometria(cmdActHistorial[1]);
    PonGeometria(cmdActHistorial[1], r.x(), he.y() + he.height() + 15, r.width(), r.height());
    r = Geometria(fraDwn);
    PonGeometria(fraDwn, r.x(), fp.y() + fp.height() + 15, r.width(), r.height());
    r = Geometria(lblHlpHistorial);
    PonGeometria(lblHlpHistorial, 0, r.y(), r.width(), r.height());

    // from here on a failure of one statement does not stop the others
    const QString hlp = BuscaRecurso(gCultivo);
    if (!hlp.isEmpty()) cmdHLPCultivo->setIcon(QIcon(hlp));
    mnuActualiza->setVisible(false);
    if (gCultivo == "FlorCortada" || gCultivo == "Horticolas") {
        lblHa->setText(gUnidadSup + " ");
        lblHaAplic->setText(gUnidadSup + " ");
    }
    if (cmbFechasA[3] && cmbFechas[3]) {
        r = Geometria(cmbFechasA[3]);
        PonGeometria(cmbFechasA[3], r.x(), Geometria(cmbFechas[3]).y(), r.width(), r.height());
    }
    {
        const QRect cp = Geometria(cmbParcelas);
        QRect pa = Geometria(lblParcelaAso);
        // the parcel's identification starts after the wider of the two captions it follows
        AjustaAnchoEtiqueta(lblParcelas);
        AjustaAnchoEtiqueta(lblLinkPasoc);
        const int finCaption = qMax(Geometria(lblParcelas).right(), Geometria(lblLinkPasoc).width()) + 75;
        if (pa.x() < finCaption) pa.moveLeft(finCaption);
        pa.setWidth(cp.width() - pa.x() - 15);
        PonGeometria(lblParcelaAso, pa.x(), pa.y(), pa.width(), pa.height());
        const QRect id = Geometria(lblIdentificacion);
        PonGeometria(lblIdentificacion, pa.x(), pa.y(), pa.width(), id.height());
        const QRect lp = Geometria(lblParcelas);
        const QRect lk = Geometria(lblLinkPasoc);
        PonGeometria(lblLinkPasoc, lp.x(), lp.y(), lk.width(), lk.height());
        // laid over the parcel caption: hidden until the associated parcel is asked for
        lblParcelaAso->hide();
        lblLinkPasoc->hide();
    }
    {
        QPalette p = FraParcAgr->palette();
        p.setColor(QPalette::Window, fraParcela->palette().color(QPalette::Window));
        FraParcAgr->setPalette(p);
    }
    for (QWidget* w : {static_cast<QWidget*>(lblZV), static_cast<QWidget*>(lblLinkPasoc)})
        w->setCursor(Qt::PointingHandCursor);
    chkParcAsoc->setVisible(!gDatoParcAsociada.isEmpty());
    PonGeometria(lvwProductos, 195, 3435, Geometria(lvwProductos).width(), Geometria(lvwProductos).height());
    mnuImprimir[1]->setVisible(gNumCultivo < 4);
    {
        const QRect h = Geometria(cmdHLPCultivo);
        const QRect b = Geometria(fraBoton);
        PonGeometria(fraBoton, h.x(), b.y(), b.width(), b.height());
    }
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
    r = Geometria(lblLinkLMR);
    PonGeometria(lblLinkLMR, r.x(), Geometria(txtDAnalisisV[0]).y() + 4320 + 30, r.width(), r.height());
    lblLinkOCB->setText(mnuOCB->text());
    r = Geometria(fraHlpPI);
    // between the copy and paste buttons of the sheet and the O.P.I. button, above the rows
    PonGeometria(fraHlpPI, 9900, 255, r.width(), r.height());
    MuestraAviso("DEF");
    lblSpp->clear();
    if (gCultivo == "Dehesa") {
        r = Geometria(lblFenol);
        PonGeometria(lblFenol, r.x(), r.y() - 225, r.width(), r.height() + 225);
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
        if (info) info->setToolTip(cmdGestOPI->toolTip());
        lblParcRefHlp->hide();
        mnuNewCampaniaATRIA->setVisible(true);
    } else {
        mnuNewCampaniaATRIA->setVisible(false);
    }
}

void frmMain::PreparaCultivo()
{
    if (gCultivo != "Horticolas") {
        const QRect f = Geometria(FraParcAgr);
        PonGeometria(FraParcAgr, f.x(), f.y(), f.width() - Geometria(cmbCiclo).width() - 45, f.height());
    }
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
        return;   // the toolbar stays disabled while the window closes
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
    lblParcelaAso->hide();
    lblLinkPasoc->hide();
    if (nueva == 3 && chkParcAsoc->isChecked()) chkParcAsoc->setChecked(false);
    if (nueva == 4 && !optParcAsocA[0]->isChecked()) optParcAsocA[0]->setChecked(true);
    RefrescaFicha(nueva);
    QApplication::processEvents();
    fraDatos[nueva]->show();
    if (nueva != FichaActual && FichaActual >= 1 && FichaActual <= 5) fraDatos[FichaActual]->hide();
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
    SoloMarcadas = chkSoloMarca->isChecked();
    const QColor verde = ui::ColorQt(0xFF00);
    if (chkSoloConMuestr->isChecked() && chkSoloConMuestr->palette().color(QPalette::Window) == verde && !SoloMarcadas) {
        chkSoloConMuestr->setChecked(false);
        RestauraMarcas();
    }
    cmbModoArbol_Click();
    SeleccionaParcela(-1, NomProvincia, NomTermino, TxtCampania, QString(), QString(), TxtParcela);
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
    if (FiltraEventoHistorial(o, e)) return true;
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
