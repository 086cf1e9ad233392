#include "GestorVentanas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

bool BajoGestorDeVentanas()
{
    return !qEnvironmentVariableIsEmpty("ULVERA_GESTOR_VENTANAS") &&
           QGuiApplication::platformName() == QLatin1String("xcb");
}

void EsperaAlMarco(QWindow* ventana)
{
    if (!ventana) return;
    QElapsedTimer reloj;
    reloj.start();
    QRect antes;
    int quieta = 0;
    while (reloj.elapsed() < 5000 && quieta < 8) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(25);
        const QRect ahora = ventana->frameGeometry();
        const bool enmarcada = ventana->isExposed() && ahora != ventana->geometry() && ahora.contains(ventana->geometry());
        quieta = enmarcada && ahora == antes ? quieta + 1 : 0;
        antes = ahora;
    }
}

void MuestraAlGestor(QWidget* ventana)
{
    ventana->show();
    ventana->raise();
    EsperaAlMarco(ventana->windowHandle());
}

QString NoLlenaLaPantalla(const QWidget* ventana)
{
    const QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return QStringLiteral("sin pantalla");
    const QRect zona = pantalla->availableGeometry(), marco = ventana->frameGeometry();
    // a pixel either way: a window manager rounds a maximised window's frame to its own steps
    constexpr int kHolgura = 1;
    const bool llena = qAbs(marco.left() - zona.left()) <= kHolgura && qAbs(marco.top() - zona.top()) <= kHolgura &&
                       qAbs(marco.right() - zona.right()) <= kHolgura &&
                       qAbs(marco.bottom() - zona.bottom()) <= kHolgura;
    if (llena) return {};
    return QStringLiteral("con su marco %1×%2 en (%3, %4); la pantalla libre, %5×%6 en (%7, %8)")
        .arg(marco.width()).arg(marco.height()).arg(marco.left()).arg(marco.top())
        .arg(zona.width()).arg(zona.height()).arg(zona.left()).arg(zona.top());
}
