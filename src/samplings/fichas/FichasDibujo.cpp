// The fixed part of a sampling record card (grids, data names, themes, titles and header lines)
// drawn from its layout table, and the turned column labels.
#include <QFont>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/Superficie.h"
#include "core/print/mdlStdModuloImpresion.h"
#include "exchange/window/frmExpImp.h"

using namespace mdlVariables;

namespace {

// A layout value that may be Null, as a number.
double Numero(const QVariant& v) { return v.isNull() ? 0.0 : mdlValores::Val(v.toString()); }

// Halves to the even neighbour.
float RedondeaPar(double v) { return float(std::nearbyint(v)); }

// The smallest type a data name, or a theme's title (bold capitals, a pest's common and
// scientific names), takes to stay whole in its cell.
constexpr double kPuntosMinimosNombre = 6.5;
constexpr double kPuntosMinimosTema = 5.5;

// The type of a column label: 7 points, smaller when its longest line would not fit 'largo' mm
// or its lines, one under the other, 'grueso' mm. Measured in a large type and scaled, so that
// screen and printer get the same size from the same label box.
double PuntosEtiqueta(const QStringList& lineas, double largo, double grueso)
{
    constexpr double kPuntos = 7, kMuestra = 1000;
    QFont fuente(Superficie::FamiliaInstalada(QStringLiteral("Arial")));
    fuente.setPixelSize(int(kMuestra));
    const QFontMetricsF m(fuente);
    double ancho = 0;
    for (const QString& l : lineas) ancho = std::max(ancho, m.horizontalAdvance(l));
    // millimetres of one sample pixel at one point
    const double mmPorPunto = 25.4 / 72.0 / kMuestra;
    // a smaller type keeps a little room for the rounding of its glyphs
    constexpr double kHolgura = 0.97;
    double puntos = kPuntos;
    if (ancho > 0) puntos = std::min(puntos, kHolgura * largo / (ancho * mmPorPunto));
    if (!lineas.isEmpty())
        puntos = std::min(puntos, kHolgura * grueso / (double(lineas.size()) * m.height() * mmPorPunto));
    return std::max(1.0, puntos);
}

// A data name or a theme's title within its cell, 'ancho' mm from x: whole in the card's type
// when it fits, else in smaller type and, still too wide at the smallest, shortened at its end
// with dots. It never reaches the value columns on its right.
void ImprimeEnCelda(Superficie& s, const QString& texto, float x, float y, float ancho,
                    double puntosMinimos = kPuntosMinimosNombre)
{
    const double puntos = s.FontSize();
    const double factor = gFactorX != 0.0f ? gFactorX : 1.0;
    for (double p = puntos - 0.5; p >= puntosMinimos && s.TextWidth(texto) / factor > ancho; p -= 0.5)
        s.setFontSize(p);
    mdlStdModulo::ImprimeAlineadoMM(s, true, QStringLiteral("JIzda"), texto, x, 0, 0, ancho, y);
    s.setFontSize(puntos);
}

// The smallest type a theme's title takes on one line before it goes on two lines of its row.
constexpr double kPuntosLegiblesTema = 6.5;

// A theme's title in the first row of its box, 'ancho' mm from x, the row 'alto' mm high from y:
// on one line in the card's type, or in smaller type down to a readable size; a title still too
// long goes on two lines of the row, broken between words, in the largest type both lines stand
// in (down to kPuntosMinimosTema); only when not even that holds it is it shortened with dots.
void ImprimeTema(Superficie& s, const QString& titulo, float x, float y, float ancho, float alto)
{
    const double puntos = s.FontSize();
    const double fx = gFactorX != 0.0f ? gFactorX : 1.0, fy = gFactorY != 0.0f ? gFactorY : 1.0;
    for (double p = puntos; p >= kPuntosLegiblesTema; p -= 0.5) {
        s.setFontSize(p);
        if (s.TextWidth(titulo) / fx > ancho) continue;
        mdlStdModulo::ImprimeAlineadoMM(s, true, QStringLiteral("JIzda"), titulo, x, 0, 0, ancho, y + 0.75f);
        s.setFontSize(puntos);
        return;
    }
    for (double p = puntos; alto > 0 && p >= kPuntosMinimosTema; p -= 0.5) {
        s.setFontSize(p);
        // capitals: the lines closer than the type's full height, as the row holds them
        const double paso = 0.9 * s.TextHeight() / fy;
        if (2 * paso > alto - 0.3) continue;
        const QStringList lineas = mdlStdModulo::LineasTexto(s, titulo, 0, ancho, 2);
        if (lineas.last().endsWith(QStringLiteral("…")) && p - 0.5 >= kPuntosMinimosTema) continue;
        const double arriba = y + (alto - double(lineas.size()) * paso) / 2;
        for (qsizetype k = 0; k < lineas.size(); ++k)
            mdlStdModulo::ImprimeAlineadoMM(s, true, QStringLiteral("JIzda"), lineas[k], x, 0, 0, ancho,
                                            float(arriba + double(k) * paso));
        s.setFontSize(puntos);
        return;
    }
    s.setFontSize(puntos);
    ImprimeEnCelda(s, titulo, x, y + 0.75f, ancho, kPuntosMinimosTema);
}

// The smallest type the remarks take to stay whole at the card's foot.
constexpr double kPuntosMinimosObservaciones = 6;

// The remarks from (x, y) mm, whole within the card's width (to 'derecha' mm): on further lines
// down to the sheet's foot, in smaller type when they need more lines than fit there (and, at the
// smallest, on as many lines as they take).
void ImprimeObservaciones(Superficie& s, const QString& texto, float x, float y, float derecha)
{
    const double puntos = s.FontSize();
    const double fy = gFactorY != 0.0f ? gFactorY : 1.0;
    const double fondo = std::min(297.0, s.ScaleHeight() / fy) - 1.0;
    double paso = 0;
    const QStringList lineas =
        mdlStdModulo::LineasEnAlto(s, texto, derecha - x, fondo - y, kPuntosMinimosObservaciones, paso);
    for (qsizetype k = 0; k < lineas.size(); ++k)
        mdlStdModulo::ImprimeMM(s, x, y + float(double(k) * paso), lineas[k]);
    s.setFontSize(puntos);
}

}  // namespace

QString frmExpImp::PalabraCultivo()
{
    if (gCultivo == QLatin1String("Melocoton")) return QStringLiteral("FR. HUESO");
    if (gCultivo == QLatin1String("Olivo")) return QStringLiteral("OLIVAR");
    if (gCultivo == QLatin1String("EsparragoV")) return QStringLiteral("ESPÁRRAGO VERDE");
    return gDescCultivo.toUpper();
}

QString frmExpImp::TituloFicha() const
{
    return PalabraCultivo() + QStringLiteral(" ") +
           mdlStdModulo::LeeLiteral(optUltima->isChecked() ? QStringLiteral("FICHATIT01") : QStringLiteral("FICHATIT02"));
}

void frmExpImp::DibujaFicha(const QString& etiqueta, const QString& valor, const QString& linea3)
{
    Superficie& s = *DestinoFicha;
    s.setFontName(QStringLiteral("Arial"));
    DibujaParteFicha(QStringLiteral("0DATOS"), Grosor);
    DibujaParteFicha(QStringLiteral("0PARC"), 2 * Grosor);
    // the label picture: a header cell less 2 mm each way, in preview pixels, lying on its side
    const int w = std::max(1, int(std::lround(AltoEtiqueta * FactorPreviewX)));
    const int h = std::max(1, int(std::lround(AnchoEtiqueta * FactorPreviewY)));
    pct1 = QImage(w, h, QImage::Format_RGB32);
    pct1.fill(palette().color(QPalette::Base));

    s.setFontSize(9);
    s.setFontBold(false);
    DibujaParteFicha(QStringLiteral("0NDATOS"), Grosor);
    DibujaDatos();
    s.setFontSize(9);
    s.setFontBold(true);
    DibujaTemas(3, 202, 2 * Grosor);

    s.setFontSize(12);
    s.setFontBold(true);
    mdlStdModulo::ImprimeMM(s, 4, 12, TituloFicha());
    mdlStdModulo::ImprimeMM(s, 155, 12, QStringLiteral("CAMPAÑA ") + NomCampania);

    s.setFontSize(10);
    s.setFontBold(false);
    mdlStdModulo::ImprimeMM(s, 4, 19, QStringLiteral("TECNICO OBSERVADOR: ") + txtNombre->text());
    mdlStdModulo::ImprimeMM(s, 4, 24, QStringLiteral("ENTIDAD:  ") + txtEntidad->text());
    if (gCultivo != QLatin1String("Melocoton"))
        ImprimeObservaciones(s, QStringLiteral("Observaciones: ") + txtObserv->text(), 4, 275, 202);
    mdlStdModulo::ImprimeMM(s, 4, 38, etiqueta);
    mdlStdModulo::ImprimeMM(s, 4, 43, valor);
    mdlStdModulo::ImprimeMM(s, 4, 48, linea3);
}

void frmExpImp::LeeParteFicha(const QString& parte, float& x0, float& y0, float& x1, float& y1, int& filas,
                              int& columnas)
{
    try {
        Recordset rs = gBDAux().AbreStatic(QStringLiteral("SELECT * FROM ") + TablaFicha + QStringLiteral(" ") +
                                           QStringLiteral("WHERE CODIGO = '") + parte + QStringLiteral("' "));
        if (rs.Eof()) return;
        rs.MoveLast();
        x0 = float(Numero(rs[QStringLiteral("X0mm")].Value()));
        y0 = float(Numero(rs[QStringLiteral("Y0mm")].Value()));
        x1 = float(Numero(rs[QStringLiteral("X1mm")].Value()));
        y1 = float(Numero(rs[QStringLiteral("Y1mm")].Value()));
        filas = int(Numero(rs[QStringLiteral("NoFilas")].Value()));
        columnas = int(Numero(rs[QStringLiteral("NoColumnas")].Value()));
    } catch (const ErrorBD&) {
        // a missing part keeps its zeros
    }
}

void frmExpImp::DibujaParteFicha(const QString& parte, int grosor)
{
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int filas = 0, columnas = 0;
    LeeParteFicha(parte, x0, y0, x1, y1, filas, columnas);
    // a part without rows or columns draws nothing
    const float w = columnas > 0 ? (x1 - x0) / float(columnas) : 0.0f;
    const float h = filas > 0 ? (y1 - y0) / float(filas) : 0.0f;
    Superficie& s = *DestinoFicha;
    s.setDrawWidth(grosor);
    if (parte == QLatin1String("0DATOS")) {
        XColumnas.assign(size_t(std::max(0, columnas) + 1), 0.0f);
        YFilas.assign(size_t(std::max(0, filas) + 1), 0.0f);
    } else if (parte == QLatin1String("0NDATOS")) {
        XNombres = x0;
    } else if (parte == QLatin1String("0PARC")) {
        YEtiquetas = y0;
        AnchoEtiqueta = RedondeaPar(w - 2);
        AltoEtiqueta = RedondeaPar(h - 2);
    }
    if (filas <= 0 || columnas <= 0) return;
    for (int i = 0; i <= filas; ++i) {
        const float y = y0 + float(i) * h;
        if (parte == QLatin1String("0DATOS")) YFilas[size_t(i)] = y;
        mdlStdModulo::LineaMM(s, x0, y, x0 + float(columnas) * w, y);
    }
    for (int i = 0; i <= columnas; ++i) {
        const float x = x0 + float(i) * w;
        if (parte == QLatin1String("0DATOS")) XColumnas[size_t(i)] = x;
        mdlStdModulo::LineaMM(s, x, y0, x, y0 + float(filas) * h);
    }
}

int frmExpImp::DibujaDatos()
{
    Superficie& s = *DestinoFicha;
    int leidas = 0;
    try {
        Recordset rs = gBDAux().AbreStatic(QStringLiteral("SELECT * FROM ") + TablaFicha + QStringLiteral(" ") +
                                           QStringLiteral("WHERE CODIGO = 'DATO' ") +
                                           QStringLiteral("ORDER BY NUMORD ASC "));
        if (rs.Eof()) return 0;
        rs.MoveLast();
        const int n = rs.RecordCount();
        rs.MoveFirst();
        FilasDato.assign(size_t(n), FilaDato{});
        const float factor = gFactorX != 0.0f ? gFactorX : 1.0f;
        float anchoNombre =
            float(s.TextWidth(QStringLiteral("Nematodo quiste: % superf. plantas con raiz cabellera")) / factor);
        // a name ends before the first value column, with a small gap
        if (!XColumnas.empty() && XColumnas[0] > XNombres)
            anchoNombre = std::min(anchoNombre, XColumnas[0] - XNombres - 1.0f);
        int i = 0;
        try {
            while (!rs.Eof()) {
                if (i < MaxDatos) {
                    FilaDato& f = FilasDato[size_t(i)];
                    const QVariant tipo = rs[QStringLiteral("CODTABLADAT")].Value();
                    f.tipo = tipo.isNull() ? QString() : tipo.toString();
                    f.dato = int(Numero(rs[QStringLiteral("NUMDATO")].Value()));
                    const QVariant d = rs[QStringLiteral("DESCRIPCION")].Value();
                    // a layout with fewer value rows than data rows leaves the rest out
                    if (i < int(YFilas.size()) - 1)
                        ImprimeEnCelda(s, d.isNull() ? QString() : d.toString(), XNombres + 0.5f,
                                          YFilas[size_t(i)] + 0.25f, anchoNombre);
                    else
                        f.dato = 0;
                }
                ++i;
                rs.MoveNext();
            }
        } catch (const ErrorBD&) {
            // rows not read stay out of the card
        }
        leidas = i;
    } catch (const ErrorBD&) {
        return 0;
    }
    return leidas;
}

void frmExpImp::DibujaTemas(float izq, float dcha, int grosor)
{
    Superficie& s = *DestinoFicha;
    s.setDrawWidth(grosor);
    s.setFillStyle(1);
    try {
        Recordset rs = gBDAux().AbreStatic(QStringLiteral("SELECT * FROM ") + TablaFicha + QStringLiteral(" ") +
                                           QStringLiteral("WHERE CODIGO = 'TEMA' ") +
                                           QStringLiteral("ORDER BY NUMORD ASC "));
        const float fx = gFactorX, fy = gFactorY;
        // a title ends before the first value column, with a small gap, as the data names do
        float anchoTitulo = dcha - izq - 0.5f;
        if (!XColumnas.empty() && XColumnas[0] > izq) anchoTitulo = std::min(anchoTitulo, XColumnas[0] - izq - 1.0f);
        while (!rs.Eof()) {
            const QVariant d = rs[QStringLiteral("DESCRIPCION")].Value();
            const QString titulo = d.isNull() ? QString() : d.toString().toUpper();
            const QVariant vi = rs[QStringLiteral("DATOINI")].Value();
            const QVariant vf = rs[QStringLiteral("DATOFIN")].Value();
            const int ini = int(Numero(vi)), fin = int(Numero(vf));
            // a theme outside the value grid's rows draws nothing
            const bool inicioValido = !vi.isNull() && ini >= 1 && ini <= MaxDatos && ini - 1 < int(YFilas.size());
            if (inicioValido) {
                const float arriba = YFilas[size_t(ini - 1)];
                if (!vf.isNull() && fin >= ini && fin <= MaxDatos && fin < int(YFilas.size()))
                    s.Line(izq * fx, arriba * fy, dcha * fx, YFilas[size_t(fin)] * fy, QColor(), Superficie::Caja);
                const float alto = ini < int(YFilas.size()) ? YFilas[size_t(ini)] - arriba : 0.0f;
                if (!titulo.isEmpty()) ImprimeTema(s, titulo, izq + 0.5f, arriba, anchoTitulo, alto);
            }
            rs.MoveNext();
        }
    } catch (const ErrorBD&) {
        // themes not read are left out
    }
}

void frmExpImp::GiraEtiqueta()
{
    const int w = pct1.width(), h = pct1.height();
    pct2 = QImage(h, w, pct1.format());
    pct2.fill(palette().color(QPalette::Base));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pct2.setPixel(y, w - 1 - x, pct1.pixel(x, y));
}

void frmExpImp::EscribeEtiqueta(const QStringList& lineas)
{
    pct1.fill(palette().color(QPalette::Base));
    if (pct1.isNull() || lineas.isEmpty()) return;
    // the type of the printed label at the preview's scale, one pixel smaller where the whole
    // pixels still do not fit the picture: a parcel code is never cut
    QFont fuente(Superficie::FamiliaInstalada(QStringLiteral("Arial")));
    const double escala = FactorPreviewY > 0 ? double(FactorPreviewY) : 96.0 / 25.4;
    const double puntos = PuntosEtiqueta(lineas, AltoEtiqueta, AnchoEtiqueta);
    int pixeles = std::max(1, int(std::floor(puntos / 72.0 * 25.4 * escala)));
    for (; pixeles > 1; --pixeles) {
        fuente.setPixelSize(pixeles);
        const QFontMetrics m(fuente);
        int ancho = 0;
        for (const QString& l : lineas) ancho = std::max(ancho, m.horizontalAdvance(l));
        if (ancho <= pct1.width() && m.height() * int(lineas.size()) <= pct1.height()) break;
    }
    fuente.setPixelSize(pixeles);
    QPainter p(&pct1);
    p.setFont(fuente);
    p.setPen(Qt::black);
    const int alto = p.fontMetrics().height();
    for (int i = 0; i < lineas.size(); ++i) p.drawText(0, i * alto + p.fontMetrics().ascent(), lineas[i]);
}

void frmExpImp::EtiquetaColumna(const QStringList& lineas, int columna)
{
    if (columna < 1 || columna >= int(XColumnas.size()) || pct1.isNull()) return;
    Superficie& s = *DestinoFicha;
    const float x = XColumnas[size_t(columna - 1)] + 1.0f;
    const float y = YEtiquetas + 1.0f;
    if (DestinoFicha == static_cast<Superficie*>(pctImp)) {
        // on screen: the lines written into the picture, turned and painted at its own size
        EscribeEtiqueta(lineas);
        GiraEtiqueta();
        s.PaintPicture(pct2, x * gFactorX, y * gFactorY);
        return;
    }
    // on paper the same label is drawn as turned text, at the printer's resolution, in the type
    // that keeps it within the same box
    QFont fuente(Superficie::FamiliaInstalada(QStringLiteral("Arial")));
    fuente.setPointSizeF(PuntosEtiqueta(lineas, AltoEtiqueta, AnchoEtiqueta));
    const double anchoMM = double(pct1.height()) / double(FactorPreviewY);
    const double altoMM = double(pct1.width()) / double(FactorPreviewX);
    s.Dibuja(x * gFactorX, y * gFactorY, anchoMM * gFactorX, altoMM * gFactorY,
             [&](QPainter& p, const QRectF& r) {
                 p.setFont(fuente);
                 p.setPen(Qt::black);
                 p.translate(r.left(), r.bottom());
                 p.rotate(-90);
                 const QFontMetricsF m(fuente, p.device());
                 for (int i = 0; i < lineas.size(); ++i)
                     p.drawText(QPointF(0, i * m.height() + m.ascent()), lineas[i]);
             });
}
