// Header editor: lines edited and kept in a header file that reads back whole, the height
// steps and their limits, clearing, leaving with the question, cancelling.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "ControlesMuertos.h"
#include "DialogosGrafica.h"
#include "charts/dialogs/PanelMuestra.h"
#include "charts/curves/mdlFicherosGrafica.h"
#include "charts/dialogs/frmCabecera.h"
#include "core/mdlStdModulo.h"
#include "core/print/mdlFuncionesImpresion.h"

namespace {

// Drives the header editor frmCabecera through its own controls and compares what comes back in
// the height and the three header lines. LineaCabecera builds a line from the default settings
// plus text, colour and justification, and EsperaCabeceraIgual compares two of them.
// CabeceraTest::Edita scripts the window on the fixture's guion and then opens it, so the answers
// to file, font, colour and question boxes must be queued before Edita is called. The results
// travel through t1, t2, t3 and the height, which the editor rewrites when it is accepted.
Cabecera LineaCabecera(const QString& texto, long color, int justif)
{
    Cabecera c;
    mdlFunciones::IniciaCabecera(c);
    c.Tex = texto;
    c.ColorTex = color;
    c.JustifTex = justif;
    return c;
}

// Uses EXPECT field by field, so one run reports every listed field that differs. A field added to
// Cabecera has to be added here too, or a difference in it goes unnoticed.
void EsperaCabeceraIgual(const Cabecera& a, const Cabecera& b)
{
    EXPECT_EQ(a.Tex, b.Tex);
    EXPECT_EQ(a.ColorTex, b.ColorTex);
    EXPECT_EQ(a.JustifTex, b.JustifTex);
    EXPECT_EQ(a.Fuent.Nombre_F, b.Fuent.Nombre_F);
    EXPECT_EQ(a.Fuent.Tamanio_F, b.Fuent.Tamanio_F);
    EXPECT_EQ(a.Fuent.Negrita_F, b.Fuent.Negrita_F);
    EXPECT_EQ(a.Fuent.Italica_F, b.Fuent.Italica_F);
}

// Googletest builds a new object for each test, so t1 to t3 start from the values below; a test
// that loops over several cases has to reset them itself.
class CabeceraTest : public DialogoGraficaTest {
protected:
    int Edita(int& alto, std::function<void(frmCabecera&)> accion)
    {
        // The handler must be in place before Edita_Cabecera opens the window, since that call
        // returns with the window already closed. 'accion' is captured by copy because guion
        // outlives this call.
        guion.Ventana("frmCabecera", [accion](QDialog& d) {
            accion(static_cast<frmCabecera&>(d));
            return d.result();
        });
        frmCabecera w;
        return w.Edita_Cabecera(alto, t1, t2, t3);
    }
    // This is not the order of the combo: index 1 of cmbTitulos is t3. The three lines differ in
    // text, colour and justification so that a mix-up between them shows.
    Cabecera t1 = LineaCabecera("Arriba", 0, 1), t2 = LineaCabecera("Abajo", 255, 3), t3 = LineaCabecera("Centro", 0xFF0000, 2);
};

TEST_F(CabeceraTest, LineasEditadasGuardadasYLeidasDeNuevo)
{
    const QString ruta = env.Ruta("cab.CAU");
    // The font answer reads name;size;bold;italic, so "12;1;0" turns into size 12, bold and not
    // italic in 'esperada'.
    guion.Espera("Fuente", "", "Liberation Serif;12;1;0")
        .Espera("Color", "", "32768")
        .Espera("Guardar", mdlStdModulo::LeeLiteral("CABSAVE01"), ruta);
    int alto = 60;
    EXPECT_EQ(Edita(alto,
                    [](frmCabecera& w) {
                        EXPECT_TRUE(ControlesMuertos(&w).isEmpty()) << ControlesMuertos(&w).join(", ").toStdString();
                        EXPECT_EQ(w.AlturaCabecera(), 60);
                        EXPECT_EQ(w.txtTitulo->text(), "Arriba");
                        EXPECT_TRUE(w.optJust[1]->isChecked());
                        w.cmbTitulos->setCurrentIndex(1);   // "Centro": line 3
                        EXPECT_EQ(w.txtTitulo->text(), "Centro");
                        EXPECT_TRUE(w.optJust[2]->isChecked());
                        w.txtTitulo->setText("Finca \"El Olivar\", 2024");
                        w.optJust[3]->click();
                        w.cmdFont->click();
                        w.cmdColor->click();
                        // One step takes the height from 60 to 65. Saving comes after the edits
                        // and before accepting, so the file has to hold the window's state and not
                        // the variables passed in.
                        w.Boton("CabeAume")->trigger();
                        w.Boton("Save")->trigger();
                        w.cmdAceptar->click();
                    }),
              1);
    EXPECT_EQ(alto, 65);
    Cabecera esperada = LineaCabecera("Finca \"El Olivar\", 2024", 32768, 3);
    esperada.Fuent = {"Liberation Serif", 12, true, false};
    EsperaCabeceraIgual(t3, esperada);
    EsperaCabeceraIgual(t1, LineaCabecera("Arriba", 0, 1));

    // The file brings back the three lines and the height (a double quote cannot be kept).
    const Cabecera g1 = t1, g2 = t2;
    // Blank lines, and the height of 100 below, differ from what was saved, so the values checked
    // later can only come from the file.
    t1 = t2 = t3 = LineaCabecera("", 0, 2);
    guion.Espera("Abrir", mdlStdModulo::LeeLiteral("CABOPEN01"), ruta);
    alto = 100;
    EXPECT_EQ(Edita(alto,
                    [](frmCabecera& w) {
                        w.mnuAbrir->trigger();
                        EXPECT_EQ(w.AlturaCabecera(), 65);
                        EXPECT_EQ(w.cmbTitulos->currentIndex(), 0);
                        EXPECT_EQ(w.txtTitulo->text(), "Arriba");
                        w.cmdAceptar->click();
                    }),
              1);
    EXPECT_EQ(alto, 65);
    EsperaCabeceraIgual(t1, g1);
    EsperaCabeceraIgual(t2, g2);
    // Each double quote comes back as a single one, while the comma inside the text survives the
    // trip.
    esperada.Tex = "Finca 'El Olivar', 2024";
    EsperaCabeceraIgual(t3, esperada);
}

TEST_F(CabeceraTest, PasosDeAlturaEntre50Y200)
{
    struct Caso {
        int inicial;
        int paso;
        int veces;
        int final;
    };
    // The limit is tested before the step: 198 is under 200, so it goes to 203 and the second step
    // does nothing; 52 goes to 47 in the same way. A height already past a limit is not pulled
    // back: 500 stays at 500 going up and drops to 495 going down.
    const Caso casos[] = {
        {200, 5, 1, 200}, {195, 5, 3, 200}, {50, -5, 1, 50}, {55, -5, 2, 50},
        {198, 5, 2, 203}, {52, -5, 2, 47}, {500, 5, 1, 500}, {500, -5, 1, 495},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.inicial << " " << k.paso << " x" << k.veces);
        int alto = k.inicial;
        EXPECT_EQ(Edita(alto,
                        [&](frmCabecera& w) {
                            // Only the sign of 'paso' counts here, to choose the action; the size
                            // of the step belongs to the window.
                            for (int i = 0; i < k.veces; ++i) (k.paso > 0 ? w.mnuAumenta : w.mnuDisminuye)->trigger();
                            w.cmdAceptar->click();
                        }),
                  1);
        EXPECT_EQ(alto, k.final);
    }
}

TEST_F(CabeceraTest, BorrarDejaLaAlturaYSeleccionaArriba)
{
    int alto = 80;
    EXPECT_EQ(Edita(alto,
                    [](frmCabecera& w) {
                        // Starts away from the first entry so that the return to index 0 is a real
                        // change.
                        w.cmbTitulos->setCurrentIndex(2);
                        w.Boton("Borrar")->trigger();
                        EXPECT_EQ(w.cmbTitulos->currentIndex(), 0);
                        EXPECT_EQ(w.txtTitulo->text(), "");
                        EXPECT_EQ(w.AlturaCabecera(), 80);
                        w.cmdAceptar->click();
                    }),
              1);
    // Clearing reaches the three lines, not just the selected one.
    for (const Cabecera* c : {&t1, &t2, &t3}) EsperaCabeceraIgual(*c, LineaCabecera("", 0, 2));
    EXPECT_EQ(alto, 80);
}

TEST_F(CabeceraTest, SalirPreguntaYCancelarNoCambiaNada)
{
    struct Caso {
        const char* nombre;
        std::function<void(frmCabecera&)> salir;
        int respuesta;   // to the question; 0 when none is asked
        int resultado;
    };
    const Caso casos[] = {
        {"salir aceptando", [](frmCabecera& w) { w.Boton("Salir")->trigger(); }, ui::vbYes, 1},
        {"salir sin aceptar", [](frmCabecera& w) { w.mnuSalir->trigger(); }, ui::vbNo, 0},
        {"cancelar", [](frmCabecera& w) { w.cmdCancelar->click(); }, 0, 0},
        {"cerrar la ventana", [](frmCabecera& w) { w.reject(); }, 0, 0},
    };
    const QString ruta = env.Ruta("otra.CAU");
    // The lines go in slots 1 to 3. Writing the file through GuardaCabecera keeps this test
    // independent of the editor's own save.
    std::array<Cabecera, 4> otra{};
    otra[1] = LineaCabecera("Uno", 1, 1);
    otra[2] = LineaCabecera("Dos", 2, 2);
    otra[3] = LineaCabecera("Tres", 3, 3);
    ASSERT_TRUE(mdlFicherosGrafica::GuardaCabecera(ruta, otra, 120));
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // The accepted case rewrites the three lines, so they are set again on each turn.
        t1 = LineaCabecera("Arriba", 0, 1);
        t2 = LineaCabecera("Abajo", 255, 3);
        t3 = LineaCabecera("Centro", 0xFF0000, 2);
        guion.Espera("Abrir", "", ruta);
        if (k.respuesta) guion.MsgBox(mdlStdModulo::LeeLiteral("CABACTE01"), k.respuesta);
        int alto = 60;
        EXPECT_EQ(Edita(alto,
                        [&](frmCabecera& w) {
                            // Loading replaces the lines and the height inside the window, and the
                            // typed text then goes over the first line, so each way out has
                            // something to keep or to lose.
                            w.Boton("Load")->trigger();
                            w.txtTitulo->setText("cambiado");
                            k.salir(w);
                        }),
                  k.resultado);
        if (k.resultado == 1) {
            // 120 and the third line come from the loaded file, "cambiado" from the typing that
            // followed.
            EXPECT_EQ(alto, 120);
            EXPECT_EQ(t1.Tex, "cambiado");
            EsperaCabeceraIgual(t3, otra[3]);
        } else {
            EXPECT_EQ(alto, 60);
            EsperaCabeceraIgual(t1, LineaCabecera("Arriba", 0, 1));
            EsperaCabeceraIgual(t2, LineaCabecera("Abajo", 255, 3));
            EsperaCabeceraIgual(t3, LineaCabecera("Centro", 0xFF0000, 2));
        }
    }
}

TEST_F(CabeceraTest, UnNombreConAsteriscoNoEscribeNada)
{
    const QString ruta = env.Ruta("*.CAU");
    guion.Espera("Guardar", "", ruta).Espera("Fuente", "", "");
    int alto = 60;
    Edita(alto, [](frmCabecera& w) {
        w.mnuGuardar->trigger();
        w.mnuFuente->trigger();   // cancelled: the font stays
        w.cmdAceptar->click();
    });
    EXPECT_FALSE(QFile::exists(ruta));
    EsperaCabeceraIgual(t1, LineaCabecera("Arriba", 0, 1));
}

}  // namespace
