#include "frmGPrefs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <cmath>

#include "PanelMuestra.h"
#include "core/mdlConfig.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"

namespace {
QString SiNo(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
void GuardaClave(const QString& clave, const QString& valor) { SaveSetting(mdlConfig::kApp, mdlVariables::gCultivo, clave, valor); }
void Muestra(QLabel* l, const Fuente& f)
{
    QFont q = l->font();
    mdlGrafic::AplicaFuente(q, f);
    l->setFont(q);
}
}

frmGPrefs::frmGPrefs(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGPrefs"));
    setWindowTitle(QStringLiteral("Opciones Gráficas"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(ui::Px(6900), ui::Px(5700));

    TabStrip1 = ui::Crea<QTabBar>(this, QStringLiteral("TabStrip1"), 120, 120, 6660, 360);
    for (const QString& t : {QStringLiteral("Apariencia"), QStringLiteral("Leyenda"), QStringLiteral("Pie de Gráfica"),
                             QStringLiteral("Fuentes"), QStringLiteral("Otros")})
        TabStrip1->addTab(t);
    fraPrefs.append(nullptr);
    for (int i = 1; i <= 5; ++i) {
        auto* f = ui::Crea<QFrame>(this, QStringLiteral("fraPrefs_%1").arg(i), 120, 480, 6660, 4440);
        f->setFrameShape(QFrame::StyledPanel);
        f->setVisible(i == 1);
        fraPrefs.append(f);
    }
    chkPrefBoolG.append(nullptr);
    for (int i = 1; i <= 8; ++i) chkPrefBoolG.append(nullptr);
    auto tick = [](QWidget* padre, const QString& nombre, const QString& texto, int x, int y, int w = 3000) {
        auto* c = ui::Crea<QCheckBox>(padre, nombre, x, y, w, 285);
        c->setText(texto);
        return c;
    };

    // "Apariencia"
    QFrame* f1 = fraPrefs[1];
    pctFondo = ui::Crea<PanelMuestra>(f1, QStringLiteral("pctFondo"), 120, 120, 2700, 2400);
    pctFondo->setDibujo([this](QPainter& p, const QRect& r) {
        QImage img;
        if (usaImagen_ && !imagenFondo_.isEmpty()) img.load(imagenFondo_);
        if (!img.isNull()) p.drawImage(r, img);
        else p.fillRect(r, ui::ColorQt(mdlGrafic::ColorPaleta(colorFondo_)));
    });
    const QString cajas[3] = {QStringLiteral("Cabecera"), QStringLiteral("Grafica"), QStringLiteral("Leyenda")};
    const int yCaja[3] = {120, 780, 1680};
    const int hCaja[3] = {540, 780, 540};
    for (int i = 0; i < 3; ++i) {
        auto* l = ui::Etiqueta(pctFondo, QStringLiteral("lblMuestraCaja_%1").arg(i), cajas[i], 150, yCaja[i], 2400, hCaja[i]);
        l->setAlignment(Qt::AlignCenter);
        lblMuestraCaja.append(l);
    }
    chkPrefBoolG[4] = tick(f1, QStringLiteral("chkPrefBoolG_4"), QStringLiteral("Borde alrededor Cabecera"), 3000, 120);
    chkPrefBoolG[5] = tick(f1, QStringLiteral("chkPrefBoolG_5"), QStringLiteral("Borde Cabecera 3D"), 3000, 450);
    chkPrefBoolG[6] = tick(f1, QStringLiteral("chkPrefBoolG_6"), QStringLiteral("Borde alrededor Gráfica"), 3000, 780);
    chkPrefBoolG[6]->setEnabled(false);
    chkPrefBoolG[7] = tick(f1, QStringLiteral("chkPrefBoolG_7"), QStringLiteral("Borde Gráfica 3D"), 3000, 1110);
    chkPrefBoolG[8] = tick(f1, QStringLiteral("chkPrefBoolG_8"), QStringLiteral("Borde Leyenda 3D"), 3000, 1440);
    optFondo[0] = ui::Crea<QRadioButton>(f1, QStringLiteral("optFondo_0"), 3000, 1860, 2450, 285, QStringLiteral("Usar color de fondo"));
    const std::pair<QString, int> colores[3] = {{QStringLiteral("Gris"), 7}, {QStringLiteral("Blanco"), 15},
                                                {QStringLiteral("Negro"), 0}};
    for (int i = 0; i < 3; ++i) {
        auto* b = ui::Boton(f1, QStringLiteral("cmdColorFondo_%1").arg(colores[i].second), colores[i].first,
                            3240 + i * 1000, 2190, 950, 330);
        b->setCheckable(true);
        const int indice = colores[i].second;
        connect(b, &QPushButton::clicked, this, [this, indice] { cmdColorFondo_Click(indice); });
        cmdColorFondo.append(b);
    }
    cmdColorFondo[2]->setVisible(false);
    cmdColorFondo[2]->setEnabled(false);
    optFondo[1] = ui::Crea<QRadioButton>(f1, QStringLiteral("optFondo_1"), 3000, 2640, 2450, 285, QStringLiteral("Usar imagen de fondo"));
    cmdImagen = ui::Boton(f1, QStringLiteral("cmdImagen"), QStringLiteral("Seleccionar"), 5480, 2610, 1100, 330);
    chkLinHori = tick(f1, QStringLiteral("chkLinHori"), QStringLiteral("Divisiones Horizontales (Escalas)"), 120, 3300, 4000);
    chkLinVert = tick(f1, QStringLiteral("chkLinVert"), QStringLiteral("Divisiones Verticales (Meses)"), 120, 3630, 4000);

    // "Leyenda"
    auto* fraLey = ui::Crea<QGroupBox>(fraPrefs[2], QStringLiteral("fraGenLeyenda"), 120, 120, 6400, 2200,
                                       QStringLiteral(" Generación Leyenda por defecto "));
    const QString flags[4] = {QStringLiteral("Provincia + Campaña"), QStringLiteral("Término Municipal"),
                              QStringLiteral("Identificación Parcela"), QStringLiteral("Muestreo")};
    chkGLeyen.append(nullptr);
    for (int i = 1; i <= 4; ++i) chkGLeyen.append(tick(fraLey, QStringLiteral("chkGLeyen_%1").arg(i), flags[i - 1], 240, 330 * i));
    chkPrefBoolG[3] = tick(fraLey, QStringLiteral("chkPrefBoolG_3"), QStringLiteral("Escala"), 240, 1650);

    // "Pie de Gráfica"
    chkPrefBoolG[2] = tick(fraPrefs[3], QStringLiteral("chkPrefBoolG_2"), QStringLiteral("Mostrar-Imprimir Pie de Gráfica"), 120, 120, 4000);
    fraPie = ui::Crea<QGroupBox>(fraPrefs[3], QStringLiteral("fraPie"), 120, 540, 6400, 1500);
    ui::Etiqueta(fraPie, QStringLiteral("lblTextoPie"), QStringLiteral("Texto Pie Gráfica"), 120, 240, 3000, 240);
    txtPieGraf = ui::Crea<QLineEdit>(fraPie, QStringLiteral("txtPieGraf"), 120, 540, 6100, 330);
    cmdFuentePie = ui::Boton(fraPie, QStringLiteral("cmdFuentePie"), QStringLiteral("Fuente"), 120, 990, 1300, 360);
    cmdColorPie = ui::Boton(fraPie, QStringLiteral("cmdColorPie"), QStringLiteral("Color"), 1560, 990, 1300, 360);
    auto* fraMuestraPie = ui::Crea<QGroupBox>(fraPrefs[3], QStringLiteral("fraMuestraPie"), 120, 2160, 6400, 1500,
                                              QStringLiteral(" Muestra "));
    lblMuestraPie = ui::Etiqueta(fraMuestraPie, QStringLiteral("lblMuestraPie"), QStringLiteral("Texto de Ejemplo"), 120, 300, 6100, 1100);
    lblMuestraPie->setAlignment(Qt::AlignCenter);

    // "Fuentes"
    auto* fraSel = ui::Crea<QGroupBox>(fraPrefs[4], QStringLiteral("fraSelFuente"), 120, 120, 6400, 1000,
                                       QStringLiteral(" Selección Fuente "));
    cmbDestinoFont = ui::Crea<QComboBox>(fraSel, QStringLiteral("cmbDestinoFont"), 120, 360, 3600, 330);
    cmbDestinoFont->addItems({QStringLiteral("Leyenda"), QStringLiteral("Escalas"), QStringLiteral("Operaciones de Cultivo")});
    cmdSelFont = ui::Boton(fraSel, QStringLiteral("cmdSelFont"), QStringLiteral("Seleccionar"), 3900, 330, 1500, 390);
    auto* fraMuestraFont = ui::Crea<QGroupBox>(fraPrefs[4], QStringLiteral("fraMuestraFont"), 120, 1260, 6400, 1800,
                                               QStringLiteral(" Muestra "));
    lblMuestraFont = ui::Etiqueta(fraMuestraFont, QStringLiteral("lblMuestraFont"), QStringLiteral("Texto de Ejemplo"), 120, 300, 6100, 1300);
    lblMuestraFont->setAlignment(Qt::AlignCenter);

    // "Otros"
    chkPrefBoolG[1] = tick(fraPrefs[5], QStringLiteral("chkPrefBoolG_1"), QStringLiteral("Indicar Fecha sobre Barras"), 120, 120, 4000);

    cmdAceptar = ui::Boton(this, QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"), 1800, 5100, 1560, 420);
    cmdAceptar->setDefault(true);
    cmdCancelar = ui::Boton(this, QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"), 3480, 5100, 1560, 420);
    cmdAyuda = ui::Boton(this, QStringLiteral("cmdAyuda"), QStringLiteral("Ayuda"), 5160, 5100, 1560, 420);

    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int i) { TabStrip1_Click(i + 1); });
    for (int i = 1; i <= 8; ++i)
        connect(chkPrefBoolG[i], &QCheckBox::toggled, this, [this, i] { chkPrefBoolG_Click(i); });
    for (int i = 1; i <= 4; ++i)
        connect(chkGLeyen[i], &QCheckBox::toggled, this, [this, i](bool b) { leyenda_[static_cast<size_t>(i - 1)] = b; });
    connect(chkLinHori, &QCheckBox::toggled, this, [this](bool b) { linHori_ = b; });
    connect(chkLinVert, &QCheckBox::toggled, this, [this](bool b) { linVert_ = b; });
    for (int i = 0; i < 2; ++i) connect(optFondo[i], &QRadioButton::clicked, this, [this, i] { optFondo_Click(i); });
    connect(cmdImagen, &QPushButton::clicked, this, &frmGPrefs::cmdImagen_Click);
    connect(txtPieGraf, &QLineEdit::textChanged, this, [this](const QString& t) { textoPie_ = t; });
    connect(cmdFuentePie, &QPushButton::clicked, this, &frmGPrefs::cmdFuentePie_Click);
    connect(cmdColorPie, &QPushButton::clicked, this, &frmGPrefs::cmdColorPie_Click);
    connect(cmbDestinoFont, &QComboBox::currentIndexChanged, this, &frmGPrefs::cmbDestinoFont_Click);
    connect(cmdSelFont, &QPushButton::clicked, this, &frmGPrefs::cmdSelFont_Click);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] {
        resultado_ = 1;
        accept();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, &frmGPrefs::reject);
    connect(cmdAyuda, &QPushButton::clicked, this, [this] {
        mdlStdModulo::MuestraAyuda(this, QStringLiteral("ULVERA.CHM"), mdlStdModulo::AyudaContexto, 6150);
    });
}

int frmGPrefs::Mostrar()
{
    using namespace mdlGrafic;
    resultado_ = 0;
    for (int i = 1; i <= 4; ++i) CopiaFuente(fuentes_[static_cast<size_t>(i)], gFuentesGraf[static_cast<size_t>(i)]);
    opciones_ = gOpcionesGraf;
    leyenda_ = gPrefsLeyenda;
    linVert_ = gLinVert;
    linHori_ = gLinHori;
    textoPie_ = gTextoPieGraf;
    colorPie_ = gColorPieGraf;
    colorFondo_ = gColorFondoGraf;
    imagenFondo_ = gImagenFondoGraf;
    cmbDestinoFont->setCurrentIndex(-1);
    cmbDestinoFont->setCurrentIndex(0);
    MuestraOpciones();
    ui::Ejecuta(*this);
    if (resultado_ == 1) Guarda();
    return resultado_;
}

void frmGPrefs::MuestraOpciones()
{
    // Copies first: setting a box runs its click rules, which write the working values.
    const auto opciones = opciones_;
    const auto leyenda = leyenda_;
    const bool hori = linHori_, vert = linVert_;
    for (int i = 1; i <= 8; ++i) chkPrefBoolG[i]->setChecked(opciones[static_cast<size_t>(i - 1)]);
    for (int i = 1; i <= 4; ++i) chkGLeyen[i]->setChecked(leyenda[static_cast<size_t>(i - 1)]);
    chkLinHori->setChecked(hori);
    chkLinVert->setChecked(vert);
    opciones_[5] = opciones[5];
    chkPrefBoolG_Click(1);
    txtPieGraf->setText(textoPie_);
    Muestra(lblMuestraPie, fuentes_[4]);
    lblMuestraPie->setStyleSheet(QStringLiteral("color: %1").arg(ui::ColorQt(colorPie_).name()));
    for (QPushButton* b : cmdColorFondo) b->setChecked(false);
    for (int k = 0; k < cmdColorFondo.size(); ++k)
        if (cmdColorFondo[k]->objectName() == QStringLiteral("cmdColorFondo_%1").arg(colorFondo_)) cmdColorFondo[k]->setChecked(true);
    const int fondo = imagenFondo_.isEmpty() ? 0 : 1;
    optFondo[fondo]->setChecked(true);
    usaImagen_ = fondo == 1;
    HabilitaColores(fondo == 0);
    pctFondo->update();
    TabStrip1->setCurrentIndex(0);
    TabStrip1_Click(1);
}

void frmGPrefs::TabStrip1_Click(int i)
{
    if (i < 1 || i > 5) return;
    for (int k = 1; k <= 5; ++k) fraPrefs[k]->setVisible(k == i);
    tab_ = i;
    cmdAceptar->setFocus();
}

void frmGPrefs::chkPrefBoolG_Click(int i)
{
    opciones_[static_cast<size_t>(i - 1)] = chkPrefBoolG[i]->isChecked();
    // The 3-D header needs the header border.
    if (!chkPrefBoolG[4]->isChecked() && chkPrefBoolG[5]->isChecked()) chkPrefBoolG[5]->setChecked(false);
    chkPrefBoolG[5]->setEnabled(chkPrefBoolG[4]->isChecked());
    fraPie->setVisible(chkPrefBoolG[2]->isChecked());
    MuestraBordes();
}

// The sample boxes drawn like the header, plot and legend boxes.
void frmGPrefs::MuestraBordes()
{
    lblMuestraCaja[0]->setFrameStyle(opciones_[3] ? (QFrame::Panel | (opciones_[4] ? QFrame::Raised : QFrame::Plain))
                                                  : QFrame::NoFrame);
    lblMuestraCaja[1]->setFrameStyle(QFrame::Panel | (opciones_[6] ? QFrame::Sunken : QFrame::Plain));
    lblMuestraCaja[2]->setFrameStyle(QFrame::Panel | (opciones_[7] ? QFrame::Raised : QFrame::Plain));
    lblMuestraCaja[0]->setLineWidth(opciones_[4] ? 2 : 1);
    lblMuestraCaja[1]->setLineWidth(opciones_[6] ? 2 : 1);
    lblMuestraCaja[2]->setLineWidth(opciones_[7] ? 2 : 1);
}

void frmGPrefs::HabilitaColores(bool colores)
{
    for (int k = 0; k < 2; ++k) cmdColorFondo[k]->setEnabled(colores);
    cmdImagen->setEnabled(!colores);
}

void frmGPrefs::optFondo_Click(int i)
{
    usaImagen_ = i == 1;
    HabilitaColores(i == 0);
    pctFondo->update();
}

void frmGPrefs::cmdColorFondo_Click(int indice)
{
    colorFondo_ = indice;
    for (QPushButton* b : cmdColorFondo) b->setChecked(b->objectName() == QStringLiteral("cmdColorFondo_%1").arg(indice));
    pctFondo->update();
    cmdAceptar->setFocus();
}

void frmGPrefs::cmdImagen_Click()
{
    const QString ruta = ui::DialogoAbrir(QStringLiteral("Abrir Imagen Fondo "), QString(),
                                          QStringLiteral("Imágenes (*.bmp *.dib *.jpg *.gif *.BMP *.DIB *.JPG *.GIF)"));
    QImage img;
    if (!ruta.isEmpty() && img.load(ruta)) {
        imagenFondo_ = ruta;
    } else {
        // A cancelled dialog has no picture to show either.
        ui::MsgBox(QStringLiteral("Imagen no Valida"), ui::vbExclamation);
        imagenFondo_.clear();
    }
    pctFondo->update();
}

bool frmGPrefs::EligeFuente(Fuente& f)
{
    QString nombre = f.Nombre_F;
    double tam = f.Tamanio_F;
    bool negrita = f.Negrita_F, cursiva = f.Italica_F;
    if (!ui::DialogoFuente(nombre, tam, negrita, cursiva) || nombre.isEmpty()) return false;
    f.Nombre_F = nombre;
    f.Tamanio_F = int(std::lround(tam));
    f.Italica_F = cursiva;
    f.Negrita_F = negrita;
    return true;
}

void frmGPrefs::cmbDestinoFont_Click(int i)
{
    if (i < 0) return;
    destinoFont_ = i + 1;
    Muestra(lblMuestraFont, fuentes_[static_cast<size_t>(destinoFont_)]);
}

void frmGPrefs::cmdSelFont_Click()
{
    if (EligeFuente(fuentes_[static_cast<size_t>(destinoFont_)])) Muestra(lblMuestraFont, fuentes_[static_cast<size_t>(destinoFont_)]);
}

void frmGPrefs::cmdFuentePie_Click()
{
    if (EligeFuente(fuentes_[4])) Muestra(lblMuestraPie, fuentes_[4]);
}

void frmGPrefs::cmdColorPie_Click()
{
    const long c = ui::DialogoColor(colorPie_);
    if (c < 0) return;
    colorPie_ = c;
    lblMuestraPie->setStyleSheet(QStringLiteral("color: %1").arg(ui::ColorQt(colorPie_).name()));
}

void frmGPrefs::reject()
{
    resultado_ = 0;
    QDialog::reject();
}

// The accepted values into the chart values and the crop's chart settings (all fifteen keys).
void frmGPrefs::Guarda()
{
    using namespace mdlGrafic;
    for (int i = 1; i <= 4; ++i) CopiaFuente(gFuentesGraf[static_cast<size_t>(i)], fuentes_[static_cast<size_t>(i)]);
    gOpcionesGraf = opciones_;
    GuardaClave(QStringLiteral("SALEPIEGRAF"), SiNo(opciones_[1]));
    GuardaClave(QStringLiteral("ESCALLEYEN"), SiNo(opciones_[2]));
    GuardaClave(QStringLiteral("BORDECABEC"), SiNo(opciones_[3]));
    GuardaClave(QStringLiteral("BORDECABEC3D"), SiNo(opciones_[4]));
    GuardaClave(QStringLiteral("BORDEGRAFC3D"), SiNo(opciones_[6]));
    GuardaClave(QStringLiteral("BORDELEYEN3D"), SiNo(opciones_[7]));
    gPrefsLeyenda = leyenda_;
    QString prefs;
    for (bool b : leyenda_) prefs += b ? QLatin1Char('1') : QLatin1Char('0');
    GuardaClave(QStringLiteral("PrefsLeyenda"), prefs);
    gLinVert = linVert_;
    gLinHori = linHori_;
    GuardaClave(QStringLiteral("LinVert"), SiNo(linVert_));
    GuardaClave(QStringLiteral("LinHori"), SiNo(linHori_));
    gTextoPieGraf = textoPie_;
    gColorPieGraf = colorPie_;
    GuardaClave(QStringLiteral("TEXTPIEGRAF"), textoPie_);
    GuardaClave(QStringLiteral("COLORPIEGRAF"), QString::number(colorPie_));
    const Fuente& pie = gFuentesGraf[4];
    GuardaClave(QStringLiteral("FTIPOPIEGRAF"), pie.Nombre_F);
    GuardaClave(QStringLiteral("FITALPIEGRAF"), SiNo(pie.Italica_F));
    GuardaClave(QStringLiteral("FNEGRPIEGRAF"), SiNo(pie.Negrita_F));
    GuardaClave(QStringLiteral("FTAMAPIEGRAF"), QString::number(pie.Tamanio_F));
    gColorFondoGraf = colorFondo_;
    gImagenFondoGraf = usaImagen_ && !imagenFondo_.isEmpty() ? imagenFondo_ : QString();
}
