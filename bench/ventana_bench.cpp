// Speed of the main window: the load from its entry to the remembered parcel shown, and a
// change of parcel in the parcel combo, on the large generated database (5,000 parcels,
// three campaigns) and on the crop's small example database. The load includes the check of
// the data database before anything is written into it (the pages of what the start writes);
// its own time is printed beside.
//
//   ventana_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "SoporteBench.h"
#include "core/ui/Aplicacion.h"
#include "core/BDatos.h"
#include "core/mdlConfig.h"
#include "core/mdlVariables.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/ExamenBDDatos.h"
#include "startup/mdlArranque.h"
#include "startup/mdlPerfilCultivo.h"

namespace {

struct Medida {
    double cargaMs = 0;        // median load
    double cargaPrimeraMs = 0; // first load (it runs the upgrade pass on a fresh file)
    double cambioMs = 0;       // median parcel change
    double cambioMaxMs = 0;
    int parcelasCombo = 0;
    double primeraPinturaMs = 0; // the window's first paint after its last load
    double compruebaMs = 0;    // median check of the data database, part of each load
    double megas = 0;          // size of the data database
};


// Remembers the last parcel of the database (the load then selects it).
void RecuerdaUltimaParcela(const QString& ruta)
{
    BDatos bd;
    if (bd.AbrirGrupo(ruta) != 1) return;
    Recordset rs = bd.AbreStatic("SELECT CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, DATO1 FROM D_PARCELAS "
                                 "ORDER BY CODPROVINCIA DESC, CODTERMINO DESC, ANIO DESC, CODPARCELA DESC");
    if (rs.Eof()) return;
    const QString prov = rs.Valor("CODPROVINCIA").toString();
    const QString term = rs.Valor("CODTERMINO").toString();
    bench::RecuerdaParcela(prov, term, rs.Valor("ANIO").toInt(), rs.Valor("CODPARCELA").toString(),
                           rs.Valor("DATO1").toString());
}

Medida Mide(const QString& baseDatos, const QString& carpeta, int cargas, int cambios)
{
    Medida m;
    const QString destino = bench::MundoConBase(carpeta, baseDatos);
    RecuerdaUltimaParcela(destino);

    std::vector<double> tiempos;
    for (int i = 0; i < cargas; ++i) {
        mdlVariables::gNumCultivo = 10;
        const QString cultivo = mdlPerfilCultivo::PerfilCultivo(10);
        QElapsedTimer t;
        t.start();
        frmMain::Mostrar(cultivo);
        const double ms = t.nsecsElapsed() / 1e6;
        frmMain* f = frmMain::Instancia();
        if (!f || f->RecDParc.Eof()) {
            std::fprintf(stderr, "la ventana no mostró la parcela recordada\n");
            std::exit(1);
        }
        if (i == 0) m.cargaPrimeraMs = ms; else tiempos.push_back(ms);
        if (i == cargas - 1) {
            m.parcelasCombo = f->cmbParcelas->count();
            // A user changes the parcel on a window already drawn: its first paint is timed on
            // its own, not as part of the first change.
            QElapsedTimer p;
            p.start();
            QCoreApplication::processEvents();
            m.primeraPinturaMs = p.nsecsElapsed() / 1e6;
            std::vector<double> cambiosMs;
            for (int k = 0; k < cambios; ++k) {
                const int j = (f->cmbParcelas->currentIndex() + 7) % f->cmbParcelas->count();
                QElapsedTimer c;
                c.start();
                f->cmbParcelas->setCurrentIndex(j);
                emit f->cmbParcelas->activated(j);
                cambiosMs.push_back(c.nsecsElapsed() / 1e6);
            }
            m.cambioMs = bench::Mediana(cambiosMs);
            m.cambioMaxMs = *std::max_element(cambiosMs.begin(), cambiosMs.end());
        }
        f->close();
        delete frmMain::Instancia();
    }
    m.cargaMs = tiempos.empty() ? m.cargaPrimeraMs : bench::Mediana(tiempos);
    m.compruebaMs = bench::MideMs(5, [&] { mdlArranque::RechazoBDDatos(destino); });
    m.megas = QFileInfo(destino).size() / 1048576.0;
    return m;
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Aplicacion app(argc, argv);   // the program's own: every user event goes through its damage watch
    QTemporaryDir tmp;
    const QString grande = bench::BaseGrande(argc, argv, tmp);
    if (grande.isEmpty()) return 1;
    const QString ejemplo = mdlConfig::CarpetaPrograma() + "/ULVHorti.ejp";

    const Medida pequena = Mide(ejemplo, tmp.filePath("pequena"), 6, 30);
    const Medida grandeM = Mide(grande, tmp.filePath("grande"), 6, 30);
    auto informa = [](const char* nombre, const Medida& m) {
        std::printf("%-28s carga %8.1f ms (primera %8.1f ms)  primera pintura %6.1f ms  cambio de parcela %6.1f ms "
                    "(máx %6.1f ms)  %d parcelas en el combo\n",
                    nombre, m.cargaMs, m.cargaPrimeraMs, m.primeraPinturaMs, m.cambioMs, m.cambioMaxMs,
                    m.parcelasCombo);
    };
    informa("ejemplo (ULVHorti.ejp)", pequena);
    informa("base grande", grandeM);
    for (const auto& [nombre, m] : {std::pair{"ejemplo", &pequena}, std::pair{"base grande", &grandeM}})
        std::printf("comprobación de la base al abrir: %.1f ms (%s, %.1f MB), incluida en la carga\n", m->compruebaMs,
                    nombre, m->megas);
    std::printf("relación de carga grande/ejemplo: %.2f (primera carga %.2f)\n",
                pequena.cargaMs > 0 ? grandeM.cargaMs / pequena.cargaMs : 0,
                pequena.cargaPrimeraMs > 0 ? grandeM.cargaPrimeraMs / pequena.cargaPrimeraMs : 0);
    bench::Objetivo("carga de la ventana principal con la parcela recordada", grandeM.cargaMs, "ms", 400);
    bench::Objetivo("cambio de parcela, el peor", grandeM.cambioMaxMs, "ms", 20);
    bench::ObjetivoMemoria("ventana_bench");
    return bench::CodigoSalida();
}
