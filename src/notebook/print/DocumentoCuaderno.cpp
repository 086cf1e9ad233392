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
                                 pagina.save(&b, "PNG", 80);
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
