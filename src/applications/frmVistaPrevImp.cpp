#include "frmVistaPrevImp.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "applications/mdlImprimir.h"
#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/mdlConfig.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/ui/Controles.h"
#include "core/ui/Desborde.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"

using ui::Px;

namespace {

// Size of the page box and place on it of the free-text box (twips).
constexpr int kAnchoPagina = 11715;
constexpr int kAltoPagina = 16000;
constexpr int kIzqTextoOpcional = 2370;
constexpr int kArribaTextoOpcional = 660;

// The program's own logo of integrated production, used when no picture file is chosen.
QPixmap LogoProduccionIntegrada()
{
    QPixmap p(300, 200);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor verde(46, 125, 50);
    g.setPen(QPen(verde, 8));
    g.setBrush(Qt::NoBrush);
    g.drawRoundedRect(QRectF(6, 6, 288, 188), 26, 26);
    // two leaves on a stem
    g.setPen(QPen(verde, 6, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(70, 150), QPointF(70, 60));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(67, 160, 71));
    g.save();
    g.translate(50, 80);
    g.rotate(-35);
    g.drawEllipse(QRectF(-26, -11, 52, 22));
    g.restore();
    g.save();
    g.translate(92, 70);
    g.rotate(30);
    g.drawEllipse(QRectF(-26, -11, 52, 22));
    g.restore();
    g.setPen(verde);
    QFont letras(Superficie::FamiliaInstalada(QStringLiteral("Arial")));
    letras.setBold(true);
    letras.setPixelSize(96);
    g.setFont(letras);
    g.drawText(QRectF(120, 20, 160, 120), Qt::AlignCenter, QStringLiteral("PI"));
    letras.setPixelSize(22);
    g.setFont(letras);
    g.drawText(QRectF(10, 140, 280, 50), Qt::AlignCenter, QStringLiteral("PRODUCCIÓN INTEGRADA"));
    return p;
}

// Millimetres of the sheet's width, portrait, of the current printer (A4 without printers).
double AnchoPapelMM()
{
    if (Impresoras::Lista().isEmpty()) return 210.0;
    const SuperficieImpresora& p = Impresoras::Printer();
    const double ancho = std::min(p.Width(), p.Height()) * 25.4 / 1440.0;
    return ancho > 0 ? ancho : 210.0;
}

}  // namespace

frmVistaPrevImp::frmVistaPrevImp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVistaPrevImp"));
    setWindowTitle(QStringLiteral(" Vista previa"));
    CreaControles();
    CreaPanelBusqueda();
    DisponeVentana();
    ui::AbreMaximizada(this);
    // neither a default nor a cancel button: the window closes through "Salir"
    ui::TeclasDeVentana(this, nullptr, nullptr);
}

frmVistaPrevImp::~frmVistaPrevImp() = default;

void frmVistaPrevImp::CreaControles()
{
    using ui::Nombrado;
    auto* capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);
    barraMenu = Nombrado<QMenuBar>(QStringLiteral("barraMenu"));
    capas->setMenuBar(barraMenu);
    area = Nombrado<QWidget>(QStringLiteral("area"));

    mnuArchivo = barraMenu->addMenu(QStringLiteral("&Archivo"));
    mnuArchivo->setObjectName(QStringLiteral("mnuArchivo"));
    mnuImprimir = mnuArchivo->addAction(QStringLiteral("&Imprimir..."));
    mnuImprimir->setObjectName(QStringLiteral("mnuImprimir"));
    mnuArchivo->addSeparator();
    mnuSalir = mnuArchivo->addAction(QStringLiteral("&Salir"));
    mnuSalir->setObjectName(QStringLiteral("mnuSalir"));
    mnuLogo = barraMenu->addMenu(QStringLiteral("&Logotipo"));
    mnuLogo->setObjectName(QStringLiteral("mnuLogo"));
    mnuDefLogoPI = mnuLogo->addAction(QStringLiteral("Logotipo Producción Integrada"));
    mnuDefLogoPI->setObjectName(QStringLiteral("mnuDefLogoPI"));
    mnuLogoPI = mnuLogo->addAction(QStringLiteral("Selección otro Logotipo"));
    mnuLogoPI->setObjectName(QStringLiteral("mnuLogoPI"));
    mnuSinLogo = mnuLogo->addAction(QStringLiteral("Sin Logotipo"));
    mnuSinLogo->setObjectName(QStringLiteral("mnuSinLogo"));
    mnuOrdenBl = barraMenu->addMenu(QStringLiteral("Orden en blanco"));
    mnuOrdenBl->setObjectName(QStringLiteral("mnuOrdenBl"));
    for (int i = 1; i <= 6; ++i) {
        mnuNumProd[i] = mnuOrdenBl->addAction(QString::number(i) +
                                              (i == 1 ? QStringLiteral(" producto") : QStringLiteral(" productos")));
        mnuNumProd[i]->setObjectName(QStringLiteral("mnuNumProd_%1").arg(i));
        connect(mnuNumProd[i], &QAction::triggered, this, [this, i] { mnuNumProd_Click(i); });
    }
    connect(mnuImprimir, &QAction::triggered, this, [this] { mnuImprimir_Click(); });
    connect(mnuSalir, &QAction::triggered, this, [this] { mnuSalir_Click(); });
    connect(mnuDefLogoPI, &QAction::triggered, this, [this] { mnuDefLogoPI_Click(); });
    connect(mnuLogoPI, &QAction::triggered, this, [this] { mnuLogoPI_Click(); });
    connect(mnuSinLogo, &QAction::triggered, this, [this] { mnuSinLogo_Click(); });

    Toolbar1 = Nombrado<QToolBar>(QStringLiteral("Toolbar1"));
    capas->addWidget(Toolbar1);   // along the top, the whole window's width
    capas->addWidget(area, 1);
    ui::DesbordeEnMenu(Toolbar1);   // what does not fit is in the menu of "››"
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Toolbar1->setAutoFillBackground(true);
    tlbImprimir = Toolbar1->addAction(QStringLiteral("Imprimir"));
    tlbImprimir->setObjectName(QStringLiteral("Imprimir"));
    tlbImprimir->setToolTip(QStringLiteral("Imprimir cuaderno"));
    tlbSalir = Toolbar1->addAction(QStringLiteral("Salir"));
    tlbSalir->setObjectName(QStringLiteral("Salir"));
    tlbSalir->setToolTip(QStringLiteral("Salir"));
    Toolbar1->addSeparator();
    // the toolbar's print button starts the same print as the menu's
    connect(tlbImprimir, &QAction::triggered, this, [this] { mnuImprimir_Click(); });
    connect(tlbSalir, &QAction::triggered, this, [this] { mnuSalir_Click(); });

    fraBarraMenu = Nombrado<QWidget>(QStringLiteral("fraBarraMenu"));
    auto* barra = new QHBoxLayout(fraBarraMenu);
    barra->setContentsMargins(Px(120), 0, 0, 0);
    for (int i : {1, 3}) {
        optModo[i] = Nombrado<QRadioButton>(QStringLiteral("optModo_%1").arg(i),
                                            i == 1 ? QStringLiteral("Orden tratamiento")
                                                   : QStringLiteral("Tratamiento realizado"));
        barra->addWidget(optModo[i]);
    }
    optModo[1]->setChecked(true);
    for (int i : {1, 3})
        connect(optModo[i], &QRadioButton::toggled, this, [this, i](bool marcado) {
            if (marcado) optModo_Click(i);
        });
    accBarraMenu = Toolbar1->addWidget(fraBarraMenu);
    accBarraMenu->setVisible(false);

    // The page box is drawn at the paper's scale and is taller than a screen: it is seen through
    // a view as wide as the page, which the page scroller moves between the page's top and its
    // lower part.
    pctPrev = Nombrado<VistaPrevia>(QStringLiteral("pctPrev"));
    pctPrev->FijaFuente(QStringLiteral("Times New Roman"), 9.75);
    scrPagina = Nombrado<QScrollArea>(QStringLiteral("scrPagina"));
    scrPagina->setFrameShape(QFrame::NoFrame);
    scrPagina->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrPagina->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrPagina->setFocusPolicy(Qt::NoFocus);
    scrPagina->setWidget(pctPrev);
    // the view shows the page's two places only: the wheel and the keys do not scroll it
    scrPagina->installEventFilter(this);
    scrPagina->viewport()->installEventFilter(this);
    pctPrev->hide();

    UpDownH = Nombrado<QScrollBar>(QStringLiteral("UpDownH"), Qt::Vertical);
    UpDownH->setRange(0, 1);
    UpDownH->setPageStep(1);
    UpDownH->setInvertedAppearance(true);   // the handle at the top shows the top of the page
    UpDownH->setInvertedControls(true);
    UpDownH->setValue(1);
    UpDownH->setFixedSize(Px(240), Px(8205));
    UpDownH->hide();
    connect(UpDownH, &QScrollBar::valueChanged, this, [this] { UpDownH_Change(); });

    // The free text is typed on the page itself, over the place where the order's header prints
    // it: a box laid on the drawing, placed in the page's own measures.
    txtOpcional = ui::Crea<QLineEdit>(pctPrev, QStringLiteral("txtOpcional"), kIzqTextoOpcional, kArribaTextoOpcional,
                                      9150, 300);
    txtOpcional->setFrame(false);
    QPalette gris = txtOpcional->palette();
    gris.setColor(QPalette::Base, QColor(224, 224, 224));
    txtOpcional->setPalette(gris);
    txtOpcional->setAutoFillBackground(true);
    QFont f12(Superficie::FamiliaInstalada(QStringLiteral("Times New Roman")));
    f12.setPointSize(12);
    txtOpcional->setFont(f12);

    // holders of the logo; not part of what the window shows: the frame gives the box a logo is
    // fitted into, and the fitted logo's size is what the header scales onto the page
    auto* soporteLogo = Nombrado<QWidget>(QStringLiteral("soporteLogo"));
    soporteLogo->setParent(area);
    soporteLogo->hide();
    lblMarcoLogo = Nombrado<QLabel>(QStringLiteral("lblMarcoLogo"), soporteLogo);
    lblMarcoLogo->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblMarcoLogo->setFixedSize(Px(2805), Px(2025));
    imgLogoOrden = Nombrado<QLabel>(QStringLiteral("imgLogoOrden"), soporteLogo);
    imgLogoOrden->setScaledContents(true);
    imgControl = Nombrado<QLabel>(QStringLiteral("imgControl"), soporteLogo);
    imgControl->hide();

    // takes the focus from a clicked control: one pixel that no layout places
    cmdDummy = Nombrado<QPushButton>(QStringLiteral("cmdDummy"));
    cmdDummy->setParent(area);
    cmdDummy->setFixedSize(1, 1);
    cmdDummy->setFlat(true);
    cmdDummy->lower();

    cmdCerrarVP = Nombrado<QPushButton>(QStringLiteral("cmdCerrarVP"), QStringLiteral("cerrar"));
    cmdCerrarVP->setMinimumWidth(Px(1200));
    QPalette salmon = cmdCerrarVP->palette();
    salmon.setColor(QPalette::Button, QColor(255, 160, 122));
    cmdCerrarVP->setPalette(salmon);
    cmdCerrarVP->setAutoFillBackground(true);
    cmdCerrarVP->hide();
    connect(cmdCerrarVP, &QPushButton::clicked, this, [this] { cmdCerrarVP_Click(); });
    // a view that grows or shrinks keeps the lower part's bottom at its own bottom
    connect(scrPagina->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { UpDownH_Change(); });
}

// Under the toolbar, the page's view with its scroller at its right and, while one found order is
// previewed, the button that goes back to the list under it; under them the search panel of the
// many-orders use, which takes what the page's header leaves.
void frmVistaPrevImp::DisponeVentana()
{
    auto* capa = new QVBoxLayout(area);
    capa->setContentsMargins(Px(30), Px(30), Px(30), Px(30));
    capa->setSpacing(Px(60));
    auto* columna = new QVBoxLayout;
    columna->addWidget(scrPagina, 1);   // as tall as the page allows; what it leaves, under it
    columna->addWidget(cmdCerrarVP, 0, Qt::AlignRight);
    columna->addStretch();
    auto* hoja = new QHBoxLayout;
    hoja->setSpacing(Px(30));
    hoja->addLayout(columna);
    hoja->addWidget(UpDownH, 0, Qt::AlignTop);
    hoja->addStretch();
    capa->addLayout(hoja);
    capa->addWidget(fraMultiOrden, 1);
    AjustaVista();
}

// The view is as wide as the page and never taller than it: while the search panel shows, the
// page box is the order's header and the view shows it whole.
void frmVistaPrevImp::AjustaVista()
{
    scrPagina->setFixedWidth(pctPrev->width());
    scrPagina->setMinimumHeight(std::min(pctPrev->height(), Px(kAltoCabecera)));
    scrPagina->setMaximumHeight(pctPrev->height());
}

bool frmVistaPrevImp::eventFilter(QObject* o, QEvent* e)
{
    if (o == scrPagina || o == scrPagina->viewport()) {
        if (e->type() == QEvent::Wheel) return true;
        if (e->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(e)->key();
            if (tecla == Qt::Key_Up || tecla == Qt::Key_Down || tecla == Qt::Key_Left || tecla == Qt::Key_Right ||
                tecla == Qt::Key_PageUp || tecla == Qt::Key_PageDown)
                return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

bool frmVistaPrevImp::event(QEvent* e)
{
    const bool r = QDialog::event(e);
    // each time the window becomes the active one (the printer dialog closed, ...) the page is redrawn
    if (e->type() == QEvent::WindowActivate && BD) Form_Activate();
    return r;
}

// ---------------------------------------------------------------- entries

void frmVistaPrevImp::Mostrar_1Aplic(const QString& Modo, const QString& cdPT, int Campania, int Anio, int Djul,
                                     const QString& NoOrden)
{
    modo_ = Modo.toInt();
    codigoPT_ = cdPT;
    campania_ = Campania;
    anio_ = Anio;
    dia_ = Djul;
    noOrden_ = NoOrden;
    buscar_ = 0;
    Form_Load();
    Form_Activate();
    ui::Ejecuta(*this);
    Form_Unload();
}

void frmVistaPrevImp::MostrarMultiOrden(const QString& DefCampania, const QString& DefNomProv,
                                        const QString& DefNomTerm, int& CicloH)
{
    defCampania_ = DefCampania;
    defNomProv_ = DefNomProv;
    defNomTerm_ = DefNomTerm;
    ciclo_ = CicloH;
    modo_ = 1;
    buscar_ = -1;
    Form_Load();
    Form_Activate();
    ui::Ejecuta(*this);
    Form_Unload();
}

// ---------------------------------------------------------------- load, activation, unload

void frmVistaPrevImp::Form_Load()
{
    using namespace mdlVariables;
    logoPrint_ = GetSetting(QStringLiteral("Ulvera"), gCultivo, QStringLiteral("LogoPrint"), QStringLiteral("-"));
    txtOpcional->setText(GetSetting(QStringLiteral("Ulvera"), gCultivo, QStringLiteral("TextoOptOrden"), QString()));
    CargaLogo();
    gFactorX = 1;
    gFactorY = 1;
    blancos_ = 5;
    orientacion_ = QStringLiteral("VERT");
    mnuOrdenBl->menuAction()->setEnabled(modo_ == 2);
    DisponeVistaPrevia();
    if (buscar_ == -1) CargaBusqueda();
}

void frmVistaPrevImp::Form_Activate()
{
    mdlImprimir::PreparaPagina(QStringLiteral("VPrev"), *pctPrev, 1);
    DibujaVistaPrevia();
    if (buscar_ == -1) lvwParcelas->setFocus();
}

void frmVistaPrevImp::Form_Unload()
{
    SaveSetting(QStringLiteral("Ulvera"), mdlVariables::gCultivo, QStringLiteral("TextoOptOrden"), txtOpcional->text());
}

void frmVistaPrevImp::mnuSalir_Click() { reject(); }

// ---------------------------------------------------------------- the page box

void frmVistaPrevImp::DisponeVistaPrevia()
{
    pctPrev->Cls();
    pctPrev->show();
    lblNumParc->clear();
    if (orientacion_ == QLatin1String("VERT")) {
        UpDownH->show();
        pctPrev->setFixedSize(Px(kAnchoPagina), Px(kAltoPagina));
        UpDownH->setRange(0, 1);
        UpDownH->setValue(1);
        pctPrev->Cls();
    }
    // the box stands for the printed sheet: its width is the paper's width in millimetres
    pctPrev->setResolucion(pctPrev->width() * 25.4 / AnchoPapelMM());
    if (buscar_ == -1) {
        UpDownH->hide();
        pctPrev->setFixedHeight(Px(kAltoCabecera));
    }
    AjustaVista();
}

// Header and body of the order shown on a surface ("VPrev" or "Imprimir"); the sheets it took.
int frmVistaPrevImp::DibujaPagina(Superficie& s, const QString& destino, int blancos)
{
    const QImage logo = imgLogoOrden->pixmap().toImage();
    // on the page shown, the free text is the box laid over its place: drawn under it as well, it
    // would show beside the box's own letters
    const bool enCaja = destino == QLatin1String("VPrev") && !txtOpcional->isHidden();
    mdlImprimir::ImprimeCabeceraOrden(s, logo, imgLogoOrden->width() * ui::kTwipsPorPixel,
                                      imgLogoOrden->height() * ui::kTwipsPorPixel, logoPrint_, modo_,
                                      enCaja ? QString() : txtOpcional->text());
    if (destino == QLatin1String("VPrev") && buscar_ == -1 && !fraMultiOrden->isHidden()) return 1;
    if (!BD) return 1;
    return mdlImprimir::ImprimeOrden(*BD, s, destino, modo_, blancos, codigoPT_, campania_, anio_, dia_, noOrden_);
}

void frmVistaPrevImp::DibujaVistaPrevia()
{
    // the box is one sheet tall, or as many sheets as the order shown takes, one under the other
    const int hoja = Px(kAltoPagina);
    pctPrev->setScaleMode(Superficie::vbMillimeters);
    const double altoHoja = pctPrev->ScaleHeight() * hoja / std::max(1, pctPrev->height());
    pctPrev->Cls();
    // the printer may have left its own page widths
    mdlImprimir::PreparaPagina(QStringLiteral("VPrev"), *pctPrev, 1, altoHoja);
    const int hojas = DibujaPagina(*pctPrev, QStringLiteral("VPrev"), blancos_);
    if (pctPrev->height() < hoja || pctPrev->height() == hojas * hoja) return;   // the header alone, or it fits
    pctPrev->setFixedHeight(hojas * hoja);
    AjustaVista();
    // two places of the scroller for each sheet, its top shown
    UpDownH->setRange(0, 2 * hojas - 1);
    UpDownH->setValue(UpDownH->maximum());
    UpDownH_Change();
    pctPrev->Cls();
    mdlImprimir::PreparaPagina(QStringLiteral("VPrev"), *pctPrev, 1, altoHoja);
    DibujaPagina(*pctPrev, QStringLiteral("VPrev"), blancos_);
}

// The scroller's top place shows the page's top with the free-text box; 0 its lower part, its
// bottom at the view's bottom, without the box; an order of several sheets has places between.
void frmVistaPrevImp::UpDownH_Change()
{
    QScrollBar* vista = scrPagina->verticalScrollBar();
    const int arriba = std::max(1, UpDownH->maximum());
    vista->setValue(int(std::lround(double(vista->maximum()) * (arriba - UpDownH->value()) / arriba)));
    txtOpcional->setVisible(UpDownH->value() == arriba);
}

void frmVistaPrevImp::mnuNumProd_Click(int Index)
{
    blancos_ = Index;
    DibujaVistaPrevia();
}

// ---------------------------------------------------------------- logo

void frmVistaPrevImp::CargaLogo()
{
    imgLogoOrden->setGeometry(lblMarcoLogo->geometry());
    const int ancho = lblMarcoLogo->width(), alto = lblMarcoLogo->height();
    if (logoPrint_ == QLatin1String("-")) {
        imgControl->setPixmap(LogoProduccionIntegrada());
        mdlFunciones::CargaImagenAjustada(QString(), imgLogoOrden, imgControl, lblMarcoLogo, ancho, alto);
    } else if (logoPrint_ != QLatin1String("NO")) {
        mdlFunciones::CargaImagenAjustada(logoPrint_, imgLogoOrden, imgControl, lblMarcoLogo, ancho, alto);
    }
    imgLogoOrden->setVisible(true);
}

void frmVistaPrevImp::mnuDefLogoPI_Click()
{
    logoPrint_ = QStringLiteral("-");
    SaveSetting(QStringLiteral("Ulvera"), mdlVariables::gCultivo, QStringLiteral("LogoPrint"), logoPrint_);
    CargaLogo();
    DibujaVistaPrevia();
}

void frmVistaPrevImp::mnuLogoPI_Click()
{
    const QString ruta = ui::DialogoAbrir(QStringLiteral("Logotipo ") + QStringLiteral("Producción Integrada"), QString(),
                                          QStringLiteral("Imágenes (*.bmp *.dib *.jpg *.gif)"));
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile()) return;
    logoPrint_ = ruta;
    SaveSetting(QStringLiteral("Ulvera"), mdlVariables::gCultivo, QStringLiteral("LogoPrint"), logoPrint_);
    CargaLogo();
    DibujaVistaPrevia();
}

void frmVistaPrevImp::mnuSinLogo_Click()
{
    logoPrint_ = QStringLiteral("NO");
    SaveSetting(QStringLiteral("Ulvera"), mdlVariables::gCultivo, QStringLiteral("LogoPrint"), logoPrint_);
    DibujaVistaPrevia();
}

// ---------------------------------------------------------------- printing the order shown

void frmVistaPrevImp::mnuImprimir_Click()
{
    if (!mdlVariables::HayImpresoras(true)) return;
    int orientacion = 1;
    // a cancelled printer dialog prints nothing
    if (!Impresoras::DialogoImpresora(orientacion)) return;
    QApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SuperficieImpresora& impresora = Impresoras::Printer();
    mdlImprimir::PreparaPagina(QStringLiteral("Imprimir"), impresora, 1);
    DibujaPagina(impresora, QStringLiteral("Imprimir"), blancos_);
    impresora.EndDoc();
    QApplication::restoreOverrideCursor();
}
