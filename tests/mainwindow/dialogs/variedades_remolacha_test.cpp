// The sugar-beet varieties dialog: the variety lists, the drop list of the two variety boxes,
// the other varieties, the checks before acceptance and what a cancel leaves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "Disposicion.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Prompts.h"
#include "mainwindow/sheets/frmIVarRemol.h"

namespace {

// Texts handed to Mostrar and read back from it: main variety and its %, second variety and its %,
// then the other varieties as one string. The field order matters because the tests fill the
// struct by position, and the defaulted comparison checks the five at once.
struct Textos {
    QString v1, p1, v2, p2, otras;
    bool operator==(const Textos&) const = default;
};

class VariedadesRemolacha : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        // The two rows with another code or another number must stay out of the lists; only
        // 'SIEMBRA' with 2 counts as a variety.
        QStringList sql{TablaDeSerie("datos.sql", "Z_DATOS_OPC"),
                        "INSERT INTO Z_DATOS_OPC VALUES ('SIEMBRA', 3, 'No es variedad')",
                        "INSERT INTO Z_DATOS_OPC VALUES ('RIEGO', 2, 'Tampoco')"};
        // Inserted out of order and with one lower-case initial, so that the lists show a sort
        // that ignores case. The last name is too long to be joined to another one in the other
        // varieties' text.
        for (const char* v : {"Sandra", "azucena", "Bolero", "Corsa", "Dorotea", "Emilia", "Florida",
                              "Variedad de nombre muy largo, de más de cuarenta"})
            sql << QString("INSERT INTO Z_DATOS_OPC VALUES ('SIEMBRA', 2, '%1')").arg(v);
        CreaBD(bd, entorno.Ruta("datos.mdb"), sql);
    }
    void TearDown() override { bd.Cerrar(); }

    // Runs the dialog once and returns Mostrar's result, 1 when accepted and 0 when cancelled. The
    // answer is registered before Mostrar is called, and accion has to close the dialog itself
    // through its buttons. Whatever accion returns is dropped; d.result() is what the script gets.
    int Llama(const QString& modo, Textos& t, const std::function<void(frmIVarRemol&)>& accion)
    {
        // The cast relies on the window name: only a frmIVarRemol is expected under it. Capturing
        // accion by reference is enough because Mostrar returns before Llama does.
        guion.Ventana("frmIVarRemol", [&](QDialog& d) {
            accion(static_cast<frmIVarRemol&>(d));
            return d.result();
        });
        frmIVarRemol f;
        f.BD = &bd;
        return f.Mostrar(modo, t.v1, t.p1, t.v2, t.p2, t.otras);
    }
    static QStringList Entradas(QListWidget* l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
        return r;
    }
    // Chooses a variety in the drop list of box 1 or 3.
    static void Elige(frmIVarRemol& f, int caja, const QString& variedad)
    {
        // Both variety boxes share list 1, so this click decides which box receives the choice. It
        // has to come before the double click.
        f.txtDVar_Click(caja);
        auto items = f.lstVar[1]->findItems(variedad, Qt::MatchExactly);
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
        // failure recorded.
        ASSERT_EQ(items.size(), 1);
        // The double-click handler is given just the index of the list, so the entry must already
        // be the current one.
        f.lstVar[1]->setCurrentItem(items[0]);
        f.lstVar_DblClick(1);
    }
    // Adds through the button, as a user would. A variety the dialog refuses does not fail here;
    // the refusal shows up in guion.Textos().
    static void Aniade(frmIVarRemol& f, const QString& variedad)
    {
        auto items = f.lstVar[2]->findItems(variedad, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        f.lstVar[2]->setCurrentItem(items[0]);
        f.cmdAdd->click();
    }

    // Declared before bd, hence destroyed after it: the database file lives at a path this object
    // supplies.
    EntornoPrueba entorno;
    BDatos bd;
    ui::GuionUI guion;
};

TEST_F(VariedadesRemolacha, ListasYEleccionDeVariedades)
{
    Textos t;
    const int r = Llama("DOPC", t, [&](frmIVarRemol& f) {
        const QStringList variedades{"azucena", "Bolero", "Corsa", "Dorotea", "Emilia", "Florida", "Sandra",
                                     "Variedad de nombre muy largo, de más de cuarenta"};
        EXPECT_EQ(Entradas(f.lstVar[2]), variedades);
        EXPECT_EQ(Entradas(f.lstVar[1]), QStringList{"(Sin dato - Borrar dato)"} + variedades);
        EXPECT_TRUE(f.fraOtras->isHidden());
        Elige(f, 1, "Corsa");
        EXPECT_EQ(f.txtDVar[1]->text(), "Corsa");
        // Choosing a main variety with an empty percentage fills in 100.
        EXPECT_EQ(f.txtDVar[2]->text(), "100");
        f.txtDVar[2]->setText("70");
        Elige(f, 1, "Bolero");   // the percentage is kept once filled
        EXPECT_EQ(f.txtDVar[2]->text(), "70");
        f.txtDVar_Click(3);
        EXPECT_EQ(f.lstVar[1]->currentRow(), 0);   // nothing equal: the first entry
        Elige(f, 3, "Bolero");                     // same as the main one
        // The repeated variety is refused with a message and the box stays empty, instead of
        // taking the name.
        EXPECT_EQ(f.txtDVar[3]->text(), "");
        Elige(f, 3, "Emilia");
        f.txtDVar[4]->setText("30");
        // The first entry clears the name but leaves its percentage at 30, so a variety has to be
        // chosen again before accepting.
        Elige(f, 3, "(Sin dato - Borrar dato)");
        EXPECT_EQ(f.txtDVar[3]->text(), "");
        EXPECT_EQ(f.txtDVar[4]->text(), "30");
        Elige(f, 3, "Emilia");
        f.cmdAceptar->click();
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(t, (Textos{"Bolero", "70", "Emilia", "30", ""}));
    EXPECT_EQ(guion.Textos(), QStringList{"Variedad repetida"});
}

// A click in a variety box opens the drop list on the entry equal to the box's text, whatever
// its letter case (the first entry when none is equal), and Enter takes that entry into the box.
TEST_F(VariedadesRemolacha, LaListaAbreEnLaVariedadDeLaCajaYEnterLaToma)
{
    struct Caso {
        int caja;
        QString texto;      // of the box when the dialog opens
        QString marcada;    // the entry the drop list opens on
        QString tomada;     // the box's text after Enter
    };
    const std::vector<Caso> casos{
        {1, "Dorotea", "Dorotea", "Dorotea"},
        {1, "corsa", "Corsa", "Corsa"},
        {3, "EMILIA", "Emilia", "Emilia"},
        {3, "sandra", "Sandra", "Sandra"},
        {3, "Otra", "(Sin dato - Borrar dato)", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        // Only the box under test gets the case's text; the other keeps a different variety, so no
        // repetition message can interfere.
        Textos t{"Bolero", "60", "Florida", "30", ""};
        (c.caja == 1 ? t.v1 : t.v2) = c.texto;
        QString marcada, tomada;
        bool abierta = false, enLaLista = false;
        const int r = Llama("DOPC", t, [&](frmIVarRemol& f) {
            f.show();
            f.activateWindow();
            // Without an active window the focus checks mean nothing. Leaving here keeps marcada
            // empty, so the case fails below. The int cast gives both returns of the lambda the
            // same type.
            if (!QTest::qWaitForWindowActive(&f)) return int(QDialog::Rejected);
            QTest::mouseClick(f.txtDVar[size_t(c.caja)], Qt::LeftButton);
            // The current entry must also be selected, since a list can have a current row that is
            // not highlighted.
            if (f.lstVar[1]->currentItem() && f.lstVar[1]->currentItem()->isSelected())
                marcada = f.lstVar[1]->currentItem()->text();
            enLaLista = QApplication::focusWidget() == f.lstVar[1];
            QWidget* foco = QApplication::focusWidget();
            // The key goes to whichever widget has the focus, as a real Enter would; the form is
            // the fallback because keyClick needs a widget.
            QTest::keyClick(foco ? foco : &f, Qt::Key_Return);
            tomada = f.txtDVar[size_t(c.caja)]->text();
            // Read before the cancel, which hides the window and would make this false.
            abierta = f.isVisible() && f.lstVar[1]->isHidden();
            f.cmdCancelar->click();
            return f.result();
        });
        EXPECT_EQ(r, 0);
        EXPECT_EQ(marcada, c.marcada);
        EXPECT_TRUE(enLaLista);
        EXPECT_EQ(tomada, c.tomada);
        EXPECT_TRUE(abierta);   // Enter took the entry: the dialog was not accepted
        EXPECT_TRUE(guion.Textos().isEmpty()) << guion.Textos().join("\n").toStdString();
    }
}

TEST_F(VariedadesRemolacha, VariedadPrincipalFijaDesdeLaParcela)
{
    Textos t{"Corsa", "80", "", "", ""};
    const int r = Llama("DPARC", t, [&](frmIVarRemol& f) {
        f.txtDVar_Click(1);
        // In "DPARC" mode the click gives the message checked below instead of opening the list;
        // the percentage can still be edited and accepted.
        EXPECT_TRUE(f.lstVar[1]->isHidden());
        f.txtDVar[2]->setText("150");   // alone, not limited to 100
        f.cmdAceptar->click();
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(t, (Textos{"Corsa", "150", "", "", ""}));
    EXPECT_EQ(guion.Textos(),
              QStringList{"La Variedad principal:  debe modificarse desde la operación Siembra-resiembra"});
}

TEST_F(VariedadesRemolacha, OtrasVariedades)
{
    // 60 + 30 leaves 10% free, which is what allows the other varieties to be revealed.
    Textos t{"Corsa", "60", "Emilia", "30", ""};
    const int r = Llama("DOPC", t, [&](frmIVarRemol& f) {
        const int antes = f.height();
        f.cmdOtrasVar->click();
        EXPECT_FALSE(f.fraOtras->isHidden());
        EXPECT_TRUE(f.cmdOtrasVar->isHidden());
        EXPECT_EQ(AbreYRevisa(&f).join("\n").toStdString(), "");
        // the window grows to hold the frame under the two varieties, above the buttons
        ui::AplicaDisposicion(&f);
        // The frame takes the place of the button that revealed it, so the least growth is the
        // frame's height less the button's.
        EXPECT_GE(f.height(), antes + f.fraOtras->height() - f.cmdOtrasVar->height());
        EXPECT_LT(f.fraOtras->geometry().bottom(), f.cmdAceptar->y());
        Aniade(f, "Sandra");
        Aniade(f, "azucena");
        // The text is rebuilt from the sorted list, not in the order of adding: "Sandra" went in
        // first but comes second.
        EXPECT_EQ(f.txtDVar[5]->text(), "azucena, Sandra");
        Aniade(f, "Corsa");                      // the main one
        Aniade(f, "Sandra");                     // already chosen
        f.lstSelecVar->setCurrentRow(0);
        f.cmdDel->click();
        EXPECT_EQ(f.txtDVar[5]->text(), "Sandra");
        // Removing row 0, "azucena", moves "Sandra" up, and the selection stays on a valid row.
        EXPECT_EQ(f.lstSelecVar->currentRow(), 0);
        Aniade(f, "Variedad de nombre muy largo, de más de cuarenta");   // 8 + 2 + 49 > 50
        f.txtDVar[4]->setText("40");
        f.cmdAceptar->click();                   // 60 + 40 with other varieties
        // The refused accept left the dialog open. 60 + 35 = 95 leaves room for the other
        // varieties, so the next accept passes.
        f.txtDVar[4]->setText("35");
        f.cmdAceptar->click();
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(t, (Textos{"Corsa", "60", "Emilia", "35", "Sandra"}));
    EXPECT_EQ(guion.Textos(),
              (QStringList{"Variedad repetida", "Variedad repetida", "No se pueden introducir más variedades",
                           "No puede haber 'otras variedades' porque los % de variedad 1ª y 2ª ya suman 100%"}));
    // Messages are kept in the order shown, so index 2 is the one about the length limit, after
    // the two repetitions.
    EXPECT_EQ(guion.Mostrados()[2].estilo, ui::vbInformation);
}

TEST_F(VariedadesRemolacha, OtrasVariedadesRecibidas)
{
    // A bare comma is kept until the chosen list changes.
    Textos t{"Corsa", "60", "Emilia", "20", "Sandra,Bolero"};
    const int r = Llama("DOPC", t, [&](frmIVarRemol& f) {
        // Other varieties were received and 60 + 20 is below 100, so the frame is open from the
        // start.
        EXPECT_FALSE(f.fraOtras->isHidden());
        EXPECT_EQ(Entradas(f.lstSelecVar), (QStringList{"Bolero", "Sandra"}));
        EXPECT_EQ(f.txtDVar[5]->text(), "Sandra,Bolero");
        Aniade(f, "azucena");
        EXPECT_EQ(f.txtDVar[5]->text(), "azucena, Bolero, Sandra");
        f.cmdCancelar->click();
    });
    EXPECT_EQ(r, 0);
    // The box's text had already been rebuilt with "azucena", yet a cancel hands back the strings
    // exactly as they came.
    EXPECT_EQ(t, (Textos{"Corsa", "60", "Emilia", "20", "Sandra,Bolero"}));
    EXPECT_TRUE(guion.Textos().isEmpty());
}

TEST_F(VariedadesRemolacha, ComprobacionesAlAceptar)
{
    struct Caso {
        Textos t;
        QString mensaje;   // empty: accepted
    };
    // The cases sit on the limits: a blank counts as no percentage, 60 + 41 = 101 exceeds the sum,
    // 40 + 60 = 100 passes the sum but fails the order, and 50 + 50 passes both because equal
    // shares are allowed.
    const std::vector<Caso> casos{
        {{"", "60", "", "", ""}, "Debe indicar la variedad principal y %"},
        {{"Corsa", " ", "", "", ""}, "Debe indicar la variedad principal y %"},
        {{"Corsa", "60", "", "20", ""}, "Ha indicado el % pero no la variedad 2ª"},
        {{"Corsa", "60", "Emilia", "41", ""}, "Los porcentajes suman más de 100"},
        {{"Corsa", "40", "Emilia", "60", ""}, "El % variedad principal debe ser mayor que el de secundaria"},
        {{"Corsa", "50", "Emilia", "50", ""}, ""},
        {{"Corsa", "60", "Emilia", "", ""}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.t.v1 + "/" + c.t.p1 + "/" + c.t.v2 + "/" + c.t.p2).toStdString());
        // A new script for each case, so that Errores() speaks of this case's message alone.
        ui::GuionUI local;
        if (!c.mensaje.isEmpty()) local.MsgBox(c.mensaje);
        Textos t = c.t;
        const int r = Llama("DOPC", t, [&](frmIVarRemol& f) {
            f.cmdAceptar->click();
            // A refused accept leaves the dialog open, so it has to be cancelled to end; after a
            // successful accept, a cancel could spoil the result.
            if (f.result() != QDialog::Accepted) f.cmdCancelar->click();
        });
        EXPECT_EQ(r, c.mensaje.isEmpty() ? 1 : 0);
        EXPECT_EQ(t, c.t);
        EXPECT_TRUE(local.Errores().isEmpty()) << local.Errores().join("\n").toStdString();
    }
}

TEST_F(VariedadesRemolacha, PorcentajesAlRevelarOtras)
{
    struct Caso {
        QString p1, p2, mensaje;
    };
    // 60 + 40 is exactly 100 and 70 + 40 is 110: each has its own wording, and in both the frame
    // stays hidden.
    const std::vector<Caso> casos{{"60", "40", "Los porcentajes de variedad 1ª y 2ª ya suman 100%"},
                                  {"70", "40", "Los porcentajes de variedad 1ª y 2ª suman más de 100%"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje.toStdString());
        ui::GuionUI local;
        local.MsgBox(c.mensaje);
        Textos t{"Corsa", c.p1, "Emilia", c.p2, ""};
        Llama("DOPC", t, [&](frmIVarRemol& f) {
            f.cmdOtrasVar->click();
            EXPECT_TRUE(f.fraOtras->isHidden());
            f.cmdCancelar->click();
        });
        EXPECT_TRUE(local.Errores().isEmpty()) << local.Errores().join("\n").toStdString();
    }
}

}  // namespace

namespace {

TEST_F(VariedadesRemolacha, OtrasVariedadesConPorcentajesQueYaSuman100)
{
    // The first message is the one given when the frame cannot be revealed, the second the refusal
    // to accept. The second text is only the beginning of the full message listed in
    // OtrasVariedades.
    guion.MsgBox("Los porcentajes de variedad 1ª y 2ª ya suman 100%");
    guion.MsgBox("No puede haber 'otras variedades'");
    Textos t{"Corsa", "60", "Emilia", "40", "Sandra"};
    const int r = Llama("DOPC", t, [&](frmIVarRemol& f) {
        EXPECT_TRUE(f.fraOtras->isHidden());
        f.cmdAceptar->click();
        f.txtDVar[4]->setText("30");
        f.cmdAceptar->click();
    });
    EXPECT_EQ(r, 1);
    // "Sandra" comes back although the frame started hidden: once 60 + 30 leaves room, the
    // received text is accepted as it was.
    EXPECT_EQ(t, (Textos{"Corsa", "60", "Emilia", "30", "Sandra"}));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

}  // namespace
