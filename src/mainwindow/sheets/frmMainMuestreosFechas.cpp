// The records of the samplings sheet (frame 3): the list of the parcel's samplings of the
// type shown, the list of its associated parcel's, showing a record in the value boxes,
// writing the boxes back, a new sampling record on a date asked for, and the sugar-beet
// weevil catches accumulated since the last treatment against it.
#include <QApplication>
#include <QSignalBlocker>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlMuestreos.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/AvisoEscritura.h"
#include "core/ui/Prompts.h"
#include "core/ui/ValorGuardado.h"
#include "mainwindow/shell/frmMain.h"
#include "core/SinError.h"
#include "mainwindow/sheets/GuardaCajas.h"
#include "core/ValorTecleado.h"
#include "mainwindow/sheets/hojaMuestreos.h"

using namespace mdlVariables;

namespace {

// "Nº 007/12 Fecha 05/06/12"
QString ItemMuestreo(int c, int n, int diaJes)
{
    return "Nº " + mdlStdModulo::RellenaCeros(c, 3) + "/" + QString::number(n) + " Fecha " +
           mdlCampania::FechaDeDiaJes(diaJes, 1);
}

// Text of a stored sampling value as the sheet shows it, aligned on its decimal separator.
QString TextoValor(const QVariant& v)
{
    if (v.isNull()) return {};
    return mdlFunciones::AlineaNumero(mdlValores::CStrSingle(mdlValores::CSng(v)), 48);
}

// Whether a stored value lies above the positive warning value of datum n of the type shown.
bool SobreAviso(const QVariant& v, int n)
{
    if (v.isNull() || n < 1 || n >= int(gValoresAviso.size())) return false;
    const float w = gValoresAviso[size_t(n)];
    return w > 0 && mdlValores::CSng(v) > w;
}

bool SinRegistros(Recordset& rs) { return !rs.Abierto() || (rs.Eof() && rs.Bof()); }

// The digits a sampling value keeps, as its box takes them from the keys.
constexpr int kCifrasValor = 7;
}

// ---------------------------------------------------------------- the record list

void frmMain::LeeFechasMuestreo(const QString& codProvincia, const QString& codTermino, int campania,
                                const QString& codParcela, const QString& tipo)
{
    // the record shown keeps what was typed into it before the list is rebuilt
    if (EstadoBD == 1) GuardaFichaMuestreo();
    RecFichas[3].Close();
    QComboBox* cmb = cmbFechas[3];
    {
        const QSignalBlocker b(cmb);
        cmb->clear();
    }
    const QColor base = txtDElabv[0]->palette().color(QPalette::Base);
    for (int n = 1; n <= NumDatos[3] && n < int(txtDElabv.size()); ++n) {
        ui::MuestraGuardado(txtDElabv[n]);
        hojaMuestreos::PonColorValor(txtDElabv[n], base);
    }
    NumFichas[3] = 0;
    const QString sql = "SELECT * FROM D_MUESTREOS " +
                        mdlCampania::WhereParcelaCampania(codProvincia, codTermino, campania, codParcela) +
                        " AND TIPOMUESTREO = " + mdlSQL::Texto(tipo) + " " + " ORDER BY DIAJES ASC";
    RecFichas[3] = BDDatos.AbreDynamic(sql);
    Recordset& rs = RecFichas[3];
    if (rs.Eof()) {
        const QSignalBlocker b(cmb);
        cmb->addItem(" SIN MUESTREOS ");
        cmb->setCurrentIndex(0);
        MuestraGraficos(false);
        MuestraIncidenciasFicha(3);
        return;
    }
    MuestraGraficos(true);
    rs.MoveFirst();
    const int n = int(rs.RecordCount());
    NumFichas[3] = n;
    {
        const QSignalBlocker b(cmb);
        int c = 0;
        for (; !rs.Eof(); rs.MoveNext()) cmb->addItem(ItemMuestreo(++c, n, rs["DIAJES"].toInt()));
    }
    rs.MoveFirst();
    DibujaGrafico();
    // Past the last row until the chosen record is shown: the lock taken on the way saves
    // nothing, so the emptied boxes never reach a record of the new list.
    rs.MoveLast();
    rs.MoveNext();
    cmb->setCurrentIndex(cmb->count() - 1);
    MuestraFichaMuestreo();
}

int frmMain::LeeMuestreosAsociada(const QString& tipo)
{
    const int n = LeeListaMuestreosAsociada(tipo);
    // while the associated parcel is shown, the incidences follow its record, or go with none
    if (chkParcAsoc->isChecked()) MuestraIncidenciasFicha(3);
    return n;
}

int frmMain::LeeListaMuestreosAsociada(const QString& tipo)
{
    {
        const QSignalBlocker b(cmbFechasA[3]);
        cmbFechasA[3]->clear();
    }
    const QColor base = txtDElabv[0]->palette().color(QPalette::Base);
    for (int n = 1; n <= NumDatos[3] && n < int(lblDElabA.size()); ++n) {
        hojaMuestreos::PonColorValor(lblDElabA[n], base);
        lblDElabA[n]->clear();
    }
    if (EstadoParcAso == 0) return 0;
    SinError([&] { RecMuestreosAso.Close(); });
    try {
        RecMuestreosAso = BDDatos.AbreStatic(
            "SELECT * FROM D_MUESTREOS " +
            mdlCampania::WhereParcelaCampania(CodProvinciaAso, CodTerminoAso, Anio, CodParcelaAso) +
            " AND TIPOMUESTREO = " + mdlSQL::Texto(tipo) + " " + " ORDER BY DIAJES ASC");
        Recordset& rs = RecMuestreosAso;
        if (rs.Eof()) return 0;
        rs.MoveFirst();
        const int n = int(rs.RecordCount());
        {
            const QSignalBlocker b(cmbFechasA[3]);
            int c = 0;
            for (; !rs.Eof(); rs.MoveNext()) cmbFechasA[3]->addItem(ItemMuestreo(++c, n, rs["DIAJES"].toInt()));
        }
        rs.MoveLast();
        cmbFechasA[3]->setCurrentIndex(cmbFechasA[3]->count() - 1);
        cmbFechasA_Click();
        return n;
    } catch (const ErrorBD&) {
        return 0;
    }
}

// ---------------------------------------------------------------- showing a record

void frmMain::MuestraFichaMuestreo()
{
    bool bloqueada = false;
    if (EstadoBD == 1) {
        if (!mnuCerrarBD_Click()) {
            VuelveAlRegistro(3);
            return;
        }
        bloqueada = true;
    }
    Recordset& rs = RecFichas[3];
    SinErrorBD([&] {
        const int pos = cmbFechas[3]->currentIndex();
        if (!SinRegistros(rs) && pos >= 0 && pos < NumFichas[3]) {
            rs.SetAbsolutePosition(pos);
            MuestraValoresMuestreo();
        }
    });
    // whichever way a record comes on show, its incidences come with it, and the per-record
    // chart its percentages
    MuestraIncidenciasFicha(3);
    if (GraficoActual == 2) DibujaGraficoRegistro();
    if (bloqueada) mnuAbrirBD_Click();
}

void frmMain::MuestraValoresMuestreo(int salvo)
{
    Recordset& rs = RecFichas[3];
    if (SinRegistros(rs) || rs.Eof() || rs.Bof()) return;
    const QColor base = txtDElabv[0]->palette().color(QPalette::Base);
    for (int n = 1; n <= NumDatos[3] && n < int(txtDElabv.size()); ++n) {
        // the box the user is typing into keeps its text ("0," on the way to "0,8"), its colour
        // and its edit history: what it reads is what was just stored
        if (n == salvo) continue;
        const QVariant v = rs.Valor("DATO" + QString::number(n));
        ui::MuestraGuardado(txtDElabv[n], TextoValor(v));
        hojaMuestreos::PonColorValor(txtDElabv[n], SobreAviso(v, n) ? hojaMuestreos::kColorAviso : base);
    }
}

void frmMain::MuestraMuestreoGuardado()
{
    Recordset& rs = RecFichas[3];
    if (SinRegistros(rs)) return;
    // the other records too: a running sum is written into them through another set, and another
    // user may have stored into any of them since the list was read
    SinErrorBD([&] { rs.Relee(); });
    MuestraValoresMuestreo(CajaMuestreoEnTecleo);
    if (GraficoActual == 2)
        DibujaGraficoRegistro();
    else
        DibujaGrafico();
}

void frmMain::cmbFechasA_Click()
{
    const QColor base = txtDElabv[0]->palette().color(QPalette::Base);
    for (int n = 1; n <= NumDatos[3] && n < int(lblDElabA.size()); ++n) {
        lblDElabA[n]->clear();
        hojaMuestreos::PonColorValor(lblDElabA[n], base);
    }
    const int pos = cmbFechasA[3]->currentIndex();
    if (pos < 0 || SinRegistros(RecMuestreosAso)) return;
    SinErrorBD([&] {
        RecMuestreosAso.SetAbsolutePosition(pos);
        if (RecMuestreosAso.Eof()) return;
        for (int n = 1; n <= NumDatos[3] && n < int(lblDElabA.size()); ++n) {
            const QVariant v = RecMuestreosAso.Valor("DATO" + QString::number(n));
            lblDElabA[n]->setText(TextoValor(v));
            if (SobreAviso(v, n)) hojaMuestreos::PonColorValor(lblDElabA[n], hojaMuestreos::kColorAviso);
        }
    });
    if (chkParcAsoc->isChecked()) MuestraIncidenciasFicha(3);
}

// ---------------------------------------------------------------- writing the record back

ValorTecleado::Dato frmMain::DatoMuestreo(int n) const
{
    ValorTecleado::Dato dato;
    dato.rotulo = n >= 1 && n < int(lblDElab.size()) ? lblDElab[n]->text() : QString();
    dato.entrada = ValorTecleado::Entrada::Decimal;
    dato.cifras = kCifrasValor;
    return dato;
}

bool frmMain::GuardaFichaMuestreo()
{
    Recordset& rs = RecFichas[3];
    if (!rs.Abierto() || rs.Eof() || rs.Bof()) return true;
    // a value pasted in a form the keys do not give (a letter, a sign, a thousands mark, more
    // digits than a value keeps) is put to the user before anything is stored; a value shown
    // as stored is left as it is
    for (int n = 1; n <= NumDatos[3] && n < int(txtDElabv.size()); ++n) {
        std::optional<QString> guardado;
        SinErrorBD([&] { guardado = TextoValor(rs.Valor("DATO" + QString::number(n))); });
        if (!ValorTecleado::Comprueba(txtDElabv[n], DatoMuestreo(n), guardado)) return false;
    }
    // a box still showing its stored value leaves the value as stored: the sheet shows two
    // decimals, a value may hold more
    bool escrita = false;
    if (!EscribeFicha(3, [&] {
            EscribeCajasFicha(rs, txtDElabv, NumDatos[3], false, [&](int n) {
                bool igual = false;
                SinErrorBD([&] {
                    igual = txtDElabv[n]->text().trimmed() ==
                            TextoValor(rs.Valor("DATO" + QString::number(n))).trimmed();
                });
                return igual;
            });
            escrita = true;
        }))
        return false;
    // refused, the record shows what another user stored: the sums are those stored with it
    return !escrita || GuardaSumasMuestreo();
}

// The running sums of the type shown, written again over the campaign's records after a value
// of the record shown was stored. They are summed from the records as the file holds them now,
// another user's values included, not as this sheet read them; the sheet then shows the record
// and its charts as stored.
bool frmMain::GuardaSumasMuestreo()
{
    const QString tipo = TipoFicha[3];
    if (mdlMuestreos::SumasCorridas(tipo).isEmpty()) return true;
    const bool guardadas = GuardaSumasCampania(tipo);
    MuestraMuestreoGuardado();
    return guardadas;
}

// ---------------------------------------------------------------- sugar-beet weevil

void frmMain::MuestraAcumCleonus()
{
    lblCleonus->clear();
    lblCleonus->show();
    lblCleonus->raise();
    SinError([&] {
        const long ultimo = mdlMuestreos::FechaUltimoTrat(BDDatos, CodigoPT, Anio, "TRATFP1", "Cleonus");
        if (ultimo == 0) return;
        QString parcela, nota;
        if (chkParcAsoc->isChecked()) {
            if (SinRegistros(RecMuestreosAso) || RecMuestreosAso.Eof() || RecMuestreosAso.Bof()) return;
            parcela = RecMuestreosAso.Valor("CODIGOPT").toString();
            nota = " (Parc. Asociada)";
        } else {
            Recordset& rs = RecFichas[3];
            if (SinRegistros(rs)) return;
            if (rs.Eof() || rs.Bof()) {
                // the record shown is the one chosen in the list
                const int pos = cmbFechas[3]->currentIndex();
                if (pos < 0 || pos >= NumFichas[3]) return;
                rs.SetAbsolutePosition(pos);
            }
            parcela = rs.Valor("CODIGOPT").toString();
        }
        const float adultos = mdlMuestreos::SumaDatoMuestreos(BDDatos, parcela, Anio, "G", 1, 0, ultimo);
        const float hembras = mdlMuestreos::SumaDatoMuestreos(BDDatos, parcela, Anio, "G", 2, 0, ultimo);
        lblCleonus->setText("Acumulado desde último tratamiento Cleonus: " +
                            mdlCampania::FechaDeDiaJes(int(ultimo), 1) + nota + "\n" +
                            "- Adultos/trampa y día acumulado: " + mdlValores::CStrSingle(adultos) + "\n" +
                            "- Hembras fecundadas/trampa y día acumulado: " + mdlValores::CStrSingle(hembras));
    });
    hojaMuestreos::AjustaPanel(this);
}
