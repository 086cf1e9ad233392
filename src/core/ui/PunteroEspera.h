#pragma once
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace ui {

// Hourglass pointer while it lives, or until Quita(); only where there is a window system.
// Quita() restores the pointer once, so the destructor does not pop a pointer set by someone else.
class PunteroEspera {
public:
    PunteroEspera()
    {
        activo_ = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
        if (activo_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~PunteroEspera() { Quita(); }
    PunteroEspera(const PunteroEspera&) = delete;
    PunteroEspera& operator=(const PunteroEspera&) = delete;

    void Quita()
    {
        if (activo_) QGuiApplication::restoreOverrideCursor();
        activo_ = false;
    }

private:
    bool activo_ = false;
};

}  // namespace ui
