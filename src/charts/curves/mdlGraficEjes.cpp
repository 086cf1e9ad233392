#include "charts/curves/mdlGraficEjes.h"

#include "core/mdlCampania.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdl_Fechas.h"
#include "core/print/Superficie.h"
#include "core/print/mdlGrafic.h"
#include "core/ui/Prompts.h"

#include <QColor>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

namespace mdlGrafic {

namespace {
QColor ColorDeRGB(long c) { return QColor(ColorRojo(c), ColorVerde(c), ColorAzul(c)); }

// Widest label of each value scale drawn, by output mode (1 screen, 2 paper) and slot (1-4).
std::array<std::array<double, 5>, 3> gAnchoEscala{};

void EscribeEje(Superficie& s, double x, double y, const QString& texto)
{
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.Print(texto, true);
}
}

int RedondeoPar(double v) { return int(std::nearbyint(v)); }

// A text broken between words into rows no wider than 'ancho' (surface units); a single
// word wider than that stands whole in a row of its own.
QStringList FilasTexto(Superficie& sup, const QString& texto, double ancho)
{
    if (sup.TextWidth(texto) <= ancho) return {texto};
    QStringList filas;
    QString fila;
    for (const QString& palabra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString mas = fila.isEmpty() ? palabra : fila + QLatin1Char(' ') + palabra;
        if (!fila.isEmpty() && sup.TextWidth(mas) > ancho) {
            filas << fila;
            fila = palabra;
        } else {
            fila = mas;
        }
    }
    if (!fila.isEmpty() || filas.isEmpty()) filas << fila;
    return filas;
}

TablaMeses TablasMeses()
{
    TablaMeses t;
    t.inicio[1] = 1;
    for (int k = 1; k <= 12; ++k) {
        const int mes = mdlCampania::MesDeCampania(k);
        if (k >= 2) t.inicio[k] = t.inicio[k - 1] + mdl_Fechas::DiasMes(mdlCampania::MesDeCampania(k - 1), 1996);
        t.nombre[k] = mdl_Fechas::NombreMes(mes, 3);
    }
    t.inicio[13] = 367;
    return t;
}

void FijaEscalaDias(const TablaMeses& t, int mesIni, int mesFin)
{
    gDiaIniVisible = t.inicio[mesIni];
    gDiasVisibles = t.inicio[mesFin + 1] - t.inicio[mesIni];
    gPixelsDia = gDiasVisibles > 0 ? float(gTamGraf[0]) / float(gDiasVisibles) : 0.0f;
}

double XDeDia(int dia)
{
    return (dia - gDiaIniVisible) * double(gPixelsDia) + gMargenGraf[0];
}

QString ClaveEscala(float maximo, float minimo)
{
    return mdlValores::CStrSingle(maximo) + QLatin1Char('/') + mdlValores::CStrSingle(minimo);
}

void ReiniciaEscalas(int modo)
{
    if (modo < 1 || modo > 2) return;
    for (int s = 1; s <= 4; ++s) gEscalasDibujadas[modo][s] = QStringLiteral("0");
    gAnchoEscala[size_t(modo)].fill(0);
    gNumEscalas[modo] = 0;
}

void DibujaEjes(int mesIni, int mesFin, int fondo, Superficie& sup, int modo, bool rejillas,
                Superficie* ventana, double cajaIzq, double cajaArriba)
{
    const TablaMeses t = TablasMeses();
    const QColor colorRejilla = ColorDeRGB(ColorPaleta(ColorClaro(15, fondo)));
    sup.setDrawWidth(1);
    sup.setForeColor(QColor(Qt::black));

    FijaEscalaDias(t, mesIni, mesFin);
    const double h = sup.TextHeight(QStringLiteral("X"));
    const double X0 = gMargenGraf[0], Y0 = gMargenGraf[1];
    const double W = gTamGraf[0], H = gTamGraf[1];

    // Month names, centred 15 days before the next month's start.
    Superficie& rotulos = (modo == 1 && ventana) ? *ventana : sup;
    const double izq = (modo == 1 && ventana) ? cajaIzq : 0;
    const double arriba = (modo == 1 && ventana) ? cajaArriba : 0;
    if (modo == 1) {
        rotulos.setForeColor(QColor(Qt::black));
        Fuente f;
        FuenteNormal(f);
        AplicaFuente(rotulos, f);
    } else {
        PonFuente(sup, QStringLiteral("Times New Roman"), 8, false, false);
    }
    // on the screen the names stand just under the plot, the footer just under them
    const double altoNombres = modo == 1 ? rotulos.TextHeight(QStringLiteral("X")) : h;
    for (int m = mesIni; m <= mesFin; ++m) {
        const int x = RedondeoPar((t.inicio[m + 1] - t.inicio[mesIni] - 15) * double(gPixelsDia));
        const QString& nombre = t.nombre[m];
        if (modo == 1)
            EscribeEje(rotulos, izq + x + X0 - rotulos.TextWidth(nombre) / 2, arriba + H + Y0 + kHuecoRotulosMeses,
                       nombre);
        else
            EscribeEje(sup, X0 + x - sup.TextWidth(nombre) / 2, Y0 + H + h / 3, nombre);
    }

    // Footer.
    if (gOpcionesGraf[1]) {
        Superficie& pie = modo == 1 ? rotulos : sup;
        pie.setForeColor(ColorDeRGB(gColorPieGraf));
        AplicaFuente(pie, gFuentesGraf[4]);
        if (modo == 1)
            EscribeEje(pie, 5, arriba + H + Y0 + kHuecoRotulosMeses + std::ceil(altoNombres), gTextoPieGraf);
        else {
            // on paper a footer wider than the chart goes on in further rows below it
            double y = Y0 + H + h + 5 + h / 3;
            for (const QString& fila : FilasTexto(pie, gTextoPieGraf, W)) {
                EscribeEje(pie, X0, y, fila);
                y += pie.TextHeight(QStringLiteral("X"));
            }
        }
    }

    if (!rejillas) return;
    if (modo == 2 && sup.Orientation() == 2) sup.setDrawWidth(2);
    if (gLinVert) {
        const int paso = RedondeoPar(H / 60);
        if (paso > 0) {
            for (int w = 1; w <= H; w += paso)
                for (int i = 1; i <= mesFin - mesIni; ++i)
                    sup.PSet(X0 + RedondeoPar((t.inicio[mesIni + i] - t.inicio[mesIni]) * double(gPixelsDia)), Y0 + w,
                             colorRejilla);
        }
    }
    if (gLinHori) {
        const int pasoX = RedondeoPar(W / 90);
        const int pasoY = RedondeoPar(H / 10);
        if (pasoX > 0 && pasoY > 0) {
            const int ultima = RedondeoPar(H - H / 20);
            for (int w = 1; w <= W; w += pasoX)
                for (int v = pasoY; v <= ultima; v += pasoY)
                    sup.PSet(X0 + w, Y0 + v, colorRejilla);
        }
    }
}

int AltoBandaMeses(Superficie& sup)
{
    Fuente antes;
    LeeFuente(antes, sup);
    Fuente f;
    FuenteNormal(f);
    AplicaFuente(sup, f);
    double alto = std::ceil(sup.TextHeight(QStringLiteral("X")));
    if (gOpcionesGraf[1]) {
        AplicaFuente(sup, gFuentesGraf[4]);
        alto += std::ceil(sup.TextHeight(QStringLiteral("X")));
    }
    AplicaFuente(sup, antes);
    return int(alto) + 2 * kHuecoRotulosMeses;
}

namespace {
// Labels of a value scale in slot s: its four levels' values and, on paper, the slot's title.
QStringList RotulosDeEscala(float minimo, float maximo, int s, int modo)
{
    const float paso = (maximo - minimo) / 5;
    QStringList rotulos;
    for (int j = 1; j <= modo + 3; ++j)
        rotulos << (j <= 4 ? mdlValores::CStrSingle(float(j) * paso + minimo) : gTitulosEscala[size_t(s)]);
    return rotulos;
}

double AnchoMayor(Superficie& sup, const QStringList& textos)
{
    double ancho = 0;
    for (const QString& t : textos) ancho = std::max(ancho, sup.TextWidth(t));
    return ancho;
}

// Half an "X": the gap between a scale's labels and the plot's edge.
int MedioX(Superficie& sup) { return RedondeoPar(sup.TextWidth(QStringLiteral("X")) / 2); }

// Gap between a label and its level.
double Holgura() { return gTamGraf[1] / 120.0; }

// Slots 3 and 4 write below each level what 1 and 2 write above it. On a plot too low for
// both between two levels, they take a column of their own beside the first scale of their
// side, so that the two scales never print over each other.
bool EscalasEnColumnas(Superficie& sup)
{
    return 2 * (sup.TextHeight(QStringLiteral("X")) + Holgura()) > gTamGraf[1] / 5.0;
}
}

void DibujaEscala(float minimo, float maximo, long color, Superficie& sup, int modo)
{
    if (modo < 1 || modo > 2) return;
    const QString clave = ClaveEscala(maximo, minimo);
    int& n = gNumEscalas[modo];
    for (int k = 1; k <= n && k <= 4; ++k)
        if (gEscalasDibujadas[modo][k] == clave) return;
    if (n >= 4) return;
    const int s = ++n;
    gEscalasDibujadas[modo][s] = clave;
    if (modo == 1) gColoresEscala[s] = color;

    AplicaFuente(sup, gFuentesGraf[2]);
    sup.setForeColor(ColorDeRGB(color));
    const int medio = MedioX(sup);
    const float H = float(gTamGraf[1]);
    const double W = gTamGraf[0], X0 = gMargenGraf[0], Y0 = gMargenGraf[1];
    const double altoX = sup.TextHeight(QStringLiteral("X"));
    const QStringList rotulos = RotulosDeEscala(minimo, maximo, s, modo);
    gAnchoEscala[size_t(modo)][size_t(s)] = AnchoMayor(sup, rotulos);
    const double columna =
        (s >= 3 && EscalasEnColumnas(sup)) ? gAnchoEscala[size_t(modo)][size_t(s - 2)] + medio : 0;
    const bool derecha = s == 2 || s == 4;
    for (int j = 1; j <= modo + 3; ++j) {
        const float nivel = H - float(j) * H / 5;
        const QString& rotulo = rotulos[j - 1];
        const double x = derecha ? X0 + W + medio + columna : X0 - medio - columna - sup.TextWidth(rotulo);
        const double y = (s == 1 || s == 2) ? Y0 + nivel - altoX - Holgura() : Y0 + nivel + Holgura();
        EscribeEje(sup, x, y, rotulo);
    }
}

double AnchoFranjaEscalas(Superficie& sup, int modo, const QList<QPair<float, float>>& escalas, LadoEscalas lado)
{
    if (modo < 1 || modo > 2) return 0;
    // the scales in the order their slots are taken: one per key, four at most
    QStringList claves;
    QList<QPair<float, float>> ranuras;
    for (const auto& [minimo, maximo] : escalas) {
        const QString clave = ClaveEscala(maximo, minimo);
        if (claves.contains(clave) || claves.size() >= 4) continue;
        claves << clave;
        ranuras << QPair<float, float>(minimo, maximo);
    }
    // the side's first slot (1 or 2) and the one below it (3 or 4)
    const int primera = lado == EscalasDerecha ? 2 : 1, segunda = primera + 2;
    if (ranuras.size() < primera) return 0;
    Fuente antes;
    LeeFuente(antes, sup);
    AplicaFuente(sup, gFuentesGraf[2]);
    const int medio = MedioX(sup);
    const auto anchoRanura = [&](int s) {
        return AnchoMayor(sup, RotulosDeEscala(ranuras[s - 1].first, ranuras[s - 1].second, s, modo));
    };
    const double ancho1 = anchoRanura(primera);
    double franja = ancho1;
    if (ranuras.size() >= segunda) {
        const double columna = EscalasEnColumnas(sup) ? ancho1 + medio : 0;
        franja = std::max(franja, columna + anchoRanura(segunda));
    }
    AplicaFuente(sup, antes);
    return franja + 2 * medio;
}

bool EscalaValida(float maximo, float minimo)
{
    if (maximo > minimo) return true;
    ui::MsgBox(mdlStdModulo::LeeLiteral(QStringLiteral("ESCALAERR02")), ui::vbExclamation);
    return false;
}

}  // namespace mdlGrafic
