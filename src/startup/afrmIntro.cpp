#include "startup/afrmIntro.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "core/mdlConfig.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlArranque.h"
#include "startup/mdlCreditos.h"
#include "startup/mdlPerfilCultivo.h"
#include "startup/mdlRecursos.h"

namespace {

QPointer<afrmIntro> gVentana;
using ui::Px;

constexpr int kAnchoIntro = 540;              // window width in pixels
constexpr int kAltoFrame = 284;          // Frame1 at start and back from the main window
constexpr int kAltoFramePortada = 580;   // Frame1 in the cover
// Rows of crop options: 225 twips in the original layout, widened for today's option buttons.
constexpr int kAnchoOpcion = 93;
constexpr int kFilaOpcion = 22;

struct Opcion {
    const char* titulo;
    bool visible;
    int fila, columna;                   // rows from 1, columns from 0
};
// Index = crop number.
const Opcion kOpciones[mdlPerfilCultivo::NumCultivos] = {
    {"Algodón", true, 1, 0},      {"Melocotón", true, 1, 1}, {"Olivo", true, 1, 2},        {"Arroz", true, 2, 0},
    {"Cítricos", true, 2, 1},     {"Patata", true, 3, 0},    {"Fresa", true, 3, 1},        {"Vid", true, 2, 2},
    {"Remolacha", true, 3, 2},    {"Flor Cortada", true, 1, 3}, {"Hortícolas", true, 2, 3}, {"Tomate Ind.", true, 3, 3},
    {"Trigo duro", true, 4, 0},   {"Esparrago", false, 4, 1}, {"Dehesa", true, 4, 2},     {"Ajo", true, 4, 3},
    {"Almendro", false, 5, 0},
};

QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int x, int y, int w, int h)
{
    return ui::Crea<QLabel>(padre, nombre, QRect(x, y, w, h), texto);
}

}  // namespace

afrmIntro::afrmIntro(int modo, const QString& cultivo) : QWidget(nullptr), modo_(modo), cultivo_(cultivo)
{
    setObjectName(QStringLiteral("afrmIntro"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Fixed border, no close box, no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    CreaControles();
}

void afrmIntro::CreaControles()
{
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Panel);
    Frame1->setFrameShadow(QFrame::Raised);
    Frame1->setAutoFillBackground(true);
    QPalette pal = Frame1->palette();
    pal.setColor(QPalette::Window, QColor(0xEE, 0xF3, 0xE6));
    Frame1->setPalette(pal);
    Frame1->setGeometry(0, 0, kAnchoIntro, kAltoFrame);

    imgLogo = Etiqueta(Frame1, QStringLiteral("imgLogo"), QString(), 12, 12, 160, 120);
    imgLogo->setFrameShape(QFrame::Box);
    imgLogo->setAlignment(Qt::AlignCenter);

    lblProductName = Etiqueta(Frame1, QStringLiteral("lblProductName"), QStringLiteral("Ulvera Revudeza"), 188, 8, 340, 36);
    QFont fProducto(QStringLiteral("Liberation Sans"), 20, QFont::Bold);
    lblProductName->setFont(fProducto);
    lblProductName->setStyleSheet(QStringLiteral("color: #1f3fa8;"));

    imgIco = Etiqueta(Frame1, QStringLiteral("imgIco"), QString(), 188, 50, 32, 32);
    imgIco->setAlignment(Qt::AlignCenter);
    lblCultivo = Etiqueta(Frame1, QStringLiteral("lblCultivo"), QString(), 228, 48, 300, 34);
    lblCultivo->setFont(QFont(QStringLiteral("Liberation Sans"), 18, QFont::Bold));

    lblVersion = Etiqueta(Frame1, QStringLiteral("lblVersion"), QString(), 188, 92, 220, 18);
    lblSistema = Etiqueta(Frame1, QStringLiteral("lblSistema"), QStringLiteral("Windows 98 o superior"), 188, 110, 220, 18);

    Image1 = Etiqueta(Frame1, QStringLiteral("Image1"), QString(), 412, 86, 48, 48);
    Image1->setPixmap(mdlRecursos::Imagen(QStringLiteral("Emblema"), QSize(48, 48)));
    Image2 = Etiqueta(Frame1, QStringLiteral("Image2"), QString(), 470, 86, 48, 48);
    Image2->setPixmap(mdlRecursos::Imagen(QStringLiteral("Cuaderno"), QSize(48, 48)));

    FraCultivos = new QGroupBox(Frame1);
    FraCultivos->setObjectName(QStringLiteral("FraCultivos"));
    FraCultivos->setGeometry(12, 142, 378, 128);   // up to the enter button
    FraCultivos->setFlat(true);
    QFont fOpciones = FraCultivos->font();
    fOpciones.setPointSize(8);
    FraCultivos->setFont(fOpciones);
    for (int i = 0; i < mdlPerfilCultivo::NumCultivos; ++i) {
        const Opcion& o = kOpciones[i];
        auto* opt = new QRadioButton(QString::fromUtf8(o.titulo), FraCultivos);
        opt->setObjectName(QStringLiteral("optCultivo_%1").arg(i));
        // four columns as wide as the longest crop name needs ("Flor Cortada")
        opt->setGeometry(4 + o.columna * kAnchoOpcion, 10 + (o.fila - 1) * kFilaOpcion, kAnchoOpcion, 20);
        opt->setVisible(o.visible);
        connect(opt, &QRadioButton::clicked, this, [this, i] { optCultivo_Click(i); });
        optCultivo.push_back(opt);
    }
    FraCultivos->setVisible(false);

    cmdEntrar = new QPushButton(QStringLiteral("Entrar"), Frame1);
    cmdEntrar->setObjectName(QStringLiteral("cmdEntrar"));
    cmdEntrar->setGeometry(392, 176, 136, 34);
    cmdEntrar->setDefault(true);
    cmdEntrar->setAutoDefault(true);
    cmdEntrar->setVisible(false);
    cmdSalir = new QPushButton(QStringLiteral("Salir"), Frame1);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->setGeometry(392, 220, 136, 34);
    cmdSalir->setShortcut(QKeySequence(Qt::Key_Escape));
    cmdSalir->setVisible(false);
    connect(cmdEntrar, &QPushButton::clicked, this, &afrmIntro::cmdEntrar_Click);
    connect(cmdSalir, &QPushButton::clicked, this, &afrmIntro::cmdSalir_Click);

    // Credits panel of the cover.
    fraCredit = new QFrame(Frame1);
    fraCredit->setObjectName(QStringLiteral("fraCredit"));
    fraCredit->setGeometry(12, 142, 370, 420);
    QFont fCredito = fraCredit->font();
    fCredito.setPointSize(8);
    fraCredit->setFont(fCredito);
    int y = 0;
    auto linea = [&](const QString& nombre, const QString& texto, int alto, bool negrita = false) {
        QLabel* l = Etiqueta(fraCredit, nombre, texto, 0, y, 370, alto);
        l->setWordWrap(true);
        if (negrita) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        y += alto + 4;
        return l;
    };
    linea(QStringLiteral("lblCoordinacion"), mdlCreditos::Coordinacion(), 30, true);
    linea(QStringLiteral("lblServicio"), mdlCreditos::ServicioProductor(), 30);
    linea(QStringLiteral("lblEditor"), mdlCreditos::Editor(), 16);
    linea(QStringLiteral("lblTitAutores"),
          QStringLiteral("Autores: Información, ilustraciones, software y ayudas elaborada y redactada por"), 30, true);
    lblAutores.push_back(linea(QStringLiteral("lblAutores_0"), mdlCreditos::Desarrollador(), 18));
    for (int i = 1; i < 4; ++i) lblAutores.push_back(linea(QStringLiteral("lblAutores_%1").arg(i), QString(), 18));
    linea(QStringLiteral("lblTitColabora"), QStringLiteral("Colaboraciones en la ayuda del cultivo:"), 16, true);
    lblConvenio = linea(QStringLiteral("lblConvenio"), QString(), 30);
    lblDisenoPortada = linea(QStringLiteral("lblDisenoPortada"), mdlCreditos::DisenoPortada(), 16);
    linea(QStringLiteral("lblCofinancia"), mdlCreditos::Cofinanciacion(), 30);
    fraCredit->setVisible(false);
}

void afrmIntro::Mostrar(int Acerca, const QString& Cult)
{
    mdlArranque::ElProgramaDecideElFinal();
    QPointer<afrmIntro> anterior = gVentana;
    auto* v = new afrmIntro(Acerca, Cult);
    gVentana = v;
    v->Form_Load();
    // The new window is up before the old one goes, so the program never has no window.
    if (anterior) {
        anterior->setAttribute(Qt::WA_DeleteOnClose, false);
        anterior->hide();
        anterior->deleteLater();
    }
}

afrmIntro* afrmIntro::Instancia()
{
    return gVentana.data();
}

void afrmIntro::Descarga()
{
    if (gVentana) gVentana->close();
}

void afrmIntro::Form_Load()
{
    using namespace mdlVariables;
    // The options frame takes the colour of the frame around it.
    FraCultivos->setAutoFillBackground(true);
    FraCultivos->setPalette(Frame1->palette());

    int altoVentana = Px(4410);
    switch (modo_) {
    case 0:
        gMultiCultivo = 1;
        gNumCultivo = 10;            // vegetables preselected
        gRutaNavegador = mdlStdModulo::RutaNavegador();   // web links work before any crop is open
        Frame1->resize(kAnchoIntro, kAltoFrame);
        fraCredit->setVisible(false);
        break;
    case 1:
        FraCultivos->setVisible(false);
        fraCredit->setVisible(true);
        Frame1->resize(kAnchoIntro, kAltoFramePortada);
        altoVentana = Px((kAltoFramePortada + 9) * 15 + 90);
        cmdSalir->setText(QStringLiteral("Cerrar"));
        cmdSalir->move(cmdSalir->x(), kAltoFramePortada - Px(90) - cmdSalir->height());
        cmdSalir->setVisible(true);
        break;
    default:
        Frame1->resize(kAnchoIntro, kAltoFrame);
        break;
    }
    setFixedSize(kAnchoIntro, altoVentana);

    if (gMultiCultivo == 1 && modo_ != 1) {
        FraCultivos->setVisible(true);
        cmdEntrar->setVisible(true);
        MuestraSalir();
        if (modo_ == 0) cmdEntrar->setFocus();
        else cmdSalir->setFocus();
    }

    // Selecting the option applies its crop profile, in every mode. The cover is shown
    // beside an open main window, whose operator field relies on the operator datum its
    // parcel sheet found: re-applying the same profile must not clear it.
    const int datoOperador = gNumDatoOperador;
    if (gNumCultivo >= 0 && gNumCultivo < static_cast<int>(optCultivo.size())) {
        optCultivo[gNumCultivo]->setChecked(true);
        optCultivo_Click(gNumCultivo);
    }
    if (modo_ == 1) gNumDatoOperador = datoOperador;
    if (modo_ == 1) MuestraCreditos();

    // Centred on the screen.
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->availableGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    QCoreApplication::processEvents();

    if (gMultiCultivo == 1)
        SaveSetting(QStringLiteral("Ulvera"), QStringLiteral("Multicultivo"), QStringLiteral("NoCultivo"),
                    QString::number(gNumCultivo));
}

void afrmIntro::optCultivo_Click(int Index)
{
    using namespace mdlVariables;
    gNumCultivo = Index;
    cultivo_ = mdlPerfilCultivo::PerfilCultivo(Index);
    lblCultivo->setText(gDescCultivo);
    setWindowTitle(gTituloApp);

    // A picture the crop does not have stays empty.
    imgLogo->clear();
    imgIco->clear();
    const QPixmap foto = mdlRecursos::Imagen(QStringLiteral("P") + cultivo_, imgLogo->size() - QSize(2, 2));
    if (!foto.isNull()) imgLogo->setPixmap(foto);
    const QPixmap icono = mdlRecursos::Imagen(QStringLiteral("I") + cultivo_, imgIco->size());
    if (!icono.isNull()) {
        imgIco->setPixmap(icono);
        setWindowIcon(QIcon(icono));
    }

    gVersionPrograma = QStringLiteral(ULVERA_VERSION " (Instalación)");   // the project's version
    lblVersion->setText(QStringLiteral("Vers: ") + gVersionPrograma);
    QCoreApplication::processEvents();
}

void afrmIntro::MuestraSalir()
{
    cmdSalir->setVisible(true);
}

void afrmIntro::MuestraCreditos()
{
    lblAutores[3]->clear();
    lblConvenio->clear();
    lblAutores[1]->clear();
    lblAutores[2]->setText(QStringLiteral("versión beta con autores por determinar"));
    const QStringList autores = mdlCreditos::AutoresPortada(cultivo_);
    for (int i = 0; i < autores.size() && i < 3; ++i) lblAutores[i + 1]->setText(autores[i]);
    const QString convenio = mdlCreditos::ConvenioPortada(cultivo_);
    if (!convenio.isEmpty()) lblConvenio->setText(convenio);
    lblDisenoPortada->setVisible(mdlVariables::gNumCultivo >= 0 && mdlVariables::gNumCultivo <= 3);
}

void afrmIntro::EntraPrograma()
{
    setCursor(Qt::WaitCursor);
    QPointer<afrmIntro> yo = this;
    const QString cultivo = cultivo_;
    if (EntradaPrincipal) EntradaPrincipal(cultivo);
    else frmMain::Mostrar(cultivo);
    if (yo) yo->unsetCursor();
}

void afrmIntro::closeEvent(QCloseEvent* e)
{
    const bool eraLaVentanaDeInicio = gVentana == this;
    if (eraLaVentanaDeInicio) gVentana = nullptr;
    QWidget::closeEvent(e);
    // Leaving the crop choice with no main window open ends the program; the cover, and the
    // start window the main window unloads once it is up, only close.
    if (eraLaVentanaDeInicio && modo_ != 1 && !frmMain::Instancia()) mdlArranque::FinNormal();
}

void afrmIntro::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // A button with the focus takes Enter itself; otherwise the enter button does.
        auto* enfocado = qobject_cast<QPushButton*>(focusWidget());
        QPushButton* boton = enfocado && enfocado->isVisible() ? enfocado : cmdEntrar;
        if (boton->isVisible()) {
            boton->click();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

void afrmIntro::cmdEntrar_Click()
{
    EntraPrograma();
}

void afrmIntro::cmdSalir_Click()
{
    close();
}
