#pragma once
#include <optional>

#include "core/ErrorBD.h"

// Engine errors of the file rather than of the values written.
namespace NumErrorBD {
inline constexpr int DiscoLleno = 3026;
inline constexpr int TransaccionDeshecha = 3034;
inline constexpr int ErrorDisco = 3043;
inline constexpr int ArchivoSustituido = 3044;   // the open file is no longer the one at its path
inline constexpr int BaseDaniada = 3049;
inline constexpr int TablaBloqueada = 3211;
}

// True for a failure of the file rather than of the values written (disk full, file in use,
// read-only, damaged or replaced, disk error, a transaction the engine undid, a row that another
// user deleted or changed since it was read): whatever is being written cannot go on, and a row
// refused for this reason is not a bad row to pass over.
inline bool EsErrorDeArchivo(const ErrorBD& e)
{
    switch (e.numero) {
    case NumErrorBD::RegistroEliminado:
    case NumErrorBD::DatosCambiados:
    case NumErrorBD::DiscoLleno:
    case NumErrorBD::TransaccionDeshecha:
    case NumErrorBD::ErrorDisco:
    case NumErrorBD::ArchivoSustituido:
    case NumErrorBD::BaseDaniada:
    case NumErrorBD::FormatoNoReconocido:
    case NumErrorBD::SoloLectura:
    case NumErrorBD::Bloqueo:
    case NumErrorBD::TablaBloqueada:
    case NumErrorBD::SinBaseAbierta: return true;
    default: return false;
    }
}

// True for a failure that says the file cannot be read whole: pages damaged, a content that is no
// database, a disk that fails to read it. Whatever was being read is incomplete.
inline bool EsDanioArchivo(const ErrorBD& e)
{
    return e.numero == NumErrorBD::BaseDaniada || e.numero == NumErrorBD::FormatoNoReconocido
           || e.numero == NumErrorBD::ErrorDisco;
}

// True when trying the same write again may work (another user or program held the file).
inline bool EsReintentable(const ErrorBD& e)
{
    return e.numero == NumErrorBD::Bloqueo || e.numero == NumErrorBD::TablaBloqueada;
}

namespace bd {
// While it lives, keeps the first damage of a file (EsDanioArchivo) that the engine reports on
// this thread, even where the caller passes the error over as "no value" or "no rows": a reading
// that must be whole (a report, a printed list, the notebook) asks it when done, and does not
// show what it read when the file failed under it. Watches may nest; each sees what was reported
// in its own life.
class VigiaDanio {
public:
    VigiaDanio();
    ~VigiaDanio();
    VigiaDanio(const VigiaDanio&) = delete;
    VigiaDanio& operator=(const VigiaDanio&) = delete;
    // The first damage reported since it began; none when the reading went whole.
    const std::optional<ErrorBD>& Danio() const { return danio_; }
    // Raises that error, when there is one.
    void Comprueba() const;
    // Keeps an error the engine reports, when it is a damage (called where the engine's errors
    // are made).
    static void Nota(const ErrorBD& e);

private:
    std::optional<ErrorBD> danio_;
    VigiaDanio* anterior_;
};

// Why the last Abrir / AbrirGrupo of any BDatos failed (the engine's message, naming the file);
// empty after one that opened.
const QString& CausaApertura();
}
