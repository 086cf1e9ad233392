#pragma once
#include <QPointer>
#include <QStyledItemDelegate>

class QLineEdit;

// Editor of the list editor's grid cells: cells take no apostrophe or double quote, and the
// window (the watcher) sees the keys typed in them, for its Delete key.
class DelegadoCeldas : public QStyledItemDelegate {
public:
    DelegadoCeldas(QObject* vigilante, QObject* parent) : QStyledItemDelegate(parent), vigilante_(vigilante) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& i) const override;

    // Writes the cell being typed in, as leaving it does.
    void Confirma();
    // Drops the cell being typed in.
    void Descarta();
    bool Editando() const { return !editor_.isNull(); }
    // Puts a text into the cell being typed in, as typed.
    void PonTexto(const QString& texto);

private:
    QObject* vigilante_;
    mutable QPointer<QLineEdit> editor_;
};
