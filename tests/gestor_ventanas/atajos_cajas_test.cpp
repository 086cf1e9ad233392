// The menus' Ctrl shortcuts of the chart window, its header editor and the climate sheet run their
// command while the caret is in a text box, pressed on the X server's keyboard under a window
// manager: the box would otherwise take Ctrl+A as "select all", Ctrl+E as "end of line", Ctrl+C
// and Ctrl+X as "copy" and "cut".
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "EventosX.h"
#include "GestorVentanas.h"
#include "PruebaVentanaPrincipal.h"
#include "charts/dialogs/frmCabecera.h"
#include "charts/window/frmGraficas.h"
#include "climate/frmHojaClima.h"
#include "core/mdlStdModulo.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

namespace {

class AtajosEnCajas : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        if (!BajoGestorDeVentanas()) GTEST_SKIP() << "sólo con un gestor de ventanas (tests/gestor_ventanas/con_gestor.sh)";
    }
    // Shows a window run from the program and gives it the keyboard.
    static void Activa(QWidget* w)
    {
        MuestraAlGestor(w);
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        Asienta(w);
    }
    // A click in the box, then the text typed in it, on the X server.
    static void TecleaEnCaja(QLineEdit* caja, const QString& texto)
    {
        ASSERT_TRUE(ClicX(caja));
        ASSERT_EQ(QApplication::focusWidget(), caja) << caja->objectName().toStdString();
        if (!texto.isEmpty()) {
            ASSERT_TRUE(TecleaX(texto));
        }
        ASSERT_EQ(caja->text(), texto);
    }
};

QString LiteralCabecera(const char* codigo) { return mdlStdModulo::LeeLiteral(QString::fromLatin1(codigo)); }

}  // namespace

// Main window, "Gráficas", Ctrl+C: the header editor; "Titulo" typed in "Texto:", then Ctrl+A asks
// for the header file to open (the title stays as typed, not selected) and Ctrl+E asks whether to
// keep the changes. In the chart window, with the caret in a scale title being typed, Ctrl+C opens
// the header editor again.
TEST_F(AtajosEnCajas, EditorDeCabeceraYVentanaDeGraficas)
{
    frmMain* f = AbreEnMundoNuevo("Olivo");
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    int cabeceras = 0;
    guion.Ventana("frmCabecera", [&](QDialog& d) {
        auto& c = static_cast<frmCabecera&>(d);
        if (++cabeceras > 1) return int(QDialog::Rejected);   // opened again: seen
        Activa(&c);
        TecleaEnCaja(c.txtTitulo, "Titulo");
        guion.Espera("Abrir", LiteralCabecera("CABOPEN01"), QString());   // the file dialog, cancelled
        EXPECT_TRUE(TeclaX("ctrl+a"));
        EXPECT_EQ(guion.PasosPendientes(), 0) << "Ctrl+A did not ask for a header file";
        EXPECT_EQ(c.txtTitulo->text(), "Titulo");
        EXPECT_FALSE(c.txtTitulo->hasSelectedText());
        guion.MsgBox(LiteralCabecera("CABACTE01"), ui::vbNo);   // not kept: the editor closes
        EXPECT_TRUE(TeclaX("ctrl+e"));
        EXPECT_EQ(guion.PasosPendientes(), 0) << "Ctrl+E did not ask whether to keep the changes";
        EXPECT_FALSE(c.isVisible());
        return c.result();
    });
    bool abierta = false;
    guion.Ventana("frmGraficas", [&](QDialog& d) {
        abierta = true;
        auto& g = static_cast<frmGraficas&>(d);
        Activa(&g);
        EXPECT_TRUE(TeclaX("ctrl+c"));
        EXPECT_EQ(cabeceras, 1);
        Activa(&g);
        g.mnuRotulaEsc->trigger();
        [&] {
            ASSERT_TRUE(g.fraRotulos->isVisible());
            TecleaEnCaja(g.txtRotulo[1], "");
            EXPECT_TRUE(TeclaX("ctrl+c"));
            EXPECT_EQ(cabeceras, 2) << "Ctrl+C in a scale title did not open the header editor";
        }();
        g.hide();
        return 0;
    });
    f->mnuGraficas_Click();
    EXPECT_TRUE(abierta);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The climate sheet with a day's cell open in its editor (a click on the cell, F2): Ctrl+A opens
// the new station-year panel, Ctrl+E asks whether to delete the station-year, Ctrl+X opens the
// export window, as the menu "Archivo" gives them.
TEST_F(AtajosEnCajas, HojaDeClimaDesdeUnaCeldaEnEdicion)
{
    frmMain* f = AbreEnMundoNuevo("Horticolas");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->mnuEditClima->isEnabled());
    ui::GuionUI guion;
    int exportaciones = 0;
    guion.Ventana("frmClimaEI2", [&](QDialog&) {
        ++exportaciones;
        return 0;
    });
    struct Caso {
        const char* tecla;
        std::function<void()> espera;              // the prompt the command puts to the user
        std::function<bool(frmHojaClima&)> hecho;  // what shows the command ran
        std::function<void(frmHojaClima&)> deja;   // leaves the sheet as it was
    };
    const Caso casos[] = {
        {"ctrl+a", [] {}, [](frmHojaClima& h) { return h.fraFondo->isVisible() && h.Label6->text().contains("Año"); },
         [](frmHojaClima& h) { h.cmdCancelarNew->click(); }},
        {"ctrl+e", [&] { guion.MsgBox("¿Eliminar Estación-año", ui::vbNo); },
         [&](frmHojaClima&) { return guion.PasosPendientes() == 0; }, [](frmHojaClima&) {}},
        {"ctrl+x", [] {}, [&](frmHojaClima&) { return exportaciones == 1; }, [&](frmHojaClima&) { exportaciones = 0; }},
    };
    bool abierta = false;
    guion.Ventana("frmHojaClima", [&](QDialog& d) {
        abierta = true;
        auto& h = static_cast<frmHojaClima&>(d);
        Activa(&h);
        int fila = 0;   // a cell of its own each time: the pointer moves to it
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.tecla);
            [&] {
                ASSERT_GT(h.DBGrid1->rowCount(), fila);
                const QModelIndex celda = h.DBGrid1->model()->index(fila++, 2);
                h.DBGrid1->scrollTo(celda);
                ASSERT_TRUE(ClicX(h.DBGrid1->viewport(), h.DBGrid1->visualRect(celda).center()));
                ASSERT_TRUE(TeclaX("F2"));
                auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                ASSERT_NE(editor, nullptr) << "the cell's editor did not open";
                const QString texto = editor->text();
                c.espera();
                EXPECT_TRUE(TeclaX(c.tecla));
                EXPECT_TRUE(c.hecho(h));
                c.deja(h);
                if (editor == QApplication::focusWidget()) {
                    EXPECT_EQ(editor->text(), texto);
                }
                Activa(&h);
            }();
        }
        h.hide();
        return 0;
    });
    f->mnuEditClima->trigger();
    EXPECT_TRUE(abierta);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}
