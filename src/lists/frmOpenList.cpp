/*
 * Edits the lists of values kept in the data database, with one page of choices per tab over a
 * single shared grid. A tab or combo choice builds a query in AbreLista and binds the grid's
 * model, Adodc1, to it; the buttons open an edit frame in place of the grid, and accepting it
 * writes through Adodc1 and closes the frame once the record is stored. The grid works on its own
 * connection, bdRejilla_, or on BD when there is none. tabActual_ tells the shared methods which
 * kind of list they act on. Mostrar loads, runs the window and closes the connections, in that
 * order.
 */
#include "lists/frmOpenList.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QFormLayout>
#include <QStackedWidget>
#include <QMap>

#include "core/bd/Conexion.h"
#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/ValorTecleado.h"
#include "core/mdlStdModulo.h"
#include "core/mdlTeclaDecimal.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/frmSelDir.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Nombrado.h"
#include "core/ui/ValoresLargos.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/AvisoEscritura.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "core/ui/TeclasVentana.h"
#include "lists/DelegadoCeldas.h"
#include "lists/mdlFuncionesListas.h"
#include "lists/mdlProductosRegistro.h"
#include "lists/mdlLeeCombos.h"

#include <optional>

using namespace mdlVariables;

namespace {
// A caption of one line.
QLabel* Rotulo(const QString& texto)
{
    return new QLabel(texto);
}

QLabel* Enlace(const QString& texto, const char* nombre)
{
    auto* l = ui::Nombrado<QLabel>(QString::fromLatin1(nombre), texto);
    l->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

QLineEdit* Caja(const char* nombre, int maximo)
{
    auto* t = ui::Nombrado<QLineEdit>(QString::fromLatin1(nombre));
    ui::LimitaTecleo(t, maximo);   // a longer stored text is shown and kept whole
    return t;
}

QPushButton* Boton(const QString& texto, const char* nombre)
{
    auto* b = ui::Nombrado<QPushButton>(QString::fromLatin1(nombre), texto);
    // Inside a dialog a push button is otherwise auto-default, and Enter would press whichever of
    // them has the focus or comes first.
    b->setAutoDefault(false);
    return b;
}

// The caption/value rows of an edit frame, its buttons under them; the frame keeps its rows at
// the top of the room it is given.
QFormLayout* CapaMarco(QWidget* marco, QLayout* botones)
{
    auto* capa = new QVBoxLayout(marco);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);   // boxes grow, choices keep their size
    capa->addLayout(form);
    capa->addLayout(botones);
    capa->addStretch();
    return form;
}

// Pages are numbered from 1 to kTabs, as the tab's index plus one. Pages 6 and 7 are built but
// their tabs stay hidden.
const int kTabs = 8;
}  // namespace

frmOpenList::frmOpenList(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmOpenList");
    setWindowTitle(QString::fromUtf8(" Modificación Listas de Valores"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    // Dispone and Conecta reach the widgets through their member pointers, so the Crea methods
    // must run before them. The frames and their buttons must also exist before keys are tied to
    // them below.
    CreaPestanias();
    CreaRejilla();
    CreaMarcoValor();
    CreaMarcoMateria();
    CreaMarcoProducto();
    CreaMarcoIntercambio();
    Dispone();
    Conecta();
    // no keys of the window's own; the editing frames' while they show
    ui::TeclasDeVentana(this, nullptr, nullptr);
    ui::TeclasDePanel(this, fraStdEdit, cmdAceptarStd, nullptr);
    ui::TeclasDePanel(this, fraEditFormulado, nullptr, cmdCancelarF);
    ui::TeclasDePanel(this, fraEditProducto, nullptr, cmdCancelarP);
}

// The tab strip and the choice page of each tab above the grid.
void frmOpenList::CreaPestanias()
{
    TabStrip1 = ui::Nombrado<QTabBar>("TabStrip1");
    TabStrip1->setUsesScrollButtons(false);   // every tab shows whole: the window is as wide as they need
    TabStrip1->setExpanding(false);
    const QStringList titulos = {QStringLiteral("Datos de Parcela"), QStringLiteral("Datos de Operaciones y Análisis"),
                                 QStringLiteral("Materias Activas"), QStringLiteral("Productos Comerciales"),
                                 QStringLiteral("Maquinaria"), QString(), QString(), QStringLiteral("L.M.R.")};
    for (const QString& t : titulos) TabStrip1->addTab(t);
    // Indexes 5 and 6 are kept as hidden tabs so that the residue limits stay at index 7, which is
    // page 8. Removing them would shift that page to 6 and break the switch in TabStrip1_Click and
    // the index into divisores_.
    TabStrip1->setTabEnabled(5, false);
    TabStrip1->setTabVisible(5, false);
    TabStrip1->setTabEnabled(6, false);
    TabStrip1->setTabVisible(6, false);

    // Slot 0 stays null, so that fraOpciones[tab] takes the page number without an offset.
    fraOpciones.assign(kTabs + 1, nullptr);
    for (int i = 1; i <= kTabs; ++i) fraOpciones[i] = ui::Nombrado<QFrame>(QString("fraOpciones_%1").arg(i));
    // Page 1: parcel data
    cmbDatParcela = ui::Nombrado<QComboBox>("cmbDatParcela");
    // Page 2: operation and analysis data
    cmbOpc = ui::Nombrado<QComboBox>("cmbOpc");
    cmbDatOpc = ui::Nombrado<QComboBox>("cmbDatOpc");
    // Page 3: active substances
    cmbProductos2 = ui::Nombrado<QComboBox>("cmbProductos2");
    lblLinkMA = Enlace(QString::fromUtf8("Ver Información materia activa"), "lblLinkMA");
    // Page 4: commercial products
    cmbProductos = ui::Nombrado<QComboBox>("cmbProductos");
    lblLinkProd = Enlace(QString::fromUtf8("Ver Información producto"), "lblLinkProd");
    // Page 5: machinery
    cmbMaquinaria = ui::Nombrado<QComboBox>("cmbMaquinaria");
    // The combos are still empty here and get their entries in Form_Load; the minimum of 24
    // characters gives them a usable width even when a list turns out empty or short.
    for (QComboBox* c : {cmbDatParcela, cmbOpc, cmbDatOpc, cmbProductos2, cmbProductos, cmbMaquinaria}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        c->setMinimumContentsLength(24);
    }
    // Page 8: residue limits
    lblLinkLMR = Enlace(QString::fromUtf8("Haga clic aquí para consultar la página web de la UE de LMRs"), "lblLinkLMR");
    lblHlpARM = ui::Nombrado<QLabel>("lblHlpARM");
    // Form_Load decides whether it shows, by the crop in gCultivo. A hidden widget takes no room
    // in its layout.
    lblHlpARM->hide();

    // The first entry is empty so that filas[i] describes page i. Each inner list is one row, laid
    // out from left to right; pages 6 and 7 have no rows.
    const std::vector<std::vector<QWidget*>> filas[kTabs + 1] = {
        {},
        {{Rotulo(QStringLiteral("Dato de parcela:")), cmbDatParcela}},
        {{Rotulo(QString::fromUtf8("Operación:")), cmbOpc, Rotulo(QStringLiteral("Dato:")), cmbDatOpc}},
        {{Rotulo(QStringLiteral("Tipo Producto:")), cmbProductos2, lblLinkMA}},
        {{Rotulo(QStringLiteral("Tipo Producto:")), cmbProductos, lblLinkProd}},
        {{Rotulo(QStringLiteral("Lista:")), cmbMaquinaria}},
        {},
        {},
        {{lblLinkLMR}, {lblHlpARM}},
    };
    for (int i = 1; i <= kTabs; ++i) {
        auto* capa = new QVBoxLayout(fraOpciones[i]);
        capa->setContentsMargins(8, 4, 8, 4);
        for (const auto& fila : filas[i]) {
            auto* h = new QHBoxLayout;
            for (QWidget* w : fila) h->addWidget(w);
            h->addStretch();
            capa->addLayout(h);
        }
        capa->addStretch();
    }
}

// The grid with its record set, the row buttons, the record navigator and the window's buttons.
void frmOpenList::CreaRejilla()
{
    DataGrid1 = ui::Nombrado<QTableView>("DataGrid1");
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view does not own its model: the window does, as its parent, so Adodc1 is still alive
    // when the destructor unbinds it.
    Adodc1 = new RejillaListas(this);
    Adodc1->AvisoError = [](const QString& texto) { ui::MsgBox(texto, ui::vbExclamation); };
    DataGrid1->setModel(Adodc1);
    ui::ColumnasConCabecera(DataGrid1);
    // The window is passed as the watcher, so its eventFilter sees keys typed in an open cell
    // editor as well as those the grid receives.
    auto* celdas = new DelegadoCeldas(this, DataGrid1);
    DataGrid1->setItemDelegate(celdas);
    // a cell refused for another user's change opens again with what was typed in it
    connect(Adodc1, &RejillaListas::CeldaRechazada, this, [this, celdas](int fila, int columna, const QString& texto) {
        // The signal comes after the rows have been read again, so fila is a position in the fresh
        // rows. The order counts: edit() creates the editor with the stored text, and PonTexto
        // then replaces that text; called earlier it would find no editor and do nothing.
        const QModelIndex i = Adodc1->index(fila, columna);
        DataGrid1->setCurrentIndex(i);
        DataGrid1->edit(i);
        celdas->PonTexto(texto);
    });
    // These triggers open an editor only where the model's flags say the cell is editable, so they
    // have no effect on the pages where PermiteEdicionRejilla(false) was called.
    DataGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    // Lets eventFilter take the Delete key while the grid has the focus and no cell is being typed
    // in.
    DataGrid1->installEventFilter(this);
    DataGrid1->setMinimumHeight(160);

    fraBotones = ui::Nombrado<QFrame>("fraBotones");
    cmdNuevo = Boton(QStringLiteral("Nuevo"), "cmdNuevo");
    cmdEditar = Boton(QStringLiteral("Editar"), "cmdEditar");
    cmdDel = Boton(QStringLiteral("Eliminar"), "cmdDel");
    auto* filaBotones = new QHBoxLayout(fraBotones);
    filaBotones->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {cmdNuevo, cmdEditar, cmdDel}) filaBotones->addWidget(b);

    barraNavegacion = ui::Nombrado<QFrame>("barraNavegacion");
    auto* filaFlechas = new QHBoxLayout(barraNavegacion);
    filaFlechas->setContentsMargins(0, 0, 0, 0);
    filaFlechas->setSpacing(2);
    const char* flechas[4] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        auto* b = Boton(QString::fromLatin1(flechas[i]), "navegacion");
        filaFlechas->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] {
            const int n = Adodc1->Filas();
            if (n == 0) return;
            const int f = FilaActual();
            // The ends hold: with 10 rows and row 9 current, the next-row arrow gives min(9, 10) =
            // 9. When no stored row is current f is -1, and both middle arrows lead to row 0:
            // max(0, -2) and min(n - 1, 0).
            const int destino = i == 0 ? 0 : i == 3 ? n - 1 : i == 1 ? std::max(0, f - 1) : std::min(n - 1, f + 1);
            SeleccionaFila(destino);
        });
    }
    cmdImp = Boton(QStringLiteral("Importar"), "cmdImp");
    cmdExp = Boton(QStringLiteral("Exportar"), "cmdExp");
    cmdSalir = Boton(QStringLiteral("Salir"), "cmdSalir");
    cmdAyuda = Boton(QStringLiteral("Ayuda"), "cmdAyuda");
}

// The frame that edits one value of a list (tabs 1, 2, 5).
void frmOpenList::CreaMarcoValor()
{
    fraStdEdit = ui::Nombrado<QGroupBox>("fraStdEdit", QStringLiteral("Nuevo"));
    fraStdEdit->setAutoFillBackground(true);   // opaque: the grid never shows through it
    lblDatoEntrada = ui::Nombrado<QLabel>("lblDatoEntrada");
    txtEntrada = Caja("txtEntrada", 50);
    // Room for forty digits, measured in the box's own font, so the frame does not shrink to a
    // narrow entry.
    txtEntrada->setMinimumWidth(QFontMetrics(txtEntrada->font()).horizontalAdvance(QString(40, QChar('0'))));
    cmdAceptarStd = Boton(QStringLiteral("Aceptar"), "cmdAceptarStd");
    cmdCancelarStd = Boton(QStringLiteral("Cancelar"), "cmdCancelarStd");
    QFormLayout* form = CapaMarco(fraStdEdit, ui::FilaBotones({cmdAceptarStd, cmdCancelarStd}, Qt::AlignLeft));
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);   // the datum's name over its value
    form->addRow(lblDatoEntrada, txtEntrada);
}

// The frame that edits an active substance (tab 3).
void frmOpenList::CreaMarcoMateria()
{
    fraEditFormulado = ui::Nombrado<QGroupBox>("fraEditFormulado", QStringLiteral("Nuevo"));
    fraEditFormulado->setAutoFillBackground(true);   // opaque: the grid never shows through it
    txtFormulado = Caja("txtFormulado", 75);
    txtUsos = Caja("txtUsos", 50);
    txtRestricciones = Caja("txtRestricciones", 50);
    lblPropuestosPI = ui::Nombrado<QLabel>("lblPropuestosPI");
    cmbPropuestosPI = ui::Nombrado<QComboBox>("cmbPropuestosPI");
    // The chosen text itself is stored in PROPUESTOS_PI. The first entry is the one a new
    // substance starts with, so its place in the list matters to EditaMateriaActiva.
    cmbPropuestosPI->addItems({QString::fromUtf8("¿?"), QStringLiteral("SI"), QStringLiteral("NO")});
    txtPlagas = Caja("txtPlagas", 50);
    cmdAceptarF = Boton(QStringLiteral("Aceptar"), "cmdAceptarF");
    cmdCancelarF = Boton(QStringLiteral("Cancelar"), "cmdCancelarF");
    QFormLayout* form = CapaMarco(fraEditFormulado, ui::FilaBotones({cmdAceptarF, cmdCancelarF}, Qt::AlignLeft));
    form->addRow(QStringLiteral("Materia/-s Activa/-s:"), txtFormulado);
    form->addRow(QStringLiteral("Usos autorizados:"), txtUsos);
    form->addRow(QString::fromUtf8("Códigos de restricciones en Producción Integrada:"), txtRestricciones);
    form->addRow(lblPropuestosPI, cmbPropuestosPI);
    form->addRow(QStringLiteral("Plagas:"), txtPlagas);
}

// The frame that edits a commercial product (tab 4).
void frmOpenList::CreaMarcoProducto()
{
    fraEditProducto = ui::Nombrado<QGroupBox>("fraEditProducto", QStringLiteral("Nuevo"));
    fraEditProducto->setAutoFillBackground(true);   // opaque: the grid never shows through it
    cmbFormulado = ui::Nombrado<QComboBox>("cmbFormulado");
    cmbFormulado->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cmbFormulado->setMinimumContentsLength(30);
    lblAvisoMA = ui::Nombrado<QLabel>("lblAvisoMA", QStringLiteral("Seleccione abajo la M.activa para el nuevo producto"));
    lblAvisoMA->setStyleSheet(QStringLiteral("color: red;"));
    auto* riquezas = new QHBoxLayout;
    // Seven slots for six boxes: slot 0 stays null and the boxes are numbered from 1, as in their
    // captions.
    txtRiqueza.assign(7, nullptr);
    const int anchoRiqueza = QFontMetrics(font()).horizontalAdvance(QStringLiteral("000,00")) + 12;
    for (int i = 1; i <= 6; ++i) {
        auto* t = Caja("txtRiqueza", 0);
        // eventFilter recognises these boxes by the start of this name, so renaming them would cut
        // them off from the number rules installed below.
        t->setObjectName(QString("txtRiqueza_%1").arg(i));
        t->setFixedWidth(anchoRiqueza);
        ValorTecleado::Dato riqueza;
        riqueza.rotulo = QStringLiteral("% Riqueza Nº %1").arg(i);
        riqueza.entrada = ValorTecleado::Entrada::Decimal;
        ValorTecleado::Instala(t, riqueza);
        // The rules of ValorTecleado are applied to keys through the window's eventFilter, which
        // hands the key events of this box to FiltraEvento.
        t->installEventFilter(this);
        txtRiqueza[i] = t;
        riquezas->addWidget(t);
        if (i < 6) riquezas->addWidget(Rotulo(QStringLiteral("+")));
    }
    riquezas->addStretch();
    txtNombreComercial = Caja("txtNombreComercial", 75);
    txtEmpresa = Caja("txtEmpresa", 50);
    txtNoRegistro = Caja("txtNoRegistro", 25);
    txtNoRegistro->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* marcoPS = ui::Nombrado<QGroupBox>("fraPlazoSeg", QStringLiteral("Plazo de seguridad"));
    optPS.assign(3, nullptr);
    for (int i = 0; i < 3; ++i) {
        optPS[i] = ui::Nombrado<QRadioButton>(QString("optPS_%1").arg(i));
        // clicked goes out for the user's clicks, not for setChecked. Code that checks a button
        // therefore has to call optPS_Click itself, as PonDatoProducto does, or set the days box
        // by hand.
        connect(optPS[i], &QRadioButton::clicked, this, [this, i] { optPS_Click(i); });
    }
    optPS[0]->setText(QStringLiteral("Dias:"));
    txtDias = Caja("txtDias", 3);
    txtDias->setFixedWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("0000")) + 12);
    ValorTecleado::Dato dias;
    dias.rotulo = QStringLiteral("Plazo de seguridad (días)");
    dias.entrada = ValorTecleado::Entrada::Entero;
    ValorTecleado::Instala(txtDias, dias);
    txtDias->installEventFilter(this);
    auto* filaPS = ui::FilaBotones({optPS[0], txtDias, optPS[1], optPS[2]}, Qt::AlignLeft);
    filaPS->insertSpacing(2, 24);
    marcoPS->setLayout(filaPS);

    cmdAceptarP = Boton(QStringLiteral("Aceptar"), "cmdAceptarP");
    cmdCancelarP = Boton(QStringLiteral("Cancelar"), "cmdCancelarP");
    QFormLayout* form = CapaMarco(fraEditProducto, ui::FilaBotones({cmdAceptarP, cmdCancelarP}, Qt::AlignLeft));
    form->addRow(nullptr, lblAvisoMA);
    form->addRow(QStringLiteral("Materia/-s Activa/-s:"), cmbFormulado);
    form->addRow(QStringLiteral("% Riqueza de cada Materia Activa:"), riquezas);
    form->addRow(QStringLiteral("Nombre Comercial:"), txtNombreComercial);
    form->addRow(QStringLiteral("Empresa:"), txtEmpresa);
    form->addRow(QString::fromUtf8("Nº Registro:"), txtNoRegistro);
    form->addRow(marcoPS);

    // the character rules of the text boxes hold for whatever the user puts in them, typed or pasted:
    // substance, restriction codes and pests in capitals, without double quotes, "." as ","
    for (QLineEdit* t : {txtFormulado, txtRestricciones, txtPlagas})
        ui::FiltraEntrada(t, [](int& c) { c = mdlStdModulo::TeclaMayuscula(c); });
    // authorised uses without quotes, as written
    ui::FiltraEntrada(txtUsos, ui::SinComillas);
    // trade name, company and register number in capitals, without quotes
    for (QLineEdit* t : {txtNombreComercial, txtEmpresa, txtNoRegistro}) ui::FiltraEntrada(t, ui::MayusculasSinComillas);
}

// The frame that exports and imports the list files.
void frmOpenList::CreaMarcoIntercambio()
{
    fraExpImp = ui::Nombrado<QFrame>("fraExpImp");
    fraExpImp->setFrameShape(QFrame::StyledPanel);
    fraExpImp->setAutoFillBackground(true);
    lblPathEI = ui::Nombrado<QLabel>("lblPathEI");
    lblDirTablas = ui::Nombrado<ui::EtiquetaRuta>("lblDirTablas");
    lblDirTablas->setFrameShape(QFrame::Box);
    cmdFichero = Boton(QStringLiteral("..."), "cmdFichero");
    lblExpImpar = ui::Nombrado<QLabel>("lblExpImpar");
    Picture1 = ui::Nombrado<QFrame>("Picture1");
    ui::PonColorFondo(Picture1, Qt::white);
    auto* marcas = new QVBoxLayout(Picture1);
    // Slot 0 stays null. Boxes 1 to 7 match the slots of ranuras_ by number, including 5 and 6,
    // whose slots are empty; the box and its slot must keep the same index.
    chkLista.assign(8, nullptr);
    for (int i = 1; i <= 7; ++i) {
        auto* c = ui::Nombrado<QCheckBox>(QString("chkLista_%1").arg(i));
        marcas->addWidget(c);
        // clicked leaves out the setChecked calls made by cmdExp_Click, cmdImp_Click and
        // BuscaListasImportar, so resetting the boxes does not run the rule that ties box 4 to box
        // 3.
        connect(c, &QCheckBox::clicked, this, [this, i] { chkLista_Click(i); });
        chkLista[i] = c;
    }
    marcas->addStretch();
    lblExpImpados = ui::Nombrado<QLabel>("lblExpImpados");
    lstExpImpadas = ui::Nombrado<QListWidget>("lstExpImpadas");
    auto* nota = ui::Nombrado<QLabel>(
        "lblNota", QString::fromUtf8("NOTA: M.Activas y Productos comerciales se importarán-exportarán conjuntamente"));
    cmdAceptarEI = Boton(QStringLiteral("Terminar"), "cmdAceptarEI");
    cmdCancelarEI = Boton(QStringLiteral("Cancelar"), "cmdCancelarEI");

    auto* rejilla = new QGridLayout(fraExpImp);
    rejilla->addWidget(lblPathEI, 0, 0, 1, 2);
    auto* carpeta = new QHBoxLayout;
    carpeta->addWidget(lblDirTablas, 1);
    carpeta->addWidget(cmdFichero);
    rejilla->addLayout(carpeta, 1, 0, 1, 2);
    rejilla->addWidget(lblExpImpar, 2, 0);
    rejilla->addWidget(lblExpImpados, 2, 1);
    rejilla->addWidget(Picture1, 3, 0);
    rejilla->addWidget(lstExpImpadas, 3, 1);
    rejilla->addWidget(nota, 4, 0, 1, 2);
    rejilla->addLayout(ui::FilaBotones({cmdAceptarEI, cmdCancelarEI}, Qt::AlignLeft), 5, 0, 1, 2);
    rejilla->setColumnStretch(1, 1);
    // Row 6 holds no widget; it takes the spare height, so the rows above stay together at the
    // top.
    rejilla->setRowStretch(6, 1);
}

void frmOpenList::Conecta()
{
    // The bar reports a click outside its tabs as index -1, hence the range test. A click on the
    // tab already current is reported too, and TabStrip1_Click lets it pass without reading the
    // list again.
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i >= 0 && TabStrip1->isTabEnabled(i)) SeleccionaTab(i + 1);
    });
    // currentIndexChanged also goes out when code changes the index, so the selections made in
    // Form_Load run these handlers as a user's choice would. Clearing a combo can send index -1,
    // on which the handlers return at once.
    connect(cmbDatParcela, &QComboBox::currentIndexChanged, this, [this] { cmbDatParcela_Click(); });
    connect(cmbOpc, &QComboBox::currentIndexChanged, this, [this] { cmbOpc_Click(); });
    connect(cmbDatOpc, &QComboBox::currentIndexChanged, this, [this] { cmbDatOpc_Click(); });
    connect(cmbMaquinaria, &QComboBox::currentIndexChanged, this, [this] { cmbMaquinaria_Click(); });
    connect(cmbProductos2, &QComboBox::currentIndexChanged, this, [this] { cmbProductos2_Click(); });
    connect(cmbProductos, &QComboBox::currentIndexChanged, this, [this] { cmbProductos_Click(); });
    connect(cmdNuevo, &QPushButton::clicked, this, &frmOpenList::cmdNuevo_Click);
    connect(cmdEditar, &QPushButton::clicked, this, &frmOpenList::cmdEditar_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmOpenList::cmdDel_Click);
    // Enter in the entry reaches the frame's default button: one press, one acceptance
    connect(cmdAceptarStd, &QPushButton::clicked, this, &frmOpenList::cmdAceptarStd_Click);
    connect(cmdCancelarStd, &QPushButton::clicked, this, &frmOpenList::cmdCancelarStd_Click);
    connect(cmdAceptarF, &QPushButton::clicked, this, &frmOpenList::cmdAceptarF_Click);
    connect(cmdCancelarF, &QPushButton::clicked, this, &frmOpenList::cmdCancelarF_Click);
    connect(cmdAceptarP, &QPushButton::clicked, this, &frmOpenList::cmdAceptarP_Click);
    connect(cmdCancelarP, &QPushButton::clicked, this, &frmOpenList::cmdCancelarP_Click);
    connect(cmdExp, &QPushButton::clicked, this, &frmOpenList::cmdExp_Click);
    connect(cmdImp, &QPushButton::clicked, this, &frmOpenList::cmdImp_Click);
    connect(cmdFichero, &QPushButton::clicked, this, &frmOpenList::cmdFichero_Click);
    connect(cmdAceptarEI, &QPushButton::clicked, this, &frmOpenList::cmdAceptarEI_Click);
    connect(cmdCancelarEI, &QPushButton::clicked, this, &frmOpenList::cmdCancelarEI_Click);
    connect(cmdAyuda, &QPushButton::clicked, this, &frmOpenList::cmdAyuda_Click);
    connect(cmdSalir, &QPushButton::clicked, this, &frmOpenList::cmdSalir_Click);
    // A QLabel has no clicked signal, so the links are opened from eventFilter when the mouse
    // button is released over them.
    for (QLabel* l : {lblLinkLMR, lblLinkMA, lblLinkProd}) l->installEventFilter(this);
    installEventFilter(this);
}

frmOpenList::~frmOpenList()
{
    // Child objects are deleted after this body, so Adodc1 still exists here. When Mostrar has
    // already closed the connections, both owning pointers are null and this second call merely
    // unbinds an unbound model.
    CierraConexiones();
}

int frmOpenList::Mostrar(int& DefLista, QString& ItemDefecto, QString& ItemDefecto2)
{
    // A number without a page falls back to page 1: asking for 6 opens 1. The two default texts
    // depend on the page: on 1 the first is the parcel datum, on 2 they are the operation and its
    // datum, on 5 the first is the machinery list. The other pages ignore them.
    tabPedida_ = (DefLista >= 1 && DefLista <= 5) || DefLista == 8 ? DefLista : 1;
    textoDatParcela_.clear();
    textoOpc_.clear();
    textoDatOpc_.clear();
    textoMaquina_.clear();
    if (tabPedida_ == 1) textoDatParcela_ = ItemDefecto;
    else if (tabPedida_ == 2) {
        textoOpc_ = ItemDefecto;
        textoDatOpc_ = ItemDefecto2;
    } else if (tabPedida_ == 5) textoMaquina_ = ItemDefecto;
    Form_Load();
    ui::AplicaDisposicion(this);
    ui::Ejecuta(*this);
    // The window closed holds no handle on the file: a file put in its place is not taken for
    // the one it had open.
    CierraConexiones();
    // Inicia sets it to 0. It becomes 1 when Nuevo, or Editar with rows in the list, has been
    // pressed, which is before anything is stored.
    return resultado_;
}

void frmOpenList::CierraConexiones()
{
    // The model gives up its record set first, because that was opened on one of the connections
    // closed below.
    Adodc1->Enlaza(nullptr, QString());
    if (bdRejilla_) bdRejilla_->Cerrar();
    bdRejilla_.reset();
    if (bdPropia_) {
        // BD is cleared when it points to the database opened by Form_Load, which is about to be
        // destroyed. A database given by the caller stays open and is left to the caller.
        if (BD == bdPropia_.get()) BD = nullptr;
        bdPropia_->Cerrar();
    }
    bdPropia_.reset();
}

// ---------------------------------------------------------------- loading

void frmOpenList::Form_Load()
{
    // While this is set, cmbMaquinaria_Click notes the choice without binding its list. It must be
    // cleared before SeleccionaTab below, or later choices of a machinery list would change
    // nothing in the grid.
    enCarga_ = true;
    ui::AbreMaximizada(this);
    // Indexed by page: the number of columns meant to share the grid's width, which AbreLista
    // divides by. Page 3 has 4 and page 4 has 6; entry 0 is not a page.
    const int div[9] = {1, 2, 2, 4, 6, 2, 2, 2, 5};
    std::copy(std::begin(div), std::end(div), std::begin(divisores_));
    lblHlpARM->setText(QStringLiteral("Para valores armonizados, usar S=Si  /  N=No"));
    lblHlpARM->setVisible(gCultivo == QLatin1String("Horticolas"));
    // These two must be set before Inicia, which puts them on the option buttons. They are also
    // the very texts stored in PLAZOSEG, and PonDatoProducto recognises them by comparison, so a
    // changed wording would make records stored earlier open as a number of days.
    textoNoPresenta_ = QStringLiteral("No Presenta");
    textoVerRegistro_ = QStringLiteral("Ver Registro");
    Inicia();

    // A caller that gives no open database leaves the editor to reach the data database itself:
    // the products' substances, the export and the import work on it as they do for any caller.
    // An opening refused has been told (the file there is not the one the program has open, or it
    // does not open): the file is not opened again for the grid.
    bool rechazada = false;
    if ((!BD || !BD->EstaAbierta()) && !gRutaBD.isEmpty() && QFile::exists(gRutaBD)) {
        // bdPropia_ owns this database and BD merely points to it. If it does not open, BD keeps
        // the value it had and the refusal is remembered for the grid's connection below.
        bdPropia_ = std::make_unique<BDatos>();
        if (bdPropia_->AbrirGrupo(gRutaBD) == 1) {
            bdPropia_->conexion()->hazPropia();   // this program's own handle on its data file
            BD = bdPropia_.get();
        } else {
            bdPropia_.reset();
            rechazada = true;
        }
    }
    // The grid's own connection to the data database file.
    // The file of the caller's database (the data database, gRutaBD, when none is open).
    QString ruta = BD && BD->EstaAbierta() ? BD->Ruta() : gRutaBD;
    // A separate handle on the same file is tried even when the caller has it open. The methods
    // that write or look up rows choose between bdRejilla_ and BD with one and the same test, so
    // that they work on the connection Adodc1 is bound to.
    bdRejilla_ = std::make_unique<BDatos>();
    // Refused, the grid works on the caller's handle, which refuses every write into a file no
    // longer at its place as every other window does.
    if (rechazada || ruta.isEmpty() || !QFile::exists(ruta) || bdRejilla_->AbrirGrupo(ruta) != 1) bdRejilla_.reset();
    else bdRejilla_->conexion()->hazPropia();   // this program's own handle on its data file

    // Combos and their defaults; the requested tab replaces any list bound meanwhile.
    SinErrorBD([&] {
        mdlLeeCombos::LeeCamposFicha(gBDAux(), cmbDatParcela, false, QStringLiteral("X_PARCELAS"),
                                     QStringLiteral("LISTAABIERTA"), QString());
    });
    mdlStdModulo::BuscaEnLista(true, cmbDatParcela, textoDatParcela_, 0);
    LeeOperacionesLista(cmbOpc);
    if (cmbOpc->count() > 0) {
        // choosing the operation lists its data and takes the first: the datum asked for is
        // kept aside before that, and chosen afterwards
        const QString datoPedido = textoDatOpc_;
        // A change of index here runs cmbOpc_Click, which refills cmbDatOpc; a selection there
        // passes through cmbDatOpc_Click and overwrites textoDatOpc_. That is why the copy above
        // is used afterwards and not the member.
        mdlStdModulo::BuscaEnLista(true, cmbOpc, textoOpc_, 0);
        if (!datoPedido.isEmpty()) mdlStdModulo::BuscaEnLista(true, cmbDatOpc, datoPedido, 0);
    }
    mdlStdModulo::BuscaEnLista(true, cmbMaquinaria, textoMaquina_, 0);
    for (QComboBox* c : {cmbProductos2, cmbProductos}) {
        SinErrorBD([&] {
            mdlLeeCombos::LeeCamposFicha(gBDAux(), c, true, QStringLiteral("PRODUCTOSTIPOS"),
                                         QStringLiteral("LISTAABIERTA"), QString());
        });
    }
    if (tabPedida_ == 3) mdlStdModulo::BuscaEnLista(false, cmbProductos2, QStringLiteral("DESINF"), 0);

    ui::AplicaDisposicion(this);   // the grid's columns are shared out on its laid-out width
    // A quarter of the grid's width per column, with 40 pixels as the least. This is a starting
    // value: AbreLista and page 8 set their own when they bind a list.
    DataGrid1->horizontalHeader()->setDefaultSectionSize(std::max(40, DataGrid1->width() / 4));
    enCarga_ = false;
    // 0 is no page, so TabStrip1_Click cannot take the requested tab for the one already shown and
    // skip reading its list.
    tabActual_ = 0;
    SeleccionaTab(tabPedida_);
}

void frmOpenList::Inicia()
{
    lblDatoEntrada->clear();
    for (QLabel* l : {lblLinkLMR, lblLinkMA, lblLinkProd}) l->setCursor(Qt::PointingHandCursor);
    promptExp_ = QStringLiteral("Directorio para las listas a exportar");
    promptImp_ = QStringLiteral("Directorio con listas a importar");
    // A slot holds the caption of the check box, the file's name and the database table. Slots 5
    // and 6 stay empty, and the export and import loops pass over a slot without a file name. Slot
    // 3 must stay before slot 4, because replacing the substances also removes products.
    ranuras_[1] = {QStringLiteral("Listas Datos parcela"), QStringLiteral("DPARCELA.TXT"), QStringLiteral("Z_DATOS_PAR")};
    ranuras_[2] = {QString::fromUtf8("Listas Datos operaciones, análisis y maquinaria"), QStringLiteral("OPERACIONES.TXT"),
                   QStringLiteral("Z_DATOS_OPC")};
    ranuras_[3] = {QStringLiteral("Listas Materias activas"), QStringLiteral("MACTIVAS.TXT"), QStringLiteral("PRODUCTOS_PI")};
    ranuras_[4] = {QStringLiteral("Listas Productos comerciales"), QStringLiteral("PRODUCTOS.TXT"), QStringLiteral("PRODUCTOS")};
    ranuras_[5] = {};
    ranuras_[6] = {};
    ranuras_[7] = {QStringLiteral("Listas L.M.R."), QStringLiteral("LMR.TXT"), QStringLiteral("LMR")};
    for (int i = 1; i <= 7; ++i) chkLista[i]->setText(ranuras_[i].titulo);
    lblPropuestosPI->setText(QString::fromUtf8("Autorizado en Producción Integrada:"));
    optPS[1]->setText(textoNoPresenta_);
    optPS[2]->setText(textoVerRegistro_);
    {
        // An empty combo box chooses its first entry by itself when one is added. The signals are
        // held during the fill and the index put back to -1, so that a later selection counts as a
        // change and reaches cmbMaquinaria_Click.
        const QSignalBlocker b(cmbMaquinaria);
        cmbMaquinaria->clear();
        for (const auto& [rotulo, numero] : mdlFunciones::ListasMaquinaria()) cmbMaquinaria->addItem(rotulo, numero);
        cmbMaquinaria->setCurrentIndex(-1);
    }
    const QIcon icono(QStringLiteral(":/iconos/I") + gCultivo);
    if (!icono.isNull()) setWindowIcon(icono);
    resultado_ = 0;
}

void frmOpenList::LeeOperacionesLista(QComboBox* cmb)
{
    const QSignalBlocker b(cmb);
    cmb->clear();
    // The join gives one row per matching entry of X_OPC, so an operation with three open lists
    // would come up three times; the GROUP BY leaves it once.
    const QString sql = QStringLiteral("SELECT B_OPC.DESCOPC, B_OPC.NORDEN ") +
                        " FROM B_OPC INNER JOIN X_OPC ON B_OPC.TIPOMUESTREO = X_OPC.TIPOMUESTREO " +
                        " WHERE X_OPC.TIPOENTRADA = 5 " + " AND X_OPC.LISTAABIERTA = True " +
                        " GROUP BY B_OPC.DESCOPC, B_OPC.NORDEN ";
    SinErrorBD([&] {
        Recordset rs = gBDAux().AbreStatic(sql);
        // This entry comes first and is added only when the query finds some operation. Its number
        // is not looked up in B_OPC: cmbOpc_Click recognises the entry by its text, which must
        // therefore match the one compared there.
        if (!rs.Eof()) cmb->addItem(QString::fromUtf8("Análisis"), 1000);
        while (!rs.Eof()) {
            cmb->addItem(mdlValores::Nz(rs["DESCOPC"].Value()), static_cast<int>(mdlValores::CLng(rs["NORDEN"].Value())));
            rs.MoveNext();
        }
    });
    // Nothing is left chosen, so the selection made afterwards in Form_Load is a real change and
    // runs cmbOpc_Click.
    cmb->setCurrentIndex(-1);
}

// ---------------------------------------------------------------- combos

QString frmOpenList::TextoCombo(QComboBox* c) const
{
    return c->currentIndex() >= 0 ? c->currentText() : QString();
}

void frmOpenList::cmbDatParcela_Click()
{
    if (cmbDatParcela->currentIndex() < 0) return;
    textoDatParcela_ = cmbDatParcela->currentText();
    // The lists of Z_DATOS_PAR are keyed by a text code, the letter P followed by the number kept
    // as the entry's data. TabStrip1_Click builds the code in the same way, and the two must
    // agree.
    codListaParcela_ = "P" + mdlStdModulo::RellenaCeros(cmbDatParcela->currentData().toInt(), 2);
    // On another page the choice is just remembered; TabStrip1_Click binds the list when page 1 is
    // shown.
    if (tabActual_ == 1) AbreLista(QStringLiteral("Z_DATOS_PAR"), codListaParcela_, QString(), 0);
}

void frmOpenList::cmbOpc_Click()
{
    if (cmbOpc->currentIndex() < 0) return;
    textoOpc_ = cmbOpc->currentText();
    // The analyses have a fixed type of their own and no row to look up. For the other entries the
    // type is cleared first, so a failed or empty search does not leave the previous operation's
    // type behind.
    if (textoOpc_ == QString::fromUtf8("Análisis")) {
        tipoOpc_ = QStringLiteral("ANALISI");
    } else {
        // The operation type is looked up by its order number.
        tipoOpc_.clear();
        SinErrorBD([&] {
            Recordset rs = gBDAux().AbreStatic("SELECT TIPOMUESTREO FROM B_OPC WHERE NORDEN = " +
                                               QString::number(cmbOpc->currentData().toInt()));
            if (!rs.Eof()) tipoOpc_ = mdlValores::Nz(rs["TIPOMUESTREO"].Value());
        });
    }
    // tipoOpc_ has to be settled before this refill: choosing a datum runs cmbDatOpc_Click, which
    // puts the type into the grid's query.
    try {
        mdlLeeCombos::LeeCamposFicha(gBDAux(), cmbDatOpc, true, QStringLiteral("X_OPC"), QStringLiteral("LISTAABIERTA"),
                                     tipoOpc_);
    } catch (const ErrorBD&) {
        // After a failed read the combo is emptied, so the data of the operation chosen before
        // cannot be taken for this one's. Page 2 then has nothing chosen and shows no list.
        cmbDatOpc->clear();
    }
}

void frmOpenList::cmbDatOpc_Click()
{
    if (cmbDatOpc->currentIndex() < 0) return;
    textoDatOpc_ = cmbDatOpc->currentText();
    numDato_ = cmbDatOpc->currentData().toInt();
    // A datum is identified by both values: its number has meaning only together with the
    // operation type set by cmbOpc_Click.
    if (tabActual_ == 2) AbreLista(QStringLiteral("Z_DATOS_OPC"), QString(), tipoOpc_, numDato_);
}

void frmOpenList::cmbMaquinaria_Click()
{
    if (cmbMaquinaria->currentIndex() < 0) return;
    textoMaquina_ = cmbMaquinaria->currentText();
    numDatoMaquina_ = cmbMaquinaria->currentData().toInt();
    if (enCarga_) return;   // the requested tab binds its own list when the window is built
    // Machinery lists share the table of the operation data. They are told apart by the fixed type
    // MAQUINA and, among themselves, by the list's number in CODDATO.
    AbreLista(QStringLiteral("Z_DATOS_OPC"), QString(), QStringLiteral("MAQUINA"), numDatoMaquina_);
}

void frmOpenList::cmbProductos2_Click()
{
    if (cmbProductos2->currentIndex() < 0) return;
    // tipoProducto_ is shared by pages 3 and 4, so a choice in either combo overwrites the
    // other's. That is why TabStrip1_Click runs this handler again on coming back to the page.
    tipoProducto_ = QString::number(cmbProductos2->currentData().toInt());
    if (tabActual_ == 3) AbreLista(QStringLiteral("PRODUCTOS_PI"), tipoProducto_, QString(), 0);
}

void frmOpenList::cmbProductos_Click()
{
    if (cmbProductos->currentIndex() < 0) return;
    tipoProducto_ = QString::number(cmbProductos->currentData().toInt());
    if (tabActual_ == 4) AbreLista(QStringLiteral("PRODUCTOS"), tipoProducto_, QString(), 0);
}

// ---------------------------------------------------------------- tabs and grid

void frmOpenList::SeleccionaTab(int tab)
{
    if (tab < 1 || tab > kTabs) return;
    {
        // The strip is moved silently and the page change is then run directly, so a tab asked for
        // by code and one clicked by the user take the same path.
        const QSignalBlocker b(TabStrip1);
        TabStrip1->setCurrentIndex(tab - 1);
    }
    TabStrip1_Click();
}

void frmOpenList::MuestraRejilla(bool si)
{
    DataGrid1->setVisible(si);
}

void frmOpenList::TabStrip1_Click()
{
    const int tab = TabStrip1->currentIndex() + 1;
    MuestraRejilla(true);
    // Going to the page already shown stops here. A caller that needs the list read again sets
    // tabActual_ to 0 first, as cmdAceptarEI_Click does after an import.
    if (tab == tabActual_) return;
    pilaOpciones_->setCurrentWidget(fraOpciones[tab]);
    // An open cell is committed while the model is still bound to the old query. Once AbreLista
    // binds the new one, the row that cell belongs to is no longer in the model.
    GuardaRegistroActual();
    tabActual_ = tab;
    // A page whose combo is empty (no list of that kind) shows no list and no buttons.
    auto sinLista = [this] {
        Adodc1->Enlaza(nullptr, QString());
        PermiteEdicionRejilla(false);
        // Must follow PermiteEdicionRejilla(false), which makes the buttons visible again.
        fraBotones->hide();
    };
    switch (tab) {
    case 1:
        if (cmbDatParcela->count() == 0) {
            sinLista();
            break;
        }
        if (textoDatParcela_ != TextoCombo(cmbDatParcela))
            mdlStdModulo::BuscaEnLista(true, cmbDatParcela, textoDatParcela_, 0);
        codListaParcela_ = "P" + mdlStdModulo::RellenaCeros(cmbDatParcela->currentData().toInt(), 2);
        AbreLista(QStringLiteral("Z_DATOS_PAR"), codListaParcela_, QString(), 0);
        PermiteEdicionRejilla(false);
        break;
    case 2:
        // A combo with no entries, or with none chosen, has no number to build a query from.
        if (cmbDatOpc->currentIndex() < 0) {
            sinLista();
            break;
        }
        numDato_ = cmbDatOpc->currentData().toInt();
        AbreLista(QStringLiteral("Z_DATOS_OPC"), QString(), tipoOpc_, numDato_);
        PermiteEdicionRejilla(false);
        break;
    case 3:
    case 4: {
        QComboBox* c = tab == 3 ? cmbProductos2 : cmbProductos;
        if (c->currentIndex() < 0) {
            sinLista();
            break;
        }
        // The handler is called although the combo has not changed: it sets tipoProducto_ for this
        // page again, which the other product page may have overwritten, and binds the list
        // because tabActual_ already holds the new page.
        if (tab == 3) cmbProductos2_Click();
        else cmbProductos_Click();
        PermiteEdicionRejilla(false);
        break;
    }
    case 5:
        // When the combo already has a list chosen, that choice is kept; otherwise the one asked
        // for when the window was opened is looked up.
        if (cmbMaquinaria->currentIndex() < 0) mdlStdModulo::BuscaEnLista(true, cmbMaquinaria, textoMaquina_, 0);
        numDatoMaquina_ = cmbMaquinaria->currentData().toInt();
        AbreLista(QStringLiteral("Z_DATOS_OPC"), QString(), QStringLiteral("MAQUINA"), numDatoMaquina_);
        PermiteEdicionRejilla(false);
        break;
    case 8:
        // AbreListaLMR does not set the column width, so it is done here: in a grid 860 pixels
        // wide, (860 - 60) / 5 gives 160 for each column.
        DataGrid1->horizontalHeader()->setDefaultSectionSize(std::max(40, (DataGrid1->width() - 60) / 5));
        AbreListaLMR();
        // This is the page edited in the cells themselves. The model shows an extra last line for
        // a new row, and the row buttons go away.
        PermiteEdicionRejilla(true);
        break;
    default:   // 6, 7: no page
        fraBotones->hide();
        MuestraRejilla(false);
        return;
    }
    // The focus is moved only once the strip is on screen; during loading it is left alone.
    if (TabStrip1->isVisible()) DataGrid1->setFocus();
    DataGrid1->viewport()->update();
}

int frmOpenList::AbreLista(const QString& tabla, const QString& codLista, const QString& tipoOpc, int numDato)
{
    // The width left after 60 pixels is shared by the page's divisor: at 860 pixels page 4 gives
    // 800 / 6 = 133 for each column. The two max calls guard against a zero divisor and against
    // columns narrower than 40 pixels.
    DataGrid1->horizontalHeader()->setDefaultSectionSize(
        std::max(40, (DataGrid1->width() - 60) / std::max(1, divisores_[TabStrip1->currentIndex() + 1])));
    // IdDeValor, ValorDeId and LeeFilaRejilla take this text apart again. They count on its
    // opening words, on FROM and WHERE in capitals between single spaces, and on the table being
    // the first word after FROM, so keep that form when changing the query.
    QString sql = "SELECT * FROM " + tabla + " ";
    // There are two kinds of key. With an operation type, CODDATO is a number and goes in bare, so
    // type MAQUINA and number 3 ask for CODDATO = 3; without one, CODDATO is a text such as a
    // parcel code or a product type and is passed through mdlSQL::Texto.
    if (!tipoOpc.isEmpty())
        sql += "WHERE TIPOOPC = " + mdlSQL::Texto(tipoOpc) + " " + "AND CODDATO = " + QString::number(numDato) + " ";
    else sql += "WHERE CODDATO = " + mdlSQL::Texto(codLista) + " ";
    const QString t = tabla.toUpper();
    if (t == QLatin1String("PRODUCTOS")) sql += QStringLiteral("ORDER BY MATERIA_ACTIVA, RIQUEZA, NOMBRE_COMERCIAL ");
    else if (t == QLatin1String("PRODUCTOS_PI")) sql += QStringLiteral("ORDER BY MATERIA_ACTIVA ");
    else sql += QStringLiteral("ORDER BY DESCDATO");
    try {
        Adodc1->Enlaza(bdRejilla_ ? bdRejilla_.get() : BD, sql);
        // The hidden state belongs to the view's columns and not to the query, so what the
        // previous list hid must be shown first.
        for (int i = 0; i < Adodc1->Columnas(); ++i) DataGrid1->setColumnHidden(i, false);
        // Columns are hidden by position and not by name, so this relies on the order in which
        // SELECT * returns them. With an operation type the second one is hidden as well.
        DataGrid1->setColumnHidden(0, true);
        if (!tipoOpc.isEmpty()) DataGrid1->setColumnHidden(1, true);
        if (Adodc1->Filas() > 0) SeleccionaFila(0);
    } catch (const ErrorBD& e) {
        ErrorExclamacion(e.descripcion);
    }
    // The result is 0 whether or not the list could be read; a failure has already been told in a
    // message box.
    return 0;
}

void frmOpenList::AbreListaLMR()
{
    try {
        Adodc1->Enlaza(bdRejilla_ ? bdRejilla_.get() : BD, QStringLiteral("SELECT * FROM LMR"));
        // Columns hidden for an earlier list are shown again; this table has none to hide.
        for (int i = 0; i < Adodc1->Columnas(); ++i) DataGrid1->setColumnHidden(i, false);
        if (Adodc1->Filas() > 0) SeleccionaFila(0);
    } catch (const ErrorBD& e) {
        ErrorExclamacion(e.descripcion);
    }
}

int frmOpenList::FilaActual() const
{
    const QModelIndex i = DataGrid1->currentIndex();
    // The extra line for a new row counts as no row: with 12 stored rows it is row 12, and the
    // result is -1. Callers can therefore use any result from 0 up as an index into the stored
    // rows.
    if (!i.isValid() || i.row() >= Adodc1->Filas()) return -1;
    return i.row();
}

void frmOpenList::SeleccionaFila(int fila)
{
    // The limit is rowCount() and not Filas(), so the line for a new row can be selected too. The
    // -1 of a search that found nothing is ignored, and the current row stays as it is.
    if (fila < 0 || fila >= Adodc1->rowCount()) return;
    int col = 0;
    while (col < Adodc1->Columnas() - 1 && DataGrid1->isColumnHidden(col)) ++col;
    // The current cell goes into the first column that is not hidden, so that the keyboard starts
    // from a cell the user can see.
    DataGrid1->setCurrentIndex(Adodc1->index(fila, col));
}

void frmOpenList::GuardaRegistroActual()
{
    // Every change is written as soon as it is made (a refused one is cancelled), so a
    // change of page finds nothing pending; an open cell editor is committed here, and its
    // refusal told before the page changes or the window closes.
    if (auto* d = dynamic_cast<DelegadoCeldas*>(DataGrid1->itemDelegate())) d->Confirma();
    // A committed cell leaves its reload and its message queued in the model for the next turn of
    // the event loop. Running the queue here has them happen now, on the list they belong to; the
    // timer set by the model then finds it empty.
    Adodc1->AtiendeCeldas();
}

void frmOpenList::PermiteEdicionRejilla(bool si)
{
    Adodc1->PermiteEdicion(si);
    // Buttons and editing in the cells exclude each other, so allowing one puts the other away.
    fraBotones->setVisible(!si);
    // Switching the mode resets the model, and a reset clears the grid's current cell. With
    // editing on, the first row is made current again.
    if (si && Adodc1->Filas() > 0) SeleccionaFila(0);
}

// Used around an open frame. The frames decide by tabActual_ and by the list bound behind them
// what they write, so the tabs, the row arrows and the exchange buttons stay out of reach until
// the frame closes.
void frmOpenList::HabilitaControles(bool si)
{
    TabStrip1->setEnabled(si);
    barraNavegacion->setVisible(si);
    cmdExp->setEnabled(si);
    cmdImp->setEnabled(si);
}

// What a row of the page shown holds, as a failed write names it: "la materia activa «X»",
// "el producto «X»", "el dato «X»"; elsewhere "el registro «X»", by its first column.
QString frmOpenList::QueEsFila(int fila) const
{
    auto nombrado = [&](const char* articulo, const char* campo) {
        const QString v = mdlValores::Nz(Adodc1->Valor(fila, QString::fromLatin1(campo)));
        return QString::fromUtf8(articulo) + QStringLiteral(" «") + v + QStringLiteral("»");
    };
    if (fila < 0 || fila >= Adodc1->Filas()) return QStringLiteral("el registro");
    if (tabActual_ == 3) return nombrado("la materia activa", "MATERIA_ACTIVA");
    if (tabActual_ == 4) return nombrado("el producto", "NOMBRE_COMERCIAL");
    if (Adodc1->Campos().contains(QStringLiteral("DESCDATO"), Qt::CaseInsensitive)) return nombrado("el dato", "DESCDATO");
    return QStringLiteral("el registro «") + mdlValores::CStr(Adodc1->Valor(fila, Adodc1->Campos().value(0))) +
           QStringLiteral("»");
}

void frmOpenList::ErrorExclamacion(const QString& texto)
{
    ui::MsgBox(texto, ui::vbExclamation);
}

// ---------------------------------------------------------------- buttons

void frmOpenList::AbreEdicion(const QString& caption)
{
    // The caption is also the mode: the Edita methods compare it with captionNuevo_ and
    // captionEdicion_ to tell a new record from a stored one. Page 8 has no frame, as its rows are
    // edited in the grid.
    if (tabActual_ == 3) EditaMateriaActiva(caption);
    else if (tabActual_ == 4) EditaProducto(caption);
    else if (tabActual_ == 1 || tabActual_ == 2 || tabActual_ == 5) EditaDato(caption);
}

void frmOpenList::cmdNuevo_Click()
{
    AbreEdicion(captionNuevo_);
    resultado_ = 1;
}

void frmOpenList::cmdEditar_Click()
{
    if (Adodc1->Filas() == 0) {
        ui::MsgBox(QStringLiteral("No hay Registros que editar"), ui::vbExclamation);
        return;
    }
    AbreEdicion(captionEdicion_);
    resultado_ = 1;
}

void frmOpenList::cmdDel_Click()
{
    if (Adodc1->Filas() == 0) {
        ui::MsgBox(QStringLiteral("No hay Registros que eliminar"), ui::vbExclamation);
        return;
    }
    const int fila = FilaActual();
    // Rows exist but none of them is current, so there is nothing to ask about.
    if (fila < 0) return;
    int r;
    if (tabActual_ == 3) {
        // On page 3 the question is worded differently because the deletion goes further: the
        // products made from the substance are deleted as well.
        r = ui::MsgBox(QString::fromUtf8("ATENCIÓN!!! Está a punto de eliminar el registro seleccionado, ") +
                           "y todos los productos comerciales (" + cmbProductos2->currentText() + ") derivados. " +
                           QString::fromUtf8("¿desea continuar?"),
                       ui::vbYesNo | ui::vbExclamation);
    } else {
        r = ui::MsgBox(QString::fromUtf8("Está a punto de eliminar el registro seleccionado, ¿desea continuar?"),
                       ui::vbYesNo | ui::vbQuestion);
    }
    if (r != ui::vbYes) return;
    BDatos* bd = bdRejilla_ ? bdRejilla_.get() : BD;
    // the row as read before the write: a failed write reads the list again
    const QString ma = mdlValores::Nz(Adodc1->Valor(fila, QStringLiteral("MATERIA_ACTIVA")));
    // Both keys are copied before anything is deleted: the product deletion below needs them, and
    // Borra ends by reading the list again, after which the same index can be another row.
    const QString cod = mdlValores::Nz(Adodc1->Valor(fila, QStringLiteral("CODDATO")));
    const bool borrado = ui::EscribeConAviso(QStringLiteral("No se ha eliminado ") + QueEsFila(fila) + '.', [&] {
        if (tabActual_ == 3) {
            // The products of the substance go with it, in one step.
            try {
                // bd is the connection the grid's record set was opened on, so the deletion made
                // through Adodc1 falls inside this transaction too. On a different handle the
                // substance's row would not be part of it.
                TransaccionBD t(*bd);
                bd->Ejecutar("DELETE * FROM PRODUCTOS WHERE CODDATO = " + mdlSQL::Texto(cod) +
                             " AND MATERIA_ACTIVA = " + mdlSQL::Texto(ma));
                Adodc1->Borra(fila);
                t.Confirma();
            } catch (const ErrorBD&) {
                // The transaction object has been destroyed by the time this handler runs, so the
                // list is read outside it. The error is then thrown on, for EscribeConAviso to
                // tell the user.
                SinErrorBD([&] { Adodc1->Refresca(); });
                throw;
            }
        } else {
            Adodc1->Borra(fila);
        }
    });
    if (!borrado) {
        // The row is still there after a refusal, but reading the list again has cleared the
        // current cell.
        SeleccionaFila(fila);
        return;
    }
    if (Adodc1->Filas() > 0) SeleccionaFila(0);
}

// ---------------------------------------------------------------- value frame

// The row of the file that holds a value of the list shown (-1: none), read through the grid's
// connection.
long long frmOpenList::IdDeValor(const QString& valor) const
{
    QString sql = Adodc1->Sql();
    const qsizetype orden = sql.indexOf(QLatin1String("ORDER BY"), 0, Qt::CaseInsensitive);
    // The query must have a WHERE for the extra condition to be joined with AND. The residue
    // limits are read without one and give -1.
    if (!sql.startsWith(QLatin1String("SELECT * "), Qt::CaseInsensitive) || !sql.contains(QLatin1String(" WHERE ")))
        return -1;
    // With the ordering cut off, SELECT * FROM T WHERE CODDATO = x ORDER BY DESCDATO becomes
    // SELECT _rowid_ AS FILA FROM T WHERE CODDATO = x AND DESCDATO = v: mid(9) drops the nine
    // characters of the old opening. The row number keeps pointing to the row after another user
    // has changed its value, which a search by value could not do.
    if (orden >= 0) sql.truncate(orden);
    sql = QStringLiteral("SELECT _rowid_ AS FILA ") + sql.mid(9) + QStringLiteral(" AND DESCDATO = ") +
          mdlSQL::Texto(valor);
    BDatos* bd = bdRejilla_ ? bdRejilla_.get() : BD;
    try {
        Recordset rs = bd->AbreStatic(sql);
        return rs.Eof() ? -1 : rs[0].Value().toLongLong();
    } catch (const ErrorBD&) {
        return -1;
    }
}

// The value the row 'id' of the list's table holds now; a null text when it is gone.
QString frmOpenList::ValorDeId(long long id) const
{
    const QString sql = Adodc1->Sql();
    const qsizetype desde = sql.indexOf(QLatin1String(" FROM "), 0, Qt::CaseInsensitive);
    if (id < 0 || desde < 0) return {};
    // The FROM with its two spaces is six characters long, and section keeps the text up to the
    // next space, which is the table's name.
    const QString tabla = sql.mid(desde + 6).section(' ', 0, 0);
    BDatos* bd = bdRejilla_ ? bdRejilla_.get() : BD;
    try {
        Recordset rs = bd->AbreStatic("SELECT DESCDATO FROM " + tabla + " WHERE _rowid_ = " + QString::number(id));
        if (rs.Eof()) return {};
        const QString v = mdlValores::Nz(rs[0].Value());
        // A row with an empty value gives an empty text that is not null. Callers test isNull() to
        // tell a missing row from an empty value, so the two must not be mixed; a failed read also
        // counts as missing.
        return v.isNull() ? QStringLiteral("") : v;
    } catch (const ErrorBD&) {
        return {};
    }
}

void frmOpenList::EditaDato(const QString& caption)
{
    const int fila = FilaActual();
    if (caption == captionEdicion_ && fila < 0) return;
    txtEntrada->clear();
    // The combo gives the caption over the entry, so the user sees which list the value belongs
    // to.
    QComboBox* c = tabActual_ == 1 ? cmbDatParcela : tabActual_ == 2 ? cmbDatOpc : cmbMaquinaria;
    lblDatoEntrada->setText(c->currentText());
    datoEditado_.clear();
    if (caption == captionNuevo_) {
        // cmdAceptarStd_Click reads this title to tell an addition from a change, so the word must
        // match the one compared there.
        fraStdEdit->setTitle(QStringLiteral("Nuevo"));
    } else {
        fraStdEdit->setTitle(QStringLiteral("Editar"));
        datoEditado_ = mdlValores::Nz(Adodc1->Valor(fila, QStringLiteral("DESCDATO")));
        // The value and the row number are kept together: the number follows the row, and the
        // value shows at saving time whether somebody changed it in between.
        idEditado_ = IdDeValor(datoEditado_);
        txtEntrada->setText(datoEditado_);
    }
    AbreMarco(fraStdEdit);
    txtEntrada->setFocus();
}

void frmOpenList::PonClaveNuevoRegistro(QList<QPair<QString, QVariant>>& valores)
{
    // These are the same keys AbreLista puts in the WHERE of the page. Without them the new row
    // would be stored outside the list shown and would not come up in it.
    if (tabActual_ == 1) {
        valores.append({QStringLiteral("CODDATO"), codListaParcela_});
    } else if (tabActual_ == 2) {
        valores.append({QStringLiteral("TIPOOPC"), tipoOpc_});
        valores.append({QStringLiteral("CODDATO"), numDato_});
    } else if (tabActual_ == 5) {
        valores.append({QStringLiteral("TIPOOPC"), QStringLiteral("MAQUINA")});
        valores.append({QStringLiteral("CODDATO"), numDatoMaquina_});
    }
}

void frmOpenList::cmdAceptarStd_Click()
{
    // The frame may be closed already when the acceptance arrives. isVisibleTo asks whether it
    // would show together with the window, so the answer does not depend on the window itself
    // being on screen.
    if (!fraStdEdit->isVisibleTo(this)) return;
    const QString valor = txtEntrada->text().trimmed();
    if (valor.isEmpty()) return;
    // The row being edited is the one whose value the frame opened with, as the grid read it: it
    // is written only while another user has not deleted it or changed its value since (the
    // record set refuses it then). A refused save reads the list again, and the frame, still
    // open with what was typed, saves onto that same row next time, over the value another user
    // gave it; a deleted row is not made again.
    const bool nuevo = fraStdEdit->title() == QLatin1String("Nuevo");
    int fila = -1;
    // A null value means that an earlier save found the row gone; the search is then skipped and
    // the save is refused below.
    if (!nuevo) fila = datoEditado_.isNull() ? -1 : Adodc1->Busca("DESCDATO = " + mdlSQL::Texto(datoEditado_));
    try {
        if (nuevo) {
            QList<QPair<QString, QVariant>> valores;
            PonClaveNuevoRegistro(valores);
            valores.append({QStringLiteral("DESCDATO"), valor});
            Adodc1->Anade(valores);
        } else {
            // the row as the file holds it now: gone, or its value another user's
            const QString ahora = ValorDeId(idEditado_);
            // These two refusals are thrown so that they reach the same handler as the errors of
            // the record set. A missing row is tested first, because its null value would
            // otherwise pass for a changed one.
            if (ahora.isNull() || fila < 0) throw bd::ErrorMotor(NumErrorBD::RegistroEliminado);
            // For example, the frame opened with A and another user has stored B: B differs from
            // A, so this save is refused and datoEditado_ becomes B. The next acceptance finds B
            // against B and writes what was typed.
            if (ahora != datoEditado_) throw bd::ErrorMotor(NumErrorBD::DatosCambiados);
            Adodc1->Cambia(fila, {{QStringLiteral("DESCDATO"), valor}});
        }
    } catch (const ErrorBD& e) {
        const QString aviso = QStringLiteral("No se ha guardado el dato «") + valor + QStringLiteral("».");
        if (!nuevo && (e.numero == NumErrorBD::RegistroEliminado || e.numero == NumErrorBD::DatosCambiados)) {
            ui::MsgBox(aviso + '\r' + e.descripcion, ui::vbExclamation);
            // the list as stored now, and the row's value in it, for the next save; none when
            // the row is gone
            SinErrorBD([&] { Adodc1->Refresca(); });
            datoEditado_ = ValorDeId(idEditado_);
            // With the number at -1, ValorDeId returns a null text on later attempts, so they are
            // refused as this one was and no new row is made.
            if (datoEditado_.isNull()) idEditado_ = -1;
            fila = datoEditado_.isNull() ? -1 : Adodc1->Busca("DESCDATO = " + mdlSQL::Texto(datoEditado_));
        } else if (ui::AvisaFalloEscritura(aviso, e)) {
            // the file was held by another program: the same value is tried again, as the user asked
            cmdAceptarStd_Click();
            return;
        }
        // Reading the list again has cleared the current cell. When the row is gone fila is -1,
        // which SeleccionaFila ignores.
        if (!nuevo) SeleccionaFila(fila);
        txtEntrada->setFocus();
        return;
    }
    // The list was read again and is ordered by value, so the stored row can be in a new place; it
    // is looked up by its new value before the frame closes.
    SeleccionaFila(Adodc1->Busca("DESCDATO = " + mdlSQL::Texto(valor)));
    cmdCancelarStd_Click();
}

void frmOpenList::cmdCancelarStd_Click()
{
    CierraMarco();
}

// ---------------------------------------------------------------- substances

void frmOpenList::EditaMateriaActiva(const QString& caption)
{
    const int fila = FilaActual();
    if (caption == captionEdicion_ && fila < 0) return;
    fraEditFormulado->setTitle(caption);
    for (QLineEdit* t : {txtFormulado, txtUsos, txtRestricciones, txtPlagas}) t->clear();
    cmbPropuestosPI->setCurrentIndex(0);
    // Cleared for a new record too, so that nothing read for an earlier edit can be taken for the
    // record of this one.
    editado_ = RegistroLeido();
    if (caption == captionEdicion_) {
        const QVariant ma = Adodc1->Valor(fila, QStringLiteral("MATERIA_ACTIVA"));
        // A row without a name cannot be found again by its key, so the frame is not opened for
        // it.
        if (ma.isNull()) return;
        claveEditado_ = {QStringLiteral("CODDATO"), QStringLiteral("MATERIA_ACTIVA")};
        // Keeps the record as the user saw it when the frame opened. The acceptance finds the row
        // again through this copy and not through what has been typed since.
        editado_ = LeeFilaRejilla(fila, claveEditado_);
        // The boxes are filled through the same function ReleeEditado uses after a refusal, so a
        // field is shown alike in both cases.
        for (const char* campo : {"MATERIA_ACTIVA", "NO_AUTORIZADO_EN", "RESTRICCION_PI", "PLAGAS", "PROPUESTOS_PI"})
            PonDatoMateria(QString::fromLatin1(campo), Adodc1->Valor(fila, QString::fromLatin1(campo)));
    }
    AbreMarco(fraEditFormulado);
    txtFormulado->setFocus();
}

void frmOpenList::cmdAceptarF_Click()
{
    const QString ma = txtFormulado->text().trimmed();
    if (ma.isEmpty()) {
        ui::MsgBox(QString::fromUtf8("El Nombre de Materia/s Activa/s no puede estar vacío"), ui::vbExclamation);
        txtFormulado->setFocus();
        return;
    }
    const bool nuevo = fraEditFormulado->title() == captionNuevo_;
    // An empty box is stored as null and not as an empty text.
    auto nulo = [](QLineEdit* t) { return t->text().trimmed().isEmpty() ? QVariant() : QVariant(t->text().trimmed()); };
    QList<QPair<QString, QVariant>> valores = {
        {QStringLiteral("CODDATO"), tipoProducto_},
        {QStringLiteral("MATERIA_ACTIVA"), ma},
        {QStringLiteral("NO_AUTORIZADO_EN"), nulo(txtUsos)},
        {QStringLiteral("RESTRICCION_PI"), nulo(txtRestricciones)},
        {QStringLiteral("PLAGAS"), nulo(txtPlagas)},
    };
    if (cmbPropuestosPI->currentIndex() >= 0)
        valores.append({QStringLiteral("PROPUESTOS_PI"), cmbPropuestosPI->currentText()});
    BDatos* bd = bdRejilla_ ? bdRejilla_.get() : BD;
    // The frame stays open until its record is stored: a refused or failed save leaves what was
    // typed in it, to be saved again or given up.
    try {
        if (nuevo) {
            Adodc1->Anade(valores);
        } else {
            // the record the frame shows, found by its key as last read; one gone is not made again
            const int fila = FilaEditada();
            if (fila < 0) throw bd::ErrorMotor(NumErrorBD::RegistroEliminado);
            // A renamed substance keeps its products and their treatments: they follow the new name.
            const QString antes = mdlValores::Nz(Adodc1->Valor(fila, QStringLiteral("MATERIA_ACTIVA")));
            // Name and code are read before Cambia, which reads the rows again: a renamed
            // substance moves in the order by name, and fila could then be another record.
            const QString codAntes = mdlValores::Nz(Adodc1->Valor(fila, QStringLiteral("CODDATO")));
            try {
                // The transaction is opened on the grid's own connection, so the change made
                // through Adodc1, the products and the treatments are confirmed together or not at
                // all.
                TransaccionBD t(*bd);
                Adodc1->Cambia(fila, valores);
                if (antes != ma) {
                    // Example: when A of type 2 becomes B, the products with CODDATO 2 and
                    // substance A now name B. Those of another type that use the same name are
                    // left alone. When the name has not changed this step is skipped.
                    bd->Ejecutar("UPDATE PRODUCTOS SET MATERIA_ACTIVA = " + mdlSQL::Texto(ma) + " WHERE CODDATO = " +
                                 mdlSQL::Texto(codAntes) + " AND MATERIA_ACTIVA = " + mdlSQL::Texto(antes));
                    // and the treatments that name them, as for a renamed product
                    mdlProductosRegistro::RenombraMateriaEnRegistros(*bd, codAntes, antes, ma);
                }
                t.Confirma();
            } catch (const ErrorBD&) {
                // Cambia has already read the list inside the transaction, so if a later step
                // fails the grid may show values that were not kept. It is read again now that the
                // transaction object is gone.
                Adodc1->Refresca();
                throw;
            }
        }
    } catch (const ErrorBD& e) {
        if (ui::AvisaFalloEscritura(QStringLiteral("No se ha guardado la materia activa «") + ma + QStringLiteral("»."), e)) {
            // the file was held by another program: the same record is tried again, as the user asked
            cmdAceptarF_Click();
            return;
        }
        // After such a refusal the record is read again, so that the next acceptance compares with
        // the row as stored now. After other failures the boxes and the earlier reading are left
        // as they are.
        if (!nuevo && RegistroLeido::EsRechazo(e))
            ReleeEditado(valores, [this](const QString& campo, const QVariant& v) { PonDatoMateria(campo, v); });
        txtFormulado->setFocus();
        return;
    }
    CierraMarco();
    SeleccionaFila(Adodc1->Busca("MATERIA_ACTIVA = " + mdlSQL::Texto(ma) + " "));
}

void frmOpenList::PonDatoMateria(const QString& campo, const QVariant& valor)
{
    const QString texto = mdlValores::Nz(valor);
    // Field names are compared in capitals, so the spelling used by the table does not matter. A
    // field without a box in this frame, such as CODDATO, falls through and is ignored.
    const QString c = campo.toUpper();
    if (c == QLatin1String("MATERIA_ACTIVA")) txtFormulado->setText(texto);
    else if (c == QLatin1String("NO_AUTORIZADO_EN")) txtUsos->setText(texto);
    else if (c == QLatin1String("RESTRICCION_PI")) txtRestricciones->setText(texto);
    else if (c == QLatin1String("PLAGAS")) txtPlagas->setText(texto);
    else if (c == QLatin1String("PROPUESTOS_PI")) mdlStdModulo::BuscaEnLista(true, cmbPropuestosPI, texto, 0);
}

RegistroLeido frmOpenList::LeeFilaRejilla(int fila, const QStringList& clave) const
{
    const QString sql = Adodc1->Sql();
    const qsizetype desde = sql.indexOf(QLatin1String(" FROM "), 0, Qt::CaseInsensitive);
    // An empty record is the answer when the row cannot be identified. FilaEditada then returns -1
    // and the save is refused as for a deleted row.
    if (fila < 0 || fila >= Adodc1->Filas() || desde < 0 || clave.isEmpty()) return {};
    const QString tabla = sql.mid(desde + 6).section(' ', 0, 0);
    QString donde;
    for (const QString& c : clave) {
        const QVariant v = Adodc1->Valor(fila, c);
        // A null key column needs IS NULL, because in SQL a comparison with null by the equals
        // sign matches no row.
        donde += (donde.isEmpty() ? QString() : QStringLiteral(" AND ")) + c +
                 (v.isNull() ? QStringLiteral(" IS NULL") : " = " + mdlSQL::Texto(mdlValores::Nz(v)));
    }
    BDatos* bd = bdRejilla_ ? bdRejilla_.get() : BD;
    try {
        Recordset rs = bd->AbreStatic("SELECT _rowid_ AS FILA FROM " + tabla + " WHERE " + donde);
        if (rs.Eof()) return {};
        // The record is tied to the row's number and not to its key, so it can still be read after
        // another user has renamed it.
        RegistroLeido r(tabla, "_rowid_ = " + QString::number(rs[0].Value().toLongLong()));
        RegistroLeido::Valores valores;
        // The values come from the grid and not from the file, although the file was just read for
        // the row's number. What counts later is whether the row still holds what the user was
        // shown.
        for (const QString& c : Adodc1->Campos()) valores.append({c, Adodc1->Valor(fila, c)});
        r.Toma(valores);
        return r;
    } catch (const ErrorBD&) {
        return {};
    }
}

int frmOpenList::FilaEditada() const
{
    // Covers a record that was not read when the frame opened and one found deleted after an
    // earlier refusal.
    if (!editado_.Leido() || !editado_.Existe()) return -1;
    QString criterio;
    for (const QString& c : claveEditado_) {
        const QVariant v = editado_.Valor(c);
        criterio += (criterio.isEmpty() ? QString() : QStringLiteral(" AND ")) + c +
                    (v.isNull() ? QStringLiteral(" IS NULL") : " = " + mdlSQL::Texto(mdlValores::Nz(v)));
    }
    // The search uses the key as last read, so a name just typed in the frame does not lead to
    // another row. The result is -1 when no row of the list has that key.
    return Adodc1->Busca(criterio);
}

void frmOpenList::ReleeEditado(const QList<QPair<QString, QVariant>>& mostrados,
                               const std::function<void(const QString&, const QVariant&)>& pon)
{
    BDatos* bd = bdRejilla_ ? bdRejilla_.get() : BD;
    // The grid is read first, because the next acceptance looks for the record among its rows.
    SinErrorBD([&] { Adodc1->Refresca(); });
    if (!editado_.Leido() || !bd) return;
    // mostrados is what the user had in the frame when the save was refused. The fields returned
    // here are put into their boxes at the end; the others keep what was typed.
    const RegistroLeido::Valores ahora = editado_.ReleeTrasRechazo(*bd, mostrados);
    // A second reading of the same row, made to learn whether it still exists, without touching
    // the values held by editado_.
    RegistroLeido guardado(editado_.Tabla(), editado_.Donde());
    bool existe = false;
    SinErrorBD([&] {
        guardado.Lee(*bd);
        existe = guardado.Existe();
    });
    // gone: the next save is refused as this one was
    if (!existe) editado_ = RegistroLeido();
    for (const auto& [campo, valor] : ahora) pon(campo, valor);
}

void frmOpenList::cmdCancelarF_Click()
{
    CierraMarco();
}

// ---------------------------------------------------------------- products

int frmOpenList::LeeMateriasActivas(BDatos& bd, QComboBox* cmb, const QString& tipo)
{
    // The signals are held and the index is left at -1, since adding the first entry to an empty
    // combo box would otherwise choose it.
    const QSignalBlocker b(cmb);
    cmb->clear();
    try {
        Recordset rs = bd.AbreStatic(QStringLiteral("SELECT MATERIA_ACTIVA ") + " FROM PRODUCTOS_PI " +
                                     " WHERE CODDATO = " + mdlSQL::Texto(tipo) + " " + " ORDER BY MATERIA_ACTIVA ");
        while (!rs.Eof()) {
            cmb->addItem(mdlValores::Nz(rs["MATERIA_ACTIVA"].Value()));
            rs.MoveNext();
        }
    } catch (const ErrorBD&) {
        // A list read in part is dropped, so the caller gets 0 for a failed read as it does for a
        // type without substances.
        cmb->clear();
    }
    cmb->setCurrentIndex(-1);
    return cmb->count();
}

void frmOpenList::EditaProducto(const QString& caption)
{
    fraEditProducto->setTitle(caption);
    // A product must name a substance of its type, so without substances there is nothing to edit
    // and the frame stays closed.
    if (!BD || LeeMateriasActivas(*BD, cmbFormulado, tipoProducto_) == 0) {
        ui::MsgBox(QString::fromUtf8("No hay Registrada ningúna Materia Activa en esta categoría"), ui::vbExclamation);
        return;
    }
    const int fila = FilaActual();
    const QString ma = fila >= 0 ? mdlValores::Nz(Adodc1->Valor(fila, QStringLiteral("MATERIA_ACTIVA"))) : QString();
    const bool nuevo = caption == captionNuevo_;
    lblAvisoMA->setVisible(nuevo);
    if (nuevo) cmbFormulado->setCurrentIndex(-1);
    else mdlStdModulo::BuscaEnLista(true, cmbFormulado, ma, 0);
    for (int i = 1; i <= 6; ++i) txtRiqueza[i]->clear();
    txtNombreComercial->clear();
    txtEmpresa->clear();
    txtNoRegistro->clear();
    diasRecordados_.clear();
    // setChecked does not send clicked, so optPS_Click does not run here; the days box is emptied
    // and enabled by the next two lines.
    optPS[0]->setChecked(true);
    txtDias->clear();
    txtDias->setEnabled(true);
    // The substance can be chosen for a new product only. For a stored one it is part of the key
    // by which the record is found.
    cmbFormulado->setEnabled(nuevo);
    editado_ = RegistroLeido();
    if (!nuevo && fila >= 0) {
        // The same substance can have several products, so the trade name is needed in the key as
        // well.
        claveEditado_ = {QStringLiteral("CODDATO"), QStringLiteral("MATERIA_ACTIVA"), QStringLiteral("NOMBRE_COMERCIAL")};
        editado_ = LeeFilaRejilla(fila, claveEditado_);
        for (const char* campo : {"RIQUEZA", "NOMBRE_COMERCIAL", "EMPRESA", "NoREGISTRO", "PLAZOSEG"})
            PonDatoProducto(QString::fromLatin1(campo), Adodc1->Valor(fila, QString::fromLatin1(campo)));
    }
    // Done after the boxes have been filled, so each number box is paired with the text it opened
    // with. CompruebaCaja gets both, which lets it tell a stored text from one typed now.
    numerosLeidos_.clear();
    for (int i = 1; i <= 6; ++i) numerosLeidos_.emplace_back(txtRiqueza[i], txtRiqueza[i]->text());
    numerosLeidos_.emplace_back(txtDias, txtDias->text());
    AbreMarco(fraEditProducto);
    txtRiqueza[1]->setFocus();
}

void frmOpenList::optPS_Click(int Index)
{
    if (Index == 0) {
        // Example: a record stored with 21 days opens with 21; choosing one of the two texts
        // empties and disables the box, and going back to days brings 21 again. The remembered
        // number is set in PonDatoProducto, from the record.
        txtDias->setText(mdlValores::IsNumeric(diasRecordados_) ? diasRecordados_ : QString());
        txtDias->setEnabled(true);
    } else {
        txtDias->clear();
        txtDias->setEnabled(false);
    }
}

QString frmOpenList::UneRiqueza()
{
    // n ends as the last box with something in it; empty boxes after it are not part of the
    // result.
    int n = 0;
    for (int i = 1; i <= 6; ++i)
        if (!txtRiqueza[i]->text().trimmed().isEmpty()) n = i;
    if (n == 0) return {};
    auto caja = [this](int i) { return txtRiqueza[i]->text().trimmed(); };
    for (int i = 2; i < n; ++i) {
        // The question comes at a blank box with a filled one after it, so a run of blanks is
        // asked about once, at its last box: with 1 and 4 filled it names number 3. Box 1 is not
        // asked about.
        if (caja(i).isEmpty() && !caja(i + 1).isEmpty()) {
            const int r = ui::MsgBox(QString::fromUtf8("Ha dejado sin rellenar el %Riqueza Nº") + QString::number(i) +
                                         QString::fromUtf8(". ¿Continuar de todos modos?"),
                                     ui::vbYesNo | ui::vbQuestion);
            // This text tells cmdAceptarP_Click that the user wants to go back to the boxes; it is
            // not stored.
            if (r != ui::vbYes) return QStringLiteral("-1");
            break;
        }
    }
    // Blank places are kept as question marks so the positions survive: 20 in box 1, nothing in 2
    // and 5 in 3 give 20 + ? + 5. SeparaRiqueza takes that text apart again.
    QString r = caja(1).isEmpty() ? QStringLiteral("?") : caja(1);
    for (int i = 2; i <= n; ++i) r += " + " + (caja(i).isEmpty() ? QStringLiteral("?") : caja(i));
    return r;
}

void frmOpenList::SeparaRiqueza(const QString& riqueza)
{
    for (int i = 1; i <= 6; ++i) txtRiqueza[i]->clear();
    QString resto = riqueza.trimmed();
    for (int i = 1; i <= 6; ++i) {
        // Undoes UneRiqueza: 20 + ? + 5 puts 20, ? and 5 into the first three boxes and leaves the
        // rest empty. A text without a plus sign goes whole into the first box, and a plus sign at
        // the end adds nothing.
        const qsizetype p = resto.indexOf(QLatin1Char('+'));
        if (p < 0) {
            txtRiqueza[i]->setText(resto.trimmed());
            break;
        }
        txtRiqueza[i]->setText(resto.left(p).trimmed());
        resto = resto.mid(p + 1).trimmed();
        if (resto.isEmpty()) break;
    }
}

void frmOpenList::cmdAceptarP_Click()
{
    const QString nombre = txtNombreComercial->text().trimmed();
    if (nombre.isEmpty()) {
        ui::MsgBox(QStringLiteral("Es necesario rellenar el campo Nombre Comercial"), ui::vbExclamation);
        txtNombreComercial->setFocus();
        return;
    }
    if (cmbFormulado->currentIndex() < 0) {
        ui::MsgBox(QStringLiteral("No hay seleccionada Materia activa para el producto"), ui::vbExclamation);
        cmbFormulado->setFocus();
        return;
    }
    // the numbers are read as their keys read them, typed or pasted; one still as stored is left
    for (const auto& [caja, leido] : numerosLeidos_) {
        // A disabled days box has no number to check, as one of the two texts was chosen instead.
        // The first box that does not pass takes the focus and nothing is saved.
        if (!caja->isEnabled() || ValorTecleado::CompruebaCaja(caja, leido)) continue;
        caja->setFocus();
        return;
    }
    const bool nuevo = fraEditProducto->title() == captionNuevo_;
    const QString riqueza = UneRiqueza();
    if (riqueza == QLatin1String("-1")) return;
    // Stays null when days are chosen but none are typed. Otherwise the column takes either one of
    // the two fixed texts or the days as text.
    QVariant plazo;
    if (optPS[1]->isChecked()) plazo = textoNoPresenta_;
    else if (optPS[2]->isChecked()) plazo = textoVerRegistro_;
    else if (!txtDias->text().trimmed().isEmpty()) plazo = txtDias->text().trimmed();
    const QString registro = txtNoRegistro->text().trimmed();
    const QList<QPair<QString, QVariant>> valores = {
        {QStringLiteral("CODDATO"), tipoProducto_},
        {QStringLiteral("MATERIA_ACTIVA"), cmbFormulado->currentText()},
        {QStringLiteral("NOMBRE_COMERCIAL"), nombre},
        {QStringLiteral("RIQUEZA"), riqueza},
        {QStringLiteral("EMPRESA"), txtEmpresa->text()},
        {QStringLiteral("NoREGISTRO"), registro.isEmpty() ? QVariant() : QVariant(registro)},
        {QStringLiteral("PLAZOSEG"), plazo},
    };
    BDatos* bd = bdRejilla_ ? bdRejilla_.get() : BD;
    // The frame stays open until its record is stored: a refused or failed save leaves what was
    // typed in it, to be saved again or given up.
    try {
        // the record the frame shows, found by its key as last read; one gone is not made again
        const int fila = nuevo ? -1 : FilaEditada();
        // For a new product -1 is normal and passes; for a stored one it means the row is no
        // longer in the list.
        if (!nuevo && fila < 0) throw bd::ErrorMotor(NumErrorBD::RegistroEliminado);
        if (nuevo) {
            Adodc1->Anade(valores);
        } else if (!bd) {
            Adodc1->Cambia(fila, valores);
        } else {
            // A renamed product keeps its records: the treatments that name it follow the new
            // name, in the same write as the product itself.
            const QString antes = mdlValores::Nz(Adodc1->Valor(fila, QStringLiteral("NOMBRE_COMERCIAL")));
            try {
                // As with the substances, the transaction is on the connection the grid writes
                // through, and the old name was read above because Cambia may leave another record
                // at this index.
                TransaccionBD t(*bd);
                Adodc1->Cambia(fila, valores);
                mdlProductosRegistro::RenombraEnRegistros(*bd, cmbFormulado->currentText(), antes, nombre);
                t.Confirma();
            } catch (const ErrorBD&) {
                Adodc1->Refresca();
                throw;
            }
        }
    } catch (const ErrorBD& e) {
        if (ui::AvisaFalloEscritura(QStringLiteral("No se ha guardado el producto «") + nombre + QStringLiteral("»."), e)) {
            // the file was held by another program: the same record is tried again, as the user asked
            cmdAceptarP_Click();
            return;
        }
        // The order matters: the boxes are first given what is stored now, and their texts are
        // then taken as the new point of comparison.
        if (!nuevo && RegistroLeido::EsRechazo(e)) {
            ReleeEditado(valores, [this](const QString& campo, const QVariant& v) { PonDatoProducto(campo, v); });
            // a number box given back as stored now is compared with that value
            for (auto& [caja, leido] : numerosLeidos_) leido = caja->text();
        }
        txtNombreComercial->setFocus();
        return;
    }
    CierraMarco();
    SeleccionaFila(Adodc1->Busca("NOMBRE_COMERCIAL = " + mdlSQL::Texto(nombre) + " "));
}

void frmOpenList::PonDatoProducto(const QString& campo, const QVariant& valor)
{
    const QString texto = mdlValores::Nz(valor);
    // In capitals the column NoREGISTRO becomes NOREGISTRO, which is the form compared below.
    const QString c = campo.toUpper();
    if (c == QLatin1String("MATERIA_ACTIVA")) {
        mdlStdModulo::BuscaEnLista(true, cmbFormulado, texto, 0);
    } else if (c == QLatin1String("RIQUEZA")) {
        SeparaRiqueza(texto);
    } else if (c == QLatin1String("NOMBRE_COMERCIAL")) {
        txtNombreComercial->setText(texto);
    } else if (c == QLatin1String("EMPRESA")) {
        txtEmpresa->setText(texto);
    } else if (c == QLatin1String("NOREGISTRO")) {
        txtNoRegistro->setText(texto);
    } else if (c == QLatin1String("PLAZOSEG")) {
        const QString p = texto.trimmed();
        diasRecordados_.clear();
        // A stored text equal to one of the two captions checks that option. Anything else goes to
        // the days option: 21 is shown in the box, while a text that is not a number leaves it
        // empty.
        if (p == textoNoPresenta_ || p == textoVerRegistro_) {
            const int i = p == textoNoPresenta_ ? 1 : 2;
            optPS[size_t(i)]->setChecked(true);
            // Called by hand because setChecked does not send clicked; without it the days box
            // would stay enabled beside a text option.
            optPS_Click(i);
        } else {
            if (mdlValores::IsNumeric(p)) diasRecordados_ = p;
            optPS[0]->setChecked(true);
            optPS_Click(0);
        }
    }
}

void frmOpenList::cmdCancelarP_Click()
{
    CierraMarco();
}

// ---------------------------------------------------------------- links and help

QString frmOpenList::HostLMR()
{
    return QStringLiteral("https://ec.europa.eu");
}

QString frmOpenList::HostRegistro()
{
    return QStringLiteral("https://www.mapa.gob.es");
}

QString frmOpenList::DireccionLMR() const
{
    return HostLMR() + "/sanco_pesticides/public/index.cfm?event=commodity.selection";
}

QString frmOpenList::DireccionMA()
{
    const int fila = FilaActual();
    if (fila < 0) return {};
    const QString ma = mdlValores::Nz(Adodc1->Valor(fila, QStringLiteral("MATERIA_ACTIVA")));
    // The grid holds the substance's name, while the register's page is asked for by code, so the
    // code is looked up by name in the common database.
    const QString codigo = mdlFunciones::LeeDato(gBDComun(), QStringLiteral("1MATERIAS_ACTIVAS"),
                                                 QStringLiteral("MATERIA_ACTIVA"), ma, QString(), QString(), 0,
                                                 QStringLiteral("CODIGO"));
    return HostRegistro() +
           "/es/agricultura/temas/medios-de-produccion/productos-fitosanitarios/registro/productos/"
           "forexi.asp?e=0&susActiva=" +
           codigo;
}

QString frmOpenList::DireccionProducto()
{
    const int fila = FilaActual();
    if (fila < 0) return {};
    const QString registro = mdlValores::Nz(Adodc1->Valor(fila, QStringLiteral("NoREGISTRO"))).trimmed();
    // Without a register number there is no document to ask for; the empty text tells
    // lblLinkProd_Click to open nothing.
    if (registro.isEmpty()) return {};
    return HostRegistro() + "/agricultura/pags/fitos/registro/productos/pdf/" + registro + ".pdf";
}

void frmOpenList::lblLinkLMR_Click()
{
    mdlStdModulo::AbreDireccionWeb(DireccionLMR());
}

void frmOpenList::lblLinkMA_Click()
{
    const QString d = DireccionMA();
    if (!d.isEmpty()) mdlStdModulo::AbreDireccionWeb(d);
}

void frmOpenList::lblLinkProd_Click()
{
    const QString d = DireccionProducto();
    if (!d.isEmpty()) mdlStdModulo::AbreDireccionWeb(d);
}

void frmOpenList::cmdAyuda_Click()
{
    mdlStdModulo::MuestraAyuda(this, QStringLiteral("ULVERA.CHM"), mdlStdModulo::AyudaContexto, 1510);
}

void frmOpenList::cmdSalir_Click()
{
    // Goes through closeEvent, so this button gets the same check for an unsaved cell as the
    // window's own close button.
    close();
}

void frmOpenList::closeEvent(QCloseEvent* e)
{
    // An earlier refusal was told when it happened. Forgetting it first means that what is found
    // below comes from the commit made by the next line.
    Adodc1->OlvidaNoGuardada();
    GuardaRegistroActual();
    // a cell whose change was refused (by the file, another user or its value) is given up only
    // when the user says so; otherwise the window stays with the cell open holding what was
    // typed, for it to be saved again (a cell refused for another user's change is open again
    // already, over the row as stored now)
    auto* d = dynamic_cast<DelegadoCeldas*>(DataGrid1->itemDelegate());
    if (const auto& celda = Adodc1->NoGuardada()) {
        const QString campo = Adodc1->Campos().value(celda->columna);
        if (!ui::SalirSinGuardar(QStringLiteral("No se ha guardado lo tecleado en la celda «") + campo +
                                 QStringLiteral("»."))) {
            // A cell that CeldaRechazada has already opened again is left alone. Otherwise the
            // cell is opened on its row and PonTexto puts the typed text back over the stored one.
            if (d && !d->Editando() && Adodc1->EdicionPermitida()) {
                const QModelIndex i = Adodc1->index(celda->fila, celda->columna);
                DataGrid1->setCurrentIndex(i);
                DataGrid1->edit(i);
                d->PonTexto(celda->tecleado);
            }
            // celda refers to the model's own record, so it must not be cleared before its row,
            // column and text have been used.
            Adodc1->OlvidaNoGuardada();
            e->ignore();
            return;
        }
        Adodc1->OlvidaNoGuardada();
        // The user gave the text up, so an editor still open is dropped and not committed while
        // the window closes.
        if (d) d->Descarta();
    }
    QDialog::closeEvent(e);
}

// ---------------------------------------------------------------- keys and clicks

bool frmOpenList::TeclaSuprimir()
{
    // the rows under an open frame are out of the user's sight
    if (!Adodc1->EdicionPermitida() || MarcoAbierto()) return false;
    const int fila = FilaActual();
    // On the extra line for a new row there is nothing to delete; returning false lets the key do
    // its normal work.
    if (fila < 0) return false;
    if (ui::MsgBox(QString::fromUtf8("Está a punto de eliminar este registro, ¿desea continuar?"),
                   ui::vbYesNo | ui::vbQuestion) == ui::vbYes) {
        // The open editor is closed without writing, since its text would otherwise be committed
        // after its row has been deleted.
        if (auto* d = dynamic_cast<DelegadoCeldas*>(DataGrid1->itemDelegate())) d->Descarta();
        ui::EscribeConAviso(QStringLiteral("No se ha eliminado ") + QueEsFila(fila) + '.', [&] { Adodc1->Borra(fila); });
        // The same position is kept, or the last row when the end was deleted: after deleting row
        // 9 of 10, min(9, 8) selects row 8.
        if (Adodc1->Filas() > 0) SeleccionaFila(std::min(fila, Adodc1->Filas() - 1));
    }
    // The key counts as used even when the user answers no, so it does not go on to erase text in
    // the cell.
    return true;
}

bool frmOpenList::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // This runs for keys of the window, the grid, its cells and the number boxes. With a frame
        // open TeclaSuprimir returns false, so Delete still erases text in those boxes.
        if (k->key() == Qt::Key_Delete && Adodc1->EdicionPermitida() && TeclaSuprimir()) return true;
        auto* caja = qobject_cast<QLineEdit*>(o);
        // the number boxes read keys by the datum described on them
        if (caja && (caja == txtDias || caja->objectName().startsWith(QLatin1String("txtRiqueza"))))
            return ValorTecleado::FiltraEvento(caja, k) || QDialog::eventFilter(o, e);
    } else if (e->type() == QEvent::MouseButtonRelease) {
        if (o == lblLinkLMR) lblLinkLMR_Click();
        else if (o == lblLinkMA) lblLinkMA_Click();
        else if (o == lblLinkProd) lblLinkProd_Click();
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- layout

// The window lays out: the tab strip on top, the page of the tab shown over the grid (an edit
// or exchange frame, when open, takes the place of both), the row and navigation buttons and
// the window's buttons in a row under them.
void frmOpenList::Dispone()
{
    pilaOpciones_ = ui::Nombrado<QStackedWidget>("pilaOpciones");
    for (int i = 1; i <= kTabs; ++i) pilaOpciones_->addWidget(fraOpciones[i]);
    // A stacked widget asks for the height of its tallest page, and a fixed policy holds it there,
    // so the grid does not move when the tab changes.
    pilaOpciones_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* lista = ui::Nombrado<QWidget>("paginaLista");
    auto* capaLista = new QVBoxLayout(lista);
    capaLista->setContentsMargins(0, 0, 0, 0);
    capaLista->addWidget(pilaOpciones_);
    capaLista->addWidget(DataGrid1, 1);
    pilaCuerpo_ = ui::Nombrado<QStackedWidget>("pilaCuerpo");
    // The list page must be added first: CierraMarco returns to index 0 and MarcoAbierto takes any
    // other index for an open frame.
    pilaCuerpo_->addWidget(lista);
    for (QWidget* m : {static_cast<QWidget*>(fraStdEdit), static_cast<QWidget*>(fraEditFormulado),
                       static_cast<QWidget*>(fraEditProducto), static_cast<QWidget*>(fraExpImp)})
        pilaCuerpo_->addWidget(m);

    auto* botones = new QHBoxLayout;
    botones->addWidget(fraBotones);
    botones->addWidget(barraNavegacion);
    botones->addStretch();
    for (QPushButton* b : {cmdImp, cmdExp, cmdSalir, cmdAyuda}) botones->addWidget(b);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(TabStrip1);
    capa->addWidget(pilaCuerpo_, 1);
    capa->addLayout(botones);
}

// The frame takes the place of the page and the grid; what the page offers is put away until
// the frame closes.
void frmOpenList::AbreMarco(QWidget* marco)
{
    // Remembered so that closing brings back what the page had: page 8 and a page without a list
    // have the row buttons hidden, and they must stay so. With a frame already open the buttons
    // are hidden by it, and noting that would lose the real state.
    if (!MarcoAbierto()) botonesAntesDelMarco_ = fraBotones->isVisibleTo(this);
    fraBotones->hide();
    pilaCuerpo_->setCurrentWidget(marco);
    HabilitaControles(false);
}

void frmOpenList::CierraMarco()
{
    // Without an open frame there is no state to restore, and going on could show or hide the
    // buttons by an old value.
    if (!MarcoAbierto()) return;
    pilaCuerpo_->setCurrentIndex(0);
    HabilitaControles(true);
    fraBotones->setVisible(botonesAntesDelMarco_);
}

bool frmOpenList::MarcoAbierto() const
{
    return pilaCuerpo_->currentIndex() != 0;
}

// ---------------------------------------------------------------- exchange frame

void frmOpenList::cmdExp_Click()
{
    exportando_ = true;
    lblDirTablas->PonRuta(QString());
    lblPathEI->setText(promptExp_);
    lblExpImpar->setText(QStringLiteral("Marcar listas a exportar"));
    lblExpImpados->setText(QStringLiteral("Ficheros exportados"));
    for (int i = 1; i <= 7; ++i) {
        chkLista[i]->setChecked(false);
        // Slots 5 and 6 have no file or table behind them, so their boxes cannot be ticked.
        chkLista[i]->setEnabled(i != 5 && i != 6);
    }
    lstExpImpadas->clear();
    AbreMarco(fraExpImp);
}

void frmOpenList::cmdImp_Click()
{
    exportando_ = false;
    lblDirTablas->PonRuta(QString());
    for (int i = 1; i <= 7; ++i) {
        chkLista[i]->setChecked(false);
        // No list can be ticked until a folder has been searched; BuscaListasImportar enables the
        // boxes whose files it finds.
        chkLista[i]->setEnabled(false);
    }
    lstExpImpadas->clear();
    lblPathEI->setText(promptImp_);
    lblExpImpar->setText(QStringLiteral("Listas encontradas. Marcar listas a importar"));
    lblExpImpados->setText(QStringLiteral("Ficheros importados"));
    AbreMarco(fraExpImp);
    // The folder is asked for at once. If the user cancels, the frame stays open and the folder
    // can still be chosen with the small button or on accepting.
    cmdFichero_Click();
}

void frmOpenList::cmdFichero_Click()
{
    frmSelDir dlg(this);
    const QString carpeta = dlg.Mostrar(exportando_ ? promptExp_ : promptImp_, QString());
    // Cancelling keeps the folder chosen before, together with the boxes enabled for it.
    if (carpeta.isEmpty()) return;
    lblDirTablas->PonRuta(carpeta);
    if (!exportando_) BuscaListasImportar(carpeta);
}

void frmOpenList::BuscaListasImportar(const QString& carpeta)
{
    for (int i = 1; i <= 7; ++i) {
        chkLista[i]->setChecked(false);
        chkLista[i]->setEnabled(false);
    }
    lstExpImpadas->clear();
    int n = 0;
    // These are the slots that have a file. A found file enables its box without ticking it, so
    // the user decides what is imported, and boxes enabled for an earlier folder have been reset
    // above.
    for (int i : {1, 2, 3, 4, 7}) {
        if (QFile::exists(mdlFunciones::RutaFicheroLista(carpeta, ranuras_[i].fichero))) {
            chkLista[i]->setEnabled(true);
            ++n;
        }
    }
    if (n == 0)
        ui::MsgBox(QStringLiteral("No se encuentran listas para importar") + "\r" + "en el directorio especificado",
                   ui::vbExclamation);
}

void frmOpenList::chkLista_Click(int /*Index*/)
{
    // Runs after a click on whichever box, so box 4 copies box 3 and a click on box 4 alone is
    // undone. Products and substances are exchanged together because a product names its
    // substance.
    chkLista[4]->setChecked(chkLista[3]->isChecked());
}

void frmOpenList::cmdAceptarEI_Click()
{
    if (lblDirTablas->Ruta().isEmpty()) {
        // Accepting without a folder gives the user one more chance to choose it before the
        // message.
        cmdFichero_Click();
        if (lblDirTablas->Ruta().isEmpty()) {
            ui::MsgBox(QStringLiteral("Debe seleccionar un directorio"), ui::vbInformation);
            return;
        }
    }
    const QString carpeta = lblDirTablas->Ruta();
    if (exportando_) {
        // The result counts the lists ticked and not those written, so the frame also closes after
        // a partial failure, which has been told by then. With nothing ticked it stays open.
        if (ExportaListas(carpeta) > 0) cmdCancelarEI_Click();
        return;
    }
    bool alguna = false;
    // A box is enabled only when its file was found, so no enabled box means the folder has
    // nothing to import.
    for (int i = 1; i <= 7; ++i) alguna = alguna || chkLista[i]->isEnabled();
    if (!alguna) {
        ui::MsgBox(QStringLiteral("No se encuentran listas para importar") + "\r" + "en el directorio especificado",
                   ui::vbExclamation);
        return;
    }
    if (ImportaListas(carpeta) > 0) {
        cmdCancelarEI_Click();
        // Makes TabStrip1_Click treat the page as a new one, so the grid reads its list again and
        // shows the imported rows.
        tabActual_ = 0;
        TabStrip1_Click();
    }
}

void frmOpenList::cmdCancelarEI_Click()
{
    CierraMarco();
}

namespace {
QListWidgetItem* LineaResultado(QListWidget* l, const QString& texto)
{
    // Passing the list as parent both adds the item to it and gives it its owner, so the caller
    // does not delete it.
    auto* it = new QListWidgetItem(texto, l);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    // Starts unticked and is ticked when the file has been handled, so a failed one stays in view
    // without its mark.
    it->setCheckState(Qt::Unchecked);
    return it;
}
}

int frmOpenList::ExportaListas(const QString& carpeta)
{
    lblExpImpados->setText(QStringLiteral("Ficheros exportados"));
    int marcadas = 0, hechas = 0;
    QStringList fallos;   // each list not written, with why
    {
        // The inner block ends the wait pointer before the closing message is shown.
        ui::PunteroEspera reloj;
        for (int i = 1; i <= 7; ++i) {
            if (!chkLista[i]->isChecked() || ranuras_[i].fichero.isEmpty()) continue;
            ++marcadas;
            QListWidgetItem* linea = LineaResultado(lstExpImpadas, ranuras_[i].fichero + " " + ranuras_[i].titulo);
            int r = 0;
            // The reason given when there is no database at all; otherwise the export function
            // receives the variable to write its own.
            QString causa = QStringLiteral("no hay base de datos abierta");
            const QString& tabla = ranuras_[i].tabla;
            const QString& fichero = ranuras_[i].fichero;
            if (!BD) r = 0;
            else if (i == 1) r = mdlFunciones::ExportaListasParcela(*BD, tabla, carpeta, fichero, &causa);
            else if (i == 2) r = mdlFunciones::ExportaListasOpc(*BD, tabla, carpeta, fichero, &causa);
            else r = mdlFunciones::ExportaTablaProductos(*BD, tabla, carpeta, fichero, &causa);
            if (r == 1) {
                linea->setCheckState(Qt::Checked);
                // Lets the window draw the new tick while the loop goes on with the next list.
                QCoreApplication::processEvents();
                ++hechas;
            } else {
                fallos << ranuras_[i].titulo + " (" + fichero + "): " + causa;
            }
        }
    }
    if (marcadas == 0) ui::MsgBox(QStringLiteral("No hay listas seleccionadas (MARCADAS) para exportar"), ui::vbInformation);
    else if (hechas == marcadas) ui::MsgBox(QString::fromUtf8("Exportación terminada"), ui::vbInformation);
    else
        ui::MsgBox(QStringLiteral("Algunas listas no se pudieron exportar") + "\n\n" + fallos.join('\n'),
                   ui::vbExclamation);
    // The number ticked, whatever the outcome; 0 tells the caller that nothing was asked for.
    return marcadas;
}

int frmOpenList::ImportaListas(const QString& carpeta)
{
    int marcadas = 0, hechas = 0;
    {
        ui::PunteroEspera reloj;
        // The ascending order matters: replacing the substances at 3 removes products too, so the
        // products file at 4 has to be read after it.
        for (int i = 1; i <= 7; ++i) {
            if (!chkLista[i]->isChecked() || ranuras_[i].fichero.isEmpty()) continue;
            ++marcadas;
            QListWidgetItem* linea = LineaResultado(lstExpImpadas, ranuras_[i].fichero + " " + ranuras_[i].titulo);
            int r = 0;
            if (!BD) {
                r = 0;
            } else if (i == 1) {
                r = mdlFunciones::ImportaListasParcela(*BD, ranuras_[i].tabla, carpeta, ranuras_[i].fichero);
            } else if (i == 2) {
                r = mdlFunciones::ImportaListasOpc(*BD, ranuras_[i].tabla, carpeta, ranuras_[i].fichero);
            } else {
                // Tells whether the import may go on. It turns false only when a replacement was
                // asked for and the removal failed. When the user answers no it stays true, and
                // the file is imported with the current rows in place.
                bool vaciada = true;
                // The removal of the current substances and the import of the file's are one
                // write: the current ones are never lost without the file's in their place.
                std::optional<TransaccionBD> reemplazo;
                // The conditions are tested in this order: the question is put for the substances
                // alone, and the file's heading is looked at only after a yes.
                if (i == 3 &&
                    ui::MsgBox(QString::fromUtf8("¿Reemplazar las M.Activas y Productos actuales con las importadas?"),
                               ui::vbYesNo | ui::vbQuestion) == ui::vbYes &&
                    mdlFunciones::CabeceraTablaAceptada(carpeta, ranuras_[i].fichero)) {
                    // The current substances, and the products made from them, give way to the
                    // file's; only once the file is known to be readable.
                    // When they cannot be removed, the file is not merged into them as if replaced.
                    try {
                        reemplazo.emplace(*BD);
                        // The products go first because this statement finds them through the
                        // substances they were made from. With PRODUCTOS_PI already emptied, the
                        // EXISTS would match nothing and the products would remain.
                        BD->Ejecutar(QStringLiteral(
                            "DELETE * FROM PRODUCTOS WHERE EXISTS (SELECT * FROM PRODUCTOS_PI "
                            "WHERE PRODUCTOS_PI.CODDATO = PRODUCTOS.CODDATO "
                            "AND PRODUCTOS_PI.MATERIA_ACTIVA = PRODUCTOS.MATERIA_ACTIVA)"));
                        BD->Ejecutar(QStringLiteral("DELETE * FROM PRODUCTOS_PI"));
                    } catch (const ErrorBD& e) {
                        // The transaction is ended before the message is shown, so it does not
                        // stay open while the user reads.
                        reemplazo.reset();
                        ui::MsgBox(QString::fromUtf8("No se han importado las materias activas ni los productos.") + '\r' +
                                       e.descripcion,
                                   ui::vbExclamation);
                        vaciada = false;
                    }
                }
                if (vaciada)
                    r = mdlFunciones::ImportaTablaProductos(*BD, ranuras_[i].tabla, carpeta, ranuras_[i].fichero);
                if (reemplazo) {
                    if (r == 1) {
                        try {
                            reemplazo->Confirma();
                        } catch (const ErrorBD& e) {
                            ui::MsgBox(QString::fromUtf8("No se han importado las materias activas ni los productos.") +
                                           '\r' + e.descripcion,
                                       ui::vbExclamation);
                            // A replacement that could not be confirmed counts as not done, so its
                            // line stays unticked and the closing message does not report success.
                            r = 0;
                        }
                    } else {
                        SinErrorBD([&] { reemplazo->Deshace(); });   // the current substances stay
                    }
                }
            }
            if (r == 1) {
                linea->setCheckState(Qt::Checked);
                QCoreApplication::processEvents();
                ++hechas;
            }
        }
    }
    if (marcadas == 0) ui::MsgBox(QStringLiteral("No hay listas seleccionadas para importar"), ui::vbInformation);
    else if (hechas == marcadas) ui::MsgBox(QString::fromUtf8("Importación terminada"), ui::vbInformation);
    else ui::MsgBox(QStringLiteral("Algunas listas no se pudieron importar"), ui::vbInformation);
    // As in the export, the number of lists ticked; the caller uses it to decide whether to close
    // the frame and read the page again.
    return marcadas;
}

int mdlEditorListas::EditaListas(BDatos& bd, int DefLista, const QString& ItemDefecto, const QString& ItemDefecto2)
{
    // Both checks must pass before the window is built. A refusal gives -1, which the caller can
    // tell from the 0 or 1 returned by Mostrar.
    if (!mdlFunciones::CompruebaClave(gClave, QStringLiteral("ClaveBD"), gClaveDada)) return -1;
    if (!mdlFunciones::CompruebaClave(gClave2, QStringLiteral("Clave2"), gClave2Dada)) return -1;
    frmOpenList dlg;
    dlg.BD = &bd;
    // Mostrar takes its arguments by non-const reference, so local copies are passed in place of
    // the constant ones.
    int def = DefLista;
    QString item = ItemDefecto, item2 = ItemDefecto2;
    return dlg.Mostrar(def, item, item2);
}
