#include "TecleoSeguido.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>

namespace {
// The window the keyboard gives a key to now: the active one (a test may make a window active
// without the window system's focus following).
QWindow* VentanaConFoco()
{
    if (QWidget* activa = QApplication::activeWindow(); activa && activa->windowHandle()) return activa->windowHandle();
    return QGuiApplication::focusWindow();
}

void Tecla(Qt::Key tecla, QChar c = QChar())
{
    QWindow* w = VentanaConFoco();
    if (!w) return;   // no window takes keys: the key is lost, as from the keyboard
    if (!c.isNull()) QTest::keyClick(w, c.toLatin1());
    else QTest::keyClick(w, tecla);
}
}  // namespace

bool TecleaSeguido(const QList<PasoTecleo>& pasos)
{
    auto acciones = std::make_shared<QList<std::function<void()>>>();
    for (const PasoTecleo& p : pasos) {
        if (p.clic) {
            QPointer<QWidget> w = p.clic;
            acciones->append([w] {
                if (w) QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
            });
        } else if (p.tecla != Qt::Key_unknown) {
            acciones->append([t = p.tecla] { Tecla(t); });
        } else {
            for (const QChar c : p.texto) acciones->append([c] { Tecla(Qt::Key_unknown, c); });
        }
    }
    auto hechas = std::make_shared<int>(0);
    auto siguiente = std::make_shared<std::function<void()>>();
    *siguiente = [acciones, hechas, siguiente] {
        if (*hechas >= acciones->size()) return;
        // the next key is queued before this one runs: a window this one opens gets it
        if (*hechas + 1 < acciones->size())
            QTimer::singleShot(0, [siguiente] {
                if (*siguiente) (*siguiente)();
            });
        const int i = (*hechas)++;
        (*acciones)[i]();
    };
    QTimer::singleShot(0, [siguiente] { (*siguiente)(); });
    const bool todo = QTest::qWaitFor([&] { return *hechas >= acciones->size(); }, 10000);
    QApplication::processEvents();
    *siguiente = nullptr;   // breaks the cycle of the shared function
    return todo;
}
