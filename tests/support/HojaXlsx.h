#pragma once
// What a spreadsheet file (.xlsx, a zip package) holds, read back with unzip: its first sheet's
// cells and column widths, and any part of the package.
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The text of one part of the package ("xl/worksheets/sheet1.xml"); empty when it is not there.
inline QString ParteXlsx(const QString& xlsx, const QString& parte)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, parte});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Cells of the first sheet: reference ("A2") -> (type, value), "s" a text (resolved) and "n" a
// number.
inline QMap<QString, QPair<QString, QString>> CeldasXlsx(const QString& xlsx)
{
    const QString hoja = ParteXlsx(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString compartidas = ParteXlsx(xlsx, QStringLiteral("xl/sharedStrings.xml"));
    QStringList cadenas;
    static const QRegularExpression reSi(QStringLiteral(R"re(<si><t[^>]*>([^<]*)</t></si>)re"));
    for (auto it = reSi.globalMatch(compartidas); it.hasNext();) cadenas << it.next().captured(1);
    QMap<QString, QPair<QString, QString>> r;
    static const QRegularExpression reC(QStringLiteral(R"re(<c r="([A-Z]+\d+)"([^>]*)><v>([^<]*)</v></c>)re"));
    for (auto it = reC.globalMatch(hoja); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(2).contains(QStringLiteral("t=\"s\"")))
            r[m.captured(1)] = {QStringLiteral("s"), cadenas.value(m.captured(3).toInt())};
        else
            r[m.captured(1)] = {QStringLiteral("n"), m.captured(3)};
    }
    return r;
}

// Width in characters of each column of the first sheet given one (0 the first).
inline QMap<int, double> AnchosXlsx(const QString& xlsx)
{
    const QString hoja = ParteXlsx(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    QMap<int, double> r;
    static const QRegularExpression re(QStringLiteral(R"re(<col min="(\d+)" max="(\d+)" width="([\d.]+)")re"));
    for (auto it = re.globalMatch(hoja); it.hasNext();) {
        const auto m = it.next();
        for (int c = m.captured(1).toInt(); c <= m.captured(2).toInt(); ++c) r[c - 1] = m.captured(3).toDouble();
    }
    return r;
}
