// The unit-conversion window opened from the tools menu of the main window: each kind of
// conversion through its boxes, the boxes and formula of each kind, and a refused check.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "AvisoCasilla.h"
#include "Legibilidad.h"
#include "PruebaVentanaPrincipal.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "samplings/frmConvUI.h"

namespace {

class VentanaConversion : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        if (CopiaEjemplo("Olivo").isEmpty()) GTEST_SKIP() << "sin bases de serie";
        f = Abre(2);
        ASSERT_NE(f, nullptr);
        mdlVariables::gSepDecimal = ",";
    }
    // Opens the window from the menu and runs 'accion' on it; then "Cerrar".
    void Ejecuta(const std::function<void(frmConvUI&)>& accion)
    {
        bool abierta = false;
        guion.Ventana("frmConvUI", [&](QDialog& d) {
            abierta = true;
            auto& w = static_cast<frmConvUI&>(d);
            accion(w);
            w.cmdSalir->click();
            return d.result();
        });
        ASSERT_TRUE(f->mnuConvUI->isEnabled());
        f->mnuConvUI->trigger();
        EXPECT_TRUE(abierta);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    // Chooses a conversion as the user does.
    static void Elige(frmConvUI& w, int fila)
    {
        w.cmbConvers->setCurrentIndex(fila - 1);
        emit w.cmbConvers->activated(fila - 1);
    }

    frmMain* f = nullptr;
    ui::GuionUI guion;
};

TEST_F(VentanaConversion, CadaTipoDeConversion)
{
    struct Caso {
        int fila;
        const char *valencia, *peso, *valor, *resultado, *de, *a;
        bool requiere;
    } casos[] = {
        {1, "2", "40,08", "100", "4,9900", "mg/l ó ppm ", "meq/l", true},
        {2, "", "", "25", "250,0000", "mg/100 g   ", "mg/Kg", false},
        {3, "1", "39,1", "200", "0,5115", "mg/Kg ó ppm", "meq/100 g", true},
        {4, "", "", "5000", "0,5000", "mg/Kg ó ppm", "%", false},
    };
    Ejecuta([&](frmConvUI& w) {
        // it opens on the first conversion
        EXPECT_EQ(w.cmbConvers->currentIndex(), 0);
        EXPECT_EQ(w.cmbConvers->count(), 4);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.fila);
            Elige(w, c.fila);
            EXPECT_EQ(w.fraConv->title(), w.cmbConvers->currentText());
            EXPECT_EQ(w.lblUI1->text(), QString(c.de));
            EXPECT_EQ(w.lblUI2->text(), QString(c.a));
            EXPECT_EQ(w.fraReq->isVisibleTo(&w), c.requiere);
            const QStringList fallos = EtiquetasCortadas(&w) + EtiquetasSolapadas(&w);
            EXPECT_TRUE(fallos.isEmpty()) << fallos.join(", ").toStdString();
            EXPECT_EQ(w.lblFormula->text(), mdlStdModulo::LeeLiteral("CONVERS" + QString::number(c.fila)));
            EXPECT_FALSE(w.lblFormula->text().isEmpty());
            if (c.requiere) {
                w.txtReq[1]->setText(c.valencia);
                w.txtReq[2]->setText(c.peso);
            }
            w.txtValor[1]->setText(c.valor);
            w.cmdConv->click();
            EXPECT_EQ(w.txtValor[2]->text(), QString(c.resultado));
        }
        // another choice empties every box, the result included
        Elige(w, 1);
        for (QLineEdit* t : {w.txtReq[1], w.txtReq[2], w.txtValor[1], w.txtValor[2]}) EXPECT_TRUE(t->text().isEmpty());
    });
}

TEST_F(VentanaConversion, ComprobacionRechazadaNoConvierte)
{
    Ejecuta([&](frmConvUI& w) {
        guion.MsgBox("El valor Peso molecular del compuesto: no puede ser cero");
        guion.MsgBox("No se ha podido realizar la conversión");
        Elige(w, 1);
        w.txtReq[1]->setText("2");
        w.txtReq[2]->setText("0");
        w.txtValor[1]->setText("100");
        w.cmdConv->click();
        EXPECT_TRUE(w.txtValor[2]->text().isEmpty());
        // a conversion without requirements and no value to convert
        Elige(w, 4);
        w.txtValor[2]->setText("1,0000");
        w.cmdConv->click();
        EXPECT_EQ(w.txtValor[2]->text(), "1,0000");
    });
}

// A value typed or pasted into a number box is read by the program's one rule: keys that are no
// part of a number are not taken; a text longer than the box takes is refused at once, naming the
// box, and the box keeps what it had; a text that does not read as a number is refused, naming
// the datum, before anything is converted; a good value converts as before.
TEST_F(VentanaConversion, ValorPegadoSeLeeComoEnTodoElPrograma)
{
    enum Caja { Valencia, Peso, Valor };
    struct Caso {
        const char* nombre;
        Caja caja;
        QString pegado;       // typed key by key when it starts with '~'
        QString mensaje;      // what the user is told (empty: nothing)
        QString queda;        // the box after the paste
        QString resultado;    // the converted value after "=>"
    } casos[] = {
        {"largo en mg/l", Valor, "12345678901234",
         "El texto no cabe en la casilla «mg/l ó ppm», que admite como mucho 10 caracteres", "100", "4,9900"},
        {"largo en valencia", Valencia, "12345678901",
         "El texto no cabe en la casilla «Valencia elemento o compuesto», que admite como mucho 10 caracteres", "2",
         "4,9900"},
        {"letras en mg/l", Valor, "abc", "El valor «abc» del dato «mg/l ó ppm» no se puede guardar tal cual", "abc", ""},
        {"letras en peso", Peso, "4x", "El valor «4x» del dato «Peso molecular del compuesto» no se puede guardar tal cual",
         "4x", ""},
        {"signo en valencia", Valencia, "-2",
         "El valor «-2» del dato «Valencia elemento o compuesto» no se puede guardar tal cual", "-2", ""},
        {"valor bueno", Valor, "200", "", "200", "9,9800"},
        {"teclas en mg/l", Valor, "~1a2.5x,", "El número ya tiene separador decimal («,»)", "12,5", "0,6238"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (!c.mensaje.isEmpty()) EsperaAviso(guion, c.mensaje);
        QString queda, resultado;
        Ejecuta([&](frmConvUI& w) {
            Elige(w, 1);
            w.txtReq[1]->setText("2");
            w.txtReq[2]->setText("40,08");
            w.txtValor[1]->setText("100");
            QLineEdit* caja = c.caja == Valencia ? w.txtReq[1] : c.caja == Peso ? w.txtReq[2] : w.txtValor[1];
            caja->setFocus();
            caja->selectAll();
            if (c.pegado.startsWith('~')) {
                caja->clear();
                for (const QChar k : c.pegado.mid(1)) {
                    QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(k));
                    QApplication::sendEvent(caja, &e);
                }
            } else {
                caja->insert(c.pegado);
            }
            QApplication::processEvents();   // the warning waits until the edit is over
            queda = caja->text();
            w.cmdConv->click();
            resultado = w.txtValor[2]->text();
        });
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_EQ(queda, c.queda);
        EXPECT_EQ(resultado, c.resultado);
    }
}

} // namespace
