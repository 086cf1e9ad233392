// The machine card: new machines, the required lines, the pick lists and the rename of
// an edited machine in every table that names it.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <QFile>

#include "FixtureRegistros.h"
#include "core/mdlFunciones.h"
#include "registers/frmMaquinariaNew.h"
#include "startup/mdlArranque.h"
#include "startup/mdlPerfilCultivo.h"

namespace {

using fixreg::Items;

// Drives the machine card through its own boxes, list and buttons, then checks the tables and the
// clMaquina handed back. Abre scripts the window, opens the card in mode 1 for a new machine or 2
// for an existing one, and returns its result: 1 once accepted, 0 if cancelled. An accept that is
// refused leaves the result at 0 and the card open, so the test must then cancel. RenombreMaquina
// adds a stored machine with the records that name it, and the last test repeats the basics over
// the shipped databases of each crop.
class FichaMaquina : public fixreg::ConRegistros {
protected:
    // Opens the card; 'maneja' drives it while it is shown and the card's result is returned.
    int Abre(int modo, clMaquina& m, std::function<void(frmMaquinariaNew&)> maneja, ui::GuionUI& guion)
    {
        // The handler has to be registered before MostrarMaquina, which opens the window and runs
        // it. The cast below relies on the window name being that of the class.
        guion.Ventana("frmMaquinariaNew", [&](QDialog& d) {
            auto& f = static_cast<frmMaquinariaNew&>(d);
            maneja(f);
            return f.Resultado();
        });
        frmMaquinariaNew f;
        f.BD = &bd;
        return f.MostrarMaquina(modo, m);
    }
    // Boxes 2 to 5 hold type, make and model, identification and holding. Leaving out the last
    // argument empties the holding, also on a card that came up with one.
    static void Rellena(frmMaquinariaNew& f, const QString& tipo, const QString& marca, const QString& id,
                        const QString& explot = {})
    {
        f.txtDMaq[2]->setText(tipo);
        f.txtDMaq[3]->setText(marca);
        f.txtDMaq[4]->setText(id);
        f.txtDMaq[5]->setText(explot);
    }
};

TEST_F(FichaMaquina, AltaDeUnaMaquina)
{
    clMaquina m;
    ui::GuionUI guion;
    const int r = Abre(1, m, [](frmMaquinariaNew& f) {
        EXPECT_EQ(f.windowTitle(), " Nueva Ficha de Maquinaria");
        EXPECT_EQ(f.lblEAplic[5]->text(), "Explotación");
        EXPECT_TRUE(f.lblEAplic[1]->isHidden());
        EXPECT_FALSE(f.lblEAplic[2]->isHidden());
        EXPECT_TRUE(f.lblMaquina->isHidden());
        EXPECT_GT(f.txtDMaq[3]->y(), f.txtDMaq[2]->geometry().bottom());   // the next line, not over it
        Rellena(f, "  Atomizador", "Hardi O'Neill ", "B-12");
        f.cmdAceptar_Click();
    }, guion);
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    // Texts are stored as typed, blanks included. The group comes from the card, as the test sets
    // none, and the holding left blank is stored as empty text, not Null, which would show as ~.
    EXPECT_EQ(Filas("SELECT GRUPO, TIPO, MARCAMODELO, IDMAQUINA, EXPLOTACION FROM D_MAQUINAS"),
              QStringList{"Maquinaria de Aplicación|  Atomizador|Hardi O'Neill |B-12|"});
    // the new machine is handed back, so that the register can show it
    EXPECT_EQ(m.TipoM, "  Atomizador");
    EXPECT_EQ(m.MarcaModM, "Hardi O'Neill ");
    EXPECT_EQ(m.IdentifM, "B-12");
}

TEST_F(FichaMaquina, LineasNecesariasYLongitud)
{
    struct Caso {
        const char *tipo, *marca, *id;
        const char* mensaje;   // "" accepted
    };
    const QString m50(50, QChar('M'));
    // The first missing line is the one reported: with make and identification both empty, only
    // the make is named. With a make of 50 characters an identification of 22 passes and one of 23
    // does not; joined by the three characters of " ¦ ", as in MARCAMODID, that makes 75 and 76.
    // The last case has 24 characters, but 22 without its outer blanks.
    const Caso casos[] = {
        {"", "Hardi", "1", "El dato  Tipo de Máquina es necesario para dar de alta a la máquina"},
        {"Atomizador", " ", "1", "El dato  Marca y modelo es necesario para dar de alta a la máquina"},
        {"Atomizador", "Hardi", "   ", "El dato  Identificación de la máquina* es necesario para dar de alta a la máquina"},
        {"Atomizador", "", "", "El dato  Marca y modelo es necesario"},
        {"Atomizador", "M50", "1234567890123456789012", ""},
        {"Atomizador", "M50", "12345678901234567890123", "El dato  Identificación de la máquina* es demasiado largo"},
        {"Atomizador", "M50", " 1234567890123456789012 ", ""},   // blanks count nothing in the length
    };
    for (const Caso& c : casos) {
        bd.Ejecutar("DELETE * FROM D_MAQUINAS");
        clMaquina m;
        ui::GuionUI guion;
        if (*c.mensaje) guion.MsgBox(QString::fromUtf8(c.mensaje));
        // M50 in the table is a mark for the make of 50 letters, not a make to be typed.
        const QString marca = QString::fromUtf8(c.marca) == "M50" ? m50 : QString::fromUtf8(c.marca);
        bool abierta = false;
        const int r = Abre(1, m, [&](frmMaquinariaNew& f) {
            Rellena(f, QString::fromUtf8(c.tipo), marca, QString::fromUtf8(c.id));
            f.cmdAceptar_Click();
            // Still 0 after the accept means that the card refused the data and stays open, so it
            // has to be cancelled to end the window.
            abierta = f.Resultado() == 0;
            if (abierta) f.cmdCancelar_Click();
        }, guion);
        EXPECT_EQ(r, *c.mensaje ? 0 : 1) << c.id;
        EXPECT_EQ(abierta, *c.mensaje != 0);
        EXPECT_TRUE(guion.Errores().isEmpty()) << c.id << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM D_MAQUINAS"), QStringList{*c.mensaje ? "0" : "1"});
    }
}

TEST_F(FichaMaquina, MaquinaRepetidaSeAvisa)
{
    // The stored row has another group and a holding, while the new machine has none: type, make
    // and identification alone decide that a machine is repeated.
    bd.Ejecutar("INSERT INTO D_MAQUINAS VALUES ('G', 'Atomizador', 'Hardi', 'B-12', 'Finca')");
    clMaquina m;
    ui::GuionUI guion;
    guion.Espera("MsgBox", "", "1");
    const int r = Abre(1, m, [](frmMaquinariaNew& f) {
        Rellena(f, "Atomizador", "Hardi", "B-12");
        f.cmdAceptar_Click();
        EXPECT_EQ(f.Resultado(), 0);
        f.cmdCancelar_Click();
    }, guion);
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(guion.Errores().isEmpty());
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM D_MAQUINAS"), QStringList{"1"});
}

TEST_F(FichaMaquina, ListasDeLasLineas)
{
    // Boxes 2 and 3 take the MAQUINA lists 2 and 3, and box 5 takes P07. The entries under 52 and
    // P05 belong to other lists and must not turn up.
    bd.Ejecutar("INSERT INTO Z_DATOS_OPC VALUES ('MAQUINA', 2, 'Pulverizador')");
    bd.Ejecutar("INSERT INTO Z_DATOS_OPC VALUES ('MAQUINA', 2, 'Atomizador')");
    bd.Ejecutar("INSERT INTO Z_DATOS_OPC VALUES ('MAQUINA', 3, 'Hardi')");
    bd.Ejecutar("INSERT INTO Z_DATOS_OPC VALUES ('MAQUINA', 52, 'Apto')");
    bd.Ejecutar("INSERT INTO Z_DATOS_PAR VALUES ('P07', 'La Vega')");
    bd.Ejecutar("INSERT INTO Z_DATOS_PAR VALUES ('P05', 'Otra lista')");
    clMaquina m;
    ui::GuionUI guion;
    Abre(1, m, [](frmMaquinariaNew& f) {
        f.txtDMaq[2]->setText("atomizador");
        f.txtDMaq_Click(2);
        EXPECT_FALSE(f.lstMaq->isHidden());
        EXPECT_EQ(f.lstMaq->y(), f.txtDMaq[2]->y());
        // Two fixed rows come first and the values follow in alphabetical order, not as inserted.
        // Row 3, picked below, is therefore Pulverizador.
        EXPECT_EQ(Items(f.lstMaq),
                  (QStringList{"(Añadir dato a lista)", "(Sin dato - Borrar dato)", "Atomizador", "Pulverizador"}));
        EXPECT_EQ(f.lstMaq->currentItem()->text(), "Atomizador");   // found whatever the letter case
        f.lstMaq->setCurrentRow(3);
        f.lstMaq_DblClick();
        EXPECT_EQ(f.txtDMaq[2]->text(), "Pulverizador");
        EXPECT_TRUE(f.lstMaq->isHidden());

        f.txtDMaq_Click(5);
        EXPECT_EQ(Items(f.lstMaq), (QStringList{"(Añadir dato a lista)", "(Sin dato - Borrar dato)", "La Vega"}));
        // 27 is the Escape key: it closes the list without picking a row.
        f.lstMaq_KeyPress(27);
        EXPECT_TRUE(f.lstMaq->isHidden());

        f.txtDMaq_Click(3);
        // Row 1 is the fixed row that clears the datum, and 13 is the Enter key. Clearing leaves
        // one blank in the box, not an empty text; a required line with only a blank is still
        // refused on accept.
        f.lstMaq->setCurrentRow(1);
        f.lstMaq_KeyPress(13);
        EXPECT_EQ(f.txtDMaq[3]->text(), " ");

        f.txtDMaq_Click(4);   // free text: no list
        EXPECT_TRUE(f.lstMaq->isHidden());
        f.cmdCancelar_Click();
    }, guion);
    EXPECT_TRUE(guion.Errores().isEmpty());
}

TEST_F(FichaMaquina, AmpliarUnaListaLaReabre)
{
    bd.Ejecutar("INSERT INTO Z_DATOS_OPC VALUES ('MAQUINA', 3, 'Hardi')");
    clMaquina m;
    ui::GuionUI guion;
    guion.AceptaMensajes();
    int editor = 0;
    // Stands in for the list editor. The value is inserted while the card waits, so it can only
    // show up if the card reads the list again once the editor closes.
    guion.Ventana("frmOpenList", [&](QDialog&) {
        ++editor;
        bd.Ejecutar("INSERT INTO Z_DATOS_OPC VALUES ('MAQUINA', 3, 'Fede Q')");   // what the user adds there
        return 0;
    });
    Abre(1, m, [](frmMaquinariaNew& f) {
        f.txtDMaq[3]->setText("hardi");
        f.txtDMaq_Click(3);
        // The row is looked up by its text, and value(0) gives a null item when there is none,
        // where an index would go out of range.
        f.lstMaq->setCurrentItem(f.lstMaq->findItems("(Añadir dato a lista)", Qt::MatchExactly).value(0));
        f.lstMaq_DblClick();
        EXPECT_FALSE(f.lstMaq->isHidden());
        EXPECT_EQ(Items(f.lstMaq),
                  (QStringList{"(Añadir dato a lista)", "(Sin dato - Borrar dato)", "Fede Q", "Hardi"}));
        // Adding to the list must not touch what the box already held.
        EXPECT_EQ(f.txtDMaq[3]->text(), "hardi");
        f.cmdCancelar_Click();
    }, guion);
    EXPECT_EQ(editor, 1);
}

TEST_F(FichaMaquina, TecleoLimitado)
{
    clMaquina m;
    ui::GuionUI guion;
    Abre(1, m, [](frmMaquinariaNew& f) {
        QLineEdit* t = f.txtDMaq[4];
        // Real key events are sent because the limit applies to typing: of 30 keys 25 remain. A
        // plain maxLength on a line edit would also cut what setText puts in, so a longer value
        // picked from a list would lose its end.
        for (int i = 0; i < 30; ++i) {
            QKeyEvent ev(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
            QApplication::sendEvent(t, &ev);
        }
        EXPECT_EQ(t->text().size(), 25);
        const QString largo(50, QChar('x'));
        f.txtDMaq[3]->setText(largo);   // a value from a list may be longer
        EXPECT_EQ(f.txtDMaq[3]->text(), largo);
        f.cmdCancelar_Click();
    }, guion);
}

class RenombreMaquina : public FichaMaquina {
protected:
    // The base SetUp goes first, as the inserts need its database. The machine is stored with
    // stray blanks around type and identification, while the records that name it have none, so
    // old rows are only found if blanks are ignored. P1 and P2 name the same machine under
    // different TIPOMUESTREO values, and P3 names another machine that must stay as it is.
    void SetUp() override
    {
        FichaMaquina::SetUp();
        const QStringList s = {
            "INSERT INTO D_MAQUINAS VALUES ('Maquinaria de Aplicación', ' Atomizador ', 'Hardi', ' B-12', 'La Vega')",
            "INSERT INTO D_MAQUINAS VALUES ('Maquinaria de Aplicación', 'Pulverizador', 'Fede', 'P-1', 'La Vega')",
            "INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, DIAJES, TIPOMUESTREO, DATOCLAVE, DATO5, "
            "DATO6) VALUES ('41', '091', 'P1', 2024, 2024100, 'TRATFA0', '1', 'Atomizador', 'Hardi ¦ B-12')",
            "INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, DIAJES, TIPOMUESTREO, DATOCLAVE, DATO5, "
            "DATO6) VALUES ('41', '091', 'P2', 2024, 2024101, 'OTRO', '1', 'Atomizador', 'Hardi ¦ B-12')",
            "INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, DIAJES, TIPOMUESTREO, DATOCLAVE, DATO5, "
            "DATO6) VALUES ('41', '091', 'P3', 2024, 2024102, 'TRATFA0', '1', 'Pulverizador', 'Fede ¦ P-1')",
            "INSERT INTO D_MAQUINAREV2 (GRUPO, TIPO, MARCAMODID, FECHA, DIAJES, DATO2) VALUES "
            "('G', 'Atomizador', 'Hardi ¦ B-12', '01/02/2024', 2024032, 'Apto')",
            "INSERT INTO D_MAQUINAREV2 (GRUPO, TIPO, MARCAMODID, FECHA, DIAJES) VALUES "
            "('G', 'Atomizador', 'Hardi ¦ B-12', '01/02/2025', 2025032)",
        };
        for (const QString& q : s) bd.Ejecutar(q);
        // The machine as the machinery window hands it over: out of its key, trimmed.
        maquina.GrupoM = "Maquinaria de Aplicación";
        // The key carries neither group nor holding: the group is set by hand above, and the
        // holding is left for the card to find in D_MAQUINAS.
        ASSERT_EQ(maquina.LeeDeMaquinaK("K Atomizador  ¦ Hardi ¦  B-12"), 1);
    }
    clMaquina maquina;
};

TEST_F(RenombreMaquina, EditarRenombraEnTodasLasTablas)
{
    ui::GuionUI guion;
    const int r = Abre(2, maquina, [](frmMaquinariaNew& f) {
        EXPECT_EQ(f.windowTitle(), " Nueva Ficha de Maquinaria");
        EXPECT_EQ(f.txtDMaq[2]->text(), "Atomizador");
        EXPECT_EQ(f.txtDMaq[4]->text(), "B-12");
        EXPECT_EQ(f.txtDMaq[5]->text(), "La Vega");   // the holding as stored
        // The apostrophe has to get through the update of every table that names the machine.
        f.txtDMaq[3]->setText("Hardi D'Or");
        f.txtDMaq[4]->setText("B-13");
        f.cmdAceptar_Click();
    }, guion);
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(maquina.MaquinaK(), "KAtomizador ¦ Hardi D'Or ¦ B-13");
    // The edited row is written back without the blanks that it was stored with, and the other
    // machine is unchanged.
    EXPECT_EQ(Filas("SELECT * FROM D_MAQUINAS ORDER BY IDMAQUINA"),
              (QStringList{"Maquinaria de Aplicación|Atomizador|Hardi D'Or|B-13|La Vega",
                           "Maquinaria de Aplicación|Pulverizador|Fede|P-1|La Vega"}));
    // P2 changes along with P1, so the rename goes by the machine and not by the TIPOMUESTREO of
    // the record.
    EXPECT_EQ(Filas("SELECT CODPARCELA, DATO5, DATO6 FROM D_OPC ORDER BY CODPARCELA"),
              (QStringList{"P1|Atomizador|Hardi D'Or ¦ B-13", "P2|Atomizador|Hardi D'Or ¦ B-13",
                           "P3|Pulverizador|Fede ¦ P-1"}));
    EXPECT_EQ(Filas("SELECT TIPO, MARCAMODID, FECHA, DATO2 FROM D_MAQUINAREV2 ORDER BY DIAJES"),
              (QStringList{"Atomizador|Hardi D'Or ¦ B-13|01/02/2024|Apto", "Atomizador|Hardi D'Or ¦ B-13|01/02/2025|~"}));
}

TEST_F(RenombreMaquina, SinCambiosYSobreOtraMaquina)
{
    const QStringList antes = Filas("SELECT * FROM D_OPC") + Filas("SELECT * FROM D_MAQUINAREV2");
    {
        ui::GuionUI guion;
        EXPECT_EQ(Abre(2, maquina, [](frmMaquinariaNew& f) { f.cmdAceptar_Click(); }, guion), 1);
        EXPECT_TRUE(guion.Errores().isEmpty());
    }
    EXPECT_EQ(Filas("SELECT * FROM D_OPC") + Filas("SELECT * FROM D_MAQUINAREV2"), antes);
    // SetUp stored ' B-12' with a leading blank, which this condition would not match. Accepting
    // without changes has therefore rewritten the row with trimmed texts, while the records that
    // name it stay the same.
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM D_MAQUINAS WHERE TIPO = 'Atomizador' AND IDMAQUINA = 'B-12'"), QStringList{"1"});

    // Renaming onto the identity of another machine would merge their records: refused.
    clMaquina copia = maquina;
    ui::GuionUI guion;
    guion.MsgBox("Ya existe una máquina");
    const int r = Abre(2, maquina, [](frmMaquinariaNew& f) {
        // The blank before P-1 does not make it another machine: it still clashes with the stored
        // P-1.
        Rellena(f, "Pulverizador", "Fede", " P-1");
        f.cmdAceptar_Click();
        EXPECT_EQ(f.Resultado(), 0);
        f.cmdCancelar_Click();
    }, guion);
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    // A refused rename must leave the caller's machine as it was, or its key would no longer match
    // the stored row.
    EXPECT_EQ(maquina.MaquinaK(), copia.MaquinaK());
    EXPECT_EQ(Filas("SELECT * FROM D_OPC") + Filas("SELECT * FROM D_MAQUINAREV2"), antes);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM D_MAQUINAS"), QStringList{"2"});
}

// The card of every crop, over the crop's shipped auxiliary database and example: the holding
// line carries the caption of the holding datum and lists the example's holdings, and the
// machine lines offer the shipped machinery lists.
TEST(FichaMaquinaDeSerie, LineaDeExplotacionYListasDeCadaCultivo)
{
    AseguraAplicacion();
    for (int n = 0; n < mdlPerfilCultivo::NumCultivos; ++n) {
        EntornoPrueba env(true);   // first: it puts the shared values back as the program starts
        const QString cultivo = mdlPerfilCultivo::PerfilCultivo(n);
        // Adds the crop to every failure message, as all crops run through the same checks.
        SCOPED_TRACE(cultivo.toStdString());
        const QString letras = mdlArranque::LetrasCultivo(cultivo);
        const QString aux = env.CopiaDeSerie("UC" + letras + ".MDB"), datos = env.CopiaDeSerie("ULV" + letras + ".ejp");
        ASSERT_FALSE(aux.isEmpty());
        ASSERT_FALSE(datos.isEmpty());
        // The card reads captions from this shared database, so it has to be open before the form
        // is built.
        ASSERT_EQ(mdlVariables::gBDAux().Abrir(aux, mdlArranque::ClaveAuxiliar), 1);
        BDatos bd;
        ASSERT_EQ(bd.Abrir(datos, QString()), 1);

        // Drops the first four characters of the holding datum and pads the rest to two digits: a
        // remainder of 7 gives P07, the list that box 5 uses in the tests above.
        const QString codigo = "P" + mdlVariables::gDatoExplotacion.mid(4).rightJustified(2, QChar('0'));
        const QString titulo = mdlFunciones::LeeDato(mdlVariables::gBDAux(), "X_PARCELAS", "CODDATO", codigo, QString(),
                                                     QString(), 0, "DESCDATO");
        QStringList explotaciones = FilasTextoDe(bd, "SELECT DESCDATO FROM Z_DATOS_PAR WHERE CODDATO = '" + codigo + "'");
        // With an empty caption the comparison below could match two empty texts, and without
        // holdings its loop would check nothing.
        ASSERT_FALSE(titulo.isEmpty());
        ASSERT_FALSE(explotaciones.isEmpty());

        ui::GuionUI guion;
        guion.Ventana("frmMaquinariaNew", [&](QDialog& d) {
            auto& f = static_cast<frmMaquinariaNew&>(d);
            EXPECT_EQ(f.lblEAplic[5]->text(), titulo);
            f.txtDMaq_Click(5);
            EXPECT_FALSE(f.lstMaq->isHidden());
            const QStringList items = Items(f.lstMaq);
            for (const QString& e : explotaciones) EXPECT_TRUE(items.contains(e)) << e.toStdString();
            f.lstMaq_KeyPress(27);
            for (int linea : {2, 3}) {
                f.txtDMaq_Click(linea);
                // The two fixed rows are in the list anyway, so more than 2 means at least one
                // shipped value.
                EXPECT_GT(f.lstMaq->count(), 2) << "lista de la línea " << linea;
                f.lstMaq_KeyPress(27);
            }
            f.cmdCancelar_Click();
            return f.Resultado();
        });
        frmMaquinariaNew f;
        f.BD = &bd;
        clMaquina m;
        int modo = 1;
        EXPECT_EQ(f.MostrarMaquina(modo, m), 0);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        bd.Cerrar();
        // The auxiliary database is one shared object, closed here so that the next crop can open
        // its own file with it.
        mdlVariables::gBDAux().Cerrar();
    }
}
}  // namespace
