/*
 * Gives a combo box and a list box one set of operations, so that code filling a list need not
 * know which of the two it has. The methods look at combo_ first and at lista_ after it; with
 * neither set, adding returns -1 and counting returns 0. RellenoLista surrounds a fill: its
 * constructor holds the widget's signals back and its destructor settles the selection and order
 * before restoring them.
 */
#include "lists/ControlLista.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

#include "core/mdlFuncionesUtil.h"

QWidget* ControlLista::Widget() const
{
    if (combo_) return combo_;
    return lista_;
}

void ControlLista::Limpia() const
{
    if (combo_) combo_->clear();
    else if (lista_) lista_->clear();
}

int ControlLista::Agrega(const QString& texto) const
{
    if (combo_) {
        combo_->addItem(texto);
        return combo_->count() - 1;
    }
    if (lista_) {
        lista_->addItem(texto);
        return lista_->count() - 1;
    }
    return -1;
}

int ControlLista::Agrega(const QString& texto, const QVariant& dato) const
{
    // With no control the index is -1, which PonDato ignores.
    const int i = Agrega(texto);
    PonDato(i, dato);
    return i;
}

void ControlLista::PonDato(int indice, const QVariant& dato) const
{
    if (indice < 0 || indice >= Cuenta()) return;
    if (combo_) combo_->setItemData(indice, dato, Qt::UserRole);
    else if (lista_) lista_->item(indice)->setData(Qt::UserRole, dato);
}

QVariant ControlLista::Dato(int indice) const
{
    // With no control Cuenta() is 0, so this test also keeps a null lista_ from being reached
    // below.
    if (indice < 0 || indice >= Cuenta()) return {};
    if (combo_) return combo_->itemData(indice, Qt::UserRole);
    return lista_->item(indice)->data(Qt::UserRole);
}

QString ControlLista::Texto(int indice) const
{
    if (indice < 0 || indice >= Cuenta()) return {};
    if (combo_) return combo_->itemText(indice);
    return lista_->item(indice)->text();
}

int ControlLista::Cuenta() const
{
    if (combo_) return combo_->count();
    if (lista_) return lista_->count();
    return 0;
}

void ControlLista::Selecciona(int indice) const
{
    if (combo_) combo_->setCurrentIndex(indice);
    else if (lista_) lista_->setCurrentRow(indice);
}

void ControlLista::Marca(int indice, bool seleccionado) const
{
    if (lista_ && indice >= 0 && indice < lista_->count()) lista_->item(indice)->setSelected(seleccionado);
}

bool ControlLista::Marcado(int indice) const
{
    if (lista_ && indice >= 0 && indice < lista_->count()) return lista_->item(indice)->isSelected();
    return false;
}

RellenoLista::RellenoLista(const ControlLista& control) : RellenoLista(control.Widget()) {}

RellenoLista::RellenoLista(QWidget* widget) : w_(widget), combo_(qobject_cast<QComboBox*>(widget))
{
    // blockSignals returns the earlier state; restoring that state, not false, lets one fill run
    // inside another without freeing the signals early.
    if (w_) antes_ = w_->blockSignals(true);
}

RellenoLista::~RellenoLista()
{
    if (!w_) return;
    if (combo_ && !conserva_) combo_->setCurrentIndex(-1);
    // a list the user sorted by a column takes its order again, however the fill ended
    if (auto* vista = qobject_cast<QTreeWidget*>(w_)) mdlFunciones::RestableceOrden(vista);
    w_->blockSignals(antes_);
}
