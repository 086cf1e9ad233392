// Message boxes as the program raises them and a user sees them under a window manager: each raised
// through the prompt service with no test script (the box run until it is answered, as in the
// program), shown to openbox on a screen of 1366×768, and answered with a click on its button once
// openbox has framed it. Each box opens over the window it belongs to, its frame centred over that
// window's frame and wholly on the screen, its title bar included, whatever window the program
// last heard was active: one just closed, none yet after another box closed, a maximised one.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

#include "GestorVentanas.h"
#include "SoporteTest.h"
#include "core/ui/Prompts.h"

namespace {

// A pixel or two either way: the window manager's borders of a box and of the windows it was
// placed by may differ by a pixel.
constexpr int kHolgura = 2;

// What the user saw of a box.
struct Vista {
    QRect marco;                     // its frame, where the window manager placed it
    const QWidget* sobre = nullptr;  // the window it opened over
    int cambios = 0;                 // moves and resizes the program made once the box was the window manager's
};

// Counts, for every message box, the moves and resizes the program makes to it after its window
// went to the window manager (the window manager's own come as spontaneous events). The window
// system sends such a change with the place the program last knew for the box: while the window
// manager has not yet told it where it put the box, that is where the box was before (0,0), and
// the box goes there with its title bar above the screen.
class VigiaDeCajas : public QObject {
public:
    VigiaDeCajas() { qApp->installEventFilter(this); }
    ~VigiaDeCajas() override { qApp->removeEventFilter(this); }
    int cambios = 0;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && !e->spontaneous())
            if (auto* caja = qobject_cast<QMessageBox*>(o); caja && caja->windowHandle() && caja->windowHandle()->isVisible())
                ++cambios;
        return false;
    }
};

// Raises a box as the program does (ui::MsgBox) and, once it shows, notes what the user sees and
// clicks the button named 'boton'.
Vista Muestra(const QString& texto, int estilo, const QString& titulo, const QString& boton)
{
    Vista v;
    VigiaDeCajas vigia;
    QTimer usuario;
    usuario.setInterval(20);
    QObject::connect(&usuario, &QTimer::timeout, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja || !caja->isVisible() || !caja->windowHandle()) return;
        usuario.stop();
        EsperaAlMarco(caja->windowHandle());
        v.marco = caja->windowHandle()->frameGeometry();
        v.sobre = caja->parentWidget() ? caja->parentWidget()->window() : nullptr;
        v.cambios = vigia.cambios;
        for (QAbstractButton* b : caja->buttons())
            if (b->text().remove(QLatin1Char('&')) == boton) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "sin botón " << boton.toStdString();
        caja->reject();
    });
    usuario.start();
    ui::MsgBox(texto, estilo, titulo);
    return v;
}

// Where a frame of that size centred over 'sobre' stands, moved wholly onto the free area of the
// screen, its top left corner first.
QRect Centrado(const QSize& tamanio, const QWidget* sobre)
{
    const QRect zona = sobre->screen()->availableGeometry();
    QRect r(QPoint(0, 0), tamanio);
    r.moveCenter(sobre->windowHandle()->frameGeometry().center());
    if (r.right() > zona.right()) r.moveRight(zona.right());
    if (r.bottom() > zona.bottom()) r.moveBottom(zona.bottom());
    if (r.left() < zona.left()) r.moveLeft(zona.left());
    if (r.top() < zona.top()) r.moveTop(zona.top());
    return r;
}

void ActivaYEspera(QWidget* ventana)
{
    ventana->activateWindow();
    QElapsedTimer reloj;
    reloj.start();
    while (QApplication::activeWindow() != ventana && reloj.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class CajasBajoGestor : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        if (!BajoGestorDeVentanas()) GTEST_SKIP() << "sólo con un gestor de ventanas (tests/gestor_ventanas/con_gestor.sh)";
        principal_ = std::make_unique<QMainWindow>();
        principal_->setWindowTitle(QStringLiteral("Ulvera Revudeza - Hortícolas"));
        principal_->setCentralWidget(new QLabel(QStringLiteral("Hoja de operaciones")));
        principal_->setWindowState(Qt::WindowMaximized);
        MuestraAlGestor(principal_.get());
        ActivaYEspera(principal_.get());
    }

    std::unique_ptr<QMainWindow> principal_;
};

// What a case left to check: the box as the user saw it, the window it belongs to and where its
// frame stands centred over that window (taken while the window is shown).
struct Resultado {
    Vista caja;
    const QWidget* ventana = nullptr;
    QString titulo;
    QRect esperado;
};

Resultado Sobre(const Vista& v, const QWidget* ventana)
{
    return {v, ventana, ventana->windowTitle(), Centrado(v.marco.size(), ventana)};
}

TEST_F(CajasBajoGestor, CadaCajaSeAbreCentradaSobreSuVentanaYEnLaPantalla)
{
    const QString kTitulo = QStringLiteral("Ulvera Revudeza - Hortícolas");
    const auto eliminar = [] {
        return Muestra(QStringLiteral("¿Eliminar ficha Seleccionada?"), ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2,
                       QStringLiteral("ELIMINAR FECHA"), QStringLiteral("No"));
    };
    struct Caso {
        const char* nombre;
        // leaves the windows as the user left them and raises the box
        std::function<Resultado(QMainWindow& principal)> prueba;
    };
    const QList<Caso> casos = {
        {"sobre la ventana activa", [&](QMainWindow& principal) { return Sobre(eliminar(), &principal); }},
        // the activation of a window the user just closed reaches the program after the window was
        // closed (as from a busy window manager): a window no longer shown is none to open over
        {"la ventana activa se acaba de cerrar",
         [&](QMainWindow& principal) {
             QDialog cerrada(&principal);
             cerrada.setWindowTitle(QStringLiteral("Selección"));
             cerrada.setGeometry(QRect(principal.screen()->availableGeometry().topLeft() + QPoint(30, 40), QSize(260, 60)));
             MuestraAlGestor(&cerrada);
             cerrada.close();
             QApplication::setActiveWindow(&cerrada);
             return Sobre(eliminar(), &principal);
         }},
        // the box raised as soon as the one before it is answered, before the window manager has
        // given the activation back to any window
        {"justo tras cerrarse otra caja",
         [&](QMainWindow& principal) {
             const Vista antes = Muestra(QStringLiteral("El dato Nº de pases es un número entero: no lleva ','."),
                                         ui::vbExclamation, kTitulo, QStringLiteral("Aceptar"));
             EXPECT_EQ(antes.sobre, &principal);
             return Sobre(eliminar(), &principal);
         }},
        // a maximised window the program waits on (the export window), after a question answered
        {"sobre una ventana maximizada, tras otra caja",
         [&](QMainWindow& principal) {
             QDialog exportar(&principal);
             exportar.setWindowTitle(QStringLiteral("Exportar datos"));
             exportar.setWindowModality(Qt::ApplicationModal);
             exportar.setWindowState(Qt::WindowMaximized);
             MuestraAlGestor(&exportar);
             ActivaYEspera(&exportar);
             Muestra(QStringLiteral("¿Enviar el fichero exportado a alguna dirección de correo electrónico?"),
                     ui::vbYesNo + ui::vbQuestion, kTitulo, QStringLiteral("No"));
             return Sobre(Muestra(QStringLiteral("Exportación Terminada"), ui::vbOKOnly, kTitulo, QStringLiteral("Aceptar")),
                          &exportar);
         }},
        // a small window at the top of the screen: the box centred over it would go above the
        // screen; it stays on it, its title bar whole
        {"sobre una ventana junto al borde de arriba",
         [&](QMainWindow& principal) {
             QDialog arriba(&principal);
             arriba.setWindowTitle(QStringLiteral("Fecha"));
             arriba.setGeometry(QRect(principal.screen()->availableGeometry().topLeft() + QPoint(500, 30), QSize(300, 30)));
             MuestraAlGestor(&arriba);
             ActivaYEspera(&arriba);
             return Sobre(eliminar(), &arriba);
         }},
    };
    const QRect zona = principal_->screen()->availableGeometry();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ActivaYEspera(principal_.get());
        const Resultado r = c.prueba(*principal_);
        const Vista& v = r.caja;
        ASSERT_FALSE(v.marco.isEmpty()) << "la caja no se mostró";
        EXPECT_TRUE(v.sobre == r.ventana) << "abierta sobre otra ventana que " << r.titulo.toStdString();
        EXPECT_TRUE(zona.contains(v.marco)) << "marco " << v.marco.x() << "," << v.marco.y() << " " << v.marco.width()
                                            << "x" << v.marco.height();
        EXPECT_LE(qAbs(v.marco.left() - r.esperado.left()), kHolgura)
            << "marco en x=" << v.marco.left() << ", centrado en x=" << r.esperado.left();
        EXPECT_LE(qAbs(v.marco.top() - r.esperado.top()), kHolgura)
            << "marco en y=" << v.marco.top() << ", centrado en y=" << r.esperado.top();
        EXPECT_EQ(v.cambios, 0) << "la caja cambió de sitio o de tamaño cuando ya la tenía el gestor de ventanas";
    }
}

}  // namespace
