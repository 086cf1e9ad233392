// The shortcuts of the menus act wherever the focus is, under a window manager on the desktop's
// own keys (where a text box takes Ctrl+E as "end of line").
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "GestorVentanas.h"
#include "PruebaVentanaPrincipal.h"
#include "core/ui/GuionRechazo.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "reports/frmResumen.h"
#include "startup/afrmIntro.h"

namespace {

void Procesa()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace

// Ctrl+E, the "Salir" of the main window's and the periodic reports window's menus, closes the
// window also while the focus is in a text or date box (which, on this desktop's keys, would take
// it as "end of line").
TEST_F(PruebaVentanaPrincipal, CtrlESaleConElFocoEnUnaCaja)
{
    if (!BajoGestorDeVentanas()) GTEST_SKIP() << "sin gestor de ventanas";
    frmMain* f = AbreEnMundoNuevo("Olivo");
    ASSERT_NE(f, nullptr);
    const auto muestra = [](QWidget* w) {
        MuestraAlGestor(w);
        w->activateWindow();
        Asienta(w);
        Procesa();
    };
    const auto pulsaEn = [](QWidget* caja) {
        QTest::mouseClick(caja, Qt::LeftButton);
        Procesa();
        EXPECT_EQ(QApplication::focusWidget(), caja) << caja->objectName().toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
        Procesa();
    };
    struct Caso {
        const char* caja;
        std::function<QWidget*(frmResumen&)> de;
    };
    const Caso casos[] = {
        {"fecha de inicio", [](frmResumen& v) -> QWidget* { return v.DTP[1]; }},
        {"fecha de fin", [](frmResumen& v) -> QWidget* { return v.DTP[2]; }},
        {"parcelas elegidas", [](frmResumen& v) -> QWidget* { return v.txtNoParc; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caja);
        ui::GuionUI g;
        ui::RechazaMensajes();
        bool abierta = false, cerrada = false;
        g.Ventana("frmResumen", [&](QDialog& d) {
            abierta = true;
            muestra(&d);
            pulsaEn(c.de(static_cast<frmResumen&>(d)));
            cerrada = !d.isVisible();
            d.hide();
            return int(QDialog::Rejected);
        });
        f->mnuResumenes->trigger();
        EXPECT_TRUE(abierta);
        EXPECT_TRUE(cerrada);
    }

    // the main window, from a box of the parcel sheet unlocked
    ui::GuionUI g;
    muestra(f);
    f->mnuAbrirBD->trigger();
    Procesa();
    ASSERT_EQ(f->EstadoBD, 1);
    QLineEdit* caja = nullptr;
    for (QLineEdit* t : f->txtDParc)
        if (t && t->isVisible() && t->isEnabled()) {
            caja = t;
            break;
        }
    ASSERT_NE(caja, nullptr);
    pulsaEn(caja);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmMain::Instancia(), nullptr);
    afrmIntro::Descarga();
    QGuiApplication::setQuitOnLastWindowClosed(true);
}
