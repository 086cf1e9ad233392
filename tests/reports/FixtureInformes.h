#pragma once
// Throw-away data, auxiliary and common databases for the report modules, built from the
// shipped schema (only the tables the reports read), and row builders.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <ostream>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/bd/Conexion.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

namespace fixinf {

// CREATE TABLE / CREATE INDEX statements of the named tables in a schema file of data/schema.
inline QStringList Esquema(const QString& archivo, const QStringList& tablas)
{
    return EsquemaDeSerie(archivo, tablas);
}

inline QString Q(const QString& v) { return mdlSQL::Texto(v); }
inline QString N(long long n) { return QString::number(n); }

// A D_PARCELAS row; 'mas' columns and values as SQL text (", DATO5, MARCA" / ", 'x', True").
inline QString Parcela(const QString& prov, const QString& term, const QString& parc, int anio,
                       const QString& mas = {}, const QString& valoresMas = {})
{
    return "INSERT INTO D_PARCELAS (CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO" + mas + ") VALUES (" +
           Q(prov + "-" + term + "-" + parc) + ", " + Q(prov) + ", " + Q(term) + ", " + Q(parc) + ", " + N(anio) +
           valoresMas + ")";
}

// A row of D_OPC or D_MUESTREOS of a parcel-campaign; DATOCLAVE keeps D_OPC rows of one day apart.
inline QString Registro(const QString& tabla, const QString& prov, const QString& term, const QString& parc,
                        int campania, const QString& tipo, long diaJes, const QString& mas = {},
                        const QString& valoresMas = {})
{
    return "INSERT INTO " + tabla + " (CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, ANIO, DIAJUL, DIAJES, " +
           "TIPOMUESTREO" + mas + ") VALUES (" + Q(prov + "-" + term + "-" + parc) + ", " + Q(prov) + ", " + Q(term) +
           ", " + Q(parc) + ", " + N(campania) + ", " + N(diaJes / 1000) + ", " + N(diaJes % 1000) + ", " + N(diaJes) +
           ", " + Q(tipo) + valoresMas + ")";
}

inline QStringList Filas(BDatos& bd, const QString& sql) { return FilasDe(bd, sql); }

// The steps of the engine's plan for a native statement, joined by " | ".
inline QString Plan(BDatos& bd, const QString& sql)
{
    sqlite3_stmt* st = bd.conexion()->prepara("EXPLAIN QUERY PLAN " + sql);
    QStringList pasos;
    while (sqlite3_step(st) == SQLITE_ROW) pasos << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return pasos.join(" | ");
}

inline QStringList Comun()
{
    QStringList s = Esquema("comun.sql", {"B_PROVINCIAS", "B_TERMINOS"});
    s << "INSERT INTO B_PROVINCIAS (CODPROVINCIA, DESCPROVINCIA) VALUES ('41', 'Sevilla')"
      << "INSERT INTO B_PROVINCIAS (CODPROVINCIA, DESCPROVINCIA) VALUES ('14', 'Córdoba')";
    return s;
}

inline void EstadoInicial()
{
    using namespace mdlVariables;
    gSepDecimal = ",";
    gCultivo = "Horticolas";
    gFechaIniCamp = "01/01";
    gCampaniaPartida = false;
    gNumEstadosF = 0;
}

// A test with its own folder and the data, auxiliary and common databases open.
class ConBD : public ::testing::Test {
protected:
    void Crea(const QStringList& filas, const QStringList& aux = {})
    {
        EstadoInicial();
        const QString n = QString::number(++creadas_);
        CreaBD(bd, env.Ruta("datos" + n + ".mdb"),
               Esquema("datos.sql", {"D_PARCELAS", "D_OPC", "D_MUESTREOS", "B_MEDIAS2", "X_MEDIAS2"}) + filas);
        CreaBD(mdlVariables::gBDComun(), env.Ruta("comun" + n + ".mdb"), Comun());
        CreaBD(mdlVariables::gBDAux(), env.Ruta("aux" + n + ".mdb"), Esquema("auxiliar.sql", {"X_ELABORADOS"}) + aux);
    }
    void TearDown() override
    {
        bd.Cerrar();
        mdlVariables::gBDComun().Cerrar();
        mdlVariables::gBDAux().Cerrar();
        EstadoInicial();
    }
    void SinErrores(const ui::GuionUI& g) { EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString(); }

    bool app_ = (AseguraAplicacion(), true);
    int creadas_ = 0;
    EntornoPrueba env;
    BDatos bd;
};
}  // namespace fixinf
