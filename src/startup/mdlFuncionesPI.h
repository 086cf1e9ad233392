#pragma once
#include <QString>

class BDatos;

// Bringing the user's active substances and products in line with the master copies of the
// auxiliary crop database (integrated-production decision, restrictions, pests).
namespace mdlFunciones {

// Copies PROPUESTOS_PI, RESTRICCION_PI and PLAGAS of every master row decided "SI" or "NO"
// onto the matching row of the data database. 1 done; 0 after a failure, with the warning
// "Error al actualizar los datos relativos a Produción Integrada ".
int ActualizaDatosPI(BDatos& bd);
// Updates the last PRODUCTOS_PI row of that type and substance; an empty value keeps the
// column's content. No row, or any failure: nothing changes, no message.
void ActualizaProductoPI(BDatos& bd, const QString& codDato, const QString& materiaActiva,
                         const QString& propuestosPI, const QString& restriccionPI, const QString& plagas);
// Adds one substance row (empty decision, restriction or pests stay Null); a refused row or
// value is skipped without a message.
void AnadeProductoPI(BDatos& bd, const QString& codDato, const QString& materiaActiva,
                     const QString& noAutorizadoEn, const QString& propuestosPI, const QString& restriccionPI,
                     const QString& plagas);
// Adds one product row; a refused row or value is skipped without a message.
void AnadeProducto(BDatos& bd, const QString& codDato, const QString& materiaActiva, const QString& riqueza,
                   const QString& nombreComercial, const QString& empresa, const QString& noRegistro,
                   const QString& plazoSeg);
}
