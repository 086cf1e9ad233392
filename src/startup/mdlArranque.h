#pragma once
#include <QString>
#include <exception>

class BDatos;

// Start-up of the main window: the settings read at each load, the opening of the two
// auxiliary databases, the version row of the data database and the auxiliary versions.
// These belong to the shared working state, so they live in its namespace.
namespace mdlVariables {

// Reads BDLocate (gCarpetaBD), BDRemind (gPrefsInicio.BDRemind) and the last parcel
// (gProvIni, gTermIni, gAnioIni, gCodParcIni, gNomParcIni) from the crop's section.
// An empty or "-" gProvIni becomes "-~-" (no last parcel).
void LeePrefsInicio();

// Open the auxiliary crop database (UC + first five letters of gCultivo + .MDB) and the
// common auxiliary database (UCCmn.MDB) with their fixed password, into gBDAux() and
// gBDComun(). 1 open; 0 failed (the engine's message and ours were shown).
int AbreBDAuxiliar();
int AbreBDComun();

// Loads the version row (last row of 0VERSION) of a data database into gLastVers,
// gLastAct, gDescripcionBD, gClave, gClave2, gActClima, gBDCatastral, gFechaIniCamp and
// gCampaniaPartida; clears both password-given flags first. When 0VERSION cannot be read,
// BDLocate is reset to the default folder, a warning is shown and gLastVers stays empty.
// A database of another crop shows "La base de datos no corresponde con el cultivo" and
// ends the program (mdlArranque::TerminaPrograma).
void LeeVersionBD(BDatos& bd);

// Reads VERSLISTAS, LASTVERSBD and VERSCUADEXP of the auxiliary crop database into
// gVersListas, gLastVersBD and gVersCuadExp. 1 when all three are there; otherwise the
// damaged-database warning and 0.
int LeeVersionesAux();

// VALOR of the last 0_VERSIONES row of a code in gBDAux(); empty when none or on error.
QString LeeValorVersion(const QString& codigo);

// "Error al leer versiones en base datos auxiliar: ..." warning.
void AvisoVersionesAux();

// The setting BDActualizada of the crop's section (false when absent or unreadable).
bool LeeBDActualizada();
void GuardaBDActualizada(bool valor);

// GuardaDatoVersion (the writer of the version row) is declared in core/mdlVariables.h.
}

namespace mdlArranque {

// Password of the shipped auxiliary databases.
inline const QString ClaveAuxiliar = QStringLiteral("4HEPSUmd");

// Thrown by TerminaPrograma instead of leaving the process while tests run (a prompt
// script is active or LanzaAlTerminar was set).
class FinPrograma : public std::exception {
public:
    explicit FinPrograma(int c) : codigo(c) {}
    const char* what() const noexcept override { return "fin del programa"; }
    int codigo;
};
// When true TerminaPrograma throws FinPrograma instead of ending the process.
inline bool LanzaAlTerminar = false;

// Ends the program at once (a fatal start-up failure): the process exits with 'codigo'.
[[noreturn]] void TerminaPrograma(int codigo = 1);

// The program decides when it ends: closing a window (a dialog that closes while the main
// window is hidden, the main window on its way back to the start window) never ends it.
// Called by every entry into the program's windows.
void ElProgramaDecideElFinal();
// The normal end: leaves the program's event loop when it runs (nothing otherwise).
void FinNormal();

// Default folder of the data database (the value BDLocate falls back to), ending in '/'.
QString CarpetaBDDefecto();
// The remembered data database was refused at the start (too old, not valid, of another crop):
// it stops being the remembered one, so that the next start opens the file dialog on the default
// folder instead of refusing it again (BDLocate back to the default folder, BDRemind off).
void OlvidaBDRecordada();
// Crop file letters: the first five characters of the crop name ("Horti", "Vid", "Tomat").
QString LetrasCultivo(const QString& cultivo);
// Full paths of the auxiliary crop database and the common auxiliary database that the
// openings use (the user's working copies of the shipped files).
QString RutaBDAuxiliar();
QString RutaBDComun();

// Whether a data database is of the crop chosen (gNumCultivo): the crop number is the one at
// the start of sCULTIVO of its version row; no row or no number counts as crop 0.
bool EsDelCultivo(const QString& sCultivo);
// Tells the user that the data database is of another crop (only tells: each caller ends the
// program after it).
void AvisaOtroCultivo();

// A database that opened read-only (a file the user cannot write, or one of the program
// folder) is named in a message: its changes could not be saved.
void AvisaSoloLectura(const BDatos& bd);

// Boolean settings are stored as "True"/"False"; reading also accepts "Verdadero",
// "-1" and "1". Anything else is false.
QString TextoBooleano(bool valor);
bool LeeBooleano(const QString& texto);

// The password menu items of the main window, for kind "ClaveBD" (gClave, column CLAVE)
// or "Clave2" (gClave2, column CLAVE2): opens the password dialog in mode "ELIMINAR" when
// a password of that kind is stored, else "ESTABLECER"; the answer becomes the stored
// password; when one was set or removed it is written into the last 0VERSION row of 'bd'.
// When writing fails the user is told and the previous password is kept.
// Returns true when the stored password changed.
bool CambiaClave(BDatos& bd, const QString& tipoClave);

// Writes a password into CLAVE or CLAVE2 of the last 0VERSION row (empty = Null) and reads
// it back; false when it could not be stored (no version row, missing column, engine error).
bool GuardaClave(BDatos& bd, const QString& tipoClave, const QString& clave);

// Caption of a password menu item: "Eliminar contraseña para " / "Establecer contraseña
// para " followed by "la B. datos" (ClaveBD) or "modificar listas" (Clave2).
QString TextoMenuClave(const QString& tipoClave);
}
