// The percentage breakdown dialog: reading a stored breakdown into its rows, the text it
// composes per mode, the sum check and what a cancel leaves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "AvisoCasilla.h"
#include "Disposicion.h"
#include "PegadoUI.h"
#include "SoporteTest.h"
#include "core/ui/Prompts.h"
#include "mainwindow/sheets/frmIntroPorcent.h"

namespace {

// Runs the percentage dialog in its three modes and compares the texts it hands back. Llama
// scripts the window, and the actions use Pon to fill the rows or Valores to read them. Text
// travels through two references: EdadDehesa and GraminLegum use only the first, while RegenDehesa
// splits its five rows over both, two in the first and three in the second. Accepting rewrites the
// texts and returns 1; cancelling returns 0 and leaves them untouched.
class IntroPorcent : public ::testing::Test {
protected:
    void SetUp() override { AseguraAplicacion(); }

    // Opens the dialog; 'accion' reads and drives it.
    int Llama(const QString& modo, QString& valor, QString& valor2, const std::function<void(frmIntroPorcent&)>& accion)
    {
        // The action has to be registered before Mostrar, which comes back only once the dialog
        // has ended.
        guion.Ventana("frmIntroPorcent", [&](QDialog& d) {
            accion(static_cast<frmIntroPorcent&>(d));
            return d.result();
        });
        frmIntroPorcent f;
        return f.Mostrar(modo, valor, valor2);
    }
    static QStringList Valores(frmIntroPorcent& f)
    {
        QStringList r;
        // Rows are numbered from 1, so element 0 is skipped and the list has one entry fewer than
        // txtValor.
        for (size_t i = 1; i < f.txtValor.size(); ++i) r << f.txtValor[i]->text();
        return r;
    }
    // Puts v[0] in row 1 and so on. The list must not be longer than the mode's rows, as the index
    // is not checked here. setText replaces the contents without going through key input.
    static void Pon(frmIntroPorcent& f, const QStringList& v)
    {
        for (int i = 0; i < v.size(); ++i) f.txtValor[static_cast<size_t>(i + 1)]->setText(v[i]);
    }

    ui::GuionUI guion;
};

// Numbers are padded on the left to two characters, so 5 becomes " 5%". Blank and "00" both come
// out as " 0%", but "05" keeps its zero. Sums below 100, such as 10 + 10, are accepted, and so is
// exactly 100.
TEST_F(IntroPorcent, ComponeElTextoDeCadaModo)
{
    struct Caso {
        const char* nombre;
        QString modo;
        QStringList valores;
        QString valor, valor2;   // expected texts out
    };
    const std::vector<Caso> casos{
        {"edad", "EdadDehesa", {"5", "20", "30", "45"}, " 5% Menores; 20% Jóvenes; 30% Maduros; 45% Viejos", "antes2"},
        {"edad en blanco", "EdadDehesa", {"", "00", "05", "0"}, " 0% Menores;  0% Jóvenes; 05% Maduros;  0% Viejos",
         "antes2"},
        {"gramíneas", "GraminLegum", {"60", "40"}, "60% Gramineas; 40% Leguminosas", "antes2"},
        {"suma menor de 100", "GraminLegum", {"10", "10"}, "10% Gramineas; 10% Leguminosas", "antes2"},
        {"regeneración", "RegenDehesa", {"5", "10", "20", "30", "35"}, " 5% Mata baja; 10% Mata alta",
         "20% Arbustedo; 30% Vardascal bajo; 35% Vard. alto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // "antes2" marks the second text so that a mode which should not touch it can be seen to
        // leave it alone.
        QString valor, valor2 = "antes2";
        // In this mode the second text is read on opening as the last three rows, so the marker
        // cannot be used.
        if (c.modo == "RegenDehesa") valor2.clear();
        const int r = Llama(c.modo, valor, valor2, [&](frmIntroPorcent& f) {
            // One more than the values because of the unused element 0.
            EXPECT_EQ(f.txtValor.size(), static_cast<size_t>(c.valores.size() + 1));
            EXPECT_EQ(AbreYRevisa(&f).join("\n").toStdString(), "");   // each mode's rows read whole
            Pon(f, c.valores);
            f.cmdAceptar->click();
        });
        EXPECT_EQ(r, 1);
        EXPECT_EQ(valor, c.valor);
        EXPECT_EQ(valor2, c.valor2);
    }
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// Accepting untouched rows still writes every part. Each number takes two characters, so the
// length is the same whatever the values: for the ages 11 + 11 + 11 + 10 characters plus three
// separators of 2 make 49.
TEST_F(IntroPorcent, TextosDeLongitudFija)
{
    QString valor, valor2;
    ASSERT_EQ(Llama("EdadDehesa", valor, valor2, [](frmIntroPorcent& f) { f.cmdAceptar->click(); }), 1);
    EXPECT_EQ(valor.size(), 49);
    EXPECT_EQ(valor, " 0% Menores;  0% Jóvenes;  0% Maduros;  0% Viejos");
    // The age text must not be read as the first part of the regeneration breakdown. valor2 needs
    // no clearing, since EdadDehesa left it empty.
    valor.clear();
    ASSERT_EQ(Llama("RegenDehesa", valor, valor2, [](frmIntroPorcent& f) { f.cmdAceptar->click(); }), 1);
    // Two parts of 13 characters and one separator make 28; the second text has 13 + 18 + 14 and
    // two separators, 49.
    EXPECT_EQ(valor.size(), 28);
    EXPECT_EQ(valor2.size(), 49);
}

// What the parcel sheet stores (trimmed) opens again on the same values.
TEST_F(IntroPorcent, LeeLoGuardado)
{
    struct Caso {
        const char* nombre;
        QString modo, valor, valor2;
        QStringList vistos;
    };
    const std::vector<Caso> casos{
        {"edad, primer valor de una cifra", "EdadDehesa", "5% Menores; 20% Jóvenes; 30% Maduros; 45% Viejos", "",
         {"5", "20", "30", "45"}},
        {"edad sin recortar", "EdadDehesa", " 5% Menores;  7% Jóvenes; 30% Maduros; 45% Viejos", "",
         {"5", "7", "30", "45"}},
        {"solo dos partes", "EdadDehesa", "10% Menores; 20% Jóvenes", "", {"10", "20", "0", "0"}},
        {"parte sin número", "GraminLegum", "xx% Gramineas; 40% Leguminosas", "", {"0", "40"}},
        {"regeneración", "RegenDehesa", "5% Mata baja; 10% Mata alta", "2% Arbustedo; 30% Vardascal bajo; 35% Vard. alto",
         {"5", "10", "2", "30", "35"}},
        {"regeneración con el primero vacío", "RegenDehesa", "", "20% Arbustedo; 30% Vardascal bajo; 35% Vard. alto",
         {"0", "0", "0", "0", "0"}},
        {"vacío", "GraminLegum", "", "", {"0", "0"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QString valor = c.valor, valor2 = c.valor2;
        const int r = Llama(c.modo, valor, valor2, [&](frmIntroPorcent& f) {
            EXPECT_EQ(Valores(f), c.vistos);
            f.cmdCancelar->click();
        });
        EXPECT_EQ(r, 0);
        // Even a text that was read as zeros, such as "xx% Gramineas", must come back unchanged on
        // cancel.
        EXPECT_EQ(valor, c.valor);
        EXPECT_EQ(valor2, c.valor2);
    }
}

// 60 + 41 = 101 is the smallest sum that is refused. The stored 10 and 20 must survive both the
// refusal and the cancel after it.
TEST_F(IntroPorcent, SumaDeMasDe100NoSeAcepta)
{
    guion.MsgBox("Los valores de % suman más de 100");
    QString valor = "10% Gramineas; 20% Leguminosas", valor2 = "x";
    const int r = Llama("GraminLegum", valor, valor2, [&](frmIntroPorcent& f) {
        Pon(f, {"60", "41"});
        f.cmdAceptar->click();
        EXPECT_FALSE(f.result() == QDialog::Accepted);
        // still open: a cancel now returns nothing
        f.cmdCancelar->click();
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(valor, "10% Gramineas; 20% Leguminosas");
    EXPECT_EQ(valor2, "x");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(IntroPorcent, SoloAdmiteCifras)
{
    QString valor, valor2;
    Llama("GraminLegum", valor, valor2, [&](frmIntroPorcent& f) {
        QLineEdit* t = f.txtValor[1];
        // An empty dialog opens with "0" in the row, which would take one of its two places.
        t->clear();
        for (QChar ch : QString("4a-,7")) {
            // The key code is 0 and the character travels as the event's text, which is what a
            // line edit inserts. Of "4a-,7" only 4 and 7 may stay.
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(t, &k);
        }
        EXPECT_EQ(t->text(), "47");
        f.cmdCancelar->click();
    });
}

// A percentage pasted into a row (Ctrl+V or the box's "Pegar") is read as its keys typed; one
// with more digits than the row holds is refused at once, naming the row, never cut to its
// first digits and stored as another percentage.
TEST_F(IntroPorcent, LoPegadoSeLeeComoTecleado)
{
    struct Caso {
        QString pegado;
        QString aviso;   // empty: none
        QString valor;   // the text composed on accepting
    };
    const Caso casos[] = {
        {" 60 ", {}, "60% Gramineas;  0% Leguminosas"},
        {"100", "El número «100» no cabe en la casilla «% Gramineas», que admite como mucho 2 cifras: no se ha pegado.",
         " 0% Gramineas;  0% Leguminosas"},
    };
    for (const Caso& c : casos) {
        // Both ways of pasting must behave alike, so each case opens a fresh dialog for either
        // one.
        for (const Via via : {Via::CtrlV, Via::MenuPegar}) {
            SCOPED_TRACE((c.pegado + " " + NombreVia(via)).toStdString());
            QString valor, valor2;
            Llama("GraminLegum", valor, valor2, [&](frmIntroPorcent& f) {
                f.show();
                // Built inside the action so that it covers only the paste and its notice.
                ui::GuionUI g;
                // Expected only in the refused case; with " 60 " any notice would be an error.
                if (!c.aviso.isEmpty()) EsperaAviso(g, c.aviso);
                ASSERT_TRUE(Reemplaza(f.txtValor[1], via, c.pegado));
                // Lets anything the paste has queued run before the notices are checked.
                QApplication::processEvents();
                EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
                // Zero pending steps proves that the expected notice really appeared; a lack of
                // errors alone would not show that.
                EXPECT_EQ(g.PasosPendientes(), 0);
                f.cmdAceptar->click();
            });
            // For "100" the result is " 0% Gramineas", not "10%", which is what cutting it to two
            // digits would have stored.
            EXPECT_EQ(valor, c.valor);
        }
    }
}

// A text that is no whole number, pasted into a row and accepted, is put to the user with an
// example the row takes: two digits at most.
TEST_F(IntroPorcent, ElEjemploDelAvisoCabeEnLaCasilla)
{
    QString valor, valor2;
    Llama("EdadDehesa", valor, valor2, [&](frmIntroPorcent& f) {
        f.show();
        ui::GuionUI g;
        // Queued before the paste although the message belongs to the click on accept. It names
        // the row by its full label.
        g.MsgBox("El valor «7a» del dato «% Pies Menores (diametro < 10 cm)» no se puede guardar tal cual: escríbalo solo con cifras "
                 "(como mucho 2), sin decimales (por ejemplo 12).");
        ASSERT_TRUE(Reemplaza(f.txtValor[1], Via::CtrlV, "7a"));
        QApplication::processEvents();
        f.cmdAceptar->click();
        QApplication::processEvents();
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
        EXPECT_EQ(g.PasosPendientes(), 0);
        // The objection keeps the dialog open, so it is ended here by cancelling.
        f.cmdCancelar->click();
    });
}

}  // namespace
