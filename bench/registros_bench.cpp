// Speed of the holding registers on the large generated database (5,000 parcels): the agenda
// opened from the main window's menu with 5,000 cards of one type and the list rebuilt for that
// type, and the machinery register with 500 machines and 5,000 inspections opened from its menu
// and a machine chosen (inspections and uses listed). The rows are added here.
//
//   registros_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <vector>

#include "SoporteBench.h"
#include "core/ui/Aplicacion.h"
#include "core/BDatos.h"
#include "core/TransaccionBD.h"
#include "core/mdlSQL.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "registers/frmAgenda.h"
#include "registers/frmMaquinaria.h"

namespace {

constexpr int kFichas = 5000;
constexpr int kMaquinas = 500;
constexpr int kRevisionesPorMaquina = 10;
constexpr int kTipoFichas = 23;
constexpr int kVueltas = 5;

bool CreaFilas(const QString& ruta)
{
    BDatos bd;
    if (bd.AbrirGrupo(ruta) != 1) return false;
    try {
        TransaccionBD t(bd);
        for (int i = 1; i <= kFichas; ++i)
            bd.Ejecutar(QString("INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1, DATO4, DATO8) VALUES (%1, %2, %1, "
                                "'B%3', '950 %3')")
                            .arg(mdlSQL::Texto(QString("Empresa de servicios %1, S.L.").arg(i, 5, 10, QChar('0'))))
                            .arg(kTipoFichas)
                            .arg(i));
        for (int m = 1; m <= kMaquinas; ++m) {
            const QString tipo = m % 2 ? "Pulverizador hidráulico" : "Atomizador";
            const QString marca = QString("Marca %1 Modelo X").arg(m);
            const QString id = QString("ROMA %1").arg(m, 5, 10, QChar('0'));
            bd.Ejecutar("INSERT INTO D_MAQUINAS (GRUPO, TIPO, MARCAMODELO, IDMAQUINA) VALUES ('Maquinaria de "
                        "Aplicación', " + mdlSQL::Texto(tipo) + ", " + mdlSQL::Texto(marca) + ", " +
                        mdlSQL::Texto(id) + ")");
            for (int r = 1; r <= kRevisionesPorMaquina; ++r)
                bd.Ejecutar(QString("INSERT INTO D_MAQUINAREV2 (GRUPO, TIPO, MARCAMODID, FECHA, DIAJES, DATO1, DATO2) "
                                    "VALUES ('Maquinaria de Aplicación', %1, %2, '%3/03/%4', %4%5, 'ITEAF Sur', "
                                    "'Favorable')")
                                .arg(mdlSQL::Texto(tipo), mdlSQL::Texto(marca + " ¦ " + id))
                                .arg(r + 10)
                                .arg(2010 + r)
                                .arg(QString::number(60 + r).rightJustified(3, '0')));
        }
        t.Confirma();
    } catch (const ErrorBD& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.descripcion));
        return false;
    }
    return true;
}

void Informa(const char* que, std::vector<double> t)
{
    std::printf("%-58s mediana %7.1f ms  (%d vueltas)\n", que, bench::Mediana(t), int(t.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Aplicacion app(argc, argv);   // the program's own: every user event goes through its damage watch
    QTemporaryDir tmp;
    const QString grande = bench::BaseGrande(argc, argv, tmp);
    if (grande.isEmpty()) return 1;
    const QString destino = bench::MundoConBase(tmp.filePath("mundo"), grande);
    if (!CreaFilas(destino)) return 1;

    ui::GuionUI guion;
    guion.AceptaMensajes();
    frmMain* f = bench::AbreVentanaHorticolas();
    if (!f) return 1;

    // The agenda: opened from the menu on the type of the cards, then the list rebuilt for it.
    std::vector<double> abrir, filtrar;
    int entradas = 0;
    QElapsedTimer reloj;
    guion.Ventana("frmAgenda", [&](QDialog& d) {
        abrir.push_back(reloj.nsecsElapsed() / 1e6);
        auto& a = static_cast<frmAgenda&>(d);
        QElapsedTimer r;
        r.start();
        a.cmbEntes->setCurrentIndex(a.cmbEntes->findData(kTipoFichas));
        a.cmbEntes_Click();
        filtrar.push_back(r.nsecsElapsed() / 1e6);
        entradas = a.lvwLista->topLevelItemCount();
        return 0;
    });
    for (int v = 0; v < kVueltas; ++v) {
        reloj.start();
        frmAgenda dlg(f);
        dlg.BD = &f->BDDatos;
        int tipo = kTipoFichas;
        dlg.Mostrar(QStringLiteral("Empresa de servicios 02500, S.L."), tipo);
    }
    std::printf("agenda: %d entradas del tipo %d\n", entradas, kTipoFichas);
    Informa("agenda abierta en una ficha (lista de 5.000 incluida)", abrir);
    Informa("agenda filtrada por tipo (lista rehecha)", filtrar);

    // The machinery register: opened from the menu, then one machine chosen.
    std::vector<double> abreMaq, eligeMaq;
    int maquinas = 0, revisiones = 0;
    guion.Ventana("frmMaquinaria", [&](QDialog& d) {
        abreMaq.push_back(reloj.nsecsElapsed() / 1e6);
        auto& m = static_cast<frmMaquinaria&>(d);
        maquinas = m.icmbMaquina->count();
        QElapsedTimer r;
        r.start();
        m.icmbMaquina->setCurrentIndex(m.icmbMaquina->count() / 2);
        m.icmbMaquina_Click();
        eligeMaq.push_back(r.nsecsElapsed() / 1e6);
        revisiones = m.lvwRevision->topLevelItemCount();
        return 0;
    });
    for (int v = 0; v < kVueltas; ++v) {
        reloj.start();
        f->mnuMaquinaria->trigger();
    }
    std::printf("maquinaria: %d máquinas, %d revisiones de la elegida\n", maquinas, revisiones);
    Informa("maquinaria abierta desde el menú", abreMaq);
    Informa("máquina elegida (revisiones y usos)", eligeMaq);
    delete f;
    return 0;
}
