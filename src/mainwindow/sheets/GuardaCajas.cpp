/*
 * Stores a sheet's text boxes in the current record as a single edit, and picks out the write
 * errors caused by another user.
 */
#include "mainwindow/sheets/GuardaCajas.h"

#include <QLineEdit>

#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/SinError.h"

QVariant ValorDeCaja(const QString& texto)
{
    const QString v = texto.trimmed();
    return v.isEmpty() ? QVariant() : QVariant(v);
}

void EscribeCajasFicha(Recordset& rs, const std::vector<QLineEdit*>& cajas, int hasta, bool soloVisibles,
                       const std::function<bool(int)>& comoGuardada)
{
    if (!rs.Abierto() || rs.Eof() || rs.Bof()) return;
    try {
        rs.Edit();
        // Box n pairs with column DATOn, so index 0 is never written; a vector shorter than
        // 'hasta' ends the loop early.
        for (int n = 1; n <= hasta && n < int(cajas.size()); ++n) {
            // isHidden tells a box hidden explicitly from one whose sheet is merely not on screen,
            // which is still written.
            if (soloVisibles && cajas[size_t(n)]->isHidden()) continue;
            if (comoGuardada && comoGuardada(n)) continue;
            rs["DATO" + QString::number(n)] = ValorDeCaja(cajas[size_t(n)]->text());
        }
        rs.Update();
    } catch (const ErrorBD& e) {
        SinError([&] { if (rs.Abierto() && rs.ModoEdicion() != 0) rs.CancelUpdate(); });   // only undoes the edit
        if (e.numero == NumErrorBD::SinRegistroActual) return;   // the record is gone: nothing to write it to
        throw;
    }
}

bool EsRechazoDeOtro(const ErrorBD& e)
{
    return e.numero == NumErrorBD::RegistroEliminado || e.numero == NumErrorBD::DatosCambiados;
}
