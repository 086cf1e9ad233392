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

// Rectangle in pixels of a position and size in twips; sizes never negative.
QRect RectTwips(int izq, int arriba, int ancho, int alto);

// Places a control at a position and size in twips.
void PonGeometria(QWidget* w, int izq, int arriba, int ancho, int alto);

// A new control of type T, child of padre, with its object name and its place in twips.
template <class T, class... Args>
T* Crea(QWidget* padre, const QString& nombre, int izq, int arriba, int ancho, int alto, Args&&... args)
{
    auto* c = new T(std::forward<Args>(args)..., padre);
    c->setObjectName(nombre);
    PonGeometria(c, izq, arriba, ancho, alto);
    return c;
}

// The same with its place already in pixels.
template <class T, class... Args>
T* Crea(QWidget* padre, const QString& nombre, const QRect& pixeles, Args&&... args)
{
    auto* c = new T(std::forward<Args>(args)..., padre);
    c->setObjectName(nombre);
    c->setGeometry(pixeles);
    return c;
}

// A caption and a push button, named and placed in twips.
QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int izq, int arriba, int ancho, int alto);
QPushButton* Boton(QWidget* padre, const QString& nombre, const QString& texto, int izq, int arriba, int ancho,
                   int alto);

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

}  // namespace ui
