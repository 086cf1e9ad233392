/*
 * The window owns the action, so the caller connects it without deleting it.
 */
#include "core/ui/EntradaAyuda.h"

#include <QAction>
#include <QWidget>

QAction* ui::EntradaAyuda(QWidget* ventana)
{
    auto* ayuda = new QAction(ventana);
    ayuda->setObjectName(QStringLiteral("mnuAyuda"));
    ventana->addAction(ayuda);
    return ayuda;
}
