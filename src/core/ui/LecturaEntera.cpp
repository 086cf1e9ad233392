#include "core/ui/LecturaEntera.h"

#include "core/ui/Prompts.h"

namespace ui {

void AvisaDanio(const ErrorBD& e, const QString& consecuencia)
{
    const QString dicho = consecuencia.isEmpty() ? QStringLiteral("No se muestra el resultado: estaría incompleto.")
                                                 : consecuencia;
    MsgBox(e.descripcion + QLatin1Char('\r') + dicho, vbExclamation);
}

}   // namespace ui
