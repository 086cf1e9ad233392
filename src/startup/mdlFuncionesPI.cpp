/*
 * Carries integrated-production data from the auxiliary crop database into the user's data
 * database, and adds substance and product rows to it. The update reads the decided master rows
 * one by one and passes each to a routine that edits the matching user row. The two adding
 * functions only build column and value pairs; AnadeFila does the writing for both. Engine errors
 * on a single row are swallowed, and only a failure in reading the master rows reaches the user.
 */
#include "startup/mdlFuncionesPI.h"

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

namespace {

// Sets one field of the row being written; a value the column refuses is skipped.
void PonCampoPI(Recordset& rs, const QString& campo, const QVariant& valor)
{
    // Each field has its own guard, so one refused value does not stop the others from being
    // written.
    SinErrorBD([&] { rs[campo] = valor; });
}

// An invalid QVariant stands for Null, which keeps "no value" distinct from an empty text in the
// column.
QVariant TextoONulo(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// Adds one row to a table from (column, value) pairs; every failing step is skipped.
void AnadeFila(BDatos& bd, const QString& tabla, const QList<QPair<QString, QVariant>>& valores)
{
    Recordset rs;
    try {
        rs = bd.AbreDynamic("SELECT * FROM " + tabla);
    } catch (const ErrorBD&) {
        return;
    }
    try {
        rs.AddNew();
    } catch (const ErrorBD&) {
        return;
    }
    for (const auto& [campo, valor] : valores) PonCampoPI(rs, campo, valor);
    try {
        rs.Update();
    } catch (const ErrorBD&) {
        // Drops the pending new row, so that the recordset is not closed in the middle of an
        // addition.
        SinErrorBD([&] { rs.CancelUpdate(); });
    }
    SinErrorBD([&] { rs.Close(); });
}
}

int mdlFunciones::ActualizaDatosPI(BDatos& bd)
{
    try {
        Recordset rs = mdlVariables::gBDAux().AbreStatic(
            "SELECT * FROM PRODUCTOS_PI WHERE PROPUESTOS_PI = 'SI' OR PROPUESTOS_PI = 'NO' ");
        // Raised here so that a master table without decided rows takes the same path as an engine
        // failure: the warning and 0, not a silent success.
        if (rs.Eof()) throw ErrorBD(NumErrorBD::SinRegistroActual, QStringLiteral("No hay registro activo."));
        rs.MoveFirst();
        while (!rs.Eof()) {
            // Swallows its own engine errors, so a user row that is missing or cannot be written
            // neither stops the loop nor changes the result 1.
            ActualizaProductoPI(bd, mdlValores::Nz(rs["CODDATO"].Value()), mdlValores::Nz(rs["MATERIA_ACTIVA"].Value()),
                                mdlValores::Nz(rs["PROPUESTOS_PI"].Value()), mdlValores::Nz(rs["RESTRICCION_PI"].Value()),
                                mdlValores::Nz(rs["PLAGAS"].Value()));
            rs.MoveNext();
        }
        rs.Close();
        return 1;
    } catch (const ErrorBD&) {
        // Rows updated before the failure stay written; nothing here undoes them.
        ui::MsgBox("Error al actualizar los datos relativos a Produción Integrada ", ui::vbExclamation);
        return 0;
    }
}

void mdlFunciones::ActualizaProductoPI(BDatos& bd, const QString& codDato, const QString& materiaActiva,
                                       const QString& propuestosPI, const QString& restriccionPI,
                                       const QString& plagas)
{
    // no such row in the data database: nothing to update
    SinErrorBD([&] {
        Recordset rs = bd.AbreDynamic("SELECT * FROM PRODUCTOS_PI WHERE CODDATO = " + mdlSQL::Texto(codDato) +
                                      " AND MATERIA_ACTIVA = " + mdlSQL::Texto(materiaActiva) + " ");
        // Fails on an empty result, which leaves the lambda before Edit. With duplicates only the
        // last row is edited, and the query sets no order.
        rs.MoveLast();
        rs.Edit();
        // The three columns succeed or fail together: if PLAGAS is refused, a PROPUESTOS_PI
        // already assigned is dropped too. AnadeFila, in contrast, skips just the refused field.
        try {
            if (!propuestosPI.isEmpty()) rs["PROPUESTOS_PI"] = propuestosPI;
            if (!restriccionPI.isEmpty()) rs["RESTRICCION_PI"] = restriccionPI;
            if (!plagas.isEmpty()) rs["PLAGAS"] = plagas;
            rs.Update();
        } catch (const ErrorBD&) {
            rs.CancelUpdate();
        }
        rs.Close();
    });
}

void mdlFunciones::AnadeProductoPI(BDatos& bd, const QString& codDato, const QString& materiaActiva,
                                   const QString& noAutorizadoEn, const QString& propuestosPI,
                                   const QString& restriccionPI, const QString& plagas)
{
    // No search for an existing row comes first, so a repeated call tries to add a second one. The
    // first three values are passed as they are, even when empty.
    AnadeFila(bd, QStringLiteral("PRODUCTOS_PI"),
              {{"CODDATO", codDato},
               {"MATERIA_ACTIVA", materiaActiva},
               {"NO_AUTORIZADO_EN", noAutorizadoEn},
               {"PROPUESTOS_PI", TextoONulo(propuestosPI)},
               {"RESTRICCION_PI", TextoONulo(restriccionPI)},
               {"PLAGAS", TextoONulo(plagas)}});
}

void mdlFunciones::AnadeProducto(BDatos& bd, const QString& codDato, const QString& materiaActiva,
                                 const QString& riqueza, const QString& nombreComercial, const QString& empresa,
                                 const QString& noRegistro, const QString& plazoSeg)
{
    // Empty texts are passed as empty, not turned into Null as the last three columns of
    // AnadeProductoPI are.
    AnadeFila(bd, QStringLiteral("PRODUCTOS"),
              {{"CODDATO", codDato},
               {"MATERIA_ACTIVA", materiaActiva},
               {"RIQUEZA", riqueza},
               {"NOMBRE_COMERCIAL", nombreComercial},
               {"EMPRESA", empresa},
               {"NoREGISTRO", noRegistro},
               {"PLAZOSEG", plazoSeg}});
}
