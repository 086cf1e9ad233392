// The climate stations sheet: stations, station-years and the daily grid of the data database.
#include "climate/frmHojaClima.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "climate/frmActClima.h"
#include "climate/frmActKOR.h"
#include "climate/frmClimaEI2.h"
#include "climate/mdlClima.h"
#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/RegistroLeido.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/mdlConfig.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/ValorTecleado.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/print/frmIntroFecha.h"
#include "core/print/frmSelDir.h"
#include "core/ui/AtajosMenu.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Desborde.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "core/ui/ValoresLargos.h"
#include "core/ui/TeclasVentana.h"
#include "lists/mdlLeeCombos.h"
#include "startup/mdlRecursos.h"

using namespace mdlVariables;

namespace {

const QString kDireccionDescarga = QStringLiteral("https://opendata.aemet.es/centrodedescargas/inicio");
const QString kDiaDuplicado = QStringLiteral("Día duplicado o dato Día no válido");
const QString kSinSuprimirDia = QStringLiteral("No se puede suprimir el dato Dia. Para modificarlo, escribir sobre el");
constexpr int kAnioMin = 1500;
constexpr int kAnioMax = 9999;
constexpr int kColDia = 2;   // CODESTAC, ANIO, DIAJUL, then the values

// The editor of a grid cell: a key that leaves the row downwards (the sheet tells which) first
// puts the typed text in its cell and closes the editor, then the sheet moves as it does for that
// key when no cell is being edited. Every other key is the editor's.
class EditorCeldas : public QStyledItemDelegate {
public:
    EditorCeldas(std::function<bool(const QKeyEvent&)> sale, std::function<void(const QKeyEvent&)> mueve, QObject* padre)
        : QStyledItemDelegate(padre), sale_(std::move(sale)), mueve_(std::move(mueve))
    {
    }

    // Puts the text of a cell still being typed into its cell and closes the editor, as Enter
    // does; nothing when no cell is being typed.
    void TerminaEdicion()
    {
        if (QWidget* editor = abierto_) {
            abierto_ = nullptr;
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion, const QModelIndex& i) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(padre, opcion, i);
        abierto_ = editor;
        return editor;
    }

    void destroyEditor(QWidget* editor, const QModelIndex& i) const override
    {
        if (abierto_ == editor) abierto_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, i);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* editor = qobject_cast<QWidget*>(o);
        if (editor && e->type() == QEvent::KeyPress) {
            const auto& k = *static_cast<QKeyEvent*>(e);
            if (sale_(k)) {
                abierto_ = nullptr;
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                mueve_(k);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    std::function<bool(const QKeyEvent&)> sale_;
    std::function<void(const QKeyEvent&)> mueve_;
    mutable QPointer<QWidget> abierto_;   // the editor of the cell being typed
};

QString SqlDias(const QString& codEstacion, int anio)
{
    return "SELECT * FROM DATOS WHERE CODESTAC = " + mdlSQL::Texto(codEstacion) + " AND ANIO = " +
           QString::number(anio) + " ";
}

QString TextoValor(const QVariant& v) { return v.isNull() ? QString() : mdlValores::CStr(v); }

QString DondeDia(const QString& codEstacion, int anio, int dia)
{
    return "CODESTAC = " + mdlSQL::Texto(codEstacion) + " AND ANIO = " + QString::number(anio) +
           " AND DIAJUL = " + QString::number(dia);
}

// A stored day as read from the record set's current row.
RegistroLeido DiaLeido(Recordset& rs, const QString& codEstacion, int anio, int dia)
{
    RegistroLeido r(QStringLiteral("DATOS"), DondeDia(codEstacion, anio, dia));
    RegistroLeido::Valores v;
    for (int c = 0; c < rs.NumCampos(); ++c) v.append({rs.NombreCampo(c), rs[c].Value()});
    long long fila = 0;
    try {
        fila = rs.IdFila();
    } catch (const ErrorBD&) {
        fila = 0;   // unknown: a refusal as deleted is said as the engine says it
    }
    r.Toma(v, true, fila);
    return r;
}

// Decimals a stored single-precision value was written with: the fewest (up to six) that give
// the same value back.
int DecimalesGuardados(float v)
{
    double escala = 1.0;
    for (int d = 0; d < 6; ++d, escala *= 10.0)
        if (float(std::round(double(v) * escala) / escala) == v) return d;
    return 6;
}

// The mean of a day's maximum and minimum to one decimal, rounded down. The sum is taken exactly,
// at the decimals the two values were stored with: 12,2 and 12,4 make 24,6 and a mean of 12,3,
// where a sum in single precision (24,599998) would lose a tenth.
float MediaTemperatura(float maxima, float minima)
{
    const int d = std::max(DecimalesGuardados(maxima), DecimalesGuardados(minima));
    long long escala = 1;
    for (int i = 0; i < d; ++i) escala *= 10;
    const long long suma = std::llround((double(maxima) + double(minima)) * double(escala));   // in 10^-d
    // tenths of the mean, suma * 10 / (2 * escala), rounded towards minus infinity
    const long long num = suma * 10, den = 2 * escala;
    long long decimas = num / den;
    if (num % den != 0 && num < 0) --decimas;
    return float(double(decimas) / 10.0);
}

// An engine refusal of a day: a repeated day, a day that is not a number, or no day at all.
bool EsErrorDia(const ErrorBD& e)
{
    return e.numero == NumErrorBD::ClaveDuplicada || e.numero == NumErrorBD::TiposIncompatibles ||
           e.numero == NumErrorBD::CampoRequerido || e.numero == 3058;
}

// A typed cell as a datum: digits, a minus in front and, for a value, decimals after one
// separator, within what its column holds; a point before three digits may be a thousands mark
// and is put to the user, as is anything else ("1,5" as a day, letters, an exponent, a number
// too big for a single-precision value).
ValorTecleado::Dato DatoCelda(const QString& columna, int col, int dia)
{
    ValorTecleado::Dato d;
    d.rotulo = columna;
    d.entrada = col == kColDia ? ValorTecleado::Entrada::Entero : ValorTecleado::Entrada::Decimal;
    d.negativos = true;
    if (col == kColDia) d.maximo = std::numeric_limits<qint16>::max();
    d.lugar = QStringLiteral("de la columna «") + columna + QStringLiteral("»") +
              (dia > 0 ? QStringLiteral(" del día ") + QString::number(dia) : QString());
    return d;
}

QCursor CursorPulsar()
{
    const QString ruta = mdlRecursos::RutaRecurso(QStringLiteral("PULSAR"));
    if (!ruta.isEmpty()) {
        const QPixmap p(ruta);
        if (!p.isNull()) return QCursor(p);
    }
    return QCursor(Qt::PointingHandCursor);
}

}  // namespace

frmHojaClima::frmHojaClima(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHojaClima"));
    setModal(true);
    setWindowTitle(QStringLiteral("Ulvera: Ficheros de Datos Clima"));

    // ---- menus
    menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("menu"));
    auto accion = [this](QMenu* m, const QString& nombre, const QString& texto, const QString& atajo = QString()) {
        QAction* a = m->addAction(texto);
        a->setObjectName(nombre);
        if (!atajo.isEmpty()) a->setShortcut(QKeySequence(atajo));
        return a;
    };
    mnuArchivo = menu->addMenu(QStringLiteral("&Archivo"));
    mnuArchivo->setObjectName(QStringLiteral("mnuArchivo"));
    mnuNuevaEstacion = accion(mnuArchivo, "mnuNuevaEstacion", "&Nueva estación...", "Ctrl+N");
    mnuNuevoAnio = accion(mnuArchivo, "mnuNuevoAño", "Nuevo &año de estación...", "Ctrl+A");
    mnuArchivo->addSeparator();
    mnuRenEstacion = accion(mnuArchivo, "mnuRenEstacion", "Cambiar nombre estación");
    mnuArchivo->addSeparator();
    mnuEliminaEst = accion(mnuArchivo, "mnuEliminaEst", "Eliminar e&stación", "Ctrl+D");
    mnuEliminar = accion(mnuArchivo, "mnuEliminar", "&Eliminar estación-año", "Ctrl+E");
    mnuArchivo->addSeparator();
    mnuImportar = accion(mnuArchivo, "mnuImportar", "I&mportar ficheros Clima Ulvera", "Ctrl+M");
    mnuImpKOR = accion(mnuArchivo, "mnuImpKOR", "Importar Diarios Q.O.M.A.");
    mnuArchivo->addSeparator();
    mnuExportar = accion(mnuArchivo, "mnuExportar", "E&xportar ficheros clima", "Ctrl+X");
    mnuArchivo->addSeparator();
    mnuSalir = accion(mnuArchivo, "mnuSalir", "&Salir");
    mnuTools = menu->addMenu(QStringLiteral("&Herramientas"));
    mnuTools->setObjectName(QStringLiteral("mnuTools"));
    mnuSearch = accion(mnuTools, "mnuSearch", "Buscar &fecha", "Ctrl+F");
    mnuCalcula = accion(mnuTools, "mnuCalcula", "Calcula &tª medias", "Ctrl+T");
    ui::AtajosDeMenu(this);   // the menus' keys act also from a box or cell being typed in
    mnuAyuda = menu->addAction(QStringLiteral("Ay&uda"));
    mnuAyuda->setObjectName(QStringLiteral("mnuAyuda"));

    // ---- toolbar with the help button and the link to the download page
    Toolbar1 = new QToolBar(this);
    ui::DesbordeEnMenu(Toolbar1);   // what does not fit is in the menu of "››"
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    struct Def { const char* clave; const char* tip; const char* texto; };
    const Def defs[] = {{"Nueva", "Nueva...", "Nueva"},
                        {"Calcula", "Calcula temp. media", "Tª media"},
                        {"Buscar", "Buscar fecha", "Buscar"},
                        {"Salir", "Salir", "Salir"}};
    for (const Def& d : defs) {
        const QString clave = QString::fromUtf8(d.clave);
        QAction* a = Toolbar1->addAction(QString::fromUtf8(d.texto));
        a->setObjectName("tlb_" + clave);
        a->setToolTip(QString::fromUtf8(d.tip));
        botones_.insert(clave, a);
        connect(a, &QAction::triggered, this, [this, clave] { Toolbar1_ButtonClick(clave); });
    }
    Toolbar1->addSeparator();
    cmdAyudaMain = new QPushButton(QStringLiteral("?"), Toolbar1);
    cmdAyudaMain->setObjectName(QStringLiteral("cmdAyudaMain"));
    cmdAyudaMain->setToolTip(QStringLiteral("Ayuda"));
    Toolbar1->addWidget(cmdAyudaMain);
    lblLinkVESO = new QLabel(QStringLiteral("Página en internet para la descarga de datos climáticos (VESO y QOMA)"),
                             Toolbar1);
    lblLinkVESO->setObjectName(QStringLiteral("lblLinkVESO"));
    lblLinkVESO->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline; margin-left: 12px;"));
    // the style's left margin is room the caption's own measure does not count
    lblLinkVESO->setMinimumWidth(ui::AnchoTexto(lblLinkVESO) + 12);
    lblLinkVESO->installEventFilter(this);
    Toolbar1->addWidget(lblLinkVESO);

    // ---- station frame
    fraEstacion = new QGroupBox(this);
    fraEstacion->setObjectName(QStringLiteral("fraEstacion"));
    auto* ge = new QGridLayout(fraEstacion);
    auto lista = [this](const QString& nombre) {
        auto* c = new QComboBox(fraEstacion);
        c->setObjectName(nombre);
        c->setMinimumWidth(ui::Px(2800));
        return c;
    };
    cmbProvincias = lista(QStringLiteral("cmbProvincias"));
    cmbEstac = lista(QStringLiteral("cmbEstac"));
    cmbAnios = lista(QStringLiteral("cmbAños"));
    cmbAnios->setMinimumWidth(ui::Px(1300));
    Data1 = new QFrame(fraEstacion);
    Data1->setObjectName(QStringLiteral("Data1"));
    Data1->setFrameShape(QFrame::StyledPanel);
    auto* hd = new QHBoxLayout(Data1);
    hd->setContentsMargins(2, 2, 2, 2);
    const char* flechas[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        cmdData1[i] = new QPushButton(QString::fromLatin1(flechas[i]), Data1);
        cmdData1[i]->setObjectName(QStringLiteral("cmdData1_%1").arg(i));
        cmdData1[i]->setFixedWidth(ui::Px(450));
    }
    lblData1 = new QLabel(Data1);
    lblData1->setObjectName(QStringLiteral("lblData1"));
    lblData1->setAlignment(Qt::AlignCenter);
    lblData1->setMinimumWidth(ui::Px(900));
    hd->addWidget(cmdData1[0]);
    hd->addWidget(cmdData1[1]);
    hd->addWidget(lblData1, 1);
    hd->addWidget(cmdData1[2]);
    hd->addWidget(cmdData1[3]);
    ge->addWidget(new QLabel(QStringLiteral("Provincia:"), fraEstacion), 0, 0);
    ge->addWidget(new QLabel(QStringLiteral("Estación:"), fraEstacion), 0, 1);
    ge->addWidget(new QLabel(QStringLiteral("Año:"), fraEstacion), 0, 2);
    ge->addWidget(new QLabel(QStringLiteral("Fecha:"), fraEstacion), 0, 3);
    ge->addWidget(cmbProvincias, 1, 0);
    ge->addWidget(cmbEstac, 1, 1);
    ge->addWidget(cmbAnios, 1, 2);
    ge->addWidget(Data1, 1, 3);
    ge->setColumnStretch(4, 1);

    // ---- daily grid
    lblGrid = new QLabel(this);
    lblGrid->setObjectName(QStringLiteral("lblGrid"));
    lblGrid->setStyleSheet(QStringLiteral("font-weight: bold;"));
    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setDefaultSectionSize(ui::Px(1000));
    DBGrid1->verticalHeader()->setDefaultSectionSize(ui::Px(270));
    ui::ColumnasConCabecera(DBGrid1);
    DBGrid1->installEventFilter(this);
    DBGrid1->setItemDelegate(new EditorCeldas([this](const QKeyEvent& k) { return SaleHaciaAbajo(k); },
                                              [this](const QKeyEvent& k) { BajaFila(k); }, DBGrid1));

    auto* v = new QVBoxLayout(this);
    v->setMenuBar(menu);
    v->setContentsMargins(ui::Px(90), 0, ui::Px(90), ui::Px(90));
    v->addWidget(Toolbar1);
    v->addWidget(fraEstacion);
    v->addWidget(lblGrid);
    // the grid, with the options panel at its top left corner and the new-entry panel centred
    // over it when either is shown
    auto* hoja = new QGridLayout;
    hoja->addWidget(DBGrid1, 0, 0);
    v->addLayout(hoja, 1);

    // ---- options panel
    fraOpciones = new QFrame(this);
    fraOpciones->setObjectName(QStringLiteral("fraOpciones"));
    ui::PonColorFondo(fraOpciones, QColor(0, 0, 128));
    auto* vo = new QGridLayout(fraOpciones);
    auto* tituloOpt = new QLabel(QStringLiteral("Abrir..."), fraOpciones);
    cmdCerrarOpt = new QPushButton(QStringLiteral("x"), fraOpciones);
    cmdCerrarOpt->setObjectName(QStringLiteral("cmdCerrarOpt"));
    cmdCerrarOpt->setFixedSize(ui::Px(300), ui::Px(300));
    optNueva = {new QRadioButton(QStringLiteral("Nueva estación"), fraOpciones),
                new QRadioButton(QStringLiteral("Nuevo año para la estación seleccionada"), fraOpciones)};
    optNueva[0]->setObjectName(QStringLiteral("optNueva_0"));
    optNueva[1]->setObjectName(QStringLiteral("optNueva_1"));
    cmdAceptarOpt = new QPushButton(QStringLiteral("Aceptar"), fraOpciones);
    cmdAceptarOpt->setObjectName(QStringLiteral("cmdAceptarOpt"));
    cmdCancelarOpt = new QPushButton(QStringLiteral("Cancelar"), fraOpciones);
    cmdCancelarOpt->setObjectName(QStringLiteral("cmdCancelarOpt"));
    vo->addWidget(tituloOpt, 0, 0);
    vo->addWidget(cmdCerrarOpt, 0, 2, Qt::AlignRight);
    vo->addWidget(optNueva[0], 1, 0, 1, 3);
    vo->addWidget(optNueva[1], 2, 0, 1, 3);
    vo->addWidget(cmdAceptarOpt, 3, 0);
    vo->addWidget(cmdCancelarOpt, 3, 1);
    hoja->addWidget(fraOpciones, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    fraOpciones->hide();

    // ---- new-entry panel
    fraFondo = new QFrame(this);
    fraFondo->setObjectName(QStringLiteral("fraFondo"));
    fraFondo->setAutoFillBackground(true);
    fraFondo->setStyleSheet(QStringLiteral("#fraFondo { background: #000080; } #Label6 { color: white; font-weight: bold; }"));
    auto* vf = new QGridLayout(fraFondo);
    Label6 = new QLabel(fraFondo);
    Label6->setObjectName(QStringLiteral("Label6"));
    cmdCerrarNew = new QPushButton(QStringLiteral("x"), fraFondo);
    cmdCerrarNew->setObjectName(QStringLiteral("cmdCerrarNew"));
    cmdCerrarNew->setFixedSize(ui::Px(300), ui::Px(300));
    fraNueva = new QGroupBox(fraFondo);
    fraNueva->setObjectName(QStringLiteral("fraNueva"));
    fraNueva->setAutoFillBackground(true);
    fraNueva->setStyleSheet(QStringLiteral("#fraNueva { background: palette(window); }"));
    auto* gn = new QGridLayout(fraNueva);
    cmbNewProvincia = new QComboBox(fraNueva);
    cmbNewProvincia->setObjectName(QStringLiteral("cmbNewProvincia"));
    txtDesEstacion = new QLineEdit(fraNueva);
    txtDesEstacion->setObjectName(QStringLiteral("txtDesEstacion"));
    ui::LimitaTecleo(txtDesEstacion, 30);
    txtCodEstacion = new QLineEdit(fraNueva);
    txtCodEstacion->setObjectName(QStringLiteral("txtCodEstacion"));
    ui::LimitaTecleo(txtCodEstacion, 10);
    txtAnio = new QLineEdit(fraNueva);
    txtAnio->setObjectName(QStringLiteral("txtAño"));
    txtAnio->setReadOnly(true);
    txtAnio->setAlignment(Qt::AlignCenter);
    txtAnio->setFixedWidth(ui::Px(900));
    cmdAtras = new QPushButton(QStringLiteral("<"), fraNueva);
    cmdAtras->setObjectName(QStringLiteral("cmdAtras"));
    cmdAvance = new QPushButton(QStringLiteral(">"), fraNueva);
    cmdAvance->setObjectName(QStringLiteral("cmdAvance"));
    for (QPushButton* b : {cmdAtras, cmdAvance}) b->setFixedWidth(ui::Px(400));
    cmdAceptarNew = new QPushButton(QStringLiteral("Aceptar"), fraNueva);
    cmdAceptarNew->setObjectName(QStringLiteral("cmdAceptarNew"));
    cmdCancelarNew = new QPushButton(QStringLiteral("Cancelar"), fraNueva);
    cmdCancelarNew->setObjectName(QStringLiteral("cmdCancelarNew"));
    gn->addWidget(new QLabel(QStringLiteral("Provincia:"), fraNueva), 0, 0);
    gn->addWidget(cmbNewProvincia, 0, 1, 1, 3);
    gn->addWidget(new QLabel(QStringLiteral("Nombre Estación:"), fraNueva), 1, 0);
    gn->addWidget(txtDesEstacion, 1, 1, 1, 3);
    gn->addWidget(new QLabel(QStringLiteral("Código Estación:"), fraNueva), 2, 0);
    gn->addWidget(txtCodEstacion, 2, 1, 1, 3);
    gn->addWidget(new QLabel(QStringLiteral("Año:"), fraNueva), 3, 0);
    auto* ha = new QHBoxLayout;
    ha->addWidget(cmdAtras);
    ha->addWidget(txtAnio);
    ha->addWidget(cmdAvance);
    ha->addStretch();
    gn->addLayout(ha, 3, 1, 1, 3);
    gn->addWidget(cmdAceptarNew, 4, 1);
    gn->addWidget(cmdCancelarNew, 4, 2);
    vf->addWidget(Label6, 0, 0);
    vf->addWidget(cmdCerrarNew, 0, 1, Qt::AlignRight);
    vf->addWidget(fraNueva, 1, 0, 1, 2);
    fraFondo->setMinimumWidth(ui::Px(5400));
    hoja->addWidget(fraFondo, 0, 0, Qt::AlignCenter);
    fraFondo->hide();
    // the toolbar never narrower than its entries: none hides behind "››"
    Toolbar1->setMinimumWidth(Toolbar1->sizeHint().width());
    resize(QSize(ui::Px(12000), ui::Px(8400)).expandedTo(minimumSizeHint()));   // the size it opens at

    // ---- handlers
    connect(cmbProvincias, &QComboBox::activated, this, [this] {
        if (DejaCambiarSeleccion()) cmbProvincias_Click();
    });
    connect(cmbEstac, &QComboBox::activated, this, [this] {
        if (DejaCambiarSeleccion()) cmbEstac_Click();
    });
    connect(cmbAnios, &QComboBox::activated, this, [this] {
        if (DejaCambiarSeleccion()) cmbAnios_Click();
    });
    connect(mnuNuevaEstacion, &QAction::triggered, this, &frmHojaClima::mnuNuevaEstacion_Click);
    connect(mnuNuevoAnio, &QAction::triggered, this, &frmHojaClima::mnuNuevoAnio_Click);
    connect(mnuRenEstacion, &QAction::triggered, this, &frmHojaClima::mnuRenEstacion_Click);
    connect(mnuEliminaEst, &QAction::triggered, this, &frmHojaClima::mnuEliminaEst_Click);
    connect(mnuEliminar, &QAction::triggered, this, &frmHojaClima::mnuEliminar_Click);
    connect(mnuImportar, &QAction::triggered, this, &frmHojaClima::mnuImportar_Click);
    connect(mnuImpKOR, &QAction::triggered, this, &frmHojaClima::mnuImpKOR_Click);
    connect(mnuExportar, &QAction::triggered, this, &frmHojaClima::mnuExportar_Click);
    connect(mnuSalir, &QAction::triggered, this, &frmHojaClima::mnuSalir_Click);
    connect(mnuSearch, &QAction::triggered, this, &frmHojaClima::mnuSearch_Click);
    connect(mnuCalcula, &QAction::triggered, this, [this] { CalculaTempMedias(); });
    connect(mnuAyuda, &QAction::triggered, this, &frmHojaClima::mnuAyuda_Click);
    connect(cmdAyudaMain, &QPushButton::clicked, this, &frmHojaClima::mnuAyuda_Click);
    connect(cmdAceptarOpt, &QPushButton::clicked, this, &frmHojaClima::cmdAceptarOpt_Click);
    connect(cmdCancelarOpt, &QPushButton::clicked, this, &frmHojaClima::cmdCancelarOpt_Click);
    connect(cmdCerrarOpt, &QPushButton::clicked, this, &frmHojaClima::cmdCancelarOpt_Click);
    connect(cmdAceptarNew, &QPushButton::clicked, this, &frmHojaClima::cmdAceptarNew_Click);
    connect(cmdCancelarNew, &QPushButton::clicked, this, &frmHojaClima::cmdCancelarNew_Click);
    connect(cmdCerrarNew, &QPushButton::clicked, this, &frmHojaClima::cmdCancelarNew_Click);
    connect(cmdAtras, &QPushButton::clicked, this, &frmHojaClima::cmdAtras_Click);
    connect(cmdAvance, &QPushButton::clicked, this, &frmHojaClima::cmdAvance_Click);
    connect(txtDesEstacion, &QLineEdit::textChanged, this, &frmHojaClima::txtDesEstacion_Change);
    connect(cmbNewProvincia, &QComboBox::activated, this, [] {});   // the panel's choice is read on saving
    connect(cmdData1[0], &QPushButton::clicked, this, [this] { MueveA(0); });
    connect(cmdData1[1], &QPushButton::clicked, this, [this] { MueveA(DBGrid1->currentRow() - 1); });
    connect(cmdData1[2], &QPushButton::clicked, this, [this] { MueveA(DBGrid1->currentRow() + 1); });
    connect(cmdData1[3], &QPushButton::clicked, this, [this] { MueveA(int(diasFila_.size()) - 1); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this,
            [this](int fila, int, int anterior, int) { FilaCambiada(fila, anterior); });
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (cargando_ || !it) return;
        editadas_[it->row()].insert(it->column());
    });
    // no keys of the sheet's own; each panel's "Aceptar" and "Cancelar" while it shows
    ui::TeclasDeVentana(this, nullptr, nullptr);
    ui::TeclasDePanel(this, fraFondo, cmdAceptarNew, cmdCancelarNew);
    ui::TeclasDePanel(this, fraOpciones, cmdAceptarOpt, cmdCancelarOpt);
}

QAction* frmHojaClima::BotonToolbar(const QString& clave) const { return botones_.value(clave, nullptr); }

void frmHojaClima::Mostrar(const QString& Provincia, const QString& CodProvin)
{
    nomProvincia_ = Provincia;
    codProvincia_ = CodProvin;
    Form_Load();
    ui::AbreMaximizada(this);
    ui::AplicaDisposicion(this);   // its controls at the places they show at
    ui::Ejecuta(*this);
    Cierra(false);
}

// ---------------------------------------------------------------- opening and the three lists

void frmHojaClima::Form_Load()
{
    seguir_ = true;
    cerrado_ = false;
    nomProvincia_ = GetSetting(mdlConfig::kApp, gCultivo, QStringLiteral("ProvIniClima"));
    const QString estacion = GetSetting(mdlConfig::kApp, gCultivo, QStringLiteral("EstacIniClima"));
    const QString codigo = GetSetting(mdlConfig::kApp, gCultivo, QStringLiteral("CodEstacIniClima"));
    const QString anio = GetSetting(mdlConfig::kApp, gCultivo, QStringLiteral("AñoIniClima"));
    CargaDatosClima(QString(), QString(), 0);
    DBGrid1->setEnabled(false);
    try {
        LlenaProvincias();
        mdlStdModulo::BuscaEnLista(true, cmbProvincias, nomProvincia_, 0);
        EligeEstacion(codigo, estacion);
        mdlStdModulo::BuscaEnLista(true, cmbAnios, anio, 0);
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbExclamation);
    }
    lblLinkVESO->setCursor(CursorPulsar());
}

void frmHojaClima::LlenaProvincias()
{
    mdlLeeCombos::LeeProvinciasEstaciones(*BDe, cmbProvincias);
}

// Another province, station or year chosen while a typed row could not be stored (its message
// was shown): the lists go back to the station-year shown, whose grid keeps the row as typed.
bool frmHojaClima::DejaCambiarSeleccion()
{
    if (GuardaFilaPendiente()) return true;
    const QSignalBlocker b1(cmbProvincias), b2(cmbEstac), b3(cmbAnios);
    cmbProvincias->setCurrentIndex(cmbProvincias->findText(nomProvincia_));
    cmbEstac->setCurrentIndex(int(codEstaciones_.indexOf(codEstacion_)));
    cmbAnios->setCurrentIndex(cmbAnios->findData(anio_));
    return false;
}

void frmHojaClima::cmbProvincias_Click()
{
    if (cmbProvincias->currentIndex() < 0) return;
    GuardaFilaPendiente();
    codProvincia_ = mdlStdModulo::RellenaCeros(cmbProvincias->currentData().toInt(), 2);
    nomProvincia_ = cmbProvincias->currentText();
    int n = 0;
    try {
        n = mdlLeeCombos::LeeEstaciones(*BDe, cmbEstac, codProvincia_);
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbExclamation);
    }
    codEstaciones_ = n > 0 ? gCodEstaciones.mid(0, n) : QStringList();
    nomEstaciones_.clear();
    for (int i = 0; i < cmbEstac->count(); ++i) nomEstaciones_ << cmbEstac->itemText(i);
    // stations that came with one name (an import, an older database) are told apart by their codes
    for (int i = 0; i < nomEstaciones_.size(); ++i) {
        const QString& nombre = nomEstaciones_[i];
        const auto iguales = std::count_if(nomEstaciones_.cbegin(), nomEstaciones_.cend(), [&](const QString& otro) {
            return mdlClima::MismoNombreEstacion(otro, nombre);
        });
        if (iguales > 1)
            cmbEstac->setItemText(i, nombre + QStringLiteral(" (") + codEstaciones_.value(i) + QLatin1Char(')'));
    }
    if (n == 0) {
        cmbEstac->clear();
        cmbAnios->clear();
        codEstacion_.clear();
        nomEstacion_.clear();
        anio_ = 0;
        CargaDatosClima(codEstacion_, nomEstacion_, 0);
        DBGrid1->setEnabled(false);
        return;
    }
    DBGrid1->setEnabled(true);
    cmbEstac->setCurrentIndex(0);
    emit cmbEstac->activated(0);
}

void frmHojaClima::cmbEstac_Click()
{
    const int i = cmbEstac->currentIndex();
    if (i < 0 || cmbEstac->count() == 0) return;
    GuardaFilaPendiente();
    nomEstacion_ = cmbEstac->currentText();   // with its code when another station bears its name
    codEstacion_ = codEstaciones_.value(i);
    int n = 0;
    try {
        n = mdlLeeCombos::LeeAniosEstacion(*BDe, cmbAnios, codEstacion_, false);
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbExclamation);
    }
    if (n > 0) {
        mdlStdModulo::BuscaEnLista(true, cmbAnios, QString::number(anio_).trimmed(), 0);
    } else {
        anio_ = 0;
        CargaDatosClima(codEstacion_, nomEstacion_, 0);
        DBGrid1->setEnabled(false);
    }
}

// The name the station shown is stored with.
QString frmHojaClima::NombreGuardado() const
{
    return nomEstaciones_.value(codEstaciones_.indexOf(codEstacion_), nomEstacion_);
}

// Selects a station of the province shown by its code; a code the list lacks (a remembered
// station deleted since) by the name, shown or stored; else the first station.
void frmHojaClima::EligeEstacion(const QString& codigo, const QString& nombre)
{
    if (cmbEstac->count() == 0) return;
    int i = codigo.isEmpty() ? -1 : int(codEstaciones_.indexOf(codigo));
    for (int k = 0; i < 0 && !nombre.isEmpty() && k < cmbEstac->count(); ++k)
        if (mdlClima::MismoNombreEstacion(nomEstaciones_.value(k), nombre) ||
            mdlClima::MismoNombreEstacion(cmbEstac->itemText(k), nombre))
            i = k;
    if (i < 0) i = 0;
    cmbEstac->setCurrentIndex(i);
    emit cmbEstac->activated(i);   // as the user's own choice would
}

void frmHojaClima::cmbAnios_Click()
{
    if (cmbAnios->currentIndex() < 0 || cmbAnios->count() == 0) return;
    GuardaFilaPendiente();
    anio_ = cmbAnios->currentData().toInt();
    if (seguir_) {
        CargaDatosClima(codEstacion_, nomEstacion_, anio_);
        DBGrid1->setEnabled(true);
    }
}

// ---------------------------------------------------------------- the daily grid

void frmHojaClima::CargaDatosClima(const QString& codEstacion, const QString& nomEstacion, int anio)
{
    editadas_.clear();
    cargando_ = true;
    DBGrid1->clear();
    DBGrid1->setRowCount(0);
    diasFila_.clear();
    leidas_.clear();
    columnas_.clear();
    try {
        if (BDe) columnas_ = BDe->Campos(QStringLiteral("DATOS"));
    } catch (const ErrorBD&) {
        columnas_.clear();
    }
    DBGrid1->setColumnCount(int(columnas_.size()));
    DBGrid1->setHorizontalHeaderLabels(columnas_);
    cargando_ = false;
    LeeFilas();
    // a station without years is named alone: no year 0 after its name
    QString titulo = QStringLiteral("Estación ") + nomEstacion;
    if (anio == mdlLeeCombos::AnioMedias)
        titulo += QLatin1Char(' ') + mdlLeeCombos::ItemMedia;
    else if (anio != 0)
        titulo += QLatin1Char(' ') + QString::number(anio);
    lblGrid->setText(titulo);
    if (codEstacion.isEmpty() && anio == 0) lblGrid->clear();
    for (int c = 0; c < DBGrid1->columnCount(); ++c) DBGrid1->setColumnHidden(c, c < kColDia);
    DBGrid1->horizontalHeader()->setDefaultSectionSize(ui::Px(1000));
}

// Reads the station-year's rows in day order, then the empty row where a new day is typed;
// the first row becomes current.
void frmHojaClima::LeeFilas()
{
    editadas_.clear();
    cargando_ = true;
    DBGrid1->setRowCount(0);
    diasFila_.clear();
    leidas_.clear();
    if (BDe && !codEstacion_.isEmpty() && anio_ != 0 && !columnas_.isEmpty()) {
        try {
            Recordset rs = BDe->AbreStatic(SqlDias(codEstacion_, anio_) + "ORDER BY DIAJUL ASC");
            const int nc = rs.NumCampos();
            for (; !rs.Eof(); rs.MoveNext()) {
                const int fila = DBGrid1->rowCount();
                DBGrid1->insertRow(fila);
                for (int c = 0; c < nc && c < DBGrid1->columnCount(); ++c)
                    DBGrid1->setItem(fila, c, new QTableWidgetItem(TextoValor(rs[c].Value())));
                diasFila_.push_back(rs[QStringLiteral("DIAJUL")].toInt());
                leidas_.push_back(DiaLeido(rs, codEstacion_, anio_, diasFila_.back()));
            }
            rs.Close();
        } catch (const ErrorBD& e) {
            ui::MsgBox(e.descripcion, ui::vbExclamation);
        }
    }
    cargando_ = false;
    AnadeFilaNueva();
    if (DBGrid1->rowCount() > 0) MueveA(0);
}

void frmHojaClima::AnadeFilaNueva()
{
    if (columnas_.isEmpty()) return;
    cargando_ = true;
    const int fila = DBGrid1->rowCount();
    DBGrid1->insertRow(fila);
    for (int c = 0; c < DBGrid1->columnCount(); ++c) DBGrid1->setItem(fila, c, new QTableWidgetItem);
    DBGrid1->setVerticalHeaderItem(fila, new QTableWidgetItem(QStringLiteral("*")));
    diasFila_.push_back(0);
    leidas_.emplace_back();
    cargando_ = false;
}

void frmHojaClima::MueveA(int fila)
{
    if (fila < 0 || fila >= DBGrid1->rowCount()) return;
    int col = DBGrid1->currentColumn();
    if (col < kColDia) col = kColDia;
    DBGrid1->setCurrentCell(fila, col);
    MuestraFecha(DBGrid1->currentRow());
}

// The date of a row's day in the year shown; the new row has none and keeps the text.
void frmHojaClima::MuestraFecha(int fila)
{
    const int dia = DiaDeFila(fila);
    if (dia == 0) return;
    fechaActual_ = mdl_Fechas::FechaDeDiaJul(dia, anio_);
    lblData1->setText(fechaActual_);
}

int frmHojaClima::DiaDeFila(int fila) const
{
    if (fila < 0 || fila >= int(diasFila_.size())) return 0;
    return diasFila_[size_t(fila)];
}

// The stored day of a row as the grid read it (as the file holds it now when the grid has not
// read it).
RegistroLeido& frmHojaClima::LeidaDe(int fila)
{
    if (size_t(fila) >= leidas_.size()) leidas_.resize(size_t(fila) + 1);
    RegistroLeido& r = leidas_[size_t(fila)];
    if (!r.Leido() && DiaDeFila(fila) != 0) {
        r = RegistroLeido(QStringLiteral("DATOS"), DondeDia(codEstacion_, anio_, DiaDeFila(fila)));
        r.Lee(*BDe);
    }
    return r;
}

QString frmHojaClima::TextoRechazo(int fila, const ErrorBD& e)
{
    // the engine finds the day by its date: one another user moved to another date is refused
    // as deleted, though the row it was read from still holds it
    const long long id = size_t(fila) < leidas_.size() ? leidas_[size_t(fila)].Fila() : 0;
    if (e.numero != NumErrorBD::RegistroEliminado || id <= 0) return e.descripcion;
    QString ahora;
    SinErrorBD([&] {
        Recordset rs = BDe->AbreStatic("SELECT ANIO, DIAJUL FROM DATOS WHERE _rowid_ = " + QString::number(id) +
                                       " AND CODESTAC = " + mdlSQL::Texto(codEstacion_));
        if (rs.Eof()) return;
        const int anio = rs["ANIO"].toInt();
        ahora = QStringLiteral("día ") + QString::number(rs["DIAJUL"].toInt());
        if (anio != anio_) ahora += QStringLiteral(" de ") + QString::number(anio);
    });
    if (ahora.isEmpty()) return e.descripcion;
    return QStringLiteral("Otro usuario ha cambiado este registro mientras la hoja lo mostraba: ahora es «") + ahora +
           QStringLiteral("».");
}

// After a save of a row refused because another user changed its day: the cells the user did
// not type show the day as stored now, without marking the row typed; the typed ones stay.
void frmHojaClima::RefrescaTrasRechazo(int fila, const RegistroLeido::Valores& tecleados)
{
    RegistroLeido& leida = LeidaDe(fila);
    RegistroLeido::Valores mostrados = tecleados;
    for (const QString& campo : std::as_const(columnas_)) {
        bool tecleado = false;
        for (const auto& par : tecleados) tecleado = tecleado || par.first == campo;
        if (!tecleado) mostrados.append({campo, leida.Valor(campo)});
    }
    const RegistroLeido::Valores ahora = leida.ReleeTrasRechazo(*BDe, mostrados);
    cargando_ = true;
    for (const auto& [campo, valor] : ahora) {
        const int c = int(columnas_.indexOf(campo, 0));
        if (QTableWidgetItem* it = c >= 0 ? DBGrid1->item(fila, c) : nullptr) it->setText(TextoValor(valor));
    }
    cargando_ = false;
    DBGrid1->viewport()->update();
}

void frmHojaClima::FilaCambiada(int fila, int anterior)
{
    if (cargando_) return;
    if (anterior >= 0 && anterior != fila && editadas_.contains(anterior)) {
        if (!GuardaFila(anterior)) {
            // the row stays current until what was typed is stored or corrected
            cargando_ = true;
            DBGrid1->setCurrentCell(anterior, qMax(kColDia, DBGrid1->currentColumn()));
            cargando_ = false;
            return;
        }
    }
    MuestraFecha(fila);
}

bool frmHojaClima::GuardaFilaPendiente()
{
    // a cell still open in its editor is part of the row
    static_cast<EditorCeldas*>(DBGrid1->itemDelegate())->TerminaEdicion();
    const QList<int> filas = editadas_.keys();
    for (int fila : filas)
        if (!GuardaFila(fila)) return false;
    return true;
}

// Stores the typed cells of a row: a new row gets the station and year shown; an existing
// row is found by its stored day. A refused row keeps what was typed.
bool frmHojaClima::GuardaFila(int fila)
{
    if (!editadas_.contains(fila) || !BDe) return true;
    const QSet<int> cols = editadas_.value(fila);
    const bool nueva = DiaDeFila(fila) == 0;
    auto texto = [this, fila](int c) {
        const QTableWidgetItem* it = DBGrid1->item(fila, c);
        return it ? it->text().trimmed() : QString();
    };
    // The typed cells into the row being added or edited, then stored; a refused row is
    // given up and the failure passed on.
    // a typed value is stored only when it reads as the number meant; otherwise the row stays
    // typed and the user is told which value to write again
    for (int c : cols) {
        if (c < kColDia) continue;
        const QTableWidgetItem* cab = DBGrid1->horizontalHeaderItem(c);
        const QString dia = cols.contains(kColDia) ? texto(kColDia) : QString::number(DiaDeFila(fila));
        const ValorTecleado::Dato dato = DatoCelda(cab ? cab->text() : QString(), c, dia.toInt());
        if (c != kColDia) {
            if (!ValorTecleado::Comprueba(texto(c), dato)) return false;
        } else if (!ValorTecleado::Legible(dato, texto(c))) {
            ui::MsgBox(kDiaDuplicado, ui::vbInformation);
            return false;
        }
    }
    // the typed cells, by their columns; a stored day writes only those, and only while another
    // user has not deleted the day or changed one of them since the grid read it
    RegistroLeido::Valores valores;
    for (int c : cols) {
        if (c < kColDia || c >= columnas_.size()) continue;
        const QString t = texto(c);
        valores.append({columnas_[c], t.isEmpty() ? QVariant() : QVariant(t)});
    }
    try {
        if (nueva) {
            bool algo = false;
            for (int c : cols) algo = algo || !texto(c).isEmpty();
            if (!algo) {   // nothing typed: the row stays the empty new row
                editadas_.remove(fila);
                return true;
            }
            Recordset rs = BDe->AbreDynamic(QStringLiteral("SELECT * FROM DATOS "));
            rs.AddNew();
            rs[QStringLiteral("CODESTAC")] = codEstacion_;
            rs[QStringLiteral("ANIO")] = anio_;
            for (const auto& [campo, valor] : std::as_const(valores)) rs[campo] = valor;
            try {
                rs.Update();
            } catch (...) {
                SinErrorBD([&] { rs.CancelUpdate(); });
                throw;
            }
            rs.Close();
        } else {
            LeidaDe(fila).Guarda(*BDe, valores);
        }
    } catch (const ErrorBD& e) {
        if (cols.contains(kColDia) && EsErrorDia(e))
            ui::MsgBox(kDiaDuplicado, ui::vbInformation);
        else if (RegistroLeido::EsRechazo(e))
            ui::MsgBox(QStringLiteral("No se ha guardado el día ") + QString::number(DiaDeFila(fila)) + '.' + '\r' +
                           TextoRechazo(fila, e),
                       ui::vbExclamation);
        else
            ui::MsgBox(e.descripcion, ui::vbExclamation);
        // the cells not typed show what another user stored meanwhile; what was typed stays, and
        // the next save writes it over the day as stored now
        if (e.numero == NumErrorBD::DatosCambiados) RefrescaTrasRechazo(fila, valores);
        return false;
    }
    editadas_.remove(fila);
    // the stored row shows what the table holds
    cargando_ = true;
    const int dia = qRound(mdlStdModulo::ValorNumerico(texto(kColDia), 0));
    diasFila_[size_t(fila)] = dia;
    leidas_[size_t(fila)] = RegistroLeido();
    try {
        Recordset rs = BDe->AbreStatic(SqlDias(codEstacion_, anio_) + "AND DIAJUL = " + QString::number(dia) + " ");
        if (!rs.Eof()) {
            for (int c = 0; c < rs.NumCampos() && c < DBGrid1->columnCount(); ++c)
                if (QTableWidgetItem* it = DBGrid1->item(fila, c)) it->setText(TextoValor(rs[c].Value()));
            leidas_[size_t(fila)] = DiaLeido(rs, codEstacion_, anio_, dia);
        }
    } catch (const ErrorBD&) {
        // the row was stored; it shows as typed until the grid is read again
    }
    if (nueva) DBGrid1->setVerticalHeaderItem(fila, new QTableWidgetItem(QString::number(fila + 1)));
    cargando_ = false;
    if (nueva) AnadeFilaNueva();
    return true;
}

// What was typed in a row and not stored is dropped: the row shows again what the table holds
// for its day, and the empty row at the end is empty again.
void frmHojaClima::DeshaceFila(int fila)
{
    if (fila < 0 || fila >= DBGrid1->rowCount()) return;
    const int dia = DiaDeFila(fila);
    std::vector<QString> guardados(size_t(DBGrid1->columnCount()));
    if (dia != 0 && BDe) {
        try {
            Recordset rs = BDe->AbreStatic(SqlDias(codEstacion_, anio_) + "AND DIAJUL = " + QString::number(dia) + " ");
            if (!rs.Eof())
                for (int c = 0; c < rs.NumCampos() && c < DBGrid1->columnCount(); ++c)
                    guardados[size_t(c)] = TextoValor(rs[c].Value());
            rs.Close();
        } catch (const ErrorBD& e) {
            // the stored row cannot be read: what was typed stays, to be corrected
            ui::MsgBox(e.descripcion, ui::vbExclamation);
            return;
        }
    }
    editadas_.remove(fila);
    cargando_ = true;
    for (int c = 0; c < DBGrid1->columnCount(); ++c)
        if (QTableWidgetItem* it = DBGrid1->item(fila, c)) it->setText(guardados[size_t(c)]);
    cargando_ = false;
    DBGrid1->viewport()->update();
}

// The Delete key: the value under the cursor emptied and stored at once.
void frmHojaClima::SuprimeDato(int fila, int columna)
{
    if (fila < 0 || columna < kColDia) return;
    QTableWidgetItem* it = DBGrid1->item(fila, columna);
    if (DiaDeFila(fila) == 0) {   // the new row: nothing stored yet
        if (it) it->setText(QString());
        return;
    }
    if (editadas_.contains(fila) && !GuardaFila(fila)) return;
    if (columna >= columnas_.size()) return;
    // emptied only while another user has not deleted the day or changed that value since
    const RegistroLeido::Valores vacio{{columnas_[columna], QVariant()}};
    try {
        LeidaDe(fila).Guarda(*BDe, vacio);
    } catch (const ErrorBD& e) {
        if (e.numero == NumErrorBD::CampoRequerido || e.numero == 3058 || columna == kColDia) {
            ui::MsgBox(kSinSuprimirDia, ui::vbInformation);
        } else if (RegistroLeido::EsRechazo(e)) {
            ui::MsgBox(QStringLiteral("No se ha guardado el día ") + QString::number(DiaDeFila(fila)) + '.' + '\r' +
                           e.descripcion,
                       ui::vbExclamation);
            if (e.numero == NumErrorBD::DatosCambiados) RefrescaTrasRechazo(fila, {});
        } else {
            ui::MsgBox(e.descripcion, ui::vbExclamation);
        }
        return;
    }
    // the row shows its day as stored now, another user's values too
    const RegistroLeido& leida = LeidaDe(fila);
    cargando_ = true;
    for (int c = 0; c < columnas_.size() && c < DBGrid1->columnCount(); ++c)
        if (QTableWidgetItem* celda = DBGrid1->item(fila, c)) celda->setText(TextoValor(leida.Valor(columnas_[c])));
    if (it) it->setText(QString());
    cargando_ = false;
    DBGrid1->viewport()->update();
}

// Whether a key leaves the current row downwards: Enter, Down from the empty row at the end (the
// grid has no row below it to go to) and Tab from the last column.
bool frmHojaClima::SaleHaciaAbajo(const QKeyEvent& k) const
{
    if ((k.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    const int fila = DBGrid1->currentRow();
    if (fila < 0) return false;
    switch (k.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    case Qt::Key_Down:
        return fila == DBGrid1->rowCount() - 1;
    case Qt::Key_Tab: {
        int ultima = -1;
        for (int c = 0; c < DBGrid1->columnCount(); ++c)
            if (!DBGrid1->isColumnHidden(c)) ultima = c;
        return DBGrid1->currentColumn() >= ultima;
    }
    default:
        return false;
    }
}

// Leaves the current row for the one below: Enter keeps the column, Tab goes to the day. The row
// left is stored as any row the cursor leaves. From the empty row at the end, what was typed is
// stored and the new empty row that then follows takes the cursor on its day, where the next day
// is typed; with nothing typed there it stays.
void frmHojaClima::BajaFila(const QKeyEvent& k)
{
    const int fila = DBGrid1->currentRow();
    if (fila < 0) return;
    const int columna = k.key() == Qt::Key_Tab ? kColDia : qMax(kColDia, DBGrid1->currentColumn());
    if (fila + 1 < DBGrid1->rowCount()) {
        DBGrid1->setCurrentCell(fila + 1, columna);
        return;
    }
    if (!editadas_.contains(fila) || !GuardaFila(fila)) return;
    if (fila + 1 < DBGrid1->rowCount()) DBGrid1->setCurrentCell(fila + 1, kColDia);
}

bool frmHojaClima::eventFilter(QObject* o, QEvent* e)
{
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Delete) {
            SuprimeDato(DBGrid1->currentRow(), DBGrid1->currentColumn());
            return true;
        }
        // Esc on a row typed and not stored (refused, or not left yet) puts it back as stored
        if (k->key() == Qt::Key_Escape && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            editadas_.contains(DBGrid1->currentRow())) {
            DeshaceFila(DBGrid1->currentRow());
            return true;
        }
        if (SaleHaciaAbajo(*k)) {
            BajaFila(*k);
            return true;
        }
    }
    if (o == lblLinkVESO && e->type() == QEvent::MouseButtonRelease && lblLinkVESO->isEnabled()) {
        lblLinkVESO_Click();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- panels

void frmHojaClima::HabilitaHoja(bool activa)
{
    DBGrid1->setEnabled(activa);
    Toolbar1->setEnabled(activa);
    fraEstacion->setEnabled(activa);
    mnuArchivo->menuAction()->setEnabled(activa);
    for (QAction* a : mnuArchivo->actions()) a->setEnabled(activa);
    mnuCalcula->setEnabled(activa);
    mnuSearch->setEnabled(activa);
}

void frmHojaClima::MuestraOpciones(bool visible)
{
    if (visible) {
        if (!GuardaFilaPendiente()) return;
        optNueva[codEstacion_.isEmpty() ? 0 : 1]->setChecked(true);
        cmdAceptarOpt->setDefault(true);
        HabilitaHoja(false);
        fraOpciones->show();
        fraOpciones->raise();
    } else {
        fraOpciones->hide();
        HabilitaHoja(true);
    }
}

void frmHojaClima::Toolbar1_ButtonClick(const QString& clave)
{
    if (clave == QLatin1String("Nueva")) MuestraOpciones(true);
    else if (clave == QLatin1String("Calcula")) CalculaTempMedias();
    else if (clave == QLatin1String("Buscar")) mnuSearch_Click();
    else if (clave == QLatin1String("Salir")) mnuSalir_Click();
}

void frmHojaClima::cmdAceptarOpt_Click()
{
    MuestraOpciones(false);
    if (optNueva[0]->isChecked()) mnuNuevaEstacion_Click();
    else mnuNuevoAnio_Click();
}

void frmHojaClima::cmdCancelarOpt_Click() { MuestraOpciones(false); }

void frmHojaClima::mnuNuevaEstacion_Click()
{
    anioPanel_ = QDate::currentDate().year();
    txtAnio->setText(QString::number(anioPanel_));
    AbrePanelNueva(QStringLiteral(" Nueva Estación "), true);
}

void frmHojaClima::mnuNuevoAnio_Click()
{
    if (codEstacion_.isEmpty()) {
        ui::MsgBox(mdlStdModulo::LeeLiteral(QStringLiteral("CLIMAHOMSG01")), ui::vbExclamation);
        return;
    }
    anioPanel_ = QDate::currentDate().year();
    txtAnio->setText(QString::number(anioPanel_));
    AbrePanelNueva(QStringLiteral(" Nuevo Año de Estación "), false);
}

void frmHojaClima::AbrePanelNueva(const QString& titulo, bool modoEstacion)
{
    if (!GuardaFilaPendiente()) return;
    Label6->setText(titulo);
    try {
        mdlLeeCombos::LeeProvincias(gBDComun(), cmbNewProvincia, false);
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbExclamation);
    }
    mdlStdModulo::BuscaEnLista(true, cmbNewProvincia, nomProvincia_, 0);
    if (modoEstacion) {
        txtDesEstacion->setText(QString());
        txtCodEstacion->setText(QString());
    } else {
        txtDesEstacion->setText(NombreGuardado());
        txtCodEstacion->setText(codEstacion_);
    }
    txtDesEstacion->setEnabled(modoEstacion);
    txtCodEstacion->setEnabled(modoEstacion);
    HabilitaHoja(false);
    fraFondo->show();
    fraFondo->raise();
    cmdAceptarNew->setDefault(true);
    cmdCancelarNew->setFocus();
}

void frmHojaClima::txtDesEstacion_Change(const QString& texto) { txtCodEstacion->setText(texto.left(10)); }

void frmHojaClima::cmdAtras_Click()
{
    if (anioPanel_ > kAnioMin) --anioPanel_;
    txtAnio->setText(QString::number(anioPanel_));
}

void frmHojaClima::cmdAvance_Click()
{
    if (anioPanel_ < kAnioMax) ++anioPanel_;
    txtAnio->setText(QString::number(anioPanel_));
}

void frmHojaClima::cmdCancelarNew_Click()
{
    fraFondo->hide();
    HabilitaHoja(true);
}

void frmHojaClima::cmdAceptarNew_Click() { GuardaNuevaEstacion(); }

bool frmHojaClima::CompruebaDatosNueva(QString& nombre, QString& codigo)
{
    // the name is stored as a name: without the blanks around it
    nombre = txtDesEstacion->text().trimmed();
    codigo = txtCodEstacion->text();
    if (nombre.trimmed().isEmpty()) {
        ui::MsgBox(mdlStdModulo::LeeLiteral(QStringLiteral("CLIMAHOERR03")), ui::vbExclamation);
        txtDesEstacion->setFocus();
        return false;
    }
    if (codigo.trimmed().isEmpty()) {
        ui::MsgBox(mdlStdModulo::LeeLiteral(QStringLiteral("CLIMAHOERR04")), ui::vbExclamation);
        txtCodEstacion->setFocus();
        return false;
    }
    if (txtDesEstacion->isEnabled()) {
        bool libre = false;
        try {
            libre = NombreLibre(nombre, QString());
        } catch (const ErrorBD& e) {
            ui::MsgBox(e.descripcion, ui::vbExclamation);
        }
        if (!libre) {
            txtDesEstacion->setFocus();
            return false;
        }
    }
    return true;
}

void frmHojaClima::GuardaNuevaEstacion()
{
    QString nombre, codigo;
    if (!CompruebaDatosNueva(nombre, codigo)) return;
    fraFondo->hide();
    HabilitaHoja(true);
    const QString codProv = mdlStdModulo::RellenaCeros(cmbNewProvincia->currentData().toInt(), 2);
    try {
        if (txtDesEstacion->isEnabled() &&
            mdlClima::GuardaEstacion(*BDe, QStringLiteral("ESTACIONES"), codProv, codigo, nombre, 0) != 1) {
            ui::MsgBox(mdlStdModulo::LeeLiteral(QStringLiteral("CLIMAHOERR01")), ui::vbExclamation);
            return;
        }
        if (mdlClima::GuardaEstacion(*BDe, QStringLiteral("ESTACIONANIO"), QString(), codigo, QString(), anioPanel_) != 1) {
            ui::MsgBox(mdlStdModulo::LeeLiteral(QStringLiteral("CLIMAHOERR02")), ui::vbExclamation);
            return;
        }
        // the station saved, found by its code: a new one in the province chosen, a new year
        // in the station's own
        const QString provincia = txtDesEstacion->isEnabled() ? cmbNewProvincia->currentText() : nomProvincia_;
        seguir_ = false;
        LlenaProvincias();
        mdlStdModulo::BuscaEnLista(true, cmbProvincias, provincia, 0);
        EligeEstacion(codigo, nombre);
        seguir_ = true;
        if (anio_ == anioPanel_) cmbAnios_Click();
        else mdlStdModulo::BuscaEnLista(true, cmbAnios, QString::number(anioPanel_), 0);
        // the year is empty: the user goes on typing its first day, in the empty row's day
        if (DBGrid1->isEnabled() && DBGrid1->rowCount() > 0) {
            DBGrid1->setCurrentCell(DBGrid1->rowCount() - 1, kColDia);
            DBGrid1->setFocus(Qt::OtherFocusReason);
        }
    } catch (const ErrorBD& e) {
        seguir_ = true;
        ui::MsgBox(e.descripcion, ui::vbExclamation);
    }
    fechaActual_.clear();
    lblData1->clear();
}

// ---------------------------------------------------------------- stations and station-years

void frmHojaClima::mnuRenEstacion_Click()
{
    if (codEstacion_.isEmpty() || !GuardaFilaPendiente()) return;
    QString nombre = ui::InputBox(QStringLiteral("Teclear nuevo nombre para estación (max. 30 caracteres)"),
                                  QStringLiteral("Renombrar estación"), QString());
    nombre = nombre.trimmed().left(30);
    if (nombre.isEmpty()) return;
    const QString codigo = codEstacion_;
    try {
        if (!NombreLibre(nombre, codigo)) return;
        const QString anterior = NombreGuardado();
        if (mdlClima::RenombraEstacion(*BDe, codProvincia_, codigo, nombre)) renombradas_.append({anterior, nombre});
        cmbProvincias_Click();
        EligeEstacion(codigo, nombre);
    } catch (const ErrorBD&) {
        ui::MsgBox(QStringLiteral("Error: No se ha podido renombrar la estación"));
    }
}

// A station name that another station bears already is refused, naming that station: parcels
// name their reference station by its name.
bool frmHojaClima::NombreLibre(const QString& nombre, const QString& codigo)
{
    const QString otra = mdlClima::EstacionConNombre(*BDe, nombre, codigo);
    if (otra.isEmpty()) return true;
    ui::MsgBox(QStringLiteral("Ya hay una estación llamada «") + nombre + QStringLiteral("» (código ") + otra +
                   QStringLiteral("). Las parcelas nombran su estación de referencia por su nombre, así que dos "
                                  "estaciones no pueden llamarse igual: escriba otro nombre."),
               ui::vbExclamation);
    return false;
}

void frmHojaClima::mnuEliminaEst_Click()
{
    if (codEstacion_.isEmpty() || !GuardaFilaPendiente()) return;
    if (cmbAnios->count() > 0) {
        ui::MsgBox(mdlStdModulo::LeeLiteral(QStringLiteral("CLIMAHOMSG02")), ui::vbInformation);
        return;
    }
    if (ui::MsgBox(QStringLiteral("¿Eliminar Estación ") + nomEstacion_, ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return;
    try {
        BDe->Ejecutar("DELETE * FROM ESTACIONES WHERE CODESTAC = " + mdlSQL::Texto(codEstacion_) + " ");
        cmbProvincias_Click();
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbExclamation);
    }
}

void frmHojaClima::mnuEliminar_Click()
{
    if (cmbAnios->currentIndex() < 0 || anio_ == 0) {
        ui::MsgBox(QStringLiteral("No hay año seleccionado. \rSi no hay años para la estación y desea eliminarla, "
                                  "usar 'eliminar estación'"),
                   ui::vbInformation);
        return;
    }
    // what was typed is stored before the question: "No" leaves the station-year as the user
    // left it, "Sí" deletes it whole
    if (!GuardaFilaPendiente()) return;
    if (ui::MsgBox(QStringLiteral("¿Eliminar Estación-año ") + nomEstacion_ + QLatin1Char(' ') + QString::number(anio_),
                   ui::vbYesNo | ui::vbQuestion) == ui::vbYes) {
        try {
            TransaccionBD t(*BDe);
            mdlClima::EliminaEstacionAnio(*BDe, QStringLiteral("DATOS"), codEstacion_, anio_);
            mdlClima::EliminaEstacionAnio(*BDe, QStringLiteral("ESTACIONANIO"), codEstacion_, anio_);
            t.Confirma();
        } catch (const ErrorBD& e) {
            ui::MsgBox(e.descripcion, ui::vbExclamation);
        }
    }
    cmbProvincias_Click();
}

void frmHojaClima::RefrescaTrasImportar()
{
    const QString prov = cmbProvincias->currentText();
    const QString cod = codEstacion_, est = nomEstacion_;
    try {
        LlenaProvincias();
        mdlStdModulo::BuscaEnLista(true, cmbProvincias, prov, 0);
        EligeEstacion(cod, est);
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbExclamation);
    }
}

void frmHojaClima::mnuImportar_Click()
{
    if (!GuardaFilaPendiente()) return;
    int r = 0;
    {
        frmActClima imp(this);
        imp.BD = BDe;
        r = imp.Mostrar();
    }
    if (r != 0) RefrescaTrasImportar();
}

void frmHojaClima::mnuImpKOR_Click()
{
    if (!GuardaFilaPendiente()) return;
    const QString dirIni = GetSetting(mdlConfig::kApp, gCultivo, QStringLiteral("DirImpQOMA"));
    QString dir;
    {
        frmSelDir sel(this);
        dir = sel.Mostrar(QStringLiteral("Seleccionar carpeta con ficheros (.txt) de clima de la Q.O.M.A a importar\r"
                                         "NOTA: No renombrar los ficheros originales"),
                          dirIni);
    }
    if (dir.isEmpty()) return;
    SinError([&] { SaveSetting(mdlConfig::kApp, gCultivo, QStringLiteral("DirImpQOMA"), dir); });
    int r = 0;
    {
        frmActKOR imp(this);
        imp.BD = BDe;
        r = imp.Mostrar(dir, QStringLiteral("KOR"));
    }
    if (r != 0) RefrescaTrasImportar();
}

void frmHojaClima::mnuExportar_Click()
{
    if (!GuardaFilaPendiente()) return;
    ui::PunteroEspera espera;
    frmClimaEI2 exp(this);
    exp.BD = BDe;
    espera.Quita();
    exp.Mostrar();
}

// ---------------------------------------------------------------- tools

void frmHojaClima::mnuSearch_Click()
{
    if (!GuardaFilaPendiente()) return;
    const QString inicial = fechaActual_.isEmpty()
                                ? QString()
                                : fechaActual_ + QLatin1Char('/') + QString::number(QDate::currentDate().year());
    QString elegida;
    int dia = 0;
    {
        frmIntroFecha f(this);
        dia = f.Mostrar(inicial, QStringLiteral("Fecha a Buscar"), anio_, elegida, QString());
    }
    if (dia <= 0) return;
    const int n = int(diasFila_.size()) - (diasFila_.empty() || diasFila_.back() != 0 ? 0 : 1);
    if (n <= 0) {
        ui::MsgBox(QStringLiteral("No hay ningún registro activo. Puede que la última fecha este repetida"),
                   ui::vbExclamation);
        return;
    }
    int fila = n - 1;
    for (int i = 0; i < n; ++i) {
        if (diasFila_[size_t(i)] >= dia) {
            fila = i;
            break;
        }
    }
    MueveA(fila);
}

void frmHojaClima::CalculaTempMedias()
{
    if (!GuardaFilaPendiente()) return;
    const bool hayFilas = !diasFila_.empty() && diasFila_.front() != 0;
    if (!hayFilas) {
        ui::MsgBox(QStringLiteral("No se puede calcular ahora"), ui::vbInformation);
        return;
    }
    ui::PunteroEspera espera;
    QApplication::processEvents();
    try {
        TransaccionBD t(*BDe);
        Recordset rs = BDe->AbreDynamic(SqlDias(codEstacion_, anio_) + "ORDER BY DIAJUL ASC");
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant maxima = rs[QStringLiteral("TempMax")].Value();
            const QVariant minima = rs[QStringLiteral("TempMin")].Value();
            if (maxima.isNull() || minima.isNull()) continue;
            rs.Edit();
            rs[QStringLiteral("tempmed")] = MediaTemperatura(maxima.toFloat(), minima.toFloat());
            rs.Update();
        }
        rs.Close();
        t.Confirma();
    } catch (const ErrorBD& e) {
        espera.Quita();
        if (e.numero == 3426)
            ui::MsgBox(mdlStdModulo::LeeLiteral(QStringLiteral("CLIMAHOERR05")) + QStringLiteral(" No se puede calcular ahora"));
        else
            ui::MsgBox(e.descripcion, ui::vbExclamation);
    }
    const int fila = DBGrid1->currentRow();
    LeeFilas();
    MueveA(fila);
}

void frmHojaClima::mnuAyuda_Click()
{
    mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + QStringLiteral("/UlveraN.chm"),
                               mdlStdModulo::AyudaContexto, 90);
}

void frmHojaClima::lblLinkVESO_Click()
{
    SinError([] { mdlStdModulo::AbreDireccionWeb(kDireccionDescarga); });
}

// ---------------------------------------------------------------- closing and layout

void frmHojaClima::GuardaAjustes()
{
    SinError([&] { SaveSetting(mdlConfig::kApp, gCultivo, QStringLiteral("ProvIniClima"), cmbProvincias->currentText()); });
    SinError([&] { SaveSetting(mdlConfig::kApp, gCultivo, QStringLiteral("EstacIniClima"), cmbEstac->currentText()); });
    SinError([&] {
        SaveSetting(mdlConfig::kApp, gCultivo, QStringLiteral("CodEstacIniClima"),
                    cmbEstac->currentIndex() < 0 ? QString() : codEstacion_);
    });
    SinError([&] { SaveSetting(mdlConfig::kApp, gCultivo, QStringLiteral("AñoIniClima"), cmbAnios->currentText()); });
}

void frmHojaClima::mnuSalir_Click() { close(); }

// Closing stores the row being typed and remembers the selection. A row that could not be
// stored (its message was shown) is put to the user: leaving drops what was typed, staying
// keeps it to be corrected. False when the user stays.
bool frmHojaClima::Cierra(bool preguntar)
{
    if (cerrado_) return true;
    if (!GuardaFilaPendiente() && preguntar &&
        !ui::SalirSinGuardar(QStringLiteral("Los valores tecleados en la fila no se han guardado.")))
        return false;
    cerrado_ = true;
    GuardaAjustes();
    return true;
}

void frmHojaClima::closeEvent(QCloseEvent* e)
{
    fraFondo->hide();
    fraOpciones->hide();
    if (!Cierra()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Esc closes an open panel, otherwise the sheet.
void frmHojaClima::reject()
{
    if (fraFondo->isVisibleTo(this)) {
        cmdCancelarNew_Click();
        return;
    }
    if (fraOpciones->isVisibleTo(this)) {
        cmdCancelarOpt_Click();
        return;
    }
    if (!Cierra()) return;
    QDialog::reject();
}
