#pragma once
// Tests that show real windows to a window manager. tests/gestor_ventanas/con_gestor.sh runs
// their program on a virtual screen of 1366×768 with openbox on it; run in any other way, their
// tests skip themselves.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

class QMessageBox;
class QWidget;
class QWindow;

// True when the program runs under that script: the xcb platform, with a window manager on the
// screen.
bool BajoGestorDeVentanas();

// Waits (a few seconds at most) until the window manager has framed and placed the shown window
// and its frame's place and size have stayed still for a moment.
void EsperaAlMarco(QWindow* ventana);
// Shows the window and waits for its frame (EsperaAlMarco).
void MuestraAlGestor(QWidget* ventana);

// Lets the program and the window manager work until 'hecho' holds, or 'ms' milliseconds.
void EsperaHasta(const std::function<bool()>& hecho, int ms = 8000);
// Lets a modal window settle: until it has no box over it (and, with 'activa', is the active
// window) and stays so for 'calmaMs' (a box that comes back does so at once), or some seconds.
void Asienta(QWidget* ventana, int calmaMs = 1000, bool activa = true);

// What keeps a shown window from filling the free area of its screen as a maximised window
// does: its frame's place and size against that area; empty when it fills it.
QString NoLlenaLaPantalla(const QWidget* ventana);

// Empty when the window manager draws the shown window's title whole in its frame's title bar,
// else what it draws instead. The title's text is found on the screen in the title bar (the
// widest run of the bar's text colour) and measured against the same title drawn in the bar of a
// window wide enough for it: a title the bar shortens (an ellipsis in it) is drawn wider or
// narrower than whole.
QString TituloAbreviado(QWidget* ventana);

// The user in front of the screen: each message box the program shows (each once) is handed to
// 'responde' as soon as the window manager has framed it, to be read and answered as a user would.
class UsuarioDeCajas : public QObject {
public:
    explicit UsuarioDeCajas(std::function<void(QMessageBox& caja)> responde, int cadaMs = 20);

private:
    std::function<void(QMessageBox&)> responde_;
    QTimer reloj_;
    QPointer<QMessageBox> ultima_;
};
