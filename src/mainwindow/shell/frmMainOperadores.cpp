// The parcel sheet's operators button: the management window of the integrated-production
// operators (ATRIA groups for the wooded-pasture crop), their campaigns and notebooks.
#include <QLineEdit>
#include <QPushButton>

#include "core/mdlVariables.h"
#include "mainwindow/shell/frmMain.h"
#include "operators/frmNewOPIanio.h"

using namespace mdlVariables;

void frmMain::ConectaOperadores()
{
    cmdGestOPI->setEnabled(true);
    connect(cmdGestOPI, &QPushButton::clicked, this, [this] { cmdGestOPI_Click(); });
}

void frmMain::cmdGestOPI_Click()
{
    cmdDummy->setFocus();
    // An unlocked sheet is saved and locked first; if that fails, the operators window does not
    // open.
    if (EstadoBD == 1 && !mnuCerrarBD_Click()) return;
    QString cuaderno, clave;
    const QString c = gNumDatoCuaderno > 0 && gNumDatoCuaderno < int(txtDParc.size()) && txtDParc[gNumDatoCuaderno]
                          ? txtDParc[static_cast<size_t>(gNumDatoCuaderno)]->text()
                          : QString();
    // Over ten characters also makes position 2 readable. "12/34567890" passes on both notebook
    // and key; without the slash only the key goes, and a shorter text leaves both empty.
    if (c.length() > 10) {
        if (c.at(2) == QLatin1Char('/')) cuaderno = c;
        // For 2010, province 14, term 021 and parcel 0005 this gives "~201014-021-0005".
        clave = "~" + QString::number(Anio) + CodProvincia + "-" + CodTermino + "-" + CodParcela;
    }
    QString ir;
    {
        // The inner block destroys the window before the main one moves to another parcel.
        frmNewOPIanio ventana(this);
        ventana.BD = &BDDatos;
        ir = ventana.Mostrar(NomProvincia, cuaderno, clave, Anio, Ciclo);
    }
    if (!ir.isEmpty())
        IrAParcela(ir);
    else
        RefrescaFicha(1);
}
