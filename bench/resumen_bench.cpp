// Speed of the periodic reports window on the large generated database (5,000 parcels, three
// campaigns): the window opened from the main window, then each report tab computed over the
// whole campaign on every parcel of every province, as the user's "Calcular" does, and the
// plant-protection report of the four product groups one after the other.
//
//   resumen_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QApplication>
#include <QMap>
#include <QSpinBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "SoporteBench.h"
#include "core/ui/Aplicacion.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlSQL.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "reports/frmResumen.h"

namespace {
double Ms(QElapsedTimer& r) { return r.nsecsElapsed() / 1e6; }

// The rows of a result list as texts, column 0 first, with the key of column 0.
struct FilaLista {
    QString clave;
    QStringList col;
};
std::vector<FilaLista> LeeLista(QTreeWidget* l)
{
    std::vector<FilaLista> v;
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
        FilaLista f;
        f.clave = l->topLevelItem(i)->data(0, Qt::UserRole).toString();
        for (int c = 0; c < l->columnCount(); ++c) f.col << l->topLevelItem(i)->text(c).trimmed();
        v.push_back(f);
    }
    return v;
}

// Plain SQL of the report scope: the campaign's parcels of the window's criteria (every
// province, or one; a municipality; the marked ones) joined to the rows of 'tabla'.
QString UnionAmbito(const mdlAmbitoInforme::AmbitoInforme& a, const QString& tabla)
{
    QString s = " FROM D_PARCELAS p JOIN " + tabla + " t ON t.CODPROVINCIA = p.CODPROVINCIA AND t.CODTERMINO = "
                "p.CODTERMINO AND t.CODPARCELA = p.CODPARCELA AND t.\"CAMPAÑA\" = p.ANIO WHERE p.ANIO = " +
                QString::number(a.Campania) + " AND substr(p.CODTERMINO, 1, 1) <> '-' AND t.DIAJES BETWEEN " +
                QString::number(a.DiaJesIni) + " AND " + QString::number(a.DiaJesFin);
    if (a.Criterio == mdlAmbitoInforme::Preseleccionadas) s += " AND p.MARCA <> 0";
    if ((a.Criterio == mdlAmbitoInforme::PorMunicipios || a.Criterio == mdlAmbitoInforme::PorOtrosCriterios) &&
        a.CodProvincia != "-1")
        s += " AND p.CODPROVINCIA = " + mdlSQL::Texto(a.CodProvincia);
    if (a.Criterio == mdlAmbitoInforme::PorMunicipios && !a.CodTermino.startsWith('-'))
        s += " AND p.CODTERMINO = " + mdlSQL::Texto(a.CodTermino);
    return s;
}

double Numero(const QString& t) { return QString(t).replace(',', '.').toDouble(); }
bool Cerca(const QString& programa, const QVariant& sql)
{
    if (sql.isNull()) return programa.isEmpty();
    const double x = sql.toDouble();
    return std::fabs(Numero(programa) - x) <= 0.5 + 0.01 * std::fabs(x);
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Aplicacion app(argc, argv);   // the program's own: every user event goes through its damage watch
    QTemporaryDir tmp;
    const QString grande = bench::BaseGrande(argc, argv, tmp);
    if (grande.isEmpty()) return 1;
    const QString destino = bench::MundoConBase(tmp.filePath("mundo"), grande);
    if (!bench::RecuerdaPrimeraParcela(destino)) return 1;
    {
        // a parcel group of every parcel of the newest campaign, for the plant-protection tab
        BDatos bd;
        if (bd.AbrirGrupo(destino) != 1) return 1;
        Recordset rs = bd.AbreStatic("SELECT MAX(ANIO) AS A FROM D_PARCELAS");
        const QString anio = rs.Valor("A").toString();
        rs.Close();
        bd.Ejecutar("DELETE FROM B_MEDIAS2");
        bd.Ejecutar("DELETE FROM X_MEDIAS2");
        bd.Ejecutar("INSERT INTO B_MEDIAS2 (CODMEDIA, DESCMEDIA, CODPROVINCIA, ANIO) VALUES ('TODAS', 'Todas', '-1', " +
                    anio + ")");
        bd.Ejecutar("INSERT INTO X_MEDIAS2 (CODMEDIA, CODIGOPT, ANIO) SELECT 'TODAS', CODIGOPT, ANIO FROM D_PARCELAS "
                    "WHERE ANIO = " + anio);
        // the generated product lines name no treated object: four pests in turn, and a few
        // diseases and weeds (the generated database has no lines of the "Otros" group)
        bd.Ejecutar("UPDATE D_OPC SET DATO9 = IIf(DIAJUL MOD 4 = 0, 'Pulgón', IIf(DIAJUL MOD 4 = 1, 'Trips', "
                    "IIf(DIAJUL MOD 4 = 2, 'Mosca blanca', 'Orugas'))) WHERE TIPOMUESTREO = 'TRATFP1' AND DATO9 = ''");
        bd.Ejecutar("UPDATE D_OPC SET DATO9 = IIf(DIAJUL MOD 3 = 0, 'Oídio', IIf(DIAJUL MOD 3 = 1, 'Mildiu', "
                    "'Botritis')) WHERE TIPOMUESTREO = 'TRATFP2' AND DATO9 = ''");
        bd.Ejecutar("UPDATE D_OPC SET DATO9 = IIf(DIAJUL MOD 2 = 0, 'Juncia', 'Verdolaga') WHERE "
                    "TIPOMUESTREO = 'TRATFP4' AND DATO9 = ''");
        bd.Cerrar();
    }
    ui::GuionUI guion;
    guion.AceptaMensajes();
    frmMain* f = bench::AbreVentanaHorticolas();
    if (!f) return 1;

    std::vector<double> apertura, muestreos, operaciones, fito, cuatroGrupos;
    int filasGrupos = 0;
    mdlAmbitoInforme::AmbitoInforme ambito;
    QString letra, tipoOpcCod, valorOpc;
    int datoA = 0, datoB = 0, umbral = 0;
    std::vector<FilaLista> listaMuestreos, listaOpc;
    int filasMuestreo = 0, filasOpc = 0, filasFito = 0, parcelas = 0, marcadas = 0;
    QString tipoMuestreo, tipoOpc;
    QElapsedTimer reloj;
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        guion.Ventana("frmResumen", [&](QDialog& d) {
            apertura.push_back(Ms(reloj));
            auto& v = static_cast<frmResumen&>(d);
            // every parcel of the campaign
            v.cmbProvincias->setCurrentIndex(v.cmbProvincias->findText(" ~ REGIONAL"));
            parcelas = v.NumParcelas;

            v.tbs1->setCurrentIndex(0);
            // the first pest sampling type (the phenology type shows parcel counts only)
            v.cmbMuestreos->setCurrentIndex(v.cmbMuestreos->count() > 1 ? 1 : 0);
            tipoMuestreo = v.cmbMuestreos->currentText();
            reloj.start();
            v.mnuCalcular_Click();
            muestreos.push_back(Ms(reloj));
            filasMuestreo = v.lvwDatos[1]->topLevelItemCount();
            listaMuestreos = LeeLista(v.lvwDatos[1]);
            ambito = v.Ambito;
            letra = QString(QChar(v.cmbMuestreos->currentData().toInt()));

            v.tbs1->setCurrentIndex(1);
            // the operation type with most operations is the busiest report
            int mejor = 0;
            for (int i = 0; i < v.cmbOpc->count(); ++i)
                if (v.cmbOpc->itemText(i).contains("Labor", Qt::CaseInsensitive)) mejor = i;
            v.cmbOpc->setCurrentIndex(mejor);
            tipoOpc = v.cmbOpc->currentText();
            reloj.start();
            v.mnuCalcular_Click();
            operaciones.push_back(Ms(reloj));
            filasOpc = v.lvwDatos[2]->topLevelItemCount();
            listaOpc = LeeLista(v.lvwDatos[2]);
            tipoOpcCod = v.TipoOpc;
            datoA = v.cmbDatOpc[1]->currentData().toInt();
            datoB = v.cmbDatOpc[2]->currentIndex() >= 0 ? v.cmbDatOpc[2]->currentData().toInt() : 0;
            if (datoB == datoA) datoB = 0;
            valorOpc = v.cmbValor->currentIndex() > 0 ? v.cmbValor->currentText() : QString();
            umbral = v.UpD1->value();

            // every object of the first product group on the group of every parcel
            v.tbs1->setCurrentIndex(2);
            marcadas = v.NumMarcadas;
            v.cmbObjeto->setCurrentIndex(0);
            reloj.start();
            v.mnuCalcular_Click();
            fito.push_back(Ms(reloj));
            filasFito = v.lvwDatos[3]->topLevelItemCount();

            // the four product groups in turn, as a user goes through them: the group chosen
            // (which lists its objects), every object, "Calcular"
            {
                const QSignalBlocker sinCambio(v.cmbTipoProd);
                v.cmbTipoProd->setCurrentIndex(-1);
            }
            filasGrupos = 0;
            reloj.start();
            for (int g = 0; g < v.cmbTipoProd->count(); ++g) {
                v.cmbTipoProd->setCurrentIndex(g);
                v.cmbObjeto->setCurrentIndex(0);
                v.mnuCalcular_Click();
                filasGrupos += v.lvwDatos[3]->topLevelItemCount();
            }
            cuatroGrupos.push_back(Ms(reloj));
            return 0;
        });
        reloj.start();
        f->mnuResumenes->trigger();
    }
    std::printf("ventana de informes periódicos abierta: mediana %8.2f ms\n", bench::Mediana(apertura));
    std::printf("datos de muestreos (%s), campaña completa, %d parcelas, %d datos: mediana %8.2f ms\n",
                qPrintable(tipoMuestreo), parcelas, filasMuestreo, bench::Mediana(muestreos));
    std::printf("operaciones (%s), campaña completa, %d parcelas, %d grupos: mediana %8.2f ms\n", qPrintable(tipoOpc),
                parcelas, filasOpc, bench::Mediana(operaciones));
    std::printf("fitosanitario (todos los objetos), campaña completa, %d parcelas marcadas, %d objetos: mediana %8.2f ms\n",
                marcadas, filasFito, bench::Mediana(fito));
    std::printf("fitosanitario, los cuatro grupos uno tras otro, %d parcelas marcadas, %d objetos: mediana %8.2f ms\n",
                marcadas, filasGrupos, bench::Mediana(cuatroGrupos));
    bench::Objetivo("ventana de informes periódicos abierta", bench::Mediana(apertura), "ms", 1000);
    bench::Objetivo("informe de datos de muestreos de toda la campaña", bench::Mediana(muestreos), "ms", 1000);
    bench::Objetivo("informe de operaciones de toda la campaña", bench::Mediana(operaciones), "ms", 1000);
    bench::Objetivo("informe fitosanitario de toda la campaña (ventana)", bench::Mediana(fito), "ms", 1000);
    bench::Objetivo("informe fitosanitario de toda la campaña, los cuatro grupos fitosanitarios (ventana)",
                    bench::Mediana(cuatroGrupos), "ms", 1000);

    bench::SqlCrudo crudo(destino);
    // the sampling figures: every datum of the list in one pass
    {
        std::vector<int> datos;
        for (const FilaLista& f : listaMuestreos) datos.push_back(f.clave.mid(1).toInt());
        QString sql = "SELECT ";
        for (size_t i = 0; i < datos.size(); ++i) {
            const QString d = "t.DATO" + QString::number(datos[i]);
            const QString obs = "CASE WHEN " + d + " >= 0 THEN ";
            sql += QString(i ? ", " : "") + "MAX(" + obs + d + " END), AVG(" + obs + d + " END), MIN(" + obs + d +
                   " END), COUNT(" + obs + d + " END), COUNT(DISTINCT " + obs + "p.rowid END)";
        }
        sql += UnionAmbito(ambito, "D_MUESTREOS") + " AND t.TIPOMUESTREO = " + mdlSQL::Texto(letra);
        std::vector<std::vector<QVariant>> r;
        const double ms = bench::MideMs(3, [&] { r = crudo.Filas(sql); });
        bool iguales = !datos.empty() && r.size() == 1;
        for (size_t i = 0; iguales && i < datos.size(); ++i) {
            const auto& f = listaMuestreos[i].col;
            const auto& x = r[0];
            const size_t c = 5 * i;
            const bool fenologia = f[4].isEmpty() && x[c + 3].toLongLong() > 0;
            // the counts are shown in full, as the engine's whole numbers
            auto cuenta = [](const QVariant& v) { return v.toLongLong(); };
            bool ok = f[6].toLongLong() == cuenta(x[c + 4]);
            if (!fenologia)
                ok = ok && f[4].toLongLong() == cuenta(x[c + 3]) && Cerca(f[1], x[c]) && Cerca(f[2], x[c + 1]) &&
                     Cerca(f[3], x[c + 2]);
            if (!ok)
                std::printf("dato %d: programa %s | SQL %s %s %s %s %s\n", datos[i], qPrintable(f.join(" | ")),
                            qPrintable(x[c].toString()), qPrintable(x[c + 1].toString()), qPrintable(x[c + 2].toString()),
                            qPrintable(x[c + 3].toString()), qPrintable(x[c + 4].toString()));
            iguales = iguales && ok;
        }
        bench::Razon("informe de datos de muestreos", bench::Mediana(muestreos), ms, iguales);
    }
    // the operation figures: operation-days of each value
    {
        const QString a = "t.DATO" + QString::number(datoA);
        const QString b = datoB > 0 ? ", t.DATO" + QString::number(datoB) : QString();
        QString sql = "SELECT A, COUNT(*) FROM (SELECT DISTINCT " + a + " AS A" + b +
                      ", t.CODPROVINCIA, t.CODTERMINO, t.CODPARCELA, t.DIAJES" + UnionAmbito(ambito, "D_OPC") +
                      " AND t.TIPOMUESTREO = " + mdlSQL::Texto(tipoOpcCod) + " AND " + a + " <> ''";
        if (!valorOpc.isEmpty()) sql += " AND " + a + " = " + mdlSQL::Texto(valorOpc);
        sql += ") GROUP BY A" + QString(datoB > 0 ? ", 2" : "");
        std::vector<std::vector<QVariant>> r;
        const double ms = bench::MideMs(3, [&] { r = crudo.Filas(sql); });
        QMap<QString, long long> cuentas;
        long long total = 0, totalPrograma = 0;
        for (const auto& f : r) {
            cuentas[f[0].toString().toLower()] += f[1].toLongLong();
            total += f[1].toLongLong();
        }
        bool iguales = !listaOpc.empty();
        for (const FilaLista& f : listaOpc) {
            totalPrograma += f.col[2].toLongLong();
            if (f.col[0] == "~Resto" || datoB > 0) continue;
            if (cuentas.value(f.col[0].toLower(), -1) != f.col[2].toLongLong()) {
                std::printf("valor %s: programa %s, SQL %lld\n", qPrintable(f.col[0]), qPrintable(f.col[2]),
                            cuentas.value(f.col[0].toLower(), -1));
                iguales = false;
            }
        }
        if (totalPrograma != total) {
            std::printf("operaciones: programa %lld en total, SQL %lld\n", totalPrograma, total);
            iguales = false;
        }
        (void)umbral;
        bench::Razon("informe de operaciones", bench::Mediana(operaciones), ms, iguales);
    }
    bench::ObjetivoMemoria("resumen_bench");
    delete frmMain::Instancia();
    return bench::CodigoSalida();
}
