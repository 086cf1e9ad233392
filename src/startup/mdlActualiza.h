#pragma once
#include <QList>
#include <QString>

class BDatos;

// Upgrade of the data database at each main-window load: refusal of databases this program
// cannot serve, the version steps by crop, the tables and columns later versions added, the
// copying of master lists and tables from the auxiliary crop database, and the derived data
// rebuilt at every start.
namespace mdlActualiza {

// Outcomes of ActualizaBD.
inline constexpr int ResRechazada = -1;   // the database is refused; the program ends
inline constexpr int ResNada = 0;         // nothing to announce
inline constexpr int ResNovedades = 1;    // show the news help once the main window is active
inline constexpr int ResAvisoATRIA = 51;  // show the help on opening an ATRIA campaign

// The upgrade pass on the open data database. 'bloqueo' is 1 when the database's lock file
// stayed after the attempt to remove it; it has no effect on the pass. Reads gLastVersBD,
// gLastAct, gCultivo, gModoATRIA and gBDAux. An engine error that the pass does not pass
// over is reported and refuses the database (-1); the step it happened in is undone.
int ActualizaBD(BDatos& bd, int bloqueo);
// Whether ActualizaBD refuses a data database at this level (0VERSION's LASTACT): not a valid
// level, or older than the program can bring up to date.
bool NivelRechazado(const QString& lastAct);

// Indexes that let the start and the notebook read only their rows (the treatment rows without a
// first datum or key, the parcels of a notebook by gNumDatoCuaderno), made when missing. Part of
// every start; one that cannot be made is passed over.
void AseguraIndices(BDatos& bd);
// Whether the database holds an index of that name (as the engine names it); an unreadable
// schema counts as holding it.
bool ExisteIndice(BDatos& bd, const QString& nombre);

// ---- What a start writes, for the check that reads the file before ----
// The indexes of AseguraIndices: their table, their name as the file has it, their statement.
struct IndiceArranque {
    QString tabla, nombre, sql;
};
QList<IndiceArranque> IndicesArranque();
// The clean-ups of every start: the rows of `tabla` where `condicion` (the engine's dialect)
// holds are deleted. A table without such rows is not written.
struct Limpieza {
    QString tabla, condicion;
};
QList<Limpieza> LimpiezasArranque();
// Whether a database at these levels (0VERSION's LASTACT and NUEVOCODIGO, the declared type of
// its ORDEN column as BDatos::TipoCampo gives it, empty when missing) has a version step or the
// widening of ORDEN still to run: work done once, which writes beyond the every-start tables.
bool PasosPendientes(const QString& lastAct, const QString& nuevoCodigo, const QString& tipoOrden);
// Whether EnsanchaOrdenVersion remakes a column of that declared type (empty when missing).
bool OrdenPorEnsanchar(const QString& tipo);

// ---- Tables and columns added by later versions (each statement's failure is ignored) ----
void CreaTablaRecintos(BDatos& bd);        // zRELPARCELAS_SIG2
void CreaTablasMedias(BDatos& bd);         // B_MEDIAS2, X_MEDIAS2
void CreaTablaMezclas(BDatos& bd);         // TEMPmezclaMA
void CreaTablasX(BDatos& bd);              // X_PARCELAS, X_OPC dropped and created again
void AnadeCamposParcela(BDatos& bd, int primero, int ultimo);   // D_PARCELAS DATOn TEXT(50)
void AnadeCamposMuestreo(BDatos& bd, int primero, int ultimo);  // D_MUESTREOS DATOn SINGLE
void AnadeCamposOPIs(BDatos& bd);          // D_OPIs TECAT, TIPOSTAT, EMPRESA
void CreaTablaAgentesBio(BDatos& bd);      // Z_AGENTESBIO2
void CreaTablaProdUsos(BDatos& bd);        // PROD_MAPA_u
void CreaTablaLMR(BDatos& bd);             // LMR with one limit column (dropped first)
void CreaTablaLMRHorticolas(BDatos& bd);   // LMR with one limit column per vegetable species
// 0VERSION.ORDEN as wide as the notebook's regulation line (255 characters): added when
// missing, made again wider with its values kept when narrower; all or nothing (throws ErrorBD).
void EnsanchaOrdenVersion(BDatos& bd);
// The agenda cards as the notebook cover and the treatment orders print them: an operator's
// card (type 22) that keeps the surnames apart in lines 2 and 3 gets the whole name in line 1,
// which is printed alone, and lines 2 and 3 are emptied; a certification body's card (type 6)
// whose line 1 repeats its name loses that line, which is printed as its registration number.
// Cards already so are left alone, so it may run at every start; all or nothing (throws ErrorBD).
void AjustaFichasAgenda(BDatos& bd);

// ---- Lists and tables copied from the auxiliary crop database ----
// One entry of a value list: Z_DATOS_OPC (type, datum number = leading digits of 'codigo')
// or Z_DATOS_PAR ('codigo' such as "P19"). An entry already there is refused silently.
void AnadeDatoLista(BDatos& bd, const QString& tabla, const QString& tipo, const QString& codigo,
                    const QString& texto);
// Appends the master copy (gBDAux) of a value list, whole or one list of it ('filtro': the
// list code for Z_DATOS_PAR, the operation type for Z_DATOS_OPC). Fields go by position.
// An error opening either record set reaches the caller; later errors are passed over.
void RefrescaLista(BDatos& bd, const QString& tabla, const QString& filtro);
// Appends every row of a table of one database to a table of another (empty target name:
// the source's name); fields go by name; refused rows and missing fields are passed over.
void CopiaTabla(BDatos& origen, BDatos& destino, const QString& tablaOrigen, const QString& tablaDestino);
// Replaces PRODUCTOS and the ministry-sourced PRODUCTOS_PI rows by their master copies.
// An engine error in its deletions reaches the caller.
void RecargaProductos(BDatos& bd);

// ---- Derived data rebuilt by the upgrade ----
// CODIGOPT = province-municipality-parcel on every row of a record table.
void RehaceCodigoPT(BDatos& bd, const QString& tabla);
// DIAJUT, DIAOR2 and DIAORD of the dated records where any of them is 0 or Null.
void RecalculaDias(BDatos& bd, const QString& tabla);
// Adds the sampling data newly defined in X_ELABORADOS (gBDAux) to X_MUESTREOS, recomputes
// their summary-card order NoRDEN and removes data no longer defined. Errors passed over.
void ActualizaOrdenMuestreos(BDatos& bd);
// Rewrites B_MUESTREOS.NUMDATOS of the auxiliary crop database from X_ELABORADOS;
// "Error ANDM al actualizar Base datos" when there are no sampling data definitions.
void ActualizaNumDatos();
// Recreates the data database's X_PARCELAS and X_OPC from the auxiliary definitions.
void RehaceDefinicionesListas(BDatos& bd);

// ---- Crop data corrections ----
void ActualizaZonasAlgodon(BDatos& bd);
void LimpiaListasRemolacha(BDatos& bd);
void RemapeaMuestreosRemolacha(BDatos& bd);
void ActualizaVariedadesArroz(BDatos& bd, const QString& variedad, const QString& codigo,
                              const QString& tipoSemilla);
void AnadeProductosCultivo(BDatos& bd);
void LimpiaListasArroz(BDatos& bd);
void ActualizaZonasArroz(BDatos& bd);
void CorrigeInundacionArroz(BDatos& bd);
void ActualizaEspeciesMelocoton(BDatos& bd);
}
