#pragma once
#include <QChartView>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "charts/chartstyles/mdlGrafChart.h"

class QChart;
class QValueAxis;
class QBarCategoryAxis;
class QLegend;
class QMimeData;
class Barras3D;

// The title or the footnote of a chart: a text with its font and colour in a box that may
// have a frame (none, single, double, thick inner, thick outer), an opaque interior and a
// drop shadow. A click selects it (a dashed outline) and a double click activates it.
class CajaTextoGrafica : public QWidget {
    Q_OBJECT
public:
    explicit CajaTextoGrafica(QWidget* parent = nullptr);

    void PonTexto(const QString& texto);
    QString Texto() const { return texto_; }
    // The look, with the codes the stored styles use.
    mdlGrafChart::CajaChart Estilo() const;
    void AplicaEstilo(const mdlGrafChart::CajaChart& c);
    void Selecciona(bool s);
    bool Seleccionada() const { return seleccionada_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override;

signals:
    void Activada();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    QString texto_;
    QColor colorTexto_;
    int marco_ = 0;
    QColor colorMarco_;
    int relleno_ = 0, brocha_ = 0;
    QColor colorInterior_;
    int sombra_ = 0;
    QColor colorSombra_;
    bool seleccionada_ = false;
};

// A pie or bar chart of one row of values, each value a series of its own with its colour
// and legend entry, with a title above and a footnote below. Its look maps onto the chart's
// objects (backdrop, legend, value axis) and onto the two text boxes, and can be read back
// into the stored style set and applied from it. Series count from 1.
class GraficaControl : public QWidget {
    Q_OBJECT
public:
    explicit GraficaControl(QWidget* parent = nullptr);

    QChart* chart() const { return chart_; }
    QChartView* vista() const { return vista_; }
    QLegend* leyenda() const;
    QValueAxis* ejeValores() const { return ejeY_; }
    CajaTextoGrafica* titulo() const { return titulo_; }
    CajaTextoGrafica* pie() const { return pie_; }

    // The data: one label and one value per series; colours start from the default palette.
    void PonDatos(const QStringList& etiquetas, const QList<double>& valores);
    int NumSeries() const { return int(valores_.size()); }
    double ValorSerie(int serie) const;
    QString EtiquetaSerie(int serie) const;
    void PonEtiquetaSerie(int serie, const QString& texto);
    QColor ColorSerie(int serie) const;
    void PonColorSerie(int serie, const QColor& color);

    // Chart type: 14 pie, 1 bars, 0 bars in depth; stacking for the bars.
    void PonTipo(short tipo, bool apilado);
    short ChartType() const { return tipo_; }
    bool Stacking() const { return apilado_; }

    // Bars in depth are seen turned 'giro' degrees about the vertical (positive shows their right
    // side, -75 to 75) and from 'inclinacion' degrees above (0 to 75, showing their tops). A drag
    // with the left button and <Control> held on the plot turns them.
    void PonAngulos(double giro, double inclinacion);
    double Giro() const { return giro_; }
    double Inclinacion() const { return inclinacion_; }

    void PonTituloTexto(const QString& t);
    QString TituloTexto() const;
    void PonPieTexto(const QString& t);
    QString PieTexto() const;
    void PonLeyendaVisible(bool v);
    bool LeyendaVisible() const;

    // Value axis.
    void PonEscala(double minimo, double maximo, short divMayor, short divMenor);
    void PonEscalaMaximo(double maximo);
    void PonDivisionesMayores(short div);
    double EscalaMaximo() const;
    short DivisionesMayores() const;

    // The whole look read from the chart and written onto it.
    mdlGrafChart::ChartEstilo Estilo() const;
    void AplicaEstilo(const mdlGrafChart::ChartEstilo& e);
    // Background of the chart: solid fill in a colour.
    void PonFondo(const QColor& color);

    // Draws the series again from the data, type and colours.
    void Refresca();
    // Picture of the chart (title and footnote included) at a size in pixels.
    QImage Imagen(const QSize& tam) const;
    // Picture and data (labels and values separated by tabs) for the clipboard.
    QMimeData* DatosPortapapeles() const;

signals:
    void SerieSeleccionada(int serie);
    void SerieActivada(int serie);
    void GraficaActivada();
    void LeyendaActivada();

private:
    friend class VistaGraf2;
    friend class Barras3D;
    void EnlazaSerie(QObject* objeto, int serie);
    void DobleClicVista(const QPointF& escena, bool enSerie);

    QChart* chart_ = nullptr;
    QChartView* vista_ = nullptr;
    QValueAxis* ejeY_ = nullptr;
    QBarCategoryAxis* ejeX_ = nullptr;
    CajaTextoGrafica* titulo_ = nullptr;
    CajaTextoGrafica* pie_ = nullptr;
    QStringList etiquetas_;
    QList<double> valores_;
    QList<QColor> colores_;
    short tipo_ = 14;
    bool apilado_ = false;
    bool serieDobleClic_ = false;
    // codes of the chart's backdrop and legend box that the chart objects keep only as drawing
    int marcoFondo_ = 0, rellenoFondo_ = 1, brochaFondo_ = 1;
    QColor colorSombraFondo_ = Qt::black;
    int marcoLeyenda_ = 0, rellenoLeyenda_ = 0, brochaLeyenda_ = 0;
    short divMayor_ = 10, divMenor_ = 1;
    Barras3D* barras3D_ = nullptr;
    double giro_ = 25, inclinacion_ = 20;
};
