// Placeholders of the chart drawing members until the drawing files are present.
#include "charts/curves/mdlGraficDibujo.h"
#include "charts/curves/mdlGraficEjes.h"
#include "charts/window/frmGraficas.h"
#include "core/print/Superficie.h"

// Clears the chart surface, resets the scales, draws the axes for MesIni to MesFin and then the
// curves, keeping each curve's drawn points in PuntosCurva; the members with empty bodies do
// nothing when called.
void frmGraficas::CreaMenus() {}
int frmGraficas::PintaCurva(int n, const Curva& c, bool soloConFilas)
{
    QList<mdlGrafic::PuntoCurva> puntos;
    const int filas = mdlGrafic::DibujaCurva(*BDg, c, *pctGraf, 1, soloConFilas, &puntos);
    // Emptied first, so a repaint through Redibuja replaces the curve's points instead of
    // appending them a second time.
    PuntosCurva[n].clear();
    for (const auto& p : puntos) PuntosCurva[n].emplace_back(p.dia, p.valor);
    return filas;
}
void frmGraficas::PintaCabecera() {}
void frmGraficas::FijaGeometria(int)
{
    mdlGrafic::gMargenGraf = {0, 0};
    mdlGrafic::gTamGraf = {int(pctGraf->ScaleWidth()), int(pctGraf->ScaleHeight())};
    mdlGrafic::gFactorGrosor = 1;
}
void frmGraficas::BorraGrafica()
{
    // With the count at zero, a later Redibuja draws only the axes, although Curvas and
    // PuntosCurva are not emptied here.
    NumCurvas = 0;
    NumSeriesOpc = 0;
    NumIconos = 0;
    NomFichero.clear();
    pctGraf->Cls();
    mdlGrafic::ReiniciaEscalas(1);
    mdlGrafic::DibujaEjes(MesIni, MesFin, mdlGrafic::gColorFondoGraf, *pctGraf, 1, true);
}
void frmGraficas::Redibuja()
{
    pctGraf->Cls();
    mdlGrafic::ReiniciaEscalas(1);
    mdlGrafic::DibujaEjes(MesIni, MesFin, mdlGrafic::gColorFondoGraf, *pctGraf, 1, true);
    // Curves count from 1, so NumCurvas = 2 paints Curvas[1] and Curvas[2].
    for (int n = 1; n <= NumCurvas; ++n) PintaCurva(n, Curvas[n], false);
}
void frmGraficas::RefrescaCuadroLeyenda() {}
void frmGraficas::PonModo(bool, bool) {}
void frmGraficas::mnuLeyenda_Click() {}
void frmGraficas::CambiaAltoCabecera(int) {}
int frmGraficas::NuevaSerieOpc() { return 0; }
