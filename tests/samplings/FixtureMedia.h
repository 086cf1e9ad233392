#pragma once
// Throw-away databases for the average parcel and the unit conversion: the data tables of
// the shipped schema that they touch, a small sampling-type catalogue, and helpers to add
// parcels and samplings and read rows back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <initializer_list>
#include <ostream>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/ui/Prompts.h"

namespace fixmed {

// CREATE TABLE / CREATE INDEX statements of the named tables in a schema file of data/schema.
inline QStringList Esquema(const QString& archivo, const QStringList& tablas)
{
    return EsquemaDeSerie(archivo, tablas);
}

inline QString Q(const QString& v) { return mdlSQL::Texto(v); }

// A D_PARCELAS row, marked or not.
inline QString Parcela(const QString& prov, const QString& term, const QString& parc, int anio, bool marca)
{
    return "INSERT INTO D_PARCELAS (CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, DATO1, TIPOPARC, MARCA) "
           "VALUES (" + Q(prov + "-" + term + "-" + parc) + ", " + Q(prov) + ", " + Q(term) + ", " + Q(parc) + ", " +
           QString::number(anio) + ", " + Q("Parcela " + parc) + ", 'PCC', " + (marca ? "True" : "False") + ")";
}

// A D_MUESTREOS row of a parcel-campaign on a date "dd/mm/yyyy" with every day column;
// data 1.. in order, "" for Null.
inline QString Muestreo(const QString& prov, const QString& term, const QString& parc, int campania,
                        const QString& tipo, const QString& fecha, std::initializer_list<const char*> datos)
{
    const QDate d = QDate::fromString(fecha, "dd/MM/yyyy");
    const int diaJul = mdl_Fechas::DiaJulDeFecha(fecha.left(5), d.year());
    const auto c = mdlCampania::ColumnasDeDia(diaJul, d.year(), campania);
    QString cols = "CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, ANIO, DIAJUL, DIAJES, DIAJUT, DIAORD, "
                   "DIAOR2, TIPOMUESTREO";
    QString vals = Q(prov + "-" + term + "-" + parc) + ", " + Q(prov) + ", " + Q(term) + ", " + Q(parc) + ", " +
                   QString::number(campania) + ", " + QString::number(c.ANIO) + ", " + QString::number(c.DIAJUL) +
                   ", " + QString::number(c.DIAJES) + ", " + QString::number(c.DIAJUT) + ", " +
                   QString::number(c.DIAORD) + ", " + QString::number(c.DIAOR2) + ", " + Q(tipo);
    int k = 0;
    for (const char* v : datos) {
        ++k;
        if (QString(v).isEmpty()) continue;
        cols += ", DATO" + QString::number(k);
        vals += ", " + QString(v);
    }
    return "INSERT INTO D_MUESTREOS (" + cols + ") VALUES (" + vals + ")";
}

// Rows of a query, each as its columns' texts joined with "|" (Null as "~").
inline QStringList Filas(BDatos& bd, const QString& sql) { return FilasDe(bd, sql); }

// Shared state the average parcel reads: a catalogue of two sampling types ("P" pests with
// three data, "F" phenology with five states), campaigns from 1 January, crop olive.
inline void EstadoInicial()
{
    using namespace mdlVariables;
    gCultivo = "Olivo";
    gNumDatoComarca = 7;
    gLastVers = "6.0";
    gFechaIniCamp = "01/01";
    gCampaniaPartida = false;
    gNumEstadosF = 5;
    gTablasRegistro = {QString(), "D_PARCELAS", "D_OPC", "D_MUESTREOS", "D_ANALISIS"};
    gTiposMuestreo.Redim(3, 2);
    gTiposMuestreo(0, 1) = "P";
    gTiposMuestreo(1, 1) = "Plagas";
    gTiposMuestreo(2, 1) = "3";
    gTiposMuestreo(0, 2) = "F";
    gTiposMuestreo(1, 2) = "Fenología";
    gTiposMuestreo(2, 2) = "5";
    gNumTipos.Muestreo = 2;
    gMaxDatosMuestreo = 60;
    gValoresIniMuestreo.assign(61, -1.0f);
}

inline QStringList Comun()
{
    QStringList s = Esquema("comun.sql", {"B_PROVINCIAS", "B_TERMINOS", "B_COMARCAS"});
    s << "INSERT INTO B_PROVINCIAS (CODPROVINCIA, DESCPROVINCIA) VALUES ('41', 'Sevilla')"
      << "INSERT INTO B_TERMINOS (CODPROVINCIA, CODTERMINO, DESCTERMINO, CODCOMARCAPAC) VALUES ('41', '091', 'Sevilla', '05')"
      << "INSERT INTO B_COMARCAS VALUES ('41', '05', 'La Vega')";
    return s;
}

inline QStringList TablasDatos()
{
    return Esquema("datos.sql", {"D_PARCELAS", "D_OPC", "D_MUESTREOS", "D_ANALISIS", "zRELPARCELAS_SIG2",
                                 "B_MEDIAS2", "X_MEDIAS2"});
}

// A copy of a shipped database that the test may write.
inline bool CopiaEscribible(const QString& origen, const QString& destino)
{
    QFile::remove(destino);
    if (!QFile::copy(origen, destino)) return false;
    return QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
}

// A test with its own folder and the data and common databases open.
class ConBD : public ::testing::Test {
protected:
    void Crea(const QStringList& filas)
    {
        EstadoInicial();
        const QString n = QString::number(++creadas_);   // a table of cases builds a fresh set each time
        bd.Cerrar();
        mdlVariables::gBDComun().Cerrar();
        CreaBD(bd, env.Ruta("datos" + n + ".mdb"), TablasDatos() + filas);
        CreaBD(mdlVariables::gBDComun(), env.Ruta("comun" + n + ".mdb"), Comun());
    }
    void TearDown() override
    {
        bd.Cerrar();
        mdlVariables::gBDComun().Cerrar();
    }
    void SinErrores(const ui::GuionUI& g) { EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString(); }

    bool app_ = (AseguraAplicacion(), true);
    int creadas_ = 0;
    EntornoPrueba env;
    BDatos bd;
};
}
