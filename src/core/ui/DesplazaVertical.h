#pragma once
// A scroll area that scrolls up and down only: as wide as what it holds needs, and as high as the
// layout gives it.
#include <QScrollArea>
#include <QScrollBar>

namespace ui {

class DesplazaVertical : public QScrollArea {
public:
    explicit DesplazaVertical(QWidget* padre = nullptr) : QScrollArea(padre)
    {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    QSize sizeHint() const override
    {
        const QSize s = widget() ? widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) : QSize();
        return QSize(s.width() + verticalScrollBar()->sizeHint().width(), s.height());
    }
    QSize minimumSizeHint() const override
    {
        const int ancho = widget() ? widget()->minimumSizeHint().width() : 0;
        return QSize(ancho + verticalScrollBar()->sizeHint().width(), 120);
    }
};

}  // namespace ui
