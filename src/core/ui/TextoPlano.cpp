#include "core/ui/TextoPlano.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace {

// Makes plain every label that would guess its format, as it is polished: before it is first
// shown or measured (tooltips are labels too, polished as they are made).
class LabelsPlanos : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Polish)
            if (auto* l = qobject_cast<QLabel*>(o); l && l->textFormat() == Qt::AutoText)
                l->setTextFormat(Qt::PlainText);
        return false;
    }
};

}  // namespace

QString ui::TextoEnGrafica(const QString& texto) { return texto.toHtmlEscaped(); }

void ui::TextosPlanos()
{
    static bool hecho = false;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (hecho || !app) return;
    hecho = true;
    app->installEventFilter(new LabelsPlanos(app));
}
