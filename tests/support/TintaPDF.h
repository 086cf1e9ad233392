#pragma once
// What a printed PDF really shows: a page rendered as a picture, to tell a word that can be
// read from one that stands in the file but is painted over or lies off the sheet.
#include <QColor>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>

// Page 'pagina' of a PDF rendered at 'ppp' dots per inch (a null picture when it cannot be).
inline QImage PaginaPDFComoImagen(const QString& pdf, int pagina = 1, int ppp = 150)
{
    QTemporaryDir dir;
    if (!dir.isValid()) return {};
    const QString base = dir.filePath(QStringLiteral("pagina"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(ppp), QStringLiteral("-f"),
                                         QString::number(pagina), QStringLiteral("-l"), QString::number(pagina),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, base});
    p.waitForFinished(60000);
    return QImage(base + QStringLiteral(".png"));
}

// Share (0 to 1) of the dots of a box, in millimetres from the sheet's top-left corner, that are
// not white: a word that was printed has some ink in its box; one painted over has none. The
// parts of the box off the sheet count as without ink.
inline double TintaEnCaja(const QImage& pagina, const QRectF& cajaMM, int ppp = 150)
{
    const double k = ppp / 25.4;
    const QRect caja(int(cajaMM.left() * k), int(cajaMM.top() * k), std::max(1, int(cajaMM.width() * k)),
                     std::max(1, int(cajaMM.height() * k)));
    int tinta = 0;
    for (int y = caja.top(); y <= caja.bottom(); ++y)
        for (int x = caja.left(); x <= caja.right(); ++x)
            if (pagina.valid(x, y)) {
                const QRgb c = pagina.pixel(x, y);
                if (std::min({qRed(c), qGreen(c), qBlue(c)}) < 220) ++tinta;
            }
    return double(tinta) / (double(caja.width()) * caja.height());
}

// Dots of a box of a picture (in its pixels) that are neither the background, the ink of a text
// nor a blend of the two (the soft edges of its letters): what else is drawn over or under it.
inline int PuntosAjenos(const QImage& imagen, const QRect& caja, const QColor& fondo, const QColor& tinta)
{
    const double dr = tinta.red() - fondo.red(), dg = tinta.green() - fondo.green(), db = tinta.blue() - fondo.blue();
    const double d2 = std::max(1.0, dr * dr + dg * dg + db * db);
    int ajenos = 0;
    for (int y = caja.top(); y <= caja.bottom(); ++y)
        for (int x = caja.left(); x <= caja.right(); ++x) {
            if (!imagen.valid(x, y)) {
                ++ajenos;
                continue;
            }
            const QRgb c = imagen.pixel(x, y);
            const double pr = qRed(c) - fondo.red(), pg = qGreen(c) - fondo.green(), pb = qBlue(c) - fondo.blue();
            const double a = std::clamp((pr * dr + pg * dg + pb * db) / d2, 0.0, 1.0);
            const double er = pr - a * dr, eg = pg - a * dg, eb = pb - a * db;
            if (er * er + eg * eg + eb * eb > 40.0 * 40.0) ++ajenos;
        }
    return ajenos;
}
