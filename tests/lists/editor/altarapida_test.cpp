// Quick add of a variety or a biological-control agent.
#include "FixtureEditor.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <optional>

#include "FallosArchivo.h"
#include "lists/frmOpenList2.h"

using namespace fixed;

namespace {

class AltaRapida : public ConBD {
protected:
    // Runs the dialog; 'pasos' drives it as the user would.
    void Ejecuta(int tipo, const std::function<void(frmOpenList2&)>& pasos)
    {
        // The steps are registered before Mostrar, which is what opens the dialog and so runs
        // them. Messages that a test expects must likewise be scripted in g before Ejecuta, or at
        // least before the click that shows them.
        g.Ventana("frmOpenList2", [&](QDialog& d) {
            auto& f = static_cast<frmOpenList2&>(d);
            pasos(f);
            return f.result();
        });
        frmOpenList2 dlg;
        // The dialog works on the test's own database, so what it stores can be read back through
        // bd.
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
        // A failed ASSERT leaves only this helper, not the calling test, whose later steps still
        // run and may fail in turn.
        ASSERT_EQ(it.size(), 1) << texto.toStdString();
        // The signal is emitted directly, which stands for the user's double click without needing
        // a mouse position.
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
        // The boxes are used from index 1, so a variety with two boxes gives size 3 and an agent
        // with three gives 4.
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
    // The row is looked up as 'RAF', typed with spaces around it, so finding it proves the
    // trimming. The seed type, not asked for by the dialog, stays Null.
    EXPECT_EQ(Filas(bd, "SELECT ESPECIE, VARIEDAD, TIPOSEMILLA FROM Z_VARIEDADES WHERE VARIEDAD = 'RAF'"),
              QStringList({"TOMATE|RAF|~"}));
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
}

TEST_F(AltaRapida, WithoutVarietiesTheSpeciesCannotBeFilled)
{
    g.MsgBox("Debe rellenar todos los datos");
    Ejecuta(1, [&](frmOpenList2& f) {
        f.txtDato_Click(1);
        // With no species to offer the list does not open. The species box is read-only, so it
        // stays blank and "Aceptar" can only be refused.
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
        // Companies carry the two fixed entries, so a new one can be typed or the box cleared. The
        // list for box 3 has none and offers just what is stored.
        EXPECT_EQ(Lista(f), QStringList({"(Sin dato - Borrar dato)", "(Teclear dato)", "BIOSUR"}));
        Elige(f, "BIOSUR");
        f.txtDato_Click(3);
        EXPECT_EQ(Lista(f), QStringList({"Nesidiocoris tenuis"}));
        Elige(f, "Nesidiocoris tenuis");
        f.cmdAceptar->click();   // the same three values: refused, the dialog stays
        EXPECT_NE(f.result(), QDialog::Accepted);
        f.txtDato_Click(2);
        // This entry unlocks the box for typing. Changing the company alone is enough for the row
        // to be accepted: agent and organism may repeat as long as the three values together
        // differ.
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
    // One message for each refused "Aceptar": first with the company cleared, then with an agent
    // name of blanks only.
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
        // Three spaces count as no data, although the box is not empty.
        f.txtDato[1]->setText("   ");
        f.cmdAceptar->click();
        f.cmdCancelar->click();
    });
    EXPECT_EQ(Filas(bd, "SELECT COUNT(*) FROM Z_AGENTESBIO2"), QStringList({"1"}));
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
}

}  // namespace

// A variety added while the file refuses the write (another program's write held on it, a full
// disk, the file replaced by a copy): the user is told as every window tells a failed write, the
// dialog stays with what was typed, and once the file is mended the same "Aceptar" stores it.
TEST_F(AltaRapida, UnaVariedadQueNoSeGuardaSeDiceComoEnLasDemasVentanas)
{
    const QString variedades = "SELECT ESPECIE, VARIEDAD FROM Z_VARIEDADES ORDER BY VARIEDAD";
    for (const FalloEscritura& fallo : kFallosEscritura) {
        SCOPED_TRACE(fallo.nombre);
        QString ruta;
        std::optional<DiscoPequenio> disco;
        // Each failure starts again from the single DANIELA row, because an earlier round may have
        // stored RAF in the same file.
        if (!PreparaFallo(fallo,
                          {"DELETE FROM Z_VARIEDADES",
                           "INSERT INTO Z_VARIEDADES (ESPECIE, VARIEDAD) VALUES ('TOMATE', 'DANIELA')"},
                          disco, ruta))
            continue;
        // Only these failures can be mended while the dialog is open. For the others the dialog is
        // cancelled and no stored row is expected.
        const bool arreglable = fallo.reintento || fallo.enDisco;
        Ejecuta(1, [&](frmOpenList2& f) {
            f.txtDato_Click(1);
            Elige(f, "TOMATE");
            f.txtDato[2]->setText("RAF");
            {
                // The failure lasts as long as this object, that is, to the end of the block. The
                // species was chosen before it, and the second "Aceptar" comes after it.
                const FalloProvocado provocado(fallo, ruta, bd, disco ? &*disco : nullptr);
                // Where the message offers a retry the script answers Cancel, so the write is
                // given up instead of being tried again while the failure lasts.
                g.MsgBox(QString::fromUtf8(fallo.causa), fallo.reintento ? ui::vbCancel : ui::vbOK);
                f.cmdAceptar->click();
                EXPECT_EQ(g.PasosPendientes(), 0);
            }
            // value() gives a default entry when nothing was shown, so the checks below fail
            // cleanly instead of reading out of range.
            const ui::Mostrado aviso = g.Mostrados().value(g.Mostrados().size() - 1);
            EXPECT_TRUE(aviso.texto.startsWith("No se ha podido guardar el dato «TOMATE - RAF».\r")) << aviso.texto.toStdString();
            // The mask keeps the icon bits and drops the buttons, which differ between failures:
            // in the MsgBox convention Retry/Cancel with exclamation is 0x35, and 0x35 & 0x70 is
            // 0x30.
            EXPECT_EQ(aviso.estilo & 0x70, ui::vbExclamation);
            EXPECT_NE(f.result(), QDialog::Accepted);
            EXPECT_EQ(f.txtDato[2]->text(), "RAF");
            BDatos otra;   // the file as anyone opening it now finds it
            EXPECT_EQ(AbreComoOtroPrograma(otra, ruta), 1);
            EXPECT_EQ(Filas(otra, variedades), QStringList{"TOMATE|DANIELA"});
            otra.Cerrar();
            if (arreglable) f.cmdAceptar->click();
            else f.cmdCancelar->click();
        });
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
        // bd is closed first so that the row is read from the file through a new connection, not
        // from what bd may still hold.
        bd.Cerrar();
        if (arreglable) {
            BDatos otra;
            ASSERT_EQ(otra.Abrir(ruta, QString()), 1);
            EXPECT_EQ(Filas(otra, variedades), (QStringList{"TOMATE|DANIELA", "TOMATE|RAF"}));
        }
    }
}
