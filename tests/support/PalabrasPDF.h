#pragma once
// The words a PDF prints, with where they stand on the sheet, read with pdftotext.
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

struct Palabra {
    QString texto;
    double x1, y1;   // millimetres from the sheet's top-left corner
    double x2 = 0;   // right edge of the word's box, in the same millimetres
};

// Words of a PDF with the top-left corners of their boxes in millimetres; 'pagina' > 0: of
// that page only.
inline QList<Palabra> PalabrasPDF(const QString& pdf, int pagina = 0)
{
    QProcess p;
    QStringList args{QStringLiteral("-bbox")};
    if (pagina > 0)
        args << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l") << QString::number(pagina);
    p.start(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<Palabra> r;
    static const QRegularExpression re(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    const double mm = 25.4 / 72.0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        r.append({m.captured(4).replace("&amp;", "&").replace("&quot;", "\"").replace("&lt;", "<").replace("&gt;", ">"),
                  m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm, m.captured(3).toDouble() * mm});
    }
    return r;
}

// Number of pages of a PDF (0 when it cannot be read).
inline int PaginasPDF(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    static const QRegularExpression re(QStringLiteral("(?m)^Pages:\\s+(\\d+)"));
    const auto m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Plain text of one page of a PDF: in the order it was drawn (pdftotext -raw), or laid out as
// on the sheet (-layout).
inline QString TextoPaginaPDF(const QString& pdf, int pagina, bool comoEnLaHoja = false)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {comoEnLaHoja ? QStringLiteral("-layout") : QStringLiteral("-raw"),
                                          QStringLiteral("-f"), QString::number(pagina),
                                          QStringLiteral("-l"), QString::number(pagina), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
