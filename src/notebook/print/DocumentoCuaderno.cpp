#include "notebook/print/DocumentoCuaderno.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cerrno>
#include <minizip/zip.h>

#include "core/ArchivoEntero.h"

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

const char* const kEspacios =
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
    "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
    "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
    "office:version=\"1.2\"";

QString NombreImagen(int i) { return QStringLiteral("Pictures/pagina%1.png").arg(i + 1, 4, 10, QLatin1Char('0')); }

QString MM(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }

bool Apaisada(double anchoMM, double altoMM) { return anchoMM > altoMM; }

// One entry of the package: stored as it is (the type entry, the pictures, already compressed)
// or compressed. False, with errno telling why, when it cannot be written.
bool Entrada(zipFile zip, const QString& nombre, const QByteArray& datos, bool comprimir)
{
    zip_fileinfo info{};
    const QByteArray n = nombre.toUtf8();
    errno = 0;
    if (zipOpenNewFileInZip(zip, n.constData(), &info, nullptr, 0, nullptr, 0, nullptr, comprimir ? Z_DEFLATED : 0,
                            comprimir ? Z_DEFAULT_COMPRESSION : 0) != ZIP_OK)
        return false;
    if (!datos.isEmpty() &&
        zipWriteInFileInZip(zip, datos.constData(), static_cast<unsigned>(datos.size())) != ZIP_OK)
        return false;
    return zipCloseFileInZip(zip) == ZIP_OK;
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

QByteArray DocumentoCuaderno::Estilos()
{
    // A portrait and a landscape page: every page of the document is one or the other.
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles ") +
                QString::fromLatin1(kEspacios) + QStringLiteral(">");
    x += QStringLiteral("<office:styles><style:default-style style:family=\"paragraph\">"
                        "<style:paragraph-properties fo:margin-top=\"0mm\" fo:margin-bottom=\"0mm\"/>"
                        "</style:default-style></office:styles><office:automatic-styles>");
    for (const bool apaisada : {false, true}) {
        x += QStringLiteral("<style:page-layout style:name=\"%1\"><style:page-layout-properties "
                            "fo:page-width=\"%2\" fo:page-height=\"%3\" style:print-orientation=\"%4\" "
                            "fo:margin-top=\"%5\" fo:margin-bottom=\"%5\" fo:margin-left=\"%6\" "
                            "fo:margin-right=\"%6\"/></style:page-layout>")
                 .arg(apaisada ? QStringLiteral("DisenoApaisado") : QStringLiteral("DisenoVertical"),
                      MM(apaisada ? kLadoLargo : kLadoCorto), MM(apaisada ? kLadoCorto : kLadoLargo),
                      apaisada ? QStringLiteral("landscape") : QStringLiteral("portrait"), MM(kMargenVertical),
                      MM(kMargenLateral));
    }
    x += QStringLiteral("</office:automatic-styles><office:master-styles>"
                        "<style:master-page style:name=\"Standard\" style:page-layout-name=\"DisenoVertical\"/>"
                        "<style:master-page style:name=\"Vertical\" style:page-layout-name=\"DisenoVertical\"/>"
                        "<style:master-page style:name=\"Apaisada\" style:page-layout-name=\"DisenoApaisado\"/>"
                        "</office:master-styles></office:document-styles>\n");
    return x.toUtf8();
}

QByteArray DocumentoCuaderno::Contenido() const
{
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content ") +
                QString::fromLatin1(kEspacios) + QStringLiteral("><office:automatic-styles>");
    // A page's paragraph takes the page of its orientation; from the second page on it starts a page.
    for (const bool apaisada : {false, true})
        for (const bool salto : {false, true})
            x += QStringLiteral("<style:style style:name=\"P%1%2\" style:family=\"paragraph\" "
                                "style:master-page-name=\"%3\"><style:paragraph-properties fo:margin-top=\"0mm\" "
                                "fo:margin-bottom=\"0mm\"%4/></style:style>")
                     .arg(apaisada ? QStringLiteral("H") : QStringLiteral("V"), salto ? QStringLiteral("S") : QString(),
                          apaisada ? QStringLiteral("Apaisada") : QStringLiteral("Vertical"),
                          salto ? QStringLiteral(" fo:break-before=\"page\"") : QString());
    x += QStringLiteral("<style:style style:name=\"Imagen\" style:family=\"graphic\"><style:graphic-properties "
                        "style:vertical-pos=\"top\" style:horizontal-pos=\"center\" "
                        "style:horizontal-rel=\"paragraph\" fo:border=\"none\" fo:padding=\"0mm\"/>"
                        "</style:style></office:automatic-styles><office:body><office:text>");
    if (paginas_.isEmpty()) x += QStringLiteral("<text:p/>");
    for (int i = 0; i < paginas_.size(); ++i) {
        const Pagina& p = paginas_[i];
        const bool apaisada = Apaisada(p.anchoMM, p.altoMM);
        const double anchoUtil = (apaisada ? kLadoLargo : kLadoCorto) - 2 * kMargenLateral;
        const double altoUtil = (apaisada ? kLadoCorto : kLadoLargo) - 2 * kMargenVertical;
        // the page as drawn, or smaller when it would not fit within the margins
        double escala = 1.0;
        if (p.anchoMM > 0 && p.altoMM > 0) escala = std::min({1.0, anchoUtil / p.anchoMM, altoUtil / p.altoMM});
        x += QStringLiteral("<text:p text:style-name=\"P%1%2\"><draw:frame draw:style-name=\"Imagen\" "
                            "draw:name=\"Pagina%3\" text:anchor-type=\"as-char\" svg:width=\"%4\" "
                            "svg:height=\"%5\" draw:z-index=\"0\"><draw:image xlink:href=\"%6\" "
                            "xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/>"
                            "</draw:frame></text:p>")
                 .arg(apaisada ? QStringLiteral("H") : QStringLiteral("V"), i > 0 ? QStringLiteral("S") : QString())
                 .arg(i + 1)
                 .arg(MM(p.anchoMM * escala), MM(p.altoMM * escala), NombreImagen(i));
    }
    x += QStringLiteral("</office:text></office:body></office:document-content>\n");
    return x.toUtf8();
}

bool DocumentoCuaderno::Guarda(const QString& ruta, QString& error)
{
    while (!pendientes_.empty()) RecogeMasAntigua();
    QString manifiesto = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest:manifest "
        "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">"
        "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
        "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>");
    for (int i = 0; i < paginas_.size(); ++i)
        manifiesto += QStringLiteral("<manifest:file-entry manifest:full-path=\"%1\" manifest:media-type=\"image/png\"/>")
                          .arg(NombreImagen(i));
    manifiesto += QStringLiteral("</manifest:manifest>\n");

    // Written beside the chosen name and put in its place only when whole.
    ArchivoEntero archivo(ruta);
    if (archivo.Temporal().isEmpty()) {
        error = archivo.Causa();
        return false;
    }
    zipFile zip = zipOpen64(QFile::encodeName(archivo.Temporal()).constData(), APPEND_STATUS_CREATE);
    bool bien = zip != nullptr;
    int causa = bien ? 0 : errno;
    auto escribe = [&](const QString& nombre, const QByteArray& datos, bool comprimir) {
        if (!bien) return;
        bien = Entrada(zip, nombre, datos, comprimir);
        if (!bien) causa = errno;
    };
    // the type first and uncompressed, as readers of the format look for it
    escribe(QStringLiteral("mimetype"), QByteArrayLiteral("application/vnd.oasis.opendocument.text"), false);
    escribe(QStringLiteral("META-INF/manifest.xml"), manifiesto.toUtf8(), true);
    escribe(QStringLiteral("styles.xml"), Estilos(), true);
    escribe(QStringLiteral("content.xml"), Contenido(), true);
    for (int i = 0; i < paginas_.size(); ++i) escribe(NombreImagen(i), paginas_[i].png, false);
    if (zip) {
        errno = 0;
        if (zipClose(zip, nullptr) != ZIP_OK && bien) {
            bien = false;
            causa = errno;
        }
    }
    if (!bien) {
        archivo.Descarta(archivo.CausaDeErrno(causa));
        error = archivo.Causa();
        return false;
    }
    if (!archivo.Confirma()) {
        error = archivo.Causa();
        return false;
    }
    return true;
}
