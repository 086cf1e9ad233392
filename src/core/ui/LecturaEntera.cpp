#include "core/ui/LecturaEntera.h"

#include "core/ui/Prompts.h"

namespace ui {

void AvisaDanio(const ErrorBD& e)
{
    MsgBox(e.descripcion + QStringLiteral("\rNo se muestra el resultado: estaría incompleto."), vbExclamation);
}

}   // namespace ui
