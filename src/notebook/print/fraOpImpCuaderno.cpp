// Print options panel of the notebook window and its preview.
#include "notebook/print/fraOpImpCuaderno.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlConfig.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/ui/Controles.h"
#include "core/ui/DesplazaVertical.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "notebook/mdlCuaderno.h"
#include "notebook/print/DocumentoCuaderno.h"
#include "notebook/print/mdlFichasCuaderno.h"
#include "core/ui/CajaFecha.h"
#include "core/ui/PunteroEspera.h"

using namespace mdlVariables;

namespace {

// Sizes of the preview pictures in millimetres (16000 x 9305 twips the sheets, 11715 x 16000
// twips the cover).
constexpr double kAnchoFicha = 282.2, kAltoFicha = 164.1;
constexpr double kAnchoPortada = 206.6, kAltoPortada = 282.2;
// Resolution of the pages of the document.
constexpr double kPppDocumento = 150.0;

// Width in twips the options panel takes at least.
constexpr int kAnchoPanel = 5400;

// Falls back to the text passed in when the literal table gives nothing for the key, so that the
// help labels are not left blank. The key is read as Latin-1 and the fallback as UTF-8, because
// the fallback carries accented letters.
QString AyudaLiteral(const char* clave, const char* siNo)
{
    const QString t = mdlStdModulo::LeeLiteral(QString::fromLatin1(clave));
    return t.isEmpty() ? QString::fromUtf8(siNo) : t;
}

// Whether a run of the sheet driver made the whole notebook.
bool Completo(ImpresionCuaderno::Resultado r)
{
    // Terminado and FichaVacia both count as complete. Only Detenido and SinParcelas make the
    // callers throw the document away.
    return r != ImpresionCuaderno::Detenido && r != ImpresionCuaderno::SinParcelas;
}

// A document the run could not complete was not made under the chosen name.
void AvisoIncompleto(const QString& ruta)
{
    ui::MsgBox(QStringLiteral("El documento ") + ruta +
                   QStringLiteral(" no se ha creado: el cuaderno no se ha podido componer entero."),
               ui::vbExclamation);
}

}   // namespace

// Builds the fixed widgets once and wires them. The rows for the sheets are not made here:
// PreparaOpcionesImpresion adds them later to rejillaFichas_ (preview options) and capaFichas_
// (print check boxes), so both layouts are kept as members. The panel ends hidden, with both
// previews off.
fraOpImpCuaderno::fraOpImpCuaderno(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("fraOpImpCuaderno"));
    setAutoFillBackground(true);

    using ui::Nombrado;
    fraOpImp = Nombrado<QFrame>(QStringLiteral("fraOpImp"));
    ui::PonColorFondo(fraOpImp, QColor(0, 0, 128));
    fraOpImp->setMinimumWidth(ui::Px(kAnchoPanel));
    lblOpImp = Nombrado<QLabel>(QStringLiteral("lblOpImp"));
    lblOpImp->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    cmdOpImpSalirp = Nombrado<QPushButton>(QStringLiteral("cmdOpImpSalirp"), QStringLiteral("X"));
    cmdOpImpSalirp->setToolTip(QStringLiteral("Cerrar"));

    fraFechas = Nombrado<QGroupBox>(QStringLiteral("fraFechas"), QStringLiteral("Intervalo fechas"));
    // on the panel's dark ground, as its title; the date boxes keep their own colours
    fraFechas->setStyleSheet(QStringLiteral("QGroupBox, QLabel { color: white; }"));
    DTP1 = Nombrado<ui::CajaFecha>(QStringLiteral("DTP1"));
    DTP2 = Nombrado<ui::CajaFecha>(QStringLiteral("DTP2"));
    for (QDateEdit* d : {DTP1, DTP2}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        d->setDateRange(QDate(1601, 1, 1), QDate(3000, 12, 31));
    }
    lblHlpFechImp = Nombrado<QLabel>(QStringLiteral("lblHlpFechImp"));
    lblHlpFechImp->setWordWrap(true);
    auto* fechas = new QGridLayout(fraFechas);
    fechas->setVerticalSpacing(2);
    fechas->addWidget(Nombrado<QLabel>(QStringLiteral("lblFecha0"), QStringLiteral("Desde fecha")), 0, 0);
    fechas->addWidget(DTP1, 0, 1);
    fechas->addWidget(Nombrado<QLabel>(QStringLiteral("lblFecha1"), QStringLiteral("Hasta fecha")), 1, 0);
    fechas->addWidget(DTP2, 1, 1);
    // The help text spans both date rows in the third column, which also takes the width left
    // over.
    fechas->addWidget(lblHlpFechImp, 0, 2, 2, 1);
    fechas->setColumnStretch(2, 1);

    Frame3 = Nombrado<QFrame>(QStringLiteral("Frame3"));
    // the options and check boxes lie on a box of the window's own ground inside the dark panel
    ui::PonColorFondo(Frame3, QApplication::palette(Frame3).color(QPalette::Window));
    Frame3->setFrameShape(QFrame::StyledPanel);
    fraOpImpPrev1 = Nombrado<QFrame>(QStringLiteral("fraOpImpPrev1"));
    fraOpImpPrev2 = Nombrado<QFrame>(QStringLiteral("fraOpImpPrev2"));

    // Preview mode: covers and one option per sheet; the arrow stands on the row of the sheet
    // chosen.
    cmdPrevPortada0 = Nombrado<QPushButton>(QStringLiteral("cmdPrevPortada0"), QStringLiteral(">"));
    lblPrevPort0 = Nombrado<QLabel>(QStringLiteral("lblPrevPort0"), QStringLiteral("Vista previa portada cuaderno explotación."));
    cmdPrevPortada2 = Nombrado<QPushButton>(QStringLiteral("cmdPrevPortada2"), QStringLiteral(">"));
    lblPrevPort2 = Nombrado<QLabel>(QStringLiteral("lblPrevPort2"), QStringLiteral("Vista previa portada-2 cuaderno explotación."));
    cmdPrevImp = Nombrado<QPushButton>(QStringLiteral("cmdPrevImp"), QStringLiteral(">"));
    cmdPrevImp->setToolTip(QStringLiteral("Pulsar para ver la ficha"));
    cmdPrevImp->setCursor(Qt::PointingHandCursor);
    for (QPushButton* b : {cmdPrevPortada0, cmdPrevPortada2, cmdPrevImp}) b->setFixedWidth(ui::Px(360));
    lblHlpImp1 = Nombrado<QLabel>(QStringLiteral("lblHlpImp1"));
    lblHlpImp1->setWordWrap(true);
    // Rows 0 and 1 hold the two covers, so sheet i lies on row 1 + i: sheet 1 on row 2, where the
    // arrow button starts. optFicha_Click and PreparaOpcionesImpresion count rows the same way and
    // must change together with this.
    rejillaFichas_ = new QGridLayout;
    rejillaFichas_->setVerticalSpacing(2);
    rejillaFichas_->addWidget(cmdPrevPortada0, 0, 0);
    rejillaFichas_->addWidget(lblPrevPort0, 0, 1);
    rejillaFichas_->addWidget(cmdPrevPortada2, 1, 0);
    rejillaFichas_->addWidget(lblPrevPort2, 1, 1);
    rejillaFichas_->addWidget(cmdPrevImp, 2, 0);
    rejillaFichas_->setColumnStretch(1, 1);
    auto* prev1 = new QVBoxLayout(fraOpImpPrev1);
    prev1->setContentsMargins(0, 0, 0, 0);
    prev1->setSpacing(2);
    prev1->addLayout(rejillaFichas_);
    prev1->addStretch();
    prev1->addWidget(lblHlpImp1);

    // Print mode: covers, all or the ticked sheets.
    chkPortada1 = Nombrado<QCheckBox>(QStringLiteral("chkPortada1"), QStringLiteral("Imprimir portada cuaderno explotación."));
    chkPortada2 = Nombrado<QCheckBox>(QStringLiteral("chkPortada2"), QStringLiteral("Imprimir portada-2 cuaderno explotación."));
    // The two radio buttons exclude each other because the layout gives them the same parent. The
    // cover check boxes above have no such link and depend on chkPortada_Click.
    optSelFicha0 = Nombrado<QRadioButton>(QStringLiteral("optSelFicha0"), QStringLiteral("Imprimir todas las fichas."));
    optSelFicha1 =
        Nombrado<QRadioButton>(QStringLiteral("optSelFicha1"), QStringLiteral("Imprimir sólo las fichas seleccionadas..."));
    lblHlpImp2 = Nombrado<QLabel>(QStringLiteral("lblHlpImp2"));
    lblHlpImp2->setWordWrap(true);
    capaFichas_ = new QVBoxLayout;
    capaFichas_->setContentsMargins(ui::Px(300), 0, 0, 0);
    capaFichas_->setSpacing(2);
    auto* prev2 = new QVBoxLayout(fraOpImpPrev2);
    prev2->setContentsMargins(0, 0, 0, 0);
    prev2->setSpacing(2);
    for (QWidget* w : std::initializer_list<QWidget*>{chkPortada1, chkPortada2, optSelFicha0, optSelFicha1})
        prev2->addWidget(w);
    prev2->addLayout(capaFichas_);
    prev2->addStretch();
    prev2->addWidget(lblHlpImp2);

    cmdImp = Nombrado<QPushButton>(QStringLiteral("cmdImp"), QStringLiteral("Imprimir"));
    cmdImpDoc = Nombrado<QPushButton>(QStringLiteral("cmdImpDoc"), QStringLiteral("Imprimir en .odt"));
    cmdImpDoc->setToolTip(QStringLiteral("Exportar a documento de texto (.odt)"));
    cmdOpImpSalir = Nombrado<QPushButton>(QStringLiteral("cmdOpImpSalir"), QStringLiteral("Cancelar"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdImp);
    botones->addWidget(cmdImpDoc);
    botones->addStretch();
    botones->addWidget(cmdOpImpSalir);
    // the list of sheets scrolls up and down when the screen cannot show it whole: the window
    // keeps its size and the buttons stay in view under the list
    auto* listaFichas = new QWidget;
    listaFichas->setObjectName(QStringLiteral("listaFichas"));
    auto* capaLista = new QVBoxLayout(listaFichas);
    capaLista->setContentsMargins(0, 0, 0, 0);
    capaLista->setSpacing(0);
    // Both lists live in the one scroll area. MuestraOpcionesImpresion shows the one of the
    // current mode and hides the other.
    capaLista->addWidget(fraOpImpPrev1, 1);
    capaLista->addWidget(fraOpImpPrev2, 1);
    scrFichas = new ui::DesplazaVertical;
    scrFichas->setObjectName(QStringLiteral("scrFichas"));
    scrFichas->setWidget(listaFichas);
    scrFichas->viewport()->setAutoFillBackground(false);
    // QScrollArea switches background filling on for the widget handed to setWidget, so this has
    // to come after that call for the ground of Frame3 to show behind the list.
    listaFichas->setAutoFillBackground(false);
    auto* marco3 = new QVBoxLayout(Frame3);
    marco3->setContentsMargins(4, 4, 4, 4);
    marco3->setSpacing(4);
    marco3->addWidget(scrFichas, 1);
    marco3->addLayout(botones);

    auto* titulo = new QHBoxLayout;
    titulo->addWidget(lblOpImp, 1);
    titulo->addWidget(cmdOpImpSalirp);
    auto* opciones = new QVBoxLayout(fraOpImp);
    opciones->setContentsMargins(6, 4, 6, 4);
    opciones->setSpacing(4);
    opciones->addLayout(titulo);
    opciones->addWidget(fraFechas);
    opciones->addWidget(Frame3, 1);

    // Preview picture and its buttons, beside the options while they show.
    scrPrev = Nombrado<QScrollArea>(QStringLiteral("scrPrev"));
    // The picture keeps its own size, in proportion to the page, instead of being stretched to the
    // viewport; what does not fit is scrolled.
    scrPrev->setWidgetResizable(false);
    pctPrev = new VistaPrevia;
    pctPrev->setObjectName(QStringLiteral("pctPrev"));
    scrPrev->setWidget(pctPrev);
    cmdRePag = Nombrado<QPushButton>(QStringLiteral("cmdRePag"), QStringLiteral("Página Anterior"));
    cmdAvPag = Nombrado<QPushButton>(QStringLiteral("cmdAvPag"), QStringLiteral("Pág Siguiente"));
    txtPag = Nombrado<QLabel>(QStringLiteral("txtPag"));
    txtPag->setAlignment(Qt::AlignCenter);
    txtPag->setMinimumWidth(70);
    // There are two close buttons with the same text, one per kind of preview. The functions that
    // show one preview hide the button of the other, as the two close differently.
    cmdCerrarPrv = Nombrado<QPushButton>(QStringLiteral("cmdCerrarPrv"), QStringLiteral("Cerrar vista previa"));
    cmdClosePrevPort = Nombrado<QPushButton>(QStringLiteral("cmdClosePrevPort"), QStringLiteral("Cerrar vista previa"));
    auto* paginas = new QHBoxLayout;
    for (QWidget* b : std::initializer_list<QWidget*>{cmdRePag, txtPag, cmdAvPag, cmdCerrarPrv, cmdClosePrevPort})
        paginas->addWidget(b);
    paginas->addStretch();
    auto* vista = new QVBoxLayout;
    vista->addLayout(paginas);
    vista->addWidget(scrPrev, 1);
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(ui::Px(120), 2, ui::Px(120), 2);
    capa->addWidget(fraOpImp);
    capa->addLayout(vista, 1);

    connect(cmdOpImpSalirp, &QPushButton::clicked, this, &fraOpImpCuaderno::cmdOpImpSalir_Click);
    connect(cmdOpImpSalir, &QPushButton::clicked, this, &fraOpImpCuaderno::cmdOpImpSalir_Click);
    connect(cmdImp, &QPushButton::clicked, this, &fraOpImpCuaderno::cmdImp_Click);
    connect(cmdImpDoc, &QPushButton::clicked, this, &fraOpImpCuaderno::cmdImpDoc_Click);
    connect(cmdPrevImp, &QPushButton::clicked, this, &fraOpImpCuaderno::cmdPrevImp_Click);
    connect(cmdCerrarPrv, &QPushButton::clicked, this, &fraOpImpCuaderno::cmdCerrarPrv_Click);
    connect(cmdClosePrevPort, &QPushButton::clicked, this, &fraOpImpCuaderno::cmdClosePrevPort_Click);
    connect(cmdPrevPortada0, &QPushButton::clicked, this, [this] { ComandoPortada(0); });
    connect(cmdPrevPortada2, &QPushButton::clicked, this, [this] { ComandoPortada(2); });
    // These connections use clicked, which Qt emits for the user's clicks but not for setChecked.
    // The handlers can therefore change other boxes without setting each other off, and code that
    // checks a button must call the handler itself, as PreparaOpcionesImpresion does.
    connect(chkPortada1, &QCheckBox::clicked, this, [this] { chkPortada_Click(1); });
    connect(chkPortada2, &QCheckBox::clicked, this, [this] { chkPortada_Click(2); });
    connect(optSelFicha0, &QRadioButton::clicked, this, [this] { optSelFicha_Click(0); });
    connect(optSelFicha1, &QRadioButton::clicked, this, [this] { optSelFicha_Click(1); });
    connect(cmdRePag, &QPushButton::clicked, this, &fraOpImpCuaderno::PaginaAnterior);
    connect(cmdAvPag, &QPushButton::clicked, this, &fraOpImpCuaderno::PaginaSiguiente);
    // Esc closes what is open on top: the sheet preview, the cover preview, then the panel.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut works only while the focus is on this panel or a widget inside it. That is why
    // the functions that open the panel end by calling setFocus.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] {
        if (vistaFichas_) cmdCerrarPrv_Click();
        else if (vistaPortada_) cmdClosePrevPort_Click();
        else if (!fraOpImp->isHidden()) cmdOpImpSalir_Click();
    });
    // The page keys can stay bound all the time, since PaginaAnterior and PaginaSiguiente return
    // at once unless the sheet preview is showing.
    auto* rePag = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    rePag->setContext(Qt::WidgetWithChildrenShortcut);
    connect(rePag, &QShortcut::activated, this, &fraOpImpCuaderno::PaginaAnterior);
    auto* avPag = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    avPag->setContext(Qt::WidgetWithChildrenShortcut);
    connect(avPag, &QShortcut::activated, this, &fraOpImpCuaderno::PaginaSiguiente);

    // The sheet driver's captions leave the panel as its own signal. An empty text, sent elsewhere
    // in this class, tells the window to show its usual name again.
    impresion_.rotulo = [this](const QString& t) { emit rotulo(t); };
    // A null picture stands for the built-in logo, which the cover uses until setLogo hands over
    // another.
    impresion_.setLogo({});
    fraOpImp->hide();
    // These two calls set the state flags and the widgets together, so that from the start
    // vistaFichas_ and vistaPortada_ agree with what is on screen.
    MuestraVistaFichas(false);
    MuestraVistaPortada(false);
    hide();
}

fraOpImpCuaderno::~fraOpImpCuaderno() = default;

// ---------------------------------------------------------------- what the window tells

void fraOpImpCuaderno::setBD(BDatos* bd) { impresion_.setBD(bd); }

void fraOpImpCuaderno::setCuaderno(const QString& codigo, int anio, int ciclo)
{
    impresion_.setCuaderno(codigo, anio, ciclo);
    // -1 means that the parcel count is not known, and CompruebaImpresion then counts in the
    // database. A count told for the notebook has to be given after this call, or it is lost.
    numParcelas_ = -1;
    // The regulation line is read only when none is held yet, so one given through setOrden is
    // kept. The database must be set before the notebook for this to run; if the read gives an
    // empty text, the next call tries again.
    if (impresion_.BD() && impresion_.Orden().isEmpty())
        impresion_.setOrden(ImpresionCuaderno::LeeOrdenVersion(*impresion_.BD()));
}

void fraOpImpCuaderno::setOrden(const QString& orden) { impresion_.setOrden(orden); }
void fraOpImpCuaderno::setCabecera(const QMap<int, QString>& campos) { impresion_.setCabecera(campos); }
void fraOpImpCuaderno::setLogo(const QImage& logo) { impresion_.setLogo(logo); }

// ---------------------------------------------------------------- set-up and checks

void fraOpImpCuaderno::PreparaOpcionesImpresion()
{
    // The rows of the previous catalogue go first, so the function can be run again when the
    // catalogue or the crop changes. Slot 0 holds a null pointer, which delete accepts, and a
    // deleted widget leaves its layout by itself.
    for (auto* o : optFicha) delete o;
    for (auto* c : chkFicha) delete c;
    // Slot 0 stays null so that the index of a button equals the 1-based position of its sheet in
    // the catalogue. Loops over these vectors must start at 1.
    optFicha.assign(1, nullptr);
    chkFicha.assign(1, nullptr);
    // The count returned is not needed: with an empty catalogue the loop below adds no row, and
    // the arrow button is disabled further down.
    impresion_.LeeListaFichas();
    impresion_.LeeReferenciasCE();
    const bool arroz = gCultivo == QLatin1String("Arroz");
    for (int i = 1; i <= impresion_.CodFichas().size(); ++i) {
        const QString titulo = impresion_.TitulosFichas()[i - 1];
        auto* o = ui::Nombrado<QRadioButton>(QStringLiteral("optFicha%1").arg(i), titulo);
        o->setToolTip(titulo);
        // Joining the grid gives the button fraOpImpPrev1 as its parent, shared with the other
        // sheet options, so that only one of them can be checked at a time.
        rejillaFichas_->addWidget(o, 1 + i, 1);
        // i is captured by value, so each button keeps its own sheet position after the loop has
        // moved on.
        connect(o, &QRadioButton::clicked, this, [this, i] { optFicha_Click(i); });
        optFicha.push_back(o);
        auto* c = ui::Nombrado<QCheckBox>(QStringLiteral("chkFicha%1").arg(i), titulo);
        c->setToolTip(titulo);
        capaFichas_->addWidget(c);
        chkFicha.push_back(c);
    }
    if (optFicha.size() > 1) {
        // Checking the button from code emits no click, so the handler is called by hand to place
        // the arrow on the first row and to set the page back to 1.
        optFicha[1]->setChecked(true);
        optFicha_Click(1);
    }
    // The size counts the empty slot 0, so more than 3 means that a third sheet exists.
    if (gCultivo == QLatin1String("Horticolas") && optFicha.size() > 3) optFicha[3]->setEnabled(false);
    // A size of 1 is the empty slot alone: without sheets there is nothing for the arrow to show.
    cmdPrevImp->setEnabled(optFicha.size() > 1);
    // The second cover is offered to the rice crop only.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdPrevPortada2, lblPrevPort2, chkPortada2})
        w->setVisible(arroz);
    (arroz ? optSelFicha1 : optSelFicha0)->setChecked(true);
    // Called by hand because setChecked above emits no click. For rice the tick boxes become
    // usable, and as they have just been made none is ticked; for other crops all the sheets are
    // chosen and the boxes are greyed.
    optSelFicha_Click(arroz ? 1 : 0);
    lblHlpFechImp->setText(mdlStdModulo::LeeLiteral(QStringLiteral("lblHlpFechImp")));
    lblHlpImp1->setText(AyudaLiteral("lblHlpPrev", "Elija una ficha y pulse el botón de su izquierda para verla."));
    lblHlpImp2->setText(AyudaLiteral("lblHlpImp", "Marque lo que desea imprimir y pulse \"Imprimir\"."));
}

// Returns vbYes when the run may go on, 0 when a check fails, and vbNo when the user declines to
// continue with anomalies. Callers must compare with vbYes, as a plain truth test would also take
// vbNo for a go-ahead.
int fraOpImpCuaderno::CompruebaImpresion()
{
    const QString codigo = impresion_.CodCuaderno();
    if (codigo.isEmpty()) {
        ui::MsgBox(QStringLiteral("No hay cuaderno seleccionado"));
        return 0;
    }
    BDatos* bd = impresion_.BD();
    int parcelas = numParcelas_;
    if (parcelas < 0 && bd) {
        // Not told by the window: the notebook's parcels of the campaign shown.
        try {
            // The column name is built from the global number: with gNumDatoCuaderno at 3 the
            // condition reads DATO3 = the notebook's code. The result stays in the local variable,
            // so numParcelas_ remains -1 and the next check counts afresh.
            Recordset rs = bd->AbreStatic(QStringLiteral("SELECT COUNT(*) AS N FROM D_PARCELAS WHERE DATO") +
                                          QString::number(gNumDatoCuaderno) + QStringLiteral(" = ") +
                                          mdlSQL::Texto(codigo) + QStringLiteral(" AND ANIO = ") +
                                          QString::number(impresion_.Anio()));
            parcelas = rs["N"].toInt();
        } catch (const ErrorBD&) {
            // A failed query is treated as no parcels, so the run ends with the message below
            // instead of an exception leaving the function.
            parcelas = 0;
        }
    }
    if (parcelas <= 0) {
        ui::MsgBox(QStringLiteral("No hay parcelas asociadas a este cuaderno"));
        return 0;
    }
    // Reached without a database when the parcel count was already known. The anomaly check needs
    // one, so the run stops here without a message.
    if (!bd) return 0;
    const int anomalias = mdlCuaderno::CompruebaNumParcelas(*bd, QStringLiteral("DATO") + QString::number(gNumDatoCuaderno),
                                                            codigo, impresion_.Ciclo());
    if (anomalias > 0) {
        const int r = ui::MsgBox(mdlStdModulo::LeeLiteral(QStringLiteral("ANOMALIACE1")) + QStringLiteral("\r") +
                                     mdlStdModulo::LeeLiteral(QStringLiteral("SIoNO1")),
                                 ui::vbQuestion | ui::vbYesNo);
        if (r != ui::vbYes) {
            // Declining also asks the window to close, through the signal, before the caller gets
            // its answer.
            emit cerrarVentana();
            return ui::vbNo;
        }
    }
    return ui::vbYes;
}

// ---------------------------------------------------------------- commands

void fraOpImpCuaderno::MuestraOpcionesImpresion(const QString& modo)
{
    // "Imp" gives the print options; a different value gives the preview options. Both modes use
    // the same frame, and the lines below only switch which list and buttons show.
    modo_ = modo;
    const bool imp = modo == QLatin1String("Imp");
    lblOpImp->setText((imp ? QStringLiteral("Opciones de impresión   ") : QStringLiteral("Vista previa   ")) +
                      QStringLiteral("Cuaderno Explotación") + QStringLiteral(": ") + impresion_.CodCuaderno());
    fraOpImpPrev2->setVisible(imp);
    cmdImp->setVisible(imp);
    cmdImpDoc->setVisible(imp);
    fraOpImpPrev1->setVisible(!imp);
    cmdOpImpSalir->setText(imp ? QStringLiteral("Cancelar") : QStringLiteral("Cerrar"));
    QDate desde, hasta;
    // The dates go back to the whole campaign each time the options open, so an interval typed
    // earlier is not kept.
    impresion_.PeriodoCampania(desde, hasta);
    DTP1->setDate(desde);
    DTP2->setDate(hasta);
    // The window's menus stay hidden while the options are open. cmdOpImpSalir_Click gives them
    // back, so a new way of closing the panel has to go through it or show them itself.
    MuestraMenus(false);
    fraOpImp->show();
    show();
    raise();
    setFocus();
}

// Indexes 0 and 2 draw the cover in the preview; 1 and 3 send it to the printer. The buttons of
// this panel use only the preview ones.
void fraOpImpCuaderno::ComandoPortada(int indice)
{
    if (impresion_.CodCuaderno().isEmpty()) {
        ui::MsgBox(QStringLiteral("No hay seleccionado ningún cuaderno"));
        return;
    }
    const bool imprimir = indice == 1 || indice == 3;
    if (imprimir && !HayImpresoras(true)) return;
    // Emitted before anything is drawn, because the cover prints the header fields and these must
    // be up to date by then.
    emit guardaCabecera();
    if (imprimir) {
        int orientacion = 1;
        if (!Impresoras::DialogoImpresora(orientacion)) return;
        QApplication::processEvents();
        ui::PunteroEspera reloj;
        SuperficieImpresora& p = Impresoras::Printer();
        // The cover goes out alone here, as a document of its own, which TerminaImpresora below
        // closes at once.
        impresion_.unDocumento = false;
        p.setTitulo(QStringLiteral("Portada Cuaderno Explotación ") + impresion_.CodCuaderno());
        impresion_.ProducePortada(QStringLiteral("Imp"), p);
        impresion_.TerminaImpresora(p);
        return;
    }
    ui::PunteroEspera reloj;
    pctPrev->Cls();
    MuestraMenus(false);
    // The picture must have the cover's size before it is drawn on, since the preview may last
    // have held a sheet.
    DimensionaVistaPrevia(QStringLiteral("Portada"));
    impresion_.ProducePortada(QStringLiteral("Prev"), *pctPrev);
    // This also shows the panel itself, because a cover can be previewed while the options are
    // closed.
    MuestraVistaPortada(true);
}

void fraOpImpCuaderno::ComandoVistaPrevia()
{
    QApplication::processEvents();
    // A new preview starts at page 1, whichever page was drawn before.
    impresion_.paginaPedida = impresion_.paginaDibujada = 1;
    if (CompruebaImpresion() == ui::vbYes) {
        DimensionaVistaPrevia(QStringLiteral("Fichas"));
        MuestraOpcionesImpresion(QStringLiteral("Prev"));
    }
}

void fraOpImpCuaderno::ComandoImprimirFichas()
{
    if (impresion_.CodCuaderno().isEmpty()) {
        ui::MsgBox(QStringLiteral("No hay seleccionado ningún cuaderno"));
        return;
    }
    // The printer is tested first, so that without one the user is not asked about parcels or
    // anomalies for nothing.
    if (HayImpresoras(true) && CompruebaImpresion() == ui::vbYes) MuestraOpcionesImpresion(QStringLiteral("Imp"));
}

// Turns the state of the buttons into the driver's choice, with 1-based positions: ticks on the
// second and fifth sheets give marcadas = 2, 5. The ticks are collected even when all the sheets
// are chosen, so todas has to be looked at first. With no option checked, unaFicha keeps its
// default of 1.
ImpresionCuaderno::Eleccion fraOpImpCuaderno::Eleccion() const
{
    ImpresionCuaderno::Eleccion e;
    e.todas = optSelFicha0->isChecked();
    for (size_t i = 1; i < chkFicha.size(); ++i)
        if (chkFicha[i]->isChecked()) e.marcadas << static_cast<int>(i);
    for (size_t i = 1; i < optFicha.size(); ++i)
        if (optFicha[i]->isChecked()) e.unaFicha = static_cast<int>(i);
    return e;
}

bool fraOpImpCuaderno::PortadaMarcada() const
{
    // The second cover counts only while its box is offered, so a tick left on it from a rice
    // notebook has no effect for another crop. isHidden looks at the box's own state, whereas
    // isVisible would also be false whenever a parent is hidden.
    return chkPortada1->isChecked() || (!chkPortada2->isHidden() && chkPortada2->isChecked());
}

void fraOpImpCuaderno::cmdImp_Click()
{
    if (!HayImpresoras(true)) return;
    int orientacion = 2;
    // A cancelled printer dialog prints nothing.
    if (!Impresoras::DialogoImpresora(orientacion)) return;
    QApplication::processEvents();
    {
        ui::PunteroEspera reloj;
        SuperficieImpresora& p = Impresoras::Printer();
        // The whole notebook is one document: one PDF file, one printer job.
        impresion_.unDocumento = true;
        p.setTitulo(QStringLiteral("Cuaderno Explotación ") + impresion_.CodCuaderno());
        // The cover is produced before the sheets, which makes it the first page of the single
        // document.
        if (PortadaMarcada()) impresion_.ProducePortada(QStringLiteral("Imp"), p);
        impresion_.paginaPedida = impresion_.paginaDibujada = 1;
        const auto r = impresion_.ImprimeFichas(QStringLiteral("Imp"), p, Eleccion(), DTP1->date(), DTP2->date());
        impresion_.unDocumento = false;
        emit rotulo(QString());   // the caption named each sheet as it went; it names the window again
        // a run stopped half-way (after its message) leaves no part of the document under the
        // chosen name, nor on the printer
        if (Completo(r)) {
            // The document is ended only after a complete run. AbandonaImpresora returns true when
            // a document had been started; the function then returns with the panel still open,
            // and a PDF, having a file name the user chose, is reported as not made.
            impresion_.TerminaImpresora(p);
        } else if (impresion_.AbandonaImpresora(p)) {
            if (p.EsPDF()) AvisoIncompleto(p.ArchivoPDF());
            return;
        }
        QApplication::processEvents();
    }
    cmdOpImpSalir_Click();
    mdlCuaderno::ReiniciaPosLineasV();
}

void fraOpImpCuaderno::cmdImpDoc_Click()
{
    QString nombre = impresion_.CodCuaderno();
    // A slash in the notebook's code would be read as a folder separator in the proposed file
    // name: 12/2024 becomes 12-2024.odt.
    nombre.replace(QLatin1Char('/'), QLatin1Char('-'));
    // proposed in the folder the user saved in last, else the documents folder
    const QString ruta = ui::DialogoGuardar(QStringLiteral("Fichero Exportación"), nombre + QStringLiteral(".odt"),
                                            QStringLiteral("Documento de texto (*.odt)"));
    if (ruta.isEmpty()) return;
    QString error;
    // Two flags, because the failures differ: completo says whether the sheets could be composed,
    // escrito whether the file could be written. Their messages come after the block, once the
    // wait pointer object has been destroyed.
    bool escrito = false;
    bool completo = true;
    {
        ui::PunteroEspera reloj;
        DocumentoCuaderno documento;
        // Each page goes in as the picture it was drawn on, at the size it shows.
        auto pega = [&documento](const VistaPrevia& v) {
            // At 150 points per inch one point measures 25.4 / 150 = 0.1693 mm, so a picture 1666
            // points wide goes in at about 282 mm, the width of a sheet.
            const double mmPorPunto = 25.4 / kPppDocumento;
            documento.AnadePagina(v.Imagen(), v.Imagen().width() * mmPorPunto, v.Imagen().height() * mmPorPunto);
        };
        if (PortadaMarcada()) {
            // The cover has a picture of its own, since its page is upright and the sheets' lies
            // on its side.
            VistaPrevia portada;
            portada.setResolucion(kPppDocumento);
            portada.AjustaAPagina(kAnchoPortada, kAltoPortada);
            impresion_.ProducePortada(QStringLiteral("Doc"), portada);
            pega(portada);
        }
        // The sheet picture is sized for each sheet by the driver, so that it holds the whole sheet.
        VistaPrevia hoja;
        hoja.setResolucion(kPppDocumento);
        hoja.AjustaAPagina(kAnchoFicha, kAltoFicha);
        // The driver calls this each time a page is finished, and the page must be added then
        // because the next one is drawn on the same picture. The lambda holds references to hoja
        // and pega, both local to this block, so pegaPagina has to be cleared before the block
        // ends.
        impresion_.pegaPagina = [&] { pega(hoja); };
        impresion_.paginaPedida = impresion_.paginaDibujada = 1;
        const auto r = impresion_.ImprimeFichas(QStringLiteral("Doc"), hoja, Eleccion(), DTP1->date(), DTP2->date());
        impresion_.pegaPagina = nullptr;
        emit rotulo(QString());
        QApplication::processEvents();
        // a run stopped half-way (after its message) makes no document: a document is whole
        completo = Completo(r);
        // The file is written only after every page is in, so a stopped run does not touch a file
        // already at that path.
        if (completo) escrito = documento.Guarda(ruta, error);
    }
    if (!completo) {
        AvisoIncompleto(ruta);
        return;
    }
    if (!escrito) {
        ui::MsgBox(QStringLiteral("Error al crear documento.\n") + error, ui::vbExclamation);
        return;
    }
    mdlStdModulo::AbreDocumento(ruta);
    cmdOpImpSalir_Click();
    mdlCuaderno::ReiniciaPosLineasV();
}

void fraOpImpCuaderno::cmdOpImpSalir_Click()
{
    // Previews are closed before the options, and each step is skipped when its flag is already
    // off, so callers that have just closed a preview can call this too.
    if (vistaFichas_) cmdCerrarPrv_Click();
    if (vistaPortada_) MuestraVistaPortada(false);
    fraOpImp->hide();
    MuestraMenus(true);
    hide();
}

void fraOpImpCuaderno::cmdPrevImp_Click()
{
    impresion_.paginaPedida = impresion_.paginaDibujada = 1;
    VistaPreviaFichas();
}

// Draws page paginaPedida of the chosen sheet. The arrow button and both page moves come through
// here, after setting the page they want, and the whole sheet driver runs again for each page.
void fraOpImpCuaderno::VistaPreviaFichas()
{
    ui::PunteroEspera reloj;
    // shown first, so that the sheet is drawn as wide as the room the preview has
    MuestraVistaFichas(true);
    DimensionaVistaPrevia(QStringLiteral("Fichas"));
    QApplication::processEvents();
    const auto r =
        impresion_.ImprimeFichas(QStringLiteral("Prev"), *pctPrev, Eleccion(), DTP1->date(), DTP2->date());
    // Without parcels the preview and the options both close. An empty sheet closes just the
    // preview, leaving the options open to pick another.
    if (r == ImpresionCuaderno::SinParcelas) {
        cmdCerrarPrv_Click();
        cmdOpImpSalir_Click();
        return;
    }
    if (r == ImpresionCuaderno::FichaVacia) {
        cmdCerrarPrv_Click();
        return;
    }
    txtPag->setText(QStringLiteral("Pag. ") + QString::number(impresion_.paginaPedida));
}

void fraOpImpCuaderno::PaginaAnterior()
{
    // The step is counted from the page drawn last: after page 3 it asks for page 2. On page 1
    // nothing happens.
    if (!vistaFichas_ || impresion_.paginaDibujada <= 1) return;
    impresion_.paginaPedida = impresion_.paginaDibujada - 1;
    VistaPreviaFichas();
}

void fraOpImpCuaderno::PaginaSiguiente()
{
    if (!vistaFichas_) return;
    // The last page is not known here, so no upper limit is tested and the driver receives the
    // request as it is.
    impresion_.paginaPedida = impresion_.paginaDibujada + 1;
    VistaPreviaFichas();
}

void fraOpImpCuaderno::cmdCerrarPrv_Click()
{
    MuestraVistaFichas(false);
    pctPrev->Cls();
    emit rotulo(QString());
}

void fraOpImpCuaderno::cmdClosePrevPort_Click()
{
    MuestraVistaPortada(false);
    // With the options closed, the cover preview was the only thing showing, so the whole panel
    // goes and the menus come back. Otherwise the options stay, and the menus remain hidden until
    // these close.
    if (fraOpImp->isHidden()) {
        MuestraMenus(true);
        hide();
    }
}

void fraOpImpCuaderno::optFicha_Click(int indice)
{
    if (indice < 1 || indice >= static_cast<int>(optFicha.size())) return;
    // The picture still held the sheet chosen before, so it is emptied to keep it from being taken
    // for the new one.
    pctPrev->Cls();
    // Adding a widget that is already in the layout moves it, so the one arrow button serves all
    // the rows.
    rejillaFichas_->addWidget(cmdPrevImp, 1 + indice, 0);   // the arrow on the row of the sheet chosen
    impresion_.paginaPedida = impresion_.paginaDibujada = 1;
}

void fraOpImpCuaderno::chkPortada_Click(int indice)
{
    // At most one cover stays ticked, but unlike radio buttons both may be off. Unticking a box
    // also passes here, without effect, as the other is then already clear.
    if (indice == 1) chkPortada2->setChecked(false);
    else chkPortada1->setChecked(false);
}

void fraOpImpCuaderno::optSelFicha_Click(int indice)
{
    // Greyed boxes keep their ticks, so these are still there when the user goes back to the
    // chosen sheets.
    for (size_t i = 1; i < chkFicha.size(); ++i) chkFicha[i]->setEnabled(indice == 1);
}

// ---------------------------------------------------------------- preview

void fraOpImpCuaderno::DimensionaVistaPrevia(const QString& tipo)
{
    // the page at the screen's resolution, a sheet (on its side) made smaller to show whole
    // across the room beside the options: it scrolls up and down only
    const double pantalla = pctPrev->logicalDpiX();
    if (tipo == QLatin1String("Fichas")) {
        // A preview that has just been shown has not been laid out yet. Activating the window's
        // layout and then the panel's gives scrPrev its real width before it is measured below.
        if (QWidget* v = window(); v && v->layout()) v->layout()->activate();
        if (layout()) layout()->activate();
        // The room is what is left after both frame edges, the vertical scroll bar and one spare
        // pixel. The bar is counted even if it is not showing, so that its appearance does not
        // bring on a horizontal one.
        const int sitio =
            scrPrev->width() - 2 * scrPrev->frameWidth() - scrPrev->verticalScrollBar()->sizeHint().width() - 1;
        // The resolution at which the sheet just fills the room: 800 pixels give 800 * 25.4 /
        // 282.2 = 72 points per inch. On a 96-point screen the full sheet would need about 1067
        // pixels, so 72 is used.
        const double ajustada = sitio * 25.4 / kAnchoFicha;
        // 0 stands for the screen's own resolution. It is used while the preview is hidden, when
        // the room is 200 pixels or less and so no useful measure, and when the sheet fits without
        // being reduced.
        pctPrev->setResolucion(scrPrev->isVisible() && sitio > 200 && ajustada < pantalla ? ajustada : 0);
        pctPrev->AjustaAPagina(kAnchoFicha, kAltoFicha);
    } else {
        pctPrev->Cls();
        pctPrev->setResolucion(0);
        pctPrev->AjustaAPagina(kAnchoPortada, kAltoPortada);
    }
    // Each page starts at its top left corner, wherever the previous one had been scrolled to.
    scrPrev->verticalScrollBar()->setValue(0);
    scrPrev->horizontalScrollBar()->setValue(0);
}

void fraOpImpCuaderno::MuestraVistaFichas(bool visible)
{
    // The flag is set before anything else because processEvents at the end may run other handlers
    // of this panel, which rely on it.
    vistaFichas_ = visible;
    // scrPrev is shared by the two previews, so turning the sheets off leaves it visible while the
    // cover is showing. The page buttons and the page number belong to the sheets alone.
    for (QWidget* w : std::initializer_list<QWidget*>{scrPrev, cmdCerrarPrv, cmdAvPag, cmdRePag, txtPag})
        w->setVisible(visible || (w == scrPrev && vistaPortada_));
    // a preview of the sheets takes the place of the cover's, and its one close button
    if (visible && vistaPortada_) {
        vistaPortada_ = false;
        cmdClosePrevPort->hide();
    }
    if (!visible) emit rotulo(QString());
    QApplication::processEvents();
}

void fraOpImpCuaderno::MuestraVistaPortada(bool visible)
{
    // Set before the call to MuestraVistaFichas, which reads this flag to decide whether the
    // shared scroll area stays visible. That call passes false, so the two functions do not go on
    // calling each other.
    vistaPortada_ = visible;
    // the cover's preview takes the place of the sheets', and its one close button
    if (visible && vistaFichas_) MuestraVistaFichas(false);
    scrPrev->setVisible(visible || vistaFichas_);
    cmdClosePrevPort->setVisible(visible);
    if (visible) {
        // The panel may be hidden as a whole when the cover is previewed straight from the window,
        // so it is shown, raised and given the focus that the Esc shortcut needs.
        show();
        raise();
        setFocus();
    }
    QApplication::processEvents();
}

void fraOpImpCuaderno::MuestraMenus(bool visible) { emit muestraMenus(visible); }

bool fraOpImpCuaderno::VistaFichasVisible() const { return vistaFichas_; }
bool fraOpImpCuaderno::VistaPortadaVisible() const { return vistaPortada_; }
// Looks at the panel's and the frame's own hidden state, so the answer does not depend on whether
// the window around them is on screen.
bool fraOpImpCuaderno::OpcionesVisibles() const { return !isHidden() && !fraOpImp->isHidden(); }

void fraOpImpCuaderno::Cierra()
{
    // The cover preview is closed first, then the options with whatever sheet preview is left. The
    // menus are shown again even if nothing was open.
    if (vistaPortada_) cmdClosePrevPort_Click();
    cmdOpImpSalir_Click();
}

QString fraOpImpCuaderno::EligeFicheroLogo(const QString& palabra)
{
    // Only the file's path is chosen here; the cover keeps its logo until setLogo is given a
    // picture.
    return ui::DialogoAbrir(QStringLiteral("Logotipo ") + palabra, mdlConfig::CarpetaUsuario(),
                            QStringLiteral("Imágenes (*.bmp *.dib *.jpg *.gif *.png)"));
}

