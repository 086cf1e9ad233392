#include "parcels/mdlParcelas.h"

#include "core/BDatos.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"

QString mdlParcelas::LeeDatoParcela(BDatos& bd, const QString& codProvincia, const QString& codTermino,
                                    int campania, const QString& codParcela, const QString& campo)
{
    QString sql = "SELECT * FROM D_PARCELAS  WHERE CODPROVINCIA = " + mdlSQL::Texto(codProvincia) +
                  " AND CODTERMINO = " + mdlSQL::Texto(codTermino) + " ";
    if (campania != 0) sql += " AND ANIO = " + QString::number(campania) + " ";
    sql += " AND CODPARCELA = " + mdlSQL::Texto(codParcela) + " ";
    Recordset rs = bd.AbreStatic(sql);
    if (rs.Eof()) {
        rs.Close();
        return {};
    }
    rs.MoveLast();
    const QVariant v = rs[campo].Value();
    rs.Close();
    return v.isNull() ? QString() : mdlValores::CStr(v);
}
