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
#include <QMap>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlTeclaDecimal.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/frmSelDir.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "lists/DelegadoCeldas.h"
#include "lists/mdlFuncionesListas.h"
#include "lists/mdlLeeCombos.h"

#include <optional>

using namespace mdlVariables;

namespace {
using ui::Px;

// A caption of one line at a place in pixels.
QLabel* Rotulo(const QString& texto, QWidget* padre, int x, int y, int ancho)
{
    return ui::Crea<QLabel>(padre, QString(), QRect(x, y, ancho, 20), texto);
}

QLabel* Enlace(const QString& texto, QWidget* parent, const char* nombre)
{
    auto* l = new QLabel(texto, parent);
    l->setObjectName(nombre);
    l->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

QLineEdit* Caja(QWidget* parent, const char* nombre, int maximo)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(nombre);
    ui::LimitaTecleo(t, maximo);   // a longer stored text is shown and kept whole
    return t;
}

QPushButton* Boton(const QString& texto, QWidget* parent, const char* nombre)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    return b;
}

const int kTabs = 8;
}  // namespace

frmOpenList::frmOpenList(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmOpenList");
    setWindowTitle(QString::fromUtf8(" Modificación Listas de Valores"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    resize(800, 560);
    CreaPestanias();
    CreaRejilla();
    CreaMarcoValor();
    CreaMarcoMateria();
    CreaMarcoProducto();
    CreaMarcoIntercambio();
    Dispone();
    Conecta();
}

// The tab strip and the choice page of each tab above the grid.
void frmOpenList::CreaPestanias()
{
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName("TabStrip1");
    const QStringList titulos = {QStringLiteral("Datos de Parcela"), QStringLiteral("Datos de Operaciones y Análisis"),
                                 QStringLiteral("Materias Activas"), QStringLiteral("Productos Comerciales"),
                                 QStringLiteral("Maquinaria"), QString(), QString(), QStringLiteral("L.M.R.")};
    for (const QString& t : titulos) TabStrip1->addTab(t);
    TabStrip1->setTabEnabled(5, false);
    TabStrip1->setTabVisible(5, false);
    TabStrip1->setTabEnabled(6, false);
    TabStrip1->setTabVisible(6, false);
    TabStrip1->setGeometry(8, 8, 780, 24);

    fraOpciones.assign(kTabs + 1, nullptr);
    for (int i = 1; i <= kTabs; ++i) {
        auto* f = new QFrame(this);
        f->setObjectName(QString("fraOpciones_%1").arg(i));
        f->setGeometry(17, 35, 750, 62);
        f->hide();
        fraOpciones[i] = f;
    }
    // Page 1: parcel data
    Rotulo(QStringLiteral("Dato de parcela:"), fraOpciones[1], 8, 20, 110);
    cmbDatParcela = new QComboBox(fraOpciones[1]);
    cmbDatParcela->setObjectName("cmbDatParcela");
    cmbDatParcela->setGeometry(120, 18, 320, 22);
    // Page 2: operation and analysis data
    Rotulo(QString::fromUtf8("Operación:"), fraOpciones[2], 8, 20, 70);
    cmbOpc = new QComboBox(fraOpciones[2]);
    cmbOpc->setObjectName("cmbOpc");
    cmbOpc->setGeometry(80, 18, 260, 22);
    Rotulo(QStringLiteral("Dato:"), fraOpciones[2], 350, 20, 40);
    cmbDatOpc = new QComboBox(fraOpciones[2]);
    cmbDatOpc->setObjectName("cmbDatOpc");
    cmbDatOpc->setGeometry(392, 18, 260, 22);
    // Page 3: active substances
    Rotulo(QStringLiteral("Tipo Producto:"), fraOpciones[3], 8, 20, 100);
    cmbProductos2 = new QComboBox(fraOpciones[3]);
    cmbProductos2->setObjectName("cmbProductos2");
    cmbProductos2->setGeometry(110, 18, 320, 22);
    lblLinkMA = Enlace(QString::fromUtf8("Ver Información materia activa"), fraOpciones[3], "lblLinkMA");
    lblLinkMA->setGeometry(450, 20, 250, 20);
    // Page 4: commercial products
    Rotulo(QStringLiteral("Tipo Producto:"), fraOpciones[4], 8, 20, 100);
    cmbProductos = new QComboBox(fraOpciones[4]);
    cmbProductos->setObjectName("cmbProductos");
    cmbProductos->setGeometry(110, 18, 320, 22);
    lblLinkProd = Enlace(QString::fromUtf8("Ver Información producto"), fraOpciones[4], "lblLinkProd");
    lblLinkProd->setGeometry(450, 20, 250, 20);
    // Page 5: machinery
    Rotulo(QStringLiteral("Lista:"), fraOpciones[5], 8, 20, 60);
    cmbMaquinaria = new QComboBox(fraOpciones[5]);
    cmbMaquinaria->setObjectName("cmbMaquinaria");
    cmbMaquinaria->setGeometry(70, 18, 260, 22);
    // Page 8: residue limits
    lblLinkLMR = Enlace(QString::fromUtf8("Haga clic aquí para consultar la página web de la UE de LMRs"),
                        fraOpciones[8], "lblLinkLMR");
    lblLinkLMR->setGeometry(8, 8, 420, 20);
    lblHlpARM = new QLabel(fraOpciones[8]);
    lblHlpARM->setObjectName("lblHlpARM");
    lblHlpARM->setGeometry(8, 34, 420, 20);
    lblHlpARM->hide();
}

// The grid with its record set, the row buttons, the record navigator and the window's buttons.
void frmOpenList::CreaRejilla()
{
    DataGrid1 = new QTableView(this);
    DataGrid1->setObjectName("DataGrid1");
    DataGrid1->setGeometry(17, 102, 750, 360);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Adodc1 = new RejillaListas(this);
    Adodc1->AvisoError = [](const QString& texto) { ui::MsgBox(texto, ui::vbExclamation); };
    DataGrid1->setModel(Adodc1);
    DataGrid1->setItemDelegate(new DelegadoCeldas(this, DataGrid1));
    DataGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    DataGrid1->installEventFilter(this);

    fraBotones = new QFrame(this);
    fraBotones->setObjectName("fraBotones");
    fraBotones->setGeometry(17, 466, 300, 30);
    cmdNuevo = Boton(QStringLiteral("Nuevo"), fraBotones, "cmdNuevo");
    cmdNuevo->setGeometry(0, 2, 90, 26);
    cmdEditar = Boton(QStringLiteral("Editar"), fraBotones, "cmdEditar");
    cmdEditar->setGeometry(96, 2, 90, 26);
    cmdDel = Boton(QStringLiteral("Eliminar"), fraBotones, "cmdDel");
    cmdDel->setGeometry(192, 2, 90, 26);

    barraNavegacion = new QFrame(this);
    barraNavegacion->setObjectName("barraNavegacion");
    const char* flechas[4] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        auto* b = Boton(QString::fromLatin1(flechas[i]), barraNavegacion, "navegacion");
        b->setGeometry(i * 28, 0, 26, 24);
        connect(b, &QPushButton::clicked, this, [this, i] {
            const int n = Adodc1->Filas();
            if (n == 0) return;
            const int f = FilaActual();
            const int destino = i == 0 ? 0 : i == 3 ? n - 1 : i == 1 ? std::max(0, f - 1) : std::min(n - 1, f + 1);
            SeleccionaFila(destino);
        });
    }
    cmdImp = Boton(QStringLiteral("Importar"), this, "cmdImp");
    cmdExp = Boton(QStringLiteral("Exportar"), this, "cmdExp");
    cmdSalir = Boton(QStringLiteral("Salir"), this, "cmdSalir");
    cmdAyuda = Boton(QStringLiteral("Ayuda"), this, "cmdAyuda");
}

// The frame that edits one value of a list (tabs 1, 2, 5).
void frmOpenList::CreaMarcoValor()
{
    fraStdEdit = new QGroupBox(QStringLiteral("Nuevo"), this);
    fraStdEdit->setObjectName("fraStdEdit");
    fraStdEdit->setAutoFillBackground(true);   // opaque over the grid it covers
    lblDatoEntrada = new QLabel(fraStdEdit);
    lblDatoEntrada->setObjectName("lblDatoEntrada");
    lblDatoEntrada->setGeometry(16, 30, 400, 20);
    txtEntrada = Caja(fraStdEdit, "txtEntrada", 50);
    txtEntrada->setGeometry(16, 54, 400, 24);
    cmdAceptarStd = Boton(QStringLiteral("Aceptar"), fraStdEdit, "cmdAceptarStd");
    cmdAceptarStd->setGeometry(16, 90, 90, 26);
    cmdCancelarStd = Boton(QStringLiteral("Cancelar"), fraStdEdit, "cmdCancelarStd");
    cmdCancelarStd->setGeometry(116, 90, 90, 26);
    fraStdEdit->hide();
}

// The frame that edits an active substance (tab 3).
void frmOpenList::CreaMarcoMateria()
{
    fraEditFormulado = new QGroupBox(QStringLiteral("Nuevo"), this);
    fraEditFormulado->setObjectName("fraEditFormulado");
    fraEditFormulado->setAutoFillBackground(true);   // opaque over the grid it covers
    Rotulo(QStringLiteral("Materia/-s Activa/-s:"), fraEditFormulado, 16, 24, 320);
    txtFormulado = Caja(fraEditFormulado, "txtFormulado", 75);
    txtFormulado->setGeometry(340, 22, 380, 22);
    Rotulo(QStringLiteral("Usos autorizados:"), fraEditFormulado, 16, 52, 320);
    txtUsos = Caja(fraEditFormulado, "txtUsos", 50);
    txtUsos->setGeometry(340, 50, 380, 22);
    Rotulo(QString::fromUtf8("Códigos de restricciones en Producción Integrada:"), fraEditFormulado, 16, 80, 320);
    txtRestricciones = Caja(fraEditFormulado, "txtRestricciones", 50);
    txtRestricciones->setGeometry(340, 78, 380, 22);
    lblPropuestosPI = new QLabel(fraEditFormulado);
    lblPropuestosPI->setObjectName("lblPropuestosPI");
    lblPropuestosPI->setGeometry(16, 108, 320, 20);
    cmbPropuestosPI = new QComboBox(fraEditFormulado);
    cmbPropuestosPI->setObjectName("cmbPropuestosPI");
    cmbPropuestosPI->addItems({QString::fromUtf8("¿?"), QStringLiteral("SI"), QStringLiteral("NO")});
    cmbPropuestosPI->setGeometry(340, 106, 80, 22);
    Rotulo(QStringLiteral("Plagas:"), fraEditFormulado, 16, 136, 320);
    txtPlagas = Caja(fraEditFormulado, "txtPlagas", 50);
    txtPlagas->setGeometry(340, 134, 380, 22);
    cmdAceptarF = Boton(QStringLiteral("Aceptar"), fraEditFormulado, "cmdAceptarF");
    cmdAceptarF->setGeometry(16, 170, 90, 26);
    cmdCancelarF = Boton(QStringLiteral("Cancelar"), fraEditFormulado, "cmdCancelarF");
    cmdCancelarF->setGeometry(116, 170, 90, 26);
    fraEditFormulado->hide();
}

// The frame that edits a commercial product (tab 4).
void frmOpenList::CreaMarcoProducto()
{
    fraEditProducto = new QGroupBox(QStringLiteral("Nuevo"), this);
    fraEditProducto->setObjectName("fraEditProducto");
    fraEditProducto->setAutoFillBackground(true);   // opaque over the grid it covers
    Rotulo(QStringLiteral("Materia/-s Activa/-s:"), fraEditProducto, 16, 24, 320);
    cmbFormulado = new QComboBox(fraEditProducto);
    cmbFormulado->setObjectName("cmbFormulado");
    cmbFormulado->setGeometry(200, 22, 400, 22);
    lblAvisoMA = new QLabel(QStringLiteral("Seleccione abajo la M.activa para el nuevo producto"), fraEditProducto);
    lblAvisoMA->setObjectName("lblAvisoMA");
    lblAvisoMA->setStyleSheet(QStringLiteral("color: red;"));
    lblAvisoMA->setGeometry(200, 4, 400, 18);
    Rotulo(QStringLiteral("% Riqueza de cada Materia Activa:"), fraEditProducto, 16, 52, 320);
    txtRiqueza.assign(7, nullptr);
    for (int i = 1; i <= 6; ++i) {
        auto* t = Caja(fraEditProducto, "txtRiqueza", 0);
        t->setObjectName(QString("txtRiqueza_%1").arg(i));
        t->setGeometry(200 + (i - 1) * 62, 50, 46, 22);
        t->installEventFilter(this);
        txtRiqueza[i] = t;
        if (i < 6) Rotulo(QStringLiteral("+"), fraEditProducto, 200 + (i - 1) * 62 + 50, 52, 10);
    }
    Rotulo(QStringLiteral("Nombre Comercial:"), fraEditProducto, 16, 80, 320);
    txtNombreComercial = Caja(fraEditProducto, "txtNombreComercial", 75);
    txtNombreComercial->setGeometry(200, 78, 400, 22);
    Rotulo(QStringLiteral("Empresa:"), fraEditProducto, 16, 108, 320);
    txtEmpresa = Caja(fraEditProducto, "txtEmpresa", 50);
    txtEmpresa->setGeometry(200, 106, 400, 22);
    Rotulo(QString::fromUtf8("Nº Registro:"), fraEditProducto, 16, 136, 320);
    txtNoRegistro = Caja(fraEditProducto, "txtNoRegistro", 25);
    txtNoRegistro->setGeometry(200, 134, 200, 22);
    auto* marcoPS = new QGroupBox(QStringLiteral("Plazo de seguridad"), fraEditProducto);
    marcoPS->setObjectName("fraPlazoSeg");
    marcoPS->setGeometry(16, 160, 480, 50);
    optPS.assign(3, nullptr);
    for (int i = 0; i < 3; ++i) {
        optPS[i] = new QRadioButton(marcoPS);
        optPS[i]->setObjectName(QString("optPS_%1").arg(i));
        connect(optPS[i], &QRadioButton::clicked, this, [this, i] { optPS_Click(i); });
    }
    optPS[0]->setText(QStringLiteral("Dias:"));
    optPS[0]->setGeometry(8, 20, 60, 22);
    txtDias = Caja(marcoPS, "txtDias", 3);
    txtDias->setGeometry(70, 20, 50, 22);
    txtDias->installEventFilter(this);
    optPS[1]->setGeometry(150, 20, 140, 22);
    optPS[2]->setGeometry(300, 20, 140, 22);
    cmdAceptarP = Boton(QStringLiteral("Aceptar"), fraEditProducto, "cmdAceptarP");
    cmdAceptarP->setGeometry(16, 220, 90, 26);
    cmdCancelarP = Boton(QStringLiteral("Cancelar"), fraEditProducto, "cmdCancelarP");
    cmdCancelarP->setGeometry(116, 220, 90, 26);
    fraEditProducto->hide();

    for (QLineEdit* t : {txtFormulado, txtUsos, txtRestricciones, txtPlagas, txtNombreComercial, txtEmpresa,
                         txtNoRegistro})
        t->installEventFilter(this);
}

// The frame that exports and imports the list files.
void frmOpenList::CreaMarcoIntercambio()
{
    fraExpImp = new QFrame(this);
    fraExpImp->setObjectName("fraExpImp");
    fraExpImp->setFrameShape(QFrame::StyledPanel);
    fraExpImp->setAutoFillBackground(true);
    lblPathEI = new QLabel(fraExpImp);
    lblPathEI->setObjectName("lblPathEI");
    lblPathEI->setGeometry(16, 10, 400, 20);
    lblDirTablas = new QLabel(fraExpImp);
    lblDirTablas->setObjectName("lblDirTablas");
    lblDirTablas->setFrameShape(QFrame::Box);
    lblDirTablas->setGeometry(16, 32, 440, 22);
    cmdFichero = Boton(QStringLiteral("..."), fraExpImp, "cmdFichero");
    cmdFichero->setGeometry(460, 32, 30, 22);
    lblExpImpar = new QLabel(fraExpImp);
    lblExpImpar->setObjectName("lblExpImpar");
    lblExpImpar->setGeometry(16, 62, 300, 20);
    Picture1 = new QFrame(fraExpImp);
    Picture1->setObjectName("Picture1");
    Picture1->setStyleSheet(QStringLiteral("QFrame#Picture1 { background-color: white; }"));
    Picture1->setGeometry(16, 84, 300, Px(225) * 7 + 16);
    chkLista.assign(8, nullptr);
    for (int i = 1; i <= 7; ++i) {
        auto* c = new QCheckBox(Picture1);
        c->setObjectName(QString("chkLista_%1").arg(i));
        c->setGeometry(8, 4 + (i - 1) * Px(225), 290, Px(225));
        connect(c, &QCheckBox::clicked, this, [this, i] { chkLista_Click(i); });
        chkLista[i] = c;
    }
    lblExpImpados = new QLabel(fraExpImp);
    lblExpImpados->setObjectName("lblExpImpados");
    lblExpImpados->setGeometry(340, 62, 300, 20);
    lstExpImpadas = new QListWidget(fraExpImp);
    lstExpImpadas->setObjectName("lstExpImpadas");
    lstExpImpadas->setGeometry(340, 84, 360, 120);
    auto* nota = new QLabel(
        QString::fromUtf8("NOTA: M.Activas y Productos comerciales se importarán-exportarán conjuntamente"), fraExpImp);
    nota->setObjectName("lblNota");
    nota->setGeometry(16, 220, 600, 20);
    cmdAceptarEI = Boton(QStringLiteral("Terminar"), fraExpImp, "cmdAceptarEI");
    cmdAceptarEI->setGeometry(16, 250, 90, 26);
    cmdCancelarEI = Boton(QStringLiteral("Cancelar"), fraExpImp, "cmdCancelarEI");
    cmdCancelarEI->setGeometry(116, 250, 90, 26);
    fraExpImp->hide();
}

void frmOpenList::Conecta()
{
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i >= 0 && TabStrip1->isTabEnabled(i)) SeleccionaTab(i + 1);
    });
    connect(cmbDatParcela, &QComboBox::currentIndexChanged, this, [this] { cmbDatParcela_Click(); });
    connect(cmbOpc, &QComboBox::currentIndexChanged, this, [this] { cmbOpc_Click(); });
    connect(cmbDatOpc, &QComboBox::currentIndexChanged, this, [this] { cmbDatOpc_Click(); });
    connect(cmbMaquinaria, &QComboBox::currentIndexChanged, this, [this] { cmbMaquinaria_Click(); });
    connect(cmbProductos2, &QComboBox::currentIndexChanged, this, [this] { cmbProductos2_Click(); });
    connect(cmbProductos, &QComboBox::currentIndexChanged, this, [this] { cmbProductos_Click(); });
    connect(cmdNuevo, &QPushButton::clicked, this, &frmOpenList::cmdNuevo_Click);
    connect(cmdEditar, &QPushButton::clicked, this, &frmOpenList::cmdEditar_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmOpenList::cmdDel_Click);
    connect(cmdAceptarStd, &QPushButton::clicked, this, &frmOpenList::cmdAceptarStd_Click);
    connect(txtEntrada, &QLineEdit::returnPressed, this, &frmOpenList::cmdAceptarStd_Click);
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
    for (QLabel* l : {lblLinkLMR, lblLinkMA, lblLinkProd}) l->installEventFilter(this);
    installEventFilter(this);
}

frmOpenList::~frmOpenList()
{
    Adodc1->Enlaza(nullptr, QString());
    if (bdRejilla_) bdRejilla_->Cerrar();
}

int frmOpenList::Mostrar(int& DefLista, QString& ItemDefecto, QString& ItemDefecto2)
{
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
    return resultado_;
}

// ---------------------------------------------------------------- loading

void frmOpenList::Form_Load()
{
    enCarga_ = true;
    setWindowState(windowState() | Qt::WindowMaximized);
    const int div[9] = {1, 2, 2, 4, 6, 2, 2, 2, 5};
    std::copy(std::begin(div), std::end(div), std::begin(divisores_));
    lblHlpARM->setText(QStringLiteral("Para valores armonizados, usar S=Si  /  N=No"));
    lblHlpARM->setVisible(gCultivo == QLatin1String("Horticolas"));
    textoNoPresenta_ = QStringLiteral("No Presenta");
    textoVerRegistro_ = QStringLiteral("Ver Registro");
    Inicia();

    // The grid's own connection to the data database file.
    // The file of the caller's database (the data database, gRutaBD, when none is open).
    QString ruta = BD && BD->EstaAbierta() ? BD->Ruta() : gRutaBD;
    bdRejilla_ = std::make_unique<BDatos>();
    if (ruta.isEmpty() || !QFile::exists(ruta) || bdRejilla_->AbrirGrupo(ruta) != 1) bdRejilla_.reset();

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

    DataGrid1->horizontalHeader()->setDefaultSectionSize(std::max(40, DataGrid1->width() / 4));
    enCarga_ = false;
    tabActual_ = 0;
    SeleccionaTab(tabPedida_);
}

void frmOpenList::Inicia()
{
    lblDatoEntrada->clear();
    for (QLabel* l : {lblLinkLMR, lblLinkMA, lblLinkProd}) l->setCursor(Qt::PointingHandCursor);
    promptExp_ = QStringLiteral("Directorio para las listas a exportar");
    promptImp_ = QStringLiteral("Directorio con listas a importar");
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
        const QSignalBlocker b(cmbMaquinaria);
        cmbMaquinaria->clear();
        cmbMaquinaria->addItem(QString::fromUtf8("Tipo de Máquina"), 2);
        cmbMaquinaria->addItem(QStringLiteral("Marca y modelo"), 3);
        cmbMaquinaria->addItem(QStringLiteral("Resultados"), 52);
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
    const QString sql = QStringLiteral("SELECT B_OPC.DESCOPC, B_OPC.NORDEN ") +
                        " FROM B_OPC INNER JOIN X_OPC ON B_OPC.TIPOMUESTREO = X_OPC.TIPOMUESTREO " +
                        " WHERE X_OPC.TIPOENTRADA = 5 " + " AND X_OPC.LISTAABIERTA = True " +
                        " GROUP BY B_OPC.DESCOPC, B_OPC.NORDEN ";
    SinErrorBD([&] {
        Recordset rs = gBDAux().AbreStatic(sql);
        if (!rs.Eof()) cmb->addItem(QString::fromUtf8("Análisis"), 1000);
        while (!rs.Eof()) {
            cmb->addItem(mdlValores::Nz(rs["DESCOPC"].Value()), static_cast<int>(mdlValores::CLng(rs["NORDEN"].Value())));
            rs.MoveNext();
        }
    });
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
    codListaParcela_ = "P" + mdlStdModulo::RellenaCeros(cmbDatParcela->currentData().toInt(), 2);
    if (tabActual_ == 1) AbreLista(QStringLiteral("Z_DATOS_PAR"), codListaParcela_, QString(), 0);
}

void frmOpenList::cmbOpc_Click()
{
    if (cmbOpc->currentIndex() < 0) return;
    textoOpc_ = cmbOpc->currentText();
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
    try {
        mdlLeeCombos::LeeCamposFicha(gBDAux(), cmbDatOpc, true, QStringLiteral("X_OPC"), QStringLiteral("LISTAABIERTA"),
                                     tipoOpc_);
    } catch (const ErrorBD&) {
        cmbDatOpc->clear();
    }
}

void frmOpenList::cmbDatOpc_Click()
{
    if (cmbDatOpc->currentIndex() < 0) return;
    textoDatOpc_ = cmbDatOpc->currentText();
    numDato_ = cmbDatOpc->currentData().toInt();
    if (tabActual_ == 2) AbreLista(QStringLiteral("Z_DATOS_OPC"), QString(), tipoOpc_, numDato_);
}

void frmOpenList::cmbMaquinaria_Click()
{
    if (cmbMaquinaria->currentIndex() < 0) return;
    textoMaquina_ = cmbMaquinaria->currentText();
    numDatoMaquina_ = cmbMaquinaria->currentData().toInt();
    if (enCarga_) return;   // the requested tab binds its own list when the window is built
    AbreLista(QStringLiteral("Z_DATOS_OPC"), QString(), QStringLiteral("MAQUINA"), numDatoMaquina_);
}

void frmOpenList::cmbProductos2_Click()
{
    if (cmbProductos2->currentIndex() < 0) return;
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
    if (tab == tabActual_) return;
    fraOpciones[tab]->show();
    if (tabActual_ >= 1 && tabActual_ <= kTabs) fraOpciones[tabActual_]->hide();
    GuardaRegistroActual();
    tabActual_ = tab;
    // A page whose combo is empty (no list of that kind) shows no list and no buttons.
    auto sinLista = [this] {
        Adodc1->Enlaza(nullptr, QString());
        PermiteEdicionRejilla(false);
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
        if (tab == 3) cmbProductos2_Click();
        else cmbProductos_Click();
        PermiteEdicionRejilla(false);
        break;
    }
    case 5:
        if (cmbMaquinaria->currentIndex() < 0) mdlStdModulo::BuscaEnLista(true, cmbMaquinaria, textoMaquina_, 0);
        numDatoMaquina_ = cmbMaquinaria->currentData().toInt();
        AbreLista(QStringLiteral("Z_DATOS_OPC"), QString(), QStringLiteral("MAQUINA"), numDatoMaquina_);
        PermiteEdicionRejilla(false);
        break;
    case 8:
        DataGrid1->horizontalHeader()->setDefaultSectionSize(std::max(40, (DataGrid1->width() - 60) / 5));
        AbreListaLMR();
        PermiteEdicionRejilla(true);
        break;
    default:   // 6, 7: no page
        fraBotones->hide();
        MuestraRejilla(false);
        return;
    }
    if (TabStrip1->isVisible()) DataGrid1->setFocus();
    DataGrid1->viewport()->update();
}

int frmOpenList::AbreLista(const QString& tabla, const QString& codLista, const QString& tipoOpc, int numDato)
{
    DataGrid1->horizontalHeader()->setDefaultSectionSize(
        std::max(40, (DataGrid1->width() - 60) / std::max(1, divisores_[TabStrip1->currentIndex() + 1])));
    QString sql = "SELECT * FROM " + tabla + " ";
    if (!tipoOpc.isEmpty())
        sql += "WHERE TIPOOPC = " + mdlSQL::Texto(tipoOpc) + " " + "AND CODDATO = " + QString::number(numDato) + " ";
    else sql += "WHERE CODDATO = " + mdlSQL::Texto(codLista) + " ";
    const QString t = tabla.toUpper();
    if (t == QLatin1String("PRODUCTOS")) sql += QStringLiteral("ORDER BY MATERIA_ACTIVA, RIQUEZA, NOMBRE_COMERCIAL ");
    else if (t == QLatin1String("PRODUCTOS_PI")) sql += QStringLiteral("ORDER BY MATERIA_ACTIVA ");
    else sql += QStringLiteral("ORDER BY DESCDATO");
    try {
        Adodc1->Enlaza(bdRejilla_ ? bdRejilla_.get() : BD, sql);
        for (int i = 0; i < Adodc1->Columnas(); ++i) DataGrid1->setColumnHidden(i, false);
        DataGrid1->setColumnHidden(0, true);
        if (!tipoOpc.isEmpty()) DataGrid1->setColumnHidden(1, true);
        if (Adodc1->Filas() > 0) SeleccionaFila(0);
    } catch (const ErrorBD& e) {
        ErrorExclamacion(e.descripcion);
    }
    return 0;
}

void frmOpenList::AbreListaLMR()
{
    try {
        Adodc1->Enlaza(bdRejilla_ ? bdRejilla_.get() : BD, QStringLiteral("SELECT * FROM LMR"));
        for (int i = 0; i < Adodc1->Columnas(); ++i) DataGrid1->setColumnHidden(i, false);
        if (Adodc1->Filas() > 0) SeleccionaFila(0);
    } catch (const ErrorBD& e) {
        ErrorExclamacion(e.descripcion);
    }
}

int frmOpenList::FilaActual() const
{
    const QModelIndex i = DataGrid1->currentIndex();
    if (!i.isValid() || i.row() >= Adodc1->Filas()) return -1;
    return i.row();
}

void frmOpenList::SeleccionaFila(int fila)
{
    if (fila < 0 || fila >= Adodc1->rowCount()) return;
    int col = 0;
    while (col < Adodc1->Columnas() - 1 && DataGrid1->isColumnHidden(col)) ++col;
    DataGrid1->setCurrentIndex(Adodc1->index(fila, col));
}

void frmOpenList::GuardaRegistroActual()
{
    // Every change is written as soon as it is made (a refused one is cancelled), so a
    // change of page finds nothing pending; an open cell editor is committed here.
    if (auto* d = dynamic_cast<DelegadoCeldas*>(DataGrid1->itemDelegate())) d->Confirma();
}

void frmOpenList::PermiteEdicionRejilla(bool si)
{
    Adodc1->PermiteEdicion(si);
    fraBotones->setVisible(!si);
    if (si && Adodc1->Filas() > 0) SeleccionaFila(0);
}

void frmOpenList::HabilitaControles(bool si)
{
    TabStrip1->setEnabled(si);
    barraNavegacion->setVisible(si);
    cmdExp->setEnabled(si);
    cmdImp->setEnabled(si);
}

void frmOpenList::ErrorExclamacion(const QString& texto)
{
    ui::MsgBox(texto, ui::vbExclamation);
}

// ---------------------------------------------------------------- buttons

void frmOpenList::AbreEdicion(const QString& caption)
{
    fraBotones->hide();
    bool abierto = false;
    if (tabActual_ == 3) {
        EditaMateriaActiva(caption);
        abierto = fraEditFormulado->isVisibleTo(this);
    } else if (tabActual_ == 4) {
        EditaProducto(caption);
        abierto = fraEditProducto->isVisibleTo(this);
    } else if (tabActual_ == 1 || tabActual_ == 2 || tabActual_ == 5) {
        EditaDato(caption);
        abierto = fraStdEdit->isVisibleTo(this);
    }
    if (!abierto) fraBotones->show();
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
    if (fila < 0) return;
    int r;
    if (tabActual_ == 3) {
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
    try {
        if (tabActual_ == 3) {
            // The products of the substance go with it, in one step.
            const QString ma = mdlValores::Nz(Adodc1->Valor(fila, QStringLiteral("MATERIA_ACTIVA")));
            const QString cod = mdlValores::Nz(Adodc1->Valor(fila, QStringLiteral("CODDATO")));
            try {
                TransaccionBD t(*bd);
                bd->Ejecutar("DELETE * FROM PRODUCTOS WHERE CODDATO = " + mdlSQL::Texto(cod) +
                             " AND MATERIA_ACTIVA = " + mdlSQL::Texto(ma));
                Adodc1->Borra(fila);
                t.Confirma();
            } catch (const ErrorBD&) {
                Adodc1->Refresca();
                throw;
            }
        } else {
            Adodc1->Borra(fila);
        }
    } catch (const ErrorBD& e) {
        ErrorExclamacion(e.descripcion);
        return;
    }
    if (Adodc1->Filas() > 0) SeleccionaFila(0);
}

// ---------------------------------------------------------------- value frame

void frmOpenList::EditaDato(const QString& caption)
{
    const int fila = FilaActual();
    if (caption == captionEdicion_ && fila < 0) return;
    txtEntrada->clear();
    QComboBox* c = tabActual_ == 1 ? cmbDatParcela : tabActual_ == 2 ? cmbDatOpc : cmbMaquinaria;
    lblDatoEntrada->setText(c->currentText());
    if (caption == captionNuevo_) {
        fraStdEdit->setTitle(QStringLiteral("Nuevo"));
    } else {
        fraStdEdit->setTitle(QStringLiteral("Editar"));
        txtEntrada->setText(mdlValores::Nz(Adodc1->Valor(fila, QStringLiteral("DESCDATO"))));
    }
    fraStdEdit->show();
    ui::AplicaDisposicion(this);   // the frame takes the place of the page and the grid
    fraStdEdit->raise();
    txtEntrada->setFocus();
    HabilitaControles(false);
}

void frmOpenList::PonClaveNuevoRegistro(QList<QPair<QString, QVariant>>& valores)
{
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
    if (!fraStdEdit->isVisibleTo(this)) return;
    const QString valor = txtEntrada->text().trimmed();
    if (valor.isEmpty()) return;
    try {
        if (fraStdEdit->title() == QLatin1String("Nuevo")) {
            QList<QPair<QString, QVariant>> valores;
            PonClaveNuevoRegistro(valores);
            valores.append({QStringLiteral("DESCDATO"), valor});
            Adodc1->Anade(valores);
        } else {
            const int fila = FilaActual();
            Adodc1->Cambia(fila, {{QStringLiteral("DESCDATO"), valor}});
        }
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbOKOnly);
        return;
    }
    SeleccionaFila(Adodc1->Busca("DESCDATO = " + mdlSQL::Texto(valor)));
    cmdCancelarStd_Click();
}

void frmOpenList::cmdCancelarStd_Click()
{
    fraBotones->show();
    fraStdEdit->hide();
    HabilitaControles(true);
}

// ---------------------------------------------------------------- substances

void frmOpenList::EditaMateriaActiva(const QString& caption)
{
    const int fila = FilaActual();
    if (caption == captionEdicion_ && fila < 0) return;
    fraEditFormulado->setTitle(caption);
    for (QLineEdit* t : {txtFormulado, txtUsos, txtRestricciones, txtPlagas}) t->clear();
    cmbPropuestosPI->setCurrentIndex(0);
    if (caption == captionEdicion_) {
        const QVariant ma = Adodc1->Valor(fila, QStringLiteral("MATERIA_ACTIVA"));
        if (ma.isNull()) return;
        txtFormulado->setText(ma.toString());
        txtUsos->setText(mdlValores::Nz(Adodc1->Valor(fila, QStringLiteral("NO_AUTORIZADO_EN"))));
        txtRestricciones->setText(mdlValores::Nz(Adodc1->Valor(fila, QStringLiteral("RESTRICCION_PI"))));
        txtPlagas->setText(mdlValores::Nz(Adodc1->Valor(fila, QStringLiteral("PLAGAS"))));
        mdlStdModulo::BuscaEnLista(true, cmbPropuestosPI,
                                   mdlValores::Nz(Adodc1->Valor(fila, QStringLiteral("PROPUESTOS_PI"))), 0);
    }
    fraEditFormulado->show();
    ui::AplicaDisposicion(this);   // the frame takes the place of the page and the grid
    fraEditFormulado->raise();
    txtFormulado->setFocus();
    HabilitaControles(false);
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
    const int fila = FilaActual();
    cmdCancelarF_Click();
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
    try {
        if (nuevo) {
            Adodc1->Anade(valores);
        } else {
            // A renamed substance keeps its products: they follow the new name.
            const QString antes = mdlValores::Nz(Adodc1->Valor(fila, QStringLiteral("MATERIA_ACTIVA")));
            const QString codAntes = mdlValores::Nz(Adodc1->Valor(fila, QStringLiteral("CODDATO")));
            try {
                TransaccionBD t(*bd);
                Adodc1->Cambia(fila, valores);
                if (antes != ma)
                    bd->Ejecutar("UPDATE PRODUCTOS SET MATERIA_ACTIVA = " + mdlSQL::Texto(ma) + " WHERE CODDATO = " +
                                 mdlSQL::Texto(codAntes) + " AND MATERIA_ACTIVA = " + mdlSQL::Texto(antes));
                t.Confirma();
            } catch (const ErrorBD&) {
                Adodc1->Refresca();
                throw;
            }
        }
    } catch (const ErrorBD& e) {
        ErrorExclamacion(e.descripcion);
        return;
    }
    SeleccionaFila(Adodc1->Busca("MATERIA_ACTIVA = " + mdlSQL::Texto(ma) + " "));
}

void frmOpenList::cmdCancelarF_Click()
{
    fraBotones->show();
    fraEditFormulado->hide();
    HabilitaControles(true);
}

// ---------------------------------------------------------------- products

int frmOpenList::LeeMateriasActivas(BDatos& bd, QComboBox* cmb, const QString& tipo)
{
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
        cmb->clear();
    }
    cmb->setCurrentIndex(-1);
    return cmb->count();
}

void frmOpenList::EditaProducto(const QString& caption)
{
    fraEditProducto->setTitle(caption);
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
    optPS[0]->setChecked(true);
    txtDias->clear();
    txtDias->setEnabled(true);
    cmbFormulado->setEnabled(nuevo);
    if (!nuevo && fila >= 0) {
        SeparaRiqueza(mdlValores::Nz(Adodc1->Valor(fila, QStringLiteral("RIQUEZA"))));
        txtNombreComercial->setText(mdlValores::Nz(Adodc1->Valor(fila, QStringLiteral("NOMBRE_COMERCIAL"))));
        txtEmpresa->setText(mdlValores::Nz(Adodc1->Valor(fila, QStringLiteral("EMPRESA"))));
        txtNoRegistro->setText(mdlValores::Nz(Adodc1->Valor(fila, QStringLiteral("NoREGISTRO"))));
        const QVariant plazo = Adodc1->Valor(fila, QStringLiteral("PLAZOSEG"));
        if (!plazo.isNull()) {
            const QString p = plazo.toString().trimmed();
            if (mdlValores::IsNumeric(p)) {
                diasRecordados_ = p;
                optPS[0]->setChecked(true);
                txtDias->setText(p);
            } else if (p == textoNoPresenta_) {
                optPS[1]->setChecked(true);
                optPS_Click(1);
            } else if (p == textoVerRegistro_) {
                optPS[2]->setChecked(true);
                optPS_Click(2);
            }
        }
    }
    fraEditProducto->show();
    ui::AplicaDisposicion(this);   // the frame takes the place of the page and the grid
    fraEditProducto->raise();
    txtRiqueza[1]->setFocus();
    HabilitaControles(false);
}

void frmOpenList::optPS_Click(int Index)
{
    if (Index == 0) {
        txtDias->setText(mdlValores::IsNumeric(diasRecordados_) ? diasRecordados_ : QString());
        txtDias->setEnabled(true);
    } else {
        txtDias->clear();
        txtDias->setEnabled(false);
    }
}

QString frmOpenList::UneRiqueza()
{
    int n = 0;
    for (int i = 1; i <= 6; ++i)
        if (!txtRiqueza[i]->text().trimmed().isEmpty()) n = i;
    if (n == 0) return {};
    auto caja = [this](int i) { return txtRiqueza[i]->text().trimmed(); };
    for (int i = 2; i < n; ++i) {
        if (caja(i).isEmpty() && !caja(i + 1).isEmpty()) {
            const int r = ui::MsgBox(QString::fromUtf8("Ha dejado sin rellenar el %Riqueza Nº") + QString::number(i) +
                                         QString::fromUtf8(". ¿Continuar de todos modos?"),
                                     ui::vbYesNo | ui::vbQuestion);
            if (r != ui::vbYes) return QStringLiteral("-1");
            break;
        }
    }
    QString r = caja(1).isEmpty() ? QStringLiteral("?") : caja(1);
    for (int i = 2; i <= n; ++i) r += " + " + (caja(i).isEmpty() ? QStringLiteral("?") : caja(i));
    return r;
}

void frmOpenList::SeparaRiqueza(const QString& riqueza)
{
    for (int i = 1; i <= 6; ++i) txtRiqueza[i]->clear();
    QString resto = riqueza.trimmed();
    for (int i = 1; i <= 6; ++i) {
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
    const bool nuevo = fraEditProducto->title() == captionNuevo_;
    const int fila = FilaActual();
    cmdCancelarP_Click();
    const QString riqueza = UneRiqueza();
    if (riqueza == QLatin1String("-1")) return;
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
    try {
        if (nuevo) Adodc1->Anade(valores);
        else Adodc1->Cambia(fila, valores);
    } catch (const ErrorBD& e) {
        ErrorExclamacion(e.descripcion);
        return;
    }
    SeleccionaFila(Adodc1->Busca("NOMBRE_COMERCIAL = " + mdlSQL::Texto(nombre) + " "));
}

void frmOpenList::cmdCancelarP_Click()
{
    fraBotones->show();
    fraEditProducto->hide();
    HabilitaControles(true);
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
    close();
}

void frmOpenList::closeEvent(QCloseEvent* e)
{
    GuardaRegistroActual();
    QDialog::closeEvent(e);
}

// ---------------------------------------------------------------- keys and clicks

bool frmOpenList::TeclaSuprimir()
{
    if (!Adodc1->EdicionPermitida()) return false;
    const int fila = FilaActual();
    if (fila < 0) return false;
    if (ui::MsgBox(QString::fromUtf8("Está a punto de eliminar este registro, ¿desea continuar?"),
                   ui::vbYesNo | ui::vbQuestion) == ui::vbYes) {
        if (auto* d = dynamic_cast<DelegadoCeldas*>(DataGrid1->itemDelegate())) d->Descarta();
        try {
            Adodc1->Borra(fila);
        } catch (const ErrorBD& e) {
            ErrorExclamacion(e.descripcion);
        }
        if (Adodc1->Filas() > 0) SeleccionaFila(std::min(fila, Adodc1->Filas() - 1));
    }
    return true;
}

bool frmOpenList::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Delete && Adodc1->EdicionPermitida() && TeclaSuprimir()) return true;
        auto* caja = qobject_cast<QLineEdit*>(o);
        if (caja && caja != txtEntrada && caja->objectName() != QLatin1String("celdaRejilla")) {
            std::function<void(int&)> filtro;
            if (caja == txtFormulado || caja == txtRestricciones || caja == txtPlagas) {
                filtro = [](int& c) { c = mdlStdModulo::TeclaMayuscula(c); };
            } else if (caja == txtUsos) {
                filtro = [](int& c) { if (c == '\'' || c == '"') c = 0; };
            } else if (caja == txtNombreComercial || caja == txtEmpresa || caja == txtNoRegistro) {
                filtro = [](int& c) {
                    if (c == '\'' || c == '"') c = 0;
                    else if (c > 0) {
                        const QString m = QString(QChar(c)).toUpper();
                        if (m.size() == 1) c = m.at(0).unicode();
                    }
                };
            } else if (caja == txtDias) {
                filtro = [caja](int& c) {
                    const QString m = QString(QChar(c)).toUpper();
                    if (c > 0 && m.size() == 1) c = m.at(0).unicode();
                    mdlStdModulo::FiltraTeclaEntero(caja->text(), c, false);
                };
            } else if (caja->objectName().startsWith(QLatin1String("txtRiqueza"))) {
                filtro = [caja](int& c) {
                    const QString m = QString(QChar(c)).toUpper();
                    if (c > 0 && m.size() == 1) c = m.at(0).unicode();
                    mdlStdModulo::FiltraTeclaDecimal(caja, c, false);
                };
            }
            if (filtro && mdlStdModulo::FiltraEventoTecla(caja, k, filtro)) return true;
        }
    } else if (e->type() == QEvent::MouseButtonRelease) {
        if (o == lblLinkLMR) lblLinkLMR_Click();
        else if (o == lblLinkMA) lblLinkMA_Click();
        else if (o == lblLinkProd) lblLinkProd_Click();
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- layout

// The window lays out: the tab strip on top, the page of the tab shown over the grid (an edit
// or exchange frame, when open, covers both), the row and navigation buttons and the
// window's buttons in a row under the grid.
void frmOpenList::Dispone()
{
    // each choice page: its controls in rows by their place, left to right
    for (int i = 1; i <= kTabs; ++i) {
        QMap<int, QMap<int, QWidget*>> filas;
        for (QWidget* w : fraOpciones[i]->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            filas[w->y() / 14][w->x()] = w;
        auto* capa = new QVBoxLayout(fraOpciones[i]);
        capa->setContentsMargins(8, 4, 8, 4);
        for (const auto& fila : filas) {
            auto* h = new QHBoxLayout;
            for (QWidget* w : fila) {
                if (qobject_cast<QLabel*>(w)) w->setMinimumWidth(0);
                else if (qobject_cast<QComboBox*>(w)) w->setMinimumWidth(w->width());
                h->addWidget(w);
            }
            h->addStretch();
            capa->addLayout(h);
        }
        capa->addStretch();
    }
    auto* zona = new QGridLayout;
    for (int i = 1; i <= kTabs; ++i) zona->addWidget(fraOpciones[i], 0, 0);
    zona->addWidget(DataGrid1, 1, 0);
    zona->setRowStretch(1, 1);
    // the frames that edit a value or exchange the lists cover the page and the grid while open
    for (QWidget* m : {static_cast<QWidget*>(fraEditFormulado), static_cast<QWidget*>(fraEditProducto),
                       static_cast<QWidget*>(fraExpImp), static_cast<QWidget*>(fraStdEdit)}) {
        m->setMinimumSize(m->childrenRect().bottomRight().x() + 12, m->childrenRect().bottom() + 12);
        zona->addWidget(m, 0, 0, 2, 1);
    }
    DataGrid1->setMinimumHeight(160);

    for (QWidget* f : {static_cast<QWidget*>(fraBotones), barraNavegacion}) {
        auto* h = new QHBoxLayout(f);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget* b : f->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
            b->setMinimumWidth(b->width());
            h->addWidget(b);
        }
    }
    auto* botones = new QHBoxLayout;
    botones->addWidget(fraBotones);
    botones->addWidget(barraNavegacion);
    botones->addStretch();
    for (QPushButton* b : {cmdImp, cmdExp, cmdSalir, cmdAyuda}) {
        b->setMinimumWidth(72);
        botones->addWidget(b);
    }
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(TabStrip1);
    capa->addLayout(zona, 1);
    capa->addLayout(botones);
}

// ---------------------------------------------------------------- exchange frame

void frmOpenList::cmdExp_Click()
{
    exportando_ = true;
    lblDirTablas->clear();
    lblPathEI->setText(promptExp_);
    lblExpImpar->setText(QStringLiteral("Marcar listas a exportar"));
    lblExpImpados->setText(QStringLiteral("Ficheros exportados"));
    for (int i = 1; i <= 7; ++i) {
        chkLista[i]->setChecked(false);
        chkLista[i]->setEnabled(i != 5 && i != 6);
    }
    lstExpImpadas->clear();
    HabilitaControles(false);
    fraExpImp->show();
    ui::AplicaDisposicion(this);   // the frame takes the place of the page and the grid
    fraExpImp->raise();
}

void frmOpenList::cmdImp_Click()
{
    exportando_ = false;
    lblDirTablas->clear();
    for (int i = 1; i <= 7; ++i) {
        chkLista[i]->setChecked(false);
        chkLista[i]->setEnabled(false);
    }
    lstExpImpadas->clear();
    lblPathEI->setText(promptImp_);
    lblExpImpar->setText(QStringLiteral("Listas encontradas. Marcar listas a importar"));
    lblExpImpados->setText(QStringLiteral("Ficheros importados"));
    HabilitaControles(false);
    fraExpImp->show();
    ui::AplicaDisposicion(this);   // the frame takes the place of the page and the grid
    fraExpImp->raise();
    cmdFichero_Click();
}

void frmOpenList::cmdFichero_Click()
{
    frmSelDir dlg(this);
    const QString carpeta = dlg.Mostrar(exportando_ ? promptExp_ : promptImp_, QString());
    if (carpeta.isEmpty()) return;
    lblDirTablas->setText(carpeta);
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
    chkLista[4]->setChecked(chkLista[3]->isChecked());
}

void frmOpenList::cmdAceptarEI_Click()
{
    if (lblDirTablas->text().isEmpty()) {
        cmdFichero_Click();
        if (lblDirTablas->text().isEmpty()) {
            ui::MsgBox(QStringLiteral("Debe seleccionar un directorio"), ui::vbInformation);
            return;
        }
    }
    const QString carpeta = lblDirTablas->text();
    if (exportando_) {
        if (ExportaListas(carpeta) > 0) cmdCancelarEI_Click();
        return;
    }
    bool alguna = false;
    for (int i = 1; i <= 7; ++i) alguna = alguna || chkLista[i]->isEnabled();
    if (!alguna) {
        ui::MsgBox(QStringLiteral("No se encuentran listas para importar") + "\r" + "en el directorio especificado",
                   ui::vbExclamation);
        return;
    }
    if (ImportaListas(carpeta) > 0) {
        cmdCancelarEI_Click();
        tabActual_ = 0;
        TabStrip1_Click();
    }
}

void frmOpenList::cmdCancelarEI_Click()
{
    fraExpImp->hide();
    HabilitaControles(true);
}

namespace {
QListWidgetItem* LineaResultado(QListWidget* l, const QString& texto)
{
    auto* it = new QListWidgetItem(texto, l);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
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
        ui::PunteroEspera reloj;
        for (int i = 1; i <= 7; ++i) {
            if (!chkLista[i]->isChecked() || ranuras_[i].fichero.isEmpty()) continue;
            ++marcadas;
            QListWidgetItem* linea = LineaResultado(lstExpImpadas, ranuras_[i].fichero + " " + ranuras_[i].titulo);
            int r = 0;
            QString causa = QStringLiteral("no hay base de datos abierta");
            const QString& tabla = ranuras_[i].tabla;
            const QString& fichero = ranuras_[i].fichero;
            if (!BD) r = 0;
            else if (i == 1) r = mdlFunciones::ExportaListasParcela(*BD, tabla, carpeta, fichero, &causa);
            else if (i == 2) r = mdlFunciones::ExportaListasOpc(*BD, tabla, carpeta, fichero, &causa);
            else r = mdlFunciones::ExportaTablaProductos(*BD, tabla, carpeta, fichero, &causa);
            if (r == 1) {
                linea->setCheckState(Qt::Checked);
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
    return marcadas;
}

int frmOpenList::ImportaListas(const QString& carpeta)
{
    int marcadas = 0, hechas = 0;
    {
        ui::PunteroEspera reloj;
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
                bool vaciada = true;
                // The removal of the current substances and the import of the file's are one
                // write: the current ones are never lost without the file's in their place.
                std::optional<TransaccionBD> reemplazo;
                if (i == 3 &&
                    ui::MsgBox(QString::fromUtf8("¿Reemplazar las M.Activas y Productos actuales con las importadas?"),
                               ui::vbYesNo | ui::vbQuestion) == ui::vbYes &&
                    mdlFunciones::CabeceraTablaAceptada(carpeta, ranuras_[i].fichero)) {
                    // The current substances, and the products made from them, give way to the
                    // file's; only once the file is known to be readable.
                    // When they cannot be removed, the file is not merged into them as if replaced.
                    try {
                        reemplazo.emplace(*BD);
                        BD->Ejecutar(QStringLiteral(
                            "DELETE * FROM PRODUCTOS WHERE EXISTS (SELECT * FROM PRODUCTOS_PI "
                            "WHERE PRODUCTOS_PI.CODDATO = PRODUCTOS.CODDATO "
                            "AND PRODUCTOS_PI.MATERIA_ACTIVA = PRODUCTOS.MATERIA_ACTIVA)"));
                        BD->Ejecutar(QStringLiteral("DELETE * FROM PRODUCTOS_PI"));
                    } catch (const ErrorBD& e) {
                        reemplazo.reset();
                        ui::MsgBox(e.descripcion, ui::vbExclamation);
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
                            ui::MsgBox(e.descripcion, ui::vbExclamation);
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
    return marcadas;
}

int mdlEditorListas::EditaListas(BDatos& bd, int DefLista, const QString& ItemDefecto, const QString& ItemDefecto2)
{
    if (!mdlFunciones::CompruebaClave(gClave, QStringLiteral("ClaveBD"), gClaveDada)) return -1;
    if (!mdlFunciones::CompruebaClave(gClave2, QStringLiteral("Clave2"), gClave2Dada)) return -1;
    frmOpenList dlg;
    dlg.BD = &bd;
    int def = DefLista;
    QString item = ItemDefecto, item2 = ItemDefecto2;
    return dlg.Mostrar(def, item, item2);
}
