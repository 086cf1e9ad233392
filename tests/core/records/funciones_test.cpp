// One-field lookups, the password gate with its dialog, number alignment, agenda fields and
// reference additions.
#include "FixtureRegistros.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/mdlFunciones.h"
#include "startup/frmClave.h"

using namespace mdlVariables;
using fixreg::ConBD;

namespace {

// Gives each test the small tables that the lookups, agenda fields and reference additions work
// on. The password tests share the fixture but leave its tables alone; they drive frmClave through
// a GuionUI script that answers the dialog in place of the user.
class Funciones : public ConBD {
protected:
    void SetUp() override
    {
        Crea({// LeeDato reads any table: this one has the number and the real column the shipped
              // municipality table lacks, so that comparing numbers and reading Nulls can be seen.
              "CREATE TABLE T_CONSULTA (CODPROVINCIA TEXT(2), CODTERMINO TEXT(3), DESCTERMINO TEXT(50), ANIO SHORT, "
              "SUP DOUBLE, CONSTRAINT MiCampoRestringido PRIMARY KEY (CODPROVINCIA, CODTERMINO))",
              "INSERT INTO T_CONSULTA VALUES ('41', '091', 'Sevilla', 2012, 3.5)",
              "INSERT INTO T_CONSULTA VALUES ('41', '092', 'D''Artagnan', 2013, Null)",
              "INSERT INTO T_CONSULTA VALUES ('21', '091', 'Huelva', 2012, 1)",
              TablaDeSerie("comun.sql", "B_TERMINOS"), TablaDeSerie("comun.sql", "B_PROVINCIAS"),
              TablaDeSerie("auxiliar.sql", "X_PARCELAS"),
              "INSERT INTO X_PARCELAS (CODDATO, CAMPOAGENDA) VALUES ('P05', 3)",
              "INSERT INTO X_PARCELAS (CODDATO, CAMPOAGENDA) VALUES ('P06', Null)",
              TablaDeSerie("auxiliar.sql", "X_OPC"),
              "INSERT INTO X_OPC (TIPOMUESTREO, CODDATO, CAMPOAGENDA) VALUES ('TRATFA0', 4, 2)"});
    }
};

TEST_F(Funciones, LeeDato)
{
    // The second condition is dropped when campo2 is empty, compares text when valor2 has any, and
    // otherwise compares num. That is why "21" with 2013 still finds Huelva, whose ANIO is 2012.
    // With CODTERMINO alone, Sevilla is expected because it was inserted before Huelva, even
    // though province 21 sorts before 41.
    struct Caso {
        const char *campo1, *valor1, *campo2, *valor2;
        int num;
        const char *result, *esperado;
    } casos[] = {
        {"CODTERMINO", "091", "", "", 0, "DESCTERMINO", "Sevilla"},               // first of two rows
        {"CODTERMINO", "091", "CODPROVINCIA", "21", 0, "DESCTERMINO", "Huelva"},
        {"CODTERMINO", "091", "ANIO", "", 2012, "DESCTERMINO", "Sevilla"},        // number compared
        {"CODTERMINO", "092", "ANIO", "", 2012, "DESCTERMINO", ""},
        {"CODTERMINO", "091", "CODPROVINCIA", "21", 2013, "DESCTERMINO", "Huelva"}, // text wins
        {"CODTERMINO", "999", "", "", 0, "DESCTERMINO", ""},                      // no row
        {"CODTERMINO", "092", "", "", 0, "SUP", ""},                              // Null
        {"CODTERMINO", "091", "", "", 0, "SUP", "3,5"},                           // number in locale form
        {"DESCTERMINO", "D'Artagnan", "", "", 0, "CODTERMINO", "092"},            // a quote in the key
        {"CODTERMINO", "091", "", "", 0, "NOEXISTE", ""},                         // missing column
    };
    for (const auto& c : casos)
        EXPECT_EQ(mdlFunciones::LeeDato(bd, "T_CONSULTA", c.campo1, c.valor1, c.campo2, c.valor2, c.num, c.result),
                  c.esperado)
            << c.campo1 << "=" << c.valor1 << " " << c.campo2 << "=" << c.valor2 << "/" << c.num << " -> " << c.result;
    // A missing table gives the same empty text as a missing row or a Null, so a caller cannot
    // tell these apart from the result.
    EXPECT_EQ(mdlFunciones::LeeDato(bd, "NO_TABLA", "A", "1", "", "", 0, "B"), "");
}

// Drives the password dialog: types 'texto' (and the confirmation) and presses a button.
std::function<int(QDialog&)> Teclea(const QString& texto, bool acepta = true, QStringList* titulos = nullptr)
{
    // Captured by value because the handler runs after Teclea has returned. "titulos" is copied
    // only as a pointer, so the caller's list must outlive the dialog.
    return [=](QDialog& d) {
        // The cast is unchecked, so this handler may only be registered for "frmClave".
        auto& f = static_cast<frmClave&>(d);
        if (titulos) *titulos << f.windowTitle();
        f.txtCodigo[0]->setText(texto);
        f.txtCodigo[1]->setText(texto);
        (acepta ? f.cmdAceptar : f.cmdCancelar)->click();
        return acepta ? QDialog::Accepted : QDialog::Rejected;
    };
}

TEST_F(Funciones, CompruebaClaveSinClaveOYaDada)
{
    ui::GuionUI guion;   // no dialog may appear
    bool dada = false;
    // An empty password means there is nothing to ask for: access is granted, but "dada" stays
    // false because nobody typed one.
    EXPECT_TRUE(mdlFunciones::CompruebaClave("", "ClaveBD", dada));
    EXPECT_FALSE(dada);
    // Once "dada" is true the password is not asked for again, even though one is set.
    dada = true;
    EXPECT_TRUE(mdlFunciones::CompruebaClave("abc", "ClaveBD", dada));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(Funciones, CompruebaClavePideLaClave)
{
    // Shared by the three blocks below: it must stay false through the cancelled and the refused
    // attempt, and turn true only when the password is accepted.
    bool dada = false;
    {
        ui::GuionUI guion;
        guion.Ventana("frmClave", Teclea("abc", false));   // cancelled
        EXPECT_FALSE(mdlFunciones::CompruebaClave("abc", "ClaveBD", dada));
        EXPECT_FALSE(dada);
    }
    {
        // A wrong password (other letter case) is refused by the dialog, which stays open;
        // the user then cancels it.
        ui::GuionUI guion;
        // Scripted ahead of the window because the message pops up inside the click on cmdAceptar,
        // while the window's handler is still running.
        guion.MsgBox(QString::fromUtf8("No es una contraseña válida"));
        guion.Ventana("frmClave", [](QDialog& d) {
            auto& f = static_cast<frmClave&>(d);
            f.txtCodigo[0]->setText("ABC");
            f.cmdAceptar->click();
            // The refused text is wiped, so the user has to type the whole password again.
            EXPECT_TRUE(f.txtCodigo[0]->text().isEmpty());
            f.cmdCancelar->click();
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(mdlFunciones::CompruebaClave("abc", "Clave2", dada));
        EXPECT_FALSE(dada);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    {
        ui::GuionUI guion;
        QStringList titulos;
        guion.Ventana("frmClave", Teclea("abc", true, &titulos));
        EXPECT_TRUE(mdlFunciones::CompruebaClave("abc", "Clave2", dada));
        EXPECT_TRUE(dada);
        // The title follows the second argument: "Clave2" names the lists, while "ClaveBD" in the
        // next test names the database.
        EXPECT_EQ(titulos, QStringList({QString::fromUtf8("Solicitud de contraseña para modificar listas")}));
    }
}

TEST_F(Funciones, DialogoDeClavePorModo)
{
    // An empty result means different things by mode. In ESTABLECER and SOLICITAR no password was
    // obtained; in ELIMINAR the password was removed, and getting "actual" back means it was kept.
    // An empty new password is refused with the same message as two that differ.
    struct Caso {
        const char* modo;
        const char* tecleado;
        bool acepta;
        const char* mensaje;   // shown on a refused Aceptar (the test then cancels)
        const char* resultado;
    } casos[] = {
        {"ESTABLECER", "nueva", true, nullptr, "nueva"},
        {"ESTABLECER", "", true, "Las Contraseñas introducidas no son identicas.", ""},
        {"ESTABLECER", "nueva", false, nullptr, ""},
        {"SOLICITAR", "actual", true, nullptr, "actual"},
        {"SOLICITAR", "Actual", true, "No es una contraseña válida", ""},
        {"ELIMINAR", "actual", true, nullptr, ""},
        {"ELIMINAR", "otra", true, "No es una contraseña válida", "actual"},
        {"ELIMINAR", "", false, nullptr, "actual"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString("%1 %2").arg(c.modo, c.tecleado).toStdString());
        ui::GuionUI guion;
        // Only rows that expect a refusal script a message; the others expect none.
        if (c.mensaje) guion.MsgBox(QString::fromUtf8(c.mensaje));
        const bool rechazo = c.mensaje != nullptr;
        guion.Ventana("frmClave", [&](QDialog& d) {
            auto& f = static_cast<frmClave&>(d);
            f.txtCodigo[0]->setText(c.tecleado);
            f.txtCodigo[1]->setText(c.tecleado);
            (c.acepta ? f.cmdAceptar : f.cmdCancelar)->click();
            // A refused Aceptar leaves the dialog open, so it has to be cancelled. For ELIMINAR
            // with "otra" this cancel is what returns "actual".
            if (rechazo) f.cmdCancelar->click();
            // The same code is returned for the cancelled rows too, yet they expect the cancelled
            // result: the outcome rests on the buttons pressed, not on this value.
            return int(QDialog::Accepted);
        });
        frmClave dlg;
        EXPECT_EQ(dlg.Mostrar(c.modo, "ClaveBD", "actual"), QString::fromUtf8(c.resultado));
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    // Two different texts cannot set a password.
    ui::GuionUI guion;
    guion.MsgBox(QString::fromUtf8("Las Contraseñas introducidas no son identicas."));
    guion.Ventana("frmClave", [](QDialog& d) {
        auto& f = static_cast<frmClave&>(d);
        f.txtCodigo[0]->setText("abcd");
        f.txtCodigo[1]->setText("abce");
        f.cmdAceptar->click();
        EXPECT_TRUE(f.txtCodigo[0]->text().isEmpty() && f.txtCodigo[1]->text().isEmpty());
        // Closing the window must count as a cancel, so Mostrar returns an empty text.
        f.close();   // the close box
        return int(QDialog::Rejected);
    });
    frmClave dlg;
    EXPECT_EQ(dlg.Mostrar("ESTABLECER", "ClaveBD", ""), "");
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("Establecer contraseña para la base de datos"));
}

TEST_F(Funciones, AlineaNumero)
{
    // The cases are written with a decimal comma, so the separator is fixed here rather than left
    // to the current setting.
    gSepDecimal = ",";
    // Each integer digit takes two blanks off the width: "12,5" at 48 leaves 48 - 2 * 2 = 44.
    // Decimals do not count; they are padded or cut to two, not rounded, so "3,456" becomes
    // "3,45", and a whole number gets none. "12345" at 8 would give -2, which becomes 0 blanks.
    struct Caso {
        const char* texto;
        int ancho;
        int blancos;
        const char* numero;
    } casos[] = {
        {"12,5", 48, 44, "12,50"}, {"3,456", 48, 46, "3,45"}, {"7", 48, 46, "7"},
        {" 7 ", 36, 34, "7"},      {"12345", 8, 0, "12345"},  // more digits than half the width
        {"-1", 48, 0, ""},         {"", 48, 0, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(mdlFunciones::AlineaNumero(c.texto, c.ancho), QString(c.blancos, ' ') + c.numero) << c.texto;
}

TEST_F(Funciones, LeeCampoAgenda)
{
    // X_PARCELAS is searched by the text code alone, X_OPC by type and number together. A Null
    // field and a missing row both give 0.
    EXPECT_EQ(mdlFunciones::LeeCampoAgenda(bd, "X_PARCELAS", "P05", "", 0), 3);
    EXPECT_EQ(mdlFunciones::LeeCampoAgenda(bd, "X_PARCELAS", "P06", "", 0), 0);   // Null
    EXPECT_EQ(mdlFunciones::LeeCampoAgenda(bd, "X_PARCELAS", "P99", "", 0), 0);
    EXPECT_EQ(mdlFunciones::LeeCampoAgenda(bd, "X_OPC", "", "TRATFA0", 4), 2);
    EXPECT_EQ(mdlFunciones::LeeCampoAgenda(bd, "X_OPC", "", "TRATFA0", 5), 0);
    // Unlike LeeDato, a missing table is raised to the caller instead of being answered with an
    // empty value.
    EXPECT_THROW(mdlFunciones::LeeCampoAgenda(bd, "X_NADA", "", "TRATFA0", 4), ErrorBD);
}

TEST_F(Funciones, AnadeProvinciaTermino)
{
    // For a term the province name is left empty, and for a province the two term arguments are.
    mdlFunciones::AnadeProvinciaTermino(bd, "B_TERMINOS", "14", "", "-11", " ~ PROVINCIAL");
    mdlFunciones::AnadeProvinciaTermino(bd, "B_PROVINCIAS", "14", QString::fromUtf8("Córdoba"), "", "");
    // A row already there is refused silently and the table stays as it was.
    ui::GuionUI guion;
    mdlFunciones::AnadeProvinciaTermino(bd, "B_TERMINOS", "14", "", "-11", "Otro");
    // A table that does not exist is passed over as silently as a repeated row.
    mdlFunciones::AnadeProvinciaTermino(bd, "B_NO_EXISTE", "14", "", "-11", "Otro");
    EXPECT_TRUE(guion.Errores().isEmpty());
    // Finding the first description, not "Otro", shows that the repeated addition neither replaced
    // the row nor added a second one.
    EXPECT_EQ(Filas("SELECT CODTERMINO, DESCTERMINO FROM B_TERMINOS WHERE CODPROVINCIA = '14'"),
              QStringList({"-11| ~ PROVINCIAL"}));
    EXPECT_EQ(Filas("SELECT CODPROVINCIA, DESCPROVINCIA FROM B_PROVINCIAS"), QStringList({QString::fromUtf8("14|Córdoba")}));
}
}
