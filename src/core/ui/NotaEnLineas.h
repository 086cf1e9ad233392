#pragma once
// A note of a few words on as many lines as its width needs, that asks its layout for the
// height of those lines (and of at least 'lineas' lines, so that a sheet keeps the same room
// whether it shows a note or none), never a height that depends on the width it is offered.
// A layout holding an ordinary wrapped caption sizes itself by height-for-width, from the
// preferred sizes of all its parts: a scroll area holding that layout then makes its content
// as high as every part's preferred height (every row of a list, a chart at its preferred
// size) and scrolls, though its least size fits.
#include <QLabel>
#include <QResizeEvent>
#include <algorithm>

namespace ui {

class NotaEnLineas : public QLabel {
public:
    explicit NotaEnLineas(int lineas = 1, QWidget* padre = nullptr) : QLabel(padre), lineas_(lineas)
    {
        setWordWrap(true);
    }
    bool hasHeightForWidth() const override { return false; }
    QSize minimumSizeHint() const override
    {
        QSize s = QLabel::minimumSizeHint();
        s.setHeight(Alto());
        return s;
    }
    QSize sizeHint() const override
    {
        QSize s = QLabel::sizeHint();
        s.setHeight(Alto());
        return s;
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QLabel::resizeEvent(e);
        // another width, other lines: the layout asks again
        if (e->oldSize().width() != e->size().width() && Alto() != altoPedido_) updateGeometry();
    }

private:
    int Alto() const
    {
        const QMargins m = contentsMargins();
        const int vacias = fontMetrics().lineSpacing() * lineas_ + m.top() + m.bottom() + 2 * margin();
        const int escritas = text().isEmpty() || width() <= 0 ? 0 : QLabel::heightForWidth(width());
        altoPedido_ = std::max(vacias, escritas);
        return altoPedido_;
    }

    int lineas_;
    mutable int altoPedido_ = 0;
};

}  // namespace ui
