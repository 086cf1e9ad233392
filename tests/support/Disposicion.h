#pragma once
#include <QSize>
#include <QStringList>

class QWidget;

// The screen a window has to fit: the smallest the program supports.
inline constexpr QSize kPantallaMinima{1366, 768};

// Crops whose windows differ most (lists, cycles, data of their own), where layouts are checked.
inline constexpr const char* kCultivosRevisados[] = {"Horticolas", "Olivo", "Patata", "Algodon", "FlorCortada"};

// Layout faults of a window at its present size, as texts naming the controls:
// - the window larger than 'pantalla';
// - a visible control that reaches out of its parent, or covers a visible sibling
//   (the inner parts of composite controls such as lists, combo boxes and tool bars are theirs);
// - a caption, option or combo box whose text does not show whole (Legibilidad);
// - a caption whose text colour has less than 3:1 contrast with its background.
// Controls named in 'exentos' are not checked (a control placed on another on purpose).
QStringList FallosDisposicion(const QWidget* ventana, const QStringList& exentos = {},
                              QSize pantalla = kPantallaMinima);

// Shows a window not yet shown at its opening size (as a dialog opens: its layout settles and
// it takes its size hint unless it was given one) and returns its layout faults.
QStringList AbreYRevisa(QWidget* ventana, const QStringList& exentos = {});
