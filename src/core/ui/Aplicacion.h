#pragma once
#include <QApplication>

namespace ui {

// The program's application object: every click, key or wheel turn the user gives a window is
// delivered as one action of the user's (AccionUsuario), so that a damage of a file met by any
// reading it starts is told when it ends, whichever window read. It also makes the locked boxes
// and the chosen lines of every window readable (BloqueadasLegibles), and ends a date being typed
// before any click or shortcut acts (CajaFecha::TerminaTecleoAntesDe).
class Aplicacion : public QApplication {
public:
    Aplicacion(int& argc, char** argv);
    ~Aplicacion() override;
    bool notify(QObject* receptor, QEvent* evento) override;

private:
    struct Retencion;
    // The user's actions on a window held back while the date typed ends for a click or a
    // shortcut on it (null when none is): they reach the window after that click, in their order.
    Retencion* retencion_ = nullptr;
};

}   // namespace ui
