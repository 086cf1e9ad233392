#pragma once
// What a test script does with the prompts and windows it has no step for, when a test walks
// through a window's entries without knowing what each one asks.
//
// A script's window handler registered for the class "*" (GuionUI::Ventana("*", ...)) runs
// every window that has no handler of its own in any active script.
namespace ui {

// The active script (the newest GuionUI) answers every MsgBox it has no step for with its
// refusal instead of failing: "No" for a yes/no question, "Cancelar" where there is one,
// "Anular" for abort/retry/ignore, and the only "Aceptar" of a notice, so that nothing a
// question guards is done.
void RechazaMensajes();

}  // namespace ui
