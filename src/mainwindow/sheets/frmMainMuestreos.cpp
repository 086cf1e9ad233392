// The samplings sheet of the main window (frame 3): its run-time datum rows, the options of
// the sampling types, the layout of one type from its definition rows, the choice of a type
// and the switch between the parcel's own samplings and those of its associated parcel.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <algorithm>

#include "core/mdlFunciones.h"
#include "core/mdlMuestreos.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/mdlGrafic.h"
#include "core/ValorTecleado.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Controles.h"
#include "core/ui/Nombrado.h"
#include "core/ui/ValoresLargos.h"
#include "mainwindow/shell/RotulosParcelaAsociada.h"
#include "mainwindow/sheets/GraficoMuestreo.h"
#include "mainwindow/sheets/hojaMuestreos.h"
#include "mainwindow/shell/mdlCuerpoPrincipal.h"
#include "core/ui/DesplazaVertical.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlRecursos.h"
#include "core/SinError.h"

using namespace mdlVariables;

namespace {
constexpr int kNumOpciones = 24;
const QColor kRosaAsociada(255, 192, 192);   // &HC0C0FF: the sheet shows the associated parcel

// Passes the mouse, focus and key events of the sheet's controls to the window.
class FiltroMuestreo : public QObject {
public:
    explicit FiltroMuestreo(frmMain* f) : QObject(f), f_(f) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        return f_->FiltraEventoMuestreo(o, e) || QObject::eventFilter(o, e);
    }

private:
    frmMain* f_;
};

}

void hojaMuestreos::PonColorValor(QWidget* w, const QColor& c)
{
    // a box paints its ground in its base colour, a caption in its window colour
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

// The picture of a datum on the summary card: the program's own when it has one, else a tick.
QPixmap hojaMuestreos::PictureMarca(const QSize& tam)
{
    QPixmap p = mdlRecursos::Imagen("MARCAP", tam);
    if (!p.isNull()) return p;
    p = QPixmap(tam.isValid() && !tam.isEmpty() ? tam : QSize(12, 12));
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(QColor(0, 128, 0), qMax(1.5, p.width() / 6.0)));
    const double w = p.width(), h = p.height();
    pintor.drawLine(QPointF(w * 0.15, h * 0.55), QPointF(w * 0.4, h * 0.8));
    pintor.drawLine(QPointF(w * 0.4, h * 0.8), QPointF(w * 0.85, h * 0.2));
    return p;
}

namespace {
QColor ColorVentana(const QWidget* w) { return w->palette().color(QPalette::Window); }

// The sheet's ground (the faces of its buttons too) or the associated-parcel box in that colour.
void PonFondoMuestreos(QWidget* w, const QColor& c)
{
    ui::PonColorFondo(w, c);
    QPalette p = w->palette();
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
}
}

// ---------------------------------------------------------------- the sheet's layout

namespace {
// The rows of the type shown scroll inside the sheet when they do not fit; the scroll area asks
// for the room the rows take.
class DesplazaFilas : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const QSize s = widget() ? widget()->minimumSizeHint() : QSize();
        const int marco = 2 * frameWidth();
        return QSize(s.width() + marco + verticalScrollBar()->sizeHint().width(), s.height() + marco);
    }
    QSize minimumSizeHint() const override { return QSize(120, 60); }
};


// A click on the sheet's ground, clear of its controls, locks or unlocks the data as on the
// other sheets.
class FiltroFondo : public QObject {
public:
    explicit FiltroFondo(frmMain* f) : QObject(f), f_(f) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonPress) return false;
        auto* w = static_cast<QWidget*>(o);
        if (w->childAt(static_cast<QMouseEvent*>(e)->position().toPoint())) return false;
        f_->FraDatos_Click(3);
        return true;
    }

private:
    frmMain* f_;
};

// While the chart is enlarged it covers the whole sheet, and follows the sheet's size.
class FiltroAmpliado : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Resize) {
            auto* marco = static_cast<QWidget*>(o);
            if (QWidget* p = marco->findChild<QWidget*>("panelGrafico", Qt::FindDirectChildrenOnly))
                if (p->property("ampliado").toBool()) p->setGeometry(marco->rect());
        }
        return false;
    }
};

// The sheet's contents asked for another size: the sheets' place follows while it shows.
class FiltroTamanioHoja : public QObject {
public:
    FiltroTamanioHoja(frmMain* f, QObject* padre) : QObject(padre), f_(f) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::LayoutRequest) mdlCuerpoPrincipal::AjustaPila(f_);
        return false;
    }

private:
    frmMain* f_;
};

QWidget* PanelFilas(const frmMain* f) { return f->fraDatos[3]->findChild<QWidget*>("hojaMuestreo"); }

// The associated parcel's value stands where the box's value stands in the same place: its end
// at the end of the text the box shows (a padded value wider than the box shows its end, its
// blanks scrolled out at the left), the blanks before it falling out at the label's left.
void AlineaComoLaCaja(QLabel* valor, const QLineEdit* caja)
{
    QStyleOptionFrame o;
    o.initFrom(caja);
    o.rect = QRect(QPoint(0, 0), valor->size());
    o.lineWidth = caja->hasFrame() ? caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, caja) : 0;
    o.midLineWidth = 0;
    o.state |= QStyle::State_Sunken;
    const QRect dentro =
        caja->style()->subElementRect(QStyle::SE_LineEditContents, &o, caja).marginsRemoved(caja->textMargins());
    // the box keeps a margin of two pixels each side of its text, and room for its caret after
    // the end
    constexpr int kMargenCaja = 4;
    const int derecha = std::max(0, o.rect.right() - dentro.right() + kMargenCaja);
    valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valor->setContentsMargins(0, 0, derecha, 0);
}

// A button as wide as its text needs, never wider (the record browsing arrows).
void AnchoJusto(QPushButton* b)
{
    if (!b) return;
    const int ancho = std::max(b->fontMetrics().horizontalAdvance(b->text()) + 14, 26);
    b->setFixedWidth(ancho);
}

// Height of a value box at its font, and the distance between two rows of the sheet.
int AltoCaja(const frmMain* f)
{
    const QLineEdit* t = f->txtDElabv[0];
    return std::max(t->minimumSizeHint().height(), t->fontMetrics().height() + 6);
}
int PasoFila(const frmMain* f) { return std::max(AltoCaja(f), f->lblDElab[0]->fontMetrics().height() + 4) + 2; }
}

// Fits the rows panel to what it shows: the panel as large as its shown rows and the weevil
// note under them, so that its scroll area scrolls to every one of them.
void hojaMuestreos::AjustaPanel(frmMain* f)
{
    QWidget* panel = PanelFilas(f);
    if (!panel || !panel->layout()) return;
    QLayout* rejilla = panel->layout();
    rejilla->invalidate();
    rejilla->activate();
    panel->resize(panel->size().expandedTo(rejilla->minimumSize()));
    rejilla->activate();
    // the rows scroll up and down in their place, never sideways: the sheet makes room for them
    if (auto* d = f->fraDatos[3]->findChild<QScrollArea*>("desplazaMuestreo")) {
        d->setMinimumWidth(rejilla->minimumSize().width() + 2 * d->frameWidth() +
                           d->verticalScrollBar()->sizeHint().width());
        d->updateGeometry();
    }
    // and the whole sheet as wide as its rows now need
    if (auto* hoja = f->fraDatos[3]->findChild<QScrollArea*>("desplazaHojaMuestreos")) {
        if (hoja->widget() && hoja->widget()->layout()) hoja->widget()->layout()->invalidate();
        hoja->updateGeometry();
    }
    mdlCuerpoPrincipal::AjustaPila(f);
}

namespace {
constexpr int kColMarca = 0, kColEtiqueta = 1, kColCaja = 2, kColPuntero = 3;
}

// Places the rows of the type shown in the rows panel's grid, each in the grid row of its place
// in the type's order (a skipped place stays empty): its summary-card mark, its caption as wide
// as the longest caption needs, its box (or, in the same place, the associated parcel's value)
// and the chart pointer after it. The cotton phenology groups get a heading row each; the weevil
// note goes under the rows.
void hojaMuestreos::ColocaFilas(frmMain* f)
{
    QWidget* panel = PanelFilas(f);
    if (!panel) return;
    const int alto = AltoCaja(f), paso = PasoFila(f);
    constexpr int kMarca = 12;
    const bool grupos = !f->lblEF[1]->isHidden();
    int ordenGrupo2 = 0;
    for (int n = 1; n < int(f->lblDElab.size()); ++n)
        if (!f->lblDElab[n]->isHidden() && n == 7) ordenGrupo2 = f->lblDElab[n]->property("ordenFila").toInt();
    const QFontMetrics fm(f->txtDElabv[0]->font());
    const int anchoCaja = std::max(ui::Px(1860), fm.horizontalAdvance(QStringLiteral("0000000,00")) + 16);
    auto fila = [&](int orden) {
        int r = orden - 1;
        if (grupos) r += 1 + (ordenGrupo2 > 0 && orden >= ordenGrupo2 ? 1 : 0);
        return r;
    };

    // a new grid each time: the rows of another type stand at other places
    delete panel->layout();
    auto* rejilla = new QGridLayout(panel);
    rejilla->setObjectName("rejillaFilasMuestreo");
    rejilla->setContentsMargins(4, 4, 4, 4);
    rejilla->setHorizontalSpacing(4);
    rejilla->setVerticalSpacing(0);
    rejilla->setColumnMinimumWidth(kColMarca, kMarca);
    rejilla->setColumnMinimumWidth(kColEtiqueta, ui::Px(4200) - kMarca - 8);
    int ultima = -1;
    for (int n = 1; n < int(f->lblDElab.size()); ++n) {
        QLabel* l = f->lblDElab[n];
        if (l->isHidden()) continue;
        const int r = fila(l->property("ordenFila").toInt());
        ultima = std::max(ultima, r);
        l->setFixedHeight(alto);
        rejilla->addWidget(l, r, kColEtiqueta, Qt::AlignTop);
        f->ImgMarcaDM[n]->setFixedSize(kMarca, kMarca);
        rejilla->addWidget(f->ImgMarcaDM[n], r, kColMarca, Qt::AlignLeft | Qt::AlignVCenter);
        for (QWidget* caja : {static_cast<QWidget*>(f->txtDElabv[n]), static_cast<QWidget*>(f->lblDElabA[n])}) {
            caja->setFixedSize(anchoCaja, alto);
            rejilla->addWidget(caja, r, kColCaja, Qt::AlignTop);
        }
        AlineaComoLaCaja(f->lblDElabA[n], f->txtDElabv[n]);
    }
    if (grupos) {
        f->lblEF[1]->setFixedHeight(alto);
        rejilla->addWidget(f->lblEF[1], fila(1) - 1, kColEtiqueta, Qt::AlignTop);
        // a type without a seventh state puts the second heading after its rows
        const int r2 = ordenGrupo2 > 0 ? fila(ordenGrupo2) - 1 : ultima + 1;
        f->lblEF[2]->setFixedHeight(alto);
        rejilla->addWidget(f->lblEF[2], r2, kColEtiqueta, Qt::AlignTop);
        ultima = std::max(ultima, r2);
    }
    // every place of the order as high as a row, shown or skipped
    for (int r = 0; r <= ultima; ++r) rejilla->setRowMinimumHeight(r, paso);
    f->img1->setFixedSize(ui::AnchoTexto(f->img1) + 2, alto);
    const int dato = f->DatoGrafico >= 1 && f->DatoGrafico < int(f->lblDElab.size()) &&
                             !f->lblDElab[f->DatoGrafico]->isHidden()
                         ? f->DatoGrafico
                         : f->PrimerDato[3];
    rejilla->addWidget(f->img1, dato >= 1 && dato < int(f->lblDElab.size()) ? rejilla->rowCount() : 0,
                       kColPuntero, Qt::AlignTop);
    ApuntaDato(f, dato);
    rejilla->addWidget(f->lblCleonus, ultima + 2, kColEtiqueta, 1, 3);
    rejilla->setRowMinimumHeight(ultima + 1, 6);
    rejilla->setRowStretch(ultima + 3, 1);
    rejilla->setColumnStretch(kColPuntero + 1, 1);
    AjustaPanel(f);
}

// The chart pointer in the row of datum n.
void hojaMuestreos::ApuntaDato(frmMain* f, int n)
{
    QWidget* panel = PanelFilas(f);
    auto* rejilla = panel ? qobject_cast<QGridLayout*>(panel->layout()) : nullptr;
    if (!rejilla || !f->img1 || n < 1 || n >= int(f->lblDElab.size())) return;
    const int i = rejilla->indexOf(f->lblDElab[n]);
    if (i < 0) return;
    int r = 0, c = 0, filas = 0, columnas = 0;
    rejilla->getItemPosition(i, &r, &c, &filas, &columnas);
    rejilla->removeWidget(f->img1);
    rejilla->addWidget(f->img1, r, kColPuntero, Qt::AlignTop);
    rejilla->activate();
}

// ---------------------------------------------------------------- run-time controls

void frmMain::CreaControlesMuestreo()
{
    QFrame* f = fraDatos[3];
    QObject* filtro = findChild<QObject*>("filtroMuestreo", Qt::FindDirectChildrenOnly);
    if (!filtro) {
        filtro = new FiltroMuestreo(this);
        filtro->setObjectName("filtroMuestreo");
    }

    // the designed controls of the frame (once)
    if (lblDElab.empty()) {
        // the rows of the type shown stand on a panel that scrolls inside the sheet
        auto* desplaza = new DesplazaFilas(f);
        desplaza->setObjectName("desplazaMuestreo");
        desplaza->setFrameShape(QFrame::NoFrame);
        auto* filas = new QWidget;
        filas->setObjectName("hojaMuestreo");
        desplaza->setWidget(filas);
        desplaza->setWidgetResizable(true);
        // the sheet's ground (pink for the associated parcel) shows through
        filas->setAutoFillBackground(false);
        desplaza->viewport()->setAutoFillBackground(false);

        lblTipoMuestreo = ui::Nombrado<QLabel>("lblTipoMuestreo");
        lblTipoMuestreo->setParent(f);
        QFont fb = lblTipoMuestreo->font();
        fb.setBold(true);
        lblTipoMuestreo->setFont(fb);
        lblIncidencia->setWordWrap(true);
        chkParcAsoc->setToolTip("Ver los datos de la parcela asociada");
        lblFenol->setWordWrap(true);
        for (QComboBox* c : {cmbFechas[3], cmbFechasA[3]}) {
            c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            c->setMinimumContentsLength(22);
        }
        lblCleonus = ui::Nombrado<QLabel>("lblCleonus");
        lblCleonus->setParent(filas);
        lblCleonus->hide();
        lblEF[1] = ui::Nombrado<QLabel>("lblEF_1", QStringLiteral(" ESTADO DOMINATE"));
        lblEF[2] = ui::Nombrado<QLabel>("lblEF_2", QStringLiteral(" ESTADO MÁS AVANZADO"));
        for (int i = 1; i <= 2; ++i) {
            QFont fe = lblEF[i]->font();
            fe.setBold(true);
            lblEF[i]->setFont(fe);
            lblEF[i]->setParent(filas);
            lblEF[i]->hide();
        }
        // the pointer of the charted datum stands right of its box
        img1 = ui::Nombrado<QLabel>("img1", QStringLiteral("◄"));
        img1->setParent(filas);

        auto* l = ui::Nombrado<QLabel>("lblDElab_0");
        l->setParent(filas);
        l->hide();
        lblDElab = {l};
        auto* m = ui::Nombrado<QLabel>("ImgMarcaDM_0");
        m->setParent(filas);
        m->setToolTip(QStringLiteral("Añadir o quitar de Ficha Resumen"));
        m->setProperty("Tag", QStringLiteral("0"));
        m->hide();
        ImgMarcaDM = {m};
        auto* t = new QLineEdit(filas);
        t->setObjectName("txtDElabv_0");
        QFont pequena = t->font();
        pequena.setPointSizeF(qMax(6.0, pequena.pointSizeF() - 1));
        t->setFont(pequena);
        t->setProperty("TabIndex", 0);
        t->hide();
        txtDElabv = {t};
        auto* a = ui::Nombrado<QLabel>("lblDElabA_0");
        a->setParent(filas);
        a->setFont(pequena);
        a->setAutoFillBackground(true);
        a->hide();
        lblDElabA = {a};

        connect(cmbFechas[3], &QComboBox::activated, this, [this] { cmbFechas_Click(3); });
        connect(cmbFechasA[3], &QComboBox::activated, this, [this] { cmbFechasA_Click(); });
        connect(chkParcAsoc, &QCheckBox::toggled, this, [this] { chkParcAsoc_Click(); });
    }

    // one caption, mark, box and associated label per datum number
    QWidget* filas = PanelFilas(this);
    for (int n = int(txtDElabv.size()); n <= gMaxDatosMuestreo; ++n) {
        auto* l = ui::Nombrado<QLabel>(QString("lblDElab_%1").arg(n));
        l->setParent(filas);
        l->setProperty("indiceMuestreo", n);
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(filtro);
        l->hide();
        lblDElab.push_back(l);

        auto* m = ui::Nombrado<QLabel>(QString("ImgMarcaDM_%1").arg(n));
        m->setParent(filas);
        m->setToolTip(ImgMarcaDM[0]->toolTip());
        m->setProperty("indiceMuestreo", n);
        m->setProperty("Tag", QStringLiteral("0"));
        m->setScaledContents(true);
        m->installEventFilter(filtro);
        m->hide();
        ImgMarcaDM.push_back(m);

        auto* t = new QLineEdit(filas);
        t->setObjectName(QString("txtDElabv_%1").arg(n));
        t->setFont(txtDElabv[0]->font());
        t->setProperty("indiceMuestreo", n);
        t->setProperty("TabIndex", -1);
        t->setEnabled(EstadoBD == 1);
        t->installEventFilter(filtro);
        // the limits and the derived data follow every change by the user, however it is made
        connect(t, &QLineEdit::textEdited, this, [this, n] { txtDElabv_Change(n); });
        t->hide();
        txtDElabv.push_back(t);

        auto* a = ui::Nombrado<QLabel>(QString("lblDElabA_%1").arg(n));
        a->setParent(filas);
        a->setFont(lblDElabA[0]->font());
        a->setAutoFillBackground(true);
        a->hide();
        lblDElabA.push_back(a);
    }
}

namespace {
// The sheet's layout: the type's name with the parcel's incidences and the associated-parcel
// switch; the record list with its buttons and the browsing arrows; the rows (scrolling) with
// the note and the summary-card buttons under them; on the right the type options over the
// chart, which takes what height is left.
void ConstruyeCapaMuestreos(frmMain* w, QWidget* panelGrafico)
{
    QFrame* marco = w->fraDatos[3];
    // the whole sheet scrolls when the window gives it less room than its controls need
    // (up and down only: the sheet is as wide as its rows, options and chart need)
    auto* exterior = new ui::DesplazaVertical(marco);
    exterior->setObjectName("desplazaHojaMuestreos");
    marco->setMinimumSize(0, 0);
    auto* f = new QWidget;
    f->setObjectName("contenidoMuestreos");
    exterior->setWidget(f);
    f->setAutoFillBackground(false);
    exterior->viewport()->setAutoFillBackground(false);
    auto* capaMarco = new QVBoxLayout(marco);
    capaMarco->setContentsMargins(0, 0, 0, 0);
    capaMarco->addWidget(exterior);
    auto* filtroFondo = new FiltroFondo(w);
    f->installEventFilter(filtroFondo);
    PanelFilas(w)->installEventFilter(filtroFondo);

    auto* capa = new QGridLayout(f);
    capa->setObjectName("capaMuestreos");
    capa->setContentsMargins(6, 4, 6, 4);
    capa->setHorizontalSpacing(10);
    capa->setVerticalSpacing(4);

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(w->lblTipoMuestreo);
    cabecera->addWidget(w->lblIncidencia, 1);
    cabecera->addWidget(w->chkParcAsoc);
    capa->addLayout(cabecera, 0, 0, 1, 2);

    auto* registros = new QHBoxLayout;
    auto* listas = new QGridLayout;   // the parcel's list and the associated parcel's share a place
    listas->addWidget(w->cmbFechas[3], 0, 0);
    listas->addWidget(w->cmbFechasA[3], 0, 0);
    registros->addLayout(listas);
    for (QWidget* b : {w->cmdNuevoMuest[3], w->cmdEditFecha[3], w->cmdDelMuestr[3]}) registros->addWidget(b);
    registros->addSpacing(8);
    for (auto* v : {&w->cmdPrimero, &w->cmdAtras, &w->cmdAvance, &w->cmdUltimo})
        if (v->size() > 3 && (*v)[3]) {
            AnchoJusto((*v)[3]);
            registros->addWidget((*v)[3]);
        }
    registros->addStretch(1);
    if (w->cmdPrintFR) registros->addWidget(w->cmdPrintFR);
    capa->addLayout(registros, 1, 0, 1, 2);

    capa->addWidget(marco->findChild<QWidget*>("desplazaMuestreo"), 2, 0);
    capa->addWidget(w->lblFenol, 3, 0);
    auto* pie = new QHBoxLayout;
    for (size_t i = 1; i < w->cmdFichaRes.size() && i <= 2; ++i) pie->addWidget(w->cmdFichaRes[i]);
    pie->addStretch(1);
    pie->addWidget(w->chkSoloConMuestr);
    capa->addLayout(pie, 4, 0);

    auto* derecha = new QVBoxLayout;
    derecha->setObjectName("capaDerechaMuestreos");
    derecha->addWidget(w->fraTiposMuestreo, 0, Qt::AlignTop);
    derecha->addWidget(panelGrafico, 1);
    capa->addLayout(derecha, 2, 1, 3, 1);
    capa->setRowStretch(2, 1);
    capa->setColumnStretch(0, 1);
    f->installEventFilter(new FiltroAmpliado(f));
    f->installEventFilter(new FiltroTamanioHoja(w, f));
    capa->activate();
}

// The chart with its title and buttons above it and its style list and refresh under it.
QWidget* ConstruyePanelGrafico(frmMain* w)
{
    auto* p = new QWidget;
    p->setObjectName("panelGrafico");
    auto* capa = new QVBoxLayout(p);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(3);
    auto* titulo = new QHBoxLayout;
    titulo->addWidget(w->txtTituloChart, 1);
    for (QPushButton* b : {w->cmdImpPatata, w->cmdChartSize}) {
        const int lado = std::max(w->txtTituloChart->sizeHint().height(), b->fontMetrics().height() + 6);
        b->setFixedSize(lado, lado);
        titulo->addWidget(b);
    }
    capa->addLayout(titulo);
    auto* graficos = new QGridLayout;   // one chart at a time: the evolution or the per-record one
    for (int i = 1; i <= 2; ++i) graficos->addWidget(w->MSChart1[size_t(i)], 0, 0);
    capa->addLayout(graficos, 1);
    auto* estilo = new QHBoxLayout;
    auto* listas = new QGridLayout;
    for (int i = 1; i <= 2; ++i) listas->addWidget(w->cmbEstiloChart[size_t(i)], 0, 0);
    estilo->addLayout(listas, 1);
    estilo->addWidget(w->cmdGrafRefresh);
    capa->addLayout(estilo);
    p->setAutoFillBackground(false);
    return p;
}
}

void frmMain::CreaOpcionesMuestreo()
{
    QFrame* f = fraDatos[3];
    if (!fraTiposMuestreo) {
        fraTiposMuestreo = new QGroupBox("Muestreos: ", f);
        fraTiposMuestreo->setObjectName("fraTipos_3");
        fraTiposMuestreo->installEventFilter(findChild<QObject*>("filtroMuestreo", Qt::FindDirectChildrenOnly));
        auto* rejilla = new QGridLayout(fraTiposMuestreo);
        rejilla->setObjectName("rejillaTiposMuestreo");
        rejilla->setContentsMargins(6, 2, 6, 4);
        // two columns of options leave the sheet within the window's usual width
        rejilla->setHorizontalSpacing(8);
        rejilla->setVerticalSpacing(1);
        auto* o = new QRadioButton(fraTiposMuestreo);
        o->setObjectName("optMuestreo_0");
        o->hide();
        optMuestreo = {o};

        // the charts and their buttons
        auto* g1 = new GraficoMuestreo(f);
        auto* g2 = new GraficoMuestreo(f);
        MSChart1 = {nullptr, g1, g2};
        MSChart1[1]->setObjectName("MSChart1_1");
        MSChart1[2]->setObjectName("MSChart1_2");
        MSChart1[2]->hide();
        txtTituloChart = new QLineEdit(f);
        txtTituloChart->setObjectName("txtTituloChart");
        txtTituloChart->setReadOnly(true);
        ui::ValorEnteroEnAyuda(txtTituloChart);
        cmdChartSize = ui::Nombrado<QPushButton>("cmdChartSize", QStringLiteral("+"));
        cmdImpPatata = ui::Nombrado<QPushButton>("cmdImpPatata", QStringLiteral("G"));
        for (QPushButton* b : {cmdChartSize, cmdImpPatata}) b->setParent(f);
        cmdImpPatata->hide();
        cmbEstiloChart = {nullptr, new QComboBox(f), new QComboBox(f)};
        cmbEstiloChart[1]->setObjectName("cmbEstiloChart_1");
        cmbEstiloChart[2]->setObjectName("cmbEstiloChart_2");
        cmbEstiloChart[1]->addItem("Lineas", 3);
        cmbEstiloChart[1]->addItem("Barras", 1);
        cmbEstiloChart[2]->addItem("Tarta", 14);
        cmbEstiloChart[2]->addItem("Barras apiladas", 101);
        cmbEstiloChart[2]->addItem("Barras 3D apiladas", 100);
        cmbEstiloChart[2]->addItem("Barras", 1);
        cmbEstiloChart[2]->addItem("Barras 3D", 0);
        cmbEstiloChart[2]->hide();
        cmdGrafRefresh = ui::Nombrado<QPushButton>("cmdGrafRefresh", "Actualizar");
        cmdGrafRefresh->setParent(f);
        // the style lists start with no choice: the first drawing gives each its stored style
        for (int i = 1; i <= 2; ++i) {
            cmbEstiloChart[i]->setCurrentIndex(-1);
            connect(cmbEstiloChart[i], &QComboBox::activated, this, [this, i] { cmbEstiloChart_Click(i); });
        }
        connect(cmdGrafRefresh, &QPushButton::clicked, this, [this] { cmdGrafRefresh_Click(); });
        connect(cmdChartSize, &QPushButton::clicked, this, [this] { cmdChartSize_Click(); });
        for (int i = 1; i <= 2; ++i) {
            GraficoMuestreo* g = i == 1 ? g1 : g2;
            connect(g, &GraficoMuestreo::PuntoSeleccionado, this,
                    [this, i](int serie, int punto) { MSChart1_PointSelected(i, serie, punto); });
            connect(g, &GraficoMuestreo::DobleClic, this, [this] { cmdChartSize_Click(); });
        }
        ConectaGraf2();
        ConstruyeCapaMuestreos(this, ConstruyePanelGrafico(this));
    }

    // the crop's types: one column of up to twelve, else two columns of equal length, whose long
    // captions go on lines of some 34 characters so that the sheet fits the smallest screen; the
    // colour of each type is kept, darkened where the sheet's ground (grey, or pink for the
    // associated parcel) would not let it be read
    auto* rejilla = fraTiposMuestreo->findChild<QGridLayout*>("rejillaTiposMuestreo");
    const int tipos = std::min(gNumTipos.Muestreo, kNumOpciones);
    const int porColumna = tipos <= 12 ? 12 : (tipos + 1) / 2;
    const QColor fondo = f->palette().color(QPalette::Window);
    if (int(optMuestreo.size()) <= kNumOpciones) optMuestreo.resize(kNumOpciones + 1, nullptr);
    for (int i = 1; i <= kNumOpciones; ++i) {
        QRadioButton* o = optMuestreo[i];
        if (!o) {
            o = new ui::OpcionVariasLineas(fraTiposMuestreo);
            o->setObjectName(QString("optMuestreo_%1").arg(i));
            connect(o, &QRadioButton::clicked, this, [this, i] { optMuestreo_Click(i); });
            optMuestreo[i] = o;
        }
        rejilla->removeWidget(o);
        if (i > gNumTipos.Muestreo) {
            o->setEnabled(false);
            o->setText(QString());
            o->hide();
            continue;
        }
        o->setEnabled(true);
        const QColor color = ui::ColorQt(mdlGrafic::ColorPaleta(gTiposMuestreo.Valor(3, i).toInt()));
        o->setProperty("colorTipo", color);
        const QColor legible = ui::ColorLegible(ui::ColorLegible(color, fondo), kRosaAsociada);
        QPalette p = o->palette();
        p.setColor(QPalette::WindowText, legible);
        p.setColor(QPalette::ButtonText, legible);
        o->setPalette(p);
        o->setText(gTiposMuestreo.Valor(1, i));
        static_cast<ui::OpcionVariasLineas*>(o)->PonLinea(tipos > 12 ? 34 : 0);
        o->setToolTip(gTiposMuestreo.Valor(1, i));
        rejilla->addWidget(o, (i - 1) % porColumna, (i - 1) / porColumna);
        o->show();
    }
    {
        const QSignalBlocker b(optMuestreo[1]);
        optMuestreo[1]->setChecked(true);
    }
    chkParcAsoc->raise();
}

// ---------------------------------------------------------------- choosing and laying out a type

void frmMain::SeleccionaTipoMuestreo(int index)
{
    IndTipoMuestreo = index;
    DatoGrafico = 1;
    const QString tipo = gTiposMuestreo.Valor(0, index);
    if (lblTipoMuestreo) lblTipoMuestreo->setText(gTiposMuestreo.Valor(1, index));
    if (lblCleonus) lblCleonus->hide();
    CreaFichaMuestreo(tipo);
    mdlMuestreos::LeeValoresAviso(tipo);
    NumDatos[3] = int(mdlValores::Val(gTiposMuestreo.Valor(2, index)));
    TipoFicha[3] = tipo;
    QString nota;
    if (gCultivo != "Patata" && gCultivo != "Algodon" && index == 1) {
        nota = "Para cada ESTADO: valor 1 = presencia; ";
        if (gCultivo != "Arroz") nota += "valor 2 = Estado + abundante";
    }
    lblFenol->setText(nota);
}

void frmMain::CreaFichaMuestreo(const QString& tipo)
{
    const int tabBase = txtDElabv[0]->property("TabIndex").toInt();
    auto ocultaFila = [this](int n) {
        if (n < 1 || n >= int(txtDElabv.size())) return;
        lblDElab[n]->hide();
        ImgMarcaDM[n]->hide();
        txtDElabv[n]->hide();
        txtDElabv[n]->setProperty("TabIndex", -1);
        lblDElabA[n]->hide();
    };
    UltimoDatoMuestreo = 0;
    QList<QLineEdit*> ordenTab;
    // the layout stays as far as it got
    SinErrorBD([&] {
        Recordset rs = gBDAux().AbreStatic("SELECT * FROM X_ELABORADOS WHERE TIPOMUESTREO = " + mdlSQL::Texto(tipo) +
                                           " ORDER BY NORDEN ");
        const int filas = rs.Eof() ? 0 : int(rs.RecordCount());
        DatosElab.assign(size_t(filas) + 1, DatoElab{});
        int k = 0;
        const bool conRelacion = gCultivo == "Remolacha" || gCultivo == "Dehesa";
        for (; !rs.Eof(); rs.MoveNext()) {
            const int n = int(mdlValores::Val(rs["CODDATO"].toString().right(2)));
            // a datum number outside the sheet has no row to stand on
            if (n < 1 || n >= int(txtDElabv.size())) continue;
            const int orden = rs["NORDEN"].toInt();
            if (orden < 1) {
                ocultaFila(n);
            } else {
                QLabel* l = lblDElab[n];
                l->setText(" " + rs["DESCDATO"].toString());
                l->setProperty("ordenFila", orden);
                const QVariant comentario = rs["COMENTARIO"].Value();
                l->setToolTip(comentario.isNull() ? QString() : comentario.toString());
                QLabel* m = ImgMarcaDM[n];
                m->clear();
                m->setProperty("Tag", QStringLiteral("0"));
                m->show();
                QLineEdit* t = txtDElabv[n];
                t->setProperty("TabIndex", tabBase + 1 + k);
                ordenTab << t;
                l->show();
                if (chkParcAsoc->isChecked())
                    lblDElabA[n]->show();
                else
                    t->show();
                if (orden == 1) PrimerDato[3] = n;
                UltimoDatoMuestreo = qMax(UltimoDatoMuestreo, n);
                // a datum numbered beyond the type's rows has no place for its limits
                if (n <= filas) {
                    DatosElab[size_t(n)].ValorMax = rs["ValorMax"].Value();
                    if (conRelacion) {
                        const QVariant rel = rs["RELACION"].Value();
                        if (!rel.isNull()) DatosElab[size_t(n)].Relacion = rel.toString();
                    }
                }
                ++k;
            }
            QApplication::processEvents();
        }
        rs.Close();
    });
    const bool grupos = gCultivo == "Algodon" && tipo == "D";
    // the cotton's groups are set by a click on a box: a paste or a drop writes no character into
    // them, as a typed key does not
    const std::function<void(int&)> ningunCaracter = [](int& codigo) { codigo = 0; };
    for (int n = 1; n < int(txtDElabv.size()); ++n) {
        ui::FiltraEntrada(txtDElabv[n], grupos ? ningunCaracter : std::function<void(int&)>());
        // a number pasted into a datum is read as its keys typed
        ValorTecleado::Instala(txtDElabv[n], grupos ? ValorTecleado::Dato{} : DatoMuestreo(n));
        // a key refused is told when the box is left, so that the keys typed after it are not lost
        ValorTecleado::AvisaAlSalir(txtDElabv[n]);
    }
    lblEF[1]->setVisible(grupos);
    lblEF[2]->setVisible(grupos);
    if (grupos) {
        lblEF[1]->raise();
        lblEF[2]->raise();
    }
    for (int n = UltimoDatoMuestreo + 1; n <= gMaxDatosMuestreo; ++n) ocultaFila(n);
    hojaMuestreos::ColocaFilas(this);
    // Tab walks the boxes in row order
    for (int i = 1; i < ordenTab.size(); ++i) QWidget::setTabOrder(ordenTab[i - 1], ordenTab[i]);

    mdlFunciones::MarcaTodosDatos();

    // the data of the type chosen for the summary card
    SinErrorBD([&] {
        Recordset rs = BDDatos.AbreStatic("SELECT * FROM X_MUESTREOS WHERE CODDATO LIKE " + mdlSQL::Texto(tipo + "*") +
                                          " AND SELECC = 1");
        for (; !rs.Eof(); rs.MoveNext()) {
            SinErrorBD([&] {
                const int n = int(mdlValores::Val(rs["CODDATO"].toString().right(2)));
                if (n < 1 || n >= int(ImgMarcaDM.size())) return;
                QLabel* m = ImgMarcaDM[n];
                m->setPixmap(hojaMuestreos::PictureMarca(m->size()));
                m->setProperty("Tag", QStringLiteral("1"));
            });
        }
    });
}

// ---------------------------------------------------------------- bold types

void frmMain::MarcaTiposConMuestreos()
{
    const bool asociada = chkParcAsoc->isChecked();
    for (int i = 1; i <= gNumTipos.Muestreo && i < int(optMuestreo.size()); ++i) {
        if (!optMuestreo[i]) continue;
        int n = 0;
        try {
            if (asociada)
                n = mdlMuestreos::CuentaMuestreos(BDDatos, CodProvinciaAso, CodTerminoAso, Anio, CodParcelaAso,
                                                  gTiposMuestreo.Valor(0, i), 0);
            else
                n = mdlMuestreos::CuentaMuestreos(BDDatos, CodProvincia, CodTermino, Anio, CodParcela,
                                                  gTiposMuestreo.Valor(0, i), 0);
        } catch (const ErrorBD&) {
            n = 0;
        }
        QFont fo = optMuestreo[i]->font();
        fo.setBold(n != 0);
        optMuestreo[i]->setFont(fo);
    }
}

// ---------------------------------------------------------------- handlers

void frmMain::optMuestreo_Click(int Index)
{
    if (Index < 1 || Index > gNumTipos.Muestreo) return;
    bool bloqueada = false;
    if (EstadoBD == 1) {
        if (!mnuCerrarBD_Click()) return;
        bloqueada = true;
    }
    cmdDummy->setFocus();
    if (optMuestreo[Index] && !optMuestreo[Index]->isChecked()) {
        const QSignalBlocker b(optMuestreo[Index]);
        optMuestreo[Index]->setChecked(true);
    }
    SeleccionaTipoMuestreo(Index);
    QApplication::processEvents();
    RefrescaFicha(3);
    if (PrimerDato[3] > 0 && PrimerDato[3] < int(lblDElab.size())) {
        hojaMuestreos::ApuntaDato(this, PrimerDato[3]);
        lblDElab_Click(PrimerDato[3]);
    }
    if (bloqueada) mnuAbrirBD_Click();
}

void frmMain::chkParcAsoc_Click()
{
    cmdDummy->setFocus();
    if (gDatoParcAsociada.isEmpty()) return;
    if (EstadoBD == 1 && !mnuCerrarBD_Click()) return;
    if (chkParcAsoc->isChecked()) {
        MuestraParcelaAsociada("muestreos", 0);
        LeeMuestreosAsociada(TipoFicha[3]);
        RotulosParcelaAsociada(*this, true);
        PonFondoMuestreos(chkParcAsoc, kRosaAsociada);
        PonFondoMuestreos(fraDatos[3], kRosaAsociada);
        for (int n = 1; n <= gMaxDatosMuestreo && n < int(txtDElabv.size()); ++n) {
            lblDElabA[n]->setVisible(!txtDElabv[n]->isHidden());
            txtDElabv[n]->hide();
        }
        // the associated parcel's list takes the place of the parcel's own
        cmbFechasA[3]->show();
        cmbFechas[3]->hide();
        MuestraGraficos(false);
    } else {
        RotulosParcelaAsociada(*this, false);
        const QColor fondo = ColorVentana(fraParcela);
        PonFondoMuestreos(chkParcAsoc, ColorVentana(this));
        chkParcAsoc->setAutoFillBackground(false);
        PonFondoMuestreos(fraDatos[3], fondo);
        for (int n = 1; n <= gMaxDatosMuestreo && n < int(txtDElabv.size()); ++n) {
            txtDElabv[n]->setVisible(!lblDElabA[n]->isHidden());
            lblDElabA[n]->hide();
        }
        cmbFechasA[3]->hide();
        cmbFechas[3]->show();
        MuestraGraficos(true);
        // the parcel's own record is shown again, and its incidences with it
        MuestraIncidenciasFicha(3);
    }
    MarcaTiposConMuestreos();
    if (TipoFicha[3] == "G" && gCultivo == "Remolacha") MuestraAcumCleonus();
}

void frmMain::MuestraGraficos(bool visible)
{
    if (!txtTituloChart) return;
    for (QWidget* w : {static_cast<QWidget*>(txtTituloChart), static_cast<QWidget*>(cmdChartSize),
                       static_cast<QWidget*>(cmdGrafRefresh)})
        w->setVisible(visible);
    // the chart window's button belongs to the per-record chart
    cmdImpPatata->setVisible(visible && GraficoActual == 2);
    if (visible) {
        // one chart at a time: the per-record one takes the evolution chart's place
        const int g = GraficoActual == 2 ? 2 : 1;
        for (int i = 1; i <= 2; ++i) {
            MSChart1[i]->setVisible(i == g);
            cmbEstiloChart[i]->setVisible(i == g);
        }
    } else {
        for (int i = 1; i <= 2; ++i) {
            MSChart1[i]->hide();
            cmbEstiloChart[i]->hide();
        }
    }
}
