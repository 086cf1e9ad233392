#include "core/ui/LecturaEntera.h"

#include "core/ui/Prompts.h"

namespace ui {

void AvisaDanio(const ErrorBD& e, const QString& consecuencia)
{
    const QString dicho = consecuencia.isEmpty() ? QStringLiteral("No se muestra el resultado: estaría incompleto.")
                                                 : consecuencia;
    MsgBox(e.descripcion + QLatin1Char('\r') + dicho, vbExclamation);
}

void AvisoDanioVentana::Avisa(const ErrorBD& e)
{
    if (avisado_) return;
    // kept before the message: a window's activation when the message closes may read again
    avisado_ = true;
    AvisaDanio(e);
}

}   // namespace ui
