// Placeholders of the chart drawing members until the drawing files are present.
#include "charts/window/frmGraficas.h"

void frmGraficas::CreaMenus() {}
int frmGraficas::PintaCurva(int n, const Curva&, bool)
{
    PuntosCurva[n].clear();
    return 1;
}
void frmGraficas::PintaCabecera() {}
void frmGraficas::FijaGeometria(int) {}
void frmGraficas::BorraGrafica()
{
    NumCurvas = 0;
    NumSeriesOpc = 0;
    NumIconos = 0;
    NomFichero.clear();
}
void frmGraficas::Redibuja() {}
void frmGraficas::RefrescaCuadroLeyenda() {}
void frmGraficas::PonModo(bool, bool) {}
void frmGraficas::mnuLeyenda_Click() {}
void frmGraficas::CambiaAltoCabecera(int) {}
int frmGraficas::NuevaSerieOpc() { return 0; }
