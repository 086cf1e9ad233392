// A key refused in a number box of the parcel sheet, on a desktop with a window manager: the note
// that tells it beside the box is a window of its own, and the manager must neither give it the
// keys nor take them from the main window. Peach, the sheet unlocked: End in "Nº de parcela en el
// cuaderno", "a", a click on "Observaciones" and "Prueba uno dos" typed on at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include "GestorVentanas.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "TecleoSeguido.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/ui/NotaCasilla.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

namespace {

class NotaBajoGestor : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        if (!BajoGestorDeVentanas()) GTEST_SKIP() << "sólo con un gestor de ventanas (tests/gestor_ventanas/con_gestor.sh)";
    }
};

}  // namespace

TEST_F(NotaBajoGestor, LaNotaDeUnaTeclaRechazadaNoTomaLasTeclasSiguientes)
{
    frmMain* f = AbreEnMundoNuevo("Melocoton");
    ASSERT_NE(f, nullptr);
    const QString ruta = f->BDDatos.Ruta();
    MuestraAlGestor(f);
    Asienta(f);
    f->BotonToolbar("AbrirBD")->trigger();   // "Desbloquear"
    ASSERT_EQ(f->EstadoBD, 1);
    int numero = 0, observaciones = 0;
    for (int n = 1; n < int(f->lblDParc.size()); ++n) {
        const QString rotulo = f->lblDParc[n] ? f->lblDParc[n]->text().trimmed() : QString();
        if (rotulo == "Nº de parcela en el cuaderno") numero = n;
        if (rotulo == "Observaciones") observaciones = n;
    }
    ASSERT_GT(numero, 0);
    ASSERT_GT(observaciones, 0);
    f->TabStrip1->setCurrentIndex(f->DatosParc[numero].PaginaDatoParc - 1);
    Asienta(f);
    QLineEdit* caja = f->txtDParc[numero];
    QLineEdit* obs = f->txtDParc[observaciones];
    ASSERT_TRUE(caja->isVisible() && obs->isVisible());
    obs->setText(QString());
    const QString antes = caja->text();

    ui::GuionUI guion;
    guion.MuestraCajas().Nota("la letra «a» no se ha escrito");
    QTest::mouseClick(caja, Qt::LeftButton);
    ASSERT_TRUE(caja->hasFocus());
    ASSERT_TRUE(TecleaSeguido({PasoTecleo::Tecla(Qt::Key_End), PasoTecleo::Teclas("a"), PasoTecleo::Clic(obs),
                               PasoTecleo::Teclas("Prueba uno dos")}));
    // the manager has framed and placed the note meanwhile: it took no activation from the window
    Asienta(f);
    EXPECT_EQ(caja->text(), antes);
    EXPECT_EQ(obs->text(), "Prueba uno dos");
    const QWidget* nota = ui::NotaALaVista();
    ASSERT_NE(nota, nullptr);
    EXPECT_FALSE(nota->isActiveWindow());
    EXPECT_EQ(QApplication::activeWindow(), f);
    EXPECT_EQ(QApplication::focusWidget(), obs);
    QTest::keyClicks(QApplication::focusWidget(), " tres");
    EXPECT_EQ(obs->text(), "Prueba uno dos tres");

    f->BotonToolbar("AbrirBD")->trigger();   // "Bloquear"
    EXPECT_NE(f->EstadoBD, 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    BDatos bd;
    ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
    Recordset rs = bd.AbreStatic("SELECT COUNT(*) AS N FROM D_PARCELAS WHERE " + f->DatosParc[observaciones].CampoDatoParc +
                                 " = 'Prueba uno dos tres'");
    EXPECT_EQ(rs.Valor("N").toInt(), 1);
    rs.Close();
    bd.Cerrar();
}
