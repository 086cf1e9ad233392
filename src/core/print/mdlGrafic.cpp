/*
 * Works on the shared chart state: default fonts, drawing geometry, curve copies, palette colours,
 * and the passage of a Fuente to and from surfaces, widgets and QFont objects. ConservaGeometria
 * calls GeometriaEnVigor when it is built and PonGeometria when it is destroyed, so both must
 * cover the same values. Applying or reading a font skips an empty face and a size not above zero,
 * leaving what the target had, while italic and bold are carried over regardless.
 */
#include "mdlGrafic.h"

void mdlGrafic::FuenteNormal(Fuente& f)
{
    f.Nombre_F = QStringLiteral("MS Sans Serif");
    f.Tamanio_F = 8;
    f.Italica_F = false;
    f.Negrita_F = false;
}

void mdlGrafic::FuentePequena(Fuente& f)
{
    f.Nombre_F = QStringLiteral("Small Fonts");
    f.Tamanio_F = 7;
    f.Italica_F = false;
    f.Negrita_F = false;
}

#include "Superficie.h"

#include <QFont>
#include <QWidget>
#include <cmath>

mdlGrafic::GeometriaDibujo mdlGrafic::GeometriaEnVigor()
{
    // Filled by position, in the order GeometriaDibujo declares its members. Margin and size share
    // a type, as do the two day values, so swapping them would still compile.
    return {gMargenGraf, gTamGraf, gFactorGrosor, gPixelsDia, gDiasVisibles, gDiaIniVisible};
}

void mdlGrafic::PonGeometria(const GeometriaDibujo& g)
{
    gMargenGraf = g.margen;
    gTamGraf = g.tam;
    gFactorGrosor = g.factorGrosor;
    gPixelsDia = g.pixelsDia;
    gDiasVisibles = g.diasVisibles;
    gDiaIniVisible = g.diaIniVisible;
}

void mdlGrafic::CargaCurva(const Curva& o, Curva& d)
{
    // Copied field by field because d = o would also overwrite Posic_C; a field added to Curva
    // needs its own line here.
    d.LeyDef_C = o.LeyDef_C;
    d.Leyend_C = o.Leyend_C;
    d.CodProv_C = o.CodProv_C;
    d.CodTerm_C = o.CodTerm_C;
    d.Anio_C = o.Anio_C;
    d.CodParc_C = o.CodParc_C;
    d.CodMuestr_C = o.CodMuestr_C;
    d.NoDato_C = o.NoDato_C;
    d.TipoDat_C = o.TipoDat_C;
    d.TipoGraf_C = o.TipoGraf_C;
    d.Color_C = o.Color_C;
    d.Trazo_C = o.Trazo_C;
    d.Grosor_C = o.Grosor_C;
    d.Relleno_C = o.Relleno_C;
    d.Max_C = o.Max_C;
    d.Min_C = o.Min_C;
    d.Umbral_C = o.Umbral_C;
    d.DiaIniAcum_C = o.DiaIniAcum_C;
    d.FechaIniAcum_C = o.FechaIniAcum_C;
}

int mdlGrafic::ColorClaro(int color, int fondo)
{
    // On black only colour 0 changes, to 15. On another background 4 becomes 12, 12 stays, 0 and
    // 15 swap, and an index outside 0-15 gives 0.
    if (fondo == 0) return color == 0 ? 15 : color;
    if (color == 0) return 15;
    if (color == 15) return 0;
    if (color >= 1 && color <= 7) return color + 8;
    if (color >= 8 && color <= 14) return color;
    return 0;
}

long mdlGrafic::ColorPaleta(int indice)
{
    static const int rgb[16][3] = {
        {0, 0, 0},     {0, 0, 128},   {0, 128, 0},   {0, 128, 128}, {128, 0, 0},   {128, 0, 128},
        {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255}, {0, 255, 0}, {0, 255, 255},
        {255, 0, 0},   {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    if (indice < 0 || indice > 15) return 0;
    // Red sits in the low byte: index 3 (0, 128, 128) gives 0x808000 and index 9 (0, 0, 255) gives
    // 0xFF0000.
    return long(rgb[indice][0]) | (long(rgb[indice][1]) << 8) | (long(rgb[indice][2]) << 16);
}

int mdlGrafic::ColorRojo(long color) { return int(color & 0xFF); }
int mdlGrafic::ColorVerde(long color) { return int((color >> 8) & 0xFF); }
int mdlGrafic::ColorAzul(long color) { return int((color >> 16) & 0xFF); }

void mdlGrafic::PonFuente(Superficie& o, const QString& nombre, int tamanio, bool italica, bool negrita)
{
    if (!nombre.isEmpty()) o.setFontName(nombre);
    if (tamanio > 0) o.setFontSize(tamanio);
    o.setFontItalic(italica);
    o.setFontBold(negrita);
}

void mdlGrafic::PonFuente(QWidget* o, const QString& nombre, int tamanio, bool italica, bool negrita)
{
    if (!o) return;
    // Starting from the widget's current font keeps the attributes not set here, such as
    // underline.
    QFont f = o->font();
    if (!nombre.isEmpty()) f.setFamily(Superficie::FamiliaInstalada(nombre));
    if (tamanio > 0) f.setPointSize(tamanio);
    f.setItalic(italica);
    f.setBold(negrita);
    o->setFont(f);
}

void mdlGrafic::AplicaFuente(Superficie& o, const Fuente& f)
{
    PonFuente(o, f.Nombre_F, f.Tamanio_F, f.Italica_F, f.Negrita_F);
}

void mdlGrafic::AplicaFuente(QWidget* o, const Fuente& f)
{
    PonFuente(o, f.Nombre_F, f.Tamanio_F, f.Italica_F, f.Negrita_F);
}

void mdlGrafic::AplicaFuente(QFont& o, const Fuente& f)
{
    if (!f.Nombre_F.isEmpty()) o.setFamily(Superficie::FamiliaInstalada(f.Nombre_F));
    if (f.Tamanio_F > 0) o.setPointSize(f.Tamanio_F);
    o.setItalic(f.Italica_F);
    o.setBold(f.Negrita_F);
}

void mdlGrafic::LeeFuente(Fuente& f, const Superficie& o)
{
    if (!o.FontName().isEmpty()) f.Nombre_F = o.FontName();
    // In the default rounding mode lrint takes ties to even, so 8.5 is stored as 8 and 9.5 as 10.
    if (o.FontSize() > 0) f.Tamanio_F = int(std::lrint(o.FontSize()));
    f.Italica_F = o.FontItalic();
    f.Negrita_F = o.FontBold();
}

void mdlGrafic::LeeFuente(Fuente& f, const QFont& o)
{
    if (!o.family().isEmpty()) f.Nombre_F = o.family();
    // A QFont sized in pixels reports -1 points, so f keeps the size it had.
    if (o.pointSizeF() > 0) f.Tamanio_F = int(std::lrint(o.pointSizeF()));
    f.Italica_F = o.italic();
    f.Negrita_F = o.bold();
}

void mdlGrafic::CopiaFuente(Fuente& d, const Fuente& o)
{
    d.Nombre_F = o.Nombre_F;
    d.Tamanio_F = o.Tamanio_F;
    d.Italica_F = o.Italica_F;
    d.Negrita_F = o.Negrita_F;
}
