// The copy buttons of the operations and applications sheets: the operation or application
// shown goes to parcels of the campaign that the user chooses in the copy window.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include "applications/frmCopiaOpc.h"
#include "core/SinError.h"
#include "core/mdlFunciones.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

using namespace mdlVariables;

namespace {
bool TieneFila(Recordset& rs)
{
    return rs.Abierto() && !rs.Eof() && !rs.Bof();
}
}  // namespace

void frmMain::cmdMultOpc_Click()
{
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada)) return;
    const int pos = cmbFechas[2]->currentIndex();
    Recordset& rs = RecFichas[2];
    if (pos < 0 || !rs.Abierto()) {
        ui::MsgBox("No hay ninguna Operación seleccionada", ui::vbInformation);
        return;
    }
    bool bloqueada = false;
    if (EstadoBD == 1) {
        if (!mnuCerrarBD_Click()) return;   // saves the operation shown first
        bloqueada = true;
    }
    QApplication::processEvents();
    // the record set stands on the operation shown
    SinErrorBD([&] { rs.SetAbsolutePosition(pos); });
    if (TieneFila(rs)) {
        frmCopiaOpc ventana(this);
        ventana.BD = &BDDatos;
        ventana.Mostrar("Opc", Anio, rs, RecDParc);
    } else {
        ui::MsgBox("No hay ninguna Operación seleccionada", ui::vbInformation);
    }
    cmdDummy->setFocus();
    if (bloqueada) mnuAbrirBD_Click();
}

void frmMain::cmdMultAplic_Click()
{
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada)) return;
    if (cmbFechas[5]->currentIndex() < 0 || !RecAplic.Abierto() || (RecAplic.Eof() && RecAplic.Bof())) {
        ui::MsgBox("No hay ninguna Aplicación seleccionada", ui::vbInformation);
        return;
    }
    {
        frmCopiaOpc ventana(this);
        ventana.BD = &BDDatos;
        ventana.Mostrar("Aplic", Anio, RecAplic, RecDParc);
    }
    // the rows of the application shown stay on its head, as the sheet keeps them
    SinErrorBD([&] { RecAplic.MoveFirst(); });
    cmdDummy->setFocus();
}
