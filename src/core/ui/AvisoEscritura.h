#pragma once
#include <QString>

#include "core/ErrorBD.h"

namespace ui {

// Shows why a write failed: `aviso` (what was not saved) and the engine's message, which names
// the file and the cause. When another user or program held the file, the user may try again:
// true when they choose to.
bool AvisaFalloEscritura(const QString& aviso, const ErrorBD& e);

// Runs a write until it is done, the user giving up after a failure, or a failure that no
// retry mends. True when it was written. `escritura` undoes its own half-made edit before
// letting the error go.
template <class F> bool EscribeConAviso(const QString& aviso, F&& escritura)
{
    for (;;) {
        try {
            escritura();
            return true;
        } catch (const ErrorBD& e) {
            if (!AvisaFalloEscritura(aviso, e)) return false;
        }
    }
}

}   // namespace ui
