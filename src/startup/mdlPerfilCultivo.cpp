/*
 * Keeps one fixed row of data for each crop and copies the chosen row into the shared variables of
 * mdlVariables. The crop number is the index into kPerfiles, so the order of the rows ties numbers
 * to names in every function here. PerfilCultivo does the copying by walking two lists that pair a
 * shared variable with a profile column. Code that reads those variables depends on PerfilCultivo
 * having run for the current crop, because each call replaces the values of the previous one.
 */
#include "mdlPerfilCultivo.h"

#include <stdexcept>

#include "core/mdlVariables.h"

namespace {
using mdlPerfilCultivo::Perfil;

// One row per crop, in crop-list order: identity, parcel-sheet roles, and the data copied
// between the parcel sheet and new irrigation, sowing and tillage records.
// Columns: name, display name, kind, tillage letter | holding, notebook, code in notebook,
// technician, cultivated surface, district, remarks, ATRIA group, species, variety,
// associated parcel, alert-network code | irrigation 1, irrigation 2, sowing surface
// (number), sowing surface (pasted), sowing variety, tillage surface.
const Perfil kPerfiles[mdlPerfilCultivo::NumCultivos] = {
    {"Algodon", "Algodón", "ANUAL", "A",
     "DATO2", 25, "DATO26", "DATO9", 5, 12, "DATO13", "DATO24", 0, "DATO21", "DATO32", "DATO38",
     "DATO3", "DATO19", 7, "DATO7", "DATO1", "DATO3"},
    {"Melocoton", "Melocotón - Ciruelo", "PANUAL", "M",
     "DATO2", 9, "DATO4", "DATO8", 10, 7, "DATO28", "DATO5", 18, "DATO19", "DATO34", "",
     "DATO45", "DATO16", 0, "", "", ""},
    {"Olivo", "Olivo", "PANUAL", "M",
     "DATO2", 9, "DATO4", "DATO8", 10, 7, "DATO26", "DATO5", 0, "DATO18", "DATO40", "DATO51",
     "DATO49", "DATO16", 0, "", "", ""},
    {"Arroz", "Arroz", "ANUAL", "R",
     "DATO7", 12, "DATO13", "DATO6", 15, 5, "DATO14", "", 0, "DATO22", "DATO44", "DATO42",
     "", "", 5, "DATO5", "DATO1", "DATO2"},
    {"Citricos", "Cítricos", "PANUAL", "M",
     "DATO2", 9, "DATO4", "DATO8", 10, 7, "DATO28", "DATO5", 18, "DATO19", "DATO34", "DATO47",
     "DATO43", "DATO16", 0, "", "", ""},
    {"Patata", "Patata", "ANUAL", "R",
     "DATO7", 12, "DATO13", "DATO6", 15, 5, "DATO14", "DATO9", 0, "DATO22", "DATO26", "",
     "DATO18", "DATO19", 14, "DATO14", "DATO1", ""},
    {"Fresa", "Fresa", "ANUAL", "R",
     "DATO2", 9, "DATO4", "DATO8", 10, 7, "DATO20", "DATO5", 0, "DATO18", "DATO28", "DATO38",
     "DATO19", "DATO16", 7, "DATO7", "DATO2", ""},
    {"Vid", "Vid", "PANUAL", "M",
     "DATO2", 9, "DATO4", "DATO8", 10, 7, "DATO25", "DATO5", 0, "DATO18", "DATO30", "DATO44",
     "DATO42", "DATO15", 0, "", "", ""},
    {"Remolacha", "Remolacha", "ANUAL", "R",
     "DATO7", 12, "DATO13", "DATO10", 15, 5, "DATO14", "DATO9", 0, "DATO32", "DATO45", "DATO55",
     "DATO22", "DATO20", 13, "DATO13", "", ""},
    {"FlorCortada", "Flor Cortada", "ANUAL", "A",
     "DATO9", 13, "DATO14", "DATO8", 16, 5, "DATO15", "DATO11", 22, "DATO23", "DATO43", "",
     "DATO18", "DATO19", 7, "", "DATO2", "DATO3"},
    {"Horticolas", "Hortícolas", "ANUAL", "A",
     "DATO13", 17, "DATO18", "DATO9", 20, 5, "DATO19", "DATO12", 39, "DATO40", "DATO54", "DATO62",
     "DATO44", "DATO45", 10, "DATO10", "DATO3", "DATO3"},
    {"TomateI", "Tomate Industria", "ANUAL", "A",
     "DATO2", 25, "DATO26", "DATO9", 5, 12, "DATO13", "DATO24", 0, "DATO21", "DATO32", "DATO38",
     "DATO3", "DATO19", 7, "DATO7", "DATO2", "DATO3"},
    {"Trigo", "Trigo duro", "ANUAL", "R",
     "DATO7", 12, "DATO13", "DATO10", 15, 5, "DATO14", "DATO9", 0, "DATO27", "DATO33", "DATO25",
     "DATO22", "DATO20", 12, "DATO12", "DATO2", ""},
    {"EsparragoV", "Esparrago verde", "PANUAL", "R",
     "DATO13", 15, "DATO16", "DATO10", 18, 5, "DATO17", "DATO12", 0, "DATO26", "DATO42", "",
     "DATO21", "DATO22", 7, "", "", ""},
    {"Dehesa", "Dehesa", "PANUAL", "M",
     "DATO12", 14, "DATO15", "DATO9", 19, 5, "DATO18", "DATO11", 0, "", "", "DATO16",
     "DATO31", "DATO32", 0, "", "", ""},
    {"Ajo", "Ajo", "ANUAL", "R",
     "DATO12", 14, "DATO15", "DATO9", 19, 5, "DATO18", "DATO10", 0, "DATO33", "DATO40", "DATO16",
     "DATO24", "DATO22", 1, "DATO1", "DATO3", ""},
    {"Almendro", "Almendro", "PANUAL", "M",
     "DATO2", 9, "DATO4", "DATO8", 10, 7, "DATO28", "DATO5", 0, "DATO19", "DATO34", "",
     "DATO45", "DATO16", 0, "", "", ""},
};

// Decodes the table's narrow literals as UTF-8, so this source must stay saved in that encoding or
// names such as "Algodón" would come out garbled.
QString T(const char* s) { return QString::fromUtf8(s); }
}

namespace mdlPerfilCultivo {

// The reference points into the constant table and stays valid for the whole run. A bad number
// throws here, whereas NombreCultivo and PerfilCultivo answer it with an empty string.
const Perfil& PerfilDe(int n)
{
    if (n < 0 || n >= NumCultivos) throw std::out_of_range("PerfilDe: cultivo fuera de intervalo");
    return kPerfiles[n];
}

QString NombreCultivo(int n)
{
    return (n < 0 || n >= NumCultivos) ? QString() : T(kPerfiles[n].Cultivo);
}

// Inverse of NombreCultivo, ignoring case: "olivo" gives 2, and 2 gives back "Olivo". Display
// names are not searched, so "Tomate Industria" gives -1 while "TomateI" gives 11.
int NumeroCultivo(const QString& cultivo)
{
    for (int i = 0; i < NumCultivos; ++i)
        if (cultivo.compare(T(kPerfiles[i].Cultivo), Qt::CaseInsensitive) == 0) return i;
    // PerfilCultivo accepts this -1 and clears the profile; PerfilDe throws on it.
    return -1;
}

namespace {
using namespace mdlVariables;

// Which shared value each profile column fills.
struct ColumnaTexto {
    QString* valor;
    // A pointer to member: it names a column without naming a row, so one list serves all the
    // crops.
    const char* Perfil::*columna;
};
struct ColumnaNumero {
    int* valor;
    int Perfil::*columna;
};
// Holds the addresses of the shared variables, so writing through valor changes the variables
// themselves. A new text column needs a pair here, or PerfilCultivo will neither clear nor fill
// its variable.
const ColumnaTexto kTextos[] = {
    {&gDescCultivo, &Perfil::DescCultivo},       {&gTipoCultivo, &Perfil::TipoCultivo},
    {&gLetraLaboreo, &Perfil::LetraLaboreo},     {&gDatoExplotacion, &Perfil::DatoExplotacion},
    {&gDatoCodParcCE, &Perfil::DatoCodParcCE},   {&gDatoTecnico, &Perfil::DatoTecnico},
    {&gDatoCampAjuste, &Perfil::DatoCampAjuste}, {&gDatoGrupoATRIA, &Perfil::DatoGrupoATRIA},
    {&gDatoVariedad, &Perfil::DatoVariedad},     {&gDatoParcAsociada, &Perfil::DatoParcAsociada},
    {&gDatoCodigoVESO, &Perfil::DatoCodigoVESO}, {&gDatoRiego1, &Perfil::DatoRiego1},
    {&gDatoRiego2, &Perfil::DatoRiego2},         {&gDatoSupSiembra, &Perfil::DatoSupSiembra},
    {&gDatoVariedadSiembra, &Perfil::DatoVariedadSiembra}, {&gDatoSupLaboreo, &Perfil::DatoSupLaboreo},
};
// Same pairing for the columns kept as plain numbers, where 0 means that the crop has no such
// field.
const ColumnaNumero kNumeros[] = {
    {&gNumDatoCuaderno, &Perfil::NumDatoCuaderno}, {&gNumDatoSupCult, &Perfil::NumDatoSupCult},
    {&gNumDatoComarca, &Perfil::NumDatoComarca},   {&gNumDatoEspecie, &Perfil::NumDatoEspecie},
    {&gNumDatoSupSiembra, &Perfil::NumDatoSupSiembra},
};
}

// Makes crop n the current profile and returns its internal name, or an empty string when n is out
// of range.
QString PerfilCultivo(int n)
{
    using namespace mdlVariables;
    // Clear the whole profile first: a crop without a role leaves it empty.
    for (const ColumnaTexto& c : kTextos) c.valor->clear();
    for (const ColumnaNumero& c : kNumeros) *c.valor = 0;
    // This variable and the next are in neither list, so they need their own reset; otherwise the
    // value set for crop 10 would survive a change of crop.
    gDatoExplotacion2.clear();
    gNumDatoOperador = 0;
    // Checked after the clearing, so a bad number leaves an empty profile and not the previous
    // crop's. gTituloApp keeps its old text in that case.
    if (n < 0 || n >= NumCultivos) return {};

    const Perfil& p = kPerfiles[n];
    // The member access c.columna binds before .*, so this reads the column of p that the pair
    // names.
    for (const ColumnaTexto& c : kTextos) *c.valor = T(p.*c.columna);
    // For n = 3 (Arroz) this sets gNumDatoCuaderno to 12, gNumDatoSupCult to 15, gNumDatoComarca
    // to 5, gNumDatoEspecie to 0 and gNumDatoSupSiembra to 5.
    for (const ColumnaNumero& c : kNumeros) *c.valor = p.*c.columna;
    // Row 10 is "Horticolas", the one crop with a second holding field besides its DATO13. The
    // test uses the position, so inserting a row above it would give the field to another crop.
    if (n == 10) gDatoExplotacion2 = QStringLiteral("DATO16");

    // Must follow the text loop, which has just filled gDescCultivo. For n = 1 the title becomes
    // "Ulvera Melocotón - Ciruelo", while the function returns "Melocoton".
    gTituloApp = QStringLiteral("Ulvera ") + gDescCultivo;
    return T(p.Cultivo);
}
}
