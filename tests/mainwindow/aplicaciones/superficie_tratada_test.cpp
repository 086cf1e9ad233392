// The treated surface of an application and its share of the parcel, on the vegetables example's
// "Parral Melón" (8200 m²): its application Nº 001/1 opened with "Editar" from the applications
// sheet, a value put into the m² box or the % box in every way a user has (typed, Ctrl+V, the
// box's own menu "Seleccionar todo" and "Pegar", Ctrl+X), then "Guardar y salir". Whichever
// way, the partner box follows, a surface above the parcel's or a share above 100 is refused
// with its warning (both boxes emptied) when the click on "Guardar y salir" leaves the box, the
// click then saving nothing, and what is stored is what typing stores.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "PegadoUI.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "applications/frmNewAplic2.h"
#include "core/BDatos.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"


namespace {

const QString kProvSuperficieTratada = "04", kTermSuperficieTratada = "066", kParc = "031-00008-01-002", kNombre = "Parral Melón";
const QString kCodPT = kProvSuperficieTratada + "-" + kTermSuperficieTratada + "-" + kParc;

class SuperficieTratada : public PruebaVentanaPrincipal {
protected:
    // The stored treated surface and share of the parcel's application, "m²|%" (empty for Null).
    static QString Guardado(frmMain* f, const QString& codPT = kCodPT)
    {
        QStringList filas = FilasOrdenadasDe(f->BDDatos, "SELECT DATO13, DATO14 FROM D_OPC WHERE CODIGOPT = '" +
                                                             codPT + "' AND TIPOMUESTREO = 'TRATFA0'");
        return filas.join(";").replace("<null>", "");
    }
};

}  // namespace

TEST_F(SuperficieTratada, LaSuperficieYSuPorcentajeSiguenACualquierVia)
{
    frmMain* f = AbreEnMundoNuevo("Horticolas");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(IrA(f, kProvSuperficieTratada, kTermSuperficieTratada, 2024, kParc, kNombre));
    mdlVariables::gSepDecimal = ",";
    f->tbsDatos->Selecciona(3);   // "Aplicaciones"
    ASSERT_EQ(Items(f->cmbFechas[5]).value(0).left(9), "Nº 001/1 ");
    ASSERT_EQ(Guardado(f), "8200|100");

    const QString superficie = "El valor excede la superficie indicada para la parcela de 8200 m²";
    const QString porcentaje = "% entre 0-100";
    struct Regla {
        int caja;          // 13 the m² box, 14 the % box
        QString valor;     // empty: the box emptied
        QString aviso;
        QString m2, porc;  // the boxes after the value, trimmed
        QString guardado;  // "m²|%" as stored
    };
    const Regla reglas[] = {
        {13, "4100", "", "4100", "50", "4100|50"},
        {13, "9000", superficie, "", "", "8200|100"},
        {14, "25", "", "2050", "25", "2050|25"},
        {14, " 25.5 ", "", "2091", "25,5", "2091|25,5"},   // pasted as typed: the decimal comma
        {14, "150", porcentaje, "", "", "8200|100"},
        {13, "", "", "", "", "|"},        // no surface: no share
        {14, "", "", "", "", "|"},
    };
    for (const Regla& r : reglas) {
        const std::vector<Via> vias = r.valor.isEmpty() ? std::vector<Via>{Via::Tecleado, Via::CtrlX}
                                                        : std::vector<Via>{Via::Tecleado, Via::CtrlV, Via::MenuPegar};
        for (Via via : vias) {
            SCOPED_TRACE(QString("caja %1 «%2» %3").arg(r.caja).arg(r.valor, NombreVia(via)).toStdString());
            // the application as shipped, the window unlocked
            if (f->EstadoBD == 1) f->mnuCerrarBD_Click();
            f->BDDatos.Ejecutar("UPDATE D_OPC SET DATO13 = '8200', DATO14 = '100' WHERE CODIGOPT = '" + kCodPT +
                                "' AND TIPOMUESTREO = 'TRATFA0'");
            Elige(f->cmbFechas[5], 0);
            f->mnuAbrirBD_Click();
            ASSERT_EQ(f->EstadoBD, 1);

            ui::GuionUI g;
            if (!r.aviso.isEmpty()) g.MuestraCajas().MsgBox(r.aviso);
            bool abierta = false;
            QString m2, porc;
            g.Ventana("frmNewAplic2", [&](QDialog& d) {
                auto& c = static_cast<frmNewAplic2&>(d);
                abierta = true;
                c.show();
                QApplication::processEvents();
                EXPECT_FLOAT_EQ(c.SupParcela(), 8200.0f);
                QLineEdit* caja = c.txtDAplic[size_t(r.caja)];
                ClicIzquierdo(caja);
                EXPECT_TRUE(Reemplaza(caja, via, r.valor));
                if (!r.aviso.isEmpty()) {
                    // a value out of its limits is refused with its warning when the click on
                    // "Guardar y salir" takes the focus from its box: both boxes emptied, the
                    // focus back in the box, and the click saves nothing
                    EXPECT_EQ(caja->text().trimmed(), r.valor.trimmed());
                    // the button let go while a message would stand on the screen, as a user's
                    // click is quicker than a message
                    QTimer::singleShot(0, c.cmdSalir[1], [&c] { QTest::mouseRelease(c.cmdSalir[1], Qt::LeftButton); });
                    QTest::mousePress(c.cmdSalir[1], Qt::LeftButton);
                    for (int i = 0; i < 3; ++i) QApplication::processEvents();
                    EXPECT_EQ(c.Resultado(), -1);
                    EXPECT_TRUE(c.isVisible());
                    EXPECT_EQ(c.focusWidget(), caja);
                    m2 = c.txtDAplic[13]->text().trimmed();
                    porc = c.txtDAplic[14]->text().trimmed();
                    ClicIzquierdo(c.cmdSalir[0]);   // "Salir sin guardar"
                    return 0;
                }
                m2 = c.txtDAplic[13]->text().trimmed();
                porc = c.txtDAplic[14]->text().trimmed();
                c.cmdSalir[1]->click();   // "Guardar y salir"
                EXPECT_EQ(c.Resultado(), 1);
                return 0;
            });
            f->cmdEditFecha[5]->click();   // "Editar"
            EXPECT_TRUE(abierta);
            EXPECT_EQ(g.PasosPendientes(), 0);
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
            EXPECT_EQ(m2, r.m2);
            EXPECT_EQ(porc, r.porc);
            EXPECT_EQ(Guardado(f), r.guardado);
        }
    }
}

// "Desbloquear" → "Editar" on a stored application, a treated surface above the parcel's or a
// share above 100 typed, then a click on "Guardar y salir": the warning stops the click. The card
// stays open with both boxes emptied and the focus in the box, and nothing is stored; a second
// "Guardar y salir" before a surface is entered again is refused with a word. Once one is entered
// the card saves it; "Salir sin guardar" leaves what was stored.
TEST_F(SuperficieTratada, UnValorRechazadoDetieneElGuardadoYNoVaciaLoGuardado)
{
    struct Caso {
        QString cultivo, prov, term, parc, nombre;
        int caja;          // 13 the surface, 14 its share
        QString valor, aviso;
        QString guardado;  // "surface|%" as stored
        QString nuevo;     // entered in the same box after the refusal; empty: "Salir sin guardar"
        QString final;     // "surface|%" stored at the end
    };
    const QString sinSuperficie = "No se ha guardado la ficha: la superficie tratada quedó vacía al rechazarse el "
                                  "valor tecleado. Escríbala de nuevo o salga sin guardar.";
    const Caso casos[] = {
        {"Patata", "41", "024", "009-00163-01", "El Cañuelo", 13, "9",
         "El valor excede la superficie indicada para la parcela de 7,9 Ha", "7,9|100", "", "7,9|100"},
        {"Patata", "41", "024", "009-00163-01", "El Cañuelo", 14, "120", "% entre 0-100", "7,9|100", "50",
         "3,95|50"},
        {"Horticolas", kProvSuperficieTratada, kTermSuperficieTratada, kParc, kNombre, 13, "99999",
         "El valor excede la superficie indicada para la parcela de 8200 m²", "8200|100", "4100", "4100|50"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.nombre + " " + c.valor).toStdString());
        frmMain* f = AbreEnMundoNuevo(c.cultivo);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(IrA(f, c.prov, c.term, 2024, c.parc, c.nombre));
        mdlVariables::gSepDecimal = ",";
        const QString codPT = c.prov + "-" + c.term + "-" + c.parc;
        f->tbsDatos->Selecciona(3);   // "Aplicaciones"
        ASSERT_GT(f->cmbFechas[5]->count(), 0);
        Elige(f->cmbFechas[5], 0);
        ASSERT_EQ(Guardado(f, codPT), c.guardado);
        f->mnuAbrirBD_Click();   // "Desbloquear"
        ASSERT_EQ(f->EstadoBD, 1);

        ui::GuionUI g;
        g.MuestraCajas().MsgBox(c.aviso).MsgBox(sinSuperficie);
        bool abierta = false;
        g.Ventana("frmNewAplic2", [&](QDialog& d) {
            auto& k = static_cast<frmNewAplic2&>(d);
            abierta = true;
            k.show();
            QApplication::processEvents();
            QLineEdit* caja = k.txtDAplic[size_t(c.caja)];
            ClicIzquierdo(caja);
            EXPECT_TRUE(Reemplaza(caja, Via::Tecleado, c.valor));
            ClicIzquierdo(k.cmdSalir[1]);   // "Guardar y salir"
            for (int i = 0; i < 3; ++i) QApplication::processEvents();
            EXPECT_EQ(g.PasosPendientes(), 1);   // the warning, and nothing else yet
            EXPECT_TRUE(k.isVisible());
            EXPECT_EQ(k.Resultado(), -1);
            EXPECT_EQ(k.txtDAplic[13]->text().trimmed(), "");
            EXPECT_EQ(k.txtDAplic[14]->text().trimmed(), "");
            EXPECT_EQ(k.focusWidget(), caja);
            EXPECT_EQ(Guardado(f, codPT), c.guardado);
            // the emptied boxes are not a surface of the user's: nothing is saved
            ClicIzquierdo(k.cmdSalir[1]);
            for (int i = 0; i < 3; ++i) QApplication::processEvents();
            EXPECT_EQ(g.PasosPendientes(), 0);
            EXPECT_TRUE(k.isVisible());
            EXPECT_EQ(k.focusWidget(), caja);
            EXPECT_EQ(Guardado(f, codPT), c.guardado);
            if (c.nuevo.isEmpty()) {
                ClicIzquierdo(k.cmdSalir[0]);   // "Salir sin guardar"
                return 0;
            }
            ClicIzquierdo(caja);
            EXPECT_TRUE(Reemplaza(caja, Via::Tecleado, c.nuevo));
            ClicIzquierdo(k.cmdSalir[1]);
            EXPECT_EQ(k.Resultado(), 1);
            return 0;
        });
        QTest::mouseClick(f->cmdEditFecha[5], Qt::LeftButton);   // "Editar"
        EXPECT_TRUE(abierta);
        EXPECT_EQ(g.PasosPendientes(), 0);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
        EXPECT_EQ(Guardado(f, codPT), c.final);
    }
}
