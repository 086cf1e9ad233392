#include "core/ui/Aplicacion.h"

#include <QEvent>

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
    return QApplication::notify(receptor, evento);
}

}   // namespace ui
