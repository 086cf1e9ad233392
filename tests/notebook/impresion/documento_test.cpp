// The word-processor copy of the notebook keeps every pixel of its page pictures, whatever form
// the picture is stored in: a gray page, a page in colour and a page with see-through pixels.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include "notebook/print/DocumentoCuaderno.h"

namespace {

QByteArray Unzip(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), args);
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

// A page as the preview surface draws it: opaque white, with antialiased lines.
QImage Pagina(const QColor& tinta)
{
    QImage img(300, 200, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(tinta, 1.5));
    p.drawLine(QPointF(10.3, 10.7), QPointF(290.2, 180.1));
    p.drawEllipse(QRectF(40.5, 30.5, 120.3, 80.2));
    p.drawRect(QRectF(20.25, 140.75, 200.5, 30.5));
    return img;
}

TEST(DocumentoCuaderno, LasImagenesDeLasPaginasConservanCadaPunto)
{
    QImage transparente = Pagina(Qt::black);
    transparente.setPixel(5, 5, qRgba(0, 0, 0, 0));
    transparente.setPixel(6, 5, qPremultiply(qRgba(200, 40, 40, 128)));
    const QList<QImage> paginas = {Pagina(Qt::black), Pagina(QColor(180, 30, 60)), transparente};

    QTemporaryDir dir;
    const QString odt = dir.filePath("doc.odt");
    DocumentoCuaderno doc;
    for (const QImage& p : paginas) doc.AnadePagina(p, 100, 70);
    QString error;
    ASSERT_TRUE(doc.Guarda(odt, error)) << error.toStdString();

    QList<QImage> leidas;
    for (const QByteArray& entrada : Unzip({"-Z1", odt}).split('\n'))
        if (entrada.startsWith("Pictures/") && !entrada.endsWith('/')) leidas << QImage::fromData(Unzip({"-p", odt, QString::fromUtf8(entrada)}));
    ASSERT_EQ(leidas.size(), paginas.size());
    for (int i = 0; i < paginas.size(); ++i) {
        const QImage esperada = paginas[i].convertToFormat(QImage::Format_ARGB32);
        bool hallada = false;
        for (const QImage& l : leidas)
            hallada = hallada || l.convertToFormat(QImage::Format_ARGB32) == esperada;
        EXPECT_TRUE(hallada) << "página " << i + 1;
    }
}

}  // namespace
