#include "mdlStdModuloImpresion.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>
#include <numeric>
#include <xlsxwriter.h>

#include "../ArchivoEntero.h"
#include "../mdlValores.h"
#include "../mdlVariables.h"
#include "../ui/Carpetas.h"
#include "../ui/Prompts.h"
#include "Impresoras.h"
#include "Superficie.h"

namespace {

// Surface units per millimetre across; a factor never set counts as 1.
double FactorX() { return mdlVariables::gFactorX != 0.0f ? mdlVariables::gFactorX : 1.0; }

// Width of a text in millimetres: the surface measures in its own units, which the
// factors turn into millimetres (on a millimetre surface with factors 1 they agree).
double AnchoMM(Superficie& s, const QString& texto) { return s.TextWidth(texto) / FactorX(); }

// Column widths of a list view in twips (15 twips per pixel); hidden columns are 0 wide.
int AnchoColumna(QTreeWidget* lista, int c)
{
    if (lista->isColumnHidden(c)) return 0;
    return lista->columnWidth(c) * 15;
}

// The columns a list's printout shows: those wider than 90 twips (a narrower one is kept out of
// sight on purpose, as a datum the list has no value for).
QList<int> ColumnasImpresas(QTreeWidget* lista)
{
    QList<int> r;
    for (int c = 0; c < lista->columnCount(); ++c)
        if (AnchoColumna(lista, c) > 90) r << c;
    return r;
}

std::function<bool(const QUrl&)> gAbridor;

// A printed value that is a number: digits with their separators, a sign, a percent sign.
bool EsNumeroImpreso(const QString& texto)
{
    static const QRegularExpression numero(QStringLiteral("^\\s*[-+]?\\d[\\d.,]*\\s*%?\\s*$"));
    return numero.match(texto).hasMatch();
}

// Which characters of a text belong to a number of it ("10", "2,5", "1.250").
QList<bool> CaracteresDeNumero(const QString& texto)
{
    QList<bool> enNumero(texto.size(), false);
    static const QRegularExpression numero(QStringLiteral("\\d+(?:[.,]\\d+)*"));
    for (auto it = numero.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        for (qsizetype i = m.capturedStart(); i < m.capturedEnd(); ++i) enNumero[i] = true;
    }
    return enNumero;
}

// The longest beginning of a text that fits the width with "…" after it. It never ends inside
// a number of the text, whose digits left would read as another number ("…, 1" for "…, 116").
// Empty when not even the dots fit.
QString CortaConPuntos(Superficie& s, const QString& texto, double disponible)
{
    const QString puntos = QStringLiteral("…");
    const QList<bool> enNumero = CaracteresDeNumero(texto);
    for (qsizetype n = texto.size() - 1; n >= 1; --n) {
        if (enNumero[n - 1] && enNumero[n]) continue;
        const QString parte = texto.left(n).trimmed() + puntos;
        if (AnchoMM(s, parte) <= disponible) return parte;
    }
    return AnchoMM(s, puntos) <= disponible ? puntos : QString();
}

// A text's width in whatever units the caller measures in.
using MideTexto = std::function<double(const QString&)>;

// Where the first line of a text too wide for the width ends: after the last blank that keeps
// the line within the width; without one, after the longest beginning that fits and does not end
// inside a number (at least one character, so that the text always moves on).
qsizetype FinDeLinea(const MideTexto& ancho, const QString& texto, double disponible)
{
    qsizetype cabe = 0;
    while (cabe < texto.size() && ancho(texto.left(cabe + 1)) <= disponible) ++cabe;
    for (qsizetype i = cabe; i > 0; --i)
        if (texto[i] == QLatin1Char(' ')) return i;
    const QList<bool> enNumero = CaracteresDeNumero(texto);
    for (qsizetype n = cabe; n >= 1; --n)
        if (!(enNumero[n - 1] && enNumero[n])) return n;
    return std::max<qsizetype>(cabe, 1);
}
qsizetype FinDeLinea(Superficie& s, const QString& texto, double disponible)
{
    return FinDeLinea([&s](const QString& t) { return AnchoMM(s, t); }, texto, disponible);
}

// The lines of a text in a width, broken as FinDeLinea says; a number is never broken.
QStringList PartesEnAncho(const MideTexto& ancho, const QString& texto, double disponible)
{
    if (ancho(texto) <= disponible || EsNumeroImpreso(texto)) return {texto};
    QStringList lineas;
    QString resto = texto.trimmed();
    while (!resto.isEmpty()) {
        if (ancho(resto) <= disponible) {
            lineas << resto;
            break;
        }
        const qsizetype fin = FinDeLinea(ancho, resto, disponible);
        lineas << resto.left(fin).trimmed();
        resto = resto.mid(fin).trimmed();
    }
    return lineas;
}

// The lines a cell's text holds of itself (a text brought in with line breaks).
QStringList LineasPropias(const QString& texto)
{
    QStringList lineas = texto.split(QLatin1Char('\n'));
    for (QString& l : lineas)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    return lineas;
}

// Width of the widest line of a text of several lines.
double AnchoMayorLinea(const MideTexto& ancho, const QString& texto)
{
    double mayor = 0;
    for (const QString& l : LineasPropias(texto)) mayor = std::max(mayor, ancho(l));
    return mayor;
}

// Width of the widest piece a text cannot be broken into: a word, or a whole line when it is a
// number.
double AnchoPiezaMayor(const MideTexto& ancho, const QString& texto)
{
    double mayor = 0;
    for (const QString& linea : LineasPropias(texto)) {
        if (EsNumeroImpreso(linea)) {
            mayor = std::max(mayor, ancho(linea.trimmed()));
            continue;
        }
        for (const QString& palabra : linea.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            mayor = std::max(mayor, ancho(palabra));
    }
    return mayor;
}

// A text that reads as a number goes to the sheet as one; codes with leading zeros
// ("0001", "-007") stay texts, as do dates and anything else.
bool EsNumeroDeHoja(const QString& texto, double& valor)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || !mdlValores::IsNumeric(t)) return false;
    int i = (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) ? 1 : 0;
    if (t.size() > i + 1 && t[i] == QLatin1Char('0') && t[i + 1].isDigit()) return false;
    for (const QChar c : t)
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('-')
              || c == QLatin1Char('+')))
            return false;
    // Single precision, written with its own 7 significant digits (12,3 -> 12.3, not 12.30000019).
    const float f = static_cast<float>(mdlValores::ANumero(t));
    valor = QString::number(f, 'g', 7).toDouble();
    return true;
}

// An order number ("01", "   7"): a whole number, whatever zeros or blanks align it.
bool EsNumeroDeOrden(const QString& texto, double& valor)
{
    static const QRegularExpression entero(QStringLiteral("^\\d{1,9}$"));
    const QString t = texto.trimmed();
    if (!entero.match(t).hasMatch()) return false;
    valor = t.toDouble();
    return true;
}

// The name proposed for a new spreadsheet of a list: its title, else its window's; the save
// dialog proposes it in the folder the user saved in last, else the documents folder.
QString NombreHojaNueva(const QTreeWidget* lista, const QString& titulo)
{
    QString nombre = ui::NombreDeArchivo(titulo);
    if (nombre.isEmpty() && lista) nombre = ui::NombreDeArchivo(lista->window()->windowTitle());
    return (nombre.isEmpty() ? QStringLiteral("Lista") : nombre) + QStringLiteral(".xlsx");
}

// Paper size code of an A4 sheet in a spreadsheet's page setup.
constexpr uint8_t kPapelA4 = 9;

}  // namespace

namespace mdlStdModulo {

void EscalaImpresion(Superficie& superficie)
{
    superficie.setScaleMode(Superficie::vbMillimeters);
    const double w1 = superficie.ScaleWidth(), h1 = superficie.ScaleHeight();
    superficie.setScaleMode(Superficie::vbPixels);
    const double w2 = superficie.ScaleWidth(), h2 = superficie.ScaleHeight();
    if (w1 <= 0 || h1 <= 0) return;
    mdlVariables::gFactorX = static_cast<float>(w2 / w1);
    mdlVariables::gFactorY = static_cast<float>(h2 / h1);
}

void PosicionaMM(Superficie& superficie, float x, float y)
{
    superficie.setCurrentX(x * mdlVariables::gFactorX);
    superficie.setCurrentY(y * mdlVariables::gFactorY);
}

void LineaMM(Superficie& superficie, float x1, float y1, float x2, float y2)
{
    const float fx = mdlVariables::gFactorX, fy = mdlVariables::gFactorY;
    superficie.Line(x1 * fx, y1 * fy, x2 * fx, y2 * fy);
}

void ImprimeMM(Superficie& superficie, float x, float y, const QString& texto)
{
    PosicionaMM(superficie, x, y);
    superficie.Print(texto);
}

void ImprimeCentradoMM(Superficie& superficie, const QString& texto, float x, float ancho, float y)
{
    const double inicio = x + (ancho - AnchoMM(superficie, texto)) / 2.0;
    ImprimeMM(superficie, static_cast<float>(inicio), y, texto);
}

void ImprimeAlineadoMM(Superficie& superficie, bool cortar, const QString& alineacion, const QString& texto,
                       float x, float margenIzq, float margenDcho, float ancho, float y)
{
    const double disponible = ancho - margenIzq;
    QString t = texto;
    const double puntos = superficie.FontSize();
    bool reducida = false;
    if (cortar && AnchoMM(superficie, t) > disponible) {
        if (EsNumeroImpreso(t)) {
            // a number is never cut (its first digits would read as another number): it is
            // printed in smaller type, down to half the size, and whole even if still too wide
            for (double p = puntos - 0.5; p >= puntos / 2 && AnchoMM(superficie, t) > disponible; p -= 0.5) {
                superficie.setFontSize(p);
                reducida = true;
            }
        } else {
            t = CortaConPuntos(superficie, t, disponible);
            if (t.isEmpty()) return;
        }
    }
    double desplazamiento = 0;
    if (alineacion == QLatin1String("JIzda"))
        desplazamiento = margenIzq;
    else if (alineacion == QLatin1String("Centro"))
        desplazamiento = (ancho - AnchoMM(superficie, t)) / 2.0;
    else if (alineacion == QLatin1String("JDcha"))
        desplazamiento = ancho - AnchoMM(superficie, t) - margenDcho;
    ImprimeMM(superficie, static_cast<float>(x + desplazamiento), y, t);
    if (reducida) superficie.setFontSize(puntos);
}

QStringList LineasTexto(Superficie& superficie, const QString& texto, float margenIzq, float ancho, int maxLineas)
{
    const double disponible = ancho - margenIzq;
    if (maxLineas <= 1 || AnchoMM(superficie, texto) <= disponible || EsNumeroImpreso(texto)) return {texto};
    QStringList lineas;
    QString resto = texto.trimmed();
    while (!resto.isEmpty()) {
        if (AnchoMM(superficie, resto) <= disponible) {
            lineas << resto;
            break;
        }
        if (lineas.size() == maxLineas - 1) {
            lineas << CortaConPuntos(superficie, resto, disponible);
            break;
        }
        const qsizetype fin = FinDeLinea(superficie, resto, disponible);
        lineas << resto.left(fin).trimmed();
        resto = resto.mid(fin).trimmed();
    }
    return lineas;
}

QStringList LineasEnAlto(Superficie& superficie, const QString& texto, float ancho, double alto, double puntosMinimos,
                         double& paso)
{
    const double fy = mdlVariables::gFactorY != 0.0f ? mdlVariables::gFactorY : 1.0;
    QStringList lineas;
    for (double puntos = superficie.FontSize();; puntos -= 0.5) {
        superficie.setFontSize(puntos);
        lineas = LineasTexto(superficie, texto, 0, ancho, 1000);
        paso = superficie.TextHeight() / fy;
        if (double(lineas.size()) * paso <= alto || puntos - 0.5 < puntosMinimos) break;
    }
    return lineas;
}

void MedidasImpresora(float& anchoPapel, float& altoPapel, float& anchoImprimible, float& altoImprimible)
{
    Superficie& p = Impresoras::Printer();
    p.setScaleMode(Superficie::vbMillimeters);
    anchoImprimible = static_cast<float>(p.ScaleWidth());
    altoImprimible = static_cast<float>(p.ScaleHeight());
    p.setScaleMode(Superficie::vbTwips);
    const double twipsPorMMX = p.ScaleWidth() / anchoImprimible;
    const double twipsPorMMY = p.ScaleHeight() / altoImprimible;
    anchoPapel = static_cast<float>(p.Width() / twipsPorMMX);
    altoPapel = static_cast<float>(p.Height() / twipsPorMMY);
}

QString CortaAncho(const QString& texto, int ancho)
{
    Superficie& p = Impresoras::Printer();
    for (int n = texto.size(); n >= 1; --n) {
        const QString parte = texto.left(n);
        if (p.TextWidth(parte) <= ancho) return parte;
    }
    return {};
}

double EmpiezaListaImpresa(Superficie& p)
{
    p.setScaleMode(Superficie::vbTwips);
    p.EstiloInicial();
    return 300;
}

void ImprimeLista(QTreeWidget* lista, const QString& titulo1, const QString& titulo2, const QString& pie)
{
    if (!lista) return;
    Superficie& p = Impresoras::Printer();
    // Column widths are twips: the printer works in them whatever an earlier job left set, and
    // in the list's own type and thin black lines. The table keeps the margin on both sides of
    // the sheet, whatever its type's scale.
    const double izquierda = EmpiezaListaImpresa(p);
    p.setTitulo(titulo1.isEmpty() ? titulo2 : titulo1);
    const double puntos = p.FontSize();
    const double derecha = p.ScaleWidth() - izquierda;
    QTreeWidgetItem* cabecera = lista->headerItem();
    const MideTexto mide = [&p](const QString& t) { return p.TextWidth(t); };

    // Header and rows place the same columns: those wider than 90 twips, from 300 on. Each takes
    // its width in the list, widened to hold its header and its widest value whole with a small
    // gap after them. When they are together wider than the sheet, the table is printed in
    // somewhat smaller type; when that is not enough, the columns give up what their texts do not
    // use, then the widest ones give up room down to their longest word or number, their texts
    // going on in further lines of the row. When not even that fits, the columns are printed in
    // parts, one after another, each with the first column again so that its rows are known; the
    // type is made smaller still only for a column that is wider than a sheet on its own. No
    // column is left out and no text cut.
    const QList<int> columnas = ColumnasImpresas(lista);
    auto celda = [](QTreeWidgetItem* item, int c) { return c == 0 ? item->text(0) : mdlValores::Trim(item->text(c)); };
    auto textoCabecera = [&](int c) { return cabecera ? cabecera->text(c) : QString(); };
    // Of some columns in the type at 'escala': widths as in the list, widths of the texts on one
    // line, least widths.
    struct Medidas {
        QList<double> enteras, enLinea, minimas;
    };
    auto medidasA = [&](const QList<int>& cols, double escala) {
        p.setFontSize(puntos * escala);
        const double hueco = 90 * escala;
        Medidas m;
        for (int c : cols) {
            double texto = AnchoMayorLinea(mide, textoCabecera(c));
            double pieza = AnchoPiezaMayor(mide, textoCabecera(c));
            for (int i = 0; i < lista->topLevelItemCount(); ++i) {
                const QString t = celda(lista->topLevelItem(i), c);
                texto = std::max(texto, AnchoMayorLinea(mide, t));
                pieza = std::max(pieza, AnchoPiezaMayor(mide, t));
            }
            m.enLinea << texto + hueco;
            m.enteras << std::max(AnchoColumna(lista, c) * escala, m.enLinea.last());
            m.minimas << pieza + hueco;
        }
        return m;
    };
    auto suma = [](const QList<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); };
    const double disponible = derecha - izquierda;
    // The type gets smaller, down to three quarters of its size, while that keeps every text on
    // one line; below that only as far as the longest words need.
    const double menorSinPartir = 0.75;

    // The parts of the columns: all in one, or as many as the sheet takes at the smaller type.
    QList<QList<int>> partes;
    {
        const Medidas m = medidasA(columnas, menorSinPartir);
        if (columnas.size() <= 2 || suma(m.minimas) <= disponible) {
            partes << columnas;
        } else {
            QList<int> parte{columnas[0]};
            double ancho = m.minimas[0];
            for (qsizetype k = 1; k < columnas.size(); ++k) {
                if (parte.size() > 1 && ancho + m.minimas[k] > disponible) {
                    partes << parte;
                    parte = {columnas[0]};
                    ancho = m.minimas[0];
                }
                parte << columnas[k];
                ancho += m.minimas[k];
            }
            partes << parte;
        }
    }

    auto regla = [&] { p.Line(izquierda, p.CurrentY(), derecha, p.CurrentY()); };
    // The table of some columns: titles, header, rows and foot.
    auto tabla = [&](const QList<int>& cols) {
        double escala = 1;
        Medidas m = medidasA(cols, escala);
        for (int vuelta = 0; vuelta < 20 && suma(m.enteras) > disponible && disponible > 0 && escala > menorSinPartir;
             ++vuelta) {
            escala = std::max(menorSinPartir, escala * std::min(0.98, disponible / suma(m.enteras)));
            m = medidasA(cols, escala);
        }
        for (int vuelta = 0; vuelta < 20 && suma(m.minimas) > disponible && disponible > 0; ++vuelta) {
            escala *= std::min(0.98, disponible / suma(m.minimas));
            m = medidasA(cols, escala);
        }
        // Every column between its floor and its ceiling, none above a limit found so that the
        // table fits the sheet.
        auto reparte = [&](const QList<double>& suelo, const QList<double>& techo) {
            auto anchosHasta = [&](double limite) {
                QList<double> r;
                for (qsizetype k = 0; k < cols.size(); ++k) r << std::max(suelo[k], std::min(techo[k], limite));
                return r;
            };
            double bajo = 0, alto = *std::max_element(techo.begin(), techo.end());
            for (int paso = 0; paso < 60; ++paso) {
                const double medio = (bajo + alto) / 2;
                (suma(anchosHasta(medio)) <= disponible ? bajo : alto) = medio;
            }
            return anchosHasta(bajo);
        };
        QList<double> anchos = m.enteras;
        if (!cols.isEmpty() && suma(m.enteras) > disponible)
            anchos = suma(m.enLinea) <= disponible ? reparte(m.enLinea, m.enteras) : reparte(m.minimas, m.enLinea);
        const double puntosTabla = p.FontSize();
        const double hueco = 90 * escala;

        // A free text of the caller after ten blanks, in the list's type or somewhat smaller when
        // it is wider than the sheet; what still does not fit goes on in further lines.
        auto lineaEntera = [&](const QString& texto) {
            const QString sangria = mdlValores::Space(10);
            p.setFontSize(puntos);
            const double ancho = p.TextWidth(sangria + texto);
            if (ancho > derecha && ancho > 0)
                p.setFontSize(puntos * std::max(menorSinPartir, derecha / ancho * 0.98));
            for (const QString& linea : PartesEnAncho(mide, texto, derecha - p.TextWidth(sangria)))
                p.Print(sangria + linea);
            p.setFontSize(puntosTabla);
        };
        // One row of the table (the header or an item): each text in its column, its own lines
        // and each in as many lines as it needs; a row starts a new page when its lines would
        // pass the bottom of this one.
        auto fila = [&](const QStringList& textos) {
            QList<QStringList> trozos;
            qsizetype lineas = 1;
            for (qsizetype k = 0; k < cols.size(); ++k) {
                QStringList enColumna;
                // (a hundredth of a twip: a column at its least width holds its longest word)
                for (const QString& propia : LineasPropias(textos[k]))
                    enColumna << PartesEnAncho(mide, propia, anchos[k] - hueco + 0.01);
                trozos << enColumna;
                lineas = std::max(lineas, enColumna.size());
            }
            if (lineas > 1 && p.CurrentY() > 0 && p.CurrentY() + lineas * p.TextHeight() > p.ScaleHeight())
                p.NewPage();
            for (qsizetype n = 0; n < lineas; ++n) {
                double pos = izquierda;
                for (qsizetype k = 0; k < cols.size(); ++k) {
                    p.setCurrentX(pos);
                    p.Print(trozos[k].value(n), true);
                    pos += anchos[k];
                }
                p.Print();
            }
        };

        p.setFontSize(puntos);
        for (int i = 0; i < 3; ++i) p.Print();
        for (const QString& titulo : {titulo1, titulo2}) {
            if (titulo.isEmpty()) continue;
            lineaEntera(titulo);
            p.Print();
        }
        regla();

        p.setFontSize(puntosTabla);
        p.setCurrentX(0);
        QStringList textos;
        for (int c : cols) textos << textoCabecera(c);
        fila(textos);
        regla();
        p.Print();

        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = lista->topLevelItem(i);
            textos.clear();
            for (int c : cols) textos << celda(item, c);
            fila(textos);
        }

        p.Print();
        regla();
        p.Print();
        lineaEntera(pie);
    };

    for (qsizetype t = 0; t < partes.size(); ++t) {
        if (t > 0) p.NewPage();
        tabla(partes[t]);
    }
    p.setFontSize(puntos);
    p.EndDoc();
}

namespace {

// The spreadsheet of a list: 'titulos' (the empty ones left out) one a row, a blank row after
// them, then the header and one row per item of the list's columns 'columnas', each in the next
// column of the sheet.
QString HojaDeLista(QTreeWidget* lista, const QString& rutaPedida, const QList<int>& columnasDeOrden,
                    const QString& titulo, const QStringList& titulos, const QList<int>& columnas)
{
    QString ruta = rutaPedida;
    if (ruta.isEmpty()) {
        ruta = ui::DialogoGuardar(QStringLiteral("Exportar a hoja de cálculo"), NombreHojaNueva(lista, titulo),
                                  QStringLiteral("Hojas de cálculo (*.xlsx)"));
        if (ruta.isEmpty()) return {};
    }
    // Written beside the chosen name; an earlier file stays until the new one is whole.
    ArchivoEntero archivo(ruta);
    if (archivo.Temporal().isEmpty()) {
        ui::MsgBox(QStringLiteral("No se ha podido crear la hoja de cálculo.\n") + archivo.Causa(), ui::vbCritical);
        return {};
    }
    const QByteArray rutaLocal = QFile::encodeName(archivo.Temporal());
    lxw_workbook* libro = workbook_new(rutaLocal.constData());
    if (!libro) {
        ui::MsgBox(QStringLiteral("No se ha podido crear la hoja de cálculo.\n") + archivo.CausaDeErrno(errno),
                   ui::vbCritical);
        return {};
    }
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
    lxw_format* negrita = workbook_add_format(libro);
    format_set_bold(negrita);

    // the titles over the table, each in one cell that the text overflows
    lxw_row_t primera = 0;
    for (const QString& t : titulos) {
        if (t.isEmpty()) continue;
        worksheet_write_string(hoja, primera++, 0, t.toUtf8().constData(), negrita);
    }
    if (primera > 0) ++primera;

    QTreeWidgetItem* cabecera = lista->headerItem();
    // Each column as wide as its header (in bold) or its longest value, in characters, within
    // limits; printed, the sheet takes the page's width.
    QList<double> caracteres(columnas.size(), 0.0);
    auto anota = [&](qsizetype k, const QString& texto, double peso) {
        for (const QString& linea : LineasPropias(texto))
            caracteres[k] = std::max(caracteres[k], linea.trimmed().size() * peso);
    };
    for (qsizetype k = 0; k < columnas.size(); ++k) {
        const QString titulo = cabecera ? cabecera->text(columnas[k]) : QString();
        anota(k, titulo, 1.15);
        const QByteArray t = titulo.toUtf8();
        if (!t.isEmpty()) worksheet_write_string(hoja, primera, static_cast<lxw_col_t>(k), t.constData(), negrita);
    }
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lista->topLevelItem(i);
        const auto fila = static_cast<lxw_row_t>(primera + i + 1);
        for (qsizetype k = 0; k < columnas.size(); ++k) {
            const int c = columnas[k];
            const auto col = static_cast<lxw_col_t>(k);
            const QString texto = item->text(c);
            double valor = 0;
            if (columnasDeOrden.contains(c) && EsNumeroDeOrden(texto, valor)) {
                worksheet_write_number(hoja, fila, col, valor, nullptr);
                anota(k, QString::number(valor), 1);
            } else if (c > 0 && EsNumeroDeHoja(texto, valor)) {
                worksheet_write_number(hoja, fila, col, valor, nullptr);
                anota(k, texto, 1);
            } else if (!texto.isEmpty()) {
                // an order number that is not one keeps its text, without the blanks that align it
                const QByteArray t = (columnasDeOrden.contains(c) ? texto.trimmed() : texto).toUtf8();
                worksheet_write_string(hoja, fila, col, t.constData(), nullptr);
                anota(k, texto, 1);
            }
        }
    }
    for (qsizetype k = 0; k < columnas.size(); ++k)
        worksheet_set_column(hoja, static_cast<lxw_col_t>(k), static_cast<lxw_col_t>(k),
                             std::clamp(std::ceil(caracteres[k]) + 2, 6.0, 80.0), nullptr);
    worksheet_fit_to_pages(hoja, 1, 0);
    worksheet_set_paper(hoja, kPapelA4);   // the program prints on A4, as every other output
    errno = 0;
    const lxw_error error = workbook_close(libro);
    const int numero = errno;
    if (error != LXW_NO_ERROR || !archivo.Confirma()) {
        if (error != LXW_NO_ERROR) archivo.Descarta(archivo.CausaDeErrno(numero));
        ui::MsgBox(QStringLiteral("No se ha podido crear la hoja de cálculo.\n") + archivo.Causa(), ui::vbCritical);
        return {};
    }
    QString causa;
    if (!AbreEnEscritorio(ruta, causa))
        ui::MsgBox(QStringLiteral("No se ha podido abrir la hoja de cálculo: ") + causa
                       + QStringLiteral("\nLa lista se ha guardado en el archivo:\n") + ruta,
                   ui::vbExclamation);
    return ruta;
}

}  // namespace

QString ListaAExcel(QTreeWidget* lista, const QString& ruta, const QList<int>& columnasDeOrden, const QString& titulo)
{
    if (!lista) return {};
    QList<int> todas;
    for (int c = 0; c < lista->columnCount(); ++c) todas << c;
    return HojaDeLista(lista, ruta, columnasDeOrden, titulo, {}, todas);
}

QString InformeAExcel(QTreeWidget* lista, const QString& titulo1, const QString& titulo2, const QString& ruta)
{
    if (!lista) return {};
    return HojaDeLista(lista, ruta, {}, titulo1, {titulo1, titulo2}, ColumnasImpresas(lista));
}

void FijaAbridorDocumentos(std::function<bool(const QUrl&)> abridor) { gAbridor = std::move(abridor); }

bool AbreEnEscritorio(const QString& ruta, QString& causa)
{
    return AbreUrlEnEscritorio(QUrl::fromLocalFile(QFileInfo(ruta).absoluteFilePath()), causa);
}

bool AbreUrlEnEscritorio(const QUrl& url, QString& causa)
{
    causa.clear();
    if (gAbridor) {
        if (gAbridor(url)) return true;
        causa = QStringLiteral("no hay ningún programa para este tipo de archivo.");
        return false;
    }
    const QString lanzador = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (lanzador.isEmpty()) {
        if (QDesktopServices::openUrl(url)) return true;
        causa = QStringLiteral("no hay ningún programa para este tipo de archivo.");
        return false;
    }
    // The desktop's opener usually hands the file over and ends at once, telling by its exit
    // code whether any program took it; when it stays (it runs the program itself) the file
    // is open, and the process is left to end on its own.
    auto* proceso = new QProcess;
    QObject::connect(proceso, &QProcess::finished, proceso, &QObject::deleteLater);
    // a file as its path; an address with a place on its page as a whole
    proceso->start(lanzador, {url.isLocalFile() && !url.hasFragment() ? url.toLocalFile() : url.toString()});
    if (!proceso->waitForStarted(5000)) {
        delete proceso;
        causa = QStringLiteral("no se puede ejecutar ") + lanzador + QStringLiteral(".");
        return false;
    }
    if (!proceso->waitForFinished(10000)) return true;
    const int codigo = proceso->exitStatus() == QProcess::NormalExit ? proceso->exitCode() : -1;
    if (codigo == 0) return true;
    switch (codigo) {
    case 2: causa = QStringLiteral("el archivo no existe."); break;
    case 3: causa = QStringLiteral("no hay ningún programa para este tipo de archivo."); break;
    default: causa = QStringLiteral("el programa que debía abrirlo ha fallado."); break;
    }
    // the opener's own last line says which program it tried
    const QStringList lineas =
        QString::fromLocal8Bit(proceso->readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!lineas.isEmpty()) causa += QStringLiteral(" (") + lineas.last().trimmed() + QStringLiteral(")");
    return false;
}

}  // namespace mdlStdModulo
