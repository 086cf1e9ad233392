#pragma once
// Creating controls for a layout: named, without a place or a parent yet; a row of buttons.
#include <QHBoxLayout>
#include <QString>
#include <initializer_list>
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

// A row of buttons for a layout: after a stretch (on the right) by default; Qt::AlignLeft puts
// the stretch after them, Qt::AlignHCenter on both sides.
inline QHBoxLayout* FilaBotones(std::initializer_list<QWidget*> botones, Qt::Alignment lado = Qt::AlignRight)
{
    auto* fila = new QHBoxLayout;
    if (!(lado & Qt::AlignLeft)) fila->addStretch();
    for (QWidget* b : botones) fila->addWidget(b);
    if (!(lado & Qt::AlignRight)) fila->addStretch();
    return fila;
}

}  // namespace ui
