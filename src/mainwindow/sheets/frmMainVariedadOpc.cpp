// Variety chosen in a sowing: for rice the variety's code and seed type fill the sowing's own
// data, and a sowing (not a resowing) stores the variety in the parcel-campaign, so that the
// parcel sheet shows what was sown; for garlic the type of garlic goes to the parcel the same way.
#include <QLabel>
#include <QLineEdit>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/SinError.h"
#include "core/ui/AvisoEscritura.h"
#include "core/mdlFunciones.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "mainwindow/shell/frmMain.h"

using namespace mdlVariables;

// Caption of the row in which datum d is laid out, as it reads on the sheet.
QString frmMain::EtiquetaDatoOpc(int d) const
{
    if (d < 1 || d >= int(FilaOpc.size())) return {};
    const int fila = FilaOpc[d];
    if (fila < 0 || fila >= int(lblDOpc.size()) || !lblDOpc[fila]) return {};
    return lblDOpc[fila]->text().trimmed();
}

// "(Sin dato - Borrar dato)" on the variety of a rice sowing also empties its code and seed type.
void frmMain::VariedadBorradaOpc(int d)
{
    if (gCultivo != "Arroz" || TipoFicha[2].toUpper() != "SIEMBRA") return;
    if (EtiquetaDatoOpc(d).toUpper() != "VARIEDAD") return;
    for (int n : {2, 6})
        if (n < int(txtDOpc.size())) txtDOpc[n]->setText(" ");
}

// A line other than the special ones was written into datum d.
void frmMain::VariedadElegidaOpc(int d, const QString& linea)
{
    const QString tipo = TipoFicha[2].toUpper();
    const int datoVariedad = gDatoVariedadSiembra.isEmpty() ? 0 : int(mdlValores::Val(gDatoVariedadSiembra.mid(4)));
    if (gTipoCultivo == "ANUAL" && (tipo == "SIEMBRA" || tipo == "RESIEMB") && datoVariedad > 0 && d == datoVariedad) {
        const bool arroz = gCultivo == "Arroz";
        QString codigo;
        if (arroz) {
            const QString semilla = mdlFunciones::LeeDato(BDDatos, "Z_VARIEDADES", "VARIEDAD", linea, QString(),
                                                          QString(), 0, "TIPOSEMILLA");
            codigo = mdlFunciones::LeeDato(BDDatos, "Z_VARIEDADES", "VARIEDAD", linea, QString(), QString(), 0,
                                           "CODIGO");
            if (codigo.startsWith('?')) codigo.clear();   // a provisional code is not a code
            if (6 < int(txtDOpc.size())) txtDOpc[6]->setText(semilla);
            if (2 < int(txtDOpc.size())) txtDOpc[2]->setText(codigo);
        }
        // a resowing keeps the parcel's variety; a failure here leaves the sowing's own data as chosen
        if (tipo != "SIEMBRA") return;
        GrabaDatoParcelaOpc({{gDatoVariedad, linea}, {arroz ? QStringLiteral("DATO23") : QString(), codigo}});
        return;
    }
    // the type of garlic sown is kept with the parcel (the caption is compared as written)
    if (tipo == "SIEMBRA" && gCultivo == "Ajo" && EtiquetaDatoOpc(d).startsWith(QStringLiteral("Tipo de Ajo")))
        GrabaDatoParcelaOpc({{QStringLiteral("DATO32"), linea}});
}

// Writes fields of the parcel-campaign shown (an empty value as Null) and shows its sheet again;
// a failure to write is shown.
void frmMain::GrabaDatoParcelaOpc(const std::vector<std::pair<QString, QString>>& campos)
{
    if (RecDParc.Abierto() && !RecDParc.Eof())
        ui::EscribeConAviso(QStringLiteral("No se ha guardado el dato en la ficha de la parcela."), [&] {
            try {
                RecDParc.Edit();
                for (const auto& [campo, valor] : campos)
                    if (!campo.isEmpty()) RecDParc[campo] = valor.isEmpty() ? QVariant() : QVariant(valor);
                RecDParc.Update();
            } catch (const ErrorBD&) {
                SinError([&] { RecDParc.CancelUpdate(); });   // only undoes the edit
                throw;
            }
        });
    // the sheet shows the row as stored; a read that fails leaves it as it was
    SinError([&] { LeeFichaParcela(CodProvincia, CodTermino, Anio, CodParcela); });
}
