#include "ControlesMuertos.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <memory>
#include <QMetaMethod>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace {

// QObject::isSignalConnected and QObject::receivers are protected; a member pointer taken
// through a subclass reaches them for any object.
struct Acceso : QObject {
    static bool Conectada(const QObject* o, const QMetaMethod& senal)
    {
        return (o->*(&Acceso::isSignalConnected))(senal);
    }
    static int Receptores(const QObject* o, const char* senal) { return (o->*(&Acceso::receivers))(senal); }
};

// Menus, menu bars and toolbars connect themselves to the actions they show, so an action's
// own handlers are the connections beyond those of a bare action put in the same places.
bool AccionConManejador(QAction* a)
{
    // the probe has the same owner: a menu does not connect itself to an action a menu bar made
    // (an entry of the bar that shows in its overflow menu)
    QAction sondaLibre(QStringLiteral("sonda"));
    std::unique_ptr<QAction> sondaBarra;
    if (qobject_cast<QMenuBar*>(a->parent())) sondaBarra = std::make_unique<QAction>(QStringLiteral("sonda"), a->parent());
    QAction& sonda = sondaBarra ? *sondaBarra : sondaLibre;
    QList<QWidget*> lugares;
    for (QObject* o : a->associatedObjects()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && (qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w) || qobject_cast<QToolBar*>(w))) {
            w->addAction(&sonda);
            lugares << w;
        }
    }
    const int propiasT = Acceso::Receptores(&sonda, SIGNAL(triggered(bool)));
    const int propiasG = Acceso::Receptores(&sonda, SIGNAL(toggled(bool)));
    for (QWidget* w : lugares) w->removeAction(&sonda);
    return Acceso::Receptores(a, SIGNAL(triggered(bool))) > propiasT ||
           Acceso::Receptores(a, SIGNAL(toggled(bool))) > propiasG;
}

template <typename... Senales>
bool AlgunaConectada(const QObject* o, Senales... senales)
{
    return (Acceso::Conectada(o, QMetaMethod::fromSignal(senales)) || ...);
}

QString Nombre(const QObject* o, const QString& texto)
{
    if (!o->objectName().isEmpty()) return o->objectName();
    QString t = texto;
    t.remove(QLatin1Char('&'));
    return QStringLiteral("\"") + t + QStringLiteral("\"");
}

// Parts of Qt's composite widgets (their names start with "qt_", or they live inside a
// widget that is not ours, such as a calendar popup) are driven by Qt itself.
bool InternoDeQt(const QWidget* w, const QWidget* ventana)
{
    for (const QWidget* p = w; p && p != ventana; p = p->parentWidget()) {
        if (p->objectName().startsWith(QLatin1String("qt_"))) return true;
        const QString clase = QString::fromLatin1(p->metaObject()->className());
        if (p != w && (clase == QLatin1String("QCalendarWidget") || clase == QLatin1String("QTabBar") ||
                       clase == QLatin1String("QLineEdit") || clase == QLatin1String("QAbstractSpinBox") ||
                       clase == QLatin1String("QDateEdit") || clase == QLatin1String("QDateTimeEdit") ||
                       clase == QLatin1String("QToolBar") || clase == QLatin1String("QScrollBar")))
            return true;
    }
    return false;
}

}  // namespace

QStringList ControlesMuertos(QWidget* ventana)
{
    QStringList muertos;
    if (!ventana) return muertos;

    // menu and toolbar entries; a submenu's own entry only opens it
    for (QAction* a : ventana->findChildren<QAction*>()) {
        if (a->isSeparator() || a->menu() || !a->isEnabled() || !a->isVisible() || a->text().isEmpty()) continue;
        if (!AccionConManejador(a)) muertos << QStringLiteral("acción ") + Nombre(a, a->text());
    }

    for (const QAbstractButton* b : ventana->findChildren<QAbstractButton*>()) {
        if (!b->isEnabled() || !b->isVisibleTo(ventana) || InternoDeQt(b, ventana)) continue;
        // a toolbar button carries its action, checked above
        if (auto* tb = qobject_cast<const QToolButton*>(b); tb && tb->defaultAction()) continue;
        // a window's focus holder (a button of a pixel with no caption) is no control to use
        if (b->text().isEmpty() && b->icon().isNull() && b->width() <= 2 && b->height() <= 2) continue;
        if (!AlgunaConectada(b, &QAbstractButton::clicked, &QAbstractButton::toggled, &QAbstractButton::pressed,
                             &QAbstractButton::released) &&
            !(qobject_cast<const QCheckBox*>(b) &&
              AlgunaConectada(static_cast<const QCheckBox*>(b), &QCheckBox::stateChanged)))
            muertos << QStringLiteral("botón ") + Nombre(b, b->text());
    }

    for (const QComboBox* c : ventana->findChildren<QComboBox*>()) {
        if (!c->isEnabled() || !c->isVisibleTo(ventana) || InternoDeQt(c, ventana)) continue;
        if (!AlgunaConectada(c, &QComboBox::currentIndexChanged, &QComboBox::activated, &QComboBox::currentTextChanged,
                             &QComboBox::textActivated, &QComboBox::textHighlighted, &QComboBox::highlighted))
            muertos << QStringLiteral("lista ") + Nombre(c, c->currentText());
    }
    return muertos;
}
