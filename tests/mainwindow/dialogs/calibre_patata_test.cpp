// The potato calibre dialog: the thirteen percentages read from a calibre text, the kilograms
// and sum worked out while typing, and the text returned by each button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "AvisoCasilla.h"
#include "Disposicion.h"
#include "PegadoUI.h"
#include "SoporteTest.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/sheets/frmCalibrePatata.h"

namespace {

class CalibrePatata : public ::testing::Test {
protected:
    void SetUp() override { AseguraAplicacion(); }
    QString Llama(int totalKg, const QString& calibres, const std::function<void(frmCalibrePatata&)>& accion)
    {
        guion.Ventana("frmCalibrePatata", [&](QDialog& d) {
            accion(static_cast<frmCalibrePatata&>(d));
            return d.result();
        });
        frmCalibrePatata f;
        return f.Mostrar(totalKg, calibres);
    }
    static QStringList Cajas(frmCalibrePatata& f)
    {
        QStringList r;
        for (int i = 1; i <= 13; ++i) r << f.txtCalibre[static_cast<size_t>(i)]->text();
        return r;
    }
    static QColor ColorTexto(QWidget* w) { return w->palette().color(QPalette::Text); }

    ValoresDePrueba valores;   // decimal comma
    ui::GuionUI guion;
};

const QString kCeros = "0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0";

TEST_F(CalibrePatata, AbreConLosPorcentajesDelTexto)
{
    struct Caso {
        const char* nombre;
        QString calibres;
        QStringList cajas;
        QString suma;
    };
    const QStringList ceros(13, "0");
    QStringList cinco = ceros;
    cinco[0] = "5";
    cinco[1] = "10";
    cinco[2] = "20";
    cinco[3] = "30";
    cinco[4] = "12";
    QStringList conTexto = ceros;
    conTexto[0] = "40";
    conTexto[2] = "60";
    const std::vector<Caso> casos{
        {"vacío", "", ceros, " 0"},
        {"cinco partes", "5/ 10/ 20/ 30/ 12", cinco, " 77"},
        {"parte sin número", "40/ xx/ 60", conTexto, " 100"},
        {"más de trece partes", "1/ 1/ 1/ 1/ 1/ 1/ 1/ 1/ 1/ 1/ 1/ 1/ 1/ 9/ 9", QStringList(13, "1"), " 13"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString r = Llama(0, c.calibres, [&](frmCalibrePatata& f) {
            EXPECT_EQ(Cajas(f), c.cajas);
            EXPECT_EQ(f.lblvTPorc->text(), c.suma);
            EXPECT_TRUE(f.lblInfoError->isHidden());
            EXPECT_EQ(f.lblTotalKg->text(), "No hay dato 'Total Kg Recogidos'");
            EXPECT_EQ(f.lblCalibre[1]->text(), "< 25 ");
            EXPECT_EQ(f.lblCalibre[13]->text(), "> 80 ");
            EXPECT_EQ(f.lblKgXporc[1]->text(), " 0");
            EXPECT_EQ(ColorTexto(f.txtCalibre[2]), c.cajas[1] == "0" ? QColor(192, 192, 192) : QColor(255, 0, 0));
            f.cmdCancelar->click();
        });
        EXPECT_EQ(r, c.calibres);
    }
}

TEST_F(CalibrePatata, KilosYSumaAlTeclear)
{
    const QString r = Llama(2500, "", [&](frmCalibrePatata& f) {
        EXPECT_EQ(f.lblTotalKg->text(), "Kg por calibres sobre 2500 Kg recogidos:");
        f.txtCalibre[1]->setText("3");
        EXPECT_EQ(f.lblKgXporc[1]->text(), " 75");
        f.txtCalibre[2]->setText("1");
        EXPECT_EQ(f.lblKgXporc[2]->text(), " 25");
        f.txtCalibre[3]->setText("97");
        EXPECT_EQ(f.lblKgXporc[3]->text(), " 2425");
        EXPECT_EQ(f.lblvTPorc->text(), " 101");
        EXPECT_EQ(AbreYRevisa(&f).join("\n").toStdString(), "");   // the table and the warning read whole
        EXPECT_FALSE(f.lblInfoError->isHidden());
        EXPECT_EQ(ColorTexto(f.txtCalibre[3]), QColor(255, 0, 0));
        f.txtCalibre[2]->setText("");   // an emptied box reads 0 again
        EXPECT_EQ(f.txtCalibre[2]->text(), "0");
        EXPECT_EQ(f.lblvTPorc->text(), " 100");
        EXPECT_TRUE(f.lblInfoError->isHidden());
        f.txtCalibre[2]->setText("1");
        f.cmdAceptar->click();   // a sum over 100 does not stop saving
    });
    EXPECT_EQ(r, "3/ 1/ 97/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0");
}

TEST_F(CalibrePatata, KilosConDecimalesYCosechasGrandes)
{
    Llama(333, "", [&](frmCalibrePatata& f) {
        f.txtCalibre[1]->setText("5");
        EXPECT_EQ(f.lblKgXporc[1]->text(), " 16,65");
        f.cmdCancelar->click();
    });
    // 999 % of three million kilograms does not overflow
    Llama(3000000, "", [&](frmCalibrePatata& f) {
        f.txtCalibre[1]->setText("999");
        EXPECT_EQ(f.lblKgXporc[1]->text(), " 29970000");
        f.cmdCancelar->click();
    });
}

TEST_F(CalibrePatata, GuardarYSalirSinGuardar)
{
    EXPECT_EQ(Llama(0, "", [](frmCalibrePatata& f) { f.cmdAceptar->click(); }), kCeros);
    EXPECT_EQ(Llama(0, "", [](frmCalibrePatata& f) {
                  f.txtCalibre[5]->setText("50");
                  f.cmdCancelar->click();
              }),
              "");
    EXPECT_EQ(Llama(100, "5/ 10", [](frmCalibrePatata& f) { f.cmdAceptar->click(); }),
              "5/ 10/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0");
}

TEST_F(CalibrePatata, SoloAdmiteCifras)
{
    Llama(0, "", [&](frmCalibrePatata& f) {
        QLineEdit* t = f.txtCalibre[4];
        t->setText("");
        t->selectAll();
        for (QChar ch : QString("1-a2,34")) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(t, &k);
        }
        EXPECT_EQ(t->text(), "123");
        f.cmdCancelar->click();
    });
}

// What is pasted into a class's box (Ctrl+V or the box's "Pegar") is read as its keys typed:
// blanks around the number dropped; a number with more digits than the box holds refused at
// once, naming the box, never cut to its first digits; a text that is no number kept as pasted,
// counted 0 and put to the user by "Guardar y salir", never turned into 0 unsaid.
TEST_F(CalibrePatata, LoPegadoSeLeeComoTecleado)
{
    struct Caso {
        QString pegado;
        QString aviso;      // at the paste; empty: none
        QString queda;      // the box after the paste
        QString kg;         // its kilograms
        QString alGuardar;  // the warning of "Guardar y salir"; empty: it saves
        QString resultado;
    };
    const QString resto = "/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0";
    const Caso casos[] = {
        {" 12 ", {}, "12", " 240", {}, "12" + resto},
        {"1000", "El número «1000» no cabe en la casilla «% Calibre < 25», que admite como mucho 3 cifras: no se ha pegado.",
         "5", " 100", {}, "5" + resto},
        {"7a", {}, "7a", " 0", "El valor «7a» del dato «% Calibre < 25» no se puede guardar tal cual", kCeros},
        {"12%", {}, "12%", " 0", "El valor «12%» del dato «% Calibre < 25» no se puede guardar tal cual", kCeros},
    };
    for (const Caso& c : casos) {
        for (const Via via : {Via::CtrlV, Via::MenuPegar}) {
            SCOPED_TRACE((c.pegado + " " + NombreVia(via)).toStdString());
            const QString r = Llama(2000, "5" + resto, [&](frmCalibrePatata& f) {
                f.show();
                QLineEdit* caja = f.txtCalibre[1];
                ui::GuionUI g;
                if (!c.aviso.isEmpty()) EsperaAviso(g, c.aviso);
                ASSERT_TRUE(Reemplaza(caja, via, c.pegado));
                QApplication::processEvents();
                EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
                EXPECT_EQ(g.PasosPendientes(), 0);
                EXPECT_EQ(caja->text(), c.queda);
                EXPECT_EQ(f.lblKgXporc[1]->text(), c.kg);
                ui::GuionUI alGuardar;
                if (!c.alGuardar.isEmpty()) alGuardar.MsgBox(c.alGuardar);
                f.cmdAceptar->click();
                EXPECT_TRUE(alGuardar.Errores().isEmpty()) << alGuardar.Errores().join("\n").toStdString();
                EXPECT_EQ(alGuardar.PasosPendientes(), 0);
                if (!c.alGuardar.isEmpty()) {
                    EXPECT_EQ(caja->text(), c.queda);   // the window stays with what was pasted
                    caja->setText("0");
                    f.cmdAceptar->click();
                }
            });
            EXPECT_EQ(r, c.resultado);
        }
    }
}

}  // namespace
