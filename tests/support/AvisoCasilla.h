#pragma once
// The warnings a table of cases awaits, each where the program tells it: what a box refused of
// what was typed or pasted into it (a key, a paste that does not fit, a value beyond the datum's
// limits, a box that takes nothing yet) in the note beside the box, which asks nothing and takes
// no key; anything else (a value that cannot be stored, a question) in a message box answered
// with 'respuesta'.
#include <QString>

#include "core/ui/Prompts.h"

bool EsNotaDeCasilla(const QString& texto);
void EsperaAviso(ui::GuionUI& guion, const QString& texto, int respuesta = ui::vbOK);
