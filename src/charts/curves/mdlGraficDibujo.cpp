/*
 * Draws a chart's curves, legend entries and header onto a Superficie, for the screen (mode 1) or
 * for paper. DibujaCurva fetches a curve's rows with the query from SqlCurva, turns each row into
 * a day column and a height, and draws it according to its graph type; on the screen its scale may
 * follow. Placement comes from shared globals such as margins, plot size, pixels per day and first
 * visible day, so these must be set before drawing. The surface's pen position is shared as well:
 * the drawing functions move it, and some start from where it was left.
 */
#include "charts/curves/mdlGraficDibujo.h"

#include "charts/curves/mdlGraficEjes.h"
#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/print/Superficie.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QRegularExpression>

namespace mdlGrafic {

namespace {
QColor ColorRGB(long c) { return QColor(ColorRojo(c), ColorVerde(c), ColorAzul(c)); }

// Line width of a curve on the current surface: widths of 2 and more grow with the surface.
int GrosorLinea(int grosor) { return grosor <= 1 ? grosor : grosor * gFactorGrosor; }

// Day of the year of the campaign start in a given year.
int InicioCampania(int anio) { return mdl_Fechas::DiaJulDeFecha(mdlVariables::gFechaIniCamp, anio); }

// The climate column is pasted into the query as a column name: only a plain name passes.
void CompruebaColumna(const QString& col)
{
    static const QRegularExpression nombre(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!nombre.match(col).hasMatch())
        throw ErrorBD(NumErrorBD::ElementoNoEncontrado,
                      QStringLiteral("El dato climático '%1' no existe.").arg(col));
}

// Builds the query for one of two sources. Type 3 reads the parcel's samplings; the other types
// read climate rows, with the station code taken from CodTerm_C and the column name from
// CodMuestr_C. S is the day of the year on which the campaign starts; a curve that accumulates
// replaces that lower limit with its own start, so with S = 244 and a start day of 10 samplings
// begin at DIAOR2 255.
QString SqlCurva(const Curva& c, int S)
{
    const bool acumulada = c.DiaIniAcum_C >= 1;
    if (c.TipoDat_C == 3) {
        const int primerDia = acumulada ? S + 1 + c.DiaIniAcum_C : S;
        return QStringLiteral("SELECT * FROM D_MUESTREOS ")
             + mdlCampania::WhereParcelaCampania(c.CodProv_C, c.CodTerm_C, c.Anio_C, c.CodParc_C)
             + QStringLiteral("AND TIPOMUESTREO = ") + mdlSQL::Texto(c.CodMuestr_C) + QStringLiteral(" ")
             + QStringLiteral(" AND DATO") + QString::number(c.NoDato_C) + QStringLiteral(" >= 0 ")
             + QStringLiteral("AND DIAOR2 >= ") + QString::number(primerDia) + QStringLiteral(" ")
             + QStringLiteral("AND DIAOR2 < 732 ") + QStringLiteral(" ORDER BY DIAJES ASC");
    }
    const QString& col = c.CodMuestr_C;
    CompruebaColumna(col);
    int Y0 = c.Anio_C, D0 = S;
    if (acumulada) {
        // An accumulating curve may start in either calendar year of the campaign, so its year
        // comes from the end of FechaIniAcum_C and its day of the year is worked out for that
        // year.
        Y0 = c.FechaIniAcum_C.right(4).toInt();
        const QString inicio = mdlCampania::FechaDeDiaCampania(c.DiaIniAcum_C, c.Anio_C, 2);
        D0 = mdl_Fechas::DiaJulDeFecha(inicio.left(5), Y0);
    }
    QString sql = QStringLiteral("SELECT ANIO, DIAJUL, ") + col + QStringLiteral(" FROM DATOS")
                + QStringLiteral(" WHERE CODESTAC = ") + mdlSQL::Texto(c.CodTerm_C) + QStringLiteral(" AND ") + col
                + QStringLiteral(" > -50 ") + QStringLiteral(" AND ((ANIO = ") + QString::number(Y0)
                + QStringLiteral(" AND DIAJUL >= ") + QString::number(D0) + QStringLiteral(") ");
    // Adds the campaign's part in the following year: with S = 244, the days below 243. The means
    // year 1111 has no following year, so both parts are looked for in it. When accumulation
    // starts in a year after Anio_C, the first condition is enough. The branches differ in their
    // closing brackets because the first opens one more.
    if (c.Anio_C >= Y0) {
        const int anio2 = c.Anio_C == 1111 ? 1111 : c.Anio_C + 1;
        sql += QStringLiteral(" OR (ANIO = ") + QString::number(anio2) + QStringLiteral(" AND DIAJUL < ")
             + QString::number(S - 1) + QStringLiteral(")) ");
    } else {
        sql += QStringLiteral(" ) ");
    }
    return sql + QStringLiteral(" ORDER BY ANIO, DIAJUL ASC");
}

// Day index of a climate row on the chart's day axis.
int DiaClima(const Curva& c, int S, int anio, int diaJul)
{
    // In the means year the days wrap round: with S = 244, day 244 gives 2, day 1 gives 125 and
    // day 242 gives 366. As the rows come sorted by DIAJUL, they run from 125 up to 366 and then
    // jump back to 2.
    if (c.Anio_C == 1111) return diaJul >= S ? diaJul - S + 2 : diaJul - S + 368;
    if (mdlVariables::gCampaniaPartida) {
        if (anio == c.Anio_C && diaJul <= S) return 0;
        // 400 lies past the limit of 366 in DibujaCurva, so the row is not drawn, though it still
        // adds to an accumulated sum.
        if (anio == c.Anio_C + 1 && diaJul >= S - 1) return 400;
    }
    return mdlCampania::DiaDeCampania(diaJul, anio);
}

// The query filters only the curve's own column, so a neighbouring one may be null; it then counts
// as 0.
float ValorDato(Recordset& rs, int n)
{
    const QVariant v = rs[QStringLiteral("DATO") + QString::number(n)].Value();
    return v.isNull() ? 0.0f : mdlValores::CSng(v);
}
}

// Gives an empty QVariant when there is no row, the value is null or it is not above 0;
// DibujaCurva then draws no line. The datum code is the sampling type plus the number in two
// digits: "AB" and 3 give "AB03".
QVariant ValorAviso(const QString& tipoMuestreo, int dato)
{
    Recordset rs = mdlVariables::gBDAux().AbreStatic(
        QStringLiteral("SELECT VALORAVISO FROM X_ELABORADOS WHERE TIPOMUESTREO = ") + mdlSQL::Texto(tipoMuestreo) +
        QStringLiteral(" AND CODDATO = ") + mdlSQL::Texto(tipoMuestreo + QString::asprintf("%02d", dato)));
    if (rs.Eof() || rs[QStringLiteral("VALORAVISO")].isNull()) return {};
    const float v = mdlValores::CSng(rs[QStringLiteral("VALORAVISO")].Value());
    if (v <= 0) return {};
    return v;
}

QString TextoLeyenda(const Curva& c)
{
    if (!gOpcionesGraf[2] || c.TipoGraf_C == 7 || c.TipoGraf_C == 15) return c.Leyend_C;
    return c.Leyend_C + QStringLiteral(" E:(") + mdlValores::CStrSingle(c.Min_C) + QStringLiteral("-")
         + mdlValores::CStrSingle(c.Max_C) + QStringLiteral(")");
}

bool EscalaEnPantalla(const Curva& c)
{
    // The last test agrees with DibujaCurva, which draws nothing when Max_C equals Min_C.
    return c.TipoDat_C != kCurvaAviso && c.TipoGraf_C != 7 && c.Max_C != c.Min_C;
}

namespace {
// On the screen a curve is cut at the plot area, so that nothing of it reaches the strips of
// the scales beside it (days after the last month shown, a bar or a mark at an edge day).
struct RecorteCurva {
    Superficie& sup;
    bool activo;
    RecorteCurva(Superficie& s, int modo) : sup(s), activo(modo == 1)
    {
        if (activo) sup.setRecorte(QRectF(gMargenGraf[0], gMargenGraf[1], gTamGraf[0], gTamGraf[1]));
    }
    // Covers the early returns of DibujaCurva. After an explicit Quita it does nothing, because
    // activo is already false.
    ~RecorteCurva() { Quita(); }
    void Quita()
    {
        if (activo) sup.setRecorte(QRectF());
        activo = false;
    }
};
}

// Returns the number of rows found, drawn or not, or 1 for a warning line that was drawn. With
// soloConFilas a curve without rows returns before its scale is drawn. Points go to puntos, when
// given, as day and value.
int DibujaCurva(BDatos& bd, const Curva& c, Superficie& sup, int modo, bool soloConFilas, QList<PuntoCurva>* puntos)
{
    RecorteCurva recorte(sup, modo);
    sup.setDrawWidth(GrosorLinea(c.Grosor_C));
    // For type 15 Trazo_C is not a line style but the first DATO column of the group, so it must
    // not reach setDrawStyle.
    if (c.TipoGraf_C < 15) sup.setDrawStyle(c.Trazo_C);
    const bool escalable = c.Max_C != c.Min_C;
    const float escala = escalable ? float(gTamGraf[1]) / (c.Max_C - c.Min_C) : 0.0f;
    const double base = gMargenGraf[1] + gTamGraf[1];
    // Min_C sits on the base and larger values lie higher: with a plot 200 high and a scale from 0
    // to 100, escala is 2 and the value 25 lies 50 above the base.
    const auto Y = [&](float v) { return base - double(v - c.Min_C) * double(escala); };
    const double X0 = gMargenGraf[0];
    const double pxDia = gPixelsDia;
    const auto XIzq = [&](int d) { return (d - gDiaIniVisible) * pxDia + X0; };

    if (c.TipoDat_C == kCurvaAviso) {
        // a flat line across the days shown at the datum's warning value, on the datum's scale
        const QVariant valor = ValorAviso(c.CodMuestr_C, c.NoDato_C);
        if (valor.isNull() || !escalable || gDiasVisibles <= 0) return 0;
        const float v = mdlValores::CSng(valor);
        const int primero = gDiaIniVisible, ultimo = gDiaIniVisible + gDiasVisibles - 1;
        const double y = Y(v);
        // Ends at the left edge of the day after the last one, so the last column is crossed in
        // full: from day 1 with 30 days shown, ultimo is 30 and the line ends at the edge of day
        // 31.
        sup.Line(XIzq(primero), y, XIzq(ultimo + 1), y, ColorRGB(c.Color_C));
        if (puntos) {
            puntos->append(PuntoCurva{primero, v});
            puntos->append(PuntoCurva{ultimo, v});
        }
        return 1;
    }

    const bool clima = c.TipoDat_C != 3;
    const int S = InicioCampania(c.Anio_C);
    const bool acumulada = c.DiaIniAcum_C >= 1;
    const QString col = clima ? c.CodMuestr_C : QStringLiteral("DATO") + QString::number(c.NoDato_C);

    Recordset rs = bd.AbreStatic(SqlCurva(c, S));
    const int filas = int(rs.RecordCount());
    if (soloConFilas && filas == 0) {
        rs.Close();
        return 0;
    }

    // Puts type 7 marks in rows by datum number: datum 3 is moved down 36, or 30 for "Trigo".
    const int desplFila = c.NoDato_C * (mdlVariables::gCultivo == QLatin1String("Trigo") ? 10 : 12);
    double penX = sup.CurrentX(), penY = sup.CurrentY();

    // The pen starts at the first row, so that a line begins at its own first point.
    if ((c.TipoGraf_C == 0 || c.TipoGraf_C == 7) && !rs.Eof() && escalable) {
        int indice;
        if (!clima) {
            indice = mdlValores::CInt(rs[QStringLiteral("DIAOR2")].Value()) - S - 1;
        } else {
            const int anio = mdlValores::CInt(rs[QStringLiteral("ANIO")].Value());
            const int diaJul = mdlValores::CInt(rs[QStringLiteral("DIAJUL")].Value());
            indice = c.Anio_C == 1111 ? DiaClima(c, S, anio, diaJul)
                                      : mdlCampania::DiaDeCampania(diaJul, anio) - InicioCampania(anio) - 1;
        }
        float v = mdlValores::CSng(rs[col].Value());
        if (acumulada) v = v > c.Umbral_C ? v - c.Umbral_C : 0.0f;
        if (c.TipoGraf_C == 7 && v > 0) v = 1;
        penX = (indice - gDiaIniVisible) * pxDia + X0 + pxDia / 2;
        penY = Y(v) + (c.TipoGraf_C == 7 ? desplFila : 0);
    }

    float suma = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        int d;
        if (!clima) {
            d = mdlValores::CInt(rs[QStringLiteral("DIAOR2")].Value()) - S + 2;
        } else {
            d = DiaClima(c, S, mdlValores::CInt(rs[QStringLiteral("ANIO")].Value()),
                         mdlValores::CInt(rs[QStringLiteral("DIAJUL")].Value()));
            if (c.Anio_C == 1111 && d == 2) penX = 0;   // the means year starts again at the left edge
        }
        const double x = RedondeoPar((d - gDiaIniVisible) * pxDia + X0 + pxDia / 2);
        const float v = mdlValores::CSng(rs[col].Value());
        float p = v;
        if (acumulada) {
            // Only the excess over the threshold adds up: with a threshold of 10, the values 12, 8
            // and 15 give 2, 2 and 7.
            if (v > c.Umbral_C) suma += v - c.Umbral_C;
            p = suma;
        }
        // Must come after the sum, so that rows outside the day range still count towards the
        // points drawn later.
        if (d < 0 || d > 366 || !escalable) continue;
        double y = Y(p);

        switch (c.TipoGraf_C) {
        case 0:
            sup.Line(penX, penY, x, y, ColorRGB(c.Color_C));
            penX = x;
            penY = y;
            break;
        case 1: {
            sup.setFillStyle(c.Relleno_C);
            sup.setFillColor(c.Color_C);
            // Posic_C moves the bar by whole days and then by Posic_C times Grosor_C more:
            // position 2 and width 3 shift it two days and 6 units. The foot of the bar is at
            // value 0, whatever Min_C is.
            const int dd = d + c.Posic_C;
            const double despl = c.Posic_C * c.Grosor_C;
            const double x0 = XIzq(dd) + despl, x1 = XIzq(dd + 1) + despl;
            sup.Line(x0, y, x1, Y(0), ColorRGB(c.Color_C), Superficie::Caja);
            penX = x1;
            penY = Y(0);
            sup.setForeColor(QColor(Qt::black));
            if (gOpcionesGraf[0] && clima) {
                const QString fecha = mdlCampania::FechaDeDiaCampania(dd, c.Anio_C, 2);
                AplicaFuente(sup, gFuentesGraf[3]);
                sup.setForeColor(QColor(Qt::black));
                sup.setCurrentX(x0 - sup.TextWidth(fecha) / 2);
                sup.setCurrentY(y - sup.TextHeight(QStringLiteral("X")));
                sup.Print(fecha, true);
                penX = sup.CurrentX();
                penY = sup.CurrentY();
            }
            break;
        }
        case 7: {
            // Shows only whether there is something: a value above 0 becomes 1, in puntos too. The
            // box reaches from the pen's x to this day's, but above width 2 the pen is first
            // brought to x, which leaves separate marks in place of a band.
            p = p > 0 ? 1.0f : 0.0f;
            y = Y(p);
            sup.setFillStyle(0);
            sup.setFillColor(c.Color_C);
            if (c.Grosor_C > 2) penX = x;
            penY = y + desplFila;
            sup.Line(penX, penY, x, y + desplFila + 6 + c.Grosor_C, ColorRGB(c.Color_C), Superficie::Caja);
            penX = x;
            penY = y + desplFila + 6 + c.Grosor_C;
            // Width 5 adds an arrowhead, two strokes meeting above the mark. The last setDrawWidth
            // restores what GrosorLinea gave for 5, which the next row's box needs.
            if (c.Grosor_C == 5) {
                sup.setDrawWidth(2 * gFactorGrosor);
                sup.Line(x - 4, y + desplFila + 2, x, y + desplFila - 6, ColorRGB(c.Color_C));
                sup.Line(x + 5, y + desplFila + 2, x, y + desplFila - 6, ColorRGB(c.Color_C));
                penX = x;
                penY = y + desplFila - 6;
                sup.setDrawWidth(5 * gFactorGrosor);
            }
            break;
        }
        case 11:
        case 13: {
            // The figure needs two neighbouring columns, and cc is the lower-numbered one in both
            // types: type 11 on DATO4 and type 13 on DATO3 both pair DATO3 with DATO4. With cc =
            // 20 and b = 10 the aspect is 2; the fixed 0.1 avoids a division by zero.
            const float q = ValorDato(rs, c.TipoGraf_C == 11 ? c.NoDato_C - 1 : c.NoDato_C + 1);
            const float cc = c.TipoGraf_C == 13 ? p : q;
            const float b = c.TipoGraf_C == 13 ? q : p;
            const double aspecto = b > 0 ? double(cc) / double(b) : 0.1;
            sup.setFillStyle(0);
            sup.setFillColor(ColorPaleta(10));
            sup.Circle(x, Y(cc / 2), double(cc) * double(escala) / 2, QColor(), aspecto);
            penX = x;
            penY = Y(cc / 2);
            break;
        }
        case 15: {
            float total = 0, debajo = 0;
            // Draws one segment of a column stacked to 100. Trazo_C and Posic_C are the group's
            // first and last columns, and debajo adds up those before this curve's own. With 10,
            // 30 and 40 in the group, the second curve runs from 12.5 to 50, that is 10 and 40 out
            // of 80.
            for (int j = c.Trazo_C; j <= c.Posic_C; ++j) {
                const QVariant dato = rs[QStringLiteral("DATO") + QString::number(j)].Value();
                if (dato.isNull()) continue;
                const float vj = mdlValores::CSng(dato);
                total += vj;
                if (j < c.NoDato_C) debajo += vj;
            }
            if (total == 0) continue;   // an empty group has no share to draw
            sup.setFillStyle(0);
            sup.setFillColor(c.Color_C);
            const double arriba = base - double(p + debajo) * 100.0 / total * escala;
            const double abajo = base - double(debajo) * 100.0 / total * escala;
            sup.Line(XIzq(d), arriba, XIzq(d + 1), abajo, QColor(Qt::black), Superficie::Caja);
            penX = XIzq(d + 1);
            penY = abajo;
            break;
        }
        default:
            continue;
        }
        if (puntos) puntos->append({d, p});
    }
    rs.Close();
    sup.setCurrentX(penX);
    sup.setCurrentY(penY);

    // The clip has to go first, because the scale stands beside the plot area and would be cut
    // away.
    recorte.Quita();
    if (modo == 1 && gNumEscalas[1] < 4 && EscalaEnPantalla(c)) DibujaEscala(c.Min_C, c.Max_C, c.Color_C, sup, 1);
    return filas;
}

void FondoCabecera(Superficie& sup)
{
    bool pintada = false;
    if (!gImagenFondoGraf.isEmpty()) {
        QApplication::processEvents();
        // PintaImagenFondo empties gImagenFondoGraf when the picture cannot be loaded; the plain
        // colour below then takes over, and later calls go straight to it.
        pintada = PintaImagenFondo(sup, gImagenFondoGraf);
    }
    const double W = sup.ScaleWidth(), H = sup.ScaleHeight();
    if (gImagenFondoGraf.isEmpty() || !pintada) {
        sup.setFillStyle(0);
        sup.setFillColor(ColorPaleta(gColorFondoGraf));
        sup.Line(0, 0, W, H, ColorRGB(ColorPaleta(gColorFondoGraf)), Superficie::CajaRellena);
    }
    if (gOpcionesGraf[3]) {
        sup.setDrawWidth(1);
        sup.setDrawStyle(0);
        sup.setFillStyle(1);
        if (gOpcionesGraf[4]) {
            // Raised look: light top and left edges, dark bottom and right ones.
            sup.Line(0, 0, W - 1, 0, QColor(Qt::white));
            sup.Line(0, 0, 0, H - 1, QColor(Qt::white));
            sup.Line(0, H - 1, W - 1, H - 1, QColor(Qt::darkGray));
            sup.Line(W - 1, 0, W - 1, H - 1, QColor(Qt::darkGray));
        } else {
            sup.Line(0, 0, W - 1, H - 1, QColor(Qt::black), Superficie::Caja);
        }
    }
    sup.setCurrentX(0);
    sup.setCurrentY(0);
}

void DibujaCabecera(Superficie& sup, int modo, const Cabecera& l1, const Cabecera& l2, const Cabecera& l3)
{
    if (modo == 1) {
        FondoCabecera(sup);
    } else {
        sup.setForeColor(ColorRGB(ColorPaleta(15)));
        sup.Print(QStringLiteral(" "));
    }
    // The header's box: on the screen the whole header box, inside its border when it has one;
    // on paper the chart's rectangle.
    const double borde = modo == 1 && gOpcionesGraf[3] ? 1 : 0;
    const double X0 = modo == 1 ? borde : gMargenGraf[0], Y0 = modo == 1 ? borde : gMargenGraf[1];
    const double W = modo == 1 ? sup.ScaleWidth() - 2 * borde : gTamGraf[0];
    const double hb = modo == 1 ? sup.ScaleHeight() - 2 * borde : double(gAltoCabecera - 12);
    const Cabecera* lineas[3] = {&l1, &l2, &l3};
    double y1 = Y0, y2 = Y0;
    for (int k = 1; k <= 3; ++k) {
        const Cabecera& l = *lineas[k - 1];
        AplicaFuente(sup, l.Fuent);
        sup.setForeColor(QColor(Qt::black));
        const double th = sup.TextHeight(QStringLiteral("X"));
        // a line set to the left or to the right keeps a quarter of its height clear of the
        // box's side, as the glyphs of a centred line do
        const double lado = th / 4;
        // On paper a line wider than the chart goes on in further rows (below it for lines 1
        // and 3, above it for line 2, which stands on the header's bottom), so that no word
        // runs off the sheet.
        const QStringList filas = modo == 2 ? FilasTexto(sup, l.Tex, W - 2 * lado) : QStringList{l.Tex};
        double y;
        if (k == 1) y = y1 = Y0;
        else if (k == 2) y = y2 = Y0 + hb - th;
        else y = (y1 + y2) / 2;
        if (k == 2) y -= th * double(filas.size() - 1);
        // A justification outside 1 to 3 starts where the pen stood before this line. It is taken
        // once, so that further rows begin at the same x and not after the previous row's text.
        const double xPrevia = sup.CurrentX();
        for (const QString& fila : filas) {
            const double tw = sup.TextWidth(fila);
            double x = xPrevia;
            switch (l.JustifTex) {
            case 1: x = X0 + lado; break;
            case 2: x = X0 + (W - tw) / 2; break;
            case 3: x = X0 + W - lado - tw; break;
            default: break;
            }
            sup.setForeColor(l.ColorTex);
            sup.setCurrentX(x);
            sup.setCurrentY(y);
            sup.Print(fila);
            y += th;
        }
    }
}

void DibujaLeyendaCurva(Superficie& sup, const Curva& c, int fila, int izq, int arriba, int despIzq, int despArriba,
                        int largo, int colorTexto)
{
    const double h = RedondeoPar(sup.TextHeight(QStringLiteral("X")));
    const double x = izq + despIzq;
    const double y = fila * h + arriba + despArriba + h / 2;
    double penX = x, penY = y;

    sup.setDrawWidth(c.TipoGraf_C == 7 ? 2 * gFactorGrosor : GrosorLinea(c.Grosor_C));
    if (c.TipoGraf_C < 15) sup.setDrawStyle(c.Trazo_C);
    switch (c.TipoGraf_C) {
    case 0:
        sup.Line(penX, penY, penX + largo, penY, ColorRGB(c.Color_C));
        penX += largo;
        break;
    case 1:
    case 7:
    // Type 7 gets a band as long as a line sample and half a row high; the others get a small box.
    // With h = 12 and largo = 20 that box spans x + 10 to x + 16, and the text begins at x + 28.
    case 15: {
        sup.setFillStyle(c.Relleno_C);
        sup.setFillColor(c.Color_C);
        double ax, ay, bx, by;
        if (c.TipoGraf_C == 7) {
            ax = penX;
            ay = penY - h / 4;
            bx = ax + largo;
            by = ay + h / 2;
        } else {
            ax = penX + largo / 2.0;
            ay = penY - h / 2;
            bx = ax + h / 2;
            by = ay + h / 1.5;
        }
        sup.Line(ax, ay, bx, by, ColorRGB(c.Color_C), Superficie::Caja);
        penX = bx + h / 2;
        penY = y;
        break;
    }
    // Types without a sample, such as 11 and 13, get the text alone, half a row height in from x.
    default:
        break;
    }
    penX += h / 2;
    penY -= h / 2;
    sup.setForeColor(ColorRGB(ColorPaleta(colorTexto)));
    sup.setCurrentX(penX);
    sup.setCurrentY(penY);
    sup.Print(TextoLeyenda(c), true);
}

bool PintaImagenFondo(Superficie& sup, QString& ruta)
{
    const QImage imagen(ruta);
    if (imagen.isNull()) {
        ruta.clear();
        return false;
    }
    sup.PaintPicture(imagen, 0, 0, sup.ScaleWidth(), sup.ScaleHeight());
    return true;
}
}
