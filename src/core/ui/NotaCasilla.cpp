#include "core/ui/NotaCasilla.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "core/ui/Prompts.h"

namespace ui {
namespace {

// The one note of the program: a frame of the tooltip kind, shown without being activated.
class Nota : public QLabel {
public:
    Nota()
        : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                              Qt::WindowTransparentForInput)
    {
        setObjectName(QStringLiteral("notaCasilla"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
        setMargin(4);
        // dark text on a pale yellow, as a tooltip reads (16:1)
        setStyleSheet(QStringLiteral("QLabel#notaCasilla { color: #000000; background: #FFFFE1; "
                                     "border: 1px solid #767676; }"));
        reloj_.setSingleShot(true);
        QObject::connect(&reloj_, &QTimer::timeout, this, &QWidget::hide);
    }

    void Muestra(QWidget* caja, const QString& texto)
    {
        // the note goes with the window of its box
        if (ventana_) ventana_->removeEventFilter(this);
        ventana_ = caja->window();
        ventana_->installEventFilter(this);
        setText(texto);
        const QScreen* pantalla = caja->screen() ? caja->screen() : QGuiApplication::primaryScreen();
        const QRect libre = pantalla ? pantalla->availableGeometry() : QRect(0, 0, 1366, 768);
        const int ancho = std::min(std::max(caja->width(), 360), libre.width() - 8);
        setFixedWidth(ancho);
        setFixedHeight(heightForWidth(ancho));
        // under the box; over it where the screen ends below
        QPoint punto = caja->mapToGlobal(QPoint(0, caja->height() + 2));
        if (punto.y() + height() > libre.bottom()) punto = caja->mapToGlobal(QPoint(0, -height() - 2));
        punto.setX(std::clamp(punto.x(), libre.left(), std::max(libre.left(), libre.right() - width())));
        punto.setY(std::clamp(punto.y(), libre.top(), std::max(libre.top(), libre.bottom() - height())));
        move(punto);
        show();
        raise();
        // long enough to read it: a few seconds and some more for a long text
        reloj_.start(std::clamp(4000 + 60 * int(texto.size()), 5000, 15000));
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == ventana_ && (e->type() == QEvent::Hide || e->type() == QEvent::Close)) hide();
        return false;
    }

private:
    QTimer reloj_;
    QPointer<QWidget> ventana_;
};

QPointer<Nota>& LaNota()
{
    static QPointer<Nota> nota;
    return nota;
}

}  // namespace

void NotaCasilla(QWidget* caja, const QString& texto)
{
    if (texto.isEmpty()) return;
    QRect geometria;
    if (caja && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QPointer<Nota>& nota = LaNota();
        if (!nota) nota = new Nota;
        nota->Muestra(caja, texto);
        geometria = nota->geometry();
    } else if (!EnPrueba()) {
        std::fprintf(stderr, "[Nota] %s\n", qUtf8Printable(texto));
        std::fflush(stderr);
    }
    NotaMostrada(texto, geometria, caja ? caja->window() : nullptr);
}

QWidget* NotaALaVista()
{
    Nota* nota = LaNota();
    return nota && nota->isVisible() ? nota : nullptr;
}

}   // namespace ui
