#include "startup/afrmIntro.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/mdlConfig.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Nombrado.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlArranque.h"
#include "startup/mdlCreditos.h"
#include "startup/mdlPerfilCultivo.h"
#include "startup/mdlRecursos.h"

namespace {

QPointer<afrmIntro> gVentana;

constexpr int kAnchoIntro = 540;   // the least width of the window in pixels
constexpr int kAnchoCreditos = 370;   // the credits wrap at this width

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

// A caption; a picture when given a fixed size (its picture is scaled to it).
QLabel* Etiqueta(const QString& nombre, const QString& texto, QSize fija = {})
{
    auto* l = ui::Nombrado<QLabel>(nombre, texto);
    if (fija.isValid()) l->setFixedSize(fija);
    return l;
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
    Frame1 = ui::Nombrado<QFrame>(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Panel);
    Frame1->setFrameShadow(QFrame::Raised);
    ui::PonColorFondo(Frame1, QColor(0xEE, 0xF3, 0xE6));
    Frame1->setMinimumWidth(kAnchoIntro);

    imgLogo = Etiqueta(QStringLiteral("imgLogo"), QString(), QSize(160, 120));
    imgLogo->setFrameShape(QFrame::Box);
    imgLogo->setAlignment(Qt::AlignCenter);

    lblProductName = Etiqueta(QStringLiteral("lblProductName"), QStringLiteral("Ulvera Revudeza"));
    QFont fProducto(QStringLiteral("Liberation Sans"), 20, QFont::Bold);
    lblProductName->setFont(fProducto);
    lblProductName->setStyleSheet(QStringLiteral("color: #1f3fa8;"));

    imgIco = Etiqueta(QStringLiteral("imgIco"), QString(), QSize(32, 32));
    imgIco->setAlignment(Qt::AlignCenter);
    lblCultivo = Etiqueta(QStringLiteral("lblCultivo"), QString());
    lblCultivo->setFont(QFont(QStringLiteral("Liberation Sans"), 18, QFont::Bold));

    lblVersion = Etiqueta(QStringLiteral("lblVersion"), QString());
    lblSistema = Etiqueta(QStringLiteral("lblSistema"), QStringLiteral("Windows 98 o superior"));

    Image1 = Etiqueta(QStringLiteral("Image1"), QString(), QSize(48, 48));
    Image1->setPixmap(mdlRecursos::Imagen(QStringLiteral("Emblema"), QSize(48, 48)));
    Image2 = Etiqueta(QStringLiteral("Image2"), QString(), QSize(48, 48));
    Image2->setPixmap(mdlRecursos::Imagen(QStringLiteral("Cuaderno"), QSize(48, 48)));

    FraCultivos = ui::Nombrado<QGroupBox>(QStringLiteral("FraCultivos"));
    FraCultivos->setFlat(true);
    QFont fOpciones = FraCultivos->font();
    fOpciones.setPointSize(8);
    FraCultivos->setFont(fOpciones);
    // the crops in rows and columns, each column as wide as its longest name
    auto* opciones = new QGridLayout(FraCultivos);
    opciones->setVerticalSpacing(2);
    for (int i = 0; i < mdlPerfilCultivo::NumCultivos; ++i) {
        const Opcion& o = kOpciones[i];
        auto* opt = ui::Nombrado<QRadioButton>(QStringLiteral("optCultivo_%1").arg(i), QString::fromUtf8(o.titulo));
        opciones->addWidget(opt, o.fila - 1, o.columna);
        opt->setVisible(o.visible);
        connect(opt, &QRadioButton::clicked, this, [this, i] { optCultivo_Click(i); });
        optCultivo.push_back(opt);
    }
    FraCultivos->setVisible(false);

    cmdEntrar = ui::Nombrado<QPushButton>(QStringLiteral("cmdEntrar"), QStringLiteral("Entrar"));
    cmdEntrar->setDefault(true);
    cmdEntrar->setAutoDefault(true);
    cmdEntrar->setVisible(false);
    cmdSalir = ui::Nombrado<QPushButton>(QStringLiteral("cmdSalir"), QStringLiteral("Salir"));
    cmdSalir->setVisible(false);
    for (QPushButton* b : {cmdEntrar, cmdSalir}) b->setMinimumSize(136, 34);
    connect(cmdEntrar, &QPushButton::clicked, this, &afrmIntro::cmdEntrar_Click);
    connect(cmdSalir, &QPushButton::clicked, this, &afrmIntro::cmdSalir_Click);
    // the button drawn as the default one follows the focus
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
        if (ahora && ahora->window() == this) MarcaBotonIntro();
    });

    // Credits panel of the cover.
    fraCredit = ui::Nombrado<QFrame>(QStringLiteral("fraCredit"));
    QFont fCredito = fraCredit->font();
    fCredito.setPointSize(8);
    fraCredit->setFont(fCredito);
    auto* creditos = new QVBoxLayout(fraCredit);
    creditos->setContentsMargins(0, 0, 0, 0);
    auto linea = [&](const QString& nombre, const QString& texto, bool negrita = false) {
        QLabel* l = Etiqueta(nombre, texto);
        l->setWordWrap(true);
        l->setFixedWidth(kAnchoCreditos);
        if (negrita) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        creditos->addWidget(l);
        return l;
    };
    linea(QStringLiteral("lblCoordinacion"), mdlCreditos::Coordinacion(), true);
    linea(QStringLiteral("lblServicio"), mdlCreditos::ServicioProductor());
    linea(QStringLiteral("lblEditor"), mdlCreditos::Editor());
    linea(QStringLiteral("lblTitAutores"),
          QStringLiteral("Autores: Información, ilustraciones, software y ayudas elaborada y redactada por"), true);
    lblAutores.push_back(linea(QStringLiteral("lblAutores_0"), mdlCreditos::Desarrollador()));
    for (int i = 1; i < 4; ++i) lblAutores.push_back(linea(QStringLiteral("lblAutores_%1").arg(i), QString()));
    linea(QStringLiteral("lblTitColabora"), QStringLiteral("Colaboraciones en la ayuda del cultivo:"), true);
    lblConvenio = linea(QStringLiteral("lblConvenio"), QString());
    lblDisenoPortada = linea(QStringLiteral("lblDisenoPortada"), mdlCreditos::DisenoPortada());
    linea(QStringLiteral("lblCofinancia"), mdlCreditos::Cofinanciacion());
    creditos->addStretch();
    fraCredit->setVisible(false);

    // The frame: the crop's picture and the program's name, crop and version on top; under them
    // the crop options (or the cover's credits) and the buttons on the right.
    auto* cabecera = new QGridLayout;
    cabecera->addWidget(imgLogo, 0, 0, 3, 1);
    cabecera->addWidget(lblProductName, 0, 1, 1, 4);
    auto* cultivo = new QHBoxLayout;
    cultivo->addWidget(imgIco);
    cultivo->addWidget(lblCultivo, 1);
    cabecera->addLayout(cultivo, 1, 1, 1, 4);
    auto* version = new QVBoxLayout;
    version->addWidget(lblVersion);
    version->addWidget(lblSistema);
    cabecera->addLayout(version, 2, 1);
    cabecera->addWidget(Image1, 2, 3);
    cabecera->addWidget(Image2, 2, 4);
    cabecera->setColumnStretch(2, 1);
    botones_ = new QVBoxLayout;
    botones_->addWidget(cmdEntrar);
    botones_->addWidget(cmdSalir);
    botones_->addStretch();
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addWidget(FraCultivos);
    cuerpo->addWidget(fraCredit);
    cuerpo->addStretch();
    cuerpo->addLayout(botones_);
    auto* marco = new QVBoxLayout(Frame1);
    marco->addLayout(cabecera);
    marco->addLayout(cuerpo, 1);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(Frame1);
    capa->setSizeConstraint(QLayout::SetFixedSize);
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
    ui::PonColorFondo(FraCultivos, Frame1->palette().color(QPalette::Window));

    switch (modo_) {
    case 0:
        gMultiCultivo = 1;
        gNumCultivo = 10;            // vegetables preselected
        gRutaNavegador = mdlStdModulo::RutaNavegador();   // web links work before any crop is open
        fraCredit->setVisible(false);
        break;
    case 1:
        FraCultivos->setVisible(false);
        fraCredit->setVisible(true);
        cmdSalir->setText(QStringLiteral("Cerrar"));
        botones_->insertStretch(0, 1);   // "Cerrar" at the foot of the credits
        cmdSalir->setVisible(true);
        break;
    default:
        break;
    }

    if (gMultiCultivo == 1 && modo_ != 1) {
        FraCultivos->setVisible(true);
        cmdEntrar->setVisible(true);
        MuestraSalir();
        if (modo_ == 0) cmdEntrar->setFocus();
        else cmdSalir->setFocus();
    }
    MarcaBotonIntro();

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
    ui::AplicaDisposicion(this);
    ui::Centra(this);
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
    // Esc presses the exit button whatever its caption ("Salir", or "Cerrar" on the cover): a
    // shortcut of the button would go with a change of its caption
    if (e->key() == Qt::Key_Escape && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (cmdSalir->isVisible() && cmdSalir->isEnabled()) cmdSalir->click();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        QPushButton* boton = BotonIntro();
        if (boton->isVisible()) {
            boton->click();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

QPushButton* afrmIntro::BotonIntro() const
{
    QWidget* foco = focusWidget();
    return foco == cmdSalir && cmdSalir->isVisible() ? cmdSalir : cmdEntrar;
}

void afrmIntro::MarcaBotonIntro()
{
    QPushButton* boton = BotonIntro();
    for (QPushButton* b : {cmdEntrar, cmdSalir}) b->setDefault(b == boton);
}

void afrmIntro::cmdEntrar_Click()
{
    EntraPrograma();
}

void afrmIntro::cmdSalir_Click()
{
    close();
}
