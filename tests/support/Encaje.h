#pragma once
#include <QSize>
#include <QStringList>

class QWidget;

// The crops whose windows differ most in content, checked for layout: number and name.
struct CultivoEncaje {
    int num;
    const char* nombre;
};
inline constexpr CultivoEncaje kCultivosEncaje[] = {
    {10, "Horticolas"}, {2, "Olivo"}, {5, "Patata"}, {0, "Algodon"}, {9, "FlorCortada"}};

// The screen a window must fit: 1366×768 less a title bar and a task bar.
inline constexpr QSize kPantallaPequena{1366, 768 - 60};

// Named controls under 'ventana' that show on it but reach out of their parent, or cover a
// sibling that shows too, each as "name out of parent (x,y w×h in w×h)" or "name1 / name2".
// The insides of Qt's compound controls (combo, spin and scroll boxes) and the contents of a
// scroll area (which may be larger than what it shows) are not checked.
QStringList ControlesMalColocados(const QWidget* ventana);

// Every fault of layout and reading of a window: misplaced controls, cut or overlapping
// captions and options, cut button and combo texts, and a window larger than 'pantalla'.
QStringList FallosDeEncaje(const QWidget* ventana, QSize pantalla = kPantallaPequena);

// Shows a window as it opens on that screen (a maximised one filling it) and returns its
// faults, leaving out those that name one of 'exentos' (controls that cover others on purpose;
// a name stands also for its control array, "lblDElab" for "lblDElab_3").
// With ULVERA_CAPTURAS set to a folder, a picture of the window is saved there.
QStringList FallosAlAbrir(QWidget& ventana, const QStringList& exentos = {}, QSize pantalla = kPantallaPequena);
