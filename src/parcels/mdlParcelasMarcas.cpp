// Selection marks (MARCA), cycle marks (MARCA2) and the incidences label of a parcel-campaign.
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QPalette>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/mdlCampania.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "parcels/mdlParcelas.h"

using mdlSQL::Texto;

namespace {
QString NumTexto(long long n) { return QString::number(n); }
// A mark argument as the yes/no value written: 0 clears, anything else sets.
QString ValorMarca(int marca) { return marca == 0 ? QStringLiteral("False") : QStringLiteral("True"); }
// The user's marks while the sampled-parcels filter uses the mark column; the table exists
// only while the filter is on (its parcel key columns follow recodes and deletes).
const QString kMarcasUsuario = QStringLiteral("D_MARCAS_USUARIO");
// Full land-register code with sub-enclosure, before the cycle digit.
const QString kPatronCicloMarca = QStringLiteral("\?\?-\?\?\?-\?\?\?-\?\?\?\?\?-\?\?-\?\?");

void PonFondo(QLabel* etiqueta, const QColor& color)
{
    etiqueta->setAutoFillBackground(true);
    QPalette p = etiqueta->palette();
    p.setColor(QPalette::Window, color);
    etiqueta->setPalette(p);
}
}

void mdlParcelas::MarcaParcela(BDatos& bd, const QString& codProvincia, const QString& codTermino, int campania,
                               const QString& codParcela, int marca)
{
    bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = " + ValorMarca(marca) + " " +
                mdlCampania::WhereParcelaAnio(codProvincia, codTermino, campania, codParcela));
}

void mdlParcelas::MarcaParcelas(BDatos& bd, const QString& condicion, const QString& codProvincia,
                                const QString& codTermino, int campania, const QString& campo, const QString& valor,
                                const QString& codParcela, int marca)
{
    QString s = "UPDATE D_PARCELAS SET MARCA = " + ValorMarca(marca) + " " + "WHERE CODTERMINO <> '' ";
    if (codProvincia != QLatin1String("-1") && !codProvincia.isEmpty())
        s += " AND CODPROVINCIA = " + Texto(codProvincia);
    if (!codTermino.isEmpty()) s += " AND CODTERMINO = " + Texto(codTermino) + " ";
    if (campania != 0) s += " AND ANIO = " + NumTexto(campania) + " ";
    if (valor != QLatin1String("-11") && !valor.isEmpty()) {
        if (condicion == QLatin1String("Igual") || condicion == QLatin1String("YIgual")) {
            s += " AND " + campo + " = " + Texto(valor) + " ";
        } else if (condicion == QLatin1String("NOIgual")) {
            // Parcels without a value in the column do not meet the criterion either; they are
            // taken inside the same selection, never across other provinces or campaigns.
            s += " AND (" + campo + " <> " + Texto(valor) + " OR " + campo + " IS NULL OR " + campo + " = '') ";
        }
    }
    if (!codParcela.isEmpty()) s += " AND CODPARCELA = " + Texto(codParcela) + " ";
    bd.Ejecutar(s);
}

void mdlParcelas::MarcaCiclo(BDatos& bd, int ciclo)
{
    // only the rows whose mark changes are written: a file already marked for the cycle is left as it is
    if (ciclo > 0) {
        const QString delCiclo = "CODIGOPT LIKE " + Texto(kPatronCicloMarca + NumTexto(ciclo));
        bd.Ejecutar("UPDATE D_PARCELAS SET MARCA2 = Null WHERE MARCA2 Is Not Null AND NOT (" + delCiclo + ") ");
        bd.Ejecutar("UPDATE D_PARCELAS SET MARCA2 = " + NumTexto(ciclo) + " WHERE " + delCiclo +
                    " AND (MARCA2 Is Null OR MARCA2 <> " + NumTexto(ciclo) + ") ");
    } else {
        bd.Ejecutar("UPDATE D_PARCELAS SET MARCA2 = Null WHERE MARCA2 Is Not Null ");
    }
}

void mdlParcelas::MarcaParcelasMuestreos(BDatos& bd, int ciclo)
{
    TransaccionBD t(bd);
    // the user's own marks are kept aside the first time, and come back when the filter ends
    if (!bd.ExisteTabla(kMarcasUsuario)) {
        bd.Ejecutar("CREATE TABLE " + kMarcasUsuario +
                    " (CODPROVINCIA TEXT(2), CODTERMINO TEXT(3), CODPARCELA TEXT(25), ANIO SHORT, MARCA YESNO)");
        bd.Ejecutar("INSERT INTO " + kMarcasUsuario + " (CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, MARCA) "
                    "SELECT CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, MARCA FROM D_PARCELAS ");
    }
    bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = False ");
    QString s = "UPDATE D_PARCELAS INNER JOIN D_MUESTREOS ON (D_PARCELAS.ANIO = D_MUESTREOS.CAMPAÑA) AND "
                "(D_PARCELAS.CODIGOPT = D_MUESTREOS.CODIGOPT) SET D_PARCELAS.Marca = True ";
    if (ciclo > 0) s += "WHERE D_PARCELAS.CODIGOPT Like " + Texto(kPatronCicloMarca + NumTexto(ciclo)) + " ";
    bd.Ejecutar(s);
    t.Confirma();
}

bool mdlParcelas::RestauraMarcasUsuario(BDatos& bd)
{
    if (!bd.ExisteTabla(kMarcasUsuario)) return false;
    TransaccionBD t(bd);
    // a parcel-campaign made while the filter was on keeps no mark of the filter's
    bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = False WHERE MARCA = True ");
    const QString m = kMarcasUsuario + ".";
    bd.Ejecutar("UPDATE D_PARCELAS INNER JOIN " + kMarcasUsuario + " ON (D_PARCELAS.CODPROVINCIA = " + m +
                "CODPROVINCIA) AND (D_PARCELAS.CODTERMINO = " + m + "CODTERMINO) AND (D_PARCELAS.CODPARCELA = " + m +
                "CODPARCELA) AND (D_PARCELAS.ANIO = " + m + "ANIO) SET D_PARCELAS.MARCA = " + m + "MARCA ");
    bd.EliminaTabla(kMarcasUsuario);
    t.Confirma();
    return true;
}

void mdlParcelas::LimpiaIncidencias(QLabel* etiqueta)
{
    if (!etiqueta) return;
    etiqueta->setText(QString());
    PonFondo(etiqueta, QApplication::palette().color(QPalette::Button));
}

void mdlParcelas::MuestraIncidencias(BDatos& bd, QLabel* etiqueta, const QString& codProvincia,
                                     const QString& codTermino, int campania, const QString& codParcela, long diaJes)
{
    if (!etiqueta) return;
    LimpiaIncidencias(etiqueta);
    SinErrorBD([&] {
        // The seven days up to the day key: its own year's keys, and at the start of a year
        // the last days of the year before.
        const int anio = static_cast<int>(diaJes / 1000);
        const int dia = static_cast<int>(diaJes % 1000);
        QString ventana = " AND ((DIAJES > " + NumTexto(diaJes - 7) + " AND DIAJES <= " + NumTexto(diaJes) + ")";
        if (dia < 7 && anio > 0) {
            const int diasAnterior = QDate::isLeapYear(anio - 1) ? 366 : 365;
            const long inicio = static_cast<long>(anio - 1) * 1000 + diasAnterior - (6 - dia);
            ventana += " OR (DIAJES >= " + NumTexto(inicio) + " AND DIAJES <= " +
                       NumTexto(static_cast<long>(anio - 1) * 1000 + diasAnterior) + ")";
        }
        ventana += ") ";
        Recordset rs = bd.AbreStatic("SELECT * FROM D_OPC " +
                                     mdlCampania::WhereParcelaCampania(codProvincia, codTermino, campania, codParcela) +
                                     " AND TIPOMUESTREO = 'INCID01' " + ventana);
        QString texto;
        if (!rs.Eof()) {
            rs.MoveFirst();
            while (!rs.Eof()) {
                texto += mdlCampania::FechaDeDiaJes(mdlValores::CLng(rs["DIAJES"].Value()), 1) + ": " +
                         mdlValores::Nz(rs["DATO1"].Value()) + QStringLiteral("  \u00A6  ");
                rs.MoveNext();
            }
        }
        if (!texto.isEmpty()) {
            PonFondo(etiqueta, QColor(0xE0, 0xE0, 0xE0));
            etiqueta->setText("Incidencias: " + texto);
        }
        rs.Close();
    });
}
