#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "SoporteTest.h"
#include "core/print/frmSelDir.h"
#include "core/ui/Prompts.h"

void RespondeSelDir(ui::GuionUI& g, const QString& ruta)
{
    g.Ventana("frmSelDir", [ruta](QDialog& d) {
        auto& s = static_cast<frmSelDir&>(d);
        if (ruta.isEmpty()) {
            s.cmdCancelar->click();
        } else {
            s.txtRuta->setText(ruta);
            s.cmdAceptar->click();
        }
        return s.result();
    });
}
