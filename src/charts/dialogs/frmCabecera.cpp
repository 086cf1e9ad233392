/*
 * Edits three header lines on copies held in lineas_ and shows them in a preview whose own height
 * is the header height being edited. Edita_Cabecera loads the copies, runs the dialog modally and
 * writes them back only when the result is 1. The combo box sets sel_, and the text, font, colour
 * and justification handlers change that line and repaint the preview. Header files are read into
 * and saved from the same copies, so an opened file reaches the caller only after accepting.
 */
#include "frmCabecera.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "PanelMuestra.h"
#include "charts/curves/mdlFicherosGrafica.h"
#include "core/mdlStdModulo.h"
#include "core/print/mdlFuncionesImpresion.h"
#include "core/ui/AtajosMenu.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Desborde.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"

namespace {
const QString kFiltroCabecera = QStringLiteral("Cabecera Ulvera (*.CAU *.cau)");
constexpr int kMargenFrame = 10;   // pixels between the preview and the editing frame
}

frmCabecera::frmCabecera(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCabecera"));
    setWindowTitle(QStringLiteral(" Edición Cabecera de Gráfica"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setModal(true);

    mnuBarra = new QMenuBar(this);
    mnuBarra->setObjectName(QStringLiteral("mnuBarra"));
    QMenu* archivo = mnuBarra->addMenu(QStringLiteral("&Archivo"));
    mnuAbrir = archivo->addAction(QStringLiteral("Abrir Cabecera"));
    mnuAbrir->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    mnuGuardar = archivo->addAction(QStringLiteral("Guardar Cabecera"));
    mnuGuardar->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    archivo->addSeparator();
    mnuSalir = archivo->addAction(QStringLiteral("&Salir"));
    mnuSalir->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    QMenu* cab = mnuBarra->addMenu(QStringLiteral("&Cabecera"));
    mnuBorrar = cab->addAction(QStringLiteral("Borrar"));
    mnuBorrar->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    ui::AtajosDeMenu(this);   // Ctrl+A and Ctrl+E open and leave also from the text box
    mnuAumenta = cab->addAction(QStringLiteral("Aumenta Altura Cabecera"));
    mnuDisminuye = cab->addAction(QStringLiteral("Disminuye Altura Cabecera"));
    QMenu* texto = mnuBarra->addMenu(QStringLiteral("&Texto"));
    mnuFuente = texto->addAction(QStringLiteral("Fuente"));
    mnuColor = texto->addAction(QStringLiteral("Color"));
    QMenu* just = texto->addMenu(QStringLiteral("Justificación"));
    // The empty first entry makes the index equal the justification code: 1 left, 2 centre, 3
    // right.
    mnuJust.append(nullptr);
    for (const QString& t : {QStringLiteral("Izquierda"), QStringLiteral("Centro"), QStringLiteral("Derecha")})
        mnuJust.append(just->addAction(t));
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
        QAction* menu;
    };
    const Tecla teclas[] = {
        {"Load", "Abrir", "Abrir Fichero de Cabecera", mnuAbrir},
        {"Save", "Guardar", "Guardar Fichero de Cabecera", mnuGuardar},
        {"Borrar", "Borrar", "Borrar Cabecera", mnuBorrar},
        {"CabeAume", "+ Alto", "Aumenta altura Cabecera", mnuAumenta},
        {"CabeDism", "- Alto", "Disminuye altura Cabecera", mnuDisminuye},
        {"Salir", "Salir", "Salir de Diseño de Cabecera", mnuSalir},
    };
    for (const Tecla& t : teclas) {
        QAction* a = tlbOpc->addAction(QString::fromUtf8(t.texto));
        a->setObjectName(QString::fromLatin1(t.clave));
        a->setToolTip(QString::fromUtf8(t.ayuda));
        // The toolbar key only triggers its menu action, so both ways run the same handler and a
        // change to the menu's connection covers both.
        connect(a, &QAction::triggered, t.menu, &QAction::trigger);
    }

    pctTitulo = ui::Nombrado<PanelMuestra>(QStringLiteral("pctTitulo"));
    // The preview reads lineas_ at paint time; handlers that change a line need only call
    // update().
    pctTitulo->setDibujo([this](QPainter& p, const QRect& r) { Dibuja(p, r); });
    pctTitulo->setFixedHeight(alto_);

    fraTitulo = ui::Nombrado<QGroupBox>(QStringLiteral("fraTitulo"));
    cmbTitulos = ui::Nombrado<QComboBox>(QStringLiteral("cmbTitulos"));
    cmbTitulos->addItems({QStringLiteral("Arriba"), QStringLiteral("Centro"), QStringLiteral("Abajo")});
    txtTitulo = ui::Nombrado<QLineEdit>(QStringLiteral("txtTitulo"));
    txtTitulo->setMinimumWidth(ui::Px(5400));
    cmdFont = ui::Nombrado<QPushButton>(QStringLiteral("cmdFont"), QStringLiteral("Fuente"));
    cmdFont->setToolTip(QStringLiteral("Selección Tipo de Letra"));
    cmdColor = ui::Nombrado<QPushButton>(QStringLiteral("cmdColor"), QStringLiteral("Color"));
    cmdColor->setToolTip(QStringLiteral("Selección Color"));
    auto* linea = new QHBoxLayout(fraTitulo);
    linea->addWidget(cmbTitulos);
    linea->addSpacing(8);
    linea->addWidget(ui::Nombrado<QLabel>(QStringLiteral("lblTexto"), QStringLiteral("Texto:")));
    linea->addWidget(txtTitulo, 1);
    linea->addWidget(cmdFont);
    linea->addWidget(cmdColor);
    linea->addSpacing(8);
    auto* grupo = new QButtonGroup(this);
    grupo->setExclusive(true);
    // Same placeholder as in mnuJust: button j, menu entry j and JustifTex value j belong
    // together.
    optJust.append(nullptr);
    const QString justs[3] = {QStringLiteral("◧"), QStringLiteral("▣"), QStringLiteral("◨")};
    const QString ayudas[3] = {QStringLiteral("Justificación izquierda"), QStringLiteral("Centrado"),
                               QStringLiteral("Justificación derecha")};
    for (int j = 1; j <= 3; ++j) {
        auto* b = ui::Nombrado<QToolButton>(QStringLiteral("optJust_%1").arg(j));
        b->setText(justs[j - 1]);
        b->setToolTip(ayudas[j - 1]);
        b->setCheckable(true);
        grupo->addButton(b, j);
        optJust.append(b);
        linea->addWidget(b);
        // clicked comes from the user alone, not from setChecked, so cmbTitulos_Click can set the
        // buttons without writing a justification into the line.
        connect(b, &QToolButton::clicked, this, [this, j] { PonJustificacion(j); });
        connect(mnuJust[j], &QAction::triggered, this, [this, j] { PonJustificacion(j); });
    }

    fraBotones = ui::Nombrado<QGroupBox>(QStringLiteral("fraBotones"));
    fraBotones->setFlat(true);
    cmdAceptar = ui::Nombrado<QPushButton>(QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"));
    cmdCancelar = ui::Nombrado<QPushButton>(QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"));
    auto* botones = new QHBoxLayout(fraBotones);
    botones->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {cmdAceptar, cmdCancelar}) {
        b->setMinimumWidth(ui::Px(1560));
        botones->addWidget(b);
    }

    // the preview spans the inner width; the editing frame and the buttons follow below it
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(3, 0, 3, 3);
    capa->setMenuBar(mnuBarra);
    capa->addWidget(tlbOpc);
    capa->addWidget(pctTitulo);
    capa->addSpacing(kMargenFrame);
    capa->addWidget(fraTitulo);
    capa->addWidget(fraBotones, 0, Qt::AlignLeft);
    capa->addStretch();

    connect(mnuAbrir, &QAction::triggered, this, &frmCabecera::mnuAbrir_Click);
    connect(mnuGuardar, &QAction::triggered, this, &frmCabecera::mnuGuardar_Click);
    connect(mnuSalir, &QAction::triggered, this, &frmCabecera::mnuSalir_Click);
    connect(mnuBorrar, &QAction::triggered, this, &frmCabecera::mnuBorrar_Click);
    connect(mnuAumenta, &QAction::triggered, this, [this] { CambiaAltura(5); });
    connect(mnuDisminuye, &QAction::triggered, this, [this] { CambiaAltura(-5); });
    connect(mnuFuente, &QAction::triggered, this, &frmCabecera::cmdFont_Click);
    connect(mnuColor, &QAction::triggered, this, &frmCabecera::cmdColor_Click);
    connect(mnuAyuda, &QAction::triggered, this, [this] {
        mdlStdModulo::MuestraAyuda(this, QStringLiteral("ULVERA.CHM"), mdlStdModulo::AyudaContexto, 6100);
    });
    // Connected after the entries were added: filling the empty combo already moved its index to
    // 0, which would have run the handler in the middle of construction.
    connect(cmbTitulos, &QComboBox::currentIndexChanged, this, &frmCabecera::cmbTitulos_Click);
    connect(txtTitulo, &QLineEdit::textChanged, this, &frmCabecera::txtTitulo_Change);
    connect(cmdFont, &QPushButton::clicked, this, &frmCabecera::cmdFont_Click);
    connect(cmdColor, &QPushButton::clicked, this, &frmCabecera::cmdColor_Click);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmCabecera::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmCabecera::cmdCancelar_Click);
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
}

// Finds a toolbar key by the object name the constructor gave it, such as "CabeAume"; an unknown
// key gives nullptr, which the caller must check.
QAction* frmCabecera::Boton(const QString& clave) const
{
    for (QAction* a : tlbOpc->actions())
        if (a->objectName() == clave) return a;
    return nullptr;
}

// Copies field by field and leaves whatever is not named here as it was in destino. A new header
// field that the editor should carry has to be added here, because both the loading and the
// writing back in Edita_Cabecera go through this method.
void frmCabecera::CopiaCabecera(const Cabecera& origen, Cabecera& destino)
{
    destino.Tex = origen.Tex;
    destino.Fuent.Nombre_F = origen.Fuent.Nombre_F;
    destino.Fuent.Tamanio_F = origen.Fuent.Tamanio_F;
    destino.Fuent.Italica_F = origen.Fuent.Italica_F;
    destino.Fuent.Negrita_F = origen.Fuent.Negrita_F;
    destino.ColorTex = origen.ColorTex;
    destino.JustifTex = origen.JustifTex;
}

int frmCabecera::Edita_Cabecera(int& Anchura, Cabecera& Tit1, Cabecera& Tit2, Cabecera& Tit3)
{
    CopiaCabecera(Tit1, lineas_[1]);
    CopiaCabecera(Tit2, lineas_[2]);
    CopiaCabecera(Tit3, lineas_[3]);
    // The preview must have the caller's height before CambiaAltura runs, because that method
    // starts from the widget's height and not from alto_.
    alto_ = Anchura;
    resultado_ = 0;
    pctTitulo->setFixedHeight(alto_);
    CambiaAltura(0);
    cmbTitulos->setCurrentIndex(-1);
    cmbTitulos->setCurrentIndex(0);
    ui::AbreMaximizada(this);
    ui::AplicaDisposicion(this);   // its controls at the places they show at
    ui::Ejecuta(*this);
    // Without acceptance nothing is written back, so the caller's height and lines stay as they
    // were.
    if (resultado_ != 1) return 0;
    CopiaCabecera(lineas_[1], Tit1);
    CopiaCabecera(lineas_[2], Tit2);
    CopiaCabecera(lineas_[3], Tit3);
    Anchura = alto_;
    return 1;
}

int frmCabecera::AlturaCabecera() const { return pctTitulo->height(); }

void frmCabecera::CambiaAltura(int paso)
{
    // The limit is tested on the height before the step: from 195 a step of +5 gives 200, and the
    // next one is refused. A step of 0 passes both tests and only sets the same height again and
    // repaints.
    const int h = pctTitulo->height();
    if (paso > 0 && h >= 200) return;
    if (paso < 0 && h <= 50) return;
    pctTitulo->setFixedHeight(std::max(1, h + paso));
    pctTitulo->update();
}

// The header as the chart draws its header box: background, border, then line 1 hanging
// from the top, line 2 standing on the bottom and line 3 half-way between them.
void frmCabecera::Dibuja(QPainter& p, const QRect& r)
{
    // PanelMuestra hands over its inner rectangle; one pixel more on each side gives back the
    // whole box for the background and the border, while the texts stay within r.
    const QRect caja = r.adjusted(-1, -1, 1, 1);
    QImage fondo;
    // An image that cannot be loaded leaves fondo null, and the background falls back to the
    // palette colour.
    if (!mdlGrafic::gImagenFondoGraf.isEmpty()) fondo.load(mdlGrafic::gImagenFondoGraf);
    if (!fondo.isNull()) p.drawImage(caja, fondo);
    else p.fillRect(caja, ui::ColorQt(mdlGrafic::ColorPaleta(mdlGrafic::gColorFondoGraf)));
    // Option 3 turns the border on; option 4 makes it a raised one, white at the top and left and
    // grey at the bottom and right, instead of a plain black frame.
    if (mdlGrafic::gOpcionesGraf[3]) {
        if (mdlGrafic::gOpcionesGraf[4]) {
            p.setPen(Qt::white);
            p.drawLine(caja.topLeft(), caja.topRight());
            p.drawLine(caja.topLeft(), caja.bottomLeft());
            p.setPen(Qt::darkGray);
            p.drawLine(caja.bottomLeft(), caja.bottomRight());
            p.drawLine(caja.topRight(), caja.bottomRight());
        } else {
            p.setPen(Qt::black);
            p.drawRect(caja.adjusted(0, 0, -1, -1));
        }
    }
    int y1 = 0, y2 = 0, x = 0;
    for (int k = 1; k <= 3; ++k) {
        const Cabecera& c = lineas_[static_cast<size_t>(k)];
        QFont f = p.font();
        mdlGrafic::AplicaFuente(f, c.Fuent);
        p.setFont(f);
        const QFontMetrics fm(f);
        const int tw = fm.horizontalAdvance(c.Tex);
        const int th = fm.height();
        switch (c.JustifTex) {
        case 1: x = r.left(); break;
        // Half the free width goes to the left: a text 200 wide in a rectangle of 600 starts 200
        // in. A text wider than the rectangle gives a negative offset and overhangs on both sides.
        case 2: x = r.left() + (r.width() - tw) / 2; break;
        case 3: x = r.left() + r.width() - tw; break;
        default: break;
        }
        int y = 0;
        if (k == 1) y = y1 = r.top();
        else if (k == 2) y = y2 = r.top() + r.height() - th;
        else y = (y1 + y2) / 2;
        p.setPen(ui::ColorQt(c.ColorTex));
        p.drawText(QRect(x, y, tw + 2, th), Qt::AlignLeft | Qt::AlignTop, c.Tex);
    }
}

void frmCabecera::cmbTitulos_Click(int i)
{
    if (i < 0) return;
    sel_ = i == 0 ? 1 : (i == 1 ? 3 : 2);
    const Cabecera& c = lineas_[static_cast<size_t>(sel_)];
    // Signals are held back so that showing a line's text does not count as an edit of it.
    txtTitulo->blockSignals(true);
    txtTitulo->setText(c.Tex);
    txtTitulo->blockSignals(false);
    // A justification without a button leaves none pressed.
    for (int j = 1; j <= 3; ++j) {
        // Qt refuses to uncheck the pressed button of an exclusive group, so exclusivity is lifted
        // while the state is set. Without this, a line with code 0 would keep showing the previous
        // line's button.
        optJust[j]->group()->setExclusive(false);
        optJust[j]->setChecked(j == c.JustifTex);
        optJust[j]->group()->setExclusive(true);
    }
}

void frmCabecera::txtTitulo_Change(const QString& t)
{
    // Runs at each change of the text, so the copy is up to date when the dialog is accepted or a
    // file is saved.
    lineas_[static_cast<size_t>(sel_)].Tex = t;
    pctTitulo->update();
}

void frmCabecera::PonJustificacion(int j)
{
    lineas_[static_cast<size_t>(sel_)].JustifTex = j;
    // Needed when the choice comes from the menu; after a click on the button itself it changes
    // nothing.
    optJust[j]->setChecked(true);
    pctTitulo->update();
}

void frmCabecera::cmdFont_Click()
{
    Fuente& f = lineas_[static_cast<size_t>(sel_)].Fuent;
    // The font dialog works on local values, so cancelling, or an empty face name, leaves the
    // line's font whole.
    QString nombre = f.Nombre_F;
    double tam = f.Tamanio_F;
    bool negrita = f.Negrita_F, cursiva = f.Italica_F;
    if (!ui::DialogoFuente(nombre, tam, negrita, cursiva) || nombre.isEmpty()) return;
    f.Nombre_F = nombre;
    // The size is kept as a whole number, halves rounded up: 10.5 becomes 11.
    f.Tamanio_F = int(std::lround(tam));
    f.Italica_F = cursiva;
    f.Negrita_F = negrita;
    pctTitulo->update();
}

void frmCabecera::cmdColor_Click()
{
    Cabecera& c = lineas_[static_cast<size_t>(sel_)];
    const long color = ui::DialogoColor(c.ColorTex);
    if (color < 0) return;   // cancelled: the colour stays
    c.ColorTex = color;
    pctTitulo->update();
}

void frmCabecera::mnuBorrar_Click()
{
    // Resets all three lines, not just the selected one; the header height stays.
    for (int k = 1; k <= 3; ++k) mdlFunciones::IniciaCabecera(lineas_[static_cast<size_t>(k)]);
    cmbTitulos->setCurrentIndex(-1);
    cmbTitulos->setCurrentIndex(0);
    txtTitulo->clear();
    pctTitulo->update();
}

void frmCabecera::mnuGuardar_Click()
{
    const QString ruta = ui::DialogoGuardar(mdlStdModulo::LeeLiteral(QStringLiteral("CABSAVE01")), QString(), kFiltroCabecera);
    // An empty path means the dialog was cancelled; a path that still holds the filter's asterisk
    // is no file name and is dropped.
    if (ruta.isEmpty() || ruta.contains(QLatin1Char('*'))) return;
    // The height comes from the preview, because alto_ is brought up to date only on accepting.
    mdlFicherosGrafica::GuardaCabecera(ruta, lineas_, pctTitulo->height());
}

void frmCabecera::mnuAbrir_Click()
{
    const QString ruta = ui::DialogoAbrir(mdlStdModulo::LeeLiteral(QStringLiteral("CABOPEN01")), QString(), kFiltroCabecera);
    if (ruta.isEmpty()) return;
    // Starts as the present height and goes in by reference, so the reader has a value to begin
    // with. When reading fails, the preview's height and the selected line are not touched.
    int alto = pctTitulo->height();
    if (!mdlFicherosGrafica::LeeCabeceraConAviso(ruta, lineas_, alto)) return;
    // The floor of 1 keeps the preview from collapsing when the height read is zero or negative.
    pctTitulo->setFixedHeight(std::max(1, alto));
    CambiaAltura(0);
    cmbTitulos->setCurrentIndex(-1);
    cmbTitulos->setCurrentIndex(0);
}

void frmCabecera::mnuSalir_Click()
{
    // Yes keeps the changes and leaves; any other answer leaves without them.
    if (ui::MsgBox(mdlStdModulo::LeeLiteral(QStringLiteral("CABACTE01")), ui::vbYesNo | ui::vbQuestion) == ui::vbYes)
        cmdAceptar_Click();
    else
        cmdCancelar_Click();
}

void frmCabecera::cmdAceptar_Click()
{
    resultado_ = 1;
    // Edita_Cabecera returns alto_ to its caller, so the height must be taken here, before
    // accept() ends the modal run.
    alto_ = pctTitulo->height();
    accept();
}

void frmCabecera::cmdCancelar_Click()
{
    resultado_ = 0;
    // Named with its class on purpose: the plain reject() is overridden to call this method, and
    // the two would call each other without end.
    QDialog::reject();
}

// Esc and the window's close button arrive here through Qt, so they too end with result 0.
void frmCabecera::reject() { cmdCancelar_Click(); }
