// Month range dialog: entry values, the last month kept after the first, month buttons,
// the whole-campaign and cotton presets, cancelling and the captions of the campaign order.
#include <QPushButton>
#include <QRadioButton>

#include "ControlesMuertos.h"
#include "DialogosGrafica.h"
#include "Disposicion.h"
#include "charts/dialogs/frmMeses.h"

namespace {

// Drives the month range dialog through scripted windows: a callback registered for "frmMeses"
// clicks the widgets while Entra_Meses runs, so the script has to be in place before that call.
// The range travels by reference; ini and fin carry the entry values in and are read again
// afterwards, next to a result of 1 for accepted or 0 for left. The crop and campaign globals are
// set before the dialog is constructed, because its captions and its preset depend on them.
class MesesTest : public DialogoGraficaTest {};

// One run of the dialog: ini and fin go in, accion acts on the open window, and resultado, iniSale
// and finSale are what the caller must find afterwards.
struct CasoMeses {
    const char* nombre;
    const char* cultivo;
    int ini, fin;
    std::function<void(frmMeses&)> accion;   // runs inside the window before it is left
    int resultado, iniSale, finSale;
};

TEST_F(MesesTest, DevuelveElIntervaloElegido)
{
    auto aceptar = [](frmMeses& w) { w.cmdAceptar->click(); };
    // An end before the start is raised to it: 5 and 3 go in, 5 and 5 come out.
    const CasoMeses casos[] = {
        {"la final sigue a la inicial", "Horticolas", 5, 3, aceptar, 1, 5, 5},
        {"intervalo tal cual", "Horticolas", 2, 9, aceptar, 1, 2, 9},
        {"inicial pasada la final la arrastra", "Horticolas", 2, 4,
         [](frmMeses& w) {
             // Start 8 lies past end 4, so the end moves along to 8 and the result is 8 to 8.
             w.op_mes_ini[8]->click();
             w.cmdAceptar->click();
         },
         1, 8, 8},
        {"nueva final", "Horticolas", 2, 4,
         [](frmMeses& w) {
             w.op_mes_fin[11]->click();
             w.cmdAceptar->click();
         },
         1, 2, 11},
        {"un mes y sigue abierta", "Horticolas", 1, 12,
         [](frmMeses& w) {
             // A month button sets start and end to that month but does not close the dialog,
             // hence the separate accept click below.
             w.cmd_mes[4]->click();
             EXPECT_TRUE(w.op_mes_ini[4]->isChecked());
             EXPECT_TRUE(w.op_mes_fin[4]->isChecked());
             w.cmdAceptar->click();
         },
         1, 4, 4},
        {"campaña entera", "Horticolas", 4, 6,
         [](frmMeses& w) {
             // Picking July first makes the range 7 to 7, so 1 to 12 can only come from cmd_ano,
             // which also accepts without cmdAceptar.
             w.cmd_mes[7]->click();
             w.cmd_ano->click();
         },
         1, 1, 12},
        {"campaña del algodón", "Algodon", 1, 12, [](frmMeses& w) { w.cmd_defecto->click(); }, 1, 3, 10},
        {"cancelar", "Horticolas", 4, 6,
         [](frmMeses& w) {
             // The range has already moved to 9 when the dialog is cancelled; the caller must
             // still get back 4 and 6.
             w.cmd_mes[9]->click();
             w.cmdCancelar->click();
         },
         0, 4, 6},
        {"cerrar la ventana", "Horticolas", 4, 6, [](frmMeses& w) { w.reject(); }, 0, 4, 6},
    };
    for (const CasoMeses& c : casos) {
        SCOPED_TRACE(c.nombre);
        mdlVariables::gCultivo = QString::fromLatin1(c.cultivo);
        // A script of its own for each case keeps the errors checked below tied to that case.
        ui::GuionUI g;
        g.Ventana("frmMeses", [&](QDialog& d) {
            auto& w = static_cast<frmMeses&>(d);
            EXPECT_TRUE(ControlesMuertos(&w).isEmpty()) << ControlesMuertos(&w).join(", ").toStdString();
            c.accion(w);
            // Read after the action, so it holds the code the dialog's own accept or reject has
            // set.
            return d.result();
        });
        frmMeses w;
        int ini = c.ini, fin = c.fin;
        EXPECT_EQ(w.Entra_Meses(ini, fin), c.resultado);
        EXPECT_EQ(ini, c.iniSale);
        EXPECT_EQ(fin, c.finSale);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
    }
}

TEST_F(MesesTest, SoloSeOfrecenFinalesDesdeLaInicial)
{
    guion.Ventana("frmMeses", [](QDialog& d) {
        auto& w = static_cast<frmMeses&>(d);
        for (int i = 1; i <= 12; ++i) EXPECT_EQ(w.op_mes_fin[i]->isEnabled(), i >= 7) << i;
        // Moving the start back from 7 to 3 must enable ends 3 to 6 again, not just disable more
        // of them.
        w.op_mes_ini[3]->click();
        for (int i = 1; i <= 12; ++i) EXPECT_EQ(w.op_mes_fin[i]->isEnabled(), i >= 3) << i;
        return 0;
    });
    frmMeses w;
    int ini = 7, fin = 9;
    EXPECT_EQ(w.Entra_Meses(ini, fin), 0);
}

TEST_F(MesesTest, RotulosEnOrdenDeCampania)
{
    struct Caso {
        const char* inicio;
        bool partida;
        const char* cultivo;
        QStringList meses;
        const char* campania;
        const char* preset;
    };
    // Button i stands for the i-th month of the campaign, not of the calendar: with a start of
    // 01/10, button 1 reads "Oc" and button 12 "Se".
    const Caso casos[] = {
        {"01/01", false, "Horticolas", {"En", "Fe", "Ma", "Ab", "Ma", "Ju", "Ju", "Ag", "Se", "Oc", "No", "Di"},
         "Campaña(Ene-Dic)", ""},
        {"01/10", true, "Algodon", {"Oc", "No", "Di", "En", "Fe", "Ma", "Ab", "Ma", "Ju", "Ju", "Ag", "Se"},
         "Campaña(Oct-Sep)", "Campaña (Mar-Oct)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio);
        mdlVariables::gFechaIniCamp = QString::fromLatin1(c.inicio);
        mdlVariables::gCampaniaPartida = c.partida;
        mdlVariables::gCultivo = QString::fromLatin1(c.cultivo);
        // The dialog is never opened here, so the captions must be complete once the constructor
        // has run.
        frmMeses w;
        QStringList rotulos;
        for (int i = 1; i <= 12; ++i) rotulos << w.cmd_mes[i]->text();
        EXPECT_EQ(rotulos, c.meses);
        EXPECT_EQ(w.cmd_ano->text(), QString::fromUtf8(c.campania));
        EXPECT_EQ(w.cmd_defecto->text(), QString::fromUtf8(c.preset));
        // Without a preset for the crop the button has no caption and must be disabled too.
        EXPECT_EQ(w.cmd_defecto->isEnabled(), QString::fromUtf8(c.preset) != "");
    }
}

// The dialog opens whole on the smallest screen, at the place it puts itself: the twelve months
// and "ACEPTAR" on it, whatever the crop's captions.
TEST_F(MesesTest, CabeEnteraDondeSeAbre)
{
    for (const char* cultivo : {"Horticolas", "Algodon"}) {
        SCOPED_TRACE(cultivo);
        mdlVariables::gCultivo = QString::fromLatin1(cultivo);
        ui::GuionUI g;
        g.Ventana("frmMeses", [](QDialog& d) {
            EXPECT_EQ(AbreYRevisa(&d).join("\n").toStdString(), "");
            return 0;
        });
        frmMeses w;
        int ini = 1, fin = 12;
        w.Entra_Meses(ini, fin);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
    }
}

}  // namespace
