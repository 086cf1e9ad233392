#include "GestorVentanas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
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

UsuarioDeCajas::UsuarioDeCajas(std::function<void(QMessageBox&)> responde, int cadaMs) : responde_(std::move(responde))
{
    reloj_.setInterval(cadaMs);
    connect(&reloj_, &QTimer::timeout, this, [this] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja || !caja->isVisible() || !caja->windowHandle() || caja == ultima_) return;
        ultima_ = caja;
        EsperaAlMarco(caja->windowHandle());
        responde_(*caja);
    });
    reloj_.start();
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

namespace {
// The title bar of a shown, active window as the screen shows it.
QImage BarraDeTitulo(QWidget* ventana)
{
    QWindow* w = ventana->windowHandle();
    if (!w) return {};
    ventana->activateWindow();
    ventana->raise();
    for (int i = 0; i < 20 && !ventana->isActiveWindow(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(25);
    }
    // the window manager repaints the bar in its active colours
    for (int i = 0; i < 8; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(25);
    }
    const QRect marco = w->frameGeometry(), dentro = w->geometry();
    const int alto = dentro.top() - marco.top();
    QScreen* pantalla = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!pantalla || alto <= 0) return {};
    return pantalla->grabWindow(0, marco.x(), marco.y(), marco.width(), alto).toImage();
}

// The width of the title's text in a title bar: the widest run of columns holding the bar's
// brightest colour (the active title's text), runs closer than a word's gap joined.
int AnchoDelTextoEnLaBarra(const QImage& barra)
{
    if (barra.isNull()) return -1;
    int claro = 0;
    for (int y = 0; y < barra.height(); ++y)
        for (int x = 0; x < barra.width(); ++x) claro = qMax(claro, qGray(barra.pixel(x, y)));
    constexpr int kHueco = 12;   // a blank between words is narrower
    int mejor = 0, inicio = -1, ultimo = -kHueco - 1;
    for (int x = 0; x < barra.width(); ++x) {
        bool texto = false;
        for (int y = 0; y < barra.height() && !texto; ++y) texto = qGray(barra.pixel(x, y)) >= claro - 4;
        if (!texto) continue;
        if (x - ultimo > kHueco) inicio = x;
        ultimo = x;
        mejor = qMax(mejor, ultimo - inicio + 1);
    }
    return mejor;
}
}  // namespace

QString TituloAbreviado(QWidget* ventana)
{
    const int dibujado = AnchoDelTextoEnLaBarra(BarraDeTitulo(ventana));
    QWidget ancha;
    ancha.setWindowTitle(ventana->windowTitle());
    ancha.resize(1000, 60);
    MuestraAlGestor(&ancha);
    const int entero = AnchoDelTextoEnLaBarra(BarraDeTitulo(&ancha));
    ancha.hide();
    ventana->activateWindow();
    // a pixel either way: the text may start on another sub-pixel
    if (dibujado > 0 && qAbs(dibujado - entero) <= 1) return {};
    return QStringLiteral("el título se dibuja %1 px de ancho en una ventana de %2 px; entero, %3 px")
        .arg(dibujado).arg(ventana->frameGeometry().width()).arg(entero);
}

void EsperaHasta(const std::function<bool()>& hecho, int ms)
{
    QElapsedTimer reloj;
    reloj.start();
    while (!hecho() && reloj.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void Asienta(QWidget* ventana, int calmaMs, bool activa)
{
    QElapsedTimer reloj, quieta;
    reloj.start();
    quieta.start();
    while (reloj.elapsed() < 8000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const bool enCalma = QApplication::activeModalWidget() == ventana &&
                             (!activa || QApplication::activeWindow() == ventana);
        if (!enCalma) quieta.restart();
        else if (quieta.elapsed() > calmaMs) return;
    }
}
