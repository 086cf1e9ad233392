#pragma once
#include <QString>

#include "core/bd/ErroresArchivo.h"

namespace ui {

// Tells the user that the database failed under a reading (the engine's message names the file
// and the cause), and that nothing of it is shown, since it would lack data.
void AvisaDanio(const ErrorBD& e);

// Runs a reading whose result is shown whole or not at all (a report, a printed list): when the
// engine finds the file damaged while it reads, even where the reading passes the error over as
// "no value", the user is told so and false is returned, for the caller to show nothing of it.
// Any other engine error goes on to the caller, as before.
template <class F> bool LeeEntero(F&& lectura)
{
    bd::VigiaDanio vigia;
    try {
        lectura();
    } catch (const ErrorBD& e) {
        if (!EsDanioArchivo(e)) throw;
        AvisaDanio(vigia.Danio() ? *vigia.Danio() : e);
        return false;
    }
    if (!vigia.Danio()) return true;
    AvisaDanio(*vigia.Danio());
    return false;
}

}   // namespace ui
