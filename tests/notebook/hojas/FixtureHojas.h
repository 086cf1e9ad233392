#pragma once
// A copy of the shipped vegetables template, emptied, with helpers to add parcels and
// operations of the notebook sheets and to read query rows.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QStringList>
#include <ostream>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

namespace fixhojas {

// Crop profile as the notebook sheets read it.
inline void EstadoInicial(const QString& cultivo = "Horticolas")
{
    using namespace mdlVariables;
    gSepDecimal = ",";
    gCultivo = cultivo;
    gDescCultivo = cultivo;
    gNumDatoCuaderno = 3;
    gDatoCodParcCE = "DATO4";
    gNumDatoSupCult = 5;
    gNumDatoEspecie = 0;
    gMaxDatosOpc = 20;
    gFechaIniCamp = "01/01";
}

// Parcel codes the sheet tests write their rows for.
inline const QString A = "001-00001-01-011", B = "001-00002-01-012", C = "001-00003-01-011";

inline QString Txt(const QVariant& v) { return v.isNull() ? QStringLiteral("~") : mdlValores::Nz(v); }

class ConBD : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        EstadoInicial();
        ASSERT_FALSE(env.CopiaDeSerie("ULVHorti4.MDB", "datos.mdb").isEmpty());
        ASSERT_EQ(bd.AbrirGrupo(env.Ruta("datos.mdb")), 1);
        for (const char* t : {"D_CUADERNOS", "D_PARCELAS", "D_OPC", "D_ANALISIS", "zRELPARCELAS_SIG2", "PRODUCTOS",
                              "D_MAQUINAREV2", "DATOS"})
            bd.Ejecutar(QString("DELETE * FROM ") + t);
    }
    void TearDown() override
    {
        bd.Cerrar();
        EstadoInicial();
    }

    // A parcel of Sevilla (41-091) of the campaign 2024: 'resto' is the code after "41-091-".
    // Extra columns as "DATOn" -> value.
    void Parcela(const QString& resto, const QString& cuaderno, const QString& numero,
                 const QMap<QString, QVariant>& extra = {})
    {
        QString cols = "CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, TERMCATAS, ANIO, DATO1, DATO3, DATO4";
        QString vals = mdlSQL::Texto("41-091-" + resto) + ", '41', '091', " + mdlSQL::Texto(resto) + ", '091', 2024, " +
                       mdlSQL::Texto("Parcela " + numero) + ", " + mdlSQL::Texto(cuaderno) + ", " + mdlSQL::Texto(numero);
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            cols += ", " + it.key();
            vals += ", " + mdlSQL::Literal(it.value());
        }
        bd.Ejecutar("INSERT INTO D_PARCELAS (" + cols + ") VALUES (" + vals + ")");
    }
    // An operation of the campaign 2024 of a parcel; DIAJES is 2024000 + day of the year.
    void Opc(const QString& resto, const QString& tipo, int dia, const QMap<QString, QVariant>& datos = {},
             const QString& clave = "-", int campania = 2024)
    {
        QString cols = "CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, ANIO, DIAJUL, DIAJES, TIPOMUESTREO, DATOCLAVE";
        QString vals = mdlSQL::Texto("41-091-" + resto) + ", '41', '091', " + mdlSQL::Texto(resto) + ", " +
                       QString::number(campania) + ", " + QString::number(campania) + ", " + QString::number(dia) +
                       ", " + QString::number(campania * 1000 + dia) + ", " + mdlSQL::Texto(tipo) + ", " +
                       mdlSQL::Texto(clave);
        for (auto it = datos.begin(); it != datos.end(); ++it) {
            cols += ", " + it.key();
            vals += ", " + mdlSQL::Literal(it.value());
        }
        bd.Ejecutar("INSERT INTO D_OPC (" + cols + ") VALUES (" + vals + ")");
    }
    // The rows of a query, each the listed columns joined with "/".
    QStringList Filas(const QString& sql, const QStringList& campos)
    {
        QStringList r;
        Recordset rs = bd.AbreStatic(sql);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (const QString& c : campos) f << Txt(rs[c].Value());
            r << f.join("/");
        }
        return r;
    }

    EntornoPrueba env{true};
    BDatos bd;
};
}
