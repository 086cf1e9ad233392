#pragma once
#include <QString>
#include <QVariant>
#include <QDate>

// Building SQL text safely: every value pasted into a statement goes through here.
namespace mdlSQL {
// 'O''Brien': the text between single quotes, inner quotes doubled.
QString Texto(const QString& v);
// A value as an SQL literal: Null, a number with '.', a quoted text, a #mm/dd/yyyy# date, -1/0.
QString Literal(const QVariant& v);
// #mm/dd/yyyy# date literal of the engine dialect.
QString Fecha(const QDate& d);
}
