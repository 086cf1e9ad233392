// The periodic reports window under a window manager, its period message answered as a user
// answers it: the window opened from the main window of the vegetables example on a screen of
// 1366×768 with openbox, the end date moved before the start with a click on its year and the
// Down key, and the message box answered once it shows, with Enter, with Esc or with its close
// box. The message is told once for the change, and once answered the user is back in the
// window with the end box showing the end in force again: the window's activation when the box
// closes tells nothing again.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>

#include "GestorVentanas.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "mainwindow/shell/frmMain.h"
#include "reports/frmResumen.h"

namespace {

const QString kAvisoPeriodo = QStringLiteral("La fecha final de periodo debe ser mayor o igual a la fecha inicial");

// How the user answers a message box.
enum class Respuesta { Intro, Esc, Cierre };

// The user in front of the screen: each message box the program shows is read once the window
// manager has framed it and answered as 'respuesta' says. A user met by the same box again and
// again would have to kill the program: past kTope boxes this one closes the window they come
// back to instead, so that the test ends.
class Usuario {
public:
    Respuesta respuesta = Respuesta::Intro;
    QStringList vistos;               // texts of the boxes answered
    QPointer<QDialog> ventana;        // the window the boxes open over
    static constexpr int kTope = 6;

private:
    void Responde(QMessageBox& caja)
    {
        vistos.append(caja.text());
        if (vistos.size() > kTope && ventana) QTimer::singleShot(0, ventana, [v = ventana] { v->reject(); });
        QWidget* foco = caja.focusWidget() ? caja.focusWidget() : &caja;
        switch (respuesta) {
        case Respuesta::Intro: QTest::keyClick(foco, Qt::Key_Return); break;
        case Respuesta::Esc: QTest::keyClick(foco, Qt::Key_Escape); break;
        // what the window manager's close box asks of a window: the window system's close event
        case Respuesta::Cierre: caja.windowHandle()->close(); break;
        }
    }
    UsuarioDeCajas cajas_{[this](QMessageBox& caja) { Responde(caja); }};
};


// A click of the mouse on the year of a date box: at the right end of its text, where the year
// stands.
void ClicEnElAnio(QDateEdit* fecha)
{
    QLineEdit* texto = fecha->findChild<QLineEdit*>();
    ASSERT_NE(texto, nullptr);
    QTest::mouseClick(texto, Qt::LeftButton, Qt::NoModifier, QPoint(texto->width() - 4, texto->height() / 2));
}

// The period's bounds as the reports read them: year * 1000 + day of the year.
long DiaJes(const QDate& d) { return d.year() * 1000L + d.dayOfYear(); }

class InformesBajoGestor : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        if (!BajoGestorDeVentanas()) GTEST_SKIP() << "sólo con un gestor de ventanas (tests/gestor_ventanas/con_gestor.sh)";
    }

    // What the user does in the reports window once it shows, with the campaign of 'anio'.
    void EnLaVentana(frmResumen& v, Usuario& usuario, int anio)
    {
        EsperaAlMarco(v.windowHandle());
        Asienta(&v);
        ASSERT_EQ(QApplication::activeWindow(), &v);
        ASSERT_TRUE(usuario.vistos.isEmpty()) << usuario.vistos.join("\n").toStdString();
        // the whole campaign of the vegetables, from the 1st of August
        const QDate inicio(anio, 8, 1), fin(anio + 1, 7, 31);
        ASSERT_EQ(v.DTP[1]->date(), inicio);
        ASSERT_EQ(v.DTP[2]->date(), fin);
        const long diaIni = DiaJes(inicio), diaFin = DiaJes(fin);
        ASSERT_EQ(v.Ambito.DiaJesIni, diaIni);
        ASSERT_EQ(v.Ambito.DiaJesFin, diaFin);

        struct Caso {
            const char* nombre;
            Respuesta respuesta;
        };
        const Caso casos[] = {{"Intro", Respuesta::Intro}, {"Esc", Respuesta::Esc}, {"cuadro de cierre", Respuesta::Cierre}};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nombre);
            usuario.respuesta = c.respuesta;
            usuario.vistos.clear();
            ClicEnElAnio(v.DTP[2]);
            ASSERT_EQ(QApplication::focusWidget(), v.DTP[2]);
            ASSERT_EQ(v.DTP[2]->currentSection(), QDateTimeEdit::YearSection);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            Asienta(&v);
            EXPECT_EQ(usuario.vistos, QStringList{kAvisoPeriodo}) << "el aviso, una vez por cambio";
            ASSERT_TRUE(v.isVisible()) << "la ventana no se podía dejar";
            EXPECT_EQ(QApplication::activeWindow(), &v);
            // refused: the end box shows the end in force again, whole, and no day count goes below one
            EXPECT_EQ(v.DTP[1]->date(), inicio);
            EXPECT_EQ(v.DTP[2]->date(), fin) << "la caja no muestra la fecha final en vigor";
            EXPECT_EQ(v.lblTotDias->text(), "Total: " + QString::number(inicio.daysTo(fin) + 1) + " dias");
            EXPECT_EQ(v.Ambito.DiaJesIni, diaIni);
            EXPECT_EQ(v.Ambito.DiaJesFin, diaFin);
        }

        // "Calcular" then computes the campaign's operations without a word of the period
        usuario.vistos.clear();
        QWidget* calcular = v.Toolbar1->widgetForAction(v.Boton("Calcular"));
        ASSERT_NE(calcular, nullptr);
        QTest::mouseClick(calcular, Qt::LeftButton);
        Asienta(&v);
        EXPECT_EQ(usuario.vistos, QStringList{});
        EXPECT_GT(v.lvwDatos[2]->topLevelItemCount(), 0);
        EXPECT_EQ(v.Ambito.DiaJesIni, diaIni);
        EXPECT_EQ(v.Ambito.DiaJesFin, diaFin);
    }
};

}  // namespace

// Vegetables example, "Informes", the end date's year moved one back with the Down key: the
// period message shows once for the change whichever way the user answers it, never again on
// its own; the window then takes the keys, the end box showing again the end in force, whole,
// and "Calcular" computes over the period the boxes show without a word of it.
TEST_F(InformesBajoGestor, ElAvisoDelPeriodoSaleUnaVezPorCambio)
{
    Usuario usuario;
    frmMain* f = AbreEnMundoNuevo("Horticolas");
    ASSERT_NE(f, nullptr);
    const int anio = f->Anio;
    usuario.vistos.clear();
    bool recorrida = false;
    // the user starts once the window shows, modal over the main window
    QTimer espera;
    espera.setInterval(50);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto* v = qobject_cast<frmResumen*>(QApplication::activeModalWidget());
        if (!v || !v->isVisible()) return;
        espera.stop();
        usuario.ventana = v;
        EnLaVentana(*v, usuario, anio);
        recorrida = !HasFatalFailure();
        usuario.vistos.clear();
        if (v->isVisible()) v->Boton("Salir")->trigger();
    });
    espera.start();
    f->mnuResumenes->trigger();
    EXPECT_TRUE(recorrida) << "la ventana de informes no se abrió o no se pudo recorrer";
}
