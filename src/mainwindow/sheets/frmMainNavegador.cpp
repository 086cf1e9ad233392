// The record navigator of the operations, samplings, analyses and applications sheets
// (frames 2 to 5): a new record of a chosen type and date, the change of a record's date,
// and the deletion of the record shown.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/mdlCampania.h"
#include "core/mdlMuestreos.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/AvisoEscritura.h"
#include "core/ui/Prompts.h"
#include "mainwindow/sheets/GuardaCajas.h"
#include "mainwindow/sheets/frmNuevaFecha.h"
#include "mainwindow/shell/frmMain.h"

using namespace mdlVariables;

namespace {
bool SinFilasNavegador(Recordset& rs) { return !rs.Abierto() || (rs.Eof() && rs.Bof()); }
}  // namespace

void frmMain::ConectaNavegador()
{
    CreaBotonesNavegador();
    for (int f = 2; f <= 5; ++f) {
        connect(cmdDelMuestr[f], &QPushButton::clicked, this, [this, f] { cmdDelMuestr_Click(f); });
        connect(cmdNuevoMuest[f], &QPushButton::clicked, this, [this, f] { cmdNuevoMuest_Click(f); });
        connect(cmdEditFecha[f], &QPushButton::clicked, this, [this, f] { cmdEditFecha_Click(f); });
    }
}

// Date proposed for a new record: the last one used, moved into the campaign shown when its
// year is neither the campaign's nor the next one; the start of the campaign shown when there
// is none.
QString frmMain::FechaPropuesta() const
{
    bool ok = false;
    const int anioUlt = UltimaFecha.right(4).toInt(&ok);
    if (UltimaFecha.isEmpty() || !ok)
        return (gFechaIniCamp.isEmpty() ? QStringLiteral("01/01") : gFechaIniCamp) + QStringLiteral("/") +
               QString::number(Anio);
    if (anioUlt != Anio && anioUlt != Anio + 1) return UltimaFecha.left(6) + QString::number(Anio);
    return UltimaFecha;
}

void frmMain::cmdNuevoMuest_Click(int Index)
{
    if (Index >= 2 && Index <= 4) {
        const int dia = NuevoRegistro(Index);
        if (Index == 2 && dia > 0) ActualizaHistorial();   // the history lists the new operation
    }
    if (Index == 5) NuevaAplicacion();   // the card's save lists it in the history
    cmdDummy->setFocus();
}

namespace {

// Selects in the list of frame f the first record 'es' takes and shows it; false when the list
// has none. The search moves the cursor; it goes back to the record shown, into which an
// unlocked sheet is saved before the other one is shown.
template <typename Criterio>
bool SeleccionaPrimero(Recordset& rs, QComboBox* lista, Criterio es)
{
    const long mostrado = (rs.Eof() || rs.Bof()) ? -1 : rs.AbsolutePosition();
    int pos = -1;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        if (es(rs)) {
            pos = int(rs.AbsolutePosition());
            break;
        }
    if (mostrado >= 0) rs.SetAbsolutePosition(mostrado);
    if (pos < 0 || pos >= lista->count()) return false;
    lista->setCurrentIndex(pos);
    return true;
}

}   // namespace

// Selects in the list of frame f the record of that day and type (and key, when given: the key
// datum of an operation, the first header datum of an analysis) and shows it; false when the
// list has none.
bool frmMain::SeleccionaRegistro(int f, int diaJes, const QString& tipo, const QString& clave)
{
    Recordset& rs = RecFichas[static_cast<size_t>(f)];
    if (SinFilasNavegador(rs)) return false;
    const bool hallado = SeleccionaPrimero(rs, cmbFechas[f], [&](Recordset& r) {
        if (r["DIAJES"].toInt() != diaJes) return false;
        if (!tipo.isEmpty() && r["TIPOMUESTREO"].toString() != tipo) return false;
        return clave.isEmpty() || r[f == 4 ? "DATOB1" : "DATOCLAVE"].toString() == clave;
    });
    if (hallado) cmbFechas_Click(f);
    return hallado;
}

// The same for the record read from the file's row 'fila'.
bool frmMain::SeleccionaRegistroEnFila(int f, long long fila)
{
    Recordset& rs = RecFichas[static_cast<size_t>(f)];
    if (fila <= 0 || SinFilasNavegador(rs)) return false;
    const bool hallado = SeleccionaPrimero(rs, cmbFechas[f], [&](Recordset& r) { return r.IdFila() == fila; });
    if (hallado) cmbFechas_Click(f);
    return hallado;
}

// A new operation (f = 2), sampling (3) or analysis (4) of the parcel-campaign shown, of the
// type and on the date chosen in the new-record dialog, which writes it. The new record is
// shown and the window left unlocked for its data. Returns its day of the year, 0 when
// nothing was created.
int frmMain::NuevoRegistro(int f)
{
    if (f < 2 || f > 4 || cmbParcelas->currentIndex() < 0) return 0;
    const QString mostrada = CodigoPT;
    QString desc;
    // the record shown keeps what was typed: when it cannot be saved (the cause shown), no
    // other record is made and shown in its place
    bool guardada = true;
    if (f == 2) {
        guardada = GuardaFichaOpc();
        desc = TabActual == 4 ? QStringLiteral("Operación") : TabActual == 6 ? QStringLiteral("Ficha") : QString();
    } else if (f == 3) {
        desc = lblTipoMuestreo ? lblTipoMuestreo->text() : QString();
        guardada = GuardaFichaMuestreo();
    } else if (cmbFechas[4]->currentIndex() >= 0) {
        guardada = GuardaFichaAnalisis();
    }
    if (!guardada) return 0;
    // none is written for a parcel another user deleted; the one shown in its place was not chosen
    if (CodigoPT != mostrada || !CompruebaParcelaMostrada()) return 0;

    int tipoDato = f, campania = Anio;
    QString tipo = TipoFicha[static_cast<size_t>(f)];
    QString fecha = FechaPropuesta();
    QString prov = cmbProvincias->currentText(), term = cmbTerminos->currentText(), parc = cmbParcelas->currentText();
    QString codProv = CodProvincia, codTerm = CodTermino, codParc = CodParcela;
    int dia = 0;
    QString datoB1;   // of a new analysis: several of one type may share the day
    {
        frmNuevaFecha dlg(this);
        dlg.BDnf = &BDDatos;
        dia = dlg.Mostrar(tipoDato, desc, tipo, campania, prov, codProv, term, codTerm, parc, codParc, fecha);
        datoB1 = dlg.DatoB1Nuevo;
    }
    if (dia <= 0) return 0;
    UltimaFecha = fecha;
    // the new sampling holds the running sums of the records before it
    if (f == 3) GuardaSumasCampania(tipo);

    // the list is refilled locked, as a reload of the parcel-campaign does, so that nothing is
    // saved into another record on the way
    if (EstadoBD == 1 && !mnuCerrarBD_Click()) return 0;
    try {
        const int anio = fecha.right(4).toInt();
        const int diaJes = mdlCampania::ColumnasDeDia(dia, anio, Anio).DIAJES;
        QString clave = f == 4 ? datoB1 : QString();
        if (f == 2)
            clave = gTiposOpc.Valor(4, mdlMuestreos::IndiceOpc(tipo)).toInt() > 0 ? QStringLiteral("---")
                                                                                    : QString::number(dia);
        if (f == 3) TipoFicha[3] = tipo;
        RefrescaFicha(f);
        SeleccionaRegistro(f, diaJes, f == 3 ? QString() : tipo, clave);
        if (f == 3) MarcaTiposConMuestreos();
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
    }
    mnuAbrirBD_Click();
    return dia;
}

// The running sums of the parcel-campaign's samplings of a type written again from the stored
// values; false when they could not be (the failure shown).
bool frmMain::GuardaSumasCampania(const QString& tipo)
{
    return ui::EscribeConAviso(QStringLiteral("No se han podido guardar los acumulados de la campaña."), [&] {
        mdlMuestreos::RecalculaSumas(BDDatos, CodProvincia, CodTermino, Anio, CodParcela, tipo);
    });
}

// Moves the record shown in frame 2, 3 or 4 to a date asked for; on frame 5 opens the
// application shown in the application card.
void frmMain::cmdEditFecha_Click(int Index)
{
    const int f = Index;
    if (f == 5) {
        EditaAplicacion();
        return;
    }
    if (f < 2 || f > 4) return;
    QComboBox* cmb = cmbFechas[f];
    const int pos = cmb->currentIndex();
    if (pos < 0) {
        if (f == 4) ui::MsgBox(QStringLiteral("No hay análisis abiertos"), ui::vbInformation);
        cmdDummy->setFocus();
        return;
    }
    if (cmb->count() == 1 && cmb->itemText(pos).startsWith(QLatin1String(" SIN"))) {
        ui::MsgBox(QStringLiteral("No hay fechas abiertas"), ui::vbExclamation);
        cmdDummy->setFocus();
        return;
    }
    if (EstadoBD == 1) {
        const bool guardada = f == 4 ? GuardaFichaAnalisis() : f == 3 ? GuardaFichaMuestreo() : GuardaFichaOpc();
        if (!guardada) {
            cmdDummy->setFocus();
            return;
        }
    }

    Recordset& rs = RecFichas[static_cast<size_t>(f)];
    bool bloqueada = false;
    try {
        if (SinFilasNavegador(rs) || pos >= NumFichas[f]) {
            cmdDummy->setFocus();
            return;
        }
        rs.SetAbsolutePosition(pos);
        const int d = rs["DIAJUL"].toInt();
        const int y = rs["ANIO"].toInt();
        const QString tipo = rs["TIPOMUESTREO"].toString();
        const QString actual = mdl_Fechas::FechaDeDiaJul(d, y) + QStringLiteral("/") + QString::number(y);
        QString nueva;
        int r = 0;
        {
            frmIntroFecha dlg(this);
            r = dlg.Mostrar(actual, QStringLiteral("Nueva Fecha"), Anio, nueva, QString());
        }
        if (r <= 0) {
            cmdDummy->setFocus();
            return;
        }
        const int y2 = nueva.mid(6, 4).toInt();
        const mdlCampania::ColumnasDia c = mdlCampania::ColumnasDeDia(r, y2, Anio);
        QString clave;
        // the sheet is saved by the lock; the list is then refilled locked
        bloqueada = EstadoBD == 1;
        if (bloqueada && !mnuCerrarBD_Click()) return;
        rs.SetAbsolutePosition(pos);
        // an analysis is found again by its first header datum among those of its type and day
        if (f == 4) clave = rs["DATOB1"].toString();
        rs.Edit();
        if (f == 2 && gTiposOpc.Valor(4, mdlMuestreos::IndiceOpc(tipo)).toInt() == 0) {
            clave = QString::number(r);
            rs["DATOCLAVE"] = clave;
        } else if (f == 2) {
            clave = rs["DATOCLAVE"].toString();
        }
        rs["DIAJUL"] = r;
        rs["ANIO"] = y2;
        rs["DIAJES"] = c.DIAJES;
        rs["DIAORD"] = c.DIAORD;
        rs["DIAOR2"] = c.DIAOR2;
        rs["DIAJUT"] = c.DIAJUT;
        rs["CAMPAÑA"] = Anio;
        if (f == 3) {
            // the sampling moved and the running sums of its campaign go together or not at all
            try {
                TransaccionBD t(BDDatos);
                rs.Update();
                mdlMuestreos::RecalculaSumas(BDDatos, CodProvincia, CodTermino, Anio, CodParcela, tipo);
                t.Confirma();
            } catch (const ErrorBD& e) {
                // the list shows the record where it is stored; one refused for another user's
                // doing keeps the record as read, to be told changed or deleted, and is read again then
                if (!EsRechazoDeOtro(e)) SinErrorBD([&] { RefrescaFicha(f); });
                throw;
            }
        } else {
            rs.Update();
        }

        RefrescaFicha(f);
        SeleccionaRegistro(f, c.DIAJES, tipo, clave);
        if (f == 2) ActualizaHistorial();   // the history lists the record on its new date
        mnuAbrirBD_Click();
    } catch (const ErrorBD& e) {
        try {
            if (rs.Abierto() && rs.ModoEdicion() != 0) rs.CancelUpdate();
        } catch (const ErrorBD&) {
            // the pending edit is dropped with the record set in any case
        }
        if (EsRechazoDeOtro(e)) {
            // told whether another user changed the record (its key too) or deleted it; the
            // sheet shows it as it is stored now
            AvisaRechazoDeOtro(f, e, QStringLiteral("No se ha cambiado la fecha."));
        } else {
            ui::MsgBox(e.numero == 3022 ? QStringLiteral("Ficha repetida para esa fecha") : e.descripcion,
                       ui::vbExclamation);
        }
        if (bloqueada) mnuAbrirBD_Click();
    }
    cmdDummy->setFocus();
}

// Deletes, after confirmation, the record shown in frame 2, 3 or 4, or the application
// chosen in frame 5 (its head, product lines and fertiliser rows).
void frmMain::cmdDelMuestr_Click(int Index)
{
    const int f = Index;
    if (f < 2 || f > 5) return;
    QComboBox* cmb = cmbFechas[f];
    const int pos = cmb->currentIndex();
    if (cmb->count() == 0 || pos < 0 ||
        (cmb->count() == 1 && cmb->itemText(pos).startsWith(QLatin1String(" SIN")))) {
        ui::MsgBox(QStringLiteral("No hay fechas abiertas"), ui::vbExclamation);
        cmdDummy->setFocus();
        return;
    }
    if (ui::MsgBox(QStringLiteral("¿Eliminar ficha Seleccionada?"), ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2,
                   QStringLiteral("ELIMINAR FECHA")) != ui::vbYes) {
        cmdDummy->setFocus();
        return;
    }
    const bool desbloquear = EstadoBD == 1;
    try {
        if (f == 5) {
            if (SinFilasNavegador(RecAplic)) {
                cmdDummy->setFocus();
                return;
            }
            RecAplic.MoveFirst();
            const int d = RecAplic["DIAJUL"].toInt();
            const int y = RecAplic["ANIO"].toInt();
            const QString orden = RecAplic["DATO1"].toString().trimmed();
            if (desbloquear && !mnuCerrarBD_Click()) return;
            {
                // the head, the product lines and the fertiliser rows go together or not at all
                TransaccionBD t(BDDatos);
                mdlMuestreos::BorraAplicacion(BDDatos, CodProvincia, CodTermino, y, CodParcela, d, orden);
                t.Confirma();
            }
            RefrescaFicha(5);
            ActualizaHistorial();   // nor does the history list it
        } else {
            Recordset& rs = RecFichas[static_cast<size_t>(f)];
            if (SinFilasNavegador(rs) || pos >= NumFichas[f]) {
                cmdDummy->setFocus();
                return;
            }
            // locked first (the lock saves the sheet into the record shown), so that nothing is
            // written back into the deleted record or another one on the way
            if (desbloquear && !mnuCerrarBD_Click()) return;
            rs.SetAbsolutePosition(pos);
            if (f == 3) {
                // the sampling deleted and the running sums of its campaign go together or not at all
                const QString tipo = rs["TIPOMUESTREO"].toString();
                try {
                    TransaccionBD t(BDDatos);
                    rs.Delete();
                    mdlMuestreos::RecalculaSumas(BDDatos, CodProvincia, CodTermino, Anio, CodParcela, tipo);
                    t.Confirma();
                } catch (const ErrorBD& e) {
                    // the list shows the record still stored; one refused for another user's doing
                    // keeps the record as read, to be told changed or deleted, and is read again then
                    if (!EsRechazoDeOtro(e)) SinErrorBD([&] { RefrescaFicha(f); });
                    throw;
                }
            } else {
                rs.Delete();
            }
            RefrescaFicha(f);
            if (f == 2) ActualizaHistorial();   // the history no longer lists the record
            if (f == 3) MarcaTiposConMuestreos();
            // the record that followed the deleted one, or the new last one
            const int n = cmb->count();
            if (pos != 0 && n > 0) {
                cmb->setCurrentIndex(pos < n ? pos : n - 1);
                cmbFechas_Click(f);
            }
        }
    } catch (const ErrorBD& e) {
        if (EsRechazoDeOtro(e) && f != 5) {
            // told whether another user changed the record (its key too) or deleted it; the
            // sheet shows it as it is stored now
            AvisaRechazoDeOtro(f, e, QStringLiteral("No se ha eliminado la ficha."));
        } else {
            ui::MsgBox(e.descripcion, ui::vbExclamation);
            // the record another user changed or deleted is shown as it is stored now
            if (f != 5 && EsRechazoDeOtro(e)) RecargaFichaRechazada(f);
        }
    }
    if (desbloquear && EstadoBD != 1) mnuAbrirBD_Click();
    cmdDummy->setFocus();
}
