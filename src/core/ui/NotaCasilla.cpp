#include "core/ui/NotaCasilla.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#include "core/ui/Prompts.h"

namespace ui {
namespace {

// Widgets that only hold others: what they hold is what the user reaches.
bool EsContenedor(const QWidget* w)
{
    return qobject_cast<const QScrollArea*>(w) || qobject_cast<const QTabWidget*>(w) ||
           qobject_cast<const QStackedWidget*>(w) || qobject_cast<const QGroupBox*>(w) ||
           qobject_cast<const QToolBar*>(w) || qobject_cast<const QStatusBar*>(w) ||
           qobject_cast<const QSplitter*>(w);
}

bool TieneHijosVisibles(const QWidget* w)
{
    for (const QObject* o : w->children()) {
        const auto* h = qobject_cast<const QWidget*>(o);
        if (h && !h->isWindow() && h->isVisible()) return true;
    }
    return false;
}

// A control the user may reach by a click or by Tab: a box, a button, a list, a tab, a scroll
// bar, a chart that takes the mouse.
bool EsControl(const QWidget* w)
{
    if (EsContenedor(w)) return false;
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
        qobject_cast<const QTabBar*>(w) || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
        qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QSplitterHandle*>(w))
        return true;
    if (const auto* l = qobject_cast<const QLabel*>(w))
        if (l->textInteractionFlags() & (Qt::LinksAccessibleByMouse | Qt::TextSelectableByMouse)) return true;
    // anything else that takes the focus, unless it only holds other controls
    return w->focusPolicy() != Qt::NoFocus && !TieneHijosVisibles(w);
}

// The part of the widget the window shows, in the window's coordinates.
QRect ALaVista(const QWidget* w, const QWidget* ventana)
{
    QRect r(w->mapTo(ventana, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
        r &= QRect(p->mapTo(ventana, QPoint(0, 0)), p->size());
    return r & ventana->rect();
}

// The next control the Tab key reaches from the box.
const QWidget* SiguientePorTab(const QWidget* caja)
{
    const QWidget* w = caja->nextInFocusChain();
    for (int i = 0; w && w != caja && i < 500; ++i, w = w->nextInFocusChain())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !caja->isAncestorOf(w))
            return w;
    return nullptr;
}

// Where the note of that size goes in the window: near the box, over no control; over no
// caption either when there is room for it. Where the window has no such room (a window full of
// controls), over as little of them as can be, never over the box nor the control Tab reaches
// next. Empty when no place holds it.
QRect BuscaLugar(const QWidget* ventana, const QWidget* caja, const QWidget* nota,
                 const std::vector<std::pair<int, int>>& tamanios)
{
    const QRect area = ventana->rect().adjusted(2, 2, -2, -2);
    const QRect deCaja = ALaVista(caja, ventana);
    std::vector<QRect> controles, rotulos;
    const QWidget* siguiente = SiguientePorTab(caja);
    const QRect deSiguiente = siguiente && siguiente->window() == ventana ? ALaVista(siguiente, ventana) : QRect();
    const QList<QWidget*> hijos = ventana->findChildren<QWidget*>();
    for (const QWidget* w : hijos) {
        if (w == nota || w->isWindow() || !w->isVisible() || w->window() != ventana) continue;
        const QRect r = ALaVista(w, ventana);
        if (r.isEmpty()) continue;
        if (EsControl(w)) controles.push_back(r.adjusted(-3, -3, 3, 3));
        else if (!EsContenedor(w) && !TieneHijosVisibles(w)) rotulos.push_back(r.adjusted(-2, -2, 2, 2));
    }
    const auto toca = [](const std::vector<QRect>& rs, const QRect& r) {
        for (const QRect& o : rs)
            if (o.intersects(r)) return true;
        return false;
    };
    // the distance from the box, along its row first: beside it, then under or over it
    const auto distancia = [&deCaja](const QRect& r) {
        const int dx = std::max({0, deCaja.left() - r.right(), r.left() - deCaja.right()});
        const int dy = std::max({0, deCaja.top() - r.bottom(), r.top() - deCaja.bottom()});
        return dx + 2 * dy + std::abs(r.top() - deCaja.top()) / 4;
    };
    struct Candidato {
        int coste;
        QRect rect;
    };
    std::vector<Candidato> candidatos;
    constexpr int kPaso = 6;
    for (size_t t = 0; t < tamanios.size(); ++t) {
        const auto [ancho, alto] = tamanios[t];
        if (ancho > area.width() || alto > area.height()) continue;
        std::vector<int> xs, ys;
        for (int x = area.left(); x <= area.right() - ancho + 1; x += kPaso) xs.push_back(x);
        for (int y = area.top(); y <= area.bottom() - alto + 1; y += kPaso) ys.push_back(y);
        // the places that touch the box's edges
        for (int x : {deCaja.left(), deCaja.right() + 6, deCaja.left() - ancho - 6, area.right() - ancho + 1})
            if (x >= area.left() && x + ancho - 1 <= area.right()) xs.push_back(x);
        for (int y : {deCaja.top(), deCaja.bottom() + 4, deCaja.top() - alto - 4, area.bottom() - alto + 1})
            if (y >= area.top() && y + alto - 1 <= area.bottom()) ys.push_back(y);
        for (int x : xs)
            for (int y : ys) {
                const QRect r(x, y, ancho, alto);
                candidatos.push_back({distancia(r) + int(t) * 40, r});
            }
    }
    std::sort(candidatos.begin(), candidatos.end(),
              [](const Candidato& a, const Candidato& b) { return a.coste < b.coste; });
    // over a caption it costs as much as going this much further
    constexpr int kSobreRotulo = 500;
    const Candidato* mejor = nullptr;
    int costeMejor = std::numeric_limits<int>::max();
    for (const Candidato& c : candidatos) {
        if (c.coste >= costeMejor) break;
        if (toca(controles, c.rect)) continue;
        const int coste = c.coste + (toca(rotulos, c.rect) ? kSobreRotulo : 0);
        if (coste < costeMejor) {
            costeMejor = coste;
            mejor = &c;
        }
    }
    if (!mejor) {
        // no free room: over the least of the controls, never the box nor the next one
        long long menor = std::numeric_limits<long long>::max();
        for (const Candidato& c : candidatos) {
            if (c.rect.intersects(deCaja) || (!deSiguiente.isEmpty() && c.rect.intersects(deSiguiente))) continue;
            long long tapado = 0;
            for (const QRect& o : controles) {
                const QRect i = o & c.rect;
                if (!i.isEmpty()) tapado += 1LL * i.width() * i.height();
            }
            tapado = tapado * 4 + c.coste;
            if (tapado < menor) {
                menor = tapado;
                mejor = &c;
            }
        }
    }
    return mejor ? mejor->rect : QRect();
}

// The one note of the program: a frame drawn over the box's window, which the mouse goes
// through and the focus never reaches.
class Nota : public QLabel {
public:
    explicit Nota(QWidget* ventana) : QLabel(ventana)
    {
        setObjectName(QStringLiteral("notaCasilla"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
        setMargin(4);
        // dark text on a pale yellow, as a tooltip reads (16:1)
        setStyleSheet(QStringLiteral("QLabel#notaCasilla { color: #000000; background: #FFFFE1; "
                                     "border: 1px solid #767676; }"));
        hide();
        reloj_.setSingleShot(true);
        QObject::connect(&reloj_, &QTimer::timeout, this, [this] { Quita(); });
        QObject::connect(qApp, &QApplication::focusChanged, this,
                         [this](QWidget*, QWidget* ahora) { FocoCambia(ahora); });
    }

    // False when the box is not on show: nothing is drawn.
    bool Muestra(QWidget* caja, const QString& texto, NotaSobre sobre)
    {
        Quita();
        if (!caja->isVisible() || caja->isWindow()) return false;
        setText(texto);
        const QWidget* ventana = parentWidget();
        const int preferido = std::clamp(caja->width(), 360, 420);
        std::vector<std::pair<int, int>> tamanios;
        for (const int ancho : {preferido, 520, 280, 220})
            tamanios.emplace_back(ancho, heightForWidth(ancho));
        const QRect lugar = BuscaLugar(ventana, caja, this, tamanios);
        if (lugar.isEmpty()) return false;
        setGeometry(lugar);
        caja_ = caja;
        foco_ = QApplication::focusWidget();
        // what moving or hiding the box goes through: the box, what holds it, its window
        for (QWidget* w = caja; w; w = w->parentWidget()) {
            w->installEventFilter(this);
            vigilados_.push_back(w);
            if (w->isWindow()) break;
        }
        if (sobre == NotaSobre::Valor) {
            // the value the note speaks of changed: a change made as the note is told (the box
            // emptied of a value refused) is not one
            QLineEdit* linea = qobject_cast<QLineEdit*>(caja);
            if (!linea) linea = caja->findChild<QLineEdit*>();
            if (linea)
                QTimer::singleShot(0, this, [this, linea] {
                    if (!isVisible() || !caja_) return;
                    cambio_ = QObject::connect(linea, &QLineEdit::textChanged, this, [this] { Quita(); });
                });
        }
        show();
        raise();
        // long enough to read it: a few seconds and some more for a long text
        reloj_.start(std::clamp(4000 + 60 * int(texto.size()), 5000, 15000));
        return true;
    }

    void Quita()
    {
        reloj_.stop();
        QObject::disconnect(cambio_);
        for (const QPointer<QWidget>& w : vigilados_)
            if (w) w->removeEventFilter(this);
        vigilados_.clear();
        caja_ = nullptr;
        foco_ = nullptr;
        hide();
        clear();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!caja_) return false;
        switch (e->type()) {
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Close:
        case QEvent::WindowDeactivate:
            Quita();
            break;
        case QEvent::Resize:
            if (o == parentWidget()) Quita();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The focus went elsewhere than the box (or than the control it had when the note was told,
    // as the box was left), or left the window.
    void FocoCambia(QWidget* ahora)
    {
        if (!caja_ || !isVisible()) return;
        if (ahora && (ahora == caja_ || caja_->isAncestorOf(ahora) || ahora == foco_)) return;
        Quita();
    }

    QTimer reloj_;
    QPointer<QWidget> caja_, foco_;
    std::vector<QPointer<QWidget>> vigilados_;
    QMetaObject::Connection cambio_;
};

QPointer<Nota>& LaNota()
{
    static QPointer<Nota> nota;
    return nota;
}

}  // namespace

void NotaCasilla(QWidget* caja, const QString& texto, NotaSobre sobre)
{
    if (texto.isEmpty()) return;
    QRect geometria;
    if (caja && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QPointer<Nota>& nota = LaNota();
        QWidget* ventana = caja->window();
        if (nota && nota->parentWidget() != ventana) {
            nota->Quita();
            nota->deleteLater();
            nota = nullptr;
        }
        if (!nota && ventana != caja) nota = new Nota(ventana);
        if (nota && nota->Muestra(caja, texto, sobre))
            geometria = QRect(nota->mapToGlobal(QPoint(0, 0)), nota->size());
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
