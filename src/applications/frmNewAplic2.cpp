// The application card: its controls, the load (layout from the head definitions, the
// application shown), the first activation and the ways of leaving it. The data boxes, pick
// lists and lines are in frmNewAplic2Datos.cpp.
#include "applications/frmNewAplic2.h"

#include <QAction>
#include <QBoxLayout>
#include <QGridLayout>
#include <QApplication>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>

#include "applications/clAplicacion.h"
#include "applications/mdlGuardaAplicacion.h"
#include "applications/mdlImagenesProducto.h"
#include "charts/dialogs/IconosOperacion.h"
#include "core/mdlTeclaDecimal.h"
#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "lists/mdlLeeCombos.h"
#include "core/mdlFuncionesCultivo.h"
#include "core/mdlMuestreos.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Desborde.h"
#include "core/ui/ValoresLargos.h"
#include "core/ValorTecleado.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"
#include "core/ui/TextoAlEntrar.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlRecursos.h"
#include "core/ui/CajaFecha.h"
#include "core/ui/ValorGuardado.h"

using namespace mdlVariables;

namespace {

// Columns of the head data's grid: a caption, its box and a unit, on the left and on the right.
constexpr int kColumnaDerecha = 3;
constexpr int kIzqDerecha = 5600;   // twips: a head datum whose caption starts here is on the right

// A resource cursor by name, or a standard one when the resources have none. Each picture file
// is read once: every card sets one on each of its data boxes.
QCursor Cursor(const QString& nombre, Qt::CursorShape defecto)
{
    static QHash<QString, QPixmap> leidos;
    const QString ruta = mdlRecursos::RutaRecurso(nombre);
    if (!ruta.isEmpty()) {
        auto i = leidos.find(ruta);
        if (i == leidos.end()) i = leidos.insert(ruta, QPixmap(ruta));
        if (!i->isNull()) return QCursor(*i);
    }
    return QCursor(defecto);
}

// Picture of a kind of line in the list: the shipped picture of that kind, else a coloured
// square (a program folder without its pictures still tells the kinds apart). Read once for
// each program folder, as the lines' own pictures are.
QIcon Imagen(const QString& clave, const QColor& color)
{
    static QHash<QString, QIcon> leidas;
    const QString llave = mdlIconosOpc::CarpetaIconos() + QLatin1Char('|') + mdlRecursos::RutaRecurso(clave) +
                          QLatin1Char('|') + clave;
    if (const auto i = leidas.constFind(llave); i != leidas.constEnd()) return *i;
    const QPixmap dibujo = mdlImagenesProducto::Imagen(clave);
    if (!dibujo.isNull()) return *leidas.insert(llave, QIcon(dibujo));
    const QIcon i = mdlRecursos::Icono(clave);
    if (!i.isNull()) return *leidas.insert(llave, i);
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(color.darker(150));
    g.setBrush(color);
    g.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    return QIcon(p);
}

// A value of the parcel's frame: sunken, as wide as its value and never narrower than 'ancho'
// twips, so that an empty one still shows its box.
QLabel* Valor(const QString& nombre, int ancho = 1300)
{
    auto* l = ui::Nombrado<QLabel>(nombre);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAutoFillBackground(true);
    l->setMinimumWidth(ui::Px(ancho));
    return l;
}

// Whether a card has been laid out and drawn in this program: what is done only once is done.
bool primeraHecha = false;

// Watches a window's first exposure; once the paint it brings is over, the card's first open is
// prepared.
class TrasPintar : public QObject {
public:
    TrasPintar(QWidget* ventana, QWindow* w) : QObject(ventana), ventana_(ventana) { w->installEventFilter(this); }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Expose && static_cast<QWindow*>(o)->isExposed()) {
            o->removeEventFilter(this);
            QWidget* v = ventana_;
            // the exposure paints the window first; the preparation follows
            QTimer::singleShot(0, v, [v] { frmNewAplic2::PreparaPrimeraApertura(v); });
            deleteLater();
        }
        return false;
    }

private:
    QWidget* ventana_;
};

}  // namespace

void frmNewAplic2::PreparaTrasPintar(QWidget* ventana)
{
    if (!ventana || primeraHecha) return;
    if (QWindow* w = ventana->windowHandle())
        new TrasPintar(ventana, w);
    else
        QTimer::singleShot(0, ventana, [ventana] { PreparaPrimeraApertura(ventana); });
}

void frmNewAplic2::PreparaPrimeraApertura(QWidget* ventana)
{
    if (primeraHecha || !ventana || !ventana->isVisible() || QApplication::activeModalWidget()) return;
    primeraHecha = true;
    frmNewAplic2 c(ventana);
    c.PreparaVentana();
    // as large as it opens, maximised, with a line of each kind
    if (const QScreen* s = ventana->screen()) c.resize(s->availableGeometry().size());
    for (const auto& [clave, imagen] : c.imagenes_.asKeyValueRange()) {
        auto* linea = new QTreeWidgetItem(c.lvwProductos);
        linea->setIcon(0, imagen);
        linea->setText(0, clave);
    }
    const qreal escala = c.devicePixelRatioF();
    const QSize tam = (QSizeF(c.size()) * escala).toSize();
    // The card's first paint draws on a surface of this size. The first block this large is mapped
    // apart and given back to the system when freed, after which the allocator keeps blocks of
    // that size in the program's own memory: the canvas painted below is such a block, so the
    // window's surface later finds its pages in place instead of faulting each one in while the
    // user waits for the card.
    { const QImage apartada(tam, QImage::Format_ARGB32_Premultiplied); }
    QImage lienzo(tam, QImage::Format_ARGB32_Premultiplied);
    lienzo.setDevicePixelRatio(escala);
    c.render(&lienzo);
}

frmNewAplic2::frmNewAplic2(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmNewAplic2");
    setWindowTitle("Entrada Ficha Aplicación de Productos");
    CreaControles();
}

frmNewAplic2::~frmNewAplic2() = default;

// ---------------------------------------------------------------- controls

void frmNewAplic2::CreaControles()
{
    setMouseTracking(true);   // a move over the window's own surface hides the pick lists

    imagenes_.insert("TRATFP1", Imagen("TRATFP1", QColor(0xD0, 0x40, 0x30)));
    imagenes_.insert("TRATFP2", Imagen("TRATFP2", QColor(0x30, 0x60, 0xD0)));
    imagenes_.insert("TRATFP3", Imagen("TRATFP3", QColor(0x90, 0x90, 0x90)));
    imagenes_.insert("TRATFP4", Imagen("TRATFP4", QColor(0x30, 0xA0, 0x40)));
    imagenes_.insert("FERTI", Imagen("FERTI", QColor(0xA0, 0x70, 0x30)));
    imagenes_.insert("lt", Imagen("lt", QColor(0xE0, 0xE0, 0xE0)));

    // The toolbar: one button per kind of line.
    Toolbar1 = ui::Nombrado<QToolBar>("Toolbar1");
    ui::DesbordeEnMenu(Toolbar1);   // what does not fit is in the menu of "››"
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const struct {
        const char* clave;
        const char* texto;
        const char* imagen;
    } botones[] = {
        {"NewF4", "Agregar Herbicida", "TRATFP4"},
        {"NewF1", "Agregar Producto contra Plagas", "TRATFP1"},
        {"NewF2", "Agregar Producto contra Enfermedades/nematodos", "TRATFP2"},
        {"NewF3", "Agregar Otros Productos...", "TRATFP3"},
        {"NewA", "Agregar Abono foliar, Corrector carencias...", "FERTI"},
    };
    for (const auto& b : botones) {
        QAction* a = Toolbar1->addAction(imagenes_.value(b.imagen), QString::fromUtf8(b.texto));
        a->setIconText(a->text());   // the button shows the whole caption, its closing "..." too
        a->setObjectName(QStringLiteral("Toolbar1_") + b.clave);
        a->setData(QString::fromLatin1(b.clave));
        const QString clave = QString::fromLatin1(b.clave);
        connect(a, &QAction::triggered, this, [this, clave] { Toolbar1_ButtonClick(clave); });
        botones_.push_back(a);
    }
    // the card is never narrower than its toolbar: no button goes behind the extension arrow
    setMinimumWidth(Toolbar1->sizeHint().width());

    // every kind of line has its button in sight: the window is never narrower than the toolbar
    Toolbar1->setMinimumWidth(Toolbar1->sizeHint().width());

    CreaCabecera();
    CreaDatos();
    CreaMenu();

    auto* salidas = new QVBoxLayout;
    salidas->addWidget(cmdSalir[0]);
    salidas->addWidget(cmdSalir[1]);
    salidas->addStretch();
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(fraParcela, 1);
    arriba->addLayout(salidas);
    auto* capa = new QVBoxLayout(this);
    capa->setMenuBar(Toolbar1);   // across the whole card, outside the margins of what it holds
    capa->addLayout(arriba);
    capa->addWidget(fraDatos, 1);

    // The pick list drops down over the boxes, on the window itself so that it may reach out of
    // the data frame: it is not laid out.
    lstOpc = ui::Nombrado<QListWidget>("lstOpc", this);
    lstOpc->hide();
    lstOpc->installEventFilter(this);
    connect(lstOpc, &QListWidget::itemDoubleClicked, this, [this] { lstOpc_DblClick(); });

    // Takes the focus so that the box being edited loses it before a button acts: one pixel
    // that no layout places, under the toolbar.
    cmdDummy = ui::Nombrado<QPushButton>("cmdDummy", this);
    cmdDummy->setFixedSize(1, 1);
    cmdDummy->setFlat(true);
    cmdDummy->lower();
    cmdDummy->setAutoDefault(false);
}

void frmNewAplic2::CreaCabecera()
{
    using ui::Nombrado;
    fraParcela = Nombrado<QGroupBox>("fraParcela");
    lblProvincia = Nombrado<QLabel>("lblProvincia", "Provincia: ");
    lblDProvin = Valor("lblDProvin");
    lblTermino = Nombrado<QLabel>("lblTermino", "Término: ");
    lblDTermin = Valor("lblDTermin");
    lblAnios = Nombrado<QLabel>("lblAnios", "Camp. cultivo:");
    lblDAnio = Valor("lblDAnio");
    lblParcelas = Nombrado<QLabel>("lblParcelas", "Parcela: ");
    lblDParc = Valor("lblDParc");
    auto* rejilla = new QGridLayout(fraParcela);
    rejilla->addWidget(lblProvincia, 0, 0);
    rejilla->addWidget(lblDProvin, 0, 1);
    rejilla->addWidget(lblTermino, 0, 2);
    rejilla->addWidget(lblDTermin, 0, 3);
    rejilla->addWidget(lblAnios, 1, 0);
    rejilla->addWidget(lblDAnio, 1, 1);
    rejilla->addWidget(lblParcelas, 1, 2);
    rejilla->addWidget(lblDParc, 1, 3);
    rejilla->setColumnStretch(3, 1);

    cmdSalir[0] = Nombrado<QPushButton>("cmdSalir_0", "Salir sin guardar");
    cmdSalir[1] = Nombrado<QPushButton>("cmdSalir_1", "Guardar y salir");
    for (int i = 0; i < 2; ++i) {
        cmdSalir[size_t(i)]->setAutoDefault(false);
        connect(cmdSalir[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSalir_Click(i); });
    }
}

void frmNewAplic2::CreaDatos()
{
    using ui::Nombrado;
    fraDatos = Nombrado<QFrame>("fraDatos");
    fraDatos->installEventFilter(this);   // a click on the frame hides the pick lists

    fraControlMuestr5 = Nombrado<QFrame>("fraControlMuestr5");
    fraControlMuestr5->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Label1 = Nombrado<QLabel>("Label1", "Fecha Aplicación:");
    dtpFAplic = Nombrado<ui::CajaFecha>("dtpFAplic");
    dtpFAplic->setDisplayFormat("dd/MM/yyyy");
    dtpFAplic->setCalendarPopup(true);
    auto* fecha = new QHBoxLayout(fraControlMuestr5);
    fecha->addWidget(Label1);
    fecha->addWidget(dtpFAplic);
    cmdVerNoOrden = Nombrado<QPushButton>("cmdVerNoOrden", "Ver Nº orden usadas");
    cmdVerNoOrden->setAutoDefault(false);
    connect(cmdVerNoOrden, &QPushButton::clicked, this, [this] { cmdVerNoOrden_Click(); });

    dtpOrden = Nombrado<ui::CajaFecha>("dtpOrden", fraDatos);
    dtpOrden->setDisplayFormat("dd/MM/yy");
    dtpOrden->setCalendarPopup(true);
    dtpOrden->setDateRange(QDate(1601, 1, 1), QDate(3000, 12, 31));

    // The models of the head captions and boxes, and the nineteen made from them; the load lays
    // them out by their definitions.
    lblEAplic.assign(20, nullptr);
    txtDAplic.assign(20, nullptr);
    for (int n = 0; n <= 19; ++n) {
        auto* l = Nombrado<QLabel>(QStringLiteral("lblEAplic_%1").arg(n), fraDatos);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->hide();
        auto* t = Nombrado<QLineEdit>(QStringLiteral("txtDAplic_%1").arg(n), fraDatos);
        t->setProperty("indiceAplic", n);
        ui::ValorEnteroEnAyuda(t);
        t->hide();
        if (n > 0) {
            t->installEventFilter(this);
            ui::RecuerdaTextoAlEntrar(t);   // for Esc
            // only a change by the user: what the card itself puts into a box does not couple back
            connect(t, &QLineEdit::textEdited, this, [this, n] { txtDAplic_Change(n); });
        }
        lblEAplic[size_t(n)] = l;
        txtDAplic[size_t(n)] = t;
    }
    lblHa = Nombrado<QLabel>("lblHa", " Ha", fraDatos);
    lblPorc = Nombrado<QLabel>("lblPorc", "  %", fraDatos);

    // the machines drop down over a datum's caption and box: not laid out
    icmbMaquina = Nombrado<QComboBox>("icmbMaquina", fraDatos);
    icmbMaquina->hide();
    connect(icmbMaquina, &QComboBox::activated, this, [this] { icmbMaquina_Click(); });

    lvwProductos = Nombrado<QTreeWidget>("lvwProductos");
    lvwProductos->setRootIsDecorated(false);
    lvwProductos->setAllColumnsShowFocus(true);
    lvwProductos->setHeaderLabels({"Producto", "dosis", "Materia activa y riqueza", "Objeto", "Justificación",
                                   "Casa comercial", "Nº Registro", "Plazo seguridad", "Empresa suministradora",
                                   "Observaciones"});
    const int anchos[] = {2200, 1100, 2600, 2400, 1800, 1800, 1200, 1200, 2000, 2000};
    for (int c = 0; c < 10; ++c) lvwProductos->setColumnWidth(c, ui::Px(anchos[c]));
    ui::ColumnasConCabecera(lvwProductos);
    lvwProductos->setMinimumHeight(ui::Px(1500));
    connect(lvwProductos, &QTreeWidget::itemDoubleClicked, this, [this] { lvwProductos_DblClick(); });

    const char* gestion[] = {nullptr, "Añadir producto", "Editar producto", "Eliminar producto"};
    auto* botones = new QHBoxLayout;
    for (int i = 1; i <= 3; ++i) {
        cmdGestProd[size_t(i)] = Nombrado<QPushButton>(QStringLiteral("cmdGestProd_%1").arg(i), QString::fromUtf8(gestion[i]));
        cmdGestProd[size_t(i)]->setAutoDefault(false);
        connect(cmdGestProd[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdGestProd_Click(i); });
        botones->addWidget(cmdGestProd[size_t(i)]);
    }
    botones->addStretch();

    auto* fechas = new QHBoxLayout;
    fechas->addWidget(fraControlMuestr5);
    fechas->addWidget(cmdVerNoOrden);
    fechas->addStretch();
    cabecera_ = new QGridLayout;
    cabecera_->setVerticalSpacing(ui::Px(30));
    cabecera_->setColumnStretch(1, 1);
    cabecera_->setColumnStretch(kColumnaDerecha + 1, 1);
    auto* capa = new QVBoxLayout(fraDatos);
    capa->addLayout(fechas);
    capa->addLayout(cabecera_);
    capa->addWidget(lvwProductos, 1);
    capa->addLayout(botones);
}

void frmNewAplic2::CreaMenu()
{
    mnuArchivo = new QMenu("&Archivo", this);
    mnuArchivo->setObjectName("mnuArchivo");
    mnuNewProd1 = mnuArchivo->addMenu("Añadir Producto Fitosanitario...");
    mnuNewProd1->setObjectName("mnuNewProd_1");
    const char* fitos[] = {nullptr, "Insecticida, acaricida...", "Fungicida, nematicida...", "Otros...", "Herbicida"};
    const char* imagen[] = {nullptr, "TRATFP1", "TRATFP2", "TRATFP3", "TRATFP4"};
    for (int i = 1; i <= 4; ++i) {
        QAction* a = mnuNewProd1->addAction(imagenes_.value(imagen[i]), QString::fromUtf8(fitos[i]));
        a->setObjectName(QStringLiteral("mnuNewFito_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnuNewFito_Click(i); });
        mnuNewFito[size_t(i)] = a;
    }
    mnuNewFoliar = mnuArchivo->addAction(imagenes_.value("FERTI"), "Añadir Abono Foliar");
    mnuNewFoliar->setObjectName("mnuNewFoliar");
    connect(mnuNewFoliar, &QAction::triggered, this, [this] { mnuNewFoliar_Click(); });
}

QAction* frmNewAplic2::Boton(const QString& clave) const
{
    for (QAction* a : botones_)
        if (a->data().toString() == clave) return a;
    return nullptr;
}

// ---------------------------------------------------------------- entry and load

int frmNewAplic2::Mostrar(Recordset& RecAplicacion, QString& FechaAnioNew, QString& NoOrden, const QString& Modo,
                          const QString& Provincia, const QString& Termino, int Anio, const QString& Parcel,
                          const QString& MuestraProd)
{
    if (!BD) return 0;
    primeraHecha = true;
    rec_ = &RecAplicacion;
    modo_ = Modo;
    provincia_ = Provincia;
    termino_ = Termino;
    anio_ = Anio;
    parcela_ = Parcel;
    muestraProd_ = MuestraProd;
    Form_Load();
    rec_ = nullptr;
    ui::AbreMaximizada(this);
    ui::Ejecuta(*this);
    hide();
    if (resultado_ != 1) return 0;
    FechaAnioNew = fechaResultado_;
    NoOrden = noOrdenResultado_;
    return diaResultado_;
}

void frmNewAplic2::Form_Load()
{
    resultado_ = -99;
    tipoActual_ = 0.0f;
    activada_ = false;
    borrada_ = false;
    PreparaVentana();
    LeeSupParcela();
    aplic_ = std::make_unique<clAplicacion>();
    MuestraAplicacion();
    // what the boxes showed as stored, left as it is when saved unchanged
    guardado_.fill(std::nullopt);
    if (modo_ != QLatin1String("NEW"))
        for (int n = 1; n <= 19; ++n) guardado_[size_t(n)] = aplic_->DatoApl(n);
    cabeceraLeida_.Olvida();
    if (modo_ != QLatin1String("NEW")) {
        noOrdenAbierto_ = aplic_->NoOrden;
        anioAbierto_ = aplic_->AnioA;
        diaJulAbierto_ = aplic_->diaJulA;
        if (!noOrdenAbierto_.isEmpty()) {
            cabeceraLeida_ = RegistroLeido(QStringLiteral("D_OPC"), mdlGuardaAplicacion::DondeCabecera(
                                                                   *aplic_, anioAbierto_, diaJulAbierto_, noOrdenAbierto_));
            RegistroLeido::Valores leidos;
            for (int n = 1; n <= 19; ++n) leidos.append({QStringLiteral("DATO") + QString::number(n), aplic_->DatoApl(n)});
            cabeceraLeida_.Toma(leidos);
        }
    } else {
        noOrdenAbierto_.clear();
        anioAbierto_ = diaJulAbierto_ = 0;
        if (supParcela_ > 0) {
            PonCaja(13, mdlValores::CStrSingle(supParcela_));
            PonCaja(14, QStringLiteral("100"));
        }
    }
    PonFechaOrden();
}

void frmNewAplic2::PreparaVentana()
{
    lblAnios->setText(gTxtCampaniaCorto.isEmpty() ? QStringLiteral("Camp. cultivo:") : gTxtCampaniaCorto);
    ui::AjustaAncho(lblAnios);
    lblHa->setText(QStringLiteral(" ") + mdlFunciones::UnidadSup());
    CreaFicha();
    lblDProvin->setText(QStringLiteral(" ") + provincia_);
    lblDTermin->setText(QStringLiteral(" ") + termino_);
    lblDAnio->setText(QStringLiteral(" ") + mdlCampania::NombreCampania(QString::number(anio_)));
    lblDParc->setText(QStringLiteral(" ") + parcela_);
    // the order numbers used in the parcel's campaign, as the main window's list holds them
    QString usadas;
    if (frmMain* m = frmMain::Instancia(); m && m->cmbFechas.size() > 5 && m->cmbFechas[5])
        usadas = m->cmbFechas[5]->toolTip();
    txtDAplic[1]->setToolTip(usadas);
    // laid out now, so that a pick list opens over its box before the window first shows
    ui::AplicaDisposicion(this);
}

// Lays the head data out from their definition rows A01 to A19 of the common database.
void frmNewAplic2::CreaFicha()
{
    tipoEntrada_.fill(0.0f);
    try {
        Recordset rs = gBDComun().AbreStatic("SELECT * FROM X_APLIC WHERE CODDATO LIKE 'A*' ORDER BY CODDATO ");
        while (!rs.Eof()) {
            const int n = mdlValores::Right(mdlValores::Nz(rs["CODDATO"].Value()), 2).toInt();
            if (n >= 1 && n <= 19) {
                tipoEntrada_[size_t(n)] = float(mdlValores::NzNum(rs["TIPOENTRADA"].Value()));
                QLabel* l = lblEAplic[size_t(n)];
                QLineEdit* t = txtDAplic[size_t(n)];
                l->hide();
                t->hide();
                const int fila = int(mdlValores::NzNum(rs["FILADATO"].Value()));
                if (fila > 0) {
                    // a row of the grid per definition row; the caption's left edge says the side,
                    // a box reaching past the right side's caption spans the right side too; a
                    // caption is as wide as its text, a box at least as wide as its definition
                    const int izqEti = int(mdlValores::NzNum(rs["POSXETI"].Value()));
                    const int finCaja = int(mdlValores::NzNum(rs["POSXDATO"].Value())) +
                                        int(mdlValores::NzNum(rs["LONGDATO"].Value()));
                    const int columna = izqEti < kIzqDerecha ? 0 : kColumnaDerecha;
                    const int tramo = columna == 0 && finCaja > kIzqDerecha ? kColumnaDerecha + 1 : 1;
                    cabecera_->removeWidget(l);
                    cabecera_->removeWidget(t);
                    cabecera_->addWidget(l, fila, columna);
                    cabecera_->addWidget(t, fila, columna + 1, 1, tramo);
                    t->setMinimumWidth(ui::Px(int(mdlValores::NzNum(rs["LONGDATO"].Value()))));
                    l->setText(QStringLiteral(" ") + mdlValores::Nz(rs["DESCDATO"].Value()));
                    l->show();
                    const float tipo = tipoEntrada_[size_t(n)];
                    const bool tecleo = tipo >= 1 && tipo <= 3;
                    t->setCursor(tecleo ? Cursor("ESCRIT", Qt::IBeamCursor) : Cursor("PULSAR", Qt::PointingHandCursor));
                    if (tecleo && (n == 13 || n == 14)) {
                        t->setAlignment(Qt::AlignRight);
                        ui::LimitaTecleo(t, n == 13 ? 7 : 5);
                    } else if (tecleo && BD) {
                        // a text that does not fit the head row's column is refused as typed
                        // or pasted, naming the box, not when the card is saved
                        ui::LimitaTecleoCampo(t, *BD, QStringLiteral("D_OPC"), QStringLiteral("DATO%1").arg(n), 0,
                                              l->text());
                    }
                    if (n != 2) t->show();
                }
                // the datum the box takes, installed once: its keys, pastes and the save read it,
                // whichever box was clicked last
                ValorTecleado::Dato dato;
                dato.rotulo = l->text();
                const int tipo = int(tipoEntrada_[size_t(n)]);
                if (tipo == 2 || tipo == 3) dato.entrada = ValorTecleado::EntradaDeTipo(tipo, dato.rotulo);
                ValorTecleado::Instala(t, dato);
            }
            rs.MoveNext();
        }
    } catch (const ErrorBD&) {
        // the layout stops where it is; the card opens all the same
    }

    // the unit captions right after their boxes
    for (auto [unidad, n] : {std::pair{lblHa, 13}, std::pair{lblPorc, 14}}) {
        int fila = 0, columna = 0, filas = 0, columnas = 0;
        const int i = cabecera_->indexOf(txtDAplic[size_t(n)]);
        if (i < 0) continue;
        cabecera_->getItemPosition(i, &fila, &columna, &filas, &columnas);
        cabecera_->removeWidget(unidad);
        cabecera_->addWidget(unidad, fila, columna + columnas);
    }
    lblHa->setVisible(!txtDAplic[13]->isHidden());
    lblPorc->setVisible(!txtDAplic[14]->isHidden());

    // Datum 9 belongs to rice (application route) and cotton (drop-legs) only.
    const bool dato9 = gCultivo == QLatin1String("Arroz") || gCultivo == QLatin1String("Algodon");
    lblEAplic[9]->setVisible(dato9);
    txtDAplic[9]->setVisible(dato9);
    if (gCultivo == QLatin1String("Arroz")) {
        lblEAplic[9]->setText(QStringLiteral(" Via aplicación"));
        QPalette p = lblEAplic[9]->palette();
        p.setColor(QPalette::WindowText, ui::ColorQt(0xFF0000));
        lblEAplic[9]->setPalette(p);
    }

    // The order date is entered in its picker only, in the place of box 2.
    if (const int i = cabecera_->indexOf(txtDAplic[2]); i >= 0) {
        int fila = 0, columna = 0, filas = 0, columnas = 0;
        cabecera_->getItemPosition(i, &fila, &columna, &filas, &columnas);
        cabecera_->removeWidget(dtpOrden);
        cabecera_->addWidget(dtpOrden, fila, columna, Qt::AlignLeft);
    }
    txtDAplic[2]->hide();
}

// Cultivated surface of the parcel row shown in the main window; 0 when it cannot be read.
void frmNewAplic2::LeeSupParcela()
{
    supParcela_ = 0.0f;
    Recordset* rs = mdlMuestreos::FilaParcelaActual ? mdlMuestreos::FilaParcelaActual() : nullptr;
    if (!rs || gNumDatoSupCult <= 0) return;
    try {
        if (!rs->Abierto() || rs->Eof() || rs->Bof()) return;
        const QString t =
            mdlValores::Nz((*rs)[QStringLiteral("DATO") + QString::number(gNumDatoSupCult)].Value()).trimmed();
        if (!mdlValores::IsNumeric(t)) return;
        supParcela_ = std::max(0.0f, float(mdlValores::ANumero(t)));
    } catch (const ErrorBD&) {
        supParcela_ = 0.0f;
    }
}

// ---------------------------------------------------------------- the application shown

void frmNewAplic2::MuestraAplicacion()
{
    if (rec_ && aplic_->LeeAplicacionDeRec(*BD, *rec_, true) > 0) {
        // a stored application is shown as the file holds it now, not as the rows handed over
        // held it when they were read
        if (modo_ != QLatin1String("NEW") && !aplic_->NoOrden.isEmpty()) {
            auto ahora = std::make_unique<clAplicacion>();
            if (ahora->LeeAplicParcelaFecha(*BD, aplic_->CodPTA, 0, aplic_->AnioA, aplic_->diaJulA, aplic_->NoOrden) > 0 &&
                !ahora->NoOrden.isEmpty())
                aplic_ = std::move(ahora);
        }
        Relista();
    }
    for (int n = 1; n <= 19; ++n) PonCaja(n, aplic_->DatoApl(n));
    if (modo_ == QLatin1String("NEW")) ui::MuestraGuardado(txtDAplic[1]);
    PonFechaAplicacion();
}

void frmNewAplic2::PonFechaAplicacion()
{
    dtpFAplic->setDateRange(QDate(1601, 1, 1), QDate(3000, 12, 31));
    const QDate d = QDate::fromString(aplic_->FechaA(), QStringLiteral("dd/MM/yyyy"));
    if (d.isValid()) dtpFAplic->setDate(d);
}

void frmNewAplic2::PonFechaOrden()
{
    const QDate d = mdl_Fechas::FechaDeTexto(txtDAplic[2]->text().trimmed());
    dtpOrden->setDate(d.isValid() ? d : dtpFAplic->date());
}

// ---------------------------------------------------------------- first activation

void frmNewAplic2::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!activada_) {
        activada_ = true;
        // once the window stands on the screen
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
    }
}

void frmNewAplic2::Form_Activate()
{
    if (resultado_ != -99) return;
    if (modo_ != QLatin1String("NEW") && noOrdenAbierto_.isEmpty())
        ui::MsgBox("Ficha pegada: No olvide modificar la fecha e introducir el Nº de Orden de Tratamiento",
                   ui::vbInformation);
    resultado_ = -1;
    if (!muestraProd_.isEmpty()) {
        for (int i = 0; i < lvwProductos->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = lvwProductos->topLevelItem(i);
            if (it->data(0, Qt::UserRole).toString().compare(muestraProd_, Qt::CaseInsensitive) == 0) {
                lvwProductos->setCurrentItem(it);
                lvwProductos_DblClick();
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- leaving

void frmNewAplic2::cmdSalir_Click(int Index)
{
    if (Index == 0) {
        Termina(0);
        return;
    }
    // a surface typed out of its limits is told about (both boxes emptied and the focus back in
    // the box, as when its box is left) and stops the click: nothing is saved
    superficieTrasClic_ = 0;
    qApp->removeEventFilter(this);
    if (!CompruebaSuperficie(13) || !CompruebaSuperficie(14)) return;
    cmdDummy->setFocus();
    const int r = Guarda();
    if (r != -1) Termina(r);
}

// The save of the card through the application save; its outcome (-1 the card stays open).
int frmNewAplic2::Guarda()
{
    mdlGuardaAplicacion::FichaAplicacion f;
    f.Modo = modo_;
    f.Anio = anio_;
    f.NoOrdenAbierto = noOrdenAbierto_;
    f.AnioAbierto = anioAbierto_;
    f.DiaJulAbierto = diaJulAbierto_;
    f.FechaAplic = dtpFAplic->date();
    f.FechaOrden = dtpOrden->date();
    for (int n = 1; n <= 19; ++n) {
        QLineEdit* caja = txtDAplic[size_t(n)];
        const QString antes = caja->text();
        mdlStdModulo::PreguntaPuntoMiles(caja, ValorTecleado::DatoDe(caja).rotulo);
        if ((n != 13 && n != 14) || caja->text() == antes) continue;
        // the treated surface and its share follow the number the user meant, as when typed (the
        // answer is the user's edit of the box); one above the parcel's surface is refused and
        // the card stays open
    }
    // a treated surface or share out of its limits not yet told about: refused, the card stays open
    if (!CompruebaSuperficie(13) || !CompruebaSuperficie(14)) return -1;
    // the boxes a refusal emptied hold no surface of the user's: what is stored stays until one is
    // entered again
    if (superficieRechazada_ != 0 && txtDAplic[13]->text().trimmed().isEmpty() &&
        txtDAplic[14]->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("No se ha guardado la ficha: la superficie tratada quedó vacía al rechazarse el "
                                  "valor tecleado. Escríbala de nuevo o salga sin guardar."),
                   ui::vbExclamation);
        txtDAplic[size_t(superficieRechazada_)]->setFocus();
        return -1;
    }
    // a number datum holds what its keys give: a pasted text that does not read as the number
    // meant is put to the user, naming the datum, and the card stays open; a value still as
    // stored is left as it is
    for (int n = 1; n <= 19; ++n) {
        const int tipo = int(tipoEntrada_[size_t(n)]);
        QLineEdit* caja = txtDAplic[size_t(n)];
        if ((tipo != 2 && tipo != 3) || caja->isHidden()) continue;
        if (ValorTecleado::CompruebaCaja(caja, guardado_[size_t(n)])) continue;
        caja->setFocus();
        return -1;
    }
    for (int n = 1; n <= 19; ++n) f.txtDAplic[size_t(n)] = txtDAplic[size_t(n)]->text();
    f.Lineas = mdlGuardaAplicacion::ClavesLista(lvwProductos);
    f.Cabecera = cabeceraLeida_.Leido() ? &cabeceraLeida_ : nullptr;
    resultado_ = -1;
    const int r = mdlGuardaAplicacion::cmdSalir_Click(*BD, *aplic_, f, 1);
    // refused for another user's doing: the card shows the application as stored now, with what
    // this user typed or changed kept
    if (f.Rechazo != 0) ReleeDelArchivo();
    if (f.txtDAplic[2] != txtDAplic[2]->text()) PonCaja(2, f.txtDAplic[2].trimmed());
    borrada_ = f.AplicacionBorrada;
    if (f.FocoEnOrden) txtDAplic[1]->setFocus();
    if (r == 1) {
        diaResultado_ = f.DiaResultado;
        noOrdenResultado_ = f.NoOrdenResultado;
        fechaResultado_ = f.FechaResultado;
        QApplication::processEvents();
    }
    resultado_ = r == 1 ? 1 : (r == 0 ? 0 : -1);
    return resultado_;
}

bool frmNewAplic2::ReleeDelArchivo()
{
    if (!BD || noOrdenAbierto_.isEmpty() || !cabeceraLeida_.Leido()) return false;
    RegistroLeido::Valores mostrados;
    for (int n = 3; n <= 19; ++n)
        mostrados.append({QStringLiteral("DATO") + QString::number(n), txtDAplic[size_t(n)]->text().trimmed()});
    for (const auto& [campo, valor] : cabeceraLeida_.ReleeTrasRechazo(*BD, mostrados)) {
        const int n = campo.mid(4).toInt();
        PonCaja(n, valor.toString());
        guardado_[size_t(n)] = valor.toString();
    }
    if (!aplic_->ReleeLineas(*BD, anioAbierto_, diaJulAbierto_, noOrdenAbierto_)) return false;
    const QString clave = ClaveSeleccionada();
    Relista();
    const int i = mdlLeeCombos::BuscaClave(lvwProductos, clave);
    if (i >= 0) lvwProductos->setCurrentItem(lvwProductos->topLevelItem(i));
    return true;
}

void frmNewAplic2::Termina(int resultado)
{
    resultado_ = resultado;
    OcultaListas();
    done(resultado == 1 ? QDialog::Accepted : QDialog::Rejected);
}

void frmNewAplic2::closeEvent(QCloseEvent* e)
{
    if (resultado_ != -1) {
        e->accept();
        return;
    }
    resultado_ = 0;
    if (ui::MsgBox("¿Guardar cambios en la ficha", ui::vbYesNo) != ui::vbYes) {
        e->accept();
        return;
    }
    if (Guarda() == -1) {
        e->ignore();   // the save stopped at a check: the card stays open
        return;
    }
    OcultaListas();
    e->accept();
}

// Esc belongs to the boxes and the pick list; it does not leave the card.
void frmNewAplic2::reject() {}
