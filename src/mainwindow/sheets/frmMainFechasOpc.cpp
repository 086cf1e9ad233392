// The record lists of the operations sheet (frame 2) and of the applications sheet (frame 5):
// their filling from D_OPC and the loading of the chosen record.
#include <QApplication>
#include <QSignalBlocker>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlMuestreos.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "core/SinError.h"
#include "parcels/mdlParcelas.h"

using namespace mdlVariables;

// ---------------------------------------------------------------- filling a record list

void frmMain::LeeFechasOpc(int ficha, const QString& codProvincia, const QString& codTermino, int campania,
                           const QString& codParcela)
{
    // Frames 2 and 5 are the two whose lists are filled here; with another number the call returns
    // before touching a list.
    if (ficha != 2 && ficha != 5) return;
    QComboBox* cmb = cmbFechas[ficha];
    {
        const QSignalBlocker b(cmb);
        cmb->clear();
    }
    // On frame 2 with TabActual neither 4 nor 6 the filter stays empty, so the list takes every
    // record of the parcel and campaign.
    QString filtro;
    if (ficha == 5) {
        filtro = "AND TIPOMUESTREO LIKE 'TRAT?A*' ";
    } else if (TabActual == 4) {
        // Tabs 4 and 6 split the records of D_OPC: INCID01 and the X types go to tab 6, and tab 4
        // leaves them out together with the TRAT types.
        filtro = "AND TIPOMUESTREO <> 'INCID01' AND TIPOMUESTREO NOT LIKE 'TRAT*' AND TIPOMUESTREO NOT LIKE 'X*' ";
    } else if (TabActual == 6) {
        filtro = "AND (TIPOMUESTREO  = 'INCID01' OR TIPOMUESTREO LIKE 'X*') ";
    }
    // For frame 2 this same text is opened twice, here to fill the list and below as RecFichas[2].
    // cmbFechas_Click uses the list position as the record position, so filter and order must stay
    // the same in both.
    const QString sql = "SELECT * FROM D_OPC" +
                        mdlCampania::WhereParcelaCampania(codProvincia, codTermino, campania, codParcela) + filtro +
                        " ORDER BY DIAJES ";
    Recordset rs = BDDatos.AbreStatic(sql);
    if (rs.Eof()) {
        NumFichas[ficha] = 0;
        if (ficha == 2) {
            // the sheet no longer stands on a record of another parcel-campaign
            RecFichas[2].Close();
            LimpiaFichaOpc();
        } else {
            // With no applications left, the recordset, the tooltip and the current application
            // are dropped as well, so nothing of the previous parcel stays behind the cleared
            // sheet.
            RecAplic.Close();
            cmb->setToolTip(QString());
            AplicActual.reset();
            LimpiaFichaAplic();
            mdlParcelas::LimpiaIncidencias(lblIncidenciaA);
        }
        return;
    }
    const int n = int(rs.RecordCount());
    NumFichas[ficha] = n;
    if (ficha == 5) {
        NumOrdenAplic = QStringList();
        // Both arrays get n + 1 entries and entry 0 stays unused, so the counter c, which runs
        // from 1, indexes them directly: 3 records give entries 0 to 3.
        for (int i = 0; i <= n; ++i) NumOrdenAplic << QString();
        DiaJesAplic.assign(size_t(n) + 1, 0);
    }
    QString ayuda;
    {
        // Adding the first item to an empty combo box makes it current and emits a change signal;
        // blocked here, no record is loaded while the list is half filled.
        const QSignalBlocker b(cmb);
        int c = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            ++c;
            const int diaJes = rs["DIAJES"].toInt();
            const QString fecha = mdlCampania::FechaDeDiaJes(diaJes, 1);
            const QString numero = mdlStdModulo::RellenaCeros(c, 3);
            const QString tipo = rs["TIPOMUESTREO"].toString();
            QString desc;
            if (ficha == 5) {
                const QVariant orden = rs["DATO1"].Value();
                desc = orden.isNull() ? QString() : orden.toString();
                ayuda += desc + ", ";
            } else {
                desc = mdlFunciones::LeeDato(gBDAux(), "B_OPC", "TIPOMUESTREO", tipo, QString(), QString(), 0,
                                             "DESCOPC2");
            }
            // The item data differs by frame: for 5 it is the place in NumOrdenAplic and
            // DiaJesAplic, for 2 the index of the type in gTiposOpc. cmbFechas_Click reads it back
            // accordingly.
            cmb->addItem("Nº " + numero + "/" + QString::number(n) + " Fecha " + fecha + ": " + desc,
                         ficha == 5 ? c : mdlMuestreos::IndiceOpc(tipo));
            if (ficha == 5) {
                // A null DATO1 leaves the empty string put there beforehand, so the entry still
                // exists for its position.
                if (!rs["DATO1"].isNull()) NumOrdenAplic[c] = rs["DATO1"].toString();
                if (c < int(DiaJesAplic.size())) DiaJesAplic[size_t(c)] = diaJes;
            }
        }
    }
    rs.Close();
    if (ficha == 2) {
        // the emptied boxes are hidden until the record chosen below lays the sheet out again,
        // so that a save on the way (the loader locks an unlocked window) writes nothing into
        // the first record of the new set
        RecFichas[2].Close();
        for (int i = 1; i <= gMaxDatosOpc && i < int(txtDOpc.size()); ++i) txtDOpc[i]->hide();
        VaciaDatosOpc();
        RecFichas[2] = BDDatos.AbreDynamic(sql);
    }
    // The rows come in ascending DIAJES, so the last item is the latest record, and that is the
    // one loaded.
    cmb->setCurrentIndex(cmb->count() - 1);
    cmbFechas_Click(ficha);
    // The order numbers were gathered for frame 5 only; for frame 2 the text is empty and removes
    // the tooltip.
    cmb->setToolTip(ayuda);
}

// ---------------------------------------------------------------- loading the chosen record

void frmMain::cmbFechas_Click(int Index)
{
    if (Index == 2) {
        bool bloqueada = false;
        if (EstadoBD == 1) {
            // An unlocked window has to be locked before another record is loaded. If that does
            // not succeed, the list goes back to the record still shown and nothing is loaded.
            if (!mnuCerrarBD_Click()) {
                VuelveAlRegistro(2);
                return;
            }
            bloqueada = true;
        }
        Recordset& rs = RecFichas[2];
        // A return inside the lambda leaves only the lambda, so this flag carries the outcome to
        // the code after it.
        bool sinRegistro = false;
        SinErrorBD([&] {
            const int pos = cmbFechas[2]->currentIndex();
            // Eof and Bof both true mean an empty recordset, which has no position to move to.
            if (!rs.Abierto() || pos < 0 || (rs.Eof() && rs.Bof())) {
                LimpiaFichaOpc();
                sinRegistro = true;
                return;
            }
            rs.SetAbsolutePosition(pos);
            if (rs.Eof() || rs.Bof()) {
                LimpiaFichaOpc();
                sinRegistro = true;
                return;
            }
            IndOpcFicha = cmbFechas[2]->itemData(pos).toInt();
            // TipoFicha[2] is set before the sheet is laid out and filled, since the layout and
            // the choice of help link below depend on it.
            TipoFicha[2] = rs["TIPOMUESTREO"].toString();
            lblDscOpc->setText(gTiposOpc.Valor(1, IndOpcFicha));
            lblLinkOCB->setVisible(TipoFicha[2] == "SUELTA");
            CreaFichaOpc(TipoFicha[2], 1);
            if (TipoFicha[2] == "RECOLEC" && gCultivo == "Olivo") {
                lblLinkHlp->setText(QStringLiteral("Ver ayuda cáculo índice madurez (en apartado recolección)"));
                lblLinkHlp->show();
            } else if ((TipoFicha[2] == "RIEGO" || TipoFicha[2] == "FERTILI") && !lblZV->text().isEmpty()) {
                // The text of lblZV becomes the start of the link's caption; when it is empty,
                // irrigation and fertiliser records fall to the branch that hides the link.
                lblLinkHlp->setText(lblZV->text() + " a nitratos de origen agrario");
                lblLinkHlp->show();
            } else {
                lblLinkHlp->hide();
            }
            MuestraFichaOpc();
            MuestraIncidenciasFicha(2);
        });
        // the lock state found is restored on every path
        if (!sinRegistro) cmbFechas[2]->setFocus();
        if (bloqueada) mnuAbrirBD_Click();
    } else if (Index == 3) {
        MuestraFichaMuestreo();   // the samplings sheet shows the record chosen and its incidences
    } else if (Index == 4) {
        CargaFichaAnalisis();   // the analyses sheet lays out and shows the record chosen
    } else if (Index == 5) {
        bool sinAplicacion = false;
        SinErrorBD([&] {
            const int pos = cmbFechas[5]->currentIndex();
            if (pos < 0) {
                sinAplicacion = true;
                return;
            }
            const int p = cmbFechas[5]->itemData(pos).toInt();
            // Item data without a number reads as 0, which is refused here, as is a place beyond
            // either array.
            if (p < 1 || p >= int(DiaJesAplic.size()) || p >= NumOrdenAplic.size()) {
                sinAplicacion = true;
                return;
            }
            const long diaJes = DiaJesAplic[size_t(p)];
            // DIAJES holds the year times 1000 plus the day: 2023145 splits into campaign 2023 and
            // day 145. Day and order number together pick the application's rows among the
            // parcel's TRAT records.
            const int n = mdlMuestreos::LeeRegistrosAplic(BDDatos, RecAplic, CodProvincia, CodTermino,
                                                          int(diaJes / 1000), CodParcela, "TRAT*", int(diaJes % 1000),
                                                          NumOrdenAplic[p]);
            // The sheet is emptied whatever was found, so with n = 0 the previous application does
            // not stay on view.
            LimpiaFichaAplic();
            if (n > 0) MuestraAplicacion();
            MuestraIncidenciasFicha(5);
        });
        if (sinAplicacion) return;
        cmbFechas[5]->setFocus();
    }
}
