// The parcel tools of the main window: deleting the parcel-campaign shown, duplicating it
// under a new code, giving the parcel a new code or municipality for every campaign, and
// copying its parcel data sheet to paste it onto another parcel.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"
#include "mainwindow/shell/mdlHerramientasParcela.h"
#include "parcels/frmCodigo.h"
#include "parcels/mdlAct2Camp.h"
#include "parcels/mdlParcelas.h"

using namespace mdlVariables;
using mdlSQL::Texto;

namespace {

// A table of the data database that holds rows of parcels, other than the record tables and
// the enclosures, which the parcel module handles itself: by the parcel's key columns
// (CODPROVINCIA, CODTERMINO, CODPARCELA) or only by its full code (CODIGOPT); 'campania' the
// column of the campaign year, empty when the table has none.
struct TablaDeParcela {
    QString nombre;
    bool porClave = false;
    bool conCodigoPT = false;
    QString campania;
};

QList<TablaDeParcela> OtrasTablasDeParcela(BDatos& bd)
{
    static const QStringList propias = {"D_PARCELAS", "D_OPC", "D_MUESTREOS", "D_ANALISIS", "zRELPARCELAS_SIG2"};
    QList<TablaDeParcela> tablas;
    for (const QString& t : bd.Tablas()) {
        if (propias.contains(t, Qt::CaseInsensitive)) continue;
        const QStringList campos = bd.Campos(t);
        auto tiene = [&campos](const QString& c) {
            for (const QString& x : campos)
                if (x.compare(c, Qt::CaseInsensitive) == 0 || x.toUpper() == c.toUpper()) return true;
            return false;
        };
        TablaDeParcela d;
        d.nombre = t;
        d.porClave = tiene("CODPROVINCIA") && tiene("CODTERMINO") && tiene("CODPARCELA");
        d.conCodigoPT = tiene("CODIGOPT");
        if (!d.porClave && !d.conCodigoPT) continue;
        // the campaign first: the record tables also carry the year of their date (ANIO)
        for (const QString& c : {QStringLiteral("CAMPAÑA"), QStringLiteral("AÑOC"), QStringLiteral("ANIO")})
            if (tiene(c)) {
                d.campania = c;
                break;
            }
        tablas << d;
    }
    return tablas;
}

QString CodigoPT(const QString& prov, const QString& term, const QString& parc) { return prov + "-" + term + "-" + parc; }

}  // namespace

void mdlHerramientasParcela::EliminaParcelaCampania(BDatos& bd, const QString& prov, const QString& term, int anio,
                                                    const QString& parc)
{
    TransaccionBD t(bd);
    mdlParcelas::EliminaParcela(bd, prov, term, anio, parc);
    for (const TablaDeParcela& d : OtrasTablasDeParcela(bd)) {
        if (d.campania.isEmpty()) continue;   // rows of no campaign belong to every campaign of the parcel
        QString sql = "DELETE * FROM " + d.nombre + " WHERE ";
        if (d.porClave)
            sql += "CODPROVINCIA = " + Texto(prov) + " AND CODTERMINO = " + Texto(term) + " AND CODPARCELA = " +
                   Texto(parc);
        else
            sql += "CODIGOPT = " + Texto(CodigoPT(prov, term, parc));
        sql += " AND " + d.campania + " = " + QString::number(anio);
        bd.Ejecutar(sql);
    }
    t.Confirma();
}

namespace {

// Gives a parcel a new code (and municipality when nuevoTermino is not empty) in every
// campaign: its rows in every table and every reference datum that names it. Every change or
// none: a failure throws ErrorBD with nothing changed.
void RecodificaParcela(BDatos& bd, const QString& prov, const QString& term, const QString& parc,
                       const QString& nuevoTermCatastral, const QString& nuevaParc, const QString& nuevoTermino,
                       const QString& identificacion)
{
    const QString termFinal = nuevoTermino.isEmpty() ? term : nuevoTermino;
    const QString viejoPT = CodigoPT(prov, term, parc);
    const QString nuevoPT = CodigoPT(prov, termFinal, nuevaParc);
    TransaccionBD t(bd);
    mdlParcelas::CambiaCodigoParcelaBD(bd, prov, term, 0, parc, nuevoTermCatastral, nuevaParc, nuevoTermino);
    for (const TablaDeParcela& d : OtrasTablasDeParcela(bd)) {
        QString sql = "UPDATE " + d.nombre + " SET ";
        if (d.porClave) {
            sql += "CODPARCELA = " + Texto(nuevaParc);
            if (d.conCodigoPT) sql += ", CODIGOPT = " + Texto(nuevoPT);
            if (!nuevoTermino.isEmpty()) sql += ", CODTERMINO = " + Texto(nuevoTermino);
            sql += " WHERE CODPROVINCIA = " + Texto(prov) + " AND CODTERMINO = " + Texto(term) + " AND CODPARCELA = " +
                   Texto(parc);
        } else {
            sql += "CODIGOPT = " + Texto(nuevoPT) + " WHERE CODIGOPT = " + Texto(viejoPT);
        }
        bd.Ejecutar(sql);
    }
    // the reference data of every parcel and campaign that pointed at the parcel follow it
    if (mdlAct2Camp::LeeCamposReferencia() == 1) {
        const QString viejo = mdlAct2Camp::TextoReferenciaParcela(identificacion, prov, term, parc);
        const QString nuevo = mdlAct2Camp::TextoReferenciaParcela(identificacion, prov, termFinal, nuevaParc);
        for (const QString& f : gCamposRefParcela)
            bd.Ejecutar("UPDATE D_PARCELAS SET D_PARCELAS." + f + " = " + Texto(nuevo) + " WHERE D_PARCELAS." + f +
                        " = " + Texto(viejo) + " ");
    }
    t.Confirma();
}

// Number of the datum a column name "DATOn" stands for; 0 for any other text.
int NumeroDato(const QString& campo)
{
    static const QRegularExpression re(QStringLiteral("^DATO(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(campo);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace

// A parcel-campaign is shown; otherwise the user is told so.
bool frmMain::HayParcela()
{
    if (!CodParcela.isEmpty() && cmbParcelas->currentIndex() >= 0) return true;
    ui::MsgBox("No hay parcela seleccionada", ui::vbExclamation);
    return false;
}

void frmMain::ConectaHerramientas()
{
    mnuDuplica->setEnabled(true);
    mnuDelParcela->setEnabled(true);
    mnuReCodifica->setEnabled(true);
    connect(mnuDuplica, &QAction::triggered, this, [this] { mnuDuplica_Click(); });
    connect(mnuDelParcela, &QAction::triggered, this, [this] { mnuDelParcela_Click(); });
    connect(mnuReCodifica, &QAction::triggered, this, [this] { mnuReCodifica_Click(); });
    for (int i = 0; i < int(mnuFParcCP.size()); ++i) {
        mnuFParcCP[static_cast<size_t>(i)]->setEnabled(true);
        connect(mnuFParcCP[static_cast<size_t>(i)], &QAction::triggered, this, [this, i] { mnuFParcCP_Click(i); });
    }
    for (const char* clave : {"DuplicaParc", "DelParcela"})
        if (QAction* a = BotonToolbar(QString::fromLatin1(clave))) a->setEnabled(true);
}

// ---------------------------------------------------------------- delete

void frmMain::mnuDelParcela_Click()
{
    if (!HayParcela()) return;
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada)) return;
    const int estilo = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
    if (ui::MsgBox("¿Eliminar los datos de la Parcela " + NomProvincia + " " + NomTermino + " " + TxtParcela +
                       " para la campaña " + TxtCampania + "?",
                   estilo) != ui::vbYes)
        return;
    if (ui::MsgBox(mdlStdModulo::LeeLiteral("MAINMSG01"), estilo) != ui::vbYes) return;

    // The sheet shown is saved (and the window locked) first, so that the reselection that
    // follows never writes into rows just deleted.
    const bool desbloquear = EstadoBD == 1;
    if (desbloquear && !mnuCerrarBD_Click()) return;
    try {
        ui::PunteroEspera espera;
        mdlHerramientasParcela::EliminaParcelaCampania(BDDatos, CodProvincia, CodTermino, Anio, CodParcela);
    } catch (const ErrorBD& e) {
        ui::MsgBox("No se ha podido eliminar la parcela; no se ha borrado ningún dato.\r" + e.descripcion,
                   ui::vbExclamation);
        if (desbloquear) mnuAbrirBD_Click();
        return;
    }
    const QString identificacion = txtDParc.size() > 1 ? txtDParc[1]->text() : QString();
    RecDParc.Close();
    ReconstruyeArbol();   // the deleted parcel's node goes
    SeleccionaParcela(-1, NomProvincia, NomTermino, TxtCampania, CodParcela, identificacion, QString());
    if (desbloquear && EstadoBD != 1 && cmbParcelas->currentIndex() >= 0) mnuAbrirBD_Click();
}

// ---------------------------------------------------------------- duplicate

// The password, then the new code of the parcel shown from the code dialog: mode 2 for a
// duplicate, 3 for a recode. Empty when refused or cancelled.
QString frmMain::PideCodigoNuevo(int modo, QString& devTermino, QString& devTermCatastral)
{
    if (!HayParcela()) return QString();
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada)) return QString();
    QString termCatastral;
    try {
        termCatastral = mdlParcelas::LeeDatoParcela(BDDatos, CodProvincia, CodTermino, Anio, CodParcela, "TERMCATAS");
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
        return QString();
    }
    frmCodigo dlg(this);
    dlg.BDc = &BDDatos;
    if (modo == 2)
        return dlg.Mostrar(2, QString(), QVariant(), QString(), termCatastral, CodParcela, devTermino,
                           devTermCatastral);
    return dlg.Mostrar(3, NomProvincia, CodProvincia, NomTermino, termCatastral, CodParcela, devTermino,
                       devTermCatastral);
}

void frmMain::mnuDuplica_Click()
{
    QString devTermino, devTermCatastral;
    const QString nuevo = PideCodigoNuevo(2, devTermino, devTermCatastral);
    if (nuevo.isEmpty()) return;
    // the duplicate is made from the records: the sheet shown is saved into them first (one
    // that cannot be saved is not duplicated), and the window is then unlocked again
    const bool desbloquear = EstadoBD == 1;
    if (desbloquear && !mnuCerrarBD_Click()) return;
    DuplicaParcelaMostrada(nuevo, devTermCatastral);
    if (desbloquear && EstadoBD != 1 && cmbParcelas->currentIndex() >= 0) mnuAbrirBD_Click();
}

void frmMain::DuplicaParcelaMostrada(const QString& nuevo, const QString& devTermCatastral)
{
    try {
        ui::PunteroEspera espera;
        if (mdlParcelas::CompruebaCodigo(BDDatos, CodProvincia, devTermCatastral, Anio, nuevo, 2, "DUPLICA",
                                         cmbTerminos->currentText()) < 0)
            return;
        if (mdlParcelas::CompruebaCodigo(BDDatos, CodProvincia, devTermCatastral, 0, nuevo, 1, "DUPLICA",
                                         cmbTerminos->currentText()) <= 0)
            return;
        // the copy is whole or not at all
        TransaccionBD t(BDDatos);
        mdlParcelas::CopiaParcela(BDDatos, CodProvincia, CodTermino, Anio, CodParcela, nuevo, devTermCatastral);
        t.Confirma();

        const QString texto = cmbParcelas->currentText();
        mdlLeeCombos::LeeParcelasCombo(BDDatos, OrdenSeleccion, cmbParcelas, CodProvincia, CodTermino, Anio,
                                       SoloMarcadas, Ciclo);
        mdlStdModulo::BuscaEnLista(true, cmbParcelas, texto, 0);
        cmbModoArbol_Click();   // the tree lists the copy too
    } catch (const ErrorBD& e) {
        ui::MsgBox("No se ha podido duplicar la parcela; no se ha grabado ningún dato.\r" + e.descripcion,
                   ui::vbExclamation);
        return;
    }
    ui::MsgBox("Parcela Duplicada");
}

// ---------------------------------------------------------------- recode

void frmMain::mnuReCodifica_Click()
{
    QString devTermino, devTermCatastral;
    const QString nuevo = PideCodigoNuevo(3, devTermino, devTermCatastral);
    if (nuevo.isEmpty()) return;

    QString nombreDestino;
    if (!devTermino.isEmpty())
        nombreDestino = mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODTERMINO", devTermino, "CODPROVINCIA",
                                              CodProvincia, 0, "DESCTERMINO");
    else if (nuevo == CodParcela)
        return;   // nothing to change
    else
        nombreDestino = cmbTerminos->currentText();

    const QString anterior = CodParcela;
    QString identificacion;
    try {
        if (nuevo != CodParcela) {
            if (mdlParcelas::CompruebaCodigo(BDDatos, CodProvincia, devTermCatastral, Anio, nuevo, 2, "RECODIFICA",
                                             nombreDestino) < 0)
                return;
            if (mdlParcelas::CompruebaCodigo(BDDatos, CodProvincia, devTermCatastral, 0, nuevo, 1, "RECODIFICA",
                                             nombreDestino) != 1)
                return;
        } else if (ui::MsgBox("La parcela " + cmbParcelas->currentText() + " se incluirá en el Término " +
                                  nombreDestino + " para todos los años en que esté registrada. ¿desea continuar?",
                              ui::vbYesNo | ui::vbQuestion) != ui::vbYes) {
            return;
        }
        if (RecDParc.Abierto() && !RecDParc.Eof()) identificacion = mdlValores::Nz(RecDParc.Valor("DATO1"));
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
        return;
    }

    try {
        ui::PunteroEspera espera;
        RecodificaParcela(BDDatos, CodProvincia, CodTermino, anterior, devTermCatastral, nuevo, devTermino,
                          identificacion);
    } catch (const ErrorBD& e) {
        ui::MsgBox("Error cambiando código: " + e.descripcion + "\rNo se ha cambiado ningún dato.", ui::vbExclamation);
        return;
    }

    const QString texto = mdlLeeCombos::TextoParcela(nuevo, txtDParc.size() > 1 ? txtDParc[1]->text() : QString());
    if (!devTermino.isEmpty()) CodTermino = devTermino;
    const QString nomTermino = mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODTERMINO", CodTermino,
                                                     "CODPROVINCIA", CodProvincia, 0, "DESCTERMINO");
    ui::MsgBox("Nuevo codigo = " + devTermCatastral + "-" + nuevo + ": Termino = " + nomTermino, ui::vbInformation);
    ReconstruyeArbol();   // the old code's node goes, the new one is read
    SeleccionaParcela(-1, NomProvincia, nomTermino, TxtCampania, QString(), QString(), texto);

    // District and sugar-beet zone of the new municipality and polygon, on the row of the
    // campaign shown; only when the window did end on the recoded parcel.
    auto esLaRecodificada = [&] {
        bool si = false;
        SinErrorBD([&] {
            si = RecDParc.Abierto() && !RecDParc.Eof() && mdlValores::Nz(RecDParc.Valor("CODPARCELA")) == nuevo &&
                 mdlValores::Nz(RecDParc.Valor("CODTERMINO")) == CodTermino &&
                 mdlValores::Nz(RecDParc.Valor("CODPROVINCIA")) == CodProvincia &&
                 RecDParc.Valor("ANIO").toInt() == Anio;
        });
        return si;
    };
    if (!esLaRecodificada()) return;
    auto muestra = [this](int n, const QString& campo) {
        if (n >= 1 && n < int(txtDParc.size()))
            txtDParc[static_cast<size_t>(n)]->setText(mdlValores::Nz(RecDParc.Valor(campo)));
    };
    // The district and the sugar-beet zone follow from the codes: nothing the user typed is lost
    // when the row refuses them, and the sheet then shows them as stored.
    if (mdlValores::Val(CodProvincia) > 0 && mdlValores::Val(CodTermino) > 0 && gNumDatoComarca > 0) {
        SinErrorBD([&] {
            const QString comarca = mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODPROVINCIA", CodProvincia,
                                                          "CODTERMINO", CodTermino, 0, "CODCOMARCAPAC");
            const QString nombre = mdlFunciones::LeeDato(gBDComun(), "B_COMARCAS", "CODPROVINCIA", CodProvincia,
                                                         "CODCOMARCAPAC", comarca, 0, "DESCCOMARCA");
            const QString campo = "DATO" + QString::number(gNumDatoComarca);
            const std::vector<QString> antes = TextosGuardadosFicha(1);
            RecDParc.Edit();
            try {
                RecDParc[campo] = nombre;
                RecDParc.Update();
            } catch (const ErrorBD&) {
                DescartaEdicion(RecDParc);
                throw;
            }
            MuestraFichaGuardada(1, antes);
            muestra(gNumDatoComarca, campo);
        });
    }
    if (gCultivo == QLatin1String("Remolacha") && !devTermCatastral.isEmpty()) {
        SinErrorBD([&] {
            QString zona;
            mdlFunciones::ZonaZB(CodProvincia + "-" + CodTermino + "-" + CodParcela.left(3), zona);
            const std::vector<QString> antes = TextosGuardadosFicha(1);
            RecDParc.Edit();
            try {
                RecDParc["DATO56"] = zona;
                RecDParc.Update();
            } catch (const ErrorBD&) {
                DescartaEdicion(RecDParc);
                throw;
            }
            MuestraFichaGuardada(1, antes);
            muestra(56, "DATO56");
        });
    }
}

// ---------------------------------------------------------------- copy and paste of the sheet

void frmMain::mnuFParcCP_Click(int Index)
{
    if (FichaActual != 1) return;
    if (!HayParcela()) return;   // no sheet to copy or to paste onto
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada)) return;
    {
        ui::PunteroEspera espera;
        try {
            QString paginas = "( ";
            if (TabStrip1 && TabStrip1->count() > 0) paginas += TabStrip1->tabText(0);
            if (TabStrip1 && TabStrip1->count() > 1) paginas += ", " + TabStrip1->tabText(1);
            paginas += ", ...)";
            if (Index == 0) {
                if (RecDParc.Abierto() && !RecDParc.Eof()) {
                    RecFichaCopiada.Hay = true;
                    RecFichaCopiada.CodProvincia = mdlValores::Nz(RecDParc.Valor("CODPROVINCIA"));
                    RecFichaCopiada.CodTermino = mdlValores::Nz(RecDParc.Valor("CODTERMINO"));
                    RecFichaCopiada.CodParcela = mdlValores::Nz(RecDParc.Valor("CODPARCELA"));
                    RecFichaCopiada.Anio = RecDParc.Valor("ANIO").toInt();
                }
                ui::MsgBox("Copiadas fichas DATOS PARCELA " + paginas + "\r" +
                               "Puede seleccionar otra parcela y pegarlas en ella.",
                           ui::vbInformation);
            } else if (Index == 1) {
                if (!RecFichaCopiada.Hay) {
                    ui::MsgBox("Usar primero opción de copiar ficha", ui::vbInformation);
                } else if (ui::MsgBox("¿Desea pegar las fichas DATOS PARCELA " + paginas + "\r" +
                                          "copiadas previamente sobre esta parcela?",
                                      ui::vbYesNo) == ui::vbYes) {
                    if (PegaFichaParcela())
                        ui::MsgBox("Terminada operación de pegar.", ui::vbInformation);
                    else
                        ui::MsgBox("La ficha copiada ya no existe (la parcela se ha eliminado o cambiado de código). "
                                   "Usar primero opción de copiar ficha",
                                   ui::vbInformation);
                }
            }
        } catch (const ErrorBD& e) {
            ui::MsgBox(e.descripcion);
        }
    }
    cmdDummy->setFocus();
}

bool frmMain::PegaFichaParcela()
{
    if (!RecFichaCopiada.Hay || !RecDParc.Abierto() || RecDParc.Eof()) return false;
    Recordset origen = BDDatos.AbreStatic(
        "SELECT * FROM D_PARCELAS" + mdlCampania::WhereParcelaAnio(RecFichaCopiada.CodProvincia, RecFichaCopiada.CodTermino,
                                                                  RecFichaCopiada.Anio, RecFichaCopiada.CodParcela));
    if (origen.Eof()) return false;

    // data a paste leaves alone: the notebook, the district, the parcel's code in its notebook
    // and its code in the alert network
    QList<int> excluidos = {gNumDatoCuaderno, gNumDatoComarca,
                            static_cast<int>(mdlValores::Val(gDatoCodParcCE.mid(4)))};
    if (!gDatoCodigoVESO.isEmpty()) excluidos << static_cast<int>(mdlValores::Val(gDatoCodigoVESO.mid(4)));

    RecDParc.Edit();
    try {
        for (int i = 0; i < origen.NumCampos(); ++i) {
            const QString campo = origen.NombreCampo(i);
            const int n = NumeroDato(campo);
            if (n < 2 || excluidos.contains(n)) continue;   // the identification (DATO1) and the keys stay
            SinErrorBD([&] { RecDParc[campo] = origen[i].Value(); });
            if (!gDatoCampAjuste.isEmpty())
                SinErrorBD([&] {
                    if (mdlValores::Nz(RecDParc.Valor(gDatoCampAjuste)) == QStringLiteral("CAMPAÑA-AJUSTE"))
                        RecDParc[gDatoCampAjuste] = QVariant();
                });
        }
        RecDParc.Update();
    } catch (const ErrorBD&) {
        DescartaEdicion(RecDParc);
        throw;
    }
    origen.Close();
    LeeFichaParcela(CodProvincia, CodTermino, Anio, CodParcela);
    return true;
}
