// The parcel renamed on its sheet stays the parcel shown: going back, the cycle filter and the
// tree find it under its new name, and only its own tree node takes the name. The tree and the
// history choose from the keyboard as they do from the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "applications/clAplicacion.h"
#include "core/Recordset.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"

namespace {

const QString kProv = "04", kTerm = "902";
const QString kPimiento = "013-00102-02-001", kTomate = "012-00045-01-001";

class ParcelaRenombrada : public PruebaVentanaPrincipal {
protected:
    frmMain* AbreEnPimiento()
    {
        if (CopiaEjemplo("Horticolas").isEmpty()) return nullptr;
        frmMain* f = Abre(10);
        if (!f || !IrA(f, kProv, kTerm, 2024, kPimiento, "Invernadero Pimiento")) return nullptr;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    static QTreeWidgetItem* Nodo(frmMain* f, const QString& parcela)
    {
        return mdlLeeCombos::BuscaNodo(f->trvParcelas, "k" + kProv + "-" + kTerm + "-" + parcela);
    }
    static void ClicEnNodo(frmMain* f, QTreeWidgetItem* n)
    {
        ASSERT_NE(n, nullptr);
        f->trvParcelas->scrollToItem(n);
        QTest::mouseClick(f->trvParcelas->viewport(), Qt::LeftButton, {},
                          f->trvParcelas->visualItemRect(n).center());
    }
    // The identification typed over the parcel's own and left with Tab, the window unlocked.
    static void Renombra(frmMain* f, const QString& nombre)
    {
        f->mnuAbrirBD_Click();
        ASSERT_EQ(f->EstadoBD, 1);
        QLineEdit* caja = f->txtDParc[1];
        caja->setFocus();
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_Backspace);
        QTest::keyClicks(caja, nombre);
        QTest::keyClick(caja, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(f->CodParcela, kPimiento);
    }
    static void EnNorte(frmMain* f, const char* via)
    {
        SCOPED_TRACE(via);
        EXPECT_EQ(f->CodParcela, kPimiento);
        EXPECT_EQ(f->txtDParc[1]->text().trimmed(), "Invernadero Norte");
        EXPECT_EQ(f->cmbParcelas->currentText(), mdlLeeCombos::TextoParcela(kPimiento, "Invernadero Norte"));
    }
};

TEST_F(ParcelaRenombrada, SigueSiendoLaParcelaMostradaYSoloSuNodoCambia)
{
    frmMain* f = AbreEnPimiento();
    ASSERT_NE(f, nullptr);
    // the municipality node highlighted by a click: the rename must not write into it
    QTreeWidgetItem* municipio = Nodo(f, kPimiento) ? Nodo(f, kPimiento)->parent() : nullptr;
    ASSERT_NE(municipio, nullptr);
    const QString nombreMunicipio = municipio->text(0);
    ClicEnNodo(f, municipio);
    ASSERT_EQ(f->CodParcela, kPimiento);
    Renombra(f, "Invernadero Norte");
    EXPECT_EQ(municipio->text(0), nombreMunicipio);
    ASSERT_NE(Nodo(f, kPimiento), nullptr);
    EXPECT_EQ(Nodo(f, kPimiento)->text(0), mdlLeeCombos::TextoParcela(kPimiento, "Invernadero Norte"));
    f->mnuCerrarBD_Click();

    // to another parcel through the tree, and back with "<"
    ClicEnNodo(f, Nodo(f, kTomate));
    ASSERT_EQ(f->CodParcela, kTomate);
    QTest::mouseClick(f->cmdHistParc, Qt::LeftButton);
    EnNorte(f, "vuelta con <");

    // the cycle filter chosen again finds it under its new name
    EligeConRaton(f->cmbCiclo, f->cmbCiclo->itemText(1));
    EnNorte(f, "ciclo 1");
    EligeConRaton(f->cmbCiclo, f->cmbCiclo->itemText(0));
    EnNorte(f, "todos los ciclos");

    // the delete question names it as it is called now
    ui::GuionUI g;
    g.MsgBox(mdlLeeCombos::TextoParcela(kPimiento, "Invernadero Norte") + " para la campa", ui::vbNo);
    f->mnuDelParcela_Click();
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
}

TEST_F(ParcelaRenombrada, ElPropioRecargaNoCuentaComoMovimiento)
{
    frmMain* f = AbreEnPimiento();
    ASSERT_NE(f, nullptr);
    ClicEnNodo(f, Nodo(f, kTomate));
    ASSERT_EQ(f->CodParcela, kTomate);
    // the parcel shown loaded again (as a sheet closing reloads it) leaves "<" on the one before
    ClicEnNodo(f, Nodo(f, kTomate));
    QTest::mouseClick(f->cmdHistParc, Qt::LeftButton);
    EXPECT_EQ(f->CodParcela, kPimiento);
}

// ---------------------------------------------------------------- from the keyboard

TEST_F(ParcelaRenombrada, ElArbolEligeConLasFlechasYConEnter)
{
    frmMain* f = AbreEnPimiento();
    ASSERT_NE(f, nullptr);
    QTreeWidget* t = f->trvParcelas;
    t->setFocus();
    ASSERT_NE(t->currentItem(), nullptr);
    const QString antes = f->CodigoPT;
    for (int tecla : {int(Qt::Key_Down), int(Qt::Key_Up), int(Qt::Key_Up)}) {
        QTest::keyClick(t, Qt::Key(tecla));
        QTreeWidgetItem* n = t->currentItem();
        ASSERT_NE(n, nullptr);
        if (mdlLeeCombos::ImagenNodo(n) != "PA") continue;
        EXPECT_EQ("k" + f->CodigoPT, mdlLeeCombos::ClaveNodo(n)) << "tecla " << tecla;
        EXPECT_TRUE(t->hasFocus());
    }
    EXPECT_NE(f->CodigoPT, antes);
    // Enter on the parcel node highlighted chooses it too
    QTreeWidgetItem* pimiento = Nodo(f, kPimiento);
    ASSERT_NE(pimiento, nullptr);
    {
        const QSignalBlocker b(t);
        t->setCurrentItem(pimiento);
    }
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_EQ(f->CodParcela, kPimiento);
}

TEST_F(ParcelaRenombrada, ElHistorialAbreLaFilaQueMarcaElTeclado)
{
    frmMain* f = AbreEnPimiento();
    ASSERT_NE(f, nullptr);
    QTreeWidget* h = f->lvwHistParc;
    ASSERT_GE(h->topLevelItemCount(), 3);
    // the day shown by the sheet the history row belongs to
    auto diaMostrado = [f]() -> int {
        if (f->FichaActual == 2) return f->RecFichas[2].Valor("DIAJES").toInt();
        if (f->FichaActual == 5 && f->AplicActual) return int(f->AplicActual->DiaJesA);
        return -1;
    };
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, h->visualItemRect(h->topLevelItem(0)).center());
    EXPECT_EQ(diaMostrado(), h->topLevelItem(0)->text(1).section('-', 0, 0).toInt());
    for (int i = 1; i < 3; ++i) {
        QTest::keyClick(h, Qt::Key_Down);
        ASSERT_EQ(h->currentItem(), h->topLevelItem(i));
        EXPECT_EQ(diaMostrado(), h->topLevelItem(i)->text(1).section('-', 0, 0).toInt()) << "fila " << i;
        EXPECT_TRUE(h->hasFocus());
    }
}

}  // namespace
