/*
 * Gives access to the six code parts of an enclosure by number and looks up the names of its
 * province and municipality in the common database.
 */
#include "parcels/clRecinto.h"

#include "core/mdlFunciones.h"
#include "core/mdlVariables.h"

QString clRecinto::DatoRecinto(int NoDato) const
{
    if (NoDato < 1 || NoDato > 6) return {};
    return partes_[static_cast<size_t>(NoDato)];
}

void clRecinto::DatoRecinto(int NoDato, const QString& valor)
{
    if (NoDato < 1 || NoDato > 6) return;
    partes_[static_cast<size_t>(NoDato)] = (NoDato == 5 && valor.length() > 2) ? valor.right(2) : valor;
}

QString clRecinto::NomProvin() const
{
    return mdlFunciones::LeeDato(mdlVariables::gBDComun(), "B_PROVINCIAS", "CODPROVINCIA", partes_[1], QString(),
                                 QString(), 0, "DESCPROVINCIA");
}

// The lookup matches two columns, because the municipality code is searched within the province
// held in part 1; set both parts first.
QString clRecinto::NomTermin() const
{
    // An empty province compares as a number that no code equals: no name.
    return mdlFunciones::LeeDato(mdlVariables::gBDComun(), "B_TERMINOS", "CODTERMINO", partes_[2], "CODPROVINCIA",
                                 partes_[1], 0, "DESCTERMINO");
}
