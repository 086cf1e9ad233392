/*
 * Turns typed delivery figures into a sugar-beet price text, species names into two-digit codes,
 * and the crop's surface unit into the unit texts shown with figures. The price runs from text to
 * single-precision number, then to whole tenths of polarization, which choose either a linear
 * formula or a row of Z_IndPrecios; the tenths stay an integer so that limits and table rows match
 * exactly. The crop and its unit come from the shared variables gCultivo and gUnidadSup, so both
 * must be set before the codes and units mean anything. Failures come back as short texts or an
 * empty string, not as exceptions.
 */
#include "mdlFuncionesCultivo.h"

#include <cmath>

#include "BDatos.h"
#include "mdlStdModulo.h"
#include "mdlValores.h"
#include "mdlVariables.h"
#include "ui/Prompts.h"

using namespace mdlVariables;

namespace {
// Tenths of a value, rounded half to even at the first decimal of the number it shows.
long long DecimasPar(double v)
{
    // Twelve significant digits drop the binary noise of the multiplication, so that a half can be
    // recognised below.
    const double x = QString::number(v * 10.0, 'g', 12).toDouble();
    const double f = std::floor(x);
    const double resto = x - f;
    // A half goes to the even tenth: 16.25 gives 162.5 and then 162, while 16.75 gives 167.5 and
    // then 168.
    if (std::fabs(resto - 0.5) < 1e-7) {
        const long long e = static_cast<long long>(f);
        return (e % 2 == 0) ? e : e + 1;
    }
    return static_cast<long long>(std::llround(x));
}

// A number typed in the locale's form; with a point locale a comma is read as a point.
float LeeNumeroLocal(QString t)
{
    // The text is taken by value, so the replacement doesn't reach the caller's string.
    if (gSepDecimal == QLatin1String(".")) mdlStdModulo::ReemplazaCaracter(t, QStringLiteral(","), QStringLiteral("."));
    return static_cast<float>(mdlValores::ANumero(t));
}
}

namespace mdlFunciones {

QString IndicePrecioPolarizacion(const QString& cantidad, const QString& descuento, const QString& polarizacion)
{
    // A failed read of the auxiliary database also ends in the catch and comes back as "Error".
    try {
        if (!mdlValores::IsNumeric(cantidad) || !mdlValores::IsNumeric(descuento)
            || !mdlValores::IsNumeric(polarizacion))
            return QStringLiteral("Faltan");
        const float q = LeeNumeroLocal(cantidad);
        const float d = LeeNumeroLocal(descuento);
        // From here on the polarization is the rounded one: 16.25 is priced as 16.2.
        const long long decimas = DecimasPar(LeeNumeroLocal(polarizacion));
        const float p = static_cast<float>(decimas / 10.0);

        float e = 0;
        // Limits are compared in tenths, so 13.0 and 21.0 themselves use the table. Below it, 12.0
        // gives 20 * 12 - 204.5 = 35.5; above it, 22.0 gives 4 * 22 + 50 = 138.
        if (decimas < 130) {
            e = 20.0f * p - 204.5f;
        } else if (decimas > 210) {
            e = 4.0f * p + 50.0f;
        } else {
            // The query takes whole-number bounds, 16 to 17 for 162 tenths, and the exact tenth is
            // picked while reading, so no fraction is compared in SQL.
            const long long entero = decimas / 10;
            Recordset rs = gBDAux().AbreStatic(QStringLiteral("SELECT * FROM Z_IndPrecios WHERE Polarizacion >= ")
                                               + QString::number(entero) + QStringLiteral(" AND Polarizacion <= ")
                                               + QString::number(entero + 1));
            bool hallado = false;
            while (!rs.Eof()) {
                const QVariant pol = rs[QStringLiteral("Polarizacion")].Value();
                // Compared at one-decimal precision: a stored 16.2 matches 16.2.
                if (!pol.isNull() && std::llround(pol.toDouble() * 10.0) == decimas) {
                    e = static_cast<float>(rs[QStringLiteral("EscalaPrecios")].Value().toDouble());
                    hallado = true;
                }
                rs.MoveNext();
            }
            rs.Close();
            // Without this exit a missing scale row would leave e at 0 and yield a price of 0.
            if (!hallado) return QStringLiteral("Error");
        }
        // With q = 1000, d = 10 and e = 120 the result is (1000 - 100) * 120 / 100 = 1080.
        const float r = (q - q * d / 100.0f) * e / 100.0f;
        QString texto = mdlValores::CStrSingle(r);
        texto.replace(QLatin1Char('.'), QLatin1Char(','));
        return texto;
    } catch (...) {
        return QStringLiteral("Error");
    }
}

QString CodigoEspecieVESO(const QString& especie)
{
    if (especie.trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe rellenar el dato 'Especie' para esta parcela"), ui::vbInformation);
        return {};
    }
    // The whole text must match, accents included but case ignored; fromUtf8 keeps names such as
    // "Judía" comparable.
    auto igual = [&](const char* s) { return especie.compare(QString::fromUtf8(s), Qt::CaseInsensitive) == 0; };
    if (gCultivo == QLatin1String("Citricos")) {
        // A partial match is enough here, so "Naranjo dulce" gives 01 as well.
        if (especie.contains(QLatin1String("Naranjo"), Qt::CaseInsensitive)) return QStringLiteral("01");
        if (igual("Mandarino")) return QStringLiteral("02");
        if (igual("Limonero")) return QStringLiteral("05");
        if (igual("Pomelo")) return QStringLiteral("23");
        ui::MsgBox(QStringLiteral("Las especies reconocidas para exportación VESO son: Naranjo dulce, Mandarino, Limonero"));
        return {};
    }
    if (gCultivo == QLatin1String("Horticolas")) {
        static const char* const tabla[][2] = {{"Tomate", "15"},   {"Pimiento", "16"}, {"Pepino", "17"},
                                               {"Judía", "18"},    {"Berenjena", "19"}, {"Sandía", "20"},
                                               {"Melón", "21"},    {"Calabacín", "22"}};
        for (const auto& fila : tabla)
            if (igual(fila[0])) return QString::fromLatin1(fila[1]);
        ui::MsgBox(QStringLiteral("Las especies reconocidas para exportación VESO son: Tomate, Pimiento, Berenjena, "
                                  "Melón, Sandía, Pepino, Calabacín, Judía "));
        return {};
    }
    // Other crops have no codes: the result is empty and no message appears.
    return {};
}
QString UnidadSup() { return gUnidadSup.isEmpty() ? QStringLiteral("Ha") : gUnidadSup; }

QString UnidadAguaSup()
{
    // An unset unit falls on the hectare side, in step with UnidadSup.
    return gUnidadSup == QStringLiteral("m²") ? QStringLiteral("m3 / 1000 m2") : QStringLiteral("m3/Ha");
}
}
