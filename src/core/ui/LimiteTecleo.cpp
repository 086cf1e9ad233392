#include "core/ui/LimiteTecleo.h"

#include <QLineEdit>
#include <QPointer>
#include <QValidator>

namespace ui {
namespace {

const char* const kPropiedad = "LimiteTecleo";

// Accepts any text up to the limit, and a longer one only when it is no longer than the text
// the box held before the edit (a stored value being shortened or edited in place).
class ValidadorLimite : public QValidator {
public:
    explicit ValidadorLimite(QLineEdit* caja) : QValidator(caja), caja_(caja), largo_(caja->text().size())
    {
        connect(caja, &QLineEdit::textChanged, this, [this](const QString& t) { largo_ = t.size(); });
    }

    State validate(QString& texto, int&) const override
    {
        const int maximo = caja_ ? caja_->property(kPropiedad).toInt() : 0;
        if (maximo <= 0 || texto.size() <= maximo || texto.size() <= largo_) return Acceptable;
        return Invalid;
    }

private:
    QPointer<QLineEdit> caja_;
    int largo_;
};

} // namespace

void LimitaTecleo(QLineEdit* caja, int maximo)
{
    if (!caja) return;
    caja->setProperty(kPropiedad, maximo > 0 ? maximo : 0);
    caja->setMaxLength(32767);
    if (!dynamic_cast<const ValidadorLimite*>(caja->validator()) && maximo > 0)
        caja->setValidator(new ValidadorLimite(caja));
}

int LimiteTecleo(const QLineEdit* caja)
{
    return caja ? caja->property(kPropiedad).toInt() : 0;
}

} // namespace ui
