#pragma once
// Throw-away data and auxiliary databases for the list files, the quick add and the list
// editor, and helpers to read back rows and files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <ostream>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace fixed {

// Tables of the data database the list tools read and write.
inline QStringList EsquemaDatos()
{
    return {
        "CREATE TABLE X_PARCELAS (CODDATO TEXT(7), LISTAABIERTA SHORT, "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (CODDATO))",
        "CREATE TABLE X_OPC (TIPOMUESTREO TEXT(7), CODDATO SHORT, LISTAABIERTA SHORT, "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (TIPOMUESTREO, CODDATO))",
        "CREATE TABLE Z_DATOS_PAR (CODDATO TEXT(7), DESCDATO TEXT(50), "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (CODDATO, DESCDATO))",
        "CREATE TABLE Z_DATOS_OPC (TIPOOPC TEXT(10), CODDATO SHORT, DESCDATO TEXT(50), "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (TIPOOPC, CODDATO, DESCDATO))",
        "CREATE TABLE Z_VARIEDADES (ESPECIE TEXT(50) NOT NULL, VARIEDAD TEXT(50) NOT NULL, TIPOSEMILLA TEXT(50), "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (ESPECIE, VARIEDAD))",
        "CREATE TABLE Z_AGENTESBIO2 (NomComercial TEXT(75) NOT NULL, Empresa TEXT(75) NOT NULL, "
        "Especie TEXT(75) NOT NULL, CONSTRAINT MiCampoRestringido PRIMARY KEY (NomComercial, Empresa, Especie))",
        "CREATE TABLE PRODUCTOS_PI (CODDATO TEXT(7) NOT NULL, MATERIA_ACTIVA TEXT(75) NOT NULL, "
        "NO_AUTORIZADO_EN TEXT(255), RESTRICCION_PI TEXT(50), PROPUESTOS_PI TEXT(5), PLAGAS TEXT(255), "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (CODDATO, MATERIA_ACTIVA))",
        "CREATE TABLE PRODUCTOS (CODDATO TEXT(7) NOT NULL, MATERIA_ACTIVA TEXT(75) NOT NULL, "
        "NOMBRE_COMERCIAL TEXT(75) NOT NULL, RIQUEZA TEXT(50), EMPRESA TEXT(50), NoREGISTRO TEXT(25), "
        "PLAZOSEG TEXT(15), CONSTRAINT MiCampoRestringido PRIMARY KEY (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL))",
        "CREATE TABLE LMR (M_ACTIVA TEXT(50) NOT NULL, LMR SINGLE, DESCRESIDUO TEXT(255), ACTUALIZADO TEXT(255), "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (M_ACTIVA))",
    };
}

// Field definitions of the auxiliary crop database: two open parcel lists (P05, P07), one
// closed (P03); two operation types with open lists, an analysis list; three product types.
inline QStringList EsquemaAux()
{
    return {
        "CREATE TABLE X_PARCELAS (CODDATO TEXT(7), DESCDATO TEXT(100), PAGINA SHORT, NORDEN SHORT, "
        "TIPOENTRADA LONG, LISTAABIERTA YESNO, CONSTRAINT MiCampoRestringido PRIMARY KEY (CODDATO))",
        "INSERT INTO X_PARCELAS VALUES ('P05', 'Tipo de suelo', 1, 2, 5, True)",
        "INSERT INTO X_PARCELAS VALUES ('P07', 'Sistema de riego', 1, 1, 5, True)",
        "INSERT INTO X_PARCELAS VALUES ('P03', 'Paraje', 1, 3, 1, False)",
        "CREATE TABLE B_OPC (TIPOMUESTREO TEXT(7), DESCOPC TEXT(60), NORDEN SHORT, "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (TIPOMUESTREO))",
        "INSERT INTO B_OPC VALUES ('LABOREO', 'Laboreo', 1)",
        "INSERT INTO B_OPC VALUES ('RIEGO', 'Riego', 2)",
        "INSERT INTO B_OPC VALUES ('COSECHA', 'Cosecha', 3)",
        "CREATE TABLE X_OPC (TIPOMUESTREO TEXT(7), CODDATO SHORT, NORDEN SHORT, DESCDATO TEXT(100), "
        "TIPOENTRADA LONG, LISTAABIERTA YESNO, CONSTRAINT MiCampoRestringido PRIMARY KEY (TIPOMUESTREO, CODDATO))",
        "INSERT INTO X_OPC VALUES ('LABOREO', 1, 1, 'Labor', 5, True)",
        "INSERT INTO X_OPC VALUES ('LABOREO', 2, 2, 'Apero', 5, True)",
        "INSERT INTO X_OPC VALUES ('RIEGO', 3, 1, 'Sistema', 5, True)",
        "INSERT INTO X_OPC VALUES ('COSECHA', 1, 1, 'Destino', 1, False)",
        "INSERT INTO X_OPC VALUES ('ANALISI', 4, 1, 'Laboratorio', 5, True)",
        "CREATE TABLE PRODUCTOSTIPOS (CODDATO TEXT(7), DESCDATO TEXT(100), LISTAABIERTA YESNO, "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (CODDATO))",
        "INSERT INTO PRODUCTOSTIPOS VALUES ('P01', 'INSECTICIDA - ACARICIDA', True)",
        "INSERT INTO PRODUCTOSTIPOS VALUES ('P02', 'HERBICIDA', True)",
        "INSERT INTO PRODUCTOSTIPOS VALUES ('P05', 'DESINFECTANTE DE SEMILLAS', True)",
    };
}

// Rows of a query, columns joined with "|" (Null as "~").
inline QStringList Filas(BDatos& bd, const QString& sql) { return FilasDe(bd, sql); }

inline QByteArray LeeBytes(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline void Escribe(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

inline void EstadoInicial()
{
    using namespace mdlVariables;
    gSepDecimal = ",";
    gCultivo = "Horticolas";
    gVersListas = "5.3";
    gRutaNavegador.clear();
    gClave.clear();
    gClave2.clear();
    gClaveDada = false;
    gClave2Dada = false;
}

// A test with its own folder, a data database and the auxiliary crop database.
class ConBD : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        EstadoInicial();
        CreaBD(bd, env.Ruta("ULVHorti.MDB"), EsquemaDatos());
        CreaBD(mdlVariables::gBDAux(), env.Ruta("UCHorti.MDB"), EsquemaAux());
        mdlVariables::gRutaBD = env.Ruta("ULVHorti.MDB");
        QDir().mkpath(env.Ruta("listas"));
    }
    void TearDown() override
    {
        bd.Cerrar();
        mdlVariables::gBDAux().Cerrar();
        mdlVariables::gRutaBD.clear();
    }
    QString Carpeta() const { return env.Ruta("listas"); }

    EntornoPrueba env;
    BDatos bd;
};
}  // namespace fixed
