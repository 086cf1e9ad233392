// The new-recipient window: what it accepts, what it refuses, and what it gives back.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "SoporteTest.h"
#include "core/ui/Prompts.h"
#include "exchange/export/frmEmailCnfg.h"

namespace {

// Runs the new-recipient window once per table row through a scripted handler, which fills both
// fields, presses "Aceptar" and, where a refusal is expected, leaves by the exit named in the row.
// The result of Mostrar and the two strings passed to it are checked afterwards. The handler must
// be registered before Mostrar is called, because it does its work during that call.
TEST(NuevoDestinatario, ValidaLosDatosYDevuelveSoloAlAceptar)
{
    AseguraAplicacion();
    struct Caso {
        QString nombre, direccion;
        QString mensaje;       // refusal shown at the first "Aceptar" (empty: accepted)
        const char* salida;    // how the window ends after a refusal: "cancelar" or "cerrar"
        int resultado;
    };
    const QList<Caso> casos = {
        {"Técnico O'Brien", "tec@coop.es", "", "", 1},
        {"Técnico", "", "Debe indicar Nombre destino: y Correo destino (*)", "cancelar", 0},
        {"", "a@b.es", "Debe indicar Nombre destino: y Correo destino (*)", "cerrar", -1},
        {"Técnico", "tec.coop.es", QString::fromUtf8("Correo destino (*) no válida"), "cancelar", 0},
    };
    for (const auto& c : casos) {
        ui::GuionUI g;
        if (!c.mensaje.isEmpty()) g.MsgBox(c.mensaje);
        bool seQuedo = false;
        g.Ventana("frmEmailCnfg", [&](QDialog& d) {
            auto& v = static_cast<frmEmailCnfg&>(d);
            EXPECT_EQ(v.windowTitle(), QString::fromUtf8(" Nueva dirección de correo electrónico"));
            v.txtDeMail[1]->setText(c.nombre);
            v.txtDeMail[2]->setText(c.direccion);
            v.cmdAceptar->click();
            if (!c.mensaje.isEmpty()) {
                // A refusal has to leave the result at 0, where an accepted dialog would hold 1.
                // Since seQuedo starts false, the later check also fails if the handler never ran.
                seQuedo = v.result() == 0;
                if (QString(c.salida) == "cancelar") v.cmdCancelar->click();
                else v.reject();   // close box
            }
            return v.result();
        });
        frmEmailCnfg w;
        QString destino = "previo", dire = "previo@x.es";
        EXPECT_EQ(w.Mostrar(destino, dire), c.resultado) << c.nombre.toStdString();
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("|").toStdString();
        if (c.resultado == 1) {
            EXPECT_EQ(destino, c.nombre);
            EXPECT_EQ(dire, c.direccion);
        } else {
            EXPECT_TRUE(seQuedo);
            EXPECT_EQ(destino, "previo");
            EXPECT_EQ(dire, "previo@x.es");
        }
    }
}

}  // namespace
