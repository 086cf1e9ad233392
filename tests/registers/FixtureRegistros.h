#pragma once
// Throw-away data and auxiliary databases holding the register tables.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QStringList>
#include <ostream>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

namespace fixreg {

inline QStringList TablasDatos()
{
    return EsquemaDeSerie("datos.sql", {"D_OPC", "D_AGENDA", "Z_DATOS_PAR", "Z_DATOS_OPC", "D_MAQUINAS", "D_MAQUINAREV2"});
}

// Entity types: 6 and 13 feed parcel and machinery lists, 22 an operation list without
// a second code, 24 has no list; type 30 has no row at all.
inline QStringList TablasAux()
{
    return {
        TablaDeSerie("auxiliar.sql", "X_AGENDA"),
        "INSERT INTO X_AGENDA (NORDEN, DESCTIPO, TablaLista, Codigo1) VALUES (6, 'Entidad de certificación', "
        "'Z_DATOS_PAR', '12P')",
        "INSERT INTO X_AGENDA (NORDEN, DESCTIPO, TablaLista, Codigo1, Codigo2) VALUES (13, 'Empresa revisión', "
        "'Z_DATOS_OPC', 'MAQUINA', '53')",
        "INSERT INTO X_AGENDA (NORDEN, DESCTIPO, TablaLista, Codigo1) VALUES (22, 'Operador', 'Z_DATOS_OPC', 'CUADER')",
        "INSERT INTO X_AGENDA (NORDEN, DESCTIPO) VALUES (24, 'Correo electrónico')",
        TablaDeSerie("auxiliar.sql", "X_PARCELAS"),
        "INSERT INTO X_PARCELAS (CODDATO, DescDato) VALUES ('P07', 'Explotación')",
    };
}

// A test with a data database (bd) and the auxiliary crop database open.
class ConRegistros : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        mdlVariables::gCultivo = "Horticolas";
        mdlVariables::gClave.clear();
        mdlVariables::gDatoExplotacion = "DATO7";
        CreaBD(bd, env.Ruta("datos.mdb"), TablasDatos());
        CreaBD(mdlVariables::gBDAux(), env.Ruta("aux.mdb"), TablasAux());
    }
    void TearDown() override
    {
        bd.Cerrar();
        mdlVariables::gBDAux().Cerrar();
    }
    // Rows of a query, columns joined with "|" (Null as "~").
    QStringList Filas(const QString& sql) { return FilasTextoDe(bd, sql); }

    EntornoPrueba env;
    BDatos bd;
};

// The texts of a list box, top to bottom.
inline QStringList Items(QListWidget* l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
}
}  // namespace fixreg
