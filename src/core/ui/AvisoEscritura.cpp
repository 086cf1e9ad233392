/*
 * Tells the user of a failed write and decides whether EscribeConAviso runs it again.
 */
#include "core/bd/ErroresArchivo.h"
#include "core/ui/AvisoEscritura.h"

#include "core/ui/Prompts.h"

namespace ui {

bool AvisaFalloEscritura(const QString& aviso, const ErrorBD& e)
{
    const QString texto = aviso.isEmpty() ? e.descripcion : aviso + '\r' + e.descripcion;
    if (!EsReintentable(e)) {
        MsgBox(texto, vbExclamation);
        return false;
    }
    // Any answer other than vbRetry gives false, which ends EscribeConAviso's loop.
    return MsgBox(texto + QStringLiteral("\r¿Desea intentarlo de nuevo?"), vbRetryCancel | vbExclamation) == vbRetry;
}

}   // namespace ui
