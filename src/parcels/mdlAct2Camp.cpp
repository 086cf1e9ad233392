/*
 * Keeps the texts by which parcel sheets name another parcel in step with a recoding: the
 * reference columns are read into the shared list gCamposRefParcela, the old and new texts are
 * built by the same function, and one UPDATE per column swaps one for the other.
 */
#include "parcels/mdlAct2Camp.h"

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"

using mdlSQL::Texto;

int mdlAct2Camp::LeeCamposReferencia()
{
    try {
        Recordset rs = mdlVariables::gBDAux().AbreStatic(
            "SELECT CODDATO FROM X_PARCELAS WHERE TIPOENTRADA IN (8, 14, 15) ");
        if (rs.Eof()) return 0;
        QStringList campos;
        rs.MoveFirst();
        while (!rs.Eof()) {
            const QString cod = mdlValores::Nz(rs["CODDATO"].Value());
            // The column number is the numeric value of the last two characters, so a CODDATO
            // ending in "07" gives "DATO7", without the leading zero.
            campos << "DATO" + QString::number(static_cast<long long>(mdlValores::Val(cod.right(2))));
            rs.MoveNext();
        }
        rs.Close();
        // Assigned only once the whole reading has succeeded, so a failure midway cannot leave a
        // half-filled list.
        mdlVariables::gCamposRefParcela = campos;
        return 1;
    } catch (const ErrorBD&) {
        return 0;
    }
}

QString mdlAct2Camp::TextoReferenciaParcela(const QString& identificacion, const QString& codProvincia,
                                            const QString& codTermino, const QString& codParcela)
{
    QString t = identificacion;
    // An identification of 5 characters gets 16 blanks, so the province code then starts at
    // character 22.
    if (t.length() < 21) t = t.leftJustified(21, ' ');
    return t + codProvincia + "-" + codTermino + "-" + codParcela;
}

void mdlAct2Camp::ActualizaReferenciasParcela(BDatos& bd, const QString& identificacion,
                                              const QString& codProvincia, const QString& oldCodTermino,
                                              const QString& newCodTermino, const QString& oldCodParcela,
                                              const QString& newCodParcela)
{
    LeeCamposReferencia();
    const QString viejo = TextoReferenciaParcela(identificacion, codProvincia, oldCodTermino, oldCodParcela);
    const QString nuevo = TextoReferenciaParcela(identificacion, codProvincia, newCodTermino, newCodParcela);
    SinErrorBD([&] {
        for (const QString& f : mdlVariables::gCamposRefParcela)
            bd.Ejecutar("UPDATE D_PARCELAS SET D_PARCELAS." + f + " = " + Texto(nuevo) + " WHERE D_PARCELAS." + f +
                        " = " + Texto(viejo) + " ");
    });
}
