#pragma once
// Rules every dialog and question of the program keeps on screen, applied where they are run.
class QWidget;

namespace ui {

// Width a window needs for its title to read whole in the window manager's title bar: the title
// in bold at the size title bars use, in the program's face or the desktop's face for titles,
// whichever is wider, with the room their icon and buttons take.
int AnchoTitulo(const QWidget* ventana);

// Keeps a dialog at least as wide as its title, whatever its layout or its own code asks, as it
// shows, changes its title or is laid out again.
void AnchoDelTitulo(QWidget& ventana);

// A window the program waits on stays in view: the window manager offers no minimise button on
// it, and one minimised all the same (with its parent, or by a key) comes back at once.
void SiempreALaVista(QWidget& ventana);

}  // namespace ui
