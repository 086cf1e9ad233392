#include "core/ui/LimiteTecleo.h"

#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <algorithm>

#include "core/mdlFunciones.h"

namespace ui {
namespace {

const char* const kPropiedad = "LimiteTecleo";

// Accepts any text up to the limit. A longer text is accepted whole when the program puts it
// into the box (the line edit validates what setText gives it too, and applies any change the
// validator makes: such a text must come through untouched); from a user edit it is accepted
// only when it is no longer than the text the box held before (a stored value being shortened
// or edited in place). What an edit inserts beyond that is dropped, as the box's own maximum
// length would drop it.
class ValidadorLimite : public QValidator {
public:
    explicit ValidadorLimite(QLineEdit* caja) : QValidator(caja), caja_(caja), previo_(caja->text())
    {
        connect(caja, &QLineEdit::textChanged, this, [this](const QString& t) { previo_ = t; });
    }

    State validate(QString& texto, int& pos) const override
    {
        const int maximo = caja_ ? caja_->property(kPropiedad).toInt() : 0;
        if (maximo <= 0 || texto.size() <= maximo) return Acceptable;
        // setText clears the edit history before validating; an edit has just recorded itself
        if (!caja_->isUndoAvailable()) return Acceptable;
        const int permitido = std::max(maximo, int(previo_.size()));
        if (texto.size() <= permitido) return Acceptable;
        // the inserted characters end at the cursor: drop the excess from there backwards
        const int sobra = int(texto.size()) - permitido;
        if (pos < sobra) return Invalid;
        QString recortado = texto;
        recortado.remove(pos - sobra, sobra);
        if (recortado == previo_) return Invalid;   // nothing of the edit is left: undo it
        texto = recortado;
        pos -= sobra;
        return Acceptable;
    }

private:
    QPointer<QLineEdit> caja_;
    QString previo_;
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

void LimitaTecleoCampo(QLineEdit* caja, BDatos& bd, const QString& tabla, const QString& campo, int maximo)
{
    const int ancho = mdlFunciones::AnchoCampoTexto(bd, tabla, campo);
    if (ancho > 0 && (maximo <= 0 || ancho < maximo)) maximo = ancho;
    LimitaTecleo(caja, maximo);
}

int LimiteTecleo(const QLineEdit* caja)
{
    return caja ? caja->property(kPropiedad).toInt() : 0;
}

} // namespace ui
