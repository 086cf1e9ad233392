#include "core/ui/LecturaEntera.h"

#include "core/ui/Prompts.h"

namespace ui {

void AvisaDanio(const ErrorBD& e, const QString& consecuencia)
{
    MsgBox(e.descripcion + QLatin1Char('\r') +
               (consecuencia.isEmpty() ? QStringLiteral("No se muestra el resultado: estaría incompleto.") : consecuencia),
           vbExclamation);
}

}   // namespace ui
