// The curve chart window's redraw cycle: geometry, clearing, full redraw, the header box and
// the floating legend box.
#include "charts/window/frmGraficas.h"

#include "charts/curves/mdlGraficDibujo.h"
#include "charts/curves/mdlGraficEjes.h"
#include "core/print/Superficie.h"
#include "core/ui/LecturaEntera.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <cmath>

using namespace mdlGrafic;

namespace {
QColor ColorRGB(long c) { return QColor(ColorRojo(c), ColorVerde(c), ColorAzul(c)); }

// Paints a surface with the chart background: the background picture when it can be
// painted, else the background colour.
void PintaFondo(Superficie& s)
{
    if (!gImagenFondoGraf.isEmpty() && PintaImagenFondo(s, gImagenFondoGraf)) return;
    s.setFillStyle(0);
    s.Line(0, 0, s.ScaleWidth(), s.ScaleHeight(), ColorRGB(ColorPaleta(gColorFondoGraf)), Superficie::CajaRellena);
}

// The sunken three-dimensional edge of a box: dark top and left, light bottom and right.
void Borde3D(Superficie& s)
{
    const double W = s.ScaleWidth() - 1, H = s.ScaleHeight() - 1;
    s.setDrawWidth(1);
    s.setDrawStyle(0);
    s.Line(0, 0, W, 0, QColor(Qt::darkGray));
    s.Line(0, 0, 0, H, QColor(Qt::darkGray));
    s.Line(0, H, W, H, QColor(Qt::white));
    s.Line(W, 0, W, H, QColor(Qt::white));
}
}

QList<QPair<float, float>> frmGraficas::EscalasDeCurvas(int modo) const
{
    QList<QPair<float, float>> escalas;
    for (int i = 1; i <= NumCurvas; ++i) {
        const Curva& c = Curvas[size_t(i)];
        // on paper every curve writes its scale
        if (modo == 2 || EscalaEnPantalla(c)) escalas << QPair<float, float>(c.Min_C, c.Max_C);
    }
    return escalas;
}

std::array<int, 2> frmGraficas::FranjasNecesarias(Superficie& sup, int modo, double ancho)
{
    const QList<QPair<float, float>> escalas = EscalasDeCurvas(modo);
    std::array<int, 2> franjas{};
    for (LadoEscalas lado : {EscalasIzquierda, EscalasDerecha})
        franjas[lado] = std::min(int(std::ceil(AnchoFranjaEscalas(sup, modo, escalas, lado))), int(ancho / 4));
    return franjas;
}

void frmGraficas::FijaGeometria(int modo)
{
    if (modo == 1) {
        pctGraf->setScaleMode(Superficie::vbPixels);
        gMargenGraf = {0, 0};
        gTamGraf = {RedondeoPar(pctGraf->ScaleWidth()), RedondeoPar(pctGraf->ScaleHeight())};
        // the value scales stand in strips of their own left and right of the plot
        FranjaEscalas = FranjasNecesarias(*pctGraf, 1, gTamGraf[0]);
        gMargenGraf[0] = FranjaEscalas[EscalasIzquierda];
        gTamGraf[0] -= FranjaEscalas[EscalasIzquierda] + FranjaEscalas[EscalasDerecha];
        gFactorGrosor = 1;
    } else if (modo == 2) {
        gMargenGraf = {MargenXImp, MargenYImp};
        gTamGraf = {AnchoGImp, AltoGImp};
        gFactorGrosor = 3;
    }
}

void frmGraficas::IniciaEscalas(int superficie) { ReiniciaEscalas(superficie); }

void frmGraficas::LimpiaGrafica()
{
    FijaGeometria(1);
    tamGrafDibujada_ = pctGraf->size();
    // The window's own background carries the month names and the footer under the chart.
    if (!pctFondo) {
        pctFondo = new VistaPrevia(this);
        pctFondo->setObjectName("pctFondo");
        pctFondo->setScaleMode(Superficie::vbPixels);
        pctFondo->lower();
    }
    pctFondo->setGeometry(rect());
    pctFondo->show();
    pctFondo->lower();
    pctFondo->Cls();
    pctGraf->setScaleMode(Superficie::vbPixels);
    pctGraf->Cls();
    if (!gImagenFondoGraf.isEmpty()) QApplication::processEvents();
    PintaFondo(*pctGraf);
    if (gOpcionesGraf[6]) Borde3D(*pctGraf);
    PintaFondo(*pctFondo);
    pctFondo->BorraTrazos();

    if (!EnResize) {
        for (int i = 1; i < int(imgOpc.size()); ++i) delete imgOpc[i];
        if (!imgOpc.empty()) imgOpc.resize(1);
    }
    // the icons kept for a redraw at another size show again only as their series place them
    for (size_t i = 1; i < imgOpc.size(); ++i)
        if (imgOpc[i]) imgOpc[i]->hide();
    NumIconos = 0;

    for (size_t i = 1; i < pctLeyCurv.size(); ++i) delete pctLeyCurv[i];
    if (!pctLeyCurv.empty()) pctLeyCurv.resize(1);
    if (pct1) pct1->move(pct1->x(), 0);
    IniciaEscalas(1);
    const QPoint sitio = pctGraf->mapTo(this, QPoint(0, 0));
    DibujaEjes(MesIni, MesFin, gColorFondoGraf, *pctGraf, 1, true, pctFondo, sitio.x(), sitio.y());
}

int frmGraficas::PintaCurva(int n, const Curva& c, bool soloConFilas)
{
    QList<PuntoCurva> puntos;
    const int filas = DibujaCurva(*BDg, c, *pctGraf, 1, soloConFilas, &puntos);
    auto& destino = PuntosCurva[size_t(n)];
    destino.clear();
    destino.reserve(size_t(puntos.size()));
    for (const PuntoCurva& p : puntos) destino.emplace_back(p.dia, p.valor);
    return filas;
}

void frmGraficas::PintaCabecera()
{
    tamTituloPintado_ = pctTitulo->size();
    pctTitulo->setScaleMode(Superficie::vbPixels);
    pctTitulo->Cls();
    // the header spans its whole box, over the plot and the strips of the scales
    DibujaCabecera(*pctTitulo, 1, Cabeceras[1], Cabeceras[2], Cabeceras[3]);
}

void frmGraficas::BorraGrafica()
{
    LimpiaGrafica();
    for (int i = 1; i <= NumCurvas; ++i) {
        Curvas[size_t(i)] = Curva{};
        PuntosCurva[size_t(i)].clear();
    }
    for (auto& d : danioCurva_) d.reset();
    for (auto& d : danioSerie_) d.reset();
    NumCurvas = 0;
    if (vsc1) {
        vsc1->setValue(0);
        vsc1->setMaximum(0);
    }
    if (pct1) pct1->move(pct1->x(), 0);
    if (mnuLeyenda && mnuLeyenda->isChecked()) mnuLeyenda_Click();
    pctLeyenda2->hide();
    for (int k = 1; k <= 4; ++k) {
        if (lblEscala[size_t(k)]) {
            lblEscala[size_t(k)]->clear();
            lblEscala[size_t(k)]->hide();
        }
        gTitulosEscala[size_t(k)].clear();
    }
    for (int i = 1; i <= NumSeriesOpc; ++i) SeriesOpc[size_t(i)] = SeriesOpc[0];
    NumSeriesOpc = 0;
    // a cleared chart has no icons: their pictures go with them, whatever the redraw kept
    for (size_t i = 1; i < imgOpc.size(); ++i)
        if (imgOpc[i]) {
            imgOpc[i]->hide();
            imgOpc[i]->deleteLater();   // a click on one of them may be what cleared the chart
        }
    if (!imgOpc.empty()) imgOpc.resize(1);
    LimpiaIconos(1, kMaxIconos);
    NomFichero.clear();
}

void frmGraficas::DibujaCuadroLeyenda(Superficie& destino, int modo)
{
    if (NumCurvas <= 0) return;
    if (modo == 1) destino.setScaleMode(Superficie::vbPixels);
    AplicaFuente(destino, gFuentesGraf[1]);
    int a = 0, e = 0, h = 0;
    const auto mide = [&] {
        a = RedondeoPar(destino.TextHeight(QStringLiteral("X")));
        double W = 0;
        for (int i = 1; i <= NumCurvas; ++i) W = std::max(W, destino.TextWidth(TextoLeyenda(Curvas[size_t(i)])));
        e = RedondeoPar(destino.TextWidth(QStringLiteral("x")) + W + 3 * a + a / 2.0);
        h = RedondeoPar(a * NumCurvas + a / 2.0);
    };
    mide();
    if (modo != 1) {
        // On paper the box stands whole inside the plot's frame, its outline a third of a line
        // clear of the frame's: legends wider than the plot are written in a smaller letter
        // (never below a readable size) rather than run out of the frame, where the mask and
        // the frame's own rule would cut them.
        const auto cabe = [&] { return e + 2 * RedondeoPar(a / 3.0) <= gTamGraf[0]; };
        constexpr double kPuntosMinimos = 5;
        for (int intento = 0; intento < 8 && !cabe() && destino.FontSize() > kPuntosMinimos; ++intento) {
            const double libre = gTamGraf[0] - 2 * RedondeoPar(a / 3.0);
            destino.setFontSize(std::max(kPuntosMinimos, destino.FontSize() * std::min(0.95, libre / std::max(1, e))));
            mide();
        }
    }

    int xFila = 0, arriba = 0, dx = 0, dy = 0, colorTexto = 0;
    if (modo == 1) {
        pctLeyenda2->resize(e + 2, h);
        pctLeyenda2->Cls();
        AplicaFuente(destino, gFuentesGraf[1]);
        xFila = RedondeoPar(a / 2.0);
        colorTexto = ColorClaro(15, gColorFondoGraf);
        PintaFondo(destino);
        if (gOpcionesGraf[7]) Borde3D(destino);
        pctLeyenda2->show();
        pctLeyenda2->raise();
    } else {
        const double mx = gMargenGraf[0], my = gMargenGraf[1];
        // the legend box stands where it stands on the screen's plot, measured from its left edge
        const int izquierda = FranjaEscalas[EscalasIzquierda];
        const int anchoPantalla = pctGraf->width() - izquierda - FranjaEscalas[EscalasDerecha];
        dx = RedondeoPar(double(gTamGraf[0]) * std::max(0, pctLeyenda2->x() - izquierda) / std::max(1, anchoPantalla));
        dy = RedondeoPar(double(gTamGraf[1]) * pctLeyenda2->y() / std::max(1, pctGraf->height()));
        // the box measured in the paper's font may be wider than its place on the screen leaves:
        // it moves in so as to stand whole inside the plot, its outline (a third of a line left
        // of and above the rows) a third of a line clear of the frame, where the mask around the
        // plot spares it and the frame's rule does not cover it
        const int margen = RedondeoPar(a / 3.0);
        dx = std::max(2 * margen, std::min(dx, gTamGraf[0] - e));
        dy = std::max(2 * margen, std::min(dy, gTamGraf[1] - h));
        destino.setDrawStyle(0);
        destino.setDrawWidth(2);
        destino.setFillStyle(0);
        destino.Line(mx + dx - margen, my + dy - margen, mx + dx - margen + e, my + dy - margen + h,
                     QColor(Qt::black), Superficie::Caja);
        destino.setFillStyle(1);
        xFila = int(mx);
        arriba = int(my);
    }
    for (int i = 1; i <= NumCurvas; ++i)
        DibujaLeyendaCurva(destino, Curvas[size_t(i)], i - 1, xFila, arriba, dx, dy, 2 * a, colorTexto);
    if (modo == 1) QApplication::processEvents();
}

void frmGraficas::RefrescaCuadroLeyenda()
{
    if (!pctLeyenda2->isHidden()) DibujaCuadroLeyenda(*pctLeyenda2, 1);
}

void frmGraficas::cmdMaxLeyenda_Click()
{
    if (NumCurvas <= 0) return;
    if (!pctLeyenda2->isHidden())
        pctLeyenda2->hide();
    else
        DibujaCuadroLeyenda(*pctLeyenda2, 1);
}

bool frmGraficas::Redibuja()
{
    LimpiaGrafica();
    const std::optional<ErrorBD> danio = ui::DanioDe([&] {
        for (int i = 1; i <= NumCurvas; ++i) {
            PintaCurva(i, Curvas[size_t(i)], false);
            CargaFilaLeyenda(i);
            DibujaFilaLeyenda(i, Curvas[size_t(i)]);
        }
    });
    if (danio) {
        // the curves that read whole are not shown as if they were the chart
        BorraGrafica();
        danioGrafica_ = *danio;
        ++avisosDanio_;
        ui::AvisaDanio(*danio, QString::fromUtf8("No se muestra la gráfica: estaría incompleta."));
        return false;
    }
    for (int i = 1; i <= NumSeriesOpc; ++i) DibujaSerieOpc(SeriesOpc[size_t(i)], i);
    RefrescaCuadroLeyenda();
    if (pct1 && vsc1) {
        const int alto = pctLeyCurv.size() > 1 && pctLeyCurv[1] ? pctLeyCurv[1]->height()
                         : (!pctLeyCurv.empty() && pctLeyCurv[0] ? pctLeyCurv[0]->height() : 0);
        if (NumCurvas >= 1 && NumCurvas <= 3) {
            vsc1->setValue(0);
            pct1->move(pct1->x(), 0);
        } else {
            pct1->move(pct1->x(), -vsc1->value() * alto);
        }
    }
    ColocaRotulosEscala();
    return true;
}

bool frmGraficas::GraficaIncompleta(const QString& consecuencia)
{
    std::optional<ErrorBD> danio = danioGrafica_;
    for (int i = 1; !danio && i <= NumCurvas; ++i) danio = danioCurva_[size_t(i)];
    for (int i = 1; !danio && i <= NumSeriesOpc; ++i) danio = danioSerie_[size_t(i)];
    if (!danio) return false;
    ui::AvisaDanio(*danio, consecuencia);
    return true;
}
