// The curve chart window as the user sees it at 1366×768 under a window manager: the plot reaches
// the month names under it, the curve legend stands below them, and nothing covers the header
// box, whatever the user did before (the toolbar hidden, the scale titles edited, the preview
// mode and back).
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <algorithm>

#include "GestorVentanas.h"
#include "PruebaVentanaPrincipal.h"
#include "charts/curves/mdlGraficEjes.h"
#include "charts/window/frmGraficas.h"
#include "core/print/Superficie.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

namespace {

class GeometriaGrafica : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        if (!BajoGestorDeVentanas()) GTEST_SKIP() << "sólo con un gestor de ventanas (tests/gestor_ventanas/con_gestor.sh)";
    }
};

// Lets the window settle after a user's step: its posted events and a redraw at a new size.
void Asienta()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
}

// The colour most pixels of a row of a picture have, between two columns.
QRgb ColorMayoritario(const QImage& img, int y, int desde, int hasta)
{
    QHash<QRgb, int> cuenta;
    for (int x = std::max(0, desde); x < std::min(img.width(), hasta); ++x) ++cuenta[img.pixel(x, y)];
    QRgb mejor = 0;
    int n = -1;
    for (auto it = cuenta.cbegin(); it != cuenta.cend(); ++it)
        if (it.value() > n) {
            n = it.value();
            mejor = it.key();
        }
    return mejor;
}

QRect EnVentanaGraficaGeometria(const frmGraficas& g, const QWidget* w) { return QRect(w->mapTo(&g, QPoint(0, 0)), w->size()); }

// What is wrong with the chart's geometry as the window shows it now (empty when nothing):
// - the chart box is painted down to its bottom edge in the background of its plot (no band
//   left from a drawing at another size), but for its edge of a pixel or two;
// - the month names stand right under that edge, within the gap the window leaves;
// - the curve legend strip, when shown, starts below the month names with a gap;
// - the header box is painted over its whole width in one background, and no other control of
//   the window lies over it.
QStringList Revisa(frmGraficas& g)
{
    QStringList mal;
    const QRect graf = EnVentanaGraficaGeometria(g, g.pctGraf);
    const QImage caja = g.pctGraf->grab().toImage();
    const int w = caja.width(), h = caja.height();
    const QRgb fondo = ColorMayoritario(caja, h / 2, 0, w);
    for (int y : {h - 4, h - 3})
        if (ColorMayoritario(caja, y, 0, w) != fondo)
            mal << QString("la caja de la gráfica no está pintada en la fila %1 de %2 (banda sin dibujar)").arg(y).arg(h);

    // the texts written on the window's background under the chart box (kept in millimetres)
    g.pctFondo->setScaleMode(Superficie::vbPixels);
    const double px = g.pctFondo->UnidadesPorMM();
    QRectF meses;
    for (const Superficie::Trazo& t : g.pctFondo->Trazos()) {
        const QRectF r = QRectF(QPointF(t.x1 * px, t.y1 * px), QPointF(t.x2 * px, t.y2 * px)).normalized();
        if (t.tipo == Superficie::Trazo::Texto && r.top() >= graf.bottom() - 1) meses |= r;
    }
    if (meses.isEmpty()) {
        mal << "no se ven los nombres de los meses";
    } else {
        const double hueco = meses.top() - (graf.bottom() + 1);
        if (hueco < 0 || hueco > mdlGrafic::kHuecoRotulosMeses + 2)
            mal << QString("los meses empiezan %1 px bajo la caja de la gráfica").arg(hueco);
        if (g.pctLeyenda->isVisible()) {
            const int leyenda = EnVentanaGraficaGeometria(g, g.pctLeyenda).top();
            if (leyenda < meses.bottom() + 2)
                mal << QString("la leyenda (y = %1) toca los meses (hasta y = %2)").arg(leyenda).arg(meses.bottom());
        }
    }

    if (g.pctTitulo->isVisible() && !g.fraParcela->isVisible()) {
        const QRect titulo = EnVentanaGraficaGeometria(g, g.pctTitulo);
        for (QWidget* otro : g.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (otro != g.pctTitulo && otro != g.pctFondo && otro->isVisible() &&
                EnVentanaGraficaGeometria(g, otro).intersects(titulo))
                mal << otro->objectName() + " tapa la cabecera";
        // the top rows hold no title: one background from one end to the other
        const QImage cab = g.pctTitulo->grab().toImage();
        for (int y = 3; y < cab.height() / 3; ++y)
            if (ColorMayoritario(cab, y, 3, cab.width() / 2) != ColorMayoritario(cab, y, cab.width() / 2, cab.width() - 3)) {
                mal << QString("la cabecera no está pintada igual a ambos lados (fila %1)").arg(y);
                break;
            }
    }
    return mal;
}

// "Ver" opened with its key and "Barra Herramientas" chosen with its letter.
void BarraHerramientas(frmGraficas& g)
{
    QTest::keyClick(&g, Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.mnuVer->isVisible(); }));
    QTest::keyClick(g.mnuVer, Qt::Key_H);
    Asienta();
}

// A curve drawn, the toolbar hidden from "Ver", two scale titles typed in "Rotulado Escalas"
// (Ctrl+E) and accepted; then the preview mode (Ctrl+V), the representing mode again (Ctrl+R)
// and the toolbar shown again: after each step the plot reaches the month names, the legend
// stands below them and nothing covers the header box.
TEST_F(GeometriaGrafica, LaGraficaLlegaASusRotulosYNadaLosTapa)
{
    frmMain* f = AbreEnMundoNuevo("Olivo");
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    guion.AceptaMensajes();
    bool abierta = false;
    guion.Ventana("frmGraficas", [&](QDialog& d) {
        abierta = true;
        auto& g = static_cast<frmGraficas&>(d);
        MuestraAlGestor(&g);
        g.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&g));
        Asienta();
        EXPECT_EQ(Revisa(g).join("\n").toStdString(), "") << "al abrir";
        [&] {
            ASSERT_GT(g.cmbMuestreos->count(), 0);
            Elige(g.cmbMuestreos, 0);
            QTest::mouseClick(g.cmdRepresentar, Qt::LeftButton);
            Asienta();
            ASSERT_EQ(g.NumCurvas, 1);
            EXPECT_EQ(Revisa(g).join("\n").toStdString(), "") << "con una curva";

            BarraHerramientas(g);
            ASSERT_TRUE(g.tlbOpc->isHidden());
            QTest::keyClick(&g, Qt::Key_E, Qt::ControlModifier);
            Asienta();
            ASSERT_TRUE(g.fraRotulos->isVisible());
            QTest::keyClicks(g.txtRotulo[1], "INDIVIDUOS");
            QTest::keyClicks(g.txtRotulo[3], "CAPTURAS");
            QTest::mouseClick(g.cmdAceptar, Qt::LeftButton);
            Asienta();
            ASSERT_FALSE(g.fraRotulos->isVisible());
            EXPECT_EQ(Revisa(g).join("\n").toStdString(), "") << "tras los rótulos";

            QTest::keyClick(&g, Qt::Key_V, Qt::ControlModifier);
            Asienta();
            ASSERT_FALSE(g.fraParcela->isVisible());
            EXPECT_EQ(Revisa(g).join("\n").toStdString(), "") << "vista previa";

            QTest::keyClick(&g, Qt::Key_R, Qt::ControlModifier);
            Asienta();
            ASSERT_TRUE(g.fraParcela->isVisible());
            EXPECT_EQ(Revisa(g).join("\n").toStdString(), "") << "de vuelta a representar";

            BarraHerramientas(g);
            ASSERT_FALSE(g.tlbOpc->isHidden());
            EXPECT_EQ(Revisa(g).join("\n").toStdString(), "") << "con la barra de nuevo";
        }();
        g.hide();
        return 0;
    });
    f->mnuGraficas->trigger();
    EXPECT_TRUE(abierta);
    EXPECT_EQ(guion.Errores(), QStringList());
}

}  // namespace
