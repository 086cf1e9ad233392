// What is typed or pasted into an application, from the main window on the vegetables example:
// the dose of a product (product dialog) and of a foliar fertiliser (fertilisation dialog) read
// by the rule the keys follow, whether typed or pasted; and a text pasted into a head datum of
// the card that does not fit its column refused at once, naming the box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QTest>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "AvisoCasilla.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "applications/clAplicacion.h"
#include "applications/clProducto.h"
#include "applications/frmFertiliz.h"
#include "applications/frmNewAProd.h"
#include "applications/frmNewAplic2.h"
#include "core/BDatos.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

namespace {

// A number of 45 digits: no value of the program holds it (a single would make it infinity).
const QString kEnorme = "123456789012345678901234567890123456789012345";

class ValoresPegadosAplicacion : public PruebaVentanaPrincipal {
protected:
    // the example's tomato greenhouse, and what the new lines are called
    static inline const QString kProv = "04", kTerm = "902", kParc = "012-00045-01-001", kNombre = "Inv. Tomate Rama";
    static inline const QString kMateria = "MATERIA DE PRUEBA", kAbono = "Abono de prueba";

    static void Teclea(QWidget* w, const QString& texto)
    {
        for (const QChar c : texto) {
            QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &e);
        }
    }
    // Puts a text into a box: typed key by key, or pasted whole when it starts with '^'.
    static void Pon(QLineEdit* caja, const QString& texto)
    {
        caja->clear();
        if (texto.startsWith('^')) caja->insert(texto.mid(1));
        else Teclea(caja, texto);
    }
    // The main window on the example's parcel, its first application shown (with 'aplicaciones'
    // false, the sheet it opens on); 'sql' is run on the copied example before the window opens it.
    frmMain* AbreVentana(const QString& sql = {}, bool aplicaciones = true)
    {
        if (frmMain::Instancia()) delete frmMain::Instancia();
        bd.Cerrar();
        NuevoEntorno();
        ruta = CopiaEjemplo("Horticolas");
        if (!ruta.isEmpty() && !sql.isEmpty()) {
            BDatos b;
            if (b.AbrirGrupo(ruta) != 1) return nullptr;
            b.Ejecutar(sql);
            b.Cerrar();
        }
        frmMain* f = ruta.isEmpty() ? nullptr : Abre(10);
        if (!f || !IrA(f, kProv, kTerm, 2024, kParc, kNombre)) return nullptr;
        mdlVariables::gSepDecimal = ",";
        if (!aplicaciones) return f;
        f->tbsDatos->Selecciona(3);
        if (f->cmbFechas[5]->count() == 0) return nullptr;
        Elige(f->cmbFechas[5], 0);
        return f->AplicActual ? f : nullptr;
    }
    // Opens the card of the application shown (as a click on its head does) and runs 'acciones'.
    static void EnFicha(frmMain* f, ui::GuionUI& g, const std::function<void(frmNewAplic2&)>& acciones)
    {
        g.Ventana("frmNewAplic2", [acciones](QDialog& d) {
            auto& c = static_cast<frmNewAplic2&>(d);
            c.show();
            QApplication::processEvents();
            acciones(c);
            return 0;
        });
        f->txtDAplic_Click(3);
    }
    // The distinct values of a column in the parcel's rows of a table that meet a condition.
    QString Leido(const QString& tabla, const QString& condicion, const QString& columna)
    {
        if (!bd.EstaAbierta() && bd.AbrirGrupo(ruta) != 1) return "<sin base>";
        const QStringList filas = FilasDe(bd, "SELECT DISTINCT " + columna + " FROM " + tabla +
                                                  " WHERE CODPARCELA = '" + kParc + "' AND " + condicion);
        return filas.isEmpty() ? QString("<sin fila>") : filas.join(";");
    }
    // The same in the parcel's operation rows of a type.
    QString Guardado(const QString& tipo, const QString& condicion, const QString& columna)
    {
        return Leido("D_OPC", "TIPOMUESTREO = '" + tipo + "' AND " + condicion, columna);
    }
    void TearDown() override
    {
        bd.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }

    QString ruta;
    BDatos bd;
};

}  // namespace

// The dose of a new line, typed or pasted into the product dialog's "Dosis" or the fertilisation
// dialog's "Dosis de producto", then the line and the card saved: a number that reads is stored
// as it reads, a paste as the same keys typed (the blanks around it dropped, a point the decimal
// comma); a point before three digits is asked about; anything that would have to be guessed (a
// unit, an exponent, letters) is put to the user, naming the datum, and the line is not stored
// with it.
TEST_F(ValoresPegadosAplicacion, DosisPegadaSeLeeComoTecleada)
{
    const QString avisoDosis = "» del dato «Dosis» no se puede guardar tal cual";
    const QString avisoAbono = "» del dato «Dosis de producto» no se puede guardar tal cual";
    struct Caso {
        bool abono;
        QString puesto;     // typed; pasted when it starts with '^'
        QString mensaje;    // the question or warning shown; empty when none
        int respuesta;
        QString guardado;   // the dose stored; "<sin fila>" when the line is not stored
    };
    const Caso casos[] = {
        {false, "^38.450", "¿Quería escribir 38450?", ui::vbYes, "38450"},   // asked, as typed
        {false, "^38 kg", "El valor «38 kg" + avisoDosis, ui::vbOK, "<sin fila>"},
        {false, "^1e5", "El valor «1e5" + avisoDosis, ui::vbOK, "<sin fila>"},
        {false, "^abc", "El valor «abc" + avisoDosis, ui::vbOK, "<sin fila>"},
        {false, "^2,5", "", 0, "2,5"},
        {false, "^ 0.75 ", "", 0, "0,75"},
        {false, "1.250", "¿Quería escribir 1250?", ui::vbYes, "1250"},
        {true, "^38.450", "¿Quería escribir 38450?", ui::vbNo, "38,450"},
        {true, "^2.5 ", "", 0, "2,5"},
        {true, "^38 kg", "El valor «38 kg" + avisoAbono, ui::vbOK, "<sin fila>"},
        {true, "^1e5", "El valor «1e5" + avisoAbono, ui::vbOK, "<sin fila>"},
        {true, "^abc", "El valor «abc" + avisoAbono, ui::vbOK, "<sin fila>"},
        {true, "^2,5", "", 0, "2,5"},
        {true, "1.250", "¿Quería escribir 1250?", ui::vbYes, "1250"},
        // a number no value holds is refused naming the datum, never stored as infinity (the
        // product's dose box takes six characters: such a number does not reach it)
        {true, "^" + kEnorme, "El valor «" + kEnorme + "» del dato «Dosis de producto» no se puede guardar", ui::vbOK,
         "<sin fila>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.abono ? "abono " : "producto ") + c.puesto.toStdString());
        frmMain* f = AbreVentana();
        ASSERT_NE(f, nullptr);
        ui::GuionUI g;
        if (!c.mensaje.isEmpty()) EsperaAviso(g, c.mensaje, c.respuesta);
        bool lineaGuardada = false;
        g.Ventana("frmFertiliz", [&](QDialog& d) {
            auto& w = static_cast<frmFertiliz&>(d);
            Pon(w.txtDosis, c.puesto);
            w.cmbUids->setCurrentIndex(w.cmbUids->findText("Kg/Ha"));
            w.cmdAceptar->click();
            const bool aceptado = w.result() == QDialog::Accepted;
            if (!aceptado) w.cmdCancelar->click();   // refused: still open
            return aceptado ? 1 : 0;
        });
        g.Ventana("frmNewAProd", [&](QDialog& d) {
            auto& w = static_cast<frmNewAProd&>(d);
            bool dosis = true;
            if (c.abono) {
                w.txtDatoF[3]->setText(kAbono);
                ClicIzquierdo(w.txtDatoF[6]);   // the dose, in its own dialog
                dosis = !w.txtDatoF[6]->text().trimmed().isEmpty();
            } else {
                w.txtDatoP[4]->setText(kMateria);
                w.txtDatoP[9]->setText("Mosca blanca (Bemisia tabaci)");
                ClicIzquierdo(w.txtDatoP[7]);
                Pon(w.txtDatoP[7], c.puesto);
            }
            if (dosis) w.cmdSalir[1]->click();
            lineaGuardada = w.result() == QDialog::Accepted;
            if (!lineaGuardada) w.cmdSalir[0]->click();   // refused: still open, left without saving
            return lineaGuardada ? 1 : 0;
        });
        EnFicha(f, g, [&](frmNewAplic2& k) {
            k.Boton(c.abono ? "NewA" : "NewF1")->trigger();
            k.cmdSalir[1]->click();
        });
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
        EXPECT_EQ(g.PasosPendientes(), 0);
        EXPECT_EQ(lineaGuardada, c.guardado != "<sin fila>");
        const QString dosis = c.abono ? Guardado("FERTILI", "DATO3 = '" + kAbono + "'", "DATO6")
                                      : Guardado("TRATFP1", "DATO4 = '" + kMateria + "'", "DATO7");
        EXPECT_EQ(dosis, c.guardado);
    }
}

// Each box of the product dialog takes the keys of its own datum, whichever box was clicked
// last: a text typed into "Observaciones" after a click on "Dosis" keeps its letters, and a dose
// typed after a click on "Observaciones" takes only the keys of a number.
TEST_F(ValoresPegadosAplicacion, CadaCasillaDelProductoTomaLasTeclasDeSuDato)
{
    frmMain* f = AbreVentana();
    ASSERT_NE(f, nullptr);
    ui::GuionUI g;
    QString observaciones, dosis;
    g.Ventana("frmNewAProd", [&](QDialog& d) {
        auto& w = static_cast<frmNewAProd&>(d);
        ClicIzquierdo(w.txtDatoP[7]);
        w.txtDatoP[12]->clear();
        w.txtDatoP[12]->setFocus();   // reached with the keyboard, not clicked
        Teclea(w.txtDatoP[12], "Riego 2 h");
        ClicIzquierdo(w.txtDatoP[12]);
        w.txtDatoP[7]->clear();
        w.txtDatoP[7]->setFocus();
        Teclea(w.txtDatoP[7], "1a2,5");
        observaciones = w.txtDatoP[12]->text().trimmed();
        dosis = w.txtDatoP[7]->text().trimmed();
        w.cmdSalir[0]->click();   // left without saving
        return 0;
    });
    EnFicha(f, g, [&](frmNewAplic2& k) {
        k.Boton("NewF1")->trigger();
        k.cmdSalir[1]->click();
    });
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
    EXPECT_EQ(observaciones, "Riego 2 h");
    EXPECT_EQ(dosis, "12,5");
}

// Each head datum of the card takes the keys of its own datum, whichever box was clicked last: a
// text box reached with the keyboard after a number box was clicked takes letters, and a number
// box reached after a text box was clicked drops them.
TEST_F(ValoresPegadosAplicacion, CadaCasillaDeLaFichaTomaLasTeclasDeSuDato)
{
    frmMain* f = AbreVentana();
    ASSERT_NE(f, nullptr);
    ui::GuionUI g;
    QString observaciones, presion;
    EnFicha(f, g, [&](frmNewAplic2& k) {
        ClicIzquierdo(k.txtDAplic[3]);   // "Volumen de caldo", a number with decimals
        k.txtDAplic[12]->clear();
        k.txtDAplic[12]->setFocus();      // "Observaciones", reached with the keyboard
        Teclea(k.txtDAplic[12], "Hoja mojada");
        ClicIzquierdo(k.txtDAplic[12]);
        k.txtDAplic[16]->clear();
        k.txtDAplic[16]->setFocus();      // "Presión de trabajo (bar)", a number with decimals
        Teclea(k.txtDAplic[16], "1a2,5");
        observaciones = k.txtDAplic[12]->text().trimmed();
        presion = k.txtDAplic[16]->text().trimmed();
        k.cmdSalir[1]->click();
    });
    EXPECT_EQ(observaciones, "Hoja mojada");
    EXPECT_EQ(presion, "12,5");
}

// A text pasted into a head datum of the card that is longer than its column holds is not
// taken: the box keeps what it had and the user is told at once which box it is, rather than
// a refusal of the whole card when it is saved; a text that fits is taken and stored.
TEST_F(ValoresPegadosAplicacion, TextoLargoPegadoEnLaFichaSeRechazaNombrandoLaCasilla)
{
    struct Caso {
        int dato;
        QString rotulo;
    };
    const Caso casos[] = {{12, "Observaciones"}, {15, "Nº carné de aplicador"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo.toStdString());
        frmMain* f = AbreVentana();
        ASSERT_NE(f, nullptr);
        const QString dia = QString::number(f->AplicActual->AnioA * 1000 + f->AplicActual->diaJulA);
        ui::GuionUI g;
        g.Nota("El texto no cabe en la casilla «" + c.rotulo + "», que admite como mucho 255 caracteres");
        QString tras300, tras255;
        EnFicha(f, g, [&](frmNewAplic2& k) {
            QLineEdit* caja = k.txtDAplic[size_t(c.dato)];
            ASSERT_EQ(k.lblEAplic[size_t(c.dato)]->text().trimmed(), c.rotulo);
            caja->setText("antes");
            caja->setFocus();
            caja->end(false);
            caja->insert(QString(300, 'x'));
            QApplication::processEvents();   // the warning waits until the edit is over
            tras300 = caja->text();
            caja->selectAll();
            caja->insert(QString(255, 'y'));
            tras255 = caja->text();
            k.cmdSalir[1]->click();
            EXPECT_EQ(k.Resultado(), 1);
        });
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
        EXPECT_EQ(g.PasosPendientes(), 0);
        EXPECT_EQ(tras300, "antes");
        EXPECT_EQ(tras255, QString(255, 'y'));
        EXPECT_EQ(Guardado("TRATFA0", "DIAJES = " + dia, "DATO" + QString::number(c.dato)), QString(255, 'y'));
    }
}

// One rule in every window that takes a number datum: a value stored before that does not read
// as a number is left as it is while its box still shows it, and a new text that does not read
// is put to the user, naming the datum, and not stored: on the parcel sheet, the operations
// sheet and the application card alike.
TEST_F(ValoresPegadosAplicacion, ValorGuardadoQueNoSeLeeSeDejaComoEstaEnCadaVentana)
{
    enum class Donde { Parcela, Operacion, Ficha };
    struct Ventana {
        Donde donde;
        QString tabla, condicion;   // where the datum is stored
        int dato;
        QString rotulo;
    };
    const Ventana ventanas[] = {
        {Donde::Parcela, "D_PARCELAS", "ANIO = 2024", 20, "Superficie cultivada (m²)"},
        {Donde::Operacion, "D_OPC", "TIPOMUESTREO = 'RECOLEC'", 2, "Producción (Kg)"},
        {Donde::Ficha, "D_OPC", "TIPOMUESTREO = 'TRATFA0'", 3, "Volumen de caldo (l/Ha)"},
    };
    const QString guardado = "300 l";
    for (const Ventana& v : ventanas) {
        for (const QString& puesto : {QString(), QString("^400 l")}) {
            SCOPED_TRACE(v.rotulo.toStdString() + " " + puesto.toStdString());
            const QString columna = "DATO" + QString::number(v.dato);
            const QString donde = " WHERE CODPARCELA = '" + kParc + "' AND " + v.condicion;
            frmMain* f = AbreVentana("UPDATE " + v.tabla + " SET " + columna + " = '" + guardado + "'" + donde,
                                     v.donde == Donde::Ficha);
            ASSERT_NE(f, nullptr);
            ui::GuionUI g;
            if (!puesto.isEmpty())
                g.MsgBox("El valor «" + puesto.mid(1) + "» del dato «" + v.rotulo + "» no se puede guardar tal cual");
            QLineEdit* caja = nullptr;
            auto pon = [&](QLineEdit* c) {
                caja = c;
                ASSERT_EQ(caja->text().trimmed(), guardado);
                if (!puesto.isEmpty()) Pon(caja, puesto);
            };
            bool aceptado = false;
            switch (v.donde) {
            case Donde::Parcela:
                f->TabStrip1->setCurrentIndex(f->DatosParc[size_t(v.dato)].PaginaDatoParc - 1);
                f->mnuAbrirBD_Click();
                pon(f->txtDParc[size_t(v.dato)]);
                aceptado = f->mnuCerrarBD_Click();
                break;
            case Donde::Operacion:
                ASSERT_TRUE(EligeOperacion(f, "RECOLEC"));
                f->mnuAbrirBD_Click();
                pon(f->txtDOpc[size_t(v.dato)]);
                aceptado = f->mnuCerrarBD_Click();
                break;
            case Donde::Ficha:
                EnFicha(f, g, [&](frmNewAplic2& k) {
                    pon(k.txtDAplic[size_t(v.dato)]);
                    k.cmdSalir[1]->click();
                    aceptado = k.Resultado() == 1;
                    if (!aceptado) {
                        k.txtDAplic[size_t(v.dato)]->setText(guardado);
                        k.cmdSalir[0]->click();
                    }
                });
                break;
            }
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
            EXPECT_EQ(g.PasosPendientes(), 0);
            EXPECT_EQ(aceptado, puesto.isEmpty());
            if (!aceptado && caja && v.donde != Donde::Ficha) caja->setText(guardado);
            EXPECT_EQ(Leido(v.tabla, v.condicion, columna), guardado);
        }
    }
}

// A date copied with the line break after it ("02/10/24⏎", as a list or a sheet copies a cell)
// and pasted with Ctrl+V over the card's "Fecha orden" is that date, and is stored with the card.
TEST_F(ValoresPegadosAplicacion, FechaOrdenPegadaConSaltoDeLineaEsEsaFecha)
{
    frmMain* f = AbreVentana();
    ASSERT_NE(f, nullptr);
    ui::GuionUI g;
    QDate pegada;
    QString orden;
    EnFicha(f, g, [&](frmNewAplic2& k) {
        orden = k.txtDAplic[1]->text().trimmed();
        QApplication::clipboard()->setText("02/10/24\n");
        QTest::mouseClick(k.dtpOrden, Qt::LeftButton);
        QTest::keyClick(k.dtpOrden, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(k.dtpOrden, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(k.dtpOrden, Qt::Key_Tab);
        pegada = k.dtpOrden->date();
        QTest::mouseClick(k.cmdSalir[1], Qt::LeftButton);
        EXPECT_EQ(k.Resultado(), 1);
    });
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
    EXPECT_EQ(pegada, QDate(2024, 10, 2));
    EXPECT_EQ(Leido("D_OPC", "TIPOMUESTREO = 'TRATFA0' AND DATO1 = '" + orden + "'", "DATO2"), "02/10/24");
}
