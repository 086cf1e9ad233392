#include "climate/mdlClima.h"

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

int mdlClima::GuardaEstacion(BDatos& bd, const QString& tabla, const QString& codProvincia,
                             const QString& codEstacion, const QString& nomEstacion, int anio)
{
    Recordset rs = bd.AbreDynamic("SELECT * FROM " + tabla + " ");
    try {
        rs.AddNew();
        rs["CodEstac"] = codEstacion;
        if (tabla == QLatin1String("ESTACIONES")) {
            rs["CodProvincia"] = codProvincia;
            rs["DesEstac"] = nomEstacion;
        } else if (tabla == QLatin1String("ESTACIONANIO")) {
            rs["Anio"] = anio;
        }
        rs.Update();
        rs.Close();
        return 1;
    } catch (const ErrorBD&) {
        SinErrorBD([&] { rs.Close(); });
        return 0;
    }
}

void mdlClima::EliminaEstacionAnio(BDatos& bd, const QString& tabla, const QString& codEstacion, int anio)
{
    bd.Ejecutar("DELETE * FROM " + tabla + " " + "WHERE CODESTAC = " + mdlSQL::Texto(codEstacion) + " " +
                "AND ANIO = " + QString::number(anio) + " ");
}

int mdlClima::LeeTiposClima()
{
    Recordset rs = mdlVariables::gBDComun().AbreStatic("SELECT * FROM X_CLIMA ORDER BY NORDEN ASC");
    if (rs.Eof()) {
        ui::MsgBox("Error al leer Tipo Datos", ui::vbExclamation);
        return 0;
    }
    const int n = int(rs.RecordCount());
    gCodDatosClima.assign(size_t(n) + 1, QString());
    gDesDatosClima.assign(size_t(n) + 1, QString());
    rs.MoveFirst();
    for (int i = 1; i <= n && !rs.Eof(); ++i) {
        gCodDatosClima[size_t(i)] = mdlValores::Nz(rs["CodDato"].Value());
        gDesDatosClima[size_t(i)] = mdlValores::Nz(rs["DesDato"].Value());
        rs.MoveNext();
    }
    rs.Close();
    return n;
}
