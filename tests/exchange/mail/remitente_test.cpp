// The recipient window of a mailed export: which agenda contacts are offered, the preferred
// recipient, and what "Aceptar" gives back or refuses.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "Disposicion.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/ui/Prompts.h"
#include "exchange/export/frmEmailCnfg.h"
#include "exchange/export/frmeMail.h"

namespace {

// Tests the recipient window against a small address book built anew for each test. The window
// gets the database through its BD pointer before Mostrar is called, and a scripted handler then
// reads or changes its controls during that call. The two strings passed to Mostrar carry the
// preferred address and the sender in, and bring the chosen ones back only on acceptance. One test
// also opens the new-recipient window from within this one and looks for the stored row.
class Destinatarios : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        ASSERT_TRUE(dir.isValid());
        CreaBD(bd, dir.filePath("datos.mdb"), {
            TablaDeSerie("datos.sql", "D_AGENDA"),
            "INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO11) VALUES ('Cinco', 24, 'a@b.c')",          // 5 characters
            "INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO11) VALUES ('Seis', 24, 'a@b.cd')",          // 6 with @
            "INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO11) VALUES ('SinArroba', 24, 'abcdefgh')",
            "INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO11) VALUES ('Vacio', 24, '')",
            "INSERT INTO D_AGENDA (CODIGO, TIPODATO) VALUES ('Nulo', 24)",
            "INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO11) VALUES ('O''Brien', 3, 'ob@coop.es')",
            "INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO11) VALUES ('Repetido', 24, 'ob@coop.es')",  // same address
        });
    }

    // Members are destroyed in reverse order, so bd goes before the temporary directory that holds
    // its file. Keep dir declared first.
    QTemporaryDir dir;
    BDatos bd;
};

TEST_F(Destinatarios, ListaSoloDireccionesValidasUnaVezYEligeLaPreferida)
{
    struct Caso { QString preferida; int elegido; };
    // Index 1 is the second entry offered, O'Brien. An address that is not in the list, or an
    // empty one, selects nothing, which the combo box reports as -1.
    const QList<Caso> casos = {{"ob@coop.es", 1}, {"otra@x.es", -1}, {"", -1}};
    for (const auto& c : casos) {
        ui::GuionUI g;
        QStringList textos;
        QStringList claves;
        // Starts at -2 because -1 is a valid outcome here, meaning no selection.
        int actual = -2;
        g.Ventana("frmeMail", [&](QDialog& d) {
            auto& v = static_cast<frmeMail&>(d);
            for (int i = 0; i < v.icmbDestinos->count(); ++i) {
                textos << v.icmbDestinos->itemText(i);
                claves << v.icmbDestinos->itemData(i).toString();
            }
            actual = v.icmbDestinos->currentIndex();
            v.cmdCancelar->click();
            return 0;
        });
        frmeMail w;
        w.BD = &bd;
        QString dire = c.preferida, rem = "Coop";
        EXPECT_EQ(w.Mostrar(dire, rem), 0);
        EXPECT_EQ(dire, c.preferida);
        EXPECT_EQ(rem, "Coop");
        EXPECT_EQ(textos, QStringList({"Seis:  <a@b.cd>", "O'Brien:  <ob@coop.es>"}));
        EXPECT_EQ(claves, QStringList({"Ka@b.cd", "Kob@coop.es"}));
        EXPECT_EQ(actual, c.elegido) << c.preferida.toStdString();
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("|").toStdString();
    }
}

TEST_F(Destinatarios, AceptarDevuelveDireccionYRemitenteOPideAmbos)
{
    struct Caso { QString remitente; int elige; int resultado; };
    const QList<Caso> casos = {
        {"Coop Añón", 0, 1},
        {"", 0, 0},          // sender emptied
        {"Coop", -1, 0},     // no recipient chosen
    };
    for (const auto& c : casos) {
        ui::GuionUI g;
        if (c.resultado == 0) g.MsgBox("Debe indicar una Entidad remitente: Destinatario:");
        g.Ventana("frmeMail", [&](QDialog& d) {
            auto& v = static_cast<frmeMail&>(d);
            v.txtRemitente->setText(c.remitente);
            // Set explicitly in each row, -1 included, so the outcome does not depend on what the
            // window preselects.
            v.icmbDestinos->setCurrentIndex(c.elige);
            v.cmdAceptar->click();
            if (v.result() == 0) v.cmdCancelar->click();
            return v.result();
        });
        frmeMail w;
        w.BD = &bd;
        QString dire = "previa@x.es", rem = "Previo";
        EXPECT_EQ(w.Mostrar(dire, rem), c.resultado);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("|").toStdString();
        EXPECT_EQ(dire, c.resultado == 1 ? "a@b.cd" : "previa@x.es");
        EXPECT_EQ(rem, c.resultado == 1 ? c.remitente : "Previo");
    }
}

// A contact added through the agenda button is stored with kind 24 and chosen at once; both
// windows open whole on the smallest screen.
TEST_F(Destinatarios, NuevoContactoDeLaAgendaQuedaGuardadoYElegido)
{
    EntornoPrueba entorno(true);
    ui::GuionUI g;
    g.AceptaMensajes();
    QString mostrado;
    // This window opens second but is scripted first: both handlers must be registered before
    // Mostrar, since the click on cmdAgenda opens it from inside the other handler. That click
    // returns only once the inner window has closed, so currentText can be read straight after it.
    g.Ventana("frmEmailCnfg", [&](QDialog& d) {
        auto& v = static_cast<frmEmailCnfg&>(d);
        EXPECT_EQ(AbreYRevisa(&v).join("\n").toStdString(), "");
        v.txtDeMail[1]->setText("Técnica Nueva");
        v.txtDeMail[2]->setText("nueva@coop.es");
        v.cmdAceptar->click();
        return v.result();
    });
    g.Ventana("frmeMail", [&](QDialog& d) {
        auto& v = static_cast<frmeMail&>(d);
        EXPECT_EQ(AbreYRevisa(&v).join("\n").toStdString(), "");
        v.cmdAgenda->click();
        mostrado = v.icmbDestinos->currentText();
        v.txtRemitente->setText("Coop");
        v.cmdAceptar->click();
        return v.result();
    });
    frmeMail w;
    w.BD = &bd;
    QString dire, rem = "Coop";
    EXPECT_EQ(w.Mostrar(dire, rem), 1);
    EXPECT_EQ(mostrado, "Técnica Nueva:  <nueva@coop.es>");
    EXPECT_EQ(dire, "nueva@coop.es");
    EXPECT_EQ(FilasTextoDe(bd, "SELECT TIPODATO, DATO11 FROM D_AGENDA WHERE CODIGO = 'Técnica Nueva'"),
              QStringList({"24|nueva@coop.es"}));
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("|").toStdString();
}

TEST(DestinatariosSinAgenda, AgendaIlegibleDejaLaListaVaciaYAceptarSeNiega)
{
    AseguraAplicacion();
    QTemporaryDir dir;
    BDatos bd;
    CreaBD(bd, dir.filePath("vacia.mdb"), {"CREATE TABLE OTRA (A SHORT)"});   // a file without an address book
    ui::GuionUI g;
    g.MsgBox("Debe indicar una ");
    // Starts at -1 so that the expected 0 proves the handler ran and counted an empty list.
    int cuenta = -1;
    g.Ventana("frmeMail", [&](QDialog& d) {
        auto& v = static_cast<frmeMail&>(d);
        cuenta = v.icmbDestinos->count();
        v.cmdAceptar->click();
        v.cmdCancelar->click();
        return 0;
    });
    frmeMail w;
    w.BD = &bd;
    QString dire = "a@b.es", rem = "Coop";
    EXPECT_EQ(w.Mostrar(dire, rem), 0);
    EXPECT_EQ(cuenta, 0);
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("|").toStdString();
}

}  // namespace
