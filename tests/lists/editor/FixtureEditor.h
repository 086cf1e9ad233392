#pragma once
// Throw-away data and auxiliary databases for the list files, the quick add and the list
// editor, and helpers to read back rows and files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <optional>
#include <ostream>

#include "FallosArchivo.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

namespace fixed {

// Tables of the data database the list tools read and write, as shipped; the residue limits
// as the crops with one limit column have them.
inline QStringList EsquemaDatos()
{
    return EsquemaDeSerie("datos.sql", {"X_PARCELAS", "X_OPC", "Z_DATOS_PAR", "Z_DATOS_OPC", "Z_VARIEDADES",
                                        "Z_AGENTESBIO2", "PRODUCTOS_PI", "PRODUCTOS"}) +
           EsquemaDeSerie("datos.sql", {"LMR"}, "Algodon");
}

// Field definitions of the auxiliary crop database: two open parcel lists (P05, P07), one
// closed (P03); two operation types with open lists, an analysis list; three product types.
inline QStringList EsquemaAux()
{
    const QString xp = "INSERT INTO X_PARCELAS (CODDATO, DESCDATO, PAGINA, NORDEN, TIPOENTRADA, LISTAABIERTA) VALUES ";
    const QString bo = "INSERT INTO B_OPC (TIPOMUESTREO, DESCOPC, NORDEN) VALUES ";
    const QString xo = "INSERT INTO X_OPC (TIPOMUESTREO, CODDATO, NORDEN, DESCDATO, TIPOENTRADA, LISTAABIERTA) VALUES ";
    const QString pt = "INSERT INTO PRODUCTOSTIPOS (CODDATO, DESCDATO, LISTAABIERTA) VALUES ";
    return {
        TablaDeSerie("auxiliar.sql", "X_PARCELAS"),
        xp + "('P05', 'Tipo de suelo', 1, 2, 5, True)",
        xp + "('P07', 'Sistema de riego', 1, 1, 5, True)",
        xp + "('P03', 'Paraje', 1, 3, 1, False)",
        TablaDeSerie("auxiliar.sql", "B_OPC"),
        bo + "('LABOREO', 'Laboreo', 1)",
        bo + "('RIEGO', 'Riego', 2)",
        bo + "('COSECHA', 'Cosecha', 3)",
        TablaDeSerie("auxiliar.sql", "X_OPC"),
        xo + "('LABOREO', 1, 1, 'Labor', 5, True)",
        xo + "('LABOREO', 2, 2, 'Apero', 5, True)",
        xo + "('RIEGO', 3, 1, 'Sistema', 5, True)",
        xo + "('COSECHA', 1, 1, 'Destino', 1, False)",
        xo + "('ANALISI', 4, 1, 'Laboratorio', 5, True)",
        TablaDeSerie("auxiliar.sql", "PRODUCTOSTIPOS"),
        pt + "('P01', 'INSECTICIDA - ACARICIDA', True)",
        pt + "('P02', 'HERBICIDA', True)",
        pt + "('P05', 'DESINFECTANTE DE SEMILLAS', True)",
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

    // The data file made ready for a write that meets 'fallo': the statements run on it, the file
    // put on a small disk when the failure is a full one, and opened again in bd. False when this
    // machine cannot make that failure (the case is passed over) or the file does not open.
    bool PreparaFallo(const FalloEscritura& fallo, const QStringList& sentencias, std::optional<DiscoPequenio>& disco,
                      QString& ruta)
    {
        bd.Cerrar();
        ruta = env.Ruta("ULVHorti.MDB");
        if (bd.Abrir(ruta, QString()) != 1) {
            ADD_FAILURE() << "no se abre " << ruta.toStdString();
            return false;
        }
        for (const QString& s : sentencias) bd.Ejecutar(s);
        bd.Cerrar();
        if (fallo.enDisco && !CopiaADiscoPequenio(disco, env.Ruta("disco"), "Horticolas", ruta, fallo.nombre))
            return false;
        if (bd.Abrir(ruta, QString()) != 1) {
            ADD_FAILURE() << "no se abre " << ruta.toStdString();
            return false;
        }
        return true;
    }

    EntornoPrueba env;
    BDatos bd;
};
}  // namespace fixed
