// Periodic reports window: scope controls, the three report tabs and their output.
#include "reports/frmResumen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QBoxLayout>
#include <QGridLayout>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <utility>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>

#include "charts/graf2/frmGraf2.h"
#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/SinError.h"
#include "core/ValorTecleado.h"
#include "core/mdlCampania.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlMuestreos.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/print/mdlStdModuloImpresion.h"
#include "core/ui/ValoresLargos.h"
#include "core/ui/Controles.h"
#include "core/ui/LecturaEntera.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "mainwindow/shell/frmMain.h"
#include "lists/mdlLeeCombos.h"
#include "reports/mdlInformeFito.h"
#include "reports/mdlInformeMuestreos.h"
#include "reports/mdlInformeOperaciones.h"
#include "reports/print/mdlListaImpresa.h"
#include "startup/mdlActAlgod.h"
#include "core/ui/CajaFecha.h"
#include "core/ui/AtajosMenu.h"
#include "core/ui/TeclasVentana.h"

using namespace mdlVariables;
namespace amb = mdlAmbitoInforme;

namespace {

// Appends one column at the right end: the present column count is the index of the new one. A
// list from CreaLista starts with no columns, so its first call makes column 0. Rows are later
// filled by position, so the order of the calls fixes which figure lands under which heading.
void AnadeColumnaResumen(QTreeWidget* l, const QString& titulo, int ancho, Qt::Alignment alineacion = Qt::AlignLeft)
{
    const int col = l->columnCount();
    l->setColumnCount(col + 1);
    l->headerItem()->setText(col, titulo);
    l->headerItem()->setTextAlignment(col, alineacion | Qt::AlignVCenter);
    l->setColumnWidth(col, ui::Px(ancho));
    ui::ColumnasConCabecera(l);   // its heading reads whole
}

// Builds an empty result list without columns, hidden. The hidden state matters: tbs1_Click takes
// a list that is not hidden as the sign that its tab is already open, and does nothing then.
QTreeWidget* CreaLista(const QString& nombre)
{
    auto* l = ui::Nombrado<QTreeWidget>(nombre);
    l->setRootIsDecorated(false);
    l->setSortingEnabled(false);
    l->setUniformRowHeights(true);
    l->setColumnCount(0);
    // the list starts as if sorted ascending by its first column
    l->header()->setSortIndicator(0, Qt::AscendingOrder);
    // the report's values read whole: the list scrolls sideways rather than cut one
    ui::ColumnasConValores(l);
    l->hide();
    return l;
}

// Sets the text colour and, when a valid background is given, fills the control with it. Called
// with the text colour alone it switches the filling off, so the control shows what lies behind it
// again.
void PonColor(QWidget* w, const QColor& texto, const QColor& fondo = QColor())
{
    // the colours are drawn wherever the control lies: in a tool bar a caption would otherwise
    // take the bar's button colours
    w->setForegroundRole(QPalette::WindowText);
    w->setBackgroundRole(QPalette::Window);
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, texto);
    if (fondo.isValid()) {
        p.setColor(QPalette::Window, fondo);
        w->setAutoFillBackground(true);
    } else {
        w->setAutoFillBackground(false);
    }
    w->setPalette(p);
}

QLabel* EtiquetaAviso(const QString& nombre)
{
    auto* e = ui::Nombrado<QLabel>(nombre);
    QFont f = e->font();
    f.setBold(true);
    e->setFont(f);
    PonColor(e, Qt::red);
    return e;
}

const QString kSinParcelas = QStringLiteral("No hay ninguna parcela para los criterios seleccionados");
// The plant-protection chart draws the uses of one object, just computed.
const QString kSinSerieFito = QStringLiteral(
    "Seleccionar una plaga u objeto, calcular y seleccionar una de las opciones (por M.Activas o Mezclas)");
}  // namespace

// The order of the three builders is fixed: CreaOpciones paints the lists of uses that
// CreaControles makes, and Dispone lays out the controls of both. The choices that depend on the
// database are read later, by Form_Load.
frmResumen::frmResumen(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmResumen");
    setWindowTitle(QStringLiteral("Ulvera: Informes periódicos"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowMinimizeButtonHint);
    CreaControles();
    CreaOpciones();
    Dispone();
    resize(QSize(ui::Px(15360), ui::Px(9000)).expandedTo(minimumSizeHint()));
    // neither a default nor a cancel button: the window closes through "Salir"
    ui::TeclasDeVentana(this, nullptr, nullptr);
}

frmResumen::~frmResumen() = default;

// Looks an action up by the object name CreaControles gave it, which is the key of the button. An
// unknown key gives nullptr, so the result needs a test before use.
QAction* frmResumen::Boton(const QString& clave) const
{
    for (QAction* a : Toolbar1->actions())
        if (a->objectName() == clave) return a;
    return nullptr;
}

void frmResumen::CreaControles()
{
    menu = ui::Nombrado<QMenuBar>("menu");
    auto accion = [](QMenu* m, const QString& nombre, const QString& texto, const QKeySequence& atajo = {}) {
        QAction* a = m->addAction(texto);
        a->setObjectName(nombre);
        if (!atajo.isEmpty()) a->setShortcut(atajo);
        return a;
    };
    mnuArchivo = menu->addMenu("&Archivo");
    mnuArchivo->setObjectName("mnuArchivo");
    mnuImprimir = accion(mnuArchivo, "mnuImprimir", "&Imprimir", QKeySequence("Ctrl+I"));
    mnuArchivo->addSeparator();
    mnuSalir = accion(mnuArchivo, "mnuSalir", "&Salir", QKeySequence("Ctrl+E"));
    mnuPeriodo = menu->addMenu("&Periodo");
    mnuPeriodo->setObjectName("mnuPeriodo");
    mnuAnio = accion(mnuPeriodo, "mnuAño", "C&ampaña completa");
    mnuCalcular = menu->addAction("&Calcular");
    mnuCalcular->setObjectName("mnuCalcular");
    mnuHerr = menu->addMenu("&Herramientas");
    mnuHerr->setObjectName("mnuHerr");
    mnuCalculadora = accion(mnuHerr, "mnuCalculadora", "Calculadora", QKeySequence("F8"));
    mnuAyuda = menu->addAction("Ay&uda");
    mnuAyuda->setObjectName("mnuAyuda");

    // toolbar band: print, compute, leave, spreadsheet copy and the period
    Toolbar1 = ui::Nombrado<QToolBar>("Toolbar1");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const struct {
        const char *clave, *texto, *ayuda;
    } botones[] = {{"Imprimir", "Imprimir", "Imprimir Informe"}, {"Calcular", "Calcular", "Calcular"},
                   {"Salir", "Salir", "Salir"}};
    // The key is both the object name that Boton looks for and the argument that
    // Toolbar1_ButtonClick compares. A key renamed here must be renamed there too, or its button
    // does nothing.
    for (const auto& b : botones) {
        QAction* a = Toolbar1->addAction(QString::fromUtf8(b.texto));
        a->setObjectName(b.clave);
        a->setToolTip(QString::fromUtf8(b.ayuda));
        const QString clave = QString::fromUtf8(b.clave);
        connect(a, &QAction::triggered, this, [this, clave] { Toolbar1_ButtonClick(clave); });
    }
    cmdExpExc = new QPushButton(QStringLiteral("Excel"), Toolbar1);
    cmdExpExc->setObjectName("cmdExpExc");
    cmdExpExc->setToolTip(QStringLiteral("Exportar resultados a Excel"));
    Toolbar1->addWidget(cmdExpExc);
    Toolbar1->addSeparator();
    fraModoCalc = new QFrame(Toolbar1);
    fraModoCalc->setObjectName("fraModoCalc1");
    // the period on the toolbar: caption, campaign, start date, the week box and the end date in
    // a row as wide as their texts need
    auto nuevaEtiqueta = [this](const char* nombre, const QString& texto) {
        auto* e = new QLabel(texto, fraModoCalc);
        e->setObjectName(QLatin1String(nombre));
        return e;
    };
    lblAnios = nuevaEtiqueta("lblAños", QStringLiteral("Camp. cultivo:"));
    cmbAnios = new QComboBox(fraModoCalc);
    cmbAnios->setObjectName("cmbAños");
    cmbAnios->setMinimumWidth(cmbAnios->fontMetrics().horizontalAdvance(QStringLiteral("0000-00")) + ui::Px(675));
    // The user cannot change the campaign here; InicializaVentana selects it by code. Disabling
    // the box does not stop its signals, so cmbAnios_Click still runs on that selection.
    cmbAnios->setEnabled(false);
    lblFechaIni = nuevaEtiqueta("lblFechaIni", QStringLiteral("Fecha inicio:"));
    // This array, like the others sized one above their highest number, is indexed from 1 so that
    // the index matches the number in the control's name. Slot 0 stays null, which is why the
    // loops name their indices instead of running over the whole array. optOrden is different: it
    // uses slots 0 and 1 and can be walked whole.
    DTP.assign(3, nullptr);
    chkd7 = new QCheckBox(QStringLiteral("Fecha fin = Fecha ini + 7 dias =>"), fraModoCalc);
    chkd7->setObjectName("chkd7");
    chkd7->setChecked(true);
    lblFechaFin = nuevaEtiqueta("lblFechaFin", QStringLiteral("Fecha final: (ambas fechas inclusive)"));
    for (int i : {1, 2}) {
        DTP[size_t(i)] = new ui::CajaFecha(fraModoCalc);
        DTP[size_t(i)]->setObjectName(QStringLiteral("DTP%1").arg(i));
        DTP[size_t(i)]->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        DTP[size_t(i)]->setDateRange(amb::FechaMinima(), amb::FechaMaxima());
        DTP[size_t(i)]->setCalendarPopup(true);
        DTP[size_t(i)]->setMinimumWidth(ui::Px(1500));
    }
    auto* periodo = new QHBoxLayout(fraModoCalc);
    periodo->setContentsMargins(ui::Px(60), 0, ui::Px(60), 0);
    for (QWidget* w : std::initializer_list<QWidget*>{lblAnios, cmbAnios, lblFechaIni, DTP[1], chkd7, lblFechaFin, DTP[2]})
        periodo->addWidget(w);
    Toolbar1->addWidget(fraModoCalc);
    lblTotDias = EtiquetaAviso("lblTotDias");
    lblTotDias->setMinimumWidth(ui::Px(1500));
    Toolbar1->addWidget(lblTotDias);

    // criteria band: the criterion options, then the province with the municipality, the
    // parcel datum or the group over the municipality's place
    using ui::Nombrado;
    fraOpcCriterio = Nombrado<QGroupBox>("fraOpcCriterio");
    optCriterio.assign(4, nullptr);
    optCriterio[1] = Nombrado<QRadioButton>("optCriterio1", QStringLiteral("por Municipios"));
    optCriterio[2] = Nombrado<QRadioButton>("optCriterio2", QStringLiteral("por otros criterios"));
    optCriterio[3] = Nombrado<QRadioButton>("optCriterio3", QStringLiteral("preseleccionadas"));
    optCriterio[1]->setChecked(true);
    auto* opciones = new QHBoxLayout(fraOpcCriterio);
    for (int i : {1, 2, 3}) opciones->addWidget(optCriterio[size_t(i)]);
    txtNoParc = Nombrado<QLineEdit>("txtNoParc");
    txtNoParc->setReadOnly(true);
    txtNoParc->setFrame(false);

    // a caption and its combo, the combo as wide as its longest entry (and never narrower
    // than its designed width)
    auto combo = [](const QString& nombre, int anchoTwips) {
        auto* c = Nombrado<QComboBox>(nombre);
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        c->setMinimumWidth(ui::Px(anchoTwips));
        return c;
    };
    fraCriterio.assign(4, nullptr);
    fraCriterio[1] = Nombrado<QGroupBox>("fraCriterio1");
    cmbProvincias = combo("cmbProvincias", 3000);
    lblTermino = Nombrado<QLabel>("lblTermino", QStringLiteral("Municipio:"));
    cmbTerminos = combo("cmbTerminos", 4200);
    fraCriterio[2] = Nombrado<QGroupBox>("fraCriterio2");
    cmbDatParc = combo("cmbDatParc", 3600);
    cmbCriterio = combo("cmbCriterio", 3600);
    auto* dato = new QHBoxLayout(fraCriterio[2]);
    dato->setContentsMargins(0, 0, 0, 0);
    dato->addWidget(Nombrado<QLabel>("lblCriterio0", QStringLiteral("Dato parcela:")));
    dato->addWidget(cmbDatParc);
    dato->addWidget(Nombrado<QLabel>("lblCriterio3", QStringLiteral("Valor Dato:")));
    dato->addWidget(cmbCriterio);
    fraCriterio[2]->setFlat(true);
    fraCriterio[2]->hide();
    fraCriterio[3] = Nombrado<QGroupBox>("fraCriterio3");
    cmbPM = combo("cmbPM", 4200);
    auto* grupo = new QHBoxLayout(fraCriterio[3]);
    grupo->setContentsMargins(0, 0, 0, 0);
    grupo->addWidget(Nombrado<QLabel>("lblCriterio2", QStringLiteral("Grupo de Parcelas preseleccionado:")));
    grupo->addWidget(cmbPM);
    fraCriterio[3]->setFlat(true);
    fraCriterio[3]->hide();
    // the municipality, the parcel datum or the group, in one place after the province
    auto* criterio = new QHBoxLayout(fraCriterio[1]);
    criterio->addWidget(Nombrado<QLabel>("lblProvincia", QStringLiteral("Provincia: ")));
    criterio->addWidget(cmbProvincias);
    criterio->addWidget(lblTermino);
    criterio->addWidget(cmbTerminos);
    criterio->addWidget(fraCriterio[2]);
    criterio->addWidget(fraCriterio[3]);
    criterio->addStretch();
    for (QGroupBox* g : {fraCriterio[2], fraCriterio[3]}) {
        g->setAutoFillBackground(true);
        g->setPalette(fraCriterio[1]->palette());
    }

    // tabs
    tbs1 = Nombrado<QTabBar>("tbs1");
    tbs1->addTab(QStringLiteral("Datos Muestreos"));
    tbs1->addTab(QStringLiteral("Operaciones"));
    tbs1->addTab(QStringLiteral("Inf. Fitosanitario"));
    tbs1->setExpanding(false);

    // result area
    lvwDatos.assign(4, nullptr);
    for (int i : {1, 2, 3}) lvwDatos[size_t(i)] = CreaLista("lvwDatos" + QString::number(i));
    // List 1 ends with seven columns: the datum in column 0 and the six figures in columns 1 to 6.
    // CalculaDatosMuestreo writes exactly those positions, so a column added or moved here needs
    // the same change there.
    AnadeColumnaResumen(lvwDatos[1], QStringLiteral("Dato"), 3600);
    for (const char* c : {"Máximo", "Media", "Mínimo", "Observaciones", "% Observ. con presencia", "Parcelas"})
        AnadeColumnaResumen(lvwDatos[1], QString::fromUtf8(c), 1800, Qt::AlignRight);
    // List 2 ends with six columns: two data and four figures. CalculaOperaciones fills column 0
    // with the row's text and columns 1 to 5 from its five values, the first of which belongs to
    // the second datum.
    AnadeColumnaResumen(lvwDatos[2], QStringLiteral("Dato1"), 3000);
    AnadeColumnaResumen(lvwDatos[2], QStringLiteral("Dato2"), 2440);
    for (const char* c : {"Nº Operaciones Tipo", "% del total", "Operaciones/Parcela", "Fecha Media"})
        AnadeColumnaResumen(lvwDatos[2], QString::fromUtf8(c), 2100, Qt::AlignRight);
    const QStringList cabecerasFito = mdlInformeFito::Cabeceras();
    for (int c = 0; c < cabecerasFito.size(); ++c)
        AnadeColumnaResumen(lvwDatos[3], cabecerasFito[c], c == 0 || c == 8 ? 2400 : 1200, c == 0 || c == 8 ? Qt::AlignLeft : Qt::AlignRight);
    lstMAplaga.assign(3, nullptr);
    for (int i : {1, 2}) {
        lstMAplaga[size_t(i)] = Nombrado<QListWidget>("lstMAplaga" + QString::number(i));
        lstMAplaga[size_t(i)]->hide();
    }
    txtHlpGraf = Nombrado<QLabel>("txtHlpGraf",
                                  QStringLiteral("(*) La gráfica presentará los elementos en el orden mostrado arriba. "
                                                 "Para ordenar por una columna, 'clic' en la cabecera de esa columna."));
    txtHlpGraf->hide();
    fraAviso = Nombrado<QFrame>("fraAviso");
    fraAviso->setFrameShape(QFrame::Box);
    fraAviso->setAutoFillBackground(true);
    lblAviso1 = Nombrado<QLabel>("lblAviso1", QStringLiteral("Preparando  Base de datos. Un momento por favor..."));
    (new QVBoxLayout(fraAviso))->addWidget(lblAviso1);
    fraAviso->hide();
    // receives the focus only (a captionless button of a pixel)
    cmdDummy = Nombrado<QPushButton>("cmdDummy");
    cmdDummy->setFixedSize(1, 1);
    cmdDummy->setFlat(true);

    connect(mnuImprimir, &QAction::triggered, this, [this] { mnuImprimir_Click(); });
    connect(mnuSalir, &QAction::triggered, this, [this] { close(); });
    ui::AtajosDeMenu(this);
    connect(mnuAnio, &QAction::triggered, this, [this] { mnuAnio_Click(); });
    connect(mnuCalcular, &QAction::triggered, this, [this] { mnuCalcular_Click(); });
    connect(mnuCalculadora, &QAction::triggered, this, [] { mdlStdModulo::AbreCalculadora(); });
    connect(mnuAyuda, &QAction::triggered, this,
            [this] { mdlStdModulo::MuestraAyuda(this, QStringLiteral("ULVERA.CHM"), mdlStdModulo::AyudaContexto, 1420); });
    connect(cmdExpExc, &QPushButton::clicked, this, [this] { cmdExpExc_Click(); });
    // an end before the start is refused: the box shows the date in force again, whole; with
    // the week box ticked the end follows the start
    periodo_ = new ui::PeriodoDeFechas(
        DTP[1], DTP[2], [] { ui::MsgBox(amb::kAvisoPeriodo, ui::vbInformation); }, [this](int i) { DTP_Change(i); },
        this);
    periodo_->FinTrasInicio = [this](const QDate& inicio) {
        return chkd7->isChecked() ? amb::FinSemana(inicio) : QDate();
    };
    // Ticking the box moves no date by itself; only the total of days is written again. The box is
    // read the next time the start date changes.
    connect(chkd7, &QCheckBox::toggled, this, [this] { MuestraTotalDias(); });
    // From here on these boxes run their handlers whenever their index changes, also when code
    // changes it. The loading code relies on this: it fills a box with its signals blocked, leaves
    // it at -1 and then selects an entry with the signals free, so that the handler runs once,
    // over the full list.
    connect(cmbProvincias, &QComboBox::currentIndexChanged, this, [this] { cmbProvincias_Click(); });
    connect(cmbTerminos, &QComboBox::currentIndexChanged, this, [this] { cmbTerminos_Click(); });
    connect(cmbDatParc, &QComboBox::currentIndexChanged, this, [this] { cmbDatParc_Click(); });
    connect(cmbCriterio, &QComboBox::currentIndexChanged, this, [this] { cmbCriterio_Click(); });
    connect(cmbAnios, &QComboBox::currentIndexChanged, this, [this] { cmbAnios_Click(); });
    connect(cmbPM, &QComboBox::currentIndexChanged, this, [this] { cmbPM_Click(); });
    // The signal is clicked, which setChecked does not send. Code that switches the criterion, as
    // tbs1_Click does, must therefore call optCriterio_Click itself.
    for (int i : {1, 2, 3})
        connect(optCriterio[size_t(i)], &QRadioButton::clicked, this, [this, i] { optCriterio_Click(i); });
    // The tab bar counts from 0 while pestania_, the lists and the option frames count from 1,
    // hence the added 1. Index 2 of the bar is tab 3.
    connect(tbs1, &QTabBar::currentChanged, this, [this](int i) { tbs1_Click(i + 1); });
    // Only the operations and plant-protection lists can be sorted by a click on a heading; the
    // sampling list keeps the order in which its rows arrive.
    for (int i : {2, 3})
        mdlFunciones::ConectaOrden(lvwDatos[size_t(i)], [this, i](int c) { lvwDatos_ColumnClick(i, c); });
}

// Makes one frame of options for each tab, all hidden until tbs1_Click shows the one in use. It
// needs the lists of uses to exist already, because their colours are set here together with those
// of the buttons that show them.
void frmResumen::CreaOpciones()
{
    using ui::Nombrado;
    auto combo = [](const QString& nombre, int anchoTwips) {
        auto* c = Nombrado<QComboBox>(nombre);
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        c->setMinimumWidth(ui::Px(anchoTwips));
        return c;
    };
    auto etiqueta = [](const QString& nombre, const QString& texto) { return Nombrado<QLabel>(nombre, texto); };
    fraOpciones.assign(4, nullptr);
    for (int i : {1, 2, 3}) {
        fraOpciones[size_t(i)] = Nombrado<QGroupBox>("fraOpciones" + QString::number(i));
        fraOpciones[size_t(i)]->hide();
    }
    // sampling data
    cmbMuestreos = combo("cmbMuestreos", 4200);
    auto* g1 = new QHBoxLayout(fraOpciones[1]);
    g1->addWidget(etiqueta("Label1", QStringLiteral("Muestreo:")));
    g1->addWidget(cmbMuestreos);
    g1->addStretch();

    // operations: the operation, its two data (the first with a value under it), the chart
    // button; the count of parcels and the grouping under them
    QGroupBox* f = fraOpciones[2];
    cmbOpc = combo("cmbOpc", 3000);
    cmbDatOpc.assign(3, nullptr);
    cmbDatOpc[1] = combo("cmbDatOpc1", 2700);
    cmbValor = combo("cmbValor", 2700);
    cmbDatOpc[2] = combo("cmbDatOpc2", 2700);
    cmdGraf = Nombrado<QPushButton>("cmdGraf", QStringLiteral("Gráfica"));
    connect(cmdGraf, &QPushButton::clicked, this, [this] { cmdGraf_Click(); });
    UpD1 = Nombrado<QSpinBox>("UpD1");
    // Nothing here listens to changes of this number. It is read when CalculaOperaciones runs, so
    // the rows shown keep the earlier grouping until the next computation.
    UpD1->setRange(0, 25);
    ValorTecleado::InstalaEnContador(UpD1, QStringLiteral("Agrupar Nº operaciones menor ó ="));
    lblNoParcOpc = EtiquetaAviso("lblNoParcOpc");
    auto* g2 = new QGridLayout(f);
    g2->addWidget(etiqueta("Label2", QStringLiteral("Operación:")), 0, 0);
    g2->addWidget(cmbOpc, 0, 1);
    g2->addWidget(etiqueta("Label3", QStringLiteral("Dato 1:")), 0, 2);
    g2->addWidget(cmbDatOpc[1], 0, 3);
    g2->addWidget(etiqueta("Label5", QStringLiteral("Dato 2:")), 0, 4);
    g2->addWidget(cmbDatOpc[2], 0, 5);
    g2->addWidget(etiqueta("Label6", QStringLiteral("Gráfica (*)")), 0, 6);
    g2->addWidget(cmdGraf, 0, 7);
    g2->addWidget(lblNoParcOpc, 1, 0, 1, 3);
    g2->addWidget(cmbValor, 1, 3);
    auto* agrupa = new QHBoxLayout;
    agrupa->addWidget(etiqueta("Label4", QStringLiteral("Agrupar Nº operaciones menor ó =")));
    agrupa->addWidget(UpD1);
    agrupa->addStretch();
    g2->addLayout(agrupa, 1, 4, 1, 4);
    g2->setColumnStretch(8, 1);

    // plant protection: group, object and the computation; the views of the uses, the order
    // and the chart with its grouping on the right
    f = fraOpciones[3];
    cmbTipoProd = combo("cmbTipoProd", 1800);
    // Each entry carries its group number, counted from 1: the first holds 1. cmbTipoProd_Click
    // passes that number on, not the position in the box.
    for (int i = 0; i < mdlInformeFito::kGrupos.size(); ++i) cmbTipoProd->addItem(mdlInformeFito::kGrupos[i], i + 1);
    // Left without a choice on purpose: when InicializaVentana selects entry 0, the index really
    // changes and cmbTipoProd_Click runs to read the objects of that group.
    cmbTipoProd->setCurrentIndex(-1);
    cmbObjeto = combo("cmbObjeto", 2700);
    cmdCalcIF = Nombrado<QPushButton>("cmdCalcIF", QStringLiteral("Calcular"));
    chkVerIFMA.assign(3, nullptr);
    chkVerIFMA[1] = Nombrado<QPushButton>("chkVerIFMA1", QStringLiteral("Ver usos por M. Activas"));
    chkVerIFMA[2] = Nombrado<QPushButton>("chkVerIFMA2", QStringLiteral("Ver usos por M.A. y Mezclas"));
    optOrden.assign(2, nullptr);
    optOrden[0] = Nombrado<QRadioButton>("optOrden0", QStringLiteral("Orden afabético"));
    optOrden[1] = Nombrado<QRadioButton>("optOrden1", QStringLiteral("Orden por %"));
    optOrden[1]->setChecked(true);
    cmdGraf2 = Nombrado<QPushButton>("cmdGraf2", QStringLiteral("Gráfica"));
    connect(cmdGraf2, &QPushButton::clicked, this, [this] { cmdGraf2_Click(); });
    UpD2 = Nombrado<QSpinBox>("UpD2");
    UpD2->setRange(0, 25);
    ValorTecleado::InstalaEnContador(UpD2, QStringLiteral("Agrupar valores < ó ="));
    lblNoParcIncFit = EtiquetaAviso("lblNoParcIncFit");
    auto* g3 = new QGridLayout(f);
    g3->addWidget(etiqueta("Label7", QStringLiteral("Grupo:")), 0, 0);
    g3->addWidget(cmbTipoProd, 0, 1);
    g3->addWidget(etiqueta("Label8", QStringLiteral("Objeto (Plaga, enfermedad...):")), 0, 2);
    g3->addWidget(cmbObjeto, 0, 3);
    g3->addWidget(cmdCalcIF, 0, 4);
    g3->addWidget(chkVerIFMA[1], 0, 5);
    g3->addWidget(chkVerIFMA[2], 1, 5);
    g3->addWidget(optOrden[0], 0, 6);
    g3->addWidget(optOrden[1], 1, 6);
    g3->addWidget(cmdGraf2, 0, 7, 1, 2);
    g3->addWidget(etiqueta("Label9", QStringLiteral("Agrupar valores < ó =")), 2, 6);
    g3->addWidget(UpD2, 2, 7);
    g3->addWidget(lblNoParcIncFit, 1, 0, 1, 5);
    g3->setColumnStretch(9, 1);
    for (int b : {1, 2}) chkVerIFMA[size_t(b)]->setCheckable(true);
    // each list of uses wears the colour of the box that shows it: light yellow by substance,
    // light red by substance and mixture
    const QColor fondos[3] = {QColor(), QColor(255, 255, 128), QColor(255, 128, 128)};
    for (int b : {1, 2}) {
        QPalette boton = chkVerIFMA[size_t(b)]->palette();
        boton.setColor(QPalette::Button, fondos[b]);
        chkVerIFMA[size_t(b)]->setPalette(boton);
        QPalette lista = lstMAplaga[size_t(b)]->palette();
        lista.setColor(QPalette::Base, fondos[b]);
        lista.setColor(QPalette::Text, Qt::black);
        lstMAplaga[size_t(b)]->setPalette(lista);
    }

    connect(cmbMuestreos, &QComboBox::currentIndexChanged, this, [this] { cmbMuestreos_Click(); });
    connect(cmbOpc, &QComboBox::currentIndexChanged, this, [this] { cmbOpc_Click(); });
    for (int i : {1, 2})
        connect(cmbDatOpc[size_t(i)], &QComboBox::currentIndexChanged, this, [this, i] { cmbDatOpc_Click(i); });
    // the chosen value is read by the computation: the figures of another value go
    connect(cmbValor, &QComboBox::currentIndexChanged, this, [this] {
        VaciaLista(2);
        QApplication::processEvents();
    });
    connect(cmbTipoProd, &QComboBox::currentIndexChanged, this, [this] { cmbTipoProd_Click(); });
    // the object chosen is read by the computation: the figures of another object go
    connect(cmbObjeto, &QComboBox::currentIndexChanged, this, [this] {
        VaciaLista(3);
        QApplication::processEvents();
    });
    for (int b : {1, 2}) connect(chkVerIFMA[size_t(b)], &QPushButton::clicked, this, [this, b] { chkVerIFMA_Click(b); });
    connect(cmdCalcIF, &QPushButton::clicked, this, [this] {
        cmdDummy->setFocus();
        mnuCalcular_Click();
    });
    // The order is applied by the computation, through OrdenAlfabetico, and not by sorting rows
    // already shown. A click on either option therefore computes the report again, even when that
    // option was already marked.
    for (QRadioButton* o : optOrden) connect(o, &QRadioButton::clicked, this, [this] { mnuCalcular_Click(); });
}

// ---------------------------------------------------------------------------- entry and lifecycle

class frmResumen::Refresco {
public:
    // Guards may nest, and only the outermost one forgets that the inverted period was told.
    // DTP_Change raises refrescos_ from 0 to 1 and clears the flag; the guard in LeePeriodo raises
    // it from 1 to 2 and leaves the flag alone. The two period readings inside DTP_Change thus
    // share one message, and the next user action starts with a clear flag.
    explicit Refresco(frmResumen& v) : v_(v)
    {
        if (v_.refrescos_++ == 0) v_.periodoDicho_ = false;
    }
    ~Refresco() { --v_.refrescos_; }
    Refresco(const Refresco&) = delete;
    Refresco& operator=(const Refresco&) = delete;

private:
    frmResumen& v_;
};

// Entry point of the window. It keeps the starting province, municipality and campaign, loads
// everything and then opens the window; without a database it returns without a word. An ErrorBD
// raised while loading is shown and the window is not opened.
void frmResumen::Resumenes(const QString& Provin, const QString& Termin, int Anio)
{
    provin_ = Provin;
    termin_ = Termin;
    Ambito.Campania = Anio;
    if (!BDr) return;
    try {
        Form_Load();
        // Called by hand before the window is shown, so that a database error in it is caught
        // here. Activations that come later find primeraActivacion_ false and go through event.
        Form_Activate();
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbExclamation);
        return;
    }
    ui::AbreMaximizada(this);
    ui::Ejecuta(*this);
}

void frmResumen::Form_Load()
{
    // While this is true, event ignores activations, so none can count parcels over half-loaded
    // boxes. It also tells Form_Activate that the opening tab is still to be chosen.
    primeraActivacion_ = true;
    imgOpc.clear();
    // The pictures of the operation types belong to the main window, which may be several parents
    // up. If none of the parents is a frmMain, imgOpc stays empty and the operation rows go
    // without a picture.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* principal = qobject_cast<frmMain*>(w)) {
            for (const QImage& i : principal->imglOpc) imgOpc.push_back(QIcon(QPixmap::fromImage(i)));
            break;
        }
    // Zero means that no tab is open yet. The handlers run by the loading below look at it:
    // cmbDatParc_Click returns at once, RecuentaParcelas clears no result list and
    // MuestraNumParcelas writes no count.
    pestania_ = 0;
    Ambito.Criterio = amb::PorMunicipios;
    // Comes before the provinces because it selects the operation type: cmbOpc_Click sets TipoOpc,
    // which RecuentaParcelas needs as soon as a municipality is selected.
    InicializaVentana();
    {
        const QSignalBlocker b(cmbProvincias);
        // another failure of the provinces' reading ends the opening with its message, as always
        if (LeeFigura([&] { mdlLeeCombos::LeeProvinciasParcelas(*BDr, cmbProvincias, 0, true, false, 0); },
                      ui::OtrosErrores::Siguen))
            cmbProvincias->clear();
        cmbProvincias->addItem(amb::kRegional, -1);
        cmbProvincias->setCurrentIndex(-1);
    }
    // The order matters. Selecting the province runs cmbProvincias_Click, which fills the
    // municipalities and selects the first; only then is there a list in which to look for the
    // municipality asked for.
    mdlStdModulo::BuscaEnLista(true, cmbProvincias, provin_, 0);
    mdlStdModulo::BuscaEnLista(true, cmbTerminos, termin_, 0);
    {
        const QSignalBlocker b(cmbPM);
        if (LeeFigura([&] { mdlLeeCombos::LeeMedias(*BDr, cmbPM, Ambito.Campania); })) cmbPM->clear();
        cmbPM->setCurrentIndex(-1);
    }
    // the first group is applied at once, whatever the criterion
    if (cmbPM->count() > 0) cmbPM->setCurrentIndex(0);
    cmbPM->setVisible(true);
    // Applying the first group runs cmbPM_Click, which locks the province box. The window opens
    // with the municipalities criterion, where the province must be open to choice, so it is
    // unlocked again.
    cmbProvincias->setEnabled(true);
    {
        const QSignalBlocker b1(UpD1), b2(UpD2);
        UpD1->setValue(0);
        UpD2->setValue(0);
    }
    // Makes tab 2 count as the one being left in the switch to tab 1 made below.
    pestania_ = 2;
    {
        const QSignalBlocker b(tbs1);
        tbs1->setCurrentIndex(0);
    }
    // Called by hand because the bar may already stand at its first tab, and selecting it again
    // would send no signal. The signal is blocked above so that the switch is not run twice when
    // the index does change.
    tbs1_Click(tbs1->currentIndex() + 1);
    MuestraTotalDias();
    QApplication::processEvents();
}

// Fills the boxes that do not depend on the province. A box whose reading fails is emptied, so
// that a partly read list is not offered as a whole one. Ambito.Campania must be set beforehand,
// since the campaign to select comes from it.
void frmResumen::InicializaVentana()
{
    lblAnios->setText(gTxtCampaniaCorto.isEmpty() ? QStringLiteral("Camp. cultivo:") : gTxtCampaniaCorto);
    {
        const QSignalBlocker b(cmbMuestreos);
        mdlMuestreos::LlenaListaMuestreos(cmbMuestreos);
        cmbMuestreos->setCurrentIndex(-1);
    }
    if (cmbMuestreos->count() > 0) cmbMuestreos->setCurrentIndex(0);
    {
        const QSignalBlocker b(cmbOpc);
        mdlLeeCombos::LeeTiposOperacion(cmbOpc, true, false, true);
        cmbOpc->setCurrentIndex(-1);
    }
    if (cmbOpc->count() > 0) cmbOpc->setCurrentIndex(0);
    {
        const QSignalBlocker b(cmbDatParc);
        if (LeeFigura([&] {
                mdlLeeCombos::LeeCamposFicha(gBDAux(), cmbDatParc, false, "X_PARCELAS", "CAMPOBUSCA", "");
            }))
            cmbDatParc->clear();
        // Selected with the signals still blocked, unlike the boxes above: the values of the
        // parcel datum are read later, when cmbDatParc_Click is called with a tab open.
        cmbDatParc->setCurrentIndex(cmbDatParc->count() > 0 ? 0 : -1);
    }
    {
        const QSignalBlocker b(cmbAnios);
        if (LeeFigura([&] { mdlLeeCombos::LeeCampanias(*BDr, cmbAnios, {}, {}, {}, gCampaniaPartida, false, 0); }))
            cmbAnios->clear();
        cmbAnios->setCurrentIndex(-1);
    }
    // The campaign selected is the one already in Ambito, so cmbAnios_Click finds the same year
    // and returns without reading anything.
    mdlStdModulo::BuscaEnLista(true, cmbAnios, mdlCampania::NombreCampania(QString::number(Ambito.Campania)), 0);
    cmbTipoProd->setCurrentIndex(0);
}

// Runs once by hand when the window opens and again on later activations. The first run moves to
// the operations tab; each run ends by counting the parcels of the tab shown.
void frmResumen::Form_Activate()
{
    const Refresco refresco(*this);
    if (QWidget* p = parentWidget()) p->hide();
    // The cotton samplings are updated once: the global flag makes later activations, and later
    // windows of the same run, skip this step.
    if (gCultivo == QLatin1String("Algodon") && !gAlgodonActualizado) {
        fraAviso->show();
        fraAviso->raise();
        ui::PunteroEspera puntero;
        // Lets the notice and the pointer be drawn before the update, which keeps the window from
        // painting while it lasts.
        QApplication::processEvents();
        SinErrorBD([&] { mdlActAlgod::ActualizaMuestreosF(*BDr, 0); });
        fraAviso->hide();
        gAlgodonActualizado = true;
    }
    if (primeraActivacion_) {
        // Form_Load left the bar at its first tab, so this is a real change and sends the signal.
        // primeraActivacion_ is lowered only afterwards, so an activation that arrives during the
        // switch does not enter Form_Activate a second time.
        tbs1->setCurrentIndex(1);   // runs the tab switch
        primeraActivacion_ = false;
    }
    MuestraNumParcelas();
}

bool frmResumen::event(QEvent* e)
{
    const bool r = QDialog::event(e);
    if (e->type() == QEvent::WindowDeactivate) {
        // Set anew at each deactivation. When a message opens over the window it becomes true, and
        // the activation that follows the answer consumes it without a refresh. When another
        // window, such as the chart, takes the focus it becomes false, and the return counts the
        // parcels again.
        vueltaDeAviso_ = EsAviso(QApplication::activeModalWidget());
    } else if (e->type() == QEvent::WindowActivate && !EsAviso(QApplication::activeModalWidget())) {
        // later activations (after the chart window gives the focus back) count the parcels
        // again; the one that only gives the window back when a prompt over it is answered is
        // part of what the user was doing in the window, and refreshes nothing: a refresh could
        // tell its message again, and its answer would bring the window back once more
        if (!std::exchange(vueltaDeAviso_, false) && !primeraActivacion_ && BDr) Form_Activate();
    }
    return r;
}

// With no modal window the pointer is null, the three casts give null as well and the answer is
// false.
bool frmResumen::EsAviso(const QWidget* w)
{
    return qobject_cast<const QMessageBox*>(w) || qobject_cast<const QInputDialog*>(w) ||
           qobject_cast<const QFileDialog*>(w);
}

// The window from top to bottom: the menu, the toolbar with the period, the criterion with
// the parcels' count, the province and the other criteria, the tabs, the options of the tab
// shown, its list (the lists of uses and the notice share its place) and the chart hint.
void frmResumen::Dispone()
{
    // the toolbar never hides an entry behind "››": the window is as wide as it needs
    Toolbar1->setMinimumWidth(Toolbar1->sizeHint().width());
    auto* capa = new QVBoxLayout(this);
    capa->setMenuBar(menu);
    capa->addWidget(Toolbar1);
    auto* criterio = new QHBoxLayout;
    criterio->addWidget(fraOpcCriterio);
    criterio->addWidget(txtNoParc, 1);
    criterio->addWidget(cmdDummy);
    capa->addLayout(criterio);
    capa->addWidget(fraCriterio[1]);
    capa->addWidget(tbs1, 0, Qt::AlignLeft);
    for (int i : {1, 2, 3}) capa->addWidget(fraOpciones[size_t(i)]);
    auto* resultado = new QGridLayout;
    // The lists are stacked in one cell, so what the user sees depends on which of them are hidden
    // and which is on top. tbs1_Click looks after the first and chkVerIFMA_Click after the second.
    for (int i : {1, 2, 3}) resultado->addWidget(lvwDatos[size_t(i)], 0, 0);
    for (int i : {1, 2}) resultado->addWidget(lstMAplaga[size_t(i)], 0, 0);
    resultado->addWidget(fraAviso, 0, 0, Qt::AlignCenter);
    capa->addLayout(resultado, 1);
    capa->addWidget(txtHlpGraf);
}

void frmResumen::Toolbar1_ButtonClick(const QString& clave)
{
    if (clave == QLatin1String("Imprimir"))
        mnuImprimir_Click();
    else if (clave == QLatin1String("Calcular"))
        mnuCalcular_Click();
    else if (clave == QLatin1String("Salir"))
        close();
}

// ---------------------------------------------------------------------------- tabs

void frmResumen::tbs1_Click(int t)
{
    // A tab whose list is already visible is not opened again. Without this test a repeated call
    // would clear its results and put the period back to the whole campaign.
    if (t < 1 || t > 3 || !lvwDatos[size_t(t)]->isHidden()) return;
    const Refresco refresco(*this);
    // the results belong to the tab and the period they were computed for
    VaciaResultados();
    // Each switch of tab starts from the whole campaign. pestania_ still names the tab being left,
    // so the counts made in here belong to that one; the call at the end writes the count of the
    // new tab.
    mnuAnio_Click();
    fraOpciones[size_t(t)]->show();
    lvwDatos[size_t(t)]->show();
    if (pestania_ >= 1 && pestania_ <= 3 && pestania_ != t) {
        fraOpciones[size_t(pestania_)]->hide();
        lvwDatos[size_t(pestania_)]->hide();
    }
    for (int b : {1, 2}) {
        chkVerIFMA[size_t(b)]->setChecked(false);
        lstMAplaga[size_t(b)]->hide();
    }
    for (int c : {1, 2, 3}) optCriterio[size_t(c)]->setEnabled(true);
    txtNoParc->clear();
    // The sampling report does not take a preselected group: if that criterion was in use it falls
    // back to municipalities before its option is disabled. The plant-protection tab is the
    // opposite and takes only the preselected group. The operations tab accepts the three and
    // keeps whichever was in force.
    if (t == 1) {
        if (optCriterio[3]->isChecked()) {
            optCriterio[1]->setChecked(true);
            optCriterio_Click(1);
        }
        optCriterio[3]->setEnabled(false);
        txtHlpGraf->hide();
    } else if (t == 2) {
        txtHlpGraf->show();
    } else {
        optCriterio[1]->setEnabled(false);
        optCriterio[2]->setEnabled(false);
        optCriterio[3]->setChecked(true);
        optCriterio_Click(3);
        txtHlpGraf->hide();
    }
    // Set only now, so the criterion handlers called above still work with the tab being left. The
    // final count must come after this line, since MuestraNumParcelas chooses its text by
    // pestania_.
    pestania_ = t;
    MuestraNumParcelas();
}

// ---------------------------------------------------------------------------- period

void frmResumen::mnuAnio_Click()
{
    // Puts the period on the bounds of the campaign. When that changes the dates, DTP_Change
    // clears the results and reads the dependent values again; when the dates were already those,
    // only the total of days is written and the results stay.
    QDate ini, fin;
    amb::PeriodoCampania(Ambito.Campania, ini, fin);
    for (int i : {1, 2}) {
        // Setting a range can make a date box adjust its date and send a signal. It is blocked so
        // that the change of period is handled once, below.
        const QSignalBlocker b(DTP[size_t(i)]);
        DTP[size_t(i)]->setDateRange(amb::FechaMinima(), amb::FechaMaxima());
    }
    // another period is a change of dates as the user's: the results of the old one go
    if (periodo_->Pon(ini, fin))
        DTP_Change(0);
    else
        MuestraTotalDias();
}

// An inverted period is told once in each refresh (a date change reads it for the value list and
// again for the count); its other readings keep the earlier bounds without a word.
int frmResumen::LeePeriodo()
{
    const Refresco refresco(*this);
    // Suppose the start is day 10 and the end day 3 of the same month. The first reading in a
    // refresh marks periodoDicho_ and goes on to the message; a second one returns 0 here, and
    // Ambito keeps the bounds it had.
    const bool invertido = DTP[2]->date() < DTP[1]->date();
    if (invertido && periodoDicho_) return 0;
    // noted before the message: whatever runs while it is open belongs to this refresh
    if (invertido) periodoDicho_ = true;
    return amb::LeePeriodo(DTP[1]->date(), DTP[2]->date(), Ambito);
}

void frmResumen::MuestraTotalDias() { lblTotDias->setText(amb::TextoTotalDias(DTP[1]->date(), DTP[2]->date())); }

// A date changed (1 start, 2 end, 0 both by "Campaña completa"); with the week box ticked the
// period's boxes have already moved the end after the start.
void frmResumen::DTP_Change(int)
{
    const Refresco refresco(*this);
    // every report reads the period: no figure of another period stays
    VaciaResultados();
    MuestraTotalDias();
    // The values offered for the first datum are looked up within the period, so a new period may
    // offer others.
    cmbDatOpc_Click(1);
    MuestraNumParcelas();
}

// ---------------------------------------------------------------------------- parcel criteria

void frmResumen::optCriterio_Click(int c)
{
    // Switches the way parcels are chosen and then runs the handler of the box that belongs to the
    // new criterion. The box keeps its old choice and sends no signal of its own, so without that
    // call Ambito would keep the values and counts of the previous criterion.
    const Refresco refresco(*this);
    Ambito.Criterio = c;
    txtNoParc->clear();
    // the frames of criteria 2 and 3 take the municipality's place
    lblTermino->setVisible(c == 1);
    cmbTerminos->setVisible(c == 1);
    if (c == 1) {
        cmbProvincias->setEnabled(true);
        fraCriterio[2]->hide();
        fraCriterio[3]->hide();
        QApplication::processEvents();
        cmbTerminos_Click();
    } else if (c == 2) {
        cmbProvincias->setEnabled(true);
        fraCriterio[2]->show();
        fraCriterio[3]->hide();
        QApplication::processEvents();
        cmbDatParc_Click();
    } else {
        fraCriterio[3]->show();
        fraCriterio[2]->hide();
        cmbPM_Click();
    }
    // RecuentaParcelas already does this, but the handlers above can return before they reach it,
    // for instance when no group is selected. The values of the operations tab are then still read
    // for the new criterion.
    if (pestania_ == 2 || pestania_ == 3) cmbDatOpc_Click(1);
    QApplication::processEvents();
}

void frmResumen::cmbProvincias_Click()
{
    const int i = cmbProvincias->currentIndex();
    if (i < 0) return;
    Ambito.CodProvincia = amb::CodProvinciaDeItem(cmbProvincias->itemData(i).toInt());
    // By municipalities, the province's list is filled again and its first entry selected, which
    // leads to the recount. By other criteria, the values of the parcel datum are read again for
    // the province. With a preselected group only the province code changes, because cmbPM_Click
    // counts the parcels afterwards.
    if (Ambito.Criterio == amb::PorMunicipios) {
        std::optional<ErrorBD> danio;
        {
            const QSignalBlocker b(cmbTerminos);
            danio = LeeFigura([&] {
                mdlLeeCombos::LeeTerminosParcelas(*BDr, cmbTerminos, Ambito.CodProvincia, Ambito.Campania, "SIEMPRE",
                                                  false, 0);
            });
            if (danio) cmbTerminos->clear();
            // Sorted before an entry is selected, so that entry 0 is the first by name and not the
            // first one read.
            cmbTerminos->model()->sort(0);
            cmbTerminos->setCurrentIndex(-1);
        }
        // without the province's municipalities no parcel of it is counted
        if (danio) {
            VaciaLista(pestania_);
            // Kept until RecuentaParcelas runs with a choice that could be read. Until then
            // mnuCalcular_Click refuses to compute and shows this error.
            danioAmbito_ = danio;
            PonCuentas({}, danio);
        } else if (cmbTerminos->count() > 0) {
            cmbTerminos->setCurrentIndex(0);
        }
    } else if (Ambito.Criterio == amb::PorOtrosCriterios) {
        cmbDatParc_Click();
    }
}

void frmResumen::cmbTerminos_Click()
{
    const int i = cmbTerminos->currentIndex();
    if (i < 0) return;
    Ambito.CodTermino = amb::CodTerminoDeItem(cmbTerminos->itemData(i).toInt());
    RecuentaParcelas();
}

void frmResumen::cmbDatParc_Click()
{
    if (cmbDatParc->count() == 0 || pestania_ == 0 || cmbDatParc->currentIndex() < 0) return;
    // The value chosen before is kept so that a new province or campaign does not lose it. If the
    // new list has no such text, the first entry is taken.
    const QString recordado = cmbCriterio->currentIndex() >= 0 ? cmbCriterio->currentText() : QString();
    // The entry's number becomes the name of the column: 4 gives DATO4.
    Ambito.CampoDato = "DATO" + QString::number(cmbDatParc->currentData().toInt());
    std::optional<ErrorBD> danio;
    {
        const QSignalBlocker b(cmbCriterio);
        danio = LeeFigura([&] {
            mdlLeeCombos::LeeValoresDatoParcela(*BDr, cmbCriterio, Ambito.CampoDato, Ambito.CodProvincia, QString(),
                                                Ambito.Campania);
        });
        if (danio) cmbCriterio->clear();
        cmbCriterio->setCurrentIndex(-1);
    }
    // without the datum's values no parcel is counted, and no count of an earlier value stays
    if (danio) {
        VaciaLista(pestania_);
        danioAmbito_ = danio;
        PonCuentas({}, danio);
        return;
    }
    if (cmbCriterio->count() == 0) {
        VaciaLista(pestania_);
        lblNoParcOpc->setText(amb::kParcelasCero);
        lblNoParcIncFit->setText(amb::kParcelasCero);
        return;
    }
    int i = cmbCriterio->findText(recordado, Qt::MatchExactly);
    if (recordado.isEmpty() || i < 0) i = 0;
    // The box was left at -1 with its signals blocked, so this selection is a change whatever the
    // entry, and cmbCriterio_Click always runs to set the value and count.
    cmbCriterio->setCurrentIndex(i);   // runs the value handler
}

void frmResumen::cmbCriterio_Click()
{
    if (cmbCriterio->count() == 0 || cmbCriterio->currentIndex() < 0) return;
    Ambito.ValorDato = cmbCriterio->currentText();
    RecuentaParcelas();
}

void frmResumen::cmbAnios_Click()
{
    if (cmbAnios->currentIndex() < 0) return;
    // The year is the first four characters of the campaign's name: 2019-20 gives 2019. The same
    // year again changes nothing and is passed over.
    const int anio = cmbAnios->currentText().left(4).toInt();
    if (anio == Ambito.Campania) return;
    Ambito.Campania = anio;
    cmbDatParc_Click();
}

// Applies a preselected group. AplicaGrupo must answer 1, and it gives back the province of the
// group; with another answer the province box and the counts stay as they were.
void frmResumen::cmbPM_Click()
{
    if (cmbPM->currentIndex() < 0) {
        lblNoParcOpc->setText(amb::kParcelasCero);
        lblNoParcIncFit->setText(amb::kParcelasCero);
        return;
    }
    QString provincia;
    if (amb::AplicaGrupo(*BDr, amb::CodigoGrupo(cmbPM->currentText()), provincia) != 1) return;
    // Selecting the province runs cmbProvincias_Click, which puts its code in Ambito before the
    // recount. The box is then locked, because the province is settled by the group and not by the
    // user.
    mdlStdModulo::BuscaEnLista(true, cmbProvincias, provincia, 0);
    cmbProvincias->setEnabled(false);
    RecuentaParcelas();
}

void frmResumen::RecuentaParcelas()
{
    // The criterion handlers lead here once Ambito holds the new choice. The results shown are
    // dropped first, the parcels are counted, and then the two lists that depend on the parcels
    // are read again: the values of the operation datum and the objects of the plant-protection
    // group.
    const Refresco refresco(*this);
    if (pestania_ > 0)
        for (int i : {1, 2, 3}) VaciaLista(i);
    // VaciaLista already empties these with list 3, but it is not called while no tab is open;
    // here they are emptied in that case too.
    for (int b : {1, 2}) lstMAplaga[size_t(b)]->clear();
    // the parcels are chosen: a choice that could not be read before is made now
    danioAmbito_.reset();
    amb::Recuento r;
    const auto danio =
        LeeFigura([&] { r = amb::RecuentaParcelas(*BDr, Ambito, TipoOpc, cmbPM->currentIndex() >= 0); });
    PonCuentas(r, danio);
    cmbDatOpc_Click(1);
    cmbTipoProd_Click();
}

// Keeps the three counts, or -1 in each when they could not be read. The difference matters: 0 is
// a real count and is written, while -1 makes TextoCuenta return an empty text. danioCuentas_
// keeps the error itself for mnuCalcular_Click, and a successful count clears it.
void frmResumen::PonCuentas(const amb::Recuento& r, const std::optional<ErrorBD>& danio)
{
    danioCuentas_ = danio;
    NumParcelas = danio ? -1 : r.NumParcelas;
    NumParcelasOpc = danio ? -1 : r.NumParcelasOpc;
    NumMarcadas = danio ? -1 : r.NumMarcadas;
    MuestraNumParcelas();
    // Written after MuestraNumParcelas because on tab 3 that one also writes lblNoParcOpc; the
    // texts set here have to be the last.
    const QString calculos = danio ? QString() : amb::TextoCalculos(NumParcelas);
    lblNoParcOpc->setText(calculos);
    lblNoParcIncFit->setText(calculos);
}

void frmResumen::MuestraNumParcelas()
{
    if (!BDr) return;
    // Read first because the count of tab 1 depends on the bounds of the period.
    LeePeriodo();
    if (pestania_ == 1) {
        // The entry carries the code of a character, not a position: 65 becomes the letter A, and
        // that text is what the query receives.
        const QChar letra(cmbMuestreos->currentData().toInt());
        long long n = 0;
        // The sampled parcels are counted afresh at each call, whereas tabs 2 and 3 show counts
        // stored earlier. A failed reading becomes -1 and leaves the box blank.
        if (LeeFigura([&] { n = amb::CuentaParcelasMuestreadas(*BDr, Ambito, QString(letra)); })) n = -1;
        txtNoParc->setText(TextoCuenta(1, n, cmbMuestreos->currentText()));
    } else if (pestania_ == 2) {
        txtNoParc->setText(TextoCuenta(2, NumParcelasOpc, cmbOpc->currentText()));
    } else if (pestania_ == 3) {
        // An unexpected criterion is read as 3, so the index never falls on the null slot 0 or
        // outside the array.
        const int c = Ambito.Criterio >= 1 && Ambito.Criterio <= 3 ? Ambito.Criterio : 3;
        const QString texto = TextoCuenta(3, NumMarcadas, optCriterio[size_t(c)]->text());
        txtNoParc->setText(texto);
        lblNoParcOpc->setText(texto);
    }
}

// ---------------------------------------------------------------------------- tab options

void frmResumen::cmbMuestreos_Click()
{
    VaciaLista(1);
    MuestraNumParcelas();
}

void frmResumen::cmbOpc_Click()
{
    if (cmbOpc->currentIndex() < 0) return;
    const Refresco refresco(*this);
    VaciaLista(2);   // the figures of another type go
    // Must be set before LeeDatosOpc: that one queries by TipoOpc, and by selecting the first
    // datum it runs cmbDatOpc_Click, which looks up values of the same type.
    TipoOpc = gTiposOpc.Valor(0, cmbOpc->currentData().toInt());
    LeeDatosOpc();
    if (!BDr) return;
    NumParcelasOpc = 0;
    if (LeeFigura([&] { NumParcelasOpc = amb::CuentaParcelasOpc(*BDr, Ambito, TipoOpc); })) NumParcelasOpc = -1;
    MuestraNumParcelas();
}

// Offers the data of the operation type in both boxes, in the same order and each with its number
// as item data. The first box gets a choice, since a computation needs one datum; the second stays
// empty because it is optional.
void frmResumen::LeeDatosOpc()
{
    {
        const QSignalBlocker b1(cmbDatOpc[1]), b2(cmbDatOpc[2]);
        cmbDatOpc[1]->clear();
        cmbDatOpc[2]->clear();
        const auto danio = LeeFigura([&] {
            Recordset rs = gBDAux().AbreStatic("SELECT * FROM X_OPC WHERE TIPOMUESTREO = " + mdlSQL::Texto(TipoOpc) +
                                               " ORDER BY NORDEN ASC");
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString texto = mdlValores::Nz(rs["DescDato"].Value());
                const int dato = static_cast<int>(mdlValores::Val(mdlValores::CStr(rs["CODDATO"].Value())));
                for (int i : {1, 2}) cmbDatOpc[size_t(i)]->addItem(texto, dato);
            }
        });
        // The reading may stop after some rows were added. Both boxes are emptied so that they do
        // not offer an incomplete set of data.
        if (danio)
            for (int i : {1, 2}) cmbDatOpc[size_t(i)]->clear();
        for (int i : {1, 2}) cmbDatOpc[size_t(i)]->setCurrentIndex(-1);
    }
    if (cmbDatOpc[1]->count() > 0) cmbDatOpc[1]->setCurrentIndex(0);
}

// A change of either datum drops the operations results. Only the first has a list of values, so a
// change of the second ends there; a change of the first also takes away the choice of the second
// and reads the values again for the parcels and the period in force.
void frmResumen::cmbDatOpc_Click(int i)
{
    if (cmbDatOpc[size_t(i)]->currentIndex() < 0 || !BDr) return;
    VaciaLista(2);   // the figures of other data go
    QApplication::processEvents();
    if (i == 2) return;
    {
        // Blocked because taking the choice away is not a choice of the user's and needs no
        // handler.
        const QSignalBlocker b(cmbDatOpc[2]);
        cmbDatOpc[2]->setCurrentIndex(-1);
    }
    LeePeriodo();
    {
        const QSignalBlocker b(cmbValor);
        const auto danio = LeeFigura([&] {
            // The values come from the marked parcels' table when a group is preselected, and from
            // ResOPC for the other two criteria.
            mdlLeeCombos::LeeValoresDatoOpc(
                *BDr, Ambito.Criterio == amb::Preseleccionadas ? "Marcadas" : "ResOPC", cmbValor, TipoOpc,
                "DATO" + QString::number(cmbDatOpc[1]->currentData().toInt()), Ambito.CodProvincia, Ambito.CodTermino,
                Ambito.Campania, Ambito.Criterio, Ambito.CampoDato, Ambito.ValorDato, Ambito.DiaJesIni,
                Ambito.DiaJesFin);
        });
        if (danio) cmbValor->clear();
        // The first entry is selected by default. CalculaOperaciones takes entry 0 as no filter,
        // so the report starts over all the values.
        cmbValor->setCurrentIndex(cmbValor->count() > 0 ? 0 : -1);
    }
}

void frmResumen::cmbTipoProd_Click()
{
    if (cmbTipoProd->currentIndex() < 0 || !BDr) return;
    VaciaLista(3);   // the figures of another group go
    LeePeriodo();
    TipoProd = mdlInformeFito::TipoProd(cmbTipoProd->currentData().toInt());
    const QSignalBlocker b(cmbObjeto);
    const auto danio = LeeFigura([&] {
        // The objects always come from Marcadas, whatever Ambito.Criterio says, in keeping with a
        // tab that accepts only the preselected group.
        mdlLeeCombos::LeeValoresDatoOpc(*BDr, "Marcadas", cmbObjeto, TipoProd, "DATO9", Ambito.CodProvincia,
                                        Ambito.CodTermino, Ambito.Campania, Ambito.Criterio, Ambito.CampoDato,
                                        Ambito.ValorDato, Ambito.DiaJesIni, Ambito.DiaJesFin);
    });
    if (danio) cmbObjeto->clear();
    cmbObjeto->setCurrentIndex(cmbObjeto->count() > 0 ? 0 : -1);
}

void frmResumen::chkVerIFMA_Click(int b)
{
    mdlInformeFito::chkVerIFMA_Click(b, chkVerIFMA[1], chkVerIFMA[2], lstMAplaga[1], lstMAplaga[2], cmdDummy);
    // The lists of uses lie in the same cell as the results list, which stays visible under them.
    // The one shown is brought to the front so that the results do not cover it.
    for (int i : {1, 2})
        if (!lstMAplaga[size_t(i)]->isHidden()) lstMAplaga[size_t(i)]->raise();
}

// ---------------------------------------------------------------------------- computations

void frmResumen::MuestraSinParcelas(bool conEtiqueta)
{
    // The count stands in black on red while the message is open and ends in red on light grey,
    // not on the unfilled background it was created with.
    if (conEtiqueta) PonColor(lblNoParcOpc, Qt::black, Qt::red);
    ui::MsgBox(kSinParcelas, ui::vbInformation);
    if (conEtiqueta) PonColor(lblNoParcOpc, Qt::red, QColor(0xE0, 0xE0, 0xE0));
}

void frmResumen::mnuCalcular_Click()
{
    const Refresco refresco(*this);
    ui::PunteroEspera puntero;
    // Tells the chart functions whether the computation they ran was stopped by a damaged reading.
    // It is raised at each start because the calculations only ever lower it.
    calculoEntero_ = true;
    // no report runs over parcels the window could not read the choice of; and the operations and
    // plant-protection reports share their figures out over the parcels counted: without the
    // count they would show wrong shares
    const std::optional<ErrorBD>& danio =
        danioAmbito_ ? danioAmbito_ : pestania_ == 2 || pestania_ == 3 ? danioCuentas_ : danioAmbito_;
    // On tab 1 only an unreadable choice of parcels stops the report, since its calculation does
    // not use the stored counts. On tabs 2 and 3 a failed count stops it as well. Old figures are
    // removed before the error is shown.
    if (danio) {
        calculoEntero_ = false;
        VaciaLista(pestania_);
        ui::AvisaDanio(*danio);
        return;
    }
    switch (pestania_) {
    case 1: CalculaDatosMuestreo(); break;
    case 2:
        if (NumParcelas != 0)
            CalculaOperaciones();
        else
            MuestraSinParcelas(true);
        break;
    case 3:
        if (mdlInformeFito::PuedeCalcular(NumMarcadas, cmbTipoProd->currentIndex() >= 0,
                                          cmbObjeto->currentIndex() >= 0) == 1) {
            // The bounds in Ambito are brought up to date here because CalculaFito does not read
            // the period itself; the other two calculations do.
            LeePeriodo();
            CalculaFito();
        }
        break;
    default: break;
    }
}

void frmResumen::CalculaFito()
{
    mdlInformeFito::OpcionesFito op;
    op.TipoProd = TipoProd;
    // "TODO", the first entry, stands for every object of the box
    op.TodosObjetos = cmbObjeto->currentIndex() == 0 && cmbObjeto->currentText() == mdlInformeFito::kTodo;
    if (op.TodosObjetos) {
        for (int i = 1; i < cmbObjeto->count(); ++i) op.Objetos << cmbObjeto->itemText(i);
    } else {
        op.Objetos << cmbObjeto->currentText();
    }
    op.OrdenAlfabetico = optOrden[0]->isChecked();
    op.Umbral = UpD2->value();

    // a long computation shows its steps and can be cancelled; a cancelled one changes nothing
    QProgressDialog progreso(QStringLiteral("Calculando el informe fitosanitario..."), QStringLiteral("Cancelar"), 0, 1,
                             this);
    progreso.setObjectName("progresoFito");
    progreso.setWindowModality(Qt::WindowModal);
    progreso.setMinimumDuration(800);
    // The number of steps arrives with each call, so the value may reach the maximum before the
    // work ends. Without these two settings the dialog would reset or close by itself at that
    // moment.
    progreso.setAutoClose(false);
    progreso.setAutoReset(false);
    mdlInformeFito::ResultadoFito r;
    int hecho = 0;
    // a report read over a damaged file is not shown: it would lack rows
    const bool entero = ui::LeeEntero([&] {
        // The computation calls this at each step and is told to stop when it returns false.
        // Handling the pending events is what lets the click on the cancel button be noticed
        // during the work.
        hecho = mdlInformeFito::CalculaInformeFito(*BDr, Ambito, op, r, [&progreso](int paso, int pasos) {
            progreso.setMaximum(pasos);
            progreso.setValue(paso);
            QApplication::processEvents();
            return !progreso.wasCanceled();
        });
    });
    progreso.close();
    if (!entero) {
        calculoEntero_ = false;
        VaciaLista(3);
        for (int b : {1, 2}) lstMAplaga[size_t(b)]->clear();
        return;
    }
    // Nothing has been touched up to here, so a cancelled run leaves the earlier rows with their
    // own titles. A result other than 1 is still shown if it brought rows.
    if (r.Cancelado || (hecho != 1 && r.Filas.isEmpty())) return;
    mdlInformeFito::LlenaLista(lvwDatos[3], r);
    // The scope is stored with the rows and used later for the printout and the sheet, so they
    // describe what was computed and not what the boxes say by then.
    calculado_[3] = AmbitoActual();
    mdlInformeFito::LlenaUsos(lstMAplaga[1], lstMAplaga[2], r);
    TodosObjetos = r.TodosObjetos;
    // a computation over every object leaves the series of the last single object, which are not
    // those of the lists shown: it charts nothing
    if (!r.TodosObjetos) {
        NombresGraf = r.NombresValoresGraf.Nombres;
        ValoresGraf = r.NombresValoresGraf.Valores;
        NombresMezclas = r.NombresValoresMezclas.Nombres;
        ValoresMezclas = r.NombresValoresMezclas.Valores;
        // Only a finished computation over a single object names it here. PreparaGraficaFito takes
        // an empty text as the sign that there is no series of its own to draw.
        calculado_[3].Grafica = op.Objetos.value(0);
    }
}

// Runs one reading and returns the database error it met, or nothing if it went well. In a
// condition the result is therefore true on failure, and callers use it to empty the box or mark
// the count as unknown.
std::optional<ErrorBD> frmResumen::LeeFigura(const std::function<void()>& lectura, ui::OtrosErrores otros)
{
    return avisoDanio_.Lee(lectura, otros);
}

QString frmResumen::TextoCuenta(int pestania, long long numero, const QString& texto) const
{
    return numero < 0 ? QString() : amb::TextoNumParcelas(pestania, numero, texto);
}

void frmResumen::CabecerasOperaciones(const QString& dato1, const QString& dato2)
{
    QTreeWidget* l = lvwDatos[2];
    l->headerItem()->setText(0, dato1);
    // without a second datum its column takes no width, so that it neither shows nor prints
    l->header()->setMinimumSectionSize(0);
    if (!dato2.isEmpty()) {
        l->headerItem()->setText(1, dato2);
        l->setColumnHidden(1, false);
        l->setColumnWidth(1, ui::Px(2440));
    } else {
        // The column is kept with no width instead of being removed, because CalculaOperaciones
        // writes its figures by fixed positions and they would otherwise move one place to the
        // left.
        l->headerItem()->setText(1, QStringLiteral(" "));
        l->setColumnWidth(1, 0);
    }
}

void frmResumen::VaciaLista(int i)
{
    // Callers pass pestania_ as it stands, and that is 0 while the window loads; such a call does
    // nothing.
    if (i < 1 || i > 3) return;
    lvwDatos[size_t(i)]->clear();
    // The titles go with the rows, so an empty list does not keep the scope of an earlier
    // computation.
    calculado_[i] = {};
    // the captions of the data are those of the computation: an empty list has its own
    if (i == 2) CabecerasOperaciones(QStringLiteral("Dato1"), QStringLiteral("Dato2"));
    // the lists of uses are those of the plant-protection results
    if (i == 3)
        for (int b : {1, 2}) lstMAplaga[size_t(b)]->clear();
}

void frmResumen::VaciaResultados()
{
    for (int i : {1, 2, 3}) VaciaLista(i);
}

// Describes the scope in words for titles. The dates come from the bounds in Ambito and not from
// the boxes, so they are the ones the queries use even when an inverted period was refused;
// LeePeriodo has to run before it.
frmResumen::AmbitoCalculado frmResumen::AmbitoActual() const
{
    const QString ini = amb::FechaDeDiaJes(Ambito.DiaJesIni).toString("dd/MM/yyyy");
    const QString fin = amb::FechaDeDiaJes(Ambito.DiaJesFin).toString("dd/MM/yyyy");
    AmbitoCalculado a;
    QString criterio;
    switch (Ambito.Criterio) {
    case amb::PorMunicipios: criterio = cmbProvincias->currentText() + "  -  " + cmbTerminos->currentText(); break;
    case amb::PorOtrosCriterios:
        criterio = cmbProvincias->currentText() + "  -  " + cmbDatParc->currentText() + ":  " + cmbCriterio->currentText();
        break;
    default: criterio = "Grupo de parcelas preseleccionadas: " + cmbPM->currentText(); break;
    }
    a.Titulo = criterio + "  Campaña: " + cmbAnios->currentText() + "  de " + ini + "  a  " + fin;
    a.Subtitulo = pestania_ == 1 ? cmbMuestreos->currentText() : pestania_ == 2 ? cmbOpc->currentText() : QString();
    if (pestania_ == 2) {
        // With operation X and data A and B the title reads "X: A y B.", followed by the two dates
        // in brackets. On the plant-protection tab this text stays empty and CalculaFito fills it.
        a.Grafica = cmbOpc->currentText() + ": " + cmbDatOpc[1]->currentText();
        if (cmbDatOpc[2]->currentIndex() >= 0) a.Grafica += " y " + cmbDatOpc[2]->currentText();
        a.Grafica += ". (" + ini + " a " + fin + ")";
    }
    return a;
}

void frmResumen::CalculaDatosMuestreo()
{
    QApplication::processEvents();
    LeePeriodo();
    const QString letra(QChar(cmbMuestreos->currentData().toInt()));
    QTreeWidget* l = lvwDatos[1];
    VaciaLista(1);
    // Stored before the rows because they appear one by one with events handled between them, and
    // the list may be looked at meanwhile. If the reading fails, VaciaLista removes the rows and
    // this scope together.
    calculado_[1] = AmbitoActual();
    try {
        // a report read over a damaged file is not shown: it would lack data
        const bool entero = ui::LeeEntero([&] {
            mdlInformeMuestreos::CalculaDatosMuestreo(*BDr, Ambito, letra, [l](const mdlInformeMuestreos::FilaDato& f) {
                auto* it = new QTreeWidgetItem(l);
                // The row's key is kept out of sight in the first column's user data.
                it->setData(0, Qt::UserRole, f.Clave);
                it->setText(0, f.Texto);
                for (int c = 0; c < 6; ++c) {
                    it->setText(c + 1, f.Columnas[c]);
                    it->setTextAlignment(c + 1, Qt::AlignRight | Qt::AlignVCenter);
                }
                l->viewport()->update();
                // Shows each row as soon as it is computed instead of waiting for the whole
                // report.
                QApplication::processEvents();
            });
        });
        if (!entero) {
            calculoEntero_ = false;
            VaciaLista(1);
        }
    } catch (const ErrorBD& e) {
        VaciaLista(1);
        ui::MsgBox(e.descripcion, ui::vbExclamation);
    }
}

void frmResumen::CalculaOperaciones()
{
    if (pestania_ != 2) return;
    QApplication::processEvents();
    LeePeriodo();
    mdlInformeOperaciones::OpcionesOperaciones op;
    op.TipoOpc = TipoOpc;
    op.DatoA = cmbDatOpc[1]->currentIndex() >= 0 ? cmbDatOpc[1]->currentData().toInt() : 0;
    const QString titulo1 = cmbDatOpc[1]->currentText();
    op.DatoB = cmbDatOpc[2]->currentIndex() >= 0 ? cmbDatOpc[2]->currentData().toInt() : 0;
    // The same datum chosen twice counts as one. DatoB becomes 0, its title stays empty and
    // CabecerasOperaciones then gives the second column no width.
    if (op.DatoB == op.DatoA) op.DatoB = 0;
    const QString titulo2 = op.DatoB > 0 ? cmbDatOpc[2]->currentText() : QString();
    // Entry 0, and also an empty box, means every value: an empty text leaves the operations
    // unfiltered.
    op.Valor = cmbValor->currentIndex() > 0 ? cmbValor->currentText() : QString();
    op.Umbral = UpD1->value();
    op.NumParcelas = NumParcelas;
    // Without a datum or without parcels nothing is computed, and the rows on screen stay. Parcels
    // may be -1 after a failed count, hence the test for zero or less.
    if (op.DatoA <= 0 || NumParcelas <= 0) return;

    QTreeWidget* l = lvwDatos[2];
    VaciaLista(2);
    // Both are looked up by row key when the chart is drawn. They are emptied with the list so
    // that a key repeated in the next result cannot bring back an old label or share.
    EtiquetasFila.clear();
    PorcentajesFila.clear();
    // Taken before the computation and stored only once the rows are in the list, so an empty or
    // stopped report leaves no titles behind.
    const AmbitoCalculado ambito = AmbitoActual();
    mdlInformeOperaciones::ResultadoOperaciones r;
    try {
        // a report read over a damaged file is not shown: it would lack rows
        if (!ui::LeeEntero([&] { r = mdlInformeOperaciones::CalculaOperaciones(*BDr, Ambito, op); })) {
            calculoEntero_ = false;
            return;
        }
    } catch (const ErrorBD&) {
        // a scratch table that cannot be built reads as no operation found
    }
    if (r.Filas.isEmpty()) {
        ui::MsgBox("No se encuentra ninguna operación (con datos) de las características especificadas "
                   "en el entorno de Parcelas seleccionado, para el periodo del " +
                       amb::FechaDeDiaJes(Ambito.DiaJesIni).toString("dd/MM/yyyy") + " al " +
                       amb::FechaDeDiaJes(Ambito.DiaJesFin).toString("dd/MM/yyyy"),
                   ui::vbInformation);
        return;
    }
    CabecerasOperaciones(titulo1, titulo2);
    // every row bears the picture of the chosen operation type
    const int icono = mdlValores::CInt(QVariant(gTiposOpc.Valor(7, cmbOpc->currentData().toInt())));
    const QIcon imagen = icono >= 1 && icono <= int(imgOpc.size()) ? imgOpc[size_t(icono - 1)] : QIcon();
    for (const auto& f : r.Filas) {
        auto* it = new QTreeWidgetItem(l);
        it->setData(0, Qt::UserRole, f.Clave);
        it->setText(0, f.Texto);
        it->setIcon(0, imagen);
        // Value 0 goes to column 1, the second datum, and keeps its left alignment; values 1 to 4
        // are the figures and go to the right.
        for (int c = 0; c < 5; ++c) {
            it->setText(c + 1, f.Columnas[c]);
            if (c > 0) it->setTextAlignment(c + 1, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    mdlFunciones::RestableceOrden(l);   // in the order its header shows, the user's sort included
    calculado_[2] = ambito;
    EtiquetasFila = r.EtiquetasFila;
    PorcentajesFila = r.PorcentajesFila;
}

// ---------------------------------------------------------------------------- output

QString frmResumen::TituloInforme() const
{
    return pestania_ >= 1 && pestania_ <= 3 ? calculado_[pestania_].Titulo : QString();
}

void frmResumen::mnuImprimir_Click()
{
    // On the plant-protection tab the printout follows what is in front: a list of uses if its
    // button is down, otherwise the results.
    if (pestania_ == 3 && chkVerIFMA[1]->isChecked())
        ImprimeListaMA(1);
    else if (pestania_ == 3 && chkVerIFMA[2]->isChecked())
        ImprimeListaMA(2);
    else
        ImprimeInforme();
}

void frmResumen::ImprimeInforme()
{
    if (pestania_ < 1 || pestania_ > 3) return;
    QTreeWidget* l = lvwDatos[size_t(pestania_)];
    if (l->topLevelItemCount() == 0) return;
    mdlListaImpresa::Imprime(l, TituloInforme(), calculado_[pestania_].Subtitulo, QString());
}

// Prints one list of uses line by line, breaking the long ones to the width between margins. It
// ends without printing when there is no printer or the printer dialog is dismissed.
void frmResumen::ImprimeListaMA(int b)
{
    try {
        if (!HayImpresoras(true)) return;
        int orientacion = 1;
        if (!Impresoras::DialogoImpresora(orientacion)) return;
        QApplication::processEvents();
        auto& p = Impresoras::Printer();
        p.setOrientation(orientacion);
        // in the type and within the margins of the other list printouts, whatever printed before
        const double margenTwips = mdlStdModulo::EmpiezaListaImpresa(p);
        // Read before the scale changes: the margin is in the same units as this width, and both
        // are needed below to carry the margin over to the new scale.
        const double anchoTwips = p.ScaleWidth();
        // a line wider than the sheet (a mixture of long names) goes on in the lines below it
        mdlStdModulo::EscalaImpresion(p);
        const float ancho = static_cast<float>(p.ScaleWidth() / gFactorX);
        // The margin keeps its share of the sheet. With 600 out of 12000 and a new width of 200 it
        // becomes 10, and lines are broken at 190, which leaves the same margin on the right. A
        // width of zero gives no margin instead of a division by zero.
        const float margen = anchoTwips > 0 ? static_cast<float>(margenTwips / anchoTwips * ancho) : 0.0f;
        for (int i = 0; i < 3; ++i) p.Print();
        QListWidget* l = lstMAplaga[size_t(b)];
        for (int i = 0; i < l->count(); ++i) {
            l->setCurrentRow(i);
            const QString linea = l->item(i)->text();
            for (const QString& parte :
                 mdlStdModulo::LineasTexto(p, linea, margen, ancho - margen, int(linea.size()) + 1)) {
                // The start of the line is set before each part, so the continuation of a broken
                // line begins at the same margin.
                p.setCurrentX(margen * gFactorX);
                p.Print(parte);
            }
        }
        p.EndDoc();
        QApplication::processEvents();
    } catch (...) {
        // printing failures end the command without a message
    }
}

void frmResumen::cmdExpExc_Click()
{
    // Outside tabs 1 to 3 the pointer is null and the message ends the command, so calculado_ is
    // not read with a wrong index below.
    QTreeWidget* l = pestania_ >= 1 && pestania_ <= 3 ? lvwDatos[size_t(pestania_)] : nullptr;
    if (!l || l->topLevelItemCount() == 0) {
        ui::MsgBox(QStringLiteral("No hay resultados que exportar"), ui::vbExclamation);
        return;
    }
    // the sheet bears the titles and columns of the printout
    mdlStdModulo::InformeAExcel(l, TituloInforme(), calculado_[pestania_].Subtitulo);
}

// Gets the names, shares and title of the operations chart ready. Rows already shown are used as
// they are; an empty list is computed first. False means there is nothing to draw, and the user
// has been told.
bool frmResumen::PreparaGraficaOperaciones(QString& titulo)
{
    NombresGraf.clear();
    ValoresGraf.clear();
    QTreeWidget* l = lvwDatos[2];
    if (l->topLevelItemCount() == 0) {
        mnuCalcular_Click();
        QApplication::processEvents();
        // a computation stopped by a damaged database was told as such: nothing to chart
        if (!calculoEntero_) return false;
        if (l->topLevelItemCount() == 0) {
            ui::MsgBox(QStringLiteral("No hay resultados que representar"), ui::vbInformation);
            return false;
        }
    }
    // The rows are walked in the order shown, so a sort by a heading also decides the order in the
    // chart. The hidden key joins each row with its label and share, which stay right however the
    // rows have been moved.
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
        const QString clave = l->topLevelItem(i)->data(0, Qt::UserRole).toString();
        NombresGraf << EtiquetasFila.value(clave);
        ValoresGraf << QVariant(PorcentajesFila.value(clave));
    }
    titulo = calculado_[2].Grafica;
    return true;
}

// Returns which series to draw: 0 none, 1 by active substance, 2 with the mixtures too.
// cmdGraf2_Click picks the names and values by that number.
int frmResumen::PreparaGraficaFito(QString& titulo)
{
    cmdDummy->setFocus();
    // One of the two views must be chosen, and the last computation must not have covered every
    // object.
    if ((!chkVerIFMA[1]->isChecked() && !chkVerIFMA[2]->isChecked()) || TodosObjetos) {
        ui::MsgBox(kSinSerieFito);
        return 0;
    }
    // The chart is that of the computation run now: the series are shared with the operations
    // chart, and a computation stopped or cancelled leaves those of another one.
    calculado_[3].Grafica.clear();
    // The name of the object was emptied just above and CalculaFito writes it again only when it
    // finishes over a single object. If it is still empty after this call, the series in memory
    // belong to another computation.
    mnuCalcular_Click();
    // a computation stopped by a damaged database was told as such: the series of an earlier one
    // are not charted in its place
    if (!calculoEntero_) return 0;
    const QString objeto = calculado_[3].Grafica;
    if (objeto.isEmpty()) {
        // over every object, or no computation: no series of its own to chart
        ui::MsgBox(kSinSerieFito);
        return 0;
    }
    if (chkVerIFMA[1]->isChecked()) {
        titulo = "Materia Activas para: " + objeto;
        return 1;
    }
    if (chkVerIFMA[2]->isChecked()) {
        titulo = "Materia Activas y mezclas para: " + objeto;
        return 2;
    }
    return 0;
}

void frmResumen::cmdGraf_Click()
{
    QString titulo;
    if (!PreparaGraficaOperaciones(titulo)) return;
    frmGraf2 grafica(this);
    grafica.BD = BDr;
    grafica.Mostrar(QStringLiteral("Gráfica Operaciones"), titulo, NombresGraf, ValoresGraf, -1);
}

void frmResumen::cmdGraf2_Click()
{
    QString titulo;
    // The chart window is made only after a series is ready, so a refusal shows its message and
    // opens nothing.
    const int serie = PreparaGraficaFito(titulo);
    if (serie == 0) return;
    frmGraf2 grafica(this);
    grafica.BD = BDr;
    if (serie == 1)
        grafica.Mostrar(titulo, titulo, NombresGraf, ValoresGraf, -1);
    else
        grafica.Mostrar(titulo, titulo, NombresMezclas, ValoresMezclas, -1);
}

void frmResumen::lvwDatos_ColumnClick(int indice, int columna)
{
    if (indice < 2 || indice > 3) return;
    QTreeWidget* l = lvwDatos[size_t(indice)];
    // A click over an empty list is passed over, so it does not alter the sort order that will
    // apply to the next results.
    if (l->topLevelItemCount() == 0) return;
    // Each list has its own entry in columnaOrden_, so the order of the operations rows and that
    // of the plant-protection rows do not mix.
    SinError([&] { mdlFunciones::OrdenaColumna(l, columna, columnaOrden_[indice]); });
}
