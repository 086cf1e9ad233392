/*
 * Reads and writes the climate stations and their years in the data database, and loads the
 * catalogue of daily data types from the common one into two shared lists. Table names go into the
 * SQL as given, while codes and names pass through mdlSQL::Texto. Parcels hold a station by its
 * name, not its code, so a rename depends on the name search to decide whether they can follow it.
 */
#include "climate/mdlClima.h"

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/Recordset.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

// Tables other than ESTACIONES and ESTACIONANIO get the station code alone. Opening the table lies
// outside the try, so an error there reaches the caller instead of giving 0.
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
        // Closing after a failed save may fail too; that error is passed over so the caller still
        // gets 0.
        SinErrorBD([&] { rs.Close(); });
        return 0;
    }
}

void mdlClima::EliminaEstacionAnio(BDatos& bd, const QString& tabla, const QString& codEstacion, int anio)
{
    bd.Ejecutar("DELETE * FROM " + tabla + " " + "WHERE CODESTAC = " + mdlSQL::Texto(codEstacion) + " " +
                "AND ANIO = " + QString::number(anio) + " ");
}

bool mdlClima::MismoNombreEstacion(const QString& a, const QString& b)
{
    // " Norte " and "NORTE" are the same name; accents still count.
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Returns the lowest matching code in the query's order, or an empty string when the name is free.
// The search covers all provinces.
QString mdlClima::EstacionConNombre(BDatos& bd, const QString& nombre, const QString& salvoCodigo)
{
    // every other station read, its name compared as a name (a name stored with a blank
    // around it by an older version or an import still counts)
    Recordset rs = bd.AbreStatic("SELECT CodEstac, DesEstac FROM ESTACIONES WHERE CodEstac <> " +
                                 mdlSQL::Texto(salvoCodigo) + " ORDER BY CodEstac");
    for (; !rs.Eof(); rs.MoveNext())
        if (MismoNombreEstacion(mdlValores::Nz(rs["DesEstac"].Value()), nombre))
            return mdlValores::Nz(rs["CodEstac"].Value());
    return {};
}

bool mdlClima::RenombraEstacion(BDatos& bd, const QString& codProvincia, const QString& codEstacion,
                                const QString& nombre)
{
    TransaccionBD t(bd);
    // Read before the update overwrites it: the parcels can only be found by the old name.
    QString anterior;
    {
        Recordset rs = bd.AbreStatic("SELECT DesEstac FROM ESTACIONES WHERE CodProvincia = " +
                                     mdlSQL::Texto(codProvincia) + " AND CodEstac = " + mdlSQL::Texto(codEstacion));
        if (!rs.Eof()) anterior = mdlValores::Nz(rs["DesEstac"].Value());
    }
    bd.Ejecutar("UPDATE ESTACIONES SET ESTACIONES.DesEstac = " + mdlSQL::Texto(nombre) + " " +
                "WHERE ESTACIONES.CodProvincia = " + mdlSQL::Texto(codProvincia) + " " +
                "AND ESTACIONES.CodEstac = " + mdlSQL::Texto(codEstacion) + " ");
    const QString dato = mdlVariables::gDatoEstacion;
    // If stations 01 and 02 are both "Norte", renaming 01 leaves the parcels alone, since they may
    // belong to 02. A change of case alone counts as a new name.
    const bool siguen = !dato.isEmpty() && !anterior.isEmpty() && anterior != nombre &&
                        EstacionConNombre(bd, anterior, codEstacion).isEmpty();
    if (siguen)
        bd.Ejecutar("UPDATE D_PARCELAS SET " + dato + " = " + mdlSQL::Texto(nombre) + " WHERE " + dato + " = " +
                    mdlSQL::Texto(anterior) + " ");
    t.Confirma();
    // True means the parcel update ran, even if no parcel held the old name.
    return siguen;
}

int mdlClima::LeeTiposClima()
{
    Recordset rs = mdlVariables::gBDComun().AbreStatic("SELECT * FROM X_CLIMA ORDER BY NORDEN ASC");
    // On an empty catalogue the lists keep their earlier contents.
    if (rs.Eof()) {
        ui::MsgBox("Error al leer Tipo Datos", ui::vbExclamation);
        return 0;
    }
    const int n = int(rs.RecordCount());
    // Entries count from 1 and entry 0 stays empty: 3 types give lists of 4.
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
