#pragma once
#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>

#include <memory>

// Sequential text files, the exchange files of the climate data, the lists, the notebooks
// and the agenda: items separated by commas, texts between double quotes, one byte per
// character (the Western code page of the desktop systems the files travel between), lines
// ended by CR LF.
namespace ficheroSecuencial {

// What a double quote inside a text value becomes, where the formats differ: the notation
// has no escape of its own, so a bare quote would end the text early.
enum class Comillas {
    Apostrofo,   // written as an apostrophe (climate and notebook files)
    Guion,       // written as "-" (list files)
    Dobladas,    // written doubled, and a doubled quote inside a quoted item reads back as one (agenda file)
};

// How a file's items are cut out on reading.
struct Formato {
    Comillas comillas = Comillas::Apostrofo;
    // True: a line end separates items just as a comma does, so an empty line or a line
    // ended by a comma gives an empty item (list files). False: line ends before an item are
    // passed over, and the items do not depend on where the lines break.
    bool lineaSeparaItems = false;
    // Longest line the format has (characters): a longer one refuses the whole file.
    int maxLinea = 32768;
    // Longest item the format has (characters), 0 for no limit of its own: a longer one
    // refuses the whole file, before anything of it is read.
    int maxDato = 0;
};

// Reads a whole file into memory and hands it out item by item or line by line.
class LectorSecuencial {
public:
    LectorSecuencial() = default;
    explicit LectorSecuencial(const Formato& formato) : formato_(formato) {}

    // False when the file cannot be opened or read, is larger than any exchange file can be,
    // holds NUL bytes, or a line or an item longer than the format has (ErrorTexto() then
    // says why, naming the file and, but for the size, the line). The text is decoded once for the whole
    // file: UTF-8 when it starts with a byte-order mark or is valid UTF-8, otherwise the
    // Western code page of older programs.
    bool Abre(const QString& ruta);
    QString ErrorTexto() const { return error_; }

    // True when only blanks, line ends and end-of-file marks (Ctrl-Z) are left.
    bool Eof() const;
    // The next item: blanks (and, unless the format says otherwise, line ends) before it are
    // skipped; a quoted item runs to its closing quote, on whatever line, and the quotes are
    // not part of it; any other ends at a comma or a line end and loses the blanks around it.
    // The comma or line end that closes the item is consumed. 'hay' is false when the file
    // has no item left; 'entrecomillado' tells whether the item was quoted.
    QString LeeItem(bool* hay = nullptr, bool* entrecomillado = nullptr);
    // The same into 'item' (emptied at the end of the file); false when no item was left.
    bool LeeItem(QString& item, bool* entrecomillado = nullptr);
    // The rest of the current line, its line end consumed; false at the end of the file.
    bool LeeLinea(QString& linea);

    // Where reading stands, and the line (from 1) of a position: take the position before
    // reading an item or a line to name that item's line in a message.
    qsizetype Posicion() const { return p_; }
    qsizetype LineaDe(qsizetype posicion) const;
    // The line of the item or line just read (its closing separator included).
    qsizetype LineaLeida() const { return LineaDe(p_ > 0 ? p_ - 1 : 0); }
    // Line ends still ahead: an upper bound of the lines a declared count can refer to.
    qsizetype LineasRestantes() const;
    qsizetype CaracteresRestantes() const { return t_.size() - p_; }

    static constexpr qint64 kTamanoMaximo = 32LL * 1024 * 1024;

private:
    Formato formato_;
    QString t_;
    qsizetype p_ = 0;
    QString error_;
};

// How a file is opened for writing.
enum class Apertura {
    Reemplaza,          // an existing file is emptied at once; what was written stays
    Anade,              // lines go after those of an existing file
    ReemplazaAlCerrar,  // an existing file is replaced only by a whole file, at Cierra
};

// Writes a file line by line.
class EscritorSecuencial {
public:
    EscritorSecuencial();
    ~EscritorSecuencial();
    EscritorSecuencial(const EscritorSecuencial&) = delete;
    EscritorSecuencial& operator=(const EscritorSecuencial&) = delete;

    bool Abre(const QString& ruta, Apertura modo = Apertura::Reemplaza);
    void Linea(const QString& linea);            // the line and CR LF
    void LineaItems(const QStringList& items);   // the items separated by commas, and CR LF
    // False when anything failed; a file opened with ReemplazaAlCerrar is then left as it was.
    // Every write and the close are checked.
    bool Cierra();
    // Why it failed: "No se ha podido escribir el archivo <ruta>: <cause>."
    QString ErrorTexto() const { return error_; }
    // The system's error number of a failed open, write or close of a file written line by
    // line (0 when none, or when the system gave none).
    int ErrorSistema() const { return errno_; }

private:
    struct Impl;
    std::unique_ptr<Impl> f_;
    bool ok_ = false;
    int errno_ = 0;
    QString error_;
    void Falla(int numero);
};

// The start of a message about a file's line: "El fichero <ruta>, línea <n>: ".
QString EnLinea(const QString& ruta, qsizetype linea);

// The rows a reader leaves out because an item of theirs is longer than the column it goes
// into can take; the rest of the file is read. One message names them all at the end.
class FilasLargas {
public:
    explicit FilasLargas(int maxDato) : max_(maxDato) {}
    // Looks at an item just read by 'lec': true when it is too long, and its row is to be left out.
    bool Mira(const LectorSecuencial& lec, const QString& item);
    bool Vacia() const { return filas_.isEmpty(); }
    // The message: the file, and the line and length of each row left out; empty when none.
    QString Mensaje(const QString& ruta) const;

private:
    int max_;
    QList<QPair<qsizetype, qsizetype>> filas_;   // line of the long item, its length
};

// Text of the files' code page and back.
QByteArray CodificaTexto(const QString& texto);
QString DecodificaTexto(const QByteArray& bytes);
// A whole file's text: UTF-8 when it starts with a byte-order mark or is valid UTF-8 with
// letters beyond ASCII, otherwise the code page (decided once for the file, never per line).
QString DecodificaFichero(const QByteArray& bytes);

// A text item between double quotes, a double quote inside the value written as 'comillas'
// says, so that the item can always be read back.
QString ItemTexto(const QString& valor, Comillas comillas = Comillas::Apostrofo);
// A number item with "." as the decimal point and no decimals for whole numbers.
QString ItemNumero(double valor);
// Reads a number written with "." (blanks around allowed); false when the text is not one.
bool LeeNumeroPunto(const QString& texto, double& valor);
}
