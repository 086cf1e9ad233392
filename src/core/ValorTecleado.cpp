#include "core/ValorTecleado.h"

#include <QDate>
#include <QFocusEvent>
#include <QApplication>
#include <initializer_list>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QSpinBox>
#include <QString>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <cmath>

#include "core/mdlTeclaDecimal.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/NotaCasilla.h"
#include "core/ui/Prompts.h"

namespace ValorTecleado {

bool EsFecha(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto m = re.match(texto.trimmed());
    if (!m.hasMatch()) return false;
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()).isValid();
}

bool EsAnio(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral("^\\d{4}$"));
    const QString t = texto.trimmed();
    return re.match(t).hasMatch() && t > QLatin1String("1850") && t < QLatin1String("3000");
}

bool EsNumero(const QString& texto, bool decimal, int cifras)
{
    static const QRegularExpression re(QStringLiteral("^(\\d*)([.,](\\d*))?$"));
    const auto m = re.match(texto.trimmed());
    if (!m.hasMatch()) return false;
    const QString entero = m.captured(1), decimales = m.captured(3), sep = m.captured(2).left(1);
    if (entero.isEmpty() && decimales.isEmpty()) return false;
    if (!sep.isEmpty() && !decimal) return false;
    if (cifras > 0 && entero.size() + decimales.size() > cifras) return false;
    return sep.isEmpty() || sep == mdlVariables::gSepDecimal || decimales.size() <= 2;
}

QString Alinea(const QString& texto, int ancho)
{
    QString s = texto.trimmed();
    if (s.isEmpty() || s == QLatin1String("-1")) return {};
    const QString sep = mdlVariables::gSepDecimal.isEmpty() ? QStringLiteral(",") : mdlVariables::gSepDecimal;
    const int p = int(s.indexOf(sep));
    int enteros = int(s.size());
    if (p >= 0) {
        enteros = p;
        while (s.size() - p - 1 < 2) s += QLatin1Char('0');
    }
    return QString(std::max(0, ancho - 2 * enteros), QLatin1Char(' ')) + s;
}

bool EsRotuloAnio(const QString& rotulo) { return rotulo.contains(QStringLiteral("año"), Qt::CaseInsensitive); }

QString AvisoFecha(const QString& dato, const QString& texto)
{
    Dato d;
    d.rotulo = dato;
    d.entrada = Entrada::Fecha;
    return Aviso(d, texto);
}

QString AvisoAnio(const QString& dato, const QString& texto)
{
    Dato d;
    d.rotulo = dato;
    d.entrada = Entrada::Anio;
    return Aviso(d, texto);
}

namespace {

QString Separador()
{
    return mdlVariables::gSepDecimal.isEmpty() ? QStringLiteral(",") : mdlVariables::gSepDecimal;
}

bool EsNumerico(Entrada e) { return e == Entrada::Entero || e == Entrada::Decimal; }

// The number a text that reads as one stands for; not finite when it does not fit a double.
double Numero(const QString& texto)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    if (t.startsWith(QLatin1Char('.'))) t.prepend(QLatin1Char('0'));
    if (t.startsWith(QStringLiteral("-."))) t.insert(1, QLatin1Char('0'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : std::numeric_limits<double>::infinity();
}

// The number without its minus, when the datum takes one.
QString SinSigno(const Dato& dato, const QString& texto)
{
    return dato.negativos && texto.startsWith(QLatin1Char('-')) ? texto.mid(1) : texto;
}

bool DentroDelTamanio(const Dato& dato, const QString& texto)
{
    const double v = Numero(texto);
    return std::isfinite(v) && std::fabs(v) <= dato.maximo;
}

// The first of the example numbers (written with ',' for the decimal separator) that the datum
// takes, digits and size, in the decimal separator in use; empty when none fits.
QString EjemploQueCabe(const Dato& dato, std::initializer_list<const char*> ejemplos)
{
    for (const char* e : ejemplos) {
        const QString t = QString::fromLatin1(e).replace(QLatin1Char(','), Separador());
        if (Legible(dato, t)) return t;
    }
    return {};
}

// " (por ejemplo A o B)" with the examples that fit the datum, or with the one that does; empty
// when none does.
QString PorEjemplo(const QString& a, const QString& b)
{
    if (a.isEmpty() && b.isEmpty()) return {};
    return QStringLiteral(" (por ejemplo ") + (a.isEmpty() ? b : b.isEmpty() ? a : a + QStringLiteral(" o ") + b) +
           QStringLiteral(")");
}

QString Lugar(const Dato& dato)
{
    return dato.lugar.isEmpty() ? QStringLiteral("del dato «") + dato.rotulo.trimmed() + QStringLiteral("»") : dato.lugar;
}

}  // namespace

QString AvisoNumero(const QString& dato, const QString& texto, bool decimal, int cifras)
{
    Dato d;
    d.rotulo = dato;
    d.entrada = decimal ? Entrada::Decimal : Entrada::Entero;
    d.cifras = cifras;
    return Aviso(d, texto);
}

Entrada EntradaDeTipo(int tipo, const QString& rotulo)
{
    switch (tipo) {
    case 2: return Entrada::Entero;
    case 3: return Entrada::Decimal;
    case 4: return EsRotuloAnio(rotulo) ? Entrada::Anio : Entrada::Fecha;
    default: return Entrada::Texto;
    }
}

bool Legible(const Dato& dato, const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty()) return true;
    switch (dato.entrada) {
    case Entrada::Texto: return true;
    case Entrada::Fecha: return EsFecha(t);
    case Entrada::Anio: return EsAnio(t);
    case Entrada::Entero:
    case Entrada::Decimal: break;
    }
    return EsNumero(SinSigno(dato, t), dato.entrada == Entrada::Decimal, dato.cifras) && DentroDelTamanio(dato, t);
}

QString Aviso(const Dato& dato, const QString& texto)
{
    const QString t = texto.trimmed();
    if (dato.entrada == Entrada::Fecha)
        return QStringLiteral("La fecha «") + t + QStringLiteral("» ") + Lugar(dato) +
               QStringLiteral(" no es válida. Escríbala como día/mes/año, con las cuatro cifras del año "
                              "(por ejemplo 05/03/2024), o haga clic en la casilla para elegirla en el calendario.");
    if (dato.entrada == Entrada::Anio)
        return QStringLiteral("El año «") + t + QStringLiteral("» ") + Lugar(dato) +
               QStringLiteral(" no es válido. Escriba las cuatro cifras del año (por ejemplo 1998).");
    const QString valor = QStringLiteral("El valor «") + t + QStringLiteral("» ") + Lugar(dato);
    const bool decimal = dato.entrada == Entrada::Decimal;
    if (EsNumerico(dato.entrada) && EsNumero(SinSigno(dato, t), decimal, dato.cifras))
        return valor + QStringLiteral(" no se puede guardar: es un número mayor del que admite (") +
               (dato.negativos ? QStringLiteral("entre -%1 y %1").arg(dato.maximo, 0, 'g', 3)
                               : QStringLiteral("como mucho %1").arg(dato.maximo, 0, 'g', 3))
                   .replace(QLatin1Char('.'), Separador()) +
               QStringLiteral(").");
    QString como = QStringLiteral("escríbalo solo con cifras");
    if (dato.cifras > 0) como += QStringLiteral(" (como mucho %1)").arg(dato.cifras);
    if (dato.negativos) como += QStringLiteral(", con el signo menos delante si es negativo");
    const QString sep = Separador();
    if (decimal) {
        como += QStringLiteral(" y, si lleva decimales, con ") +
                (sep == QLatin1String(",") ? QStringLiteral("la coma decimal")
                                           : QStringLiteral("el separador decimal «") + sep + QStringLiteral("»")) +
                (dato.negativos ? PorEjemplo(EjemploQueCabe(dato, {"12,5", "1,5"}), EjemploQueCabe(dato, {"-3,5", "-3"}))
                                : PorEjemplo(EjemploQueCabe(dato, {"1250", "125", "12", "5"}),
                                             EjemploQueCabe(dato, {"12,5", "1,5"})));
    } else {
        // the examples are numbers the box takes: no more digits than it holds
        como += QStringLiteral(", sin decimales") +
                PorEjemplo(EjemploQueCabe(dato, {"1250", "125", "12", "5"}),
                           dato.negativos ? EjemploQueCabe(dato, {"-3"}) : QString());
    }
    return valor + QStringLiteral(" no se puede guardar tal cual: ") + como + QStringLiteral(".");
}

namespace {
// The warnings about a box's value (AnotaAviso), held until the box is left (AvisaAlSalir), kept
// as its child. They are told in the note beside the box, which takes no key: the keys typed into
// the control the user went on to reach it.
class AvisosAlSalir : public QObject {
public:
    explicit AvisosAlSalir(QLineEdit* caja) : QObject(caja), caja_(caja)
    {
        setObjectName(kNombre);
        caja->installEventFilter(this);
    }
    static constexpr char kNombre[] = "ValorTecleado::AvisosAlSalir";
    void Anota(const QString& aviso)
    {
        if (!pendientes_.contains(aviso)) pendientes_ << aviso;
    }
    void Di()
    {
        if (pendientes_.isEmpty()) return;
        const QString texto = pendientes_.join(QLatin1Char('\n'));
        pendientes_.clear();
        ui::NotaCasilla(caja_, texto);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // the box left for another control; not for its own menu, nor for another window
        if (o == parent() && e->type() == QEvent::FocusOut) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r == Qt::PopupFocusReason || r == Qt::ActiveWindowFocusReason || QApplication::activePopupWidget())
                return false;
            Di();
        }
        return false;
    }

private:
    QPointer<QLineEdit> caja_;
    QStringList pendientes_;
};

AvisosAlSalir* AvisosDe(const QLineEdit* caja)
{
    QObject* o = caja ? caja->findChild<QObject*>(QLatin1String(AvisosAlSalir::kNombre), Qt::FindDirectChildrenOnly)
                      : nullptr;
    return static_cast<AvisosAlSalir*>(o);
}

void FiltraTeclaYAvisa(const Dato& dato, QLineEdit* caja, int& KeyAscii);
}  // namespace

bool PorSuMenu(QLineEdit* caja, const QFocusEvent* e)
{
    static const char* const kEnSuMenu = "ValorTecleado::enSuMenu";
    if (!caja || !e) return false;
    // the menu takes the focus as it opens: for the menu, or (by some window systems) as a window
    // of its own activated over the box's
    if (e->type() == QEvent::FocusOut) {
        const QWidget* activa = QApplication::activeWindow();
        const bool menu = e->reason() == Qt::PopupFocusReason || QApplication::activePopupWidget() ||
                          (e->reason() == Qt::ActiveWindowFocusReason && activa && activa->windowType() == Qt::Popup);
        caja->setProperty(kEnSuMenu, menu ? QVariant(true) : QVariant());
        return menu;
    }
    // back into the box: as the menu closes, whatever the reason the window system gives
    const bool menu = caja->property(kEnSuMenu).toBool() || e->reason() == Qt::PopupFocusReason;
    caja->setProperty(kEnSuMenu, QVariant());
    return menu;
}

void AvisaAlSalir(QLineEdit* caja)
{
    if (caja && !AvisosDe(caja)) new AvisosAlSalir(caja);
}

void AvisaPendientes(QLineEdit* caja)
{
    if (AvisosAlSalir* a = AvisosDe(caja)) a->Di();
}

void AnotaAviso(QLineEdit* caja, const QString& aviso)
{
    if (!caja || aviso.isEmpty()) return;
    AvisaAlSalir(caja);
    AvisosDe(caja)->Anota(aviso);
}

void FiltraTecla(const Dato& dato, QLineEdit* caja, int& KeyAscii)
{
    FiltraTeclaYAvisa(dato, caja, KeyAscii);
}

namespace {
void FiltraTeclaYAvisa(const Dato& dato, QLineEdit* caja, int& KeyAscii)
{
    if (!caja) return;
    switch (dato.entrada) {
    case Entrada::Texto: return;
    case Entrada::Fecha:
        if (KeyAscii == '/') return;   // a date takes its separators; a year only digits
        [[fallthrough]];
    case Entrada::Anio:
    case Entrada::Entero:
    case Entrada::Decimal: break;
    }
    if (EsNumerico(dato.entrada) && dato.cifras > 0 && KeyAscii >= '0' && KeyAscii <= '9') {
        // a digit beyond the most the datum holds is not taken (a selection is replaced by it)
        QString texto = caja->text();
        if (caja->hasSelectedText()) texto.remove(caja->selectionStart(), int(caja->selectedText().size()));
        int digitos = 0;
        for (const QChar c : texto) digitos += c.isDigit() ? 1 : 0;
        if (digitos >= dato.cifras) {
            KeyAscii = 0;
            return;
        }
    }
    if (dato.entrada == Entrada::Entero) {
        // refused and said, naming the datum: dropped in silence, "12,5" or "1e1" typed on would
        // read 125 or 11 (a year or a date drops them unsaid: its digits are checked whole when
        // stored)
        const QString tecla = KeyAscii > 0 ? NombreDeLaTecla(QChar(KeyAscii)) : QString();
        if (!tecla.isEmpty()) {
            KeyAscii = 0;
            mdlStdModulo::AvisoDeTecla(caja, AvisoSoloEnteros(dato, tecla));
            return;
        }
    }
    if (dato.entrada == Entrada::Decimal) mdlStdModulo::FiltraTeclaDecimal(caja, KeyAscii, dato.negativos);
    else mdlStdModulo::FiltraTeclaEntero(caja->text(), KeyAscii, dato.negativos);
}
}  // namespace

QString NombreDeLaTecla(QChar c)
{
    if (c == QLatin1Char(',')) return QStringLiteral("la coma");
    if (c == QLatin1Char('.')) return QStringLiteral("el punto");
    if (c.isLetter()) return QStringLiteral("la letra «") + c + QStringLiteral("»");
    return {};
}

namespace {
// How the messages of a whole-number datum name it, as the subject of their sentence.
QString Quien(const Dato& dato)
{
    const QString rotulo = dato.rotulo.trimmed();
    return !dato.lugar.isEmpty() ? QStringLiteral("El valor ") + dato.lugar
           : rotulo.isEmpty()    ? QStringLiteral("Este dato")
                                 : QStringLiteral("El dato «") + rotulo + QStringLiteral("»");
}
}  // namespace

QString AvisoSoloEnteros(const Dato& dato, const QString& tecla)
{
    return Quien(dato) + QStringLiteral(" admite sólo números enteros: ") + tecla + QStringLiteral(" no se ha escrito.");
}

QString AvisoFueraDeLimites(const Dato& dato, const QString& numero, int minimo, int maximo, int queda)
{
    return Quien(dato) + QStringLiteral(" admite un número entero de %1 a %2: el número %3 no se ha escrito; "
                                        "se mantiene el valor %4.")
                             .arg(minimo)
                             .arg(maximo)
                             .arg(numero)
                             .arg(queda);
}

bool Comprueba(QLineEdit* caja, const Dato& dato, const std::optional<QString>& guardado,
               const std::function<void()>& muestra)
{
    if (!caja) return true;
    AvisaPendientes(caja);
    if (dato.entrada == Entrada::Decimal) mdlStdModulo::PreguntaPuntoMiles(caja, dato.rotulo, dato.decimales);
    return Comprueba(caja->text(), dato, guardado, muestra);
}

bool Comprueba(const QString& texto, const Dato& dato, const std::optional<QString>& guardado,
               const std::function<void()>& muestra)
{
    const QString t = texto.trimmed();
    if (Legible(dato, t) || (guardado && t == guardado->trimmed())) return true;
    if (muestra) muestra();
    ui::MsgBox(Aviso(dato, t), ui::vbExclamation);
    return false;
}

namespace {
// The description of a box's datum, kept as a child of the box (it goes with the box).
class Descripcion : public QObject {
public:
    Descripcion(QLineEdit* caja, const Dato& d) : QObject(caja), dato(d) { setObjectName(kNombre); }
    Dato dato;
    static constexpr char kNombre[] = "ValorTecleado::Descripcion";
};

Descripcion* DescripcionDe(const QLineEdit* caja)
{
    if (!caja) return nullptr;
    for (QObject* o : caja->children())
        if (o->objectName() == QLatin1String(Descripcion::kNombre)) return static_cast<Descripcion*>(o);
    return nullptr;
}
}  // namespace

namespace {
// The message of a paste refused, told beside the box once the edit is over (not from inside the
// box's edit), once however often the box reads the refused edit.
void AvisaPegado(QLineEdit* caja, const QString& texto)
{
    static const char* const kPendiente = "ValorTecleado::avisoPendiente";
    if (caja->property(kPendiente).toBool()) return;
    caja->setProperty(kPendiente, true);
    QTimer::singleShot(0, caja, [caja, texto] {
        caja->setProperty(kPendiente, QVariant());
        ui::NotaCasilla(caja, texto);
    });
}

// What a user's edit that put 'insertado' at 'inicio' of 'resto' (the box's text without it)
// leaves in the box: the same as its characters typed there one by one, through the datum's key
// rule, so that " 420.75 " pasted is stored as 420,75, as typed (blanks around it are dropped as
// their keys are). A paste with a character that typing would refuse or drop ("7a", "3,5" in a whole number,
// "5-3-2024", "7 2") is kept as it was pasted, so that nothing of it is lost or read as another number:
// the check before storing puts it to the user. A paste with more digits than the datum holds is
// refused and told, as a text too long for its box is, never cut to its first digits. A text the
// key rule leaves as it is goes in untouched (a key typed and already read by the box's keys).
std::optional<ui::Insercion> LeeComoTecleado(QLineEdit* caja, const QString& resto, int inicio, const QString& insertado)
{
    const Dato dato = DatoDe(caja);
    const QString tal = resto.left(inicio) + insertado + resto.mid(inicio);
    QLineEdit copia;
    copia.setText(resto);
    copia.setCursorPosition(inicio);
    // what the box remembers of its typing (a point typed as the separator) goes with its copy
    const QList<QByteArray> propiedades = caja->dynamicPropertyNames();
    for (const QByteArray& n : propiedades) copia.setProperty(n.constData(), caja->property(n.constData()));
    QStringList avisos;
    // blanks around the number go as their keys do; blanks inside it ("7 2") may part two numbers
    const QString nucleo = insertado.trimmed();
    bool descartado = std::any_of(nucleo.cbegin(), nucleo.cend(), [](QChar c) { return c.isSpace(); });
    bool cifraDeMas = false;
    {
        const mdlStdModulo::AvisosRetenidos retenidos(avisos);
        for (const QChar c : insertado) {
            int k = c.unicode();
            FiltraTecla(dato, &copia, k);
            if (k > 0) copia.insert(QString(QChar(char16_t(k))));
            else if (c.isDigit()) cifraDeMas = true;
            else if (!c.isSpace()) descartado = true;
        }
    }
    const ui::Insercion comoPegado{tal, int(inicio + insertado.size())};
    if (copia.text() == tal || descartado || !avisos.isEmpty()) return comoPegado;
    const QString& pegado = nucleo;
    if (cifraDeMas) {
        AvisaPegado(caja, QStringLiteral("El número «") + pegado + QStringLiteral("» no cabe en ") +
                              (dato.rotulo.trimmed().isEmpty()
                                   ? QStringLiteral("esta casilla")
                                   : QStringLiteral("la casilla «") + dato.rotulo.trimmed() + QStringLiteral("»")) +
                              QStringLiteral(", que admite como mucho %1 cifras: no se ha pegado.").arg(dato.cifras));
        return std::nullopt;
    }
    for (const QByteArray& n : copia.dynamicPropertyNames()) caja->setProperty(n.constData(), copia.property(n.constData()));
    return ui::Insercion{copia.text(), copia.cursorPosition()};
}
}  // namespace

void Instala(QLineEdit* caja, const Dato& dato)
{
    if (!caja) return;
    if (Descripcion* d = DescripcionDe(caja)) d->dato = dato;
    else new Descripcion(caja, dato);
    // what the user pastes, drops or otherwise puts into the box is read as the same keys typed
    ui::LeeInsercion(caja, dato.entrada == Entrada::Texto ? ui::ReglaInsercion() : ui::ReglaInsercion(LeeComoTecleado));
}

Dato DatoDe(const QLineEdit* caja)
{
    const Descripcion* d = DescripcionDe(caja);
    return d ? d->dato : Dato{};
}

bool FiltraEvento(QLineEdit* caja, QKeyEvent* evento)
{
    if (!caja || !evento) return false;
    const Dato dato = DatoDe(caja);
    return mdlStdModulo::FiltraEventoTecla(caja, evento, [caja, &dato](int& k) { FiltraTecla(dato, caja, k); });
}

namespace {
// The key filter of a box, kept as its child.
class TeclasDelDato : public QObject {
public:
    explicit TeclasDelDato(QLineEdit* caja) : QObject(caja)
    {
        setObjectName(kNombre);
        caja->installEventFilter(this);
    }
    static constexpr char kNombre[] = "ValorTecleado::TeclasDelDato";
    bool eventFilter(QObject* o, QEvent* e) override
    {
        return e->type() == QEvent::KeyPress && FiltraEvento(static_cast<QLineEdit*>(o), static_cast<QKeyEvent*>(e));
    }
};
}  // namespace

void InstalaConTeclas(QLineEdit* caja, const Dato& dato)
{
    if (!caja) return;
    Instala(caja, dato);
    if (!caja->findChild<QObject*>(QLatin1String(TeclasDelDato::kNombre), Qt::FindDirectChildrenOnly))
        new TeclasDelDato(caja);
}

namespace {
// The keys of a spin box. They reach the spin box, which has the focus and hands them to its text
// box itself (a filter of the text box does not see them): they are read here, by the datum
// installed on the text box.
class TeclasDelContador : public QObject {
public:
    explicit TeclasDelContador(QSpinBox* contador) : QObject(contador)
    {
        setObjectName(kNombre);
        contador->installEventFilter(this);
    }
    static constexpr char kNombre[] = "ValorTecleado::TeclasDelContador";
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto* contador = static_cast<QSpinBox*>(o);
        QLineEdit* caja = CajaDelContador(contador);
        if (!caja) return false;
        auto* tecla = static_cast<QKeyEvent*>(e);
        // a minus that begins the number goes in, also where the box takes no negatives: the
        // number it begins is read whole (below the minimum it is told and not taken, as one
        // above the maximum is), never as the digits that follow it ("-1" read 1)
        if (tecla->text() == QLatin1String("-") && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            MenosAlPrincipio(contador, caja))
            return false;
        return FiltraEvento(caja, tecla);
    }

private:
    // Whether a minus typed now goes in front of the number: where the number begins (after the
    // prefix) and before no other minus; a selection is replaced by it.
    static bool MenosAlPrincipio(const QSpinBox* contador, const QLineEdit* caja)
    {
        QString texto = caja->text();
        qsizetype posicion = caja->cursorPosition();
        if (caja->hasSelectedText()) {
            posicion = caja->selectionStart();
            texto.remove(posicion, caja->selectedText().size());
        }
        const qsizetype inicio = contador->prefix().size();
        return posicion == inicio && !texto.mid(inicio).startsWith(QLatin1Char('-'));
    }
};

// What reaches a spin box's text, by a key or otherwise (a paste, an input method): a text that is
// not a whole number is not taken, and the user is told what was refused; a whole number beyond
// the box's limits is not taken either, the box goes back to the value it had before the user
// began writing it and the user is told the limits (the spin box alone drops the digit that would
// pass its maximum in silence, so that "30" typed into a box of 0 to 25 reads 3); any other text
// is read by the spin box's own validator. A number below the minimum that more digits could
// still bring within it ("0" in a box from 1) is checked when the entry ends (Enter, the focus
// leaving).
class ValidadorContador : public QValidator {
public:
    ValidadorContador(QSpinBox* contador, QLineEdit* caja)
        : QValidator(caja), contador_(contador), caja_(caja), propio_(caja->validator()), previo_(caja->text()),
          anterior_(contador->value())
    {
        setObjectName(kNombre);
        connect(caja, &QLineEdit::textChanged, this, [this](const QString& t) { previo_ = t; });
        // an entry ended (Enter, the focus leaving) leaves the value it read as the one to go back to
        connect(contador, &QAbstractSpinBox::editingFinished, this, [this] {
            if (contador_) anterior_ = contador_->value();
        });
        // what the box holds and has selected as the user starts an edit (a key, the menu, the mouse)
        contador->installEventFilter(this);
        caja->installEventFilter(this);
    }
    static constexpr char kNombre[] = "ValorTecleado::ValidadorContador";

    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::ContextMenu:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::InputMethod:
            if (caja_ && contador_) {
                antes_.texto = caja_->text();
                antes_.inicio = caja_->hasSelectedText() ? caja_->selectionStart() : caja_->cursorPosition();
                antes_.largo = caja_->hasSelectedText() ? caja_->selectedText().size() : 0;
                // a new number begins where the box still shows a value it was given, or where all
                // it shows is to be replaced: the value it had is the one to go back to
                if (!caja_->isUndoAvailable() || (antes_.largo > 0 && antes_.largo == antes_.texto.size()))
                    anterior_ = contador_->value();
            }
            break;
        default: break;
        }
        // the entry ends: a number the user left below the minimum is not read silently as the
        // value the box had
        if (o == contador_ && caja_ && caja_->isUndoAvailable() &&
            (e->type() == QEvent::FocusOut ||
             (e->type() == QEvent::KeyPress &&
              (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return || static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter)))) {
            const QString numero = Numero(caja_->text());
            if (FueraDeLimites(numero, false)) {
                // put back before the spin box reads the entry
                const int queda = Anterior();
                Muestra(queda);
                AvisaLimites(numero, queda, false);
            }
        }
        return false;
    }

    State validate(QString& texto, int& pos) const override
    {
        // setText (the spin box showing its value) clears the edit history before validating: only
        // what the user put in is read here
        const bool delUsuario = caja_ && contador_ && caja_->isUndoAvailable();
        if (delUsuario && Numero(texto) == QLatin1String("-")) {
            // a minus that begins a number (the spin box alone refuses it where it takes no
            // negatives, so that the digits after it read as a number above 0)
            previo_ = texto;
            return Intermediate;
        }
        if (delUsuario && !EsEntero(texto)) {
            Avisa(Insertado(texto));
            return Invalid;
        }
        if (delUsuario && FueraDeLimites(Numero(texto), true)) {
            // put back once the edit is undone: the box is not changed from inside its edit
            AvisaLimites(Numero(texto), Anterior(), true);
            return Invalid;
        }
        if (delUsuario && Numero(texto).startsWith(QLatin1Char('-')) && contador_->minimum() >= 0) {
            // "-0", "-00": a number below 0 while more digits may follow, told when the entry ends
            previo_ = texto;
            return Intermediate;
        }
        const State estado = propio_ ? propio_->validate(texto, pos) : Acceptable;
        // the text the box holds from now on (a text the program puts in is kept whatever it reads;
        // the spin box puts its value in with the box's signals blocked)
        if (estado != Invalid || !delUsuario) previo_ = texto;
        return estado;
    }
    void fixup(QString& texto) const override
    {
        if (propio_) propio_->fixup(texto);
    }

private:
    // The text without the spin box's prefix and suffix, trimmed.
    QString Numero(const QString& texto) const
    {
        QString t = texto;
        if (t.startsWith(contador_->prefix())) t.remove(0, contador_->prefix().size());
        if (t.endsWith(contador_->suffix())) t.chop(contador_->suffix().size());
        return t.trimmed();
    }
    // Whether the text (without prefix and suffix) is digits, after a minus or not, or still
    // empty. A minus is part of a whole number also where the box takes no negatives: such a
    // number lies below its limits and is told so (FueraDeLimites), not as a text that is not a
    // number.
    bool EsEntero(const QString& texto) const
    {
        QString t = Numero(texto);
        if (!contador_->specialValueText().isEmpty() && t == contador_->specialValueText()) return true;
        if (t.startsWith(QLatin1Char('-'))) t.remove(0, 1);
        for (const QChar c : t)
            if (!c.isDigit()) return false;
        return true;
    }
    // Whether a whole number (without prefix and suffix) lies beyond the box's limits. While it is
    // being written ('escribiendo') only a number that more digits cannot bring back is: above the
    // maximum without a minus, below the minimum with one; at the end of the entry, any.
    bool FueraDeLimites(const QString& numero, bool escribiendo) const
    {
        if (numero.isEmpty() || numero == QLatin1String("-") || !EsEntero(numero)) return false;
        if (!contador_->specialValueText().isEmpty() && numero == contador_->specialValueText()) return false;
        bool ok = false;
        const qlonglong n = numero.toLongLong(&ok);
        const bool negativo = numero.startsWith(QLatin1Char('-'));
        if (!ok) return true;   // more digits than any limit has
        if (n > contador_->maximum()) return !escribiendo || !negativo;
        if (n < contador_->minimum()) return !escribiendo || negativo;
        // "-0" where the box takes no negatives: more digits would bring it below the minimum;
        // left so, the minus is not dropped in silence
        if (negativo && contador_->minimum() >= 0) return !escribiendo;
        return false;
    }
    // The message waits until the edit is undone: it is not shown from inside the box's edit.
    void Avisa(const QString& insertado) const
    {
        if (avisoPendiente_) return;
        avisoPendiente_ = true;
        QTimer::singleShot(0, const_cast<ValidadorContador*>(this), [this, insertado] {
            avisoPendiente_ = false;
            const QString nombre = insertado.size() == 1 ? NombreDeLaTecla(insertado.at(0)) : QString();
            const QString que = !nombre.isEmpty() ? nombre : QStringLiteral("el texto «") + insertado + QStringLiteral("»");
            ui::NotaCasilla(contador_, AvisoSoloEnteros(DatoDe(caja_), que),
                            nombre.isEmpty() ? ui::NotaSobre::Valor : ui::NotaSobre::Tecla);
        });
    }
    // The value to go back to: the one before the number was begun, within the limits.
    int Anterior() const { return std::clamp(anterior_, contador_->minimum(), contador_->maximum()); }
    // The box shows the value, all of it selected for the next number.
    void Muestra(int valor) const
    {
        contador_->setValue(valor);
        contador_->selectAll();
    }
    // A number beyond the limits is told once, from the event loop, after the box has gone back to
    // the value 'queda' (now, or there when 'despues').
    void AvisaLimites(const QString& numero, int queda, bool despues) const
    {
        if (avisoPendiente_) return;
        avisoPendiente_ = true;
        QTimer::singleShot(0, const_cast<ValidadorContador*>(this), [this, numero, queda, despues] {
            avisoPendiente_ = false;
            if (!contador_ || !caja_) return;
            if (despues) Muestra(queda);
            ui::NotaCasilla(contador_, AvisoFueraDeLimites(DatoDe(caja_), numero, contador_->minimum(),
                                                           contador_->maximum(), queda));
        });
    }
    // The part of the text the user's edit put in: what took the place of the selection (or went
    // in at the cursor) the box had as the edit started; else what differs from the text before.
    QString Insertado(const QString& texto) const
    {
        const QString& t0 = antes_.texto;
        const qsizetype queda = t0.size() - antes_.largo;
        if (antes_.inicio >= 0 && antes_.inicio + antes_.largo <= t0.size() && texto.size() > queda &&
            texto.startsWith(t0.left(antes_.inicio)) && texto.endsWith(t0.mid(antes_.inicio + antes_.largo)))
            return texto.mid(antes_.inicio, texto.size() - queda);
        qsizetype inicio = 0, fin = 0;
        const qsizetype comun = std::min(texto.size(), previo_.size());
        while (inicio < comun && texto.at(inicio) == previo_.at(inicio)) ++inicio;
        while (fin < comun - inicio && texto.at(texto.size() - 1 - fin) == previo_.at(previo_.size() - 1 - fin)) ++fin;
        return texto.mid(inicio, texto.size() - inicio - fin);
    }

    QPointer<QSpinBox> contador_;
    QPointer<QLineEdit> caja_;
    QPointer<const QValidator> propio_;
    mutable QString previo_;   // the box's text before the edit being read
    struct {
        QString texto;
        qsizetype inicio = -1, largo = 0;
    } antes_;
    int anterior_;   // the value before the number being written
    mutable bool avisoPendiente_ = false;
};
}  // namespace

QLineEdit* CajaDelContador(const QSpinBox* contador)
{
    return contador ? contador->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void InstalaEnContador(QSpinBox* contador, const QString& rotulo)
{
    QLineEdit* caja = CajaDelContador(contador);
    if (!caja) return;
    Dato dato;
    dato.rotulo = rotulo;
    dato.entrada = Entrada::Entero;
    dato.negativos = contador->minimum() < 0;
    Instala(caja, dato);
    // the spin box reads no thousands separator, nor writes one
    QLocale idioma = contador->locale();
    idioma.setNumberOptions(idioma.numberOptions() | QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    contador->setLocale(idioma);
    if (!contador->findChild<QObject*>(QLatin1String(TeclasDelContador::kNombre), Qt::FindDirectChildrenOnly))
        new TeclasDelContador(contador);
    if (!caja->findChild<QObject*>(QLatin1String(ValidadorContador::kNombre), Qt::FindDirectChildrenOnly))
        caja->setValidator(new ValidadorContador(contador, caja));
}

bool CompruebaCaja(QLineEdit* caja, const std::optional<QString>& guardado, const std::function<void()>& muestra)
{
    return Comprueba(caja, DatoDe(caja), guardado, muestra);
}

}  // namespace ValorTecleado
