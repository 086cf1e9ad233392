// The parcel data sheet's data filled by a click: the dispatcher by entry type, the choice
// list under the datum with the source of each list, what a choice writes (the copy of a
// holding notebook's data, the reference parcel of a UHC), the extension of a list and the
// sugar-beet varieties.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "exchange/window/frmExpVESOc.h"
#include "core/bd/Conexion.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"
#include "core/ValorTecleado.h"
#include "mainwindow/shell/frmMain.h"

#include "lists/frmOpenList.h"
#include "mainwindow/sheets/frmIVarRemol.h"
#include "mainwindow/sheets/frmIntroPorcent.h"
#include "core/SinError.h"

using namespace mdlVariables;

namespace {
// "P" + the datum number in two digits: the code of a parcel datum's value list.
QString CodigoDatoParcela(int n) { return "P" + mdlStdModulo::RellenaCeros(n, 2); }

}

// The list editor on the data database: kind 1 a parcel-data list (item its caption),
// kind 2 an operation list (item the record type, second item the datum's caption).
static void AbreEditorListas(frmMain* f, int defLista, QString item, QString item2)
{
    frmOpenList editor(f);
    // The editor gets the address of the window's own database object, set before Mostrar runs. As
    // a local it is gone on return, so the pointer never outlives the window.
    editor.BD = &f->BDDatos;
    editor.Mostrar(defLista, item, item2);
}

// ---------------------------------------------------------------- click on a datum

void frmMain::txtDParc_Click(int Index)
{
    // Datum numbers start at 1, so index 0 is refused. Both arrays are checked because the box and
    // its definition are read with the same index.
    if (Index < 1 || Index >= int(txtDParc.size()) || Index >= int(DatosParc.size())) return;
    // This is the only link between the click and the list handlers: ListaDatoParcela,
    // lstPar_DblClick and AmpliaListaParcela all read DatoActual to know which datum they serve.
    // It must be set before any of them runs.
    DatoActual = Index;
    const int n = Index;
    int tipo = DatosParc[n].TipoEntradaParc;
    QLineEdit* caja = txtDParc[n];
    const QString titulo = lblDParc[n]->text().trimmed();

    // Type 0 data are not picked from a list: they are looked up, explained by a message or
    // handled by a dialog. In the chain below the first match wins, so a crop's special case comes
    // before the general caption and datum tests.
    if (tipo == 0) {
        if (gCultivo == "Arroz" && n == 16) {
            // the date of the parcel's last LABORE2 goes into the row; the box shows it at the next load
            if (RecDParc.Abierto() && !RecDParc.Eof()) {
                // The texts are collected before the row changes and handed to
                // MuestraFichaGuardada after the update, so that call still has the state from
                // before the write.
                const std::vector<QString> antes = TextosGuardadosFicha(1);
                RecDParc.Edit();
                RecDParc["DATO16"] = mdlFunciones::FechaUltimoLABORE2(BDDatos, CodProvincia, CodTermino, CodParcela);
                RecDParc.Update();
                MuestraFichaGuardada(1, antes);
            }
            ui::MsgBox(mdlStdModulo::LeeLiteral("ARROZNL01"), ui::vbInformation);
        } else if (gCultivo == "Ajo" && n == 32) {
            ui::MsgBox(QStringLiteral("Este dato se rellena automáticamente de la operación PLANTACIÓN"), ui::vbInformation);
        } else if (titulo.startsWith(QLatin1String("VARIEDAD"), Qt::CaseInsensitive) && gTipoCultivo == "ANUAL") {
            // Only cotton looks the variety up in the sowing operation. For the other crops the
            // string stays empty, which leads to the message below, as does a cotton parcel with
            // no variety found.
            QString variedad;
            if (gCultivo == "Algodon")
                variedad = mdlFunciones::LeeDatoOpcParcela(BDDatos, CodProvincia, CodTermino, CodParcela, Anio, "SIEMBRA",
                                                          "DATO1", 1);
            if (!variedad.isEmpty()) {
                // Dropping the first four characters leaves the datum number, so "DATO32" gives
                // 32. The variety goes into that box, which need not be the one clicked, and a
                // number outside the boxes is ignored.
                const int destino = int(mdlValores::Val(gDatoVariedad.mid(4)));
                if (destino >= 1 && destino < int(txtDParc.size())) txtDParc[destino]->setText(variedad);
            } else {
                ui::MsgBox(QStringLiteral("Este dato se rellena automáticamente de la operación SIEMBRA o PLANTACIÓN"),
                           ui::vbInformation);
            }
        } else if (n == gNumDatoOperador) {
            ui::MsgBox(QStringLiteral("Este dato se rellena al seleccionar el C. Explotación"), ui::vbInformation);
        } else if (CodTermino > QLatin1String("000") && n == gNumDatoComarca) {
            // The district takes two lookups: province and municipality give the district code,
            // then province and that code give its name. Only the box changes here, not the row.
            const QString comarca = mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODPROVINCIA", CodProvincia,
                                                          "CODTERMINO", CodTermino, 0, "CODCOMARCAPAC");
            caja->setText(mdlFunciones::LeeDato(gBDComun(), "B_COMARCAS", "CODPROVINCIA", CodProvincia, "CODCOMARCAPAC",
                                                comarca, 0, "DESCCOMARCA"));
        }
        // the alert-network code: registered as a new station or typed as the manager gave it
        if (!gDatoCodigoVESO.isEmpty() && n == int(mdlValores::Val(gDatoCodigoVESO.mid(4)))) {
            // This test stands outside the chain above, so a datum already handled there can still
            // reach the dialog. The species is passed only for the two crops named here; for the
            // others it stays empty.
            QString especie;
            if ((gCultivo == "Horticolas" || gCultivo == "Citricos") && gNumDatoEspecie >= 1 &&
                gNumDatoEspecie < int(txtDParc.size()))
                especie = txtDParc[gNumDatoEspecie]->text();
            frmExpVESOc dialogo(this);
            const QString codigo = dialogo.Mostrar(CodProvincia, caja->text(), especie);
            if (!codigo.isEmpty()) caja->setText(codigo);
        }
        return;
    }
    if (tipo == 4) {
        // Type 4 covers both full dates and plain years, and the caption decides which dialog
        // opens.
        if (!ValorTecleado::EsRotuloAnio(titulo)) {
            const QString actual = caja->text().trimmed();
            // Text that does not read as a date is not offered as the starting value; the dialog
            // then gets an empty one. The box keeps its text unless a date is accepted.
            const QString inicial = mdl_Fechas::FechaDeTexto(actual).isValid() ? actual : QString();
            QString elegida;
            frmIntroFecha dialogo(this);
            if (dialogo.Mostrar(inicial, QStringLiteral("Fecha"), Anio, elegida, QStringLiteral("Todos")) >= 1)
                caja->setText(elegida);
        } else {
            QString defecto = mdlValores::IsNumeric(caja->text()) ? caja->text() : QString();
            const QString anio = EntraAnioDato(titulo, defecto);
            if (!anio.isEmpty()) caja->setText(anio);
        }
        return;
    }
    if (tipo >= 5 && tipo <= 900) {
        // The list method takes its argument by reference; tipo is a local copy, so the stored
        // definition in DatosParc cannot be altered through it.
        ListaDatoParcela(tipo);
        return;
    }
    // Type 901 is a switch: an empty box becomes "SI", and a box with any text at all is emptied.
    if (tipo == 901) caja->setText(caja->text().isEmpty() ? QStringLiteral("SI") : QString());
}

// ---------------------------------------------------------------- the choice list

void frmMain::ListaDatoParcela(int& TipoEntrada)
{
    const int d = DatoActual;
    if (d < 1 || d >= int(txtDParc.size())) return;
    const int t = TipoEntrada;
    QLineEdit* caja = txtDParc[d];
    // The count decides whether the list is shown at the end. Branches that open a dialog of their
    // own leave it at 0, so no list appears after them.
    int cuenta = 0;
    lstPar->clear();
    if (t == 5) {
        cuenta = mdlLeeCombos::LeeListaDatos(BDDatos, "Z_DATOS_PAR", lstPar, "DESCDATO", "CODDATO", CodigoDatoParcela(d), 0,
                                             true, DatosParc[d].ListaAbiertaParc);
    } else if (t == 6 || t == 7) {
        // Types 6 and 7 read the same stations, but only type 6 tells the user when there are
        // none.
        cuenta = mdlLeeCombos::LeeEstaciones(BDDatos, lstPar, "SELECC");
    } else if (t == 9) {
        cuenta = mdlLeeCombos::LeeListaDatos(BDDatos, "D_CUADERNOS", lstPar, "CODIGO", "ANIO", QString(), Anio, true, true);
    } else if (t == 10) {
        lstPar->addItems({mdlLeeCombos::ItemSinDato, QStringLiteral("Si"), QStringLiteral("No")});
        cuenta = 3;
    } else if (t == 11) {
        cuenta = mdlLeeCombos::LeeListaDatos(BDDatos, "Z_DATOS_OPC", lstPar, "DESCDATO", "TIPOOPC", "SIEMBRA", 1, true, true);
    } else if (t == 12) {
        // the datum holds the operator's code, as the notebook, the orders and the exchange read it
        cuenta =
            mdlLeeCombos::LeeListaDatos(BDDatos, "D_AGENDA", lstPar, "CODIGO", "TIPODATO", QString(), 22, true, true);
    } else if (t == 14 || t == 15) {
        // Type 14 passes the current campaign and type 15 passes 0. The count is set by hand, so
        // the list opens whatever the call has read.
        mdlLeeCombos::LeeParcelasReferencia(BDDatos, t == 14 ? Anio : 0, lstPar, DatosParc[d].CampoDatoParc, QString(), QString());
        cuenta = 1;
    } else if (t == 16) {
        if (gCultivo == "Remolacha") EntraVariedadRemolacha("DPARC");
    } else if (t >= 17 && t <= 20) {
        // percentage breakdowns of the wooded-pasture data; the regeneration kinds fill two
        // consecutive data (type 18 the first of them, 19 the second)
        const int d1 = t == 19 ? d - 1 : d;
        // Either datum of a pair leads to the same two boxes: type 18 on datum 40 and type 19 on
        // datum 41 both give d1 = 40 and d2 = 41. Types 17 and 20 have no second box, marked by
        // -1.
        const int d2 = t == 18 ? d + 1 : (t == 19 ? d : -1);
        // The cast to int matters: -1 must pass as "no second box", and in an unsigned comparison
        // it would count as a huge index. The first test stops type 19 on datum 1, which has no
        // datum before it.
        if (d1 >= 1 && d2 < int(txtDParc.size())) {
            const QString modo = t == 17 ? "EdadDehesa" : (t == 20 ? "GraminLegum" : "RegenDehesa");
            QString valor = txtDParc[d1]->text();
            QString valor2 = d2 >= 1 ? txtDParc[d2]->text() : QString();
            frmIntroPorcent dlg(this);
            // The dialog works on copies of the texts, so any result other than 1 leaves both
            // boxes as they were.
            if (dlg.Mostrar(modo, valor, valor2) == 1) {
                txtDParc[d1]->setText(valor.trimmed());
                if (d2 >= 1) txtDParc[d2]->setText(valor2.trimmed());
            }
        }
    } else if (t >= 101 && t <= 200) {
        // The type carries the number of the datum whose list is borrowed: 107 reads the values of
        // "P07". The choice still goes into the box that was clicked.
        cuenta = mdlLeeCombos::LeeListaDatos(BDDatos, "Z_DATOS_PAR", lstPar, "DESCDATO", "CODDATO",
                                             CodigoDatoParcela(t - 100), 0, true, true);
    } else if (t >= 301 && t <= 310) {
        // The irrigation datum is coded in the type as well: 305 reads the values of datum 5 of
        // RIEGO.
        cuenta = mdlLeeCombos::LeeListaDatos(BDDatos, "Z_DATOS_OPC", lstPar, "DESCDATO", "TIPOOPC", "RIEGO", t - 300, true, true);
    } else if (t == 311) {
        cuenta = mdlLeeCombos::LeeListaDatos(BDDatos, "Z_DATOS_OPC", lstPar, "DESCDATO", "TIPOOPC", "TRATFP4", 9, true, true);
    }

    if (cuenta >= 1) {
        mdlLeeCombos::OrdenaLista(lstPar);
        // over the rows, at the box it fills: from the box down, or up from it when the sheet
        // ends first
        const QRect c = caja->geometry();
        const int alto = lstPar->height();
        // With a frame 400 high, a box at y 300 that is 30 high and a list of 150, 450 passes the
        // end, so the list starts at 329 + 1 - 150 = 180 and ends level with the box. The limit of
        // 0 below keeps its top inside the frame.
        const int arriba = c.y() + alto > fraDatos[1]->height() ? c.bottom() + 1 - alto : c.y();
        lstPar->setGeometry(c.x(), std::max(0, arriba), c.width(), alto);
        mdlStdModulo::BuscaEnLista(true, lstPar, caja->text(), 0);
        lstPar->show();
        lstPar->raise();
        lstPar->setFocus();
    } else if (t == 6) {
        ui::MsgBox(mdlStdModulo::LeeLiteral("MAINMSG05"), ui::vbInformation);
    }
}

void frmMain::lstPar_DblClick()
{
    const int d = DatoActual;
    QListWidgetItem* item = lstPar->currentItem();
    if (!item || d < 1 || d >= int(txtDParc.size())) {
        OcultaListas();
        return;
    }
    const QString linea = item->text();
    QLineEdit* caja = txtDParc[d];
    // The two special rows are tested before the text is written, otherwise their captions would
    // end up in the box as data.
    if (mdlLeeCombos::EsItemSinDato(linea)) {
        caja->setText(QStringLiteral(" "));   // saved as Null
    } else if (mdlLeeCombos::EsItemAnadirDato(linea)) {
        // The return skips the closing steps below because AmpliaListaParcela hides the list
        // itself, once both passwords are accepted. After a refusal the list stays open.
        AmpliaListaParcela();
        return;
    } else {
        caja->setText(linea);
        const int tipo = DatosParc[d].TipoEntradaParc;
        if (tipo == 9) {
            // the notebook's data that feed parcel data (LISTAABIERTA "Pnn") go into their boxes
            // the boxes copied so far stay
            SinErrorBD([&] {
                Recordset defs = gBDAux().AbreStatic("SELECT * FROM X_CUADERNOS WHERE LISTAABIERTA LIKE 'P*' ");
                Recordset cuaderno = BDDatos.AbreStatic("SELECT * FROM D_CUADERNOS WHERE CODIGO = " + mdlSQL::Texto(linea));
                for (; !defs.Eof(); defs.MoveNext()) {
                    // Two characters from the second one are taken, so "P07" gives box 7. The same
                    // cut of CODDATO gives the number of the notebook's DATO column to read.
                    const int p = int(mdlValores::Val(mdlValores::Mid(mdlValores::Nz(defs.Valor("LISTAABIERTA")), 2, 2)));
                    const int c = int(mdlValores::Val(mdlValores::Mid(mdlValores::Nz(defs.Valor("CODDATO")), 2, 2)));
                    if (p >= 1 && p <= gNumDatosParcela && p < int(txtDParc.size())) {
                        const QVariant v = cuaderno.Valor("DATO" + QString::number(c));
                        // A null in the notebook leaves the box alone, so text already there, even
                        // from a notebook chosen earlier, remains.
                        if (!v.isNull()) txtDParc[p]->setText(mdlValores::CStr(v));
                    }
                }
            });
        } else if (tipo == 14 && gNumDatoUHC >= 1 && gNumDatoUHC < int(txtDParc.size())) {
            const QString uhc = txtDParc[gNumDatoUHC]->text();
            // The offer is made only when the parcel has a unit and the row chosen is not the
            // fixed ItemParcelaReferencia entry.
            if (!uhc.trimmed().isEmpty() && linea != mdlLeeCombos::ItemParcelaReferencia) {
                if (ui::MsgBox("Asociar a " + linea + " el resto de parcelas de la UHC: " + uhc,
                               ui::vbQuestion | ui::vbYesNo) == ui::vbYes) {
                    mdlFunciones::AsignaParcelaReferencia(BDDatos, uhc, d, linea, Anio);
                    // The assignment works on the database, not on the boxes, so the parcel is
                    // selected again afterwards.
                    SeleccionaParcela(-1, NomProvincia, NomTermino, TxtCampania, CodParcela, txtDParc[1]->text(),
                                      QString());
                }
            }
        }
        // a unit chosen for this parcel may be given to other parcels at once
        if (d == gNumDatoUHC && gNumDatoUHC >= 1) AniadeParcelasUHC(linea);
    }
    OcultaListas();
    QApplication::processEvents();
}

void frmMain::AmpliaListaParcela()
{
    // Both passwords must pass before anything changes, including the hiding of the list.
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada)) return;
    if (!mdlFunciones::CompruebaClave(gClave2, "Clave2", gClave2Dada)) return;
    QApplication::processEvents();
    lstPar->hide();
    const int actual = DatoActual;
    // A datum out of range gets type 0, which matches none of the type tests below.
    const int t = actual >= 1 && actual < int(DatosParc.size()) ? DatosParc[actual].TipoEntradaParc : 0;
    // For a borrowed list the editor must open on the datum that owns it: type 107 takes the
    // caption of datum 7, not that of the datum clicked.
    const int d = (t >= 101 && t <= 199) ? t - 100 : actual;
    // The notebook datum is recognised by its number, ahead of the type tests, because its rows
    // are whole notebooks and not entries of a value list. A notebook is opened only if the
    // campaign has an operator.
    if (actual == gNumDatoCuaderno) {
        if (mdlFunciones::CuentaOPIs(BDDatos, Anio) == 0) {
            // the message promises the operators window only when it is there to open
            if (cmdGestOPI->isEnabled()) {
                ui::MsgBox(QStringLiteral("Es necesario registrar previamente un Operador de P.I. para esta campaña. "
                                          "Puede hacerlo en la ventana que se muestra a continuación"));
                cmdGestOPI->click();
            } else {
                ui::MsgBox(QStringLiteral("Es necesario registrar previamente un Operador de P.I. para esta campaña."));
            }
        } else {
            AbreCuaderno(1);   // the holding notebooks window, straight into a new notebook
        }
    } else if (t == 12) {
        // These rows come from D_AGENDA, so they are extended in the operators window. With its
        // button disabled nothing opens.
        if (cmdGestOPI->isEnabled()) cmdGestOPI->click();
    } else if (t == 311) {
        AbreEditorListas(this, 2, "TRATFP4", "Objeto producto (1)");
    } else if (t >= 301 && t <= 309) {
        // The editor is given the datum's caption, so the number coded in the type is first turned
        // into one: 305 looks up datum 5 of RIEGO.
        const QString titulo =
            mdlFunciones::LeeDato(gBDAux(), "X_OPC", "TIPOMUESTREO", "RIEGO", "CODDATO", QString(), t - 300, "DESCDATO");
        AbreEditorListas(this, 2, gModoATRIA == "ATRIA" ? QStringLiteral("Riego herbaceos") : QStringLiteral("RIEGO"),
                         titulo);
    } else if (d >= 1 && d < int(lblDParc.size())) {
        QString titulo = lblDParc[d]->text();
        // The caption tells the editor which list to open, so one leading space of the label is
        // removed first.
        if (titulo.startsWith(' ')) titulo.remove(0, 1);
        AbreEditorListas(this, 1, titulo, QString());
    }
    QApplication::processEvents();
}

// ---------------------------------------------------------------- sugar-beet varieties

void frmMain::EntraVariedadRemolacha(const QString& modo)
{
    // main variety, its percentage, second variety, its percentage, other varieties
    const int datos[5] = {32, 57, 58, 59, 60};
    // The highest box used is number 60, so at least 61 entries are needed, counting the unused
    // index 0.
    if (int(txtDParc.size()) <= 60) return;
    // Only the call from the parcel sheet demands a main variety beforehand. In "DOPC" mode the
    // main variety chosen is also copied to the operation's box below.
    if (modo == "DPARC" && txtDParc[datos[0]]->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe introducir primero la variedad principal a través de la operación Siembra"));
        return;
    }
    QString textos[5];
    for (int i = 0; i < 5; ++i) textos[i] = txtDParc[datos[i]]->text();
    frmIVarRemol dlg(this);
    dlg.BD = &BDDatos;
    // The texts are passed in the order of datos and written back by the same index, so the two
    // orders must stay in step. Results other than 1 write no box.
    if (dlg.Mostrar(modo, textos[0], textos[1], textos[2], textos[3], textos[4]) == 1) {
        for (int i = 0; i < 5; ++i) txtDParc[datos[i]]->setText(textos[i]);
        // In this mode DatoActual is used as an index into the operation's boxes, not the
        // parcel's, hence the separate range check.
        if (modo == "DOPC" && DatoActual >= 1 && DatoActual < int(txtDOpc.size()))
            txtDOpc[DatoActual]->setText(textos[0]);
    }
    // The save stands outside the test, so it also runs after a cancelled dialog; only the two
    // early returns skip it.
    GuardaFichaParcela();
}
