#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <QBrush>
#include <QPen>
#include <QRectF>

class ArchivoEntero;
class QPainter;
class QPaintDevice;
class QPrinter;

// A page to draw on in the units of its scale (twips, points, pixels, inches, millimetres,
// centimetres), with the same calls whether it ends on a printer, in a PDF file or in an
// on-screen preview. Positions count from the top-left corner of the printable area.
// A text is placed with its top at the current position; printing a text ends the line
// (the next one starts at the left edge, one text height lower) unless it is printed
// "seguido", which leaves the position just after it on the same line.
class Superficie {
public:
    enum Escala { vbTwips = 1, vbPoints = 2, vbPixels = 3, vbInches = 5, vbMillimeters = 6, vbCentimeters = 7 };

    // One drawing call as it landed on the page, in millimetres from the printable area's
    // origin (text: top-left and bottom-right of its box; line: its two ends; picture: its box).
    struct Trazo {
        enum Tipo { Texto, Linea, Caja, Circulo, Punto, Imagen, Pagina };
        Tipo tipo = Texto;
        int pagina = 1;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        QString texto;
        QString fuente;
        double puntos = 0;
    };

    virtual ~Superficie();
    Superficie(const Superficie&) = delete;
    Superficie& operator=(const Superficie&) = delete;

    // ---- Scale ----
    void setScaleMode(int modo);           // an Escala value; the position keeps its place
    int ScaleMode() const { return modo_; }
    double ScaleWidth() const;             // printable area in the scale's units
    double ScaleHeight() const;
    double Width() const;                  // whole sheet in twips
    double Height() const;
    double UnidadesPorMM() const;          // scale units in one millimetre

    // ---- Current position (scale units) ----
    double CurrentX() const { return x_ * UnidadesPorMM(); }
    double CurrentY() const { return y_ * UnidadesPorMM(); }
    void setCurrentX(double x) { x_ = x / UnidadesPorMM(); }
    void setCurrentY(double y) { y_ = y / UnidadesPorMM(); }

    // ---- Font (names such as "Arial" resolve to installed fonts of the same metrics) ----
    void FijaFuente(const QString& nombre, double puntos, bool negrita = false, bool cursiva = false);
    void setFontName(const QString& nombre);
    void setFontSize(double puntos);
    void setFontBold(bool b);
    void setFontItalic(bool b);
    QString FontName() const { return nombreFuente_; }
    double FontSize() const { return puntos_; }
    bool FontBold() const { return negrita_; }
    bool FontItalic() const { return cursiva_; }
    QFont FuenteInstalada() const;

    // ---- Measures of a text in the current font, in scale units ----
    double TextWidth(const QString& texto) const;
    double TextHeight(const QString& texto = QStringLiteral("Ag")) const;

    // ---- Pen and fill ----
    // Colours as the program keeps them (0xBBGGRR) or as QColor.
    void setForeColor(long color);
    void setForeColor(const QColor& color) { tinta_ = color; }
    QColor ForeColor() const { return tinta_; }
    // Line width in the device's pixels (at least 1).
    void setDrawWidth(int pixeles) { grosor_ = pixeles < 1 ? 1 : pixeles; }
    int DrawWidth() const { return grosor_; }
    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 invisible.
    void setDrawStyle(int estilo) { estiloLinea_ = estilo; }
    int DrawStyle() const { return estiloLinea_; }
    // Fill of boxes and circles: 0 solid, 1 transparent (the default).
    void setFillStyle(int estilo) { relleno_ = estilo; }
    int FillStyle() const { return relleno_; }
    void setFillColor(long color);
    void setFillColor(const QColor& color) { colorRelleno_ = color; }
    QColor FillColor() const { return colorRelleno_; }
    // Paper orientation: 1 portrait, 2 landscape (printers only; a preview keeps its size).
    virtual void setOrientation(int orientacion) { Q_UNUSED(orientacion); }
    virtual int Orientation() const { return 1; }

    // ---- Drawing ----
    enum FormaLinea { LineaSimple, Caja, CajaRellena };
    void Print(const QString& texto = QString(), bool seguido = false);
    // A line, a box (filled as FillStyle says) or a box filled with the line's colour;
    // an invalid colour draws in ForeColor.
    void Line(double x1, double y1, double x2, double y2, const QColor& color = QColor(), int forma = LineaSimple);
    // Circle or ellipse around x, y; aspecto = height / width (1 a circle).
    void Circle(double x, double y, double radio, const QColor& color = QColor(), double aspecto = 1.0);
    void PSet(double x, double y, const QColor& color = QColor());
    // Lines, boxes, circles, points and texts drawn from now on are cut at a rectangle (scale
    // units), until an empty rectangle takes the cut off. What is recorded (Trazos) is not cut.
    void setRecorte(const QRectF& rectangulo);
    // Free drawing with a painter on the rectangle x, y, ancho, alto (scale units); the
    // function receives the rectangle in the device's pixels (charts, rich texts).
    void Dibuja(double x, double y, double ancho, double alto, const std::function<void(QPainter&, const QRectF&)>& dibujo);
    // Draws a picture with its top-left corner at x, y; a negative size keeps the picture's
    // own size at the surface's resolution.
    void PaintPicture(const QImage& imagen, double x, double y, double ancho = -1, double alto = -1);
    void NewPage();
    // Ends the document: the printer job is sent, the PDF file written. Inside a print
    // command's job (TrabajoImpresion) it only closes a part of the one document: what is
    // drawn next starts on a new page of it.
    void EndDoc();
    // Gives the current document up (a print stopped by an error): a PDF file is not written, an
    // earlier file of its name stays as it was, and a printer's job is cancelled. True when a
    // started document was given up.
    bool AbandonaDoc();
    int Page() const { return pagina_; }

    // One print command, one document: between these two calls (nested calls count) the
    // documents the command ends with EndDoc are pages of a single document, so a PDF asks
    // for one file name and a printer gets one job. The last end closes the document.
    void IniciaTrabajo();
    void TerminaTrabajo();

    // The document's title: the printer's job name and the name proposed for its PDF file. It
    // holds until the document ends; without one, the first text drawn names the document.
    void setTitulo(const QString& titulo) { titulo_ = titulo; }
    QString Titulo() const;

    // The drawing state of a new surface: Arial 10 points regular, black ink, thin solid lines,
    // no fill (black fill colour), twips, the position at the top-left corner and no cut. A print
    // command starts from it (Impresoras::EmpiezaTrabajo), whatever an earlier command left set on
    // the shared printer; the paper orientation is the command's own, set beside it.
    void EstiloInicial();

    // Draw calls of the current (or last ended) document.
    const QList<Trazo>& Trazos() const { return trazos_; }
    void BorraTrazos() { trazos_.clear(); }

    // The installed family used for a font name of the program ("Arial" -> "Liberation Sans").
    static QString FamiliaInstalada(const QString& nombre);

protected:
    Superficie();
    // Device pixels per inch of the drawing.
    virtual double dpi() const = 0;
    // Size of the printable area and of the sheet, in millimetres.
    virtual QSizeF areaMM() const = 0;
    virtual QSizeF papelMM() const { return areaMM(); }
    // Painter on the current page, starting the document when needed; nullptr when the
    // document cannot start (no printer, file name refused). Released with suelta().
    virtual QPainter* pintor() = 0;
    virtual void suelta() {}
    virtual QPaintDevice* dispositivoMedida() const = 0;
    virtual void paginaNueva() = 0;
    virtual void finDocumento() = 0;
    // The document given up instead of ended; true when one had started.
    virtual bool abandonaDocumento()
    {
        finDocumento();
        return false;
    }
    // Printers start a new page by themselves when a line would run off the bottom.
    virtual bool saltoAutomatico() const { return false; }
    void reiniciaDocumento();

private:
    void anota(Trazo t);
    // Starts the next page of the document without moving the current position.
    void saltaPagina();
    double aPx(double mm) const { return mm * dpi() / 25.4; }
    double anchoTextoMM(const QString& texto) const;
    // The cut of setRecorte put on a painter before a drawing, and taken off after it.
    void recorta(QPainter* p) const;
    void sueltaRecortado(QPainter* p);
    double altoTextoMM() const;

    QPen pluma(const QColor& color) const;
    QBrush brocha() const;
    int modo_ = vbTwips;
    QColor tinta_ = Qt::black;
    QColor colorRelleno_ = Qt::black;
    int grosor_ = 1;
    int estiloLinea_ = 0;
    int relleno_ = 1;
    double x_ = 0, y_ = 0;   // current position in millimetres
    QString nombreFuente_;
    double puntos_ = 10;
    bool negrita_ = false, cursiva_ = false;
    int pagina_ = 1;
    bool documentoAbierto_ = false;
    int trabajos_ = 0;               // open print commands (IniciaTrabajo) on this surface
    bool paginaPendiente_ = false;   // a part of the command's document ended: next drawing on a new page
    QList<Trazo> trazos_;
    QString titulo_;
    QRectF recorteMM_;   // the cut of setRecorte, in millimetres; empty: none
};

// A printer of the printers collection: a system printer, or "PDF", which writes a PDF file
// (A4, the whole sheet printable) whose name is asked when the document starts.
class SuperficieImpresora : public Superficie {
public:
    // An empty name gives a printer that draws nowhere (no printer installed).
    explicit SuperficieImpresora(const QString& nombre);
    ~SuperficieImpresora() override;
    QString Nombre() const { return nombre_; }
    bool EsPDF() const { return nombre_ == QLatin1String("PDF"); }
    // PDF: the file of the next document, instead of asking for it.
    void setArchivoPDF(const QString& ruta) { archivoFijo_ = ruta; }
    // PDF: the file of the current or last document.
    QString ArchivoPDF() const { return archivo_; }
    // True when the current document could not start (nothing is drawn until EndDoc).
    bool Cancelado() const { return cancelado_; }
    // True when the last ended document could not start (its file name or printer was
    // refused): nothing of it was printed.
    bool UltimoCancelado() const { return ultimoCancelado_; }
    QPrinter* Dispositivo() const { return printer_.get(); }
    // A resolution for the next document only (a print quality chosen for one printout): the
    // printer's own comes back when that document ends or is abandoned, or at once with
    // OlvidaResolucionDocumento when no document follows.
    void setResolucionDocumento(int ppp);
    void OlvidaResolucionDocumento();
    void setOrientation(int orientacion) override;
    int Orientation() const override;

protected:
    double dpi() const override;
    QSizeF areaMM() const override;
    QSizeF papelMM() const override;
    QPainter* pintor() override;
    QPaintDevice* dispositivoMedida() const override;
    void paginaNueva() override;
    void finDocumento() override;
    bool abandonaDocumento() override;
    bool saltoAutomatico() const override { return true; }

private:
    QString nombre_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    QString archivoFijo_, archivo_;
    std::unique_ptr<ArchivoEntero> pdfEntero_;   // the PDF file being written, until it is whole
    bool cancelado_ = false;
    bool ultimoCancelado_ = false;
    int resolucionPropia_ = 0;   // the printer's resolution while one for a document is in force
};

// A print command's job on a surface for the life of this guard (Superficie::IniciaTrabajo):
// every document the command prints becomes pages of one document.
class TrabajoImpresion {
public:
    explicit TrabajoImpresion(Superficie& s) : s_(s) { s_.IniciaTrabajo(); }
    ~TrabajoImpresion() { s_.TerminaTrabajo(); }
    TrabajoImpresion(const TrabajoImpresion&) = delete;
    TrabajoImpresion& operator=(const TrabajoImpresion&) = delete;

private:
    Superficie& s_;
};

// On-screen preview: a picture box that is itself a drawing surface. Its printable area
// is the widget's size at its resolution (the screen's by default); what is drawn stays
// until Cls().
class VistaPrevia : public QWidget, public Superficie {
    Q_OBJECT
public:
    explicit VistaPrevia(QWidget* parent = nullptr);
    ~VistaPrevia() override;
    // Pixels per inch of the drawing (changes the scale of what is drawn next).
    void setResolucion(double ppp);
    // Sizes the box to a page of the given millimetres at its resolution.
    void AjustaAPagina(double anchoMM, double altoMM);
    // Clears the drawing, the position and the recorded draw calls.
    void Cls();
    const QImage& Imagen() const { return imagen_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    double dpi() const override;
    QSizeF areaMM() const override;
    QPainter* pintor() override;
    void suelta() override;
    QPaintDevice* dispositivoMedida() const override;
    void paginaNueva() override;
    void finDocumento() override {}

private:
    void preparaImagen();
    QImage imagen_;
    std::unique_ptr<QPainter> painter_;
    double ppp_ = 0;
};
