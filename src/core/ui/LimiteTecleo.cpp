#include "core/ui/LimiteTecleo.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <utility>

#include "core/mdlFunciones.h"
#include "core/ui/NotaCasilla.h"
#include "core/ui/Prompts.h"

namespace ui {
namespace {

const char* const kPropiedad = "LimiteTecleo";
const char* const kRotulo = "LimiteTecleoRotulo";   // the box's caption, for the message

// The text as the rule lets it in, character by character.
QString Filtrado(const QString& texto, const std::function<void(int&)>& filtro)
{
    QString r;
    for (const QChar c : texto) {
        int codigo = c.unicode();
        filtro(codigo);
        if (codigo > 0) r += QChar(char16_t(codigo));
    }
    return r;
}

// Accepts any text up to the limit. A longer text is accepted whole when the program puts it
// into the box (the line edit validates what setText gives it too, and applies any change the
// validator makes: such a text must come through untouched); from a user edit it is accepted
// only when it is no longer than the text the box held before (a stored value being shortened
// or edited in place). A key typed beyond that is not taken, as the box's own maximum length
// would not take it; a pasted (or dropped) text that does not fit is not taken either, and the
// user is told why, rather than keeping the part of it that fits.
//
// The same validator runs the box's character rule (FiltraEntrada) over what a user edit inserts,
// before the limit is looked at: a box has one validator, and both rules hold for every edit.
class ValidadorLimite : public QValidator {
public:
    explicit ValidadorLimite(QLineEdit* caja) : QValidator(caja), caja_(caja), previo_(caja->text())
    {
        connect(caja, &QLineEdit::textChanged, this, [this](const QString& t) {
            previo_ = t;
            AnotaSeleccion();
        });
        // where the next edit goes: the box tells its cursor and selection after each edit is over
        connect(caja, &QLineEdit::selectionChanged, this, &ValidadorLimite::AnotaSeleccion);
        connect(caja, &QLineEdit::cursorPositionChanged, this, &ValidadorLimite::AnotaSeleccion);
        AnotaSeleccion();
    }

    std::function<void(int&)> filtro;
    ReglaInsercion regla;

    State validate(QString& texto, int& pos) const override
    {
        // setText clears the edit history before validating; a user edit has just recorded itself.
        // An edit that the rules leave as the box was (a quote typed into a box without quotes) is
        // not taken, as a key the old key filter swallowed: nothing changes and nothing is signalled
        if (caja_ && caja_->isUndoAvailable()) {
            // a box of one line: what was put in has no line break nor tab (a paste of several
            // lines reads as the same words typed on one line)
            bool cambio = Une(texto, pos);
            if (filtro) cambio = Filtra(texto, pos) || cambio;
            if (regla) {
                const std::optional<bool> leido = Lee(texto, pos);
                if (!leido) return Invalid;
                cambio = *leido || cambio;
            }
            if (cambio && texto == previo_) return Invalid;
        }
        const int maximo = caja_ ? caja_->property(kPropiedad).toInt() : 0;
        if (maximo <= 0 || texto.size() <= maximo) return Acceptable;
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
    // What the edit inserted, on one line (EnUnaLinea). True when it had to be joined.
    bool Une(QString& texto, int& pos) const
    {
        const auto [ini, largo] = Insertado(texto);
        if (largo <= 0) return false;
        const QString puesto = EnUnaLinea(texto.mid(ini, largo));
        if (puesto == texto.mid(ini, largo)) return false;
        Sustituye(texto, pos, ini, largo, puesto);
        return true;
    }

    // Puts 'puesto' in place of the 'largo' characters inserted at 'ini', the cursor kept after
    // what was inserted (or where it was in it).
    static void Sustituye(QString& texto, int& pos, qsizetype ini, qsizetype largo, const QString& puesto)
    {
        const qsizetype finInsertado = ini + largo;
        texto.replace(ini, largo, puesto);
        if (pos >= finInsertado) pos -= int(largo - puesto.size());
        else if (pos > ini) pos = int(ini + std::min<qsizetype>(pos - ini, puesto.size()));
    }

    // The characters the edit inserted (what lies between the part of the text before it that is
    // unchanged and the part after it that is unchanged) pass through the character rule.
    // True when the rule changed what was inserted.
    bool Filtra(QString& texto, int& pos) const
    {
        const auto [ini, largo] = Insertado(texto);
        if (largo <= 0) return false;
        const QString puesto = Filtrado(texto.mid(ini, largo), filtro);
        if (puesto == texto.mid(ini, largo)) return false;
        Sustituye(texto, pos, ini, largo, puesto);
        return true;
    }

    // Where the edit inserted text, and how much: the first character that differs from the text
    // before it, and what lies between there and the unchanged end.
    std::pair<qsizetype, qsizetype> Insertado(const QString& texto) const
    {
        // what took the place of the selection (or went in at the cursor) the box had before the
        // edit, when the text bears it out; else what differs from the text before
        const qsizetype ini0 = seleccion_.inicio, quitado = seleccion_.largo;
        const qsizetype puesto = texto.size() - (previo_.size() - quitado);
        if (ini0 >= 0 && ini0 + quitado <= previo_.size() && puesto >= 0 &&
            QStringView(texto).left(ini0) == QStringView(previo_).left(ini0) &&
            QStringView(texto).mid(ini0 + puesto) == QStringView(previo_).mid(ini0 + quitado))
            return {ini0, puesto};
        const qsizetype menor = std::min(texto.size(), previo_.size());
        qsizetype ini = 0;
        while (ini < menor && texto.at(ini) == previo_.at(ini)) ++ini;
        qsizetype fin = 0;
        while (fin < menor - ini && texto.at(texto.size() - 1 - fin) == previo_.at(previo_.size() - 1 - fin)) ++fin;
        return {ini, texto.size() - ini - fin};
    }

    // What the edit inserted, read by the box's insertion rule in its place. True when the rule
    // changed the text; no value when it refuses the edit.
    std::optional<bool> Lee(QString& texto, int& pos) const
    {
        const auto [ini, largo] = Insertado(texto);
        if (largo <= 0) return false;
        const QString resto = texto.left(ini) + texto.mid(ini + largo);
        const std::optional<Insercion> leido = regla(caja_, resto, int(ini), texto.mid(ini, largo));
        if (!leido) return std::nullopt;
        if (leido->texto == texto) return false;
        texto = leido->texto;
        pos = std::clamp(leido->cursor, 0, int(texto.size()));
        return true;
    }

    // The message, told beside the box, waits until the edit is undone: it is not shown from
    // inside the box's edit.
    void Avisa(int maximo) const
    {
        if (avisoPendiente_) return;
        avisoPendiente_ = true;
        QTimer::singleShot(0, const_cast<ValidadorLimite*>(this), [this, maximo] {
            avisoPendiente_ = false;
            const QString rotulo = caja_ ? caja_->property(kRotulo).toString().trimmed() : QString();
            const QString casilla = rotulo.isEmpty() ? QStringLiteral("esta casilla")
                                                     : QStringLiteral("la casilla «") + rotulo + QStringLiteral("»");
            NotaCasilla(caja_, QStringLiteral("El texto no cabe en %1, que admite como mucho %2 caracteres: no se "
                                              "ha pegado. Acórtelo y vuelva a pegarlo.")
                                   .arg(casilla)
                                   .arg(maximo));
        });
    }

    void AnotaSeleccion()
    {
        if (!caja_) return;
        const bool marcado = caja_->hasSelectedText();
        seleccion_.inicio = marcado ? caja_->selectionStart() : caja_->cursorPosition();
        seleccion_.largo = marcado ? caja_->selectedText().size() : 0;
    }

    mutable bool avisoPendiente_ = false;
    QPointer<QLineEdit> caja_;
    QString previo_;
    struct {
        qsizetype inicio = 0, largo = 0;
    } seleccion_;   // the box's selection (or cursor) as the last edit left it
};

} // namespace

namespace {
// The box's validator of typing rules, made when the box is first given one.
ValidadorLimite* Validador(QLineEdit* caja)
{
    auto* v = const_cast<ValidadorLimite*>(dynamic_cast<const ValidadorLimite*>(caja->validator()));
    if (!v) {
        v = new ValidadorLimite(caja);
        caja->setValidator(v);
    }
    return v;
}
}  // namespace

void LimitaTecleo(QLineEdit* caja, int maximo)
{
    if (!caja) return;
    caja->setProperty(kPropiedad, maximo > 0 ? maximo : 0);
    caja->setMaxLength(32767);
    if (maximo > 0) Validador(caja);
}

namespace {
// A line break, a tab or another control character: what a box of one line cannot show as such
// (it shows a blank in its place) and its keys cannot give.
bool EsCorte(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}
}  // namespace

QString EnUnaLinea(const QString& insertado)
{
    QString r;
    r.reserve(insertado.size());
    bool corte = false;
    for (const QChar c : insertado) {
        if (EsCorte(c)) {
            corte = true;
            continue;
        }
        if (corte && !r.isEmpty() && !r.back().isSpace() && !c.isSpace()) r += QLatin1Char(' ');
        corte = false;
        r += c;
    }
    return r;
}

void UnaLinea(QLineEdit* caja)
{
    // a box read by a validator of its own (a spin box's, a date's, a pattern) keeps it: it does
    // not take such characters either
    if (caja && !caja->validator()) Validador(caja);
}

void FiltraEntrada(QLineEdit* caja, std::function<void(int&)> filtro)
{
    if (!caja) return;
    Validador(caja)->filtro = std::move(filtro);
}

void LeeInsercion(QLineEdit* caja, ReglaInsercion regla)
{
    if (!caja) return;
    const QValidator* actual = caja->validator();
    // a box read by a validator of its own (a spin box's text) keeps it
    if (actual && !dynamic_cast<const ValidadorLimite*>(actual)) return;
    if (!regla && !actual) return;
    Validador(caja)->regla = std::move(regla);
}

namespace {
class CajaFiltrada : public QPlainTextEdit {
public:
    explicit CajaFiltrada(std::function<void(int&)> f) : filtro_(std::move(f)) {}

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        const QString t = e->text();
        if (filtro_ && t.size() == 1 && t.at(0).isPrint() && !(e->modifiers() & Qt::ControlModifier)) {
            const QString puesto = Filtrado(t, filtro_);
            if (puesto != t) {
                e->accept();
                if (!puesto.isEmpty()) insertPlainText(puesto);
                return;
            }
        }
        QPlainTextEdit::keyPressEvent(e);
    }
    // every paste and drop comes through here
    void insertFromMimeData(const QMimeData* datos) override
    {
        if (!filtro_ || !datos || !datos->hasText()) {
            QPlainTextEdit::insertFromMimeData(datos);
            return;
        }
        QMimeData filtrados;
        filtrados.setText(Filtrado(datos->text(), filtro_));
        QPlainTextEdit::insertFromMimeData(&filtrados);
    }

private:
    std::function<void(int&)> filtro_;
};
}  // namespace

QPlainTextEdit* CajaVariasLineas(std::function<void(int&)> filtro)
{
    return new CajaFiltrada(std::move(filtro));
}

void SinComillas(int& codigo)
{
    if (codigo == '\'' || codigo == '"') codigo = 0;
}

void MayusculasSinComillas(int& codigo)
{
    SinComillas(codigo);
    if (codigo > 0) {
        const QString m = QString(QChar(char16_t(codigo))).toUpper();
        if (m.size() == 1) codigo = m.at(0).unicode();
    }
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
