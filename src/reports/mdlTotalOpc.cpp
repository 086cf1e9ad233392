// Totals by operation of one parcel and campaign over a period.
#include "reports/mdlTotalOpc.h"

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "notebook/mdlCuaderno.h"
#include "reports/mdlAmbitoInforme.h"

using mdlSQL::Texto;

namespace mdlTotalOpc {

namespace {
QString Num(long long n) { return QString::number(n); }

// A total as the value boxes show it: half up at two decimals, "#0.00", one blank after.
QString Cantidad(float total)
{
    return mdlValores::Format(mdlStdModulo::Redondea(total, 2, 0), "#0.00") + " ";
}
}  // namespace

bool AnioValido(int anioC)
{
    if (anioC >= 1600 && anioC <= 9999) return true;
    ui::MsgBox("Año " + Num(anioC) + " no válido", ui::vbExclamation);
    return false;
}

void PeriodoInicial(int anioC, QDate& inicio, QDate& fin) { mdlAmbitoInforme::PeriodoCampania(anioC, inicio, fin); }

QString TextoLimites()
{
    return "* Puede elegir un periodo entre el " + mdlAmbitoInforme::FechaMinima().toString("dd/MM/yyyy") + " y el " +
           mdlAmbitoInforme::FechaMaxima().toString("dd/MM/yyyy");
}

int FijaLimitePeriodo(int i, const QDate& inicio, const QDate& fin, long& diaJesIni, long& diaJesFin)
{
    long ini = diaJesIni, fn = diaJesFin;
    if (!mdlAmbitoInforme::LeePeriodo(inicio, fin, ini, fn)) return 0;
    if (i == 1) diaJesIni = ini;
    else if (i == 2) diaJesFin = fn;
    else return 0;
    return 1;
}

int CuentaRegistrosOpc(BDatos& bd, const QString& tipoOpc, const QString& codProvincia, const QString& codTermino,
                       const QString& codParcela, long diaJesIni, long diaJesFin)
{
    const QString campo = tipoOpc == QLatin1String("TRATFA0") ? QStringLiteral("DATO1") : QStringLiteral("DATO4");
    try {
        return mdlAmbitoInforme::CuentaFilas(
            bd, "SELECT DIAJES, " + campo + " FROM D_OPC " + " WHERE CODPROVINCIA = " + Texto(codProvincia) + " " +
                    " AND CODTERMINO = " + Texto(codTermino) + " " + " AND CODPARCELA = " + Texto(codParcela) + " " +
                    " AND DIAJES >= " + Num(diaJesIni) + " " + " AND DIAJES <= " + Num(diaJesFin) + " " +
                    " AND TIPOMUESTREO = " + Texto(tipoOpc) + " ");
    } catch (const ErrorBD&) {
        return 0;
    }
}

Totales CalculaTotales(BDatos& bd, const ParcelaTotales& p, long diaJesIni, long diaJesFin)
{
    Totales t;
    t.Caption = "Totales por operaciones: " + p.FullIdParcela;
    t.lblTit1 = kTitAgua;
    for (int i = 1; i <= 4; ++i) t.lblNoOpcs[i] = QStringLiteral("-");
    const QString codigoPT = p.CodProvincia + "-" + p.CodTermino + "-" + p.CodParcela;

    if (mdlVariables::gCultivo != QLatin1String("Arroz")) {
        int riegos = 0;
        const float agua = mdlFunciones::SumaDatoOpc(bd, "RIEGO", "DATO3", codigoPT, diaJesIni, diaJesFin, riegos);
        t.lblValor[1] = Cantidad(agua);
        t.lblNoOpcs[1] = "Riegos: " + Num(riegos);
    } else {
        t.VerLinea0 = true;
        try {
            t.lblValor[0] = mdlFunciones::FechaUltimoLABORE2(bd, p.CodProvincia, p.CodTermino, p.CodParcela);
        } catch (const ErrorBD&) {
            t.lblValor[0].clear();   // an unreadable levelling date leaves the box empty
        }
        t.lblTit1 = kTitInundacion;
        t.lblValor[1] = mdlCuaderno::FechaSiembraAgua(bd, p.CodProvincia, p.CodTermino, p.CodParcela, p.AnioC, 1);
    }

    const char* abonos[] = {"DATO7", "DATO8", "DATO9"};
    for (int i = 2; i <= 4; ++i) {
        int aportaciones = 0;
        const float total =
            mdlFunciones::SumaDatoOpc(bd, "FERTILI", abonos[i - 2], codigoPT, diaJesIni, diaJesFin, aportaciones);
        t.lblValor[i] = Cantidad(total);
        t.lblNoOpcs[i] = "Aportaciones: " + Num(aportaciones);
    }

    const struct {
        int linea;
        const char* tipo;
    } productos[] = {{5, "TRATFP4"}, {6, "TRATFP1"}, {7, "TRATFP2"}, {8, "TRATFP3"}, {9, "TRATFA0"}};
    for (const auto& pr : productos)
        t.lblValor[pr.linea] =
            Num(CuentaRegistrosOpc(bd, pr.tipo, p.CodProvincia, p.CodTermino, p.CodParcela, diaJesIni, diaJesFin)) +
            " ";
    return t;
}
}  // namespace mdlTotalOpc
