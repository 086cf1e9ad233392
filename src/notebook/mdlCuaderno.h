#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

class BDatos;

// The notebook rows (D_CUADERNOS) and the notebook data of the parcels kept in step:
// creating a notebook from its operator's campaign, changing a notebook's code everywhere,
// numbering a notebook's parcels 01, 02 ..., checking those numbers before printing, and
// the sowing date of a parcel among its water-management records.
namespace mdlCuaderno {

// The operator code of a notebook: the first 11 characters of its code, except for the
// processing tomato, whose codes do not begin with it and whose header keeps it in its first
// datum. Empty when there is none.
QString OperadorCuaderno(BDatos& bd, const QString& codigo);

// True where the parcels' operator datum is the datum of the ATRIA group (the wooded pasture,
// which works with groups), holding the group's name rather than its code.
bool DatoOperadorEsNombre();

// What a parcel's operator datum holds for the operator of that code: the code itself, or
// where that datum holds the group's name, the name on the group's agenda card (Null when the
// card has none). Every writer of that datum takes its value from here.
QVariant DatoOperadorParcela(BDatos& bd, const QString& codOperador);

// Adds the notebook row: code, campaign, holding (when given), operator code (its first
// 11 characters; not for the processing tomato) and the data of the operator's campaign
// (D_OPIs) and, for ATRIA groups, the group's name from its agenda card.
// 1 added; 0 when refused (a code that exists already above all). With 'avisar', a
// repeated code shows "Ya hay abierto un cuaderno con ese código" and any other failure
// the engine's description; without it nothing is shown.
int CreaCuaderno(BDatos& bd, const QString& codigo, int anio, const QString& explotacion, bool avisar);

// Rewrites a notebook's code everywhere it is used: its row (with the operator code of the
// new code, except for the processing tomato), its plans and every parcel (any campaign)
// that names it. Every change of a notebook's code goes through here. Throws ErrorBD; the
// caller holds the transaction that undoes a half-made change and tells the user.
void RecodificaCuaderno(BDatos& bd, const QString& codigoAnt, const QString& codigoNuevo);

// Gives a notebook a new code, in its row, its plans and every parcel (any campaign) that
// carried the old one. 1 changed; 0 when a notebook with the new code exists ("Ya existe un
// Cuaderno con ese código", nothing changed) or on failure ("Error al modificar código
// Cuaderno"; the change is undone whole).
int CambiaCodCuaderno(BDatos& bd, const QString& codigoAnt, const QString& codigoNuevo);

// Numbers the notebook's parcels of a campaign 01, 02 ... in parcel-code order (100 and
// on unpadded), whatever number they had. A failure shows the engine's description and
// stops; the parcels numbered until then keep their numbers.
void NumeraParcelas(BDatos& bd, const QString& codigo, int anio);

// Checks the parcels' numbers inside a notebook: every number shared by several parcels
// is named (AvisaNumRepetido) and parcels without a number are reported once.
// 'campoCuaderno' is the parcels' notebook-code column ("DATO" + number); the cycle (1-3)
// selects the parcels of the vegetables crop. Returns the number of anomalies (0 on a
// database error, without a message).
int CompruebaNumParcelas(BDatos& bd, const QString& campoCuaderno, const QString& codigo, int ciclo);

// Shows which parcels of the notebook share the number: "Las parcelas, A, B tienen el
// mismo CODIGO DE PARCELA EN C. EXPLOTACIÓN = 03". A database error shows nothing.
void AvisaNumRepetido(BDatos& bd, const QString& campoCuaderno, const QString& codigo, const QString& numero,
                      int ciclo);

// Date of the parcel's sowing on water in the campaign: the latest water-management
// record (MNJAGUA) whose action begins with "SIEMBRA", in the date form 0 "dd/mm",
// 1 "dd/mm/yy" or 2 "dd/mm/yyyy"; "Sin dato" when there is none; empty on a database error.
QString FechaSiembraAgua(BDatos& bd, const QString& codProvincia, const QString& codTermino,
                         const QString& codParcela, int anio, int modo);

// Vegetables: the parcels of a notebook that its list leaves out because their code is not a
// land-register one ("code  name" each); nothing for the other crops.
QStringList ParcelasFueraCE(BDatos& bd, const QString& codCuaderno);
}
