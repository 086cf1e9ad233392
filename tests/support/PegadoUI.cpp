#include "PegadoUI.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "core/ui/Prompts.h"

const char* NombreVia(Via via)
{
    switch (via) {
    case Via::Tecleado: return "tecleado";
    case Via::CtrlV: return "Ctrl+V";
    case Via::MenuPegar: return "menú Pegar";
    }
    return "";
}

bool AccionDelMenu(QWidget* caja, const QString& accion)
{
    if (!caja) return false;
    // the box's menu reads as the program shows it, in Spanish
    ui::DialogosEnEspanol();
    bool elegida = false;
    QTimer::singleShot(0, caja, [&elegida, accion] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isEnabled() || a->text().remove(QLatin1Char('&')) != accion) continue;
            menu->setActiveAction(a);
            elegida = true;
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    // a box that scrolls takes the mouse on its viewport
    QWidget* destino = caja;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(caja)) destino = area->viewport();
    const QPoint punto = destino->rect().center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, punto, destino->mapToGlobal(punto));
    QApplication::sendEvent(destino, &e);
    QApplication::processEvents();
    return elegida;
}

void PonTexto(QWidget* caja, const QString& texto, Via via)
{
    if (!caja) return;
    caja->setFocus();
    QApplication::processEvents();
    switch (via) {
    case Via::Tecleado:
        QTest::keyClicks(caja, texto);
        break;
    case Via::CtrlV:
        QApplication::clipboard()->setText(texto);
        QTest::keySequence(caja, QKeySequence::Paste);
        break;
    case Via::MenuPegar:
        QApplication::clipboard()->setText(texto);
        AccionDelMenu(caja, QStringLiteral("Pegar"));
        break;
    }
    QApplication::processEvents();
}
