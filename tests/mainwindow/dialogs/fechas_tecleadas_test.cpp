// Dates typed or pasted into the date boxes of the windows a user opens from the main window, and
// the commands given while such a date is still being typed: the periodic reports' "Calcular" (a
// toolbar button, which takes no focus, and the menu's key), the new record's dialog and its type
// list, the application card's order date. A command uses the date the box shows; a text that is
// not a date is refused, named, and the command does not act; a pasted text reads as typed.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>

#include "PegadoUI.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "applications/frmNewAplic2.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "mainwindow/sheets/frmNuevaFecha.h"
#include "reports/frmResumen.h"

using namespace mdlVariables;

namespace {

const QString kNoEsFecha = "no es una fecha";

// A click of the mouse into the box's text, where the user puts the cursor to type.
void ClicEnLaCaja(QDateEdit* caja)
{
    QLineEdit* texto = caja->findChild<QLineEdit*>();
    ASSERT_NE(texto, nullptr);
    QTest::mouseClick(texto, Qt::LeftButton, Qt::NoModifier, QPoint(texto->width() / 3, texto->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), caja);
}

// The user's typing of a date over the one shown: a click in the box, Ctrl+A and the keys.
void TecleaFecha(QDateEdit* caja, const QString& texto)
{
    ClicEnLaCaja(caja);
    QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(caja, texto);
}

// The window shown and active, as the user finds it once it opens.
void Muestra(QWidget* w)
{
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    w->activateWindow();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

QString TextoDe(QDateEdit* caja) { return caja->findChild<QLineEdit*>()->text(); }

class FechasTecleadas : public PruebaVentanaPrincipal {
protected:
    void SinErrores()
    {
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    ui::GuionUI guion;
};

// Vegetables, "Informes periódicos", "Operaciones": a start date typed and not left, then the
// command given with the mouse on the toolbar's "Calcular" (no focus taken) or with the menu's
// Alt+C. The report is the period the boxes show: the week of the start typed, as the ticked
// "Fecha fin = Fecha ini + 7 dias" gives it (seven days, the start's included). A text that is
// not a date is refused with its name, the start shown goes back to the date in force and
// nothing is computed; nor does the day of a refused text ("31/02") slip into a later date.
TEST_F(FechasTecleadas, InformesCalculanElPeriodoQueMuestranLasCajas)
{
    frmMain* f = AbreEnMundoNuevo("Horticolas");
    ASSERT_NE(f, nullptr);
    const int anio = f->Anio;
    bool recorrida = false;
    guion.Ventana("frmResumen", [&](QDialog& d) {
        auto& v = static_cast<frmResumen&>(d);
        Muestra(&v);
        QTest::mouseClick(v.tbs1, Qt::LeftButton, {}, v.tbs1->tabRect(1).center());
        EXPECT_EQ(v.Pestania(), 2);
        EXPECT_TRUE(v.chkd7->isChecked());
        QWidget* calcular = v.Toolbar1->widgetForAction(v.Boton("Calcular"));
        EXPECT_NE(calcular, nullptr);
        if (!calcular) return int(QDialog::Rejected);
        EXPECT_EQ(calcular->focusPolicy() & Qt::ClickFocus, 0) << "the toolbar's button took the focus";

        const std::function<void()> conElRaton = [&] { QTest::mouseClick(calcular, Qt::LeftButton); };
        const std::function<void()> conLaTecla = [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier); };
        struct Caso {
            const char* nombre;
            QString texto;
            const std::function<void()>& orden;
            QDate inicio;   // invalid: refused
        };
        const Caso casos[] = {
            {"«Calcular» con el ratón", "10/02/2025", conElRaton, QDate(anio + 1, 2, 10)},
            {"Alt+C", "03/03/2025", conLaTecla, QDate(anio + 1, 3, 3)},
            {"día corto con el ratón", "5/9/24", conElRaton, QDate(anio, 9, 5)},
            {"no es una fecha, con el ratón", "31/02/2025", conElRaton, QDate()},
            {"no es una fecha, Alt+C", "7/13/2025", conLaTecla, QDate()},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nombre);
            const QDate antes = v.DTP[1]->date(), finAntes = v.DTP[2]->date();
            const long iniAntes = v.Ambito.DiaJesIni;
            v.lvwDatos[2]->clear();
            // the report of the week typed (no operation of the type in it): a week of seven days
            const QDate fin = c.inicio.addDays(6);
            if (c.inicio.isValid())
                guion.MsgBox("para el periodo del " + c.inicio.toString("dd/MM/yyyy") + " al " + fin.toString("dd/MM/yyyy"));
            else
                guion.MsgBox("«" + c.texto + "» " + kNoEsFecha);
            TecleaFecha(v.DTP[1], c.texto);
            EXPECT_EQ(TextoDe(v.DTP[1]), c.texto);

            c.orden();
            EXPECT_EQ(guion.PasosPendientes(), 0);
            if (c.inicio.isValid()) {
                EXPECT_EQ(v.DTP[1]->date(), c.inicio);
                EXPECT_EQ(TextoDe(v.DTP[1]), c.inicio.toString("dd/MM/yyyy"));
                EXPECT_EQ(v.DTP[2]->date(), fin) << "the end did not follow the start typed";
                EXPECT_EQ(v.lblTotDias->text(), "Total: 7 dias");
                EXPECT_EQ(v.Ambito.DiaJesIni, c.inicio.year() * 1000L + c.inicio.dayOfYear())
                    << "the report was not of the start shown";
                EXPECT_EQ(v.Ambito.DiaJesFin, fin.year() * 1000L + fin.dayOfYear());
            } else {
                EXPECT_EQ(v.DTP[1]->date(), antes);
                EXPECT_EQ(TextoDe(v.DTP[1]), antes.toString("dd/MM/yyyy"));
                EXPECT_EQ(v.DTP[2]->date(), finAntes);
                EXPECT_EQ(v.Ambito.DiaJesIni, iniAntes);
                EXPECT_EQ(v.lvwDatos[2]->topLevelItemCount(), 0) << "the refused date's command computed";
            }
        }
        recorrida = !HasFatalFailure();
        return int(QDialog::Rejected);
    });
    f->mnuResumenes->trigger();
    EXPECT_TRUE(recorrida);
    SinErrores();
}

// Vegetables, "Otras" unlocked, "Nuevo": the dialog's date pasted in each of the user's ways,
// in the forms a date is typed in, reads as that date once the typing ends (here with a click on
// the record-type list, which opens at that first click); a text that is not a date is refused
// with its name and the date shown stays. Then a date pasted and "Aceptar" at once: the record is
// made on the date pasted.
TEST_F(FechasTecleadas, NuevoRegistroConLaFechaPegada)
{
    frmMain* f = AbreEnMundoNuevo("Horticolas");
    ASSERT_NE(f, nullptr);
    QTabBar* pestanias = f->tbsDatos->barra;
    QTest::mouseClick(pestanias, Qt::LeftButton, {}, pestanias->tabRect(5).center());
    ASSERT_EQ(f->FichaActual, 2);
    f->BotonToolbar("AbrirBD")->trigger();
    ASSERT_EQ(f->EstadoBD, 1);

    struct Caso {
        QString texto;
        QDate fecha;   // invalid: refused
    };
    const Caso casos[] = {
        {"15/6/24", QDate(2024, 6, 15)},   {"15-6-2025", QDate(2025, 6, 15)}, {"15/06/25", QDate(2025, 6, 15)},
        {"5/6/24", QDate(2024, 6, 5)},     {"5-6-2024", QDate(2024, 6, 5)},   {"23/05/2024", QDate(2024, 5, 23)},
        {"23.05.2024", QDate(2024, 5, 23)}, {"23052024", QDate(2024, 5, 23)}, {"23/05/2024\n", QDate(2024, 5, 23)},
        {"hola", QDate()},                 {"2024-05-23", QDate()},           {"31/04/2024", QDate()},
    };
    const Via vias[] = {Via::CtrlV, Via::ShiftInsert, Via::MenuPegar, Via::Tecleado};
    bool recorrida = false;
    QString tipo;
    guion.Ventana("frmNuevaFecha", [&](QDialog& d) {
        auto& dlg = static_cast<frmNuevaFecha&>(d);
        Muestra(&dlg);
        EXPECT_TRUE(dlg.cmbOpc->isVisible());
        for (const Via via : vias)
            for (const Caso& c : casos) {
                const QString texto = QString(c.texto).remove('\n');
                // typed, the date's own forms (a letter is not taken by the box at all)
                if (via == Via::Tecleado && (texto != c.texto || !c.fecha.isValid())) continue;
                SCOPED_TRACE(std::string(NombreVia(via)) + " " + texto.toStdString());
                const QDate antes = dlg.DTP1->date();
                if (!c.fecha.isValid()) guion.MsgBox("«" + texto + "» " + kNoEsFecha);
                ClicEnLaCaja(dlg.DTP1);
                PonTexto(dlg.DTP1, c.texto, via);
                if (c.fecha.isValid() || via == Via::Tecleado) {
                    EXPECT_EQ(TextoDe(dlg.DTP1), texto) << "the text went in otherwise than typed";
                }
                // a click on the type list (given to the window, as the screen gives it) ends
                // the typing and, the date taken, opens the list
                QTest::mouseClick(dlg.windowHandle(), Qt::LeftButton, {}, dlg.cmbOpc->mapTo(&dlg, dlg.cmbOpc->rect().center()));
                EXPECT_EQ(guion.PasosPendientes(), 0);
                EXPECT_EQ(dlg.DTP1->date(), c.fecha.isValid() ? c.fecha : antes);
                EXPECT_EQ(TextoDe(dlg.DTP1), dlg.DTP1->date().toString("dd/MM/yyyy"));
                if (c.fecha.isValid()) {
                    EXPECT_TRUE(dlg.cmbOpc->view()->isVisible()) << "the list did not open at the first click";
                }
                dlg.cmbOpc->hidePopup();
                Muestra(&dlg);
                // the next one starts from another date
                dlg.DTP1->setDate(QDate(2024, 8, 1));
            }
        // pasted and accepted at once, on the type the list shows
        tipo = gTiposOpc.Valor(0, dlg.cmbOpc->itemData(dlg.cmbOpc->currentIndex()).toInt());
        ClicEnLaCaja(dlg.DTP1);
        PonTexto(dlg.DTP1, "15/6/25", Via::CtrlV);
        QTest::mouseClick(dlg.cmdAceptar, Qt::LeftButton);
        recorrida = !HasFatalFailure();
        return d.result();
    });
    QTest::mouseClick(f->cmdNuevoMuest[2], Qt::LeftButton);
    EXPECT_TRUE(recorrida);
    SinErrores();
    BDatos bd;
    ASSERT_EQ(bd.AbrirGrupo(f->BDDatos.Ruta()), 1);
    Recordset rs = bd.AbreStatic("SELECT ANIO, DIAJUL FROM D_OPC WHERE TIPOMUESTREO = '" + tipo + "' AND CODPARCELA = '" +
                                 f->CodParcela + "' AND ANIO = 2025 AND DIAJUL = " +
                                 QString::number(QDate(2025, 6, 15).dayOfYear()));
    EXPECT_FALSE(rs.Eof()) << "no " << tipo.toStdString() << " record on the date pasted";
}

// Vegetables, the application card: its order date shows a two-digit year ("dd/MM/yy"); a date
// pasted or typed into it with a four-digit year, or with one digit of day or month, is that
// date; a text that is not one is refused with its name and the date stays. The "Aceptar" given
// while the date is typed saves the card with it.
TEST_F(FechasTecleadas, FechaDeOrdenDeLaFichaDeAplicacion)
{
    frmMain* f = AbreEnMundoNuevo("Horticolas");
    ASSERT_NE(f, nullptr);
    struct Caso {
        QString texto;
        Via via;
        QDate fecha;   // invalid: refused
    };
    const Caso casos[] = {
        {"5-6-2024", Via::CtrlV, QDate(2024, 6, 5)},       {"23/05/2024", Via::CtrlV, QDate(2024, 5, 23)},
        {"5/6/24", Via::MenuPegar, QDate(2024, 6, 5)},     {"23/05/2024", Via::ShiftInsert, QDate(2024, 5, 23)},
        {"5-6-2024", Via::Tecleado, QDate(2024, 6, 5)},    {"15/06/25", Via::Tecleado, QDate(2025, 6, 15)},
        {"5 de junio", Via::CtrlV, QDate()},
    };
    bool recorrida = false;
    guion.Ventana("frmNewAplic2", [&](QDialog& d) {
        auto& a = static_cast<frmNewAplic2&>(d);
        Muestra(&a);
        EXPECT_EQ(a.dtpOrden->displayFormat(), "dd/MM/yy");
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(NombreVia(c.via)) + " " + c.texto.toStdString());
            const QDate antes = a.dtpOrden->date();
            if (!c.fecha.isValid()) guion.MsgBox("«" + c.texto + "» " + kNoEsFecha);
            ClicEnLaCaja(a.dtpOrden);
            PonTexto(a.dtpOrden, c.texto, c.via);
            Muestra(&a);   // (the test's screen gives the activation to the menu, and back)
            QTest::keyClick(a.dtpOrden, Qt::Key_Tab);
            EXPECT_EQ(guion.PasosPendientes(), 0);
            EXPECT_EQ(a.dtpOrden->date(), c.fecha.isValid() ? c.fecha : antes);
            EXPECT_EQ(TextoDe(a.dtpOrden), a.dtpOrden->date().toString("dd/MM/yy"));
        }
        recorrida = !HasFatalFailure();
        return int(QDialog::Rejected);
    });
    AbreFichaAplicacion(f, guion);
    EXPECT_TRUE(recorrida);
    SinErrores();
}

}  // namespace
