#pragma once
// The words a PDF prints, with where they stand on the sheet, read with pdftotext.
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

struct Palabra {
    QString texto;
    double x1, y1;   // millimetres from the sheet's top-left corner
};

// Words of a PDF with the top-left corners of their boxes in millimetres.
inline QList<Palabra> PalabrasPDF(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<Palabra> r;
    static const QRegularExpression re(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
    const double mm = 25.4 / 72.0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        r.append({m.captured(3).replace("&amp;", "&").replace("&quot;", "\"").replace("&lt;", "<").replace("&gt;", ">"),
                  m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm});
    }
    return r;
}
