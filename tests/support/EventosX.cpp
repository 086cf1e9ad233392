/*
 * Drives the real pointer and keyboard by running xdotool as a child process, one process per
 * action. The click functions first place the pointer through Mueve, which works in screen
 * coordinates, and the event loop runs after each click or key so that the program can handle it
 * before the caller looks at the result. The control must already be at its final place, as its
 * position is read during the call.
 */
#include "EventosX.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QWidget>

namespace {

bool XdoTool(const QStringList& argumentos)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), argumentos);
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QPoint EnPantalla(QWidget* control, QPoint punto)
{
    if (punto.x() < 0 || punto.y() < 0) punto = control->rect().center();
    return control->mapToGlobal(punto);
}

bool Mueve(QWidget* control, QPoint punto)
{
    const QPoint g = EnPantalla(control, punto);
    // xdotool's move waits for the pointer to move: one already there stays put
    if (QCursor::pos() == g) return true;
    return XdoTool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(g.x()),
                    QString::number(g.y())});
}

}  // namespace

void LeeEventosX(int ms)
{
    QElapsedTimer reloj;
    reloj.start();
    // The body runs before the time is tested, so even 0 ms gives one turn of the event loop.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (reloj.elapsed() < ms);
}

bool ClicX(QWidget* control, QPoint punto)
{
    if (!control || !Mueve(control, punto)) return false;
    LeeEventosX(60);   // the move first, as a hand moves before it clicks
    const bool hecho = XdoTool({QStringLiteral("click"), QStringLiteral("1")});
    LeeEventosX();
    return hecho;
}

bool ClicLentoX(QWidget* control, int ms, QPoint punto)
{
    if (!control || !Mueve(control, punto)) return false;
    LeeEventosX(60);
    bool hecho = XdoTool({QStringLiteral("mousedown"), QStringLiteral("1")});
    LeeEventosX(ms);
    // The release stands first in the condition so that it is sent even when the press failed;
    // otherwise the button could stay down.
    hecho = XdoTool({QStringLiteral("mouseup"), QStringLiteral("1")}) && hecho;
    LeeEventosX();
    return hecho;
}

bool TecleaX(const QString& texto)
{
    const bool hecho = XdoTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("12"), texto});
    LeeEventosX();
    return hecho;
}

bool TeclaX(const QString& teclas)
{
    const bool hecho = XdoTool({QStringLiteral("key"), teclas});
    LeeEventosX();
    return hecho;
}
