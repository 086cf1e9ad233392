// Speed of the printed sampling record cards on the large generated database (5,000 vegetable
// parcels, three campaigns): a week's period cards of 100 parcels printed to PDF (ten cards, one
// file each), with the fixed card layout of the crop, and the same run on the preview page.
//
//   fichas_muestreo_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>

#include "SoporteBench.h"
#include "core/ui/Aplicacion.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/print/Impresoras.h"
#include "core/ui/Prompts.h"
#include "exchange/window/frmExpImp.h"
#include "mainwindow/shell/frmMain.h"

namespace {

// The latest campaign of the parcels and the week of its most frequent sampling day; remembers
// a parcel of it for the main window. False when the base has no samplings.
bool PreparaBase(const QString& ruta, int& campania, QDate& dia)
{
    BDatos bd;
    if (bd.AbrirGrupo(ruta) != 1) return false;
    Recordset rs = bd.AbreStatic("SELECT CAMPAÑA, ANIO, DIAJUL, Count(*) AS N FROM D_MUESTREOS GROUP BY CAMPAÑA, ANIO, "
                                 "DIAJUL ORDER BY CAMPAÑA DESC, Count(*) DESC");
    if (rs.Eof()) return false;
    campania = rs.Valor("CAMPAÑA").toInt();
    dia = QDate(rs.Valor("ANIO").toInt(), 1, 1).addDays(rs.Valor("DIAJUL").toInt() - 1);
    Recordset p = bd.AbreStatic("SELECT * FROM D_PARCELAS WHERE ANIO = " + QString::number(campania) +
                                " ORDER BY CODIGOPT");
    if (p.Eof()) return false;
    bench::RecuerdaParcela(p.Valor("CODPROVINCIA").toString(), p.Valor("CODTERMINO").toString(), campania,
                           p.Valor("CODPARCELA").toString(), p.Valor("DATO1").toString());
    return true;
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
    int campania = 0;
    QDate dia;
    if (!PreparaBase(destino, campania, dia)) {
        std::fprintf(stderr, "la base no tiene muestreos\n");
        return 1;
    }

    ui::GuionUI guion;
    guion.AceptaMensajes();
    frmMain* f = bench::AbreVentanaHorticolas();
    if (!f) return 1;
    Impresoras::Elige("PDF");
    const QString carpetaPDF = tmp.filePath("pdf");
    QDir().mkpath(carpetaPDF);

    double msImpresion = 0, msPrevia = 0;
    int parcelas = 0, archivos = 0;
    guion.Ventana("frmExpImp", [&](QDialog& d) {
        auto& w = static_cast<frmExpImp&>(d);
        w.optCriterio[0]->click();
        for (int i = 0; i < std::min(100, w.lstParcelas->count()); ++i) {
            w.lstParcelas->setCurrentRow(i);
            w.cmdAdd->click();
        }
        parcelas = int(w.colSelecc.size());
        const QDate lunes = dia.addDays(1 - dia.dayOfWeek());
        w.DTP1[2]->setDate(lunes.addDays(6));
        w.DTP1[1]->setDate(lunes);
        w.DTP1[2]->setDate(lunes.addDays(6));

        QElapsedTimer t;
        t.start();
        w.cdmPreview->click();
        msPrevia = t.nsecsElapsed() / 1e6;

        guion.Ventana("dlgImpresora", [](QDialog& dlg) {
            auto& p = static_cast<dlgImpresora&>(dlg);
            p.cboImpresoras->setCurrentIndex(p.cboImpresoras->findText("PDF"));
            return int(QDialog::Accepted);
        });
        for (int i = 0; i < (parcelas + 9) / 10; ++i)
            guion.Espera("Guardar", "PDF", carpetaPDF + QString("/ficha%1.pdf").arg(i + 1));
        t.restart();
        w.cmdImprimir->click();
        msImpresion = t.nsecsElapsed() / 1e6;
        archivos = int(QDir(carpetaPDF).entryList({"*.pdf"}).size());
        return int(QDialog::Rejected);
    });
    // the vegetables crop prints its fixed card through the window directly (its menu entry is
    // offered to the first crops only)
    frmExpImp w(f);
    w.BDie = &f->BDDatos;
    w.Mostrar("Imprimir", f->NomProvincia, f->NomTermino, campania, "FICHA");

    if (parcelas == 0) {
        std::fprintf(stderr, "no se seleccionó ninguna parcela\n");
        return 1;
    }
    std::printf("vista previa de la ficha semanal de %d parcelas: %7.2f s\n", parcelas, msPrevia / 1000);
    std::printf("impresión de las fichas semanales de %d parcelas en PDF: %7.2f s (%d archivos; objetivo < 10 s)\n",
                parcelas, msImpresion / 1000, archivos);
    return 0;
}
