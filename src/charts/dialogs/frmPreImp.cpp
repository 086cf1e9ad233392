/*
 * Previews a chart image on a scaled drawing of the printer's page and lets the user set its
 * margins, size, centring and orientation before printing. Presenta loads the crop's saved set-up,
 * runs the window, saves the set-up again and, if printing was chosen, gives the caller the values
 * in twips. The handlers work on mrgX_, mrgY_, ancho_ and alto_, in millimetres from the printable
 * area's corner, and SituaGrafica shows them. A change of printer or orientation goes through
 * ActualizaHoja, which measures the page before drawing it, limiting the values and centring
 * again.
 */
#include "frmPreImp.h"

#include <QAction>
#include <QFileInfo>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QSlider>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "PanelMuestra.h"
#include "core/FicheroSecuencial.h"
#include "core/mdlConfig.h"
#include "core/ValorTecleado.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/print/mdlGrafic.h"
#include "core/ui/Controles.h"
#include "core/ui/Desborde.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Nombrado.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/NotaCasilla.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"

namespace {
const QString kFiltroCIM = QStringLiteral("Config. Impresión Ulvera (*.CIM *.cim)");
constexpr int kAltoHojaTwips = 6825;          // design height of the printable-area box
constexpr double kAltoHojaMM = 296.92762;     // the A4 height it stands for
constexpr int kAntesHojaX = 125;              // room of a ruler's handle before the page, twips
constexpr int kAntesHojaY = 135;

// Both helpers use the crop's name as the section, so each crop keeps its own page set-up and
// working folder.
QString Lee(const QString& clave, const QString& defecto)
{
    return GetSetting(mdlConfig::kApp, mdlVariables::gCultivo, clave, defecto);
}
void Guarda(const QString& clave, const QString& valor) { SaveSetting(mdlConfig::kApp, mdlVariables::gCultivo, clave, valor); }
}

frmPreImp::frmPreImp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPreImp"));
    setWindowTitle(QStringLiteral("Presentación preliminar"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setModal(true);

    mnuBarra = new QMenuBar(this);
    mnuBarra->setObjectName(QStringLiteral("mnuBarra"));
    QMenu* fichero = mnuBarra->addMenu(QStringLiteral("&Archivo"));
    mnuOpen = fichero->addAction(QStringLiteral("Abrir configuración..."));
    // The null at index 0 makes the menu lists count from 1, so the loops below can pass the index
    // on as the centring mode or quality number.
    mnuSave.append(nullptr);
    mnuSave.append(fichero->addAction(QStringLiteral("Guardar configuración")));
    mnuSave[1]->setEnabled(false);
    mnuSave.append(fichero->addAction(QStringLiteral("Guardar configuración como...")));
    fichero->addSeparator();
    mnuImprimir = fichero->addAction(QStringLiteral("Imprimir"));
    mnuImpresora = fichero->addAction(QStringLiteral("Configurar impresora..."));
    fichero->addSeparator();
    mnuSalir = fichero->addAction(QStringLiteral("Salir"));
    QMenu* pagina = mnuBarra->addMenu(QStringLiteral("Orientación"));
    mnuPagVertical = pagina->addAction(QStringLiteral("Vertical"));
    mnuPagHorizontal = pagina->addAction(QStringLiteral("Horizontal"));
    QMenu* grafica = mnuBarra->addMenu(QStringLiteral("Posición"));
    mnuCent.append(nullptr);
    for (const QString& t : {QStringLiteral("Centrado Horizontal"), QStringLiteral("Centrado Vertical"),
                             QStringLiteral("Centrado en Página")}) {
        QAction* a = grafica->addAction(t);
        a->setCheckable(true);
        mnuCent.append(a);
    }
    QMenu* calidad = mnuBarra->addMenu(QStringLiteral("Calidad"));
    mnuCalidImp.append(nullptr);
    for (const QString& t : {QStringLiteral("Borrador"), QStringLiteral("baja"), QStringLiteral("Media"), QStringLiteral("Alta")})
        mnuCalidImp.append(calidad->addAction(t));
    mnuAyuda = mnuBarra->addAction(QStringLiteral("Ay&uda"));
    mnuAyuda->setObjectName(QStringLiteral("mnuAyuda"));

    tlbOpc = new QToolBar(this);

    ui::DesbordeEnMenu(tlbOpc);   // what does not fit is in the menu of "››"
    tlbOpc->setObjectName(QStringLiteral("tlbOpc"));
    tlbOpc->setToolButtonStyle(Qt::ToolButtonTextOnly);
    struct Tecla {
        const char* clave;
        const char* texto;
        const char* ayuda;
        bool pulsable;
    };
    // The first field becomes the action's object name, which is what Boton searches for, so a key
    // changed here must also change in the connections, in DibujaHoja, in PonOrientacion and in
    // MarcaCentrado. The last field marks the buttons that stay pressed to show a state.
    const Tecla teclas[] = {
        {"Load", "Abrir", "Carga Fichero Configuracion", false},
        {"Save", "Guardar", "Guarda Fichero Configuracion", false},
        {"Imprimir", "Imprimir", "Imprimir", false},
        {"PrinterSetup", "Impresora", "Configuracion Impresion", false},
        {"PapelV", "Vertical", "Papel Vertical", true},
        {"PapelH", "Horizontal", "Papel Horizontal", true},
        {"CentX", "Centro X", "Centrado Horizontal", true},
        {"CentY", "Centro Y", "Centrado Vertical", true},
        {"CentXY", "Centro XY", "Centrar en Pagina", true},
        {"Salir", "Salir", "Salir", false},
    };
    for (const Tecla& t : teclas) {
        QAction* a = tlbOpc->addAction(QString::fromUtf8(t.texto));
        a->setObjectName(QString::fromLatin1(t.clave));
        a->setToolTip(QString::fromUtf8(t.ayuda));
        a->setCheckable(t.pulsable);
    }

    // The page: shadow, paper and printable area, with the chart on the printable area, drawn
    // at paper scale on a surface of its own; the margin rulers along its top and left edges.
    fraHoja = ui::Nombrado<QWidget>(QStringLiteral("fraHoja"));
    fraPapel_ = ui::Nombrado<QWidget>(QStringLiteral("fraPapel"));
    pctHoja = {nullptr, nullptr, nullptr};
    // Widgets under one parent stack in the order they are created, so the shadow (2) goes in
    // first, then the paper (1), and the printable area (0) ends on top.
    for (int i : {2, 1, 0}) {
        auto* h = new PanelMuestra(fraPapel_);
        h->setObjectName(QStringLiteral("pctHoja_%1").arg(i));
        pctHoja[i] = h;
    }
    pctHoja[2]->setDibujo([this](QPainter& p, const QRect& r) { p.fillRect(r.adjusted(-1, -1, 1, 1), palette().color(QPalette::Dark)); });
    // The hatching stays visible only where the printable area does not cover the sheet, so it
    // marks the part the printer can't reach.
    pctHoja[1]->setDibujo([this](QPainter& p, const QRect& r) {
        p.fillRect(r, palette().color(QPalette::Window));
        p.fillRect(r, QBrush(palette().color(QPalette::Mid), Qt::FDiagPattern));
    });
    pctHoja[0]->setDibujo([this](QPainter& p, const QRect& r) {
        p.fillRect(r, palette().color(QPalette::Window));
        p.setPen(QPen(Qt::black, 3));
        p.drawRect(r.adjusted(1, 1, -1, -1));
        // While the image is hidden, as during the drag of a ruler, a plain outline stands at the
        // chart's place, so no picture has to be rescaled at every step.
        if (!modoImagen_) {
            p.setPen(QPen(Qt::black, 3));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(MmAPantalla(mrgX_), MmAPantalla(mrgY_), MmAPantalla(ancho_), MmAPantalla(alto_)));
        }
    });
    // Being a child of the printable area, the image takes its position from that area's corner,
    // the same origin the margins count from.
    img1 = new QLabel(pctHoja[0]);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setScaledContents(true);
    sldMrg = {nullptr, ui::Nombrado<QSlider>(QStringLiteral("sldMrg_1"), Qt::Horizontal),
              ui::Nombrado<QSlider>(QStringLiteral("sldMrg_2"), Qt::Vertical)};
    // A vertical slider has its minimum at the bottom; inverted, 0 is at the top and the handle
    // goes down the page as the top margin grows.
    sldMrg[2]->setInvertedAppearance(true);
    // the left margin's ruler over the page, the top margin's at its left; the page in the middle
    // of the room the window gives it
    auto* hoja = new QGridLayout(fraHoja);
    hoja->setSpacing(0);
    hoja->addWidget(sldMrg[1], 0, 2, Qt::AlignLeft | Qt::AlignBottom);
    hoja->addWidget(sldMrg[2], 1, 1, Qt::AlignRight | Qt::AlignTop);
    hoja->addWidget(fraPapel_, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    hoja->setColumnStretch(0, 1);
    hoja->setColumnStretch(3, 1);
    hoja->setRowStretch(2, 1);

    fraMargenes = ui::Nombrado<QGroupBox>(QStringLiteral("fraMargenes"), QStringLiteral("Márgenes"));
    fraDimensiones = ui::Nombrado<QGroupBox>(QStringLiteral("fraDimensiones"), QStringLiteral("Dimensiones gráfica"));
    txtMrg.append(nullptr);
    txtXYGraf.append(nullptr);
    const QString rotulos[4] = {QStringLiteral("Izquierdo"), QStringLiteral("Superior"), QStringLiteral("Ancho"),
                                QStringLiteral("Alto")};
    // each box's millimetres as its warnings name them
    const QString datos[4] = {QStringLiteral("Margen izquierdo"), QStringLiteral("Margen superior"),
                              QStringLiteral("Ancho de la gráfica"), QStringLiteral("Alto de la gráfica")};
    for (QGroupBox* marco : {fraMargenes, fraDimensiones}) new QHBoxLayout(marco);
    // The four boxes are built in one pass: k 0 and 1 are the margins, txtMrg_1 and txtMrg_2, and
    // k 2 and 3 the size, txtXYGraf_1 and txtXYGraf_2. The cast holds because the line above gave
    // both frames a QHBoxLayout.
    for (int k = 0; k < 4; ++k) {
        auto* fila = static_cast<QHBoxLayout*>((k < 2 ? fraMargenes : fraDimensiones)->layout());
        auto* caja = ui::Nombrado<QLineEdit>(k < 2 ? QStringLiteral("txtMrg_%1").arg(k + 1)
                                                   : QStringLiteral("txtXYGraf_%1").arg(k - 1));
        caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
        if (k % 2) fila->addSpacing(12);
        fila->addWidget(ui::Nombrado<QLabel>(QStringLiteral("lblCaja_%1").arg(k), rotulos[k]));
        fila->addWidget(caja);
        fila->addWidget(ui::Nombrado<QLabel>(QStringLiteral("lblMM_%1").arg(k), QStringLiteral("mm")));
        // Entry is held to whole numbers of three digits; the upper limit depends on the page, so
        // the change handlers take it from the rulers.
        ui::LimitaTecleo(caja, 3);
        ValorTecleado::Dato mm;
        mm.rotulo = datos[k];
        mm.entrada = ValorTecleado::Entrada::Entero;
        mm.cifras = 3;
        mdlDialogosGrafica::InstalaNumero(caja, mm);
        (k < 2 ? txtMrg : txtXYGraf).append(caja);
    }
    auto* capa = new QVBoxLayout(this);
    capa->setMenuBar(mnuBarra);
    capa->addWidget(tlbOpc);
    auto* cajas = new QHBoxLayout;
    cajas->addWidget(fraMargenes);
    cajas->addWidget(fraDimensiones);
    cajas->addStretch();
    capa->addLayout(cajas);
    capa->addWidget(fraHoja, 1);

    for (int i = 1; i <= 2; ++i) {
        connect(txtMrg[i], &QLineEdit::textChanged, this, [this, i] { txtMrg_Change(i); });
        connect(txtXYGraf[i], &QLineEdit::textChanged, this, [this, i] { txtXYGraf_Change(i); });
        // A ruler only writes its value in the box; the box's textChanged then runs txtMrg_Change,
        // which checks and stores it. Dragging and typing thus share one path.
        connect(sldMrg[i], &QSlider::valueChanged, this, [this, i](int v) { txtMrg[i]->setText(QString::number(v)); });
        connect(sldMrg[i], &QSlider::sliderPressed, this, [this] {
            img1->hide();
            modoImagen_ = false;
            SituaGrafica();
        });
        // The flag is set before SituaGrafica, which uses it to decide whether the image is
        // visible and, through the repaint, whether the outline is drawn.
        connect(sldMrg[i], &QSlider::sliderReleased, this, [this] {
            img1->show();
            modoImagen_ = true;
            SituaGrafica();
        });
    }
    connect(mnuOpen, &QAction::triggered, this, &frmPreImp::mnuOpen_Click);
    connect(mnuSave[2], &QAction::triggered, this, &frmPreImp::mnuSave_Click);
    connect(mnuImprimir, &QAction::triggered, this, &frmPreImp::mnuImprimir_Click);
    connect(mnuImpresora, &QAction::triggered, this, &frmPreImp::mnuImpresora_Click);
    connect(mnuSalir, &QAction::triggered, this, &frmPreImp::reject);
    connect(mnuPagVertical, &QAction::triggered, this, [this] { PonOrientacion(1); });
    connect(mnuPagHorizontal, &QAction::triggered, this, [this] { PonOrientacion(2); });
    for (int i = 1; i <= 3; ++i) connect(mnuCent[i], &QAction::triggered, this, [this, i] { CambiaCentrado(i); });
    for (int i = 1; i <= 4; ++i) connect(mnuCalidImp[i], &QAction::triggered, this, [this, i] { mnuCalidImp_Click(i); });
    connect(mnuAyuda, &QAction::triggered, this, [this] {
        mdlStdModulo::MuestraAyuda(this, QStringLiteral("ULVERA.CHM"), mdlStdModulo::AyudaContexto, 6610);
    });
    connect(Boton("Load"), &QAction::triggered, this, &frmPreImp::mnuOpen_Click);
    connect(Boton("Save"), &QAction::triggered, this, &frmPreImp::mnuSave_Click);
    connect(Boton("Imprimir"), &QAction::triggered, this, &frmPreImp::mnuImprimir_Click);
    connect(Boton("PrinterSetup"), &QAction::triggered, this, &frmPreImp::mnuImpresora_Click);
    connect(Boton("PapelV"), &QAction::triggered, this, [this] { PonOrientacion(1); });
    connect(Boton("PapelH"), &QAction::triggered, this, [this] { PonOrientacion(2); });
    connect(Boton("CentX"), &QAction::triggered, this, [this] { CambiaCentrado(1); });
    connect(Boton("CentY"), &QAction::triggered, this, [this] { CambiaCentrado(2); });
    connect(Boton("CentXY"), &QAction::triggered, this, [this] { CambiaCentrado(3); });
    connect(Boton("Salir"), &QAction::triggered, this, &frmPreImp::reject);
    // neither a default nor a cancel button: the preview closes through "Salir"
    ui::TeclasDeVentana(this, nullptr, nullptr);
}

// Returns null for a key that is not on the toolbar; the callers use the result directly, so they
// must pass keys from the table in the constructor.
QAction* frmPreImp::Boton(const QString& clave) const
{
    for (QAction* a : tlbOpc->actions())
        if (a->objectName() == clave) return a;
    return nullptr;
}

int frmPreImp::Presenta(const QString& Origen, int& MargenX, int& MargenY, int& AltoG, int& AnchoG, float Altocab,
                        const QImage& imagen)
{
    // The page must be measured before DibujaHoja below can size it.
    LeePapel();
    origen_ = Origen;
    resultado_ = 0;
    // Loading the window.
    centrado_ = 0;
    ultimo_.clear();
    // page set-ups are saved where the user may write; the program folder is only read
    carpeta_ = Lee(QStringLiteral("TrabajoDI"), mdlConfig::CarpetaUsuario() + QStringLiteral("/"));
    // Screen twips for each millimetre of paper, about 22.99, so 20 mm take 459 twips on screen.
    // It must be set before DibujaHoja, since MmAPantalla multiplies by it.
    k_ = kAltoHojaTwips / kAltoHojaMM;
    DibujaHoja();
    img1->setPixmap(QPixmap::fromImage(imagen));
    modoImagen_ = true;
    // Without saved settings the chart starts 20 mm from the left and the top, 170 mm wide and 90
    // mm high. The values are loaded after the first DibujaHoja and limited to the page by the one
    // inside ActualizaHoja.
    mrgX_ = mdlValores::CSng(Lee(QStringLiteral("MrgXIMP"), QStringLiteral("20")));
    mrgY_ = mdlValores::CSng(Lee(QStringLiteral("MrgYIMP"), QStringLiteral("20")));
    ancho_ = mdlValores::CSng(Lee(QStringLiteral("AnchoImp"), QStringLiteral("170")));
    alto_ = mdlValores::CSng(Lee(QStringLiteral("AltoImp"), QStringLiteral("90")));
    orientacion_ = Lee(QStringLiteral("Orientacion"), QStringLiteral("1")).trimmed() == QLatin1String("2") ? 2 : 1;
    // The printer must have the orientation before ActualizaHoja, because LeePapel and DibujaHoja
    // read it back from there together with the page size.
    Impresoras::Printer().setOrientation(orientacion_);
    ActualizaHoja();

    ui::Ejecuta(*this);

    // The page set-up is kept however the window closed.
    Guarda(QStringLiteral("MrgXIMP"), mdlValores::CStrSingle(mrgX_));
    Guarda(QStringLiteral("MrgYIMP"), mdlValores::CStrSingle(mrgY_));
    Guarda(QStringLiteral("AnchoImp"), mdlValores::CStrSingle(ancho_));
    Guarda(QStringLiteral("AltoImp"), mdlValores::CStrSingle(alto_));
    Guarda(QStringLiteral("Orientacion"), QString::number(orientacion_));
    // a quality chosen without printing is no one's
    if (resultado_ != 1) Impresoras::Printer().OlvidaResolucionDocumento();
    // The caller's variables and the header height change only when printing was chosen. At
    // 1440/25.4 twips per millimetre, a margin of 20 mm gives 1133 and a width of 170 mm gives
    // 9637, as the conversion cuts the fraction off.
    if (resultado_ == 1) {
        MargenX = MmATwipsX(mrgX_);
        MargenY = MmATwipsY(mrgY_);
        AltoG = MmATwipsY(alto_);
        AnchoG = MmATwipsX(ancho_);
        mdlGrafic::gAltoCabecera = MmATwipsY(Altocab);
    }
    return resultado_;
}

// The printer's printable area and sheet; the printer is left in twips for the caller.
void frmPreImp::LeePapel()
{
    SuperficieImpresora& p = Impresoras::Printer();
    // The same area is measured twice, in millimetres and then in twips, and the quotient gives
    // the printer's own twips per millimetre for each axis.
    p.setScaleMode(Superficie::vbMillimeters);
    anchoMM_ = p.ScaleWidth();
    altoMM_ = p.ScaleHeight();
    p.setScaleMode(Superficie::vbTwips);
    anchoTw_ = int(std::lround(p.ScaleWidth()));
    altoTw_ = int(std::lround(p.ScaleHeight()));
    papelAnchoTw_ = std::round(p.Width());
    papelAltoTw_ = std::round(p.Height());
    // If the printer reports no size, the nominal 1440 twips per inch over 25.4 mm, about 56.69,
    // is used instead, which also avoids dividing by zero here and in the two sheet sizes below.
    twMMX_ = anchoMM_ > 0 ? anchoTw_ / anchoMM_ : 1440.0 / 25.4;
    twMMY_ = altoMM_ > 0 ? altoTw_ / altoMM_ : 1440.0 / 25.4;
    papelAnchoMM_ = papelAnchoTw_ / twMMX_;
    papelAltoMM_ = papelAltoTw_ / twMMY_;
    orientacion_ = p.Orientation();
}

// Twips at the preview's scale, turned into pixels by ui::Px; the next two give true twips at the
// printer's scale, for the caller, and must not be mixed with this one.
int frmPreImp::MmAPantalla(double mm) const { return ui::Px(int(mm * k_)); }
int frmPreImp::MmATwipsX(double mm) const { return int(mm * twMMX_); }
int frmPreImp::MmATwipsY(double mm) const { return int(mm * twMMY_); }

// A value shown in its box without running the box's change rule.
void frmPreImp::MuestraValor(QLineEdit* caja, float valor)
{
    const QSignalBlocker b(caja);
    caja->setText(mdlValores::CStrSingle(valor));
}

void frmPreImp::DibujaHoja()
{
    for (PanelMuestra* h : pctHoja) h->hide();
    // Read from the printer rather than kept from the request, so the pressed button shows the
    // orientation the printer really has.
    orientacion_ = Impresoras::Printer().Orientation();
    Boton("PapelV")->setChecked(orientacion_ == 1);
    Boton("PapelH")->setChecked(orientacion_ != 1);
    // the page drawn after the room each margin ruler's handle takes before its first value, so
    // that a ruler's value stands over the same place on the page
    const QSize papel(MmAPantalla(papelAnchoMM_), MmAPantalla(papelAltoMM_));
    const QPoint o(ui::Px(kAntesHojaX), ui::Px(kAntesHojaY));
    // Paper and printable area are drawn from the same corner, so the part out of reach appears at
    // the right and bottom edges. The shadow is moved 90 twips both ways, and the container's
    // fixed size leaves that much more room for it.
    pctHoja[1]->setGeometry(QRect(o, papel));
    pctHoja[0]->setGeometry(QRect(o, QSize(MmAPantalla(anchoMM_), MmAPantalla(altoMM_))));
    pctHoja[2]->setGeometry(QRect(o + QPoint(ui::Px(90), ui::Px(90)), papel));
    fraPapel_->setFixedSize(o.x() + papel.width() + ui::Px(90), o.y() + papel.height() + ui::Px(90));
    for (PanelMuestra* h : pctHoja) h->show();

    // A value in use that no longer fits the printable area is brought into it.
    const int maxX = int(anchoMM_), maxY = int(altoMM_);
    ancho_ = std::min<float>(ancho_, float(maxX));
    alto_ = std::min<float>(alto_, float(maxY));
    mrgX_ = std::min<float>(mrgX_, float(maxX));
    mrgY_ = std::min<float>(mrgY_, float(maxY));
    for (int i = 1; i <= 2; ++i) {
        // Setting the range or the value can emit valueChanged, which would write the whole-number
        // ruler value into the box and from there over the margin, losing its decimals.
        const QSignalBlocker b(sldMrg[i]);
        sldMrg[i]->setRange(0, i == 1 ? maxX : maxY);
        sldMrg[i]->setValue(int(i == 1 ? mrgX_ : mrgY_));
    }
    // A ruler is as long as the printable side at page scale, plus the handle's room before the
    // page and a little after it: for 200 mm, 4597 + 125 + 190 = 4912 twips.
    sldMrg[1]->setFixedSize(ui::Px(int(maxX * k_) + kAntesHojaX + 190), ui::Px(300));
    sldMrg[2]->setFixedSize(ui::Px(300), ui::Px(int(maxY * k_) + kAntesHojaY + 180));
    // the window grows to a larger page
    ui::AplicaDisposicion(this);
    // Written last, so the boxes show the values as limited above.
    MuestraValor(txtMrg[1], mrgX_);
    MuestraValor(txtMrg[2], mrgY_);
    MuestraValor(txtXYGraf[1], ancho_);
    MuestraValor(txtXYGraf[2], alto_);
}

// Places the image and repaints the printable area from the four values in use. The repaint is
// needed even with the image hidden, because the outline is drawn by the area itself.
void frmPreImp::SituaGrafica()
{
    const QRect r(MmAPantalla(mrgX_), MmAPantalla(mrgY_), MmAPantalla(ancho_), MmAPantalla(alto_));
    img1->setGeometry(r);
    img1->setVisible(modoImagen_);
    pctHoja[0]->update();
}

void frmPreImp::ActualizaHoja()
{
    QApplication::processEvents();
    // The order matters: the page is measured, then drawn with the values limited to it, and only
    // then is the chart centred, since centring needs the new sheet size and the limited chart
    // size.
    LeePapel();
    DibujaHoja();
    AplicaCentrado(centrado_);
    SituaGrafica();
}

void frmPreImp::txtMrg_Change(int i)
{
    const QString t = txtMrg[i]->text();
    // An empty box is a number being retyped, so the last margin stays in use; mnuImprimir_Click
    // refuses to print while a box is empty.
    if (t.isEmpty()) return;
    // a pasted text that reads as no number is refused, and the box shows its value again
    if (!ValorTecleado::Comprueba(t, ValorTecleado::DatoDe(txtMrg[i]))) {
        MuestraValor(txtMrg[i], i == 1 ? mrgX_ : mrgY_);
        return;
    }
    const float n = float(mdlValores::Val(t));
    // The rule runs at each keystroke. With a limit of 200, typing 250 stores 2, then 25, and
    // refuses 250, so the box goes back to 25.
    if (n > sldMrg[i]->maximum()) {
        ui::NotaCasilla(txtMrg[i], QStringLiteral("Debe ser un valor comprendido entre 1 - ") +
                                       QString::number(sldMrg[i]->maximum()));
        MuestraValor(txtMrg[i], i == 1 ? mrgX_ : mrgY_);
        return;
    }
    {
        // Without the block the ruler would write its value back into the box and start this
        // handler again.
        const QSignalBlocker b(sldMrg[i]);
        sldMrg[i]->setValue(int(n));
    }
    (i == 1 ? mrgX_ : mrgY_) = n;
    SituaGrafica();
}

void frmPreImp::txtXYGraf_Change(int i)
{
    const QString t = txtXYGraf[i]->text();
    if (t.isEmpty()) return;
    // a pasted text that reads as no number is refused, and the box shows its value again
    if (!ValorTecleado::Comprueba(t, ValorTecleado::DatoDe(txtXYGraf[i]))) {
        MuestraValor(txtXYGraf[i], i == 1 ? ancho_ : alto_);
        return;
    }
    const float n = float(mdlValores::Val(t));
    // The rulers' maximums are the printable width and height in whole millimetres, so they serve
    // as limits for the chart's size as well.
    if (n > sldMrg[i]->maximum()) {
        ui::NotaCasilla(txtXYGraf[i], QStringLiteral("Debe ser un valor comprendido entre 1 - ") +
                                          QString::number(sldMrg[i]->maximum()));
        MuestraValor(txtXYGraf[i], i == 1 ? ancho_ : alto_);
        return;
    }
    (i == 1 ? ancho_ : alto_) = n;
    // A centred margin depends on the size just changed, so it is worked out again; with centring
    // off this only places the chart.
    AplicaCentrado(centrado_);
    SituaGrafica();
}

void frmPreImp::CambiaCentrado(int modo)
{
    // The old mode is unmarked first, which frees its rulers and boxes, because the new mode may
    // hold a different set.
    if (centrado_ != 0) MarcaCentrado(centrado_, false);
    // Choosing the mode in use turns centring off; the margins stay where it left them and can be
    // edited again.
    if (modo == centrado_) {
        centrado_ = 0;
        return;
    }
    centrado_ = modo;
    MarcaCentrado(modo, true);
    AplicaCentrado(modo);
}

void frmPreImp::MarcaCentrado(int modo, bool activo)
{
    // Mode 0, no centring, has no menu entry or button, so callers may pass it and nothing
    // happens.
    if (modo < 1 || modo > 3) return;
    // A click has already toggled the menu entry or the button it came from, so both are set here
    // to agree. setChecked does not emit triggered, so CambiaCentrado is not run again.
    mnuCent[modo]->setChecked(activo);
    const char* claves[3] = {"CentX", "CentY", "CentXY"};
    Boton(QString::fromLatin1(claves[modo - 1]))->setChecked(activo);
    for (int i = 1; i <= 2; ++i) {
        // While centring decides a margin, its ruler and box are disabled: mode 1 holds the left
        // margin, mode 2 the top one and mode 3 both.
        if (modo == 3 || modo == i) {
            sldMrg[i]->setEnabled(!activo);
            txtMrg[i]->setEnabled(!activo);
        }
    }
}

// Centring uses the sheet's size while the margins count from the printable area's corner.
void frmPreImp::AplicaCentrado(int modo)
{
    if (modo == 1 || modo == 3) {
        // Half the free width, cut to whole millimetres: on a 210 mm sheet a 170 mm chart gets a
        // margin of 20, and a 165 mm one gets 22 instead of 22.5.
        mrgX_ = float(int((papelAnchoMM_ - ancho_) / 2));
        MuestraValor(txtMrg[1], mrgX_);
        // The ruler follows without its signal, as the margin and the box are already set.
        const QSignalBlocker b(sldMrg[1]);
        sldMrg[1]->setValue(int(mrgX_));
    }
    if (modo == 2 || modo == 3) {
        mrgY_ = float(int((papelAltoMM_ - alto_) / 2));
        MuestraValor(txtMrg[2], mrgY_);
        const QSignalBlocker b(sldMrg[2]);
        sldMrg[2]->setValue(int(mrgY_));
    }
    SituaGrafica();
}

void frmPreImp::PonOrientacion(int orientacion)
{
    // The pressed button stays pressed: choosing the orientation in use changes nothing.
    Boton("PapelV")->setChecked(orientacion_ == 1);
    Boton("PapelH")->setChecked(orientacion_ != 1);
    if (orientacion == orientacion_) return;
    // orientacion_ is not assigned here: ActualizaHoja reads it back from the printer and presses
    // the matching button.
    Impresoras::Printer().setOrientation(orientacion);
    ActualizaHoja();
}

void frmPreImp::mnuImpresora_Click()
{
    // The dialog works on a copy, so cancelling it leaves the orientation in use untouched.
    int orientacion = orientacion_;
    if (!Impresoras::DialogoImpresora(orientacion)) return;
    Impresoras::Printer().setOrientation(orientacion);
    // Run even when the orientation is the same, since the printer or the paper chosen may have
    // another printable area.
    ActualizaHoja();
}

// Draft, low, medium and high quality as the printer's resolution, for the printout this
// preview leads to only.
void frmPreImp::mnuCalidImp_Click(int i)
{
    // Indexed by the menu position, 1 to 4, so "Media" (3) asks for 600 dots per inch; index 0 is
    // only filler.
    static const int ppp[5] = {0, 150, 300, 600, 1200};
    Impresoras::Printer().setResolucionDocumento(ppp[i]);
}

void frmPreImp::GuardaCarpeta(const QString& ruta)
{
    QString archivo, carpeta;
    // A path that can't be split leaves the remembered folder as it was; otherwise the folder
    // opens the next file dialog and is saved for the crop's next preview.
    if (mdlStdModulo::SeparaRuta(ruta, archivo, carpeta) != 1) return;
    ultimo_ = archivo;
    carpeta_ = carpeta;
    Guarda(QStringLiteral("TrabajoDI"), carpeta);
}

void frmPreImp::mnuSave_Click()
{
    const QString ruta = ui::DialogoGuardar(QStringLiteral("Guardar Fichero Configuración"), carpeta_, kFiltroCIM);
    if (ruta.isEmpty()) return;
    using namespace ficheroSecuencial;
    EscritorSecuencial f;
    bool escrito = f.Abre(ruta, Apertura::ReemplazaAlCerrar);
    if (escrito) {
        // One item to a line: the tag, left margin, top margin, width, height, centring mode and
        // orientation. mnuOpen_Click reads them by position, so both must change together.
        f.Linea(ItemTexto(QStringLiteral("ver1")));
        for (float v : {mrgX_, mrgY_, ancho_, alto_}) f.Linea(ItemNumero(double(v)));
        f.Linea(QString::number(centrado_));
        f.Linea(QString::number(orientacion_));
        // A failure on closing counts as a failed save too, because the file is replaced only at
        // that point.
        escrito = f.Cierra();
    }
    if (!escrito) {
        // the file is written whole or not at all: what was there stays as it was
        ui::MsgBox(QStringLiteral("No se ha podido guardar la configuración de impresión en el fichero ") + ruta +
                       QStringLiteral(".\nEl fichero que hubiera con ese nombre se conserva."),
                   ui::vbExclamation);
        return;
    }
    GuardaCarpeta(ruta);
}

void frmPreImp::mnuOpen_Click()
{
    const QString ruta = ui::DialogoAbrir(QStringLiteral("Abrir Fichero Configuración"), carpeta_, kFiltroCIM);
    if (ruta.isEmpty()) return;
    using namespace ficheroSecuencial;
    LectorSecuencial f;
    if (!f.Abre(ruta)) {
        // a file that is there but is not a set-up file's text says why
        if (QFileInfo::exists(ruta)) ui::MsgBox(f.ErrorTexto(), ui::vbExclamation);
        return;
    }
    // a file that does not read whole as a set-up file is named and changes nothing
    const auto noValido = [&ruta] {
        ui::MsgBox(QStringLiteral("El fichero ") + ruta +
                       QStringLiteral(" no es un fichero de configuración de impresión válido.\n"
                                      "No se ha cambiado la presentación."),
                   ui::vbExclamation);
    };
    bool hay = false;
    // Only the presence of the tag is checked, not its text.
    f.LeeItem(&hay);   // version tag
    if (!hay) return noValido();
    // The six numbers are read into a local array and checked before any field is touched, so a
    // short or malformed file leaves the preview as it was.
    double v[6] = {};
    for (double& x : v) {
        const QString item = f.LeeItem(&hay);
        if (!hay || !LeeNumeroPunto(item, x)) return noValido();
    }
    const int centrado = int(v[4]), orientacion = int(v[5]);
    if (centrado < 0 || centrado > 3 || (orientacion != 1 && orientacion != 2)) return noValido();
    mrgX_ = float(v[0]);
    mrgY_ = float(v[1]);
    ancho_ = float(v[2]);
    alto_ = float(v[3]);
    Impresoras::Printer().setOrientation(orientacion);
    // The image is kept hidden, with modoImagen_ false, while the values and the page change,
    // because each SituaGrafica on the way would otherwise show it at a passing position.
    img1->hide();
    modoImagen_ = false;
    // The old mode frees its rulers before the file's mode holds its own; when the file has 0, all
    // of them stay free.
    if (centrado_ != 0) MarcaCentrado(centrado_, false);
    centrado_ = centrado;
    MarcaCentrado(centrado_, true);
    AplicaCentrado(centrado_);
    // The file's values may come from a larger page: DibujaHoja brings them into the present one
    // and fills the boxes, and the chart is then centred again with the limited size.
    ActualizaHoja();
    img1->show();
    modoImagen_ = true;
    SituaGrafica();
    GuardaCarpeta(ruta);
}

void frmPreImp::mnuImprimir_Click()
{
    // An emptied box still has its last value behind it, so without this check the printout would
    // use a number the user no longer sees.
    for (QLineEdit* c : {txtMrg[1], txtMrg[2], txtXYGraf[1], txtXYGraf[2]}) {
        if (c->text().isEmpty()) {
            ui::MsgBox(QStringLiteral("Debe rellenar los márgenes, anchura y altura de la gráfica"), ui::vbExclamation);
            return;
        }
    }
    // Nothing is printed here: the result makes Presenta hand the measures to its caller and keep
    // the chosen quality.
    resultado_ = 1;
    accept();
}

// "Salir" and the title bar's close button both end here. The 0 keeps the caller's values
// unchanged and drops the chosen quality, though Presenta still saves the page set-up.
void frmPreImp::reject()
{
    resultado_ = 0;
    QDialog::reject();
}
