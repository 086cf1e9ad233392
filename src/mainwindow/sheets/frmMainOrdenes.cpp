// Treatment orders from the application sheet: the sheet's print button pops up the order
// menu, whose items preview and print the order of the application shown, a blank order,
// the record of the treatment done, or the orders of many parcels.
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QPushButton>

#include "applications/clAplicacion.h"
#include "applications/frmVistaPrevImp.h"
#include "core/BDatos.h"
#include "core/mdlCampania.h"
#include "core/mdlSQL.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

void frmMain::ConectaOrdenes()
{
    cmdImprOrdenT->setEnabled(true);
    connect(cmdImprOrdenT, &QPushButton::clicked, this, [this] { cmdImprOrdenT_Click(); });
    for (int i = 1; i <= 4; ++i) {
        mnuIOrden[size_t(i)]->setEnabled(true);
        connect(mnuIOrden[size_t(i)], &QAction::triggered, this, [this, i] { mnuIOrden_Click(i); });
    }
}

void frmMain::cmdImprOrdenT_Click()
{
    mnuImprOrden->popup(QCursor::pos());
    cmdDummy->setFocus();
}

// The application shown is still stored as it was read: the entry chosen in the list is its
// day and order number, and its head row is in the data database.
bool frmMain::AplicacionVigente()
{
    if (!AplicActual) return false;
    const int k = cmbFechas[5]->currentIndex() + 1;
    if (k < 1 || k >= NumOrdenAplic.size() || k >= int(DiaJesAplic.size())) return false;
    if (NumOrdenAplic[k] != AplicActual->NoOrden || DiaJesAplic[size_t(k)] != AplicActual->DiaJesA) return false;
    bool hay = false;
    try {
        Recordset rs = BDDatos.AbreStatic(
            "SELECT DIAJUL FROM D_OPC" +
            mdlCampania::WhereParcelaAnio(CodProvincia, CodTermino, AplicActual->AnioA, CodParcela) +
            " AND DIAJUL = " + QString::number(AplicActual->diaJulA) + " AND TIPOMUESTREO LIKE 'TRAT?A*' AND DATO1 = " +
            mdlSQL::Texto(AplicActual->NoOrden) + " ");
        hay = !rs.Eof();
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbExclamation);
    }
    return hay;
}

void frmMain::mnuIOrden_Click(int Index)
{
    // the order and the treatment done are those of the application selected in the sheet
    const bool deAplicacion = Index == 1 || Index == 3;
    if (deAplicacion && (cmbFechas[5]->currentIndex() < 0 || !AplicActual)) {
        ui::MsgBox(QStringLiteral("No hay aplicación seleccionada"), ui::vbInformation);
        return;
    }
    if (deAplicacion && !AplicacionVigente()) {
        // the application shown was deleted or changed since it was read: the sheet is read
        // again and nothing is previewed from the old copy
        ui::MsgBox(QStringLiteral("La aplicación seleccionada ya no está guardada; elíjala de nuevo en la lista."),
                   ui::vbExclamation);
        RefrescaFicha(5);
        return;
    }
    frmVistaPrevImp ventana(this);
    ventana.BD = &BDDatos;
    switch (Index) {
    case 1:
    case 3:
        ventana.Mostrar_1Aplic(QString::number(Index), CodigoPT, Anio, AplicActual->AnioA, AplicActual->diaJulA,
                               AplicActual->NoOrden);
        break;
    case 2:
        ventana.Mostrar_1Aplic(QStringLiteral("2"), CodigoPT, Anio, -1, -1, QString());
        break;
    case 4: {
        int ciclo = Ciclo;
        ventana.MostrarMultiOrden(TxtCampania, NomProvincia, NomTermino, ciclo);
        break;
    }
    default:
        break;
    }
}
