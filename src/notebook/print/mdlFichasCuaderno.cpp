// Layouts of the printed notebook sheets and the blank sheet drawing.
#include "notebook/print/mdlFichasCuaderno.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/Superficie.h"
#include "core/print/mdlGrafic.h"
#include "core/print/mdlStdModuloImpresion.h"
#include "core/ui/Prompts.h"

using namespace mdlVariables;

namespace mdlCuaderno {

namespace {

// Draws the printed sheets of the notebook on a Superficie, from layouts held in database tables:
// frame, title, header band, rules and fixed texts, plus the pages that carry plan pictures.
// DibujaFicha builds one blank sheet and returns its rows per page; ImprimePlanos reuses it for
// the frame around each picture. The x positions of the vertical lines live in the shared
// gPosLineasV, which DibujaLineasV or LeePosLineasV must fill before ValorPosicion resolves an "L"
// code, so vertical lines come before horizontal lines and texts. The database functions catch
// ErrorBD themselves and report failure through their return value.
const QString kErrorAux = QStringLiteral("Error al leer BDatos auxiliar");

// The database holding a sheet's columns, rules and texts.
BDatos& BDLayout(int comun) { return comun == 1 ? gBDComun() : gBDAux(); }

// A number written with "." whatever the locale, read up to the first character that
// cannot continue it; empty is 0.
float NumeroPunto(const QString& texto)
{
    const QString t = texto.trimmed();
    int i = 0;
    QString n;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) n += t[i++];
    bool punto = false;
    for (; i < t.size(); ++i) {
        if (t[i].isDigit()) n += t[i];
        else if (t[i] == '.' && !punto) { punto = true; n += '.'; }
        else break;
    }
    // A lone sign or text without digits fails the conversion and gives 0. "12.5.3" stops at its
    // second point and gives 12.5.
    bool ok = false;
    const double v = n.toDouble(&ok);
    return ok ? static_cast<float>(v) : 0.0f;
}

// Null raises error 94 instead of passing as 0, so a layout with a missing measure ends in the
// caller's catch and is not drawn with a wrong size.
float LeeSingle(Recordset& rs, const char* campo)
{
    const QVariant v = rs[QString::fromLatin1(campo)].Value();
    if (v.isNull()) throw ErrorBD(94, QStringLiteral("Uso no válido de Null"));
    return static_cast<float>(mdlValores::CSng(v));
}

// An empty text is accepted and only Null is refused; columns that may be Null are read with Nz
// instead.
QString LeeTexto(Recordset& rs, const char* campo)
{
    const QVariant v = rs[QString::fromLatin1(campo)].Value();
    if (v.isNull()) throw ErrorBD(94, QStringLiteral("Uso no válido de Null"));
    return mdlValores::CStr(v);
}

// Texts over the printer's page stay transparent: the surface draws them without a
// background anyway; pending window events still run once, as a long print expects.
void TextoTransparente(const QString& destino)
{
    if (destino == QLatin1String("Imp")) QCoreApplication::processEvents();
}

// Index 0 is January, so month m is read at m - 1.
const char* const kMeses[12] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};

// The surface's current fill style and colour apply to the box, so the caller sets them first.
void Caja(Superficie& s, float x1, float y1, float x2, float y2)
{
    s.Line(x1, y1, x2, y2, Qt::black, Superficie::Caja);
}
void Linea(Superficie& s, float x1, float y1, float x2, float y2) { s.Line(x1, y1, x2, y2, Qt::black); }

}   // namespace

// Leaves two zeros, the size a layout without lines would have (n + 2 with n = 0). L0 and L1 then
// resolve to 0, and L2 raises error 9.
void ReiniciaPosLineasV() { gPosLineasV.assign(2, 0.0f); }

// Counts the rows below the header: altF 180, altCab 30 and altFila 10 give 15. A row height of
// zero or less returns 0 before the division.
int FilasPorPagina(float altF, float altCab, float altFila)
{
    if (altFila <= 0) return 0;
    return mdlValores::CInt(static_cast<double>(static_cast<float>((altF - altCab) / altFila)));
}

// Returns 1 with p filled, or 0 after a message. The fields are written one by one, so after a 0
// some of them may already belong to the new sheet and p must not be used.
int LeeParamFicha(const QString& codigo, ParamFicha& p)
{
    try {
        Recordset rs = gBDAux().AbreStatic(QStringLiteral("SELECT * FROM B_FICHAS_CE ") + QStringLiteral("WHERE CODIGO = ") +
                                           mdlSQL::Texto(codigo) + QStringLiteral(" "));
        if (rs.Eof()) {
            ui::MsgBox(kErrorAux, ui::vbExclamation);
            return 0;
        }
        // If the code is repeated in the table, the last row is the one read.
        rs.MoveLast();
        p.tipo = LeeTexto(rs, "TIPO");
        p.codLineas = LeeTexto(rs, "CODLINEAS");
        p.dateRel = rs["DATEREL"].toBool();
        p.titulo = LeeTexto(rs, "TITULO");
        p.tabla = LeeTexto(rs, "TABLA");
        p.campoAux = LeeTexto(rs, "CAMPOAUX");
        p.campoAux2 = LeeTexto(rs, "CAMPOAUX2");
        p.campoAux3 = LeeTexto(rs, "CAMPOAUX3");
        // Cleared first so that a reused p does not keep the column of the sheet read before. The
        // inner try stops a failure here from ending the whole read.
        p.campoAux4.clear();
        try {
            p.campoAux4 = mdlValores::Nz(rs["CAMPOAUX4"].Value());
        } catch (const ErrorBD&) {
            // an older table without the column: no fourth auxiliary column
        }
        p.mrgX = LeeSingle(rs, "MRGX");
        p.mrgY = LeeSingle(rs, "MRGY");
        p.lngF = LeeSingle(rs, "LNGF");
        p.altF = LeeSingle(rs, "ALTF");
        p.altCab = LeeSingle(rs, "ALTCAB");
        p.altFila = LeeSingle(rs, "ALTFILA");
        const QVariant comun = rs["COMUN"].Value();
        // Null is refused because this value chooses the database in BDLayout: 1 is the common
        // one, any other number the auxiliary one.
        if (comun.isNull()) throw ErrorBD(94, QStringLiteral("Uso no válido de Null"));
        p.comun = mdlValores::CInt(comun);
        return 1;
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
        return 0;
    }
}

// Turns a position code of the layout tables into a distance from the sheet's margin: "C" plus a
// digit is that many thirds of the header height, "T" the full height, "L" plus a number the x of
// that vertical line, and anything else a plain number. With altCab 18, C1 is 6, C2 is 12 and C3
// is 18.
float ValorPosicion(const QString& codigo, float altCab, float altF)
{
    const QString t = codigo.trimmed();
    // Just the last character counts, so the number of thirds is a single digit. A bare "C" falls
    // through to the plain number and gives 0.
    if (t.startsWith('C', Qt::CaseInsensitive) && t.size() >= 2)
        return static_cast<float>(NumeroPunto(t.right(1)) * altCab / 3.0f);
    if (t.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0) return altF;
    if (t.startsWith('L', Qt::CaseInsensitive)) {
        // The index follows NORDEN in CE_LINV. With five lines numbered 1 to 5, L6 is the right
        // edge of the sheet and L7 raises error 9, which the drawing functions catch.
        const int k = mdlValores::CInt(static_cast<double>(NumeroPunto(t.mid(1))));
        if (k < 0 || k >= static_cast<int>(gPosLineasV.size()))
            throw ErrorBD(9, QStringLiteral("El subíndice está fuera del intervalo"));
        return gPosLineasV[static_cast<size_t>(k)];
    }
    return NumeroPunto(t);
}

// Returns the rows per page, or 0 for a plan page or an error. The helpers called at the end show
// their own messages and their results are not used here, so the row count is returned even when
// one of them fails.
int DibujaFicha(const QString& destino, Superficie& s, const QString& codigo, const QString& codLineas,
                const QString& codCuaderno, const QString& titulo, float mrgX, float mrgY, float lngF, float altF,
                float altCab, float altFila, int comun, int primerMes, bool reglasFila)
{
    const bool imp = destino == QLatin1String("Imp");
    // DibujaReglasFila chooses the same fine widths on its own; keep both in step.
    const int grueso = imp ? 8 : 2, fino = imp ? 2 : 1;
    try {
        mdlGrafic::PonFuente(s, QStringLiteral("Times New Roman"), 14, false, true);
        mdlStdModulo::ImprimeMM(s, mrgX + 14, mrgY - 8, titulo);
        s.setDrawWidth(fino);
        // The left side of the notebook number box is fixed at 168 whatever the margin, as is its
        // text at 170; just the right side follows the sheet width.
        Caja(s, 168, mrgY - 13, mrgX + lngF, mrgY - 9);
        mdlGrafic::PonFuente(s, QStringLiteral("Times New Roman"), 10, false, false);
        TextoTransparente(destino);
        // For rice, a code ending in "XX" is cut to its first 17 characters, so a code of 19
        // prints without the ending. Just the printed text changes; codCuaderno stays whole.
        QString codigoImpreso = codCuaderno;
        if (gCultivo == QLatin1String("Arroz") && codCuaderno.endsWith(QLatin1String("XX")))
            codigoImpreso = codCuaderno.left(17);
        mdlStdModulo::ImprimeMM(s, 170, mrgY - 13, QStringLiteral("CUADERNO DE EXPLOTACIÓN Nº:   ") + codigoImpreso);
        s.setFillStyle(1);
        s.setDrawWidth(grueso);
        Caja(s, mrgX - 1, mrgY - 1, mrgX + lngF + 1, mrgY + altF + 1);
        s.setDrawWidth(fino);
        Caja(s, mrgX, mrgY, mrgX + lngF, mrgY + altF);
        // A plan page needs the title, the number box and the frame alone, so it leaves before the
        // layout tables are read.
        if (codigo == QLatin1String("PLANOS")) return 0;
        s.setFillStyle(0);
        // The grey band is painted before the rules and texts, which would otherwise be covered by
        // it.
        s.setFillColor(QColor(239, 239, 239));
        Caja(s, mrgX, mrgY, mrgX + lngF, mrgY + altCab);
        // Back to the unfilled style, so that boxes drawn later on this surface do not come out
        // grey.
        s.setFillStyle(1);
        const int n = FilasPorPagina(altF, altCab, altFila);
        // Without row rules, the range 0 to 1 still draws the line under the header. With them and
        // n = 15, rules 0 to 14 are drawn and the frame closes the last row.
        DibujaReglasFila(destino, s, mrgX, mrgY, lngF, altCab, altFila, 0, reglasFila ? n : 1);
        // This call must come before the next two: it loads gPosLineasV, which their "L" codes
        // read.
        DibujaLineasV(s, codLineas, mrgX, mrgY, altCab, lngF, altF, comun);
        DibujaLineasH(s, codLineas, mrgX, mrgY, altCab, altF, comun);
        // Texts are looked up by the sheet's own code and lines by codLineas, so several sheets
        // can share one set of lines.
        EscribeTextosFicha(destino, s, codigo, mrgX, mrgY, comun, primerMes);
        return n;
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
        return 0;
    }
}

// Draws the rules from desde up to but not including hasta; rule i is the top of row i, counted
// from 0.
void DibujaReglasFila(const QString& destino, Superficie& s, float mrgX, float mrgY, float lngF, float altCab,
                      float altFila, int desde, int hasta)
{
    s.setDrawWidth(destino == QLatin1String("Imp") ? 2 : 1);
    for (int i = desde; i < hasta; ++i) {
        // With mrgY 20, altCab 18 and altFila 6, rule 2 lies at 50.
        const float y = mrgY + altCab + i * altFila;
        Linea(s, mrgX, y, mrgX + lngF, y);
    }
}

// Draws the vertical lines and, on the way, replaces gPosLineasV with the positions of this
// layout. A layout without lines gives a message and 0, and leaves gPosLineasV as it was.
int DibujaLineasV(Superficie& s, const QString& codLineas, float mrgX, float mrgY, float altCab, float lngF, float altF,
                  int comun)
{
    try {
        Recordset rs = BDLayout(comun).AbreStatic(QStringLiteral("SELECT * FROM CE_LINV ") +
                                                  QStringLiteral("WHERE CODIGO = ") + mdlSQL::Texto(codLineas) +
                                                  QStringLiteral(" ORDER BY NORDEN "));
        if (rs.Eof()) {
            ui::MsgBox(kErrorAux, ui::vbExclamation);
            return 0;
        }
        const long n = rs.RecordCount();
        // Slot 0 stays at 0 for the left edge, slots 1 to n take the lines, and slot n + 1 starts
        // as the right edge, lngF.
        std::vector<float> pos(static_cast<size_t>(n + 2), 0.0f);
        pos.back() = lngF;
        gPosLineasV = pos;
        for (; !rs.Eof(); rs.MoveNext()) {
            const int k = mdlValores::CInt(rs["NORDEN"].Value());
            // NORDEN is used directly as an index, so a number outside the slots has to stop here
            // before the write.
            if (k < 0 || k > n + 1) throw ErrorBD(9, QStringLiteral("El subíndice está fuera del intervalo"));
            gPosLineasV[static_cast<size_t>(k)] = LeeSingle(rs, "X0LIN");
            const float y0 = ValorPosicion(mdlValores::Nz(rs["Y0LIN"].Value()), altCab, altF);
            const float y1 = ValorPosicion(mdlValores::Nz(rs["YFLIN"].Value()), altCab, altF);
            const float x = mrgX + gPosLineasV[static_cast<size_t>(k)];
            Linea(s, x, mrgY + y0, x, mrgY + y1);
        }
        return 1;
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
        return 0;
    }
}

// Loads the same positions as DibujaLineasV without drawing, and fails silently with 0.
int LeePosLineasV(const QString& codLineas, float lngF, int comun)
{
    try {
        Recordset rs = BDLayout(comun).AbreStatic(QStringLiteral("SELECT NORDEN, X0LIN FROM CE_LINV ") +
                                                  QStringLiteral("WHERE CODIGO = ") + mdlSQL::Texto(codLineas) +
                                                  QStringLiteral(" ORDER BY NORDEN "));
        if (rs.Eof()) return 0;
        const long n = rs.RecordCount();
        std::vector<float> pos(static_cast<size_t>(n + 2), 0.0f);
        pos.back() = lngF;
        for (; !rs.Eof(); rs.MoveNext()) {
            const int k = mdlValores::CInt(rs["NORDEN"].Value());
            if (k < 0 || k > n + 1) return 0;
            pos[static_cast<size_t>(k)] = LeeSingle(rs, "X0LIN");
        }
        // The shared positions are replaced only once every row has been read, so a failure keeps
        // the previous ones intact.
        gPosLineasV = pos;
        return 1;
    } catch (const ErrorBD&) {
        return 0;
    }
}

// Needs gPosLineasV already loaded for the same layout, since the ends of a line may be given as
// "L" codes.
int DibujaLineasH(Superficie& s, const QString& codLineas, float mrgX, float mrgY, float altCab, float altF, int comun)
{
    try {
        Recordset rs = BDLayout(comun).AbreStatic(QStringLiteral("SELECT * FROM CE_LINH ") +
                                                  QStringLiteral("WHERE CODIGO = ") + mdlSQL::Texto(codLineas) +
                                                  QStringLiteral(" ORDER BY NORDEN "));
        // A layout may have no horizontal lines, so unlike the vertical ones this gives no
        // message.
        if (rs.Eof()) return 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            // Both ends go through ValorPosicion, so a line from "L2" to "L4" joins those two
            // vertical lines and follows them if their positions change.
            const float x0 = ValorPosicion(mdlValores::Nz(rs["X0LIN"].Value()), altCab, altF);
            const float y = ValorPosicion(mdlValores::Nz(rs["Y0LIN"].Value()), altCab, altF);
            const float x1 = ValorPosicion(mdlValores::Nz(rs["XFLIN"].Value()), altCab, altF);
            Linea(s, mrgX + x0, mrgY + y, mrgX + x1, mrgY + y);
        }
        return 1;
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
        return 0;
    }
}

// Writes the fixed texts of the sheet, each centred between two x positions. An error stops the
// remaining texts; those already written stay on the surface.
int EscribeTextosFicha(const QString& destino, Superficie& s, const QString& codigo, float mrgX, float mrgY, int comun,
                       int primerMes)
{
    try {
        TextoTransparente(destino);
        mdlGrafic::PonFuente(s, QStringLiteral("Times New Roman"), 10, false, false);
        Recordset rs = BDLayout(comun).AbreStatic(QStringLiteral("SELECT * FROM CE_TEXT ") +
                                                  QStringLiteral("WHERE CODIGO = ") + mdlSQL::Texto(codigo) +
                                                  QStringLiteral(" ORDER BY NORDEN "));
        if (rs.Eof()) {
            ui::MsgBox(kErrorAux, ui::vbExclamation);
            return 0;
        }
        for (; !rs.Eof(); rs.MoveNext()) {
            QString t = mdlValores::Nz(rs["TEXTO"].Value());
            // The rice treatments sheet uses the common layout texts with two headings replaced
            // while drawing, matched by their exact wording.
            if (gCultivo == QLatin1String("Arroz") && codigo == QLatin1String("TRATAM")) {
                if (t == QStringLiteral("Nº de")) t = QStringLiteral("Nº Orden");
                else if (t == QLatin1String("la orden")) t = QStringLiteral("Via aplic.");
            }
            if (t.startsWith(QLatin1String("-Mes"))) {
                // The two characters after "-Mes" are the month's place counted from primerMes.
                // With primerMes 9, "-Mes05" gives 9 + 5 - 1 = 13, which wraps to 1 and prints
                // "Ene".
                const int k = static_cast<int>(mdlValores::Val(t.mid(4, 2)));
                int m = primerMes + k - 1;
                if (m > 12) m -= 12;
                // The wrap subtracts 12 just once, so a result still outside 1 to 12 prints
                // nothing instead of reading past kMeses.
                t = (m >= 1 && m <= 12) ? QString::fromUtf8(kMeses[m - 1]) : QString();
            } else if (t == QLatin1String("(Ha)")) {
                t = QStringLiteral("(") + gUnidadSup + QStringLiteral(")");
            }
            // Both heights are passed as 0, so "C" and "T" codes have no use here; the columns
            // hold numbers or "L" codes.
            const float x0 = ValorPosicion(mdlValores::Nz(rs["COORX"].Value()), 0, 0);
            // LNGX is read as the right end of the cell, not as its width.
            const float x1 = ValorPosicion(mdlValores::Nz(rs["LNGX"].Value()), 0, 0);
            const float w = x1 - x0;
            const float y = LeeSingle(rs, "COORY");
            // The width depends on the font set at the top of the function, so it is measured
            // after the text has its final wording. From 20 to 50, a text 10 wide starts at 30.
            const float ancho = static_cast<float>(s.TextWidth(t));
            mdlStdModulo::ImprimeMM(s, mrgX + x0 + (w - ancho) / 2, mrgY + y, t);
        }
        return 1;
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
        return 0;
    }
}

void EscribeEnFila(Superficie& s, const QString& destino, const QString& texto, float x, float y, int linea)
{
    TextoTransparente(destino);
    mdlGrafic::PonFuente(s, QStringLiteral("Times New Roman"), 10, false, false);
    // Measured after the font is set, because the line step must match the font being written.
    const float h = static_cast<float>(s.TextHeight(QStringLiteral("X")));
    mdlStdModulo::ImprimeMM(s, x, y + h / 2 + (linea - 1) * h, texto);
}

// Printer and document go through every plan; the preview draws just the one in paginaPedida.
// Returns -1 when the notebook has no plans, 0 on an error, the page number when the preview finds
// it, and otherwise the number of plans, including those that could not be drawn.
int ImprimePlanos(BDatos& bd, const QString& destino, Superficie& s, int& paginaPedida, const QString& codCuaderno,
                  const QString& titulo, float mrgX, float mrgY, float lngF, float altF,
                  const std::function<void()>& finDocumento, const std::function<void()>& inicioPagina)
{
    const bool prev = destino == QLatin1String("Prev");
    const bool imp = destino == QLatin1String("Imp");
    // the document takes every plan as a page of its own, as the printer does
    const bool doc = destino == QLatin1String("Doc");
    // The picture is fitted in whole units, so the frame's proportion is taken from these rounded
    // sides as well.
    const int w = mdlValores::CInt(static_cast<double>(lngF));
    const int h = mdlValores::CInt(static_cast<double>(altF));
    const float ratioMarco = static_cast<float>(w) / static_cast<float>(h);
    int n = 0;
    try {
        Recordset rs = bd.AbreStatic(QStringLiteral("SELECT * FROM D_PLANOS ") + QStringLiteral("WHERE CODIGO = ") +
                                     mdlSQL::Texto(codCuaderno) + QStringLiteral(" ORDER BY NORDEN ASC "));
        if (rs.Eof()) {
            if (prev) ui::MsgBox(QStringLiteral("No hay planos asociados al cuaderno"), ui::vbInformation);
            return -1;
        }
        const long total = rs.RecordCount();
        // The printer's plans that could not go on paper, each named once the others are printed.
        QStringList sinImprimir;
        // Captures by reference, so it names the plan the loop is on at the moment of the call.
        const auto plano = [&] {
            const QString desc = mdlValores::Nz(rs["DESCPLANO"].Value());
            return QStringLiteral("plano ") + QString::number(n) +
                   (desc.isEmpty() ? QString() : QStringLiteral(" (") + desc + QStringLiteral(")"));
        };
        for (n = 1; n <= total && !rs.Eof(); ++n, rs.MoveNext()) {
            // Skipped plans still advance n, so the number in the title is the plan's place in the
            // NORDEN order.
            if (!(imp || doc || (prev && n == paginaPedida))) continue;
            if (!imp) {
                // Clears the plan shown before; the cast leaves any surface other than the preview
                // untouched.
                if (auto* v = dynamic_cast<VistaPrevia*>(&s)) v->Cls();
            } else {
                s.setOrientation(2);
            }
            s.setScaleMode(Superficie::vbMillimeters);
            const QVariant ruta = rs["PLANOPATH"].Value();
            const QString archivo = mdlValores::Nz(ruta);
            if (!ruta.isNull() && !archivo.isEmpty() && QFileInfo(archivo).isFile()) {
                // read as the plans window reads it: a PDF plan gives its first page
                const QImage imagen = mdlFunciones::LeeImagen(archivo);
                if (imagen.isNull() && (imp || doc)) {
                    // a damaged picture is named; the other plans still print
                    sinImprimir << plano() + QStringLiteral(": el fichero ") + archivo +
                                       QStringLiteral(" no es una imagen válida o está dañado");
                    continue;
                }
                // Reached by the preview alone: the catch below shows the message and returns 0.
                if (imagen.isNull()) throw ErrorBD(481, QStringLiteral("Imagen no válida: ") + archivo);
                const float ratioImagen = static_cast<float>(imagen.width()) / static_cast<float>(imagen.height());
                int ancho, alto, dx = 0, dy = 0;
                // Keeps the picture's proportion and centres it. In a frame of 270 x 180, a square
                // picture takes the full height, 180 x 180 with dx 45; one three times as wide as
                // high takes the full width, 270 x 90 with dy 45.
                if (ratioMarco >= ratioImagen) {
                    alto = h;
                    ancho = mdlValores::CInt(static_cast<double>(ratioImagen * h));
                    dx = mdlValores::CInt((w - ancho) / 2.0);
                } else {
                    ancho = w;
                    alto = mdlValores::CInt(static_cast<double>(w / ratioImagen));
                    dy = mdlValores::CInt((h - alto) / 2.0);
                }
                // Called after the picture has been read, so a damaged one does not start a page.
                if (imp && inicioPagina) inicioPagina();
                // "PLANOS" makes DibujaFicha stop after the frame, so the empty line code and the
                // row sizes passed here have no effect. The picture is painted afterwards, on top
                // of the frame.
                DibujaFicha(destino, s, QStringLiteral("PLANOS"), QString(), codCuaderno,
                            titulo + QStringLiteral(" - ") + QString::number(n), mrgX, mrgY, lngF, altF, 0, 10, 0, -1);
                s.PaintPicture(imagen, mrgX + dx, mrgY + dy, ancho, alto);
                if (imp || doc) {
                    // Each plan closes its own page. The caller's function takes precedence;
                    // without it the printer ends the document here, and the document output does
                    // nothing.
                    if (finDocumento) finDocumento();
                    else if (imp) s.EndDoc();
                }
            } else if (imp || doc) {
                sinImprimir << plano() + (archivo.isEmpty() ? QStringLiteral(": no tiene fichero de imagen")
                                                            : QStringLiteral(": no se encuentra el fichero ") + archivo);
            }
            // A preview whose file is missing also ends here, with an empty page and no message.
            if (prev && n == paginaPedida) return n;
        }
        // One message after the loop names every plan left out, so printing is not interrupted at
        // each one.
        if (!sinImprimir.isEmpty()) {
            const bool uno = sinImprimir.size() == 1;
            ui::MsgBox(QStringLiteral("No se ha") + (uno ? QString() : QStringLiteral("n")) +
                           (doc ? QStringLiteral(" pasado al documento ") : QStringLiteral(" impreso ")) +
                           (uno ? QStringLiteral("un plano")
                                : QString::number(sinImprimir.size()) + QStringLiteral(" planos")) +
                           QStringLiteral(" del cuaderno ") + codCuaderno + QStringLiteral(":\n") +
                           sinImprimir.join(QLatin1Char('\n')),
                       ui::vbExclamation);
        }
        return total;
    } catch (const ErrorBD& e) {
        // Outside the preview the 0 is the sole sign of the error, so the caller has to check it.
        if (prev) ui::MsgBox(e.descripcion);
        return 0;
    }
}

}   // namespace mdlCuaderno
