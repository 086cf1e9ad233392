#pragma once
#include <QString>
#include <QStringList>

class BDatos;
class GraficaControl;

// The look of a pie or bar chart as a plain set of values: what a chart control shows and
// what a saved chart style keeps. Colours are red + 256 x green + 65536 x blue.
namespace mdlGrafChart {

// Font and box of the title, the legend or the footnote.
struct CajaChart {
    QString FuenteNombre = QStringLiteral("Arial");  // VtFont.Name
    float FuenteTam = 10.0f;                          // VtFont.Size, points
    short FuenteEstilo = 0;                           // VtFont.Style flags
    long FuenteColor = 0;                             // VtFont.VtColor
    long MarcoEstilo = 0;                             // Backdrop.Frame.Style (0 none .. 4)
    long MarcoColor = 0;                              // Backdrop.Frame.FrameColor
    long RellenoEstilo = 0;                           // Backdrop.Fill.Style (0 none, 1 brush)
    long BrochaEstilo = 0;                            // Backdrop.Fill.Brush.Style (1 solid)
    long BrochaColor = 16777215;                      // Backdrop.Fill.Brush.FillColor
    long SombraEstilo = 0;                            // Backdrop.Shadow.Style (0 none, 1 drop)
    long SombraColor = 0;                             // Backdrop.Shadow.Brush.FillColor
    QString Texto;                                    // the caption (not part of a style)
};

struct ChartEstilo {
    short ChartType = 14;       // 0 3-D bars, 1 2-D bars, 14 pie
    bool Stacking = false;
    // chart's own backdrop
    long MarcoEstilo = 0;
    long MarcoColor = 0;
    long RellenoEstilo = 1;
    long BrochaEstilo = 1;
    long BrochaColor = 16777215;
    long SombraEstilo = 0;
    long SombraColor = 0;
    CajaChart Titulo, Leyenda, Pie;
    // value axis
    double EscalaMaximo = 100;
    short EscalaDivMayor = 10;
    double EscalaMinimo = 0;    // not part of a style
    short EscalaDivMenor = 1;   // not part of a style
    bool EscalaAuto = false;    // not part of a style
    bool LeyendaVisible = true; // not part of a style
    int Refrescos = 0;          // times the chart was redrawn
};

// Colour from its parts and back.
long ColorRGB(int rojo, int verde, int azul);
int ColorRojo(long c);
int ColorVerde(long c);
int ColorAzul(long c);

// Stores the look of 'msc' as a row of X_CONFCHART. Modo "NUEVA" adds a row; "EDITA" rewrites
// the first row of the code. True when the row was written; on any failure nothing is stored.
bool GuardaEstiloChart(BDatos& BD, const QString& Modo, const QString& Codigo,
                       const ChartEstilo& msc, short TipoChart);
// The same, letting the engine's error pass (nothing stored then): a caller that tells the
// user why the style was not saved. False only for an unknown mode or no row to rewrite.
bool EscribeEstiloChart(BDatos& BD, const QString& Modo, const QString& Codigo,
                        const ChartEstilo& msc, short TipoChart);

// Applies the last row of the code to 'msc' and gives its type (less 100 when stacked) back in
// TipoChart. All or nothing: on any failure (no row, a missing or unreadable value) it returns
// false and neither 'msc' nor TipoChart changes.
bool AplicaEstiloChart(BDatos& BD, const QString& Codigo, ChartEstilo& msc, short& TipoChart);

// Codes of the saved styles, hidden ones ("~...") left out, in the engine's order.
// False when the table cannot be read or has no rows.
bool LeeEstilos(BDatos& BD, QStringList& Codigos);

// Removes every row of the code; failures are passed over.
void EliminaEstiloChart(BDatos& BD, const QString& Codigo);

// Copies the style properties of mscOrigen onto mscDestino; type and stacking come from
// CodTipoChart (chart type, plus 100 when stacked). Nothing else passes.
void CopiaEstiloChart(ChartEstilo& mscDestino, const ChartEstilo& mscOrigen, short CodTipoChart);

// The same operations on a chart control: its look is read into the plain set and written back.
// Applying stays all or nothing: on a failure the chart and TipoChart are left as they were.
bool GuardaEstiloChart(BDatos& BD, const QString& Modo, const QString& Codigo, const GraficaControl& msc,
                       short TipoChart);
bool EscribeEstiloChart(BDatos& BD, const QString& Modo, const QString& Codigo, const GraficaControl& msc,
                        short TipoChart);
bool AplicaEstiloChart(BDatos& BD, const QString& Codigo, GraficaControl& msc, short& TipoChart);
void CopiaEstiloChart(GraficaControl& mscDestino, const GraficaControl& mscOrigen, short CodTipoChart);

}  // namespace mdlGrafChart
