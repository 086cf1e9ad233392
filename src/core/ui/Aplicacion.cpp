#include "core/ui/Aplicacion.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <utility>
#include <vector>

#include "core/ui/CajaFecha.h"
#include "core/ui/CajasBloqueadas.h"
#include "core/ui/LecturaEntera.h"

namespace ui {

namespace {
// The events by which the user acts on a window.
bool EsAccionDelUsuario(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Wheel: return true;
    default: return false;
    }
}

// The events of the mouse's buttons and wheel and of the keyboard, that a window reads in the
// order the user gave them.
bool EsTeclaOBoton(QEvent::Type t)
{
    return t != QEvent::Shortcut && EsAccionDelUsuario(t);
}

// The top-level window an event is for: the window itself (the window system hands it the event
// first) or the window of the control it goes to; null for any other receiver.
QWidget* VentanaDe(QObject* receptor)
{
    if (receptor->isWidgetType()) return static_cast<QWidget*>(receptor)->window();
    if (receptor->isWindowType())
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == receptor) return w;
    return nullptr;
}
}   // namespace

// The window of a click or shortcut whose date typed is being ended, and the user's later events
// on that window met meanwhile.
struct Aplicacion::Retencion {
    QPointer<QWidget> ventana;
    struct Retenido {
        QPointer<QObject> receptor;
        std::unique_ptr<QEvent> evento;
    };
    std::vector<Retenido> eventos;
};

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv)
{
    // locked boxes and chosen lines read in every window
    BloqueadasLegibles();
}

Aplicacion::~Aplicacion() = default;

bool Aplicacion::notify(QObject* receptor, QEvent* evento)
{
    if (!evento || !EsAccionDelUsuario(evento->type())) return QApplication::notify(receptor, evento);
    // The end of a date's typing takes the date, and the window's refresh on the new date may let
    // the events waiting run (a list filled, a count shown): the release of the very click that
    // ended the typing, given together with its press, would reach the control before its press
    // and the click would do nothing. What the user does on that window meanwhile waits for the
    // click; a message the date brings (another window) still takes the user's answer.
    if (retencion_ && receptor && EsTeclaOBoton(evento->type()) && retencion_->ventana &&
        VentanaDe(receptor) == retencion_->ventana) {
        retencion_->eventos.push_back({receptor, std::unique_ptr<QEvent>(evento->clone())});
        return true;
    }
    const AccionUsuario accion;
    // a click or a shortcut finds every date typed already ended and checked, before the click
    // moves the focus and whether or not it does (a toolbar's button takes none): the command
    // it gives uses the date its box shows; a date refused stops it, the user told why. A click
    // is judged at the widget it falls on (its window gets it first, before it is known where).
    const QEvent::Type t = evento->type();
    const bool clic = (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) && receptor->isWidgetType();
    if (!clic && t != QEvent::Shortcut) return QApplication::notify(receptor, evento);

    Retencion retencion;
    retencion.ventana = clic ? VentanaDe(receptor) : QApplication::activeWindow();
    Retencion* const anterior = std::exchange(retencion_, &retencion);
    const bool sigue = CajaFecha::TerminaTecleoAntesDe(receptor);
    retencion_ = anterior;
    const bool hecho = sigue ? QApplication::notify(receptor, evento) : true;
    // the events held, each as it came from the window system, once the click is in
    for (Retencion::Retenido& r : retencion.eventos)
        if (r.receptor) notify(r.receptor, r.evento.get());
    return hecho;
}

}   // namespace ui
