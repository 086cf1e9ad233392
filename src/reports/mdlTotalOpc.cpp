// Totals by operation of one parcel and campaign over a period.
#include "reports/mdlTotalOpc.h"

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlFunciones.h"
#include "core/mdlFuncionesCultivo.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "notebook/mdlCuaderno.h"
#include "reports/mdlAmbitoInforme.h"

#include <algorithm>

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

QString TituloAgua()
{
    return QStringLiteral("Total de agua aportada:                                      (%1): ")
        .arg(mdlFunciones::UnidadAguaSup());
}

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

long long CuentaRegistrosOpc(BDatos& bd, const QString& tipoOpc, const QString& codProvincia, const QString& codTermino,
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

namespace {
// The parcel's operation rows of the types the totals use, read once: the query names only the
// parcel code, so that the engine walks that code's index entry instead of every row of a type
// within the period (a period and a type would pick the type's index, many times slower).
struct FilaOpc {
    QString tipo, prov, term, parc;
    long diaJes = 0;
    QVariant dato[10];   // DATO3, DATO7, DATO8, DATO9 at their numbers
};

QList<FilaOpc> LeeFilasParcela(BDatos& bd, const QString& codigoPT)
{
    QList<FilaOpc> filas;
    try {
        Recordset rs = bd.AbreStatic("SELECT TIPOMUESTREO, CODPROVINCIA, CODTERMINO, CODPARCELA, DIAJES, DATO3, "
                                     "DATO7, DATO8, DATO9 FROM D_OPC WHERE CODIGOPT = " + Texto(codigoPT));
        for (; !rs.Eof(); rs.MoveNext()) {
            FilaOpc f;
            f.tipo = mdlValores::Nz(rs.Valor("TIPOMUESTREO")).toUpper();
            f.prov = mdlValores::Nz(rs.Valor("CODPROVINCIA"));
            f.term = mdlValores::Nz(rs.Valor("CODTERMINO"));
            f.parc = mdlValores::Nz(rs.Valor("CODPARCELA"));
            f.diaJes = mdlValores::CLng(rs.Valor("DIAJES"));
            for (int n : {3, 7, 8, 9}) f.dato[n] = rs.Valor("DATO" + QString::number(n));
            filas.append(f);
        }
    } catch (const ErrorBD&) {
        filas.clear();   // as the separate sums and counts: nothing readable gives 0
    }
    return filas;
}

bool EnPeriodo(const FilaOpc& f, long ini, long fin) { return f.diaJes >= ini && f.diaJes <= fin; }

// The sum of a datum's numeric values other than 0, and how many there were.
float Suma(const QList<FilaOpc>& filas, const char* tipo, int dato, long ini, long fin, long long& cuenta)
{
    float suma = 0.0f;
    cuenta = 0;
    for (const FilaOpc& f : filas) {
        if (f.tipo != QLatin1String(tipo) || !EnPeriodo(f, ini, fin) || f.dato[dato].isNull()) continue;
        const float x = mdlStdModulo::ValorNumerico(mdlValores::CStr(f.dato[dato]), 0.0f);
        if (x != 0.0f) {
            suma += x;
            ++cuenta;
        }
    }
    return suma;
}
}  // namespace

Totales CalculaTotales(BDatos& bd, const ParcelaTotales& p, long diaJesIni, long diaJesFin)
{
    Totales t;
    t.Caption = "Totales por operaciones: " + p.FullIdParcela;
    t.lblTit1 = TituloAgua();
    for (int i = 1; i <= 4; ++i) t.lblNoOpcs[i] = QStringLiteral("-");
    const QString codigoPT = p.CodProvincia + "-" + p.CodTermino + "-" + p.CodParcela;
    const QList<FilaOpc> filas = LeeFilasParcela(bd, codigoPT);

    if (mdlVariables::gCultivo != QLatin1String("Arroz")) {
        long long riegos = 0;
        const float agua = Suma(filas, "RIEGO", 3, diaJesIni, diaJesFin, riegos);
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

    for (int i = 2; i <= 4; ++i) {
        long long aportaciones = 0;
        const float total = Suma(filas, "FERTILI", i + 5, diaJesIni, diaJesFin, aportaciones);
        t.lblValor[i] = Cantidad(total);
        t.lblNoOpcs[i] = "Aportaciones: " + Num(aportaciones);
    }

    const struct {
        int linea;
        const char* tipo;
    } productos[] = {{5, "TRATFP4"}, {6, "TRATFP1"}, {7, "TRATFP2"}, {8, "TRATFP3"}, {9, "TRATFA0"}};
    for (const auto& pr : productos) {
        long long n = 0;
        for (const FilaOpc& f : filas)
            n += f.tipo == QLatin1String(pr.tipo) && f.prov == p.CodProvincia && f.term == p.CodTermino &&
                 f.parc == p.CodParcela && EnPeriodo(f, diaJesIni, diaJesFin);
        t.lblValor[pr.linea] = Num(n) + " ";
    }
    return t;
}
}  // namespace mdlTotalOpc
