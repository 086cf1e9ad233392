// Placing controls from twips: one conversion for every window, controls created named and
// placed, and captions widened to their text.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "SoporteTest.h"
#include "core/print/mdlGrafic.h"
#include "core/ui/Controles.h"

TEST(Controles, TwipsAPixeles)
{
    struct Caso {
        int twips, px;
    };
    // whole pixels toward zero: a measure just under a pixel boundary does not round up
    const Caso casos[] = {{0, 0}, {14, 0}, {15, 1}, {29, 1}, {135, 9}, {195, 13}, {225, 15}, {11880, 792}, {-15, -1}};
    for (const auto& c : casos) EXPECT_EQ(ui::Px(c.twips), c.px) << c.twips;
    EXPECT_EQ(ui::RectTwips(240, 270, 750, 195), QRect(16, 18, 50, 13));
    EXPECT_EQ(ui::RectTwips(15, 15, -30, 14), QRect(1, 1, 0, 0));   // no negative size
}

TEST(Controles, CreaConNombreYLugar)
{
    AseguraAplicacion();
    QWidget padre;
    auto* e = ui::Crea<QLabel>(&padre, "lblPrueba", 240, 270, 750, 195, "Provincia: ");
    EXPECT_EQ(e->parent(), &padre);
    EXPECT_EQ(e->objectName(), "lblPrueba");
    EXPECT_EQ(e->text(), "Provincia: ");
    EXPECT_EQ(e->geometry(), QRect(16, 18, 50, 13));
    auto* t = ui::Crea<QLineEdit>(&padre, "txtPrueba", 7785, 7155, 1005, 360);
    EXPECT_EQ(t->geometry(), QRect(519, 477, 67, 24));
    EXPECT_EQ(padre.findChild<QLineEdit*>("txtPrueba"), t);
}

TEST(Controles, AjustaAnchoSoloEnsancha)
{
    AseguraAplicacion();
    QWidget padre;
    auto* e = ui::Crea<QLabel>(&padre, "lblZona", 15, 120, 135, 195, "Zona Vulnerable 12");
    ui::AjustaAncho(e);
    EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(e->text()));
    EXPECT_EQ(e->pos(), QPoint(1, 8));
    const int ancho = e->width();
    e->setText("Zo");
    ui::AjustaAncho(e);
    EXPECT_EQ(e->width(), ancho);
    // a caption aligned right grows to its left, so its right edge stays in line
    auto* d = ui::Crea<QLabel>(&padre, "lblDerecha", 1500, 0, 300, 195, "Nº de boletín de análisis");
    d->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int derecha = d->geometry().right();
    ui::AjustaAncho(d);
    EXPECT_GE(d->width(), d->fontMetrics().horizontalAdvance(d->text()));
    EXPECT_EQ(d->geometry().right(), derecha);
}

TEST(Controles, ColoresDeLaPaleta)
{
    EXPECT_EQ(ui::ColorQt(mdlGrafic::ColorPaleta(0)), QColor(0, 0, 0));
    EXPECT_EQ(ui::ColorQt(mdlGrafic::ColorPaleta(1)), QColor(0, 0, 128));
    EXPECT_EQ(ui::ColorQt(mdlGrafic::ColorPaleta(12)), QColor(255, 0, 0));
    EXPECT_EQ(ui::ColorQt(mdlGrafic::ColorPaleta(16)), QColor(0, 0, 0));
    EXPECT_EQ(ui::ColorQt(0xFF00), QColor(0, 255, 0));
}
