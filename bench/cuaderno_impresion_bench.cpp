// Speed of the printed field notebook on the large generated database: a notebook of 50
// parcels with a year of records; the preview of its first sheet, the whole notebook (cover
// and every sheet) to a PDF file, and the word-processor document (.odt).
//
//   cuaderno_impresion_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <memory>

#include "SoporteBench.h"
#include "core/ui/Aplicacion.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlSQL.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/ui/Prompts.h"
#include "core/mdlMuestreos.h"
#include "notebook/mdlCuaderno.h"
#include "notebook/print/fraOpImpCuaderno.h"
#include "startup/mdlArranque.h"
#include "startup/mdlActualiza.h"
#include "startup/mdlPerfilCultivo.h"

namespace {

const QString kCuaderno = QStringLiteral("01/04-99999/XX-0001");


// Makes the notebook of 50 parcels of the latest campaign, those with the most records. The
// generated parcel codes carry no vegetables cycle, so the chosen parcels get full land-register
// codes of cycle 1 (in their parcel, operation and enclosure rows) for the cycle to select them.
// Returns the campaign, 0 on failure.
int CreaCuaderno(BDatos& bd, int& registros)
{
    int anio = 0;
    {
        Recordset rs = bd.AbreStatic("SELECT MAX(ANIO) AS A FROM D_PARCELAS");
        anio = rs.Valor("A").toInt();
    }
    if (anio == 0) return 0;
    QString codigo = kCuaderno;
    codigo.replace("XX", QString::number(anio % 100).rightJustified(2, '0'));
    if (mdlCuaderno::CreaCuaderno(bd, codigo, anio, "Explotación de prueba", false) != 1) return 0;
    QStringList elegidas;
    registros = 0;
    {
        Recordset rs = bd.AbreStatic(
            "SELECT D_PARCELAS.CODIGOPT, COUNT(D_OPC.DIAJES) AS N FROM D_PARCELAS INNER JOIN D_OPC ON "
            "D_PARCELAS.CODIGOPT = D_OPC.CODIGOPT AND D_PARCELAS.ANIO = D_OPC.CAMPAÑA WHERE D_PARCELAS.ANIO = " +
            QString::number(anio) + " GROUP BY D_PARCELAS.CODIGOPT ORDER BY COUNT(D_OPC.DIAJES) DESC");
        for (; !rs.Eof() && elegidas.size() < 50; rs.MoveNext()) {
            elegidas << rs.Valor("CODIGOPT").toString();
            registros += rs.Valor("N").toInt();
        }
    }
    if (elegidas.size() < 50) return 0;
    const QString columna = "DATO" + QString::number(mdlVariables::gNumDatoCuaderno);
    const QString a = QString::number(anio);
    for (int i = 0; i < elegidas.size(); ++i) {
        const QString viejo = mdlSQL::Texto(elegidas[i]);
        const QString nuevo = mdlSQL::Texto(elegidas[i].left(17) + QString("%1").arg(i, 2, 10, QChar('0')) + "-001");
        bd.Ejecutar("UPDATE D_PARCELAS SET CODIGOPT = " + nuevo + ", " + columna + " = " + mdlSQL::Texto(codigo) +
                    " WHERE CODIGOPT = " + viejo + " AND ANIO = " + a);
        bd.Ejecutar("UPDATE D_OPC SET CODIGOPT = " + nuevo + " WHERE CODIGOPT = " + viejo + " AND CAMPAÑA = " + a);
        bd.Ejecutar("UPDATE zRELPARCELAS_SIG2 SET CODIGOPT = " + nuevo + " WHERE CODIGOPT = " + viejo +
                    " AND AÑOC = " + a);
    }
    mdlCuaderno::NumeraParcelas(bd, codigo, anio);
    return anio;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Aplicacion app(argc, argv);   // the program's own: every user event goes through its damage watch
    QTemporaryDir tmp;
    const QString grande = bench::BaseGrande(argc, argv, tmp);
    if (grande.isEmpty()) return 1;
    const QString ruta = bench::MundoConBase(tmp.filePath("mundo"), grande);

    // the vegetables crop as the main window's load leaves it
    ui::GuionUI guion;
    guion.AceptaMensajes();
    using namespace mdlVariables;
    gNumCultivo = mdlPerfilCultivo::NumeroCultivo("Horticolas");
    gCultivo = mdlPerfilCultivo::PerfilCultivo(gNumCultivo);
    gUnidadSup = QStringLiteral("m²");
    BDatos bd;
    if (AbreBDAuxiliar() != 1 || AbreBDComun() != 1 || bd.AbrirGrupo(ruta) != 1) {
        std::fprintf(stderr, "no se pudieron abrir las bases de datos\n");
        return 1;
    }
    mdlMuestreos::LeeTiposOpc(gBDAux());
    LeeVersionBD(bd);
    mdlActualiza::AseguraIndices(bd);   // as the main window's start leaves the database
    int registros = 0;
    const int anio = CreaCuaderno(bd, registros);
    if (anio == 0) {
        std::fprintf(stderr, "no se pudo crear el cuaderno\n");
        return 1;
    }
    QString codigo = kCuaderno;
    codigo.replace("XX", QString::number(anio % 100).rightJustified(2, '0'));

    QWidget ventana;
    ventana.resize(1500, 950);
    auto* panel = new fraOpImpCuaderno(&ventana);
    panel->setBD(&bd);
    panel->setCuaderno(codigo, anio, 1);
    panel->PreparaOpcionesImpresion();
    QElapsedTimer reloj;

    // preview of the first sheet
    panel->ComandoVistaPrevia();
    reloj.start();
    panel->cmdPrevImp->click();
    const double vista = reloj.nsecsElapsed() / 1e6;
    panel->cmdOpImpSalir->click();

    // the whole notebook to a PDF file
    Impresoras::SinImpresoras(false);
    Impresoras::Elige("PDF");
    const QString pdf = tmp.filePath("cuaderno.pdf");
    Impresoras::Printer().setArchivoPDF(pdf);
    guion.Ventana("dlgImpresora", [](QDialog& d) {
        auto& v = static_cast<dlgImpresora&>(d);
        v.cboImpresoras->setCurrentIndex(v.cboImpresoras->findText("PDF"));
        v.cmdAceptar->click();
        return int(QDialog::Accepted);
    });
    panel->ComandoImprimirFichas();
    panel->chkPortada1->setChecked(true);
    panel->optSelFicha0->click();
    reloj.start();
    panel->cmdImp->click();
    const double enPDF = reloj.nsecsElapsed() / 1e6;
    const qint64 bytesPDF = QFile(pdf).size();

    // the document
    const QString odt = tmp.filePath("cuaderno.odt");
    guion.Espera("Guardar", "", odt);
    panel->ComandoImprimirFichas();
    panel->chkPortada1->setChecked(true);
    reloj.start();
    panel->cmdImpDoc->click();
    const double enODT = reloj.nsecsElapsed() / 1e6;
    const qint64 bytesODT = QFile(odt).size();

    std::printf("cuaderno de 50 parcelas, %d registros de la campaña %d\n", registros, anio);
    std::printf("vista previa de la primera ficha: %8.1f ms\n", vista);
    std::printf("cuaderno entero en PDF:           %8.1f ms (%lld bytes)\n", enPDF, static_cast<long long>(bytesPDF));
    std::printf("documento .odt:                   %8.1f ms (%lld bytes)\n", enODT, static_cast<long long>(bytesODT));
    // the notebook's work is fixed: the same targets on a database of any size
    const std::string base = argc > 2 ? std::string(" (base de ") + argv[2] + " parcelas)" : std::string();
    bench::Objetivo(("cuaderno de 50 parcelas en PDF" + base).c_str(), enPDF, "ms", 1500);
    bench::Objetivo(("cuaderno de 50 parcelas en documento .odt" + base).c_str(), enODT, "ms", 3000);
    bench::ObjetivoMemoria(("cuaderno_impresion_bench" + base).c_str());
    delete panel;
    bd.Cerrar();
    return bench::CodigoSalida();
}
