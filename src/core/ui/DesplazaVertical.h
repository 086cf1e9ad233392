#pragma once
// A scroll area that scrolls up and down only: as wide as what it holds needs, and as high as the
// layout gives it.
#include <QCoreApplication>
#include <QEvent>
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

protected:
    // what it holds asks for another size (a caption changed, a line went bold, a part came back
    // into its layout): the layout it stands in asks again how wide it has to be, and once what
    // it holds has laid itself out it is given at least that size again (else it would be
    // squeezed into the view and nothing would scroll)
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == widget() && e->type() == QEvent::LayoutRequest) {
            updateGeometry();
            QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        }
        return QScrollArea::eventFilter(o, e);
    }
};

}  // namespace ui
