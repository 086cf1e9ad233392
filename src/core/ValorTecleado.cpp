#include "core/ValorTecleado.h"

#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QString>
#include <cmath>

#include "core/mdlTeclaDecimal.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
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
                (dato.negativos ? QStringLiteral(" (por ejemplo 12") + sep + QStringLiteral("5 o -3") + sep +
                                      QStringLiteral("5)")
                                : QStringLiteral(" (por ejemplo 1250 o 12") + sep + QStringLiteral("5)"));
    } else {
        como += dato.negativos ? QStringLiteral(", sin decimales (por ejemplo 1250 o -3)")
                               : QStringLiteral(", sin decimales (por ejemplo 1250)");
    }
    return valor + QStringLiteral(" no se puede guardar tal cual: ") + como + QStringLiteral(".");
}

void FiltraTecla(const Dato& dato, QLineEdit* caja, int& KeyAscii)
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
    if (dato.entrada == Entrada::Entero && (KeyAscii == ',' || KeyAscii == '.')) {
        // refused and said, naming the datum: dropped in silence, "12,5" typed on would read 125
        const QString tecla = KeyAscii == '.' ? QStringLiteral("el punto") : QStringLiteral("la coma");
        KeyAscii = 0;
        ui::MsgBox(AvisoSoloEnteros(dato, tecla), ui::vbExclamation);
        return;
    }
    if (dato.entrada == Entrada::Decimal) mdlStdModulo::FiltraTeclaDecimal(caja, KeyAscii, dato.negativos);
    else mdlStdModulo::FiltraTeclaEntero(caja->text(), KeyAscii, dato.negativos);
}

QString AvisoSoloEnteros(const Dato& dato, const QString& tecla)
{
    const QString rotulo = dato.rotulo.trimmed();
    const QString quien = !dato.lugar.isEmpty() ? QStringLiteral("El valor ") + dato.lugar
                          : rotulo.isEmpty()    ? QStringLiteral("Este dato")
                                                : QStringLiteral("El dato «") + rotulo + QStringLiteral("»");
    return quien + QStringLiteral(" admite sólo números enteros: ") + tecla + QStringLiteral(" no se ha escrito.");
}

bool Comprueba(QLineEdit* caja, const Dato& dato, const std::optional<QString>& guardado,
               const std::function<void()>& muestra)
{
    if (!caja) return true;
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

void Instala(QLineEdit* caja, const Dato& dato)
{
    if (!caja) return;
    if (Descripcion* d = DescripcionDe(caja)) d->dato = dato;
    else new Descripcion(caja, dato);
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

bool CompruebaCaja(QLineEdit* caja, const std::optional<QString>& guardado, const std::function<void()>& muestra)
{
    return Comprueba(caja, DatoDe(caja), guardado, muestra);
}

}  // namespace ValorTecleado
