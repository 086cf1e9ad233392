// The main window's least size does not depend on what the user did before: walking parcels
// and tabs, or a sheet not shown being laid out at some other size (a picture taken of another
// part of the window lays out the hidden sheets too), leaves the samplings sheet, with its chart,
// asking for the same room, and the window still fits the smallest screen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTest>

#include "Disposicion.h"
#include "PruebaVentanaPrincipal.h"
#include "core/mdlCampania.h"
#include "mainwindow/shell/frmMain.h"
#include "mainwindow/sheets/GraficoMuestreo.h"
#include "startup/mdlPerfilCultivo.h"

namespace {

class MinimoEstable : public PruebaVentanaPrincipal, public ::testing::WithParamInterface<const char*> {
protected:
    // The least size the window needs, as a maximised window is measured against the screen.
    static QSize Minimo(frmMain* f)
    {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        return f->minimumSizeHint().expandedTo(f->minimumSize());
    }
    // Clicks the tab at 'indice' (from 0) of the window's sheets.
    static void Pestania(frmMain* f, int indice)
    {
        QTabBar* b = f->tbsDatos->barra;
        QTest::mouseClick(b, Qt::LeftButton, {}, b->tabRect(indice).center());
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    static int PestaniaMuestreos(frmMain* f)
    {
        for (int i = 0; i < f->tbsDatos->barra->count(); ++i)
            if (f->tbsDatos->barra->tabText(i).contains("Muestreos")) return i;
        return -1;
    }
    static QString Texto(QSize s) { return QStringLiteral("%1×%2").arg(s.width()).arg(s.height()); }
};

TEST_P(MinimoEstable, ElMismoHagaLoQueHagaElUsuarioAntes)
{
    frmMain* f = AbreEnMundoNuevo(GetParam());
    ASSERT_NE(f, nullptr);
    QList<QStringList> parcelas;
    Recordset rs = f->BDDatos.AbreStatic(
        "SELECT DISTINCT CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO FROM D_PARCELAS WHERE ANIO > 1111");
    for (; !rs.Eof(); rs.MoveNext())
        parcelas << QStringList{rs[0].toString(), rs[1].toString(), rs[2].toString(), rs[3].toString()};
    rs.Close();
    ASSERT_FALSE(parcelas.isEmpty());
    auto irA = [&](const QStringList& p) {
        f->SeleccionaParcela(0, NombreProvincia(p[0]), NombreTermino(p[0], p[1]), mdlCampania::NombreCampania(p[3]),
                             p[2], QString(), QString());
        for (int i = 0; i < f->cmbParcelas->count(); ++i)
            if (f->cmbParcelas->itemText(i).contains(p[2])) Elige(f->cmbParcelas, i);
        return f->CodParcela == p[2];
    };
    const int muestreos = PestaniaMuestreos(f);
    ASSERT_GE(muestreos, 0);

    // the samplings sheet of the first parcel whose sheet shows a chart, as the window opens on it
    QStringList conGrafico;
    for (const QStringList& p : parcelas) {
        if (!irA(p)) continue;
        Pestania(f, muestreos);
        if (f->MSChart1[1]->isVisible() || f->MSChart1[2]->isVisible()) {
            conGrafico = p;
            break;
        }
    }
    ASSERT_FALSE(conGrafico.isEmpty()) << "no parcel with a chart";
    // (a window opened afresh on it)
    f = AbreEnMundoNuevo(GetParam());
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(irA(conGrafico));
    Pestania(f, muestreos);
    const QSize inicial = Minimo(f);
    EXPECT_LE(inicial.grownBy(kMarcoVentana).height(), kPantallaMinima.height()) << Texto(inicial).toStdString();
    EXPECT_LE(inicial.grownBy(kMarcoVentana).width(), kPantallaMinima.width()) << Texto(inicial).toStdString();
    const int porPestania = f->tbsDatos->barra->count();
    QList<QSize> alAbrir;
    for (int t = 0; t < porPestania; ++t) {
        Pestania(f, t);
        alAbrir << Minimo(f);
    }

    // (a) every parcel, each of its tabs, then back to that parcel
    for (const QStringList& p : parcelas) {
        if (!irA(p)) continue;
        for (int t = 0; t < f->tbsDatos->barra->count(); ++t) Pestania(f, t);
        Pestania(f, muestreos);
    }
    ASSERT_TRUE(irA(conGrafico));
    Pestania(f, muestreos);
    EXPECT_EQ(Texto(Minimo(f)), Texto(inicial)) << "after walking the parcels";
    for (int t = 0; t < porPestania; ++t) {
        Pestania(f, t);
        EXPECT_EQ(Texto(Minimo(f)), Texto(alAbrir[t])) << "tab " << t << " after walking the parcels";
    }

    // (b) another tab shown, the samplings sheet and what it scrolls laid out at odd sizes and a
    // picture taken of other parts of the window; then the samplings sheet again
    Pestania(f, muestreos == 0 ? 1 : 0);
    QWidget* hoja = f->fraDatos[3];
    QWidget* contenido = hoja->findChild<QWidget*>("contenidoMuestreos");
    ASSERT_NE(contenido, nullptr);
    for (const QSize& raro : {QSize(220, 900), QSize(1400, 344), QSize(300, 120)}) {
        hoja->resize(raro);
        contenido->resize(raro + QSize(40, 60));
        (void)f->fraParcela->grab();
        (void)f->fraDatos[4]->grab();
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    Pestania(f, muestreos);
    EXPECT_EQ(Texto(Minimo(f)), Texto(inicial)) << "after the hidden sheet was laid out at other sizes";

    // (c) the chart enlarged over the sheet with "+" and back: it takes the room, and gives it back
    GraficoMuestreo* g = f->Grafico(f->MSChart1[2]->isHidden() ? 1 : 2);
    const QSize enLaHoja = g->size();
    QTest::mouseClick(f->cmdChartSize, Qt::LeftButton);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_GT(g->width(), enLaHoja.width());
    EXPECT_GT(g->height(), enLaHoja.height());
    QTest::mouseClick(f->cmdChartSize, Qt::LeftButton);
    const QSize despues = Minimo(f);
    EXPECT_EQ(Texto(despues), Texto(inicial)) << "after the chart was enlarged and put back";
    EXPECT_EQ(NoCabeEnPantalla(f).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Cultivos, MinimoEstable, ::testing::Values("Algodon", "Patata", "Horticolas", "Olivo"),
                         [](const auto& i) { return std::string(i.param); });

}  // namespace
