#pragma once
// Real clicks and keys of the X server, as a mouse and a keyboard give them, for the tests that run
// under a window manager (tests/gestor_ventanas/con_gestor.sh): xdotool sends them to the screen,
// and the program reads them from its connection as it reads a user's, in whatever order and
// timing the server hands them on. A press and its release sent back to back arrive together, as a
// tap or a quick click gives them. Each call waits for xdotool to end, then lets the program read
// what was sent (a few turns of the event loop); true when xdotool did it.
#include <QPoint>
#include <QString>

class QWidget;

// A click of the left button at 'punto' of the control (its middle when none is given): the pointer
// is moved there, then pressed and released at once.
bool ClicX(QWidget* control, QPoint punto = QPoint(-1, -1));
// The same press held 'ms' milliseconds before its release.
bool ClicLentoX(QWidget* control, int ms, QPoint punto = QPoint(-1, -1));
// Text typed key by key into the window that has the keyboard's focus.
bool TecleaX(const QString& texto);
// Keys by their X names, as xdotool writes them: "End", "Tab", "BackSpace", "ctrl+a".
bool TeclaX(const QString& teclas);
// Lets the program read for 'ms' milliseconds what the server has sent it.
void LeeEventosX(int ms = 150);
