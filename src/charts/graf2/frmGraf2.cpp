/*
 * Runs a window that draws a row of percentages as a pie or bar chart and lets the user restyle,
 * copy and print it. Mostrar takes the data, Form_Load fills the chart through LlenaGrafica and
 * PreparaGrafica, and the window then runs until it is closed. The chart control holds look and
 * data, while ModoChart holds the mode, 1 to 5, that is ticked in the menu and stored with a
 * style; CambiaModo keeps both in step. The stored row ~DEFECTO carries the look of one window to
 * the next: PreparaGrafica reads it and GuardaDefecto writes it.
 */
#include "frmGraf2.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>

#include "GraficaControl.h"
#include "charts/chartstyles/mdlGrafChart.h"
#include "charts/dialogs/frmPreImp.h"
#include "charts/graf2/frmGraf2Prop.h"
#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/print/mdlFuncionesImpresion.h"
#include "core/ui/Controles.h"
#include "core/ui/AvisoEscritura.h"
#include "core/ui/Desborde.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"

namespace {
// Key of the style row that the window reads when it opens and writes when it goes; the user's own
// styles are stored under the description they type.
const QString kClaveDefecto = QStringLiteral("~DEFECTO");
// Entry 0 is a filler, so that a mode number from 1 to 5 is the index itself here and in the two
// tables below.
const char* const kModos[6] = {"", "Tarta", "Barras apiladas", "Barras 3D apiladas", "Barras", "Barras 3D"};
// chart type and stacking of each mode
const short kTipoModo[6] = {14, 14, 1, 0, 1, 0};
// Read together with kTipoModo: modes 3 and 5 share chart type 0 and differ only in stacking, as
// modes 2 and 4 do for type 1.
const bool kApiladoModo[6] = {false, false, true, true, false, false};

// A number typed in an input box: the locale's form, either separator.
bool LeeNumero(const QString& s, double& v)
{
    // The test comes before the conversion, so v keeps its old value when the text is not a
    // number.
    if (!mdlValores::IsNumeric(s)) return false;
    v = mdlValores::ANumero(s);
    return true;
}
}  // namespace

// Builds the widgets and connections only; neither the data nor the database is touched until
// Mostrar calls Form_Load.
frmGraf2::frmGraf2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGraf2"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    msc1 = new GraficaControl(this);
    // The chart stays hidden until LlenaGrafica has given it its style and data.
    msc1->hide();
    // room for a title, the plot and a legend of a few series when the window is not maximised
    msc1->setMinimumSize(fontMetrics().averageCharWidth() * 70, fontMetrics().height() * 22);

    // ---- menus ----
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    mnuArchivo = menuBar->addMenu(QStringLiteral("&Archivo"));
    mnuAplicarEstilo = mnuArchivo->addAction(QStringLiteral("&Aplicar estilo de Gráfica"));
    mnuGuardarEstilo = mnuArchivo->addAction(QStringLiteral("&Guardar estilo de Gráfica"));
    mnuArchivo->addSeparator();
    mnuImprimir = mnuArchivo->addAction(QStringLiteral("&Opciones de impresión"));
    mnuCopiar = mnuArchivo->addAction(QStringLiteral("Copiar gráfico en portapapeles"));
    mnuArchivo->addSeparator();
    mnuSalir = mnuArchivo->addAction(QStringLiteral("&Salir"));

    mnuPropiedades = menuBar->addAction(QStringLiteral("Propiedades"));

    mnuTitulo = menuBar->addMenu(QStringLiteral("&Título"));
    mnuTituloTexto = mnuTitulo->addAction(QStringLiteral("Texto"));
    mnuTituloMas = mnuTitulo->addAction(QStringLiteral("Mas opciones..."));
    mnuTituloSel = mnuTitulo->addAction(QStringLiteral("Seleccionar"));

    mnuGrafica = menuBar->addMenu(QStringLiteral("Gráfica"));
    mnuTipo = mnuGrafica->addMenu(QStringLiteral("Tipo"));
    // The actions belong to no exclusive group: CambiaModo sets the five marks itself, so choosing
    // the mode already in use leaves it ticked although the click has just toggled it.
    for (int m = 1; m <= 5; ++m) {
        mnuModoChart[size_t(m)] = mnuTipo->addAction(QString::fromUtf8(kModos[m]));
        mnuModoChart[size_t(m)]->setCheckable(true);
        connect(mnuModoChart[size_t(m)], &QAction::triggered, this, [this, m] { CambiaModo(m); });
    }
    mnuColorFondo = mnuGrafica->addMenu(QStringLiteral("Color Fondo"));
    // The empty first text makes the list index equal to k, the number that ColorFondo expects.
    const QStringList fondos = {QString(), QStringLiteral("Blanco"), QStringLiteral("Gris"),
                                QStringLiteral("Color personalizado")};
    for (int k = 1; k <= 3; ++k) {
        mnuFondo[size_t(k)] = mnuColorFondo->addAction(fondos[k]);
        mnuFondo[size_t(k)]->setCheckable(true);
        connect(mnuFondo[size_t(k)], &QAction::triggered, this, [this, k] { ColorFondo(k); });
    }
    mnuGraficaMas = mnuGrafica->addAction(QStringLiteral("Mas opciones..."));

    mnuSeries = menuBar->addMenu(QStringLiteral("Series"));
    mnuSerieTexto = mnuSeries->addAction(QStringLiteral("Texto"));
    mnuSerieColor = mnuSeries->addAction(QStringLiteral("Color"));

    mnuEscala = menuBar->addMenu(QStringLiteral("Escala"));
    mnuEscalaMax = mnuEscala->addAction(QStringLiteral("Valor máximo"));
    mnuEscalaDiv = mnuEscala->addAction(QStringLiteral("Nº de divisiones"));
    mnuEscalaMostrar = mnuEscala->addAction(QStringLiteral("Mostrar divisiones"));
    mnuEscalaMostrar->setCheckable(true);
    // Ticked from the start to agree with the 10 major divisions that PreparaGrafica sets.
    mnuEscalaMostrar->setChecked(true);

    mnuLeyenda = menuBar->addAction(QStringLiteral("Leyenda"));

    mnuNota = menuBar->addMenu(QStringLiteral("Nota"));
    mnuNotaTexto = mnuNota->addAction(QStringLiteral("Texto"));
    mnuNotaMas = mnuNota->addAction(QStringLiteral("Mas opciones..."));
    mnuNotaSel = mnuNota->addAction(QStringLiteral("Seleccionar"));

    mnuAyuda = menuBar->addAction(QStringLiteral("&Ayuda"));

    // ---- toolbar ----
    Toolbar1 = new QToolBar(this);
    ui::DesbordeEnMenu(Toolbar1);   // what does not fit is in the menu of "››"
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    tbrImprimir = Toolbar1->addAction(QStringLiteral("Imprimir"));
    tbrImprimir->setObjectName(QStringLiteral("Imprimir"));
    tbrImprimir->setToolTip(QStringLiteral("Vista previa - Imprimir"));
    tbrPropiedades = Toolbar1->addAction(QStringLiteral("Propiedades"));
    tbrPropiedades->setObjectName(QStringLiteral("Propiedades"));
    tbrPropiedades->setToolTip(QStringLiteral("Propiedades de la gráfica"));
    tbrSalir = Toolbar1->addAction(QStringLiteral("Salir"));
    tbrSalir->setObjectName(QStringLiteral("Salir"));
    tbrAyuda = Toolbar1->addAction(QStringLiteral("Ayuda"));
    tbrAyuda->setObjectName(QStringLiteral("Ayuda"));

    // ---- style panel ----
    fraLoadEstilo = ui::Nombrado<QFrame>(QStringLiteral("fraLoadEstilo"));
    // Without the fill the palette's background would not be painted, and the chart under the
    // panel would show through.
    fraLoadEstilo->setAutoFillBackground(true);
    QPalette rojo = fraLoadEstilo->palette();
    rojo.setColor(QPalette::Window, QColor(128, 0, 0));
    rojo.setColor(QPalette::WindowText, Qt::white);
    fraLoadEstilo->setPalette(rojo);
    lblEstiloTitulo = new QLabel(QStringLiteral("Aplicar Estilo de gráfica"));
    QFont negrita = lblEstiloTitulo->font();
    negrita.setBold(true);
    lblEstiloTitulo->setFont(negrita);
    cmdCerrar = ui::Nombrado<QPushButton>(QStringLiteral("cmdCerrar"), QStringLiteral("x"));
    // The width follows the font, two letters plus 12 pixels, so the button stays small at larger
    // text sizes too.
    cmdCerrar->setFixedWidth(cmdCerrar->fontMetrics().horizontalAdvance(QStringLiteral("xx")) + 12);
    auto* lblGuardados = new QLabel(QStringLiteral("Estilos guardados:"));
    cmbEstilos = ui::Nombrado<QComboBox>(QStringLiteral("cmbEstilos"));
    cmbEstilos->setMinimumContentsLength(30);
    cmdDelEstilo = ui::Nombrado<QPushButton>(QStringLiteral("cmdDelEstilo"), QStringLiteral("Eliminar"));
    cmdAplicarEstilo = ui::Nombrado<QPushButton>(QStringLiteral("cmdAplicarEstilo"), QStringLiteral("Aceptar"));
    cmdCancelarEstilo = ui::Nombrado<QPushButton>(QStringLiteral("cmdCancelarEstilo"), QStringLiteral("Cancelar"));
    auto* estilo = new QGridLayout(fraLoadEstilo);
    estilo->addWidget(lblEstiloTitulo, 0, 0, 1, 2);
    estilo->addWidget(cmdCerrar, 0, 2, Qt::AlignRight);
    estilo->addWidget(lblGuardados, 1, 0, 1, 3);
    estilo->addWidget(cmbEstilos, 2, 0, 1, 3);
    estilo->setRowMinimumHeight(3, 8);
    estilo->addWidget(cmdDelEstilo, 4, 0);
    estilo->addWidget(cmdAplicarEstilo, 4, 1);
    estilo->addWidget(cmdCancelarEstilo, 4, 2);
    fraLoadEstilo->hide();

    // ---- help panel ----
    fraHelp = ui::Nombrado<QFrame>(QStringLiteral("fraHelp"));
    fraHelp->setAutoFillBackground(true);
    QPalette ayuda = fraHelp->palette();
    ayuda.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
    fraHelp->setPalette(ayuda);
    fraHelp->setFrameShape(QFrame::Box);
    auto* capaAyuda = new QVBoxLayout(fraHelp);
    // Heading and text of each help topic. The text on rotating 3D charts is empty here and is
    // written by PreparaAyuda, which finds its label by position.
    const QList<QPair<QString, QString>> textos = {
        {QStringLiteral("Tamaño y posición del Título, Gráfica, Leyenda y Nota de pie:"),
         QStringLiteral("Puede hacer 'clic' sobre cada uno de los elementos del gráfico (Título, Gráfica, Leyenda, "
                        "Pie de gráfica ) para seleccionarlos y modificar su tamaño y/o posición.")},
        {QStringLiteral("Otras opciones del Título, Gráfica, Leyenda y Nota de pie:"),
         QStringLiteral("Haciendo 'doble-clic' sobre cada uno de los elementos del gráfico (Título, Gráfica, Leyenda, "
                        "Pie de gráfica ) aparece un menú con las opciones disponibles.")},
        {QStringLiteral("Texto leyenda y color de series de valores:"),
         QStringLiteral("Haciendo 'doble-clic' sobre un valor (sección de tarta, barra etc.) o su correspondiente "
                        "color en la leyenda, aparecen las opciones 'Texto' y 'Color'.")},
        {QStringLiteral("Rotar gráficos 3D:"), QString()},
        {QStringLiteral("Imprimir"),
         QStringLiteral("La opción de menú 'Archivo - Imprimir' o el botón de la barra de tareas         conducen a "
                        "la presentación preliminar donde se puede configurar la orientación del papel, encuadre "
                        "del gráfico, calidad de impresión etc. y finalmente imprimir.")},
    };
    for (const auto& t : textos) {
        auto* cab = new QLabel(t.first);
        cab->setStyleSheet(QStringLiteral("color: rgb(128,0,0); font-weight: bold; text-decoration: underline;"));
        auto* txt = new QLabel(t.second);
        txt->setWordWrap(true);
        QFont f = txt->font();
        f.setBold(true);
        txt->setFont(f);
        capaAyuda->addWidget(cab);
        capaAyuda->addWidget(txt);
        // Heading and text go in by turns, so topic i, counted from 0, has its heading at 2*i and
        // its text at 2*i+1. Putting a topic before the one on rotation moves the index 7 used in
        // PreparaAyuda.
        lblHelp << cab << txt;
    }
    capaAyuda->addStretch(1);
    cmdCierraHLP = ui::Nombrado<QPushButton>(QStringLiteral("cmdCierraHLP"), QStringLiteral("Cerrar"));
    capaAyuda->addWidget(cmdCierraHLP, 0, Qt::AlignRight);

    // the menus and the toolbar over the chart; the help and the style panels are shown over
    // the chart on demand
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 7, 7);
    capa->setMenuBar(menuBar);
    capa->addWidget(Toolbar1);
    // Chart, help and style panel share cell 0,0 and so overlap. A hidden panel takes no room, and
    // the handlers that show one also raise it above the chart.
    auto* cuerpo = new QGridLayout;
    cuerpo->addWidget(msc1, 0, 0);
    auto* sobre = new QGridLayout;
    sobre->setContentsMargins(11, 11, 0, 0);
    sobre->addWidget(fraHelp, 0, 0);
    cuerpo->addLayout(sobre, 0, 0);
    auto* estiloSobre = new QVBoxLayout;
    estiloSobre->setContentsMargins(8, 8, 0, 0);
    // The alignment keeps the panel at its own size in the top left corner; without it the layout
    // would stretch the panel over the chart.
    estiloSobre->addWidget(fraLoadEstilo, 0, Qt::AlignTop | Qt::AlignLeft);
    cuerpo->addLayout(estiloSobre, 0, 0);
    capa->addLayout(cuerpo, 1);
    fraHelp->hide();
    fraLoadEstilo->hide();

    // An empty menu to start with; Emergente later points this member at one of the menu bar's
    // menus, and this one is still freed with the window as its child.
    menuEmergente_ = new QMenu(this);

    // ---- wiring ----
    connect(mnuAplicarEstilo, &QAction::triggered, this, &frmGraf2::AplicarEstilo_Menu);
    connect(mnuGuardarEstilo, &QAction::triggered, this, &frmGraf2::GuardarEstilo_Menu);
    connect(mnuImprimir, &QAction::triggered, this, &frmGraf2::Imprimir);
    connect(tbrImprimir, &QAction::triggered, this, &frmGraf2::Imprimir);
    connect(mnuCopiar, &QAction::triggered, this, &frmGraf2::CopiarPortapapeles);
    connect(mnuSalir, &QAction::triggered, this, &frmGraf2::Salir);
    connect(tbrSalir, &QAction::triggered, this, &frmGraf2::Salir);
    // The number passed on is 1 for the chart, 2 for the title, 3 for the legend and 5 for the
    // footnote.
    connect(mnuPropiedades, &QAction::triggered, this, [this] { MuestraPropiedades(1); });
    connect(tbrPropiedades, &QAction::triggered, this, [this] { MuestraPropiedades(1); });
    connect(mnuGraficaMas, &QAction::triggered, this, [this] { MuestraPropiedades(1); });
    connect(mnuTituloMas, &QAction::triggered, this, [this] { MuestraPropiedades(2); });
    connect(mnuLeyenda, &QAction::triggered, this, [this] { MuestraPropiedades(3); });
    connect(mnuNotaMas, &QAction::triggered, this, [this] { MuestraPropiedades(5); });
    connect(mnuTituloTexto, &QAction::triggered, this, &frmGraf2::TituloTexto);
    connect(mnuNotaTexto, &QAction::triggered, this, &frmGraf2::NotaTexto);
    connect(mnuTituloSel, &QAction::triggered, this, [this] { msc1->titulo()->Selecciona(true); });
    connect(mnuNotaSel, &QAction::triggered, this, [this] { msc1->pie()->Selecciona(true); });
    connect(mnuSerieTexto, &QAction::triggered, this, &frmGraf2::SerieTexto);
    connect(mnuSerieColor, &QAction::triggered, this, &frmGraf2::SerieColor);
    connect(mnuEscalaMax, &QAction::triggered, this, &frmGraf2::EscalaMaximo);
    connect(mnuEscalaDiv, &QAction::triggered, this, &frmGraf2::EscalaDivisiones);
    connect(mnuEscalaMostrar, &QAction::triggered, this, &frmGraf2::EscalaMostrar);
    connect(mnuAyuda, &QAction::triggered, this, [this] {
        fraHelp->show();
        fraHelp->raise();
    });
    // Triggers the menu action instead of repeating its code, so both entries show the help in the
    // same way.
    connect(tbrAyuda, &QAction::triggered, mnuAyuda, &QAction::trigger);
    connect(cmdCierraHLP, &QPushButton::clicked, fraHelp, &QWidget::hide);
    connect(cmdAplicarEstilo, &QPushButton::clicked, this, &frmGraf2::cmdAplicarEstilo_Click);
    connect(cmdDelEstilo, &QPushButton::clicked, this, &frmGraf2::cmdDelEstilo_Click);
    connect(cmdCancelarEstilo, &QPushButton::clicked, this, &frmGraf2::cmdCancelarEstilo_Click);
    // The small x does the same as Cancelar: it hides the panel and applies nothing.
    connect(cmdCerrar, &QPushButton::clicked, this, &frmGraf2::cmdCancelarEstilo_Click);
    // a style chosen in the list is applied with Enter
    connect(cmbEstilos, &QComboBox::activated, this, [this] { cmdAplicarEstilo->setFocus(); });

    // chart events
    connect(msc1, &GraficaControl::SerieSeleccionada, this, [this](int s) { SerieSelec = short(s); });
    connect(msc1, &GraficaControl::SerieActivada, this, [this] { Emergente(mnuSeries); });
    connect(msc1->titulo(), &CajaTextoGrafica::Activada, this, [this] { Emergente(mnuTitulo); });
    connect(msc1, &GraficaControl::GraficaActivada, this, [this] { Emergente(mnuGrafica); });
    connect(msc1->pie(), &CajaTextoGrafica::Activada, this, [this] { Emergente(mnuNota); });
    connect(msc1, &GraficaControl::LeyendaActivada, this, [this] { MuestraPropiedades(3); });
    // neither a default nor a cancel button: the window closes through "Salir"
    ui::TeclasDeVentana(this, nullptr, nullptr);
}

// Entry point: takes the data into the members, fills the chart, runs the window and stores the
// default style. The members must be set before Form_Load, which reads the title, names, values
// and initial mode from them.
void frmGraf2::Mostrar(const QString& TituloForm, const QString& Titulo_, const QStringList& Nombres,
                       const QVariantList& Valores, int ModoDef)
{
    QList<double> v;
    for (const QVariant& x : Valores) {
        // a single-precision value (the reports' shares) is taken as its own shortest text
        // says, so that 16.67 is not shown as 16.6700000762939
        if (x.typeId() == QMetaType::Float) v << QString::number(x.toFloat(), 'g', 7).toDouble();
        else v << mdlValores::CDbl(x);
    }
    setWindowTitle(TituloForm);
    Titulo = Titulo_;
    // LlenaGrafica reads one name for each value, so a short list is filled up with empty names
    // below; names beyond the number of values are not used.
    nombres_ = Nombres;
    valores_ = v;
    while (nombres_.size() < valores_.size()) nombres_ << QString();
    // Clamped before it is narrowed to a short. A plain cast would turn 65537 into 1 and pass for
    // a request for the pie, whereas the clamp gives 32767, which Form_Load ignores as out of
    // range.
    ModoInicial = short(qBound(-32768, ModoDef, 32767));
    Form_Load();
    ui::AbreMaximizada(this);
    ui::Ejecuta(*this);
    GuardaDefecto();   // whichever way the window went
}

// Wraps the doubles as variants of type double, so they skip the single-precision branch of the
// other overload and go through CDbl.
void frmGraf2::Mostrar(const QString& TituloForm, const QString& Titulo_, const QStringList& Nombres,
                       const QList<double>& Valores, int ModoDef)
{
    QVariantList v;
    for (double d : Valores) v << d;
    Mostrar(TituloForm, Titulo_, Nombres, v, ModoDef);
}

// The order matters: PreparaAyuda paints the white background first, so that a default style
// loaded afterwards by LlenaGrafica can replace it.
void frmGraf2::Form_Load()
{
    SerieSelec = 0;
    PreparaAyuda();
    LlenaGrafica();
    // A mode from 1 to 5 asked for by the caller wins over the one stored with the default style;
    // with 0 or another number the stored mode stays.
    if (ModoInicial > 0 && ModoInicial <= 5) CambiaModo(ModoInicial);
    // These are the place and size of the picture on the page. Without a printer they stay at 0
    // and go to the preview like that.
    MargenX = MargenY = AnchoG = AltoG = 0;
    if (mdlVariables::HayImpresoras(false)) {
        int centro = 0;
        mdlFunciones::MargenesImpresora(MargenX, MargenY, centro, AnchoG);
        // Half the width, rounded up at the half: a width of 9001 gives 4500.5 + 0.5, that is
        // 4501. The result is a picture twice as wide as it is high.
        AltoG = int(AnchoG / 2.0 + 0.5);
    }
    ui::AplicaDisposicion(this);
}

// Writes the help on rotation and sets the white background.
void frmGraf2::PreparaAyuda()
{
    // Label 7 is the text of the fourth topic, whose heading is label 6.
    lblHelp[7]->setText(QStringLiteral("Los gráficos en 3D se pueden rotar o girar. Para ello:\n"
                                       " 1. Situar el puntero sobre el gráfico y pulse la tecla <Control>\n"
                                       " 2. Manteniendo pulsada la tecla <Control> y a la vez el botón izquierdo "
                                       "del ratón, muévalo orientando el gráfico."));
    ColorFondo(1);
}

// Puts the chart in a known state and then lays the stored default style over it. If there is no
// database or the style cannot be applied, the scale from 0 to 100, the legend and the pie remain.
void frmGraf2::PreparaGrafica()
{
    msc1->PonEscala(0, 100, 10, 1);
    msc1->PonTituloTexto(QStringLiteral(" ") + Titulo + QStringLiteral("  "));
    msc1->PonLeyendaVisible(true);
    msc1->PonTipo(14, false);
    // Set to true in advance and taken back if the style does not load. GuardaDefecto reads it to
    // choose between editing the default row and adding a new one.
    HayEstiloDefecto = true;
    ModoChart = 1;
    // the look of the last chart comes back, not its scale's maximum: the shares of this one
    // read whole on a scale to 100
    mdlGrafChart::ChartEstilo estilo = msc1->Estilo();
    if (BD && mdlGrafChart::AplicaEstiloChart(*BD, kClaveDefecto, estilo, ModoChart)) {
        // The chart still has the 100 set above, so a last chart left at a maximum of 40 does not
        // cut this one at 40.
        estilo.EscalaMaximo = msc1->EscalaMaximo();
        msc1->AplicaEstilo(estilo);
    } else {
        HayEstiloDefecto = false;
    }
    // Needed even when no style was loaded, because this call ticks the menu. A stored number that
    // means no mode, such as 99, is by now in ModoChart too, and ModoDeTipo then falls back to 1,
    // the pie.
    CambiaModo(ModoDeTipo(ModoChart));
}

// The style goes on before the data, and the chart is shown last. Each label joins name and value,
// so "Norte" with 25 reads "Norte 25%"; an empty name leaves " 25%".
void frmGraf2::LlenaGrafica()
{
    PreparaGrafica();
    QStringList etiquetas;
    for (int i = 0; i < valores_.size(); ++i)
        etiquetas << nombres_[i] + QStringLiteral(" ") + mdlValores::CStrDouble(valores_[i]) + QStringLiteral("%");
    msc1->PonDatos(etiquetas, valores_);
    msc1->show();
}

// Mode of a stored type: the window stores modes 1-5; a chart type code (0 bars in depth,
// 14 pie) from elsewhere gives its mode, and anything else keeps the current one.
int frmGraf2::ModoDeTipo(short tipo) const
{
    // Tested first, so a stored 1 means mode 1, the pie, and not chart type 1, the bars.
    if (tipo >= 1 && tipo <= 5) return tipo;
    if (tipo == 14) return 1;
    // Type 0 alone does not tell the two depth modes apart, so the chart's present stacking
    // decides. The style has to be on the chart before this is called.
    if (tipo == 0) return msc1->Stacking() ? 3 : 5;
    return ModoChart >= 1 && ModoChart <= 5 ? ModoChart : 1;
}

// Single place where the mode changes: menu marks, chart type with stacking, and ModoChart.
// Setting the marks does not emit triggered, so the menu connections do not call back into it.
void frmGraf2::CambiaModo(int m)
{
    // Guards the indexes of the arrays below; a number out of range leaves chart and marks as they
    // are.
    if (m < 1 || m > 5) return;
    for (int i = 1; i <= 5; ++i) mnuModoChart[size_t(i)]->setChecked(i == m);
    msc1->PonTipo(kTipoModo[m], kApiladoModo[m]);
    ModoChart = short(m);
}

// Background 1 is white, 2 is grey and 3 asks for a colour.
void frmGraf2::ColorFondo(int k)
{
    for (int i = 1; i <= 3; ++i) mnuFondo[size_t(i)]->setChecked(false);
    QColor c;
    if (k == 1) c = QColor(255, 255, 255);
    else if (k == 2) c = QColor(192, 192, 192);
    else {
        const long elegido = ui::DialogoColor(mdlGrafChart::ColorRGB(255, 255, 255));
        if (elegido < 0) return;   // a cancelled choice changes nothing
        c = ui::ColorQt(elegido);
    }
    msc1->PonFondo(c);
    mnuFondo[size_t(k)]->setChecked(true);
}

// The input box starts with Titulo, the text without the padding that the chart's title box gets.
void frmGraf2::TituloTexto()
{
    const QString r = ui::InputBox(QStringLiteral("Teclee el Texto para la Cabecera de gráfica"),
                                   QStringLiteral("Cabecera de gráfica"), Titulo);
    // An empty answer is taken as a wish to delete, so it is confirmed when there is a title to
    // lose; answering No keeps the old one.
    if (r.isEmpty() && !Titulo.isEmpty() &&
        ui::MsgBox(QStringLiteral("¿Borrar el Texto?"), ui::vbYesNo | ui::vbQuestion) == ui::vbNo)
        return;
    Titulo = r;
    msc1->PonTituloTexto(QStringLiteral(" ") + Titulo + QStringLiteral("  "));
}

// Unlike the title, the footnote has no member here: its current text is read from the chart and
// written back without padding.
void frmGraf2::NotaTexto()
{
    const QString actual = msc1->PieTexto();
    const QString r = ui::InputBox(QStringLiteral("Teclee el Texto para Pié de gráfica"),
                                   QStringLiteral("Pié de gráfica"), actual);
    if (r.isEmpty() && !actual.isEmpty() &&
        ui::MsgBox(QStringLiteral("¿Borrar el Texto?"), ui::vbYesNo | ui::vbQuestion) == ui::vbNo)
        return;
    msc1->PonPieTexto(r);
}

void frmGraf2::SerieTexto()
{
    // Zero means that no series has been selected since the window was filled.
    if (SerieSelec == 0) {
        ui::MsgBox(QStringLiteral("Haga primero 'clic' sobre el valor de la gráfica que desee modificar"),
                   ui::vbInformation);
        return;
    }
    // A selection beyond the present number of series is ignored without a message.
    if (SerieSelec > msc1->NumSeries()) return;
    const QString r = ui::InputBox(QStringLiteral("Teclee el Texto para la Etiqueta del valor seleccionado"),
                                   QStringLiteral("Etiqueta del valor seleccionado"),
                                   msc1->EtiquetaSerie(SerieSelec));
    // The answer replaces the whole label, value and percent sign included, so the user has to
    // keep them in the text. An empty answer leaves the label as it was.
    if (!r.isEmpty()) msc1->PonEtiquetaSerie(SerieSelec, r);
}

void frmGraf2::SerieColor()
{
    if (SerieSelec == 0) {
        ui::MsgBox(QStringLiteral("Haga primero 'clic' sobre el valor de la gráfica que desee modificar"),
                   ui::vbInformation);
        return;
    }
    if (SerieSelec > msc1->NumSeries()) return;
    const QColor actual = msc1->ColorSerie(SerieSelec);
    const long c = ui::DialogoColor(mdlGrafChart::ColorRGB(actual.red(), actual.green(), actual.blue()));
    // A negative number means the dialog was cancelled; the series keeps its colour.
    if (c < 0) return;
    msc1->PonColorSerie(SerieSelec, ui::ColorQt(c));
}

// Asks again until the answer is a number from 1 to 100 or is empty. Typing 150 brings the box
// back with the chart's current maximum, since the default is read once, before the loop.
void frmGraf2::EscalaMaximo()
{
    const QString defecto = mdlValores::CStrDouble(msc1->EscalaMaximo());
    for (;;) {
        const QString r = ui::InputBox(QStringLiteral("Teclee el Valor máximo para la gráfica (1 a 100)"), QString(),
                                       defecto);
        if (r.isEmpty()) return;
        double v = 0;
        if (LeeNumero(r, v) && v >= 1 && v <= 100) {
            msc1->PonEscalaMaximo(v);
            return;
        }
    }
}

void frmGraf2::EscalaDivisiones()
{
    const QString defecto = QString::number(msc1->DivisionesMayores());
    for (;;) {
        const QString r = ui::InputBox(
            QStringLiteral("Teclee el Nº divisiones de escala para la gráfica (1 a 10)"), QString(), defecto);
        if (r.isEmpty()) return;
        double v = 0;
        // The 16-bit range is checked before CInt, so 40000 is turned away without being
        // converted. The limit of 1 to 10 is applied to the whole number that CInt gives: 12 gets
        // this far and is then asked for again.
        if (LeeNumero(r, v) && v >= -32768 && v <= 32767) {
            const int n = mdlValores::CInt(v);
            if (n >= 1 && n <= 10) {
                msc1->PonDivisionesMayores(short(n));
                return;
            }
        }
    }
}

void frmGraf2::EscalaMostrar()
{
    // the action has already toggled its own mark
    const bool mostrar = mnuEscalaMostrar->isChecked();
    // The earlier number of divisions is not remembered: a scale with 5, hidden and shown again,
    // comes back with 10.
    msc1->PonDivisionesMayores(mostrar ? 10 : 0);
}

// Brings the mark into line with the chart after a style or the properties dialog has changed it;
// 0 or 1 division counts as not shown. setChecked does not emit triggered, so EscalaMostrar does
// not run and reset the number.
void frmGraf2::MarcaDivisiones() { mnuEscalaMostrar->setChecked(msc1->DivisionesMayores() > 1); }

// Prints the chart as a picture, by way of the clipboard and the preview. What the clipboard held
// before is replaced, even if the preview is then cancelled.
void frmGraf2::Imprimir()
{
    // The clipboard becomes the owner of the data object, so it is not deleted here.
    QApplication::clipboard()->setMimeData(msc1->DatosPortapapeles());
    QImage pct1 = QApplication::clipboard()->image();
    // If the clipboard gives back no image, the chart is drawn directly at 800 by 600 pixels.
    if (pct1.isNull()) pct1 = msc1->Imagen(QSize(800, 600));
    // The page is set up in the print preview; the values taken back stay for the next print
    // while the window is open.
    frmPreImp prev(this);
    if (prev.Presenta(QStringLiteral("G2"), MargenX, MargenY, AltoG, AnchoG, 0.0f, pct1) != 1) return;
    try {
        SuperficieImpresora& imp = Impresoras::EmpiezaTrabajo(prev.Orientacion());
        // the document (the PDF file proposed) is named as the chart's title, else its window's:
        // the chart prints as a picture, with no text to take the name from
        const QString titulo = msc1->titulo()->Texto().simplified();
        // An empty title still leaves its three padding spaces in the title box. simplified()
        // reduces them to nothing, so the window's title is used instead of a blank name.
        imp.setTitulo(titulo.isEmpty() ? windowTitle() : titulo);
        // Set before the picture is painted, so that its position and size are taken in twips.
        imp.setScaleMode(Superficie::vbTwips);
        imp.PaintPicture(pct1, MargenX, MargenY, AnchoG, AltoG);
        imp.EndDoc();
    } catch (...) {
        return;   // a failed print ends silently
    }
}

void frmGraf2::CopiarPortapapeles()
{
    QApplication::clipboard()->setMimeData(msc1->DatosPortapapeles());
    ui::MsgBox(QStringLiteral("Gráfica copiada en el portapapeles.\rPuede pegarla en otro documento como imagen o "
                              "como datos\rcon la opción de Edición/Pegado especial"),
               ui::vbInformation);
}

// The dialog works on the chart itself but returns the mode through a copy, so ModoChart changes
// only through CambiaModo and only if the dialog ends with 1.
void frmGraf2::MuestraPropiedades(int NoFichaIni)
{
    const short antes = ModoChart;
    short modo = ModoChart;
    frmGraf2Prop prop(this);
    if (prop.Mostrar(*msc1, modo, short(NoFichaIni)) != 1) return;
    if (modo != antes) CambiaModo(modo);
    MarcaDivisiones();
}

// Refills the list and chooses its first entry. False means no database or a failed read; a table
// without styles gives true and an empty list, which cmdAplicarEstilo_Click answers with its own
// message.
bool frmGraf2::LeeEstilos()
{
    cmbEstilos->clear();
    QStringList codigos;
    if (!BD || !mdlGrafChart::LeeEstilos(*BD, codigos)) return false;
    cmbEstilos->addItems(codigos);
    if (cmbEstilos->count() > 0) cmbEstilos->setCurrentIndex(0);
    return true;
}

void frmGraf2::AplicarEstilo_Menu()
{
    if (LeeEstilos()) {
        fraLoadEstilo->show();
        fraLoadEstilo->raise();
    } else {
        ui::MsgBox(QStringLiteral("Error al leer tabla de estilos"), ui::vbExclamation);
    }
}

void frmGraf2::cmdAplicarEstilo_Click()
{
    const QString codigo = cmbEstilos->currentText();
    if (codigo.isEmpty()) {
        ui::MsgBox(QStringLiteral("No hay estilo seleccionado"), ui::vbExclamation);
        return;
    }
    fraLoadEstilo->hide();
    // Goes in as the current mode and comes back as the stored one. Being a local copy, it leaves
    // ModoChart intact as the fallback of ModoDeTipo when the stored number means no mode.
    short tipo = ModoChart;
    // The style goes straight onto the chart; the scale's maximum is not put back afterwards as
    // PreparaGrafica does for the default style.
    if (BD && mdlGrafChart::AplicaEstiloChart(*BD, codigo, *msc1, tipo)) {
        const int m = ModoDeTipo(tipo);
        CambiaModo(m);
        MarcaDivisiones();
    } else {
        ui::MsgBox(QStringLiteral("Error al leer estilo"), ui::vbExclamation);
    }
}

void frmGraf2::cmdDelEstilo_Click()
{
    if (cmbEstilos->currentIndex() < 0) return;
    const QString codigo = cmbEstilos->currentText();
    if (ui::MsgBox(QStringLiteral("¿Eliminar estilo seleccionado?"), ui::vbYesNo | ui::vbQuestion) == ui::vbYes &&
        BD)
        mdlGrafChart::EliminaEstiloChart(*BD, codigo);
    // The list is read again whatever the answer was, so the selection returns to the first entry
    // even after a No.
    LeeEstilos();
}

void frmGraf2::cmdCancelarEstilo_Click() { fraLoadEstilo->hide(); }

// Adds the present look and mode as a new row under the description typed. An empty answer stores
// nothing, and the style panel is hidden in either case.
void frmGraf2::GuardarEstilo_Menu()
{
    fraLoadEstilo->hide();
    const QString r = ui::InputBox(QStringLiteral("Teclee una descripción para guardar el estilo"));
    if (r.isEmpty()) return;
    if (!BD) {
        ui::MsgBox(QStringLiteral("Error al guardar estilo"), ui::vbExclamation);
        return;
    }
    // a new row fails only by the engine's error, whose message says why (full disk, file
    // replaced, held by another program)
    ui::EscribeConAviso(QStringLiteral("Error al guardar estilo"),
                        [&] { mdlGrafChart::EscribeEstiloChart(*BD, QStringLiteral("NUEVA"), r, *msc1, ModoChart); });
}

// Opens at the pointer one of the menus that also hang from the menu bar, so a double click on the
// chart offers the same actions. popup returns at once and the chosen action arrives later through
// its connection.
void frmGraf2::Emergente(QMenu* m)
{
    menuEmergente_ = m;
    m->popup(QCursor::pos());
}

void frmGraf2::GuardaDefecto()
{
    // One closing can reach this from closeEvent, done and Mostrar; the flag lets only the first
    // of them write, so a new default row is not added twice.
    if (guardado_) return;
    guardado_ = true;
    if (BD)
        mdlGrafChart::GuardaEstiloChart(*BD, HayEstiloDefecto ? QStringLiteral("EDITA") : QStringLiteral("NUEVA"),
                                        kClaveDefecto, *msc1, ModoChart);
}

void frmGraf2::Salir() { close(); }

// QDialog's own handler rejects a visible dialog, which leads on to done; the second call to
// GuardaDefecto then finds the flag set.
void frmGraf2::closeEvent(QCloseEvent* e)
{
    GuardaDefecto();
    QDialog::closeEvent(e);
}

// Accepting or rejecting the dialog passes through here, so the default style is also stored when
// the window ends without Salir.
void frmGraf2::done(int r)
{
    GuardaDefecto();
    QDialog::done(r);
}

