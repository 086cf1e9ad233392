// Saving the application card: its checks and messages, the rows it deletes and writes.
#include "FixtureAplicaciones.h"
#include "applications/mdlGuardaAplicacion.h"
#include "core/mdlCampania.h"

using namespace fixaplic;
using mdlGuardaAplicacion::FichaAplicacion;

namespace {

class Guarda : public ConBD {
protected:
    // A stored application: head, one product, one linked fertiliser, on a day of 2013.
    void Guardada(const QString& orden, int dia, const QString& materia = "Azufre")
    {
        Fila("TRATFA0", dia, orden, {{1, orden}});
        Fila("TRATFP1", dia, orden + materia, {{1, orden}, {2, "Insecticida"}, {4, materia}});
        Fila("FERTILI", dia, orden + "Urea", {{3, "Urea"}, {4, "N"}, {12, orden}});
    }

    // The card opened on the stored application (edit) or on a new one.
    void Abre(const QString& modo, const QString& orden, int dia)
    {
        aplic = clAplicacion();
        if (!orden.isEmpty() && modo != "NEW") {
            ASSERT_GE(aplic.LeeAplicParcelaFecha(bd, CodPT, -1, 2013, dia, orden), 1);
        } else {
            aplic = Nueva("", dia);
            aplic.Producto("", Prod("TRATFP2", "Fungicida", "Cuprosan", "Cobre"));
        }
        ficha = FichaAplicacion();
        ficha.Modo = modo;
        ficha.Anio = 2012;
        ficha.NoOrdenAbierto = modo == "NEW" ? QString() : orden;
        ficha.AnioAbierto = 2013;
        ficha.DiaJulAbierto = dia;
        ficha.FechaAplic = QDate(2013, 1, 1).addDays(dia - 1);
        ficha.FechaOrden = ficha.FechaAplic;
        ficha.txtDAplic[1] = " " + orden;
        ficha.Lineas.clear();
        for (int i = 1; i <= aplic.NumProductos(); ++i) ficha.Lineas << aplic.ProductoNo(i)->ProdKey();
        for (int i = 1; i <= aplic.NumFertiliz(); ++i) ficha.Lineas << aplic.FertilizNo(i)->FertKey();
    }

    int Salva() { return mdlGuardaAplicacion::cmdSalir_Click(bd, aplic, ficha, 1); }

    clAplicacion aplic;
    FichaAplicacion ficha;
};

TEST_F(Guarda, SalirSinGuardar)
{
    Guardada("1", 45);
    Abre("EDIT", "1", 45);
    ui::GuionUI guion;
    EXPECT_EQ(mdlGuardaAplicacion::cmdSalir_Click(bd, aplic, ficha, 0), 0);
    EXPECT_EQ(Resumen().size(), 3);
}

TEST_F(Guarda, ComprobacionesQueDejanLaFichaAbierta)
{
    Guardada("1", 45);
    Guardada("2", 100);
    Fila("TRATFA0", 45, "9", {{1, "9"}, {4, "Glifosato"}});   // head: DATO4 is the distribution
    struct Caso {
        const char* que;
        std::function<void(FichaAplicacion&)> prepara;
        const char* mensaje;
        int estilo;
        bool foco;
    } casos[] = {
        {"no order number", [](FichaAplicacion& f) { f.txtDAplic[1] = "   "; },
         "El dato 'Nº de Orden de tratamiento' es necesario para identificar la Aplicación", ui::vbInformation, true},
        {"order after the application", [](FichaAplicacion& f) { f.FechaOrden = f.FechaAplic.addDays(1); },
         "La fecha de la orden de aplicación no puede ser posterior a la aplicación", ui::vbInformation, false},
        {"number used on another day", [](FichaAplicacion& f) { f.txtDAplic[1] = "2"; },
         "Nº de orden repetido para esta Parcela y Campaña", ui::vbOKOnly, true},
        {"substance applied that day", [](FichaAplicacion& f) { f.Lineas.prepend("PInsecticida¦Azufre"); },
         "Materia activa: Azufre repetida para esa fecha", ui::vbInformation, false},
    };
    for (const Caso& c : casos) {
        Abre("NEW", "3", 45);
        aplic.Producto("", Prod("TRATFP1", "Insecticida", "Azufrol", "Azufre"));
        c.prepara(ficha);
        ui::GuionUI guion;
        guion.MsgBox(c.mensaje);
        EXPECT_EQ(Salva(), -1) << c.que;
        EXPECT_EQ(ficha.Resultado, -1) << c.que;
        EXPECT_EQ(ficha.FocoEnOrden, c.foco) << c.que;
        EXPECT_TRUE(guion.Errores().isEmpty()) << c.que << ": " << guion.Errores().join("\n").toStdString();
        if (!guion.Mostrados().isEmpty()) {
            EXPECT_EQ(guion.Mostrados().at(0).estilo, c.estilo) << c.que;
        }
        EXPECT_EQ(Resumen().size(), 7) << c.que;
    }

    // A substance equal to another head row's distribution is no repetition; an order
    // dated on the application day passes.
    Abre("NEW", "3", 45);
    aplic.Producto("", Prod("TRATFP4", "Herbicida", "Glifo", "Glifosato"));
    ficha.Lineas << "PHerbicida¦Glifosato";
    ui::GuionUI guion;
    EXPECT_EQ(Salva(), 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(Guarda, NuevaSeEscribeConSusColumnasDeDia)
{
    // An application in the next calendar year keeps the card's campaign.
    Abre("NEW", "4", 45);
    aplic.Fertiliz("", Abono("Nitrato", "NK"));
    ficha.Lineas << "FNitrato¦NK";
    ficha.FechaOrden = QDate(2013, 2, 10);
    ficha.txtDAplic[12] = "  nota  ";
    ui::GuionUI guion;
    ASSERT_EQ(Salva(), 1);
    EXPECT_TRUE(guion.Errores().isEmpty());
    EXPECT_EQ(ficha.DiaResultado, 45);
    EXPECT_EQ(ficha.NoOrdenResultado, "4");
    EXPECT_EQ(ficha.FechaResultado, "14/02/2013");
    EXPECT_EQ(ficha.txtDAplic[2], "10/02/13");
    EXPECT_EQ(Resumen(), QStringList({"FERTILI|4Nitrato|45||4", "TRATFA0|4|45|4|nota", "TRATFP2|4Cobre|45|4|"}));
    Recordset rs = bd.AbreStatic("SELECT * FROM D_OPC WHERE TIPOMUESTREO = 'TRATFA0'");
    EXPECT_EQ(rs["CAMPAÑA"].toInt(), 2012);
    EXPECT_EQ(rs["ANIO"].toInt(), 2013);
    EXPECT_EQ(rs["DIAJES"].toInt(), 2013045);
    EXPECT_EQ(rs["DIAORD"].toInt(), 137);
    EXPECT_EQ(rs["DIAOR2"].toInt(), 411);
    EXPECT_EQ(rs["DIAJUT"].toInt(), mdlCampania::DiaSerie("14/02/2013"));
    EXPECT_EQ(rs["DATO2"].toString(), "10/02/13");
    EXPECT_EQ(rs["DATO12"].toString(), "nota");
}

TEST_F(Guarda, EdicionMueveCambiaDeNumeroOBorra)
{
    // Same number, new date: the whole application moves, fertiliser included.
    Guardada("1", 45);
    Guardada("2", 50);
    Abre("EDIT", "1", 45);
    ficha.FechaAplic = QDate(2013, 2, 16);   // day 47
    ficha.FechaOrden = ficha.FechaAplic;
    {
        ui::GuionUI guion;
        ASSERT_EQ(Salva(), 1);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    EXPECT_EQ(Resumen("WHERE DIAJUL <> 50"),
              QStringList({"FERTILI|1Urea|47||1", "TRATFA0|1|47|1|", "TRATFP1|1Azufre|47|1|"}));

    // A new number that another application uses.
    Abre("EDIT", "1", 47);
    ficha.txtDAplic[1] = "2";
    {
        ui::GuionUI guion;
        guion.MsgBox("Nº de orden repetido para esta parcela");
        EXPECT_EQ(Salva(), -1);
        EXPECT_TRUE(ficha.FocoEnOrden);
        EXPECT_TRUE(guion.Errores().isEmpty());
        EXPECT_EQ(guion.Mostrados().at(0).estilo, ui::vbOKOnly);
    }

    // A free new number: the rows are written under it, the fertiliser relinked.
    ficha.txtDAplic[1] = "1b";
    {
        ui::GuionUI guion;
        ASSERT_EQ(Salva(), 1);
    }
    EXPECT_EQ(Resumen("WHERE DIAJUL = 47"),
              QStringList({"FERTILI|1bUrea|47||1b", "TRATFA0|1b|47|1b|", "TRATFP1|1bAzufre|47|1b|"}));

    // No lines left: No keeps the card, Yes deletes the stored application.
    Abre("EDIT", "1b", 47);
    ficha.Lineas.clear();
    {
        ui::GuionUI guion;
        guion.MsgBox("No ha indicado ningun producto. ¿eliminar esta aplicación?", ui::vbNo);
        EXPECT_EQ(Salva(), -1);
        EXPECT_EQ(guion.Mostrados().at(0).estilo, ui::vbQuestion | ui::vbYesNo);
        EXPECT_EQ(Resumen("WHERE DIAJUL = 47").size(), 3);
    }
    {
        ui::GuionUI guion;
        guion.MsgBox("No ha indicado ningun producto", ui::vbYes);
        EXPECT_EQ(Salva(), 0);
        EXPECT_TRUE(ficha.AplicacionBorrada);
    }
    EXPECT_TRUE(Resumen("WHERE DIAJUL = 47").isEmpty());
    EXPECT_EQ(Resumen().size(), 3) << "the other application stays";
}

TEST_F(Guarda, PegadaNoTocaAbonosSinAplicacion)
{
    // A fertiliser operation of that day with an empty link belongs to no application.
    Fila("FERTILI", 45, "Estiércol", {{3, "Estiércol"}, {12, ""}});
    Abre("EDIT", "", 45);   // pasted: edit mode without a stored number
    ficha.NoOrdenAbierto.clear();
    ficha.txtDAplic[1] = "8";
    ui::GuionUI guion;
    ASSERT_EQ(Salva(), 1);
    EXPECT_EQ(Resumen(), QStringList({"FERTILI|Estiércol|45||", "TRATFA0|8|45|8|", "TRATFP2|8Cobre|45|8|"}));
}

// A failed write is told and asks whether to leave the card without saving: "No" keeps the card
// open (-1), "Sí" leaves it (0); the stored application stays either way.
TEST_F(Guarda, EscrituraFallidaDejaLaAplicacionGuardada)
{
    Guardada("1", 45);
    for (const auto& [respuesta, resultado] : {std::pair{ui::vbNo, -1}, std::pair{ui::vbYes, 0}}) {
        SCOPED_TRACE(respuesta);
        Abre("EDIT", "1", 45);
        // A second line of the same record type and substance collides with the first in the table.
        aplic.Producto("", Prod("TRATFP1", "Acaricida", "Otro", "Azufre"));
        ficha.Lineas << "PAcaricida¦Azufre";
        ficha.txtDAplic[1] = "1c";
        ui::GuionUI guion;
        guion.MsgBox("");
        guion.MsgBox("¿Cerrar la ventana sin guardar?", respuesta);
        EXPECT_EQ(Salva(), resultado);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(Resumen(), QStringList({"FERTILI|1Urea|45||1", "TRATFA0|1|45|1|", "TRATFP1|1Azufre|45|1|"}));
    }
}

TEST_F(Guarda, ComillaEnNumeroYMateriaActiva)
{
    Guardada("O'1", 45, "Aceite d'oliva");
    Abre("NEW", "O'2", 45);
    aplic.Producto("", Prod("TRATFP3", "", "X", "Aceite d'oliva"));
    ficha.Lineas.prepend("P¦Aceite d'oliva");
    {
        ui::GuionUI guion;
        guion.MsgBox("Materia activa: Aceite d'oliva repetida para esa fecha");
        EXPECT_EQ(Salva(), -1);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    EXPECT_EQ(mdlGuardaAplicacion::CompruebaRepetido(bd, aplic, "O'1", ""), 1);
    EXPECT_EQ(mdlGuardaAplicacion::CompruebaRepetido(bd, aplic, "O'3", ""), 0);

    // Editing the stored one to a new quoted number.
    Abre("EDIT", "O'1", 45);
    ficha.txtDAplic[1] = "O'9";
    ui::GuionUI guion;
    ASSERT_EQ(Salva(), 1);
    EXPECT_EQ(Resumen(), QStringList({"FERTILI|O'9Urea|45||O'9", "TRATFA0|O'9|45|O'9|",
                                      "TRATFP1|O'9Aceite d'oliva|45|O'9|"}));
}
}
