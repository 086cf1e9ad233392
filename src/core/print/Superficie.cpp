/*
 * Draws text, lines, shapes and pictures in a choice of units on a printer, a PDF file or an
 * on-screen image. A drawing method converts its arguments to millimetres, notes a Trazo through
 * anota, asks the subclass for a painter with pintor() and releases it with suelta(); with no
 * painter the trace and the position still advance. Drawing position, page number and the
 * open-document flag are shared by them all. EndDoc finishes the document, except between
 * IniciaTrabajo and TerminaTrabajo, where the outermost TerminaTrabajo does. A PDF is written
 * under a temporary name first.
 */
#include "Superficie.h"

#include <cerrno>

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPaintEvent>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include "../ArchivoEntero.h"
#include "../CausaSistema.h"
#include "../ui/Carpetas.h"
#include "../ui/Prompts.h"

namespace {
// An inch has 1440 twips and 25.4 mm, so a millimetre is about 56.69 twips.
constexpr double kTwipsPorMM = 1440.0 / 25.4;

// Whether a PDF file was written to its end: it closes with the offset of its cross-reference
// table and the end mark, and that offset holds the table. The PDF engine says nothing of a write
// the disk refused; such a file stops short of its end, or has its end where the table is not.
bool PDFEntero(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const qint64 tam = f.size();
    // A shorter file is refused before the seek, which would otherwise get a negative position.
    if (tam < 64 || !f.seek(tam - 64)) return false;
    static const QRegularExpression fin(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    // Latin-1 turns each byte into one character, so binary data ahead of the end mark cannot
    // upset the match.
    const QRegularExpressionMatch m = fin.match(QString::fromLatin1(f.read(64)));
    if (!m.hasMatch()) return false;
    const qint64 tabla = m.captured(1).toLongLong();
    // The offset is checked against the file size because QFile can seek past the end. A number
    // too long for toLongLong reads as 0 and fails the first test.
    return tabla > 0 && tabla < tam && f.seek(tabla) && f.read(4) == "xref";
}

// The name proposed for the PDF file of a document: its title, in the folder the user saves in.
QString NombrePDFPropuesto(const QString& titulo)
{
    const QString nombre = ui::NombreDeArchivo(titulo);
    return (nombre.isEmpty() ? QStringLiteral("documento") : nombre) + QStringLiteral(".pdf");
}

// Why a PDF file could not be written whole, naming the file the user chose: the system's error
// when the engine left one of a refused write, else what a trial write beside it meets (while
// the short file still takes its room on a full disk).
QString CausaPDFIncompleto(const ArchivoEntero& archivo, int numero)
{
    // Only errors that a write or its disk can cause are quoted. Another errno value may come from
    // some unrelated call, so it falls through to the trial write.
    switch (numero) {
    case ENOSPC:
#ifdef EDQUOT
    // Not every platform defines EDQUOT.
    case EDQUOT:
#endif
    case EFBIG:
    case EIO:
    case EROFS: return archivo.CausaDeErrno(numero);
    default: break;
    }
    const QString causa = CausaSistema::CarpetaNoEscribible(QFileInfo(archivo.Destino()).absolutePath());
    // Passes 0 instead of numero, so an errno outside the list above is not presented as the
    // cause.
    if (causa.isEmpty()) return archivo.CausaDeErrno(0);
    return QStringLiteral("No se ha podido escribir el archivo ") + archivo.Destino() + QStringLiteral(": ") + causa +
           QStringLiteral(".");
}
}   // namespace

// ---------------------------------------------------------------- Superficie

Superficie::Superficie() : nombreFuente_(QStringLiteral("Arial")) {}
Superficie::~Superficie() = default;

// Replaces the usual Windows families with Liberation fonts, whose character widths match Arial,
// Times New Roman and Courier New, so a layout measured for those keeps its columns. Case and
// outer blanks do not count, and an empty name reads as sans. Other names go on unchanged, and Qt
// substitutes a font if it lacks them.
QString Superficie::FamiliaInstalada(const QString& nombre)
{
    const QString n = nombre.trimmed().toLower();
    if (n == QLatin1String("arial") || n == QLatin1String("helvetica") || n == QLatin1String("ms sans serif")
        || n == QLatin1String("small fonts") || n == QLatin1String("tahoma") || n == QLatin1String("verdana")
        || n.isEmpty())
        return QStringLiteral("Liberation Sans");
    if (n == QLatin1String("times new roman") || n == QLatin1String("times") || n == QLatin1String("ms serif"))
        return QStringLiteral("Liberation Serif");
    if (n == QLatin1String("courier new") || n == QLatin1String("courier"))
        return QStringLiteral("Liberation Mono");
    return nombre;
}

// Dividing a caller's value by this gives millimetres and multiplying goes back: 1440 twips /
// 56.69 is 25.4 mm. Only pixels depend on the device: at 600 dpi there are 23.62 to a millimetre.
double Superficie::UnidadesPorMM() const
{
    switch (modo_) {
    case vbPoints: return 72.0 / 25.4;
    case vbPixels: return dpi() / 25.4;
    case vbInches: return 1.0 / 25.4;
    case vbMillimeters: return 1.0;
    case vbCentimeters: return 0.1;
    case vbTwips:
    default: return kTwipsPorMM;
    }
}

// The mode affects only how numbers are read and returned from now on. The position and clip are
// kept in millimetres, so a change of mode does not move them.
void Superficie::setScaleMode(int modo)
{
    switch (modo) {
    case vbTwips: case vbPoints: case vbPixels: case vbInches: case vbMillimeters: case vbCentimeters:
        modo_ = modo;
        break;
    default:
        modo_ = vbTwips;
    }
}

double Superficie::ScaleWidth() const { return areaMM().width() * UnidadesPorMM(); }
double Superficie::ScaleHeight() const { return areaMM().height() * UnidadesPorMM(); }
// Width and Height measure the whole paper and stay in twips whatever the scale mode, unlike
// ScaleWidth and ScaleHeight. A 210 mm wide sheet gives about 11905.5.
double Superficie::Width() const { return papelMM().width() * kTwipsPorMM; }
double Superficie::Height() const { return papelMM().height() * kTwipsPorMM; }

void Superficie::FijaFuente(const QString& nombre, double puntos, bool negrita, bool cursiva)
{
    nombreFuente_ = nombre;
    // A size of zero or less keeps the previous one, since QFont needs a positive point size.
    if (puntos > 0) puntos_ = puntos;
    negrita_ = negrita;
    cursiva_ = cursiva;
}
void Superficie::setFontName(const QString& nombre) { nombreFuente_ = nombre; }
void Superficie::setFontSize(double puntos) { if (puntos > 0) puntos_ = puntos; }
void Superficie::setFontBold(bool b) { negrita_ = b; }
void Superficie::setFontItalic(bool b) { cursiva_ = b; }

QFont Superficie::FuenteInstalada() const
{
    QFont f(FamiliaInstalada(nombreFuente_));
    f.setPointSizeF(puntos_);
    f.setBold(negrita_);
    f.setItalic(cursiva_);
    // Unhinted outlines scale linearly, so a text measures the same millimetres on the
    // screen preview as on a printer of any resolution.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

double Superficie::anchoTextoMM(const QString& texto) const
{
    if (texto.isEmpty()) return 0;
    QFontMetricsF fm(FuenteInstalada(), dispositivoMedida());
    // The metrics are in device pixels: an advance of 300 at 600 dpi is 300 * 25.4 / 600 = 12.7
    // mm.
    return fm.horizontalAdvance(texto) * 25.4 / dpi();
}

double Superficie::altoTextoMM() const
{
    QFontMetricsF fm(FuenteInstalada(), dispositivoMedida());
    return fm.lineSpacing() * 25.4 / dpi();
}

double Superficie::TextWidth(const QString& texto) const { return anchoTextoMM(texto) * UnidadesPorMM(); }
double Superficie::TextHeight(const QString& texto) const
{
    // Counts line breaks, not text: an empty string is one line high and "a\nb" is two.
    return altoTextoMM() * UnidadesPorMM() * (texto.count(QLatin1Char('\n')) + 1);
}

void Superficie::anota(Trazo t)
{
    if (!documentoAbierto_) {
        // The traces of a finished document remain readable until the next one draws, because
        // reiniciaDocumento lowers the flag without clearing them.
        trazos_.clear();
        documentoAbierto_ = true;
    }
    // the first drawing after a part of a print command's document ended opens its page
    if (paginaPendiente_ && t.tipo != Trazo::Pagina) {
        // Lowered before the jump because saltaPagina calls back into this method to note its page
        // trace.
        paginaPendiente_ = false;
        saltaPagina();
    }
    // Read after any pending page has opened, so the trace carries the new page's number.
    t.pagina = pagina_;
    trazos_.append(t);
}

QString Superficie::Titulo() const
{
    if (!titulo_.trimmed().isEmpty()) return titulo_.simplified();
    // Without a title of its own, a document is named after the first text noted that is not
    // blank.
    for (const Trazo& t : trazos_)
        if (t.tipo == Trazo::Texto && !t.texto.trimmed().isEmpty()) return t.texto.simplified();
    return {};
}

// Resets style, scale, position and clip, but not the page number, title, traces or open document.
// Fill style 1 leaves boxes and circles hollow, and a null clip means no clipping.
void Superficie::EstiloInicial()
{
    FijaFuente(QStringLiteral("Arial"), 10);
    tinta_ = Qt::black;
    colorRelleno_ = Qt::black;
    grosor_ = 1;
    estiloLinea_ = 0;
    relleno_ = 1;
    modo_ = vbTwips;
    x_ = y_ = 0;
    recorteMM_ = QRectF();
}

void Superficie::reiniciaDocumento()
{
    titulo_.clear();
    documentoAbierto_ = false;
    paginaPendiente_ = false;
    pagina_ = 1;
    x_ = y_ = 0;
}

void Superficie::Print(const QString& texto, bool seguido)
{
    // A text of several lines prints line by line.
    if (texto.contains(QLatin1Char('\n'))) {
        QStringList lineas = texto.split(QLatin1Char('\n'));
        for (int i = 0; i < lineas.size(); ++i) {
            if (lineas[i].endsWith(QLatin1Char('\r'))) lineas[i].chop(1);
            // Only the last line takes the caller's seguido; the earlier ones must end their line
            // to move down.
            Print(lineas[i], i == lineas.size() - 1 ? seguido : false);
        }
        return;
    }
    const double alto = altoTextoMM();
    // The test on y_ stops a line taller than the page from asking for one page after another. The
    // small margin forgives rounding in the added heights, so a line that fits exactly stays.
    // NewPage also moves x_ to 0, hence the check comes before the position is read.
    if (saltoAutomatico() && y_ > 0 && y_ + alto > areaMM().height() + 1e-6) NewPage();
    const double ancho = anchoTextoMM(texto);
    if (!texto.isEmpty()) {
        Trazo t;
        t.tipo = Trazo::Texto;
        t.x1 = x_;
        t.y1 = y_;
        t.x2 = x_ + ancho;
        t.y2 = y_ + alto;
        t.texto = texto;
        t.fuente = FamiliaInstalada(nombreFuente_);
        t.puntos = puntos_;
        // Noted before pintor() is called, since that may open the document and takes the job name
        // and the proposed file name from the first text noted.
        anota(t);
        if (QPainter* p = pintor()) {
            recorta(p);
            const QFont f = FuenteInstalada();
            p->setFont(f);
            p->setPen(tinta_);
            QFontMetricsF fm(f, p->device());
            // drawText places the baseline, so the ascent is added to make y_ the top of the line.
            p->drawText(QPointF(aPx(x_), aPx(y_) + fm.ascent()), texto);
            sueltaRecortado(p);
        }
    }
    // An empty text reaches this point without a trace; it still moves down one line unless
    // seguido is set.
    if (seguido) {
        x_ += ancho;
    } else {
        x_ = 0;
        y_ += alto;
    }
}

namespace {
// Red is in the low byte, then green, then blue: 0x0000FF is red and 0xFF0000 is blue.
QColor ColorDe(long c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
}

void Superficie::setForeColor(long color) { tinta_ = ColorDe(color); }
void Superficie::setFillColor(long color) { colorRelleno_ = ColorDe(color); }

QPen Superficie::pluma(const QColor& color) const
{
    // An invalid colour means the caller gave none, and the current ink is used.
    QPen pen(color.isValid() ? color : tinta_);
    pen.setWidthF(grosor_);
    switch (estiloLinea_) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    case 4: pen.setStyle(Qt::DashDotDotLine); break;
    case 5: pen.setStyle(Qt::NoPen); break;
    default: pen.setStyle(Qt::SolidLine);
    }
    // A flat cap ends the line at its end points; Qt's default square cap would lengthen it by
    // half its width at each end.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Fill styles: 0 solid, 1 transparent, 2 horizontal lines, 3 vertical lines, 4 upward
// diagonal, 5 downward diagonal, 6 cross, 7 diagonal cross.
QBrush Superficie::brocha() const
{
    switch (relleno_) {
    case 0: return QBrush(colorRelleno_);
    case 2: return QBrush(colorRelleno_, Qt::HorPattern);
    case 3: return QBrush(colorRelleno_, Qt::VerPattern);
    case 4: return QBrush(colorRelleno_, Qt::BDiagPattern);
    case 5: return QBrush(colorRelleno_, Qt::FDiagPattern);
    case 6: return QBrush(colorRelleno_, Qt::CrossPattern);
    case 7: return QBrush(colorRelleno_, Qt::DiagCrossPattern);
    // Style 1 and any unlisted value leave the shape unfilled.
    default: return QBrush(Qt::NoBrush);
    }
}

void Superficie::Line(double x1, double y1, double x2, double y2, const QColor& color, int forma)
{
    const double u = UnidadesPorMM();
    Trazo t;
    t.tipo = forma == LineaSimple ? Trazo::Linea : Trazo::Caja;
    t.x1 = x1 / u;
    t.y1 = y1 / u;
    t.x2 = x2 / u;
    t.y2 = y2 / u;
    anota(t);
    if (QPainter* p = pintor()) {
        recorta(p);
        const QPen pen = pluma(color);
        p->setPen(pen);
        const QPointF a(aPx(t.x1), aPx(t.y1)), b(aPx(t.x2), aPx(t.y2));
        if (forma == LineaSimple) {
            p->drawLine(a, b);
        } else {
            // A filled box takes the colour of its outline; any other box follows the fill style
            // and fill colour.
            p->setBrush(forma == CajaRellena ? QBrush(pen.color()) : brocha());
            // The two corners may come in any order; normalized() removes the negative width or
            // height that would result.
            p->drawRect(QRectF(a, b).normalized());
            p->setBrush(Qt::NoBrush);
        }
        sueltaRecortado(p);
    }
    // The position moves to the second point even when there was no painter, so what is placed
    // after it does not depend on the device.
    x_ = t.x2;
    y_ = t.y2;
}

void Superficie::Circle(double x, double y, double radio, const QColor& color, double aspecto)
{
    const double u = UnidadesPorMM();
    // The radius runs along the longer axis, as the aspect says.
    double rx = radio / u, ry = radio / u;
    // With a radius of 10 mm, aspect 2 gives rx 5 and ry 10, a tall ellipse; aspect 0.5 gives rx
    // 10 and ry 5, a wide one.
    if (aspecto > 1.0) rx = ry / aspecto;
    else ry = rx * aspecto;
    Trazo t;
    t.tipo = Trazo::Circulo;
    // The trace stores the box around the ellipse, while the position ends at its centre.
    t.x1 = x / u - rx;
    t.y1 = y / u - ry;
    t.x2 = x / u + rx;
    t.y2 = y / u + ry;
    anota(t);
    if (QPainter* p = pintor()) {
        recorta(p);
        p->setPen(pluma(color));
        p->setBrush(brocha());
        p->drawEllipse(QRectF(QPointF(aPx(t.x1), aPx(t.y1)), QPointF(aPx(t.x2), aPx(t.y2))));
        p->setBrush(Qt::NoBrush);
        sueltaRecortado(p);
    }
    x_ = x / u;
    y_ = y / u;
}

void Superficie::PSet(double x, double y, const QColor& color)
{
    const double u = UnidadesPorMM();
    Trazo t;
    t.tipo = Trazo::Punto;
    t.x1 = t.x2 = x / u;
    t.y1 = t.y2 = y / u;
    anota(t);
    if (QPainter* p = pintor()) {
        recorta(p);
        // The point is a square as wide as the line width in device pixels, centred on the
        // coordinates.
        const double lado = grosor_;
        p->fillRect(QRectF(aPx(t.x1) - lado / 2, aPx(t.y1) - lado / 2, lado, lado), color.isValid() ? color : tinta_);
        sueltaRecortado(p);
    }
    x_ = t.x1;
    y_ = t.y1;
}

void Superficie::setRecorte(const QRectF& rectangulo)
{
    const double u = UnidadesPorMM();
    // Converted to millimetres at once, so a later change of scale mode leaves the clip where it
    // was. An empty rectangle removes it.
    recorteMM_ = rectangulo.isEmpty() ? QRectF()
                                      : QRectF(rectangulo.x() / u, rectangulo.y() / u, rectangulo.width() / u,
                                               rectangulo.height() / u);
}

// Saves the painter's state only when there is a clip, and sueltaRecortado restores it on the same
// test. The clip must not change between the two calls, or save and restore would no longer pair
// up.
void Superficie::recorta(QPainter* p) const
{
    if (recorteMM_.isNull()) return;
    p->save();
    p->setClipRect(QRectF(QPointF(aPx(recorteMM_.left()), aPx(recorteMM_.top())),
                          QPointF(aPx(recorteMM_.right()), aPx(recorteMM_.bottom()))));
}

void Superficie::sueltaRecortado(QPainter* p)
{
    // The restore has to come before suelta(), which in VistaPrevia destroys the painter.
    if (!recorteMM_.isNull()) p->restore();
    suelta();
}

// Lets the caller draw straight on the painter inside a rectangle given in device pixels. The
// function is not called when there is no painter, and its changes to the painter's state are
// undone afterwards. Neither the clip nor the current position takes part.
void Superficie::Dibuja(double x, double y, double ancho, double alto,
                        const std::function<void(QPainter&, const QRectF&)>& dibujo)
{
    const double u = UnidadesPorMM();
    Trazo t;
    t.tipo = Trazo::Imagen;
    t.x1 = x / u;
    t.y1 = y / u;
    t.x2 = (x + ancho) / u;
    t.y2 = (y + alto) / u;
    anota(t);
    if (QPainter* p = pintor()) {
        p->save();
        dibujo(*p, QRectF(QPointF(aPx(t.x1), aPx(t.y1)), QPointF(aPx(t.x2), aPx(t.y2))));
        p->restore();
        suelta();
    }
}

void Superficie::PaintPicture(const QImage& imagen, double x, double y, double ancho, double alto)
{
    if (imagen.isNull()) return;
    const double u = UnidadesPorMM();
    Trazo t;
    t.tipo = Trazo::Imagen;
    t.x1 = x / u;
    t.y1 = y / u;
    // A negative size asks for the image's own, one image pixel per device pixel: 600 pixels at
    // 600 dpi take 25.4 mm.
    t.x2 = ancho < 0 ? t.x1 + imagen.width() * 25.4 / dpi() : t.x1 + ancho / u;
    t.y2 = alto < 0 ? t.y1 + imagen.height() * 25.4 / dpi() : t.y1 + alto / u;
    anota(t);
    if (QPainter* p = pintor()) {
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        p->drawImage(QRectF(QPointF(aPx(t.x1), aPx(t.y1)), QPointF(aPx(t.x2), aPx(t.y2))), imagen);
        suelta();
    }
}

void Superficie::saltaPagina()
{
    // On a printer this call may begin the document, so a page asked for before any drawing leaves
    // a blank one ahead of it.
    if (pintor()) {
        paginaNueva();
        suelta();
    }
    // Raised even without a painter, and before the trace is noted, so that the page trace carries
    // the number of the page it opens.
    ++pagina_;
    Trazo t;
    t.tipo = Trazo::Pagina;
    anota(t);
}

void Superficie::NewPage()
{
    // a page asked for after a part of the document ended is that part's page, not another
    paginaPendiente_ = false;
    saltaPagina();
    x_ = y_ = 0;
}

void Superficie::EndDoc()
{
    // Inside a job the parts form one document. EndDoc only leaves a page pending, which the next
    // drawing opens, so two parts get one page break between them and none follows the last.
    if (trabajos_ > 0) {
        if (documentoAbierto_) paginaPendiente_ = true;
        x_ = y_ = 0;
        return;
    }
    finDocumento();
    reiniciaDocumento();
}

// Drops the document even inside a job, and returns whether the device had begun it. The job count
// stays as it was, so TerminaTrabajo is still due.
bool Superficie::AbandonaDoc()
{
    const bool empezado = abandonaDocumento();
    reiniciaDocumento();
    return empezado;
}

void Superficie::IniciaTrabajo() { ++trabajos_; }

void Superficie::TerminaTrabajo()
{
    // Jobs nest: with two open, the first call goes from 2 to 1 and returns, and the second closes
    // the document. A call without an open job does nothing and cannot take the count below zero.
    if (trabajos_ == 0 || --trabajos_ > 0) return;
    finDocumento();
    reiniciaDocumento();
}

// ---------------------------------------------------------------- SuperficieImpresora

SuperficieImpresora::SuperficieImpresora(const QString& nombre) : nombre_(nombre)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(nombre);
    // A name that is neither "PDF" nor a known printer gets a PDF set-up too, so measuring works,
    // but its name is cleared below and pintor() then refuses to draw.
    if (!nombre.isEmpty() && !EsPDF() && !info.isNull()) {
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    } else {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setResolution(600);   // as a common laser printer: line widths count alike
        printer_->setPageSize(QPageSize(QPageSize::A4));
        printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        if (!EsPDF()) nombre_.clear();
    }
    // Puts the origin at the corner of the printable area, the same area that areaMM() measures.
    printer_->setFullPage(false);
    printer_->setDocName(QStringLiteral("Ulvera Revudeza"));
}

SuperficieImpresora::~SuperficieImpresora()
{
    // The painter ends while printer_ still exists, whatever the order of the members.
    if (painter_ && painter_->isActive()) painter_->end();
}

double SuperficieImpresora::dpi() const { return printer_->resolution(); }

QSizeF SuperficieImpresora::areaMM() const
{
    return printer_->pageLayout().paintRect(QPageLayout::Millimeter).size();
}

QSizeF SuperficieImpresora::papelMM() const
{
    return printer_->pageLayout().fullRect(QPageLayout::Millimeter).size();
}

QPaintDevice* SuperficieImpresora::dispositivoMedida() const { return printer_.get(); }

// Opens the document on the first drawing and returns the same active painter until it ends. For a
// PDF the file name must be settled before begin(), as the printer opens its output there.
QPainter* SuperficieImpresora::pintor()
{
    if (painter_ && painter_->isActive()) return painter_.get();
    // After a cancel or a failed start the rest of the document gets no painter, so the user is
    // asked once and not at each drawing. finDocumento and abandonaDocumento lower the flag for
    // the next document.
    if (cancelado_ || nombre_.isEmpty()) return nullptr;
    if (EsPDF()) {
        QString archivo = archivoFijo_;
        // A preset name serves one document; the next one asks unless a name is set again.
        archivoFijo_.clear();
        if (archivo.isEmpty())
            archivo = ui::DialogoGuardar(QStringLiteral("Imprimir en archivo PDF"), NombrePDFPropuesto(Titulo()),
                                         QStringLiteral("Documentos PDF (*.pdf)"));
        if (archivo.isEmpty()) {
            cancelado_ = true;
            return nullptr;
        }
        archivo_ = archivo;
        // written beside the chosen name, which it replaces only when the document ends whole
        pdfEntero_ = std::make_unique<ArchivoEntero>(archivo);
        if (pdfEntero_->Temporal().isEmpty()) {
            cancelado_ = true;
            ui::MsgBox(QStringLiteral("No se ha podido crear el archivo PDF.\n") + pdfEntero_->Causa(), ui::vbExclamation);
            pdfEntero_.reset();
            return nullptr;
        }
        printer_->setOutputFileName(pdfEntero_->Temporal());
    }
    // the job's name in the printer's queue
    printer_->setDocName(Titulo().isEmpty() ? QStringLiteral("Ulvera Revudeza") : Titulo());
    if (!painter_) painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        cancelado_ = true;
        pdfEntero_.reset();
        ui::MsgBox(EsPDF() ? QStringLiteral("No se ha podido crear el archivo ") + archivo_
                           : QStringLiteral("No se ha podido imprimir en la impresora ") + nombre_,
                   ui::vbExclamation);
        return nullptr;
    }
    // The printer's paint engine outlives its documents and keeps the pen, fill, line width and
    // font the last one drew with, while the painter of a new document starts from its own
    // defaults and tells the engine only what differs from them: a black text after a white one
    // would print white. The whole state goes to the engine with the first drawing.
    if (QPaintEngine* motor = painter_->paintEngine()) motor->setDirty(QPaintEngine::AllDirty);
    return painter_.get();
}

void SuperficieImpresora::setOrientation(int orientacion)
{
    printer_->setPageOrientation(orientacion == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int SuperficieImpresora::Orientation() const
{
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void SuperficieImpresora::paginaNueva() { printer_->newPage(); }

void SuperficieImpresora::setResolucionDocumento(int ppp)
{
    // The original resolution is kept on the first change only: going from 600 to 300 and then to
    // 1200 still returns to 600. Zero means there is nothing to restore.
    if (resolucionPropia_ == 0) resolucionPropia_ = printer_->resolution();
    printer_->setResolution(ppp);
}

void SuperficieImpresora::OlvidaResolucionDocumento()
{
    // a document under way keeps it to its end (finDocumento comes back here)
    if (resolucionPropia_ == 0 || (painter_ && painter_->isActive())) return;
    printer_->setResolution(resolucionPropia_);
    resolucionPropia_ = 0;
}

void SuperficieImpresora::finDocumento()
{
    if (painter_ && painter_->isActive()) {
        // Cleared so that a value found after end() was set during it, and copied at once, before
        // later calls can overwrite it.
        errno = 0;
        const bool terminado = painter_->end();
        const int causa = errno;
        if (pdfEntero_) {
            // end() can report success for a file cut short, so the file itself is checked as
            // well. A failed one is discarded with its cause before Confirma is asked.
            if (!terminado || !PDFEntero(pdfEntero_->Temporal()))
                pdfEntero_->Descarta(CausaPDFIncompleto(*pdfEntero_, causa));
            if (!pdfEntero_->Confirma()) {
                cancelado_ = true;
                ui::MsgBox(QStringLiteral("No se ha podido terminar de escribir el archivo PDF.\n") +
                               pdfEntero_->Causa(),
                           ui::vbExclamation);
            }
        } else if (!terminado) {
            ui::MsgBox(QStringLiteral("No se ha podido terminar de imprimir en la impresora ") + nombre_,
                       ui::vbExclamation);
        }
    }
    pdfEntero_.reset();
    // The outcome is copied before the flag is lowered, so it can still be read while the next
    // document starts afresh.
    ultimoCancelado_ = cancelado_;
    cancelado_ = false;
    OlvidaResolucionDocumento();
}

bool SuperficieImpresora::abandonaDocumento()
{
    const bool empezado = painter_ && painter_->isActive();
    if (empezado) {
        if (!pdfEntero_) printer_->abort();   // the printer's job goes no further
        painter_->end();
    }
    // Comes after end(), when the PDF engine no longer writes to the file.
    if (pdfEntero_) pdfEntero_->Descarta();
    pdfEntero_.reset();
    cancelado_ = false;
    ultimoCancelado_ = true;
    OlvidaResolucionDocumento();
    return empezado;
}

// ---------------------------------------------------------------- VistaPrevia

VistaPrevia::VistaPrevia(QWidget* parent) : QWidget(parent)
{
    // Qt will not erase the background first, so paintEvent must cover the whole exposed area,
    // which it does by filling with white.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FijaFuente(QStringLiteral("MS Sans Serif"), 8.25);
    preparaImagen();
}

VistaPrevia::~VistaPrevia() = default;

// Without a resolution of its own the preview uses the screen's, and at least 1 because other
// methods divide by it.
double VistaPrevia::dpi() const { return ppp_ > 0 ? ppp_ : std::max(1, logicalDpiX()); }

void VistaPrevia::setResolucion(double ppp)
{
    ppp_ = ppp;
    preparaImagen();
}

void VistaPrevia::AjustaAPagina(double anchoMM, double altoMM)
{
    // At 96 dpi a page of 210 x 297 mm becomes 794 x 1123 pixels.
    resize(qRound(anchoMM * dpi() / 25.4), qRound(altoMM * dpi() / 25.4));
    // Called directly because Qt holds back the resize event of a hidden widget and sends none
    // when the size stays the same.
    preparaImagen();
}

QSizeF VistaPrevia::areaMM() const
{
    return QSizeF(width() * 25.4 / dpi(), height() * 25.4 / dpi());
}

void VistaPrevia::preparaImagen()
{
    // At least one pixel each way, as a null image cannot be painted on.
    const QSize tam(std::max(1, width()), std::max(1, height()));
    const double dpm = dpi() / 0.0254;
    // Resolution is compared in whole dots per metre, as QImage stores it: 96 dpi is 96 / 0.0254,
    // rounded to 3780.
    if (imagen_.size() == tam && imagen_.dotsPerMeterX() == qRound(dpm)) return;
    QImage nueva(tam, QImage::Format_ARGB32_Premultiplied);
    nueva.fill(Qt::white);
    nueva.setDotsPerMeterX(qRound(dpm));
    nueva.setDotsPerMeterY(qRound(dpm));
    // The earlier drawing is kept at the top left corner; a smaller size cuts off what falls
    // outside.
    if (!imagen_.isNull()) {
        QPainter p(&nueva);
        p.drawImage(0, 0, imagen_);
    }
    imagen_ = nueva;
}

void VistaPrevia::Cls()
{
    imagen_.fill(Qt::white);
    BorraTrazos();
    reiniciaDocumento();
    update();
}

QPainter* VistaPrevia::pintor()
{
    preparaImagen();
    // Each drawing gets its own painter, and the last one must already have gone through suelta(),
    // because an image accepts one painter at a time and preparaImagen may replace the image.
    painter_ = std::make_unique<QPainter>(&imagen_);
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setRenderHint(QPainter::TextAntialiasing);
    return painter_.get();
}

void VistaPrevia::suelta()
{
    painter_.reset();
    update();
}

// The image carries the preview's resolution, so fonts are measured at that and not at the
// screen's.
QPaintDevice* VistaPrevia::dispositivoMedida() const { return const_cast<QImage*>(&imagen_); }

// A picture box has a single page: a new page clears it.
void VistaPrevia::paginaNueva() { imagen_.fill(Qt::white); }

void VistaPrevia::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(e->rect(), Qt::white);
    p.drawImage(0, 0, imagen_);
}

void VistaPrevia::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    preparaImagen();
}
