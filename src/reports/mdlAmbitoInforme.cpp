// Scope of the periodic reports: period, parcel criteria, parcel filter, counts and groups.
#include "reports/mdlAmbitoInforme.h"

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/ui/Prompts.h"
#include "parcels/mdlParcelas.h"
#include "reports/mdlInformeMuestreos.h"

using mdlSQL::Texto;

namespace mdlAmbitoInforme {

namespace {
QString Num(long long n) { return QString::number(n); }
}  // namespace

// The query is wrapped as a subquery, so it must be a complete SELECT with no closing semicolon.
long long CuentaFilas(BDatos& bd, const QString& sql)
{
    // the engine counts: no row of the query is read into the program
    Recordset rs = bd.AbreStatic("SELECT COUNT(*) AS N FROM (" + sql + ")");
    return rs.Eof() ? 0 : rs[0].Value().toLongLong();
}

// ---- Period ----

QDate FechaMinima() { return QDate(1601, 1, 1); }
QDate FechaMaxima() { return QDate(3000, 12, 31); }

void PeriodoCampania(int campania, QDate& inicio, QDate& fin)
{
    // The campaign start is kept without a year, so the year is joined to it as text before it is
    // read as a date.
    inicio = mdl_Fechas::FechaDeTexto(mdlVariables::gFechaIniCamp + "/" + Num(campania));
    fin = mdl_Fechas::FechaDeTexto(mdlCampania::FechaFinCampania(campania));
}

QDate FinSemana(const QDate& inicio)
{
    if (!inicio.isValid()) return inicio;
    // Six days are added because the start counts as the first of the seven: from the 1st the
    // period ends on the 7th. Starting on 28/12/3000 it would end on 03/01/3001, so it is cut to
    // 31/12/3000.
    const QDate fin = inicio.addDays(6);
    return fin > FechaMaxima() ? FechaMaxima() : fin;
}

QString TextoTotalDias(const QDate& inicio, const QDate& fin)
{
    // daysTo leaves one end out, hence the added day: from the 1st to the 7th it gives 6 and the
    // text says 7; a single day says 1.
    return "Total: " + Num(inicio.daysTo(fin) + 1) + " dias";
}

// Both bounds are worked out in locals and stored together at the end, so a result of 0 leaves the
// caller's previous pair whole. Dates that are not valid are turned away before the comparison,
// which keeps the message for an inverted period only.
int LeePeriodo(const QDate& inicio, const QDate& fin, long& diaJesIni, long& diaJesFin)
{
    if (!inicio.isValid() || !fin.isValid()) return 0;
    if (fin < inicio) {
        ui::MsgBox(kAvisoPeriodo, ui::vbInformation);
        return 0;
    }
    const int ini = mdlCampania::DiaJes(mdl_Fechas::FormatoDiaMes(inicio.day(), inicio.month()), inicio.year());
    const int fn = mdlCampania::DiaJes(mdl_Fechas::FormatoDiaMes(fin.day(), fin.month()), fin.year());
    if (ini <= 0 || fn <= 0) return 0;
    diaJesIni = ini;
    diaJesFin = fn;
    return 1;
}

QDate FechaDeDiaJes(long diaJes)
{
    if (diaJes <= 0) return {};
    // For 2023045 the division gives 2023 and the remainder 45; 44 days after 1 January is 14
    // February 2023. One is taken off because day 1 is 1 January itself.
    return QDate(int(diaJes / 1000), 1, 1).addDays(diaJes % 1000 - 1);
}

int LeePeriodo(const QDate& inicio, const QDate& fin, AmbitoInforme& ambito)
{
    return LeePeriodo(inicio, fin, ambito.DiaJesIni, ambito.DiaJesFin);
}

// ---- Codes ----

QString CodProvinciaDeItem(int itemData) { return mdlStdModulo::RellenaCeros(itemData, 2); }

// Adding or taking 1000 supplies the leading zeros. 41 becomes 1041, whose last three digits are
// "041"; -11 becomes -1011, whose last two are "11", and the sign is put back in front. Zero takes
// the second path and gives "-00", so it counts as a pseudo code.
QString CodTerminoDeItem(int itemData)
{
    if (itemData > 0) return mdlValores::Right(Num(itemData + 1000), 3);
    return "-" + mdlValores::Right(Num(itemData - 1000), 2);
}

QString CodigoGrupo(const QString& entrada) { return mdlValores::Trim(mdlValores::Mid(entrada, 24)); }

// ---- The parcel filter ----

QString CondicionCampania(const AmbitoInforme& ambito, bool unida)
{
    // The joined form names the table because the query then has a second table that may bear
    // columns of the same name. This text opens the WHERE that FiltroParcelas continues.
    return (unida ? " WHERE D_PARCELAS.ANIO = " : " WHERE ANIO = ") + Num(ambito.Campania) + " ";
}

// Each clause starts with AND, so the result is valid only after a condition already opened by
// WHERE. 'unida' must have the same value here as in CondicionCampania. CampoDato enters the
// statement as a column name, unquoted, while the codes and the value go through Texto.
QString FiltroParcelas(const AmbitoInforme& ambito, bool unida)
{
    const QString t = unida ? QStringLiteral("D_PARCELAS.") : QString();
    QString s;
    if (ambito.Criterio == Preseleccionadas) s += " AND " + t + "MARCA = True ";
    // A preselected group is limited by its marks alone; for the other two criteria "-1" adds no
    // clause and so covers every province.
    if ((ambito.Criterio == PorMunicipios || ambito.Criterio == PorOtrosCriterios) &&
        ambito.CodProvincia != QLatin1String("-1"))
        s += " AND " + t + "CODPROVINCIA = " + Texto(ambito.CodProvincia) + " ";
    // A municipality code that starts with a hyphen stands for no single municipality, so no
    // clause is added and the province clause above decides alone.
    if (ambito.Criterio == PorMunicipios && !ambito.CodTermino.startsWith('-'))
        s += "AND " + t + "CODTERMINO = " + Texto(ambito.CodTermino) + " ";
    else if (ambito.Criterio == PorOtrosCriterios)
        s += " AND " + t + ambito.CampoDato + " = " + Texto(ambito.ValorDato) + " ";
    // This holds for every criterion: rows whose municipality is a pseudo code, such as "-11", are
    // never counted as parcels.
    s += "AND " + t + "CODTERMINO NOT LIKE '-*' ";
    return s;
}

// The campaign is part of the join because the same parcel code can stand in several campaigns;
// without it, one year's parcel would meet another year's rows. D_PARCELAS calls it ANIO and the
// other table CAMPAÑA.
QString UnionParcelas(const QString& tabla)
{
    return " FROM D_PARCELAS INNER JOIN " + tabla + " ON " + "(D_PARCELAS.CODPROVINCIA = " + tabla +
           ".CODPROVINCIA) AND " + "(D_PARCELAS.CODTERMINO = " + tabla + ".CODTERMINO) AND " +
           "(D_PARCELAS.CODPARCELA = " + tabla + ".CODPARCELA) AND " + "(D_PARCELAS.ANIO = " + tabla + ".CAMPAÑA) ";
}

// ---- Counts ----

QString SqlCuentaParcelas(const AmbitoInforme& ambito)
{
    return "SELECT CODPROVINCIA, CODTERMINO, CODPARCELA  FROM D_PARCELAS " + CondicionCampania(ambito, false) +
           FiltroParcelas(ambito, false);
}

QString SqlCuentaParcelasOpc(const AmbitoInforme& ambito, const QString& tipoOpc)
{
    // one row per parcel of the campaign that has one operation of the type at least: the
    // parcel's operations are looked up by their key until the first one, never all read, in the
    // index of the operations by type, campaign and parcel, not in the wide records
    return "SELECT D_PARCELAS.CODPROVINCIA, D_PARCELAS.CODTERMINO, D_PARCELAS.CODPARCELA FROM D_PARCELAS " +
           CondicionCampania(ambito, true) + FiltroParcelas(ambito, true) +
           " AND EXISTS (SELECT 1 FROM D_OPC WHERE D_OPC.CODPROVINCIA = D_PARCELAS.CODPROVINCIA AND "
           "D_OPC.CODTERMINO = D_PARCELAS.CODTERMINO AND D_OPC.CODPARCELA = D_PARCELAS.CODPARCELA AND "
           "D_OPC.CAMPAÑA = D_PARCELAS.ANIO AND D_OPC.TIPOMUESTREO = " + Texto(tipoOpc) + ") ";
}

long long CuentaParcelas(BDatos& bd, const AmbitoInforme& ambito) { return CuentaFilas(bd, SqlCuentaParcelas(ambito)); }

long long CuentaParcelasOpc(BDatos& bd, const AmbitoInforme& ambito, const QString& tipoOpc)
{
    return CuentaFilas(bd, SqlCuentaParcelasOpc(ambito, tipoOpc));
}

long long CuentaMarcadas(BDatos& bd)
{
    try {
        return CuentaFilas(bd, "SELECT CODIGOPT FROM D_PARCELAS WHERE MARCA = True");
    } catch (const ErrorBD&) {
        // A failure cannot be told apart from a table with no marks: both give 0.
        return 0;
    }
}

long long CuentaParcelasMuestreadas(BDatos& bd, const AmbitoInforme& ambito, const QString& tipoMuestreo)
{
    // Only the first letter of the type is passed on, so a full caption or its initial gives the
    // same count.
    return mdlInformeMuestreos::CuentaRegistrosMuestreo(bd, ambito, "PARCEL", QString(), tipoMuestreo.left(1), 0);
}

// Each count has its own try, so one that fails reads as 0 and the next is still made. The marks
// need none here because CuentaMarcadas catches its own errors; they are counted only while a
// group is selected.
Recuento RecuentaParcelas(BDatos& bd, const AmbitoInforme& ambito, const QString& tipoOpc, bool grupoSeleccionado)
{
    Recuento r;
    try {
        r.NumParcelas = CuentaParcelas(bd, ambito);
    } catch (const ErrorBD&) {
        r.NumParcelas = 0;
    }
    try {
        r.NumParcelasOpc = CuentaParcelasOpc(bd, ambito, tipoOpc);
    } catch (const ErrorBD&) {
        r.NumParcelasOpc = 0;
    }
    r.NumMarcadas = grupoSeleccionado ? CuentaMarcadas(bd) : 0;
    return r;
}

QString TextoCalculos(long long numParcelas) { return "Cálculos sobre " + Num(numParcelas) + " parcelas"; }

QString TextoNumParcelas(int pestania, long long numero, const QString& texto)
{
    switch (pestania) {
    case 1: return Num(numero) + " parcelas muestreadas para " + texto;
    case 2: return Num(numero) + " parcelas con " + texto;
    case 3: return Num(numero) + " Parcelas " + texto + " ";
    default: return QString();
    }
}

// ---- Parcel groups ----

QStringList SqlMarcasGrupo(const QString& codMedia)
{
    // The group's parcel-campaigns end marked and every other one unmarked; only the rows whose
    // mark changes are written (the same group applied again writes nothing). Both statements
    // find those rows in the index of the parcel codes with their marks: the wide parcel records
    // are read only to be changed.
    const QString miembro = "SELECT * FROM X_MEDIAS2 WHERE X_MEDIAS2.CODMEDIA = " + Texto(codMedia) +
                            " AND X_MEDIAS2.ANIO = D_PARCELAS.ANIO AND X_MEDIAS2.CODIGOPT = D_PARCELAS.CODIGOPT";
    // The two statements touch different rows: the first those outside the group, the second its
    // members. Null marks are tested apart because a comparison with null is never true, and such
    // rows would otherwise be passed over.
    return {"UPDATE D_PARCELAS SET MARCA = False WHERE rowid IN (SELECT rowid FROM D_PARCELAS WHERE CODTERMINO <> '' "
            "AND (MARCA <> False OR MARCA Is Null) AND NOT EXISTS (" + miembro + "))",
            "UPDATE D_PARCELAS INNER JOIN X_MEDIAS2 ON (D_PARCELAS.ANIO = X_MEDIAS2.ANIO) AND "
            "(D_PARCELAS.CODIGOPT = X_MEDIAS2.CODIGOPT) SET D_PARCELAS.MARCA = True "
            "WHERE X_MEDIAS2.CODMEDIA= " + Texto(codMedia) + " AND (D_PARCELAS.MARCA <> True OR "
            "D_PARCELAS.MARCA Is Null)"};
}

// 'provincia' is filled before the marks are written, so it may already hold the group's province
// when the result is 0. An engine error at any step ends in the same message.
int AplicaGrupo(BDatos& bd, const QString& codMedia, QString& provincia)
{
    try {
        {
            Recordset rs = bd.AbreStatic("SELECT * FROM B_MEDIAS2 WHERE CODMEDIA = " + Texto(codMedia) + " ");
            // A group that is not found is raised as an engine error so that it takes the same way
            // out as a failed reading, before any mark is changed.
            if (rs.Eof()) throw ErrorBD(3021, QStringLiteral("No hay ningún registro activo."));
            rs.MoveLast();
            const QString codProv = mdlValores::Nz(rs["CODPROVINCIA"].Value());
            // A province code of -1 marks a group that spans several provinces; it has no name to
            // look up, so the fixed regional entry is given instead.
            if (mdlValores::Val(codProv) != -1) {
                provincia = mdlFunciones::LeeDato(mdlVariables::gBDComun(), "B_PROVINCIAS", "CODPROVINCIA", codProv,
                                                  QString(), QString(), 0, "DESCPROVINCIA");
            } else {
                provincia = kRegional;
            }
            // The reading of the group is closed, and its block left, before the updates of the
            // marks start on the same database.
            rs.Close();
        }
        for (const QString& sql : SqlMarcasGrupo(codMedia)) bd.Ejecutar(sql);
        return 1;
    } catch (const ErrorBD&) {
        ui::MsgBox("No se ha podido abrir el grupo de parcelas seleccionado", ui::vbExclamation);
        return 0;
    }
}
}  // namespace mdlAmbitoInforme
