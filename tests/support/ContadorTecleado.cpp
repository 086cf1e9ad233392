#include "ContadorTecleado.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include "core/ui/Prompts.h"

QString MensajeSoloEnteros(const QString& rotulo, const QString& que)
{
    return QStringLiteral("El dato «") + rotulo + QStringLiteral("» admite sólo números enteros: ") + que +
           QStringLiteral(" no se ha escrito.");
}

QString MensajeFueraDeLimites(const QString& rotulo, const QString& numero, int minimo, int maximo, int queda)
{
    return QStringLiteral("El dato «%1» admite un número entero de %2 a %3: el número %4 no se ha escrito; "
                          "se mantiene el valor %5.")
        .arg(rotulo)
        .arg(minimo)
        .arg(maximo)
        .arg(numero)
        .arg(queda);
}

void PruebaContador(QSpinBox* contador, int inicial, const CasoContador& caso)
{
    ASSERT_NE(contador, nullptr);
    SCOPED_TRACE((contador->objectName() + " + " + caso.teclas).toStdString());
    contador->setValue(inicial);
    ASSERT_EQ(contador->value(), inicial);
    QWidget* ventana = contador->window();
    if (!ventana->isVisible()) ventana->show();
    ventana->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(contador->isVisible());
    // the click lands on the box's text (the part of a spin box the user types into)
    auto* caja = contador->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(caja, nullptr);
    QTest::mouseClick(caja, Qt::LeftButton, {}, caja->rect().center());
    if (contador->focusPolicy() != Qt::NoFocus) {
        EXPECT_TRUE(contador->hasFocus());
    }
    ui::GuionUI guion;
    for (const QString& aviso : caso.avisos) guion.Nota(aviso);   // told beside the box
    QTest::keyClick(contador, Qt::Key_A, Qt::ControlModifier);
    if (caso.teclas.startsWith(QLatin1Char('^'))) {
        QApplication::clipboard()->setText(caso.teclas.mid(1));
        QTest::keyClick(contador, Qt::Key_V, Qt::ControlModifier);
    } else {
        for (const QChar c : caso.teclas) {
            if (c == QLatin1Char('\t')) QTest::keyClick(contador, Qt::Key_Tab);
            else QTest::keyClick(contador, c.toLatin1());
        }
        // Tab leaves the box, as in any other
        if (caso.teclas.endsWith(QLatin1Char('\t'))) {
            EXPECT_FALSE(contador->hasFocus());
        }
    }
    // a refused paste is told once the box has undone it, from the event loop: on a busy machine
    // one pass of the loop may come before the message's turn
    QApplication::processEvents();
    (void)QTest::qWaitFor([&] { return guion.PasosPendientes() == 0; }, 2000);   // the checks below say what is missing
    EXPECT_EQ(contador->value(), caso.valor);
    EXPECT_EQ(guion.Textos(), caso.avisos);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(guion.PasosPendientes(), 0);
}
