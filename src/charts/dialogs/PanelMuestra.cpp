/*
 * Shows a small sample box that paints itself through a function given by its owner and turns
 * left-button mouse events into signals. The drawing runs inside each paint, so owners change
 * their own data and ask for an update. Beside the box, helpers tie a number description to a text
 * box and turn stored dash and fill codes into Qt styles.
 */
#include "PanelMuestra.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "core/ValorTecleado.h"

PanelMuestra::PanelMuestra(QWidget* parent) : QWidget(parent) {}

void PanelMuestra::setDibujo(std::function<void(QPainter&, const QRect&)> dibujo)
{
    dibujo_ = std::move(dibujo);
    update();
}

void PanelMuestra::click()
{
    if (!isEnabled()) return;
    emit pressed();
    emit released();
    emit clicked();
}

void PanelMuestra::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    // The drawing gets one pixel less on each side, where the border goes afterwards; an empty
    // function is skipped, since calling it would throw.
    if (dibujo_) dibujo_(p, rect().adjusted(1, 1, -1, -1));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PanelMuestra::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) emit pressed();
}

void PanelMuestra::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    emit released();
    // Letting go outside the box still reports the release, but no click.
    if (rect().contains(e->position().toPoint())) emit clicked();
}

namespace {
// Runs the key filter of the description installed on one box.
class FiltroDescrito : public QObject {
public:
    explicit FiltroDescrito(QLineEdit* caja) : QObject(caja), caja_(caja) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != caja_ || e->type() != QEvent::KeyPress) return false;
        return ValorTecleado::FiltraEvento(caja_, static_cast<QKeyEvent*>(e));
    }

private:
    QLineEdit* caja_;
};
}

namespace mdlDialogosGrafica {
void InstalaNumero(QLineEdit* caja, const ValorTecleado::Dato& dato)
{
    ValorTecleado::Instala(caja, dato);
    // The box is the filter's parent, so Qt deletes the filter with it.
    caja->installEventFilter(new FiltroDescrito(caja));
}

Qt::PenStyle EstiloTrazo(int trazo)
{
    switch (trazo) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle EstiloRelleno(int relleno)
{
    switch (relleno) {
    case 0: return Qt::SolidPattern;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::BDiagPattern;
    case 5: return Qt::FDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}
}
