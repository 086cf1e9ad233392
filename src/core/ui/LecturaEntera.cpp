#include "core/ui/LecturaEntera.h"

#include <exception>

#include "core/ui/Prompts.h"

namespace ui {

namespace {
// The user's actions under way on this thread, innermost first.
thread_local AccionUsuario* tAcciones = nullptr;
}

void AvisaDanio(const ErrorBD& e, const QString& consecuencia)
{
    // told: the actions under way do not tell it again when they end
    for (AccionUsuario* a = tAcciones; a; a = a->anterior_) a->avisado_ = true;
    const QString dicho = consecuencia.isEmpty() ? QStringLiteral("No se muestra el resultado: estaría incompleto.")
                                                 : consecuencia;
    MsgBox(e.descripcion + QLatin1Char('\r') + dicho, vbExclamation);
}

void AvisoDanioVentana::Avisa(const ErrorBD& e, const QString& consecuencia)
{
    if (avisado_) {
        // the window told it before: the actions under way (a choice the user made again) say
        // nothing more of it
        AccionUsuario::TextoMostrado(e.descripcion);
        return;
    }
    // kept before the message: a window's activation when the message closes may read again
    avisado_ = true;
    AvisaDanio(e, consecuencia);
}

AccionUsuario::AccionUsuario() : excepciones_(std::uncaught_exceptions()), anterior_(tAcciones) { tAcciones = this; }

AccionUsuario::~AccionUsuario()
{
    // actions end in the reverse order of their start (each is a local of what runs the action)
    tAcciones = anterior_;
    // nothing is shown while an error leaves the action: whoever catches it tells it
    if (avisado_ || !vigia_.Danio() || std::uncaught_exceptions() > excepciones_) return;
    AvisaDanio(*vigia_.Danio(), QStringLiteral("Lo que se ha mostrado puede estar incompleto."));
}

void AccionUsuario::DanioDicho()
{
    for (AccionUsuario* a = tAcciones; a; a = a->anterior_)
        if (a->vigia_.Danio()) a->avisado_ = true;
}

void AccionUsuario::TextoMostrado(const QString& texto)
{
    for (AccionUsuario* a = tAcciones; a; a = a->anterior_)
        if (!a->avisado_ && a->vigia_.Danio() && texto.contains(a->vigia_.Danio()->descripcion)) a->avisado_ = true;
}

}   // namespace ui
