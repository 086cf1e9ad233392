// The parcel history lists the records as stored after each change the user makes from the
// sheets: an operation pasted, an application pasted and an application changed in its card,
// without the "R" button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "applications/clAplicacion.h"
#include "applications/frmNewAplic2.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

namespace {

// The fixture's helpers read the text of the visible history list, not the database, so a record
// that was stored but not listed makes a test fail. Neither test presses the refresh button.
class HistorialAlDia : public PruebaVentanaPrincipal {
protected:
    // The vegetables example on its melon parcel, in campaign 2024.
    frmMain* AbreMelon()
    {
        // A failed copy, opening or selection gives nullptr, so each test asserts the pointer
        // before touching the window.
        if (CopiaEjemplo("Horticolas").isEmpty()) return nullptr;
        frmMain* f = Abre(10);
        if (!f || !IrA(f, "04", "066", 2024, "031-00008-01-002", "Parral Melón")) return nullptr;
        f->show();
        return f;
    }
    // History rows as "date|operation|details".
    static QStringList Filas(frmMain* f)
    {
        QStringList r;
        for (int i = 0; i < f->lvwHistParc->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = f->lvwHistParc->topLevelItem(i);
            // Column 1 is left out, so the section numbers used below are not column numbers:
            // section 1 is column 2 and section 2 is column 3.
            r << it->text(0) + "|" + it->text(2) + "|" + it->text(3);
        }
        return r;
    }
    // The rows of that date whose details start so.
    static QStringList FilasDe(frmMain* f, const QString& fecha, const QString& detalles = {})
    {
        QStringList r;
        // Section 2 is taken without an end, so a bar inside the details does not cut them.
        // Matching by prefix lets "nº orden: 4" find "nº orden: 4: 800 (L/Ha)", and the empty
        // default accepts every row of the date.
        for (const QString& fila : Filas(f))
            if (fila.section('|', 0, 0) == fecha && fila.section('|', 2).startsWith(detalles)) r << fila;
        return r;
    }
    static void SinErrores(const ui::GuionUI& g)
    {
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
    }
};

TEST_F(HistorialAlDia, OperacionPegadaSeListaSinReleer)
{
    frmMain* f = AbreMelon();
    ASSERT_NE(f, nullptr);
    f->tbsDatos->Selecciona(4);
    EligeConRaton(f->cmbFechas[2], "Nº 014/14 Fecha 01/06/25: Recolección");
    ASSERT_EQ(f->TipoFicha[2], "RECOLEC");
    // No row may have the target date beforehand, or the one found after pasting would prove
    // nothing.
    EXPECT_TRUE(FilasDe(f, "15/06/25").isEmpty());
    ui::GuionUI g;
    g.MsgBox("Ficha copiada. Ahora puede pegarla sobre esta u otra parcela,\rmodificando los datos necesarios...");
    QTest::mouseClick(f->cmdOpcCopia[2], Qt::LeftButton);
    // The dialog's answer is scripted before the click that opens it, because the click does not
    // return until the dialog has closed.
    g.Ventana("frmIntroFecha", [](QDialog& d) {
        auto& dlg = static_cast<frmIntroFecha&>(d);
        dlg.dtpFecha->setDate(QDate(2025, 6, 15));
        dlg.cmdAceptar->click();
        return 1;
    });
    QTest::mouseClick(f->cmdOpcPega[2], Qt::LeftButton);
    SinErrores(g);
    ASSERT_TRUE(f->cmbFechas[2]->currentText().contains("15/06/25"));
    const QStringList pegada = FilasDe(f, "15/06/25");
    // Exactly one row: a missing row and a duplicated one both fail, and the assert protects the
    // index below.
    ASSERT_EQ(pegada.size(), 1) << Filas(f).join("\n").toStdString();
    EXPECT_EQ(pegada[0].section('|', 1, 1), FilasDe(f, "01/06/25").value(0).section('|', 1, 1));
}

TEST_F(HistorialAlDia, AplicacionPegadaYCambiadaEnSuFichaSeListaComoQueda)
{
    frmMain* f = AbreMelon();
    ASSERT_NE(f, nullptr);
    f->tbsDatos->Selecciona(3);
    // Tab 3 shows sheet 5, and the copy and paste buttons are indexed by sheet, not by tab.
    ASSERT_EQ(f->FichaActual, 5);
    ui::GuionUI g;
    g.MsgBox("Ficha copiada");
    QTest::mouseClick(f->cmdOpcCopia[5], Qt::LeftButton);

    // pasted as nº 4 of 20/03/2025
    g.Ventana("frmNewAplic2", [](QDialog& d) {
        auto& c = static_cast<frmNewAplic2&>(d);
        c.show();   // the reminder comes with the card
        QApplication::processEvents();
        c.txtDAplic[1]->setText(" 4");
        c.dtpFAplic->setDate(QDate(2025, 3, 20));
        // Both dates get the same day, so the date expected in the row does not depend on which of
        // them the list shows.
        c.dtpOrden->setDate(QDate(2025, 3, 20));
        c.cmdSalir[1]->click();
        return 1;
    });
    // Although the reminder appears while the card is open, its answer has to be scripted before
    // the paste click.
    g.MsgBox("Ficha pegada: No olvide modificar la fecha e introducir el Nº de Orden de Tratamiento");
    QTest::mouseClick(f->cmdOpcPega[5], Qt::LeftButton);
    SinErrores(g);
    ASSERT_NE(f->AplicActual, nullptr);
    ASSERT_EQ(f->AplicActual->NoOrden, "4");
    EXPECT_EQ(FilasDe(f, "20/03/25", "nº orden: 4").size(), 1) << Filas(f).join("\n").toStdString();

    // the card of the application shown, changed to nº 5 of 22/03/2025
    g.Ventana("frmNewAplic2", [](QDialog& d) {
        auto& c = static_cast<frmNewAplic2&>(d);
        c.txtDAplic[1]->setText(" 5");
        c.dtpFAplic->setDate(QDate(2025, 3, 22));
        c.dtpOrden->setDate(QDate(2025, 3, 22));
        c.cmdSalir[1]->click();
        return 1;
    });
    QTest::mouseClick(f->txtDAplic[3], Qt::LeftButton);
    SinErrores(g);
    ASSERT_EQ(f->AplicActual->NoOrden, "5");
    // The old row must go as well as the new one appear; a list that only added rows would fail
    // here.
    EXPECT_TRUE(FilasDe(f, "20/03/25", "nº orden: 4").isEmpty()) << Filas(f).join("\n").toStdString();
    EXPECT_EQ(FilasDe(f, "22/03/25", "nº orden: 5").size(), 1) << Filas(f).join("\n").toStdString();
}

}  // namespace
