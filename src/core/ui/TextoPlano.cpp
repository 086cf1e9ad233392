#include "core/ui/TextoPlano.h"

#include <QApplication>
#include <QChart>
#include <QLocale>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include "core/ui/LimiteTecleo.h"
#include "core/mdlVariables.h"

namespace {

// Makes plain every label that would guess its format, as it is polished: before it is first
// shown or measured (tooltips are labels too, polished as they are made).
class LabelsPlanos : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Polish:
            if (auto* l = qobject_cast<QLabel*>(o); l && l->textFormat() == Qt::AutoText)
                l->setTextFormat(Qt::PlainText);
            [[fallthrough]];
        // what starts a user's edit of a box (also of one never shown): it reads the edit on one line
        case QEvent::FocusIn:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::Drop:
        case QEvent::InputMethod:
            if (auto* caja = qobject_cast<QLineEdit*>(o)) ui::UnaLinea(caja);
            break;
        default: break;
        }
        return false;
    }
};

}  // namespace

QString ui::TextoEnGrafica(const QString& texto) { return texto.toHtmlEscaped(); }

void ui::NumerosEnGrafica(QChart* grafica)
{
    if (!grafica) return;
    QLocale numeros = mdlVariables::gSepDecimal == QLatin1String(",") ? QLocale(QLocale::Spanish, QLocale::Spain)
                                                                        : QLocale::c();
    numeros.setNumberOptions(QLocale::OmitGroupSeparator);
    grafica->setLocale(numeros);
    grafica->setLocalizeNumbers(true);
}

void ui::TextosPlanos()
{
    static bool hecho = false;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (hecho || !app) return;
    hecho = true;
    app->installEventFilter(new LabelsPlanos(app));
}
