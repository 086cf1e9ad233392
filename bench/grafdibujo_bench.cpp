// Speed of drawing a full curve chart on the screen: the day axis with its grids, ten curves
// (five over a year of daily climate data, five over a season of weekly samplings, of every
// kind), fifty operation icons, the legend rows and the header, as each redraw does it.
// Target: under 100 ms per drawing.
//
//   grafdibujo_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "SoporteBench.h"
#include "charts/curves/mdlGraficDibujo.h"
#include "charts/curves/mdlGraficEjes.h"
#include "core/BDatos.h"
#include "core/TransaccionBD.h"
#include "core/mdlVariables.h"
#include "core/print/Superficie.h"
#include "core/print/mdlGrafic.h"

using namespace mdlGrafic;

namespace {

// A year of daily climate for one station and a season of weekly samplings for one parcel.
void AniadeDatos(BDatos& bd)
{
    // One transaction spans the two deletes and the 396 inserts (366 days plus 30 samplings), and
    // Confirma at the end closes it.
    TransaccionBD t(bd);
    // Rows under the BENCH codes are removed first, so a database that already holds them does not
    // end up with each day or week twice.
    bd.Ejecutar("DELETE * FROM DATOS WHERE CODESTAC = 'BENCH'");
    bd.Ejecutar("DELETE * FROM D_MUESTREOS WHERE CODPARCELA = 'BENCH'");
    for (int dia = 1; dia <= 366; ++dia) {
        // The base temperature is a yearly sine wave between -2 and 22: day 110 gives exactly 10,
        // the coldest point falls near day 18 and the warmest near day 201. With the offsets
        // below, the maximum peaks at 30 and the minimum bottoms out at -6.
        const double t0 = 10 + 12 * std::sin((dia - 110) * 3.14159 / 183);
        // Humidity cycles between 60 and 89, and rain is 12 on days divisible by 7 and 0 on the
        // rest.
        bd.Ejecutar(QStringLiteral("INSERT INTO DATOS (CODESTAC, ANIO, DIAJUL, TempMax, TempMin, tempmed, HumMed, "
                                   "Pluviom) VALUES ('BENCH', 2012, %1, %2, %3, %4, %5, %6)")
                        .arg(dia)
                        .arg(t0 + 8)
                        .arg(t0 - 4)
                        .arg(t0 + 2)
                        .arg(60 + dia % 30)
                        .arg(dia % 7 == 0 ? 12 : 0));
    }
    // Weekly samplings run from day 60 to day 263 (60 + 29 * 7).
    for (int semana = 0; semana < 30; ++semana) {
        const int dia = 60 + semana * 7;
        // The repeated %1 puts the same day in DIAJUL and DIAOR2, while DIAJES carries the year in
        // front: day 60 becomes 2012060. DATO3, DATO4 and DATO5 add up to 100 in every row, for
        // example 10 + 30 + 60 in week 0 and 39 + 30 + 31 in week 29.
        bd.Ejecutar(QStringLiteral("INSERT INTO D_MUESTREOS (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, ANIO, "
                                   "DIAJUL, DIAJES, DIAOR2, TIPOMUESTREO, DATO1, DATO2, DATO3, DATO4, DATO5) VALUES "
                                   "('41', '001', 'BENCH', 2012, 2012, %1, %2, %1, 'PLAGA', %3, %4, %5, %6, %7)")
                        .arg(dia)
                        .arg(2012000 + dia)
                        .arg(semana % 9)
                        .arg(semana % 5 + 1)
                        .arg(10 + semana)
                        .arg(30)
                        .arg(60 - semana));
    }
    t.Confirma();
}

std::vector<Curva> Curvas()
{
    // The codes and the year used here must match those AniadeDatos writes, or the curves find
    // none of its rows.
    std::vector<Curva> r;
    const char* columnas[] = {"TempMax", "TempMin", "tempmed", "HumMed", "Pluviom"};
    for (int i = 0; i < 5; ++i) {
        Curva c;
        // In these climate curves CodTerm_C carries the station code and CodMuestr_C the column
        // name of DATOS.
        c.TipoDat_C = 4;
        c.CodTerm_C = "BENCH";
        c.Anio_C = 2012;
        c.CodMuestr_C = columnas[i];
        c.TipoGraf_C = i == 4 ? 1 : 0;
        c.Grosor_C = 1 + i % 3;
        // Humidity reaches 89, so it gets a scale maximum of 100; the other four columns stay at
        // or below 30 and share 40.
        c.Max_C = i == 3 ? 100 : 40;
        c.Color_C = ColorPaleta(1 + i);
        c.Leyend_C = QStringLiteral("Estación BENCH %1").arg(columnas[i]);
        r.push_back(c);
    }
    const int tipos[] = {0, 1, 7, 13, 15};
    for (int i = 0; i < 5; ++i) {
        Curva c;
        c.TipoDat_C = 3;
        c.CodProv_C = "41";
        c.CodTerm_C = "001";
        c.CodParc_C = "BENCH";
        c.Anio_C = 2012;
        c.CodMuestr_C = "PLAGA";
        // The first four curves alternate between DATO1 (0 to 8) and DATO2 (1 to 5), which fit
        // under their maximum of 10. Type 15 starts from field 4 and takes its own stroke,
        // position and a maximum of 100.
        c.NoDato_C = tipos[i] == 15 ? 4 : 1 + i % 2;
        c.TipoGraf_C = tipos[i];
        c.Trazo_C = tipos[i] == 15 ? 3 : 0;
        c.Posic_C = tipos[i] == 15 ? 5 : 0;
        c.Grosor_C = 2;
        c.Max_C = tipos[i] == 15 ? 100 : 10;
        c.Color_C = ColorPaleta(8 + i);
        c.Leyend_C = QStringLiteral("Parcela BENCH dato %1").arg(c.NoDato_C);
        r.push_back(c);
    }
    return r;
}

double Ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

}  // namespace

int main(int argc, char** argv)
{
    // The platform has to be set before the QApplication is built, because Qt picks its plugin
    // there; a value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString grande = bench::BaseGrande(argc, argv, tmp);
    if (grande.isEmpty()) return 1;
    const QString copia = tmp.filePath("graficas.mdb");
    QFile::copy(grande, copia);
    // QFile::copy carries the permissions over too, so a read-only source would give a copy that
    // AniadeDatos could not write to.
    QFile(copia).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    BDatos bd;
    if (bd.AbrirGrupo(copia) != 1) {
        std::fprintf(stderr, "no se abre %s\n", qPrintable(copia));
        return 1;
    }
    AniadeDatos(bd);

    mdlVariables::gFechaIniCamp = QStringLiteral("01/01");
    mdlVariables::gCampaniaPartida = false;
    for (int f = 1; f <= 4; ++f) FuenteNormal(gFuentesGraf[f]);
    const std::vector<Curva> curvas = Curvas();
    QImage icono(32, 32, QImage::Format_ARGB32);
    icono.fill(Qt::darkGreen);

    // A maximised chart box and its header box.
    VistaPrevia graf, titulo, leyenda;
    graf.resize(1240, 520);
    titulo.resize(1240, 50);
    leyenda.resize(1240, 16);
    // Pixel scale makes the ScaleWidth and ScaleHeight read in each lap, and the icon positions,
    // count in pixels.
    for (VistaPrevia* v : {&graf, &titulo, &leyenda}) v->setScaleMode(Superficie::vbPixels);
    Cabecera cab[3];
    for (Cabecera& c : cab) FuenteNormal(c.Fuent);
    cab[0].Tex = "Seguimiento de plagas y clima";
    cab[1].Tex = "Campaña 2012";

    std::vector<double> tiempos;
    int filas = 0;
    // Of the 21 laps, 20 are measured. Everything a redraw needs is repeated inside the timed
    // part, including the global margin, size and line width.
    for (int vuelta = 0; vuelta < 21; ++vuelta) {
        QElapsedTimer t;
        t.start();
        gMargenGraf = {0, 0};
        gTamGraf = {int(graf.ScaleWidth()), int(graf.ScaleHeight())};
        gFactorGrosor = 1;
        graf.Cls();
        titulo.Cls();
        ReiniciaEscalas(1);
        DibujaEjes(1, 12, 7, graf, 1, true);
        // Reset in each lap, so the printed row count belongs to one drawing and not to the sum of
        // all laps.
        filas = 0;
        for (size_t i = 0; i < curvas.size(); ++i) {
            filas += DibujaCurva(bd, curvas[i], graf, 1, false);
            // A single legend surface is wiped and reused for each curve, so the cost of ten
            // legend rows is measured although only the last one remains on it.
            leyenda.Cls();
            AplicaFuente(leyenda, gFuentesGraf[1]);
            DibujaLeyendaCurva(leyenda, curvas[i], 0, 4, 0, 0, 0, 26, 0);
        }
        // Icons start at x = 10 and the last ends at 1218, inside the 1240 pixels. The 24 pixel
        // step is narrower than an icon, but neighbours differ by at least 40 in height, so they
        // do not overlap.
        for (int i = 0; i < 50; ++i) graf.PaintPicture(icono, 10 + i * 24, 400 - (i % 5) * 40, 32, 32);
        DibujaCabecera(titulo, 1, cab[0], cab[1], cab[2]);
        if (vuelta > 0) tiempos.push_back(Ms(t));   // the first drawing warms the caches
    }
    // The target is only printed; the exit code does not depend on the median.
    std::printf("grafica completa (10 curvas, %d filas, 50 iconos): mediana %.1f ms en %zu vueltas (objetivo < 100 ms)\n",
                filas, bench::Mediana(tiempos), tiempos.size());
    return 0;
}
