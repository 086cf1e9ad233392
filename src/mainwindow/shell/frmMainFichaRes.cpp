// The summary sampling card from the main window: the two card buttons of the samplings sheet
// ("Ficha Resumen" and "Ficha VESO") and the tools command that puts back the shipped choice
// of the data the summary card holds.
#include <QAction>
#include <QPushButton>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/TransaccionBD.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "samplings/frmFichaRes.h"
#include "startup/mdlActualiza.h"

using namespace mdlVariables;

void frmMain::ConectaFichaRes()
{
    for (int i = 1; i <= 2; ++i) {
        cmdFichaRes[size_t(i)]->setEnabled(true);
        connect(cmdFichaRes[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdFichaRes_Click(i); });
    }
    mnuReponeFichaRes->setEnabled(true);
    connect(mnuReponeFichaRes, &QAction::triggered, this, [this] { mnuReponeFichaRes_Click(); });
}

void frmMain::cmdFichaRes_Click(int Index)
{
    cmdDummy->setFocus();
    if (!HayParcela()) return;
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada)) return;
    if (EstadoBD == 1 && !mnuCerrarBD_Click()) return;
    const QString codigo = CodProvincia + "-" + CodTermino + "-" + CodParcela;
    QString fecha;
    Recordset& rs = RecFichas[3];
    try {
        if (rs.Abierto() && !rs.Eof() && !rs.Bof()) fecha = mdlCampania::FechaDeDiaJes(rs["DIAJES"].toInt(), 2);
    } catch (const ErrorBD&) {
        fecha.clear();
    }
    QString especie;
    const bool veso = Index == 2;
    if (veso && gNumCultivo == 10) {
        try {
            if (RecDParc.Abierto() && !RecDParc.Eof() && gNumDatoEspecie > 0)
                especie = mdlValores::Nz(RecDParc["DATO" + QString::number(gNumDatoEspecie)].Value()).trimmed();
        } catch (const ErrorBD&) {
            especie.clear();
        }
        if (especie.isEmpty()) {
            ui::MsgBox("Es necesario indicar la especie para la parcela");
            return;
        }
    }
    {
        frmFichaRes ficha(this);
        ficha.BD = &BDDatos;
        ficha.Mostrar(codigo, NomProvincia, NomTermino, TxtParcela, Anio, fecha, CambioFichaRes, veso ? -1 : 0,
                      especie);
    }
    // the values saved on the card show in the sheets
    cmbParcelas_Click();
}

void frmMain::mnuReponeFichaRes_Click()
{
    try {
        // the shipped choice replaces the user's one as a whole, or the user's one stays
        TransaccionBD t(BDDatos);
        BDDatos.Ejecutar("DELETE * FROM X_MUESTREOS");
        mdlActualiza::CopiaTabla(gBDAux(), BDDatos, "X_ELABORADOS_FR", "X_MUESTREOS");
        if (BDDatos.AbreStatic("SELECT CODDATO FROM X_MUESTREOS").Eof())
            throw ErrorBD(NumErrorBD::TablaNoEncontrada, "No se ha podido leer la ficha resumen original.");
        // the order of the data on the card follows the sampling sheets again
        mdlActualiza::ActualizaOrdenMuestreos(BDDatos);
        t.Confirma();
    } catch (const ErrorBD& e) {
        ui::MsgBox("No se ha repuesto la ficha resumen original; la selección de datos no ha cambiado.\n" +
                       e.descripcion,
                   ui::vbExclamation);
        return;
    }
    if (IndTipoMuestreo >= 1) SeleccionaTipoMuestreo(IndTipoMuestreo);
    CambioFichaRes = true;
    ui::MsgBox("Terminado");
}
