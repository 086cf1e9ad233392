#pragma once
#include <functional>
// Placing controls from window measures given in twips, and creating a control already named and
// placed. Every window converts twips with these, so one rounding rule holds everywhere.
#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <utility>

class QLabel;
class QPushButton;

namespace ui {

constexpr int kTwipsPorPixel = 15;

// Pixels of a measure in twips (whole pixels, rounded toward zero).
constexpr int Px(int twips) { return twips / kTwipsPorPixel; }
// Twips of a measure in pixels.
constexpr int Tw(int pixeles) { return pixeles * kTwipsPorPixel; }

// Rectangle in pixels of a position and size in twips; sizes never negative.
QRect RectTwips(int izq, int arriba, int ancho, int alto);

// Places a control at a position and size in twips.
void PonGeometria(QWidget* w, int izq, int arriba, int ancho, int alto);

// A new control of type T, child of padre, with its object name and its place in twips: for a
// box laid on a drawn page at the place its text prints (a window's controls go on layouts).
template <class T, class... Args>
T* Crea(QWidget* padre, const QString& nombre, int izq, int arriba, int ancho, int alto, Args&&... args)
{
    auto* c = new T(std::forward<Args>(args)..., padre);
    c->setObjectName(nombre);
    PonGeometria(c, izq, arriba, ancho, alto);
    return c;
}

// Width in pixels a one-line caption needs to show its whole text at its font.
int AnchoTexto(const QLabel* e);
// Widens a caption to that width (never narrows it); one aligned right grows to its left and
// one centred to both sides, so that its text stays where it was aligned.
void AjustaAncho(QLabel* e);

// Runs the action on every left click of a widget that has no click of its own (a caption or a
// picture acting as a link); the click goes no further.
void AlClic(QWidget* w, std::function<void()> accion);

// Qt colour of one of the program's colour numbers (&HBBGGRR).
inline QColor ColorQt(long c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// Contrast ratio of two colours (1 to 21), by their relative luminance.
double Contraste(const QColor& a, const QColor& b);
// A text colour readable on 'fondo': the colour itself when it keeps a contrast of at least
// 'minimo' (and of 5.5:1 whatever is asked, so that its smoothed letters read at 4.5:1 as drawn),
// else the same hue darkened (or lightened on a dark background) until it does, so that a
// colour that means something (a sampling type, a warning) stays recognisable.
QColor ColorLegible(const QColor& color, const QColor& fondo, double minimo = 3.0);

// The control's whole ground painted in that colour, whichever palette role it paints its ground
// with (a check box or option paints it as a button does, not as a window); the window role holds
// the colour too, where the program reads it back.
void PonColorFondo(QWidget* w, const QColor& color);

// A main window or large sheet opens at the size and place it had when it was last closed
// (kept in the settings under its object name), never smaller than its layout needs and never
// beyond the screen it opens on; the size and place are saved again whenever it is closed.
// Call it once its layout is built.
void RecuerdaGeometria(QWidget* ventana);

// The frame a window manager puts round a window's inside, as far as it is known: before a
// window first shows the desktop has not said, and a title bar and thin borders are assumed
// (the place kept is that of the window's inside, and its title bar has to find room above it).
QMargins MarcoDeLaVentana(const QWidget* ventana);

// The frame the window manager will put round a window it has not framed yet: each side as wide as
// the widest of the program's shown windows (none without a window framed).
QMargins MarcoDeLasVentanas();

// A window that opens centred on the screen, every time it is shown: its frame (title bar
// included) centred on the free area of the screen it opens on and wholly on it, placed as it
// shows, before the window manager has it. Call it once, before the window is shown.
void AbreCentrada(QWidget* ventana);

// The place of a window's inside 'dentro' moved (and cut, where the screen is smaller) so that
// the window with its frame 'marco' (title bar above, borders round) lies on the screen area
// 'zona'; a place that already does is kept as it is.
QRect DentroDeLaPantalla(QRect dentro, const QMargins& marco, const QRect& zona);

// Places a window of its present size, before the window manager has it: its frame (as far as
// it is known) centred over the frame of the shown window 'sobre', or on the free area of the
// screen when there is none, and wholly on that screen.
void Centra(QWidget* ventana, const QWidget* sobre = nullptr);

// A window that opens maximised. The window manager is asked to maximise it, and the window also
// asks for the whole free area of its screen less its frame, so that it fills the screen also
// under a window manager that does not take the request and shows it at the size it asks for.
// openbox maximises every window so asked, whatever title-bar buttons it has: a window that
// chooses its buttons (Qt::CustomizeWindowHint, as the agenda's) and leaves the maximise button
// out, or a dialog that has none, is maximised all the same. Once shown, with its real frame known, a window the window manager did not
// maximise is fitted to that area with it, once; what the user does with it afterwards stays.
// Call it before the window is shown.
void AbreMaximizada(QWidget* ventana);

// A shown window whose content asked for more room grows to the size its layout asks for, as far
// as the screen it is on has room for it with its frame; it never shrinks.
void CreceASuMedida(QWidget* ventana);

}  // namespace ui
