#include "core/ui/Aplicacion.h"

#include <QEvent>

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
}   // namespace

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv)
{
    // locked boxes and chosen lines read in every window
    BloqueadasLegibles();
}

bool Aplicacion::notify(QObject* receptor, QEvent* evento)
{
    if (!evento || !EsAccionDelUsuario(evento->type())) return QApplication::notify(receptor, evento);
    const AccionUsuario accion;
    // a click or a shortcut finds every date typed already ended and checked, before the click
    // moves the focus and whether or not it does (a toolbar's button takes none): the command
    // it gives uses the date its box shows; a date refused stops it, the user told why. A click
    // is judged at the widget it falls on (its window gets it first, before it is known where).
    const QEvent::Type t = evento->type();
    const bool clic = (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) && receptor->isWidgetType();
    if ((clic || t == QEvent::Shortcut) && !CajaFecha::TerminaTecleoAntesDe(receptor)) return true;
    return QApplication::notify(receptor, evento);
}

}   // namespace ui
