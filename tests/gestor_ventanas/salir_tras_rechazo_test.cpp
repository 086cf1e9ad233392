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
// the card's close box → "Sí" (save) → "Sí" (leave without saving) → the main window's "Salir". The
// main window is gone and the start window is up, the active one; five times over.
TEST_F(SalidaBajoGestor, SalirTrasUnGuardadoRechazadoVuelveALaVentanaDeInicio)
{
    for (int vuelta = 1; vuelta <= 5; ++vuelta) {
        SCOPED_TRACE("vuelta " + std::to_string(vuelta));
        NuevoEntorno();
        const QString ruta = CopiaEjemplo("Horticolas");
        ASSERT_FALSE(ruta.isEmpty());
        const QString recordada[][2] = {{"ProvIni", NombreProvincia("04")}, {"TermIni", NombreTermino("04", "902")},
                                        {"AñoIni", "2024"}, {"CodParcIni", "012-00045-01-001"},
                                        {"NomParcIni", "Inv. Tomate Rama"}};
        for (const auto& a : recordada) SaveSetting("Ulvera", "Horticolas", a[0], a[1]);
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
        ASSERT_EQ(f->CodParcela, "012-00045-01-001");

        QTabBar* datos = f->tbsDatos->barra;
        ASSERT_TRUE(ClicX(datos, datos->tabRect(3).center()));   // "Aplicaciones"
        EsperaHasta([&] { return f->cmbFechas[5]->isVisible(); });
        ASSERT_GT(f->cmbFechas[5]->count(), 0);
        ASSERT_TRUE(ClicX(f->tlbOpciones->widgetForAction(f->BotonToolbar("AbrirBD"))));   // "Desbloquear"
        EsperaHasta([&] { return f->EstadoBD == 1; });
        ASSERT_EQ(f->EstadoBD, 1);

        Respuestas usuario({{"ya no es el archivo que se abrió", "No"},
                            {"¿Guardar cambios en la ficha", "Sí"},
                            {"ya no es el archivo que se abrió", "Sí"}});
        bool enFicha = false;
        // the card runs its own loop: what the user does in it is done from inside that loop
        QTimer::singleShot(0, f, [&] {
            EsperaHasta([] { return qobject_cast<frmNewAplic2*>(QApplication::activeModalWidget()) != nullptr; });
            QPointer<frmNewAplic2> ficha = qobject_cast<frmNewAplic2*>(QApplication::activeModalWidget());
            if (!ficha) return;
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
        ASSERT_TRUE(ClicX(f->cmdEditFecha[5]));   // "Editar"
        EsperaHasta([&] { return usuario.Pendientes() == 0 && !QApplication::activeModalWidget(); });
        EXPECT_TRUE(enFicha);
        EXPECT_EQ(usuario.Pendientes(), 0);
        EXPECT_TRUE(usuario.errores.isEmpty()) << usuario.errores.join('\n').toStdString();
        ASSERT_FALSE(f.isNull());
        EsperaHasta([&] { return QApplication::activeWindow() == f.data(); });

        QWidget* salir = f->tlbOpciones->widgetForAction(f->BotonToolbar("Salir"));
        ASSERT_NE(salir, nullptr);
        ASSERT_TRUE(ClicX(salir));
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
        if (HasFatalFailure()) return;
    }
}
