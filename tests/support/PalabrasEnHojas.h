#pragma once
// The words of every sheet of a PDF with their boxes, and the words that lie over one another or
// pass the sheet's edges: what a printout that cuts or crowds its values shows.
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>

struct PalabraEnHoja {
    QString texto;
    int pagina;               // from 1
    double x1, y1, x2, y2;    // millimetres from the sheet's top-left corner
};

// Words of every page of a PDF (pdftotext -bbox), with their page.
inline QList<PalabraEnHoja> PalabrasPorHoja(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<PalabraEnHoja> r;
    static const QRegularExpression re(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    const double mm = 25.4 / 72.0;
    int pagina = 0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++pagina;
            continue;
        }
        r.append({m.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&")), pagina,
                  m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm, m.captured(3).toDouble() * mm,
                  m.captured(4).toDouble() * mm});
    }
    return r;
}

// Words that pass the rectangle from (0, 0) to (derecha, abajo) mm, and pairs of words of one line
// of a sheet whose boxes overlap across; each as a sentence for a failure message.
inline QStringList Atropellos(const QList<PalabraEnHoja>& ps, double derecha, double abajo)
{
    QStringList r;
    for (qsizetype i = 0; i < ps.size(); ++i) {
        const PalabraEnHoja& a = ps[i];
        if (a.x1 < 0 || a.x2 > derecha || a.y1 < 0 || a.y2 > abajo)
            r << QStringLiteral("%1 fuera de la hoja (%2, %3)").arg(a.texto).arg(a.x2).arg(a.y2);
        for (qsizetype j = i + 1; j < ps.size(); ++j) {
            const PalabraEnHoja& b = ps[j];
            if (a.pagina != b.pagina || std::abs(a.y1 - b.y1) > 1.0) continue;
            if (std::min(a.x2, b.x2) - std::max(a.x1, b.x1) > 0.2) r << a.texto + QStringLiteral(" sobre ") + b.texto;
        }
    }
    return r;
}
