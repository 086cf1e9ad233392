#pragma once
// The ways a user puts a value into a text box, for the tests that check a box takes a value
// alike whichever way it comes: typed key by key, pasted with Ctrl+V, pasted from the box's own
// context menu ("Seleccionar todo", then "Pegar"), or cut out with Ctrl+X.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "core/ui/Prompts.h"

namespace menu_caja {

// Chooses the entry 'texto' ("Pegar", "Seleccionar todo", "Cortar") of the box's own context
// menu, opened as a right click opens it and answered with the keyboard as a user does; false
// when the menu did not open or has no such entry enabled.
inline bool Elige(QLineEdit* caja, const QString& texto)
{
    ui::DialogosEnEspanol();   // the toolkit's own texts in Spanish, as the program shows them
    const QPoint p = caja->rect().center();
    QContextMenuEvent evento(QContextMenuEvent::Mouse, p, caja->mapToGlobal(p));
    QApplication::sendEvent(caja, &evento);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return false;
    QAction* elegida = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().remove('&').section('\t', 0, 0) == texto) elegida = a;
    if (!elegida || !elegida->isEnabled()) {
        menu->close();
        return false;
    }
    menu->setActiveAction(elegida);
    QTest::keyClick(menu, Qt::Key_Return);
    QApplication::processEvents();
    return true;
}

enum class Via { Teclas, CtrlV, MenuPegar, CtrlX };

inline const char* Nombre(Via v)
{
    switch (v) {
    case Via::Teclas: return "tecleado";
    case Via::CtrlV: return "Ctrl+V";
    case Via::MenuPegar: return "menú Pegar";
    case Via::CtrlX: return "Ctrl+X";
    }
    return "";
}

// Replaces the whole text of the box by 'valor' the way 'via' says (Ctrl+X empties it: 'valor'
// is not used; typed, an empty value is the whole text selected and deleted). False when the
// box's menu did not offer what was asked.
inline bool Pon(QLineEdit* caja, Via via, const QString& valor)
{
    switch (via) {
    case Via::Teclas:
        QTest::keySequence(caja, QKeySequence::SelectAll);
        if (valor.isEmpty())
            QTest::keyClick(caja, Qt::Key_Delete);
        for (const QChar ch : valor) {
            if (ch.unicode() < 128) {
                QTest::keyClick(caja, char(ch.unicode()));
            } else {
                // a letter QTest has no key for ("ó") comes as the key event an input method gives
                QKeyEvent pulsa(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(caja, &pulsa);
            }
        }
        return true;
    case Via::CtrlV:
        QApplication::clipboard()->setText(valor);
        QTest::keySequence(caja, QKeySequence::SelectAll);
        QTest::keySequence(caja, QKeySequence::Paste);
        return true;
    case Via::MenuPegar:
        QApplication::clipboard()->setText(valor);
        // the menu offers "Seleccionar todo" only while there is text not yet selected
        if (!caja->text().isEmpty() && caja->selectedText() != caja->text() &&
            !Elige(caja, QStringLiteral("Seleccionar todo")))
            return false;
        return Elige(caja, QStringLiteral("Pegar"));
    case Via::CtrlX:
        QTest::keySequence(caja, QKeySequence::SelectAll);
        QTest::keySequence(caja, QKeySequence::Cut);
        return true;
    }
    return false;
}

}  // namespace menu_caja
