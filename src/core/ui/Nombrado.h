#pragma once
// Creating a control for a layout: named, without a place or a parent yet.
#include <QString>
#include <utility>

namespace ui {

// A new control of type T with its object name; the layout it is added to places it and gives
// it its parent. The arguments after the name are those of T's constructor without the parent.
template <class T, class... Args>
T* Nombrado(const QString& nombre, Args&&... args)
{
    auto* c = new T(std::forward<Args>(args)...);
    c->setObjectName(nombre);
    return c;
}

}  // namespace ui
