// The password dialogs' titles as the window manager draws them: each dialog opened from the
// main window as the user opens it, shown to openbox on a screen of 1366×768, and its title read
// whole in its frame's title bar, not shortened with an ellipsis.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "GestorVentanas.h"
#include "PruebaVentanaPrincipal.h"
#include "core/BDatos.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/frmClave.h"

namespace {

class TitulosBajoGestor : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        if (!BajoGestorDeVentanas()) GTEST_SKIP() << "sólo con un gestor de ventanas (tests/gestor_ventanas/con_gestor.sh)";
    }
};

// Each password dialog from where the user opens it: the two password entries of the tools menu
// with no password set (to set one) and with one set (to remove it), and the unlock button with
// the data password set (to give it).
TEST_F(TitulosBajoGestor, LosDialogosDeContraseniaMuestranSuTituloEntero)
{
    struct Caso {
        const char* nombre;
        const char* clave;    // the data password stored, CLAVE
        const char* clave2;   // the lists password stored, CLAVE2
        std::function<void(frmMain*)> abre;
    };
    const Caso casos[] = {
        {"establecer datos", "", "", [](frmMain* f) { f->mnuClave->trigger(); }},
        {"establecer listas", "", "", [](frmMain* f) { f->mnuClave2->trigger(); }},
        {"eliminar datos", "abc", "", [](frmMain* f) { f->mnuClave->trigger(); }},
        {"eliminar listas", "", "xyz", [](frmMain* f) { f->mnuClave2->trigger(); }},
        {"solicitud datos", "abc", "", [](frmMain* f) { f->BotonToolbar("AbrirBD")->trigger(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        NuevoEntorno();
        const QString ruta = CopiaEjemplo("Olivo");
        ASSERT_FALSE(ruta.isEmpty());
        {
            BDatos bd;
            ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
            auto valor = [](const char* v) { return *v ? QString("'%1'").arg(v) : QString("Null"); };
            bd.Ejecutar("UPDATE 0VERSION SET CLAVE = " + valor(c.clave) + ", CLAVE2 = " + valor(c.clave2));
        }
        frmMain* f = Abre(2);
        ASSERT_NE(f, nullptr);
        MuestraAlGestor(f);
        ui::GuionUI g;
        g.AceptaMensajes();
        QString titulo, cortado;
        g.Ventana("frmClave", [&](QDialog& d) {
            MuestraAlGestor(&d);
            titulo = d.windowTitle();
            cortado = TituloAbreviado(&d);
            d.hide();
            return int(QDialog::Rejected);
        });
        c.abre(f);
        EXPECT_FALSE(titulo.isEmpty()) << "no se abrió";
        EXPECT_EQ(cortado.toStdString(), "") << titulo.toStdString();
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
        f->close();
        delete frmMain::Instancia();
    }
}

}  // namespace
