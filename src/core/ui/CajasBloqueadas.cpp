#include "core/ui/CajasBloqueadas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QTabBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <algorithm>

#include "core/ui/Controles.h"

namespace ui {
namespace {

// A locked value is drawn in the program's smallest type too (a lone "0" of 7 points has no stroke
// a whole pixel wide, and reads at 4.5:1 only when drawn at 12:1), so its grey keeps 12:1 with its
// ground where the ground lets it stay lighter than the text of a box that can be edited (at most
// six tenths of that text's contrast), and 7:1 at least.
constexpr double kContrasteBloqueada = 12.0;
constexpr double kContrasteBloqueadaMinimo = 7.0;
constexpr double kParteBloqueada = 0.6;
// the text of a box given a ground of its own
constexpr double kContrasteSobreFondo = 7.0;
// thin white letters are drawn smoothed, lighter than white on the ground: a margin
constexpr double kContrasteElegida = 7.0;

// A list's chosen line is drawn in the colours of its state: the window with the focus, another
// window, and the list locked (a window that edits a record locks its list of records).
constexpr QPalette::ColorGroup kGruposElegida[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// The grey of a locked box's text on its ground: 'texto' is the role its text is drawn in,
// 'fondo' the role of its ground.
QColor GrisBloqueada(const QPalette& p, QPalette::ColorRole texto, QPalette::ColorRole fondo)
{
    const QColor f = p.color(QPalette::Disabled, fondo);
    const QColor t = p.color(QPalette::Active, texto);
    const QColor medio((t.red() + f.red()) / 2, (t.green() + f.green()) / 2, (t.blue() + f.blue()) / 2);
    const double objetivo =
        std::max(kContrasteBloqueadaMinimo, std::min(kContrasteBloqueada, kParteBloqueada * Contraste(t, f)));
    return ColorLegible(medio, f, objetivo);
}

// The ground of a chosen line that reads with its text: the ground itself when it does, else the
// same hue darkened (or lightened under a dark text) until it does.
QColor FondoElegida(const QColor& fondo, const QColor& texto)
{
    return ColorLegible(fondo, texto, kContrasteElegida);
}

// The palette a box needs to read, from the one it has; true when it changed.
bool Legible(QWidget* w, QPalette& p)
{
    bool cambia = false;
    auto pon = [&](QPalette::ColorGroup g, QPalette::ColorRole r, const QColor& c) {
        if (p.color(g, r) == c) return;
        p.setColor(g, r, c);
        cambia = true;
    };
    const bool texto = qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
    const auto* combo = qobject_cast<QComboBox*>(w);
    const bool cabecera = qobject_cast<QHeaderView*>(w);
    const bool lista = qobject_cast<QAbstractItemView*>(w) && !cabecera;
    if (texto || lista || (combo && combo->isEditable()))
        pon(QPalette::Disabled, QPalette::Text, GrisBloqueada(p, QPalette::Text, QPalette::Base));
    // a combo's value and a list's headings are drawn in button text on a button's ground
    if (combo || cabecera) pon(QPalette::Disabled, QPalette::ButtonText, GrisBloqueada(p, QPalette::ButtonText, QPalette::Button));
    // a tab strip's captions are drawn in window text on the tabs' ground (a window that edits
    // locks its strip, the tab that names what it edits included)
    if (qobject_cast<QTabBar*>(w)) {
        pon(QPalette::Disabled, QPalette::WindowText, GrisBloqueada(p, QPalette::WindowText, QPalette::Window));
        pon(QPalette::Disabled, QPalette::ButtonText, GrisBloqueada(p, QPalette::ButtonText, QPalette::Button));
    }
    if (lista || combo) {
        for (const QPalette::ColorGroup g : kGruposElegida) {
            const QColor fondo = FondoElegida(p.color(g, QPalette::Highlight), p.color(g, QPalette::HighlightedText));
            pon(g, QPalette::Highlight, fondo);
        }
    }
    return cambia;
}

bool EsCaja(QObject* o)
{
    return qobject_cast<QLineEdit*>(o) || qobject_cast<QComboBox*>(o) || qobject_cast<QTextEdit*>(o) ||
           qobject_cast<QPlainTextEdit*>(o) || qobject_cast<QAbstractItemView*>(o) || qobject_cast<QTabBar*>(o);
}

// Sees each box of every window as it is first laid out, locked or unlocked, or given a ground.
class FiltroBloqueadas : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t != QEvent::EnabledChange && t != QEvent::PaletteChange && t != QEvent::Polish) return false;
        if (!o->isWidgetType() || !EsCaja(o)) return false;
        auto* caja = static_cast<QWidget*>(o);
        QPalette p = caja->palette();
        if (Legible(caja, p)) caja->setPalette(p);
        return false;
    }
};

}  // namespace

void BloqueadasLegibles()
{
    static QPointer<FiltroBloqueadas> filtro;
    if (filtro || !qApp) return;
    filtro = new FiltroBloqueadas(qApp);
    qApp->installEventFilter(filtro);
    // on the program's own palette: the locked boxes' text and the lines chosen in the lists
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Disabled, QPalette::Text, GrisBloqueada(p, QPalette::Text, QPalette::Base));
    for (const QPalette::ColorGroup g : kGruposElegida)
        p.setColor(g, QPalette::Highlight, FondoElegida(p.color(g, QPalette::Highlight), p.color(g, QPalette::HighlightedText)));
    QApplication::setPalette(p);
}

void CajasBloqueadasLegibles(QWidget* ventana)
{
    BloqueadasLegibles();
    for (QWidget* caja : ventana->findChildren<QWidget*>()) {
        if (!EsCaja(caja)) continue;
        QPalette p = caja->palette();
        if (Legible(caja, p)) caja->setPalette(p);
    }
}

void PonFondoCaja(QWidget* caja, const QColor& fondo)
{
    if (!caja || !fondo.isValid()) return;
    QPalette p = caja->palette();
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const QPalette::ColorRole r : {QPalette::Base, QPalette::Button, QPalette::Window}) p.setColor(g, r, fondo);
        for (const QPalette::ColorRole r : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            if (g != QPalette::Disabled) p.setColor(g, r, ColorLegible(p.color(g, r), fondo, kContrasteSobreFondo));
    }
    caja->setPalette(p);
    caja->setAutoFillBackground(true);
    // a combo's list opens in a window of its own, with the program's colours
    if (auto* combo = qobject_cast<QComboBox*>(caja)) combo->view()->setPalette(QApplication::palette(combo->view()));
}

}  // namespace ui
