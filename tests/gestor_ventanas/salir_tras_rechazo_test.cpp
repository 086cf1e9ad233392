// The main window left by "Salir" after the application card's save was refused (the data file
// replaced by another program while open), under a window manager with the clicks and keys of the
// X server: the main window goes and the start window comes back, every time.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <cstdio>

#include "EventosX.h"
#include "GestorVentanas.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "applications/frmNewAplic2.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/afrmIntro.h"

namespace {

// The user's answers to the message boxes, in order: each box is read once framed and its button
// clicked; a box beyond the list is answered with its default button and noted.
class Respuestas {
public:
    struct Paso {
        const char* parte;   // part of the text the box shows
        const char* boton;   // the button's text, without its shortcut mark
    };
    explicit Respuestas(QList<Paso> pasos) : pasos_(std::move(pasos)) {}
    QStringList errores;
    int Pendientes() const { return int(pasos_.size()); }

private:
    void Responde(QMessageBox& caja)
    {
        QAbstractButton* boton = nullptr;
        if (pasos_.isEmpty()) {
            errores << "caja inesperada: " + caja.text();
            boton = caja.defaultButton();
        } else {
            const Paso p = pasos_.takeFirst();
            if (!caja.text().contains(QString::fromUtf8(p.parte)))
                errores << "se esperaba «" + QString::fromUtf8(p.parte) + "» y se mostró: " + caja.text();
            for (QAbstractButton* b : caja.buttons())
                if (b->text().remove('&') == QString::fromUtf8(p.boton)) boton = b;
        }
        if (!boton) boton = caja.buttons().value(0);
        if (!boton || !ClicX(boton)) caja.reject();
    }
    QList<Paso> pasos_;
    UsuarioDeCajas cajas_{[this](QMessageBox& caja) { Responde(caja); }, 30};
};

class SalidaBajoGestor : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        if (!BajoGestorDeVentanas()) GTEST_SKIP() << "sólo con un gestor de ventanas (tests/gestor_ventanas/con_gestor.sh)";
    }
    void TearDown() override
    {
        if (frmMain* f = frmMain::Instancia()) {
            ui::GuionUI g;
            g.AceptaMensajes(ui::vbYes);
            f->close();
        }
        afrmIntro::Descarga();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PruebaVentanaPrincipal::TearDown();
        mdlVariables::gMultiCultivo = 0;
    }
};

}   // namespace

// Vegetables, from the start window: "Aplicaciones" → "Desbloquear" → "Editar" → "Volumen de caldo"
// 860 → another program renames a copy over the data file → "Guardar y salir" (refused) → "No" →
// the card's close box → "Sí" (save) → "Sí" (leave without saving) → the main window's "Salir",
// clicked on the active main window or with another program's window active (the click then also
// brings the main window forward). The main window is gone and the start window is up, the active
// one.
TEST_F(SalidaBajoGestor, SalirTrasUnGuardadoRechazadoVuelveALaVentanaDeInicio)
{
    struct Caso {
        const char* nombre;
        bool otraActiva;   // another program's window was the active one: the click on "Salir" also
                           // brings the main window forward
    };
    const Caso casos[] = {{"la ventana principal activa", false}, {"otra ventana activa", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        NuevoEntorno();
        const QString ruta = CopiaEjemplo("Horticolas");
        ASSERT_FALSE(ruta.isEmpty());
        const QString copia = ruta + ".copia";
        ASSERT_TRUE(QFile::copy(ruta, copia));

        mdlVariables::gMultiCultivo = 1;
        afrmIntro::Mostrar(0, QString());
        QPointer<afrmIntro> inicio = afrmIntro::Instancia();
        ASSERT_NE(inicio, nullptr);
        EsperaAlMarco(inicio->windowHandle());
        ASSERT_TRUE(ClicX(inicio->optCultivo[10]));
        ASSERT_TRUE(ClicX(inicio->cmdEntrar));
        EsperaHasta([] { return frmMain::Instancia() && QApplication::activeWindow() == frmMain::Instancia(); });
        QPointer<frmMain> f = frmMain::Instancia();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(IrA(f, "04", "902", 2024, "012-00045-01-001", "Inv. Tomate Rama"));

        QTabBar* datos = f->tbsDatos->barra;
        int aplicaciones = -1;
        for (int i = 0; i < datos->count(); ++i)
            if (datos->tabText(i).remove('&').contains("Aplicaciones")) aplicaciones = i;
        ASSERT_GE(aplicaciones, 0);
        ASSERT_TRUE(ClicX(datos, datos->tabRect(aplicaciones).center()));
        EsperaHasta([&] { return f->cmbFechas[5]->isVisible(); });
        ASSERT_GT(f->cmbFechas[5]->count(), 0);
        ASSERT_TRUE(ClicX(f->tlbOpciones->widgetForAction(f->BotonToolbar("AbrirBD"))));   // "Desbloquear"
        EsperaHasta([&] { return f->EstadoBD == 1; });
        ASSERT_EQ(f->EstadoBD, 1);

        Respuestas usuario({{"ya no es el archivo que se abrió", "No"},
                            {"¿Guardar cambios en la ficha", "Sí"},
                            {"ya no es el archivo que se abrió", "Sí"}});
        bool enFicha = false;
        // the card runs its own loop: what the user does in it is done from inside that loop, once
        // the card is up
        QTimer vigia;
        vigia.setInterval(50);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            QPointer<frmNewAplic2> ficha = qobject_cast<frmNewAplic2*>(QApplication::activeModalWidget());
            if (!ficha || enFicha) return;
            vigia.stop();
            enFicha = true;
            EsperaAlMarco(ficha->windowHandle());
            Asienta(ficha);
            QLineEdit* volumen = ficha->txtDAplic[3];   // "Volumen de caldo (l/Ha)"
            ClicX(volumen);
            TeclaX("ctrl+a");
            TecleaX("860");
            // another program puts a copy in the data file's place
            if (std::rename(QFile::encodeName(copia).constData(), QFile::encodeName(ruta).constData()) != 0)
                ADD_FAILURE() << "no se pudo sustituir el archivo";
            ClicX(ficha->cmdSalir[1]);   // "Guardar y salir": refused, "No"
            EsperaHasta([&] { return usuario.Pendientes() == 2 && QApplication::activeModalWidget() == ficha.data(); });
            if (!ficha) return;
            Asienta(ficha);
            TeclaX("alt+F4");   // the card's close box
            EsperaHasta([&] { return ficha.isNull() || !ficha->isVisible(); });
        });
        vigia.start();
        ASSERT_TRUE(ClicX(f->cmdEditFecha[5]));   // "Editar"
        EsperaHasta([&] { return usuario.Pendientes() == 0 && !QApplication::activeModalWidget(); });
        EXPECT_TRUE(enFicha);
        EXPECT_EQ(usuario.Pendientes(), 0);
        EXPECT_TRUE(usuario.errores.isEmpty()) << usuario.errores.join('\n').toStdString();
        ASSERT_FALSE(f.isNull());
        EsperaHasta([&] { return QApplication::activeWindow() == f.data(); });
        QWidget* salir = f->tlbOpciones->widgetForAction(f->BotonToolbar("Salir"));
        ASSERT_NE(salir, nullptr);
        QWidget otra;   // another program's window: the one the file was replaced from
        if (c.otraActiva) {
            otra.setWindowTitle("Otro programa");
            otra.resize(300, 200);
            otra.move(f->frameGeometry().topLeft() + QPoint(300, 250));
            MuestraAlGestor(&otra);
            ASSERT_TRUE(ClicX(&otra));
            EsperaHasta([&] { return QApplication::activeWindow() == &otra; });
            ASSERT_EQ(QApplication::activeWindow(), &otra);
        }
        ASSERT_TRUE(ClicX(salir));
        otra.hide();
        EsperaHasta([&] {
            return (f.isNull() || !f->isVisible()) && afrmIntro::Instancia() && afrmIntro::Instancia()->isVisible() &&
                   QApplication::activeWindow() == afrmIntro::Instancia();
        });
        EXPECT_TRUE(f.isNull() || !f->isVisible()) << "la ventana principal sigue abierta";
        inicio = afrmIntro::Instancia();
        ASSERT_NE(inicio, nullptr) << "no queda ninguna ventana";
        EXPECT_TRUE(inicio->isVisible()) << "la ventana de inicio no ha vuelto";
        EXPECT_EQ(QApplication::activeWindow(), inicio.data());
        EXPECT_TRUE(usuario.errores.isEmpty()) << usuario.errores.join('\n').toStdString();
        afrmIntro::Descarga();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
