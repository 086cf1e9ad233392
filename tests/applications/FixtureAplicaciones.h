/*
 * Gives each application test its own pair of databases, a data one with the operation and product
 * tables and an auxiliary one with the product types. Rows go straight into D_OPC through Fila,
 * without the classes under test, while Nueva, Prod and Abono build objects to be saved; Resumen
 * reads back what is stored. Rows and objects take the same parcel constants, so both meet on one
 * parcel. SetUp also changes global settings and opens the shared auxiliary database, which
 * TearDown closes again.
 */
#pragma once
// Throw-away data and auxiliary databases for the application tests, and helpers to put
// application rows into D_OPC and read them back.
#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

#include "SoporteTest.h"
#include "applications/clAplicacion.h"
#include "core/BDatos.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

namespace fixaplic {

// The data database's operation and product tables, as they are shipped.
inline QString TablaOpc() { return TablaDeSerie("datos.sql", "D_OPC"); }
inline QString TablaProductos() { return TablaDeSerie("datos.sql", "PRODUCTOS"); }

// Parcel 41-091-7 of campaign 2012 (campaigns start on 1 October).
inline const QString Prov = "41";
inline const QString Term = "091";
inline const QString Parc = "7";
inline const QString CodPT = "41-091-7";

class ConBD : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        using namespace mdlVariables;
        // With campaigns starting on 1 October, a February day of 2013 belongs to campaign 2012,
        // the pair that the rows and objects below use.
        gFechaIniCamp = "01/10";
        gCampaniaPartida = true;
        // The one product inserted here is the source of the ES-00123 and "5 días" that tests
        // expect for lines naming Azufrol.
        CreaBD(bd, env.Ruta("datos.mdb"), {TablaOpc(), TablaProductos(),
            "INSERT INTO PRODUCTOS VALUES ('P01', 'Azufre', 'Azufrol', '80', 'Agroquim', 'ES-00123', '5 días')"});
        CreaBD(env.Ruta("aux.mdb"),
               {TablaDeSerie("auxiliar.sql", "PRODUCTOSTIPOS"),
                "INSERT INTO PRODUCTOSTIPOS (CODDATO, DESCDATO) VALUES ('P01', 'Insecticida')",
                "INSERT INTO PRODUCTOSTIPOS (CODDATO, DESCDATO) VALUES ('P05', 'Fungicida')",
                "INSERT INTO PRODUCTOSTIPOS (CODDATO, DESCDATO) VALUES ('P09', 'Otros')",
                "INSERT INTO PRODUCTOSTIPOS (CODDATO, DESCDATO) VALUES ('P02', 'Herbicida')"});
        ASSERT_EQ(gBDAux().Abrir(env.Ruta("aux.mdb"), QString()), 1);
    }
    void TearDown() override
    {
        // The auxiliary database is a global, so one left open would carry over into the next
        // test.
        mdlVariables::gBDAux().Cerrar();
        bd.Cerrar();
    }

    // One D_OPC row of the parcel on a day of 2013 (campaign 2012); data by number.
    void Fila(const QString& tipo, int diaJul, const QString& datoClave, const QMap<int, QString>& datos,
              int anio = 2013, int campania = 2012)
    {
        QString cols = "CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, DIAJUL, DIAJES, TIPOMUESTREO, DATOCLAVE";
        // DIAJES joins year and day as year * 1000 + day: day 45 of 2013 gives 2013045.
        QString vals = "'" + Prov + "', '" + Term + "', '" + Parc + "', '" + CodPT + "', " + QString::number(campania) +
                       ", " + QString::number(anio) + ", " + QString::number(diaJul) + ", " +
                       QString::number(anio * 1000 + diaJul) + ", '" + tipo + "', '" + QString(datoClave).replace("'", "''") + "'";
        for (auto it = datos.begin(); it != datos.end(); ++it) {
            cols += ", DATO" + QString::number(it.key());
            QString v = it.value();
            vals += ", '" + v.replace("'", "''") + "'";
        }
        bd.Ejecutar("INSERT INTO D_OPC (" + cols + ") VALUES (" + vals + ")");
    }

    // Rows as "TIPOMUESTREO|DATOCLAVE|DIAJUL|DATO1|DATO12", sorted.
    QStringList Resumen(const QString& condicion = QString())
    {
        QStringList r;
        Recordset rs = bd.AbreStatic("SELECT * FROM D_OPC " + condicion);
        while (!rs.Eof()) {
            r << rs["TIPOMUESTREO"].toString() + "|" + rs["DATOCLAVE"].toString() + "|" + rs["DIAJUL"].toString() +
                     "|" + rs["DATO1"].toString() + "|" + rs["DATO12"].toString();
            rs.MoveNext();
        }
        // The query asks for no order, so sorting here is what lets tests compare whole lists.
        r.sort();
        return r;
    }

    // A new application of the parcel in campaign 2012 on a day of 2013.
    static clAplicacion Nueva(const QString& noOrden, int diaJul)
    {
        clAplicacion a;
        a.CodPTA = CodPT;
        a.CodProvinciaA = Prov;
        a.CodTerminoA = Term;
        a.CodParcelaA = Parc;
        a.CampaniaA = 2012;
        a.AnioA = 2013;
        a.diaJulA = diaJul;
        a.DiaJesA = 2013000 + diaJul;
        a.NoOrden = noOrden;
        return a;
    }

    // Type text and substance make up the line's key, as in "PInsecticida¦Azufre"; the name takes
    // no part in it.
    static std::shared_ptr<clProducto> Prod(const QString& tipo, const QString& tipoTexto, const QString& nombre,
                                            const QString& materia)
    {
        auto p = std::make_shared<clProducto>();
        p->pTipoMuest = tipo;
        p->DatoP(2, tipoTexto);
        p->DatoP(3, nombre);
        p->DatoP(4, materia);
        return p;
    }

    // A fertiliser is keyed by its name and composition instead, as in "FUrea¦N".
    static std::shared_ptr<clProducto> Abono(const QString& nombre, const QString& composicion)
    {
        auto f = std::make_shared<clProducto>();
        f->pTipoMuest = "FERTILI";
        f->DatoF(3, nombre);
        f->DatoF(4, composicion);
        return f;
    }

    // Declared before bd so that it is destroyed after it, since bd works on a file under its
    // paths.
    EntornoPrueba env;
    BDatos bd;
};
}
