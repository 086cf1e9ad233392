#pragma once

struct Cabecera;

// Chart printing margins, chart preferences and chart header defaults.
namespace mdlFunciones {
// Margins of the chart printouts in the current printer's units: margin = width / 8,
// usable width = width - 2 * margin, centre = usable width / 2 (rounded half to even).
// 1 done; 0, after "No se ha podido conectar con una Impresora", when there is no printer.
int MargenesImpresora(int& margenX, int& margenY, int& centro, int& anchoUtil);
// Reads the chart preferences of the crop's settings section into the mdlGrafic values.
void LeePrefsGrafica();
// Puts a chart header line back to its defaults: normal font, no text, black, centred.
void IniciaCabecera(Cabecera& cabecera);
}
