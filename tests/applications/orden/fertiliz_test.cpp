// The fertiliser richness dialog: what opens from the texts of the call, the units worked out,
// the checks before acceptance and the texts that come back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "PegadoUI.h"
#include "SoporteTest.h"
#include "applications/frmFertiliz.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

namespace {

// The eleven texts Mostrar takes and writes back. The defaulted comparison lets a test show in one
// line that a dialog left without acceptance changed none of them. Uids starts as "Kg/Ha" because
// acceptance is refused without a recognised unit, so tests about other fields need not set it.
struct Textos {
    QString DosisHa, RiqNPK, UfN, UfP, UfK, RiqCaMgS, RiqOtros, Uids = "Kg/Ha", FRiego, Densidad, AbonoAplic;
    bool operator==(const Textos&) const = default;
};

// Runs the dialog with a scripted user: the handler registered in GuionUI acts on the window while
// Mostrar is running, and the checks on the returned texts come after Mostrar has ended.
class Fertiliz : public ::testing::Test {
protected:
    void SetUp() override { AseguraAplicacion(); }

    // Opens the dialog on the texts; 'accion' drives it and reads it (the window as it stands).
    int Llama(Textos& t, const std::function<void(frmFertiliz&)>& accion)
    {
        // Registered before Mostrar is called, since that call does not return until the dialog
        // has been dealt with. The cast relies on the name "frmFertiliz" belonging to that class.
        guion.Ventana("frmFertiliz", [&](QDialog& d) {
            accion(static_cast<frmFertiliz&>(d));
            return d.result();
        });
        // The dialog dies with this call, so anything a test wants from its boxes has to be copied
        // out inside the handler.
        frmFertiliz f;
        return f.Mostrar(t.DosisHa, t.RiqNPK, t.UfN, t.UfP, t.UfK, t.RiqCaMgS, t.RiqOtros, t.Uids, t.FRiego,
                         t.Densidad, t.AbonoAplic);
    }

    static QStringList Porcentajes(frmFertiliz& f)
    {
        // The boxes are indexed from 1, in the order N, P, K.
        return {f.txtNPKoo[1]->text(), f.txtNPKoo[2]->text(), f.txtNPKoo[3]->text()};
    }
    static QStringList Unidades(frmFertiliz& f)
    {
        // The labels end in a blank when they hold a number ("30 ") and are wholly empty when
        // there is nothing to show, so the expected lists keep that blank.
        return {f.lblNPKuf[1]->text(), f.lblNPKuf[2]->text(), f.lblNPKuf[3]->text()};
    }

    ValoresDePrueba valores;   // decimal comma
    ui::GuionUI guion;
};

TEST_F(Fertiliz, AbreConPorcentajesYUnidadesCalculadas)
{
    struct Caso {
        const char* nombre;
        QString dosis, npk, ufN, ufP, ufK;
        QStringList porcentajes, unidades;
    };
    // Units are dose × percentage / 100: 150 × 12,5 / 100 = 18,75. With no percentages they are
    // worked out backwards, 25 × 100 / 200 = 12,5. A result over 100 % (300 on a dose of 200 is
    // 150 %) or a dose of 0 leaves the boxes blank, while a missing dose with known percentages
    // gives units of 0. A fourth part of the richness is dropped.
    const std::vector<Caso> casos{
        {"15-15-15 a 200", "200", "15-15-15", "", "", "", {"15", "15", "15"}, {"30 ", "30 ", "30 "}},
        {"media unidad", "150", "12,5", "", "", "", {"12,5", "", ""}, {"18,75 ", "", ""}},
        {"porcentajes de las unidades", "200", "", "25", "30", "", {"12,5", "15", ""}, {"25 ", "30 ", ""}},
        {"más del 100 %", "200", "", "300", "", "", {"", "", ""}, {"", "", ""}},
        {"dosis 0", "0", "", "5", "5", "", {"", "", ""}, {"", "", ""}},
        {"sin dosis", "", "10-5-5", "", "", "", {"10", "5", "5"}, {"0 ", "0 ", "0 "}},
        {"más de tres partes", "100", "1-2-3-4", "", "", "", {"1", "2", "3"}, {"1 ", "2 ", "3 "}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Textos t;
        t.DosisHa = c.dosis;
        t.RiqNPK = c.npk;
        t.UfN = c.ufN;
        t.UfP = c.ufP;
        t.UfK = c.ufK;
        // Filled inside the handler, before the cancel click, and compared once the dialog is
        // gone.
        QStringList porc, uds;
        EXPECT_EQ(Llama(t, [&](frmFertiliz& f) {
                      porc = Porcentajes(f);
                      uds = Unidades(f);
                      f.cmdCancelar->click();
                  }),
                  0);
        EXPECT_EQ(porc, c.porcentajes);
        EXPECT_EQ(uds, c.unidades);
    }
}

TEST_F(Fertiliz, AceptarDevuelveLosTextosCompuestos)
{
    // Percentages start empty, so they come from the units: 25 on 200 is 12,5 and 30 on 200 is 15.
    // The K that was never given comes back as 0 in both the richness and its units.
    Textos t;
    t.DosisHa = "200";
    t.UfN = "25";
    t.UfP = "30";
    t.RiqOtros = "Ca=3/Fe=1";   // calcium in the wrong text
    EXPECT_EQ(Llama(t, [](frmFertiliz& f) {
                  // Calcium is found although it came in the text of the other elements; on return
                  // it moves to RiqCaMgS.
                  EXPECT_EQ(f.txtMicro[1]->text(), "3");
                  f.txtMicro[3]->setText("10");
                  // A zero is treated like an empty box: this element appears in neither text on
                  // return.
                  f.txtMicro[4]->setText("0");
                  f.txtMicro[5]->setText("0,5");
                  // Empties the iron that came in as "Fe=1", so RiqOtros must return without it.
                  f.txtMicro[9]->setText("");
                  f.cmdAceptar->click();
              }),
              1);
    EXPECT_EQ(t.RiqNPK, "12,5-15-0");
    EXPECT_EQ(t.UfN, "25");
    EXPECT_EQ(t.UfP, "30");
    EXPECT_EQ(t.UfK, "0");
    // The blank in "S =10" belongs to the element's label and is part of the stored format.
    EXPECT_EQ(t.RiqCaMgS, "Ca=3/S =10");
    EXPECT_EQ(t.RiqOtros, "Zn=0,5");
    EXPECT_EQ(t.Uids, "Kg/Ha");
    EXPECT_EQ(t.FRiego, "");
    EXPECT_TRUE(guion.Errores().isEmpty());
}

// The dose and the N-P-K richness typed, pasted with Ctrl+V or with the box's own "Pegar" come
// back alike: the blanks around a number dropped, a point the decimal comma.
TEST_F(Fertiliz, LoPegadoVuelveComoLoTecleado)
{
    for (const Via via : {Via::Tecleado, Via::CtrlV, Via::MenuPegar}) {
        SCOPED_TRACE(NombreVia(via));
        Textos t;
        EXPECT_EQ(Llama(t, [&](frmFertiliz& f) {
                      f.show();
                      EXPECT_TRUE(Reemplaza(f.txtDosis, via, " 420.75 "));
                      EXPECT_TRUE(Reemplaza(f.txtNPKoo[1], via, "15.5"));
                      EXPECT_TRUE(Reemplaza(f.txtNPKoo[2], via, "5 "));
                      EXPECT_TRUE(Reemplaza(f.txtNPKoo[3], via, "30"));
                      // Read before accepting: the boxes themselves already hold the cleaned
                      // numbers, so the change is not left to the composing of the texts.
                      EXPECT_EQ(Porcentajes(f), QStringList({"15,5", "5", "30"}));
                      f.cmdAceptar->click();
                  }),
                  1);
        EXPECT_EQ(t.DosisHa, "420,75");
        EXPECT_EQ(t.RiqNPK, "15,5-5-30");
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}

// A stored richness longer than its box's typing limit is shown whole and comes back unchanged;
// typing is still held to the limit.
TEST_F(Fertiliz, RiquezaGuardadaMasLargaQueElLimiteSeConserva)
{
    // "0,00125" has seven characters and typing into such a box stops at six, so cutting stored
    // values to the typing limit would lose the last digit on a mere open and accept.
    Textos t;
    t.DosisHa = "200";
    t.RiqNPK = "12,25-15-0";
    t.RiqOtros = "Zn=0,00125";
    EXPECT_EQ(Llama(t, [](frmFertiliz& f) {
                  EXPECT_EQ(f.txtNPKoo[1]->text(), "12,25");
                  EXPECT_EQ(f.txtMicro[5]->text(), "0,00125");
                  // a new value typed into an empty box stops at the limit
                  f.txtMicro[6]->setFocus();
                  // Sent as single key presses because the limit under test is the one on typing,
                  // not on text set from code.
                  for (QChar c : QStringLiteral("0,12345")) {
                      QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                      QCoreApplication::sendEvent(f.txtMicro[6], &e);
                  }
                  EXPECT_EQ(f.txtMicro[6]->text(), "0,1234");
                  // Without this the typed value would be composed into RiqOtros and the
                  // comparison below would fail.
                  f.txtMicro[6]->clear();
                  f.cmdAceptar->click();
              }),
              1);
    EXPECT_EQ(t.RiqNPK, "12,25-15-0");
    EXPECT_EQ(t.RiqOtros, "Zn=0,00125");
    EXPECT_TRUE(guion.Errores().isEmpty());
}

TEST_F(Fertiliz, ComprobacionesAntesDeAceptar)
{
    // A filaElemento of 0 means that no element box is touched, as those boxes count from 1. The
    // estilo is the icon expected in the message.
    struct Caso {
        const char* nombre;
        QString uids;
        QStringList npk;
        int filaElemento;
        QString valorElemento;
        QString mensaje;
        int estilo;
    };
    // 50 + 40 + 20 = 110 breaks the sum alone. A single 120 breaks both rules, and the message
    // about one value wins. "kg/ha" is refused, so the unit is compared with its capitals.
    const std::vector<Caso> casos{
        {"suma", "Kg/Ha", {"50", "40", "20"}, 0, "", "La suma de los % de NPK suman más de 100", ui::vbExclamation},
        {"uno", "Kg/Ha", {"120", "0", "0"}, 0, "", "Los % de N-P-K no pueden superar el 100%", ui::vbExclamation},
        {"calcio", "Kg/Ha", {"0", "0", "0"}, 1, "150", "El % de %  Ca (Calcio) no puede superar el 100%",
         ui::vbExclamation},
        {"unidad en otra caja", "kg/ha", {"0", "0", "0"}, 0, "", "Debe indicar las unidades (Kg ó L) para la dosis",
         ui::vbInformation},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Textos t;
        t.DosisHa = "100";
        t.Uids = c.uids;
        const Textos antes = t;
        // A script of its own for each case, so that the count of messages below starts from zero.
        // Llama is not used here because it registers its handler in the fixture's script.
        ui::GuionUI g;
        g.MsgBox(c.mensaje);
        bool abierta = false;
        g.Ventana("frmFertiliz", [&](QDialog& d) {
            auto& f = static_cast<frmFertiliz&>(d);
            for (int k = 1; k <= 3; ++k) f.txtNPKoo[k]->setText(c.npk[k - 1]);
            if (c.filaElemento) f.txtMicro[c.filaElemento]->setText(c.valorElemento);
            f.cmdAceptar->click();
            abierta = f.result() == QDialog::Rejected;   // still open: nothing decided
            f.cmdCancelar->click();
            return d.result();
        });
        frmFertiliz f;
        EXPECT_EQ(f.Mostrar(t.DosisHa, t.RiqNPK, t.UfN, t.UfP, t.UfK, t.RiqCaMgS, t.RiqOtros, t.Uids, t.FRiego,
                            t.Densidad, t.AbonoAplic),
                  0);
        EXPECT_TRUE(abierta);
        EXPECT_TRUE(t == antes);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("; ").toStdString();
        // Exactly one message: the later Cancel adds no question of its own, even though the boxes
        // were changed. It is an ASSERT because the next line reads the first element.
        ASSERT_EQ(g.Mostrados().size(), 1);
        // The mask keeps the icon bits of the MsgBox style and drops those of the buttons.
        EXPECT_EQ(g.Mostrados()[0].estilo & 0x70, c.estilo);
    }
}

TEST_F(Fertiliz, Fertirrigacion)
{
    // marcada and cajaVisible describe the dialog on opening; cambio, which may be null, is what
    // the user does before accepting.
    struct Caso {
        const char* nombre;
        QString friego;
        bool marcada, cajaVisible;
        std::function<void(frmFertiliz&)> cambio;
        QString friegoVuelta, densidadVuelta;
    };
    // "fertirriego" ticks the box whatever its capitals and returns as "Fertirriego". When the box
    // is unticked at acceptance the incoming texts come back as they were, so the typed density
    // "9" is not stored. With "---" the tick box itself is hidden.
    const std::vector<Caso> casos{
        {"en minúsculas", "fertirriego", true, true, nullptr, "Fertirriego", "1,2"},
        {"desmarcada", "Fertirriego", true, true,
         [](frmFertiliz& f) { f.optFertirrig->setChecked(false); f.txtDensidad->setText("9"); }, "Fertirriego", "1,2"},
        {"marcada al aceptar", "", false, true,
         [](frmFertiliz& f) { f.optFertirrig->setChecked(true); f.txtDensidad->setText("1,4"); }, "Fertirriego", "1,4"},
        {"vacío", "", false, true, nullptr, "", "1,2"},
        {"foliar", "---", false, false, nullptr, "---", "1,2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Textos t;
        t.FRiego = c.friego;
        t.Densidad = "1,2";
        t.AbonoAplic = "50";
        EXPECT_EQ(Llama(t, [&](frmFertiliz& f) {
                      EXPECT_EQ(f.optFertirrig->isChecked(), c.marcada);
                      // isHidden reads the widget's own flag; isVisible would also be false
                      // whenever the window around it is not on screen.
                      EXPECT_EQ(!f.fraFertirrig->isHidden(), c.marcada);
                      EXPECT_EQ(!f.optFertirrig->isHidden(), c.cajaVisible);
                      if (c.marcada) {
                          EXPECT_EQ(f.txtDensidad->text(), "1,2");
                      }
                      if (c.cambio) c.cambio(f);
                      // The frame has to follow the tick at once, not just on opening.
                      EXPECT_EQ(!f.fraFertirrig->isHidden(), f.optFertirrig->isChecked());
                      f.cmdAceptar->click();
                  }),
                  1);
        EXPECT_EQ(t.FRiego, c.friegoVuelta);
        EXPECT_EQ(t.Densidad, c.densidadVuelta);
    }
}

TEST_F(Fertiliz, CerrarPreguntaSiActualizar)
{
    struct Caso { int respuesta; int devuelve; };
    // Yes must behave like the accept button, returning 1 and new texts; No like Cancel, returning
    // 0 and the old ones.
    for (const Caso& c : std::vector<Caso>{{ui::vbNo, 0}, {ui::vbYes, 1}}) {
        Textos t;
        t.DosisHa = "100";
        t.RiqNPK = "10-0-0";
        const Textos antes = t;
        ui::GuionUI g;
        g.MsgBox("¿Actualizar los cambios?", c.respuesta);
        g.Ventana("frmFertiliz", [](QDialog& d) {
            static_cast<frmFertiliz&>(d).txtNPKoo[2]->setText("5");
            // Closing the window asks about the changes, unlike the Cancel button, so this path
            // needs the scripted answer.
            d.close();
            return d.result();
        });
        frmFertiliz f;
        EXPECT_EQ(f.Mostrar(t.DosisHa, t.RiqNPK, t.UfN, t.UfP, t.UfK, t.RiqCaMgS, t.RiqOtros, t.Uids, t.FRiego,
                            t.Densidad, t.AbonoAplic),
                  c.devuelve);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("; ").toStdString();
        if (c.devuelve) {
            EXPECT_EQ(t.RiqNPK, "10-5-0");
        } else {
            EXPECT_TRUE(t == antes);
        }
    }
}

TEST_F(Fertiliz, RiquezaDeUnidades)
{
    struct Caso { QString dosis, uf, riqueza; };
    // Rounding fits two steps, first to one decimal and then to a whole number unless that decimal
    // is 5: 12,46 gives 12,5 and stays, 12,44 gives 12,4 and ends as 12, 12,56 gives 12,6 and ends
    // as 13. Over 100 % or with dose 0 the answer is blank, but a dose that is no number gives
    // "0".
    for (const Caso& c : std::vector<Caso>{{"200", "25", "12,5"},
                                           {"100", "12,46", "12,5"},
                                           {"100", "12,44", "12"},
                                           {"100", "12,56", "13"},
                                           {"100", "12,5", "12,5"},
                                           {"200", "300", ""},
                                           {"0", "5", ""},
                                           {"abc", "5", "0"}}) {
        SCOPED_TRACE((c.dosis + " " + c.uf).toStdString());
        EXPECT_EQ(frmFertiliz::RiquezaDeUF(c.dosis, c.uf), c.riqueza);
    }
}

// Numeric boxes take digits and one decimal separator; "-" is refused.
TEST_F(Fertiliz, FiltroDeTeclas)
{
    frmFertiliz f;
    for (QLineEdit* caja : {f.txtDosis, f.txtNPKoo[1], f.txtDensidad}) {
        caja->clear();
        // Key by key: "1", then the point becomes a comma, "5", the minus is refused, the second
        // separator is refused, "2", which leaves "1,52".
        for (const char* k : {"1", ".", "5", "-", ",", "2"}) {
            QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(k));
            QCoreApplication::sendEvent(caja, &e);
        }
        EXPECT_EQ(caja->text(), "1,52");
    }
}
}
