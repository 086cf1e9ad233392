#pragma once
#include <QString>
#include <optional>

#include "core/SinError.h"
#include "core/bd/ErroresArchivo.h"

namespace ui {

// Tells the user that the database failed under a reading (the engine's message names the file
// and the cause), and what is left undone for it: by default, that nothing of it is shown,
// since it would lack data.
void AvisaDanio(const ErrorBD& e, const QString& consecuencia = QString());

// Runs a reading under a watch of damage: the damage of the file the engine met while it read
// (even where the reading passed the error over as "no value"), none when it read whole. Any
// other engine error goes on to the caller, as before.
template <class F> std::optional<ErrorBD> DanioDe(F&& lectura)
{
    bd::VigiaDanio vigia;
    try {
        lectura();
    } catch (const ErrorBD& e) {
        if (!EsDanioArchivo(e)) throw;
        return vigia.Danio() ? *vigia.Danio() : e;
    }
    return vigia.Danio();
}

// Runs a reading whose result is shown whole or not at all (a report, a printed list): when the
// engine finds the file damaged while it reads, the user is told so and false is returned, for
// the caller to show nothing of it. Any other engine error goes on to the caller, as before.
template <class F> bool LeeEntero(F&& lectura)
{
    const std::optional<ErrorBD> danio = DanioDe(lectura);
    if (danio) AvisaDanio(*danio);
    return !danio;
}

// The readings of a window that the user repeats while it is open (its lists and counts, read
// again at each choice): each runs under a watch of damage, and the first damage met is told once
// while the window is open, however often its readings meet it.
class AvisoDanioVentana {
public:
    // The damage 'lectura' met (told to the user unless told before); none when it read whole.
    template <class F> std::optional<ErrorBD> Lee(F&& lectura)
    {
        std::optional<ErrorBD> danio = DanioDe(lectura);
        if (danio) Avisa(*danio);
        return danio;
    }
    // The same for a window that passes any other engine error over, as it always did.
    template <class F> std::optional<ErrorBD> LeeSinOtrosErrores(F&& lectura)
    {
        std::optional<ErrorBD> danio;
        SinErrorBD([&] { danio = Lee(lectura); });
        return danio;
    }
    // Tells the user of 'e', the first time only.
    void Avisa(const ErrorBD& e);

private:
    bool avisado_ = false;
};

}   // namespace ui
