// The curve chart drawn once more on paper, in printer twips with the paper geometry.
#include "charts/window/frmGraficas.h"

#include "charts/curves/mdlGraficDibujo.h"
#include "charts/curves/mdlGraficEjes.h"
#include "core/print/Superficie.h"

#include <algorithm>

using namespace mdlGrafic;

namespace {
// What the paper drawing changes besides the geometry, put back when it ends, however it
// ends: the paper's record of drawn scales emptied, the printer's font and fill style.
class FinDelPapel {
public:
    FinDelPapel(frmGraficas& g, Superficie& prn) : g_(g), prn_(prn), relleno_(prn.FillStyle())
    {
        LeeFuente(fuente_, prn);
    }
    ~FinDelPapel()
    {
        g_.IniciaEscalas(2);
        AplicaFuente(prn_, fuente_);
        prn_.setFillStyle(relleno_);
    }
    FinDelPapel(const FinDelPapel&) = delete;
    FinDelPapel& operator=(const FinDelPapel&) = delete;

private:
    frmGraficas& g_;
    Superficie& prn_;
    Fuente fuente_;
    int relleno_;
};
}

void frmGraficas::ImprimeGrafica(Superficie& prn)
{
    // the screen's geometry and day scale come back as they were, the drawing done or failed
    const ConservaGeometria geometria;
    const FinDelPapel fin(*this, prn);
    prn.setScaleMode(Superficie::vbTwips);
    prn.setFillStyle(0);

    // the document's name (the PDF file proposed, the printer's queue): the chart's first header
    // line, else what the chart shows, its curves as their legends name them (a chart opened from
    // its file holds curves of parcels the selectors may not show); its first drawing is no text
    QString titulo;
    for (size_t i = 1; i <= 3 && titulo.trimmed().isEmpty(); ++i) titulo = Cabeceras[i].Tex;
    if (titulo.trimmed().isEmpty()) {
        QStringList leyendas;
        for (int i = 1; i <= NumCurvas; ++i) {
            const Curva& c = Curvas[size_t(i)];
            const QString leyenda = c.Leyend_C.simplified();
            // a warning line goes with its sampling curve
            if (c.TipoDat_C != kCurvaAviso && !leyenda.isEmpty() && !leyendas.contains(leyenda)) leyendas << leyenda;
        }
        titulo = leyendas.isEmpty() ? QStringLiteral("Gráfica") : QStringLiteral("Gráfica ") + leyendas.join(", ");
    }
    prn.setTitulo(titulo);

    FijaGeometria(2);
    const double b = double(AltoGImp) / std::max(1, pctGraf->height());
    gMargenGraf[1] += gAltoCabecera;
    gTamGraf[1] -= gAltoCabecera;
    // the value scales stand in strips of their own left and right of the plot
    const std::array<int, 2> franjas = FranjasNecesarias(prn, 2, gTamGraf[0]);
    gMargenGraf[0] += franjas[EscalasIzquierda];
    gTamGraf[0] -= franjas[EscalasIzquierda] + franjas[EscalasDerecha];

    DibujaEjes(MesIni, MesFin, gColorFondoGraf, prn, 2, true);
    for (int i = 1; i <= NumCurvas; ++i) DibujaCurva(*BDg, Curvas[size_t(i)], prn, 2, false);
    prn.setFillColor(ColorPaleta(15));
    AplicaFuente(prn, gFuentesGraf[3]);
    ImprimeIconosOpc(prn);
    AplicaFuente(prn, gFuentesGraf[1]);
    prn.setFillColor(ColorPaleta(15));
    DibujaCuadroLeyenda(prn, 2);

    // White bands around the plot rectangle hide whatever runs outside it, in the strips of
    // the scales too.
    const double mx = gMargenGraf[0], my = gMargenGraf[1], W = gTamGraf[0], H = gTamGraf[1];
    const double SW = prn.ScaleWidth(), SH = prn.ScaleHeight();
    const double derechaHoja = AnchoGImp + 2.0 * MargenXImp;
    prn.setDrawWidth(1);
    prn.setDrawStyle(0);
    prn.setFillStyle(0);
    prn.setFillColor(ColorPaleta(15));
    const QColor blanco(Qt::white);
    prn.Line(0, 0, SW + mx, my, blanco, Superficie::CajaRellena);
    prn.Line(0, my, mx - 2 * b, my + H + b, blanco, Superficie::CajaRellena);
    prn.Line(mx + W + 2 * b, my, derechaHoja, my + H + b, blanco, Superficie::CajaRellena);
    prn.Line(0, my + H + b, SW + mx, SH + my, blanco, Superficie::CajaRellena);

    DibujaEjes(MesIni, MesFin, gColorFondoGraf, prn, 2, false);
    // The value scales lie in the masked strips: written now, once for each range (curves of
    // the same range share one).
    for (int i = 1; i <= NumCurvas; ++i) {
        const Curva& c = Curvas[size_t(i)];
        DibujaEscala(c.Min_C, c.Max_C, c.Color_C, prn, 2);
    }

    prn.setDrawWidth(4);
    prn.setDrawStyle(0);
    prn.setFillStyle(1);
    prn.Line(mx, my, mx + W, my + H + b, QColor(Qt::black), Superficie::Caja);
    prn.setFillStyle(0);

    FijaGeometria(2);
    DibujaCabecera(prn, 2, Cabeceras[1], Cabeceras[2], Cabeceras[3]);
    prn.EndDoc();
}
