/*
 * Reads and writes text files made of comma-separated items, in the Windows-1252 code page, with
 * UTF-8 also accepted on reading. The reader loads and checks the whole file in Abre, then LeeItem
 * and LeeLinea move one shared position through the decoded text, so they can be mixed, while Eof
 * and LineasRestantes only look ahead from it. The writer goes from Abre through Linea or
 * LineaItems to Cierra; after a failure it ignores further lines, and Cierra gives the final
 * result. FilasLargas gathers rows with an overlong item for a single message.
 */
#include "core/FicheroSecuencial.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

#include "core/ArchivoEntero.h"
#include "core/CausaSistema.h"

namespace ficheroSecuencial {

QByteArray CodificaTexto(const QString& texto)
{
    // The codec is asked for by name and may be missing from the Qt build, hence the validity
    // test. One character it cannot encode sends the whole text to Latin-1, where a euro sign in
    // the same text becomes "?" too.
    QStringEncoder enc("windows-1252");
    if (enc.isValid()) {
        QByteArray b = enc.encode(texto);
        if (!enc.hasError()) return b;
    }
    QStringEncoder latin(QStringConverter::Latin1);
    return latin.encode(texto);
}

QString DecodificaTexto(const QByteArray& bytes)
{
    QStringDecoder dec("windows-1252");
    if (dec.isValid()) {
        QString s = dec.decode(bytes);
        if (!dec.hasError()) return s;
    }
    // Latin-1 gives a character to every byte, so this last resort cannot fail; it differs from
    // Windows-1252 only in bytes 0x80 to 0x9F.
    QStringDecoder latin(QStringConverter::Latin1);
    return latin.decode(bytes);
}

QString DecodificaFichero(const QByteArray& bytes)
{
    // A byte order mark settles the encoding without testing the rest, and its three bytes are cut
    // so that they don't end up in the first item.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder utf8(QStringConverter::Utf8);
        return utf8.decode(bytes.mid(3));
    }
    // Plain ASCII reads the same either way; text with bytes above 127 that forms valid
    // UTF-8 was written by a modern program, anything else by one using the code page.
    bool ascii = true;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (!ascii) {
        // Stateless makes a sequence cut off at the end an error instead of a wait for more bytes.
        // A code page file ending in "ñ" (0xF1, a UTF-8 lead byte) would otherwise pass as UTF-8
        // and lose that letter.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString s = utf8.decode(bytes);
        if (!utf8.hasError()) return s;
    }
    return DecodificaTexto(bytes);
}

QString EnLinea(const QString& ruta, qsizetype linea)
{
    return QStringLiteral("El fichero ") + ruta + QStringLiteral(", línea ") + QString::number(linea) +
           QStringLiteral(": ");
}

bool FilasLargas::Mira(const LectorSecuencial& lec, const QString& item)
{
    // An item of exactly max_ characters is accepted, and a max_ of zero or less turns the check
    // off.
    if (max_ <= 0 || item.size() <= max_) return false;
    const qsizetype linea = lec.LineaLeida();
    // Only the last entry is compared, which is enough while rows are read in order: two long
    // items on one line count as one row, with the length of the first.
    if (filas_.isEmpty() || filas_.back().first != linea) filas_.append({linea, item.size()});
    return true;
}

QString FilasLargas::Mensaje(const QString& ruta) const
{
    if (filas_.isEmpty()) return {};
    constexpr int kNombradas = 20;   // a message a person can read; the count says the rest
    // The plural is made by joining "n" to "se ha", so the pieces must stay adjacent.
    QString m = QStringLiteral("Del fichero ") + ruta + QStringLiteral(" se ha") +
                (filas_.size() == 1 ? QStringLiteral(" dejado fuera una fila") :
                                      QStringLiteral("n dejado fuera ") + QString::number(filas_.size()) +
                                          QStringLiteral(" filas")) +
                QStringLiteral(" con un dato de más de ") + QString::number(max_) +
                QStringLiteral(" caracteres; el resto se ha leído:");
    for (qsizetype i = 0; i < filas_.size() && i < kNombradas; ++i)
        m += QStringLiteral("\nlínea ") + QString::number(filas_[i].first) + QStringLiteral(": un dato tiene ") +
             QString::number(filas_[i].second) + QStringLiteral(" caracteres");
    // With 23 rows, 20 are listed and this line reports the other 3.
    if (filas_.size() > kNombradas)
        m += QStringLiteral("\ny ") + QString::number(filas_.size() - kNombradas) + QStringLiteral(" filas más");
    return m;
}

QString ItemTexto(const QString& valor, Comillas comillas)
{
    // For a"b the result is "a'b", "a-b" or "a""b". An inner quote can't stay single, because the
    // reader would take it for the closing one.
    QString v = valor;
    switch (comillas) {
    case Comillas::Apostrofo: v.replace(QLatin1Char('"'), QLatin1Char('\'')); break;
    case Comillas::Guion: v.replace(QLatin1Char('"'), QLatin1Char('-')); break;
    case Comillas::Dobladas: v.replace(QLatin1Char('"'), QStringLiteral("\"\"")); break;
    }
    return QLatin1Char('"') + v + QLatin1Char('"');
}

QString ItemNumero(double valor)
{
    // Whole numbers are written without a point; the 1e15 limit keeps the cast well inside qint64.
    if (valor == std::floor(valor) && std::fabs(valor) < 1e15) return QString::number(qint64(valor));
    QString s = QString::number(valor, 'f', 6);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    // The point stops the removal of zeros, so those of the whole part survive: 1e15 goes from
    // "1000000000000000.000000" to "1000000000000000.", and the point goes here.
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    // A tiny negative such as -0.0000001 rounds to "-0.000000", which has been cut to "-0" by now.
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

bool LeeNumeroPunto(const QString& texto, double& valor)
{
    const QString t = texto.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    const double v = t.toDouble(&ok);   // C locale: "." only
    if (!ok || !std::isfinite(v)) return false;
    valor = v;
    return true;
}

// ---- Reader ----

bool LectorSecuencial::Abre(const QString& ruta)
{
    // The old text goes first, and each failure below leaves t_ empty, so a reader that could not
    // open yields no items.
    t_.clear();
    p_ = 0;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("No se puede abrir el fichero ") + ruta;
        return false;
    }
    // Tested before readAll, so that an oversized file is never brought into memory.
    if (f.size() > kTamanoMaximo) {
        error_ = QStringLiteral("El fichero ") + ruta + QStringLiteral(" es demasiado grande (") +
                 QString::number(f.size() / (1024 * 1024)) + QStringLiteral(" MB; el máximo es ") +
                 QString::number(kTamanoMaximo / (1024 * 1024)) + QStringLiteral(" MB)");
        return false;
    }
    QByteArray b = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        error_ = QStringLiteral("Error al leer el fichero ") + ruta;
        return false;
    }
    // Looked for in the raw bytes, before decoding; the line reported is the count of line feeds
    // before the null, plus one.
    const qsizetype nul = b.indexOf('\0');
    if (nul >= 0) {
        error_ = EnLinea(ruta, b.left(nul).count('\n') + 1) +
                 QStringLiteral("contiene caracteres nulos; no es un fichero de texto");
        return false;
    }
    t_ = DecodificaFichero(b);
    // No line of any exchange format comes near this length: such a file is not one.
    qsizetype inicio = 0, linea = 1;
    // Runs one step past the last character so that a final line without a line end is measured
    // too.
    for (qsizetype i = 0; i <= t_.size(); ++i) {
        if (i < t_.size() && t_.at(i) != QLatin1Char('\n') && t_.at(i) != QLatin1Char('\r')) continue;
        if (i - inicio > formato_.maxLinea) {
            error_ = EnLinea(ruta, linea) + QStringLiteral("la línea tiene ") + QString::number(i - inicio) +
                     QStringLiteral(" caracteres y el formato admite como mucho ") + QString::number(formato_.maxLinea);
            t_.clear();
            return false;
        }
        // CR LF is one line end; without this skip the LF would count as an extra empty line and
        // shift the number reported.
        if (i < t_.size() && t_.at(i) == QLatin1Char('\r') && i + 1 < t_.size() && t_.at(i + 1) == QLatin1Char('\n')) ++i;
        inicio = i + 1;
        ++linea;
    }
    // Nor does any column a format fills take an item of this length.
    if (formato_.maxDato > 0) {
        // A trial run with the same LeeItem that callers use, rewound afterwards. It also catches
        // an unclosed quote that swallows many short lines, which the line check lets through.
        while (!Eof()) {
            const QString item = LeeItem();
            if (item.size() > formato_.maxDato) {
                error_ = EnLinea(ruta, LineaLeida()) + QStringLiteral("un dato tiene ") +
                         QString::number(item.size()) + QStringLiteral(" caracteres y el formato admite como mucho ") +
                         QString::number(formato_.maxDato);
                t_.clear();
                p_ = 0;
                return false;
            }
        }
        p_ = 0;
    }
    error_.clear();
    return true;
}

qsizetype LectorSecuencial::LineaDe(qsizetype posicion) const
{
    const qsizetype fin = std::min(posicion, t_.size());
    qsizetype n = 1;
    for (qsizetype i = 0; i < fin; ++i) {
        const QChar c = t_.at(i);
        if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && (i + 1 >= t_.size() || t_.at(i + 1) != QLatin1Char('\n'))))
            ++n;
    }
    return n;
}

qsizetype LectorSecuencial::LineasRestantes() const
{
    // Counts from the current position, so the rest of a half-read line counts as a line: "a\r\nb"
    // gives 2 at the start and 1 once "a" has been read.
    qsizetype n = 0;
    for (qsizetype i = p_; i < t_.size(); ++i) {
        const QChar c = t_.at(i);
        if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && (i + 1 >= t_.size() || t_.at(i + 1) != QLatin1Char('\n'))))
            ++n;
    }
    // a last line without its line end counts too
    if (p_ < t_.size() && t_.back() != QLatin1Char('\n') && t_.back() != QLatin1Char('\r')) ++n;
    return n;
}

static bool EsBlanco(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
static bool EsFinLinea(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }
static bool EsSeparador(QChar c) { return c == QLatin1Char(',') || EsFinLinea(c); }

bool LectorSecuencial::Eof() const
{
    // Trailing blanks, line ends and 0x1A, the old DOS end-of-file mark, count as nothing left.
    // LeeLinea can therefore still return lines when this is already true.
    for (qsizetype i = p_; i < t_.size(); ++i)
        if (!EsBlanco(t_.at(i)) && !EsFinLinea(t_.at(i)) && t_.at(i) != QChar(0x1A)) return false;
    return true;
}

// Returns the next item and leaves the position just after its separator. Unless lineaSeparaItems
// is set, line ends before an item are skipped like blanks: "a,\r\nb" gives "a" and "b", but "a",
// "" and "b" when it is set. A comma that ends the text adds no empty item, since hay is then
// false.
QString LectorSecuencial::LeeItem(bool* hay, bool* entrecomillado)
{
    if (entrecomillado) *entrecomillado = false;
    while (p_ < t_.size() && (EsBlanco(t_.at(p_)) || (!formato_.lineaSeparaItems && EsFinLinea(t_.at(p_))))) ++p_;
    if (p_ >= t_.size()) {
        if (hay) *hay = false;
        return {};
    }
    if (hay) *hay = true;
    QString item;
    if (t_.at(p_) == QLatin1Char('"')) {
        if (entrecomillado) *entrecomillado = true;
        // Here a doubled quote stands for one quote and a single one closes the item, so """"
        // reads as one quote character. Commas and line ends inside the quotes belong to the item.
        if (formato_.comillas == Comillas::Dobladas) {
            for (++p_; p_ < t_.size(); ++p_) {
                if (t_.at(p_) == QLatin1Char('"')) {
                    if (p_ + 1 < t_.size() && t_.at(p_ + 1) == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        ++p_;
                        continue;
                    }
                    ++p_;
                    break;
                }
                item += t_.at(p_);
            }
        } else {
            // In the other modes the first quote found closes the item; if there is none, the item
            // takes the rest of the text.
            const qsizetype cierre = t_.indexOf(QLatin1Char('"'), p_ + 1);
            const qsizetype fin = cierre < 0 ? t_.size() : cierre;
            item = t_.mid(p_ + 1, fin - p_ - 1);
            p_ = cierre < 0 ? t_.size() : cierre + 1;
        }
        // anything up to the separator is passed over
        while (p_ < t_.size() && !EsSeparador(t_.at(p_))) ++p_;
    } else {
        const qsizetype ini = p_;
        while (p_ < t_.size() && !EsSeparador(t_.at(p_))) ++p_;
        // Blanks around an unquoted item are dropped, whereas a quoted one keeps those inside its
        // quotes.
        item = t_.mid(ini, p_ - ini).trimmed();
    }
    // Exactly one separator is consumed, so that "a,,b" still gives its empty middle item.
    if (p_ < t_.size()) {
        if (t_.at(p_) == QLatin1Char(',')) {
            ++p_;
        } else {   // line end: CR LF, LF or CR
            if (t_.at(p_) == QLatin1Char('\r') && p_ + 1 < t_.size() && t_.at(p_ + 1) == QLatin1Char('\n')) ++p_;
            ++p_;
        }
    }
    return item;
}

bool LectorSecuencial::LeeItem(QString& item, bool* entrecomillado)
{
    bool hay = false;
    item = LeeItem(&hay, entrecomillado);
    return hay;
}

bool LectorSecuencial::LeeLinea(QString& linea)
{
    // False means the end of the text; an empty line returns true with linea empty. After a
    // LeeItem in mid-line, this gives only the remainder of that line.
    if (p_ >= t_.size()) {
        linea.clear();
        return false;
    }
    const qsizetype ini = p_;
    while (p_ < t_.size() && !EsFinLinea(t_.at(p_))) ++p_;
    linea = t_.mid(ini, p_ - ini);
    if (p_ < t_.size()) {
        if (t_.at(p_) == QLatin1Char('\r') && p_ + 1 < t_.size() && t_.at(p_ + 1) == QLatin1Char('\n')) ++p_;
        ++p_;
    }
    return true;
}

// ---- Writer ----

struct EscritorSecuencial::Impl {
    QString ruta;
    int fd = -1;                             // a file written line by line (Reemplaza, Anade)
    std::unique_ptr<ArchivoEntero> entero;   // or one replaced whole at Cierra (ReemplazaAlCerrar)
    QByteArray datos;                        // what goes into it
    ~Impl()
    {
        // Covers a writer destroyed or reopened without Cierra; an error from this close is not
        // reported.
        if (fd >= 0) ::close(fd);
    }
};

EscritorSecuencial::EscritorSecuencial() = default;
EscritorSecuencial::~EscritorSecuencial() = default;   // an unfinished whole-file write is discarded

bool EscritorSecuencial::Abre(const QString& ruta, Apertura modo)
{
    // Replacing the old Impl closes its descriptor and discards lines still waiting for a
    // whole-file write.
    f_ = std::make_unique<Impl>();
    f_->ruta = ruta;
    error_.clear();
    errno_ = 0;
    if (modo == Apertura::ReemplazaAlCerrar) {
        f_->entero = std::make_unique<ArchivoEntero>(ruta);
        ok_ = !f_->entero->Temporal().isEmpty();
        if (!ok_) error_ = f_->entero->Causa();
    } else {
        // Without Anade, O_TRUNC empties an existing file at once, unlike ReemplazaAlCerrar, which
        // hands its content over in Cierra.
        const int banderas = O_WRONLY | O_CREAT | O_CLOEXEC | (modo == Apertura::Anade ? O_APPEND : O_TRUNC);
        f_->fd = ::open(QFile::encodeName(ruta).constData(), banderas, 0666);
        ok_ = f_->fd >= 0;
        if (!ok_) Falla(errno);
    }
    return ok_;
}

void EscritorSecuencial::Falla(int numero)
{
    // Needs f_ to be set, and takes the error number as an argument because later calls may change
    // errno.
    ok_ = false;
    errno_ = numero;
    error_ = CausaSistema::EscrituraFallida(f_->ruta, numero);
}

void EscritorSecuencial::Linea(const QString& linea)
{
    if (!ok_ || !f_) return;
    const QByteArray bytes = CodificaTexto(linea + QStringLiteral("\r\n"));
    if (f_->entero) {
        f_->datos += bytes;
        return;
    }
    // write may take only part of the bytes: if it accepts 60 of 100, the next turn sends the
    // other 40. A call interrupted by a signal is repeated.
    for (qsizetype hecho = 0; hecho < bytes.size();) {
        const ssize_t w = ::write(f_->fd, bytes.constData() + hecho, size_t(bytes.size() - hecho));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            // A result of 0 sets no errno, so it is reported as a full disk.
            Falla(w < 0 ? errno : ENOSPC);
            return;
        }
        hecho += w;
    }
}

void EscritorSecuencial::LineaItems(const QStringList& items)
{
    // Items are joined as they come, so text must already have been through ItemTexto, or a comma
    // inside it would split the item.
    Linea(items.join(QLatin1Char(',')));
}

bool EscritorSecuencial::Cierra()
{
    if (!f_) return false;
    if (f_->entero) {
        // After a failure the collected data is discarded instead of saved.
        if (!ok_) f_->entero->Descarta();
        else if (!f_->entero->Guarda(f_->datos)) {
            ok_ = false;
            error_ = f_->entero->Causa();
        }
        f_->entero.reset();
        f_->datos.clear();
    } else if (f_->fd >= 0) {
        const int fd = f_->fd;
        // Cleared before closing so that neither the destructor nor a second Cierra closes a
        // descriptor number that may already belong to another file.
        f_->fd = -1;
        // close can report a write error that was delayed until now; an earlier failure keeps its
        // own message.
        if (::close(fd) != 0 && ok_) Falla(errno);
    }
    if (!ok_ && error_.isEmpty()) error_ = CausaSistema::EscrituraFallida(f_->ruta, errno_);
    return ok_;
}
}
