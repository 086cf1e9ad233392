#pragma once
#include <QDate>
#include <QImage>
#include <QMap>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>

class BDatos;
class Recordset;
class Superficie;

// The printed field notebook of one notebook: its cover, its record sheets (laid out by the
// sheet catalogue and filled from the notebook's records) and its plans, on one of three
// targets: "Imp" the printer (or a PDF file), "Prev" the preview picture (one page at a
// time), "Doc" a picture whose finished pages go to the word-processor document.
// Everything is drawn in millimetres from the surface's top-left corner.
class ImpresionCuaderno {
public:
    // One data column of the sheet being printed (X_FICHAS_CE).
    struct Columna {
        int columna = 0, posicion = 0;
        QString tabla, tipoDato, codDato;
        int iniCaract = 0, maxCaract = 0, esCodigo = 0, deCodigo = 0;
    };
    // Which sheets a run prints: all, or the ticked ones (1-based catalogue positions);
    // the preview draws the one sheet 'unaFicha'.
    struct Eleccion {
        bool todas = true;
        QList<int> marcadas;
        int unaFicha = 1;
    };
    // How a run of the sheet driver ended.
    enum Resultado {
        Terminado,          // every chosen sheet went through
        Detenido,           // a period or layout error stopped it (after its message)
        SinParcelas,        // the parcel list sheet had no row: the preview and the panel close
        FichaVacia          // preview of a sheet without rows (after its message): the preview closes
    };

    explicit ImpresionCuaderno(BDatos* bd = nullptr) : bd_(bd) {}

    // ---- What the notebook window shows ----
    void setBD(BDatos* bd) { bd_ = bd; }
    BDatos* BD() const { return bd_; }
    void setCuaderno(const QString& codigo, int anio, int ciclo) { codCuaderno_ = codigo; anio_ = anio; ciclo_ = ciclo; }
    QString CodCuaderno() const { return codCuaderno_; }
    int Anio() const { return anio_; }
    int Ciclo() const { return ciclo_; }
    // The regulation line, the header fields (n -> text; empty: read from D_CUADERNOS) and
    // the logo (null: the built-in one) that the cover prints.
    void setOrden(const QString& orden) { orden_ = orden; }
    QString Orden() const { return orden_; }
    void setCabecera(const QMap<int, QString>& campos) { cabecera_ = campos; }
    void setLogo(const QImage& logo) { logo_ = logo; }

    // ---- Sheet catalogue and references ----
    // Reads B_FICHAS_CE in NORDEN order: codes and titles. Returns the number of sheets;
    // 0 after the engine's description when the catalogue cannot be read.
    int LeeListaFichas();
    const QStringList& CodFichas() const { return codFichas_; }
    const QStringList& TitulosFichas() const { return titulos_; }
    // Reads CE_REF into the references of the treatment columns.
    void LeeReferenciasCE();
    // The reference of a treatment class (0-5), column number (1-7) and item (0 the record
    // type, 1 the first data column, 2 the second).
    QString RefCE(int clase, int columna, int item) const;
    // Reads the sheet's columns; 1 read, 0 when there is none or they cannot be read.
    int LeeColumnasFicha(const QString& codigo, const QString& tabla, int comun);
    const QVector<Columna>& ColumnasFicha() const { return columnas_; }

    // ---- Reporting period ----
    // Stores the period; 0 (after its message) when the end is before the start.
    int CompruebaPeriodo(const QDate& desde, const QDate& hasta);
    // The whole campaign shown: first day (campaign start) and last day.
    void PeriodoCampania(QDate& desde, QDate& hasta) const;
    int DiaJesDesde() const { return diaJesDesde_; }
    int DiaJesHasta() const { return diaJesHasta_; }

    // ---- Pages ----
    int paginaPedida = 1;     // page the preview draws
    int paginaDibujada = 1;   // page drawn last

    // Called each time a page of the "Doc" target is finished (the picture holds it).
    std::function<void()> pegaPagina;
    // Told the caption the window shows while a sheet is drawn.
    std::function<void(const QString&)> rotulo;
    // Printer runs: true puts the cover and every sheet in one document (each a new page)
    // instead of a document each, so that one PDF file or one printer job holds the notebook.
    bool unDocumento = false;

    // ---- Outputs ----
    // The sheet driver: every chosen sheet in catalogue order on the target, after storing
    // the period given.
    Resultado ImprimeFichas(const QString& destino, Superficie& s, const Eleccion& eleccion, const QDate& desde,
                            const QDate& hasta);
    // The rows of one sheet (see ImprimeFichas); -1 when the query gives no row, 0 when the
    // columns cannot be read, 1 otherwise.
    int DibujaDatosFicha(const QString& destino, Superficie& s, const QString& sql, int& pagina, const QString& tabla,
                         const QString& codigo, const QString& campoAux, const QString& campoAux2,
                         const QString& campoAux3, const QString& campoAux4, const QString& codLineas,
                         const QString& titulo, float mrgX, float mrgY, float lngF, float altF, float altCab,
                         float altFila, int tamFuente, int comun);
    // One cell text of column 'numColumna' at its position code in the row whose top is y. In a
    // row grown to 'altoFila' millimetres (0: a row of the sheet's own height) the lines sit
    // within the grown row, and a text too wide for its cell takes the lines it needs (LineasCelda).
    void EscribeCelda(Superficie& s, const QString& texto, int numColumna, int posicion, float mrgX, float y,
                      float altoFila = 0);
    // The lines a cell text takes in its column: one, or as many as it needs when it does not fit
    // its width (never cut).
    QStringList LineasCelda(Superficie& s, const QString& texto, int numColumna, int posicion) const;
    // The sheet rows a row grows by to hold a cell of that many lines, in rows 'altFila' high
    // (0 for one line, at least 1 for more), never more than a page of 'filasPag' rows holds.
    int FilasExtraCelda(int lineas, float altFila, int filasPag) const;
    // The cover on the target: the printer (its own document, portrait) or a picture.
    void ProducePortada(const QString& destino, Superficie& s);
    void ImprimePortada(Superficie& s);
    // Ends what the printer holds of the run (the run's single document, or a sheet left
    // open at a page end).
    void TerminaImpresora(Superficie& s);
    // The printer's document given up, for a run that could not be completed; true when one
    // had started.
    bool AbandonaImpresora(Superficie& s);

    // Last two characters of a text longer than two when both are digits; else empty.
    static QString ExtraeDosUltimasCifras(const QString& texto);
    // ORDEN of the last 0VERSION row; empty when Null, missing or unreadable.
    static QString LeeOrdenVersion(BDatos& bd);
    // The built-in integrated-production logo: the one picture the notebook window shows and
    // the cover prints.
    static QImage LogoIncorporado();

private:
    // Left edge, width, text line (0-2) and alignment of a cell; false when the column or the
    // position code draws nothing.
    bool SitioCelda(int numColumna, int posicion, float mrgX, float& x, float& w, int& linea,
                    QString& alineacion) const;
    QString DatoCabecera(int n) const;
    void FinTrabajo(Superficie& s);
    void EmpiezaPaginaImpresora(Superficie& s);
    QString TituloConPeriodo(const QString& codigo, const QString& titulo, bool dateRel) const;

    BDatos* bd_ = nullptr;
    QString codCuaderno_;
    int anio_ = 0;
    int ciclo_ = 0;
    QString orden_;
    QMap<int, QString> cabecera_;
    QImage logo_;

    QStringList codFichas_, titulos_;
    std::array<std::array<std::array<QString, 3>, 8>, 6> refCE_{};
    QVector<Columna> columnas_;

    QDate fechaDesde_, fechaHasta_;
    int diaJesDesde_ = 0, diaJesHasta_ = 0;
    int altoTextoFila_ = 4;
    float desplLinea_[3] = {0, 0, 0};
    int primerMes_ = 1;
    float anchoPagina_ = 0, altoPagina_ = 0;

    bool paginaPendiente_ = false;   // the printer's next drawing starts a new page
    bool impresoraAbierta_ = false;  // the printer holds a document not yet ended
};
