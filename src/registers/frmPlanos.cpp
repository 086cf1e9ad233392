#include "registers/frmPlanos.h"

#include <QAction>
#include <QBoxLayout>
#include <QGridLayout>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolBar>
#include <QTreeWidget>

#include "core/ui/AvisoEscritura.h"
#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/SinError.h"
#include "core/RegistroLeido.h"
#include "core/TransaccionBD.h"
#include "core/bd/Conexion.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Desborde.h"
#include "core/ui/Disposicion.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "core/ui/ValoresLargos.h"
#include "core/ui/TeclasVentana.h"
#include "lists/ControlLista.h"
#include "lists/mdlLeeCombos.h"

namespace {
// Grid measures, in twips.
constexpr int kLado = 2230;        // a slot is square
constexpr int kImagen = 2170;      // the box a thumbnail is fitted into
constexpr int kHuecoH = 30;        // gap between columns
constexpr int kHuecoV = 300;       // gap between rows (the caption sits in it)

const QColor kFondoSel(0, 128, 0);
const QColor kTextoSel(255, 255, 0);

// A close button with only its "X": square, as high as its text needs.
void Cuadrado(QPushButton* b)
{
    const int lado = b->fontMetrics().height() + 10;
    b->setFixedSize(lado, lado);
}

QString Sql(const QString& codigo) { return mdlSQL::Texto(codigo); }

// A notebook's plans in the order of their slots: by number, and plans that share a number
// (an older file may hold them) in the order they were stored.
QString SqlPlanos(const QString& codigo)
{
    return "SELECT * FROM D_PLANOS WHERE CODIGO = " + Sql(codigo) + " ORDER BY NORDEN ASC, rowid ASC ";
}

void PonColores(QLabel* l, const QColor& fondo, const QColor& texto)
{
    QPalette p = l->palette();
    p.setColor(QPalette::Window, fondo);
    p.setColor(QPalette::WindowText, texto);
    l->setPalette(p);
}
}  // namespace

frmPlanos::frmPlanos(QWidget* parent) : QDialog(parent)
{
    using ui::Nombrado;
    setObjectName("frmPlanos");
    setWindowTitle(QStringLiteral("Ulvera: Gestión de planos por Cuaderno de Explotación"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);

    barraMenus = Nombrado<QMenuBar>("barraMenus");
    mnuArchivo = barraMenus->addMenu(QStringLiteral("&Archivo"));
    mnuNuevo = mnuArchivo->addAction(QStringLiteral("&Nuevo plano"));
    mnuNuevo->setObjectName("mnuNuevo");
    mnuArchivo->addSeparator();
    mnuDelPlano = mnuArchivo->addAction(QStringLiteral("&Eliminar plano"));
    mnuDelPlano->setObjectName("mnuDelPlano");
    mnuArchivo->addSeparator();
    mnuSalir = mnuArchivo->addAction(QStringLiteral("&Salir"));
    mnuSalir->setObjectName("mnuSalir");
    mnuEdicion = barraMenus->addMenu(QStringLiteral("&Edición"));
    mnuEditar = mnuEdicion->addAction(QStringLiteral("Editar &plano"));
    mnuEditar->setObjectName("mnuEditar");

    Toolbar1 = Nombrado<QToolBar>("Toolbar1");
    ui::DesbordeEnMenu(Toolbar1);   // what does not fit is in the menu of "››"
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    struct Tecla { const char* clave; const char* texto; const char* tip; };
    const Tecla teclas[] = {{"Nuevo", "Nuevo", "Nuevo plano para finca"},
                            {"Eliminar", "Eliminar", "Eliminar plano seleccionado"},
                            {"Editar", "Editar", "Editar plano"},
                            {"Salir", "Salir", "Salir"}};
    for (const Tecla& t : teclas) {
        const QString clave = QString::fromLatin1(t.clave);
        QAction* a = Toolbar1->addAction(QString::fromUtf8(t.texto));
        a->setObjectName("tlb_" + clave);
        a->setToolTip(QString::fromUtf8(t.tip));
        connect(a, &QAction::triggered, this, [this, clave] { Toolbar1_ButtonClick(clave); });
    }

    auto* cuerpo = ConstruyeCuerpo();
    FraBaseVisor = ConstruyeVisor();

    // the viewer takes the place of the list and the grid while it is open
    pilaCuerpo = Nombrado<QStackedWidget>("pilaCuerpo");
    pilaCuerpo->addWidget(cuerpo);
    pilaCuerpo->addWidget(FraBaseVisor);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    capa->setMenuBar(barraMenus);
    capa->addWidget(Toolbar1);
    capa->addWidget(pilaCuerpo, 1);

    connect(mnuNuevo, &QAction::triggered, this, [this] { mnuNuevo_Click(); });
    connect(mnuEditar, &QAction::triggered, this, [this] { mnuEditar_Click(); });
    connect(mnuDelPlano, &QAction::triggered, this, [this] { mnuDelPlano_Click(); });
    connect(mnuSalir, &QAction::triggered, this, [this] { mnuSalir_Click(); });
    connect(cmbAnios, &QComboBox::activated, this, [this] { cmbAnios_Click(); });
    connect(lvwLista, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { lvwLista_ItemClick(i); });
    connect(cmdFichero, &QPushButton::clicked, this, [this] { cmdFichero_Click(); });
    connect(cmdAceptarNew, &QPushButton::clicked, this, [this] { cmdAceptarNew_Click(); });
    connect(cmdCancelarNew, &QPushButton::clicked, this, [this] { cmdCancelarNew_Click(); });
    connect(cmdCerrarNew, &QPushButton::clicked, this, [this] { cmdCancelarNew_Click(); });
    connect(cmdCerrarVista, &QPushButton::clicked, this, [this] { cmdCerrarVista_Click(); });
    // neither a default nor a cancel button: the window closes through "Salir"
    ui::TeclasDeVentana(this, nullptr, nullptr);
}

// The campaigns and their notebooks on the left (the new/edit panel in the list's place), the
// notebook's heading and its grid of plans on the right; the grid is filled at activation.
QWidget* frmPlanos::ConstruyeCuerpo()
{
    using ui::Nombrado;
    auto* cuerpo = new QWidget;
    lblAnios = Nombrado<QLabel>("lblAnios", QStringLiteral("Explotaciones año:"));
    cmbAnios = Nombrado<QComboBox>("cmbAnios");
    cmbAnios->setEditable(false);
    cmbAnios->setMinimumWidth(ui::Px(1800));
    lvwLista = Nombrado<QTreeWidget>("lvwLista");
    lvwLista->setColumnCount(2);
    lvwLista->setHeaderLabels({QStringLiteral("Cuaderno Explotación"), QStringLiteral("Explotación")});
    lvwLista->setRootIsDecorated(false);
    lvwLista->header()->resizeSection(0, ui::Px(4800 / 3));
    lvwLista->header()->resizeSection(1, ui::Px(4800 / 2 - 60));
    ui::ColumnasConCabecera(lvwLista);
    lvwLista->setMinimumWidth(ui::Px(4800));
    lblNExplot = Nombrado<QLabel>("lblNExplot");
    QFont negrita = lblNExplot->font();
    negrita.setBold(true);
    lblNExplot->setFont(negrita);
    lblNombre = Nombrado<QLabel>("lblNombre");
    lblNombre->hide();
    imgControl = Nombrado<QLabel>("imgControl");
    imgControl->hide();

    fraFondoNueva = ConstruyeFicha();
    pilaLista = Nombrado<QStackedWidget>("pilaLista");
    pilaLista->addWidget(lvwLista);
    pilaLista->addWidget(fraFondoNueva);

    fraRejilla = Nombrado<QWidget>("fraRejilla");
    rejilla_ = new QGridLayout(fraRejilla);
    rejilla_->setContentsMargins(0, 0, 0, 0);
    rejilla_->setHorizontalSpacing(ui::Px(kHuecoH));
    rejilla_->setVerticalSpacing(0);
    auto* desplaza = Nombrado<QScrollArea>("desplazaRejilla");
    desplaza->setWidgetResizable(true);
    desplaza->setFrameShape(QFrame::NoFrame);
    desplaza->setWidget(fraRejilla);

    auto* capa = new QGridLayout(cuerpo);
    capa->addWidget(lblAnios, 0, 0);
    capa->addWidget(lblNExplot, 0, 1);
    capa->addWidget(cmbAnios, 1, 0, Qt::AlignLeft);
    capa->addWidget(pilaLista, 2, 0);
    capa->addWidget(desplaza, 1, 1, 2, 1);
    capa->addWidget(lblNombre, 3, 0);
    capa->addWidget(imgControl, 3, 1);
    capa->setRowStretch(2, 1);
    capa->setColumnStretch(1, 1);
    return cuerpo;
}

// The new/edit panel: number, description and picture file of one plan.
QFrame* frmPlanos::ConstruyeFicha()
{
    using ui::Nombrado;
    auto* ficha = Nombrado<QFrame>("fraFondoNueva");
    ficha->setAutoFillBackground(true);
    QPalette p = ficha->palette();
    p.setColor(QPalette::Window, QColor(0, 0, 128));
    p.setColor(QPalette::WindowText, QColor(255, 255, 255));
    ficha->setPalette(p);
    lblTituloNueva = Nombrado<QLabel>("lblTituloNueva");
    lblTituloNueva->setFont(lblNExplot->font());
    cmdCerrarNew = Nombrado<QPushButton>("cmdCerrarNew", QStringLiteral("X"));
    Cuadrado(cmdCerrarNew);
    lblNumPlano = Nombrado<QLabel>("lblNumPlano");
    lblNumPlano->setAutoFillBackground(true);
    lblNumPlano->setMinimumWidth(ui::Px(900));
    PonColores(lblNumPlano, QColor(255, 255, 255), QColor(0, 0, 0));
    txtDescPlano = Nombrado<QLineEdit>("txtDescPlano");
    ui::LimitaTecleo(txtDescPlano, 50);
    lblPathPlano = Nombrado<ui::EtiquetaRuta>("lblPathPlano");
    lblPathPlano->setAutoFillBackground(true);
    PonColores(lblPathPlano, QColor(255, 255, 255), QColor(0, 0, 0));
    cmdFichero = Nombrado<QPushButton>("cmdFichero", QStringLiteral("..."));
    cmdAceptarNew = Nombrado<QPushButton>("cmdAceptarNew", QStringLiteral("Aceptar"));
    cmdCancelarNew = Nombrado<QPushButton>("cmdCancelarNew", QStringLiteral("Cancelar"));

    auto* titulo = new QHBoxLayout;
    titulo->addWidget(lblTituloNueva, 1);
    titulo->addWidget(cmdCerrarNew);
    auto* fichero = new QHBoxLayout;
    fichero->addWidget(lblPathPlano, 1);
    fichero->addWidget(cmdFichero);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptarNew);
    botones->addWidget(cmdCancelarNew);
    auto* capa = new QVBoxLayout(ficha);
    capa->addLayout(titulo);
    capa->addWidget(Nombrado<QLabel>("lblNumTit", QStringLiteral("Plano Nº:")));
    capa->addWidget(lblNumPlano, 0, Qt::AlignLeft);
    capa->addWidget(Nombrado<QLabel>("lblDescTit", QStringLiteral("Descripción del plano:")));
    capa->addWidget(txtDescPlano);
    capa->addWidget(Nombrado<QLabel>("lblPathTit", QStringLiteral("Localización fichero de imagen para el plano:")));
    capa->addLayout(fichero);
    capa->addStretch();
    capa->addLayout(botones);
    for (QLabel* l : ficha->findChildren<QLabel*>())
        if (l != lblNumPlano && l != lblPathPlano) PonColores(l, QColor(0, 0, 128), QColor(255, 255, 255));
    return ficha;
}

// The viewer: the picture in a framed area, the close button and two scroll bars around it.
QFrame* frmPlanos::ConstruyeVisor()
{
    using ui::Nombrado;
    auto* visor = Nombrado<QFrame>("FraBaseVisor");
    visor->setAutoFillBackground(true);
    QPalette p = visor->palette();
    p.setColor(QPalette::Window, QColor(255, 128, 128));
    visor->setPalette(p);
    lblMarco = Nombrado<QLabel>("lblMarco");
    lblMarco->setFrameShape(QFrame::Box);
    // the picture is placed and moved inside the frame by the scroll bars: it is not laid out
    pctFoto = new QLabel(lblMarco);
    pctFoto->setObjectName("pctFoto");
    pctFoto->installEventFilter(this);
    lblAvisoVisor = Nombrado<QLabel>("lblAvisoVisor");
    lblAvisoVisor->setWordWrap(true);
    lblAvisoVisor->setFont(lblNExplot->font());
    lblAvisoVisor->hide();
    auto* aviso = new QVBoxLayout(lblMarco);
    aviso->setContentsMargins(ui::Px(300), ui::Px(300), ui::Px(600), ui::Px(300));
    aviso->addWidget(lblAvisoVisor);
    aviso->addStretch();
    hsc = Nombrado<QScrollBar>("hsc", Qt::Horizontal);
    vsc = Nombrado<QScrollBar>("vsc", Qt::Vertical);
    for (QScrollBar* b : {hsc, vsc}) {
        b->setMinimum(30);
        b->setSingleStep(15);
        connect(b, &QScrollBar::valueChanged, this, [this] { MuevePlanoVisor(); });
    }
    cmdCerrarVista = Nombrado<QPushButton>("cmdCerrarVista", QStringLiteral("X"));
    cmdCerrarVista->setToolTip(QStringLiteral("Cerrar"));
    Cuadrado(cmdCerrarVista);
    fraTapon = Nombrado<QFrame>("fraTapon");
    auto* capa = new QGridLayout(visor);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    capa->addWidget(lblMarco, 0, 0, 2, 1);
    capa->addWidget(cmdCerrarVista, 0, 1);
    capa->addWidget(vsc, 1, 1);
    capa->addWidget(hsc, 2, 0);
    capa->addWidget(fraTapon, 2, 1);
    capa->setRowStretch(1, 1);
    capa->setColumnStretch(0, 1);
    return visor;
}

QString frmPlanos::CuadernoActual() const { return lblNombre->text(); }
bool frmPlanos::VisorAbierto() const { return !FraBaseVisor->isHidden(); }

void frmPlanos::Mostrar(const QString& FincaSel, int AnioC)
{
    fincaSel_ = FincaSel;
    anioC_ = AnioC;
    // opens maximised: the grid is sized from the screen's width
    ui::AbreMaximizada(this);
    QApplication::processEvents();
    Form_Activate();
    if (cmbAnios->count() == 0) return;   // no notebook at all: the window has closed
    ui::Ejecuta(*this);
}

void frmPlanos::Form_Activate()
{
    if (QWidget* w = parentWidget()) w->window()->setVisible(false);
    if (!construida_) {
        DimensionaRejilla();
        ColocaControles();
        CreaRejilla();
        construida_ = true;
    }
    mdlLeeCombos::LeeCampaniasCuadernos(*BD, ControlLista(cmbAnios), true, QString());
    if (cmbAnios->count() == 0) {
        ui::MsgBox(mdlStdModulo::LeeLiteral("NOCUADERNO2"), ui::vbInformation);
        return;
    }
    // the campaign asked for, else the newest; the choice runs as the user's would
    if (anioC_ > 0) {
        mdlStdModulo::BuscaEnLista(true, cmbAnios, mdlCampania::NombreCampania(QString::number(anioC_)), 0);
    } else {
        cmbAnios->setCurrentIndex(0);
        cmbAnios_Click();
    }

    // from here on a notebook that is not listed leaves the first one shown
    SinError([&] {
        QTreeWidgetItem* elegido = nullptr;
        if (!fincaSel_.isEmpty())
            for (int k = 0; k < lvwLista->topLevelItemCount() && !elegido; ++k)
                if (lvwLista->topLevelItem(k)->data(0, Qt::UserRole).toString() == fincaSel_)
                    elegido = lvwLista->topLevelItem(k);
        if (!elegido && lvwLista->topLevelItemCount() > 0) elegido = lvwLista->topLevelItem(0);
        if (elegido) {
            lvwLista->setCurrentItem(elegido);
            lvwLista_ItemClick(elegido);
        }
    });
}

void frmPlanos::DimensionaRejilla()
{
    if (width() * ui::kTwipsPorPixel > 13000) {
        S_ = 16;
        R_ = 4;
        C_ = 4;
    } else {
        S_ = 9;
        R_ = 3;
        C_ = 3;
    }
    rutas_.assign(S_ + 1, QString());
    naturales_.assign(S_ + 1, QPixmap());
    avisos_.assign(S_ + 1, QString());
    fondoPie_ = palette().color(QPalette::Window);
    textoPie_ = palette().color(QPalette::WindowText);
}

void frmPlanos::ColocaControles()
{
    lblFondo.assign(S_ + 1, nullptr);
    imgPlano.assign(S_ + 1, nullptr);
    lblPiePlano.assign(S_ + 1, nullptr);
    for (int k = 1; k <= S_; ++k) {
        auto* pie = ui::Nombrado<QLabel>(QString("lblPiePlano_%1").arg(k));
        pie->setAlignment(Qt::AlignCenter);
        pie->setAutoFillBackground(true);
        pie->setFixedSize(ui::Px(kLado), ui::Px(kHuecoV));
        pie->installEventFilter(this);
        // an empty slot keeps the room of its caption
        QSizePolicy sp = pie->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        pie->setSizePolicy(sp);
        pie->hide();
        lblPiePlano[k] = pie;
    }
}

// Frames 1 to S, row by row, each with its caption under it; a thumbnail is drawn inside its frame.
void frmPlanos::CreaRejilla()
{
    for (int k = 1; k <= S_; ++k) {
        auto* f = ui::Nombrado<QLabel>(QString("lblFondo_%1").arg(k));
        f->setFrameShape(QFrame::Box);
        f->setFixedSize(ui::Px(kLado), ui::Px(kLado));
        f->installEventFilter(this);
        lblFondo[k] = f;
        auto* img = new QLabel(f);
        img->setObjectName(QString("imgPlano_%1").arg(k));
        img->setScaledContents(true);
        img->installEventFilter(this);
        img->hide();
        imgPlano[k] = img;
        const int fila = 2 * ((k - 1) / C_), columna = (k - 1) % C_;
        rejilla_->addWidget(f, fila, columna);
        rejilla_->addWidget(lblPiePlano[k], fila + 1, columna);
    }
    rejilla_->setRowStretch(2 * R_, 1);
    rejilla_->setColumnStretch(C_, 1);
    // the grid scrolls down, never sideways: its area is as wide as its columns
    if (auto* desplaza = findChild<QScrollArea*>(QStringLiteral("desplazaRejilla")))
        desplaza->setMinimumWidth(fraRejilla->minimumSizeHint().width() +
                                  desplaza->verticalScrollBar()->sizeHint().width());
}

void frmPlanos::cmbAnios_Click()
{
    lvwLista->clear();
    if (cmbAnios->currentIndex() < 0) return;
    const int anio = int(mdlValores::Val(cmbAnios->currentText().left(4)));
    mdlLeeCombos::LeeCuadernos(*BD, lvwLista, anio, QStringLiteral("/"), QStringLiteral("ADEXPLOT"));
    if (lvwLista->topLevelItemCount() == 0) return;   // the notebook shown before stays
    lvwLista->setCurrentItem(lvwLista->topLevelItem(0));
    lvwLista_ItemClick(lvwLista->topLevelItem(0));
}

void frmPlanos::lvwLista_ItemClick(QTreeWidgetItem* item)
{
    if (!item || item->text(0) == lblNombre->text()) return;
    lvwLista->setEnabled(false);
    CargaCuaderno(item->text(0));
    QApplication::processEvents();
    lvwLista->setEnabled(true);
    lvwLista->setFocus();
}

void frmPlanos::CargaCuaderno(const QString& codigo, const QString& aviso)
{
    LimpiaPlanos();
    lblNombre->setText(codigo);
    QString explotacion;
    for (int k = 0; k < lvwLista->topLevelItemCount(); ++k)
        if (lvwLista->topLevelItem(k)->data(0, Qt::UserRole).toString() == codigo)
            explotacion = lvwLista->topLevelItem(k)->text(1);
    lblNExplot->setText(codigo + " - " + explotacion);
    QApplication::processEvents();
    LeePlanos(codigo, aviso);
    seleccionado_ = 0;
    if (N_ > 0) SeleccionaPlano(1);
}

void frmPlanos::LeePlanos(const QString& codigo, const QString& aviso)
{
    try {
        Recordset rs = BD->AbreStatic(SqlPlanos(codigo));
        int k = 0;
        while (!rs.Eof() && k < S_) {
            ++k;
            ColocaPie(k);
            MuestraPlano(k, mdlValores::Nz(rs.Valor("DESCPLANO")), mdlValores::Nz(rs.Valor("PLANOPATH")));
            QApplication::processEvents();
            rs.MoveNext();
        }
        // a notebook may hold more plans than this screen has slots: count them all, so that
        // a new plan still takes the next number
        int total = k;
        while (!rs.Eof()) {
            ++total;
            rs.MoveNext();
        }
        rs.Close();
        N_ = total;
    } catch (const ErrorBD& e) {
        // no slot shows a plan that was not read, nor offers it to be edited
        LimpiaPlanos();
        N_ = 0;
        ui::MsgBox(aviso.isEmpty() ? e.descripcion : aviso + '\r' + e.descripcion, ui::vbExclamation);
    }
}

void frmPlanos::MuestraPlano(int k, const QString& descripcion, const QString& ruta)
{
    if (k < 1 || k > S_) return;
    const QPixmap antes = imgControl->pixmap();
    const bool existe = !ruta.isEmpty() && QFileInfo(ruta).isFile();
    const bool legible = existe && !mdlFunciones::LeeImagen(ruta).isNull();
    if (!existe || legible) {
        mdlFunciones::CargaImagenAjustada(ruta, imgPlano[k], imgControl, lblFondo[k], ui::Px(kImagen),
                                          ui::Px(kImagen));
        // fitted where the frame is; the thumbnail lies inside the frame, within its border
        imgPlano[k]->move(imgPlano[k]->pos() - lblFondo[k]->pos() + QPoint(ui::Px(30), ui::Px(30)));
        naturales_[k] = imgControl->pixmap();
    } else {
        // a file that is not a picture: the thumbnail keeps what it had
        imgControl->setPixmap(antes);
        naturales_[k] = QPixmap();
    }
    if (ruta.isEmpty())
        avisos_[k] = QStringLiteral("Este plano no tiene fichero de imagen.");
    else if (!existe)
        avisos_[k] = QStringLiteral("No se encuentra el fichero de imagen del plano:\n") + ruta;
    else if (!legible)
        avisos_[k] = QStringLiteral("El fichero del plano no se puede leer como imagen:\n") + ruta;
    else
        avisos_[k].clear();
    lblPiePlano[k]->setText(descripcion);
    rutas_[k] = ruta;
    lblFondo[k]->setToolTip(ruta);
}

void frmPlanos::ColocaPie(int k)
{
    if (k < 1 || k > S_) return;
    lblPiePlano[k]->show();
}

void frmPlanos::SeleccionaPlano(int n)
{
    if (seleccionado_ >= 1 && seleccionado_ <= S_) PonColores(lblPiePlano[seleccionado_], fondoPie_, textoPie_);
    if (n >= 1 && n <= S_) PonColores(lblPiePlano[n], kFondoSel, kTextoSel);
    seleccionado_ = n;
}

void frmPlanos::LimpiaPlanos()
{
    for (int k = 1; k <= S_; ++k) {
        imgPlano[k]->clear();
        imgPlano[k]->hide();
        lblPiePlano[k]->clear();
        PonColores(lblPiePlano[k], fondoPie_, textoPie_);
        lblFondo[k]->setToolTip(QString());
        naturales_[k] = QPixmap();
        avisos_[k].clear();
    }
}

void frmPlanos::Hueco_Click(int k)
{
    if (k >= 1 && k <= std::min(N_, S_)) SeleccionaPlano(k);
}

void frmPlanos::Hueco_DblClick(int k)
{
    if (k < 1 || k > std::min(N_, S_)) return;
    ActivaMenus(false);
    AbreVisor(k);
}

void frmPlanos::Toolbar1_ButtonClick(const QString& clave)
{
    CierraVisorSiAbierto();
    if (clave == QLatin1String("Nuevo")) mnuNuevo_Click();
    else if (clave == QLatin1String("Eliminar")) mnuDelPlano_Click();
    else if (clave == QLatin1String("Editar")) mnuEditar_Click();
    else if (clave == QLatin1String("Salir")) mnuSalir_Click();
}

void frmPlanos::mnuNuevo_Click()
{
    if (N_ >= S_) return;
    if (!PasaClave() || !DejaFichaSinGuardar()) return;
    CierraVisorSiAbierto();
    AbreFichaPlano(QStringLiteral("Nuevo plano"), NumeroLibre(lblNombre->text()), QStringLiteral("Sin nombre"),
                   QString());
}

// The edit password of the data database, asked before a plan is added, changed or removed.
bool frmPlanos::PasaClave()
{
    return mdlFunciones::CompruebaClave(mdlVariables::gClave, QStringLiteral("ClaveBD"), mdlVariables::gClaveDada);
}

// The number a new plan of the notebook takes: the one after its plans, and after the highest
// number stored, so that it is nobody's.
int frmPlanos::NumeroLibre(const QString& codigo)
{
    int n = 0;
    SinErrorBD([&] {
        Recordset rs = BD->AbreStatic("SELECT NORDEN FROM D_PLANOS WHERE CODIGO = " + Sql(codigo) +
                                      " ORDER BY NORDEN DESC ");
        if (rs.Eof()) return;
        n = std::max(int(mdlValores::CLng(rs.Valor("NORDEN"))), int(rs.RecordCount()));
    });
    return n + 1;
}

bool frmPlanos::FichaAbierta() const { return pilaLista->currentWidget() == fraFondoNueva; }

void frmPlanos::mnuEditar_Click()
{
    if (N_ == 0) {
        ui::MsgBox(QStringLiteral("No hay ningún plano para este Cuaderno de Explotación"), ui::vbOKOnly);
        return;
    }
    if (seleccionado_ < 1 || seleccionado_ > S_) return;
    if (!PasaClave() || !DejaFichaSinGuardar()) return;
    CierraVisorSiAbierto();
    AbreFichaPlano(QStringLiteral("Editar plano"), seleccionado_, lblPiePlano[seleccionado_]->text(),
                   rutas_[seleccionado_]);
}

void frmPlanos::mnuDelPlano_Click()
{
    if (N_ == 0 || seleccionado_ < 1) return;
    const int d = seleccionado_;
    // the plan open in the panel keeps what is being typed into it
    if (FichaAbierta() && fichaNumero_ == d && fichaCodigo_ == lblNombre->text()) {
        ui::MsgBox(QStringLiteral("El plano Nº %1 está abierto para editarlo: acepte o cancele la edición antes de "
                                  "eliminarlo.")
                       .arg(d),
                   ui::vbExclamation);
        return;
    }
    if (!PasaClave()) return;
    if (ui::MsgBox(QStringLiteral("¿Quitar el plano seleccionado para este Cuaderno de Explotación?"),
                   ui::vbQuestion | ui::vbYesNo) != ui::vbYes)
        return;
    if (!EliminaPlano(d)) return;
    // the panel open on a plan of this notebook follows the renumbering
    if (FichaAbierta() && fichaCodigo_ == lblNombre->text()) {
        if (fichaNumero_ > d) --fichaNumero_;
        lblNumPlano->setText(QString::number(fichaNumero_ > 0 ? fichaNumero_ : NumeroLibre(fichaCodigo_)));
    }
    CargaCuaderno(lblNombre->text());
    if (N_ > 0 && d > 2) SeleccionaPlano(d - 1);
}

void frmPlanos::mnuSalir_Click() { reject(); }

// Leaving the window with the plan panel open after its "Aceptar" did not save it (the user was
// told why): the user is asked first, "No" keeping the panel with what was typed. Nothing is
// written.
bool frmPlanos::DejaSinGuardar()
{
    if (!fichaRechazada_ || !FichaAbierta()) return true;
    if (!ui::SalirSinGuardar(QStringLiteral("No se ha guardado el plano."))) return false;
    fichaRechazada_ = false;   // given up: asked once
    return true;
}

// Another plan about to take the panel whose "Aceptar" did not save what it shows (the user was
// told why): the user is asked first, "No" keeping the panel with what was typed.
bool frmPlanos::DejaFichaSinGuardar()
{
    if (!fichaRechazada_ || !FichaAbierta()) return true;
    return ui::MsgBox(QStringLiteral("No se ha guardado el plano.\r\r¿Dejarlo sin guardar? Lo guardado queda como "
                                     "estaba."),
                      ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2)
           == ui::vbYes;
}

void frmPlanos::reject()
{
    if (!DejaSinGuardar()) return;
    QDialog::reject();
}

void frmPlanos::closeEvent(QCloseEvent* e)
{
    if (!DejaSinGuardar()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void frmPlanos::AbreFichaPlano(const QString& titulo, int numero, const QString& descripcion, const QString& ruta)
{
    lblTituloNueva->setText(titulo);
    lblNumPlano->setText(QString::number(numero));
    // the panel acts on the notebook shown now and, when editing, on that plan, whatever the
    // window shows or renumbers while it is open
    fichaCodigo_ = lblNombre->text();
    fichaNumero_ = titulo.startsWith(QLatin1String("Edita")) ? numero : 0;
    // the plan edited as the panel shows it: what its save compares with
    planoLeido_ = RegistroLeido(QStringLiteral("D_PLANOS"),
                                "CODIGO = " + Sql(fichaCodigo_) + " AND NORDEN = " + QString::number(fichaNumero_));
    if (fichaNumero_ > 0) SinErrorBD([&] { planoLeido_.Lee(*BD); });
    else planoLeido_.Olvida();
    txtDescPlano->setText(descripcion);
    lblPathPlano->PonRuta(ruta);
    fichaRechazada_ = false;
    pilaLista->setCurrentWidget(fraFondoNueva);
    txtDescPlano->setFocus();
}

void frmPlanos::cmdFichero_Click()
{
    const QString ruta = ui::DialogoAbrir(QStringLiteral("Abrir Imagen de Plano "), QString(),
                                          QStringLiteral("Imágenes (*.bmp *.dib *.jpg *.jpeg *.gif *.png *.pdf)"));
    if (ruta.isEmpty()) return;   // a cancelled choice keeps the path there was
    lblPathPlano->PonRuta(ruta);
}

void frmPlanos::cmdAceptarNew_Click()
{
    const QString ruta = lblPathPlano->Ruta();
    if (ruta.isEmpty()) {
        ui::MsgBox(QStringLiteral("No hay seleccionada una imagen para el plano"), ui::vbInformation);
        fichaRechazada_ = true;
        return;
    }
    ui::PunteroEspera espera;
    QApplication::processEvents();
    if (txtDescPlano->text().isEmpty()) txtDescPlano->setText(QStringLiteral("-"));
    const QString descripcion = txtDescPlano->text();
    const QString modo = lblTituloNueva->text().left(5);
    const QString codigo = fichaCodigo_;
    int numero = modo == QLatin1String("Nuevo") ? NumeroLibre(codigo) : fichaNumero_;
    const bool guardado = GuardaPlano(modo, codigo, numero, descripcion, ruta);
    // the notebook shown is read again: its slots show what is stored; a plan stored and not
    // read back is not reported as lost
    if (codigo == lblNombre->text()) {
        CargaCuaderno(codigo, guardado ? QStringLiteral("El plano se ha guardado, pero no se han podido volver a leer "
                                                        "los planos del cuaderno.")
                                       : QString());
        if (numero <= std::min(N_, S_)) SeleccionaPlano(numero);
    }
    QApplication::processEvents();
    if (guardado) pilaLista->setCurrentWidget(lvwLista);   // otherwise the panel keeps what was typed
    fichaRechazada_ = !guardado;
}

void frmPlanos::cmdCancelarNew_Click() { pilaLista->setCurrentWidget(lvwLista); }

// Another user's deletion of a plan before the one edited numbers it one less: the plan the panel
// shows is still its file row, now at another number. The panel, and what its save compares with,
// follow it there; nothing is done when the row is gone or the plan kept its number.
void frmPlanos::SigueAlPlanoRenumerado(const QString& codigo, int& numero)
{
    if (!planoLeido_.Leido() || !planoLeido_.Existe() || planoLeido_.Fila() <= 0) return;
    Recordset rs = BD->AbreStatic("SELECT NORDEN FROM D_PLANOS WHERE rowid = " + QString::number(planoLeido_.Fila()) +
                                  " AND CODIGO = " + Sql(codigo));
    if (rs.Eof()) return;
    const int ahora = rs["NORDEN"].toInt();
    if (ahora == numero || ahora <= 0) return;
    const RegistroLeido::Valores leidos{{QStringLiteral("DESCPLANO"), planoLeido_.Valor(QStringLiteral("DESCPLANO"))},
                                        {QStringLiteral("PLANOPATH"), planoLeido_.Valor(QStringLiteral("PLANOPATH"))}};
    const long long fila = planoLeido_.Fila();
    numero = ahora;
    fichaNumero_ = ahora;
    lblNumPlano->setText(QString::number(ahora));
    planoLeido_ = RegistroLeido(QStringLiteral("D_PLANOS"),
                                "CODIGO = " + Sql(codigo) + " AND NORDEN = " + QString::number(ahora));
    planoLeido_.Toma(leidos, true, fila);
}

bool frmPlanos::GuardaPlano(const QString& modo, const QString& codigo, int& numero, const QString& descripcion,
                            const QString& ruta)
{
    for (;;) {
        try {
            if (modo == QLatin1String("Edita")) {
                // the plan as the panel showed it, only while another user has neither deleted it nor
                // changed what the panel changes; it is never made again
                SigueAlPlanoRenumerado(codigo, numero);
                const QString donde = "CODIGO = " + Sql(codigo) + " AND NORDEN = " + QString::number(numero);
                if (!planoLeido_.Leido() || planoLeido_.Donde() != donde) {
                    planoLeido_ = RegistroLeido(QStringLiteral("D_PLANOS"), donde);
                    planoLeido_.Lee(*BD);
                }
                if (!planoLeido_.Existe()) throw bd::ErrorMotor(NumErrorBD::RegistroEliminado);
                const RegistroLeido::Valores valores{{QStringLiteral("DESCPLANO"), descripcion},
                                                     {QStringLiteral("PLANOPATH"), ruta}};
                try {
                    planoLeido_.Guarda(*BD, valores);
                } catch (const ErrorBD& e) {
                    // another user changed the plan: what the user did not change shows the plan as
                    // stored now, what was typed stays, and the next save compares with the plan as
                    // stored now
                    if (e.numero == NumErrorBD::DatosCambiados)
                        for (const auto& [campo, valor] : planoLeido_.ReleeTrasRechazo(*BD, valores)) {
                            if (campo == QLatin1String("DESCPLANO")) txtDescPlano->setText(valor.toString());
                            else lblPathPlano->PonRuta(valor.toString());
                        }
                    throw;
                }
                return true;
            }
            Recordset rs = BD->AbreDynamic("SELECT * FROM D_PLANOS WHERE CODIGO = " + Sql(codigo) + " AND NORDEN = 0 ");
            rs.AddNew();
            rs["CODIGO"] = codigo;
            rs["NORDEN"] = numero;
            rs["DESCPLANO"] = descripcion;
            rs["PLANOPATH"] = ruta;
            rs.Update();
            rs.Close();
            return true;
        } catch (const ErrorBD& e) {
            const QString aviso = QStringLiteral("No se ha guardado el plano.");
            if (RegistroLeido::EsRechazo(e)) {
                ui::MsgBox(aviso + '\r' + e.descripcion, ui::vbOKOnly);
                return false;
            }
            // a full disk, a file in use: said as every window says it, and tried again when the user asks
            if (!ui::AvisaFalloEscritura(aviso, e)) return false;
        }
    }
}

// Deletes the plan of slot d, one row whatever numbers the file holds, and numbers the rest
// 1, 2, 3 ... in their order. False when it could not be done (the user was told).
bool frmPlanos::EliminaPlano(int d)
{
    const QString codigo = lblNombre->text();
    // the deletion and the renumbering go together: a failure leaves the plans as they were, and says why
    return ui::EscribeConAviso(QStringLiteral("No se ha eliminado el plano."), [&] {
        TransaccionBD t(*BD);
        Recordset rs = BD->AbreDynamic(SqlPlanos(codigo));
        int n = 0, posicion = 0;
        while (!rs.Eof()) {
            if (++posicion == d) {
                rs.Delete();
            } else {
                rs.Edit();
                rs["NORDEN"] = ++n;
                rs.Update();
            }
            rs.MoveNext();
        }
        rs.Close();
        t.Confirma();
    });
}

bool frmPlanos::eventFilter(QObject* o, QEvent* e)
{
    const bool clic = e->type() == QEvent::MouseButtonPress;
    const bool doble = e->type() == QEvent::MouseButtonDblClick;
    if (clic || doble) {
        if (o == pctFoto && doble) {
            cmdCerrarVista_Click();
            return true;
        }
        for (int k = 1; k < int(lblFondo.size()); ++k) {
            if (o == lblFondo[k] || o == imgPlano[k] || o == lblPiePlano[k]) {
                if (doble && o != lblPiePlano[k]) Hueco_DblClick(k);
                else Hueco_Click(k);
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmPlanos::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (construida_ && !isMinimized()) ColocaVisor();
}
