#include "core/ui/VentanaALaVista.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace {
// What a title bar takes besides its text: the window's icon, its buttons and their margins.
constexpr int kMarcoTitulo = 120;
// Title bars draw in bold, at this many points at least.
constexpr double kPuntosTitulo = 10.0;
// What a window manager's borders take at the window's sides.
constexpr int kBordesVentana = 4;

class AnchoTituloFiltro : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Show: {
            // and again once it has shown: a window may size itself as it shows
            auto* v = static_cast<QWidget*>(o);
            QTimer::singleShot(0, this, [this, v] { Ajusta(v); });
            Ajusta(v, true);
            break;
        }
        case QEvent::Resize:
        case QEvent::WindowTitleChange:
        case QEvent::LayoutRequest: Ajusta(static_cast<QWidget*>(o)); break;
        default: break;
        }
        return false;
    }

private:
    void Ajusta(QWidget* v, bool alMostrarse = false)
    {
        if (v->windowTitle().isEmpty()) return;
        const int titulo = ui::AnchoTitulo(v);
        QLayout* capa = v->layout();
        if (capa && capa->sizeConstraint() == QLayout::SetFixedSize && EnLaCapa(v, capa, titulo)) {
            // the window takes its size as it shows, before the window manager has it
            if (alMostrarse) capa->activate();
            return;
        }
        // a dialog whose code fixes its size (or whose layout does, one that cannot take that item)
        // is given the title's width as its own
        const bool fijo = (capa && capa->sizeConstraint() == QLayout::SetFixedSize) ||
                          v->minimumWidth() == v->maximumWidth();
        if (fijo) {
            // measured against the width the dialog fixed for itself, never against the width it
            // has at the moment: a window manager may report a window first at a size of its own
            // before it honours the window's, and a dialog fixed to its title's width then would
            // keep that width and cut its text (a question shown one line high, 200 pixels wide)
            const int suyo = v->minimumWidth() == v->maximumWidth() ? v->minimumWidth()
                             : capa                                  ? capa->totalSizeHint().width()
                                                                     : v->width();
            if (suyo < titulo) v->setFixedWidth(titulo);
            return;
        }
        // else its least width is the larger of its layout's and its title's, kept as the
        // layout changes once the title has asked for more
        const int propio = capa ? capa->totalMinimumSize().width() : 0;
        if (titulo <= propio && !v->property("anchoDeTitulo").toBool()) return;
        v->setProperty("anchoDeTitulo", true);
        const int minimo = std::max(titulo, propio);
        if (v->minimumWidth() != minimo) v->setMinimumWidth(minimo);
    }

    // A layout that fixes its window's size to its own is asked for the title's width itself, by
    // an empty item at least that wide (never a limit to the others' width): the window's size is
    // then the layout's, whole at each of its passes. A width given to the window apart from its
    // layout is undone at the layout's next pass and given again, the window resized twice each
    // time, also once the window manager has it, and the window system sends such a resize with
    // the place it last heard of: while the window manager is framing the window that is the
    // screen's corner, and the window goes there with its title bar above the screen. False for a
    // layout that cannot take such an item.
    bool EnLaCapa(QWidget* v, QLayout* capa, int titulo)
    {
        auto* caja = qobject_cast<QBoxLayout*>(capa);
        auto* rejilla = qobject_cast<QGridLayout*>(capa);
        if (!caja && !rejilla) return false;
        const bool suma = caja && (caja->direction() == QBoxLayout::LeftToRight || caja->direction() == QBoxLayout::RightToLeft);
        if (hueco_ && capa->indexOf(hueco_) < 0) hueco_ = nullptr;   // a layout put in place of the first
        const int actual = hueco_ ? hueco_->sizeHint().width() : 0;
        int ancho = 0;
        if (suma) {
            // in a row its width adds to the others': only what they lack
            ancho = std::max(0, titulo - (capa->totalSizeHint().width() - actual));
        } else {
            const QMargins bordes = v->contentsMargins() + capa->contentsMargins();
            ancho = std::max(0, titulo - bordes.left() - bordes.right());
        }
        if (!hueco_) {
            if (ancho == 0) return true;
            hueco_ = new QSpacerItem(ancho, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
            if (rejilla) rejilla->addItem(hueco_, rejilla->rowCount(), 0, 1, std::max(1, rejilla->columnCount()));
            else caja->addItem(hueco_);
            capa->invalidate();
            return true;
        }
        if (ancho != actual) {
            hueco_->changeSize(ancho, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
            capa->invalidate();
        }
        return true;
    }

    QSpacerItem* hueco_ = nullptr;   // owned by the layout
};

class VuelveALaVista : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::WindowStateChange) {
            auto* v = static_cast<QWidget*>(o);
            if (v->isMinimized())
                QTimer::singleShot(0, v, [v] {
                    v->setWindowState(v->windowState() & ~Qt::WindowMinimized);
                    v->show();
                    v->raise();
                    v->activateWindow();
                });
        }
        return false;
    }
};

// Installs the filter of class F on a window once (a window run again keeps its filter).
template <class F>
void UnaVez(QWidget& ventana, const QString& nombre)
{
    if (ventana.findChild<QObject*>(nombre, Qt::FindDirectChildrenOnly)) return;
    auto* filtro = new F(&ventana);
    filtro->setObjectName(nombre);
    ventana.installEventFilter(filtro);
}
}  // namespace

int ui::AnchoTitulo(const QWidget* ventana)
{
    if (!ventana || ventana->windowTitle().isEmpty()) return 0;
    // the title bar is the window manager's: it draws in the desktop's face for titles (the
    // system's default face unless the desktop names one), not in the program's; the wider of
    // the two is the one measured
    int texto = 0;
    for (QFont f : {QApplication::font(), QFontDatabase::systemFont(QFontDatabase::TitleFont)}) {
        f.setBold(true);
        if (f.pointSizeF() > 0 && f.pointSizeF() < kPuntosTitulo) f.setPointSizeF(kPuntosTitulo);
        if (f.pixelSize() > 0 && f.pixelSize() < kPuntosTitulo * 4 / 3) f.setPointSizeF(kPuntosTitulo);
        texto = std::max(texto, QFontMetrics(f).horizontalAdvance(ventana->windowTitle()));
    }
    const int ancho = texto + kMarcoTitulo;
    // a title longer than the screen is wide is left cut: the window stays on the screen
    const QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    return pantalla ? std::min(ancho, pantalla->availableGeometry().width() - kBordesVentana) : ancho;
}

void ui::AnchoDelTitulo(QWidget& ventana) { UnaVez<AnchoTituloFiltro>(ventana, QStringLiteral("anchoTitulo")); }

void ui::SiempreALaVista(QWidget& ventana)
{
    if (!ventana.isVisible()) {
        Qt::WindowFlags f = ventana.windowFlags();
        // a window that chose its title bar's buttons keeps its choice (a dialog without a close
        // box ends only through its own buttons); the others keep what a dialog offers by default
        if (!f.testFlag(Qt::CustomizeWindowHint))
            f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        f &= ~Qt::WindowMinimizeButtonHint;
        ventana.setWindowFlags(f);
    }
    UnaVez<VuelveALaVista>(ventana, QStringLiteral("vuelveALaVista"));
}
