#include "core/ui/TeclasVentana.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace ui {
namespace {

// Sees the keys that reach the window itself, once the control with the focus has let them go.
class FiltroTeclas : public QObject {
public:
    explicit FiltroTeclas(QDialog* ventana) : QObject(ventana) { setObjectName(QStringLiteral("FiltroTeclas")); }

    QPointer<QPushButton> defecto, cancelar;
    struct Panel {
        QPointer<QWidget> panel;
        QPointer<QPushButton> defecto, cancelar;
    };
    QList<Panel> paneles;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != parent() || e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::NoModifier) return false;
        const bool intro = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (!intro && k->key() != Qt::Key_Escape) return false;
        // the buttons of the panel that shows, else the window's
        QPushButton* boton = intro ? defecto : cancelar;
        for (const Panel& p : paneles)
            if (p.panel && p.panel->isVisibleTo(static_cast<QWidget*>(parent()))) {
                boton = intro ? p.defecto : p.cancelar;
                break;
            }
        if (boton && boton->isVisible() && boton->isEnabled()) boton->click();
        return true;
    }
};

}  // namespace

namespace {
FiltroTeclas* Filtro(QDialog* ventana)
{
    auto* filtro = ventana->findChild<FiltroTeclas*>(QStringLiteral("FiltroTeclas"), Qt::FindDirectChildrenOnly);
    if (!filtro) {
        filtro = new FiltroTeclas(ventana);
        ventana->installEventFilter(filtro);
    }
    return filtro;
}
}  // namespace

void TeclasDeVentana(QDialog* ventana, QPushButton* defecto, QPushButton* cancelar)
{
    FiltroTeclas* filtro = Filtro(ventana);
    filtro->defecto = defecto;
    filtro->cancelar = cancelar;
    // the default button is drawn as such; no other one is. A focus holder (a button with no
    // caption) that has the focus lets Enter go to the window.
    for (QPushButton* b : ventana->findChildren<QPushButton*>()) {
        if (b != defecto && b->isDefault()) b->setDefault(false);
        if (b->text().isEmpty() && b->icon().isNull()) b->setAutoDefault(false);
    }
    // The window must know its default button, or it marks the first button of its focus chain
    // as the default when it shows (drawn so, though Enter does not press it). A button marked
    // before it belonged to the window is marked again, now for the window; a window with none
    // is given a button that is never shown nor enabled (so that the window, which gives the focus
    // to its default button when the first of its focus chain is another button, leaves the focus
    // where it would have been).
    QPushButton* marcado = defecto;
    if (!marcado) {
        marcado = ventana->findChild<QPushButton*>(QStringLiteral("sinBotonPorDefecto"), Qt::FindDirectChildrenOnly);
        if (!marcado) {
            marcado = new QPushButton(ventana);
            marcado->setObjectName(QStringLiteral("sinBotonPorDefecto"));
            marcado->setFocusPolicy(Qt::NoFocus);
            marcado->setEnabled(false);
            marcado->hide();
        }
    }
    marcado->setDefault(false);
    marcado->setDefault(true);
}

void TeclasDePanel(QDialog* ventana, QWidget* panel, QPushButton* defecto, QPushButton* cancelar)
{
    Filtro(ventana)->paneles.append({panel, defecto, cancelar});
}

}  // namespace ui
