// The start window as a user leaves it under a window manager: a crop chosen and "Entrar"
// clicked on a screen of 1366×768 with openbox, the messages of the load answered with a click
// as they show. Once the main window is up the start window is gone, whatever was told while it
// loaded: its "Entrar" cannot be clicked again to reload the main window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "FallosArchivo.h"
#include "GestorVentanas.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlConfig.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/afrmIntro.h"

namespace {

// A message as the user met it: its text and the window it opened over.
struct Mensaje {
    QString texto;
    QPointer<QWidget> sobre;
};

// The user in front of the screen: each message box the program shows is read once the window
// manager has framed it and answered with a click on its button.
class UsuarioInicio {
public:
    QList<Mensaje> vistos;

private:
    void Responde(QMessageBox& caja)
    {
        vistos.append({caja.text(), caja.parentWidget() ? caja.parentWidget()->window() : nullptr});
        QAbstractButton* boton = caja.defaultButton() ? caja.defaultButton() : caja.buttons().value(0);
        if (boton) QTest::mouseClick(boton, Qt::LeftButton);
        else caja.reject();
    }
    UsuarioDeCajas cajas_{[this](QMessageBox& caja) { Responde(caja); }, 30};
};


class InicioBajoGestor : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        if (!BajoGestorDeVentanas()) GTEST_SKIP() << "sólo con un gestor de ventanas (tests/gestor_ventanas/con_gestor.sh)";
    }
    void TearDown() override
    {
        afrmIntro::Descarga();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PruebaVentanaPrincipal::TearDown();
        mdlVariables::gMultiCultivo = 0;
    }
};

}   // namespace

// The vegetables example, its melon parcel remembered as the last one shown, with the page of
// the file that holds that parcel's newest samplings damaged: the load passes over what it
// cannot read there and the damage is told as the click on "Entrar" ends, when the main window
// is already up. The message opens over the main window, and once it is answered the start
// window is gone and the main window is the active one.
TEST_F(InicioBajoGestor, LaVentanaDeInicioSeVaAunqueLaCargaDigaUnDanio)
{
    const QString ruta = CopiaEjemplo("Horticolas");
    ASSERT_FALSE(ruta.isEmpty());
    const QString parcela = "031-00008-01-002";
    const char* const recordada[][2] = {{"ProvIni", "Almería"}, {"TermIni", "Níjar"}, {"AñoIni", "2024"},
                                         {"CodParcIni", "031-00008-01-002"}, {"NomParcIni", "Parral Melón"}};
    for (const auto& a : recordada) SaveSetting("Ulvera", "Horticolas", QString::fromUtf8(a[0]), QString::fromUtf8(a[1]));
    long long ultima = 0;
    {
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        ultima = FilasDe(bd, "SELECT MAX(rowid) FROM D_MUESTREOS WHERE CODPARCELA = '" + parcela + "'").value(0).toLongLong();
    }
    ASSERT_GT(ultima, 0);
    ASSERT_GT(DaniaPaginaDeFila(ruta, "D_MUESTREOS", ultima), 1);

    mdlVariables::gMultiCultivo = 1;
    afrmIntro::Mostrar(0, QString());
    QPointer<afrmIntro> inicio = afrmIntro::Instancia();
    ASSERT_NE(inicio, nullptr);
    EsperaAlMarco(inicio->windowHandle());
    QTest::mouseClick(inicio->optCultivo[10], Qt::LeftButton);
    UsuarioInicio usuario;
    QTest::mouseClick(inicio->cmdEntrar, Qt::LeftButton);
    frmMain* f = frmMain::Instancia();
    ASSERT_NE(f, nullptr);
    EsperaHasta([&] { return QApplication::activeWindow() == f; });

    ASSERT_EQ(usuario.vistos.size(), 1);
    EXPECT_TRUE(usuario.vistos[0].texto.contains("puede estar incompleto")) << usuario.vistos[0].texto.toStdString();
    EXPECT_TRUE(usuario.vistos[0].texto.contains(ruta)) << usuario.vistos[0].texto.toStdString();
    EXPECT_EQ(usuario.vistos[0].sobre, f);
    EXPECT_TRUE(inicio.isNull() || !inicio->isVisible());
    EXPECT_EQ(afrmIntro::Instancia(), nullptr);
    EXPECT_EQ(QApplication::activeWindow(), f);
    EXPECT_TRUE(f->isVisible());
}

// Back from the main window the focus is on "Salir"; the button drawn as the default one is the
// one Enter presses, wherever the focus then goes: "Salir" (the program ends), or "Entrar" once
// the focus has left "Salir" for it or for a crop (the main window opens again).
TEST_F(InicioBajoGestor, IntroPulsaElBotonQueSeVePorDefecto)
{
    ASSERT_FALSE(CopiaEjemplo("Horticolas").isEmpty());
    struct Caso {
        const char* nombre;
        std::function<void(afrmIntro&)> mueve;   // what the user does before Enter
        const char* boton;                        // the button drawn as the default and pressed
    };
    const Caso casos[] = {
        {"al volver", [](afrmIntro&) {}, "cmdSalir"},
        {"mayúsculas y tabulador hasta Entrar", [](afrmIntro& v) { QTest::keyClick(v.cmdSalir, Qt::Key_Backtab, Qt::ShiftModifier); },
         "cmdEntrar"},
        {"clic en un cultivo", [](afrmIntro& v) { QTest::mouseClick(v.optCultivo[10], Qt::LeftButton); }, "cmdEntrar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        mdlVariables::gMultiCultivo = 1;
        afrmIntro::Mostrar(0, QString());
        QPointer<afrmIntro> inicio = afrmIntro::Instancia();
        ASSERT_NE(inicio, nullptr);
        EsperaAlMarco(inicio->windowHandle());
        UsuarioInicio usuario;
        QTest::mouseClick(inicio->cmdEntrar, Qt::LeftButton);
        QPointer<frmMain> f = frmMain::Instancia();
        ASSERT_NE(f, nullptr);
        EsperaHasta([&] { return QApplication::activeWindow() == f; });
        f->close();   // its close box: the start window comes back
        EsperaHasta([&] { return f.isNull() || !f->isVisible(); });
        inicio = afrmIntro::Instancia();
        ASSERT_NE(inicio, nullptr);
        EsperaAlMarco(inicio->windowHandle());
        EsperaHasta([&] { return QApplication::activeWindow() == inicio; });
        ASSERT_EQ(QApplication::activeWindow(), inicio.data());
        EXPECT_EQ(QApplication::focusWidget(), inicio->cmdSalir);
        c.mueve(*inicio);
        QCoreApplication::processEvents();
        QStringList resaltados;
        for (QPushButton* b : inicio->findChildren<QPushButton*>())
            if (b->isDefault() && b->isVisible()) resaltados << b->objectName();
        EXPECT_EQ(resaltados, QStringList{c.boton}) << "drawn as the default button";
        const QString entrar = "cmdEntrar";
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, Qt::Key_Return);
        EsperaHasta([&] { return c.boton == entrar ? QApplication::activeWindow() == frmMain::Instancia()
                                                     : afrmIntro::Instancia() == nullptr; });
        if (c.boton == entrar) {
            EXPECT_NE(frmMain::Instancia(), nullptr) << "Enter did not enter";
            if (frmMain* otra = frmMain::Instancia()) otra->close();
            afrmIntro::Descarga();
        } else {
            EXPECT_EQ(afrmIntro::Instancia(), nullptr) << "Enter did not leave";
            EXPECT_EQ(frmMain::Instancia(), nullptr);
            afrmIntro::Descarga();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(usuario.vistos.isEmpty());
    }
}
