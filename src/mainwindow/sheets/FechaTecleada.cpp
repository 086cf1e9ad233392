/*
 * Checks dates and years typed as text and builds the Spanish messages that tell the user what is
 * wrong with them. No function here calls another; the caller pairs a failed check with its
 * message.
 */
#include "mainwindow/sheets/FechaTecleada.h"

#include <QDate>
#include <QRegularExpression>
#include <QString>

namespace FechaTecleada {

bool EsFecha(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto m = re.match(texto.trimmed());
    if (!m.hasMatch()) return false;
    // The pattern fixes only the shape; QDate then refuses days the calendar lacks, so 29/02/2023
    // matches but fails, while 5/3/2024 passes.
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()).isValid();
}

bool EsAnio(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral("^\\d{4}$"));
    const QString t = texto.trimmed();
    // With exactly four digits on both sides, text order equals numeric order. Both bounds are
    // excluded: 1851 to 2999 pass.
    return re.match(t).hasMatch() && t > QLatin1String("1850") && t < QLatin1String("3000");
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

}  // namespace FechaTecleada
