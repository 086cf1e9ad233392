// Speed of the plant-protection report on the large generated database (5,000 parcels, three
// campaigns): every parcel of the newest campaign marked, the whole campaign as the period,
// every object of each product group ("TODO") with the treatments, the uses by substance and
// the uses by mixture; and one object alone.
//
// The generated database leaves the treated object of its product lines empty; the copy gets
// one of a few real objects of each group, spread over the lines.
//
// The same figures are computed with plain SQL on the same file (treated parcels, treatments,
// the spread of treatment counts, applications by number of substances, the uses of each
// substance and the mixtures' total): the benchmark prints the ratio and fails when a figure differs.
//
//   fito_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QMap>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "SoporteBench.h"
#include "core/ui/Aplicacion.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlSQL.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "reports/mdlInformeFito.h"
#include "startup/mdlActualiza.h"

namespace {

QString Num(long long n) { return QString::number(n); }

// The figures of one product group by plain SQL, keyed by the object in upper case.
struct CifrasSql {
    long long P = 0, T = 0, porTrat[5] = {0, 0, 0, 0, 0}, porMA[4] = {0, 0, 0, 0};
    QMap<QString, long long> usosMA;   // substance in upper case -> uses
    long long usosMezclas = 0;         // applications with substances (each one mixture use)
};

struct SqlFito {
    long long parcelas = 0;
    QMap<QString, CifrasSql> porObjeto;
};

// The product lines of the group on the marked parcels within the period, as a CTE.
QString Lineas(const QString& tipo, long long ini, long long fin)
{
    return "WITH lin AS (SELECT o.DATO9 AS obj, p.CODPROVINCIA AS pr, p.CODTERMINO AS te, p.CODPARCELA AS pa, "
           "o.DIAJUL AS dj, o.DIAJES AS ds, o.DATO4 AS ma FROM D_PARCELAS p JOIN D_OPC o ON "
           "o.CODPROVINCIA = p.CODPROVINCIA AND o.CODTERMINO = p.CODTERMINO AND o.CODPARCELA = p.CODPARCELA AND "
           "o.\"CAMPAÑA\" = p.ANIO WHERE p.MARCA <> 0 AND o.DATO9 <> '' AND o.TIPOMUESTREO = '" + tipo + "' AND o.DIAJES BETWEEN " +
           Num(ini) + " AND " + Num(fin) + "), "
           // one row per parcel, day and substance; a mixture split at its first two plus signs
           "mez AS (SELECT DISTINCT obj, pr, te, pa, ds, ma, instr(ma, '+') AS k1, "
           "trim(substr(ma, instr(ma, '+') + 1)) AS resto FROM lin WHERE instr(ma, '+') > 0), "
           "sus AS (SELECT DISTINCT obj, pr, te, pa, ds, ma COLLATE JET AS s FROM lin "
           "WHERE ma IS NOT NULL AND trim(ma) <> '' AND instr(ma, '+') = 0 "
           "UNION ALL SELECT obj, pr, te, pa, ds, trim(substr(ma, 1, k1 - 1)) FROM mez "
           "UNION ALL SELECT obj, pr, te, pa, ds, CASE WHEN instr(resto, '+') > 0 THEN "
           "trim(substr(resto, 1, instr(resto, '+') - 1)) ELSE resto END FROM mez "
           "UNION ALL SELECT obj, pr, te, pa, ds, trim(substr(resto, instr(resto, '+') + 1)) FROM mez "
           "WHERE instr(resto, '+') > 0), "
           "su AS (SELECT * FROM sus WHERE s <> '') ";
}

SqlFito CalculaSql(bench::SqlCrudo& crudo, const QString& tipo, int campania, long long ini, long long fin)
{
    SqlFito r;
    r.parcelas = crudo.Filas("SELECT COUNT(*) FROM D_PARCELAS WHERE ANIO = " + Num(campania) +
                             " AND MARCA <> 0 AND CODTERMINO NOT LIKE '-%'")[0][0].toLongLong();
    const QString w = Lineas(tipo, ini, fin);
    for (const auto& f : crudo.Filas(w + "SELECT obj, COUNT(*), SUM(n), SUM(n = 1), SUM(n = 2), SUM(n = 3), "
                                         "SUM(n = 4), SUM(n > 4) FROM (SELECT obj, COUNT(DISTINCT dj) AS n FROM lin "
                                         "GROUP BY obj, pr, te, pa) GROUP BY obj")) {
        CifrasSql& c = r.porObjeto[f[0].toString().toUpper()];
        c.P = f[1].toLongLong();
        c.T = f[2].toLongLong();
        for (int i = 0; i < 5; ++i) c.porTrat[i] = f[size_t(3 + i)].toLongLong();
    }
    for (const auto& f : crudo.Filas(w + "SELECT obj, SUM(k = 1), SUM(k = 2), SUM(k = 3), SUM(k > 3), COUNT(*) FROM "
                                         "(SELECT obj, COUNT(*) AS k FROM su GROUP BY obj, pr, te, pa, ds) GROUP BY obj")) {
        CifrasSql& c = r.porObjeto[f[0].toString().toUpper()];
        for (int i = 0; i < 4; ++i) c.porMA[i] = f[size_t(1 + i)].toLongLong();
        c.usosMezclas = f[5].toLongLong();
    }
    for (const auto& f : crudo.Filas(w + "SELECT obj, s, COUNT(*) FROM su GROUP BY obj, s"))
        r.porObjeto[f[0].toString().toUpper()].usosMA[f[1].toString().toUpper()] += f[2].toLongLong();
    return r;
}

QString Cantidad(long long parte, double total)
{
    return mdlFunciones::FormatoCantidad(static_cast<float>(parte * 100.0 / total));
}

// Whether the program's report shows the plain SQL's figures; prints the first difference.
bool MismasCifras(const mdlInformeFito::ResultadoFito& r, const SqlFito& s, const QString& grupo)
{
    auto difiere = [&](const QString& que) {
        std::printf("grupo %s: %s difiere del SQL\n", qPrintable(grupo), qPrintable(que));
        return false;
    };
    if (r.NumParcelas != s.parcelas) return difiere("el número de parcelas marcadas");
    long long objetosConLineas = 0;
    for (const auto& c : s.porObjeto)
        if (c.P > 0) ++objetosConLineas;
    long long filasConLineas = 0;
    for (int i = 0; i < r.Filas.size(); ++i) {
        const auto& f = r.Filas[i];
        const CifrasSql c = s.porObjeto.value(f.Columnas[0].toUpper());
        if (c.P > 0) ++filasConLineas;
        const double N = double(s.parcelas);
        if (f.ParcelasTratadas != c.P || f.Tratamientos != c.T) return difiere(f.Columnas[0] + ": parcelas o tratamientos");
        for (int j = 0; j < 5; ++j)
            if (f.Columnas[3 + j] != Cantidad(c.porTrat[j], N)) return difiere(f.Columnas[0] + ": columna " + Num(3 + j));
        if (c.usosMezclas > 0 && c.T > 0)
            for (int j = 0; j < 4; ++j)
                if (f.Columnas[9 + j] != Cantidad(c.porMA[j], double(c.T)))
                    return difiere(f.Columnas[0] + ": columna " + Num(9 + j));
        QMap<QString, long long> usos;
        for (const auto& u : r.UsosMA[i]) usos[u.Nombre.toUpper()] += u.Usos;
        if (usos != c.usosMA) return difiere(f.Columnas[0] + ": usos por materia activa");
        long long mezclas = 0;
        for (const auto& u : r.UsosMezclas[i]) mezclas += u.Usos;
        if (mezclas != c.usosMezclas) return difiere(f.Columnas[0] + ": usos por mezclas");
    }
    if (filasConLineas != objetosConLineas) return difiere("la lista de objetos");
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Aplicacion app(argc, argv);   // the program's own: every user event goes through its damage watch
    QTemporaryDir tmp;
    const QString grande = bench::BaseGrande(argc, argv, tmp);
    if (grande.isEmpty()) return 1;
    const QString destino = bench::MundoConBase(tmp.filePath("mundo"), grande);
    mdlVariables::gSepDecimal = ",";
    ui::GuionUI guion;
    guion.AceptaMensajes();

    BDatos bd;
    if (bd.AbrirGrupo(destino) != 1) return 1;
    mdlActualiza::AseguraIndices(bd);   // as the main window's start leaves the database
    mdlAmbitoInforme::AmbitoInforme a;
    a.Criterio = mdlAmbitoInforme::Preseleccionadas;
    {
        Recordset rs = bd.AbreStatic("SELECT Max(CAMPAÑA) AS C FROM D_OPC WHERE TIPOMUESTREO LIKE 'TRATFP*'");
        a.Campania = rs.Eof() ? 0 : rs.Valor("C").toInt();
        rs.Close();
        Recordset d = bd.AbreStatic("SELECT Min(DIAJES) AS I, Max(DIAJES) AS F FROM D_OPC WHERE CAMPAÑA = " +
                                    QString::number(a.Campania));
        a.DiaJesIni = d.Valor("I").toLongLong();
        a.DiaJesFin = d.Valor("F").toLongLong();
    }
    if (a.Campania == 0) {
        std::fprintf(stderr, "la base no tiene tratamientos\n");
        return 1;
    }
    const QStringList objetos[4] = {
        {"Pulgón", "Mosca blanca", "Trips", "Araña roja", "Minador", "Heliothis", "Spodoptera", "Tuta absoluta"},
        {"Oídio", "Mildiu", "Botritis", "Alternaria", "Podredumbre de cuello", "Bacteriosis"},
        {"Caracoles y babosas", "Nematodos"},
        {"Juncia", "Verdolaga", "Cenizo", "Gramíneas anuales"}};
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < objetos[g].size(); ++i)
            bd.Ejecutar("UPDATE D_OPC SET DATO9 = " + mdlSQL::Texto(objetos[g][i]) + " WHERE TIPOMUESTREO = " +
                        mdlSQL::Texto(mdlInformeFito::TipoProd(g + 1)) + " AND DATO9 = '' AND DIAJES Mod " +
                        QString::number(objetos[g].size()) + " = " + QString::number(i));
    bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = False");
    bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = True WHERE ANIO = " + QString::number(a.Campania));

    double total = 0, peor = 0, totalSql = 0;
    bool iguales = true;
    QString primerObjeto;
    bench::SqlCrudo crudo(destino);
    for (int grupo = 1; grupo <= 4; ++grupo) {
        std::vector<double> t;
        int objetos = 0, parcelas = 0;
        mdlInformeFito::ResultadoFito ultimo;
        for (int vez = 0; vez < 3; ++vez) {
            QElapsedTimer reloj;
            reloj.start();
            mdlInformeFito::OpcionesFito op;
            op.TipoProd = mdlInformeFito::TipoProd(grupo);
            op.Objetos = mdlInformeFito::ObjetosFito(bd, a, op.TipoProd);
            op.TodosObjetos = true;
            mdlInformeFito::ResultadoFito r;
            mdlInformeFito::CalculaInformeFito(bd, a, op, r);
            t.push_back(reloj.nsecsElapsed() / 1e6);
            objetos = int(r.Filas.size());
            parcelas = r.NumParcelas;
            if (primerObjeto.isEmpty() && !op.Objetos.isEmpty()) primerObjeto = op.Objetos.first();
            ultimo = r;
        }
        const double m = bench::Mediana(t);
        total += m;
        peor = std::max(peor, m);
        SqlFito s;
        const double ms = bench::MideMs(3, [&] {
            s = CalculaSql(crudo, mdlInformeFito::TipoProd(grupo), a.Campania, a.DiaJesIni, a.DiaJesFin);
        });
        totalSql += ms;
        iguales = MismasCifras(ultimo, s, mdlInformeFito::kGrupos[grupo - 1]) && iguales;
        std::printf("grupo %s: mediana %7.2f ms (%d objetos, %d parcelas marcadas); SQL %7.2f ms\n",
                    qPrintable(mdlInformeFito::kGrupos[grupo - 1]), m, objetos, parcelas, ms);
    }
    if (!primerObjeto.isEmpty()) {
        std::vector<double> t;
        for (int vez = 0; vez < 3; ++vez) {
            QElapsedTimer reloj;
            reloj.start();
            mdlInformeFito::OpcionesFito op;
            op.TipoProd = mdlInformeFito::TipoProd(1);
            op.Objetos = {primerObjeto};
            mdlInformeFito::ResultadoFito r;
            mdlInformeFito::CalculaInformeFito(bd, a, op, r);
            t.push_back(reloj.nsecsElapsed() / 1e6);
        }
        std::printf("un objeto (%s): mediana %7.2f ms\n", qPrintable(primerObjeto), bench::Mediana(t));
    }
    std::printf("informe fitosanitario de toda la campaña, los cuatro grupos: %7.2f ms\n", total);
    bench::Objetivo("informe fitosanitario de toda la campaña, el grupo más lento", peor, "ms", 1000);
    bench::Razon("informe fitosanitario, los cuatro grupos", total, totalSql, iguales);
    bench::ObjetivoMemoria("fito_bench");
    return bench::CodigoSalida();
}
