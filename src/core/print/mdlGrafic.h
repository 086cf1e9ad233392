#pragma once
#include <QString>
#include <array>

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

// The normal chart font: "MS Sans Serif" 8, regular.
void FuenteNormal(Fuente& f);
// The small chart font: "Small Fonts" 7, regular.
void FuentePequena(Fuente& f);
}
