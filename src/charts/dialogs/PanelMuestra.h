#pragma once
#include <QWidget>
#include <functional>

class QLineEdit;
class QPainter;

// A small picture box of the chart dialogs: it paints itself with the given drawing (a
// line, a fill, a colour, a picture) and reports a mouse click or a press and release.
class PanelMuestra : public QWidget {
    Q_OBJECT
public:
    explicit PanelMuestra(QWidget* parent = nullptr);
    // The drawing, called on every paint with the box's inner rectangle.
    void setDibujo(std::function<void(QPainter&, const QRect&)> dibujo);
    // Clicks a user would make (tests and keyboard use too).
    void click();

signals:
    void clicked();
    void pressed();
    void released();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::function<void(QPainter&, const QRect&)> dibujo_;
};

namespace ValorTecleado {
struct Dato;
}

namespace mdlDialogosGrafica {
// Installs the description of the number a chart dialog's box takes, and filters the box's
// keys by it (ValorTecleado), so that the box reads a value alike typed, pasted and accepted.
void InstalaNumero(QLineEdit* caja, const ValorTecleado::Dato& dato);
// Qt pen style of a dash code: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
Qt::PenStyle EstiloTrazo(int trazo);
// Qt brush style of a fill code: 0 solid, 1 transparent, 2 horizontal, 3 vertical,
// 4 upward diagonal, 5 downward diagonal, 6 cross, 7 diagonal cross.
Qt::BrushStyle EstiloRelleno(int relleno);
}
