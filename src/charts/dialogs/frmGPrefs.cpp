/*
 * Edits the chart's appearance settings on private copies and commits them together on acceptance.
 * Mostrar copies the chart values in, MuestraOpciones shows them, and from then on the click
 * handlers change the copies and redraw the samples, so what the user sees comes from the working
 * values. Guarda is reached only when resultado_ is 1; it writes the copies to the shared chart
 * values and many of them to the stored settings too. Setting a control from code may or may not
 * fire its handler, and several steps below exist to make both cases end the same.
 */
#include "frmGPrefs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <cmath>

#include "PanelMuestra.h"
#include "core/mdlConfig.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"

namespace {
// Flags are stored as these fixed words, independent of the language of the dialog's own texts.
QString SiNo(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
// The current crop is the section name, so each crop keeps its own set of chart settings under the
// same keys.
void GuardaClave(const QString& clave, const QString& valor) { SaveSetting(mdlConfig::kApp, mdlVariables::gCultivo, clave, valor); }
void Muestra(QLabel* l, const Fuente& f)
{
    // The label gives its font out read-only, so a copy is changed and set back.
    QFont q = l->font();
    mdlGrafic::AplicaFuente(q, f);
    l->setFont(q);
}
}

frmGPrefs::frmGPrefs(QWidget* parent) : QDialog(parent)
{
    ui::AbreCentrada(this);   // on the screen's middle each time it opens
    setObjectName(QStringLiteral("frmGPrefs"));
    setWindowTitle(QStringLiteral("Opciones Gráficas"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    using ui::Nombrado;

    TabStrip1 = Nombrado<QTabBar>(QStringLiteral("TabStrip1"));
    for (const QString& t : {QStringLiteral("Apariencia"), QStringLiteral("Leyenda"), QStringLiteral("Pie de Gráfica"),
                             QStringLiteral("Fuentes"), QStringLiteral("Otros")})
        TabStrip1->addTab(t);
    // the tabs' frames in one place, as big as the biggest
    pilaPrefs_ = Nombrado<QStackedWidget>(QStringLiteral("pilaPrefs"));
    // The empty first element lets frames be addressed by tab number, 1 to 5; the stack itself
    // counts from 0, so frame i is page i - 1.
    fraPrefs.append(nullptr);
    for (int i = 1; i <= 5; ++i) {
        auto* f = Nombrado<QFrame>(QStringLiteral("fraPrefs_%1").arg(i));
        f->setFrameShape(QFrame::StyledPanel);
        pilaPrefs_->addWidget(f);
        fraPrefs.append(f);
    }
    chkPrefBoolG.append(nullptr);
    // The boxes are created page by page and not in number order, so the nine slots are made first
    // and filled by index. Slots 1 to 8 must all be filled before the connect loop further down,
    // which uses each of them.
    for (int i = 1; i <= 8; ++i) chkPrefBoolG.append(nullptr);
    auto tick = [](const QString& nombre, const QString& texto) { return Nombrado<QCheckBox>(nombre, texto); };

    ConstruyeApariencia(tick);

    // "Leyenda"
    auto* fraLey = Nombrado<QGroupBox>(QStringLiteral("fraGenLeyenda"), QStringLiteral(" Generación Leyenda por defecto "));
    auto* ley = new QVBoxLayout(fraLey);
    const QString flags[4] = {QStringLiteral("Provincia + Campaña"), QStringLiteral("Término Municipal"),
                              QStringLiteral("Identificación Parcela"), QStringLiteral("Muestreo")};
    // Slot 0 is unused here as well: box i belongs to leyenda_[i - 1].
    chkGLeyen.append(nullptr);
    for (int i = 1; i <= 4; ++i) {
        chkGLeyen.append(tick(QStringLiteral("chkGLeyen_%1").arg(i), flags[i - 1]));
        ley->addWidget(chkGLeyen.last());
    }
    chkPrefBoolG[3] = tick(QStringLiteral("chkPrefBoolG_3"), QStringLiteral("Escala"));
    ley->addWidget(chkPrefBoolG[3]);
    auto* pagLey = new QVBoxLayout(fraPrefs[2]);
    pagLey->addWidget(fraLey);
    pagLey->addStretch();

    // "Pie de Gráfica": the footer's frame keeps its place while hidden
    chkPrefBoolG[2] = tick(QStringLiteral("chkPrefBoolG_2"), QStringLiteral("Mostrar-Imprimir Pie de Gráfica"));
    fraPie = Nombrado<QGroupBox>(QStringLiteral("fraPie"));
    QSizePolicy sitio = fraPie->sizePolicy();
    sitio.setRetainSizeWhenHidden(true);
    fraPie->setSizePolicy(sitio);
    txtPieGraf = Nombrado<QLineEdit>(QStringLiteral("txtPieGraf"));
    cmdFuentePie = Nombrado<QPushButton>(QStringLiteral("cmdFuentePie"), QStringLiteral("Fuente"));
    cmdColorPie = Nombrado<QPushButton>(QStringLiteral("cmdColorPie"), QStringLiteral("Color"));
    auto* pie = new QVBoxLayout(fraPie);
    pie->addWidget(Nombrado<QLabel>(QStringLiteral("lblTextoPie"), QStringLiteral("Texto Pie Gráfica")));
    pie->addWidget(txtPieGraf);
    pie->addLayout(ui::FilaBotones({cmdFuentePie, cmdColorPie}, Qt::AlignLeft));
    lblMuestraPie = Nombrado<QLabel>(QStringLiteral("lblMuestraPie"), QStringLiteral("Texto de Ejemplo"));
    auto* pagPie = new QVBoxLayout(fraPrefs[3]);
    pagPie->addWidget(chkPrefBoolG[2]);
    pagPie->addWidget(fraPie);
    pagPie->addWidget(MarcoMuestra(QStringLiteral("fraMuestraPie"), lblMuestraPie, 4));
    pagPie->addStretch();

    // "Fuentes"
    auto* fraSel = Nombrado<QGroupBox>(QStringLiteral("fraSelFuente"), QStringLiteral(" Selección Fuente "));
    cmbDestinoFont = Nombrado<QComboBox>(QStringLiteral("cmbDestinoFont"));
    // The order of these rows is the order of fonts 1 to 3 in fuentes_. Font 4 is the footer's,
    // which is chosen on its own page and so has no row.
    cmbDestinoFont->addItems({QStringLiteral("Leyenda"), QStringLiteral("Escalas"), QStringLiteral("Operaciones de Cultivo")});
    cmdSelFont = Nombrado<QPushButton>(QStringLiteral("cmdSelFont"), QStringLiteral("Seleccionar"));
    auto* sel = new QHBoxLayout(fraSel);
    sel->addWidget(cmbDestinoFont, 1);
    sel->addWidget(cmdSelFont);
    lblMuestraFont = Nombrado<QLabel>(QStringLiteral("lblMuestraFont"), QStringLiteral("Texto de Ejemplo"));
    auto* pagFuentes = new QVBoxLayout(fraPrefs[4]);
    pagFuentes->addWidget(fraSel);
    pagFuentes->addWidget(MarcoMuestra(QStringLiteral("fraMuestraFont"), lblMuestraFont, 5));
    pagFuentes->addStretch();

    // "Otros"
    chkPrefBoolG[1] = tick(QStringLiteral("chkPrefBoolG_1"), QStringLiteral("Indicar Fecha sobre Barras"));
    auto* pagOtros = new QVBoxLayout(fraPrefs[5]);
    pagOtros->addWidget(chkPrefBoolG[1]);
    pagOtros->addStretch();

    cmdAceptar = Nombrado<QPushButton>(QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"));
    cmdCancelar = Nombrado<QPushButton>(QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"));
    cmdAyuda = Nombrado<QPushButton>(QStringLiteral("cmdAyuda"), QStringLiteral("Ayuda"));

    // the tabs over their frame, the buttons at the bottom right
    auto* capa = new QVBoxLayout(this);
    capa->setSpacing(0);
    capa->addWidget(TabStrip1);
    capa->addWidget(pilaPrefs_, 1);
    capa->addSpacing(8);
    capa->addLayout(ui::FilaBotones({cmdAceptar, cmdCancelar, cmdAyuda}));
    capa->setSizeConstraint(QLayout::SetFixedSize);

    // The bar counts tabs from 0 while TabStrip1_Click and fraPrefs count from 1.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int i) { TabStrip1_Click(i + 1); });
    // The toggled signal also fires when code changes a box, so the rules in chkPrefBoolG_Click
    // hold while MuestraOpciones loads the values and not only for the user's clicks.
    for (int i = 1; i <= 8; ++i)
        connect(chkPrefBoolG[i], &QCheckBox::toggled, this, [this, i] { chkPrefBoolG_Click(i); });
    for (int i = 1; i <= 4; ++i)
        connect(chkGLeyen[i], &QCheckBox::toggled, this, [this, i](bool b) { leyenda_[static_cast<size_t>(i - 1)] = b; });
    connect(chkLinHori, &QCheckBox::toggled, this, [this](bool b) { linHori_ = b; });
    connect(chkLinVert, &QCheckBox::toggled, this, [this](bool b) { linVert_ = b; });
    // These react to the user's click alone; MuestraOpciones therefore sets usaImagen_ and the
    // buttons' state by itself after checking one of them.
    for (int i = 0; i < 2; ++i) connect(optFondo[i], &QRadioButton::clicked, this, [this, i] { optFondo_Click(i); });
    connect(cmdImagen, &QPushButton::clicked, this, &frmGPrefs::cmdImagen_Click);
    connect(txtPieGraf, &QLineEdit::textChanged, this, [this](const QString& t) { textoPie_ = t; });
    connect(cmdFuentePie, &QPushButton::clicked, this, &frmGPrefs::cmdFuentePie_Click);
    connect(cmdColorPie, &QPushButton::clicked, this, &frmGPrefs::cmdColorPie_Click);
    connect(cmbDestinoFont, &QComboBox::currentIndexChanged, this, &frmGPrefs::cmbDestinoFont_Click);
    connect(cmdSelFont, &QPushButton::clicked, this, &frmGPrefs::cmdSelFont_Click);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] {
        // Set before accept ends the modal loop, because Mostrar reads it as soon as the loop
        // returns.
        resultado_ = 1;
        accept();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, &frmGPrefs::reject);
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
    connect(cmdAyuda, &QPushButton::clicked, this, [this] {
        mdlStdModulo::MuestraAyuda(this, QStringLiteral("ULVERA.CHM"), mdlStdModulo::AyudaContexto, 6150);
    });
}

// "Apariencia": the sample box of the chart's background at the left, the borders and the
// background choice at its right, the grid lines under both.
void frmGPrefs::ConstruyeApariencia(const std::function<QCheckBox*(const QString&, const QString&)>& tick)
{
    using ui::Nombrado;
    // a small drawn picture of the chart: its size is the drawing's, its labels share it out
    pctFondo = Nombrado<PanelMuestra>(QStringLiteral("pctFondo"));
    pctFondo->setFixedSize(ui::Px(2700), ui::Px(2400));
    // Runs at each repaint and reads the working values at that moment, so a handler that changes
    // the background only has to call update(). A missing or unreadable picture leaves the image
    // null and the colour is painted instead.
    pctFondo->setDibujo([this](QPainter& p, const QRect& r) {
        QImage img;
        if (usaImagen_ && !imagenFondo_.isEmpty()) img.load(imagenFondo_);
        if (!img.isNull()) p.drawImage(r, img);
        else p.fillRect(r, ui::ColorQt(mdlGrafic::ColorPaleta(colorFondo_)));
    });
    auto* cajas = new QVBoxLayout(pctFondo);
    cajas->setContentsMargins(ui::Px(150), ui::Px(120), ui::Px(150), ui::Px(180));
    cajas->setSpacing(ui::Px(120));
    const QString nombres[3] = {QStringLiteral("Cabecera"), QStringLiteral("Grafica"), QStringLiteral("Leyenda")};
    // Margins take 300 of the 2400 units of height and the two gaps 240; the 1860 left are shared
    // 2:3:2, about 531, 797 and 531.
    const int partes[3] = {2, 3, 2};   // header, plot and legend as the chart shares its height
    for (int i = 0; i < 3; ++i) {
        auto* l = Nombrado<QLabel>(QStringLiteral("lblMuestraCaja_%1").arg(i), nombres[i]);
        l->setAlignment(Qt::AlignCenter);
        cajas->addWidget(l, partes[i]);
        lblMuestraCaja.append(l);
    }

    // The number is the box's slot in chkPrefBoolG, and one less is its place in opciones_: the
    // header border is box 4 and opciones_[3]. A changed number would need the same change in
    // MuestraBordes and Guarda.
    const std::pair<int, QString> bordes[5] = {{4, QStringLiteral("Borde alrededor Cabecera")},
                                               {5, QStringLiteral("Borde Cabecera 3D")},
                                               {6, QStringLiteral("Borde alrededor Gráfica")},
                                               {7, QStringLiteral("Borde Gráfica 3D")},
                                               {8, QStringLiteral("Borde Leyenda 3D")}};
    auto* derecha = new QVBoxLayout;
    for (const auto& [i, texto] : bordes) {
        chkPrefBoolG[i] = tick(QStringLiteral("chkPrefBoolG_%1").arg(i), texto);
        derecha->addWidget(chkPrefBoolG[i]);
    }
    // The user can't change the plot border; the box only shows the value that came in.
    chkPrefBoolG[6]->setEnabled(false);
    derecha->addSpacing(8);
    optFondo[0] = Nombrado<QRadioButton>(QStringLiteral("optFondo_0"), QStringLiteral("Usar color de fondo"));
    derecha->addWidget(optFondo[0]);
    // The second value is a palette index. It is also built into the button's object name, by
    // which the button of the current colour is found later.
    const std::pair<QString, int> colores[3] = {{QStringLiteral("Gris"), 7}, {QStringLiteral("Blanco"), 15},
                                                {QStringLiteral("Negro"), 0}};
    auto* filaColores = new QHBoxLayout;
    filaColores->addSpacing(ui::Px(240));   // under the choice they belong to
    for (const auto& [texto, indice] : colores) {
        auto* b = Nombrado<QPushButton>(QStringLiteral("cmdColorFondo_%1").arg(indice), texto);
        b->setCheckable(true);
        connect(b, &QPushButton::clicked, this, [this, indice] { cmdColorFondo_Click(indice); });
        cmdColorFondo.append(b);
        filaColores->addWidget(b);
    }
    filaColores->addStretch();
    // The third button, black, stays in the list although it is hidden. Loops over the whole list
    // still reach it, while HabilitaColores stops after the first two and so doesn't enable it
    // again.
    cmdColorFondo[2]->setVisible(false);
    cmdColorFondo[2]->setEnabled(false);
    derecha->addLayout(filaColores);
    optFondo[1] = Nombrado<QRadioButton>(QStringLiteral("optFondo_1"), QStringLiteral("Usar imagen de fondo"));
    cmdImagen = Nombrado<QPushButton>(QStringLiteral("cmdImagen"), QStringLiteral("Seleccionar"));
    auto* filaImagen = new QHBoxLayout;
    filaImagen->addWidget(optFondo[1]);
    filaImagen->addWidget(cmdImagen);
    filaImagen->addStretch();
    derecha->addLayout(filaImagen);
    derecha->addStretch();

    chkLinHori = tick(QStringLiteral("chkLinHori"), QStringLiteral("Divisiones Horizontales (Escalas)"));
    chkLinVert = tick(QStringLiteral("chkLinVert"), QStringLiteral("Divisiones Verticales (Meses)"));
    auto* pagina = new QGridLayout(fraPrefs[1]);
    pagina->addWidget(pctFondo, 0, 0, Qt::AlignTop);
    pagina->addLayout(derecha, 0, 1);
    pagina->setColumnStretch(1, 1);
    pagina->setRowMinimumHeight(1, 8);
    pagina->addWidget(chkLinHori, 2, 0, 1, 2);
    pagina->addWidget(chkLinVert, 3, 0, 1, 2);
    pagina->setRowStretch(4, 1);
}

// A " Muestra " frame around a sample label, tall enough for 'lineas' lines of the dialog's text
// so that a larger font still fits in it.
QGroupBox* frmGPrefs::MarcoMuestra(const QString& nombre, QLabel* muestra, int lineas)
{
    auto* marco = ui::Nombrado<QGroupBox>(nombre, QStringLiteral(" Muestra "));
    muestra->setAlignment(Qt::AlignCenter);
    // The height is measured with the dialog's font and not the sample's, so the frame doesn't
    // grow or shrink as fonts are tried.
    muestra->setMinimumHeight(fontMetrics().height() * lineas);
    auto* capa = new QVBoxLayout(marco);
    capa->addWidget(muestra);
    return marco;
}

int frmGPrefs::Mostrar()
{
    using namespace mdlGrafic;
    resultado_ = 0;
    // CopiaFuente takes the destination first. Element 0 of both font arrays is left out, as fonts
    // are numbered from 1.
    for (int i = 1; i <= 4; ++i) CopiaFuente(fuentes_[static_cast<size_t>(i)], gFuentesGraf[static_cast<size_t>(i)]);
    opciones_ = gOpcionesGraf;
    leyenda_ = gPrefsLeyenda;
    linVert_ = gLinVert;
    linHori_ = gLinHori;
    textoPie_ = gTextoPieGraf;
    colorPie_ = gColorPieGraf;
    colorFondo_ = gColorFondoGraf;
    imagenFondo_ = gImagenFondoGraf;
    // The box usually stands at row 0 already, and choosing it again would send no signal. Going
    // through -1 forces the change, so cmbDestinoFont_Click shows the newly copied font and sets
    // destinoFont_ to 1.
    cmbDestinoFont->setCurrentIndex(-1);
    cmbDestinoFont->setCurrentIndex(0);
    MuestraOpciones();
    ui::AplicaDisposicion(this);   // its controls at the places they show at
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
    // A 3-D header without a border can't survive this loop: with box 4 off, ticking box 5 runs
    // chkPrefBoolG_Click, which unticks it and leaves opciones_[4] false.
    for (int i = 1; i <= 8; ++i) chkPrefBoolG[i]->setChecked(opciones[static_cast<size_t>(i - 1)]);
    for (int i = 1; i <= 4; ++i) chkGLeyen[i]->setChecked(leyenda[static_cast<size_t>(i - 1)]);
    chkLinHori->setChecked(hori);
    chkLinVert->setChecked(vert);
    // The plot border has no usable box, so its value is put back from the copy and passes through
    // the dialog unchanged.
    opciones_[5] = opciones[5];
    // Boxes that already had the right state sent no signal. If none changed, as when all options
    // are off at the first opening, the footer, the 3-D header box and the sample borders would
    // not be brought up to date without this call.
    chkPrefBoolG_Click(1);
    txtPieGraf->setText(textoPie_);
    Muestra(lblMuestraPie, fuentes_[4]);
    lblMuestraPie->setStyleSheet(QStringLiteral("color: %1").arg(ui::ColorQt(colorPie_).name()));
    // The match is by object name: colour 15 presses cmdColorFondo_15. A colour that has no button
    // leaves them all unpressed and is still kept in colorFondo_.
    for (QPushButton* b : cmdColorFondo) b->setChecked(false);
    for (int k = 0; k < cmdColorFondo.size(); ++k)
        if (cmdColorFondo[k]->objectName() == QStringLiteral("cmdColorFondo_%1").arg(colorFondo_)) cmdColorFondo[k]->setChecked(true);
    // No separate flag comes in for the kind of background; an empty path means colour and a path
    // means picture, the same rule by which Guarda writes it.
    const int fondo = imagenFondo_.isEmpty() ? 0 : 1;
    optFondo[fondo]->setChecked(true);
    usaImagen_ = fondo == 1;
    HabilitaColores(fondo == 0);
    pctFondo->update();
    TabStrip1->setCurrentIndex(0);
    // Called directly because setCurrentIndex stays silent when the first tab was already the
    // current one.
    TabStrip1_Click(1);
}

void frmGPrefs::TabStrip1_Click(int i)
{
    // An emptied tab bar reports -1, which arrives here as 0; the test keeps such values away from
    // the stack.
    if (i < 1 || i > 5) return;
    pilaPrefs_->setCurrentIndex(i - 1);
    tab_ = i;
    cmdAceptar->setFocus();
}

void frmGPrefs::chkPrefBoolG_Click(int i)
{
    // Any of the eight boxes runs the whole method: its own flag is stored first, then the rules
    // that depend on several boxes are applied again. MuestraBordes comes last because it reads
    // opciones_ and not the boxes.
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
    // Only the header can be without a frame; the plot and the legend get at least a plain one.
    // The 3-D plot is sunken while the other two are raised.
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
    // Only the two visible colour buttons are switched. Colour and picture controls exclude each
    // other, so one kind is enabled at a time.
    for (int k = 0; k < 2; ++k) cmdColorFondo[k]->setEnabled(colores);
    cmdImagen->setEnabled(!colores);
}

void frmGPrefs::optFondo_Click(int i)
{
    // Choosing the picture before any file is picked is allowed: with an empty path the sample
    // goes on showing the colour.
    usaImagen_ = i == 1;
    HabilitaColores(i == 0);
    pctFondo->update();
}

void frmGPrefs::cmdColorFondo_Click(int indice)
{
    colorFondo_ = indice;
    // Makes the separate buttons behave as one choice. A click on the pressed button has just
    // released it, and this loop presses it again.
    for (QPushButton* b : cmdColorFondo) b->setChecked(b->objectName() == QStringLiteral("cmdColorFondo_%1").arg(indice));
    pctFondo->update();
    cmdAceptar->setFocus();
}

void frmGPrefs::cmdImagen_Click()
{
    const QString ruta = ui::DialogoAbrir(QStringLiteral("Abrir Imagen Fondo "), QString(),
                                          QStringLiteral("Imágenes (*.bmp *.dib *.jpg *.gif *.BMP *.DIB *.JPG *.GIF)"));
    QImage img;
    // The empty path is tested first, so a cancelled dialog loads nothing. The loaded image serves
    // only as a check; the path is what is kept, and the sample reads the file again when it
    // paints.
    if (!ruta.isEmpty() && img.load(ruta)) {
        imagenFondo_ = ruta;
    } else {
        // A cancelled dialog has no picture to show either.
        ui::MsgBox(QStringLiteral("Imagen no Valida"), ui::vbExclamation);
        // The earlier picture is dropped too, while usaImagen_ stays as it was. The sample then
        // falls back to the colour, and acceptance stores an empty path.
        imagenFondo_.clear();
    }
    pctFondo->update();
}

bool frmGPrefs::EligeFuente(Fuente& f)
{
    // The dialog works on local values, so f keeps its old font when the user cancels or no name
    // comes back. The false result tells the callers that their sample needs no redraw.
    QString nombre = f.Nombre_F;
    double tam = f.Tamanio_F;
    bool negrita = f.Negrita_F, cursiva = f.Italica_F;
    if (!ui::DialogoFuente(nombre, tam, negrita, cursiva) || nombre.isEmpty()) return false;
    f.Nombre_F = nombre;
    // Sizes are kept whole and rounded to the nearest: 9.75 becomes 10 and 8.25 becomes 8.
    f.Tamanio_F = int(std::lround(tam));
    f.Italica_F = cursiva;
    f.Negrita_F = negrita;
    return true;
}

void frmGPrefs::cmbDestinoFont_Click(int i)
{
    // Row -1 comes from the reset in Mostrar and would otherwise select font 0, which isn't used.
    if (i < 0) return;
    destinoFont_ = i + 1;
    Muestra(lblMuestraFont, fuentes_[static_cast<size_t>(destinoFont_)]);
}

void frmGPrefs::cmdSelFont_Click()
{
    // The font is edited in place in the working array, so a later switch of the destination and
    // back shows the new choice.
    if (EligeFuente(fuentes_[static_cast<size_t>(destinoFont_)])) Muestra(lblMuestraFont, fuentes_[static_cast<size_t>(destinoFont_)]);
}

void frmGPrefs::cmdFuentePie_Click()
{
    if (EligeFuente(fuentes_[4])) Muestra(lblMuestraPie, fuentes_[4]);
}

void frmGPrefs::cmdColorPie_Click()
{
    const long c = ui::DialogoColor(colorPie_);
    // A negative answer means no colour was chosen, and the current one stays.
    if (c < 0) return;
    colorPie_ = c;
    lblMuestraPie->setStyleSheet(QStringLiteral("color: %1").arg(ui::ColorQt(colorPie_).name()));
}

void frmGPrefs::reject()
{
    // Cancel, Esc and the close box meet here, so Guarda is not run and the working copies are
    // simply overwritten at the next opening.
    resultado_ = 0;
    QDialog::reject();
}

// The accepted values into the chart values and the crop's chart settings (all fifteen keys).
void frmGPrefs::Guarda()
{
    using namespace mdlGrafic;
    // The fonts go first because the footer's keys below are read back from gFuentesGraf[4]. Of
    // the four fonts only that one is written to the settings here.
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
    // One character for each flag in box order: with boxes 1 and 3 ticked, the first four are
    // 1010.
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
    // An empty path is how the chart values say that the colour is used. A picture chosen earlier
    // is therefore dropped when the user accepts with the colour option.
    gImagenFondoGraf = usaImagen_ && !imagenFondo_.isEmpty() ? imagenFondo_ : QString();
}
