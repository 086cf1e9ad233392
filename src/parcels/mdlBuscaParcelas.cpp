#include "parcels/mdlBuscaParcelas.h"

#include <QCoreApplication>

#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlVariables.h"
#include "lists/mdlLeeCombos.h"

namespace mdlBuscaParcelas {
namespace {

const QString kJoin = QStringLiteral(
    "D_PARCELAS INNER JOIN D_OPC ON (D_PARCELAS.CODPROVINCIA = D_OPC.CODPROVINCIA) AND "
    "(D_PARCELAS.CODTERMINO = D_OPC.CODTERMINO) AND (D_PARCELAS.CODPARCELA = D_OPC.CODPARCELA) AND "
    "(D_PARCELAS.ANIO = D_OPC.CAMPAÑA) ");

bool EsHorticolas() { return mdlVariables::gCultivo == QLatin1String("Horticolas"); }

// Land-register code of the vegetables crop followed by the chosen cycle digit.
QString PiezaCiclo(const EstadoBusqueda& e, const QString& prefijo)
{
    if (!EsHorticolas() || e.ciclo <= 0) return {};
    // "??-???-???-?????-??-??" + cycle (each "?\?" keeps "??" from being read as a trigraph)
    return "AND " + prefijo + "CODIGOPT LIKE " + mdlSQL::Texto("?\?-??\?-??\?-????\?-?\?-??" + QString::number(e.ciclo)) + " ";
}

QString PiezaValorOpc(const QString& c, const QString& v)
{
    if (v == kSinDato) return " AND (D_OPC." + c + " Is Null OR D_OPC." + c + " = ' ') ";
    return " AND D_OPC." + c + " = " + mdlSQL::Texto(v) + " ";
}

}  // namespace

QString SQLBusqueda(const EstadoBusqueda& e, const QString& c, const QString& v, short y)
{
    QString s;
    switch (e.tab) {
    case 2:
        s = "SELECT D_PARCELAS.CODPROVINCIA, D_PARCELAS.CODTERMINO, D_PARCELAS.CODPARCELA, D_PARCELAS.ANIO, D_PARCELAS.DATO1 ";
        s += " FROM " + kJoin;
        s += " WHERE D_OPC.TIPOMUESTREO = " + mdlSQL::Texto(e.tipoOpc) + " ";
        s += PiezaCiclo(e, "D_PARCELAS.");
        s += PiezaValorOpc(c, v);
        s += " GROUP BY D_PARCELAS.CODPROVINCIA, D_PARCELAS.CODTERMINO, D_PARCELAS.CODPARCELA, D_PARCELAS.ANIO, D_PARCELAS.DATO1 ";
        return s;
    case 3:
        s = "SELECT * FROM D_PARCELAS  WHERE CODPROVINCIA = " + mdlSQL::Texto(v);
        s += PiezaCiclo(e, "D_PARCELAS.");
        s += " AND ANIO = " + QString::number(y) + " ";
        s += " ORDER BY CODTERMINO";
        return s;
    default:
        s = "SELECT * FROM D_PARCELAS ";
        if (v == kSinDato) s += " WHERE (" + c + " Is Null OR " + c + " = ' ') ";
        else s += " WHERE " + c + " = " + mdlSQL::Texto(v) + " ";
        s += PiezaCiclo(e, QString());
        if (y > 0) s += " AND ANIO = " + QString::number(y) + " ";
        s += " ORDER BY ANIO";
        return s;
    }
}

QString SQLMarcaGrupo(const EstadoBusqueda& e, const QString& c, const QString& v, short y)
{
    QString s;
    switch (e.tab) {
    case 2:
        s = "UPDATE " + kJoin;
        s += " SET D_PARCELAS.MARCA = True  WHERE D_OPC.TIPOMUESTREO = " + mdlSQL::Texto(e.tipoOpc) + " ";
        s += PiezaCiclo(e, "D_PARCELAS.");
        s += PiezaValorOpc(c, v);
        return s;
    case 3:
        s = "UPDATE D_PARCELAS SET MARCA = True  WHERE CODPROVINCIA = " + mdlSQL::Texto(v);
        s += PiezaCiclo(e, "D_PARCELAS.");
        s += " AND ANIO = " + QString::number(y) + " ";
        return s;
    default:
        s = "UPDATE D_PARCELAS SET MARCA = True ";
        if (v == kSinDato) s += " WHERE (" + c + " Is Null OR " + c + " = ' ') ";
        else s += " WHERE " + c + " = " + mdlSQL::Texto(v);
        s += PiezaCiclo(e, QString());
        if (y > 0) s += " AND ANIO = " + QString::number(y) + " ";
        return s;
    }
}

ResultadoBusqueda BuscaParcelas(BDatos& bd, const EstadoBusqueda& e, const QString& c, const QString& v, short y)
{
    ResultadoBusqueda r;
    QCoreApplication::processEvents();
    if (!e.listo) return r;
    if (y == -1 || v.isEmpty()) return r;

    Recordset rs = bd.AbreStatic(SQLBusqueda(e, c, v, y));
    if (rs.Eof()) return r;
    rs.MoveLast();
    const long n = rs.RecordCount();
    rs.MoveFirst();
    r.filas.reserve(int(n));
    for (int i = 1; !rs.Eof(); ++i, rs.MoveNext()) {
        const QString prov = rs["CODPROVINCIA"].toString();
        const QString term = rs["CODTERMINO"].toString();
        FilaParcela f;
        f.clave = "P" + QString::number(i);
        f.texto = mdlLeeCombos::TextoParcela(rs["CODPARCELA"].toString(), rs["DATO1"].toString());
        f.provincia = mdlFunciones::LeeDato(mdlVariables::gBDComun(), "B_PROVINCIAS", "CODPROVINCIA", prov, {}, {}, 0, "DESCPROVINCIA");
        f.municipio = mdlFunciones::LeeDato(mdlVariables::gBDComun(), "B_TERMINOS", "CODTERMINO", term, "CODPROVINCIA", prov, 0,
                              "DESCTERMINO");
        f.campania = mdlCampania::NombreCampania(rs["ANIO"].toString());
        r.filas.append(f);
    }
    rs.Close();
    r.total = (EsHorticolas() ? QStringLiteral("Parcelas/ciclos encontradas: ") : QStringLiteral("Parcelas encontradas: ")) +
              QString::number(r.filas.size());
    return r;
}

void MarcaGrupo(BDatos& bd, const EstadoBusqueda& e, const QString& c, const QString& v, short y)
{
    bd.Ejecutar(SQLMarcaGrupo(e, c, v, y));
}

void MarcaSeleccion(BDatos& bd, const EstadoBusqueda& e)
{
    if (!e.marcar) return;
    bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = False ");
    const short y = e.tab == 2 ? short(0) : e.campania;
    const QString c = e.tab == 3 ? QStringLiteral("CODPROVINCIA") : e.columna;
    MarcaGrupo(bd, e, c, e.valor, y);
}

}
