// A date pasted with the middle button, the X selection's paste, on a desktop that has one: the
// periodic reports' start date, a date selected elsewhere pasted over the one shown, is the same
// text typed: "Calcular" then computes the week it starts, and a text that is not a date is
// refused as it is pasted, named, with the date in force shown again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "GestorVentanas.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "reports/frmResumen.h"

namespace {

class FechaDeLaSeleccion : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        if (!BajoGestorDeVentanas()) GTEST_SKIP() << "sólo con un gestor de ventanas (tests/gestor_ventanas/con_gestor.sh)";
        if (!QGuiApplication::clipboard()->supportsSelection()) GTEST_SKIP() << "el escritorio no tiene selección";
    }
    ui::GuionUI guion;
};

}  // namespace

TEST_F(FechaDeLaSeleccion, InformesCalculanConLaFechaPegadaConElBotonCentral)
{
    frmMain* f = AbreEnMundoNuevo("Horticolas");
    ASSERT_NE(f, nullptr);
    const int anio = f->Anio;
    bool recorrida = false;
    guion.Ventana("frmResumen", [&](QDialog& d) {
        auto& v = static_cast<frmResumen&>(d);
        MuestraAlGestor(&v);
        Asienta(&v);
        QTest::mouseClick(v.tbs1, Qt::LeftButton, {}, v.tbs1->tabRect(1).center());
        EXPECT_TRUE(v.chkd7->isChecked());
        QWidget* calcular = v.Toolbar1->widgetForAction(v.Boton("Calcular"));
        EXPECT_NE(calcular, nullptr);
        if (!calcular) return int(QDialog::Rejected);
        QLineEdit* linea = v.DTP[1]->findChild<QLineEdit*>();
        EXPECT_NE(linea, nullptr);
        if (!linea) return int(QDialog::Rejected);

        struct Caso {
            QString texto;
            QDate inicio;   // invalid: refused
        };
        const Caso casos[] = {
            {"10/02/2025", QDate(anio + 1, 2, 10)},
            {"5-9-24", QDate(anio, 9, 5)},
            {"mañana", QDate()},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.texto.toStdString());
            const QDate antes = v.DTP[1]->date();
            const long iniAntes = v.Ambito.DiaJesIni;
            v.lvwDatos[2]->clear();
            const QDate fin = c.inicio.addDays(6);
            if (c.inicio.isValid())
                guion.MsgBox("para el periodo del " + c.inicio.toString("dd/MM/yyyy") + " al " + fin.toString("dd/MM/yyyy"));
            else {
                // refused as it is pasted, a text no keys could make a date; the command then
                // computes the period in force
                guion.MsgBox("«" + c.texto + "» no es una fecha");
                guion.MsgBox("para el periodo del " + antes.toString("dd/MM/yyyy") + " al " +
                             v.DTP[2]->date().toString("dd/MM/yyyy"));
            }
            QGuiApplication::clipboard()->setText(c.texto, QClipboard::Selection);
            QTest::mouseClick(linea, Qt::MiddleButton, Qt::NoModifier, QPoint(linea->width() / 3, linea->height() / 2));
            if (c.inicio.isValid()) {
                EXPECT_EQ(linea->text(), c.texto) << "the selection was not put in as typed";
            }
            QTest::mouseClick(calcular, Qt::LeftButton);
            EXPECT_EQ(guion.PasosPendientes(), 0);
            if (c.inicio.isValid()) {
                EXPECT_EQ(v.DTP[1]->date(), c.inicio);
                EXPECT_EQ(v.DTP[2]->date(), fin);
                EXPECT_EQ(v.Ambito.DiaJesIni, c.inicio.year() * 1000L + c.inicio.dayOfYear());
            } else {
                EXPECT_EQ(v.DTP[1]->date(), antes);
                EXPECT_EQ(linea->text(), antes.toString("dd/MM/yyyy"));
                EXPECT_EQ(v.Ambito.DiaJesIni, iniAntes);
            }
        }
        recorrida = !HasFatalFailure();
        return int(QDialog::Rejected);
    });
    f->mnuResumenes->trigger();
    EXPECT_TRUE(recorrida);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}
