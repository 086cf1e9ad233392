// The record sheets' commands with no parcel shown (the vegetables example's "Ciclo 3", which
// lists no parcel): "Pegar" of an operation or an application copied before, and "Imprimir
// ficha..." (Ctrl+I) of the operations, samplings and applications sheets, each say why they do
// nothing, as every other command of the window does, and write nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <functional>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

namespace {

const QString kSinParcela = "No hay parcela seleccionada";

class SinParcela : public PruebaVentanaPrincipal {
protected:
    // The vegetables example on the melon tunnel in 2024, the window shown.
    frmMain* AbreMostrada()
    {
        ruta = CopiaEjemplo("Horticolas");
        if (ruta.isEmpty()) return nullptr;
        frmMain* f = Abre(10);
        if (!f || !IrA(f, "04", "066", 2024, "031-00008-01-002", "Parral Melón")) return nullptr;
        mdlVariables::gSepDecimal = ",";
        f->show();
        QApplication::setActiveWindow(f);
        QApplication::processEvents();
        return f;
    }
    static void Pestania(frmMain* f, const QString& rotulo)
    {
        QTabBar* barra = f->tbsDatos->barra;
        for (int i = 0; i < barra->count(); ++i)
            if (barra->tabText(i) == rotulo) {
                QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "sin pestaña " << rotulo.toStdString();
    }
    // Rows of the records tables, to see that nothing was written.
    int Filas()
    {
        BDatos bd;
        if (bd.AbrirGrupo(ruta) != 1) return -1;
        Recordset rs = bd.AbreStatic("SELECT COUNT(*) AS N FROM D_OPC");
        return rs["N"].toInt();
    }

    QString ruta;
};

// "Pegar" of a copy taken on a parcel, after the cycle chosen lists none.
TEST_F(SinParcela, PegarLoDice)
{
    const struct {
        const char* pestania;
        int marco;
    } casos[] = {{"Operaciones", 2}, {"Aplicaciones", 5}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pestania);
        if (frmMain* viejo = frmMain::Instancia()) delete viejo;
        NuevoEntorno();
        frmMain* f = AbreMostrada();
        ASSERT_NE(f, nullptr);
        Pestania(f, c.pestania);
        ASSERT_GT(f->cmbFechas[c.marco]->count(), 0);
        {
            ui::GuionUI guion;
            guion.MsgBox("Ficha copiada.");
            QTest::mouseClick(f->cmdOpcCopia[c.marco], Qt::LeftButton);
            ASSERT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        }
        EligeConRaton(f->cmbCiclo, "Ciclo 3");
        ASSERT_EQ(f->cmbParcelas->count(), 0);
        ASSERT_TRUE(f->CodParcela.isEmpty());
        ASSERT_EQ(f->FichaActual, c.marco);
        ASSERT_TRUE(f->cmdOpcPega[c.marco]->isVisible());
        const int antes = Filas();
        ui::GuionUI guion;
        guion.MsgBox(kSinParcela);
        QTest::mouseClick(f->cmdOpcPega[c.marco], Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(Filas(), antes);
    }
}

// Ctrl+I on each record sheet that prints the records of the parcel shown, the sheet shown as
// the cycle chosen leaves no parcel.
TEST_F(SinParcela, ImprimirFichaLoDice)
{
    const struct {
        const char* pestania;
        int ficha;
    } casos[] = {{"Operaciones", 2}, {"Datos Muestreos", 3}, {"Aplicaciones", 5}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pestania);
        if (frmMain* viejo = frmMain::Instancia()) delete viejo;
        NuevoEntorno();
        frmMain* f = AbreMostrada();
        ASSERT_NE(f, nullptr);
        Pestania(f, c.pestania);
        EligeConRaton(f->cmbCiclo, "Ciclo 3");
        ASSERT_EQ(f->cmbParcelas->count(), 0);
        ASSERT_EQ(f->FichaActual, c.ficha);
        ui::GuionUI guion;
        guion.MsgBox(kSinParcela);
        QTest::keyClick(f, Qt::Key_I, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}

}  // namespace
