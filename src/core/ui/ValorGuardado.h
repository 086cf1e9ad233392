#pragma once
// A record's stored values put into the boxes that show them.
#include <QString>

class QLineEdit;

namespace ui {

// Shows a stored value in its box (an empty text for a datum without value). Whatever the box
// held before (of the record or parcel shown until now, or typed there) leaves its edit history
// with it: Ctrl+Z and the box's own "Deshacer" undo only what the user types into the record now
// shown, never bringing another record's text back. Every loader of a record puts its values
// into its boxes through this.
void MuestraGuardado(QLineEdit* caja, const QString& valor = QString());

}  // namespace ui
