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
    // Kept compressed: a notebook may run to hundreds of pages.
    Pagina p;
    QBuffer b(&p.png);
    b.open(QIODevice::WriteOnly);
    pagina.save(&b, "PNG", 80);
    p.anchoMM = anchoMM;
    p.altoMM = altoMM;
    paginas_.append(p);
}

bool DocumentoCuaderno::Guarda(const QString& ruta, QString& error) const
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    // Sizes go to the document in points.
    const double puntosPorMM = 72.0 / 25.4;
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
        imagen.setWidth(p.anchoMM * puntosPorMM);
        imagen.setHeight(p.altoMM * puntosPorMM);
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
