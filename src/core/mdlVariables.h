#pragma once
#include <QString>

class BDatos;

// Shared working state of the program. Every window and module reads these.
namespace mdlVariables {
// The locale's decimal separator ("," in Spanish), found at each main-window load.
inline QString gSepDecimal = QStringLiteral(",");
// Application title shown on message boxes; set by the crop choice.
inline QString gTituloApp = QStringLiteral("Ulvera Revudeza");
}
