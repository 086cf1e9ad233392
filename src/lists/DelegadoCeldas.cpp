/*
 * Creates the line edits used in grid cells and remembers the open one in editor_, so that a
 * window can commit, drop or refill it from outside. With no cell open, those calls do nothing.
 */
#include "lists/DelegadoCeldas.h"

#include <QLineEdit>

#include "core/ui/LimiteTecleo.h"

QWidget* DelegadoCeldas::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("celdaRejilla"));
    ui::FiltraEntrada(e, ui::SinComillas);   // a cell takes no quotes, typed or pasted
    e->installEventFilter(vigilante_);
    editor_ = e;
    return e;
}

void DelegadoCeldas::destroyEditor(QWidget* editor, const QModelIndex& i) const
{
    if (editor == editor_) editor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, i);
}

void DelegadoCeldas::Confirma()
{
    if (!editor_) return;
    QWidget* e = editor_;
    // Emptied before the signals go out, so a nested Confirma or Descarta finds no editor to close
    // twice.
    editor_ = nullptr;
    emit commitData(e);
    emit closeEditor(e, QAbstractItemDelegate::NoHint);
}

void DelegadoCeldas::Descarta()
{
    if (!editor_) return;
    QWidget* e = editor_;
    editor_ = nullptr;
    emit closeEditor(e, QAbstractItemDelegate::RevertModelCache);
}

void DelegadoCeldas::PonTexto(const QString& texto)
{
    if (!editor_) return;
    editor_->setText(texto);
    editor_->selectAll();
}
