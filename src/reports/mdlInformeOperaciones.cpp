// Operations report over the parcels and period of a report scope.
#include "reports/mdlInformeOperaciones.h"

#include <cmath>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/SinError.h"
#include "core/mdlCampania.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "startup/mdlActualiza.h"

using mdlAmbitoInforme::AmbitoInforme;
using mdlSQL::Texto;

namespace mdlInformeOperaciones {

namespace {
QString Num(long long n) { return QString::number(n); }
QString Dato(int n) { return "DATO" + Num(n); }
// A second datum equal to the first counts as unused, since the same column would otherwise be
// selected and grouped twice.
bool ConDatoB(const OpcionesOperaciones& op) { return op.DatoB > 0 && op.DatoB != op.DatoA; }
// The index of the operations by type, campaign and parcel, and the one datum it holds.
const QString kIndiceTipoParcela = QStringLiteral("D_OPC_PorTipoParcela");
// LeeDelIndice compares DatoA with this number, so it has to change together with the datum column
// that the index above holds.
constexpr int kDatoDelIndice = 1;
QString Ajusta(const QString& t, int ancho) { return t.rightJustified(ancho, QLatin1Char(' ')); }

// One group of TEMP as read back.
struct Grupo {
    QString ValorA, ValorB;
    long Cuenta = 0;
    double FechaMedia = 0;
    // False when the group's mean came back null; FechaMedia is then 0 and must not be shown as a
    // date.
    bool ConFecha = false;
};
}  // namespace

QString TextoPorcentaje(float porcentaje, int decimales)
{
    // Only whole values are padded with zeros up to 'decimales'. Any other value takes its text
    // from CStrSingle as it stands, so the caller rounds first.
    if (std::floor(porcentaje) == porcentaje)
        return Num(static_cast<long long>(porcentaje)) + mdlVariables::gSepDecimal + QString(decimales, QLatin1Char('0'));
    return mdlValores::CStrSingle(porcentaje);
}

QString TextoFechaMedia(double diaSerie)
{
    // The mean of several days can have a fraction, so it is made a whole serial day first. The
    // cuts below take day, month and year from positions 0, 3 and 6 of a text such as 17/05/2012;
    // a shorter text gives an empty cell.
    const QString f = mdlCampania::FechaDeDiaSerie(static_cast<int>(mdlValores::CLng(diaSerie)), 2);
    if (f.size() < 10) return QString();
    return f.mid(6, 4) + "/Mes: " + f.mid(3, 2) + " - Dia: " + f.left(2);
}

// The index can answer alone only when its own datum is the sole one grouped; a second datum would
// have to come from the records.
bool LeeDelIndice(const OpcionesOperaciones& op) { return op.DatoA == kDatoDelIndice && !ConDatoB(op); }

QString SqlTablaTemp(const AmbitoInforme& ambito, const OpcionesOperaciones& op, bool delIndice)
{
    const QString a = "D_OPC." + Dato(op.DatoA);
    const bool conB = ConDatoB(op);
    QString s = "SELECT " + a + " ";
    if (conB) s += ", D_OPC." + Dato(op.DatoB) + " ";
    s += " , Avg(D_OPC.DIAJUT) AS FechaMedia INTO Temp ";
    s += mdlAmbitoInforme::UnionParcelas("D_OPC");
    s += mdlAmbitoInforme::CondicionCampania(ambito, true) + mdlAmbitoInforme::FiltroParcelas(ambito, true);
    s += " AND D_OPC.TIPOMUESTREO = " + Texto(op.TipoOpc) + " ";
    // Grouped by the first datum, the operations of the type and campaign are read from the
    // index that holds them with every column used here, never from the wide records: the
    // campaign is named on them, and the period (a filter on those rows, "+") does not lead the
    // engine to the index of the types by day, which would read each record.
    const bool porIndice = delIndice && LeeDelIndice(op);
    const QString dia = porIndice ? QStringLiteral("+D_OPC.DIAJES") : QStringLiteral("D_OPC.DIAJES");
    if (porIndice) s += " AND D_OPC.CAMPAÑA = " + Num(ambito.Campania) + " ";
    if (!op.Valor.isEmpty()) s += " AND " + a + " = " + Texto(op.Valor) + " ";
    s += " AND " + dia + " >= " + Num(ambito.DiaJesIni) + " " + " AND " + dia + " <= " + Num(ambito.DiaJesFin) + " ";
    // Drops operations without a value for the first datum: an empty text fails the test, and so
    // does a null, because comparing it is not true in SQL.
    s += "AND " + a + " <> '' ";
    s += "GROUP BY " + a + " ";
    if (conB) s += ", D_OPC." + Dato(op.DatoB) + " ";
    // Parcel and day split the groups although they are not selected. Three records with the same
    // value, parcel and day leave one row in TEMP, which LlenaListaOperaciones then counts as 1.
    s += ", D_OPC.CODPROVINCIA , D_OPC.CODTERMINO , D_OPC.CODPARCELA , D_OPC.DIAJES ";
    return s;
}

void BorraTablaTemp(BDatos& bd)
{
    SinErrorBD([&] { bd.Ejecutar(QStringLiteral("DROP TABLE TEMP")); });
}

void CreaTablaTemp(BDatos& bd, const AmbitoInforme& ambito, const OpcionesOperaciones& op)
{
    // SELECT INTO creates the table, so one left from before has to go first.
    BorraTablaTemp(bd);
    // The database is asked for the index only when the options could use it; without the index
    // the statement reads the records.
    bd.Ejecutar(SqlTablaTemp(ambito, op, LeeDelIndice(op) && mdlActualiza::ExisteIndice(bd, kIndiceTipoParcela)));
}

ResultadoOperaciones LlenaListaOperaciones(BDatos& bd, const OpcionesOperaciones& op)
{
    const bool conB = ConDatoB(op);
    const QString a = Dato(op.DatoA), b = Dato(op.DatoB);
    QString sql = "SELECT " + a + ", COUNT(" + a + ") AS Cuenta ";
    if (conB) sql += " , " + b + " ";
    // This is a mean of the means in TEMP, so each of its rows weighs the same however many
    // records it came from.
    sql += ", Avg(FECHAMEDIA) AS FechaMedia2  FROM TEMP GROUP BY " + a + " ";
    if (conB) sql += ", " + b + " ";

    // every group is read first: the total goes into each row's share
    QList<Grupo> grupos;
    // Folded groups are part of this total too, so the shares of the visible rows do not grow when
    // a threshold is set.
    long total = 0;
    {
        Recordset rs = bd.AbreStatic(sql);
        for (; !rs.Eof(); rs.MoveNext()) {
            Grupo g;
            g.ValorA = mdlValores::CStr(rs[a].Value());
            if (conB) g.ValorB = mdlValores::CStr(rs[b].Value());
            g.Cuenta = static_cast<long>(mdlValores::NzNum(rs["Cuenta"].Value()));
            const QVariant f = rs["FechaMedia2"].Value();
            g.ConFecha = !f.isNull();
            g.FechaMedia = f.toDouble();
            total += g.Cuenta;
            grupos << g;
        }
        SinErrorBD([&] { rs.Close(); });
    }
    ResultadoOperaciones r;
    // Also keeps the shares below from dividing by zero.
    if (grupos.isEmpty() || total <= 0) return r;

    // Numbers only the rows shown: a folded group uses up no key, and "~Resto" takes the next one.
    int p = 1;
    long resto = 0;
    for (const Grupo& g : grupos) {
        // With a threshold of 2, groups of 7, 2 and 1 operations give one row of 7 (70 %) and a
        // rest of 3 (30 %).
        if (op.Umbral > 0 && g.Cuenta <= op.Umbral) {
            resto += g.Cuenta;
            continue;
        }
        FilaOperacion f;
        f.Clave = "k" + Num(p);
        f.Texto = g.ValorA;
        if (conB) f.Columnas[0] = g.ValorB;
        r.EtiquetasFila.insert(f.Clave, conB ? g.ValorA + " " + g.ValorB : g.ValorA);
        const float pct = mdlStdModulo::Redondea(static_cast<float>(double(g.Cuenta) * 100.0 / double(total)), 2, 0);
        r.PorcentajesFila.insert(f.Clave, pct);
        // Padding on the left makes counts of up to six digits compare as text in numeric order.
        f.Columnas[1] = Ajusta(Num(g.Cuenta), 6);
        f.Columnas[2] = TextoPorcentaje(pct, 2);
        // Without a parcel count there is no divisor, and the cell stays empty.
        if (op.NumParcelas > 0) {
            const float porParcela =
                mdlStdModulo::Redondea(static_cast<float>(double(g.Cuenta) / double(op.NumParcelas)), 3, 0);
            f.Columnas[3] = Ajusta(mdlValores::Format(porParcela, "0.000"), 7);
        }
        if (g.ConFecha) f.Columnas[4] = TextoFechaMedia(g.FechaMedia);
        r.Filas << f;
        ++p;
    }
    if (resto >= 1) {
        FilaOperacion f;
        f.Clave = "k" + Num(p);
        f.Texto = QStringLiteral("~Resto");
        // The rest is rounded to one decimal and the other rows to two, so the shown shares need
        // not add up to exactly 100. This row has no figure per parcel and no mean date.
        const float pct = mdlStdModulo::Redondea(static_cast<float>(double(resto) * 100.0 / double(total)), 1, 0);
        r.PorcentajesFila.insert(f.Clave, pct);
        r.EtiquetasFila.insert(f.Clave, QStringLiteral("Resto"));
        f.Columnas[1] = Ajusta(Num(resto), 6);
        f.Columnas[2] = TextoPorcentaje(pct, 1);
        r.Filas << f;
    }
    return r;
}

ResultadoOperaciones CalculaOperaciones(BDatos& bd, const AmbitoInforme& ambito, const OpcionesOperaciones& op)
{
    // The destructor drops TEMP on a normal return and on an exception alike. It is declared
    // before CreaTablaTemp so that a failed build is covered too, and it runs after the result has
    // been read.
    struct Limpieza {
        BDatos& bd;
        ~Limpieza() { BorraTablaTemp(bd); }
    } limpieza{bd};
    CreaTablaTemp(bd, ambito, op);
    return LlenaListaOperaciones(bd, op);
}
}  // namespace mdlInformeOperaciones
