// The notebook window: controls, loading, the campaign and notebook choice, the parcel and
// enclosure lists with their sorting and double-clicks, the keys and the closing.
#include "notebook/frmCuadernExp.h"
#include "notebook/print/fraOpImpCuaderno.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/SinError.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlFuncionesUtil.h"
#include "startup/mdlRecursos.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/CajasBloqueadas.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Desborde.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Nombrado.h"
#include "core/ui/ValoresLargos.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"
#include "notebook/mdlCuaderno.h"
#include "parcels/clRecintos.h"

using namespace mdlVariables;

namespace {
// Characters of the regulation line: the width of 0VERSION.ORDEN.
constexpr int kLargoOrden = 255;
// Shown when the data database keeps no regulation line of its own.
const QString kOrdenDefecto =
    QStringLiteral("(Decreto 245/2003, de 2 de septiembre, por el que se regula la producción integrada)");
const QString kAyudaListaParcelas =
    QStringLiteral("Hacer 'doble clic' sobre el nombre de una parcela para ver sus datos.  "
                   "Hacer 'clic' sobre una cabecera de columna para ordenar por ese criterio");
const QColor kFondoFicha = ui::ColorQt(0xE0F0F0);

// Fills both roles because they paint different things: Window is the ground of plain widgets and
// frames, Base that of text boxes and lists. Without autoFillBackground a child widget stays
// transparent and the colour would not show.
void Fondo(QWidget* w, const QColor& c)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// The other direction of a list's order.
Qt::SortOrder Invertido(Qt::SortOrder orden)
{
    return orden == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
}

// Builds the flat table look shared by the three lists: no expander column, one row chosen at a
// time, clickable headings. Uniform row heights let Qt measure one row for all, so the rows must
// stay one line high.
QTreeWidget* CreaListView(const QString& nombre, const QStringList& columnas)
{
    auto* l = ui::Nombrado<QTreeWidget>(nombre);
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setHeaderLabels(columnas);
    l->header()->setSectionsClickable(true);
    // The arrow is hidden, but the header still keeps a sort order; lvwParcelas_ColumnClick and
    // lvwLista_ColumnClick read it back to turn the direction round.
    l->header()->setSortIndicatorShown(false);
    ui::ColumnasConCabecera(l);
    return l;
}
}  // namespace

frmCuadernExp::frmCuadernExp(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmCuadernExp");
    setWindowTitle(" Cuadernos de Explotación");
    // The controls come first: the connections made next need the actions, buttons and print panel
    // to exist.
    CreaControles();
    ConectaImpresion();
}

frmCuadernExp::~frmCuadernExp() = default;

// Finds a tool bar entry by the key CreaControles stored as its data, not by its caption, so
// captions can change freely. An unknown key gives nullptr, and the callers here use the result
// directly: a key renamed in the table of keys must be renamed in those calls too.
QAction* frmCuadernExp::BotonToolbar(const QString& clave) const
{
    if (!tlbCuaderno) return nullptr;
    for (QAction* a : tlbCuaderno->actions())
        if (a->data().toString() == clave) return a;
    return nullptr;
}

// ---------------------------------------------------------------- controls

void frmCuadernExp::CreaControles()
{
    using namespace ui;
    // This outer layout holds the menu bar and, one after the other, the working area and the
    // print panel, both with stretch 1. A hidden widget takes no room in a layout, so whichever is
    // on show fills the window.
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    barraMenus = Nombrado<QMenuBar>("barraMenus");
    // Keeps the menu bar inside the window on platforms such as macOS, which would otherwise move
    // it to the system's own bar.
    barraMenus->setNativeMenuBar(false);
    capa->setMenuBar(barraMenus);
    // the working area; the print panel takes its place while open
    auto* central = Nombrado<QWidget>("central");
    central_ = central;
    capa->addWidget(central, 1);

    CreaMenus();

    tlbCuaderno = Nombrado<QToolBar>("tlbCuaderno");
    tlbCuaderno->setToolButtonStyle(Qt::ToolButtonTextOnly);
    DesbordeEnMenu(tlbCuaderno);
    struct Tecla { const char* clave; const char* texto; const char* tip; };
    const Tecla teclas[] = {
        {"Nuevo", "Nuevo", "Nuevo cuaderno"},
        {"AdParc", "Parcelas", "Añadir Parcelas a Cuaderno"},
        {"Eliminar", "Eliminar", "Eliminar cuaderno"},
        {"Editar", "Editar", "Editar-modificar ficha"},
        {"PrevPort", "Portada", "Vista previa portada cuaderno"},
        {"ImpPrev", "Vista previa", "Vista previa cuaderno"},
        {"Imprimir", "Imprimir", "Imprimir cuaderno"},
        {"Salir", "Salir", "Salir"},
    };
    // The key goes into the object name and into the action's data; BotonToolbar searches the
    // data, so this loop must run before the connections below.
    for (const auto& t : teclas) {
        QAction* a = tlbCuaderno->addAction(QString::fromUtf8(t.texto));
        a->setObjectName(QStringLiteral("tlb_") + QString::fromUtf8(t.clave));
        a->setData(QString::fromUtf8(t.clave));
        a->setToolTip(QString::fromUtf8(t.tip));
    }
    // the tool bar never gives up an entry: the regulation line gives up its room first
    tlbCuaderno->setMinimumWidth(tlbCuaderno->sizeHint().width());
    // A click on a checkable action flips its mark before triggered is emitted, whether or not the
    // edit mode changed. The handler therefore sets the mark again from Editando(), the real
    // state.
    BotonToolbar("Editar")->setCheckable(true);
    connect(BotonToolbar("Nuevo"), &QAction::triggered, this, [this] { mnuNuevo_Click(1); });
    connect(BotonToolbar("Eliminar"), &QAction::triggered, this, [this] { mnuDelCuaderno_Click(); });
    connect(BotonToolbar("Editar"), &QAction::triggered, this, [this] {
        mnuEditar_Click();
        BotonToolbar("Editar")->setChecked(Editando());   // a refused password leaves it as it was
    });
    connect(BotonToolbar("Salir"), &QAction::triggered, this, [this] { mnuSalir_Click(); });

    cmdAyudaMain = Nombrado<QPushButton>("cmdAyudaMain", "Ayuda");
    connect(cmdAyudaMain, &QPushButton::clicked, this, [this] { cmdAyudaMain_Click(); });
    // the regulation line takes what the tool bar leaves; a longer line shows whole in its tip
    fraOrden = Nombrado<QFrame>("fraOrden");
    Label19 = Nombrado<QLabel>("Label19", "Decreto / Orden:");
    txtOrden = Nombrado<QLineEdit>("txtOrden");
    LimitaTecleo(txtOrden, kLargoOrden);
    txtOrden->setMinimumWidth(Px(4000));
    ValorEnteroEnAyuda(txtOrden);
    auto* orden = new QHBoxLayout(fraOrden);
    orden->setContentsMargins(0, 0, 0, 0);
    orden->addWidget(Label19);
    orden->addWidget(txtOrden, 1);

    Label1 = Nombrado<QLabel>("Label1", "Campaña de cultivo:");
    cmbCiclo = Nombrado<QComboBox>("cmbCiclo");
    cmbCiclo->setToolTip("Seleccionar ciclo");
    // The cycle number travels as the item's data, so entry 0 carries 1 and entry 2 carries 3.
    // Form_Load relies on that order when it picks entry ciclo_ - 1.
    for (int i = 1; i <= 3; ++i) cmbCiclo->addItem("Ciclo " + QString::number(i), i);
    PonFondoCaja(cmbCiclo, ColorQt(0xC0FFFF));
    cmbCiclo->hide();
    cmbAnios = Nombrado<QComboBox>("cmbAños");
    lblCampAzucar = Nombrado<QLabel>("lblCampAzucar", "Campaña azucarera: ");
    lblCampAzucar->setStyleSheet("color: #800000; font-weight: bold;");
    lblCampAzucar->hide();
    // the lists as wide as their longest text ("Ciclo 3", "2024-25") with the arrow
    const QFontMetrics fm = cmbAnios->fontMetrics();
    const int flecha = Px(675);
    cmbCiclo->setMinimumWidth(fm.horizontalAdvance("Ciclo 0") + flecha);
    cmbAnios->setMinimumWidth(fm.horizontalAdvance("0000-00") + flecha);
    // The signal activated comes only from a choice by the user, not from setCurrentIndex. Code
    // that changes the campaign or cycle itself has to start the loading itself, as
    // RecargaCampanias does.
    connect(cmbAnios, &QComboBox::activated, this, [this] { cmbAnios_Click(); });
    connect(cmbCiclo, &QComboBox::activated, this, [this] { cmbCiclo_Click(); });

    lvwLista = CreaListView("lvwLista", {"Cuaderno", "Explotación"});
    lvwLista->setColumnWidth(0, Px(2300));
    lvwLista->setMinimumWidth(Px(5145));
    connect(lvwLista, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) { lvwLista_ItemClick(it); });
    // Catches moves made with the arrow keys, which give no itemClicked. Emptying and filling the
    // list also changes the current row, and cargando_ keeps those changes from loading a notebook
    // halfway through.
    connect(lvwLista, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* it) {
        if (it && !cargando_) lvwLista_ItemClick(it);
    });
    mdlFunciones::ConectaOrden(lvwLista, [this](int c) { lvwLista_ColumnClick(c); });

    // the two logo boxes: the certification body's and the integrated-production logo; each
    // picture is fitted inside its framed box
    auto logo = [&](QLabel*& rotulo, const QString& nombre, const QString& texto, QLabel*& fondo,
                    const QString& nombreFondo, QLabel*& imagen, const QString& nombreImagen) {
        // The label pointers come in by reference, so this one helper sets the members of either
        // logo box. It returns the column with the caption over the box, for the caller to place
        // beside the notebook list.
        rotulo = Nombrado<QLabel>(nombre, texto);
        fondo = Nombrado<QLabel>(nombreFondo);
        fondo->setFrameShape(QFrame::Box);
        fondo->setFixedSize(Px(3150), Px(1995));
        // The window watches the box's events through its event filter. The picture is a child of
        // the box but in no layout, so nothing here gives it a place or size.
        fondo->installEventFilter(this);
        imagen = new QLabel(fondo);   // the picture lies inside its box
        imagen->setObjectName(nombreImagen);
        imagen->setAlignment(Qt::AlignCenter);
        imagen->hide();
        auto* caja = new QVBoxLayout;
        caja->addWidget(rotulo);
        caja->addWidget(fondo);
        caja->addStretch();
        return caja;
    };
    auto* logoECI = logo(lblImgLogo, "lblImgLogo", "Entidad de Control y Certificación:", lblFondo, "lblFondo",
                         imgLogoECI, "imgLogoECI");
    auto* logoPI =
        logo(lblImgLogoPI, "lblImgLogoPI", "Producción Integrada:", lblFondoPI, "lblFondoPI", imgLogoPI, "imgLogoPI");
    imgControl = new QLabel(central);   // scratch picture, never shown
    imgControl->setObjectName("imgControl");
    imgControl->hide();
    cmdDummy = Nombrado<QPushButton>("cmdDummy");   // only takes the focus
    // One pixel, flat and still able to take the focus: AparcaFoco uses it to move the focus off
    // the other controls. Hiding or disabling it would stop that, since Qt gives no focus to such
    // a widget.
    cmdDummy->setFlat(true);
    cmdDummy->setFixedSize(1, 1);

    // The order matters: CreaListas appends the tabs and lists to the layout of fraFicha, which
    // has to exist by then.
    CreaFicha();
    CreaListas();

    auto* barra = new QHBoxLayout;
    barra->addWidget(tlbCuaderno);
    barra->addWidget(cmdAyudaMain);
    barra->addWidget(fraOrden, 1);
    auto* campania = new QHBoxLayout;
    // The casts give the braced list a single element type; labels and combo boxes have different
    // pointer types and the loop would not compile without them.
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(cmbCiclo),
                       static_cast<QWidget*>(cmbAnios), static_cast<QWidget*>(lblCampAzucar)})
        campania->addWidget(w);
    campania->addStretch();
    campania->addWidget(cmdDummy);
    auto* lista = new QHBoxLayout;
    lista->addWidget(lvwLista, 1);
    lista->addLayout(logoECI);
    lista->addLayout(logoPI);
    auto* cuerpo = new QVBoxLayout(central);
    cuerpo->setContentsMargins(Px(60), 0, Px(60), Px(60));
    cuerpo->addLayout(barra);
    cuerpo->addLayout(campania);
    cuerpo->addLayout(lista);
    // The sheet has the only stretch in this column, so spare height goes to it and not to the
    // bar, the campaign row or the notebook list.
    cuerpo->addWidget(fraFicha, 1);

    // the print options panel and the previews take the working area's place while open
    panelImp = new fraOpImpCuaderno(this);
    panelImp->setObjectName("fraOpImp");
    panelImp->hide();
    panelImp->installEventFilter(this);
    capa->addWidget(panelImp, 1);
    // Two pointers to one object: panelImp gives the panel's own methods, while fraOpImp is the
    // one asked whether the panel is open, in keyPressEvent and Form_QueryUnload.
    fraOpImp = panelImp;
}

void frmCuadernExp::CreaMenus()
{
    // Makes a menu entry with its object name. The menu owns the action, so the members only point
    // at it and must not delete it.
    auto accion = [this](QMenu* m, const QString& nombre, const QString& texto) {
        QAction* a = m->addAction(texto);
        a->setObjectName(nombre);
        return a;
    };
    mnuArchivo = barraMenus->addMenu("&Archivo");
    mnuArchivo->setObjectName("mnuArchivo");
    // Slot 0 is left null so that the index equals the argument of mnuNuevo_Click: 1 for a new
    // notebook, 2 for changing the code of the chosen one. Loops over this list must start at 1.
    mnuNuevo = {nullptr, accion(mnuArchivo, "mnuNuevo_1", "&Nuevo cuaderno explotación"),
                accion(mnuArchivo, "mnuNuevo_2", "&Modificar código cuaderno seleccionado")};
    mnuAdParcelas = accion(mnuArchivo, "mnuAdParcelas", "Agregar Parcelas al Cuaderno seleccionado");
    mnuDelCuaderno = accion(mnuArchivo, "mnuDelCuaderno", "&Eliminar cuaderno seleccionado");
    mnuArchivo->addSeparator();
    mnuExportar = accion(mnuArchivo, "mnuExportar", "Exportar cuadernos explotación");
    mnuImportar = accion(mnuArchivo, "mnuImportar", "Importar cuadernos explotación");
    mnuArchivo->addSeparator();
    // Counted from 0, unlike mnuNuevo. Entries 2 and 3 are the second cover's pair, which
    // Form_Load hides by index, so the order here must hold.
    mnuImpPortada = {accion(mnuArchivo, "mnuImpPortada_0", "Vista previa portada cuaderno"),
                     accion(mnuArchivo, "mnuImpPortada_1", "&Imprimir portada cuaderno"),
                     accion(mnuArchivo, "mnuImpPortada_2", "Vista previa portada-2 cuaderno"),
                     accion(mnuArchivo, "mnuImpPortada_3", "Imprimir portada-2 cuaderno")};
    // This separator and mnuSep04 are kept in members because Form_Load hides them together with
    // the print entries between them; otherwise stray lines would be left in the menu.
    mnuSep03 = mnuArchivo->addSeparator();
    mnuVistaPrevC = accion(mnuArchivo, "mnuVistaPrevC", "Vista previa fichas cuaderno");
    mnuImpFichas = accion(mnuArchivo, "mnuImpFichas", "Opciones de impresión fichas cuaderno");
    mnuSep04 = mnuArchivo->addSeparator();
    mnuSalir = accion(mnuArchivo, "mnuSalir", "&Salir");

    mnuEdicion = barraMenus->addMenu("&Edición");
    mnuEdicion->setObjectName("mnuEdicion");
    mnuEditar = accion(mnuEdicion, "mnuEditar", "&Editar cuaderno");
    mnuEditar->setCheckable(true);

    mnuPrefs = barraMenus->addMenu("&Preferencias");
    mnuPrefs->setObjectName("mnuPrefs");
    mnuDefLogoPI = accion(mnuPrefs, "mnuDefLogoPI", "Logotipo Producción Integrada");
    mnuLogoPI = accion(mnuPrefs, "mnuLogoPI", "Selección otro Logotipo");

    for (int i = 1; i <= 2; ++i) connect(mnuNuevo[i], &QAction::triggered, this, [this, i] { mnuNuevo_Click(i); });
    connect(mnuDelCuaderno, &QAction::triggered, this, [this] { mnuDelCuaderno_Click(); });
    connect(mnuExportar, &QAction::triggered, this, [this] { mnuExportar_Click(); });
    connect(mnuImportar, &QAction::triggered, this, [this] { mnuImportar_Click(); });
    connect(mnuSalir, &QAction::triggered, this, [this] { mnuSalir_Click(); });
    // Like the tool bar's Editar button: Qt has already flipped the mark when this runs, so it is
    // set again from Editando() after the attempt.
    connect(mnuEditar, &QAction::triggered, this, [this] {
        mnuEditar_Click();
        mnuEditar->setChecked(Editando());   // a refused password leaves it as it was
    });
    connect(mnuDefLogoPI, &QAction::triggered, this, [this] { mnuDefLogoPI_Click(); });
    connect(mnuLogoPI, &QAction::triggered, this, [this] { mnuLogoPI_Click(); });
}

void frmCuadernExp::CreaListas()
{
    using namespace ui;
    TabParcYRecin = Nombrado<QTabBar>("TabParcYRecin");
    TabParcYRecin->addTab("Parcelas Agrícolas");
    TabParcYRecin->addTab("Recintos SIGPAC");
    TabParcYRecin->setTabData(0, "ParAgr");
    TabParcYRecin->setTabData(1, "RecSig");
    TabParcYRecin->setExpanding(false);
    // Connected after both tabs are added, because adding the first tab to a QTabBar makes it
    // current and emits currentChanged. Earlier, the handler would run before the frames and their
    // stack exist.
    connect(TabParcYRecin, &QTabBar::currentChanged, this, [this] { TabParcYRecin_Click(); });

    // Three slots with the first one empty, so index 1 is the parcel list and 2 the enclosure
    // list, the same numbers as tabMostrada_ and the argument of the print and Excel handlers.
    fraPAyREC.assign(3, nullptr);
    lblPAyRec.assign(3, nullptr);
    cmdImpPAyRec.assign(3, nullptr);
    cmdPAyRecExcel.assign(3, nullptr);
    const QString titulos[3] = {QString(), "Parcelas Agrícolas",
                                "Parcelas Agrícolas y Referencias identificativas de recintos SIGPAC"};
    for (int i = 1; i <= 2; ++i) {
        const QString n = QString::number(i);
        fraPAyREC[i] = Nombrado<QFrame>("fraPAyREC_" + n);
        Fondo(fraPAyREC[i], kFondoFicha);
        lblPAyRec[i] = Nombrado<QLabel>("lblPAyRec_" + n, titulos[i]);
        lblPAyRec[i]->setStyleSheet("font-weight: bold;");
        cmdImpPAyRec[i] = Nombrado<QPushButton>("cmdImpPAyRec_" + n, "Imprimir");
        cmdPAyRecExcel[i] = Nombrado<QPushButton>("cmdPAyRecExcel_" + n, "Excel");
        cmdPAyRecExcel[i]->setToolTip("Exportar a Excel");
        connect(cmdImpPAyRec[i], &QPushButton::clicked, this, [this, i] { cmdImpPAyRec_Click(i); });
        connect(cmdPAyRecExcel[i], &QPushButton::clicked, this, [this, i] { cmdPAyRecExcel_Click(i); });
    }

    // Column 1 has a second use: lvwParcelas_DblClick joins its text to the row's hidden key to
    // form the window's result. Moving the columns means changing that index too.
    lvwParcelas = CreaListView("lvwParcelas", {"Nº Orden", "Id. PARCELA AGRÍCOLA en Ulvera", "Provincia", "Municipio"});
    lvwParcelas->setColumnWidth(0, Px(1100));
    lvwParcelas->setColumnWidth(1, Px(5000));
    lvwParcelas->setColumnWidth(2, Px(2500));
    lvwParcelas->setCursor(Qt::PointingHandCursor);
    lvwParcelas->setToolTip(kAyudaListaParcelas);
    lblParcelasFuera = Nombrado<QLabel>("lblParcelasFuera");
    lblParcelasFuera->setWordWrap(true);
    lblParcelasFuera->setStyleSheet("color: #a00000;");
    lblParcelasFuera->hide();
    connect(lvwParcelas, &QTreeWidget::itemDoubleClicked, this, [this] { lvwParcelas_DblClick(); });
    mdlFunciones::ConectaOrden(lvwParcelas, [this](int c) { lvwParcelas_ColumnClick(c); });

    // Column 11, the last one, is read by lvwRefParcSIG_DblClick to form the window's result. A
    // column added before it shifts that index.
    lvwRefParcSIG = CreaListView("lvwRefParcSIG",
                                 {"Nº orden  /  Id. PARCELA AGRÍCOLA en Ulvera", "Sup. parc. Agrícola", "Provincia",
                                  "Municipio", "Poligono", "Parcela", "Recinto", "Subrecinto", "Total Recinto (Ha)",
                                  "Cultivado (Ha)", "Zona Vulnerable", "Id. Parcela en Ulvera"});
    lvwRefParcSIG->setColumnWidth(0, Px(4200));
    connect(lvwRefParcSIG, &QTreeWidget::itemDoubleClicked, this, [this] { lvwRefParcSIG_DblClick(); });

    // each list frame: its caption and buttons on top (the count of parcels outside the
    // notebooks after them, wrapping when narrow), the list filling the rest
    lblParcelasFuera->setMaximumWidth(Px(5450));
    lblParcelasFuera->setMinimumWidth(Px(3000));
    for (int i = 1; i <= 2; ++i) {
        auto* marco = new QVBoxLayout(fraPAyREC[i]);
        marco->setContentsMargins(Px(30), 0, Px(30), Px(30));
        marco->setSpacing(Px(30));
        auto* cabecera = new QHBoxLayout;
        cabecera->addWidget(lblPAyRec[i]);
        cabecera->addWidget(cmdImpPAyRec[i]);
        cabecera->addWidget(cmdPAyRecExcel[i]);
        cabecera->addStretch();
        if (i == 1) cabecera->addWidget(lblParcelasFuera);
        marco->addLayout(cabecera);
        marco->addWidget(i == 1 ? static_cast<QWidget*>(lvwParcelas) : static_cast<QWidget*>(lvwRefParcSIG), 1);
    }
    // under the sheet: the tabs and, in one place, the list of the tab chosen (a change of tab
    // asks the window for no more room than the list shown took)
    auto* ficha = static_cast<QVBoxLayout*>(fraFicha->layout());
    ficha->addWidget(TabParcYRecin);
    pilaListas_ = Nombrado<QStackedWidget>("pilaListas");
    for (int i = 1; i <= 2; ++i) {
        // The least height is set on both pages alike, so neither list shrinks below it when the
        // window is low.
        fraPAyREC[i]->setMinimumHeight(Px(1500));
        pilaListas_->addWidget(fraPAyREC[i]);
    }
    pilaListas_->setCurrentWidget(fraPAyREC[1]);
    ficha->addWidget(pilaListas_, 1);
}

// ---------------------------------------------------------------- entry and loading

QString frmCuadernExp::Mostrar(const QString& Origen, const QString& CuadernoSel, const QString& Provincia, int AnioC,
                               int Modo, int Ciclo)
{
    // The window object can be shown more than once, so what an earlier showing left is reset
    // first. The result stays empty unless a double click on a parcel or enclosure fills it, and
    // then only when Origen is MAIN.
    resultado_.clear();
    origen_ = Origen;
    cuadernoSel_ = CuadernoSel;
    provincia_ = Provincia;
    modo_ = Modo;
    anioNuevos_ = AnioC;
    anioMostrado_ = AnioC;
    // A cycle outside 1 to 3 becomes 1: 0 or 7 gives 1, while 3 stays 3. Form_Load turns it into a
    // list index, so the range has to hold from here on.
    ciclo_ = (Ciclo < 1 || Ciclo > 3) ? 1 : Ciclo;
    // Mode 1 asks for a new notebook straight away. The request only waits here; Form_Activate
    // carries it out once the data is loaded.
    nuevoPendiente_ = Modo == 1;
    // cerrada_ tells whether the closing steps are done. done() and the end of this method both
    // look at it, so a successful close is not followed by a second round of saving.
    cerrada_ = false;
    // With no database or a failed load the window is never shown. It is marked closed, so no
    // closing steps run, and the empty result is returned.
    if (!BD || !Form_Load()) {
        cerrada_ = true;
        return resultado_;
    }
    // Events are processed and the new notebook may be asked for in here, so the window can
    // already be closed on return; the check below then keeps it from being opened.
    Form_Activate();
    if (!cerrada_) {
        // maximised, it takes the screen it opens on: already so while it is driven unseen
        ui::AbreMaximizada(this);
        ui::AplicaDisposicion(this);
        ui::Ejecuta(*this);
    }
    // a window that ends without being closed (a driven test) still runs its closing steps
    if (!cerrada_) {
        // The answer is ignored: nobody is left to keep the window open for, so these steps are
        // only a last chance to save.
        Form_QueryUnload();
        cerrada_ = true;
    }
    return resultado_;
}

// Prepares the window for one showing: first what the crop and mode hide, then the notebook
// settings, the regulation line, the campaigns and the notebook asked for. Returns false when the
// settings read gives anything but 1, before any notebook is loaded.
bool frmCuadernExp::Form_Load()
{
    tabMostrada_ = 1;
    // An empty code matters beyond looks: lvwLista_ItemClick skips a notebook whose code is
    // already in lblNombre, so a code left from an earlier showing would keep that notebook from
    // being read again.
    lblNombre->clear();
    Label1->setText(gTxtCampania.isEmpty() ? QStringLiteral("Campaña de cultivo:") : gTxtCampania);
    if (gCultivo == QLatin1String("Remolacha")) lblCampAzucar->show();
    const QIcon icono = mdlRecursos::Icono("CUADERNO");
    if (!icono.isNull()) setWindowIcon(icono);
    datoCuaderno_ = "DATO" + QString::number(gNumDatoCuaderno);

    // In ATRIA mode the window works without covers, printing, logos or regulation line. Both ways
    // to the print functions go, the menu entries with their separators and the tool bar buttons,
    // so that none stays reachable from the other.
    if (gModoATRIA == QLatin1String("ATRIA")) {
        lblImgLogo->hide();
        mnuPrefs->menuAction()->setVisible(false);
        for (QAction* a : mnuImpPortada) a->setVisible(false);
        for (QAction* a : {mnuSep03, mnuVistaPrevC, mnuImpFichas, mnuSep04}) a->setVisible(false);
        Label19->hide();
        txtOrden->hide();
        fraOrden->hide();
        for (const char* k : {"Imprimir", "PrevPort", "ImpPrev"}) BotonToolbar(k)->setVisible(false);
        lblImgLogoPI->hide();
        lblFondoPI->hide();
    } else {
        MuestraLogoPI(GetSetting("Ulvera", gCultivo, "LogoPI", "-"));
    }
    // The second cover, entries 2 and 3, is offered for rice only.
    if (gCultivo != QLatin1String("Arroz")) {
        mnuImpPortada[2]->setVisible(false);
        mnuImpPortada[3]->setVisible(false);
    }
    if (gCultivo == QLatin1String("Horticolas")) {
        // Setting the index from code does not emit activated, so nothing is loaded yet; the lists
        // filled further down use ciclo_, which already holds this value.
        cmbCiclo->setCurrentIndex(ciclo_ - 1);
        cmbCiclo->show();
    }

    // The result is kept because Form_QueryUnload looks at it as well: a window whose settings did
    // not read as 1 closes without saving anything.
    configLeida_ = LeeConfigCuaderno();
    panelImp->setBD(BD);
    panelImp->PreparaOpcionesImpresion();
    gFactorX = 1;
    gFactorY = 1;
    if (configLeida_ != 1) return false;

    QString orden;
    // The last row of the table supplies the line. No row, an empty value or a database error all
    // end in the same place, the default text below, so the box is not left blank on loading.
    try {
        Recordset rs = BD->AbreStatic("SELECT * FROM 0VERSION");
        if (!rs.Eof()) {
            rs.MoveLast();
            orden = mdlValores::Nz(rs["ORDEN"].Value());
        }
    } catch (const ErrorBD&) {
        orden.clear();
    }
    if (orden.isEmpty()) orden = kOrdenDefecto;
    txtOrden->setText(orden);
    // The text to compare with on closing. The default counts as loaded too, so a default the user
    // has not touched is not written to the database.
    ordenCargado_ = orden;
    // no more than the file's column holds (older files may have a narrower one)
    ui::LimitaTecleoCampo(txtOrden, *BD, QStringLiteral("0VERSION"), QStringLiteral("ORDEN"), kLargoOrden);

    // A year below 1 means no campaign was asked for: the empty label makes RecargaCampanias
    // choose the first in the list.
    RecargaCampanias(anioMostrado_ < 1 ? QString() : mdlCampania::NombreCampania(QString::number(anioMostrado_)));

    // Done after the campaign is loaded, because EligeCuaderno searches only the notebooks listed
    // now. A code ending in four dashes is not searched for, and when nothing is found the
    // notebook chosen by the campaign stays.
    if (!cuadernoSel_.isEmpty() && !cuadernoSel_.endsWith(QLatin1String("----")))
        SinError([&] { EligeCuaderno(cuadernoSel_); });

    // the sheet catalogue of the print options is read by the notebook printing
    SinError([&] {
        // Restores the tab saved on the last close. Changing the tab index emits currentChanged,
        // so TabParcYRecin_Click swaps the frame and updates tabMostrada_; tab 1 needs nothing.
        if (GetSetting("Ulvera", gCultivo, "DefTabListParc", "1").trimmed() == QLatin1String("2"))
            TabParcYRecin->setCurrentIndex(1);
    });
    return true;
}

// Runs after loading and before the window's own event loop. The pending request is cleared before
// it is carried out, so a second call cannot ask for the new notebook twice.
void frmCuadernExp::Form_Activate()
{
    QApplication::processEvents();
    if (nuevoPendiente_) {
        nuevoPendiente_ = false;
        mnuNuevo_Click(1);
    }
    SinError([&] { lvwLista->setFocus(); });
}

void frmCuadernExp::RecargaCampanias(const QString& etiqueta)
{
    {
        const QSignalBlocker b(cmbAnios);
        try {
            mdlLeeCombos::LeeCampaniasCuadernos(*BD, cmbAnios, gCampaniaPartida, "/");
        } catch (const ErrorBD& e) {
            cmbAnios->clear();
            ui::MsgBox(e.descripcion, ui::vbExclamation);
        }
        // Left with no choice so that the campaign is picked on purpose below. With an empty list
        // the index stays at -1, which cmbAnios_Click takes as the order to clear the whole sheet.
        cmbAnios->setCurrentIndex(-1);
    }
    if (cmbAnios->count() == 0) {
        cmbAnios_Click();
        return;
    }
    // With no label asked for, the first campaign is taken; setCurrentIndex does not emit
    // activated, so the loading is called by hand.
    if (etiqueta.isEmpty()) {
        cmbAnios->setCurrentIndex(0);
        cmbAnios_Click();
    } else {
        mdlStdModulo::BuscaEnLista(true, cmbAnios, etiqueta, 0);
    }
}

// ---------------------------------------------------------------- campaign and notebook

void frmCuadernExp::cmbAnios_Click()
{
    // cargando_ is raised around the emptying and again around the filling: both can change the
    // current row, and the handler of currentItemChanged must not load a notebook from a list in
    // the middle of a change.
    cargando_ = true;
    lvwLista->clear();
    cargando_ = false;
    if (cmbAnios->currentIndex() < 0) {
        LimpiaCuaderno();
        imgLogoECI->hide();
        lvwParcelas->clear();
        lvwRefParcSIG->clear();
        lblSuperficies->clear();
        lblParcelasFuera->hide();
        return;
    }
    // The campaign's first year is the start of its label: 2024-25 gives 2024. This number, not
    // the label, goes to the queries that follow.
    anioMostrado_ = cmbAnios->currentText().left(4).toInt();
    // The sugar campaign is named one year later than the crop campaign: with 2024 shown, the name
    // is made from 2025.
    lblCampAzucar->setText("Campaña azucarera: " + mdlCampania::NombreCampania(QString::number(anioMostrado_ + 1)));
    cargando_ = true;
    mdlLeeCombos::LeeCuadernos(*BD, lvwLista, anioMostrado_, "/", "ADEXPLOT");
    cargando_ = false;
    if (lvwLista->topLevelItemCount() > 0) {
        {
            // Signals are blocked while the first row is marked, and the loading is then called
            // once by hand; otherwise currentItemChanged would call it as well.
            const QSignalBlocker b(lvwLista);
            lvwLista->setCurrentItem(lvwLista->topLevelItem(0));
        }
        lvwLista_ItemClick(lvwLista->topLevelItem(0));
    } else {
        // no notebook in the campaign: nothing of an earlier one stays on show
        LimpiaCuaderno();
        imgLogoECI->hide();
        lvwParcelas->clear();
        lvwRefParcSIG->clear();
        lblSuperficies->clear();
        lblParcelasFuera->hide();
    }
}

// Marks and loads a notebook by its code among those of the campaign shown. If the code is not
// listed it returns false and leaves the present choice and sheet as they are.
bool frmCuadernExp::EligeCuaderno(const QString& codigo)
{
    const int i = mdlLeeCombos::BuscaClave(lvwLista, codigo);
    if (i < 0) return false;
    QTreeWidgetItem* it = lvwLista->topLevelItem(i);
    {
        const QSignalBlocker b(lvwLista);
        lvwLista->setCurrentItem(it);
    }
    lvwLista_ItemClick(it);
    return true;
}

void frmCuadernExp::lvwLista_ItemClick(QTreeWidgetItem* item)
{
    if (!item) return;
    const QString codigo = item->data(0, Qt::UserRole).toString();
    // A notebook already on show is not read again. A mouse click on a new row arrives here twice,
    // from currentItemChanged and from itemClicked, and the second call ends on this line.
    if (lblNombre->text() == codigo) return;
    lvwLista->scrollToItem(item);
    // The order matters: lblNombre takes the new code only once LeeCuaderno has returned, so a
    // read that throws does not mark the notebook as shown. LlenaListas comes last because it
    // takes the code from lblNombre.
    LeeCuaderno(*BD, codigo);
    lblNombre->setText(codigo);
    lblExplotacion->setText(item->text(1));
    LlenaListas();
}

// The parcels and enclosures of the notebook shown, for the campaign and cycle shown, with the
// enclosures' surface totals in the sheet's head.
void frmCuadernExp::LlenaListas()
{
    // Both lists read the code from lblNombre and the campaign and cycle from anioMostrado_ and
    // ciclo_, so all three must be set before this is called.
    LlenaParcelas();
    LlenaRecintos();
    ui::AplicaDisposicion(this);   // the sheet's head as wide as its new texts
}

// First tells which parcels of the notebook are left out for their kind of code, then fills the
// list, and offers to number the parcels if some have no number.
void frmCuadernExp::LlenaParcelas()
{
    const QString codigo = lblNombre->text();
    const QStringList fuera = mdlCuaderno::ParcelasFueraCE(*BD, codigo);
    if (fuera.isEmpty()) {
        lblParcelasFuera->clear();
        lblParcelasFuera->setToolTip(QString());
        lblParcelasFuera->hide();
    } else {
        // The wording follows the count: one parcel gives "No se muestra 1 parcela", three give
        // "No se muestran 3 parcelas". The codes follow, joined by semicolons, and the tip repeats
        // the text in full.
        const QString texto = (fuera.size() == 1 ? QStringLiteral("No se muestra 1 parcela")
                                                 : QStringLiteral("No se muestran ") + QString::number(fuera.size()) +
                                                       QStringLiteral(" parcelas")) +
                              QStringLiteral(" del cuaderno con otro código (no sigpac), que no van en los cuadernos "
                                             "ni en las órdenes de tratamiento: ") +
                              fuera.join(QStringLiteral("; "));
        lblParcelasFuera->setText(texto);
        lblParcelasFuera->setToolTip(texto);
        lblParcelasFuera->show();
    }
    // over a damaged file the list is left empty (its rows would lack their places), told once
    auto llena = [&] {
        int r = 0;
        if (avisoDanio_.Lee(
                [&] { r = mdlLeeCombos::LlenaListaParcelasCE(*BD, lvwParcelas, codigo, anioMostrado_, ciclo_); })) {
            lvwParcelas->clear();
            // Zero differs from the -2 tested below, so over a damaged file nobody is asked to
            // number parcels that could not be read.
            return 0;
        }
        return r;
    };
    const int r = llena();
    // The filling answers -2 when some parcels have no number. After a yes they are numbered and
    // the list is filled again; that second answer is not looked at, so the question comes once
    // per filling.
    if (r == -2) {
        const int resp = ui::MsgBox("Algunas parcelas del cuederno no estan numeradas. \r"
                                    "¿Desea renumerarlas automaticamente '01, 02...'?",
                                    ui::vbQuestion | ui::vbYesNo);
        if (resp == ui::vbYes) {
            mdlCuaderno::NumeraParcelas(*BD, codigo, anioMostrado_);
            llena();
        }
    }
}

// Reads into a fresh local object and then fills the list outside the try, so after a failed read
// the old rows and totals are still replaced.
void frmCuadernExp::LlenaRecintos()
{
    clRecintos recintos;
    try {
        recintos.LeeRecintosCE(*BD, lblNombre->text(), anioMostrado_, ciclo_);
    } catch (const ErrorBD&) {
        // the enclosures read so far are listed, never those of the notebook or cycle shown before
    }
    recintos.LlenaListaRecintos(*BD, lvwRefParcSIG, lblSuperficies, QStringLiteral("Explotación"));
}

// Calls LlenaListas directly, since lvwLista_ItemClick would stop on seeing the same notebook.
// Only the lists depend on the cycle here, so the rest of the sheet is not read again. With no
// notebook listed nothing changes, ciclo_ included.
void frmCuadernExp::cmbCiclo_Click()
{
    if (cmbCiclo->currentIndex() < 0 || lvwLista->topLevelItemCount() == 0) return;
    ciclo_ = cmbCiclo->currentData().toInt();
    LlenaListas();
}

void frmCuadernExp::TabParcYRecin_Click()
{
    // Tabs count from 0 and frames from 1, so tab 1 shows frame 2. With no current tab the index
    // is -1, which gives 0 and is turned away by the range check.
    const int nueva = TabParcYRecin->currentIndex() + 1;
    if (nueva == tabMostrada_ || nueva < 1 || nueva > 2) return;
    pilaListas_->setCurrentWidget(fraPAyREC[nueva]);
    tabMostrada_ = nueva;
    AparcaFoco();
}

void frmCuadernExp::lvwParcelas_DblClick()
{
    if (lvwParcelas->topLevelItemCount() == 0) return;
    QTreeWidgetItem* it = lvwParcelas->currentItem();
    if (!it) return;
    // The result is the text of column 1 followed by the row's hidden key, and only for the MAIN
    // caller; for others the window closes with an empty result. It is set before done(), since
    // Mostrar returns it once the loop ends.
    if (origen_ == QLatin1String("MAIN")) resultado_ = it->text(1) + it->data(0, Qt::UserRole).toString();
    done(QDialog::Accepted);
}

void frmCuadernExp::lvwRefParcSIG_DblClick()
{
    if (lvwRefParcSIG->topLevelItemCount() == 0) return;
    QTreeWidgetItem* it = lvwRefParcSIG->currentItem();
    if (!it) return;
    // Here the parcel's id is in column 11, and the first five characters of the row's key are
    // dropped: a key of ABCDEFG adds only FG. A change in how the list builds its keys must keep
    // that prefix length.
    if (origen_ == QLatin1String("MAIN")) resultado_ = it->text(11) + it->data(0, Qt::UserRole).toString().mid(5);
    done(QDialog::Accepted);
}

void frmCuadernExp::lvwParcelas_ColumnClick(int columna)
{
    if (lvwParcelas->topLevelItemCount() == 0) return;
    const QString c = QString::number(columna);
    Qt::SortOrder orden = Qt::AscendingOrder;
    // The same column again, or the first click of all, takes the opposite of the order the header
    // holds; a different column starts ascending. columnaOrden_ remembers the last column as text,
    // empty meaning none yet.
    if (columnaOrden_.isEmpty() || columnaOrden_ == c) orden = Invertido(lvwParcelas->header()->sortIndicatorOrder());
    columnaOrden_ = c;
    mdlFunciones::OrdenaPorColumna(lvwParcelas, columna, orden);
}

void frmCuadernExp::lvwLista_ColumnClick(int columna)
{
    if (lvwLista->topLevelItemCount() == 0) return;
    // Unlike the parcel list, no column is remembered: a click on either heading reverses the
    // order the header holds.
    mdlFunciones::OrdenaPorColumna(lvwLista, columna, Invertido(lvwLista->header()->sortIndicatorOrder()));
}

void frmCuadernExp::cmdAyudaMain_Click()
{
    mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + "/UlveraN.chm", mdlStdModulo::AyudaContexto, 70);
}

// ---------------------------------------------------------------- layout, keys, closing

void frmCuadernExp::keyPressEvent(QKeyEvent* e)
{
    // Esc closes an open pick list of the header, and does nothing more
    if (e->key() == Qt::Key_Escape && lstPar->isVisible()) {
        CierraListaYVuelve();
        return;
    }
    // Esc prints the parcel list while no print panel or preview is open
    if (e->key() == Qt::Key_Escape && fraOpImp->isHidden()) {
        // Returning here also keeps Esc from reaching QDialog, which would close the window.
        cmdImpPAyRec_Click(1);
        return;
    }
    // the preview pages turn with Page Up and Page Down
    if (!fraOpImp->isHidden() && (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown)) {
        if (e->key() == Qt::Key_PageUp) panelImp->PaginaAnterior();
        else panelImp->PaginaSiguiente();
        return;
    }
    // Esc gets this far only with the print panel open. QDialog then rejects, which ends in
    // done(), and Form_QueryUnload closes the panel and refuses, so the window itself stays.
    QDialog::keyPressEvent(e);
}

// Accepting, rejecting and the title bar's close button all come through here in QDialog, so the
// closing steps cannot be passed by. If they refuse, the base method is not called and the window
// stays open. cerrada_ goes up first so that Mostrar does not repeat them.
void frmCuadernExp::done(int r)
{
    if (!cerrada_) {
        if (!Form_QueryUnload()) return;
        cerrada_ = true;
    }
    QDialog::done(r);
}

// Runs the closing steps in order: print panel, regulation line, open edit, chosen tab. False
// keeps the window open, and the steps after the refusal are left for the next attempt.
bool frmCuadernExp::Form_QueryUnload()
{
    if (configLeida_ != 1) return true;
    // With the panel or a preview open, an attempt to close shuts only that; closing the window
    // takes another one.
    if (!fraOpImp->isHidden()) {
        panelImp->Cierra();
        return false;
    }
    // Written only when it differs from the text loaded. After a successful save ordenCargado_ is
    // brought up to date, so if a later step refuses to close, the next attempt does not write the
    // same line again.
    if (txtOrden->text() != ordenCargado_) {
        try {
            GuardaDatoVersion(*BD, "ORDEN", txtOrden->text());
            ordenCargado_ = txtOrden->text();
        } catch (const ErrorBD& e) {
            // the line stays on show, to be shortened, copied or saved again
            if (ui::MsgBox("No se ha podido guardar el texto de la normativa del cuaderno:\r" + e.descripcion +
                               "\r\r¿Cerrar la ventana sin guardarlo?",
                           ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2) != ui::vbYes) {
                txtOrden->setFocus();
                return false;
            }
        }
    }
    if (Editando()) {
        // The same command that starts editing is used to leave it. If the edit mode is still on
        // afterwards, SaleSinGuardar decides, and a no keeps the window open.
        mnuEditar_Click();
        if (Editando() && !SaleSinGuardar()) return false;
    }
    // Reached only when no step has refused. The number, 1 or 2, is kept for each crop, and
    // Form_Load reads it to open on the same tab.
    SaveSetting("Ulvera", gCultivo, "DefTabListParc", QString::number(tabMostrada_));
    return true;
}

// Moves the focus to the one-pixel button, so that it does not stay on a control of the list just
// hidden.
void frmCuadernExp::AparcaFoco()
{
    SinError([&] { cmdDummy->setFocus(); });
}

// Only 2 gives the enclosure list; any other index gives the parcel list, so the result does not
// depend on the caller passing a number in range.
QTreeWidget* frmCuadernExp::ListaDeIndice(int Index) const { return Index == 2 ? lvwRefParcSIG : lvwParcelas; }
