#pragma once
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
// read-only, damaged or replaced, disk error, a transaction the engine undid): whatever is being
// written cannot go on, and a row refused for this reason is not a bad row to pass over.
inline bool EsErrorDeArchivo(const ErrorBD& e)
{
    switch (e.numero) {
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

// True when trying the same write again may work (another user or program held the file).
inline bool EsReintentable(const ErrorBD& e)
{
    return e.numero == NumErrorBD::Bloqueo || e.numero == NumErrorBD::TablaBloqueada;
}

namespace bd {
// Why the last Abrir / AbrirGrupo of any BDatos failed (the engine's message, naming the file);
// empty after one that opened.
const QString& CausaApertura();
}
