#pragma once
#include <QString>
#include <QStringList>

// Sequential text files of the climate exchanges: one byte per character (the Western
// code page of the desktop systems the files travel between), lines ended by CR LF.
namespace mdlClima {

// Reads a whole file into memory and hands it out item by item (comma-separated, quoted
// texts) or line by line.
class LectorSecuencial {
public:
    // False when the file cannot be opened or read (ErrorTexto() then says why).
    bool Abre(const QString& ruta);
    QString ErrorTexto() const { return error_; }

    // True when only blanks and line ends are left.
    bool Eof() const;
    // The next item: blanks and empty lines before it are skipped; a quoted item runs to its
    // closing quote (the quotes are not part of it), any other ends at a comma or a line end
    // and loses its trailing blanks. The comma or line end that closes the item is consumed.
    // 'hay' is false when the file has no item left.
    QString LeeItem(bool* hay = nullptr);
    // The rest of the current line, its line end consumed; false at the end of the file.
    bool LeeLinea(QString& linea);

private:
    QString t_;
    qsizetype p_ = 0;
    QString error_;
};

// Writes a file line by line; an existing file is replaced (or appended to).
class EscritorSecuencial {
public:
    bool Abre(const QString& ruta, bool anadir = false);
    void Linea(const QString& linea);     // the line and CR LF
    bool Cierra();                        // false when anything failed
    QString ErrorTexto() const { return error_; }

private:
    struct Impl;
    Impl* f_ = nullptr;
    bool ok_ = false;
    QString error_;

public:
    EscritorSecuencial() = default;
    ~EscritorSecuencial();
    EscritorSecuencial(const EscritorSecuencial&) = delete;
    EscritorSecuencial& operator=(const EscritorSecuencial&) = delete;
};

// Text of the files' code page and back.
QByteArray CodificaTexto(const QString& texto);
QString DecodificaTexto(const QByteArray& bytes);

// A text item between double quotes; a double quote inside the value becomes a single one,
// so that the item can always be read back.
QString ItemTexto(const QString& valor);
// A number item with "." as the decimal point and no decimals for whole numbers.
QString ItemNumero(double valor);
// Reads a number written with "." (blanks around allowed); false when the text is not one.
bool LeeNumeroPunto(const QString& texto, double& valor);
}
