// Speed of the import of the climate network's daily files as the climate stations sheet runs
// it: a folder with a year of days for each of 20 stations (ten variables a day) imported into
// the large generated database; then the same folder again, when every day is already held.
//
//   clima_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

#include "SoporteBench.h"
#include "climate/FicheroSecuencial.h"
#include "climate/frmActKOR.h"
#include "core/ui/Aplicacion.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

namespace {

constexpr int kEstaciones = 20;
constexpr int kAnio = 2019;

// One station's file: the header naming its variables, the units line, then a line per day.
bool EscribeEstacion(const QString& carpeta, int n)
{
    const QString cod = QStringLiteral("SE%1").arg(100 + n);
    QStringList l;
    QString cab = QStringLiteral("FECHA   DIA  ");
    for (const char* v : {"TMax", "TMin", "TMed", "HumMax", "HumMin", "Precip", "Rad", "VVMed", "DVMed", "EtPMon"})
        cab += cod + QString::fromLatin1(v) + QLatin1Char(' ');
    l << cab.trimmed() << QStringLiteral("           (ºC)   (ºC)   (ºC)   (%)   (%)   (mm)");
    const QDate inicio(kAnio, 1, 1);
    for (int d = 1; d <= 365; ++d) {
        const QDate f = inicio.addDays(d - 1);
        const double t = 18 + 10 * std::sin(d / 58.0) + n * 0.1;
        l << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12")
                 .arg(f.toString(QStringLiteral("dd/MM/yy")))
                 .arg(d, 3, 10, QLatin1Char('0'))
                 .arg(t + 7, 0, 'f', 1)
                 .arg(t - 7, 0, 'f', 1)
                 .arg(t, 0, 'f', 1)
                 .arg(95)
                 .arg(40 + d % 20)
                 .arg(d % 9 == 0 ? 4.2 : 0.0, 0, 'f', 1)
                 .arg(12.5 + (d % 7), 0, 'f', 1)
                 .arg(1.5 + (d % 5) * 0.3, 0, 'f', 1)
                 .arg(d % 360)
                 .arg(3.1, 0, 'f', 1);
    }
    QFile fi(carpeta + QStringLiteral("/%1.txt").arg(cod));
    if (!fi.open(QIODevice::WriteOnly)) return false;
    fi.write(mdlClima::CodificaTexto(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return true;
}

long Dias(BDatos& bd)
{
    Recordset rs = bd.AbreStatic(QStringLiteral("SELECT COUNT(*) AS N FROM DATOS WHERE ANIO = %1").arg(kAnio));
    return rs.Valor(QStringLiteral("N")).toLongLong();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Aplicacion app(argc, argv);   // the program's own: every user event goes through its damage watch
    QTemporaryDir tmp;
    const QString grande = bench::BaseGrande(argc, argv, tmp);
    if (grande.isEmpty()) return 1;
    const QString destino = bench::MundoConBase(tmp.filePath(QStringLiteral("mundo")), grande);
    if (!bench::RecuerdaPrimeraParcela(destino)) return 1;
    const QString carpeta = tmp.filePath(QStringLiteral("red"));
    QDir().mkpath(carpeta);
    for (int n = 1; n <= kEstaciones; ++n)
        if (!EscribeEstacion(carpeta, n)) return 1;

    ui::GuionUI guion;
    guion.AceptaMensajes();
    frmMain* f = bench::AbreVentanaHorticolas();
    if (!f) return 1;

    // the importer window runs the whole folder as it opens; "Terminado" closes it
    guion.Ventana(QStringLiteral("frmActKOR"), [](QDialog& d) {
        static_cast<frmActKOR&>(d).cmdTerminado->click();
        return 1;
    });
    for (const char* vez : {"nuevos", "ya guardados"}) {
        frmActKOR imp;
        imp.BD = &f->BDDatos;
        const long antes = Dias(f->BDDatos);
        QElapsedTimer t;
        t.start();
        const int r = imp.Mostrar(carpeta, QStringLiteral("KOR"));
        const double ms = t.nsecsElapsed() / 1e6;
        std::printf("red %d estaciones x 365 días (%s): %.1f ms, %ld días añadidos, resultado %d (objetivo < 1000 ms)\n",
                    kEstaciones, vez, ms, Dias(f->BDDatos) - antes, r);
    }
    delete f;
    return 0;
}
