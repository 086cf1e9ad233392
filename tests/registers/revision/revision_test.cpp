// The inspection card: new inspections, the date checks, duplicates and edits of a
// stored inspection, and the inspection-firm line with its list and agenda button.
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "../FixtureRegistros.h"
#include "core/print/frmIntroFecha.h"
#include "registers/frmMaquinariaNew.h"

namespace {

using fixreg::Items;

// Drives the inspection card through its own controls and then compares the rows left in
// D_MAQUINAREV2. Each test queues in a GuionUI the messages and dialogs it expects, then calls
// Abre, which shows the card and hands it to the test's lambda. The lambda types, clicks and
// accepts or cancels, and the card's result comes back as 1 for a stored inspection and 0
// otherwise. Rows that must exist beforehand come from Revision, which writes straight to the
// table. The tests share the machine in maquina, so changing one of its fields affects later calls
// of Abre in the same test.
class FichaRevision : public fixreg::ConRegistros {
protected:
    void SetUp() override
    {
        ConRegistros::SetUp();
        maquina.GrupoM = "Maquinaria de Aplicación";
        maquina.TipoM = "Atomizador";
        // The apostrophe is deliberate: it ends up in the MARCAMODID key, so every query the card
        // builds with this machine has to quote it properly.
        maquina.MarcaModM = "Hardi O'Neill";
        maquina.IdentifM = "B-12";
    }
    // Opens the card; 'maneja' drives it while it is shown and the card's result is returned.
    int Abre(int modo, const QString& fecha, std::function<void(frmMaquinariaNew&)> maneja, ui::GuionUI& guion)
    {
        // The handler is registered before the card exists because it runs while MostrarRevision
        // is showing it. The window name must match the class, since the cast to frmMaquinariaNew
        // is unchecked.
        guion.Ventana("frmMaquinariaNew", [&](QDialog& d) {
            auto& f = static_cast<frmMaquinariaNew&>(d);
            maneja(f);
            return f.Resultado();
        });
        frmMaquinariaNew f;
        f.BD = &bd;
        // In these tests mode 1 goes with an empty date for a new inspection, and mode 2 with the
        // date of the stored inspection to edit.
        return f.MostrarRevision(modo, maquina, fecha);
    }
    // Stores an inspection of the test machine.
    void Revision(const QString& fecha, int diaJes, const QString& datos)
    {
        // datos is pasted in as SQL, so it must hold exactly four comma-separated values for DATO1
        // to DATO4, with texts already quoted and Null bare. The machine is written out literally:
        // it does not follow changes to maquina. Nothing checks that diaJes agrees with fecha, so
        // the caller must pass a matching pair, such as 01/02/2024 and 2024032.
        bd.Ejecutar("INSERT INTO D_MAQUINAREV2 (GRUPO, TIPO, MARCAMODID, FECHA, DIAJES, DATO1, DATO2, DATO3, DATO4) "
                    "VALUES ('Maquinaria de Aplicación', 'Atomizador', 'Hardi O''Neill ¦ B-12', '"
                    + fecha + "', " + QString::number(diaJes) + ", " + datos + ")");
    }
    static void Acepta(frmMaquinariaNew& f) { f.cmdAceptar->click(); }

    // DIAJES is the year followed by the three-digit day of the year, so this order is by date.
    // The expected rows join the columns with "|" and show Null as "~".
    const QString kRevisiones = "SELECT * FROM D_MAQUINAREV2 ORDER BY DIAJES";
    clMaquina maquina;
};

TEST_F(FichaRevision, LaFichaMuestraLaMaquinaYSusLineas)
{
    ui::GuionUI guion;
    Abre(1, "", [](frmMaquinariaNew& f) {
        EXPECT_EQ(f.windowTitle(), " Fichas de Revisión Maquinaria");
        EXPECT_EQ(f.lblMaquina->text(), "Atomizador Hardi O'Neill ¦ B-12");
        EXPECT_FALSE(f.lblMaquina->isHidden());
        EXPECT_TRUE(f.lblHlp01->isHidden());
        EXPECT_EQ(f.NumLineas(), 4);
        const QStringList captions = {"Fecha revisión", "Realizada por...", "Resultados", "Nº Informe o nº Albarán",
                                      "Observaciones"};
        for (int n = 0; n <= 4; ++n) {
            EXPECT_EQ(f.lblEAplic[n]->text(), captions[n]);
            EXPECT_FALSE(f.txtDMaq[n]->isHidden()) << n;
            if (n > 0) {
                // Strictly below the previous box's bottom edge, so two lines may not overlap or
                // share a row of pixels.
                EXPECT_GT(f.txtDMaq[n]->y(), f.txtDMaq[n - 1]->geometry().bottom()) << n;
            }
            EXPECT_TRUE(f.txtDMaq[n]->text().isEmpty());
        }
        EXPECT_EQ(f.TipoDeLinea(0), frmMaquinariaNew::Fecha);
        EXPECT_EQ(f.TipoDeLinea(1), frmMaquinariaNew::EmpresaRevision);
        EXPECT_EQ(f.TipoDeLinea(2), frmMaquinariaNew::ListaMaquinaria);
        // The agenda button stands beside the firm line only.
        ASSERT_NE(f.cmdAgenda[1], nullptr);
        // Reached only with a button present: a failed ASSERT_NE returns from the lambda, which
        // protects the pointer uses that follow.
        EXPECT_FALSE(f.cmdAgenda[1]->isHidden());
        // One pixel of tolerance, because the integer centres of boxes of different heights can
        // round differently.
        EXPECT_NEAR(f.cmdAgenda[1]->geometry().center().y(), f.txtDMaq[1]->geometry().center().y(), 1);
        EXPECT_GT(f.cmdAgenda[1]->x(), f.txtDMaq[1]->geometry().right());
        for (int n = 2; n <= 4; ++n) EXPECT_EQ(f.cmdAgenda[n], nullptr);
        f.cmdCancelar_Click();
    }, guion);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(FichaRevision, NuevaRevisionGuardaFechaDiaYDatos)
{
    // Type 13 is what makes this name appear in the list of the firm line; the agenda button
    // passes the same type in the last test.
    bd.Ejecutar("INSERT INTO D_AGENDA (CODIGO, TIPODATO) VALUES ('Talleres Ruiz', 13)");
    bd.Ejecutar("INSERT INTO Z_DATOS_OPC VALUES ('MAQUINA', 52, 'Apto')");
    struct Caso {
        QDate fecha;
        const char* diaJes;
    };
    // Both cases test the day count. 29 February 2024 is 31 + 29 = 60, padded to 060 after the
    // year; 31 December 2023 closes a year without a leap day, so it is 365.
    const Caso casos[] = {{QDate(2024, 2, 29), "2024060"}, {QDate(2023, 12, 31), "2023365"}};
    for (const Caso& c : casos) {
        // Leaves the table empty for each case, so the comparison at the end sees just the row
        // that case stored.
        bd.Ejecutar("DELETE * FROM D_MAQUINAREV2");
        ui::GuionUI guion;
        guion.Ventana("frmIntroFecha", [&](QDialog& d) {
            auto& v = static_cast<frmIntroFecha&>(d);
            EXPECT_EQ(v.dtpFecha->date(), QDate::currentDate());   // opens on today
            v.dtpFecha->setDate(c.fecha);
            v.cmdAceptar->click();
            return 1;
        });
        const int r = Abre(1, "", [](frmMaquinariaNew& f) {
            f.txtDMaq_Click(0);
            EXPECT_TRUE(f.lstMaq->isHidden());   // a date line opens no list
            f.txtDMaq_Click(1);
            EXPECT_EQ(Items(f.lstMaq), (QStringList{"(Añadir dato a lista)", "(Sin dato - Borrar dato)", "Talleres Ruiz"}));
            // Rows 0 and 1 are the two fixed entries, so the first stored value is row 2.
            f.lstMaq->setCurrentRow(2);
            f.lstMaq_DblClick();
            f.txtDMaq_Click(2);
            EXPECT_EQ(Items(f.lstMaq), (QStringList{"(Añadir dato a lista)", "(Sin dato - Borrar dato)", "Apto"}));
            f.lstMaq->setCurrentRow(1);   // "(Sin dato - Borrar dato)": one blank
            f.lstMaq_DblClick();
            // The outer blanks and the apostrophe must reach DATO4 unchanged; the expected row
            // below keeps both.
            f.txtDMaq[4]->setText(" Boquillas O'Brien cambiadas ");
            Acepta(f);
        }, guion);
        EXPECT_EQ(r, 1);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        const QString fecha = c.fecha.toString("dd/MM/yyyy");
        // DATO2 and DATO3 show the difference between the two kinds of empty: the line cleared
        // through the list holds one blank, while the line never touched is Null and reads "~".
        EXPECT_EQ(Filas(kRevisiones),
                  QStringList{"Maquinaria de Aplicación|Atomizador|Hardi O'Neill ¦ B-12|" + fecha + "|"
                              + QString::fromUtf8(c.diaJes) + "|Talleres Ruiz| |~| Boquillas O'Brien cambiadas "});
    }
}

TEST_F(FichaRevision, FechaNecesariaYValida)
{
    struct Caso {
        const char* fecha;
        const char* mensaje;
    };
    // Blanks alone count as no date. The others are refused as invalid: days missing from the
    // month (2023 has no 29 February), a month 13, a day and month without their leading zeros, a
    // letter in the year, and a trailing blank, which is not trimmed off.
    const Caso casos[] = {
        {"", "Debe introducir la Fecha de Revisión"},
        {"   ", "Debe introducir la Fecha de Revisión"},
        {"31/02/2024", "La Fecha de Revisión no es válida"},
        {"29/02/2023", "La Fecha de Revisión no es válida"},
        {"05/13/2024", "La Fecha de Revisión no es válida"},
        {"5/3/2024", "La Fecha de Revisión no es válida"},
        {"05/03/20a4", "La Fecha de Revisión no es válida"},
        {"05/03/2024 ", "La Fecha de Revisión no es válida"},
    };
    for (const Caso& c : casos) {
        ui::GuionUI guion;
        guion.MsgBox(QString::fromUtf8(c.mensaje));
        bool abierta = false;
        const int r = Abre(1, "", [&](frmMaquinariaNew& f) {
            f.txtDMaq[0]->setText(QString::fromUtf8(c.fecha));
            f.txtDMaq[3]->setText("A-1");
            Acepta(f);
            // Read before cancelling, while the card is still open: the refused save must have
            // left the result at 0 and the other typed line in place.
            abierta = f.Resultado() == 0 && f.txtDMaq[3]->text() == "A-1";
            f.cmdCancelar_Click();
        }, guion);
        EXPECT_EQ(r, 0) << c.fecha;
        EXPECT_TRUE(abierta) << c.fecha;
        EXPECT_TRUE(guion.Errores().isEmpty()) << c.fecha << guion.Errores().join("\n").toStdString();
        // value(0) yields a default entry when no message was shown, so a missing message fails
        // the check instead of reading outside the list.
        EXPECT_EQ(guion.Mostrados().value(0).estilo, ui::vbInformation);
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM D_MAQUINAREV2"), QStringList{"0"}) << c.fecha;
    }
}

TEST_F(FichaRevision, UnaFechaRepetidaSeAvisaYSePuedeCambiar)
{
    Revision("01/02/2024", 2024032, "'Talleres Ruiz', 'Apto', '17', Null");
    // Taken before the card opens. The new row can simply be appended to it later because day
    // 2024033 sorts after 2024032.
    const QStringList antes = Filas(kRevisiones);
    ui::GuionUI guion;
    guion.MsgBox("Ya hay una revisión para esa máquina y fecha");
    const int r = Abre(1, "", [](frmMaquinariaNew& f) {
        f.txtDMaq[0]->setText("01/02/2024");
        f.txtDMaq[3]->setText("18");
        Acepta(f);
        EXPECT_EQ(f.Resultado(), 0);   // stays open for another date
        // Only the date is changed after the refusal; the "18" typed earlier must still be stored
        // with it.
        f.txtDMaq[0]->setText("02/02/2024");
        Acepta(f);
    }, guion);
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(Filas(kRevisiones),
              antes + QStringList{"Maquinaria de Aplicación|Atomizador|Hardi O'Neill ¦ B-12|02/02/2024|2024033|~|~|18|~"});

    // Another machine may have an inspection on the same date.
    maquina.IdentifM = "B-13";
    // A fresh script with no message queued, since this save should raise none: the identifier is
    // part of MARCAMODID, so B-13 does not clash with B-12 on the same day.
    ui::GuionUI guion2;
    EXPECT_EQ(Abre(1, "", [](frmMaquinariaNew& f) {
        f.txtDMaq[0]->setText("01/02/2024");
        Acepta(f);
    }, guion2), 1);
    EXPECT_TRUE(guion2.Errores().isEmpty()) << guion2.Errores().join("\n").toStdString();
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM D_MAQUINAREV2 WHERE MARCAMODID = 'Hardi O''Neill ¦ B-13'"), QStringList{"1"});
}

// The three edits build on one another: the second opens the row the first rewrote, and the third
// looks it up by the date the second gave it. Reordering them breaks the lookups.
TEST_F(FichaRevision, EditarLeeYReescribeLaMismaFila)
{
    Revision("01/02/2024", 2024032, "'Talleres Ruiz', 'Apto', Null, 'Sin fugas'");
    Revision("01/03/2024", 2024061, "Null, 'No apto', Null, Null");

    // Unchanged date: the same row gets the new data.
    ui::GuionUI guion;
    EXPECT_EQ(Abre(2, "01/02/2024", [](frmMaquinariaNew& f) {
        EXPECT_EQ(f.windowTitle(), " Fichas de Revisión Maquinaria");
        EXPECT_EQ(f.txtDMaq[0]->text(), "01/02/2024");
        EXPECT_EQ(f.txtDMaq[1]->text(), "Talleres Ruiz");
        EXPECT_EQ(f.txtDMaq[2]->text(), "Apto");
        EXPECT_TRUE(f.txtDMaq[3]->text().isEmpty());   // Null reads as an empty line
        EXPECT_EQ(f.txtDMaq[4]->text(), "Sin fugas");
        f.txtDMaq[3]->setText("A-77");
        // A line emptied by hand is expected back as "~", like the Null columns, unlike the single
        // blank that the list's clearing entry stores.
        f.txtDMaq[4]->setText("");
        Acepta(f);
    }, guion), 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(Filas(kRevisiones).value(0),
              "Maquinaria de Aplicación|Atomizador|Hardi O'Neill ¦ B-12|01/02/2024|2024032|Talleres Ruiz|Apto|A-77|~");

    // A new free date: the same row takes the new date and day.
    ui::GuionUI guion2;
    EXPECT_EQ(Abre(2, "01/02/2024", [](frmMaquinariaNew& f) {
        f.txtDMaq[0]->setText("15/02/2024");
        Acepta(f);
    }, guion2), 1);
    EXPECT_TRUE(guion2.Errores().isEmpty()) << guion2.Errores().join("\n").toStdString();
    // 15 February is day 31 + 15 = 46. Comparing the whole table also shows that the row was
    // moved, with no copy left under 01/02/2024.
    EXPECT_EQ(Filas(kRevisiones),
              (QStringList{"Maquinaria de Aplicación|Atomizador|Hardi O'Neill ¦ B-12|15/02/2024|2024046|Talleres Ruiz|Apto|A-77|~",
                           "Maquinaria de Aplicación|Atomizador|Hardi O'Neill ¦ B-12|01/03/2024|2024061|~|No apto|~|~"}));

    // Moved onto the date of the other inspection: refused, both rows as they were.
    const QStringList antes = Filas(kRevisiones);
    ui::GuionUI guion3;
    guion3.MsgBox("Ya hay una revisión para esa máquina y fecha");
    EXPECT_EQ(Abre(2, "15/02/2024", [](frmMaquinariaNew& f) {
        f.txtDMaq[0]->setText("01/03/2024");
        // A second change beside the date, so that a partly applied save would show up in the
        // comparison with antes.
        f.txtDMaq[4]->setText("cambio");
        Acepta(f);
        EXPECT_EQ(f.Resultado(), 0);
        f.cmdCancelar_Click();
    }, guion3), 0);
    EXPECT_TRUE(guion3.Errores().isEmpty()) << guion3.Errores().join("\n").toStdString();
    EXPECT_EQ(Filas(kRevisiones), antes);
}

TEST_F(FichaRevision, EditarUnaRevisionQueYaNoEstaNoEscribeNada)
{
    Revision("01/02/2024", 2024032, "'Talleres Ruiz', 'Apto', Null, Null");
    const QStringList antes = Filas(kRevisiones);
    ui::GuionUI guion;
    // The messages are queued in the order of the two saves below: the first stops at the empty
    // date, and the second, with a valid and free date, gets as far as finding the row gone.
    guion.MsgBox("Debe introducir la Fecha de Revisión");
    // the inspection is not in the file: the save is refused saying so
    guion.MsgBox("El registro se ha eliminado");
    EXPECT_EQ(Abre(2, "09/09/2024", [](frmMaquinariaNew& f) {
        for (int n = 0; n <= 4; ++n) EXPECT_TRUE(f.txtDMaq[n]->text().isEmpty()) << n;
        Acepta(f);
        f.txtDMaq[0]->setText("10/09/2024");
        Acepta(f);
        EXPECT_EQ(f.Resultado(), 0);
        f.cmdCancelar_Click();
    }, guion), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(Filas(kRevisiones), antes);
}

TEST_F(FichaRevision, UnDatoQueNoCabeSeAvisaYNoSeGuardaNada)
{
    ui::GuionUI guion;
    guion.MsgBox("demasiado pequeño");
    EXPECT_EQ(Abre(1, "", [](frmMaquinariaNew& f) {
        f.txtDMaq[0]->setText("01/02/2024");
        f.txtDMaq[2]->setText(QString(51, QChar('R')));   // results hold 50 characters
        Acepta(f);
        EXPECT_EQ(f.Resultado(), 0);
        f.cmdCancelar_Click();
    }, guion), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM D_MAQUINAREV2"), QStringList{"0"});
}

TEST_F(FichaRevision, ElDialogoDeFechaSinEleccionNoCambiaLaLinea)
{
    Revision("01/02/2024", 2024032, "Null, Null, Null, Null");
    ui::GuionUI guion;
    // Counts the openings, so one handler can leave by the Cancel button the first time and by Esc
    // the second.
    int vez = 0;
    guion.Ventana("frmIntroFecha", [&](QDialog& d) {
        auto& v = static_cast<frmIntroFecha&>(d);
        EXPECT_EQ(v.dtpFecha->date(), QDate::currentDate());   // today, in edit mode too
        // Picks a date other than the line's, so a dialog that passed on its date despite being
        // dismissed would be noticed.
        v.dtpFecha->setDate(QDate(2020, 5, 5));
        if (vez++ == 0) v.cmdCancelar->click();
        else v.reject();   // Esc
        return 0;
    });
    Abre(2, "01/02/2024", [](frmMaquinariaNew& f) {
        for (int i = 0; i < 2; ++i) {
            f.txtDMaq_Click(0);
            EXPECT_EQ(f.txtDMaq[0]->text(), "01/02/2024");
        }
        f.cmdCancelar_Click();
    }, guion);
    // Without this, the test would also pass if the clicks never opened the dialog, as the line
    // would stay unchanged anyway.
    EXPECT_EQ(vez, 2);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(FichaRevision, EmpresaNuevaDesdeLaListaYBotonAgenda)
{
    ui::GuionUI guion;
    guion.MsgBox("Debe introducir el dato antes");
    guion.Espera("InputBox", "Nombre Empresa de Revisión maquinaria:", "Inspecciones D'Agro");
    QStringList abiertas;
    // AbreAgenda is static and this lambda refers to local variables, so it must be reset before
    // the test ends; otherwise later cards would call it with those variables gone.
    frmMaquinariaNew::AbreAgenda = [&](BDatos* base, const QString& codigo, int tipo) {
        EXPECT_EQ(base, &bd);
        abiertas << codigo + "|" + QString::number(tipo);
    };
    Abre(1, "", [](frmMaquinariaNew& f) {
        // With the line empty the card should show the queued message and not call AbreAgenda,
        // which is why abiertas ends with a single entry.
        f.cmdAgenda_Click(1);   // empty line
        f.txtDMaq[1]->setText("otra");
        f.txtDMaq_Click(1);
        // The add entry asks for the name through the InputBox queued above, then the list stays
        // open with the new firm in it.
        f.lstMaq->setCurrentItem(f.lstMaq->findItems("(Añadir dato a lista)", Qt::MatchExactly).value(0));
        f.lstMaq_DblClick();
        EXPECT_FALSE(f.lstMaq->isHidden());
        EXPECT_EQ(Items(f.lstMaq),
                  (QStringList{"(Añadir dato a lista)", "(Sin dato - Borrar dato)", "Inspecciones D'Agro"}));
        EXPECT_EQ(f.txtDMaq[1]->text(), "otra");   // the line changes only when the firm is chosen
        f.lstMaq->setCurrentRow(2);
        f.lstMaq_DblClick();
        EXPECT_EQ(f.txtDMaq[1]->text(), "Inspecciones D'Agro");
        f.cmdAgenda[1]->click();
        f.cmdCancelar_Click();
    }, guion);
    frmMaquinariaNew::AbreAgenda = nullptr;
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(abiertas, QStringList{"Inspecciones D'Agro|13"});
    // The name typed in the InputBox must also be stored in the agenda under type 13, once and
    // with its apostrophe.
    EXPECT_EQ(Filas("SELECT CODIGO, TIPODATO FROM D_AGENDA"), QStringList{"Inspecciones D'Agro|13"});
}
}  // namespace
