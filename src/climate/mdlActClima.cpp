#include "climate/mdlActClima.h"

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

namespace {
// A statement of the cleaning or the reshaping: a failing one is passed over.
void EjecutaSinError(BDatos& bd, const QString& sql)
{
    SinErrorBD([&] { bd.Ejecutar(sql); });
}
}

void mdlActClima::BorraDiasCero(BDatos& bd)
{
    bd.Ejecutar(QStringLiteral("DELETE * FROM DATOS WHERE Diajul = 0"));
    NulosClima(bd);
}

void mdlActClima::NulosClima(BDatos& bd)
{
    QStringList columnas;
    SinErrorBD([&] {
        Recordset rs = mdlVariables::gBDComun().AbreStatic(QStringLiteral("SELECT * FROM X_CLIMA "));
        while (!rs.Eof()) {
            columnas << mdlValores::Nz(rs["CODDATO"].Value());
            rs.MoveNext();
        }
    });
    for (const QString& c : columnas)
        EjecutaSinError(bd, "UPDATE DATOS SET DATOS." + c + " = Null " + "WHERE DATOS." + c + " = -99 ");
}

void mdlActClima::ReformaTablaClima(BDatos& bd)
{
    EjecutaSinError(bd, QStringLiteral("ALTER TABLE DATOS ") + QStringLiteral("DROP COLUMN NºHoras;"));
    for (const char* c : {"VVieMed", "DirViento", "TSueloMax", "TSueloMin", "TSueloMed", "ETo", "Min_tb0", "Min_tb7",
                          "Min_ts30", "Min_lluvia", "Min_vVs50", "Min_VC1", "Min_VC2", "Min_VC3", "Min_VC4"})
        EjecutaSinError(bd, QStringLiteral("ALTER TABLE DATOS ") + "ADD COLUMN " + QLatin1String(c) + " SINGLE; ");
    // Only rows that still hold a wind value in the old column: a database reshaped before
    // (its layout value lost) keeps the values already moved.
    EjecutaSinError(bd, QStringLiteral("UPDATE DATOS SET DATOS.VVieMed = DATOS.VVieMin WHERE DATOS.VVieMin Is Not Null "));
    EjecutaSinError(bd, QStringLiteral("UPDATE DATOS SET DATOS.VVieMin = Null "));
}

bool mdlActClima::ClimaPorReformar(const QString& actClima)
{
    const double capa = mdlValores::IsNumeric(actClima) ? mdlValores::Val(actClima) : 0.0;
    return capa < 2.0;
}

int mdlActClima::ActualizaClima(BDatos& bd)
{
    using mdlVariables::gActClima;
    // A database opened for consultation only is not written: it is cleaned and reshaped at a
    // start that can write it.
    if (bd.SoloLectura()) return 0;
    try {
        BorraDiasCero(bd);
    } catch (const ErrorBD& e) {
        ui::MsgBox("Error al actualizar la tabla de datos climáticos:\r\n" + e.descripcion + " (" +
                       QString::number(e.numero) + ")",
                   ui::vbCritical);
        return -1;
    }

    if (!ClimaPorReformar(gActClima)) return 0;

    // The reshaping and its layout value go together, so that a database is never reshaped
    // twice; the version column is added first when an old table lacks it.
    SinErrorBD([&] {
        TransaccionBD t(bd);
        EjecutaSinError(bd, QStringLiteral("ALTER TABLE 0VERSION ADD COLUMN ACTCLIMA TEXT(10); "));
        ReformaTablaClima(bd);
        mdlVariables::GuardaDatoVersion(bd, QStringLiteral("ACTCLIMA"), QStringLiteral("2.0"));
        t.Confirma();
    });
    gActClima = QStringLiteral("2.0");
    return 1;
}
