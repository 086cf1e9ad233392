#pragma once
#include <QString>

// The seventeen crop profiles: which datum of the parcel sheet plays each role, and the
// crop's names and kind. The crop choice of the start window applies one of them.
namespace mdlPerfilCultivo {

inline constexpr int NumCultivos = 17;

struct Perfil {
    const char* Cultivo;           // internal name ("Horticolas")
    const char* DescCultivo;       // display name (UTF-8)
    const char* TipoCultivo;       // "ANUAL" / "PANUAL"
    const char* LetraLaboreo;      // "A" / "M" / "R"
    const char* DatoExplotacion;   // "" = none
    int NumDatoCuaderno;           // 0 = none
    const char* DatoCodParcCE;
    const char* DatoTecnico;
    int NumDatoSupCult;
    int NumDatoComarca;
    const char* DatoCampAjuste;
    const char* DatoGrupoATRIA;
    int NumDatoEspecie;
    const char* DatoVariedad;
    const char* DatoParcAsociada;
    const char* DatoCodigoVESO;
    const char* DatoRiego1;
    const char* DatoRiego2;
    int NumDatoSupSiembra;
    const char* DatoSupSiembra;
    const char* DatoVariedadSiembra;
    const char* DatoSupLaboreo;
};

// Profile of crop n (0..16); std::out_of_range otherwise.
const Perfil& PerfilDe(int n);
// Internal crop name of crop n; empty outside 0..16.
QString NombreCultivo(int n);
// Crop number of an internal name (case ignored); -1 when unknown.
int NumeroCultivo(const QString& cultivo);
// Applies the profile of crop n to the shared working state (every profile value,
// gNumDatoOperador = 0, the application title "Ulvera " + display name) and returns the
// crop's internal name, which the start window passes to the main window. Outside 0..16
// the profile is only cleared and the result is empty.
QString PerfilCultivo(int n);
}
