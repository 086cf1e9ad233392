// The small charts of the samplings sheet: a grid of values drawn with Qt Charts.
#include "mainwindow/sheets/GraficoMuestreo.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QLegend>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "core/ui/Controles.h"
#include "core/ui/TextoPlano.h"

namespace {
// The least size keeps the axes and a few bars readable; the size asked for fits the sheet under
// the longest list of sampling types on the smallest screen.
constexpr QSize kMinimo(220, 130);
constexpr QSize kPedido(260, 180);
}  // namespace

GraficoMuestreo::GraficoMuestreo(QWidget* parent) : QChartView(parent)
{
    setMinimumSize(kMinimo);
    setRenderHint(QPainter::Antialiasing);
    chart()->setMargins(QMargins(2, 2, 2, 2));
    chart()->setBackgroundRoundness(0);
    chart()->legend()->setAlignment(Qt::AlignRight);
    Estilo.ChartType = 1;
    Estilo.LeyendaVisible = false;
    ejeX_ = new QCategoryAxis;
    ejeX_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    ejeX_->setGridLineVisible(false);
    ejeY_ = new QValueAxis;
    chart()->addAxis(ejeX_, Qt::AlignBottom);
    chart()->addAxis(ejeY_, Qt::AlignLeft);
    Dimensiona(1, 1);
    // the labels that fit depend on the room the chart has
    connect(chart(), &QChart::plotAreaChanged, this, [this] { PonEtiquetasEje(); });
    // the legend is placed by the chart's own code, as wide as its labels
    chart()->legend()->detachFromChart();
    connect(chart(), &QGraphicsWidget::geometryChanged, this, [this] { ColocaLeyenda(); });
}

QSize GraficoMuestreo::sizeHint() const { return kPedido; }

QSize GraficoMuestreo::minimumSizeHint() const { return kMinimo; }

void GraficoMuestreo::resizeEvent(QResizeEvent* e)
{
    QChartView::resizeEvent(e);
    setMinimumSize(kMinimo);
}

void GraficoMuestreo::ColocaLeyenda()
{
    QLegend* leyenda = chart()->legend();
    constexpr int kMargen = 2;
    if (!leyenda->isVisible() || leyenda->markers().isEmpty()) {
        chart()->setMargins(QMargins(kMargen, kMargen, kMargen, kMargen));
        return;
    }
    const QRectF todo = chart()->rect();
    // each label's text, its marker and the room the legend keeps around them; the plot keeps at
    // least a third of the width
    const QFontMetricsF fm(leyenda->font());
    qreal texto = 0;
    for (int c = 1; c <= Columnas(); ++c) texto = std::max(texto, fm.horizontalAdvance(EtiquetaColumna(c).trimmed()));
    const qreal ancho = std::min(texto + fm.height() + 32, todo.width() * 2 / 3);
    const qreal alto = todo.height() - 2 * kMargen;
    leyenda->setGeometry(QRectF(todo.right() - ancho - kMargen, todo.top() + kMargen, ancho, alto));
    chart()->setMargins(QMargins(kMargen, kMargen, int(std::ceil(ancho)) + 2 * kMargen, kMargen));
    leyenda->update();
}

void GraficoMuestreo::PonEtiquetasEje()
{
    // each labelled row at its place; a label standing too close to the one before it is left
    // out, so that every label shown is whole (the axis would shorten it to "...")
    const double porFila = chart()->plotArea().width() / std::max(Filas(), 1);
    const QFontMetricsF fm(ejeX_->labelsFont());
    const double hueco = fm.horizontalAdvance(QStringLiteral("00"));
    QStringList etiquetas;
    QList<int> filas;
    double anterior = 0;
    for (int f = 1; f <= Filas(); ++f) {
        const QString e = ui::TextoEnGrafica(EtiquetaFila(f));   // the axis draws it as rich text
        if (e.isEmpty() || etiquetas.contains(e)) continue;
        const double ancho = fm.horizontalAdvance(EtiquetaFila(f));
        if (!filas.isEmpty() && porFila > 0 && (f - filas.last()) * porFila < std::max(ancho, anterior) + hueco)
            continue;
        etiquetas << e;
        filas << f;
        anterior = ancho;
    }
    if (etiquetas == ejeX_->categoriesLabels()) return;
    for (const QString& e : ejeX_->categoriesLabels()) ejeX_->remove(e);
    for (int i = 0; i < etiquetas.size(); ++i) ejeX_->append(etiquetas[i], filas[i] - 1);
}

void GraficoMuestreo::Dimensiona(int filas, int columnas)
{
    filas = std::max(filas, 1);
    columnas = std::max(columnas, 1);
    etiquetasFila_.assign(size_t(filas), QString());
    etiquetasColumna_.assign(size_t(columnas), QString());
    valores_.assign(size_t(filas), std::vector<QVariant>(size_t(columnas)));
}

void GraficoMuestreo::PonEtiquetaFila(int fila, const QString& texto)
{
    if (fila >= 1 && fila <= Filas()) etiquetasFila_[size_t(fila - 1)] = texto;
}

QString GraficoMuestreo::EtiquetaFila(int fila) const
{
    return fila >= 1 && fila <= Filas() ? etiquetasFila_[size_t(fila - 1)] : QString();
}

void GraficoMuestreo::PonEtiquetaColumna(int columna, const QString& texto)
{
    if (columna >= 1 && columna <= Columnas()) etiquetasColumna_[size_t(columna - 1)] = texto;
}

QString GraficoMuestreo::EtiquetaColumna(int columna) const
{
    return columna >= 1 && columna <= Columnas() ? etiquetasColumna_[size_t(columna - 1)] : QString();
}

void GraficoMuestreo::PonValor(int fila, int columna, double valor)
{
    if (fila >= 1 && fila <= Filas() && columna >= 1 && columna <= Columnas())
        valores_[size_t(fila - 1)][size_t(columna - 1)] = valor;
}

void GraficoMuestreo::BorraValor(int fila, int columna)
{
    if (fila >= 1 && fila <= Filas() && columna >= 1 && columna <= Columnas())
        valores_[size_t(fila - 1)][size_t(columna - 1)] = QVariant();
}

QVariant GraficoMuestreo::Valor(int fila, int columna) const
{
    if (fila < 1 || fila > Filas() || columna < 1 || columna > Columnas()) return {};
    return valores_[size_t(fila - 1)][size_t(columna - 1)];
}

int GraficoMuestreo::PuntosConValor(int columna) const
{
    int n = 0;
    for (int f = 1; f <= Filas(); ++f)
        if (!Valor(f, columna).isNull()) ++n;
    return n;
}

void GraficoMuestreo::mouseDoubleClickEvent(QMouseEvent* e)
{
    QChartView::mouseDoubleClickEvent(e);
    emit DobleClic();
}

void GraficoMuestreo::Refresca()
{
    QChart* c = chart();
    ui::NumerosEnGrafica(c);
    c->removeAllSeries();
    c->legend()->setVisible(Estilo.LeyendaVisible);
    ++Estilo.Refrescos;
    const int filas = Filas(), columnas = Columnas();

    if (Estilo.ChartType == 14) {
        // a pie of the first row: one slice per column holding a value
        auto* pie = new QPieSeries;
        for (int col = 1; col <= columnas; ++col) {
            const QVariant v = Valor(1, col);
            if (v.isNull()) continue;
            QPieSlice* s = pie->append(ui::TextoEnGrafica(EtiquetaColumna(col)), v.toDouble());
            s->setLabelVisible(EtiquetasPorcion);
            if (EtiquetasFuera) s->setLabelPosition(QPieSlice::LabelOutside);
            s->setProperty("columna", col);
        }
        connect(pie, &QPieSeries::clicked, this,
                [this](QPieSlice* s) { emit PuntoSeleccionado(s->property("columna").toInt(), 1); });
        c->addSeries(pie);
        ejeX_->setVisible(false);
        ejeY_->setVisible(false);
        ColocaLeyenda();
        return;
    }

    // the categories along the bottom: each labelled row at its place
    QCategoryAxis* ejeX = ejeX_;
    QValueAxis* ejeY = ejeY_;
    ejeX->setRange(-0.5, filas - 0.5);
    ejeX->setVisible(true);
    PonEtiquetasEje();
    ejeY->setVisible(true);
    double maximo = Estilo.EscalaMaximo;
    if (Estilo.EscalaAuto) {
        maximo = 0;
        for (int f = 1; f <= filas; ++f) {
            double suma = 0;
            for (int col = 1; col <= columnas; ++col) {
                const double v = Valor(f, col).toDouble();
                if (Estilo.Stacking) suma += std::max(v, 0.0);
                else maximo = std::max(maximo, v);
            }
            maximo = std::max(maximo, suma);
        }
        if (maximo <= 0) maximo = 1;
    }
    ejeY->setRange(std::min(0.0, Estilo.EscalaMinimo), maximo > 0 ? maximo : 1);

    if (Estilo.ChartType == 3) {
        // one line per column through its rows holding a value
        for (int col = 1; col <= columnas; ++col) {
            auto* linea = new QLineSeries;
            linea->setName(ui::TextoEnGrafica(EtiquetaColumna(col)));
            linea->setPointsVisible(true);
            for (int f = 1; f <= filas; ++f) {
                const QVariant v = Valor(f, col);
                if (!v.isNull()) linea->append(f - 1, v.toDouble());
            }
            connect(linea, &QLineSeries::clicked, this, [this, col](const QPointF& p) {
                emit PuntoSeleccionado(col, int(std::lround(p.x())) + 1);
            });
            c->addSeries(linea);
            linea->attachAxis(ejeX);
            linea->attachAxis(ejeY);
        }
        ColocaLeyenda();
        return;
    }

    // bars: one set per column, one bar per row; a row without a value stands at nothing
    QAbstractBarSeries* barras = Estilo.Stacking ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries)
                                                 : static_cast<QAbstractBarSeries*>(new QBarSeries);
    for (int col = 1; col <= columnas; ++col) {
        auto* set = new QBarSet(ui::TextoEnGrafica(EtiquetaColumna(col)));
        for (int f = 1; f <= filas; ++f) *set << Valor(f, col).toDouble();
        barras->append(set);
    }
    connect(barras, &QAbstractBarSeries::clicked, this, [this, barras](int indice, QBarSet* set) {
        emit PuntoSeleccionado(int(barras->barSets().indexOf(set)) + 1, indice + 1);
    });
    c->addSeries(barras);
    barras->attachAxis(ejeX);
    barras->attachAxis(ejeY);
    ColocaLeyenda();
}
