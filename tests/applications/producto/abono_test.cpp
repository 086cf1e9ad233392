// The product dialog on a foliar fertiliser: the section built from the crop's fertiliser data,
// its value lists and key filters, the richness dialog on the dose and richness data, the
// required data and what is saved into the line.
#include "PruebaProducto.h"

#include "Legibilidad.h"
#include "core/Recordset.h"
#include "core/ui/Controles.h"

using namespace mdlVariables;

namespace {

class Abono : public PruebaProducto {};

// One caption and box per fertiliser datum of the crop, in the definition's order; the kind
// box disabled with " FOLIAR", the order-number link kept hidden.
TEST_F(Abono, SeccionSegunLosDatosDelCultivo)
{
    for (const ParcelaEjemplo& p : {kTomate, kOlivar}) {
        SCOPED_TRACE(p.nombre.toStdString());
        Reinicia();
        ASSERT_NE(AbreCultivo(p), nullptr);
        // the composition before the product name
        gBDAux().Ejecutar("UPDATE X_OPC SET NORDEN = 30 WHERE TIPOMUESTREO = 'FERTILI' AND CODDATO = 3");
        gBDAux().Ejecutar("UPDATE X_OPC SET NORDEN = 3 WHERE TIPOMUESTREO = 'FERTILI' AND CODDATO = 4");
        gBDAux().Ejecutar("UPDATE X_OPC SET NORDEN = 4 WHERE TIPOMUESTREO = 'FERTILI' AND CODDATO = 3");
        QMap<int, QString> rotulos;
        Recordset rs = gBDAux().AbreStatic("SELECT * FROM X_OPC WHERE TIPOMUESTREO = 'FERTILI'");
        for (; !rs.Eof(); rs.MoveNext()) rotulos[rs["CODDATO"].toInt()] = rs["DESCDATO"].toString();
        ASSERT_EQ(rotulos.size(), 19);
        ui::GuionUI guion;
        clProducto linea = Linea("FERTILI");
        linea.DatoF(12, "7");
        linea.DatoF(3, "Foliar Plus");
        const int r = Dialogo(guion, linea, [&](frmNewAProd& d) {
            EXPECT_TRUE(Visible(d.fraAbono));
            EXPECT_FALSE(Visible(d.fraProducto));
            EXPECT_EQ(d.lblTipoP->text(), "ABONO FOLIAR");
            ASSERT_EQ(int(d.txtDatoF.size()), 20);
            for (int c = 1; c <= 19; ++c) {
                SCOPED_TRACE(c);
                ASSERT_NE(d.txtDatoF[size_t(c)], nullptr);
                EXPECT_EQ(d.lblDatoF[size_t(c)]->text(), " " + rotulos[c]);
                EXPECT_EQ(Visible(d.txtDatoF[size_t(c)]), c != 12);
                EXPECT_EQ(d.lblDatoF[size_t(c)]->y() - d.lblDatoF[0]->y(), d.txtDatoF[size_t(c)]->y() - d.txtDatoF[0]->y());
            }
            EXPECT_LT(d.txtDatoF[4]->y(), d.txtDatoF[3]->y());
            // the next row: under it, with no other row between
            EXPECT_GT(d.txtDatoF[5]->y(), d.txtDatoF[3]->geometry().bottom());
            EXPECT_LT(d.txtDatoF[5]->y(), d.txtDatoF[3]->y() + 2 * d.txtDatoF[3]->height());
            EXPECT_EQ(CajaF(d, 2), " FOLIAR");
            EXPECT_FALSE(d.txtDatoF[2]->isEnabled());
            EXPECT_EQ(CajaF(d, 12), " 7");
            EXPECT_EQ(CajaF(d, 3), " Foliar Plus");
            EXPECT_TRUE(EtiquetasCortadas(&d).isEmpty()) << EtiquetasCortadas(&d).join("; ").toStdString();
            EXPECT_TRUE(EtiquetasSolapadas(&d).isEmpty()) << EtiquetasSolapadas(&d).join("; ").toStdString();
            EXPECT_TRUE(d.txtDatoF[6]->isReadOnly());    // the richness dialog's
            EXPECT_FALSE(d.txtDatoF[10]->isReadOnly());  // remarks take typing
            d.txtDatoF[10]->setText("  por la tarde ");
            d.cmdSalir[1]->click();
        });
        EXPECT_EQ(r, 1);
        EXPECT_EQ(linea.DatoF(2), "FOLIAR");
        EXPECT_EQ(linea.DatoF(12), "7");
        EXPECT_EQ(linea.DatoF(10), "por la tarde");
        EXPECT_EQ(linea.pTipoMuest, "FERTILI");
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
    }
}

// A value list of a fertiliser datum and its clearing; a fertiliser needs a name or a
// composition.
TEST_F(Abono, ListaDeValoresYDatosNecesarios)
{
    ASSERT_NE(AbreCultivo(), nullptr);
    ui::GuionUI guion;
    guion.MsgBox("Es necesario indicar el Producto comercial o Composición-Riqueza");
    clProducto linea = Linea("FERTILI");
    const int r = Dialogo(guion, linea, [&](frmNewAProd& d) {
        d.cmdSalir[1]->click();   // refused: the window stays
        EXPECT_EQ(guion.PasosPendientes(), 0);

        ClicEn(d.txtDatoF[4]);
        ASSERT_TRUE(ListaAbierta(d));
        const QStringList lista = Lista(d);
        EXPECT_EQ(lista.mid(0, 2), (QStringList{"(Añadir dato a lista)", "(Sin dato - Borrar dato)"}));
        EXPECT_TRUE(lista.contains("Complejo 15-15-15"));
        EXPECT_EQ(d.lstOpc->geometry().topLeft(), d.txtDatoF[4]->geometry().topLeft() + d.fraAbono->pos());
        EligeLinea(d, "Complejo 15-15-15");
        EXPECT_EQ(CajaF(d, 4), " Complejo 15-15-15");
        ClicEn(d.txtDatoF[4]);
        EligeLinea(d, "(Sin dato - Borrar dato)");
        EXPECT_EQ(CajaF(d, 4), " ");
        ClicEn(d.txtDatoF[4]);
        EligeLinea(d, "Complejo 15-15-15");

        ClicEn(d.txtDatoF[10]);   // a box that takes typing opens nothing
        EXPECT_FALSE(ListaAbierta(d));
        d.cmdSalir[1]->click();
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(linea.DatoF(4), "Complejo 15-15-15");
    EXPECT_EQ(linea.DatoF(3), "");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
}

// The richness dialog opens on the dose, richness and unit data (no fertigation); accepting
// rewrites the eight data, cancelling leaves them.
TEST_F(Abono, RiquezaEnElDialogoDeFertilizacion)
{
    ASSERT_NE(AbreCultivo(), nullptr);
    ui::GuionUI guion;
    int llamadas = 0;
    bool aceptar = true;
    guion.Ventana("frmFertiliz", [&](QDialog& dlg) {
        auto& f = static_cast<frmFertiliz&>(dlg);
        ++llamadas;
        EXPECT_EQ(f.txtDosis->text(), llamadas == 1 ? "200" : "300");
        EXPECT_EQ(f.cmbUids->currentText(), "Kg/Ha");
        EXPECT_TRUE(f.optFertirrig->isHidden());
        if (llamadas == 1) {
            EXPECT_EQ(f.txtNPKoo[1]->text(), "15");
            EXPECT_EQ(f.txtMicro[1]->text(), "2");
        }
        if (aceptar) {
            f.txtDosis->setText("300");
            f.txtNPKoo[1]->setText("10");
            f.txtMicro[3]->setText("5");
            f.cmdAceptar->click();
        } else {
            f.txtDosis->setText("999");
            f.cmdCancelar->click();
        }
        return 0;
    });
    clProducto linea = Linea("FERTILI");
    linea.DatoF(3, "Foliar Plus");
    linea.DatoF(6, "200");
    linea.DatoF(14, "15-15-15");
    linea.DatoF(15, "Ca=2");
    linea.DatoF(17, "Kg/Ha");
    linea.DatoF(18, "1,2");
    const int r = Dialogo(guion, linea, [&](frmNewAProd& d) {
        ClicEn(d.txtDatoF[6]);
        ASSERT_EQ(llamadas, 1);
        EXPECT_EQ(CajaF(d, 6), " 300");
        EXPECT_EQ(CajaF(d, 14), " 10-15-15");
        EXPECT_EQ(CajaF(d, 7), " 30");
        EXPECT_EQ(CajaF(d, 8), " 45");
        EXPECT_EQ(CajaF(d, 9), " 45");
        EXPECT_EQ(CajaF(d, 15), " Ca=2/S =5");
        EXPECT_EQ(CajaF(d, 16), " ");
        EXPECT_EQ(CajaF(d, 17), " Kg/Ha");
        EXPECT_EQ(CajaF(d, 18), " 1,2");   // density is not taken back

        aceptar = false;
        ClicEn(d.txtDatoF[14]);
        ASSERT_EQ(llamadas, 2);
        EXPECT_EQ(CajaF(d, 6), " 300");
        EXPECT_EQ(CajaF(d, 14), " 10-15-15");
        d.cmdSalir[1]->click();
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(linea.DatoF(6), "300");
    EXPECT_EQ(linea.DatoF(7), "30");
    EXPECT_EQ(linea.DatoF(15), "Ca=2/S =5");
    EXPECT_EQ(linea.DatoF(16), "");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
}

// Typing in a fertiliser box follows the box's own entry type: a number box takes digits and
// one decimal separator up to 8 characters, then only Backspace; a text box takes anything.
TEST_F(Abono, FiltroDeTeclasPorTipoDeEntrada)
{
    ASSERT_NE(AbreCultivo(), nullptr);
    ui::GuionUI guion;
    clProducto linea = Linea("FERTILI");
    Dialogo(guion, linea, [&](frmNewAProd& d) {
        QLineEdit* sup = d.txtDatoF[13];   // surface: decimal
        sup->clear();
        Teclea(sup, "1a2,5.x-");
        EXPECT_EQ(sup->text(), "12,5");
        Teclea(sup, "6789");
        EXPECT_EQ(sup->text(), "12,56789");
        Teclea(sup, "1");
        EXPECT_EQ(sup->text(), "12,56789");
        Tecla(sup, Qt::Key_Backspace);
        EXPECT_EQ(sup->text(), "12,5678");

        QLineEdit* obs = d.txtDatoF[10];   // remarks: free text
        obs->clear();
        Teclea(obs, "Hoja a-1");
        EXPECT_EQ(obs->text(), "Hoja a-1");
        d.cmdSalir[0]->click();
    });
}

// A point typed into a decimal datum before three digits may be a thousands mark: on saving,
// the user is asked which number was meant and the line keeps the answer; a point before one or
// two digits is a decimal point and asks nothing.
TEST_F(Abono, PuntoDeMilesTecleadoSePregunta)
{
    ASSERT_NE(AbreCultivo(), nullptr);
    gSepDecimal = ",";
    struct Caso {
        const char* tecleado;
        const char* pregunta;   // empty: no question
        int respuesta;
        const char* guardado;
    };
    const Caso casos[] = {
        {"1.250", "¿Quería escribir 1250?", ui::vbYes, "1250"},
        {"1.250", "¿Quería escribir 1250?", ui::vbNo, "1,250"},
        {"2.5", "", 0, "2,5"},
        {"12,750", "", 0, "12,750"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        ui::GuionUI guion;
        if (*c.pregunta) guion.MsgBox(c.pregunta, c.respuesta);
        clProducto linea = Linea("FERTILI");
        linea.DatoF(3, "Nitrato potásico");
        Dialogo(guion, linea, [&](frmNewAProd& d) {
            QLineEdit* sup = d.txtDatoF[13];   // surface: decimal
            sup->clear();
            Teclea(sup, c.tecleado);
            d.cmdSalir[1]->click();
        });
        EXPECT_EQ(linea.DatoF(13), c.guardado);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}

// The dose typed with a point before three digits in the fertilisation dialog is asked about on
// accepting; the line gets the dose meant and the units of nitrogen worked out from it.
TEST_F(Abono, PuntoDeMilesEnLaDosisDelDialogoDeFertilizacion)
{
    ASSERT_NE(AbreCultivo(), nullptr);
    gSepDecimal = ",";
    ui::GuionUI guion;
    guion.MsgBox("¿Quería escribir 1250?", ui::vbYes);
    guion.Ventana("frmFertiliz", [&](QDialog& dlg) {
        auto& f = static_cast<frmFertiliz&>(dlg);
        f.txtDosis->clear();
        Teclea(f.txtDosis, "1.250");
        EXPECT_EQ(f.txtDosis->text(), "1,250");
        f.cmdAceptar->click();
        return 0;
    });
    clProducto linea = Linea("FERTILI");
    linea.DatoF(3, "Foliar Plus");
    linea.DatoF(6, "200");
    linea.DatoF(14, "10-15-15");
    linea.DatoF(17, "Kg/Ha");
    Dialogo(guion, linea, [&](frmNewAProd& d) {
        ClicEn(d.txtDatoF[6]);
        EXPECT_EQ(CajaF(d, 6), " 1250");
        EXPECT_EQ(CajaF(d, 7), " 125");   // nitrogen units of 1250 at 10 %
        d.cmdSalir[1]->click();
    });
    EXPECT_EQ(linea.DatoF(6), "1250");
    EXPECT_EQ(linea.DatoF(7), "125");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
}

}  // namespace
