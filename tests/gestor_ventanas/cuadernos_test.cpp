// The notebooks window under a window manager, maximised on a screen of 1366×768 as the user
// meets it from the main window's "Cuadernos": its print options and previews close with the
// window's close box and leave the window whole (tool bar, header sheet, tabs, lists and menus),
// and its tabs of parcels and land-register enclosures keep it filling the screen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>
#include <functional>

#include "GestorVentanas.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/print/Impresoras.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "notebook/frmCuadernExp.h"
#include "notebook/print/fraOpImpCuaderno.h"

namespace {

// A click on the tool bar's button of that key.
void ClicEnBoton(frmCuadernExp& v, const char* clave)
{
    QAction* a = v.BotonToolbar(QString::fromLatin1(clave));
    ASSERT_NE(a, nullptr) << clave;
    QWidget* boton = v.tlbCuaderno->widgetForAction(a);
    ASSERT_NE(boton, nullptr) << clave;
    ClicIzquierdo(boton);
}

// A click on a tab of a tab strip, in the middle of its caption.
void ClicEnPestania(QTabBar* barra, int i) { QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center()); }

// What the window lacks to be whole as it was before a panel opened: each missing part named.
QStringList FaltaDeLaVentana(frmCuadernExp& v)
{
    QStringList r;
    const std::pair<QWidget*, const char*> partes[] = {
        {v.tlbCuaderno, "la barra de herramientas"}, {v.lvwLista, "la lista de cuadernos"},
        {v.fraFicha, "la ficha del cuaderno"},       {v.TabParcYRecin, "las pestañas"},
        {v.lvwParcelas, "la lista de parcelas"},
    };
    for (const auto& [w, nombre] : partes)
        if (!w->isVisible() || w->width() < 20 || w->height() < 10) r << QString::fromUtf8(nombre);
    for (QMenu* m : {v.mnuArchivo, v.mnuEdicion, v.mnuPrefs})
        if (!m->menuAction()->isEnabled()) r << "el menú " + m->title().remove('&') + " desactivado";
    if (v.panelImp->isVisible()) r << QStringLiteral("el panel de impresión sigue a la vista");
    return r;
}

class CuadernosBajoGestor : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        if (!BajoGestorDeVentanas()) GTEST_SKIP() << "sólo con un gestor de ventanas (tests/gestor_ventanas/con_gestor.sh)";
    }

    // Opens the notebooks window of the olive example from the main window and runs 'dentro'
    // in it, shown to the window manager.
    void EnCuadernos(const std::function<void(frmCuadernExp&)>& dentro)
    {
        frmMain* f = AbreEnMundoNuevo(QStringLiteral("Olivo"));
        ASSERT_NE(f, nullptr);
        Impresoras::SinImpresoras(false);
        ASSERT_TRUE(Impresoras::Elige("PDF"));
        ui::GuionUI g;
        g.AceptaMensajes(ui::vbYes);   // the checks before printing go on
        bool abierta = false;
        g.Ventana("frmCuadernExp", [&](QDialog& d) {
            abierta = true;
            auto& v = static_cast<frmCuadernExp&>(d);
            MuestraAlGestor(&v);
            dentro(v);
            if (v.isVisible()) v.hide();
            return int(QDialog::Rejected);
        });
        f->mnuCuaderno->trigger();
        EXPECT_TRUE(abierta);
    }
};

// How a panel of the notebook's printing is brought over the window.
struct PanelAbierto {
    const char* nombre;
    std::function<void(frmCuadernExp&)> abre;
};

}  // namespace

// Each print panel or preview open, the window's close box closes it alone: the window stays,
// maximised and whole, its menus usable; a second click on the close box closes the window.
TEST_F(CuadernosBajoGestor, ElCuadroDeCierreCierraSoloElPanel)
{
    const PanelAbierto casos[] = {
        {"opciones de impresión", [](frmCuadernExp& v) { ClicEnBoton(v, "Imprimir"); }},
        {"vista previa", [](frmCuadernExp& v) { ClicEnBoton(v, "ImpPrev"); }},
        {"vista previa de una ficha",
         [](frmCuadernExp& v) {
             ClicEnBoton(v, "ImpPrev");
             fraOpImpCuaderno& p = *v.panelImp;
             for (size_t i = 1; i < p.optFicha.size() && !p.VistaFichasVisible(); ++i) {
                 if (!p.optFicha[i]->isEnabled()) continue;
                 ClicIzquierdo(p.optFicha[i]);
                 ClicIzquierdo(p.cmdPrevImp);   // the sheet's ">"
             }
             EXPECT_TRUE(p.VistaFichasVisible());
         }},
        {"vista previa de la portada", [](frmCuadernExp& v) { ClicEnBoton(v, "PrevPort"); }},
    };
    for (const PanelAbierto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EnCuadernos([&](frmCuadernExp& v) {
            ASSERT_EQ(FaltaDeLaVentana(v).join(", ").toStdString(), "") << "al abrirse";
            c.abre(v);
            EsperaHasta([&] { return v.panelImp->isVisible(); }, 3000);
            ASSERT_TRUE(v.panelImp->isVisible()) << "el panel no se abrió";
            // what the window manager's close box asks of a window: the window system's close event
            v.windowHandle()->close();
            EsperaAlMarco(v.windowHandle());
            ASSERT_TRUE(v.isVisible()) << "el cuadro de cierre cerró la ventana con el panel abierto";
            EXPECT_EQ(FaltaDeLaVentana(v).join(", ").toStdString(), "");
            EXPECT_EQ(NoLlenaLaPantalla(&v).toStdString(), "");
            v.windowHandle()->close();
            EsperaHasta([&] { return !v.isVisible(); }, 3000);
            EXPECT_FALSE(v.isVisible()) << "un segundo clic en el cuadro de cierre no cerró la ventana";
        });
        if (HasFatalFailure()) return;
    }
}

// The tabs of parcels and of land-register enclosures, each clicked in turn and back: the
// window stays maximised, filling the screen, with the list of the tab chosen on show.
TEST_F(CuadernosBajoGestor, LasPestaniasNoLaSacanDeLaPantalla)
{
    EnCuadernos([&](frmCuadernExp& v) {
        ASSERT_EQ(NoLlenaLaPantalla(&v).toStdString(), "") << "al abrirse";
        for (int vuelta = 0; vuelta < 2; ++vuelta)
            for (int t : {1, 0}) {
                const std::string pestania = v.TabParcYRecin->tabText(t).toStdString();
                SCOPED_TRACE(pestania);
                ClicEnPestania(v.TabParcYRecin, t);
                EsperaAlMarco(v.windowHandle());
                EXPECT_TRUE(v.isMaximized());
                EXPECT_EQ(NoLlenaLaPantalla(&v).toStdString(), "");
                QTreeWidget* lista = t == 0 ? v.lvwParcelas : v.lvwRefParcSIG;
                EXPECT_TRUE(lista->isVisible());
                EXPECT_LE(lista->mapTo(&v, QPoint(0, lista->height())).y(), v.height())
                    << "la lista sale de la ventana";
            }
    });
}
