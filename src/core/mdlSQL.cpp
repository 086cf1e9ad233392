/*
 * Turns values into literals that can be pasted into an SQL statement. Literal picks the form by
 * the type stored in the variant, hands dates to Fecha, and leaves any type without a case of its
 * own to Texto.
 */
#include "mdlSQL.h"

#include <QDateTime>

QString mdlSQL::Texto(const QString& v)
{
    QString s = v;
    s.replace('\'', QStringLiteral("''"));
    return '\'' + s + '\'';
}

QString mdlSQL::Fecha(const QDate& d)
{
    return '#' + d.toString(QStringLiteral("MM/dd/yyyy")) + '#';
}

QString mdlSQL::Literal(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QStringLiteral("Null");
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
        return QString::number(v.toLongLong());
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 15);
    // Seven digits keep a float's 0.1 as 0.1, where fifteen would write 0.100000001490116.
    case QMetaType::Float: return QString::number(double(v.toFloat()), 'g', 7);
    case QMetaType::QDate: return Fecha(v.toDate());
    case QMetaType::QDateTime: {
        QDateTime d = v.toDateTime();
        // Midnight counts as no time given, so the literal holds just the date.
        if (d.time() == QTime(0, 0)) return Fecha(d.date());
        return '#' + d.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")) + '#';
    }
    default: return Texto(v.toString());
    }
}
