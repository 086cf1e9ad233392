/*
 * Works out the margins of a chart printout, loads the chart preferences and resets header lines.
 * LeePrefsGrafica fills the shared mdlGrafic values through small readers that look in the
 * settings section named by gCultivo. Flags and numbers that cannot be read fall back to their
 * defaults. A change of gCultivo alone does not alter values already loaded.
 */
#include "mdlFuncionesImpresion.h"

#include <cmath>

#include "../mdlConfig.h"
#include "../mdlValores.h"
#include "../mdlVariables.h"
#include "../ui/Prompts.h"
#include "Impresoras.h"
#include "Superficie.h"
#include "mdlGrafic.h"

namespace {

QString Lee(const QString& clave, const QString& defecto)
{
    return GetSetting(mdlConfig::kApp, mdlVariables::gCultivo, clave, defecto);
}

// A stored flag: "True"/"False" (any case, also the Spanish words) or a number, 0 false.
bool LeeFlag(const QString& clave, bool defecto)
{
    // The default goes through the same parsing as a stored text. A nonzero number is true, so
    // "-1" counts as set, and text that is neither a known word nor a number gives defecto.
    const QString v = Lee(clave, defecto ? QStringLiteral("True") : QStringLiteral("False")).trimmed().toLower();
    if (v == QLatin1String("true") || v == QLatin1String("verdadero")) return true;
    if (v == QLatin1String("false") || v == QLatin1String("falso")) return false;
    bool ok = false;
    const double n = v.toDouble(&ok);
    return ok ? n != 0 : defecto;
}

long LeeNumeroAjuste(const QString& clave, long defecto)
{
    bool ok = false;
    // Read as a double so that decimals are accepted: "12.5" becomes 13, since llround takes
    // halves away from zero, unlike Redondo.
    const double n = Lee(clave, QString::number(defecto)).trimmed().toDouble(&ok);
    return ok ? static_cast<long>(std::llround(n)) : defecto;
}

int Redondo(double v) { return static_cast<int>(std::nearbyint(v)); }   // ties to even

}  // namespace

namespace mdlFunciones {

int MargenesImpresora(int& margenX, int& margenY, int& centro, int& anchoUtil)
{
    // Without a printer the four outputs are not written, so the caller may use them only after a
    // 1.
    if (Impresoras::Lista().isEmpty()) {
        ui::MsgBox(QStringLiteral("No se ha podido conectar con una Impresora"), ui::vbExclamation);
        return 0;
    }
    const double ancho = Impresoras::Printer().ScaleWidth();
    // A width of 100 gives 12.5, rounded to 12; that leaves 76 usable and a centre of 38, which
    // does not include the left margin.
    const int margen = Redondo(ancho / 8.0);
    margenX = margen;
    margenY = margen;
    anchoUtil = Redondo(ancho - 2.0 * margen);
    centro = Redondo(anchoUtil / 2.0);
    return 1;
}

void LeePrefsGrafica()
{
    using namespace mdlGrafic;
    const QString leyenda = Lee(QStringLiteral("PrefsLeyenda"), QStringLiteral("1111"));
    // One character per flag; a shorter text leaves the flags it does not reach as they are.
    for (int i = 0; i < 4 && i < leyenda.size(); ++i) gPrefsLeyenda[i] = mdlValores::Val(leyenda.mid(i, 1)) != 0;

    // Fonts go back to their defaults first, so a footer face of "-" ends as the normal font and
    // not as the one from an earlier call.
    FuentePequena(gFuentesGraf[1]);
    for (int i = 2; i <= 4; ++i) FuenteNormal(gFuentesGraf[i]);

    gOpcionesGraf[0] = false;
    gOpcionesGraf[1] = LeeFlag(QStringLiteral("SALEPIEGRAF"), false);
    gOpcionesGraf[2] = LeeFlag(QStringLiteral("ESCALLEYEN"), true);
    gOpcionesGraf[3] = LeeFlag(QStringLiteral("BORDECABEC"), true);
    gOpcionesGraf[4] = LeeFlag(QStringLiteral("BORDECABEC3D"), true);
    gOpcionesGraf[6] = LeeFlag(QStringLiteral("BORDEGRAFC3D"), true);
    gOpcionesGraf[7] = LeeFlag(QStringLiteral("BORDELEYEN3D"), false);

    gTextoPieGraf = Lee(QStringLiteral("TEXTPIEGRAF"), QString());
    gColorPieGraf = LeeNumeroAjuste(QStringLiteral("COLORPIEGRAF"), 0);

    const QString tipo = Lee(QStringLiteral("FTIPOPIEGRAF"), QStringLiteral("-"));
    if (tipo != QLatin1String("-")) {
        Fuente& f = gFuentesGraf[4];
        f.Nombre_F = tipo;
        f.Italica_F = LeeFlag(QStringLiteral("FITALPIEGRAF"), false);
        f.Negrita_F = LeeFlag(QStringLiteral("FNEGRPIEGRAF"), false);
        const long tam = LeeNumeroAjuste(QStringLiteral("FTAMAPIEGRAF"), 10);
        // Sizes outside 1 to 999 become 10, as 0 or 1200 would.
        f.Tamanio_F = tam > 0 && tam < 1000 ? static_cast<int>(tam) : 10;
    }

    gLinVert = LeeFlag(QStringLiteral("LinVert"), true);
    gLinHori = LeeFlag(QStringLiteral("LinHori"), true);
}

void IniciaCabecera(Cabecera& cabecera)
{
    mdlGrafic::FuenteNormal(cabecera.Fuent);
    cabecera.Tex.clear();
    cabecera.ColorTex = 0;
    cabecera.JustifTex = 2;
}

}  // namespace mdlFunciones
