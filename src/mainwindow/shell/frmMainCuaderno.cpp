// The holding notebooks window opened from the main window: the tools-menu entry, its
// toolbar key and the parcel sheet's notebook datum.
#include <QAction>
#include <QLineEdit>

#include "core/mdlVariables.h"
#include "mainwindow/shell/frmMain.h"
#include "notebook/frmCuadernExp.h"

using namespace mdlVariables;

void frmMain::ConectaCuaderno()
{
    mnuCuaderno->setEnabled(true);
    connect(mnuCuaderno, &QAction::triggered, this, [this] { mnuCuaderno_Click(); });
    if (QAction* a = BotonToolbar("Cuadernos")) {
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this] { mnuCuaderno_Click(); });
    }
}

void frmMain::mnuCuaderno_Click() { AbreCuaderno(2); }

void frmMain::AbreCuaderno(int modo)
{
    if (EstadoBD == 1 && !mnuCerrarBD_Click()) return;
    QString cuaderno;
    if (modo == 2 && gNumDatoCuaderno > 0 && gNumDatoCuaderno < int(txtDParc.size()) && txtDParc[gNumDatoCuaderno])
        cuaderno = txtDParc[gNumDatoCuaderno]->text();
    int ciclo = Ciclo;
    if (ciclo == 0 && CodParcela.size() == 16 && CodParcela.at(15).isDigit()) ciclo = CodParcela.at(15).digitValue();
    QString ir;
    {
        frmCuadernExp ventana(this);
        ventana.BD = &BDDatos;
        ir = ventana.Mostrar("MAIN", cuaderno, NomProvincia, Anio, modo, ciclo);
    }
    if (ir.contains(QLatin1Char('~'))) {
        IrAParcela(ir);
    } else if (CargaActiva && !CodParcela.isEmpty()) {
        // notebooks made, recoded or deleted change the parcels' notebook data on show
        RefrescaFicha(1);
    }
}
