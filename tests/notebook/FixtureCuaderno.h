#pragma once
// A data database made from the shipped template (the real notebook, parcel, operation,
// operator and agenda tables), emptied, and helpers to fill and read it.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <ostream>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

namespace fixcua {

// Crop profile of the vegetables crop as the notebook parts read it.
inline void EstadoInicial()
{
    using namespace mdlVariables;
    gSepDecimal = ",";
    gCultivo = "Horticolas";
    gNumCultivo = 10;
    gModoATRIA = "Operador";
    gNumDatoCuaderno = 3;
    gDatoCodParcCE = "DATO4";
    gFechaIniCamp = "01/01";
    gCampaniaPartida = false;
    gVersCuadExp = "2.0";
}

// A value as "~" for Null, else its text.
inline QString Txt(const QVariant& v) { return v.isNull() ? QStringLiteral("~") : mdlValores::Nz(v); }

class ConBD : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        EstadoInicial();
        ASSERT_FALSE(env.CopiaDeSerie("ULVHorti4.MDB", "datos.mdb").isEmpty());
        ASSERT_EQ(bd.AbrirGrupo(env.Ruta("datos.mdb")), 1);
        for (const char* t : {"D_CUADERNOS", "D_PARCELAS", "D_OPC", "D_OPIs", "D_AGENDA"})
            bd.Ejecutar(QString("DELETE * FROM ") + t);
    }
    void TearDown() override { bd.Cerrar(); }

    // A parcel of Sevilla (41-091) with its identification, notebook code (DATO3) and number (DATO4).
    void Parcela(const QString& parcela, int anio, const QString& nombre, const QVariant& cuaderno,
                 const QVariant& numero)
    {
        bd.Ejecutar("INSERT INTO D_PARCELAS (CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, DATO1, DATO3, DATO4) "
                    "VALUES (" + mdlSQL::Texto("41-091-" + parcela) + ", '41', '091', " + mdlSQL::Texto(parcela) + ", " +
                    QString::number(anio) + ", " + mdlSQL::Texto(nombre) + ", " + mdlSQL::Literal(cuaderno) + ", " +
                    mdlSQL::Literal(numero) + ")");
    }
    // One column of every parcel row, in parcel-code and year order: "parcel/year=value".
    QStringList ColumnaParcelas(const QString& campo)
    {
        QStringList r;
        Recordset rs = bd.AbreStatic("SELECT CODPARCELA, ANIO, " + campo + " FROM D_PARCELAS ORDER BY CODPARCELA, ANIO");
        for (; !rs.Eof(); rs.MoveNext())
            r << rs["CODPARCELA"].toString() + "/" + rs["ANIO"].toString() + "=" + Txt(rs[campo].Value());
        return r;
    }
    // The listed columns of a notebook row joined with "|"; empty when there is no row.
    QString Cuaderno(const QString& codigo, const QStringList& campos)
    {
        Recordset rs = bd.AbreStatic("SELECT * FROM D_CUADERNOS WHERE CODIGO = " + mdlSQL::Texto(codigo));
        if (rs.Eof()) return {};
        QStringList r;
        for (const QString& c : campos) r << Txt(rs[c].Value());
        return r.join("|");
    }
    long Cuenta(const QString& tabla)
    {
        Recordset rs = bd.AbreStatic("SELECT COUNT(*) AS N FROM " + tabla);
        return rs["N"].toInt();
    }

    EntornoPrueba env{true};
    BDatos bd;
};
}
