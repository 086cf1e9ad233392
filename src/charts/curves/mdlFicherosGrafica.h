#pragma once
#include "core/print/mdlGrafic.h"

#include <QString>
#include <array>

// Chart files (.GRV: a curve chart's definition) and chart header files (.CAU: the three
// header lines and the header height). Both are sequential text files of the Western code
// page, CR LF line ends, items separated by commas, texts between double quotes, numbers
// with a period as decimal separator and yes/no as #TRUE# / #FALSE#. A double quote in a
// text cannot be kept by the format: it is written as a single quote.
namespace mdlFicherosGrafica {

// One operation series of a chart: one operation type of one parcel-campaign.
struct SerieOpc {
    QString Leyenda;     // label, unique among the series
    QString CodProv;
    QString CodTerm;
    int Campania = 0;
    QString CodParc;
    QString TipoOpc;     // operation type code
    int PosIcono = 0;    // vertical position of the series' new icons
};

inline constexpr int kMaxCurvas = 125;
inline constexpr int kMaxSeriesOpc = 20;
inline constexpr int kMaxCabeceras = 3;

// What a chart file keeps of a chart (arrays from index 1; index 0 unused).
struct DefinicionGrafica {
    int NumCurvas = 0;
    std::array<Curva, kMaxCurvas + 1> Curvas{};
    std::array<QString, 5> Titulos{};          // scale titles: upper left, upper right, lower left, lower right
    int NumSeriesOpc = 0;
    std::array<SerieOpc, kMaxSeriesOpc + 1> SeriesOpc{};
    int MesIni = 1, MesFin = 12;
    std::array<Cabecera, kMaxCabeceras + 1> Cabeceras{};   // 1 top, 2 bottom, 3 centre
    double LeyendaIzq = 0, LeyendaArriba = 0;  // place of the floating legend box (pixels)
    int AltoCabecera = 50;                     // height of the header box (pixels)
};

// Version of a chart file from its first item: the number in its characters 4 and 5
// ("ver07" -> 7); 0 when they do not begin with a digit.
int VersionGrafica(const QString& etiqueta);

// Outcome of writing or reading a chart file: done; the file could not be opened (nothing
// changed); failed after it was opened ('error' says why).
enum class Resultado { Hecho, NoAbierto, Fallido };

// Writes the chart as a version 7 chart file, replacing the file. A failure after opening
// leaves a partly written file.
Resultado GuardaGrafica(const QString& ruta, const DefinicionGrafica& g, QString& error);
// The same, and a failure after the file was opened is shown in a message box
// (exclamation). True when the file was written whole.
bool GuardaGraficaConAviso(const QString& ruta, const DefinicionGrafica& g);

// Reads a chart file of any version into 'g', which should come in as the cleared chart:
// the header lines, the legend box place and the header height are kept from it when the
// file is too old to hold them (the height becomes 50 before version 4). NoAbierto: the
// file could not be opened and 'g' is untouched. Fallido: an item did not convert, the
// file ended early or it lists more curves, series or header lines than a chart holds;
// 'g' keeps what was read completely (counts included) and 'error' says why.
Resultado LeeGrafica(const QString& ruta, DefinicionGrafica& g, QString& error);
// The same, and a failure after the file was opened is shown in a message box
// (exclamation), as is the reason a file that is there is not taken as a chart file's text.
// True when the chart was read whole.
bool LeeGraficaConAviso(const QString& ruta, DefinicionGrafica& g);

// Writes a header file ("ver2", 3, three lines of each header line, the height). A name
// holding "*" writes nothing. False when nothing or not everything was written.
bool GuardaCabecera(const QString& ruta, const std::array<Cabecera, 4>& lineas, double alto);
// Reads a header file into lines 1 to its count and, when its tag is exactly "ver2", the
// height (rounded to a whole number). Each value is stored as soon as it is read, so a
// failure leaves what was read; it is silent (false). A count above 3 fails at line 4 and
// leaves the height unchanged.
bool LeeCabecera(const QString& ruta, std::array<Cabecera, 4>& lineas, int& alto);
// The same, as the header window opens a file: a file that is there but is refused as a whole
// (not text, a line or a text beyond the format) is shown in a message box and changes nothing.
bool LeeCabeceraConAviso(const QString& ruta, std::array<Cabecera, 4>& lineas, int& alto);
}
