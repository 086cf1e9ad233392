// The product dialog on a data database without the operation definitions and without the
// common database (as the application card's own tests give it): it opens without messages
// and saving gives back every datum it did not edit.
#include "../FixtureAplicaciones.h"
#include <QLineEdit>
#include <QPushButton>

#include "applications/frmNewAProd.h"

using namespace fixaplic;

namespace {

class SinDefiniciones : public ConBD {};

TEST_F(SinDefiniciones, AbreSinAvisosYGuardaLoQueTraia)
{
    ui::GuionUI guion;
    guion.Ventana("frmNewAProd", [](QDialog& d) {
        auto& f = static_cast<frmNewAProd&>(d);
        EXPECT_EQ(f.txtDatoP[13]->text(), " Suministros Sur");
        f.cmdSalir[1]->click();
        return 0;
    });
    clProducto linea;
    linea.pTipoMuest = "TRATFP1";
    linea.DatoP(3, "Azufrol");
    linea.DatoP(4, "Azufre");
    linea.DatoP(9, "Oídio");
    linea.DatoP(11, "Umbral superado");
    linea.DatoP(13, "Suministros Sur");
    frmNewAProd dlg;
    dlg.BD = &bd;
    EXPECT_EQ(dlg.Mostrar(linea, 2), 1);
    EXPECT_EQ(linea.DatoP(2), "Insecticida");
    EXPECT_EQ(linea.DatoP(3), "Azufrol");
    EXPECT_EQ(linea.DatoP(11), "Umbral superado");
    EXPECT_EQ(linea.DatoP(13), "Suministros Sur");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
}

}  // namespace
