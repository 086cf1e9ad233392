// Curve editor: refused kinds, every edited field written back, the scale and threshold
// checks, deletion, cancelling, the drawing position and the accumulation start.
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "ContadorTecleado.h"
#include "ControlesMuertos.h"
#include "DialogosGrafica.h"
#include "charts/dialogs/PanelMuestra.h"
#include "charts/dialogs/frmCurva.h"
#include "core/mdlStdModulo.h"
#include "core/print/frmIntroFecha.h"

namespace {

// Drives the curve editor frmCurva and checks the curve, the drawing position and the return code
// it hands back: 1 accepted, 2 deleted, 0 cancelled or refused. Ejemplo gives the same starting
// curve each time, so a test can compare the result with a fresh copy through EsperaIgual.
// CurvaTest::Edita scripts the window on the fixture's guion and then opens it; tests that loop
// over messages or a second window use a GuionUI of their own for each case. The crop, campaign
// start and decimal comma are globals that the fixture's SetUp sets before each test.
Curva Ejemplo(int tipo = 0)
{
    Curva c;
    c.TipoDat_C = 3;
    c.Leyend_C = QStringLiteral("Trips 2024");
    c.LeyDef_C = QStringLiteral("Almería 2024 - Trips");
    c.Anio_C = 2024;
    c.TipoGraf_C = tipo;
    c.Color_C = 0x0000FF;
    c.Grosor_C = 1;
    c.Trazo_C = 2;
    c.Relleno_C = 0;
    c.Max_C = 100;
    c.Min_C = 0;
    return c;
}

// Covers the fields these tests expect the editor to change or leave alone; TipoDat_C, LeyDef_C
// and Anio_C are not compared. The float fields use EXPECT_FLOAT_EQ, which allows for rounding
// when text is turned into a number.
void EsperaIgual(const Curva& a, const Curva& b)
{
    EXPECT_EQ(a.Leyend_C, b.Leyend_C);
    EXPECT_EQ(a.TipoGraf_C, b.TipoGraf_C);
    EXPECT_EQ(a.Color_C, b.Color_C);
    EXPECT_EQ(a.Grosor_C, b.Grosor_C);
    EXPECT_EQ(a.Trazo_C, b.Trazo_C);
    EXPECT_EQ(a.Relleno_C, b.Relleno_C);
    EXPECT_EQ(a.Posic_C, b.Posic_C);
    EXPECT_FLOAT_EQ(a.Max_C, b.Max_C);
    EXPECT_FLOAT_EQ(a.Min_C, b.Min_C);
    EXPECT_FLOAT_EQ(a.Umbral_C, b.Umbral_C);
    EXPECT_EQ(a.DiaIniAcum_C, b.DiaIniAcum_C);
    EXPECT_EQ(a.FechaIniAcum_C, b.FechaIniAcum_C);
}

class CurvaTest : public DialogoGraficaTest {
protected:
    // Runs the editor on 'c' with the window driven by 'accion'.
    int Edita(Curva& c, int& pos, int max, std::function<void(frmCurva&)> accion)
    {
        // Registered before the window opens, because Edita_Curva returns once it has closed. The
        // handler gives back the result the window itself was left with.
        guion.Ventana("frmCurva", [accion](QDialog& d) {
            accion(static_cast<frmCurva&>(d));
            return d.result();
        });
        frmCurva w;
        return w.Edita_Curva(c, pos, max);
    }
};

TEST_F(CurvaTest, RechazaLasCurvasQueNoSonLineasNiBarras)
{
    for (int tipo : {7, 11, 13, 15}) {
        SCOPED_TRACE(tipo);
        // A new script for each kind keeps the messages apart, so Mostrados().value(0) below is
        // this case's own. No handler for frmCurva is set, as the refusal comes as a message.
        ui::GuionUI g;
        g.MsgBox("La curva seleccionada no es editable");
        Curva c = Ejemplo(tipo);
        int pos = 2;
        frmCurva w;
        EXPECT_EQ(w.Edita_Curva(c, pos, 3), 0);
        EsperaIgual(c, Ejemplo(tipo));
        EXPECT_EQ(pos, 2);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
        EXPECT_EQ(g.Mostrados().value(0).estilo, int(ui::vbInformation));
    }
}

TEST_F(CurvaTest, AceptarEscribeCadaCampoEditado)
{
    // This answer to the colour box has to end up in Color_C as 65280.
    guion.Espera("Color", "", "65280");
    Curva c = Ejemplo();
    int pos = 2;
    const int r = Edita(c, pos, 5, [](frmCurva& w) {
        EXPECT_TRUE(ControlesMuertos(&w).isEmpty()) << ControlesMuertos(&w).join(", ").toStdString();
        EXPECT_EQ(w.txtLeyenda->text(), "Trips 2024");
        EXPECT_EQ(w.txtEscala[3]->text(), "20");
        // isVisibleTo asks whether the frame would show if the window did, so the check does not
        // depend on the window being on screen.
        EXPECT_FALSE(w.fraOpcBarras->isVisibleTo(&w));
        w.cmdLeyendDef->click();
        EXPECT_EQ(w.txtLeyenda->text(), "Almería 2024 - Trips");
        w.txtLeyenda->setText("Trips (media)");
        w.cmdLinea[1]->click();
        // A wider line has no dashes: the dash goes back to solid and is disabled.
        w.cmdLinea[2]->click();
        EXPECT_TRUE(w.pctGrosores->isVisibleTo(&w));
        w.pctGrosor[3]->click();
        EXPECT_FALSE(w.pctGrosores->isVisibleTo(&w));
        EXPECT_FALSE(w.pctLinea[3]->isEnabled());
        EXPECT_FALSE(w.lblTrazo[2]->isEnabled());
        // Back at width 1 the dashes can be chosen again, which shows that the lock follows the
        // width and is not permanent.
        w.pctGrosor[1]->click();
        EXPECT_TRUE(w.pctLinea[3]->isEnabled());
        // With width 4 chosen first, the clicks on pctLinea[4] and pctLinea[5] must have no
        // effect: Trazo_C starts at 2 and is expected to end at 0, solid.
        w.pctGrosor[4]->click();
        w.pctLinea[4]->click();
        w.pctTipoGraf[1]->click();
        EXPECT_TRUE(w.fraOpcBarras->isVisibleTo(&w));
        w.pctLinea[5]->click();
        w.pctRelleno[5]->click();
        w.cmbPosicion->setCurrentIndex(2);
        // Decimal comma, as gSepDecimal is set in SetUp: "50,5" has to be stored as 50.5.
        w.txtEscala[1]->setText("50,5");
        w.txtEscala[2]->setText("-10");
        // Moves the curve to the last place, so pos goes from 2 to the maximum of 5.
        w.cmdAlFrente->click();
        w.cmdAceptar->click();
    });
    EXPECT_EQ(r, 1);
    Curva esperada = Ejemplo();
    esperada.Leyend_C = "Trips (media)";
    esperada.Color_C = 65280;
    esperada.Grosor_C = 4;
    esperada.Trazo_C = 0;
    esperada.TipoGraf_C = 1;
    esperada.Relleno_C = 5;
    // The stored value is not the combo's index: index 2 is kept as 1.
    esperada.Posic_C = 1;
    esperada.Max_C = 50.5f;
    esperada.Min_C = -10;
    EsperaIgual(c, esperada);
    EXPECT_EQ(pos, 5);
}

TEST_F(CurvaTest, EscalaYUmbralNoValidosDejanLaVentanaAbierta)
{
    struct Caso {
        const char* nombre;
        const char* max;
        const char* min;
        bool acumulada;
        const char* umbral;
        QString mensaje;
    };
    // Each row breaks one rule. The threshold rows carry a valid scale, 10 over 0, so that the
    // threshold is what stops them, and equal limits are refused just like reversed ones.
    const Caso casos[] = {
        {"máximo vacío", "", "0", false, "", mdlStdModulo::LeeLiteral("ESCALAERR01")},
        {"mínimo vacío", "10", "", false, "", mdlStdModulo::LeeLiteral("ESCALAERR01")},
        {"máximo igual al mínimo", "5", "5", false, "", mdlStdModulo::LeeLiteral("ESCALAERR02")},
        {"máximo bajo el mínimo", "4", "5", false, "", mdlStdModulo::LeeLiteral("ESCALAERR02")},
        {"umbral vacío", "10", "0", true, "", QStringLiteral("Umbral no válido")},
        {"umbral no numérico", "10", "0", true, "x",
         QStringLiteral("El valor «x» del dato «Umbral» no se puede guardar tal cual")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // A key without a text would leave an empty message to expect, so the case stops here
        // instead.
        ASSERT_FALSE(k.mensaje.isEmpty());
        ui::GuionUI g;
        g.MsgBox(k.mensaje);
        g.Ventana("frmCurva", [&](QDialog& d) {
            auto& w = static_cast<frmCurva&>(d);
            w.txtEscala[1]->setText(k.max);
            w.txtEscala[2]->setText(k.min);
            // The threshold is typed after choosing the accumulated option, because that choice
            // fills the box with the crop's own value.
            if (k.acumulada) {
                w.optUmbral[1]->click();
                w.txtUmbral->setText(k.umbral);
            }
            w.cmdAceptar->click();
            EXPECT_EQ(d.result(), 0);   // still open
            // The window has to be closed by hand after the refusal. Cancelling also lets the
            // checks below confirm that the failed attempt wrote nothing into the curve.
            w.cmdCancelar->click();
            return 0;
        });
        Curva c = Ejemplo();
        int pos = 1;
        frmCurva w;
        EXPECT_EQ(w.Edita_Curva(c, pos, 3), 0);
        EsperaIgual(c, Ejemplo());
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
        EXPECT_EQ(g.Mostrados().value(0).estilo, int(ui::vbExclamation));
    }
}

TEST_F(CurvaTest, BorrarYCancelar)
{
    Curva c = Ejemplo();
    int pos = 3;
    // Deleting does no checks.
    EXPECT_EQ(Edita(c, pos, 4,
                    [](frmCurva& w) {
                        // An empty maximum would stop cmdAceptar with a message; deleting has to
                        // get past it and return 2.
                        w.txtEscala[1]->setText("");
                        w.cmdEliminar->click();
                    }),
              2);
    c = Ejemplo();
    pos = 3;
    EXPECT_EQ(Edita(c, pos, 4,
                    [](frmCurva& w) {
                        w.txtLeyenda->setText("otra");
                        w.pctTipoGraf[1]->click();
                        w.txtEscala[1]->setText("7");
                        // The place is changed as well, so that cancelling must leave pos at 3
                        // besides leaving the curve's fields alone.
                        w.cmdAlFondo->click();
                        w.cmdCancelar->click();
                    }),
              0);
    EsperaIgual(c, Ejemplo());
    EXPECT_EQ(pos, 3);
}

TEST_F(CurvaTest, LaPosicionFueraDeIntervaloVuelveALaAnterior)
{
    Curva c = Ejemplo();
    int pos = 2;
    EXPECT_EQ(Edita(c, pos, 5,
                    [](frmCurva& w) {
                        // With five curves the valid places are 1 to 5: "0" falls below, "9" above
                        // and "" is no number. The box goes back to "2" as soon as the text
                        // changes, with no need to leave it.
                        for (const char* t : {"0", "9", ""}) {
                            w.txtPosCurva->setText(t);
                            EXPECT_EQ(w.txtPosCurva->text(), "2") << t;
                        }
                        w.txtPosCurva->setText("4");
                        // Box and arrows follow each other both ways: typing 4 moves UpD1 to 4,
                        // and one step down writes "3" in the box.
                        EXPECT_EQ(w.UpD1->value(), 4);
                        w.UpD1->stepBy(-1);
                        EXPECT_EQ(w.txtPosCurva->text(), "3");
                        w.cmdDefecto->click();   // everything back as received, the place too
                        EXPECT_EQ(w.txtPosCurva->text(), "2");
                        // Goes to the first place, which is why pos ends at 1 and not at the 2
                        // just restored.
                        w.cmdAlFondo->click();
                        w.cmdAceptar->click();
                    }),
              1);
    EXPECT_EQ(pos, 1);
}

// The position arrows take no focus: the user moves them by their arrows (or types into the
// position box beside them). What reaches their own box all the same is read by the rule of
// every whole-number box: a separator refused with a message naming the datum, a pasted text
// that is not a whole number refused whole, a number beyond the curves refused naming the
// limits, the position unchanged.
TEST_F(CurvaTest, LasFlechasDePosicionSoloTomanEnteros)
{
    Curva c = Ejemplo();
    int pos = 2;
    EXPECT_EQ(Edita(c, pos, 5,
                    [](frmCurva& w) {
                        const QString rotulo = "Posición de la curva";
                        // The 3 typed before the comma is kept and the comma alone is refused.
                        PruebaContador(w.UpD1, 2, {"3,", 3, {MensajeSoloEnteros(rotulo, "la coma")}});
                        // Here the message names the whole text «3,5» and the 3 is not taken, so
                        // the value stays at 2.
                        PruebaContador(w.UpD1, 2, {"^3,5", 2, {MensajeSoloEnteros(rotulo, "el texto «3,5»")}});
                        // "50" begins with a 5, which would fit by itself, yet the value has to
                        // end at 2 and the message has to name 50.
                        for (const char* numero : {"7", "50"})
                            PruebaContador(w.UpD1, 2, {numero, 2, {MensajeFueraDeLimites(rotulo, numero, 1, 5, 2)}});
                        PruebaContador(w.UpD1, 2, {"^9", 2, {MensajeFueraDeLimites(rotulo, "9", 1, 5, 2)}});
                        EXPECT_EQ(w.txtPosCurva->text(), "2");
                        w.cmdAceptar->click();
                    }),
              1);
    EXPECT_EQ(pos, 2);
}

TEST_F(CurvaTest, AcumuladaEmpiezaEnElPrimerDiaConElUmbralDelCultivo)
{
    struct Caso {
        const char* cultivo;
        const char* umbral;
        float valor;
    };
    // One crop with a threshold of its own and one whose threshold is 0.
    for (const Caso& k : {Caso{"Algodon", "15,5", 15.5f}, Caso{"Horticolas", "0", 0.f}}) {
        SCOPED_TRACE(k.cultivo);
        mdlVariables::gCultivo = k.cultivo;
        // Moves the campaign start away from 1 January so that the two ways of counting days
        // differ: 1 March 2024 is day 61 of the year, but DiaIniAcum_C must be 1, counted from the
        // campaign start. The year of the date comes from the curve's Anio_C.
        mdlVariables::gFechaIniCamp = "01/03";
        Curva c = Ejemplo();
        int pos = 1;
        EXPECT_EQ(Edita(c, pos, 1,
                        [&](frmCurva& w) {
                            EXPECT_FALSE(w.fraOpcAum->isVisibleTo(&w));
                            w.optUmbral[1]->click();
                            EXPECT_TRUE(w.fraOpcAum->isVisibleTo(&w));
                            EXPECT_EQ(w.txtUmbral->text(), k.umbral);
                            EXPECT_EQ(w.txtDiaIniAc->text(), "01/03/2024");
                            w.cmdAceptar->click();
                        }),
                  1);
        EXPECT_FLOAT_EQ(c.Umbral_C, k.valor);
        EXPECT_EQ(c.DiaIniAcum_C, 1);
        EXPECT_EQ(c.FechaIniAcum_C, "01/03/2024");

        // Back to plain values: threshold, start day and date cleared.
        EXPECT_EQ(Edita(c, pos, 1,
                        [](frmCurva& w) {
                            // The second opening must recognise the curve as accumulated even for
                            // Horticolas, whose stored threshold is 0; the threshold alone
                            // therefore cannot be what tells it.
                            EXPECT_TRUE(w.optUmbral[1]->isChecked());
                            w.optUmbral[0]->click();
                            EXPECT_EQ(w.txtUmbral->text(), "0");
                            w.cmdAceptar->click();
                        }),
                  1);
        EXPECT_FLOAT_EQ(c.Umbral_C, 0);
        EXPECT_EQ(c.DiaIniAcum_C, 0);
        EXPECT_EQ(c.FechaIniAcum_C, "");
    }
}

TEST_F(CurvaTest, FechaDeInicioDelCalendario)
{
    struct Caso {
        int anio;
        int anioDialogo;
    };
    // The calendar opens in the curve's year, 2023, but for a curve with year 1111 it opens in the
    // current one.
    for (const Caso& k : {Caso{2023, 2023}, Caso{1111, QDate::currentDate().year()}}) {
        SCOPED_TRACE(k.anio);
        ui::GuionUI g;
        // This window opens from inside the frmCurva handler, when cmdFecha is clicked, so both
        // handlers have to be registered before Edita_Curva runs.
        g.Ventana("frmIntroFecha", [&](QDialog& d) {
            auto& f = static_cast<frmIntroFecha&>(d);
            EXPECT_EQ(f.dtpFecha->date().year(), k.anioDialogo);
            f.dtpFecha->setDate(QDate(k.anioDialogo, 1, 10));
            f.cmdAceptar->click();
            return 1;
        });
        g.Ventana("frmCurva", [](QDialog& d) {
            auto& w = static_cast<frmCurva&>(d);
            w.optUmbral[1]->click();
            w.cmdFecha->click();
            // Typed after optUmbral[1], whose click puts the crop's threshold in the box and would
            // overwrite an earlier 2,5.
            w.txtUmbral->setText("2,5");
            w.cmdAceptar->click();
            return 1;
        });
        Curva c = Ejemplo();
        c.Anio_C = k.anio;
        int pos = 1;
        frmCurva w;
        EXPECT_EQ(w.Edita_Curva(c, pos, 1), 1);
        // SetUp starts the campaign on 01/01, so 10 January is day 10; the date keeps the year the
        // calendar was showing.
        EXPECT_EQ(c.DiaIniAcum_C, 10);
        EXPECT_EQ(c.FechaIniAcum_C, QStringLiteral("10/01/%1").arg(k.anioDialogo));
        EXPECT_FLOAT_EQ(c.Umbral_C, 2.5f);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
    }
}

}  // namespace
