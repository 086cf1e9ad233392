#pragma once
#include <QString>
#include <array>

class Superficie;
class QWidget;
class QFont;

// A font of the curve charts.
struct Fuente {
    QString Nombre_F;       // face name
    int Tamanio_F = 8;      // size in points
    bool Negrita_F = false;
    bool Italica_F = false;
};

// One header line of a curve chart.
struct Cabecera {
    Fuente Fuent;
    QString Tex;
    long ColorTex = 0;      // colour 0xBBGGRR
    int JustifTex = 2;      // 1 left, 2 centred, 3 right
};

// One curve of a curve chart: where its values come from and how it is drawn.
struct Curva {
    int TipoDat_C = 0;          // 3 samplings (D_MUESTREOS), 4 daily climate data (DATOS), 5 a sampling
                                // datum's warning value drawn as a threshold line
    QString Leyend_C;           // legend shown in the legend row and box
    QString LeyDef_C;           // default legend, composed when the curve is made
    QString CodProv_C;          // samplings: province code; climate: empty
    QString CodTerm_C;          // samplings: municipality code; climate: station code
    int Anio_C = 0;             // campaign year; climate: station year (1111 the means)
    QString CodParc_C;          // samplings: parcel code; climate: empty
    QString CodMuestr_C;        // samplings: sampling type; climate: DATOS column name
    int NoDato_C = 0;           // samplings: datum number n (column DATOn); climate: 0
    int TipoGraf_C = 0;         // 0 line, 1 bar, 7 presence marks, 11/13 ratio circles, 15 stacked bar
    long Color_C = 0;           // colour 0xBBGGRR
    int Grosor_C = 0;           // line width 1 to 5
    int Trazo_C = 0;            // dash style 0 to 4; kind 15: first datum of the stacked group
    int Relleno_C = 0;          // fill style of bars 0 to 7
    int Posic_C = 0;            // bars: -1 left, 0 centre, 1 right; kind 15: last datum of the group
    float Max_C = 0;            // value at the top of the plot
    float Min_C = 0;            // value at the bottom of the plot
    float Umbral_C = 0;         // threshold of an accumulated curve
    int DiaIniAcum_C = 0;       // campaign day accumulation starts on; 0 or less: plain curve
    QString FechaIniAcum_C;     // that day as "dd/mm/yyyy"; empty for a plain curve
};

// Shared values of the curve charts, read from the crop's settings when the chart window
// opens (mdlFunciones::LeePrefsGrafica) and read by the chart window.
namespace mdlGrafic {
// Legend of a sampling curve shows: 0 campaign, 1 municipality, 2 parcel, 3 sampling type.
inline std::array<bool, 4> gPrefsLeyenda{true, true, true, true};
// Display options: 0 date labels on climate bars, 1 print the footer text, 2 scale range in
// the legend, 3 header border, 4 three-dimensional header border, 5 (the chart window's),
// 6 three-dimensional chart border, 7 three-dimensional legend border.
inline std::array<bool, 8> gOpcionesGraf{};
// Chart fonts 1 to 4 (index 0 unused): 1 small texts, 2 and 3 axes and legend, 4 footer.
inline std::array<Fuente, 5> gFuentesGraf{};
inline QString gTextoPieGraf;            // footer text
inline long gColorPieGraf = 0;           // footer colour 0xBBGGRR
inline bool gLinVert = true;             // vertical month grid lines
inline bool gLinHori = true;             // horizontal grid lines
// Chart background: colour index and picture file, set at each main-window load.
inline int gColorFondoGraf = 7;
inline QString gImagenFondoGraf;

// ---- Drawing geometry and day scale of the surface being drawn ----
// (The day axis and the value scales are drawn by charts/curves/mdlGraficEjes.h; chart and
// header files are read and written by charts/curves/mdlFicherosGrafica.h.)
// Output modes: 1 the screen chart, 2 paper.
inline std::array<int, 2> gMargenGraf{};   // X, Y: left and top of the plot area
inline std::array<int, 2> gTamGraf{};      // W, H: width and height of the plot area
inline int gFactorGrosor = 0;              // multiplier of line widths of 2 and more
inline int gAltoCabecera = 0;              // height of the header on paper
inline float gPixelsDia = 0;               // surface units per day of the time axis
inline int gDiasVisibles = 0;              // days of the months shown
inline int gDiaIniVisible = 0;             // day index of the first day shown

// The drawing geometry and the day scale in force, taken as one value. A drawing on another
// surface (the chart on paper) keeps the one in force while it draws with its own
// (ConservaGeometria) and puts it back however it ends: whatever is drawn next on the screen
// (icons, curves, texts) lands where it would without that drawing. gAltoCabecera is no part
// of it: the print preview gives it to the paper drawing.
struct GeometriaDibujo {
    std::array<int, 2> margen{};
    std::array<int, 2> tam{};
    int factorGrosor = 0;
    float pixelsDia = 0;
    int diasVisibles = 0;
    int diaIniVisible = 0;
    bool operator==(const GeometriaDibujo&) const = default;
};
GeometriaDibujo GeometriaEnVigor();
void PonGeometria(const GeometriaDibujo& g);

class ConservaGeometria {
public:
    ConservaGeometria() : antes_(GeometriaEnVigor()) {}
    ~ConservaGeometria() { PonGeometria(antes_); }
    ConservaGeometria(const ConservaGeometria&) = delete;
    ConservaGeometria& operator=(const ConservaGeometria&) = delete;

private:
    GeometriaDibujo antes_;
};
// Value scales drawn per output mode (index 1 screen, 2 paper; slots 1 to 4, 0 unused):
// the key of each scale (its maximum and minimum, ClaveEscala) and their number.
inline std::array<std::array<QString, 5>, 3> gEscalasDibujadas{};
inline std::array<int, 3> gNumEscalas{};
inline std::array<long, 5> gColoresEscala{};   // colour of each screen scale slot
// Scale titles per slot: 1 upper left, 2 upper right, 3 lower left, 4 lower right.
inline std::array<QString, 5> gTitulosEscala{};

// A copy of a curve as a chart file gives it: every field but the bar position Posic_C,
// which the file keeps apart and which the target keeps.
void CargaCurva(const Curva& origen, Curva& destino);
// Palette index (0-15) standing out on the background palette index: white on black,
// black otherwise for the colour 15; light variants for 1-7.
int ColorClaro(int color, int fondo);
// RGB value (0xBBGGRR) of a 16-colour palette index; 0 (black) outside 0-15.
long ColorPaleta(int indice);
// Red, green and blue components of a 0xBBGGRR colour.
int ColorRojo(long color);
int ColorVerde(long color);
int ColorAzul(long color);

// Font of a drawing surface, a widget or a font object from a chart font: face name,
// size, italic and bold set one by one (an empty face name or a size below 1 is skipped).
void AplicaFuente(Superficie& objeto, const Fuente& fuente);
void AplicaFuente(QWidget* objeto, const Fuente& fuente);
void AplicaFuente(QFont& objeto, const Fuente& fuente);
void PonFuente(Superficie& objeto, const QString& nombre, int tamanio, bool italica, bool negrita);
void PonFuente(QWidget* objeto, const QString& nombre, int tamanio, bool italica, bool negrita);
// The chart font of a surface or font object (size as a whole number).
void LeeFuente(Fuente& fuente, const Superficie& objeto);
void LeeFuente(Fuente& fuente, const QFont& objeto);
void CopiaFuente(Fuente& destino, const Fuente& origen);

// The normal chart font: "MS Sans Serif" 8, regular.
void FuenteNormal(Fuente& f);
// The small chart font: "Small Fonts" 7, regular.
void FuentePequena(Fuente& f);
}
