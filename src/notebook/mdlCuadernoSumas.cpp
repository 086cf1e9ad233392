/*
 * Totals operation amounts and rainfall for the notebook. CreaTempOPC copies one record type of a
 * notebook and campaign into the table Z_TempOPC, which MesPrimeraOPC and SumaTempOPC then read,
 * so it has to run first and again whenever the sheet, notebook or campaign changes. SumaLluvia
 * reads the table Datos directly and needs no such preparation. Both sums finish in RedondeaPar.
 */
#include "notebook/mdlCuadernoSumas.h"

#include <cfenv>
#include <cmath>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

// Rounds halves to the even digit. To 1 decimal, 0.45f scales to 4.49999988, is cleaned to 4.5 and
// gives 0.4; 0.35f becomes 3.5 and also gives 0.4.
float mdlCuaderno::RedondeaPar(double valor, int decimales)
{
    const double escala = std::pow(10.0, decimales);
    // The scaled value is first taken to 6 decimals so that a single-precision total such as
    // 0.45f (0.449999988) counts as the half it was written as.
    double escalado = std::round(valor * escala * 1e6) / 1e6;
    // nearbyint obeys the current rounding mode, so the mode is set for this one call and then put
    // back for the rest of the program.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    double r = std::nearbyint(escalado);
    std::fesetround(modo);
    return static_cast<float>(r / escala);
}

void mdlCuaderno::CreaTempOPC(BDatos& bd, const QString& codFicha, const QString& codCuaderno, int anio)
{
    // the table may not exist yet
    SinErrorBD([&] { bd.Ejecutar("DROP TABLE Z_TempOPC"); });
    // The rain sheet works on the irrigation records, so SumaTempOPC must then be asked for RIEGO;
    // asking for LLUVIA would find no rows.
    const QString tipo = codFicha == "LLUVIA" ? QStringLiteral("RIEGO") : codFicha;
    try {
        // SELECT INTO creates the table, which is why the old one is dropped first. A failure is
        // shown but not returned to the caller, and the readers then yield 0.
        bd.Ejecutar("SELECT D_OPC.* INTO Z_TempOPC "
                    " FROM D_PARCELAS INNER JOIN D_OPC ON (D_PARCELAS.ANIO = D_OPC.CAMPAÑA) AND "
                    "(D_PARCELAS.CODIGOPT = D_OPC.CODIGOPT) "
                    " WHERE D_OPC.TIPOMUESTREO = " + mdlSQL::Texto(tipo) +
                    " AND D_PARCELAS.DATO" + QString::number(mdlVariables::gNumDatoCuaderno) + " = " +
                    mdlSQL::Texto(codCuaderno) + " " + " AND D_OPC.CAMPAÑA = " + QString::number(anio) + " ");
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbOKOnly);
    }
}

int mdlCuaderno::MesPrimeraOPC(BDatos& bd)
{
    try {
        Recordset rs = bd.AbreStatic("SELECT DIAJES FROM Z_TempOPC ORDER BY DIAJES ");
        // 0 stands for no month: an empty table, or a first row without a day.
        if (rs.Eof() || rs["DIAJES"].isNull()) return 0;
        const QString fecha = mdlCampania::FechaDeDiaJes(rs["DIAJES"].toInt(), 0);
        // Form 0 is "dd/mm", so "05/03" gives 3.
        return static_cast<int>(mdlValores::Val(mdlValores::Right(fecha, 2)));
    } catch (const ErrorBD&) {
        return 0;
    }
}

float mdlCuaderno::SumaTempOPC(BDatos& bd, const QString& tipo, const QString& codProvincia,
                               const QString& codTermino, const QString& codParcela, int anio, int desde,
                               int hasta, const QString& campo)
{
    QString sql = "SELECT " + campo + " FROM Z_TempOPC " + "WHERE CODPROVINCIA = " + mdlSQL::Texto(codProvincia) +
                  " " + "AND CODTERMINO = " + mdlSQL::Texto(codTermino) + " " + "AND CAMPAÑA = " +
                  QString::number(anio) + " " + "AND CODPARCELA = " + mdlSQL::Texto(codParcela) + " " +
                  "AND TIPOMUESTREO = " + mdlSQL::Texto(tipo) + " ";
    // With desde at 0 or below there is no day limit and hasta is ignored.
    if (desde > 0)
        sql += "AND DIAJES >= " + QString::number(desde) + " " + "AND DIAJES <= " + QString::number(hasta) + " ";
    try {
        Recordset rs = bd.AbreStatic(sql);
        float total = 0.0f;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant v = rs[campo].Value();
            // Null and non-numeric values are skipped, so they neither add to the total nor stop
            // it.
            if (v.isNull() || !mdlValores::IsNumeric(v)) continue;
            total += static_cast<float>(mdlValores::ANumero(v));
        }
        return RedondeaPar(total, 2);
    } catch (const ErrorBD&) {
        // The same 0 comes back when there are no rows, so a caller cannot tell the two apart.
        return 0.0f;
    }
}

float mdlCuaderno::SumaLluvia(BDatos& bd, const QString& codEstacion, int anio, int diaIni, int diaFin)
{
    try {
        Recordset rs = bd.AbreStatic("SELECT SUM(Pluviom) AS SUMAPLUVIO FROM Datos " + QString("WHERE CodEstac = ") +
                                     mdlSQL::Texto(codEstacion) + " " + "AND ANIO = " + QString::number(anio) +
                                     " " + "AND DIAJUL >= " + QString::number(diaIni) + " " + "AND DIAJUL <= " +
                                     QString::number(diaFin) + " ");
        // SUM over no rows still returns one row, holding Null. The -1 keeps "no data" distinct
        // from a real total of 0, and a database error gives it too.
        if (rs.Eof() || rs["SUMAPLUVIO"].isNull()) return -1.0f;
        // Kept to one decimal: 12.25 becomes 12.2.
        return RedondeaPar(static_cast<float>(rs["SUMAPLUVIO"].toDouble()), 1);
    } catch (const ErrorBD&) {
        return -1.0f;
    }
}
