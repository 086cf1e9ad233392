#pragma once
#include <QMargins>
#include <QSize>
#include <QStringList>

class QWidget;

// The screen a window has to fit: the smallest the program supports, one screen of 1366×768.
inline constexpr QSize kPantallaMinima{1366, 768};
// What a window manager puts around a window on it: a title bar and thin borders.
inline constexpr QMargins kMarcoVentana{2, 30, 2, 2};

// Crops whose windows differ most (lists, cycles, data of their own), where layouts are checked.
inline constexpr const char* kCultivosRevisados[] = {"Horticolas", "Olivo", "Patata", "Algodon", "FlorCortada"};

// Empty when the window with the window manager's frame fits the screen, else
// "W×H with its frame larger than the screen W×H". A maximised window takes the screen it opens
// on: what has to fit is the least it needs. A window that places itself (moved, not maximised)
// must also lie whole on the screen at that place, else "W×H with its frame at X,Y reaches out of
// the screen W×H".
QString NoCabeEnPantalla(const QWidget* ventana);

// Faults of the controls of a window at its present size, each "kind: fault":
// - cut: a control that reaches out of its parent (what a scroll area holds scrolls);
// - overlap: sibling controls that cover each other;
// - text: a caption, option, push button, group title, combo value or the window's title that does
//   not show whole;
// - value: a read-only box narrower than its value that does not show it whole in its tooltip;
// - heading: a list's column narrower than its heading;
// - hidden: tabs behind scroll arrows, a panel that scrolls sideways, tool bar entries behind "››";
// - contrast: a text with less than 3:1 contrast with what it is drawn on, the mark of a chosen
//   option or check box with less than 3:1 contrast with its box not chosen, or a locked value,
//   a list's chosen line or a locked list's heading under 4.5:1 as drawn (BloqueadasIlegibles).
QStringList FallosDeControles(QWidget* ventana);

// Panels that scroll up and down in a window at its present size while the screen has room
// for the window to grow, each as "name scrolls N px up and down while the window has N px more
// room on the screen". With 'soloSiCaben', only those the room would show whole (a window that
// opens at its least size on purpose); else every one (a window that takes what it needs).
QStringList PanelesQueCaben(const QWidget* ventana, bool soloSiCaben = true);

// Every layout fault of a window as it shows now (the screen, then its controls), leaving out
// those that name one of 'exentos' (controls placed on others on purpose; a name stands also
// for its control array, "lblDElab" for "lblDElab_3").
QStringList FallosDisposicion(QWidget* ventana, const QStringList& exentos = {});

// Shows a window not yet shown as it opens on that screen (its layout settles and it takes its
// size hint unless it was given one; a maximised one fills the screen inside the frame) and
// returns its layout faults. With ULVERA_CAPTURAS set to a folder, a picture of the window is
// saved there.
QStringList AbreYRevisa(QWidget* ventana, const QStringList& exentos = {});
