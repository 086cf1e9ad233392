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

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace fixreg {

inline QStringList TablasDatos()
{
    return {
        "CREATE TABLE D_AGENDA (CODIGO TEXT(255), TIPODATO SHORT, DATO1 TEXT(100), DATO2 TEXT(100), DATO3 TEXT(255), "
        "DATO4 TEXT(100), DATO5 TEXT(100), DATO6 TEXT(100), DATO7 TEXT(100), DATO8 TEXT(100), DATO9 TEXT(100), "
        "DATO10 TEXT(100), DATO11 TEXT(100), DATO12 TEXT(100), DATO13 TEXT(255), "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (CODIGO, TIPODATO))",
        "CREATE TABLE Z_DATOS_PAR (CODDATO TEXT(7), DESCDATO TEXT(50), "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (CODDATO, DESCDATO))",
        "CREATE TABLE Z_DATOS_OPC (TIPOOPC TEXT(10), CODDATO SHORT, DESCDATO TEXT(50), "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (TIPOOPC, CODDATO, DESCDATO))",
        "CREATE TABLE D_MAQUINAS (GRUPO TEXT(50), TIPO TEXT(50), MARCAMODELO TEXT(50), IDMAQUINA TEXT(50), "
        "EXPLOTACION TEXT(50), CONSTRAINT MiCampoRestringido PRIMARY KEY (TIPO, MARCAMODELO, IDMAQUINA))",
        "CREATE TABLE D_MAQUINAREV2 (GRUPO TEXT(50), TIPO TEXT(50), MARCAMODID TEXT(75), FECHA TEXT(10), DIAJES LONG, "
        "DATO1 TEXT(100), DATO2 TEXT(50), DATO3 TEXT(50), DATO4 TEXT(255), "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (TIPO, MARCAMODID, FECHA))",
        "CREATE TABLE D_OPC (CODPARCELA TEXT(25), DIAJES LONG, TIPOMUESTREO TEXT(10), DATO5 TEXT(255), "
        "DATO6 TEXT(255))",
    };
}

// Entity types: 6 and 13 feed parcel and machinery lists, 22 an operation list without
// a second code, 24 has no list; type 30 has no row at all.
inline QStringList TablasAux()
{
    return {
        "CREATE TABLE X_AGENDA (NORDEN SHORT, NOICO SHORT, DESCTIPO TEXT(50), DESCDATO1 TEXT(50), DESCDATO2 TEXT(50), "
        "DESCDATO3 TEXT(50), TablaLista TEXT(20), Codigo1 TEXT(10), Codigo2 TEXT(10), "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (NORDEN))",
        "INSERT INTO X_AGENDA (NORDEN, DESCTIPO, TablaLista, Codigo1) VALUES (6, 'Entidad de certificación', "
        "'Z_DATOS_PAR', '12P')",
        "INSERT INTO X_AGENDA (NORDEN, DESCTIPO, TablaLista, Codigo1, Codigo2) VALUES (13, 'Empresa revisión', "
        "'Z_DATOS_OPC', 'MAQUINA', '53')",
        "INSERT INTO X_AGENDA (NORDEN, DESCTIPO, TablaLista, Codigo1) VALUES (22, 'Operador', 'Z_DATOS_OPC', 'CUADER')",
        "INSERT INTO X_AGENDA (NORDEN, DESCTIPO) VALUES (24, 'Correo electrónico')",
        "CREATE TABLE X_PARCELAS (CODDATO TEXT(7), DescDato TEXT(50))",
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
        mdlVariables::gSepDecimal = ",";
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
