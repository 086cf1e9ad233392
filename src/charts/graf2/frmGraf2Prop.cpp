/*
 * Builds and runs the modal dialog that edits a chart's type, borders, colours, fonts, shadows and
 * value scale on five tabbed pages. The constructor creates and wires the controls once; each call
 * to Mostrar then loads the caller's chart into them and into a sample chart, msc1. The controls
 * change only the sample, mostly by reading its whole style set, altering one element and applying
 * the set again. The caller's chart is written in cmdAceptar_Click alone, so cancelling needs no
 * undo. Resultado carries the outcome: -1 while undecided, 0 cancelled, 1 accepted.
 */
#include "frmGraf2Prop.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "GraficaControl.h"
#include "charts/chartstyles/mdlGrafChart.h"
#include "core/SinError.h"
#include "core/ValorTecleado.h"
#include "core/mdlValores.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"

using mdlGrafChart::CajaChart;
using mdlGrafChart::ChartEstilo;

namespace {

// The backdrop values of one element: 1 the chart, 2 the title, 3 the legend, 5 the footnote.
struct Fondo {
    // Position in kBordes, 0 to 4. The members are references into a ChartEstilo, so writing one
    // changes that style set, which must outlive the Fondo.
    long& marco;
    long& colorMarco;
    // Zero is a transparent interior; any other value is read as opaque.
    long& relleno;
    // Interior sets it together with relleno, both 0 or both 1.
    long& brocha;
    long& colorInterior;
    // Zero is no shadow; any other value is read as a shadow.
    long& sombra;
    long& colorSombra;
};

// Gives the chart and the text boxes one shape, so the same handlers serve both: the chart keeps
// these values directly in the style set, the others in a box of their own. Any n other than 1, 2
// or 3 yields the footnote, so callers must not pass 4, the scale page.
Fondo FondoDe(ChartEstilo& e, int n)
{
    if (n == 1)
        return {e.MarcoEstilo, e.MarcoColor, e.RellenoEstilo, e.BrochaEstilo, e.BrochaColor, e.SombraEstilo,
                e.SombraColor};
    CajaChart& c = n == 2 ? e.Titulo : n == 3 ? e.Leyenda : e.Pie;
    return {c.MarcoEstilo, c.MarcoColor, c.RellenoEstilo, c.BrochaEstilo, c.BrochaColor, c.SombraEstilo, c.SombraColor};
}

// Used for fonts, which are reached only through the boxes. It has no case for the chart: 1 would
// return the footnote.
CajaChart& CajaDe(ChartEstilo& e, int n) { return n == 2 ? e.Titulo : n == 3 ? e.Leyenda : e.Pie; }

// Changes the preview's look through its style set.
template <class F>
void Cambia(GraficaControl* g, F cambio)
{
    // Estilo hands over the full set and AplicaEstilo puts the full set back, so starting from the
    // current one keeps every value that cambio does not touch.
    ChartEstilo e = g->Estilo();
    cambio(e);
    g->AplicaEstilo(e);
}

// Runs parallel to kCodigos: the same position in both is one chart type, so the two must be
// reordered or extended together, along with the limit of 4 in Codigo and in Form_Load.
const char* const kTipos[5] = {"Tarta", "Barras apiladas", "Barras 3D apiladas", "Barras", "Barras 3D"};
// Codes from 100 up mean a stacked chart of type code minus 100: 101 is type 1 stacked, while
// plain 1 is the same type unstacked.
const short kCodigos[5] = {14, 101, 100, 1, 0};
const char* const kBordes[5] = {"Sin borde", "Borde simple", "Borde doble", "Interior grueso", "Exterior grueso"};

// Element of a shadow or interior option pair: 0 chart, 1 title, 2 legend, 3 footnote.
int ElementoDePar(int par)
{
    // The argument is an option button's index, two buttons to an element: 6 and 7 both give 6 / 2
    // = 7 / 2 = 3, which is element 5, the footnote. Callers holding a pair number double it
    // first.
    static const int e[4] = {1, 2, 3, 5};
    return e[par / 2];
}

}  // namespace

// Takes a position from 0, whereas TipoChart counts from 1, hence the TipoChart - 1 at the calls.
// Positions out of range are brought to the nearest end instead of reading past the table.
short frmGraf2Prop::Codigo(int posicion) { return kCodigos[qBound(0, posicion, 4)]; }

frmGraf2Prop::frmGraf2Prop(QWidget* parent) : QDialog(parent)
{
    ui::AbreCentrada(this);   // on the screen's middle each time it opens
    setObjectName(QStringLiteral("frmGraf2Prop"));
    setWindowTitle(QStringLiteral(" Propiedades de la Gráfica"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    TabStrip1 = ui::Nombrado<QTabBar>(QStringLiteral("TabStrip1"));
    for (const char* t : {"Gráfica", "Título", "Leyenda", "Escala", "Nota de pié"})
        TabStrip1->addTab(QString::fromUtf8(t));
    TabStrip1->setExpanding(false);

    const QStringList bordes = [] {
        QStringList l;
        for (const char* b : kBordes) l << QString::fromUtf8(b);
        return l;
    }();

    // a page is a column of framed groups, each a row of controls
    auto grupo = [](QWidget* pagina, const QString& titulo) {
        auto* g = new QGroupBox(titulo);
        // The cast relies on each page having been given a QVBoxLayout when its frame was made.
        // Adding the group to it also makes the page its parent.
        static_cast<QVBoxLayout*>(pagina->layout())->addWidget(g);
        auto* fila = new QGridLayout(g);
        fila->setColumnStretch(3, 1);
        return g;
    };
    // each control at the next column of its group's first row
    auto pon = [](QGroupBox* g, QWidget* w) {
        auto* fila = static_cast<QGridLayout*>(g->layout());
        // The first empty cell of row 0 is the next column, so the order of the calls is the order
        // on screen. Row 1 is not looked at, which leaves it free for a note such as Label2.
        int c = 0;
        while (fila->itemAtPosition(0, c)) ++c;
        fila->addWidget(w, 0, c);
        return w;
    };
    auto boton = [&](QGroupBox* g, const QString& texto, const QString& nombre) {
        return static_cast<QPushButton*>(pon(g, ui::Nombrado<QPushButton>(nombre, texto)));
    };
    auto opcion = [&](QGroupBox* g, const QString& texto, const QString& nombre) {
        return static_cast<QRadioButton*>(pon(g, ui::Nombrado<QRadioButton>(nombre, texto)));
    };
    auto combo = [&](QGroupBox* g, const QString& nombre) {
        return static_cast<QComboBox*>(pon(g, ui::Nombrado<QComboBox>(nombre)));
    };

    // The arrays are indexed by page number from 1, matching the element numbers used by FondoDe.
    // The pages start hidden because they will share one grid cell, and TabStrip1_Click shows the
    // one in view.
    for (int n = 1; n <= 5; ++n) {
        auto* f = ui::Nombrado<QFrame>(QStringLiteral("fraProp%1").arg(n));
        auto* columna = new QVBoxLayout(f);
        columna->setContentsMargins(0, 0, 0, 0);
        f->hide();
        fraProp[size_t(n)] = f;
    }

    // page 1: the chart
    {
        QWidget* p = fraProp[1];
        auto* g = grupo(p, QStringLiteral("Tipo de gráfica"));
        cmbEstiloChart = combo(g, QStringLiteral("cmbEstiloChart"));
        for (int i = 0; i < 5; ++i) cmbEstiloChart->addItem(QString::fromUtf8(kTipos[i]), int(kCodigos[i]));
        g = grupo(p, QStringLiteral("Borde gráfica"));
        cmbBorde[1] = combo(g, QString());
        cmbBorde[1]->addItems(bordes);
        cmdColorBorde[1] = boton(g, QStringLiteral("Color..."), QStringLiteral("cmdColorBorde1"));
        g = grupo(p, QStringLiteral("Color fondo"));
        // Indexes 10 and 11 are the fixed white and grey buttons of the chart page; index 1 is the
        // one that opens the colour dialog, like 2, 3 and 5 on their pages.
        cmdColorFondo[10] = boton(g, QStringLiteral("Blanco"), QStringLiteral("cmdColorFondo10"));
        cmdColorFondo[11] = boton(g, QStringLiteral("Gris"), QStringLiteral("cmdColorFondo11"));
        cmdColorFondo[1] = boton(g, QStringLiteral("Otro..."), QStringLiteral("cmdColorFondo1"));
        g = grupo(p, QStringLiteral("Sombra"));
        optSombra[0] = opcion(g, QStringLiteral("Sin sombra"), QStringLiteral("optSombra0"));
        optSombra[1] = opcion(g, QStringLiteral("Con sombra"), QStringLiteral("optSombra1"));
        cmdSombraColor[1] = boton(g, QStringLiteral("Color..."), QStringLiteral("cmdSombraColor1"));
    }
    // pages 2, 3 and 5: title, legend, footnote
    for (int n : {2, 3, 5}) {
        QWidget* p = fraProp[size_t(n)];
        // First index of this element's option pair in optTColorInt and optSombra: the even button
        // is off, the odd one on. The legend has 4 and 5. Pair 0 and 1 belongs to the chart, which
        // has shadow options but no interior ones.
        const int par = n == 2 ? 2 : n == 3 ? 4 : 6;
        auto* g = grupo(p, QStringLiteral("Fuente"));
        cmdTituloFont[size_t(n)] = boton(g, QStringLiteral("Fuente"), QStringLiteral("cmdTituloFont%1").arg(n));
        cmdFuenteColor[size_t(n)] = boton(g, QStringLiteral("Color..."), QStringLiteral("cmdFuenteColor%1").arg(n));
        g = grupo(p, QStringLiteral("Borde"));
        cmbBorde[size_t(n)] = combo(g, QString());
        cmbBorde[size_t(n)]->addItems(bordes);
        cmdColorBorde[size_t(n)] = boton(g, QStringLiteral("Color..."), QStringLiteral("cmdColorBorde%1").arg(n));
        g = grupo(p, QStringLiteral("Color interior"));
        optTColorInt[size_t(par)] = opcion(g, QStringLiteral("Transparente"), QStringLiteral("optTColorInt%1").arg(par));
        optTColorInt[size_t(par + 1)] =
            opcion(g, QStringLiteral("Color opaco"), QStringLiteral("optTColorInt%1").arg(par + 1));
        cmdColorFondo[size_t(n)] = boton(g, QStringLiteral("Color..."), QStringLiteral("cmdColorFondo%1").arg(n));
        g = grupo(p, QStringLiteral("Sombra"));
        optSombra[size_t(par)] = opcion(g, QStringLiteral("Sin sombra"), QStringLiteral("optSombra%1").arg(par));
        optSombra[size_t(par + 1)] =
            opcion(g, QStringLiteral("Con sombra"), QStringLiteral("optSombra%1").arg(par + 1));
        cmdSombraColor[size_t(n)] = boton(g, QStringLiteral("Color..."), QStringLiteral("cmdSombraColor%1").arg(n));
    }
    // page 4: the value scale
    {
        QWidget* p = fraProp[4];
        auto* g = grupo(p, QStringLiteral("Fuente"));
        cmdTituloFont[4] = boton(g, QStringLiteral("Fuente"), QStringLiteral("cmdTituloFont4"));
        cmdFuenteColor[4] = boton(g, QStringLiteral("Color..."), QStringLiteral("cmdFuenteColor4"));
        cmdTituloFont[4]->setEnabled(false);
        cmdFuenteColor[4]->setEnabled(false);
        g = grupo(p, QStringLiteral("Valor máximo"));
        txtEscala = static_cast<QLineEdit*>(pon(g, ui::Nombrado<QLineEdit>(QStringLiteral("txtEscala"))));
        // Room for five digits in the box's own font, plus 12 pixels for the frame and margins.
        txtEscala->setMaximumWidth(txtEscala->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        txtEscala->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtEscala));
        // a decimal separator typed is refused with a message, as in every whole-number box
        ValorTecleado::Dato escala;
        escala.rotulo = QStringLiteral("Valor máximo");
        escala.entrada = ValorTecleado::Entrada::Entero;
        ValorTecleado::InstalaConTeclas(txtEscala, escala);
        Label2 = new QLabel(QStringLiteral("(Introducir valor entero de 0 a 100))"));
        static_cast<QGridLayout*>(g->layout())->addWidget(Label2, 1, 0, 1, 4);
        g = grupo(p, QStringLiteral("Divisiones"));
        cmbDivisiones = combo(g, QStringLiteral("cmbDivisiones"));
    }
    // The stretch after the last group keeps the groups together at the top of the page. The test
    // skips entries of the array that hold no page.
    for (QFrame* f : fraProp)
        if (f) static_cast<QVBoxLayout*>(f->layout())->addStretch();

    Label1 = new QLabel(QStringLiteral("Muestra: (los valores representados son aleatorios)"));
    msc1 = new GraficaControl;
    // tall enough for the eleven numbers of the value scale at its most divisions: in less room
    // the chart writes each of them as "..."
    const int altoNumero = QFontMetrics(msc1->ejeValores()->labelsFont()).height();
    // With labels 14 pixels high this asks for 11 * 20 + 100 = 320; with labels of 10 it would be
    // 276, so the floor of 280 applies.
    msc1->setMinimumSize(360, std::max(280, 11 * (altoNumero + 6) + 100));
    msc1->PonDatos({QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3")}, {90, 50, 62});
    lblHlp = ui::Nombrado<QLabel>(QStringLiteral("lblHlp"));
    lblHlp->setWordWrap(true);
    lblHlp->setAutoFillBackground(true);
    lblHlp->setMargin(4);
    QPalette pal = lblHlp->palette();
    pal.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
    lblHlp->setPalette(pal);

    cmdAceptar = ui::Nombrado<QPushButton>(QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"));
    cmdCancelar = ui::Nombrado<QPushButton>(QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"));
    cmdAyuda = ui::Nombrado<QPushButton>(QStringLiteral("cmdAyuda"), QStringLiteral("Ayuda"));
    cmdAyuda->setEnabled(false);
    cmdDummy = new QPushButton(this);
    cmdDummy->setObjectName(QStringLiteral("cmdDummy"));
    cmdDummy->setGeometry(0, 0, 1, 1);   // holds the focus

    // the tabs over the page shown, the sample with its help at the right, the buttons below
    auto* rejilla = new QGridLayout(this);
    auto* fichas = new QVBoxLayout;
    fichas->addWidget(TabStrip1);
    auto* pagina = new QGridLayout;
    // Every page goes in the same cell, so showing one and hiding another swaps them in place.
    for (QFrame* f : fraProp)
        if (f) pagina->addWidget(f, 0, 0);
    fichas->addLayout(pagina, 1);
    // The pages were created without a parent. Joining the dialog's own layout makes them its
    // children, so they are deleted with it.
    rejilla->addLayout(fichas, 0, 0, 2, 1);
    rejilla->addWidget(Label1, 0, 1);
    auto* muestra = new QVBoxLayout;
    muestra->addWidget(msc1, 1);
    muestra->addWidget(lblHlp);
    rejilla->addLayout(muestra, 1, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {cmdAceptar, cmdCancelar, cmdAyuda}) botones->addWidget(b);
    rejilla->addLayout(botones, 2, 0, 1, 2);
    rejilla->setSizeConstraint(QLayout::SetFixedSize);

    // ---- wiring ----
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int i) { TabStrip1_Click(i + 1); });
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int i) { TabStrip1_Click(i + 1); });
    // The combo boxes use activated and the option buttons clicked, signals sent for the user's
    // actions and not when code sets the control. That is why Form_Load calls the handlers itself
    // after setting each one.
    connect(cmbEstiloChart, &QComboBox::activated, this, &frmGraf2Prop::cmbEstiloChart_Click);
    // Page 4 is left out: the value scale has no border, interior or shadow controls, so those
    // array entries must not be connected.
    for (int n : {1, 2, 3, 5}) {
        connect(cmbBorde[size_t(n)], &QComboBox::activated, this, [this, n] { Borde(n); });
        connect(cmdColorBorde[size_t(n)], &QPushButton::clicked, this, [this, n] { ColorBorde(n); });
        connect(cmdColorFondo[size_t(n)], &QPushButton::clicked, this, [this, n] { ColorInterior(n); });
        connect(cmdSombraColor[size_t(n)], &QPushButton::clicked, this, [this, n] { ColorSombra(n); });
    }
    for (int n : {2, 3, 5}) {
        connect(cmdTituloFont[size_t(n)], &QPushButton::clicked, this, [this, n] { FuenteElemento(n); });
        connect(cmdFuenteColor[size_t(n)], &QPushButton::clicked, this, [this, n] { ColorFuente(n); });
    }
    connect(cmdColorFondo[10], &QPushButton::clicked, this,
            [this] { Cambia(msc1, [](ChartEstilo& e) { e.BrochaColor = mdlGrafChart::ColorRGB(255, 255, 255); }); });
    connect(cmdColorFondo[11], &QPushButton::clicked, this,
            [this] { Cambia(msc1, [](ChartEstilo& e) { e.BrochaColor = mdlGrafChart::ColorRGB(192, 192, 192); }); });
    for (int i = 0; i < 8; ++i) {
        // Option 5 gives pair 5 / 2 = 2, the legend, and 5 % 2 = 1, with shadow.
        connect(optSombra[size_t(i)], &QRadioButton::clicked, this, [this, i] { Sombra(i / 2, i % 2 == 1); });
        if (i >= 2)
            connect(optTColorInt[size_t(i)], &QRadioButton::clicked, this, [this, i] { Interior(i / 2, i % 2 == 1); });
    }
    connect(txtEscala, &QLineEdit::textChanged, this, &frmGraf2Prop::txtEscala_Change);
    connect(cmbDivisiones, &QComboBox::activated, this, [this](int i) {
        // The sample has divisions only while the scale page is in view. The choice itself stays
        // in the combo, where TabStrip1_Click and cmdAceptar_Click read it.
        if (FichaActual == 4) msc1->PonDivisionesMayores(short(i));
    });
    connect(cmdAceptar, &QPushButton::clicked, this, &frmGraf2Prop::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmGraf2Prop::reject);
    connect(cmdAyuda, &QPushButton::clicked, this, [] {});
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
}

// Runs the dialog on mscRes, which must live until the call returns. TipoChart_ counts from 1,
// goes in as the current type and is changed only on acceptance. Returns 1 when accepted, 0 when
// cancelled, and -1 when the window was closed and the question answered with no.
int frmGraf2Prop::Mostrar(GraficaControl& mscRes, short& TipoChart_, short NoFichaIni)
{
    mscEditado = &mscRes;
    TipoChart = TipoChart_;
    noFichaIni_ = NoFichaIni;
    Form_Load();
    ui::AplicaDisposicion(this);   // its controls at the places they show at
    ui::Ejecuta(*this);
    if (Resultado == 1) TipoChart_ = TipoChart;
    return Resultado;
}

void frmGraf2Prop::IniciaFichas()
{
    for (int n = 1; n <= 5; ++n) fraProp[size_t(n)]->setAutoFillBackground(true);
    // This runs at each Mostrar, so the list is emptied first or its entries would repeat.
    cmbDivisiones->clear();
    // "Sin divisiones" at position 0 and the numbers after it make each position equal to its
    // count of divisions, so other methods use currentIndex directly as the count.
    cmbDivisiones->addItem(QStringLiteral("Sin divisiones"), 0);
    for (int i = 1; i <= 10; ++i) cmbDivisiones->addItem(QString::number(i), i);
    lblHlp->setText(QStringLiteral("   El gráfico de arriba muestra los colores, fuentes y estilos seleccionados sin "
                                   "guardar las proporciones de tamaño.\r\r"
                                   "   Mientras se muestran algunos elementos, se ocultan otros para facilitar su "
                                   "visión.\r\r"
                                   "   Las divisiones de escala (si las hay) sólo se muestran con la pestaña Escala."));
}

// Loads the edited chart into the sample and the controls. The style is copied first, since the
// handlers called afterwards each alter the sample's current style; the page is chosen last,
// because it decides which texts and divisions the sample shows.
void frmGraf2Prop::Form_Load()
{
    Resultado = -1;
    IniciaFichas();
    GraficaControl& c = *mscEditado;
    mdlGrafChart::CopiaEstiloChart(*msc1, c, Codigo(TipoChart - 1));
    cmbEstiloChart->setCurrentIndex(qBound(0, TipoChart - 1, 4));
    cmbEstiloChart_Click();

    const ChartEstilo e = c.Estilo();
    // Sets one element's controls and runs their handlers, so the sample and the enabled colour
    // buttons agree with them. For an opaque footnote, n is 5 and par 6: button 7 is checked and
    // Interior(3, true) leads back to element 5. A border value outside 0 to 4 is clamped to fit
    // the combo.
    auto fija = [this](int n, const Fondo& f, int par) {
        cmbBorde[size_t(n)]->setCurrentIndex(qBound(0, int(f.marco), 4));
        Borde(n);
        // The chart, with par 0, has no interior options to set.
        if (par >= 2) {
            const bool opaco = f.relleno != 0;
            optTColorInt[size_t(par + (opaco ? 1 : 0))]->setChecked(true);
            Interior(par / 2, opaco);
        }
        const bool con = f.sombra != 0;
        optSombra[size_t(par + (con ? 1 : 0))]->setChecked(true);
        Sombra(par / 2, con);
    };
    // FondoDe needs a style set it may refer into for writing, so it gets a copy; e stays
    // constant.
    ChartEstilo copia = e;
    fija(1, FondoDe(copia, 1), 0);
    fija(2, FondoDe(copia, 2), 2);
    fija(3, FondoDe(copia, 3), 4);
    // Unlike the signals of the combos, textChanged is also sent when code changes the text, so
    // this passes the maximum to the sample through txtEscala_Change.
    txtEscala->setText(mdlValores::CStrDouble(e.EscalaMaximo));
    cmbDivisiones->setCurrentIndex(qBound(0, int(e.EscalaDivMayor), 10));
    fija(5, FondoDe(copia, 5), 6);

    // the preview shows only what the page in view is about
    msc1->PonTituloTexto(QString());
    msc1->PonPieTexto(QString());
    msc1->PonLeyendaVisible(false);
    msc1->PonDivisionesMayores(0);
    // No page counts as in view, so the call to TabStrip1_Click below is not turned away as a
    // repeat.
    FichaActual = 0;
    const int k = qBound(1, int(noFichaIni_), 5);
    {
        // Signals are held back and the page is opened by the explicit call below, which also
        // covers the case where the tab was already current and the bar would send nothing.
        const QSignalBlocker b(TabStrip1);
        TabStrip1->setCurrentIndex(k - 1);
    }
    TabStrip1_Click(k);
    SinError([&] { cmdDummy->setFocus(); });
}

// Brings page k into view and strips the sample down to what that page is about. Does nothing for
// the current page or for a number outside 1 to 5.
void frmGraf2Prop::TabStrip1_Click(int k)
{
    if (k == FichaActual || k < 1 || k > 5) return;
    fraProp[size_t(k)]->show();
    if (FichaActual > 0) fraProp[size_t(FichaActual)]->hide();
    FichaActual = short(k);
    if (TabStrip1->currentIndex() != k - 1) {
        const QSignalBlocker b(TabStrip1);
        TabStrip1->setCurrentIndex(k - 1);
    }
    // All the optional elements are cleared first, so each case only adds its own and nothing from
    // the previous page remains.
    msc1->PonTituloTexto(QString());
    msc1->PonPieTexto(QString());
    msc1->PonLeyendaVisible(false);
    msc1->PonDivisionesMayores(0);
    switch (k) {
    case 2: msc1->PonTituloTexto(QStringLiteral("Título de ejemplo")); break;
    case 3: msc1->PonLeyendaVisible(true); break;
    case 4: msc1->PonDivisionesMayores(short(qMax(0, cmbDivisiones->currentIndex()))); break;
    case 5: msc1->PonPieTexto(QStringLiteral("Nota de pié")); break;
    default: break;
    }
    SinError([&] { cmdDummy->setFocus(); });
}

void frmGraf2Prop::cmbEstiloChart_Click()
{
    const int pos = qMax(0, cmbEstiloChart->currentIndex());
    short codigo = Codigo(pos);
    bool apilado = false;
    // Splits the code into type and stacking: 101 becomes type 1 stacked, 14 stays 14 unstacked.
    if (codigo >= 100) {
        apilado = true;
        codigo = short(codigo - 100);
    }
    msc1->PonTipo(codigo, apilado);
    // Kept from 1 for Codigo(TipoChart - 1) and for the value Mostrar gives back.
    TipoChart = short(pos + 1);
}

void frmGraf2Prop::Borde(int n)
{
    const int pos = cmbBorde[size_t(n)]->currentIndex();
    Cambia(msc1, [&](ChartEstilo& e) { FondoDe(e, n).marco = pos; });
}

void frmGraf2Prop::ColorBorde(int n)
{
    ChartEstilo e = msc1->Estilo();
    // The element's present colour is passed to the dialog. The dialog works on the local copy e,
    // so the sample changes only when the set is applied.
    const long c = ui::DialogoColor(FondoDe(e, n).colorMarco);
    if (c < 0) return;   // a cancelled choice leaves the element as it was
    FondoDe(e, n).colorMarco = c;
    msc1->AplicaEstilo(e);
}

void frmGraf2Prop::ColorInterior(int n)
{
    ChartEstilo e = msc1->Estilo();
    // For n = 1 this is the chart's background colour, the same value the white and grey buttons
    // set.
    const long c = ui::DialogoColor(FondoDe(e, n).colorInterior);
    if (c < 0) return;
    FondoDe(e, n).colorInterior = c;
    msc1->AplicaEstilo(e);
}

// par is the pair number, 1 title, 2 legend, 3 footnote; doubled, it is the button index
// ElementoDePar expects. The colour button is enabled only for an opaque interior, where its
// colour counts.
void frmGraf2Prop::Interior(int par, bool opaco)
{
    const int n = ElementoDePar(par * 2);
    Cambia(msc1, [&](ChartEstilo& e) {
        FondoDe(e, n).relleno = opaco ? 1 : 0;
        FondoDe(e, n).brocha = opaco ? 1 : 0;
    });
    cmdColorFondo[size_t(n)]->setEnabled(opaco);
}

void frmGraf2Prop::Sombra(int par, bool con)
{
    // Here pair 0 is valid too and stands for the chart: the shadow pairs run from 0 to 3.
    const int n = ElementoDePar(par * 2);
    Cambia(msc1, [&](ChartEstilo& e) { FondoDe(e, n).sombra = con ? 1 : 0; });
    cmdSombraColor[size_t(n)]->setEnabled(con);
}

void frmGraf2Prop::ColorSombra(int n)
{
    ChartEstilo e = msc1->Estilo();
    const long c = ui::DialogoColor(FondoDe(e, n).colorSombra);
    if (c < 0) return;
    FondoDe(e, n).colorSombra = c;
    msc1->AplicaEstilo(e);
}

void frmGraf2Prop::FuenteElemento(int n)
{
    ChartEstilo e = msc1->Estilo();
    CajaChart& c = CajaDe(e, n);
    QString nombre = c.FuenteNombre;
    double tam = double(c.FuenteTam);
    // Bit 1 of the style is bold and bit 2 italic, so 3 is both. The value is rebuilt below from
    // these two alone; any other bit is dropped.
    bool negrita = c.FuenteEstilo & 1, cursiva = c.FuenteEstilo & 2;
    if (!ui::DialogoFuente(nombre, tam, negrita, cursiva)) return;
    c.FuenteNombre = nombre;
    c.FuenteTam = float(tam);
    c.FuenteEstilo = short((negrita ? 1 : 0) | (cursiva ? 2 : 0));
    msc1->AplicaEstilo(e);
}

void frmGraf2Prop::ColorFuente(int n)
{
    ChartEstilo e = msc1->Estilo();
    const long c = ui::DialogoColor(CajaDe(e, n).FuenteColor);
    if (c < 0) return;
    CajaDe(e, n).FuenteColor = c;
    msc1->AplicaEstilo(e);
}

void frmGraf2Prop::txtEscala_Change()
{
    const double v = mdlValores::Val(txtEscala->text());
    // Text that reads as zero or less is passed over, so while the box is being emptied and
    // retyped the sample keeps its last maximum.
    if (v > 0) msc1->PonEscalaMaximo(v);
}

void frmGraf2Prop::cmdAceptar_Click()
{
    mdlGrafChart::CopiaEstiloChart(*mscEditado, *msc1, Codigo(TipoChart - 1));
    // The sample holds 0 divisions on every page but the scale's, so the count must come from the
    // combo and be set after the style is copied.
    mscEditado->PonDivisionesMayores(short(qMax(0, cmbDivisiones->currentIndex())));
    // Set before the dialog is closed, so that closeEvent no longer sees an undecided result and
    // Mostrar returns 1.
    Resultado = 1;
    QDialog::done(QDialog::Accepted);
    QApplication::processEvents();
}

// Reached from the Cancelar button and, as in any QDialog, from the Escape key. Nothing has to be
// restored, since the edits were made on the sample.
void frmGraf2Prop::reject()
{
    Resultado = 0;
    QDialog::done(QDialog::Rejected);
}

void frmGraf2Prop::closeEvent(QCloseEvent* e)
{
    // Asks only while nothing has been decided. Yes takes the same path as Aceptar; no leaves
    // Resultado at -1, so Mostrar returns that and the caller's type stays as it was.
    if (Resultado == -1) {
        if (ui::MsgBox(QStringLiteral("¿Aplicar los cambios realizados?"), ui::vbYesNo | ui::vbQuestion) == ui::vbYes) {
            cmdAceptar_Click();
        } else {
            QDialog::done(QDialog::Rejected);
        }
    }
    e->accept();
}
