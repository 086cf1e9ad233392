#pragma once
// Throw-away data, auxiliary and common databases for the parcel modules, built from the
// shipped schema (only the tables a test needs), and helpers to read rows back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <ostream>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

namespace fixpar {

// CREATE TABLE / CREATE INDEX statements of the named tables in a schema file of data/schema.
inline QStringList Esquema(const QString& archivo, const QStringList& tablas)
{
    return EsquemaDeSerie(archivo, tablas);
}

inline QString Q(const QString& v) { return mdlSQL::Texto(v); }

// A D_PARCELAS row; 'mas' columns and values as SQL text (", DATO5, MARCA" / ", 'x', True").
inline QString Parcela(const QString& prov, const QString& term, const QString& parc, int anio,
                       const QString& nombre, const QString& mas = {}, const QString& valoresMas = {})
{
    return "INSERT INTO D_PARCELAS (CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, DATO1" + mas +
           ") VALUES (" + Q(prov + "-" + term + "-" + parc) + ", " + Q(prov) + ", " + Q(term) + ", " + Q(parc) + ", " +
           QString::number(anio) + ", " + Q(nombre) + valoresMas + ")";
}

// A row of a dated-record table (D_OPC, D_MUESTREOS, D_ANALISIS) of a parcel-campaign.
inline QString Registro(const QString& tabla, const QString& prov, const QString& term, const QString& parc,
                        int campania, const QString& tipo, long diaJes, const QString& mas = {},
                        const QString& valoresMas = {})
{
    return "INSERT INTO " + tabla + " (CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, ANIO, DIAJUL, DIAJES, " +
           "TIPOMUESTREO" + mas + ") VALUES (" + Q(prov + "-" + term + "-" + parc) + ", " + Q(prov) + ", " + Q(term) +
           ", " + Q(parc) + ", " + QString::number(campania) + ", " + QString::number(diaJes / 1000) + ", " +
           QString::number(diaJes % 1000) + ", " + QString::number(diaJes) + ", " + Q(tipo) + valoresMas + ")";
}

// An enclosure row; areas as SQL text ("Null" for none).
inline QString Recinto(const QString& codigoPT, int anio, const QString& prov, const QString& term,
                       const QString& pol, const QString& parc, const QString& rec, const QString& sub,
                       const QString& supT = "Null", const QString& supPI = "Null")
{
    return "INSERT INTO zRELPARCELAS_SIG2 VALUES (" + Q(codigoPT) + ", " + QString::number(anio) + ", " + Q(prov) +
           ", " + Q(term) + ", " + Q(pol) + ", " + Q(parc) + ", " + Q(rec) + ", " + Q(sub) + ", " + supT + ", " +
           supPI + ")";
}

// Rows of a query, each as its columns' texts joined with "|" (Null as "~").
inline QStringList Filas(BDatos& bd, const QString& sql) { return FilasDe(bd, sql); }

inline long Cuenta(BDatos& bd, const QString& sql)
{
    Recordset rs = bd.AbreStatic(sql);
    return rs.Eof() ? 0 : rs.RecordCount();
}

// Common auxiliary database: provinces, municipalities, districts and vulnerable zones.
inline QStringList Comun()
{
    QStringList s = Esquema("comun.sql", {"B_PROVINCIAS", "B_TERMINOS", "B_COMARCAS", "PZV", "ZV"});
    s << "INSERT INTO B_PROVINCIAS (CODPROVINCIA, DESCPROVINCIA) VALUES ('41', 'Sevilla')"
      << "INSERT INTO B_PROVINCIAS (CODPROVINCIA, DESCPROVINCIA) VALUES ('14', 'Córdoba')"
      << "INSERT INTO B_TERMINOS (CODPROVINCIA, CODTERMINO, DESCTERMINO, CODCOMARCAPAC) VALUES ('41', '091', 'Sevilla', '05')"
      << "INSERT INTO B_TERMINOS (CODPROVINCIA, CODTERMINO, DESCTERMINO, CODCOMARCAPAC) VALUES ('41', '004', 'Alcalá de Guadaíra', '05')"
      << "INSERT INTO B_TERMINOS (CODPROVINCIA, CODTERMINO, DESCTERMINO, CODCOMARCAPAC) VALUES ('41', '039', 'Écija', '07')"
      << "INSERT INTO B_TERMINOS (CODPROVINCIA, CODTERMINO, DESCTERMINO, CODCOMARCAPAC) VALUES ('14', '021', 'Córdoba', '03')"
      << "INSERT INTO B_COMARCAS VALUES ('41', '05', 'La Vega')"
      << "INSERT INTO B_COMARCAS VALUES ('41', '07', 'La Campiña')"
      << "INSERT INTO ZV VALUES (3, 'Vega de Sevilla')"
      << "INSERT INTO PZV VALUES ('41-091-012', 3)";
    return s;
}

// Auxiliary crop database: parcel-sheet definitions and sugar-beet zones.
inline QStringList Auxiliar()
{
    QStringList s = Esquema("auxiliar.sql", {"X_PARCELAS", "PZB", "ZB"});
    s << "INSERT INTO ZB VALUES (2, 'Zona Sur')"
      << "INSERT INTO PZB VALUES ('41-091-012', 2)";
    return s;
}

inline QStringList TablasDatos()
{
    return Esquema("datos.sql", {"D_PARCELAS", "D_OPC", "D_MUESTREOS", "D_ANALISIS", "zRELPARCELAS_SIG2"});
}

// Shared state the parcel modules read, in a known condition.
inline void EstadoInicial()
{
    using namespace mdlVariables;
    gSepDecimal = ",";
    gCultivo = "Olivo";
    gNumDatoComarca = 7;
    gNumDatoCuaderno = 9;
    gDatoCodParcCE = "DATO4";
    gNumDatoSupCult = 10;
    gLastVers = "5.3";
    gPrefsInicio.ModoListParc = 1;
    gTablasRegistro = {QString(), "D_PARCELAS", "D_OPC", "D_MUESTREOS", "D_ANALISIS"};
    gCamposRefParcela.clear();
}

// A test with its own folder and the data, auxiliary and common databases open.
class ConBD : public ::testing::Test {
protected:
    void Crea(const QStringList& filas, const QStringList& aux = Auxiliar(), const QStringList& comun = Comun())
    {
        EstadoInicial();
        const QString n = QString::number(++creadas_);   // a table of cases builds a fresh set each time
        CreaBD(bd, env.Ruta("datos" + n + ".mdb"), TablasDatos() + filas);
        CreaBD(mdlVariables::gBDComun(), env.Ruta("comun" + n + ".mdb"), comun);
        CreaBD(mdlVariables::gBDAux(), env.Ruta("aux" + n + ".mdb"), aux);
    }
    void TearDown() override
    {
        bd.Cerrar();
        mdlVariables::gBDComun().Cerrar();
        mdlVariables::gBDAux().Cerrar();
    }
    void SinErrores(const ui::GuionUI& g) { EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString(); }

    bool app_ = (AseguraAplicacion(), true);
    int creadas_ = 0;
    EntornoPrueba env;
    BDatos bd;
};
}
