#pragma once
#include <QChartView>
#include <QString>
#include <QVariant>
#include <vector>

#include "charts/chartstyles/mdlGrafChart.h"

// One small chart of the samplings sheet. It keeps a grid of values as a chart control does
// (rows are the categories, columns the series, each with its label; a cell may hold no value)
// and draws it, by its style, as bars, stacked bars, lines or a pie. Rows and columns count
// from 1.
class GraficoMuestreo : public QChartView {
    Q_OBJECT
public:
    explicit GraficoMuestreo(QWidget* parent = nullptr);

    // Chart type (1 bars, 0 bars drawn flat, 3 lines, 14 pie), stacking, value-axis maximum
    // (with EscalaAuto the largest value drawn) and legend.
    mdlGrafChart::ChartEstilo Estilo;
    // The two settings of the pie: slices show their labels, and the labels stand outside
    // the pie joined to their slice.
    bool EtiquetasPorcion = false;
    bool EtiquetasFuera = false;

    // Empties the grid to the given size: no labels, no values.
    void Dimensiona(int filas, int columnas);
    int Filas() const { return int(etiquetasFila_.size()); }
    int Columnas() const { return int(etiquetasColumna_.size()); }
    void PonEtiquetaFila(int fila, const QString& texto);
    QString EtiquetaFila(int fila) const;
    void PonEtiquetaColumna(int columna, const QString& texto);
    QString EtiquetaColumna(int columna) const;
    void PonValor(int fila, int columna, double valor);
    void BorraValor(int fila, int columna);
    // Null when the cell holds no value (or is outside the grid).
    QVariant Valor(int fila, int columna) const;
    // Rows holding a value in a column.
    int PuntosConValor(int columna = 1) const;

    // Draws the grid again with the current style.
    void Refresca();

    // The room the chart asks for in its sheet and the least it takes: always the same, so that
    // the sheet, and the main window with it, ask for the same size whatever size the chart was
    // given before (a chart view would ask for its last one). The sheet's layout gives it more
    // when there is room.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user clicked a bar, a point or a slice: its column and row.
    void PuntoSeleccionado(int serie, int punto);
    // The user double-clicked the chart.
    void DobleClic();

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    // The chart view raises its least size to the drawing's at each resize; the chart keeps its own.
    void resizeEvent(QResizeEvent* e) override;

private:
    // Labels the bottom axis with the rows' labels that fit whole in the chart's room.
    void PonEtiquetasEje();
    // Places the legend at the chart's right as wide as its labels ask (the chart would give it
    // at most 40% of a chart this small, and cut each label to "Calibre < 35 m..."), the plot
    // keeping the rest.
    void ColocaLeyenda();
    // the axes stay with the chart; each drawing sets their range and labels
    class QCategoryAxis* ejeX_ = nullptr;
    class QValueAxis* ejeY_ = nullptr;
    std::vector<QString> etiquetasFila_, etiquetasColumna_;
    std::vector<std::vector<QVariant>> valores_;   // [fila - 1][columna - 1]
};
