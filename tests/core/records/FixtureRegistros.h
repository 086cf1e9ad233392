#pragma once
// Small throw-away data databases for the record store tests, and the shared state they need.
#include <gtest/gtest.h>

#include <QStringList>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlMuestreos.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

namespace fixreg {

// Columns of a dated record (key and day columns), as the data database declares them.
inline QString ColumnasDia()
{
    return "CODPROVINCIA TEXT(2), CODTERMINO TEXT(3), CODPARCELA TEXT(25), CODIGOPT TEXT(35), CAMPAÑA SHORT, "
           "ANIO SHORT, DIAJUL SHORT, DIAJES LONG, DIAJUT LONG, DIAORD SHORT, DIAOR2 SHORT, TIPOMUESTREO TEXT(10)";
}

inline QString Datos(const QString& tipo, int n, const QString& prefijo = "DATO")
{
    QStringList l;
    for (int i = 1; i <= n; ++i) l << prefijo + QString::number(i) + " " + tipo;
    return l.join(", ");
}

inline QString TablaOpc(const QString& nombre = "D_OPC")
{
    return "CREATE TABLE " + nombre + " (" + ColumnasDia() + ", DATOCLAVE TEXT(255), " + Datos("TEXT(255)", 20) +
           ", CONSTRAINT MiCampoRestringido PRIMARY KEY (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, "
           "TIPOMUESTREO, DIAJES, DATOCLAVE))";
}

inline QString TablaMuestreos()
{
    return "CREATE TABLE D_MUESTREOS (" + ColumnasDia() + ", " + Datos("SINGLE", 10) +
           ", CONSTRAINT MiCampoRestringido PRIMARY KEY (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, "
           "TIPOMUESTREO, DIAJES))";
}

inline QString TablaAnalisis()
{
    return "CREATE TABLE D_ANALISIS (" + ColumnasDia() + ", " + Datos("TEXT(100)", 12, "DATOB") +
           ", CONSTRAINT MiCampoRestringido PRIMARY KEY (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, "
           "TIPOMUESTREO, DIAJES))";
}

inline QString TablaParcelas()
{
    return "CREATE TABLE D_PARCELAS (CODPROVINCIA TEXT(2), CODTERMINO TEXT(3), CODPARCELA TEXT(25), "
           "CODIGOPT TEXT(35), ANIO SHORT, " + Datos("TEXT(255)", 25) + ")";
}

// Puts the shared state the record store reads into a known condition.
inline void EstadoInicial()
{
    using namespace mdlVariables;
    gSepDecimal = ",";
    gCultivo = "Horticolas";
    gFechaIniCamp = "01/10";
    gCampaniaPartida = true;
    gTablasRegistro = {"", "D_PARCELAS", "D_OPC", "D_MUESTREOS", "D_ANALISIS"};
    gNumDatoSupCult = 0;
    gNumDatoSupSiembra = 0;
    gDatoRiego1.clear();
    gDatoRiego2.clear();
    gDatoVariedad.clear();
    gDatoVariedadSiembra.clear();
    gDatoSupSiembra.clear();
    gDatoSupLaboreo.clear();
    gNumDatoUHC = 0;
    gNumEstadosF = 0;
    gTiposOpc.Redim(8, 0);
    gTiposMuestreo.Redim(3, 0);
    gTiposAnalisis.Redim(8, 0);
    gNumTipos = {};
    gMaxDatosOpc = 0;
    gMaxDatosMuestreo = 0;
    gValoresIniMuestreo.clear();
    gValoresAviso.clear();
    mdlMuestreos::FilaParcelaActual = nullptr;
}

// Operation types known to the store: code and key datum number (0 none).
inline void TiposOpc(const QList<QPair<QString, int>>& tipos)
{
    using namespace mdlVariables;
    gTiposOpc.Redim(8, static_cast<int>(tipos.size()));
    int i = 0;
    for (const auto& t : tipos) {
        ++i;
        gTiposOpc(0, i) = t.first;
        gTiposOpc(4, i) = QString::number(t.second);
    }
    gNumTipos.Opc = static_cast<int>(tipos.size());
}

// A test with its own folder and an open data database holding the given tables.
class ConBD : public ::testing::Test {
protected:
    void Crea(const QStringList& sentencias)
    {
        AseguraAplicacion();
        EstadoInicial();
        CreaBD(bd, env.Ruta("datos.mdb"), sentencias);
    }
    void TearDown() override
    {
        mdlMuestreos::FilaParcelaActual = nullptr;
        bd.Cerrar();
    }
    // Rows of a query as "A|B|C" texts (Null as "~").
    QStringList Filas(const QString& sql) { return FilasTextoDe(bd, sql); }
    int Cuenta(const QString& tablaYCondicion)
    {
        Recordset rs = bd.AbreStatic("SELECT COUNT(*) AS N FROM " + tablaYCondicion);
        return rs["N"].toInt();
    }

    EntornoPrueba env;
    BDatos bd;
};
}
