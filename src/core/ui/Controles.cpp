#include "core/ui/Controles.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

QRect ui::RectTwips(int izq, int arriba, int ancho, int alto)
{
    return QRect(Px(izq), Px(arriba), qMax(0, Px(ancho)), qMax(0, Px(alto)));
}

void ui::PonGeometria(QWidget* w, int izq, int arriba, int ancho, int alto)
{
    if (w) w->setGeometry(RectTwips(izq, arriba, ancho, alto));
}

QLabel* ui::Etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int izq, int arriba, int ancho,
                     int alto)
{
    return Crea<QLabel>(padre, nombre, izq, arriba, ancho, alto, texto);
}

QPushButton* ui::Boton(QWidget* padre, const QString& nombre, const QString& texto, int izq, int arriba, int ancho,
                       int alto)
{
    return Crea<QPushButton>(padre, nombre, izq, arriba, ancho, alto, texto);
}

int ui::AnchoTexto(const QLabel* e)
{
    if (!e) return 0;
    return e->fontMetrics().horizontalAdvance(e->text()) + 2 * e->margin() + qMax(0, e->indent()) +
           2 * e->frameWidth() + 2;
}

void ui::AjustaAncho(QLabel* e)
{
    if (!e) return;
    const int necesario = AnchoTexto(e);
    if (e->width() >= necesario) return;
    QRect r = e->geometry();
    const Qt::Alignment h = e->alignment() & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignRight)
        r.setLeft(r.right() + 1 - necesario);
    else if (h & Qt::AlignHCenter)
        r.adjust(-(necesario - r.width()) / 2, 0, necesario - r.width() - (necesario - r.width()) / 2, 0);
    else
        r.setWidth(necesario);
    e->setGeometry(r);
}

namespace {
class FiltroClic : public QObject {
public:
    FiltroClic(QObject* padre, std::function<void()> accion) : QObject(padre), accion_(std::move(accion)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            accion_();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> accion_;
};
}  // namespace

namespace ui {
void AlClic(QWidget* w, std::function<void()> accion)
{
    w->installEventFilter(new FiltroClic(w, std::move(accion)));
}
}  // namespace ui
