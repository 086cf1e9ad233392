// Quick add of a variety or a biological-control agent.
#include "FixtureEditor.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "lists/frmOpenList2.h"

using namespace fixed;

namespace {

class AltaRapida : public ConBD {
protected:
    // Runs the dialog; 'pasos' drives it as the user would.
    void Ejecuta(int tipo, const std::function<void(frmOpenList2&)>& pasos)
    {
        g.Ventana("frmOpenList2", [&](QDialog& d) {
            auto& f = static_cast<frmOpenList2&>(d);
            pasos(f);
            return f.result();
        });
        frmOpenList2 dlg;
        dlg.BD = &bd;
        dlg.Mostrar(tipo);
    }
    static QStringList Lista(frmOpenList2& f)
    {
        QStringList r;
        for (int i = 0; i < f.lstDato->count(); ++i) r << f.lstDato->item(i)->text();
        return r;
    }
    static void Elige(frmOpenList2& f, const QString& texto)
    {
        const auto it = f.lstDato->findItems(texto, Qt::MatchExactly);
        ASSERT_EQ(it.size(), 1) << texto.toStdString();
        emit f.lstDato->itemDoubleClicked(it.first());
    }
    ui::GuionUI g;
};

TEST_F(AltaRapida, AVarietyIsAddedForASpeciesAlreadyPresentTrimmed)
{
    bd.Ejecutar("INSERT INTO Z_VARIEDADES (ESPECIE, VARIEDAD) VALUES ('TOMATE', 'DANIELA')");
    bd.Ejecutar("INSERT INTO Z_VARIEDADES (ESPECIE, VARIEDAD) VALUES ('PIMIENTO', 'LAMUYO')");
    Ejecuta(1, [&](frmOpenList2& f) {
        EXPECT_EQ(f.windowTitle(), "Nueva Variedad");
        ASSERT_EQ(f.txtDato.size(), 3u);
        EXPECT_TRUE(f.txtDato[1]->isReadOnly());
        EXPECT_FALSE(f.txtDato[2]->isReadOnly());
        f.txtDato_Click(1);
        EXPECT_FALSE(f.lstDato->isHidden());
        // Species are chosen only among those present: no first entries.
        EXPECT_EQ(Lista(f), QStringList({"PIMIENTO", "TOMATE"}));
        Elige(f, "TOMATE");
        EXPECT_TRUE(f.lstDato->isHidden());
        EXPECT_EQ(f.txtDato[1]->text(), "TOMATE");
        f.txtDato[2]->setText("  RAF  ");
        f.cmdAceptar->click();
    });
    EXPECT_EQ(Filas(bd, "SELECT ESPECIE, VARIEDAD, TIPOSEMILLA FROM Z_VARIEDADES WHERE VARIEDAD = 'RAF'"),
              QStringList({"TOMATE|RAF|~"}));
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
}

TEST_F(AltaRapida, WithoutVarietiesTheSpeciesCannotBeFilled)
{
    g.MsgBox("Debe rellenar todos los datos");
    Ejecuta(1, [&](frmOpenList2& f) {
        f.txtDato_Click(1);
        EXPECT_TRUE(f.lstDato->isHidden());
        f.txtDato[2]->setText("RAF");
        f.cmdAceptar->click();
        EXPECT_NE(f.result(), QDialog::Accepted);
        f.cmdCancelar->click();
    });
    EXPECT_TRUE(Filas(bd, "SELECT * FROM Z_VARIEDADES").isEmpty());
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
}

TEST_F(AltaRapida, AnAgentWithANewCompanyIsTypedAndARepeatedOneRefused)
{
    bd.Ejecutar("INSERT INTO Z_AGENTESBIO2 VALUES ('NESIDIOCORIS-SYS', 'BIOSUR', 'Nesidiocoris tenuis')");
    g.MsgBox("No se ha podido guardar el dato");
    Ejecuta(2, [&](frmOpenList2& f) {
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Nuevo Agente biológico"));
        ASSERT_EQ(f.txtDato.size(), 4u);
        f.txtDato[1]->setText("NESIDIOCORIS-SYS");
        f.txtDato_Click(2);
        EXPECT_EQ(Lista(f), QStringList({"(Sin dato - Borrar dato)", "(Teclear dato)", "BIOSUR"}));
        Elige(f, "BIOSUR");
        f.txtDato_Click(3);
        EXPECT_EQ(Lista(f), QStringList({"Nesidiocoris tenuis"}));
        Elige(f, "Nesidiocoris tenuis");
        f.cmdAceptar->click();   // the same three values: refused, the dialog stays
        EXPECT_NE(f.result(), QDialog::Accepted);
        f.txtDato_Click(2);
        Elige(f, "(Teclear dato)");
        EXPECT_FALSE(f.txtDato[2]->isReadOnly());
        f.txtDato[2]->setText("AGROBIO");
        f.cmdAceptar->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    EXPECT_EQ(Filas(bd, "SELECT * FROM Z_AGENTESBIO2 ORDER BY Empresa"),
              QStringList({"NESIDIOCORIS-SYS|AGROBIO|Nesidiocoris tenuis", "NESIDIOCORIS-SYS|BIOSUR|Nesidiocoris tenuis"}));
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
}

TEST_F(AltaRapida, ClearingABoxOrLeavingBlanksAsksForAllData)
{
    bd.Ejecutar("INSERT INTO Z_AGENTESBIO2 VALUES ('A', 'BIOSUR', 'Orius laevigatus')");
    g.MsgBox("Debe rellenar todos los datos");
    g.MsgBox("Debe rellenar todos los datos");
    Ejecuta(2, [&](frmOpenList2& f) {
        f.txtDato[1]->setText("ORIUS-SYS");
        f.txtDato_Click(2);
        Elige(f, "BIOSUR");
        f.txtDato_Click(3);
        Elige(f, "Orius laevigatus");
        f.txtDato_Click(2);
        Elige(f, "(Sin dato - Borrar dato)");
        EXPECT_TRUE(f.txtDato[2]->text().isEmpty());
        f.cmdAceptar->click();
        f.txtDato_Click(2);
        Elige(f, "BIOSUR");
        f.txtDato[1]->setText("   ");
        f.cmdAceptar->click();
        f.cmdCancelar->click();
    });
    EXPECT_EQ(Filas(bd, "SELECT COUNT(*) FROM Z_AGENTESBIO2"), QStringList({"1"}));
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
}

}  // namespace
