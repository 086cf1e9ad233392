/*
 * Sets the application's default font, which widgets without their own inherit.
 */
#include "core/ui/LetraPrograma.h"

#include <QApplication>
#include <QFont>

void ui::LetraDelPrograma()
{
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
}
