// Operation icons of the curve chart: series of one operation type of a parcel-campaign,
// each row an icon at its campaign day, on screen and on paper.
#include "charts/window/frmGraficas.h"

#include "charts/curves/mdlGraficEjes.h"
#include "charts/dialogs/IconosOperacion.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlMuestreos.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/Superficie.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <algorithm>

using namespace mdlGrafic;
using mdlVariables::gTiposOpc;

namespace {
using mdlIconosOpc::kLadoIcono;

// A null field comes back as an empty string, so the caption code below can test for missing data
// with isEmpty alone.
QString Texto(Recordset& rs, const QString& campo)
{
    const QVariant v = rs[campo].Value();
    return v.isNull() ? QString() : mdlValores::CStr(v);
}

// Text of a new icon from its row: the datum the type shows, after the type's own words.
QString TextoNuevoIcono(Recordset& rs, int fila)
{
    // Column 8 of the type's row holds the number of the DATO field to show. Empty or "0" means
    // the type has no caption, and the icon gets an empty text.
    const QString datoGraf = gTiposOpc.Valor(8, fila);
    if (datoGraf.isEmpty() || datoGraf == QLatin1String("0")) return {};
    const QString t = QStringLiteral(" ") + Texto(rs, QStringLiteral("DATO") + datoGraf);
    const QString tipo = gTiposOpc.Valor(0, fila);
    const QString desc2 = gTiposOpc.Valor(2, fila);
    if (tipo.startsWith(QLatin1String("TRATFP"))) return Texto(rs, QStringLiteral("DATO9")) + QStringLiteral(" ") + t;
    // The dose is built from whichever parts exist, and DATO14 is read into it only when DATO3 is
    // empty. With DATO6 "200" and DATO3 "Urea" the caption opens with the type's description, then
    // ": 200 Kg-l/Ha de Urea ", and the shown datum ends it.
    if (tipo == QLatin1String("FERTILI")) {
        QString dosis;
        const QString d6 = Texto(rs, QStringLiteral("DATO6"));
        if (!d6.isEmpty()) dosis = d6 + QStringLiteral(" Kg-l/Ha de ");
        const QString d3 = Texto(rs, QStringLiteral("DATO3"));
        const QString d14 = Texto(rs, QStringLiteral("DATO14"));
        if (!d3.isEmpty()) dosis += d3 + QStringLiteral(" ");
        else if (!d14.isEmpty()) dosis += d14 + QStringLiteral(" ");
        return desc2 + QStringLiteral(": ") + dosis + t;
    }
    return desc2 + QStringLiteral(" ") + t;
}
}

QPixmap frmGraficas::ImagenTipoOpc(int noIco) const { return mdlIconosOpc::IconoTipo(this, noIco); }

// Returns 1 when the selected operation type was added to the chart and 0 when nothing changed.
// The series is drawn first and recorded only if it has rows, so SeriesOpc holds no series that
// was empty when added.
int frmGraficas::NuevaSerieOpc()
{
    if (!cmbOpc || cmbOpc->currentIndex() < 0) return 0;
    // The combo item carries the row of gTiposOpc as its data; its position in the list is not
    // that row.
    const int fila = cmbOpc->currentData().toInt();
    // The label is both the legend and the identity of the series: the loop below finds a
    // duplicate by comparing this text, so whatever tells two series apart has to appear in it.
    const QString etiqueta = AbrevProvincia + TxtCampania.right(5) + QStringLiteral(" ") + NomTermino
                           + QStringLiteral(" ") + NomParcela + QStringLiteral(" ") + gTiposOpc.Valor(1, fila);
    for (int i = 1; i <= NumSeriesOpc; ++i)
        if (SeriesOpc[size_t(i)].Leyenda == etiqueta) {
            ui::MsgBox(mdlStdModulo::LeeLiteral(QStringLiteral("GRAFMSG03")), ui::vbInformation);
            return 0;
        }
    if (NumSeriesOpc >= kMaxSeries) {
        ui::MsgBox(QStringLiteral("La gráfica ya tiene %1 series de operaciones: no caben más.").arg(kMaxSeries),
                   ui::vbInformation);
        return 0;
    }
    mdlFicherosGrafica::SerieOpc s;
    s.Leyenda = etiqueta;
    s.CodProv = CodProvincia;
    s.CodTerm = CodTermino;
    s.Campania = AnioCampania;
    s.CodParc = CodParcela;
    s.TipoOpc = gTiposOpc.Valor(0, fila);
    s.PosIcono = mdlValores::CInt(QVariant(gTiposOpc.Valor(3, fila)));
    // Heights are tenths of the plot (1 to 10); a type that keeps its height as a percentage
    // of the plot (above 10) gets the nearest tenth, so that its icons stay on the chart.
    if (s.PosIcono > 10) s.PosIcono = std::clamp(RedondeoPar(s.PosIcono / 10.0), 1, 10);
    // The series is drawn under the number it is about to take, because each icon records that
    // number in SerieIcono. The count rises only after a successful drawing.
    if (DibujaSerieOpc(s, NumSeriesOpc + 1) <= 0) return 0;
    ++NumSeriesOpc;
    SeriesOpc[size_t(NumSeriesOpc)] = s;
    // The slot may still carry damage noted for an earlier series, which GraficaIncompleta would
    // take as a reason to refuse this one.
    danioSerie_[size_t(NumSeriesOpc)].reset();
    return 1;
}

// Appends one icon per row after those already counted in NumIconos. A full redraw sets that count
// to zero and draws the series in order, so each row finds its old slot again, with its picture,
// height and caption, as long as the rows and their order have not changed. Returns the number of
// rows found, even if the icon limit stopped the drawing early.
int frmGraficas::DibujaSerieOpc(const mdlFicherosGrafica::SerieOpc& serie, int numSerie)
{
    const int fila = mdlMuestreos::IndiceOpc(serie.TipoOpc);
    Recordset rs = BDg->AbreStatic(QStringLiteral("SELECT * FROM D_OPC")
                                   + mdlCampania::WhereParcelaCampania(serie.CodProv, serie.CodTerm, serie.Campania,
                                                                       serie.CodParc)
                                   + QStringLiteral(" AND TIPOMUESTREO = ") + mdlSQL::Texto(serie.TipoOpc)
                                   + QStringLiteral(" ") + QStringLiteral(" ORDER BY DIAJES ASC"));
    const int filas = int(rs.RecordCount());
    const QString desc2 = gTiposOpc.Valor(2, fila);
    if (filas == 0) {
        // With this option chosen, types without rows are gathered in OpcSinDatos instead of
        // raising a message for each one; RECOLEC is left out of that list.
        const bool decision = optTipo[2] && optTipo[2]->isChecked();
        if (decision) {
            if (serie.TipoOpc != QLatin1String("RECOLEC")) OpcSinDatos += desc2 + QStringLiteral(", ");
        } else {
            ui::MsgBox(QStringLiteral("No hay opreaciones de ") + desc2, ui::vbInformation);
        }
        rs.Close();
        return 0;
    }
    // Slot 0 stays null so that icon n sits at index n, as in the parallel icon arrays.
    if (imgOpc.empty()) imgOpc.push_back(nullptr);
    const QString datoDuracion = gTiposOpc.Valor(6, fila);
    const int noIco = mdlValores::CInt(QVariant(gTiposOpc.Valor(7, fila)));
    int diaAnt = 0;
    float despl = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (NumIconos >= kMaxIconos) {
            ui::MsgBox(mdlStdModulo::LeeLiteral(QStringLiteral("GRAFMSG04")), ui::vbInformation);
            break;
        }
        const int n = ++NumIconos;
        if (int(imgOpc.size()) <= n) imgOpc.resize(size_t(n) + 1, nullptr);
        // During a resize the existing label is reused. Otherwise a new one is made and its click
        // handler connected with the icon's number.
        if (!EnResize || !imgOpc[size_t(n)]) {
            delete imgOpc[size_t(n)];
            auto* img = new QLabel(pctGraf);
            img->setObjectName(QStringLiteral("imgOpc%1").arg(n));
            img->resize(kLadoIcono, kLadoIcono);
            img->hide();
            ConectaClicIcono(img, n);
            imgOpc[size_t(n)] = img;
        }
        QLabel* img = imgOpc[size_t(n)];
        const int dia = mdlValores::CInt(rs[QStringLiteral("DIAORD")].Value());
        // Consecutive rows of the same day step down 16 pixels each so they don't cover one
        // another: three rows get 0, 16 and 32. A new day starts again at 0.
        despl = dia == diaAnt ? despl + 16 : 0;
        diaAnt = dia;
        TipoOpcIcono[size_t(n)] = fila;
        SerieIcono[size_t(n)] = numSerie;
        // An empty path marks a slot not yet filled, and only then are the defaults taken from the
        // row. "~DEF" stands for the type's own icon and also marks the slot as filled, so later
        // redraws keep the height, day and caption held there.
        if (RutaIcono[size_t(n)].isEmpty()) {
            RutaIcono[size_t(n)] = QStringLiteral("~DEF");
            PosIcono[size_t(n)] = serie.PosIcono;
            DiaIcono[size_t(n)] = dia;
            TextoIcono[size_t(n)] = TextoNuevoIcono(rs, fila);
        }
        img->setToolTip(TextoIcono[size_t(n)]);
        QPixmap dibujo;
        if (RutaIcono[size_t(n)] != QLatin1String("~DEF")) {
            if (QFileInfo::exists(RutaIcono[size_t(n)])) dibujo.load(RutaIcono[size_t(n)]);
            else RutaIcono[size_t(n)] = QStringLiteral("~DEF");
        }
        if (dibujo.isNull()) dibujo = ImagenTipoOpc(noIco);   // the type's own icon, also for an unreadable file
        img->setPixmap(dibujo);
        // -1 means the type has no duration and gets an ordinary icon. Zero or more makes
        // ColocaIconoOpc draw a bar, and a value that isn't numeric counts as 0.
        DuracionIcono[size_t(n)] = -1;
        if (!datoDuracion.isEmpty() && datoDuracion != QLatin1String("0")) {
            const QVariant v = rs[QStringLiteral("DATO") + datoDuracion].Value();
            DuracionIcono[size_t(n)] = mdlValores::IsNumeric(v) ? mdlValores::CInt(v) : 0;
        }
        // An icon with height 0 keeps its slot and data, but its label stays hidden.
        if (PosIcono[size_t(n)] > 0)
            ColocaIconoOpc(dia, PosIcono[size_t(n)], img, despl, DuracionIcono[size_t(n)], TextoIcono[size_t(n)],
                           PosTextoIcono[size_t(n)]);
    }
    rs.Close();
    return filas;
}

// Places one label on the screen plot, as a square icon centred on its day or as a bar as long as
// its duration, and prints its caption on the plot. The duration is taken by reference, so the
// shortened value is stored back in DuracionIcono.
void frmGraficas::ColocaIconoOpc(int dia, int posicion, QLabel* imagen, float despl, int& duracion,
                                 const QString& texto, int posTexto)
{
    const double H = gTamGraf[1];
    const auto X = [](int d) { return gMargenGraf[0] + (d - gDiaIniVisible + 1) * double(gPixelsDia); };
    // Height 1 stands on the bottom edge and each further step rises a tenth of the plot: in a
    // plot 400 high, position 4 gives 1200, which is 120 pixels up.
    const int producto = int(qint16((posicion - 1) * gTamGraf[1]));
    double arriba = H - producto / 10.0 - kLadoIcono + despl;
    double izq, ancho = kLadoIcono, alto = kLadoIcono;
    if (duracion < 0) {
        imagen->setScaledContents(false);
        imagen->setFrameStyle(QFrame::NoFrame);
        izq = X(dia) - kLadoIcono / 2.0 + 1;
    } else {
        arriba += 20;
        // The bar ends at day 365 at the latest: 30 days from day 350 become 15.
        if (duracion > 365 - dia) duracion = 365 - dia;
        imagen->setScaledContents(true);
        imagen->setFrameStyle(QFrame::Box | QFrame::Plain);
        alto = 11;
        izq = X(dia) - gPixelsDia;
        // A duration of 0 still shows, as a mark 11 pixels square.
        ancho = duracion == 0 ? 11 : duracion * double(gPixelsDia);
    }
    imagen->setGeometry(RedondeoPar(izq), RedondeoPar(arriba), std::max(1, RedondeoPar(ancho)),
                        std::max(1, RedondeoPar(alto)));
    if (posTexto > 0) {
        const double y = posTexto == 1 ? imagen->y() - pctGraf->TextHeight(QStringLiteral("X"))
                                       : imagen->y() + imagen->height();
        // moved in from the plot's edges, clear of the value scales in the strips beside it
        const double tw = pctGraf->TextWidth(texto);
        const double izqGraf = gMargenGraf[0], derGraf = gMargenGraf[0] + gTamGraf[0];
        pctGraf->setCurrentX(std::max(izqGraf, std::min(imagen->x() - tw / 2, derGraf - tw)));
        pctGraf->setCurrentY(y);
        pctGraf->Print(texto, true);
    }
    imagen->show();
}

// Prints from the icon arrays filled by the screen drawing, without reading the database again.
// The margins and plot size must already be those of the paper, as ImprimeGrafica sets them.
// Durations are not used here: each icon is a square a fourteenth of the plot's height.
void frmGraficas::ImprimeIconosOpc(Superficie& prn)
{
    const double mx = gMargenGraf[0], my = gMargenGraf[1], W = gTamGraf[0], H = gTamGraf[1];
    const int s = RedondeoPar(H / 14);
    const auto X = [&](int d) { return mx + (d - gDiaIniVisible + 1) * double(gPixelsDia); };
    prn.setForeColor(0L);
    int diaAnt = 0;
    double despl = 0;
    for (int n = 1; n <= NumIconos; ++n) {
        const int dia = DiaIcono[size_t(n)];
        // Skipped before the day is compared, so a hidden icon doesn't push down the next one of
        // its day.
        if (dia < gDiaIniVisible || dia > gDiaIniVisible + gDiasVisibles || PosIcono[size_t(n)] <= 0) continue;
        if (dia == diaAnt) {
            // The previous day is carried from one series to the next, so neighbouring icons of
            // two series on the same day are also stepped apart, by half an icon.
            despl += s / 2.0;
        } else {
            despl = 0;
            diaAnt = dia;
        }
        // the icon whole inside the plot's frame: on the first or the last day shown it stands
        // in from the edge, where the white mask around the plot would cover half of it
        const double hueco = s / 10.0;
        const double izq = std::max(mx + hueco, std::min(X(dia) - s / 2.0, mx + W - s - hueco));
        double arriba = my + H - (PosIcono[size_t(n)] - 1) * H / 10 - s + despl;
        QLabel* img = n < int(imgOpc.size()) ? imgOpc[size_t(n)] : nullptr;
        const QString& texto = TextoIcono[size_t(n)];
        const int posTexto = PosTextoIcono[size_t(n)];
        const double th = prn.TextHeight(texto);
        // a caption over an icon of the top row, or under one of the bottom row, stays inside the
        // frame, clear of its line: the icon moves down, or up, with it
        if (posTexto == 1 && arriba - th < my + hueco) arriba = my + hueco + th;
        if (posTexto == 2 && arriba + s + th > my + H - hueco) arriba = my + H - hueco - s - th;
        // The picture is taken from the screen label, so an icon with its own image file prints
        // with that image.
        const QImage dibujo = img ? img->pixmap().toImage() : ImagenTipoOpc(0).toImage();
        prn.PaintPicture(dibujo, izq, arriba, s, s);
        if (posTexto > 0) {
            // centred on the icon, moved in from the plot's edges: outside it the white mask
            // around the plot would paint over the text
            const double tw = prn.TextWidth(texto);
            prn.setCurrentX(std::max(mx, std::min(X(dia) - tw / 2, mx + W - tw)));
            prn.setCurrentY(posTexto == 1 ? arriba - th : arriba + s);
            prn.Print(texto, true);
        }
    }
}

// Empties the data of the given slots, with the range cut to 1 through kMaxIconos. The labels in
// imgOpc and the count NumIconos are left to the caller.
void frmGraficas::LimpiaIconos(int primero, int ultimo)
{
    for (int i = std::max(1, primero); i <= std::min(ultimo, kMaxIconos); ++i) {
        SerieIcono[size_t(i)] = 0;
        PosIcono[size_t(i)] = 0;
        PosTextoIcono[size_t(i)] = 0;
        DiaIcono[size_t(i)] = 0;
        DuracionIcono[size_t(i)] = 0;
        TipoOpcIcono[size_t(i)] = 0;
        // The empty path is what makes DibujaSerieOpc take fresh defaults the next time the slot
        // is used.
        RutaIcono[size_t(i)].clear();
        TextoIcono[size_t(i)].clear();
    }
}
