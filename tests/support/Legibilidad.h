#pragma once
#include <QList>
#include <QRect>
#include <QStringList>

class QAbstractButton;
class QComboBox;
class QWidget;

// Captions under 'raiz' that show on it (visible to it, with a one-line text) but are narrower
// than their text at their own font or reach out of their parent, each as
// "name 'text' width < needed"; empty when every caption reads whole.
QStringList EtiquetasCortadas(const QWidget* raiz);

// Pairs of captions under 'raiz' that show on it and cover each other, each as "name1 / name2".
QStringList EtiquetasSolapadas(const QWidget* raiz);

// Option buttons (radio and check boxes) under 'raiz' that show on it but are narrower than
// their text needs, each as "name 'text' width < needed".
QStringList OpcionesCortadas(const QWidget* raiz);

// Option buttons under 'raiz' that show on it and cover another option or a caption, each as
// "name1 / name2".
QStringList OpcionesSolapadas(const QWidget* raiz);

// Empty when the combo box shows its current text whole with its arrow, else
// "name 'text' width < needed".
QString ComboCortado(const QComboBox* c);

// ---- A window's layout as a user sees it ----
// The controls of a window a layout check looks at: shown in it (visible to it, larger than a
// focus holder of 2×2 px), placed by the program itself, not parts Qt builds inside its own
// widgets (a combo's list, a spin box's editor, a list's scroll bars, a toolbar's buttons).
QList<QWidget*> ControlesPropios(QWidget* ventana);

// Controls that reach out of their parent (the window, a frame, a group box), each as
// "name x,y W×H beyond the right/bottom edge of parent W×H by N px"; what a scroll area holds
// scrolls and is left out.
QStringList ControlesFuera(QWidget* ventana);

// Pairs of sibling controls that cover each other, each as "name1 / name2 overlap W×H".
QStringList ControlesSolapados(QWidget* ventana);

// Push buttons whose caption is wider or taller than the room their frame leaves, each as
// "name 'text' width < needed".
QStringList BotonesCortados(const QWidget* raiz);

// Group boxes whose title does not fit their width, each as "name 'title' width < needed".
QStringList TitulosCortados(const QWidget* raiz);

// Column headings of the lists under 'raiz' whose text does not fit the room the section leaves
// it (its width less the margins and, on the column the list is sorted by, the arrow), each as
// "list heading 'text' W < needed" (a column given no width is hidden on purpose).
QStringList CabecerasCortadas(const QWidget* raiz);

// Values of the lists under 'raiz' that their column cuts (narrower than the value with its
// picture and margins, as the list's own delegate sizes it), each as "list column 'heading'
// W < needed: value" (a column given no width is hidden on purpose).
QStringList ValoresDeListaCortados(const QWidget* raiz);

// Text boxes under 'raiz' that show on it narrower than the value they hold, each as
// "name 'value' W < needed" (a box shows a typical value of its datum whole).
QStringList CajasCortadas(const QWidget* raiz);

// ComboCortado of every combo box that shows on 'raiz'.
QStringList CombosCortados(const QWidget* raiz);

// Texts (captions, buttons, options, group titles, and lines of lists that carry a colour of
// their own) whose colour has a contrast under 'minimo' with the background they are drawn
// on, each as "name 'text' #rrggbb on #rrggbb contrast c". Disabled controls are greyed on
// purpose and left out.
QStringList TextosIlegibles(QWidget* ventana, double minimo = 3.0);

// Contrast of the mark an option or check box shows in its box when chosen: the largest contrast
// between a pixel of the box drawn chosen and the same pixel drawn not chosen (1 when the two look
// alike). The box is drawn apart, by the control's style with its colours; the control is left
// as it is.
double ContrasteMarca(QAbstractButton* b);

// Options and check boxes under the window whose chosen state does not show: the mark in their
// box has a contrast under 'minimo' (ContrasteMarca), each as "name 'text' mark contrast c".
// Disabled controls are greyed on purpose and left out.
QStringList MarcasIlegibles(QWidget* ventana, double minimo = 3.0);

// Empty when the window lies inside 'pantalla' with its frame, else "W×H at x,y beyond the
// screen W×H".
QString FueraDePantalla(const QWidget* ventana, const QRect& pantalla);

// Empty when a window is at least as wide as its title needs in the window manager's title bar
// (ui::AnchoTitulo), else "'title' W < needed".
QString TituloCortado(const QWidget* ventana);

// Tab bars under 'raiz' whose tabs do not all show whole (some behind its scroll arrows or
// with an elided caption), each as "name tabs W wide in W".
QStringList PestaniasOcultas(const QWidget* raiz);

// Panels under 'raiz' that scroll sideways (what they hold wider than what they show), each as
// "name holds W wide in W". Scrolling down is how a panel shows what a screen cannot.
QStringList PanelesAnchos(const QWidget* raiz);

// Tool bars under 'raiz' with entries hidden behind their "››" button, each as
// "name hides 'entry', ...".
QStringList BarrasDesbordadas(const QWidget* raiz);

// How a text reads as the screen shows it: the contrast between the ground of a zone of the
// widget as drawn (the colour most of the zone is painted in) and the point of the zone most
// unlike it, the ink of its text (1 when nothing is drawn on the ground). The zone is the whole
// widget unless given (in the widget's coordinates).
double ContrasteDelTexto(QWidget* w, const QRect& zona = QRect());

// The texts under 'ventana' that show on it locked or chosen and read under 'minimo' as drawn
// (ContrasteDelTexto): the value of each locked (disabled) text box, combo box or text area
// that holds one, inside its frame, the chosen line of each list that has one, in the state
// the window is in (the list having the focus or not, locked or not), the headings of each
// locked list and the captions of each locked tab strip or locked tab; each as
// "name 'text' contrast c".
QStringList BloqueadasIlegibles(QWidget* ventana, double minimo = 4.5);
