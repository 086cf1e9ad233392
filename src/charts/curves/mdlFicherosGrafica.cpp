/*
 * Writes and reads two kinds of comma-separated text file: a whole chart definition, and three
 * header lines with their height. Writing builds each line with small formatting helpers; reading
 * pulls items one by one through Items, which turns a missing or unfit item into a FalloLectura
 * that the reading functions catch and report as a result. The items carry no names, so the
 * reading order must mirror the writing order item for item, and some items are read only when the
 * version in the file's tag allows it. The "ConAviso" functions do the same work and add message
 * boxes.
 */
#include "charts/curves/mdlFicherosGrafica.h"

#include "core/FicheroSecuencial.h"
#include "core/ui/Prompts.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace mdlFicherosGrafica {

namespace {

// Descriptions of the reading failures, as the message box shows them.
const QString kTipos = QStringLiteral("No coinciden los tipos");
const QString kDesbordamiento = QStringLiteral("Desbordamiento");
const QString kSubindice = QStringLiteral("El subíndice está fuera del intervalo");
const QString kFinFichero = QStringLiteral("La entrada pasó del final del archivo");

// Chart and header files: no legend, title or header text comes near this length. The
// reader refuses a file with a longer item, so the writer never writes one.
constexpr int kMaxTexto = 1024;

// Gives both readers the limit that T cuts to on writing: a text of 1500 characters is stored as
// its first 1024 and still reads back.
ficheroSecuencial::Formato FormatoGrafica()
{
    ficheroSecuencial::Formato f;
    f.maxDato = kMaxTexto;
    return f;
}

// Thrown by Items and by the count checks; it does not leave this file, because the functions that
// open an Items catch it and return a failure instead.
struct FalloLectura {
    QString descripcion;
};

// Items of a sequential file, one after another, whatever the line breaks.
class Items {
public:
    explicit Items(ficheroSecuencial::LectorSecuencial& f) : f_(f) {}

    // The other getters all draw on this one, so running out of items is the same failure whatever
    // type was expected.
    QString Texto()
    {
        bool hay = false;
        QString s = f_.LeeItem(&hay);
        if (!hay) throw FalloLectura{kFinFichero};
        return s;
    }
    double Numero()
    {
        const QString s = Texto().trimmed();
        if (s.isEmpty()) return 0;
        double v = 0;
        if (!ficheroSecuencial::LeeNumeroPunto(s, v)) throw FalloLectura{kTipos};
        return v;
    }
    // Rounds before checking the range, with halves going to the even neighbour in the default
    // rounding mode: 2.5 gives 2 and 3.5 gives 4. The check is made on the double, since
    // converting one that does not fit an int is undefined.
    int Entero(long long minimo, long long maximo)
    {
        const double v = std::nearbyint(Numero());
        if (v < double(minimo) || v > double(maximo)) throw FalloLectura{kDesbordamiento};
        return int(v);
    }
    int Entero16() { return Entero(-32768, 32767); }
    long Entero32() { return Entero(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()); }
    float Simple()
    {
        const double v = Numero();
        if (std::fabs(v) > double(std::numeric_limits<float>::max())) throw FalloLectura{kDesbordamiento};
        return float(v);
    }
    // Takes the words in any letter case, or else a number, where anything but 0 means yes: "-1"
    // reads as true.
    bool SiNo()
    {
        const QString s = Texto().trimmed();
        if (s.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0) return true;
        if (s.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0) return false;
        double v = 0;
        if (!ficheroSecuencial::LeeNumeroPunto(s, v)) throw FalloLectura{kTipos};
        return v != 0;
    }

private:
    ficheroSecuencial::LectorSecuencial& f_;
};

// A text item, cut to the length the reader takes (a chart shows far less of it anyway).
QString T(const QString& s) { return ficheroSecuencial::ItemTexto(s.left(kMaxTexto)); }
QString N(long long n) { return QString::number(n); }
QString B(bool b) { return b ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"); }
// Shortest text that reads back as the same single, with a period.
QString S(float f)
{
    char buf[64];
    // to_chars ignores the locale, which keeps the separator a period, and writes no terminator,
    // so the length comes from r.ptr. Negative zero goes out as a plain 0.
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    QString s = QString::fromLatin1(buf, int(r.ptr - buf));
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}
QString Linea(const QStringList& items) { return items.join(QLatin1Char(',')); }

// The three file lines of a header line (text; colour and justification; font).
void EscribeCabecera(ficheroSecuencial::EscritorSecuencial& f, const Cabecera& c)
{
    f.Linea(T(c.Tex));
    f.Linea(Linea({N(c.ColorTex), N(c.JustifTex)}));
    f.Linea(Linea({T(c.Fuent.Nombre_F), N(c.Fuent.Tamanio_F), B(c.Fuent.Negrita_F), B(c.Fuent.Italica_F)}));
}

// Reads the seven items in the order EscribeCabecera writes them, straight into the caller's line:
// a failure halfway leaves the earlier fields already replaced.
void LeeLineaCabecera(Items& it, Cabecera& c)
{
    c.Tex = it.Texto();
    c.ColorTex = it.Entero32();
    c.JustifTex = it.Entero16();
    c.Fuent.Nombre_F = it.Texto();
    c.Fuent.Tamanio_F = it.Entero16();
    c.Fuent.Negrita_F = it.SiNo();
    c.Fuent.Italica_F = it.SiNo();
}
}

int VersionGrafica(const QString& etiqueta)
{
    // Shorter tags work too: "ver2" leaves just "2" here and gives 2. The first character that is
    // not an ASCII digit ends the number.
    const QString c = etiqueta.mid(3, 2);
    int v = 0;
    for (QChar ch : c) {
        if (!ch.isDigit() || ch.unicode() > 127) break;
        v = v * 10 + ch.digitValue();
    }
    return v;
}

Resultado GuardaGrafica(const QString& ruta, const DefinicionGrafica& g, QString& error)
{
    ficheroSecuencial::EscritorSecuencial f;
    if (!f.Abre(ruta, ficheroSecuencial::Apertura::ReemplazaAlCerrar)) {
        error = f.ErrorTexto();
        return Resultado::NoAbierto;
    }
    // The counts written must match the entries that follow, so the loops use the clamped values
    // and not those in g. A count of 130 curves is stored as 125, the most the reader takes.
    const int nCurvas = std::clamp(g.NumCurvas, 0, kMaxCurvas);
    const int nSeries = std::clamp(g.NumSeriesOpc, 0, kMaxSeriesOpc);
    f.Linea(T(QStringLiteral("ver07")));
    f.Linea(N(nCurvas));
    for (int c = 1; c <= nCurvas; ++c) {
        const Curva& k = g.Curvas[c];
        f.Linea(Linea({T(k.LeyDef_C), T(k.Leyend_C)}));
        f.Linea(Linea({T(k.CodProv_C), T(k.CodTerm_C), N(k.Anio_C), T(k.CodParc_C), T(k.CodMuestr_C), N(k.NoDato_C)}));
        f.Linea(Linea({N(k.TipoDat_C), N(k.TipoGraf_C), N(k.Color_C), N(k.Trazo_C), N(k.Grosor_C), N(k.Relleno_C)}));
        f.Linea(Linea({S(k.Max_C), S(k.Min_C), S(k.Umbral_C), N(k.DiaIniAcum_C), T(k.FechaIniAcum_C)}));
    }
    for (int t = 1; t <= 4; ++t) f.Linea(T(g.Titulos[t]));
    f.Linea(N(nSeries));
    for (int s = 1; s <= nSeries; ++s) {
        const SerieOpc& r = g.SeriesOpc[s];
        f.Linea(Linea({T(r.Leyenda), T(r.TipoOpc)}));
        f.Linea(Linea({T(r.CodProv), T(r.CodTerm), N(r.Campania), T(r.CodParc), N(r.PosIcono)}));
    }
    f.Linea(Linea({N(g.MesIni), N(g.MesFin)}));
    f.Linea(N(kMaxCabeceras));
    for (int h = 1; h <= kMaxCabeceras; ++h) EscribeCabecera(f, g.Cabeceras[h]);
    // The positions stand here, one to a line after the headers, and not with their curves,
    // because LeeGrafica looks for them in this place.
    for (int c = 1; c <= nCurvas; ++c) f.Linea(N(g.Curvas[c].Posic_C));
    // Decimals are written if there are any, but the reader takes a whole number: 12.5 comes back
    // as 12.
    f.Linea(S(float(g.LeyendaIzq)));
    f.Linea(S(float(g.LeyendaArriba)));
    f.Linea(N(g.AltoCabecera));
    if (!f.Cierra()) {
        error = f.ErrorTexto();
        return Resultado::Fallido;
    }
    return Resultado::Hecho;
}

bool GuardaGraficaConAviso(const QString& ruta, const DefinicionGrafica& g)
{
    QString error;
    const Resultado r = GuardaGrafica(ruta, g, error);
    // A file that could not be opened gives false without a message; only a failure after opening
    // is shown.
    if (r == Resultado::Fallido) ui::MsgBox(error, ui::vbExclamation);
    return r == Resultado::Hecho;
}

Resultado LeeGrafica(const QString& ruta, DefinicionGrafica& g, QString& error)
{
    ficheroSecuencial::LectorSecuencial f(FormatoGrafica());
    if (!f.Abre(ruta)) {
        error = f.ErrorTexto();
        return Resultado::NoAbierto;
    }
    Items it(f);
    try {
        const int v = VersionGrafica(it.Texto());
        // The tag and the curve count are read before anything in g changes, so a file that fails
        // on either leaves the chart as it came in.
        const int n = it.Entero16();
        g.NumCurvas = 0;
        g.NumSeriesOpc = 0;
        for (int c = 1; c <= n; ++c) {
            // Checked inside the loop, so the first 125 curves are loaded before a longer list
            // fails. A count of 0 or less skips the loop.
            if (c > kMaxCurvas) throw FalloLectura{kSubindice};
            // Filled apart from g, so a curve that fails halfway does not reach the chart, and
            // NumCurvas moves only after the copy. A fresh Curva also supplies the values of
            // fields that an older file lacks.
            Curva k;
            k.LeyDef_C = it.Texto();
            k.Leyend_C = it.Texto();
            k.CodProv_C = it.Texto();
            k.CodTerm_C = it.Texto();
            k.Anio_C = it.Entero16();
            k.CodParc_C = it.Texto();
            k.CodMuestr_C = it.Texto();
            k.NoDato_C = it.Entero16();
            k.TipoDat_C = it.Entero16();
            k.TipoGraf_C = it.Entero16();
            k.Color_C = it.Entero32();
            k.Trazo_C = it.Entero16();
            k.Grosor_C = it.Entero16();
            k.Relleno_C = it.Entero16();
            k.Max_C = it.Simple();
            k.Min_C = it.Simple();
            k.Umbral_C = it.Simple();
            // A version 6 file holds the start day but no start date. Reading the date there would
            // swallow the next item and shift everything after it.
            if (v >= 5) k.DiaIniAcum_C = it.Entero16();
            if (v >= 7) k.FechaIniAcum_C = it.Texto();
            mdlGrafic::CargaCurva(k, g.Curvas[c]);
            g.NumCurvas = c;
        }
        for (int t = 1; t <= 4; ++t) g.Titulos[t] = it.Texto();
        const int m = it.Entero16();
        for (int s = 1; s <= m; ++s) {
            if (s > kMaxSeriesOpc) throw FalloLectura{kSubindice};
            SerieOpc r;
            r.Leyenda = it.Texto();
            r.TipoOpc = it.Texto();
            r.CodProv = it.Texto();
            r.CodTerm = it.Texto();
            r.Campania = it.Entero16();
            r.CodParc = it.Texto();
            r.PosIcono = it.Entero16();
            g.SeriesOpc[s] = r;
            g.NumSeriesOpc = s;
        }
        g.MesIni = it.Entero16();
        g.MesFin = it.Entero16();
        if (v >= 2) {
            const int h = it.Entero16();
            for (int i = 1; i <= h; ++i) {
                if (i > kMaxCabeceras) throw FalloLectura{kSubindice};
                LeeLineaCabecera(it, g.Cabeceras[i]);
            }
        }
        if (v >= 3) {
            for (int c = 1; c <= g.NumCurvas; ++c) g.Curvas[c].Posic_C = it.Entero16();
            g.LeyendaIzq = it.Entero16();
            g.LeyendaArriba = it.Entero16();
        }
        g.AltoCabecera = 50;
        if (v >= 4) g.AltoCabecera = it.Entero16();
    } catch (const FalloLectura& e) {
        // a reading failure names the file and the line where it happened
        error = ficheroSecuencial::EnLinea(ruta, f.LineaLeida()) + e.descripcion;
        return Resultado::Fallido;
    }
    return Resultado::Hecho;
}

bool LeeGraficaConAviso(const QString& ruta, DefinicionGrafica& g)
{
    QString error;
    const Resultado r = LeeGrafica(ruta, g, error);
    // a file that is there but is not a chart file's text says why, as one that fails does
    if (r == Resultado::Fallido || (r == Resultado::NoAbierto && QFileInfo::exists(ruta)))
        ui::MsgBox(error, ui::vbExclamation);
    return r == Resultado::Hecho;
}

bool GuardaCabecera(const QString& ruta, const std::array<Cabecera, 4>& lineas, double alto)
{
    if (ruta.isEmpty() || ruta.contains(QLatin1Char('*'))) return false;
    ficheroSecuencial::EscritorSecuencial f;
    if (!f.Abre(ruta, ficheroSecuencial::Apertura::ReemplazaAlCerrar)) return false;
    f.Linea(T(QStringLiteral("ver2")));
    f.Linea(N(3));
    for (int i = 1; i <= 3; ++i) EscribeCabecera(f, lineas[i]);
    // Written as given, decimals included; LeeCabecera rounds it, so 49.6 comes back as 50.
    f.Linea(ficheroSecuencial::ItemNumero(alto));
    return f.Cierra();
}

namespace {
// The header lines and height of a header file already opened.
bool LeeCabeceraAbierta(ficheroSecuencial::LectorSecuencial& f, std::array<Cabecera, 4>& lineas, int& alto)
{
    Items it(f);
    try {
        const QString etiqueta = it.Texto();
        const int n = it.Entero16();
        for (int i = 1; i <= n; ++i) {
            if (i > 3) throw FalloLectura{kSubindice};
            LeeLineaCabecera(it, lineas[i]);
        }
        // The whole tag is compared, without VersionGrafica: a file tagged "ver02" gives its lines
        // but leaves the height as it was.
        if (etiqueta == QLatin1String("ver2")) alto = it.Entero16();
    } catch (const FalloLectura&) {
        return false;
    }
    return true;
}
}  // namespace

bool LeeCabecera(const QString& ruta, std::array<Cabecera, 4>& lineas, int& alto)
{
    if (ruta.isEmpty()) return false;
    ficheroSecuencial::LectorSecuencial f(FormatoGrafica());
    return f.Abre(ruta) && LeeCabeceraAbierta(f, lineas, alto);
}

bool LeeCabeceraConAviso(const QString& ruta, std::array<Cabecera, 4>& lineas, int& alto)
{
    if (ruta.isEmpty()) return false;
    ficheroSecuencial::LectorSecuencial f(FormatoGrafica());
    if (!f.Abre(ruta)) {
        // A name with no file behind it returns false in silence; the message is kept for a file
        // that exists but was refused.
        if (QFileInfo::exists(ruta)) ui::MsgBox(f.ErrorTexto(), ui::vbExclamation);
        return false;
    }
    return LeeCabeceraAbierta(f, lineas, alto);
}
}
