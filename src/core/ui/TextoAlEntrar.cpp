/*
 * Keeps the text a line edit had on entry in a dynamic property of the box itself, written by an
 * event filter or a direct call and read when the edit is taken back.
 */
#include "core/ui/TextoAlEntrar.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVariant>

namespace ui {
namespace {

const char* const kTexto = "TextoAlEntrar";

// Notes the text of the box it is a child of as the box is entered.
class Anotador : public QObject {
public:
    explicit Anotador(QLineEdit* caja) : QObject(caja)
    {
        setObjectName(kNombre);
        caja->installEventFilter(this);
    }
    static constexpr char kNombre[] = "ui::TextoAlEntrar";
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A left press notes again even mid-edit: "12" changed to "15" and then clicked leaves
        // "15" noted.
        if (e->type() == QEvent::FocusIn ||
            (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton))
            AnotaTextoAlEntrar(static_cast<QLineEdit*>(o));
        return false;
    }
};

}  // namespace

void RecuerdaTextoAlEntrar(QLineEdit* caja)
{
    // The named child marks a box already set up, so repeated calls add no second filter.
    if (caja && !caja->findChild<QObject*>(QLatin1String(Anotador::kNombre), Qt::FindDirectChildrenOnly))
        new Anotador(caja);
}

void AnotaTextoAlEntrar(QLineEdit* caja)
{
    if (caja) caja->setProperty(kTexto, caja->text());
}

bool DevuelveTextoAlEntrar(QLineEdit* caja)
{
    if (!caja) return false;
    const QVariant v = caja->property(kTexto);
    // An invalid property means nothing was ever noted, unlike a noted empty text, which is
    // restored.
    if (!v.isValid() || v.toString() == caja->text()) return false;
    caja->setText(v.toString());
    return true;
}

}  // namespace ui
