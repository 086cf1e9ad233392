#include "core/ui/ValorGuardado.h"

#include <QLineEdit>

void ui::MuestraGuardado(QLineEdit* caja, const QString& valor)
{
    if (!caja) return;
    // setText starts the box's edit history afresh (clear() would be an edit of its own, which
    // Ctrl+Z takes back to the former text)
    caja->setText(valor);
}
