// The main window's entries to the printed sampling record cards: the fixed card of the crop
// ("Generar fichas muestreos") and the summary card rebuilt from the data chosen on the samplings
// sheet ("Ficha resumen muestreos", the sheet's print button and "Imprimir ficha..." there).
#include <QAction>
#include <QFrame>
#include <QPushButton>

#include "core/ErrorBD.h"
#include "core/mdlFunciones.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "exchange/window/frmExpImp.h"
#include "mainwindow/shell/frmMain.h"

using namespace mdlVariables;

void frmMain::ConectaFichasMuestreo()
{
    for (int i = 1; i <= 2; ++i) {
        mnuImprimir[size_t(i)]->setEnabled(true);
        connect(mnuImprimir[size_t(i)], &QAction::triggered, this, [this, i] { mnuImprimir_Click(i); });
    }
    // laid out with the samplings sheet's record buttons
    cmdPrintFR = ui::Nombrado<QPushButton>(QStringLiteral("cmdPrintFR"), QStringLiteral("Imprimir"));
    cmdPrintFR->setParent(fraDatos[3]);
    cmdPrintFR->setToolTip(QStringLiteral("Imprimir ficha resumen muestreos"));
    connect(cmdPrintFR, &QPushButton::clicked, this, [this] {
        cmdDummy->setFocus();
        mnuImprimir_Click(2);
    });
}

void frmMain::mnuImprimir_Click(int indice)
{
    // the fixed card is drawn for the first crops only
    if (indice == 1 && gNumCultivo > 3) {
        ui::MsgBox(QStringLiteral("En proyecto"), ui::vbInformation);
        return;
    }
    if (EstadoBD == 1 && !mnuCerrarBD_Click()) return;
    QString tabla = QStringLiteral("FICHA");
    if (indice == 2) {
        tabla = QStringLiteral("FICHA_R");
        try {
            mdlFunciones::RehaceFichaR(BDDatos);
        } catch (const ErrorBD& e) {
            ui::MsgBox(QStringLiteral("No se ha podido preparar la ficha resumen de muestreos.\n") + e.descripcion,
                       ui::vbExclamation);
            return;
        }
    }
    frmExpImp dlg(this);
    dlg.BDie = &BDDatos;
    dlg.Mostrar(QStringLiteral("Imprimir"), NomProvincia, NomTermino, Anio, tabla);
}
