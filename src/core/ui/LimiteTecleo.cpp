#include "core/ui/LimiteTecleo.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QValidator>
#include <algorithm>

#include "core/mdlFunciones.h"
#include "core/ui/Prompts.h"

namespace ui {
namespace {

const char* const kPropiedad = "LimiteTecleo";
const char* const kRotulo = "LimiteTecleoRotulo";   // the box's caption, for the message

// Accepts any text up to the limit. A longer text is accepted whole when the program puts it
// into the box (the line edit validates what setText gives it too, and applies any change the
// validator makes: such a text must come through untouched); from a user edit it is accepted
// only when it is no longer than the text the box held before (a stored value being shortened
// or edited in place). A key typed beyond that is not taken, as the box's own maximum length
// would not take it; a pasted (or dropped) text that does not fit is not taken either, and the
// user is told why, rather than keeping the part of it that fits.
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
        // one key typed at the limit is simply not taken; more than that would cut what was pasted
        if (recortado != previo_ || sobra > 1) Avisa(maximo);
        return Invalid;
    }

private:
    // The message waits until the edit is undone: it is not shown from inside the box's edit.
    void Avisa(int maximo) const
    {
        if (avisoPendiente_) return;
        avisoPendiente_ = true;
        QTimer::singleShot(0, const_cast<ValidadorLimite*>(this), [this, maximo] {
            avisoPendiente_ = false;
            const QString rotulo = caja_ ? caja_->property(kRotulo).toString().trimmed() : QString();
            const QString casilla = rotulo.isEmpty() ? QStringLiteral("esta casilla")
                                                     : QStringLiteral("la casilla «") + rotulo + QStringLiteral("»");
            MsgBox(QStringLiteral("El texto no cabe en %1, que admite como mucho %2 caracteres: no se ha "
                                  "pegado. Acórtelo y vuelva a pegarlo.")
                       .arg(casilla)
                       .arg(maximo),
                   vbExclamation);
        });
    }

    mutable bool avisoPendiente_ = false;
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

void LimitaTecleo(QLineEdit* caja, int maximo, const QString& rotulo)
{
    if (!caja) return;
    caja->setProperty(kRotulo, rotulo);
    LimitaTecleo(caja, maximo);
}

void LimitaTecleoCampo(QLineEdit* caja, BDatos& bd, const QString& tabla, const QString& campo, int maximo,
                       const QString& rotulo)
{
    const int ancho = mdlFunciones::AnchoCampoTexto(bd, tabla, campo);
    if (ancho > 0 && (maximo <= 0 || ancho < maximo)) maximo = ancho;
    LimitaTecleo(caja, maximo, rotulo);
}

void NombraCasilla(QLineEdit* caja, const QString& rotulo)
{
    if (caja) caja->setProperty(kRotulo, rotulo);
}

int LimiteTecleo(const QLineEdit* caja)
{
    return caja ? caja->property(kPropiedad).toInt() : 0;
}

} // namespace ui
