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

// The record tables as the shipped data database declares them.
inline QString TablaOpc() { return TablaDeSerie("datos.sql", "D_OPC"); }
inline QString TablaMuestreos() { return TablaDeSerie("datos.sql", "D_MUESTREOS"); }
inline QString TablaAnalisis() { return TablaDeSerie("datos.sql", "D_ANALISIS"); }
inline QString TablaParcelas() { return TablaDeSerie("datos.sql", "D_PARCELAS"); }

// Puts the shared state the record store reads into a known condition.
inline void EstadoInicial()
{
    using namespace mdlVariables;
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
