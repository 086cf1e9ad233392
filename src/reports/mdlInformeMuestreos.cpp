// Sampling-data report over the parcels and period of a report scope.
#include "reports/mdlInformeMuestreos.h"

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"

using mdlAmbitoInforme::AmbitoInforme;
using mdlSQL::Texto;

namespace mdlInformeMuestreos {

namespace {
QString Num(long long n) { return QString::number(n); }

// Campaign, parcel filter, type and period of every query of the report.
QString Condiciones(const AmbitoInforme& a, const QString& letra)
{
    return mdlAmbitoInforme::CondicionCampania(a, true) + mdlAmbitoInforme::FiltroParcelas(a, true) +
           "AND D_MUESTREOS.TIPOMUESTREO = " + Texto(letra) + " " + "AND D_MUESTREOS.DIAJES >= " + Num(a.DiaJesIni) +
           " " + "AND D_MUESTREOS.DIAJES <= " + Num(a.DiaJesFin) + " ";
}

// A statistic of the query as it is shown: single precision, rounded, shortest text.
QString Estadistico(const QVariant& v, int decimales, long precision)
{
    if (v.isNull()) return QString();
    const float x = mdlStdModulo::Redondea(static_cast<float>(v.toDouble()), decimales, static_cast<int>(precision));
    return mdlValores::CStrSingle(x);
}

// A whole number of a definition column; the default when the column is missing or empty.
long LeeEntero(Recordset& rs, const QString& campo, long defecto)
{
    if (rs.IndiceCampo(campo) < 0) return defecto;
    const QVariant v = rs[campo].Value();
    if (v.isNull()) return defecto;
    return static_cast<long>(mdlValores::Val(mdlValores::CStr(v)));
}
}  // namespace

QString SqlRegistrosMuestreo(const AmbitoInforme& ambito, const QString& modo, const QString& condicion,
                             const QString& letra, int numDato)
{
    const QString dato = "D_MUESTREOS.DATO" + Num(numDato);
    QString s = modo == QLatin1String("PARCEL")
                    ? QStringLiteral("SELECT D_PARCELAS.CODPROVINCIA, D_PARCELAS.CODTERMINO, D_PARCELAS.CODPARCELA ")
                    : "SELECT " + dato + " ";
    s += mdlAmbitoInforme::UnionParcelas("D_MUESTREOS") + Condiciones(ambito, letra);
    if (condicion == QLatin1String("OBSERV"))
        s += "AND " + dato + " >= 0 ";
    else if (condicion == QLatin1String("NOPRES"))
        s += "AND " + dato + " = 0 ";
    if (modo == QLatin1String("PARCEL"))
        s += "GROUP BY D_PARCELAS.CODPROVINCIA, D_PARCELAS.CODTERMINO, D_PARCELAS.CODPARCELA ";
    return s;
}

long long CuentaRegistrosMuestreo(BDatos& bd, const AmbitoInforme& ambito, const QString& modo, const QString& condicion,
                            const QString& letra, int numDato)
{
    try {
        return mdlAmbitoInforme::CuentaFilas(bd, SqlRegistrosMuestreo(ambito, modo, condicion, letra, numDato));
    } catch (const ErrorBD&) {
        return 0;
    }
}

long long EstadisticosDato(BDatos& bd, const AmbitoInforme& ambito, const QString& letra, int numDato, int decimales,
                     long precision, FilaDato& fila)
{
    const QString dato = "D_MUESTREOS.DATO" + Num(numDato);
    const QString sql = "SELECT Max(" + dato + ") AS MáxDeDATO, " + "Avg(" + dato + ") AS PromedioDeDATO, " + "Min(" +
                        dato + ") AS MínDeDATO, " + "Count(" + dato + ") AS CuentaDATO " +
                        mdlAmbitoInforme::UnionParcelas("D_MUESTREOS") + Condiciones(ambito, letra) + "AND " + dato +
                        " >= 0 ";
    Recordset rs = bd.AbreStatic(sql);
    if (rs.Eof()) return 0;
    fila.Columnas[0] = Estadistico(rs[0].Value(), decimales, precision);
    fila.Columnas[1] = Estadistico(rs[1].Value(), decimales, precision);
    fila.Columnas[2] = Estadistico(rs[2].Value(), decimales, precision);
    return rs[3].Value().toLongLong();
}

QList<FilaDato> CalculaDatosMuestreo(BDatos& bd, const AmbitoInforme& ambito, const QString& tipoMuestreo,
                                     const std::function<void(const FilaDato&)>& alAnadir)
{
    QList<FilaDato> filas;
    const QString letra = tipoMuestreo.left(1);
    struct Definicion {
        int n, decimales;
        long precision;
        QString texto;
    };
    QList<Definicion> defs;
    {
        Recordset def = mdlVariables::gBDAux().AbreStatic("SELECT * FROM X_ELABORADOS WHERE TIPOMUESTREO = " +
                                                          Texto(letra) + " ORDER BY NORDEN ASC");
        for (; !def.Eof(); def.MoveNext()) {
            const QString codDato = mdlValores::Nz(def["CODDATO"].Value());
            // Sheets without their own rounding show two decimals.
            defs << Definicion{static_cast<int>(mdlValores::Val(mdlValores::Mid(codDato, 2, 2))),
                               static_cast<int>(LeeEntero(def, "Decimales", 2)), LeeEntero(def, "Precision", 0),
                               mdlValores::Nz(def["DescDato"].Value())};
        }
        SinErrorBD([&] { def.Close(); });
    }
    if (defs.isEmpty()) return filas;

    // Every datum's figures in one pass over the samplings of the scope: for each, the largest,
    // mean, smallest and number of observations (values of 0 or more), the rows without presence
    // (value 0) and the parcels with an observation (a parcel-campaign row is one parcel).
    QString sql = QStringLiteral("SELECT ");
    for (int i = 0; i < defs.size(); ++i) {
        const QString dato = "D_MUESTREOS.DATO" + Num(defs[i].n);
        const QString obs = "CASE WHEN " + dato + " >= 0 THEN ";
        sql += QString(i ? ", " : "") + "Max(" + obs + dato + " END), Avg(" + obs + dato + " END), Min(" + obs + dato +
               " END), Count(" + obs + dato + " END), Count(CASE WHEN " + dato + " = 0 THEN 1 END), Count(DISTINCT " +
               obs + "D_PARCELAS.rowid END)";
    }
    sql += mdlAmbitoInforme::UnionParcelas("D_MUESTREOS") + Condiciones(ambito, letra);
    Recordset rs = bd.AbreStatic(sql);
    // counts in full: a datum may well have more observations than a 16-bit count holds
    auto cuenta = [&rs](int c) { return rs.Eof() ? 0LL : rs[c].Value().toLongLong(); };
    for (int i = 0; i < defs.size(); ++i) {
        const Definicion& d = defs[i];
        const int c = 6 * i;
        FilaDato fila;
        fila.Clave = "k" + Num(d.n);
        fila.Texto = d.texto;
        if (!rs.Eof())
            for (int k = 0; k < 3; ++k) fila.Columnas[k] = Estadistico(rs[c + k].Value(), d.decimales, d.precision);
        const long long obs = cuenta(c + 3);
        const long long ceros = cuenta(c + 4);
        const long long parcelas = cuenta(c + 5);
        const bool fenologia = mdlVariables::gCultivo != QLatin1String("Algodon") && letra == QLatin1String("F") &&
                               d.n <= mdlVariables::gNumEstadosF;
        if (fenologia) {
            // a phenological state is a code, not a measure: its maximum, mean, minimum,
            // observations and presence say nothing; only the parcels where it was seen count
            for (QString& c : fila.Columnas) c.clear();
        } else {
            fila.Columnas[3] = Num(obs);
            if (obs > 0) {
                const float pct = static_cast<float>(double(obs - ceros) / double(obs) * 100.0);
                fila.Columnas[4] = mdlValores::Format(pct, "##0.00");
            }
        }
        fila.Columnas[5] = Num(parcelas);
        filas << fila;
        if (alAnadir) alAnadir(fila);
    }
    return filas;
}
}  // namespace mdlInformeMuestreos
