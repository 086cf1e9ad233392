#pragma once
#include <QStringList>

class QWidget;

// Controls of a window that a user can reach and that do nothing: enabled, visible in the
// window as it stands (call it once per tab or page shown), and with no handler of their own
// connected to the signal that carries their use (menu and toolbar actions: triggered or
// toggled, beyond what the menus and toolbars connect themselves; buttons: clicked, toggled,
// pressed or released; check boxes also stateChanged; combos: index or text changes and
// activation). Each entry names the control (object name, else its text) and its kind, so
// that a failing check says which control to wire or disable. Internal parts of Qt's own
// widgets (scroll arrows, calendar buttons) and a window's focus holder (a captionless
// button of a pixel) are skipped. Actions are checked whether or not their menu is open.
QStringList ControlesMuertos(QWidget* ventana);
