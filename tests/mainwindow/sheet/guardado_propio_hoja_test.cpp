// One user alone: what the program's other windows wrote meanwhile (the list editor on a handle of
// its own, the average parcel's marks) never refuses the parcel sheet's save, and the save keeps
// what they wrote.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "startup/mdlPerfilCultivo.h"
#include "core/ui/Prompts.h"
#include "lists/frmOpenList.h"
#include "mainwindow/shell/frmMain.h"
#include "samplings/frmParcMed.h"

namespace {

class HojaUnUsuario : public PruebaVentanaPrincipal {};

}  // namespace

// Cotton's example: "Herramientas" → "Modificar listas de datos" → "Nuevo" → a value → Enter →
// "Salir"; "Informes" → "Generar parcela media" → a code and a description → "Aceptar" →
// "+ Todas en lista" (the parcels are marked) → "Salir" → "No"; then "Desbloquear", "Prueba"
// typed in "Observaciones" and another tab: no message, the datum stored, the marks kept.
TEST_F(HojaUnUsuario, TrasElEditorDeListasYLaParcelaMediaLaFichaSeGuarda)
{
    const QString ruta = CopiaEjemplo("Algodon");
    ASSERT_FALSE(ruta.isEmpty());
    frmMain* f = Abre(mdlPerfilCultivo::NumeroCultivo("Algodon"));
    ASSERT_NE(f, nullptr);
    f->show();
    QApplication::processEvents();
    const QString clave = QString("CODPROVINCIA = '%1' AND CODTERMINO = '%2' AND CODPARCELA = '%3' AND ANIO = %4")
                              .arg(f->CodProvincia, f->CodTermino, f->CodParcela)
                              .arg(f->Anio);

    // the list editor, on a handle of its own: a new value in the first list of the parcel page
    {
        ui::GuionUI g;
        g.AceptaMensajes(ui::vbYes);
        bool nuevo = false;
        g.Ventana("frmOpenList", [&](QDialog& d) {
            auto& e = static_cast<frmOpenList&>(d);
            d.show();
            QApplication::processEvents();
            QTest::mouseClick(e.TabStrip1, Qt::LeftButton, {}, e.TabStrip1->tabRect(0).center());
            QApplication::processEvents();
            QTest::mouseClick(e.cmdNuevo, Qt::LeftButton);
            QApplication::processEvents();
            nuevo = e.txtEntrada->isVisible();
            if (nuevo) {
                QTest::keyClicks(e.txtEntrada, "Cortijo Z");
                QTest::keyClick(e.txtEntrada, Qt::Key_Return);
                QApplication::processEvents();
            }
            QTest::mouseClick(e.cmdSalir, Qt::LeftButton);
            QApplication::processEvents();
            return d.result();
        });
        f->mnuEditListas->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(nuevo);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
    }
    BDatos otra;   // only to look at the file
    ASSERT_EQ(otra.AbrirGrupo(ruta), 1);
    ASSERT_FALSE(FilasDe(otra, "SELECT 1 FROM Z_DATOS_PAR WHERE DESCDATO = 'Cortijo Z'").isEmpty())
        << "el editor no guardó el valor nuevo";

    // the average parcel: every parcel of the list marked
    const QString marcas = "SELECT CODPARCELA, MARCA FROM D_PARCELAS ORDER BY CODPARCELA, ANIO";
    const QStringList marcasAntes = FilasDe(otra, marcas);
    {
        ui::GuionUI g;
        g.Ventana("frmParcMed", [&](QDialog& d) {
            auto& w = static_cast<frmParcMed&>(d);
            w.txtCodigo->setText("PM1");
            w.txtIdentificacion1->setText("MEDIA PRUEBA");
            w.cmdAceptar->click();
            w.cmdMarcaTodas[1]->click();
            w.Boton("Salir")->trigger();
            return d.result();
        });
        g.MsgBox("¿Marcar todas en lista?", ui::vbYes);
        g.MsgBox("¿Guardar configuración de la parcela media actual?", ui::vbNo);
        f->mnuParcMedia->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
    }
    const QStringList marcasMedia = FilasDe(otra, marcas);
    ASSERT_NE(marcasMedia, marcasAntes) << "la parcela media no cambió las marcas";

    // the parcel sheet: unlocked, "Prueba" typed in "Observaciones", another tab
    int n = 0;
    for (int i = 1; i < int(f->lblDParc.size()) && n == 0; ++i)
        if (f->lblDParc[i]->text().trimmed() == "Observaciones") n = i;
    ASSERT_GT(n, 0);
    QLineEdit* caja = f->txtDParc[n];
    QTabBar* paginas = f->TabStrip1;
    const int pagina = f->DatosParc[n].PaginaDatoParc - 1;
    QTest::mouseClick(paginas, Qt::LeftButton, {}, paginas->tabRect(pagina).center());
    QWidget* candado = f->tlbOpciones->widgetForAction(f->BotonToolbar("AbrirBD"));
    ASSERT_NE(candado, nullptr);
    QTest::mouseClick(candado, Qt::LeftButton);
    ASSERT_EQ(f->EstadoBD, 1);
    ASSERT_TRUE(caja->isVisible());
    {
        ui::GuionUI g;
        QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(4, caja->height() / 2));
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caja, "Prueba");
        QTabBar* barra = f->tbsDatos->barra;
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(1).center());   // "Datos Muestreos"
        EXPECT_TRUE(g.Textos().isEmpty()) << g.Textos().join('\n').toStdString();
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
        EXPECT_EQ(barra->currentIndex(), 1);
    }
    EXPECT_EQ(FilasDe(otra, "SELECT DATO" + QString::number(n) + " FROM D_PARCELAS WHERE " + clave),
              QStringList{"Prueba"});
    EXPECT_EQ(FilasDe(otra, marcas), marcasMedia) << "el guardado deshizo las marcas";
    {
        ui::GuionUI g;
        g.AceptaMensajes(ui::vbNo);
        f->close();
        delete f;
    }
}
