#include "core/ui/Controles.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QVariant>
#include <QWindow>
#include <cmath>

#include "core/mdlConfig.h"
#include <QPushButton>

QRect ui::RectTwips(int izq, int arriba, int ancho, int alto)
{
    return QRect(Px(izq), Px(arriba), qMax(0, Px(ancho)), qMax(0, Px(alto)));
}

void ui::PonGeometria(QWidget* w, int izq, int arriba, int ancho, int alto)
{
    if (w) w->setGeometry(RectTwips(izq, arriba, ancho, alto));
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

namespace {
double Luminancia(const QColor& c)
{
    auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor r = c.toRgb();
    return 0.2126 * canal(r.redF()) + 0.7152 * canal(r.greenF()) + 0.0722 * canal(r.blueF());
}

// Saves the geometry of its window when the window is hidden or closed.
class GuardaGeometria : public QObject {
public:
    explicit GuardaGeometria(QWidget* v) : QObject(v), v_(v) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == v_ && (e->type() == QEvent::Close || e->type() == QEvent::Hide) && v_->isVisible()) Guarda();
        if (o == v_ && e->type() == QEvent::Show && !mostrada_) {
            mostrada_ = true;
            porEnmarcar_ = true;
            CabeConSuMarco();
        }
        // the window manager frames and places a window after it is shown (a second window of the
        // same kind it may place lower, partly off the screen): once the frame is known, the
        // window is brought whole onto the screen
        if (o == v_ && porEnmarcar_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize) &&
            v_->frameGeometry() != v_->geometry()) {
            porEnmarcar_ = false;
            CabeConSuMarco();
        }
        return QObject::eventFilter(o, e);
    }
    // Before a window is shown its frame is not known: once shown, a frame that goes past the
    // screen's edge brings the window back inside, smaller if it must.
    void CabeConSuMarco()
    {
        if (v_->isMaximized() || v_->isFullScreen()) return;
        QScreen* pantalla = v_->screen() ? v_->screen() : QGuiApplication::primaryScreen();
        if (!pantalla) return;
        const QRect zona = pantalla->availableGeometry();
        if (zona.contains(v_->frameGeometry())) return;
        v_->setGeometry(ui::DentroDeLaPantalla(v_->geometry(), ui::MarcoDeLaVentana(v_), zona));
    }
    void Guarda()
    {
        const QRect r = v_->isMaximized() ? v_->normalGeometry() : v_->geometry();
        SaveSetting("Ulvera", "Ventanas", v_->objectName(),
                    QString("%1,%2,%3,%4,%5").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                        .arg(v_->isMaximized() ? 1 : 0));
    }

private:
    QWidget* v_;
    bool mostrada_ = false;
    bool porEnmarcar_ = false;
};
}  // namespace

double ui::Contraste(const QColor& a, const QColor& b)
{
    const double la = Luminancia(a), lb = Luminancia(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// A text of a colour of its own is drawn smoothed: its thin strokes, never a whole pixel wide,
// show lighter than its colour. At 5.5:1 the captions of the program's type still read at 4.5:1
// as drawn, whatever contrast a caller asks for below that.
constexpr double kContrasteTextoColor = 5.5;

QColor ui::ColorLegible(const QColor& color, const QColor& fondo, double pedido)
{
    const double minimo = qMax(pedido, kContrasteTextoColor);
    if (!color.isValid() || !fondo.isValid() || Contraste(color, fondo) >= minimo) return color;
    const bool fondoOscuro = Luminancia(fondo) < 0.18;
    QColor hsl = color.toHsl();
    const int h = hsl.hslHue(), s = hsl.hslSaturation(), a = color.alpha();
    int l = hsl.lightness();
    QColor c = color;
    for (int paso = 0; paso < 255 && Contraste(c, fondo) < minimo; ++paso) {
        l = fondoOscuro ? qMin(255, l + 4) : qMax(0, l - 4);
        c = QColor::fromHsl(h, s, l, a).toRgb();
        if (l == 0 || l == 255) break;
    }
    return c;
}

// Every coloured panel holding options or check boxes, and every coloured option or check box,
// takes its colour here, never from a style sheet (a sheet's text colour would reach the mark in
// the box too). On the coloured ground:
// - captions (those of its options and check boxes too) keep their colour where it reads on it,
//   else they turn white or black, whichever reads; either way the panel keeps it, whatever the
//   ground of the panel it is later put on;
// - the box of an option or check box is filled with the base colour and its mark drawn in the
//   text colour: both stay those of the window's own ground, so that the chosen state shows on
//   any panel as clearly as on the window.
void ui::PonColorFondo(QWidget* w, const QColor& color)
{
    if (!w || !color.isValid()) return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(w->backgroundRole(), color);
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        const QColor texto = p.color(g, QPalette::WindowText), blanco(Qt::white), negro(Qt::black);
        p.setColor(g, QPalette::WindowText,
                   Contraste(texto, color) >= 3.0                         ? texto
                   : Contraste(blanco, color) >= Contraste(negro, color) ? blanco
                                                                          : negro);
    }
    const QPalette propia = QApplication::palette(w);
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const QPalette::ColorRole r : {QPalette::Base, QPalette::Text})
            if (r != w->backgroundRole()) p.setColor(g, r, propia.color(g, r));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void ui::RecuerdaGeometria(QWidget* v)
{
    if (!v || v->objectName().isEmpty()) return;
    QScreen* pantalla = v->screen() ? v->screen() : QGuiApplication::primaryScreen();
    const QRect zona = pantalla ? pantalla->availableGeometry() : QRect(0, 0, 1366, 768);
    const QSize minimo = v->minimumSizeHint().expandedTo(v->minimumSize());
    QRect r(v->pos(), v->size().expandedTo(minimo));
    bool maximizada = false, guardadaValida = false;
    const QStringList partes = GetSetting("Ulvera", "Ventanas", v->objectName()).split(',');
    if (partes.size() >= 4) {
        bool ok[4];
        const QRect guardada(partes[0].toInt(&ok[0]), partes[1].toInt(&ok[1]), partes[2].toInt(&ok[2]),
                             partes[3].toInt(&ok[3]));
        if (ok[0] && ok[1] && ok[2] && ok[3] && guardada.width() > 0 && guardada.height() > 0) {
            r = QRect(guardada.topLeft(), guardada.size().expandedTo(minimo));
            maximizada = partes.size() >= 5 && partes[4] == "1";
            guardadaValida = true;
        }
    }
    if (!guardadaValida) {
        // The first time, only its size (never beyond the screen): the desktop places it, with
        // its frame (the title bar and its buttons) on the screen. A place given here would be
        // the place of the window's inside, and the desktop would put the frame above it, off
        // the screen's top.
        v->resize(r.size().boundedTo(zona.size()));
        v->installEventFilter(new GuardaGeometria(v));
        return;
    }
    // never beyond the screen: a size saved on a larger screen is cut to this one, and a window
    // moved off it, or kept with its title bar above the screen's top, comes back with its frame
    v->setGeometry(DentroDeLaPantalla(r, MarcoDeLaVentana(v), zona));
    if (maximizada) v->setWindowState(v->windowState() | Qt::WindowMaximized);
    v->installEventFilter(new GuardaGeometria(v));
}

namespace {
// Fits a window that was to open maximised to the free area of its screen once its frame is
// known, when the window manager did not maximise it; then it leaves the window alone.
class LlenaLaPantalla : public QObject {
public:
    explicit LlenaLaPantalla(QWidget* v) : QObject(v), v_(v) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != v_) return false;
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            Ajusta();
            break;
        case QEvent::Hide:
            intentos_ = 0;   // shown again, it is fitted again
            break;
        default:
            break;
        }
        return false;
    }
    void Ajusta()
    {
        // with no window manager (the offscreen platform) no one frames or maximises the window
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
        if (!v_->isVisible() || v_->isMaximized() || v_->isFullScreen() || intentos_ >= kIntentos) return;
        const QRect dentro = v_->geometry(), marco = v_->frameGeometry();
        if (marco == dentro) return;   // the window manager has not framed it yet
        QScreen* pantalla = v_->screen() ? v_->screen() : QGuiApplication::primaryScreen();
        if (!pantalla) return;
        const QRect zona = pantalla->availableGeometry();
        const QRect sitio = zona.marginsRemoved(ui::MarcoDeLaVentana(v_));
        if (marco == zona || dentro == sitio) {
            intentos_ = kIntentos;
            return;
        }
        ++intentos_;
        v_->setGeometry(sitio.intersected(QRect(sitio.topLeft(), v_->maximumSize())));
    }

private:
    // a window manager that will not give the window that place is not asked again and again
    static constexpr int kIntentos = 3;
    QWidget* v_;
    int intentos_ = 0;
};
}  // namespace

void ui::AbreMaximizada(QWidget* v)
{
    if (!v) return;
    QScreen* pantalla = v->screen() ? v->screen() : QGuiApplication::primaryScreen();
    if (pantalla) {
        const QRect sitio = pantalla->availableGeometry().marginsRemoved(MarcoDeLaVentana(v));
        v->setGeometry(sitio.intersected(QRect(sitio.topLeft(), v->maximumSize())));
    }
    v->setWindowState(v->windowState() | Qt::WindowMaximized);
    // one fitter for the window's life, however often it is opened
    if (!v->property("ulveraLlenaLaPantalla").toBool()) {
        v->setProperty("ulveraLlenaLaPantalla", true);
        v->installEventFilter(new LlenaLaPantalla(v));
    }
}

namespace {
// Centres its window on the screen each time the program shows it.
class CentraAlMostrarse : public QObject {
public:
    explicit CentraAlMostrarse(QWidget* v) : QObject(v), v_(v) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == v_ && e->type() == QEvent::Show && !e->spontaneous() && !v_->isMaximized() && !v_->isFullScreen())
            Centra();
        return false;
    }

private:
    // The window has its size for this showing (its layout has run) and is not yet the window
    // manager's: its place is given now, with the frame it will have, so that nothing moves it
    // once it is shown.
    void Centra() { ui::Centra(v_); }

    QWidget* v_;
};
}  // namespace

void ui::AbreCentrada(QWidget* v)
{
    // one for the window's life, however often it is opened
    if (!v || v->property("ulveraAbreCentrada").toBool()) return;
    v->setProperty("ulveraAbreCentrada", true);
    v->installEventFilter(new CentraAlMostrarse(v));
}

QMargins ui::MarcoDeLasVentanas()
{
    QMargins marco;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->isMinimized() || !w->windowHandle()) continue;
        if (w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip || w->windowType() == Qt::SplashScreen)
            continue;
        const QMargins m = w->windowHandle()->frameMargins();
        marco = QMargins(qMax(marco.left(), m.left()), qMax(marco.top(), m.top()), qMax(marco.right(), m.right()),
                         qMax(marco.bottom(), m.bottom()));
    }
    return marco;
}

void ui::Centra(QWidget* v, const QWidget* sobre)
{
    if (!v) return;
    if (sobre && !sobre->isVisible()) sobre = nullptr;
    const QWidget* duenio = v->parentWidget() ? v->parentWidget()->window() : nullptr;
    QScreen* pantalla = sobre ? sobre->screen() : duenio && duenio->isVisible() ? duenio->screen() : v->screen();
    if (!pantalla) pantalla = QGuiApplication::primaryScreen();
    if (!pantalla) return;
    const QRect zona = pantalla->availableGeometry();
    QMargins marco = v->windowHandle() ? v->windowHandle()->frameMargins() : QMargins();
    if (marco.isNull()) marco = ui::MarcoDeLasVentanas();
    if (marco.isNull()) marco = ui::MarcoDeLaVentana(v);
    QRect fuera(QPoint(0, 0), v->size().grownBy(marco));
    const QWindow* ventana = sobre ? sobre->windowHandle() : nullptr;
    fuera.moveCenter(ventana ? ventana->frameGeometry().center() : sobre ? sobre->frameGeometry().center() : zona.center());
    const QRect dentro(fuera.topLeft() + QPoint(marco.left(), marco.top()), v->size());
    v->setGeometry(ui::DentroDeLaPantalla(dentro, marco, zona));
}

QRect ui::DentroDeLaPantalla(QRect dentro, const QMargins& marco, const QRect& zona)
{
    const QRect sitio = zona.marginsRemoved(marco);
    dentro.setSize(dentro.size().boundedTo(sitio.size()));
    if (dentro.right() > sitio.right()) dentro.moveRight(sitio.right());
    if (dentro.bottom() > sitio.bottom()) dentro.moveBottom(sitio.bottom());
    if (dentro.left() < sitio.left()) dentro.moveLeft(sitio.left());
    if (dentro.top() < sitio.top()) dentro.moveTop(sitio.top());
    return dentro;
}

void ui::CreceASuMedida(QWidget* v)
{
    if (!v || !v->isWindow() || v->isMaximized() || v->isFullScreen()) return;
    if (v->layout()) v->layout()->activate();
    const QSize medida = v->size().expandedTo(v->sizeHint());
    if (medida == v->size()) return;
    QScreen* pantalla = v->screen() ? v->screen() : QGuiApplication::primaryScreen();
    if (!pantalla) {
        v->resize(medida);
        return;
    }
    const QRect r(v->geometry().topLeft(), medida);
    v->setGeometry(DentroDeLaPantalla(r, MarcoDeLaVentana(v), pantalla->availableGeometry()));
}

QMargins ui::MarcoDeLaVentana(const QWidget* v)
{
    const QRect dentro = v->geometry(), marco = v->frameGeometry();
    if (marco != dentro)
        return QMargins(dentro.left() - marco.left(), dentro.top() - marco.top(), marco.right() - dentro.right(),
                        marco.bottom() - dentro.bottom());
    return QMargins(2, 30, 2, 2);
}
