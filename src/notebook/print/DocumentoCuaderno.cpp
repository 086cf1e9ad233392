#include "notebook/print/DocumentoCuaderno.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextImageFormat>
#include <QUrl>

namespace {

// The picture of a page as it goes into the document. A page is drawn opaque on white: its
// alpha channel carries nothing, and a page of black lines and texts holds only grays. Written
// without the channel (and as one gray byte a pixel when every pixel is gray) it shows the same
// pixels at a quarter of the data to compress.
QImage ComoPNG(const QImage& pagina)
{
    const QImage::Format f = pagina.format();
    if (f != QImage::Format_ARGB32_Premultiplied && f != QImage::Format_ARGB32 && f != QImage::Format_RGB32)
        return pagina;
    // one pass: a pixel not fully opaque keeps the channel; any colour keeps the three
    const int ancho = pagina.width(), alto = pagina.height();
    bool gris = true;
    for (int y = 0; y < alto; ++y) {
        const auto* fila = reinterpret_cast<const QRgb*>(pagina.constScanLine(y));
        for (int x = 0; x < ancho; ++x) {
            const QRgb p = fila[x];
            if (qAlpha(p) != 255) return pagina;
            gris = gris && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
        }
    }
    return pagina.convertToFormat(gris ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
}

}  // namespace

void DocumentoCuaderno::AnadePagina(const QImage& pagina, double anchoMM, double altoMM)
{
    // Kept compressed: a notebook may run to hundreds of pages. A page is compressed in another
    // thread while the next one is drawn; at most two wait, so that few pictures are held whole.
    Pagina p;
    p.anchoMM = anchoMM;
    p.altoMM = altoMM;
    paginas_.append(p);
    pendientes_.emplace_back(int(paginas_.size()) - 1, std::async(std::launch::async, [pagina] {
                                 QByteArray png;
                                 QBuffer b(&png);
                                 b.open(QIODevice::WriteOnly);
                                 ComoPNG(pagina).save(&b, "PNG", 80);
                                 return png;
                             }));
    while (pendientes_.size() > 2) RecogeMasAntigua();
}

void DocumentoCuaderno::RecogeMasAntigua()
{
    auto& [indice, png] = pendientes_.front();
    paginas_[indice].png = png.get();
    pendientes_.pop_front();
}

bool DocumentoCuaderno::Guarda(const QString& ruta, QString& error)
{
    while (!pendientes_.empty()) RecogeMasAntigua();
    QTextDocument doc;
    QTextCursor cursor(&doc);
    // Image sizes are given in pixels of 1/96 inch; the writer turns them into points.
    const double pixelesPorMM = 96.0 / 25.4;
    for (int i = 0; i < paginas_.size(); ++i) {
        const Pagina& p = paginas_[i];
        QTextBlockFormat bloque;
        if (i > 0) bloque.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        if (i == 0) cursor.setBlockFormat(bloque);
        else cursor.insertBlock(bloque);
        const QString nombre = QStringLiteral("pagina%1.png").arg(i + 1, 4, 10, QLatin1Char('0'));
        doc.addResource(QTextDocument::ImageResource, QUrl(nombre), p.png);
        QTextImageFormat imagen;
        imagen.setName(nombre);
        imagen.setWidth(p.anchoMM * pixelesPorMM);
        imagen.setHeight(p.altoMM * pixelesPorMM);
        cursor.insertImage(imagen);
    }
    QFile::remove(ruta);
    QTextDocumentWriter escritor(ruta, "odf");
    if (!escritor.write(&doc)) {
        error = escritor.device() ? escritor.device()->errorString() : QString();
        if (error.isEmpty()) error = QStringLiteral("No se ha podido escribir el documento ") + ruta;
        return false;
    }
    return true;
}
