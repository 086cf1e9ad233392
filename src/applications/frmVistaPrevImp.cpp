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
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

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
#include "core/ui/Prompts.h"

using ui::Px;

namespace {

// Place of the page box and of the scrolled page (twips).
constexpr int kIzqPagina = 30;
constexpr int kArribaPagina = 600;
constexpr int kArribaPaginaBajada = -7600;
constexpr int kAnchoPagina = 11715;
constexpr int kAltoPagina = 16000;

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
    setWindowState(Qt::WindowMaximized);
    resize(Px(12600), Px(9000));
    CreaControles();
    CreaPanelBusqueda();
}

frmVistaPrevImp::~frmVistaPrevImp() = default;

void frmVistaPrevImp::CreaControles()
{
    auto* capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);
    barraMenu = new QMenuBar(this);
    barraMenu->setObjectName(QStringLiteral("barraMenu"));
    capas->setMenuBar(barraMenu);
    area = new QWidget(this);
    area->setObjectName(QStringLiteral("area"));
    capas->addWidget(area);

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

    // the page box first, so that the toolbar and the free-text box stay over it when it scrolls
    pctPrev = new VistaPrevia(area);
    pctPrev->setObjectName(QStringLiteral("pctPrev"));
    pctPrev->FijaFuente(QStringLiteral("Times New Roman"), 9.75);
    pctPrev->hide();

    Toolbar1 = new QToolBar(area);

    ui::DesbordeEnMenu(Toolbar1);   // what does not fit is in the menu of "››"
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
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

    fraBarraMenu = new QWidget(Toolbar1);
    fraBarraMenu->setObjectName(QStringLiteral("fraBarraMenu"));
    auto* barra = new QHBoxLayout(fraBarraMenu);
    barra->setContentsMargins(Px(120), 0, 0, 0);
    for (int i : {1, 3}) {
        optModo[i] = new QRadioButton(i == 1 ? QStringLiteral("Orden tratamiento") : QStringLiteral("Tratamiento realizado"),
                                      fraBarraMenu);
        optModo[i]->setObjectName(QStringLiteral("optModo_%1").arg(i));
        barra->addWidget(optModo[i]);
    }
    optModo[1]->setChecked(true);
    for (int i : {1, 3})
        connect(optModo[i], &QRadioButton::toggled, this, [this, i](bool marcado) {
            if (marcado) optModo_Click(i);
        });
    accBarraMenu = Toolbar1->addWidget(fraBarraMenu);
    accBarraMenu->setVisible(false);

    UpDownH = new QScrollBar(Qt::Vertical, area);
    UpDownH->setObjectName(QStringLiteral("UpDownH"));
    UpDownH->setRange(0, 1);
    UpDownH->setPageStep(1);
    UpDownH->setInvertedAppearance(true);   // the handle at the top shows the top of the page
    UpDownH->setInvertedControls(true);
    UpDownH->setValue(1);
    UpDownH->hide();
    connect(UpDownH, &QScrollBar::valueChanged, this, [this] { UpDownH_Change(); });

    txtOpcional = ui::Crea<QLineEdit>(area, QStringLiteral("txtOpcional"), 2400, 1260, 9150, 300);
    txtOpcional->setFrame(false);
    QPalette gris = txtOpcional->palette();
    gris.setColor(QPalette::Base, QColor(224, 224, 224));
    txtOpcional->setPalette(gris);
    txtOpcional->setAutoFillBackground(true);
    QFont f12(Superficie::FamiliaInstalada(QStringLiteral("Times New Roman")));
    f12.setPointSize(12);
    txtOpcional->setFont(f12);

    // holders of the logo; not part of what the window shows
    auto* soporteLogo = new QWidget(area);
    soporteLogo->setObjectName(QStringLiteral("soporteLogo"));
    soporteLogo->setGeometry(0, 0, Px(12000), Px(4000));
    soporteLogo->hide();
    lblMarcoLogo = ui::Crea<QLabel>(soporteLogo, QStringLiteral("lblMarcoLogo"), 8730, 1095, 2805, 2025);
    lblMarcoLogo->setFrameStyle(QFrame::Box | QFrame::Plain);
    imgLogoOrden = ui::Crea<QLabel>(soporteLogo, QStringLiteral("imgLogoOrden"), 8730, 1095, 2805, 2025);
    imgLogoOrden->setScaledContents(true);
    imgControl = ui::Crea<QLabel>(soporteLogo, QStringLiteral("imgControl"), 0, 0, 300, 300);
    imgControl->hide();

    cmdDummy = ui::Boton(area, QStringLiteral("cmdDummy"), QString(), 0, 0, 15, 15);
    cmdDummy->setFlat(true);
    cmdDummy->lower();

    cmdCerrarVP = ui::Boton(area, QStringLiteral("cmdCerrarVP"), QStringLiteral("cerrar"), 0, 0, 1200, 375);
    QPalette salmon = cmdCerrarVP->palette();
    salmon.setColor(QPalette::Button, QColor(255, 160, 122));
    cmdCerrarVP->setPalette(salmon);
    cmdCerrarVP->setAutoFillBackground(true);
    cmdCerrarVP->hide();
    connect(cmdCerrarVP, &QPushButton::clicked, this, [this] { cmdCerrarVP_Click(); });
}

void frmVistaPrevImp::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (Toolbar1) Toolbar1->setGeometry(0, 0, std::max(area->width(), Px(6000)), Px(570));
    AjustaPanel();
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
    pctPrev->move(Px(kIzqPagina), pctPrev->y());
    pctPrev->show();
    lblNumParc->clear();
    if (orientacion_ == QLatin1String("VERT")) {
        UpDownH->show();
        ui::PonGeometria(pctPrev, kIzqPagina, kArribaPagina, kAnchoPagina, kAltoPagina);
        ui::PonGeometria(UpDownH, kAnchoPagina + kIzqPagina, kArribaPagina, 240, 8205);
        pctPrev->Cls();
    }
    // the box stands for the printed sheet: its width is the paper's width in millimetres
    pctPrev->setResolucion(pctPrev->width() * 25.4 / AnchoPapelMM());
    if (buscar_ == -1) {
        UpDownH->hide();
        pctPrev->resize(pctPrev->width(), Px(kAltoCabecera));
    }
}

// Header and body of the order shown on a surface ("VPrev" or "Imprimir").
void frmVistaPrevImp::DibujaPagina(Superficie& s, const QString& destino, int blancos)
{
    const QImage logo = imgLogoOrden->pixmap().toImage();
    mdlImprimir::ImprimeCabeceraOrden(s, logo, imgLogoOrden->width() * ui::kTwipsPorPixel,
                                      imgLogoOrden->height() * ui::kTwipsPorPixel, logoPrint_, modo_, txtOpcional->text());
    if (destino == QLatin1String("VPrev") && buscar_ == -1 && !fraMultiOrden->isHidden()) return;
    if (BD)
        mdlImprimir::ImprimeOrden(*BD, s, destino, modo_, blancos, codigoPT_, campania_, anio_, dia_, noOrden_);
}

void frmVistaPrevImp::DibujaVistaPrevia()
{
    pctPrev->Cls();
    // the printer may have left its own page widths
    mdlImprimir::PreparaPagina(QStringLiteral("VPrev"), *pctPrev, 1);
    DibujaPagina(*pctPrev, QStringLiteral("VPrev"), blancos_);
}

void frmVistaPrevImp::UpDownH_Change()
{
    if (UpDownH->value() == 0) {
        pctPrev->move(pctPrev->x(), Px(kArribaPaginaBajada));
        txtOpcional->hide();
    } else {
        pctPrev->move(pctPrev->x(), Px(kArribaPagina));
        txtOpcional->show();
    }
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
