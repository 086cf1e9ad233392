#include "registers/frmPlanos.h"

#include <QAction>
#include <QApplication>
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
#include <QScrollBar>
#include <QToolBar>
#include <QTreeWidget>

#include "core/ui/AvisoEscritura.h"
#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/mdlCampania.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/ui/Controles.h"
#include "core/ui/Desborde.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "lists/ControlLista.h"
#include "lists/mdlLeeCombos.h"

namespace {
// Grid measures, in twips.
constexpr int kLado = 2230;        // a slot is square
constexpr int kImagen = 2170;      // the box a thumbnail is fitted into
constexpr int kHuecoH = 30;        // gap between columns
constexpr int kHuecoV = 300;       // gap between rows (the caption sits in it)
constexpr int kIzqRejilla = 5100;
constexpr int kArribaRef = 480;
constexpr int kBarra = 240;        // scroll bars and the viewer's close button
constexpr int kMenus = 315;        // the menu bar above the window's area

const QColor kFondoSel(0, 128, 0);
const QColor kTextoSel(255, 255, 0);

QString Sql(const QString& codigo) { return mdlSQL::Texto(codigo); }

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
    using ui::Crea;
    setObjectName("frmPlanos");
    setWindowTitle(QStringLiteral("Ulvera: Gestión de planos por Cuaderno de Explotación"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);

    barraMenus = new QMenuBar(this);
    barraMenus->setObjectName("barraMenus");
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

    Toolbar1 = new QToolBar(this);

    ui::DesbordeEnMenu(Toolbar1);   // what does not fit is in the menu of "››"
    Toolbar1->setObjectName("Toolbar1");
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

    lblAnios = ui::Etiqueta(this, "lblAnios", QStringLiteral("Explotaciones año:"), 135, 495 + kMenus, 1800, 225);
    ui::AjustaAncho(lblAnios);
    cmbAnios = Crea<QComboBox>(this, "cmbAnios", 135, 735 + kMenus, 1800, 315);
    cmbAnios->setEditable(false);
    lvwLista = Crea<QTreeWidget>(this, "lvwLista", 120, 1080 + kMenus, 4800, 4000);
    lvwLista->setColumnCount(2);
    lvwLista->setHeaderLabels({QStringLiteral("Cuaderno Explotación"), QStringLiteral("Explotación")});
    lvwLista->setRootIsDecorated(false);
    lvwLista->header()->resizeSection(0, ui::Px(4800 / 3));
    lvwLista->header()->resizeSection(1, ui::Px(4800 / 2 - 60));
    lblNExplot = ui::Etiqueta(this, "lblNExplot", QString(), kIzqRejilla, 495 + kMenus, 6750, 255);
    QFont negrita = lblNExplot->font();
    negrita.setBold(true);
    lblNExplot->setFont(negrita);
    lblNombre = ui::Etiqueta(this, "lblNombre", QString(), kIzqRejilla, 495 + kMenus, 2000, 315);
    lblNombre->hide();
    imgControl = new QLabel(this);
    imgControl->setObjectName("imgControl");
    imgControl->hide();

    // the new/edit panel, an overlay on the notebook list
    fraFondoNueva = Crea<QFrame>(this, "fraFondoNueva", 120, 1080 + kMenus, 4800, 3300);
    fraFondoNueva->setAutoFillBackground(true);
    {
        QPalette p = fraFondoNueva->palette();
        p.setColor(QPalette::Window, QColor(0, 0, 128));
        p.setColor(QPalette::WindowText, QColor(255, 255, 255));
        fraFondoNueva->setPalette(p);
    }
    lblTituloNueva = ui::Etiqueta(fraFondoNueva, "lblTituloNueva", QString(), 120, 60, 4200, 285);
    lblTituloNueva->setFont(negrita);
    cmdCerrarNew = ui::Boton(fraFondoNueva, "cmdCerrarNew", QStringLiteral("X"), 4500, 45, 240, 240);
    ui::Etiqueta(fraFondoNueva, "lblNumTit", QStringLiteral("Plano Nº:"), 120, 480, 1500, 225);
    lblNumPlano = ui::Etiqueta(fraFondoNueva, "lblNumPlano", QString(), 120, 720, 900, 285);
    lblNumPlano->setAutoFillBackground(true);
    PonColores(lblNumPlano, QColor(255, 255, 255), QColor(0, 0, 0));
    ui::Etiqueta(fraFondoNueva, "lblDescTit", QStringLiteral("Descripción del plano:"), 120, 1110, 3000, 225);
    txtDescPlano = Crea<QLineEdit>(fraFondoNueva, "txtDescPlano", 120, 1350, 4500, 315);
    ui::LimitaTecleo(txtDescPlano, 50);
    ui::Etiqueta(fraFondoNueva, "lblPathTit", QStringLiteral("Localización fichero de imagen para el plano:"), 120,
                 1740, 4500, 225);
    lblPathPlano = ui::Etiqueta(fraFondoNueva, "lblPathPlano", QString(), 120, 1980, 4140, 315);
    lblPathPlano->setAutoFillBackground(true);
    PonColores(lblPathPlano, QColor(255, 255, 255), QColor(0, 0, 0));
    cmdFichero = ui::Boton(fraFondoNueva, "cmdFichero", QStringLiteral("..."), 4320, 1980, 315, 315);
    cmdAceptarNew = ui::Boton(fraFondoNueva, "cmdAceptarNew", QStringLiteral("Aceptar"), 1800, 2640, 1300, 420);
    cmdCancelarNew = ui::Boton(fraFondoNueva, "cmdCancelarNew", QStringLiteral("Cancelar"), 3300, 2640, 1300, 420);
    for (QLabel* l : fraFondoNueva->findChildren<QLabel*>())
        if (l != lblNumPlano && l != lblPathPlano) PonColores(l, QColor(0, 0, 128), QColor(255, 255, 255));
    fraFondoNueva->hide();

    // the viewer, an overlay on the whole window area
    FraBaseVisor = Crea<QFrame>(this, "FraBaseVisor", 0, kMenus, 6000, 4000);
    FraBaseVisor->setAutoFillBackground(true);
    {
        QPalette p = FraBaseVisor->palette();
        p.setColor(QPalette::Window, QColor(255, 128, 128));
        FraBaseVisor->setPalette(p);
    }
    lblMarco = Crea<QLabel>(FraBaseVisor, "lblMarco", 0, 0, 6000, 4000);
    lblMarco->setFrameShape(QFrame::Box);
    pctFoto = Crea<QLabel>(FraBaseVisor, "pctFoto", 30, 30, 1000, 1000);
    pctFoto->installEventFilter(this);
    lblAvisoVisor = Crea<QLabel>(FraBaseVisor, "lblAvisoVisor", 300, 300, 5000, 900);
    lblAvisoVisor->setWordWrap(true);
    lblAvisoVisor->setFont(negrita);
    lblAvisoVisor->hide();
    hsc = Crea<QScrollBar>(FraBaseVisor, "hsc", 0, 3760, 5760, kBarra, Qt::Horizontal);
    vsc = Crea<QScrollBar>(FraBaseVisor, "vsc", 5760, kBarra, kBarra, 3520, Qt::Vertical);
    for (QScrollBar* b : {hsc, vsc}) {
        b->setMinimum(30);
        b->setSingleStep(15);
        connect(b, &QScrollBar::valueChanged, this, [this] { MuevePlanoVisor(); });
    }
    cmdCerrarVista = ui::Boton(FraBaseVisor, "cmdCerrarVista", QStringLiteral("X"), 5760, 0, kBarra, kBarra);
    cmdCerrarVista->setToolTip(QStringLiteral("Cerrar"));
    fraTapon = Crea<QFrame>(FraBaseVisor, "fraTapon", 5760, 3760, kBarra, kBarra);
    FraBaseVisor->hide();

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
}

QString frmPlanos::CuadernoActual() const { return lblNombre->text(); }
bool frmPlanos::VisorAbierto() const { return !FraBaseVisor->isHidden(); }

void frmPlanos::Mostrar(const QString& FincaSel, int AnioC)
{
    fincaSel_ = FincaSel;
    anioC_ = AnioC;
    // opens maximised: the grid is sized from the screen's width
    if (QScreen* s = QGuiApplication::primaryScreen()) resize(s->availableGeometry().size());
    setWindowState(windowState() | Qt::WindowMaximized);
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
    ColocaVisor(0, 0, width() * ui::kTwipsPorPixel - 90, height() * ui::kTwipsPorPixel - 675);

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

int frmPlanos::IzqHueco(int k) const { return kIzqRejilla + (kLado + kHuecoH) * ((k - 1) % C_); }
int frmPlanos::ArribaHueco(int k) const
{
    return kMenus + kArribaRef + 315 + 30 + (kLado + kHuecoV) * ((k - 1) / C_);
}

void frmPlanos::ColocaControles()
{
    ui::PonGeometria(lblNExplot, kIzqRejilla, 495 + kMenus, (C_ - 1) * kHuecoH + C_ * kLado, 255);
    barraMenus->setGeometry(0, 0, width(), ui::Px(kMenus));
    Toolbar1->setGeometry(0, ui::Px(kMenus), width(), ui::Px(420));
    lblFondo.assign(S_ + 1, nullptr);
    imgPlano.assign(S_ + 1, nullptr);
    lblPiePlano.assign(S_ + 1, nullptr);
    for (int k = 1; k <= S_; ++k) {
        auto* img = new QLabel(this);
        img->setObjectName(QString("imgPlano_%1").arg(k));
        img->setScaledContents(true);
        img->installEventFilter(this);
        img->hide();
        imgPlano[k] = img;
        auto* pie = new QLabel(this);
        pie->setObjectName(QString("lblPiePlano_%1").arg(k));
        pie->setAlignment(Qt::AlignCenter);
        pie->setAutoFillBackground(true);
        pie->installEventFilter(this);
        pie->hide();
        lblPiePlano[k] = pie;
    }
}

void frmPlanos::CreaRejilla()
{
    for (int k = 1; k <= S_; ++k) {
        auto* f = ui::Crea<QLabel>(this, QString("lblFondo_%1").arg(k), IzqHueco(k), ArribaHueco(k), kLado, kLado);
        f->setFrameShape(QFrame::Box);
        f->installEventFilter(this);
        f->show();
        f->lower();
        lblFondo[k] = f;
    }
    // the list reaches down to the bottom of the last row of slots
    const int abajo = ArribaHueco(S_) + kLado;
    const QRect g = lvwLista->geometry();
    lvwLista->setGeometry(g.x(), g.y(), g.width(), ui::Px(abajo) - g.y());
    fraFondoNueva->raise();
    FraBaseVisor->raise();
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

void frmPlanos::CargaCuaderno(const QString& codigo)
{
    LimpiaPlanos();
    lblNombre->setText(codigo);
    QString explotacion;
    for (int k = 0; k < lvwLista->topLevelItemCount(); ++k)
        if (lvwLista->topLevelItem(k)->data(0, Qt::UserRole).toString() == codigo)
            explotacion = lvwLista->topLevelItem(k)->text(1);
    lblNExplot->setText(codigo + " - " + explotacion);
    QApplication::processEvents();
    LeePlanos(codigo);
    seleccionado_ = 0;
    if (N_ > 0) SeleccionaPlano(1);
}

void frmPlanos::LeePlanos(const QString& codigo)
{
    try {
        Recordset rs = BD->AbreStatic("SELECT * FROM D_PLANOS WHERE CODIGO = " + Sql(codigo) + " ORDER BY NORDEN ASC ");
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
        ui::MsgBox(e.descripcion, ui::vbExclamation);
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
        imgPlano[k]->move(imgPlano[k]->x() + ui::Px(30), imgPlano[k]->y() + ui::Px(30));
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
    const QRect f = lblFondo[k]->geometry();
    lblPiePlano[k]->setGeometry(f.x(), f.y() + f.height(), f.width(), ui::Px(kHuecoV));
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
        imgPlano[k]->resize(ui::Px(kLado), ui::Px(kLado));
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
    CierraVisorSiAbierto();
    AbreFichaPlano(QStringLiteral("Nuevo plano"), N_ + 1, QStringLiteral("Sin nombre"), QString());
}

void frmPlanos::mnuEditar_Click()
{
    if (N_ == 0) {
        ui::MsgBox(QStringLiteral("No hay ningún plano para este Cuaderno de Explotación"), ui::vbOKOnly);
        return;
    }
    if (seleccionado_ < 1 || seleccionado_ > S_) return;
    CierraVisorSiAbierto();
    AbreFichaPlano(QStringLiteral("Editar plano"), seleccionado_, lblPiePlano[seleccionado_]->text(),
                   rutas_[seleccionado_]);
}

void frmPlanos::mnuDelPlano_Click()
{
    if (N_ == 0 || seleccionado_ < 1) return;
    if (ui::MsgBox(QStringLiteral("¿Quitar el plano seleccionado para este Cuaderno de Explotación?"),
                   ui::vbQuestion | ui::vbYesNo) != ui::vbYes)
        return;
    const int d = seleccionado_;
    EliminaPlano(d);
    CargaCuaderno(lblNombre->text());
    if (N_ > 0 && d > 2) SeleccionaPlano(d - 1);
}

void frmPlanos::mnuSalir_Click() { reject(); }

void frmPlanos::AbreFichaPlano(const QString& titulo, int numero, const QString& descripcion, const QString& ruta)
{
    lblTituloNueva->setText(titulo);
    lblNumPlano->setText(QString::number(numero));
    txtDescPlano->setText(descripcion);
    lblPathPlano->setText(ruta);
    lblPathPlano->setToolTip(ruta);
    fraFondoNueva->show();
    fraFondoNueva->raise();
    txtDescPlano->setFocus();
}

void frmPlanos::cmdFichero_Click()
{
    const QString ruta = ui::DialogoAbrir(QStringLiteral("Abrir Imagen de Plano "), QString(),
                                          QStringLiteral("Imágenes (*.bmp *.dib *.jpg *.jpeg *.gif *.png *.pdf)"));
    if (ruta.isEmpty()) return;   // a cancelled choice keeps the path there was
    lblPathPlano->setText(ruta);
    lblPathPlano->setToolTip(ruta);
}

void frmPlanos::cmdAceptarNew_Click()
{
    const QString ruta = lblPathPlano->text();
    if (ruta.isEmpty()) {
        ui::MsgBox(QStringLiteral("No hay seleccionada una imagen para el plano"), ui::vbInformation);
        return;
    }
    ui::PunteroEspera espera;
    QApplication::processEvents();
    if (txtDescPlano->text().isEmpty()) txtDescPlano->setText(QStringLiteral("-"));
    const QString descripcion = txtDescPlano->text();
    const QString modo = lblTituloNueva->text().left(5);
    const int numero = lblNumPlano->text().toInt();
    GuardaPlano(modo, lblNombre->text(), numero, descripcion, ruta);
    if (modo == QLatin1String("Nuevo")) {
        ColocaPie(numero);
        ++N_;
    }
    MuestraPlano(numero, descripcion, ruta);
    SeleccionaPlano(numero);
    QApplication::processEvents();
    fraFondoNueva->hide();
}

void frmPlanos::cmdCancelarNew_Click() { fraFondoNueva->hide(); }

void frmPlanos::GuardaPlano(const QString& modo, const QString& codigo, int numero, const QString& descripcion,
                            const QString& ruta)
{
    try {
        Recordset rs;
        if (modo == QLatin1String("Edita")) {
            rs = BD->AbreDynamic("SELECT * FROM D_PLANOS WHERE CODIGO = " + Sql(codigo) +
                                 " AND NORDEN = " + QString::number(numero) + " ");
            if (rs.Eof()) throw ErrorBD(3021, QString());
            rs.Edit();
        } else {
            rs = BD->AbreDynamic("SELECT * FROM D_PLANOS WHERE CODIGO = " + Sql(codigo) + " AND NORDEN = 0 ");
            rs.AddNew();
            rs["CODIGO"] = codigo;
        }
        rs["NORDEN"] = numero;
        rs["DESCPLANO"] = descripcion;
        rs["PLANOPATH"] = ruta;
        rs.Update();
        rs.Close();
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbOKOnly);
    }
}

void frmPlanos::EliminaPlano(int d)
{
    const QString codigo = lblNombre->text();
    // the deletion and the renumbering go together: a failure leaves the plans as they were, and says why
    ui::EscribeConAviso(QStringLiteral("No se ha eliminado el plano."), [&] {
        TransaccionBD t(*BD);
        BD->Ejecutar("DELETE * FROM D_PLANOS WHERE CODIGO = " + Sql(codigo) + " AND NORDEN = " +
                     QString::number(d) + " ");
        Recordset rs = BD->AbreDynamic("SELECT * FROM D_PLANOS WHERE CODIGO = " + Sql(codigo) +
                                       " ORDER BY NORDEN ASC ");
        int n = 0;
        while (!rs.Eof()) {
            rs.Edit();
            rs["NORDEN"] = ++n;
            rs.Update();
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
    if (barraMenus) barraMenus->setGeometry(0, 0, width(), ui::Px(kMenus));
    if (Toolbar1) Toolbar1->setGeometry(0, ui::Px(kMenus), width(), ui::Px(420));
    if (construida_ && width() * ui::kTwipsPorPixel >= 1000 && !isMinimized())
        ColocaVisor(0, 0, width() * ui::kTwipsPorPixel - 90, height() * ui::kTwipsPorPixel - 675);
}
