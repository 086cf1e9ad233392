/*
 * Puts text into a widget by the routes a user has: keys, clipboard shortcuts, the context menu or
 * a drop, sent as synthetic events to the live widget. Reemplaza swaps a line edit's whole
 * content: it selects or clears what is there, then hands over to PonTexto, which acts at the
 * cursor or selection. The menu route goes through AccionDelMenu and the drop through Suelta. The
 * pasting routes overwrite the application's clipboard and do not restore it.
 */
#include "PegadoUI.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include "core/ui/Prompts.h"

const char* NombreVia(Via via)
{
    switch (via) {
    case Via::Tecleado: return "tecleado";
    case Via::CtrlV: return "Ctrl+V";
    case Via::MenuPegar: return "menú Pegar";
    case Via::CtrlX: return "Ctrl+X";
    case Via::ShiftInsert: return "Mayús+Insert";
    case Via::Soltar: return "arrastrado";
    }
    return "";
}

// True means an enabled entry with exactly this caption was found and Return was sent to it, not
// that the text changed.
bool AccionDelMenu(QWidget* caja, const QString& accion)
{
    if (!caja) return false;
    // the box's menu reads as the program shows it, in Spanish
    ui::DialogosEnEspanol();
    bool elegida = false;
    // Queued before the menu opens, so it runs whether the widget blocks in the menu's own event
    // loop or returns at once.
    QTimer::singleShot(0, caja, [&elegida, accion] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions()) {
            // the caption without its accelerator mark and its shortcut ("&Pegar\tCtrl+V")
            const QString rotulo = a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
            if (a->isSeparator() || !a->isEnabled() || rotulo != accion) continue;
            menu->setActiveAction(a);
            elegida = true;
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
        // Without a match the menu must still be closed, or one that blocks would never give
        // control back.
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    // a box that scrolls takes the mouse on its viewport
    QWidget* destino = caja;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(caja)) destino = area->viewport();
    const QPoint punto = destino->rect().center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, punto, destino->mapToGlobal(punto));
    QApplication::sendEvent(destino, &e);
    // Runs the queued lambda if the menu did not block; it writes to the local 'elegida', so it
    // has to run before this function returns.
    QApplication::processEvents();
    return elegida;
}

// 'punto' is used as it comes, in the coordinates of the widget that receives the events: the
// viewport when 'caja' scrolls.
void Suelta(QWidget* caja, const QString& texto, const QPoint& punto)
{
    QWidget* destino = caja;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(caja)) destino = area->viewport();
    QMimeData datos;
    datos.setText(texto);
    // the drop goes to the widget that took the drag as it came in
    QDragEnterEvent entra(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(destino, &entra);
    QDragMoveEvent mueve(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(destino, &mueve);
    QDropEvent suelta(QPointF(punto), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(destino, &suelta);
    QApplication::processEvents();
}

// Selects nothing itself: typed or pasted text lands at the cursor or over the current selection,
// and Ctrl+X ignores 'texto' and cuts only what is selected.
void PonTexto(QWidget* caja, const QString& texto, Via via)
{
    if (!caja) return;
    caja->setFocus();
    QApplication::processEvents();
    switch (via) {
    case Via::Tecleado:
        for (const QChar c : texto) {
            if (c.unicode() < 128) {
                QTest::keyClick(caja, char(c.unicode()));
            } else {   // a letter of the Spanish keyboard (ñ, ó) that QTest has no key for
                // The character travels as the event's text, which is what a text box inserts, so
                // the key code need not name it.
                QTest::sendKeyEvent(QTest::Press, caja, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, caja, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
        break;
    case Via::CtrlV:
        QApplication::clipboard()->setText(texto);
        QTest::keySequence(caja, QKeySequence::Paste);
        break;
    case Via::MenuPegar:
        QApplication::clipboard()->setText(texto);
        AccionDelMenu(caja, QStringLiteral("Pegar"));
        break;
    case Via::CtrlX:
        QTest::keySequence(caja, QKeySequence::Cut);
        break;
    case Via::ShiftInsert:
        QApplication::clipboard()->setText(texto);
        QTest::keyClick(caja, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Via::Soltar:
        Suelta(caja, texto, caja->rect().center());
        break;
    }
    QApplication::processEvents();
}

// Only the menu route can report a refusal by the box; on the others true means the events were
// sent, so the caller has to check the resulting text.
bool Reemplaza(QLineEdit* caja, Via via, const QString& texto)
{
    if (!caja) return false;
    caja->setFocus();
    QApplication::processEvents();
    if (via == Via::MenuPegar) {
        // the menu offers "Seleccionar todo" only while there is text not yet selected
        if (!caja->text().isEmpty() && caja->selectedText() != caja->text() &&
            !AccionDelMenu(caja, QStringLiteral("Seleccionar todo")))
            return false;
        // Filled before the menu opens because a line edit greys out "Pegar" while the clipboard
        // has no text; an empty 'texto' therefore gives false.
        QApplication::clipboard()->setText(texto);
        const bool pegado = AccionDelMenu(caja, QStringLiteral("Pegar"));
        QApplication::processEvents();
        return pegado;
    }
    QTest::keySequence(caja, QKeySequence::SelectAll);
    // Typing an empty text would send no key and leave the old value selected, so Delete does the
    // emptying.
    if ((via == Via::Tecleado && texto.isEmpty()) || via == Via::Soltar) {
        // a drop goes in where it falls, beside what the box holds: the box is emptied first
        QTest::keyClick(caja, Qt::Key_Delete);
        QApplication::processEvents();
        if (via == Via::Soltar && !texto.isEmpty()) PonTexto(caja, texto, via);
        return true;
    }
    // The selection made above is what turns insertion into replacement: with "12" in the box,
    // typing "7" leaves "7", not "127".
    PonTexto(caja, texto, via);
    return true;
}
