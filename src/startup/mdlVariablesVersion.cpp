// The one writer of the version row of a data database.
#include "core/mdlVariables.h"

#include "core/BDatos.h"
#include "core/SinError.h"

void mdlVariables::GuardaDatoVersion(BDatos& bd, const QString& campo, const QString& valor)
{
    Recordset rs = bd.AbreDynamic(QStringLiteral("SELECT * FROM 0VERSION "));
    if (rs.Eof()) return;   // a table without rows is not written
    rs.MoveLast();
    rs.Edit();
    try {
        rs[campo] = valor.isEmpty() ? QVariant() : QVariant(valor);
        rs.Update();
    } catch (const ErrorBD&) {
        // the refused edit is dropped here; the caller hears why the value was not written
        SinErrorBD([&] { rs.CancelUpdate(); });
        throw;
    }
    rs.Close();
}
