/*
 * Turns a typed laboratory value into another unit through a fixed table of four conversions,
 * numbered from 1. Convierte first runs CompruebaValores, which shows its own message and names
 * the box to focus, then Calcula, which works silently and signals failure with an empty text. The
 * table's Requiere flag steers both: it decides which inputs are checked and whether the factor
 * comes from valence and molecular weight or is a constant. No state is kept between calls.
 */
#include "samplings/mdlConvUI.h"

#include <cfloat>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/ui/Prompts.h"

namespace {

// The order matters: Calcula picks its factors by row number, and LeeFormula builds its key from
// the same number, so moving a row means changing both.
const mdlConvUI::Conversion kTabla[mdlConvUI::NumConversiones] = {
    {QStringLiteral("mg/l ó ppm "), QStringLiteral("meq/l"), true},
    {QStringLiteral("mg/100 g   "), QStringLiteral("mg/Kg"), false},
    {QStringLiteral("mg/Kg ó ppm"), QStringLiteral("meq/100 g"), true},
    {QStringLiteral("mg/Kg ó ppm"), QStringLiteral("%"), false},
};

const QString kEtiquetaValencia = QStringLiteral("Valencia elemento o compuesto:");
const QString kEtiquetaPeso = QStringLiteral("Peso molecular del compuesto:");

// A box's text as a number in the locale's form; nothing when it does not read as one.
std::optional<double> Numero(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || !mdlValores::IsNumeric(QVariant(t))) return std::nullopt;
    return mdlValores::ANumero(QVariant(t));
}

} // namespace

const mdlConvUI::Conversion& mdlConvUI::DatosConversion(int fila)
{
    if (fila < 1 || fila > NumConversiones) throw std::out_of_range("mdlConvUI: conversión inexistente");
    return kTabla[fila - 1];
}

QString mdlConvUI::TextoConversion(int fila)
{
    const Conversion& c = DatosConversion(fila);
    return " de " + c.UnidadDe + "    a    " + c.UnidadA;
}

QStringList mdlConvUI::LlenaConversiones()
{
    QStringList r;
    for (int i = 1; i <= NumConversiones; ++i) r << TextoConversion(i);
    return r;
}

QString mdlConvUI::LeeFormula(int fila)
{
    return mdlStdModulo::LeeLiteral("CONVERS" + QString::number(fila));
}

bool mdlConvUI::CompruebaValores(int fila, const QString& valencia, const QString& pesoMolecular,
                                 const QString& valor, Caja& foco)
{
    foco = Ninguna;
    // An unknown row throws here, before any message. Rows 2 and 4 skip the check for an empty
    // value too, so that case ends in Convierte's general failure message with no box named.
    if (!DatosConversion(fila).Requiere) return true;
    if (valencia.isEmpty()) {
        ui::MsgBox("Debe rellenar el valor requerido: " + kEtiquetaValencia, ui::vbInformation);
        foco = CajaValencia;
        return false;
    }
    if (pesoMolecular.isEmpty()) {
        ui::MsgBox("Debe rellenar el valor requerido: " + kEtiquetaPeso, ui::vbInformation);
        foco = CajaPeso;
        return false;
    }
    // Only a readable zero is refused here; a text that is not a number passes and makes Calcula
    // return empty.
    const std::optional<double> peso = Numero(pesoMolecular);
    if (peso && *peso == 0.0) {
        ui::MsgBox("El valor " + kEtiquetaPeso + " no puede ser cero", ui::vbInformation);
        foco = CajaPeso;
        return false;
    }
    if (valor.isEmpty()) {
        ui::MsgBox("Debe intruducir el valor de " + DatosConversion(fila).UnidadDe + " a convertir",
                   ui::vbInformation);
        foco = CajaValor;
        return false;
    }
    return true;
}

QString mdlConvUI::Calcula(int fila, const QString& valencia, const QString& pesoMolecular, const QString& valor)
{
    if (fila < 1 || fila > NumConversiones) return {};
    const std::optional<double> v = Numero(valor);
    if (!v) return {};
    double r = 0.0;
    if (DatosConversion(fila).Requiere) {
        const std::optional<double> val = Numero(valencia);
        const std::optional<double> peso = Numero(pesoMolecular);
        if (!val || !peso || *peso == 0.0) return {};
        double factor = *val / *peso;
        // Per 100 g instead of per Kg: 400 mg/Kg with valence 2 and weight 40 gives 2 / 40 / 10 =
        // 0.005, hence 2 meq/100 g.
        if (fila == 3) factor = factor / 10.0;
        r = *v * factor;
    } else if (fila == 2) {
        r = *v * 10.0;
    } else {
        // Row 4: 1 % is 10000 mg/Kg, so 25000 gives 2.5.
        r = *v / 10000.0;
    }
    // Must come before the cast, since converting a double beyond float's range is undefined.
    if (!std::isfinite(r) || std::fabs(r) > FLT_MAX) return {};
    const float resultado = static_cast<float>(r);
    return mdlValores::Format(QVariant(resultado), QStringLiteral("0.0000"));
}

bool mdlConvUI::Convierte(int fila, const QString& valencia, const QString& pesoMolecular, const QString& valor,
                          QString& resultado, Caja& foco)
{
    if (!CompruebaValores(fila, valencia, pesoMolecular, valor, foco)) return false;
    const QString r = Calcula(fila, valencia, pesoMolecular, valor);
    if (r.isEmpty()) {
        ui::MsgBox("No se ha podido realizar la conversión", ui::vbExclamation);
        return false;
    }
    resultado = r;
    return true;
}
