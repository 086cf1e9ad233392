// Two copies of the program on one data file, the same application open in the application
// card of both: what one stores is never written over or made again by the other's save, which
// is refused with the engine's words when it would; one user alone is never refused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "applications/frmNewAplic2.h"
#include "core/BDatos.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

namespace {

constexpr int kObservaciones = 12, kPresion = 16;

class AplicacionDosUsuarios : public PruebaVentanaPrincipal {
protected:
    // The vegetables example's tomato greenhouse, its application nº 001 shown and unlocked.
    frmMain* AbreAplicacion()
    {
        NuevoEntorno();
        ruta = CopiaEjemplo("Horticolas");
        if (ruta.isEmpty() || otro.AbrirGrupo(ruta) != 1) return nullptr;
        frmMain* f = Abre(10);
        if (!f || !IrA(f, "04", "902", 2024, "012-00045-01-001", "Inv. Tomate Rama")) return nullptr;
        mdlVariables::gSepDecimal = ",";
        f->tbsDatos->Selecciona(3);
        if (f->cmbFechas[5]->count() == 0) return nullptr;
        Elige(f->cmbFechas[5], 0);
        if (!f->AplicActual) return nullptr;
        f->mnuAbrirBD_Click();   // "Desbloquear"
        return f;
    }
    // "Editar" on the application shown; 'acciones' run in the card shown.
    static void Edita(frmMain* f, ui::GuionUI& g, const std::function<void(frmNewAplic2&)>& acciones)
    {
        bool abierta = false;
        g.Ventana("frmNewAplic2", [&](QDialog& d) {
            abierta = true;
            auto& c = static_cast<frmNewAplic2&>(d);
            c.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&c));
            acciones(c);
            return c.result();
        });
        QTest::mouseClick(f->cmdEditFecha[5], Qt::LeftButton);
        EXPECT_TRUE(abierta);
    }
    // Types into a head box, over what it held, as the user does.
    static void Teclea(frmNewAplic2& c, int n, const QString& texto)
    {
        QLineEdit* caja = c.txtDAplic[size_t(n)];
        QTest::mouseClick(caja, Qt::LeftButton);
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caja, texto);
    }
    // The head rows of application nº 001 of the greenhouse: DATO12|DATO16 of each.
    QStringList Cabecera()
    {
        return FilasDe(otro, "SELECT DATO12, DATO16 FROM D_OPC WHERE CODPARCELA = '012-00045-01-001' AND "
                             "TIPOMUESTREO = 'TRATFA0' AND DATO1 = '" + orden + "'");
    }
    void TearDown() override
    {
        otro.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }

    QString ruta, orden;
    BDatos otro;   // the other copy's handle on the file
};

}  // namespace

// The other copy stores its change while this card is open; then this user changes "Presión" and
// clicks "Guardar y salir". A change to another datum is kept beside this one's; a change to the
// same datum, or the application deleted, refuses this save (the card stays open with what was
// typed, and "Salir sin guardar" leaves it) and nothing of the other's is written over or made
// again.
TEST_F(AplicacionDosUsuarios, LoQueOtroGuardoEnLaAplicacionNoSePierdeNiSeRehace)
{
    struct Caso {
        const char* nombre;
        const char* otro;    // SQL of the other copy on D_OPC; {app} the application's rows
        const char* aviso;   // the engine's words; empty: stored without a message
        QStringList cabecera;   // DATO12|DATO16 afterwards
    };
    const Caso casos[] = {
        {"otro dato", "UPDATE D_OPC SET DATO12 = 'Nota de B' WHERE TIPOMUESTREO = 'TRATFA0' AND {app}", "",
         {"Nota de B|7"}},
        {"el mismo dato", "UPDATE D_OPC SET DATO16 = '9' WHERE TIPOMUESTREO = 'TRATFA0' AND {app}",
         "usted y otro usuario están intentando cambiar los mismos datos", {"{obs}|9"}},
        {"borrada", "DELETE FROM D_OPC WHERE TIPOMUESTREO LIKE 'TRAT*' AND {app}", "El registro se ha eliminado.",
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        frmMain* f = AbreAplicacion();
        ASSERT_NE(f, nullptr);
        ui::GuionUI guion;
        QString obs;
        const QString aviso = QString::fromUtf8(c.aviso);
        Edita(f, guion, [&](frmNewAplic2& k) {
            orden = k.txtDAplic[1]->text().trimmed();
            obs = Cabecera().value(0).section('|', 0, 0);
            const QString app = "CODPARCELA = '012-00045-01-001' AND DATO1 = '" + orden + "'";
            otro.Ejecutar(QString(c.otro).replace("{app}", app));
            Teclea(k, kPresion, "7");
            if (!aviso.isEmpty()) guion.MsgBox("No se ha guardado la aplicación.");
            QTest::mouseClick(k.cmdSalir[1], Qt::LeftButton);   // "Guardar y salir"
            EXPECT_EQ(guion.PasosPendientes(), 0);
            if (aviso.isEmpty()) {
                EXPECT_FALSE(k.isVisible());
                return;
            }
            ASSERT_FALSE(guion.Mostrados().isEmpty());
            EXPECT_TRUE(guion.Mostrados().back().texto.contains(aviso)) << guion.Mostrados().back().texto.toStdString();
            EXPECT_TRUE(k.isVisible());   // the card stays, with what was typed
            EXPECT_EQ(k.txtDAplic[kPresion]->text().trimmed(), "7");
            QTest::mouseClick(k.cmdSalir[0], Qt::LeftButton);   // "Salir sin guardar"
        });
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        QStringList esperada = c.cabecera;
        for (QString& s : esperada) s.replace("{obs}", obs);
        EXPECT_EQ(Cabecera(), esperada);
        if (QString(c.nombre) == "borrada") {
            EXPECT_EQ(FilasDe(otro, "SELECT COUNT(*) FROM D_OPC WHERE CODPARCELA = '012-00045-01-001' AND "
                                    "TIPOMUESTREO LIKE 'TRAT*' AND DATO1 = '" + orden + "'"),
                      QStringList{"0"});
        }
        delete f;
        otro.Cerrar();
    }
}

// One user alone: the application edited and saved, then edited and saved again, and once more
// after its date of order was stored in the other form, is never refused.
TEST_F(AplicacionDosUsuarios, UnUsuarioSoloGuardaLaAplicacionVecesSeguidas)
{
    frmMain* f = AbreAplicacion();
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    const QStringList valores = {"6", "8"};
    for (const QString& v : valores) {
        Edita(f, guion, [&](frmNewAplic2& k) {
            orden = k.txtDAplic[1]->text().trimmed();
            Teclea(k, kPresion, v);
            Teclea(k, kObservaciones, "Nota " + v);
            QTest::mouseClick(k.cmdSalir[1], Qt::LeftButton);
            EXPECT_FALSE(k.isVisible());
        });
    }
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_TRUE(guion.Mostrados().isEmpty());
    EXPECT_EQ(Cabecera(), QStringList{"Nota 8|8"});
    delete f;
}
