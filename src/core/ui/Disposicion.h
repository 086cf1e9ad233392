#pragma once
class QWidget;

namespace ui {
// Lays out a window not yet shown, outer layouts first, so that its controls already have the
// places and sizes they will show at (a window driven before it shows reads true geometry).
void AplicaDisposicion(QWidget* ventana);
}  // namespace ui
