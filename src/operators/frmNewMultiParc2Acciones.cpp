// The runs of the multi-parcel window on the ticked parcels: a new campaign (mode 1), joining a
// holding notebook (mode 2) and one datum value (mode 3). Each run writes inside one
// transaction: every ticked parcel is written, or, after a failure or a cancel, none.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"
#include "notebook/mdlCuaderno.h"
#include "operators/frmNewMultiParc2.h"
#include "parcels/mdlParcelas.h"

using namespace mdlVariables;

namespace {

constexpr long kRojo = 0x0000FF;
const QString kAjuste = QStringLiteral("CAMPAÑA-AJUSTE");

// A text as a column value: an empty text is stored as Null.
QVariant ValorTexto(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// The parts of a parcel code "PP-TTT-parcel".
struct CodigoDeParcela {
    QString prov, term, parc;
};
CodigoDeParcela Partes(const QString& codigo)
{
    return {codigo.left(2), codigo.mid(3, 3), codigo.mid(7)};
}

bool Marcada(const QTreeWidgetItem* fila) { return fila->checkState(frmNewMultiParc2::colCodigo) == Qt::Checked; }

}  // namespace

void frmNewMultiParc2::cmdAbrir_Click()
{
    if (enMarcha_) return;
    if (modo_ == 1) {
        if (chkActCE->isChecked() && cmbOPI->currentIndex() < 0) {
            const QPalette antes = chkActCE->palette();
            const bool rellenoAntes = chkActCE->autoFillBackground();
            ui::PonColorFondo(chkActCE, ui::ColorQt(kRojo));
            ui::MsgBox("Para " + chkActCE->text() + " debe seleccionarlo en la lista" + "\r" + "puede actualizar " +
                       gModoATRIA + " para la nueva campaña en la ventana 'Gestión de " + gModoATRIA + "'");
            chkActCE->setPalette(antes);
            chkActCE->setAutoFillBackground(rellenoAntes);
            return;
        }
        AbreCampaniaMarcadas();
    } else if (modo_ == 2) {
        AniadeMarcadasCE();
    } else if (modo_ == 3) {
        IntroduceDatoParcelas();
    }
}

// Counts the ticked rows: none, "No hay parcelas marcadas" and 0; otherwise the progress bar
// is readied for them and 1.
int frmNewMultiParc2::HayParcelasMarcadas()
{
    SinError([&] { cmdDummy->setFocus(); });
    int n = 0;
    for (QTreeWidgetItem* fila : Filas())
        if (Marcada(fila)) ++n;
    if (n == 0) {
        ui::MsgBox(QStringLiteral("No hay parcelas marcadas"), ui::vbInformation);
        return 0;
    }
    prgNuevas->setMaximum(n);
    prgNuevas->setValue(0);
    return 1;
}

// The window while a run goes on: the progress bar and the cancel button show, every other
// control waits, the pointer is the hourglass.
void frmNewMultiParc2::EmpiezaMarcha()
{
    enMarcha_ = true;
    cancelar_ = false;
    for (QWidget* w : bloqueados_) w->setEnabled(false);
    prgNuevas->show();
    cmdCancelar->show();
    cmdCancelar->setEnabled(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents();
}

void frmNewMultiParc2::TerminaMarcha()
{
    QApplication::restoreOverrideCursor();
    prgNuevas->hide();
    cmdCancelar->hide();
    for (QWidget* w : bloqueados_) w->setEnabled(true);
    cmbOPI->setEnabled(chkActCE->isChecked());
    enMarcha_ = false;
    cancelar_ = false;
}

template <class F> bool frmNewMultiParc2::Recorre(F&& trabajo)
{
    EmpiezaMarcha();
    bool escrito = false;
    QString fallo;
    try {
        TransaccionBD t(*BD);
        const QList<QTreeWidgetItem*> filas = Filas();
        for (QTreeWidgetItem* fila : filas) {
            if (cancelar_) break;
            if (!Marcada(fila)) continue;
            trabajo(fila);
            prgNuevas->setValue(prgNuevas->value() + 1);
            QApplication::processEvents();
        }
        if (!cancelar_) {
            t.Confirma();
            escrito = true;
        }
    } catch (const ErrorBD& e) {
        fallo = e.descripcion;
    }
    const bool cancelado = cancelar_;
    TerminaMarcha();
    if (!fallo.isEmpty())
        ui::MsgBox("No se ha podido completar el proceso; no se ha grabado ningún dato." + QString("\r") + fallo,
                   ui::vbExclamation);
    else if (cancelado)
        ui::MsgBox(QStringLiteral("Proceso cancelado: no se ha grabado ningún dato."), ui::vbInformation);
    return escrito;
}

// ---------------------------------------------------------------- mode 1

void frmNewMultiParc2::AbreCampaniaMarcadas()
{
    if (HayParcelasMarcadas() == 0) return;
    const int anioNuevo = txtAnio->text().left(4).toInt();
    int noAbiertas = 0;
    Recordset nuevas;
    const bool escrito = Recorre([&](QTreeWidgetItem* fila) {
        if (!nuevas.Abierto()) nuevas = BD->AbreDynamic("SELECT * FROM D_PARCELAS ");
        const QString codigo = CodigoFila(fila);
        const int anioAnt = fila->text(colLastAnio).left(4).toInt();
        // a parcel that already has the new campaign keeps it as it is, enclosures included
        if (AbreCampaniaParcelas(nuevas, codigo, anioAnt, anioNuevo) == Apertura::Abierta)
            mdlParcelas::CopiaRecintos(*BD, codigo, anioAnt, anioNuevo);
        else
            ++noAbiertas;
    });
    if (nuevas.Abierto()) nuevas.Close();
    if (!escrito) return;
    QString texto = QStringLiteral("Terminado");
    if (noAbiertas > 0)
        texto += "\r" + QString::number(noAbiertas) +
                 (noAbiertas == 1 ? QStringLiteral(" parcela ya tenía abierta la campaña ")
                                  : QStringLiteral(" parcelas ya tenían abierta la campaña ")) +
                 txtAnio->text() + QStringLiteral("; no se han cambiado.");
    ui::MsgBox(texto, ui::vbInformation);
}

// The new campaign of one parcel: its row of the old campaign copied into 'nuevas' with the
// new year, without its notebook and order data unless the notebook option carries them to
// the chosen operator. A row the parcel already has for the new year is left as it is.
frmNewMultiParc2::Apertura frmNewMultiParc2::AbreCampaniaParcelas(Recordset& nuevas, const QString& codigo,
                                                                 int anioAnt, int anioNuevo)
{
    const CodigoDeParcela c = Partes(codigo);
    Recordset origen =
        BD->AbreStatic("SELECT * FROM D_PARCELAS " + mdlCampania::WhereParcelaAnio(c.prov, c.term, anioAnt, c.parc));
    if (origen.Eof()) return Apertura::SinOrigen;
    origen.MoveLast();

    nuevas.AddNew();
    try {
        const int n = origen.NumCampos();
        for (int i = 0; i < n; ++i) nuevas[i] = origen[i].Value();
        nuevas["ANIO"] = anioNuevo;
        const bool hayCuaderno = gNumDatoCuaderno > 0;
        if (hayCuaderno) nuevas[campoCuaderno_] = QVariant();
        if (!gDatoCodParcCE.isEmpty()) nuevas[gDatoCodParcCE] = QVariant();

        if (cmbOPI->currentIndex() >= 0 && chkActCE->isChecked() && hayCuaderno) {
            const QString operador = cmbOPI->currentText().left(11);
            const QString entidad =
                mdlFunciones::LeeDato(*BD, "D_OPIs", "CODOPI", operador, "AÑOC", {}, anioNuevo, "EMPRCERT");
            const QString api = mdlFunciones::LeeDato(*BD, "D_OPIs", "CODOPI", operador, "AÑOC", {}, anioNuevo, "CODAPI");
            const QVariant anterior = origen[campoCuaderno_].Value();
            if (!anterior.isNull()) {
                const QString codAnt = mdlValores::CStr(anterior);
                // the holding code: characters 16-19 of the current form, 14-17 of the older one;
                // a code of neither form carries no notebook
                QString explotacion;
                if (codAnt.mid(2, 1) == QLatin1String("/")) explotacion = codAnt.mid(15, 4);
                else if (codAnt.mid(2, 1) == QLatin1String("-")) explotacion = codAnt.mid(13, 4);
                if (!explotacion.isEmpty()) {
                    const QString codNuevo = operador + "-" + QString::number(anioNuevo).rightJustified(4, '0').mid(2, 2) +
                                             "-" + explotacion;
                    nuevas[campoCuaderno_] = codNuevo;
                    if (!gDatoCodParcCE.isEmpty() && !origen[gDatoCodParcCE].isNull())
                        nuevas[gDatoCodParcCE] = origen[gDatoCodParcCE].Value();
                    if (gNumDatoOperador > 0)
                        nuevas["DATO" + QString::number(gNumDatoOperador)] =
                            mdlCuaderno::DatoOperadorParcela(*BD, operador);
                    if (!mdlFunciones::ExisteCuaderno(*BD, codNuevo))
                        CreaCuadernoCampania(codAnt, codNuevo, anioNuevo, entidad, api);
                }
            }
        }
        if (!gDatoCampAjuste.isEmpty() && mdlValores::Nz(nuevas[gDatoCampAjuste].Value()) == kAjuste)
            nuevas[gDatoCampAjuste] = QVariant();
        nuevas.Update();
    } catch (const ErrorBD& e) {
        SinError([&] { nuevas.CancelUpdate(); });
        if (e.numero == 3022) return Apertura::YaAbierta;
        throw;
    }
    origen.Close();
    return Apertura::Abierta;
}

// The notebook row of a carried code, with the holding, holder, technical service and
// technician of the old notebook and the operator's campaign data. Nothing when the old
// notebook is not found.
void frmNewMultiParc2::CreaCuadernoCampania(const QString& codAnt, const QString& codNuevo, int anio,
                                            const QString& entidad, const QString& api)
{
    QString d3, d4, d5, d6, d7;
    if (mdlFunciones::LeeCuaderno(*BD, codAnt, d3, d4, d5, d6, d7) != 1) return;
    QString datos[9];
    datos[1] = codNuevo.left(11);
    datos[2] = api;
    datos[8] = entidad;
    // the reader gives the holder of either form (the older one keeps it in its DATO5) and
    // no service data for the older form
    datos[3] = d3;
    datos[4] = d4;
    datos[5] = d5;
    datos[6] = d6;
    datos[7] = d7;
    Recordset rs = BD->AbreDynamic("SELECT * FROM D_CUADERNOS ");
    rs.AddNew();
    rs["CODIGO"] = codNuevo;
    rs["ANIO"] = anio;
    for (int i = 1; i <= 8; ++i) rs["DATO" + QString::number(i)] = ValorTexto(datos[i]);
    rs.Update();
    rs.Close();
}

// ---------------------------------------------------------------- mode 2

void frmNewMultiParc2::AniadeMarcadasCE()
{
    if (HayParcelasMarcadas() == 0) return;
    const QString explotacion = mdlFunciones::LeeDato(*BD, "D_CUADERNOS", "CODIGO", auxDato_, {}, {}, 0, "DATO3");
    const QString tecnico = mdlFunciones::LeeDato(*BD, "D_CUADERNOS", "CODIGO", auxDato_, {}, {}, 0, "DATO7");
    const bool escrito = Recorre([&](QTreeWidgetItem* fila) {
        AniadeParcelasCE(CodigoFila(fila), filtroAnio_, explotacion, tecnico);
    });
    if (!escrito) return;
    ui::MsgBox(QStringLiteral("Terminado"), ui::vbInformation);
    resultado_ = 1;
}

// The parcel's row of the notebook's campaign takes the notebook: code, operator, holding,
// technician, and the order number the parcel had in the campaign before (else none). A parcel
// already in this notebook with a number keeps it: the number is the grower's.
void frmNewMultiParc2::AniadeParcelasCE(const QString& codigo, int anio, const QString& explotacion,
                                        const QString& tecnico)
{
    const CodigoDeParcela c = Partes(codigo);
    Recordset rs = BD->AbreDynamic("SELECT * FROM D_PARCELAS " + mdlCampania::WhereParcelaAnio(c.prov, c.term, 0, c.parc) +
                                   " ORDER BY ANIO ");
    QVariant orden;
    const QString operador = auxDato_.left(11);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int anioFila = rs["ANIO"].toInt();
        if (anioFila == anio - 1 && !gDatoCodParcCE.isEmpty() && !rs[gDatoCodParcCE].isNull()) {
            orden = rs[gDatoCodParcCE].Value();
        } else if (anioFila == anio) {
            // already in this notebook with a number: the number stays
            const bool yaNumerada =
                gNumDatoCuaderno > 0 && !gDatoCodParcCE.isEmpty() &&
                mdlValores::Nz(rs[campoCuaderno_].Value()).compare(auxDato_, Qt::CaseInsensitive) == 0 &&
                !mdlValores::Nz(rs[gDatoCodParcCE].Value()).trimmed().isEmpty();
            rs.Edit();
            try {
                if (gNumDatoCuaderno > 0) rs[campoCuaderno_] = auxDato_;
                if (gNumDatoOperador > 0)
                    rs["DATO" + QString::number(gNumDatoOperador)] = mdlCuaderno::DatoOperadorParcela(*BD, operador);
                if (gModoATRIA == QLatin1String("ATRIA") && !gDatoGrupoATRIA.isEmpty())
                    rs[gDatoGrupoATRIA] = ValorTexto(
                        mdlFunciones::LeeDato(*BD, "D_AGENDA", "CODIGO", operador, {}, {}, 0, "DATO1"));
                if (!gDatoCodParcCE.isEmpty() && !yaNumerada) rs[gDatoCodParcCE] = orden;
                if (!gDatoExplotacion.isEmpty()) rs[gDatoExplotacion] = ValorTexto(explotacion);
                if (!gDatoTecnico.isEmpty()) rs[gDatoTecnico] = ValorTexto(tecnico);
                rs.Update();
            } catch (const ErrorBD&) {
                SinError([&] { rs.CancelUpdate(); });
                throw;
            }
        }
    }
    rs.Close();
}

// ---------------------------------------------------------------- mode 3

void frmNewMultiParc2::IntroduceDatoParcelas()
{
    if (HayParcelasMarcadas() == 0) return;
    const bool escrito = Recorre([&](QTreeWidgetItem* fila) {
        BD->Ejecutar("UPDATE D_PARCELAS SET D_PARCELAS." + cdDato_ + " = " + mdlSQL::Texto(auxDato2_) + " " +
                     "WHERE CODIGOPT = " + mdlSQL::Texto(CodigoFila(fila)) + " AND ANIO = " +
                     QString::number(filtroAnio_) + " ");
    });
    if (!escrito) return;
    ui::MsgBox(QStringLiteral("Terminado"), ui::vbInformation);
    resultado_ = 1;
}
