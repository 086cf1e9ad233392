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

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != parent() || e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::NoModifier) return false;
        QPushButton* boton = nullptr;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) boton = defecto;
        else if (k->key() == Qt::Key_Escape) boton = cancelar;
        else return false;
        if (boton && boton->isVisible() && boton->isEnabled()) boton->click();
        return true;
    }
};

}  // namespace

void TeclasDeVentana(QDialog* ventana, QPushButton* defecto, QPushButton* cancelar)
{
    auto* filtro = ventana->findChild<FiltroTeclas*>(QStringLiteral("FiltroTeclas"), Qt::FindDirectChildrenOnly);
    if (!filtro) {
        filtro = new FiltroTeclas(ventana);
        ventana->installEventFilter(filtro);
    }
    filtro->defecto = defecto;
    filtro->cancelar = cancelar;
    // the default button is drawn as such; no other one is
    for (QPushButton* b : ventana->findChildren<QPushButton*>())
        if (b != defecto && b->isDefault()) b->setDefault(false);
    if (defecto) defecto->setDefault(true);
}

}  // namespace ui
