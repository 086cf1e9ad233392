// Editing the curve chart in place: the scale titles, one new scale for every curve sharing
// a maximum, and the list of operation series to take some off.
#include "charts/window/frmGraficas.h"

#include "charts/curves/mdlGraficDibujo.h"
#include "charts/curves/mdlGraficEjes.h"
#include "core/ValorTecleado.h"
#include "core/mdlFunciones.h"
#include "core/mdlMuestreos.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/Superficie.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <tuple>

using namespace mdlGrafic;

namespace {
// Runs a function on the events of the objects it is installed on.
class FiltroEventos : public QObject {
public:
    // The filter becomes a Qt child of padre and is destroyed with it, so the callers below keep
    // no pointer to it.
    FiltroEventos(QObject* padre, std::function<bool(QObject*, QEvent*)> f) : QObject(padre), f_(std::move(f)) {}
    // A true result from the function stops the event there; false lets the watched object handle
    // it as usual.
    bool eventFilter(QObject* o, QEvent* e) override { return f_(o, e); }

private:
    std::function<bool(QObject*, QEvent*)> f_;
};

// Puts a frame's controls in a grid when the frame has no layout of its own yet.
QGridLayout* Rejilla(QGroupBox* marco)
{
    // A widget holds one layout at a time, so an existing grid is reused; a new one installs
    // itself on the frame through its constructor.
    if (auto* g = qobject_cast<QGridLayout*>(marco->layout())) return g;
    return new QGridLayout(marco);
}
}

// Call this once per window. The frames are created only when missing, but the controls, event
// filters and connections are made anew on each call, so a second run would duplicate them. It
// needs pctTitulo to exist already, while pct1 and the two legend buttons may be null.
void frmGraficas::CreaMarcosEdicion()
{
    if (!fraRotulos) fraRotulos = new QGroupBox(QStringLiteral("Rotulado Escalas"), this);
    if (!fraCambioEsc) fraCambioEsc = new QGroupBox(QStringLiteral("Cambiar una de las escalas representadas"), this);
    if (!fraLeyOpc) fraLeyOpc = new QGroupBox(QStringLiteral("Operaciones representadas"), this);

    // Scale titles.
    {
        QGridLayout* g = Rejilla(fraRotulos);
        // The blank first entry lets the names be indexed from 1, like the labels and boxes.
        const char* posiciones[] = {"", "Superior Izquierda", "Superior Derecha", "Inferior Izquierda",
                                    "Inferior Derecha"};
        for (int i = 1; i <= 4; ++i) {
            lblPosic[size_t(i)] = new QLabel(QString::fromUtf8(posiciones[i]), fraRotulos);
            txtRotulo[size_t(i)] = new QLineEdit(fraRotulos);
            txtRotulo[size_t(i)]->setObjectName(QStringLiteral("txtRotulo%1").arg(i));
            ui::LimitaTecleo(txtRotulo[size_t(i)], 49);
            // The four titles form a 2 by 2 block, each label above its box. Title 2 has its label
            // at row 0, column 1 and its box at row 1; title 3 has its label at row 2, column 0
            // and its box at row 3.
            g->addWidget(lblPosic[size_t(i)], (i - 1) / 2 * 2, (i - 1) % 2);
            g->addWidget(txtRotulo[size_t(i)], (i - 1) / 2 * 2 + 1, (i - 1) % 2);
        }
        cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), fraRotulos);
        cmdAceptar->setObjectName("cmdAceptar");
        cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), fraRotulos);
        cmdCancelar->setObjectName("cmdCancelar");
        g->addWidget(cmdAceptar, 4, 0);
        g->addWidget(cmdCancelar, 4, 1);
        connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
        // Cancelling only hides the frame. The typed text may stay in the boxes, because
        // mnuRotulaEsc_Click fills them again from the stored titles.
        connect(cmdCancelar, &QPushButton::clicked, this, [this] { fraRotulos->hide(); });
        fraRotulos->hide();
    }
    // Group scale change.
    {
        QGridLayout* g = Rejilla(fraCambioEsc);
        icmbEscalas = new QComboBox(fraCambioEsc);
        icmbEscalas->setObjectName("icmbEscalas");
        g->addWidget(new QLabel(QStringLiteral("Seleccionar escala"), fraCambioEsc), 0, 0, 1, 2);
        g->addWidget(icmbEscalas, 1, 0, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Cambiar por: Max"), fraCambioEsc), 2, 0);
        g->addWidget(new QLabel(QStringLiteral("Cambiar por: Min"), fraCambioEsc), 2, 1);
        for (int i = 1; i <= 2; ++i) {
            txtNewEscala[size_t(i)] = new QLineEdit(fraCambioEsc);
            txtNewEscala[size_t(i)]->setObjectName(QStringLiteral("txtNewEscala%1").arg(i));
            ui::LimitaTecleo(txtNewEscala[size_t(i)], 7);
            // the new maximum and minimum are read by their descriptions, typed, pasted and on accepting alike
            ValorTecleado::Dato escala;
            escala.rotulo = i == 1 ? QStringLiteral("Nuevo máximo de la escala") : QStringLiteral("Nuevo mínimo de la escala");
            escala.entrada = ValorTecleado::Entrada::Decimal;
            // Only the second box, the minimum, is flagged for negative values.
            escala.negativos = i == 2;
            ValorTecleado::Instala(txtNewEscala[size_t(i)], escala);
            // The filter hands key presses to FiltraTeclaEscala, which finds out which of the two
            // boxes they belong to.
            txtNewEscala[size_t(i)]->installEventFilter(
                new FiltroEventos(txtNewEscala[size_t(i)], [this](QObject* o, QEvent* e) { return FiltraTeclaEscala(o, e); }));
            g->addWidget(txtNewEscala[size_t(i)], 3, i - 1);
        }
        cmdEscAceptar = new QPushButton(QStringLiteral("Aceptar"), fraCambioEsc);
        cmdEscAceptar->setObjectName("cmdEscAceptar");
        cmdEscCancel = new QPushButton(QStringLiteral("Cancelar"), fraCambioEsc);
        cmdEscCancel->setObjectName("cmdEscCancel");
        g->addWidget(cmdEscAceptar, 4, 0);
        g->addWidget(cmdEscCancel, 4, 1);
        connect(cmdEscAceptar, &QPushButton::clicked, this, [this] { cmdEscAceptar_Click(); });
        connect(cmdEscCancel, &QPushButton::clicked, this, [this] { fraCambioEsc->hide(); });
        fraCambioEsc->hide();
    }
    // Operation series list.
    {
        QGridLayout* g = Rejilla(fraLeyOpc);
        lstLeyOpc = new QListWidget(fraLeyOpc);
        lstLeyOpc->setObjectName("lstLeyOpc");
        Label4 = new QLabel(fraLeyOpc);
        Label4->setWordWrap(true);
        cmdAceptLO = new QPushButton(QStringLiteral("Aceptar"), fraLeyOpc);
        cmdAceptLO->setObjectName("cmdAceptLO");
        cmdCancelLO = new QPushButton(QStringLiteral("Cancelar"), fraLeyOpc);
        cmdCancelLO->setObjectName("cmdCancelLO");
        g->addWidget(lstLeyOpc, 0, 0, 1, 2);
        g->addWidget(Label4, 1, 0, 1, 2);
        g->addWidget(cmdAceptLO, 2, 0);
        g->addWidget(cmdCancelLO, 2, 1);
        connect(cmdAceptLO, &QPushButton::clicked, this, [this] { cmdAceptLO_Click(); });
        // Cancelling goes through MuestraListaOpc and not a plain hide, because the menus were
        // disabled when the list opened and must be enabled again.
        connect(cmdCancelLO, &QPushButton::clicked, this, [this] { MuestraListaOpc(false); });
        fraLeyOpc->hide();
    }
    for (QGroupBox* f : {fraRotulos, fraCambioEsc, fraLeyOpc}) {
        // drawn over the selection frame, which must not show through
        f->setAutoFillBackground(true);
        // The size is computed here, after the controls have been added, so that the frame fits
        // its contents.
        f->adjustSize();
    }
    // A click on the header box opens the header editor; one on a legend row, the curve editor.
    pctTitulo->installEventFilter(new FiltroEventos(pctTitulo, [this](QObject*, QEvent* e) {
        if (e->type() == QEvent::MouseButtonPress) mnuCabecera_Click();
        // The press is consumed once the editor has closed; other events pass through to the
        // header.
        return e->type() == QEvent::MouseButtonPress;
    }));
    pctTitulo->setToolTip(QStringLiteral("Clic aquí para editar cabecera"));
    if (pct1)
        pct1->installEventFilter(new FiltroEventos(pct1, [this](QObject*, QEvent* e) {
            if (e->type() != QEvent::MouseButtonPress) return false;
            // The event position is relative to pct1, as childAt expects. Where there is no child
            // the result is null, no row matches and the press goes on to pct1.
            QWidget* fila = pct1->childAt(static_cast<QMouseEvent*>(e)->position().toPoint());
            // Rows count from 1, and the row's index is passed on as the curve number.
            for (size_t i = 1; i < pctLeyCurv.size(); ++i)
                if (fila && pctLeyCurv[i] == fila) {
                    pctLeyCurv_Click(int(i));
                    return true;
                }
            return false;
        }));
    if (cmdMaxLeyenda) {
        cmdMaxLeyenda->setEnabled(true);
        connect(cmdMaxLeyenda, &QPushButton::clicked, this, [this] { cmdMaxLeyenda_Click(); });
    }
    if (cmdOLeyenda) {
        cmdOLeyenda->setEnabled(true);
        connect(cmdOLeyenda, &QPushButton::clicked, this, [this] { mnuLeyenda_Click(); });
    }
}

void frmGraficas::ConectaClicIcono(QLabel* imagen, int n)
{
    // The number n is captured by value, so a label answers for the same icon slot for its whole
    // life. CompactaIconos respects this: it moves the icon data between slots and deletes the
    // last labels, instead of shifting labels.
    imagen->installEventFilter(new FiltroEventos(imagen, [this, n](QObject*, QEvent* e) {
        if (e->type() != QEvent::MouseButtonPress) return false;
        imgOpc_Click(n);
        return true;
    }));
}

bool frmGraficas::FiltraTeclaEscala(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return false;
    for (int i = 1; i <= 2; ++i) {
        QLineEdit* caja = txtNewEscala[size_t(i)];
        // The null test keeps a box that does not exist from being matched and passed on.
        if (o != caja || !caja) continue;
        return ValorTecleado::FiltraEvento(caja, static_cast<QKeyEvent*>(e));
    }
    return false;
}

void frmGraficas::mnuRotulaEsc_Click()
{
    cmdAceptar->setDefault(true);
    // The boxes are loaded from the stored titles at each opening, so text abandoned with Cancel
    // does not come back.
    for (int i = 1; i <= 4; ++i) txtRotulo[size_t(i)]->setText(gTitulosEscala[size_t(i)]);
    ColocaMarcoEdicion(fraRotulos);
    fraRotulos->show();
}

void frmGraficas::cmdAceptar_Click()
{
    // Empty text is stored as well; that is how a title is removed, since ColocaRotulosEscala
    // hides the label of an empty title.
    for (int i = 1; i <= 4; ++i) gTitulosEscala[size_t(i)] = txtRotulo[size_t(i)]->text();
    ColocaRotulosEscala();
    fraRotulos->hide();
}

// Places the four scale titles: 1 and 3 go to the left, 2 and 4 to the right; 1 and 2 sit near the
// bottom of the header height, 3 and 4 at y = 0. It can run before the label or the title frame
// exists, as both are tested for null.
void frmGraficas::ColocaRotulosEscala()
{
    for (int i = 1; i <= 4; ++i) {
        QLabel* l = lblEscala[size_t(i)];
        if (!l) continue;
        const QString& titulo = gTitulosEscala[size_t(i)];
        const bool izquierda = i == 1 || i == 3;
        // The added spaces keep the text off the window edge: one in front on the left, three
        // behind on the right.
        l->setText(izquierda ? QStringLiteral(" ") + titulo : titulo + QStringLiteral("   "));
        // The label must take its new size before the position is worked out, because x and y
        // below depend on its width and height.
        l->adjustSize();
        const long c = gColoresEscala[size_t(i)];
        l->setStyleSheet(QStringLiteral("color: rgb(%1, %2, %3); background: transparent;")
                             .arg(ColorRojo(c))
                             .arg(ColorVerde(c))
                             .arg(ColorAzul(c)));
        // On the right, a 50 pixel label in a 600 pixel chart starts at x = 550.
        const int x = izquierda ? 0 : pctGraf->width() - l->width();
        // With a header 80 pixels high and a label of 15, the upper titles go to y = 80 - 15 - 5 =
        // 60.
        const int y = i <= 2 ? pctTitulo->height() - l->height() - 5 : 0;
        l->move(x, y);
        l->setVisible(!titulo.isEmpty());
    }
    if (fraRotulos) fraRotulos->hide();
}

void frmGraficas::mnuCambioEscGrupo_Click()
{
    if (NumCurvas <= 0) {
        ui::MsgBox(QStringLiteral("No hay curvas representadas"));
        return;
    }
    icmbEscalas->clear();
    for (int i = 1; i <= NumCurvas; ++i) {
        const QString maximo = mdlValores::CStrSingle(Curvas[size_t(i)].Max_C);
        // The key is the maximum as text behind a "k"; cmdEscAceptar_Click strips that letter to
        // get the number back.
        const QString clave = QStringLiteral("k") + maximo;
        // Curves sharing a maximum give a single entry: maxima 100, 50 and 100 list two scales.
        // The minimum plays no part in the grouping.
        if (icmbEscalas->findData(clave) >= 0) continue;
        icmbEscalas->addItem(QStringLiteral("0 - ") + maximo, clave);
    }
    icmbEscalas->setCurrentIndex(0);
    cmdEscAceptar->setDefault(true);
    ColocaMarcoEdicion(fraCambioEsc);
    fraCambioEsc->show();
}

// Works in three passes: both boxes are checked, then the resulting scale of each curve in the
// group, and only then are the curves changed. A refusal at either check leaves all the curves as
// they were.
void frmGraficas::cmdEscAceptar_Click()
{
    // a pasted text that reads as no number is put to the user, and the frame stays open
    for (int i = 1; i <= 2; ++i)
        if (!ValorTecleado::CompruebaCaja(txtNewEscala[size_t(i)])) {
            txtNewEscala[size_t(i)]->setFocus();
            return;
        }
    const QString clave = icmbEscalas->currentIndex() >= 0 ? icmbEscalas->currentData().toString() : QString();
    // A key such as "k100" yields 100.
    const float maximo = clave.size() > 1 ? mdlValores::CSng(QVariant(clave.mid(1))) : 0.0f;
    const QString nuevoMax = txtNewEscala[1]->text(), nuevoMin = txtNewEscala[2]->text();
    // each curve of that maximum takes the values given, and keeps its own for a box left empty
    const auto escalaNueva = [&](const Curva& c) {
        // An empty box is not numeric, so the curve's own value stands in. For a curve from 0 to
        // 100, a new maximum of 200 with the minimum left empty gives 0 to 200.
        return std::pair(mdlValores::IsNumeric(QVariant(nuevoMax)) ? mdlValores::CSng(QVariant(nuevoMax)) : c.Max_C,
                         mdlValores::IsNumeric(QVariant(nuevoMin)) ? mdlValores::CSng(QVariant(nuevoMin)) : c.Min_C);
    };
    // a scale that could not be drawn is refused, and the frame stays open on it
    for (int i = 1; i <= NumCurvas; ++i) {
        const Curva& c = Curvas[size_t(i)];
        if (c.Max_C != maximo) continue;
        // Curves of one group may have different minimums, so with only a maximum typed each ends
        // up with its own pair and needs its own check.
        const auto [max, min] = escalaNueva(c);
        if (!mdlGrafic::EscalaValida(max, min)) {
            txtNewEscala[1]->setFocus();
            txtNewEscala[1]->selectAll();
            return;
        }
    }
    fraCambioEsc->hide();
    for (int i = 1; i <= NumCurvas; ++i) {
        Curva& c = Curvas[size_t(i)];
        if (c.Max_C != maximo) continue;
        // The pair is returned by value, so both new values are ready before either field is
        // overwritten. The group is picked by the local maximo, which does not change as the
        // curves do.
        std::tie(c.Max_C, c.Min_C) = escalaNueva(c);
    }
    Redibuja();
}

// Shows or hides the operation list and switches the menus the opposite way. Opening and closing
// should both come through here, or the menus could stay disabled with no list on screen.
void frmGraficas::MuestraListaOpc(bool ver)
{
    if (ver) ColocaMarcoEdicion(fraLeyOpc);
    fraLeyOpc->setVisible(ver);
    HabilitaMenus(!ver);
    if (ver) cmdAceptLO->setDefault(true);
}

void frmGraficas::CierraMarcosEdicion()
{
    // The list is closed only if it was open, so the menus are not enabled needlessly. isHidden
    // tells whether the frame itself was hidden, even while the window is not on screen.
    if (fraLeyOpc && !fraLeyOpc->isHidden()) MuestraListaOpc(false);
    for (QGroupBox* f : {fraRotulos, fraCambioEsc})
        if (f) f->hide();
    // The controls are numbered from 1, and slots without a box are skipped by the null test.
    for (QLineEdit* t : txtRotulo)
        if (t) t->clear();
    for (QLineEdit* t : txtNewEscala)
        if (t) t->clear();
}

// Fills the list in series order, one row per series, so that row j - 1 stands for series j.
// cmdAceptLO_Click reads the ticks by that position, so the rows must not be sorted or filtered.
void frmGraficas::mnuLeyOpc_Click()
{
    if (NumSeriesOpc == 0) {
        ui::MsgBox(QStringLiteral("No hay operaciones representadas"), ui::vbInformation);
        return;
    }
    Label4->setText(mdlStdModulo::LeeLiteral(QStringLiteral("GRAFLBL4")));
    lstLeyOpc->clear();
    for (int i = 1; i <= NumSeriesOpc; ++i) {
        const auto& s = SeriesOpc[size_t(i)];
        const QString termino = mdlFunciones::LeeDato(mdlVariables::gBDComun(), QStringLiteral("B_TERMINOS"),
                                                      QStringLiteral("CODTERMINO"), s.CodTerm,
                                                      QStringLiteral("CODPROVINCIA"), s.CodProv, 0,
                                                      QStringLiteral("DESCTERMINO"));
        const int fila = mdlMuestreos::IndiceOpc(s.TipoOpc);
        auto* item = new QListWidgetItem(s.Leyenda + QStringLiteral(" ") + termino + QStringLiteral(" ") + s.CodParc
                                             + QStringLiteral(" ") + mdlVariables::gTiposOpc.Valor(2, fila),
                                         lstLeyOpc);
        item->setData(Qt::UserRole, i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // All rows start ticked; the user unticks the series to be taken off.
        item->setCheckState(Qt::Checked);
    }
    MuestraListaOpc(true);
}

// Closes the gaps left by unticked series, with j reading the old numbers and k giving the new
// ones. If series 2 of 4 is unticked, 1 stays, 3 becomes 2 and 4 becomes 3; the icons follow their
// series, and the count drops to 3.
void frmGraficas::cmdAceptLO_Click()
{
    MuestraListaOpc(false);
    int k = 0;
    for (int j = 1; j <= NumSeriesOpc; ++j) {
        // A series without a row in the list counts as unticked.
        const bool marcada = j - 1 < lstLeyOpc->count() && lstLeyOpc->item(j - 1)->checkState() == Qt::Checked;
        if (!marcada) {
            for (int n = 1; n <= kMaxIconos; ++n)
                if (SerieIcono[size_t(n)] == j) SerieIcono[size_t(n)] = 0;
            continue;
        }
        ++k;
        if (j != k) {
            // As k is below j here, slot k has already been read and may be overwritten.
            SeriesOpc[size_t(k)] = SeriesOpc[size_t(j)];
            danioSerie_[size_t(k)] = danioSerie_[size_t(j)];
            for (int n = 1; n <= kMaxIconos; ++n)
                if (SerieIcono[size_t(n)] == j) SerieIcono[size_t(n)] = k;
        }
    }
    // Nothing was unticked, so no series moved and no redraw is needed.
    if (k == NumSeriesOpc) return;
    for (int j = k + 1; j <= NumSeriesOpc; ++j) {
        // The slots left over at the end are overwritten with slot 0, which lies outside the
        // numbering from 1.
        SeriesOpc[size_t(j)] = SeriesOpc[0];
        danioSerie_[size_t(j)].reset();   // a series taken off takes its mark with it
    }
    NumSeriesOpc = k;
    // The icons must be compacted after the loop above has marked the ones to drop, and before the
    // redraw uses them.
    CompactaIconos();
    Redibuja();
}

// Drops the icons whose series number is 0 and moves the rest down, keeping their order. With
// series numbers 1, 0, 2, 0, icon 1 stays, icon 3 moves to slot 2 and NumIconos ends at 2. An
// icon's data is spread over parallel arrays, so a new per-icon array must be copied here too.
void frmGraficas::CompactaIconos()
{
    int m = 0;
    for (int j = 1; j <= NumIconos; ++j) {
        if (SerieIcono[size_t(j)] == 0) continue;
        ++m;
        // While no icon has been dropped, source and target are the same slot and there is nothing
        // to copy.
        if (m == j) continue;
        const size_t a = size_t(m), b = size_t(j);
        SerieIcono[a] = SerieIcono[b];
        RutaIcono[a] = RutaIcono[b];
        PosIcono[a] = PosIcono[b];
        PosTextoIcono[a] = PosTextoIcono[b];
        TextoIcono[a] = TextoIcono[b];
        DiaIcono[a] = DiaIcono[b];
        DuracionIcono[a] = DuracionIcono[b];
        TipoOpcIcono[a] = TipoOpcIcono[b];
    }
    // The labels beyond the last icon kept are deleted explicitly, since shrinking the list would
    // not destroy them. The list may be shorter than NumIconos, hence the double limit.
    for (int j = m + 1; j < int(imgOpc.size()) && j <= NumIconos; ++j) {
        delete imgOpc[size_t(j)];
        imgOpc[size_t(j)] = nullptr;
    }
    // Slot 0 counts in the size, so m icons need m + 1 places.
    if (int(imgOpc.size()) > m + 1) imgOpc.resize(size_t(m) + 1);
    // This clears the slots from the first free one up to the old count, so it must run before
    // NumIconos is lowered.
    LimpiaIconos(m + 1, NumIconos);
    NumIconos = m;
}
