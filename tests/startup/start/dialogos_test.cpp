/*
 * Tests of the options, password and credits dialogs. A ui::GuionUI object holds the script for
 * each modal dialog, registered under the window's name before the dialog is opened; the script
 * drives the controls from inside and the test then compares the result, the globals, the saved
 * settings and the messages. The password tests go in two layers: frmClave alone, then
 * mdlArranque::CambiaClave, which runs the same dialog and writes to a database created for the
 * test.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include "Disposicion.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlConfig.h"
#include "core/mdlVariables.h"
#include "core/print/frmSelDir.h"
#include "core/ui/Prompts.h"
#include "startup/frmAcercaDe.h"
#include "startup/frmAcercaDe2.h"
#include "startup/frmClave.h"
#include "startup/frmPrefs.h"
#include "startup/mdlArranque.h"

using namespace mdlVariables;

namespace {


class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        // gCultivo is also the section under which the options are saved, so the tests read the
        // settings back with it.
        gCultivo = "Horticolas";
        gModoATRIA = "Operador";
        gPrefsInicio.ModoListParc = 2;
        gPrefsInicio.BDRemind = false;
        gSoloPPI = false;
        // The passwords are globals that decide the menu captions, so one left by another test
        // would turn "Establecer" into "Eliminar".
        gClave.clear();
        gClave2.clear();
    }
    EntornoPrueba entorno;
};

// ---------------------------------------------------------------- preferences

// Runs the options dialog, letting 'accion' drive it; returns the dialog's result.
int Prefs(ui::GuionUI& g, std::function<void(frmPrefs&)> accion)
{
    g.Ventana("frmPrefs", [accion](QDialog& d) {
        accion(static_cast<frmPrefs&>(d));
        return 0;
    });
    frmPrefs dlg;
    return dlg.Nuevas_Prefs();
}

// Answers the folder dialog with a folder.
void RespondeCarpeta(ui::GuionUI& g, const QString& carpeta)
{
    // The folder is captured by value because the script runs later, when cmdLocalizar opens the
    // folder dialog.
    g.Ventana("frmSelDir", [carpeta](QDialog& d) {
        auto& s = static_cast<frmSelDir&>(d);
        s.IrACarpeta(carpeta);
        s.cmdAceptar->click();
        return 1;
    });
}

}  // namespace

TEST_F(DialogTest, PrefsCaptionsAndInitialState)
{
    gSoloPPI = true;
    gPrefsInicio.ModoListParc = 4;
    ui::GuionUI g;
    Prefs(g, [](frmPrefs& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Opciones"));
        EXPECT_EQ(d.TabPrefs->count(), 3);
        EXPECT_EQ(d.TabPrefs->tabText(0), QStringLiteral("Modo Lista Parcelas"));
        EXPECT_EQ(d.TabPrefs->tabToolTip(2), QStringLiteral("Localización de la base de datos"));
        EXPECT_TRUE(d.Frame1->title().endsWith(" 'ULVHORTI.MDB'"));
        EXPECT_EQ(d.optSoloPPI[2]->text(), QStringLiteral("Sólo los productos autorizados para Producción Integrada"));
        EXPECT_TRUE(d.optSoloPPI[2]->isChecked());
        // The number of the option is the stored value itself: ModoListParc 4 checks
        // optListParc[4].
        EXPECT_TRUE(d.optListParc[4]->isChecked());
        // BDRemind is false from SetUp, which selects the second database option.
        EXPECT_TRUE(d.optBD[2]->isChecked());
        EXPECT_FALSE(d.Frame1->isVisibleTo(d.fraPrefs[3]));   // location only with optBD(1)
        EXPECT_TRUE(d.fraPrefs[1]->isVisibleTo(&d));
        EXPECT_FALSE(d.fraPrefs[2]->isVisibleTo(&d));
        // Tabs count from 0 and the frames from 1, so tab 2 brings up fraPrefs[3].
        d.TabPrefs->setCurrentIndex(2);
        EXPECT_TRUE(d.fraPrefs[3]->isVisibleTo(&d));
        EXPECT_FALSE(d.fraPrefs[1]->isVisibleTo(&d));
        d.optBD[1]->click();
        EXPECT_TRUE(d.Frame1->isVisibleTo(d.fraPrefs[3]));
        // No folder has been chosen here, so the box offers the default one.
        EXPECT_EQ(d.txtLocalizacion->text(), mdlArranque::CarpetaBDDefecto());
        d.cmdCancelar->click();
    });
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
}

TEST_F(DialogTest, PrefsAcceptUntouchedSavesThePresentValues)
{
    ui::GuionUI g;
    EXPECT_EQ(Prefs(g, [](frmPrefs& d) { d.cmdAceptar->click(); }), 1);
    EXPECT_EQ(GetSetting(mdlConfig::kApp, gCultivo, "ModoListParc"), QStringLiteral("2"));
    EXPECT_EQ(GetSetting(mdlConfig::kApp, gCultivo, "BDRemind"), QStringLiteral("False"));
    EXPECT_EQ(GetSetting(mdlConfig::kApp, gCultivo, "SoloPPI"), QStringLiteral("False"));
    // The default comes back, which means accepting untouched options wrote no folder at all.
    EXPECT_EQ(GetSetting(mdlConfig::kApp, gCultivo, "BDLocate", "ninguna"), QStringLiteral("ninguna"));
    EXPECT_TRUE(g.Mostrados().isEmpty());
}

// Closing the window must count as cancelling: both give 0, leave the globals alone and save
// nothing.
TEST_F(DialogTest, PrefsChangesAreKeptOnlyWhenAccepted)
{
    struct Caso { const char* nombre; bool acepta; bool cierraVentana; };
    for (const Caso& c : {Caso{"aceptar", true, false}, Caso{"cancelar", false, false}, Caso{"cierre", false, true}}) {
        SCOPED_TRACE(c.nombre);
        // Set again on each round, because the accepted one leaves 3 and true behind.
        gPrefsInicio.ModoListParc = 2;
        gSoloPPI = false;
        ui::GuionUI g;
        const int r = Prefs(g, [&c](frmPrefs& d) {
            d.optListParc[3]->click();
            d.optSoloPPI[2]->click();
            if (c.acepta) d.cmdAceptar->click();
            else if (c.cierraVentana) d.close();
            else d.cmdCancelar->click();
        });
        EXPECT_EQ(r, c.acepta ? 1 : 0);
        EXPECT_EQ(gPrefsInicio.ModoListParc, c.acepta ? 3 : 2);
        EXPECT_EQ(gSoloPPI, c.acepta);
        EXPECT_EQ(GetSetting(mdlConfig::kApp, gCultivo, "ModoListParc"), c.acepta ? QStringLiteral("3") : QString());
        // Otherwise the "3" saved by the accepted case would still be there when the next two
        // expect no setting.
        DeleteSetting(mdlConfig::kApp, gCultivo);
    }
}

TEST_F(DialogTest, PrefsFolderIsSavedOnlyWithTheFixedDatabaseOption)
{
    const QString carpeta = entorno.Ruta("datos");
    {
        ui::GuionUI g;
        RespondeCarpeta(g, carpeta);
        // The folder is shown and saved with a slash added at its end, so "datos" is expected as
        // "datos/".
        g.MsgBox("El programa buscará la base de datos en:\r" + carpeta + "/\r");
        EXPECT_EQ(Prefs(g, [](frmPrefs& d) {
                      d.TabPrefs->setCurrentIndex(2);
                      d.optBD[1]->click();
                      d.cmdLocalizar->click();
                      d.cmdAceptar->click();
                  }),
                  1);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
        EXPECT_EQ(GetSetting(mdlConfig::kApp, gCultivo, "BDLocate"), carpeta + "/");
        EXPECT_EQ(GetSetting(mdlConfig::kApp, gCultivo, "BDRemind"), QStringLiteral("True"));
        EXPECT_TRUE(gPrefsInicio.BDRemind);
    }
    // The first half saved a folder and BDRemind; both are removed so that the second half starts
    // as if nothing had been chosen.
    DeleteSetting(mdlConfig::kApp, gCultivo);
    gPrefsInicio.BDRemind = false;
    ui::GuionUI g;   // no message
    RespondeCarpeta(g, carpeta);
    EXPECT_EQ(Prefs(g, [](frmPrefs& d) {
                  d.optBD[1]->click();
                  d.cmdLocalizar->click();
                  // The folder is picked first and the option changed afterwards. What counts is
                  // the option checked on accepting: the folder is dropped and BDRemind saved as
                  // False.
                  d.optBD[2]->click();
                  d.cmdAceptar->click();
              }),
              1);
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
    EXPECT_TRUE(GetSetting(mdlConfig::kApp, gCultivo, "BDLocate").isEmpty());
    EXPECT_EQ(GetSetting(mdlConfig::kApp, gCultivo, "BDRemind"), QStringLiteral("False"));
}

TEST_F(DialogTest, PrefsProductChoiceIsFixedInAtriaMode)
{
    gModoATRIA = "ATRIA";
    gCultivo = "Dehesa";
    gSoloPPI = true;
    ui::GuionUI g;
    EXPECT_EQ(Prefs(g, [](frmPrefs& d) {
                  // In this mode the dialog shows option 1 whatever gSoloPPI holds. Accepting must
                  // not take that forced choice as the user's, or the stored True would become
                  // False.
                  EXPECT_TRUE(d.optSoloPPI[1]->isChecked());
                  EXPECT_FALSE(d.optSoloPPI[1]->isEnabled());
                  EXPECT_FALSE(d.optSoloPPI[2]->isVisibleTo(d.fraPrefs[2]));
                  d.cmdAceptar->click();
              }),
              1);
    EXPECT_TRUE(gSoloPPI);   // the stored value does not change
    // The settings section follows gCultivo, which this test changed to Dehesa.
    EXPECT_EQ(GetSetting(mdlConfig::kApp, "Dehesa", "SoloPPI"), QStringLiteral("True"));
}

// ---------------------------------------------------------------- passwords

namespace {

// One attempt: texts typed in the two boxes, then Aceptar (or the close box).
struct Intento {
    QString clave, confirma;
    // When set, the window is closed and the two texts are not used.
    bool cierra = false;
};

// Plays the attempts in order inside one dialog and returns what Mostrar gives back. The script
// keeps references to these arguments, so it is only valid while this function runs. The title and
// the visibility of the second box are read before the first attempt, through the optional
// pointers.
QString Clave(ui::GuionUI& g, const QString& modo, const QString& tipo, const QString& actual,
              const QList<Intento>& intentos, QString* titulo = nullptr, bool* confirmaVisible = nullptr)
{
    g.Ventana("frmClave", [&](QDialog& d) {
        auto& c = static_cast<frmClave&>(d);
        if (titulo) *titulo = c.windowTitle();
        if (confirmaVisible) *confirmaVisible = c.txtCodigo[1]->isVisibleTo(&c) && c.Label1[1]->isVisibleTo(&c);
        for (const Intento& i : intentos) {
            if (i.cierra) {
                c.close();
                break;
            }
            c.txtCodigo[0]->setText(i.clave);
            c.txtCodigo[1]->setText(i.confirma);
            c.cmdAceptar->click();
            // A refused attempt leaves the dialog open, and the next texts are typed in the same
            // window. Once accepted, any attempts left over are not played.
            if (!c.isVisible() && c.result() == QDialog::Accepted) break;
        }
        return c.result();
    });
    frmClave dlg;
    return dlg.Mostrar(modo, tipo, actual);
}

const char* kNoIdenticas = "Las Contraseñas introducidas no son identicas.";
const char* kNoValida = "No es una contraseña válida";

}  // namespace

// The mode gives the beginning of the title and the type its end. Just ESTABLECER asks for the
// password twice, so the other modes hide the second box together with its label.
TEST_F(DialogTest, PasswordDialogCaptions)
{
    struct Caso { const char* modo; const char* tipo; const char* titulo; bool confirma; };
    const Caso casos[] = {
        {"ESTABLECER", "ClaveBD", "Establecer contraseña para la base de datos", true},
        {"SOLICITAR", "Clave2", "Solicitud de contraseña para modificar listas", false},
        {"ELIMINAR", "ClaveBD", "Eliminar contraseña para la base de datos", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        ui::GuionUI g;
        QString titulo;
        bool confirma = false;
        // A single closing attempt: the title and the box are read, and the dialog ends without a
        // password being judged.
        Clave(g, c.modo, c.tipo, "abc", {Intento{{}, {}, true}}, &titulo, &confirma);
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(confirma, c.confirma);
    }
    frmClave dlg;
    EXPECT_EQ(dlg.Label1[0]->text(), QStringLiteral("Contraseña:"));
    EXPECT_EQ(dlg.Label1[1]->text(), QStringLiteral("Confirmar contraseña:"));
    // QLineEdit cuts longer texts, even those set from code. "Secreto", the longest password typed
    // in these tests, has exactly 7 letters.
    EXPECT_EQ(dlg.txtCodigo[0]->maxLength(), 7);
    EXPECT_EQ(dlg.txtCodigo[1]->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(dlg.cmdAceptar->isDefault());
}

// An empty result means different things by mode. For ESTABLECER and SOLICITAR it says that no
// password was given; for ELIMINAR it says that the password was removed, and cancelling returns
// the present one, "Secreto", so that the caller keeps it.
TEST_F(DialogTest, PasswordDialogResultsByMode)
{
    struct Caso {
        const char* nombre;
        const char* modo;
        QList<Intento> intentos;
        QString esperado;
        QStringList mensajes;
    };
    const QString nv = QString::fromUtf8(kNoValida), ni = QString::fromUtf8(kNoIdenticas);
    // In "set differing" the pair nueva/nuevo is refused with one message, the dialog stays open
    // and otra/otra is then returned. Two empty boxes are refused with that same message although
    // they are equal. "secreto" does not match "Secreto", as letter case counts.
    const Caso casos[] = {
        {"set", "ESTABLECER", {{"nueva", "nueva"}}, "nueva", {}},
        {"set differing", "ESTABLECER", {{"nueva", "nuevo"}, {"otra", "otra"}}, "otra", {ni}},
        {"set empty", "ESTABLECER", {{"", ""}, {{}, {}, true}}, "", {ni}},
        {"set cancelled", "ESTABLECER", {{{}, {}, true}}, "", {}},
        {"give", "SOLICITAR", {{"Secreto", ""}}, "Secreto", {}},
        {"give other case", "SOLICITAR", {{"secreto", ""}, {{}, {}, true}}, "", {nv}},
        {"give closed", "SOLICITAR", {{{}, {}, true}}, "", {}},
        {"remove", "ELIMINAR", {{"Secreto", ""}}, "", {}},
        {"remove wrong then cancel", "ELIMINAR", {{"x", ""}, {{}, {}, true}}, "Secreto", {nv}},
        {"remove cancelled", "ELIMINAR", {{{}, {}, true}}, "Secreto", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui::GuionUI g;
        g.AceptaMensajes();
        EXPECT_EQ(Clave(g, c.modo, "ClaveBD", "Secreto", c.intentos), c.esperado);
        // The whole list is compared, so a message too many fails as well; cancelling must show
        // none.
        EXPECT_EQ(g.Textos(), c.mensajes);
    }
}

TEST_F(DialogTest, FailedSetClearsBothBoxes)
{
    ui::GuionUI g;
    g.AceptaMensajes();
    g.Ventana("frmClave", [](QDialog& d) {
        auto& c = static_cast<frmClave&>(d);
        c.txtCodigo[0]->setText("abc");
        c.txtCodigo[1]->setText("abd");
        c.cmdAceptar->click();
        // Both boxes are emptied, not just the confirmation, since either could hold the typing
        // mistake.
        EXPECT_TRUE(c.txtCodigo[0]->text().isEmpty());
        EXPECT_TRUE(c.txtCodigo[1]->text().isEmpty());
        c.close();
        return 0;
    });
    frmClave dlg;
    // Qt treats a null and an empty QString as equal, so either passes.
    EXPECT_EQ(dlg.Mostrar("ESTABLECER", "Clave2", ""), QString());
}

// ---------------------------------------------------------------- password menu items

namespace {

// Reads the column from the last row of the version table, which must have at least one. NULL
// comes back as "<Null>", so it cannot be mistaken for an empty text.
QString ClaveGuardada(BDatos& bd, const QString& campo)
{
    Recordset rs = bd.AbreStatic("SELECT * FROM 0VERSION");
    rs.MoveLast();
    const QVariant v = rs[campo].Value();
    return v.isNull() ? QStringLiteral("<Null>") : v.toString();
}

void RespondeClave(ui::GuionUI& g, const QString& clave, const QString& confirma)
{
    g.Ventana("frmClave", [clave, confirma](QDialog& d) {
        auto& c = static_cast<frmClave&>(d);
        c.txtCodigo[0]->setText(clave);
        c.txtCodigo[1]->setText(confirma);
        c.cmdAceptar->click();
        // A refused password leaves the dialog open; closing it here lets the modal call return
        // instead of waiting for another attempt.
        if (c.result() != QDialog::Accepted) c.close();
        return c.result();
    });
}

}  // namespace

TEST_F(DialogTest, PasswordSetFromTheMenuIsStoredAndRemoved)
{
    BDatos bd;
    // Two rows with the same crop: ClaveGuardada looks at the last, so a password stored just in
    // the first would be noticed.
    CreaBD(bd, entorno.Ruta("d.mdb"),
           {TablaDeSerie("datos.sql", "0VERSION"), "INSERT INTO 0VERSION (sCULTIVO) VALUES ('10')",
            "INSERT INTO 0VERSION (sCULTIVO) VALUES ('10')"});
    // The caption offers to set a password while there is none in memory, and to remove it once
    // there is one.
    EXPECT_EQ(mdlArranque::TextoMenuClave("ClaveBD"), QStringLiteral("Establecer contraseña para la B. datos"));
    {
        ui::GuionUI g;
        RespondeClave(g, "pw1", "pw1");
        EXPECT_TRUE(mdlArranque::CambiaClave(bd, "ClaveBD"));
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
    }
    EXPECT_EQ(gClave, QStringLiteral("pw1"));
    EXPECT_EQ(ClaveGuardada(bd, "CLAVE"), QStringLiteral("pw1"));
    // Each type has its own column; setting ClaveBD must leave CLAVE2 untouched.
    EXPECT_EQ(ClaveGuardada(bd, "CLAVE2"), QStringLiteral("<Null>"));
    EXPECT_EQ(mdlArranque::TextoMenuClave("ClaveBD"), QStringLiteral("Eliminar contraseña para la B. datos"));
    EXPECT_EQ(mdlArranque::TextoMenuClave("Clave2"), QStringLiteral("Establecer contraseña para modificar listas"));
    {
        // A cancelled removal keeps it.
        ui::GuionUI g;
        // Closing the removal dialog hands back the present password, and CambiaClave reports that
        // nothing changed.
        g.Ventana("frmClave", [](QDialog& d) { d.close(); return 0; });
        EXPECT_FALSE(mdlArranque::CambiaClave(bd, "ClaveBD"));
    }
    EXPECT_EQ(ClaveGuardada(bd, "CLAVE"), QStringLiteral("pw1"));
    {
        ui::GuionUI g;
        // The confirmation box is not used for removing, so its text can stay empty.
        RespondeClave(g, "pw1", "");
        EXPECT_TRUE(mdlArranque::CambiaClave(bd, "ClaveBD"));
    }
    EXPECT_TRUE(gClave.isEmpty());
    // Removal stores NULL and not an empty text, which is the state the column had before.
    EXPECT_EQ(ClaveGuardada(bd, "CLAVE"), QStringLiteral("<Null>"));
    // The stored password is what the next start reads.
    {
        ui::GuionUI g;
        RespondeClave(g, "L2", "L2");
        EXPECT_TRUE(mdlArranque::CambiaClave(bd, "Clave2"));
    }
    // Emptied in memory, so that the value checked below can only have been read from the
    // database.
    gClave2.clear();
    // The same crop number as the sCULTIVO of the rows inserted above.
    gNumCultivo = 10;
    LeeVersionBD(bd);
    EXPECT_EQ(gClave2, QStringLiteral("L2"));
}

// The dialog accepts the password in every case and the failure comes on storing it. CambiaClave
// must then show the message, return false and leave gClave2 empty, or the program would ask for a
// password the database does not hold.
TEST_F(DialogTest, PasswordThatCannotBeStoredIsReportedAndNotTaken)
{
    struct Caso { const char* nombre; QStringList esquema; };
    // The broken layouts are written by hand: the shipped table has the column, and at its full size.
    const Caso casos[] = {
        {"no CLAVE2 column", {"CREATE TABLE 0VERSION (sCULTIVO TEXT(10), CLAVE TEXT(10))", "INSERT INTO 0VERSION VALUES ('10', NULL)"}},
        {"no version row", {TablaDeSerie("datos.sql", "0VERSION")}},
        {"column too short", {"CREATE TABLE 0VERSION (sCULTIVO TEXT(10), CLAVE TEXT(10), CLAVE2 TEXT(3))",
                              "INSERT INTO 0VERSION VALUES ('10', NULL, NULL)"}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        BDatos bd;
        // A file of its own for each case, f0.mdb to f2.mdb, so no layout meets the tables of
        // another.
        CreaBD(bd, entorno.Ruta(QString("f%1.mdb").arg(n++)), c.esquema);
        gClave2.clear();
        ui::GuionUI g;
        RespondeClave(g, "listas", "listas");
        g.MsgBox("No se ha podido guardar la contraseña en la base de datos.");
        EXPECT_FALSE(mdlArranque::CambiaClave(bd, "Clave2"));
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
        EXPECT_TRUE(gClave2.isEmpty());
    }
}

// ---------------------------------------------------------------- credits windows

TEST_F(DialogTest, CreditsWindowPagesAndLines)
{
    struct Caso { int pagina; const char* titulo; };
    for (const Caso c : {Caso{1, " Sobre los autores..."}, Caso{2, "Colaboraciones en la ayuda del cultivo: "},
                         Caso{3, " Agradecimientos..."}}) {
        SCOPED_TRACE(c.pagina);
        gCultivo = "Algodon";
        ui::GuionUI g;
        g.Ventana("frmAcercaDe", [&c](QDialog& d) {
            auto& a = static_cast<frmAcercaDe&>(d);
            EXPECT_EQ(a.windowTitle(), QString::fromUtf8(c.titulo));
            // The frames are numbered like the pages, and exactly the one asked for is shown.
            for (int i = 1; i <= 3; ++i) EXPECT_EQ(a.fraCredit[i]->isVisibleTo(&a), i == c.pagina);
            EXPECT_FALSE(a.lblAutor[1]->text().isEmpty());
            EXPECT_FALSE(a.lblCoop->text().isEmpty());           // cotton's partner cooperatives
            EXPECT_EQ(a.lblYatodos->text(),
                      QStringLiteral(" y a todos aquellos que han contribuido en la elaboración de este proyecto."));
            EXPECT_FALSE(a.imgLogo->pixmap().isNull());
            // the window takes the size its page needs, and keeps it
            a.layout()->activate();
            // Equal minimum and maximum sizes keep the user from resizing the window. The layout
            // is activated first so that its hint already reflects the frames hidden for this
            // page.
            EXPECT_EQ(a.minimumSize(), a.maximumSize());
            EXPECT_EQ(a.minimumSize(), a.layout()->totalSizeHint());
            a.cmdAceptar->click();
            return 1;
        });
        frmAcercaDe dlg;
        dlg.Mostrar(c.pagina);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
    }
    // Another crop: the cooperatives are cleared.
    gCultivo = "FlorCortada";
    frmAcercaDe dlg;
    // The credits are filled without showing the dialog; they depend on gCultivo, changed just
    // before.
    dlg.LlenaCreditos();
    EXPECT_TRUE(dlg.lblCoop->text().isEmpty());
    for (int i = 2; i <= 7; ++i) EXPECT_TRUE(dlg.lblAutor[i]->text().isEmpty());

    frmAcercaDe2 d2;
    EXPECT_EQ(d2.windowTitle(), QStringLiteral("Colaboración en la ayuda del cultivo"));
    EXPECT_EQ(d2.cmdCerrar->text(), QStringLiteral("Cerrar"));
    EXPECT_EQ(AbreYRevisa(&d2).join("\n").toStdString(), "");   // the picture and the notes read whole
}
