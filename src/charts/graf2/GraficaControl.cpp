/*
 * Draws a chart of single values as a pie, as flat bars or as bars in depth, with a title box
 * above it and a footnote box below. The control keeps labels, values and colours in parallel
 * lists, and Refresca rebuilds the Qt series from them whenever data, colours or type change. Bars
 * in depth are painted by an item laid over the plot area, which reads the same lists, the value
 * axis and the two angles at each paint. Clicks on bars, slices and legend entries become signals
 * carrying a series number that starts at 1. Estilo and AplicaEstilo carry the whole look out and
 * back in.
 */
#include "GraficaControl.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsObject>
#include <QGraphicsSceneMouseEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>
#include <array>

#include "core/mdlValores.h"
#include "core/ui/Controles.h"
#include "core/ui/TextoPlano.h"

using mdlGrafChart::CajaChart;
using mdlGrafChart::ChartEstilo;
using mdlGrafChart::ColorRGB;

namespace {

// Shared by the text boxes and the legend's shadow effect, so both shadows fall equally far. The
// boxes also reserve this margin in their size.
constexpr int kSombra = 4;   // offset of a drop shadow, pixels

long Numero(const QColor& c) { return ColorRGB(c.red(), c.green(), c.blue()); }

// Font style flags: 1 bold, 2 italic, 4 underline, 8 strikeout.
short EstiloDeFuente(const QFont& f)
{
    // The flags add up: a bold underlined font gives 1 + 4 = 5, which FuenteQt splits again with
    // the same masks.
    return short((f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0) | (f.strikeOut() ? 8 : 0));
}

QFont FuenteQt(const QString& nombre, float tam, short estilo)
{
    QFont f;
    f.setFamily(nombre);
    // A size of zero or less keeps Qt's default size, since QFont takes only positive point sizes.
    if (tam > 0) f.setPointSizeF(double(tam));
    f.setBold(estilo & 1);
    f.setItalic(estilo & 2);
    f.setUnderline(estilo & 4);
    f.setStrikeOut(estilo & 8);
    return f;
}

// Pen of a frame style on the chart's own objects (a double line is drawn as a wide one).
QPen PlumaMarco(int estilo, const QColor& color)
{
    // The clamp only keeps the array index in range. A style outside 1 to 4 gets no line at all
    // from the next statement, so style 2 gives a solid pen 3 wide and style 7 gives none.
    static const int anchos[5] = {0, 1, 3, 2, 3};
    QPen p(QBrush(color), anchos[qBound(0, estilo, 4)]);
    p.setStyle(estilo <= 0 || estilo > 4 ? Qt::NoPen : Qt::SolidLine);
    return p;
}

// Both codes must be non-zero for a solid fill, the same test that the text boxes make when they
// paint. The colour is passed even when nothing is filled.
QBrush Brocha(int relleno, int brocha, const QColor& color)
{
    return QBrush(color, relleno != 0 && brocha != 0 ? Qt::SolidPattern : Qt::NoBrush);
}

// Default colours of the series, in the order the values come.
const QList<QColor>& Paleta()
{
    // Sixteen colours. PonDatos wraps round with a remainder, so the seventeenth value is blue
    // again.
    static const QList<QColor> p = {QColor(0, 0, 255),    QColor(255, 0, 0),     QColor(0, 160, 0),
                                    QColor(255, 200, 0),  QColor(160, 0, 160),   QColor(0, 192, 192),
                                    QColor(255, 128, 0),  QColor(128, 128, 128), QColor(0, 0, 128),
                                    QColor(128, 0, 0),    QColor(0, 96, 0),      QColor(128, 128, 0),
                                    QColor(255, 128, 192), QColor(128, 192, 255), QColor(192, 255, 128),
                                    QColor(64, 64, 64)};
    return p;
}

}  // namespace

// ---------------------------------------------------------------- the title and footnote box

CajaTextoGrafica::CajaTextoGrafica(QWidget* parent) : QWidget(parent)
{
    // The height must follow the width because the text wraps. The fixed vertical policy makes the
    // layout give the box just that height and leave the rest to the chart. The box starts hidden
    // because it has no text yet.
    AplicaEstilo(CajaChart{});
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QSizePolicy sp = sizePolicy();
    sp.setHeightForWidth(true);
    sp.setVerticalPolicy(QSizePolicy::Fixed);
    setSizePolicy(sp);
    hide();
}

// An empty text hides the box, so the layout gives its room to the chart. updateGeometry is needed
// because the wrapped height depends on the text.
void CajaTextoGrafica::PonTexto(const QString& texto)
{
    texto_ = texto;
    setVisible(!texto.isEmpty());
    updateGeometry();
    update();
}

// Reads back what AplicaEstilo stored, text included, so the result can be applied again to this
// box or another.
CajaChart CajaTextoGrafica::Estilo() const
{
    CajaChart c;
    const QFont f = font();
    c.FuenteNombre = f.family();
    c.FuenteTam = float(f.pointSizeF());
    c.FuenteEstilo = EstiloDeFuente(f);
    c.FuenteColor = Numero(colorTexto_);
    c.MarcoEstilo = marco_;
    c.MarcoColor = Numero(colorMarco_);
    c.RellenoEstilo = relleno_;
    c.BrochaEstilo = brocha_;
    c.BrochaColor = Numero(colorInterior_);
    c.SombraEstilo = sombra_;
    c.SombraColor = Numero(colorSombra_);
    c.Texto = texto_;
    return c;
}

void CajaTextoGrafica::AplicaEstilo(const CajaChart& c)
{
    setFont(FuenteQt(c.FuenteNombre, c.FuenteTam, c.FuenteEstilo));
    colorTexto_ = ui::ColorQt(c.FuenteColor);
    marco_ = int(c.MarcoEstilo);
    colorMarco_ = ui::ColorQt(c.MarcoColor);
    relleno_ = int(c.RellenoEstilo);
    brocha_ = int(c.BrochaEstilo);
    colorInterior_ = ui::ColorQt(c.BrochaColor);
    sombra_ = int(c.SombraEstilo);
    colorSombra_ = ui::ColorQt(c.SombraColor);
    // The text is part of the style: applying one whose Texto is empty also clears and hides the
    // box. Going through PonTexto keeps the visibility in step with the text.
    if (c.Texto != texto_) PonTexto(c.Texto);
    updateGeometry();
    update();
}

void CajaTextoGrafica::Selecciona(bool s)
{
    seleccionada_ = s;
    update();
}

int CajaTextoGrafica::heightForWidth(int ancho) const
{
    // The text width leaves out the 8-pixel insets on both sides and the shadow's margin: for a
    // width of 200 it wraps at 180. The floor of 20 keeps the rectangle usable when the widget is
    // very narrow, and the height of 10000 stands for no limit.
    const QRect r = QFontMetrics(font()).boundingRect(QRect(0, 0, qMax(20, ancho - 16 - kSombra), 10000),
                                                      Qt::TextWordWrap | Qt::AlignHCenter, texto_);
    return r.height() + 14 + kSombra;
}

// Before the first layout the width may still be zero, so 200 is assumed in order to get a
// sensible height.
QSize CajaTextoGrafica::sizeHint() const { return QSize(200, heightForWidth(width() > 0 ? width() : 200)); }
QSize CajaTextoGrafica::minimumSizeHint() const { return QSize(20, QFontMetrics(font()).height() + 14 + kSombra); }

// Paints from back to front: shadow, fill, frame, text, selection mark. The box is always smaller
// than the widget by the shadow's offset, with or without a shadow, so switching the shadow on
// does not move the text.
void CajaTextoGrafica::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect caja = rect().adjusted(0, 0, -kSombra - 1, -kSombra - 1);
    if (sombra_ != 0) p.fillRect(caja.translated(kSombra, kSombra), colorSombra_);
    // The shadow is a full rectangle, not just an edge. Without a fill the box's own area must be
    // repainted in the window colour, or the shadow would show through behind the text.
    if (relleno_ != 0 && brocha_ != 0) p.fillRect(caja, colorInterior_);
    else if (sombra_ != 0) p.fillRect(caja, palette().window());
    p.setBrush(Qt::NoBrush);
    switch (marco_) {
    case 1:
        p.setPen(QPen(colorMarco_, 1));
        p.drawRect(caja);
        break;
    case 2:
        p.setPen(QPen(colorMarco_, 1));
        p.drawRect(caja);
        p.drawRect(caja.adjusted(3, 3, -3, -3));
        break;
    case 3:
        p.setPen(QPen(colorMarco_, 3));
        p.drawRect(caja.adjusted(2, 2, -1, -1));
        break;
    case 4:
        p.setPen(QPen(colorMarco_, 3));
        p.drawRect(caja.adjusted(1, 1, 0, 0));
        p.setPen(QPen(colorMarco_.darker(), 1));
        p.drawRect(caja);
        break;
    default: break;
    }
    p.setPen(colorTexto_);
    p.setFont(font());
    p.drawText(caja.adjusted(8, 6, -8, -6), Qt::TextWordWrap | Qt::AlignCenter, texto_);
    // The dashed mark runs round the whole widget, shadow margin included, so it stays apart from
    // the box's own frame.
    if (seleccionada_) {
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// A press only turns the mark on; it goes off through Selecciona(false). The base class leaves the
// press unaccepted, so the parent widget receives it as well.
void CajaTextoGrafica::mousePressEvent(QMouseEvent* e)
{
    Selecciona(true);
    QWidget::mousePressEvent(e);
}

void CajaTextoGrafica::mouseDoubleClickEvent(QMouseEvent*) { emit Activada(); }

// ---------------------------------------------------------------- the chart view

// The view tells a double click on a value from one on the legend or on the plot.
class VistaGraf2 : public QChartView {
public:
    VistaGraf2(QChart* c, GraficaControl* ctl) : QChartView(c), ctl_(ctl) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // The flag must be cleared before the base class hands the event to the scene. Handlers of
        // bars, slices and the picture in depth run during that call and set it when a value is
        // hit, so its state afterwards tells whether the click still needs handling.
        ctl_->serieDobleClic_ = false;
        QChartView::mouseDoubleClickEvent(e);
        ctl_->DobleClicVista(mapToScene(e->position().toPoint()), ctl_->serieDobleClic_);
    }

private:
    GraficaControl* ctl_;
};

// ---------------------------------------------------------------- bars in depth

namespace {

// A face of the picture in depth, in the chart's coordinates: walls and floor carry serie 0.
struct Cara {
    QPolygonF poligono;
    QColor color;
    int serie = 0;
};

// What the bars in depth draw, in drawing order (farthest first), with the value labels.
struct Escena3D {
    QList<Cara> caras;                           // the walls and floor first, then the bars
    qsizetype paredes = 0;                       // how many of them are walls and floor
    QList<QLineF> rejilla;                       // divisions on the walls
    QList<QPair<QPointF, QString>> etiquetas;    // right end of each value label, centred height
};

// Turn about the vertical ('giro') then tilt towards the viewer ('inclinacion'); parallel
// projection onto the screen (x right, y down). World: x across the bars, y up, z away.
struct Proyeccion {
    double cg, sg, ci, si;
    Proyeccion(double giro, double inclinacion)
        : cg(qCos(qDegreesToRadians(giro))), sg(qSin(qDegreesToRadians(giro))),
          ci(qCos(qDegreesToRadians(inclinacion))), si(qSin(qDegreesToRadians(inclinacion)))
    {
    }
    QPointF Punto(double x, double y, double z) const
    {
        // With giro 0 and inclinacion 30, the point (2, 1, 1) gives z1 = 1 and lands at (2,
        // -(0.866 + 0.5)) = (2, -1.366). Farther points are drawn higher, which is what makes the
        // floor and the bars' tops visible. The minus sign turns the upward y into Qt's downward
        // one.
        const double z1 = -x * sg + z * cg;
        return {x * cg + z * sg, -(y * ci + z1 * si)};
    }
    // distance from the viewer (larger is farther)
    double Fondo(double x, double y, double z) const { return -y * si + (-x * sg + z * cg) * ci; }
};

// World units, of which only the proportions matter because Escena stretches the result to the
// plot area. In depth a bar runs from 0.25 to 1.25 and the back wall stands at 1.5, so 0.25 stays
// free behind it.
constexpr double kAnchoBarra = 1.0, kHueco = 0.5, kFondoBarra = 1.0, kAntes = 0.25, kPared = 1.5;

}  // namespace

// Draws the bars of a chart in depth over its plot area (which hides the flat bars beneath)
// and turns them with a <Control>+left-button drag; a click on a bar tells its series.
class Barras3D : public QGraphicsObject {
public:
    explicit Barras3D(GraficaControl* ctl) : QGraphicsObject(ctl->chart()), ctl_(ctl)
    {
        // The high z value puts this item above the flat bars, which stay in the chart beneath it.
        // Its bounds are the chart's plot area, so the scene has to be told when that changes.
        // Only the left button is taken; others pass on to what lies below.
        setZValue(1000);
        setAcceptedMouseButtons(Qt::LeftButton);
        connect(ctl->chart(), &QChart::plotAreaChanged, this, [this] { prepareGeometryChange(); });
    }

    QRectF boundingRect() const override { return ctl_->chart()->plotArea(); }
    QPainterPath shape() const override
    {
        QPainterPath p;
        p.addRect(boundingRect());
        return p;
    }

    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const QRectF area = boundingRect();
        const QBrush fondo = ctl_->chart()->backgroundBrush();
        // The extra pixel on each side covers the edges of the flat bars too. A background without
        // a solid fill has no colour to show, so white is used.
        p->fillRect(area.adjusted(-1, -1, 1, 1), fondo.style() == Qt::SolidPattern ? fondo.color() : Qt::white);
        const Escena3D e = Escena(area);
        p->save();
        p->setRenderHint(QPainter::Antialiasing, false);   // faces of one flat colour each
        // the divisions lie on the walls, behind the bars
        // (the lambda holds the lines only: a scene of this file's own types cannot be a field
        // of a class that other files may see)
        const auto& lineas = e.rejilla;
        auto rejilla = [p, &lineas] {
            p->setPen(QPen(QColor(150, 150, 150), 0));
            for (const QLineF& l : lineas) p->drawLine(l);
        };
        // The faces come with walls and floor first. The division lines are drawn on reaching the
        // first bar face, so they cover the walls and the bars cover them.
        for (qsizetype i = 0; i < e.caras.size(); ++i) {
            if (i == e.paredes) rejilla();
            const Cara& c = e.caras[i];
            p->setPen(QPen(c.serie > 0 ? c.color.darker(170) : QColor(150, 150, 150), 0));
            p->setBrush(c.color);
            p->drawPolygon(c.poligono);
        }
        // With no bar to draw the loop never reaches the index e.paredes: with three wall faces it
        // stops at 2. The lines are then drawn here instead.
        if (e.paredes == e.caras.size()) rejilla();
        p->restore();
        // The value axis is hidden while the bars are in depth, but its label font and colour
        // still rule the labels drawn here.
        const QValueAxis* eje = ctl_->ejeValores();
        p->setFont(eje->labelsFont());
        p->setPen(eje->labelsBrush().color());
        const QFontMetricsF fm(eje->labelsFont());
        for (const auto& [punto, texto] : e.etiquetas) {
            const QRectF r(punto.x() - fm.horizontalAdvance(texto) - 2, punto.y() - fm.height() / 2,
                           fm.horizontalAdvance(texto) + 2, fm.height());
            p->drawText(r, Qt::AlignRight | Qt::AlignVCenter, texto);
        }
    }

    // The series of the bar drawn at that point of the chart, 0 when none.
    int SerieEn(const QPointF& punto) const
    {
        // The scene is built anew for each query, so the test matches the present angles, scale
        // and values.
        const Escena3D e = Escena(boundingRect());
        // Searching from the last face drawn finds the one the user sees on top. A wall or the
        // floor answers 0, the same as a point outside every face.
        for (qsizetype i = e.caras.size() - 1; i >= 0; --i)
            if (e.caras[i].poligono.containsPoint(punto, Qt::OddEvenFill)) return e.caras[i].serie;
        return 0;
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* ev) override
    {
        // With Control held the press starts a turn and selects nothing. The starting point and
        // angles are kept because mouseMoveEvent works out each position from them.
        girando_ = ev->modifiers().testFlag(Qt::ControlModifier);
        if (girando_) {
            inicio_ = ev->scenePos();
            giro0_ = ctl_->giro_;
            inclinacion0_ = ctl_->inclinacion_;
        } else if (const int s = SerieEn(ev->pos())) {
            emit ctl_->SerieSeleccionada(s);
        }
        // The press is accepted even when it hits no bar, because Qt sends the moves and the
        // release only to an item that accepted the press.
        ev->accept();
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent* ev) override
    {
        if (!girando_) return;
        const QPointF d = ev->scenePos() - inicio_;
        // Half a degree per unit moved: from angles 10 and 20, a drag of 40 right and 20 down
        // gives 30 and 30. Working from the start of the drag avoids build-up of errors, and going
        // back to the starting point restores the angles even after a limit was reached.
        ctl_->PonAngulos(giro0_ + d.x() / 2, inclinacion0_ + d.y() / 2);
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent*) override { girando_ = false; }
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* ev) override
    {
        if (const int s = SerieEn(ev->pos())) {
            // Set before the signals so that the view, once its base class returns, does not also
            // report a double click on the chart. Selection goes out before activation, in the
            // same order as in EnlazaSerie.
            ctl_->serieDobleClic_ = true;
            emit ctl_->SerieSeleccionada(s);
            emit ctl_->SerieActivada(s);
        }
        ev->accept();
    }

private:
    Escena3D Escena(const QRectF& area) const;

    GraficaControl* ctl_;
    bool girando_ = false;
    QPointF inicio_;
    double giro0_ = 0, inclinacion0_ = 0;
};

// Builds the picture without painting it, so that paint and SerieEn share the same geometry. Faces
// are made in world coordinates, the bars are sorted by depth, and everything is projected and
// stretched to the area. It relies on a colour for each value, which PonDatos provides.
Escena3D Barras3D::Escena(const QRectF& area) const
{
    Escena3D e;
    const Proyeccion pr(ctl_->giro_, ctl_->inclinacion_);
    const int n = ctl_->NumSeries();
    const bool apilado = ctl_->apilado_;
    const int columnas = apilado ? 1 : qMax(1, n);
    // There is a gap on both sides of every bar: three series give 3 * 1 + 4 * 0.5 = 5 wide and
    // 3.75 high. Stacked bars use a single column, 2 wide and 1.5 high.
    const double ancho = columnas * kAnchoBarra + (columnas + 1) * kHueco;
    const double alto = ancho * 0.75;
    const double minimo = ctl_->ejeY_->min(), maximo = ctl_->ejeY_->max();
    // Values outside the scale are cut to its ends. On a scale of 0 to 200 and a height of 3.75,
    // the value 50 gives 0.9375. An empty or reversed scale gives 0 for everything, which avoids a
    // division by zero and leaves no bar to draw.
    auto altura = [&](double v) {
        if (maximo <= minimo) return 0.0;
        return qBound(0.0, (v - minimo) / (maximo - minimo), 1.0) * alto;
    };
    const bool derecha = ctl_->giro_ >= 0;   // which side of the bars (and which side wall) shows

    // walls and floor, then the bars, in world coordinates; projected and fitted afterwards
    struct Cara3D {
        QList<std::array<double, 3>> puntos;
        QColor color;
        int serie;
        double fondo;
    };
    QList<Cara3D> paredes, barras;
    // The side wall stands opposite the bar sides that show: turned to the right, the bars show
    // their right sides and the wall is at x = 0, behind them.
    const double xPared = derecha ? 0 : ancho;
    paredes.append(Cara3D{{{0, 0, kPared}, {ancho, 0, kPared}, {ancho, alto, kPared}, {0, alto, kPared}},
                    QColor(236, 236, 236), 0, 0});
    paredes.append(Cara3D{{{xPared, 0, 0}, {xPared, 0, kPared}, {xPared, alto, kPared}, {xPared, alto, 0}},
                    QColor(226, 226, 226), 0, 0});
    paredes.append(Cara3D{{{0, 0, 0}, {ancho, 0, 0}, {ancho, 0, kPared}, {0, 0, kPared}}, QColor(210, 210, 210), 0, 0});

    double base = 0;   // top of the stack so far
    for (int i = 0; i < n; ++i) {
        const double v = ctl_->valores_[i];
        double y0 = 0, y1 = 0;
        if (apilado) {
            // Only positive values pile up. On a scale of 0 to 100, the values 30, -5 and 50 give
            // pieces from 0 to 30 and from 30 to 80. The total is kept in raw values and only cut
            // to the scale when turned into a height.
            if (v <= 0) continue;
            y0 = altura(base);
            base += v;
            y1 = altura(base);
        } else {
            // Bars side by side rise from the bottom of the scale, not from zero.
            y0 = altura(minimo);
            y1 = altura(v);
        }
        // A value at or below the minimum, or a stacked piece wholly above the maximum, has no
        // height. It gets no faces, so it cannot be clicked either.
        if (y1 <= y0) continue;
        const int col = apilado ? 0 : i;
        const double x0 = kHueco + col * (kAnchoBarra + kHueco), x1 = x0 + kAnchoBarra;
        const double z0 = kAntes, z1 = kAntes + kFondoBarra;
        const QColor c = ctl_->colores_[i];
        // The three faces share the depth of the bar's centre, so sorting moves a bar as a whole
        // and never mixes its faces with another's.
        const double fondo = pr.Fondo((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
        const double xs = derecha ? x1 : x0;
        // the side, the front (as coloured) and the top; the side darker, the top lighter
        barras.append(Cara3D{{{xs, y0, z0}, {xs, y0, z1}, {xs, y1, z1}, {xs, y1, z0}}, c.darker(150), i + 1, fondo});
        barras.append(Cara3D{{{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}}, c, i + 1, fondo});
        barras.append(Cara3D{{{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}}, c.lighter(140), i + 1, fondo});
    }
    // Farthest first, so that nearer bars paint over those behind. The sort must be stable: faces
    // of one bar have equal depth and have to keep the order side, front, top.
    std::stable_sort(barras.begin(), barras.end(),
                     [](const Cara3D& a, const Cara3D& b) { return a.fondo > b.fondo; });

    // the divisions of the value scale: lines on the walls, labels at the left edge of the picture
    const short div = ctl_->divMayor_;
    // At least one division, so both ends of the scale get a label even with div at 0. From 0 to
    // 200 with four divisions the labels are 0, 50, 100, 150 and 200.
    const int marcas = qMax(1, int(div));
    QList<double> valoresEje;
    for (int k = 0; k <= marcas; ++k) valoresEje << minimo + (maximo - minimo) * k / marcas;

    // fitting: the projected picture fills the plot area less a margin for the labels
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (const QList<Cara3D>* l : {&paredes, &barras})
        for (const Cara3D& c : *l)
            for (const auto& q : c.puntos) {
                const QPointF t = pr.Punto(q[0], q[1], q[2]);
                xmin = qMin(xmin, t.x());
                xmax = qMax(xmax, t.x());
                ymin = qMin(ymin, t.y());
                ymax = qMax(ymax, t.y());
            }
    const QFontMetricsF fm(ctl_->ejeY_->labelsFont());
    double anchoEtiquetas = 0;
    // The widest label decides the left margin. The half line of text above and below keeps the
    // labels at the ends of the scale inside the area.
    for (double v : valoresEje) anchoEtiquetas = qMax(anchoEtiquetas, fm.horizontalAdvance(mdlValores::CStrDouble(v)));
    const QRectF destino = area.adjusted(anchoEtiquetas + 10, fm.height() / 2 + 4, -10, -fm.height() / 2 - 4);
    // Width and height are stretched separately, so the picture fills the area at any angle and
    // does not keep the world's proportions. The value 1 avoids dividing by an empty extent.
    const double sx = xmax > xmin ? destino.width() / (xmax - xmin) : 1;
    const double sy = ymax > ymin ? destino.height() / (ymax - ymin) : 1;
    auto enPantalla = [&](double x, double y, double z) {
        const QPointF t = pr.Punto(x, y, z);
        return QPointF(destino.left() + (t.x() - xmin) * sx, destino.top() + (t.y() - ymin) * sy);
    };
    for (const QList<Cara3D>* l : {&paredes, &barras})
        for (const Cara3D& c : *l) {
            QPolygonF poli;
            for (const auto& q : c.puntos) poli << enPantalla(q[0], q[1], q[2]);
            e.caras.append(Cara{poli, c.color, c.serie});
        }
    e.paredes = paredes.size();
    for (double v : valoresEje) {
        const double y = altura(v);
        // Each division is a line on the back wall and another on the side wall, meeting at the
        // corner. Without divisions only the labels remain.
        if (div > 0) {
            e.rejilla << QLineF(enPantalla(0, y, kPared), enPantalla(ancho, y, kPared));
            e.rejilla << QLineF(enPantalla(xPared, y, 0), enPantalla(xPared, y, kPared));
        }
        // the leftmost point at that height: the side wall's front edge, or the back wall's end
        const QPointF ancla = derecha ? enPantalla(0, y, 0) : enPantalla(0, y, kPared);
        e.etiquetas.append(qMakePair(QPointF(ancla.x() - 4, ancla.y()), mdlValores::CStrDouble(v)));
    }
    return e;
}

// ---------------------------------------------------------------- the chart control

GraficaControl::GraficaControl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("msc1"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    chart_ = new QChart;
    chart_->setBackgroundRoundness(0);
    // With animation on, a picture taken by Imagen just after a change could catch the bars
    // halfway.
    chart_->setAnimationOptions(QChart::NoAnimation);
    ejeX_ = new QBarCategoryAxis(chart_);
    // One blank category holds all the bars, because each value is a bar set of its own. The names
    // appear in the legend instead.
    ejeX_->append(QStringLiteral(" "));
    ejeY_ = new QValueAxis(chart_);
    chart_->addAxis(ejeX_, Qt::AlignBottom);
    chart_->addAxis(ejeY_, Qt::AlignLeft);
    chart_->legend()->setAlignment(Qt::AlignRight);
    chart_->legend()->setBackgroundVisible(true);
    auto* sombra = new QGraphicsDropShadowEffect;
    sombra->setOffset(kSombra, kSombra);
    // No blur gives the legend the same hard shadow as the text boxes. The effect stays attached
    // while disabled, so it keeps its colour for Estilo.
    sombra->setBlurRadius(0);
    sombra->setEnabled(false);
    chart_->legend()->setGraphicsEffect(sombra);
    // Needs the chart to exist already, and must itself exist before AplicaEstilo and Refresca
    // below, which both use it.
    barras3D_ = new Barras3D(this);
    barras3D_->hide();

    vista_ = new VistaGraf2(chart_, this);
    vista_->setObjectName(QStringLiteral("vista"));
    vista_->setRenderHint(QPainter::Antialiasing);
    titulo_ = new CajaTextoGrafica(this);
    titulo_->setObjectName(QStringLiteral("Title"));
    pie_ = new CajaTextoGrafica(this);
    pie_->setObjectName(QStringLiteral("Footnote"));

    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->setSpacing(2);
    capa->addWidget(titulo_);
    capa->addWidget(vista_, 1);
    capa->addWidget(pie_);

    // the chart control's look when nothing has been applied yet
    ChartEstilo e;
    e.Titulo.FuenteTam = 12;
    e.Titulo.FuenteEstilo = 1;
    e.Leyenda.BrochaColor = 16777215;
    AplicaEstilo(e);
    // Needed even after AplicaEstilo, which rebuilds the series only when the type or the stacking
    // changes.
    Refresca();
}

QLegend* GraficaControl::leyenda() const { return chart_->legend(); }

void GraficaControl::PonDatos(const QStringList& etiquetas, const QList<double>& valores)
{
    etiquetas_ = etiquetas;
    valores_ = valores;
    while (etiquetas_.size() < valores_.size()) etiquetas_ << QString();
    // New data puts back the default colours, so any set through PonColorSerie must be given
    // again. Short label lists were filled with empty texts above, so Refresca can index labels by
    // value.
    colores_.clear();
    for (int i = 0; i < valores_.size(); ++i) colores_ << Paleta()[i % Paleta().size()];
    Refresca();
}

// Series count from 1. A number out of range gives 0, an empty text or an invalid colour, as
// QList::value returns a default instead of failing.
double GraficaControl::ValorSerie(int serie) const { return valores_.value(serie - 1); }
QString GraficaControl::EtiquetaSerie(int serie) const { return etiquetas_.value(serie - 1); }
QColor GraficaControl::ColorSerie(int serie) const { return colores_.value(serie - 1); }

void GraficaControl::PonEtiquetaSerie(int serie, const QString& texto)
{
    // Unlike the getters, the list is indexed directly below, so a number out of range has to be
    // turned away here.
    if (serie < 1 || serie > NumSeries()) return;
    etiquetas_[serie - 1] = texto;
    Refresca();
}

void GraficaControl::PonColorSerie(int serie, const QColor& color)
{
    if (serie < 1 || serie > NumSeries()) return;
    colores_[serie - 1] = color;
    Refresca();
}

void GraficaControl::PonTipo(short tipo, bool apilado)
{
    tipo_ = tipo;
    apilado_ = apilado;
    Refresca();
}

void GraficaControl::PonAngulos(double giro, double inclinacion)
{
    // Below 90 degrees either way the front of the bars keeps facing the viewer, and a tilt that
    // is never negative keeps their undersides hidden. Escena builds no back or bottom faces, so
    // wider limits would show bars with missing sides.
    giro_ = qBound(-75.0, giro, 75.0);
    inclinacion_ = qBound(0.0, inclinacion, 75.0);
    barras3D_->update();
}

void GraficaControl::PonTituloTexto(const QString& t) { titulo_->PonTexto(t); }
QString GraficaControl::TituloTexto() const { return titulo_->Texto(); }
void GraficaControl::PonPieTexto(const QString& t) { pie_->PonTexto(t); }
QString GraficaControl::PieTexto() const { return pie_->Texto(); }
void GraficaControl::PonLeyendaVisible(bool v) { chart_->legend()->setVisible(v); }
bool GraficaControl::LeyendaVisible() const { return chart_->legend()->isVisible(); }

void GraficaControl::PonEscala(double minimo, double maximo, short divMayor, short divMenor)
{
    ejeY_->setRange(minimo, maximo);
    divMenor_ = divMenor;
    // Qt counts the ticks between two major ones, so 5 minor divisions need 4. The number given is
    // stored unbounded, and Estilo returns it as it came.
    ejeY_->setMinorTickCount(qBound(0, divMenor - 1, 20));
    PonDivisionesMayores(divMayor);
}

void GraficaControl::PonEscalaMaximo(double maximo)
{
    ejeY_->setMax(maximo);
    barras3D_->update();
}

void GraficaControl::PonDivisionesMayores(short div)
{
    divMayor_ = div;
    // without divisions the scale shows its two ends and no grid
    ejeY_->setGridLineVisible(div > 0);
    // The tick count includes both ends: 4 divisions need 5 ticks, and 0 divisions still need the
    // 2 that QValueAxis requires as a minimum. The cap of 101 applies to the axis only; divMayor_
    // keeps the number given.
    ejeY_->setTickCount(qBound(2, int(div) + 1, 101));
    barras3D_->update();
}

double GraficaControl::EscalaMaximo() const { return ejeY_->max(); }
short GraficaControl::DivisionesMayores() const { return divMayor_; }

ChartEstilo GraficaControl::Estilo() const
{
    ChartEstilo e;
    e.ChartType = tipo_;
    e.Stacking = apilado_;
    // The frame and fill codes come from fields because the pen and brush cannot give them back:
    // styles 2 and 4, for instance, both become a solid pen 3 wide.
    e.MarcoEstilo = marcoFondo_;
    e.MarcoColor = Numero(chart_->backgroundPen().color());
    e.RellenoEstilo = rellenoFondo_;
    e.BrochaEstilo = brochaFondo_;
    e.BrochaColor = Numero(chart_->backgroundBrush().color());
    e.SombraEstilo = chart_->isDropShadowEnabled() ? 1 : 0;
    e.SombraColor = Numero(colorSombraFondo_);
    e.Titulo = titulo_->Estilo();
    e.Pie = pie_->Estilo();

    const QLegend* l = chart_->legend();
    CajaChart& c = e.Leyenda;
    c.FuenteNombre = l->font().family();
    c.FuenteTam = float(l->font().pointSizeF());
    c.FuenteEstilo = EstiloDeFuente(l->font());
    c.FuenteColor = Numero(l->labelColor());
    c.MarcoEstilo = marcoLeyenda_;
    c.MarcoColor = Numero(l->pen().color());
    c.RellenoEstilo = rellenoLeyenda_;
    c.BrochaEstilo = brochaLeyenda_;
    c.BrochaColor = Numero(l->brush().color());
    const auto* sombra = qobject_cast<const QGraphicsDropShadowEffect*>(l->graphicsEffect());
    c.SombraEstilo = sombra && sombra->isEnabled() ? 1 : 0;
    c.SombraColor = sombra ? Numero(sombra->color()) : 0;

    e.EscalaMaximo = ejeY_->max();
    e.EscalaMinimo = ejeY_->min();
    e.EscalaDivMayor = divMayor_;
    e.EscalaDivMenor = divMenor_;
    // The range in force is reported as a fixed one.
    e.EscalaAuto = false;
    e.LeyendaVisible = l->isVisible();
    return e;
}

void GraficaControl::AplicaEstilo(const ChartEstilo& e)
{
    marcoFondo_ = int(e.MarcoEstilo);
    rellenoFondo_ = int(e.RellenoEstilo);
    brochaFondo_ = int(e.BrochaEstilo);
    chart_->setBackgroundPen(PlumaMarco(marcoFondo_, ui::ColorQt(e.MarcoColor)));
    chart_->setBackgroundBrush(Brocha(rellenoFondo_, brochaFondo_, ui::ColorQt(e.BrochaColor)));
    chart_->setDropShadowEnabled(e.SombraEstilo != 0);
    // Kept in a field because QChart can only switch its own shadow on or off, without a colour.
    // Estilo then returns the colour unchanged.
    colorSombraFondo_ = ui::ColorQt(e.SombraColor);
    titulo_->AplicaEstilo(e.Titulo);
    pie_->AplicaEstilo(e.Pie);

    QLegend* l = chart_->legend();
    const CajaChart& c = e.Leyenda;
    l->setFont(FuenteQt(c.FuenteNombre, c.FuenteTam, c.FuenteEstilo));
    l->setLabelColor(ui::ColorQt(c.FuenteColor));
    marcoLeyenda_ = int(c.MarcoEstilo);
    rellenoLeyenda_ = int(c.RellenoEstilo);
    brochaLeyenda_ = int(c.BrochaEstilo);
    l->setPen(PlumaMarco(marcoLeyenda_, ui::ColorQt(c.MarcoColor)));
    l->setBrush(Brocha(rellenoLeyenda_, brochaLeyenda_, ui::ColorQt(c.BrochaColor)));
    if (auto* sombra = qobject_cast<QGraphicsDropShadowEffect*>(l->graphicsEffect())) {
        sombra->setColor(ui::ColorQt(c.SombraColor));
        sombra->setEnabled(c.SombraEstilo != 0);
    }
    l->setVisible(e.LeyendaVisible);

    PonEscala(e.EscalaMinimo, e.EscalaMaximo, e.EscalaDivMayor, e.EscalaDivMenor);
    // Frames, fonts, fills and scale act on the live chart. Only a change of type or stacking
    // needs new series, so the rebuild is skipped otherwise.
    if (e.ChartType != tipo_ || e.Stacking != apilado_) PonTipo(e.ChartType, e.Stacking);
    barras3D_->update();
}

void GraficaControl::PonFondo(const QColor& color)
{
    // Both codes must be set along with the brush. Otherwise Estilo would report no fill, and
    // applying that style again would lose the colour.
    rellenoFondo_ = 1;
    brochaFondo_ = 1;
    chart_->setBackgroundBrush(QBrush(color, Qt::SolidPattern));
    barras3D_->update();
}

// Ties one bar set or pie slice to its series number, which the lambda captures by value. The
// connections end with the object when Refresca removes the old series, so every rebuild must link
// the new ones.
void GraficaControl::EnlazaSerie(QObject* objeto, int serie)
{
    if (auto* set = qobject_cast<QBarSet*>(objeto)) {
        connect(set, &QBarSet::clicked, this, [this, serie](int) { emit SerieSeleccionada(serie); });
        connect(set, &QBarSet::doubleClicked, this, [this, serie](int) {
            serieDobleClic_ = true;
            emit SerieSeleccionada(serie);
            emit SerieActivada(serie);
        });
    } else if (auto* porcion = qobject_cast<QPieSlice*>(objeto)) {
        connect(porcion, &QPieSlice::clicked, this, [this, serie] { emit SerieSeleccionada(serie); });
        connect(porcion, &QPieSlice::doubleClicked, this, [this, serie] {
            serieDobleClic_ = true;
            emit SerieSeleccionada(serie);
            emit SerieActivada(serie);
        });
    }
}

void GraficaControl::Refresca()
{
    ui::NumerosEnGrafica(chart_);
    // Qt deletes the removed series with their sets, slices and legend markers, so no pointer to
    // them may be kept across this call.
    chart_->removeAllSeries();
    QAbstractSeries* serie = nullptr;
    if (tipo_ == 14) {
        auto* tarta = new QPieSeries;
        for (int i = 0; i < NumSeries(); ++i) {
            // A negative value counts as 0 in the pie but still gets a slice, so the slices keep
            // the same numbering as the values.
            QPieSlice* p = tarta->append(ui::TextoEnGrafica(etiquetas_[i]), qMax(0.0, valores_[i]));
            p->setBrush(colores_[i]);
            p->setPen(QPen(Qt::white, 1));
            EnlazaSerie(p, i + 1);
        }
        serie = tarta;
    } else {
        // bars of every other type; those in depth are drawn over these (which keep the
        // legend and the value axis's range)
        QAbstractBarSeries* barras = apilado_ ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries)
                                              : static_cast<QAbstractBarSeries*>(new QBarSeries);
        for (int i = 0; i < NumSeries(); ++i) {
            // One set for each value, holding just that value, gives every bar its own colour and
            // legend entry.
            auto* set = new QBarSet(ui::TextoEnGrafica(etiquetas_[i]));
            set->append(valores_[i]);
            set->setColor(colores_[i]);
            EnlazaSerie(set, i + 1);
            barras->append(set);
        }
        serie = barras;
    }
    // The series must be in the chart before its axes are attached, and the legend has markers for
    // it only from this point on.
    chart_->addSeries(serie);
    const bool ejes = tipo_ != 14;
    const bool enProfundidad = tipo_ == 0;
    // bars in depth draw their own value axis on their walls
    ejeX_->setVisible(ejes && !enProfundidad);
    ejeY_->setVisible(ejes && !enProfundidad);
    barras3D_->setVisible(enProfundidad);
    barras3D_->update();
    if (ejes) {
        serie->attachAxis(ejeX_);
        serie->attachAxis(ejeY_);
    }
    // Markers are made anew with each series, so they are connected on every rebuild. A marker's
    // position plus 1 is taken as its series number.
    const QList<QLegendMarker*> marcas = chart_->legend()->markers(serie);
    for (int i = 0; i < marcas.size(); ++i) {
        const int n = i + 1;
        connect(marcas[i], &QLegendMarker::clicked, this, [this, n] { emit SerieSeleccionada(n); });
    }
}

void GraficaControl::DobleClicVista(const QPointF& escena, bool enSerie)
{
    // The value under the pointer has already sent its own signals. Otherwise the click belongs to
    // the legend if that is showing and contains the point, and to the chart in all other cases.
    if (enSerie) return;
    const QLegend* l = chart_->legend();
    if (l->isVisible() && l->geometry().contains(escena)) emit LeyendaActivada();
    else emit GraficaActivada();
}

QImage GraficaControl::Imagen(const QSize& tam) const
{
    // Resizing and rendering are not const in Qt. The size is put back before returning, so the
    // caller sees no change.
    auto* yo = const_cast<GraficaControl*>(this);
    const QSize antes = size();
    const bool visible = isVisible();
    // a chart not on the screen is laid out at the picture's size
    if (!visible) yo->resize(tam);
    // A hidden widget does not lay out its children on a resize, so this forces the boxes and the
    // view into place before rendering.
    if (layout()) layout()->activate();
    QImage img(size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the image is scaled or returned.
        QPainter p(&img);
        yo->render(&p);
    }
    if (!visible) yo->resize(antes);
    // A chart on the screen is rendered at its present size and then stretched, without keeping
    // its proportions: 400 by 400 asked for as 800 by 600 comes out widened.
    return img.size() == tam ? img : img.scaled(tam, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QMimeData* GraficaControl::DatosPortapapeles() const
{
    // The object has no parent, so it belongs to the caller. It offers both a picture and a text
    // with one line for each series, label and value separated by a tab, which pastes into two
    // columns of a spreadsheet.
    auto* datos = new QMimeData;
    datos->setImageData(Imagen(QSize(800, 600)));
    QStringList lineas;
    for (int i = 1; i <= NumSeries(); ++i)
        lineas << EtiquetaSerie(i) + QLatin1Char('\t') + mdlValores::CStrDouble(ValorSerie(i));
    datos->setText(lineas.join(QLatin1Char('\n')));
    return datos;
}
