#include "core/ValorTecleado.h"

#include <QDate>
#include <QRegularExpression>
#include <QString>

#include "core/mdlVariables.h"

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
    return QStringLiteral("La fecha «") + texto.trimmed() + QStringLiteral("» del dato «") + dato.trimmed() +
           QStringLiteral("» no es válida. Escríbala como día/mes/año, con las cuatro cifras del año "
                          "(por ejemplo 05/03/2024), o haga clic en la casilla para elegirla en el calendario.");
}

QString AvisoAnio(const QString& dato, const QString& texto)
{
    return QStringLiteral("El año «") + texto.trimmed() + QStringLiteral("» del dato «") + dato.trimmed() +
           QStringLiteral("» no es válido. Escriba las cuatro cifras del año (por ejemplo 1998).");
}

QString AvisoNumero(const QString& dato, const QString& texto, bool decimal, int cifras)
{
    QString como = QStringLiteral("escríbalo solo con cifras");
    if (cifras > 0) como += QStringLiteral(" (como mucho %1)").arg(cifras);
    if (decimal) {
        const QString sep = mdlVariables::gSepDecimal.isEmpty() ? QStringLiteral(",") : mdlVariables::gSepDecimal;
        como += QStringLiteral(" y, si lleva decimales, con ") +
                (sep == QLatin1String(",") ? QStringLiteral("la coma decimal")
                                           : QStringLiteral("el separador decimal «") + sep + QStringLiteral("»")) +
                QStringLiteral(" (por ejemplo 1250 o 12") + sep + QStringLiteral("5)");
    } else {
        como += QStringLiteral(", sin decimales (por ejemplo 1250)");
    }
    return QStringLiteral("El valor «") + texto.trimmed() + QStringLiteral("» del dato «") + dato.trimmed() +
           QStringLiteral("» no se puede guardar tal cual: ") + como + QStringLiteral(".");
}

}  // namespace ValorTecleado
