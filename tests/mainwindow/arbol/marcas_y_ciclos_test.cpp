// The parcel lists and the tree hold what the file holds: the vegetables' cycle filter lists
// every parcel of the cycle however it reached the file (a file received from elsewhere, an
// import), and the marked-only lists follow the marks an export rewrites.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlConfig.h"
#include "core/ui/Prompts.h"
#include "exchange/window/frmExpImp.h"
#include "exchange/window/frmImportW.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlArranque.h"

namespace {

// The parcels' texts in the lists, in the naming mode of the window open.
QString Tomate() { return mdlLeeCombos::TextoParcela("012-00045-01-001", "Inv. Tomate Rama"); }
QString Pimiento() { return mdlLeeCombos::TextoParcela("013-00102-02-001", "Invernadero Pimiento"); }

class MarcasYCiclos : public PruebaVentanaPrincipal {
protected:
    // The vegetables example as the data file, changed by 'prepara' before the window opens it.
    frmMain* AbreCon(const std::function<void(BDatos&)>& prepara)
    {
        ruta = CopiaEjemplo("Horticolas");
        if (ruta.isEmpty()) return nullptr;
        {
            BDatos bd;
            if (bd.AbrirGrupo(ruta) != 1) return nullptr;
            prepara(bd);
            bd.Cerrar();
        }
        frmMain* f = Abre(10);
        if (!f) return nullptr;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    // Parcels listed for the municipality of the tomato greenhouse, and whether the tree holds
    // its node.
    static void ListaTomate(frmMain* f, const char* via)
    {
        SCOPED_TRACE(via);
        EXPECT_TRUE(Items(f->cmbParcelas).contains(Tomate())) << Items(f->cmbParcelas).join(", ").toStdString();
        EXPECT_NE(mdlLeeCombos::BuscaNodo(f->trvParcelas, "k04-902-012-00045-01-001"), nullptr);
    }
    QString ruta;
};

// "Ciclo 1" chosen and remembered; the file received holds no cycle marks.
TEST_F(MarcasYCiclos, ElCicloElegidoListaLasParcelasRecibidasEImportadas)
{
    SaveSetting("Ulvera", "Horticolas", "CicloHortic", "1");
    frmMain* f = AbreCon([](BDatos& bd) { bd.Ejecutar("UPDATE D_PARCELAS SET MARCA2 = Null"); });
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->cmbCiclo->currentIndex(), 1);
    // the window opens on a parcel of the cycle, with its lists filled
    EXPECT_GT(f->cmbParcelas->count(), 0);
    EXPECT_FALSE(f->CodParcela.isEmpty());
    ASSERT_TRUE(IrA(f, "04", "902", 2024, "012-00045-01-001", "Inv. Tomate Rama"));
    ListaTomate(f, "al abrir");

    // the greenhouse imported from a file of its own, replacing the one here
    const QString fuente = entorno->Ruta("origen.mdb");
    ASSERT_TRUE(QFile::copy(entorno->CarpetaPrograma() + "/ULV" + mdlArranque::LetrasCultivo("Horticolas") + ".ejp",
                            fuente));
    QFile::setPermissions(fuente, QFile::ReadOwner | QFile::WriteOwner);
    ui::GuionUI guion;
    guion.Ventana("frmImportW", [&](QDialog& d) {
        auto& w = static_cast<frmImportW&>(d);
        guion.Espera("Abrir", "Base Datos Ulvera", fuente);
        w.cmdFichero->click();
        for (int i = 0; i < w.lstParcelas->count(); ++i)
            if (w.lstParcelas->item(i)->text().contains("012-00045-01-001 - Inv. Tomate Rama"))
                w.lstParcelas->item(i)->setCheckState(Qt::Checked);
        w.optMachaca[1]->click();
        guion.MsgBox("Importación Terminada");
        w.cmdTerminar->click();
        return w.result();
    });
    QTest::keyClick(f, Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(f->CodParcela, "012-00045-01-001");
    ListaTomate(f, "tras importar");
}

// Only the tomato greenhouse and the melon parcel marked, and the lists showing marked parcels
// only: an export of the whole campaign marks every parcel it exported, and the lists show them.
TEST_F(MarcasYCiclos, LasListasDeMarcadasSiguenALaExportacion)
{
    frmMain* f = AbreCon([](BDatos& bd) {
        bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = (CODPARCELA = '012-00045-01-001' OR "
                    "CODPARCELA = '031-00008-01-002')");
    });
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(IrA(f, "04", "902", 2024, "012-00045-01-001", "Inv. Tomate Rama"));
    QTest::mouseClick(f->chkSoloMarca, Qt::LeftButton);
    ASSERT_TRUE(f->chkSoloMarca->isChecked());
    ASSERT_FALSE(Items(f->cmbParcelas).contains(Pimiento()));

    ui::GuionUI guion;
    guion.AceptaMensajes();
    const QString fichero = entorno->Ruta("todas.MDB");
    EnExportacion(guion, f, 1, [&](frmExpImp& w) {
        w.optCriterio[0]->click();
        w.cmdAddTodos->click();
        guion.Espera("Guardar", "Base datos Exportación", fichero);
        w.cmdTerminar1->click();
    });
    ASSERT_TRUE(QFile::exists(fichero));
    EXPECT_EQ(f->CodParcela, "012-00045-01-001");
    EXPECT_TRUE(Items(f->cmbParcelas).contains(Pimiento())) << Items(f->cmbParcelas).join(", ").toStdString();
    EXPECT_NE(mdlLeeCombos::BuscaNodo(f->trvParcelas, "k04-902-013-00102-02-001"), nullptr);
}

}  // namespace
