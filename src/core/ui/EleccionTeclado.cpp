/*
 * Turns key presses on a tree widget into calls to a callback. The filter belongs to the list it
 * watches. It delivers a movement key to the list itself, then compares the current row before and
 * after; Enter and Space pass the current row on without reaching the list.
 */
#include "core/ui/EleccionTeclado.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTreeWidget>

namespace ui {
namespace {

bool TeclaDeMovimiento(int tecla)
{
    switch (tecla) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

bool TeclaDeEleccion(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space; }

// Lets the list take the key first, then chooses what the key made current.
class FiltroEleccion : public QObject {
public:
    FiltroEleccion(QTreeWidget* lista, std::function<void(QTreeWidgetItem*, bool)> elige)
        : QObject(lista), lista_(lista), elige_(std::move(elige))
    {
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (enCurso_ || o != lista_ || e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool mueve = TeclaDeMovimiento(k->key()) && k->modifiers() == Qt::NoModifier;
        // The keypad's Enter carries KeypadModifier, so that flag is ignored here.
        const bool eleccion = TeclaDeEleccion(k->key()) && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (!mueve && !eleccion) return false;
        QTreeWidgetItem* antes = lista_->currentItem();
        if (mueve) {
            // The resent event meets this filter again; the flag lets it through to the list
            // instead of recursing.
            enCurso_ = true;
            QCoreApplication::sendEvent(lista_, e);
            enCurso_ = false;
        }
        // The callback may destroy the list, and this filter with it: afterwards only this local
        // guarded pointer is consulted.
        QPointer<QTreeWidget> lista = lista_;
        QTreeWidgetItem* ahora = lista_->currentItem();
        // Down on the last row changes nothing, so nothing is chosen.
        if (ahora && (eleccion || ahora != antes)) {
            elige_(ahora, eleccion);
            if (lista && lista->isVisible()) lista->setFocus();
        }
        return true;
    }

private:
    QTreeWidget* lista_;
    std::function<void(QTreeWidgetItem*, bool)> elige_;
    bool enCurso_ = false;
};

}  // namespace

void EligeConTeclado(QTreeWidget* lista, std::function<void(QTreeWidgetItem*, bool conEnter)> elige)
{
    if (!lista) return;
    lista->installEventFilter(new FiltroEleccion(lista, std::move(elige)));
}

}  // namespace ui
