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
// engine finds the file damaged while it reads, the user is told so (with 'consecuencia', when
// given, as what is left undone) and false is returned, for the caller to show nothing of it. Any
// other engine error goes on to the caller, as before.
template <class F> bool LeeEntero(F&& lectura, const QString& consecuencia = QString())
{
    const std::optional<ErrorBD> danio = DanioDe(lectura);
    if (danio) AvisaDanio(*danio, consecuencia);
    return !danio;
}

// Whether a window's reading lets an engine error other than a damage go on to its caller
// (Siguen, as most readings always did) or passes it over (SePasan, for a list that reads as
// empty when its statement cannot run).
enum class OtrosErrores { Siguen, SePasan };

// The readings of a window that the user repeats while it is open (its lists and counts, read
// again at each choice): each runs under a watch of damage, and the first damage met is told once
// while the window is open, however often its readings meet it.
class AvisoDanioVentana {
public:
    // The damage 'lectura' met (told to the user unless told before, with 'consecuencia' as what
    // is left undone when given); none when it read whole.
    template <class F>
    std::optional<ErrorBD> Lee(F&& lectura, OtrosErrores otros = OtrosErrores::Siguen,
                               const QString& consecuencia = QString())
    {
        std::optional<ErrorBD> danio;
        auto lee = [&] {
            danio = DanioDe(lectura);
            if (danio) Avisa(*danio, consecuencia);
        };
        if (otros == OtrosErrores::SePasan) SinErrorBD(lee);
        else lee();
        return danio;
    }
    // Tells the user of 'e', the first time only; met again, it counts as told for the user's
    // actions under way, which do not tell it either.
    void Avisa(const ErrorBD& e, const QString& consecuencia = QString());

private:
    bool avisado_ = false;
};

// One action of the user (a window run, a click, a key): every reading done in it is watched
// without the reader asking, and when it ends, a damage of the file that a reading met and that
// nobody told the user (a reader that took it for "no value" or "no rows") is told once, with
// the warning that what was shown may lack data. A damage told in it (AvisaDanio, or a message
// that quotes the engine's words for it) is not told again. Actions nest: an inner one that
// tells it makes the outer ones know it was told.
class AccionUsuario {
public:
    AccionUsuario();
    ~AccionUsuario();
    AccionUsuario(const AccionUsuario&) = delete;
    AccionUsuario& operator=(const AccionUsuario&) = delete;

    // A message shown to the user while actions are open: a damage it quotes counts as told.
    static void TextoMostrado(const QString& texto);
    // The damage met so far in the actions open has been told to the user in the caller's own
    // words (a message that names another file, or what was done about it).
    static void DanioDicho();

private:
    bd::VigiaDanio vigia_;
    bool avisado_ = false;
    int excepciones_;
    AccionUsuario* anterior_;
    friend void AvisaDanio(const ErrorBD&, const QString&);
};

}   // namespace ui
