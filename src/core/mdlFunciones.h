#pragma once
#include <QString>
#include <QStringList>

class BDatos;

// Shared functions of the program: one-field lookups, the password gate, values of a
// parcel's records, zone lookups, upkeep of the data database and the summary-card layout.
// (The chart preferences and printer margins of this module live in src/core/print/.)
namespace mdlFunciones {

// ---- One-field lookups, password gate and reference additions ----

// Value of one column in the first row matching one or two keys; empty when there is none,
// when the value is Null or when anything fails (no message). With a second key column,
// the second text value wins; when it is empty the number is compared instead.
QString LeeDato(BDatos& bd, const QString& tabla, const QString& campo1, const QString& valor1,
                const QString& campo2, const QString& valor2, int valor2Num, const QString& campoResult);

// Lets an editing action through when no password is set or it was already given;
// otherwise asks for it (password dialog, mode "SOLICITAR"). A correct answer sets 'dada'.
bool CompruebaClave(const QString& clave, const QString& tipoClave, bool& dada);

// A numeric text cut to two decimals and preceded by blanks so that numbers line up
// in a box of the given width (48 on the sampling sheet, 36 on the summary card).
QString AlineaNumero(const QString& numero, int ancho);

// A person's whole name from its parts (name, surnames): each part trimmed, the empty ones left
// out, one blank between the others.
QString NombreCompleto(const QStringList& partes);

// Agenda entity type of a sheet datum (CAMPOAGENDA); 0 when there is none.
// X_PARCELAS is keyed by the datum code text, the other tables by type and datum number.
// A query that cannot be opened throws ErrorBD.
int LeeCampoAgenda(BDatos& bd, const QString& tabla, const QString& codDato, const QString& tipoMuestreo,
                   int numDato);

// Adds a province (B_PROVINCIAS) or a municipality (B_TERMINOS); silent on any failure.
void AnadeProvinciaTermino(BDatos& bd, const QString& tabla, const QString& codProvincia,
                           const QString& descProvincia, const QString& codTermino, const QString& descTermino);

// Sets every sampling default value to -1 (no default).
void MarcaTodosDatos();

// ---- Record and parcel lookups ----

// Date (dd/mm/yyyy) of the parcel's last laser levelling (LABORE2) in any campaign;
// "Sin dato" when there is none. Failures throw ErrorBD.
QString FechaUltimoLABORE2(BDatos& bd, const QString& codProvincia, const QString& codTermino,
                           const QString& codParcela);
// A column of the parcel's D_PARCELAS row of one year; empty when none.
QString LeeDatoParcelaAnio(BDatos& bd, const QString& codigoPT, int anio, const QString& campo);
// A column of the first (modo != 1) or last (modo 1) operation of a type in a campaign.
QString LeeDatoOpcParcela(BDatos& bd, const QString& codProvincia, const QString& codTermino,
                          const QString& codParcela, int campania, const QString& tipoOpc,
                          const QString& campo, long modo);
QString LeeDatoOpcCampania(BDatos& bd, const QString& codigoPT, int campania, const QString& tipoOpc,
                           const QString& campo, long modo);
// Sum of the non-zero numeric values of a column of the operations of a type between two
// DIAJES (inclusive); 'cuenta' receives how many values were summed.
float SumaDatoOpc(BDatos& bd, const QString& tipoOpc, const QString& campo, const QString& codigoPT,
                  long diaJesIni, long diaJesFin, int& cuenta);
// Campaign of the parcel's latest analysis of a type; 0 when none.
int UltimaCampaniaAnalisis(BDatos& bd, const QString& tipoAnalisis, const QString& codProvincia,
                           const QString& codTermino, const QString& codParcela);
// Header texts of a notebook to carry into a new campaign; 1 found, 0 not found.
int LeeCuaderno(BDatos& bd, const QString& codigo, QString& dato3, QString& dato4, QString& dato5,
                QString& dato6, QString& dato7);
bool ExisteCuaderno(BDatos& bd, const QString& codigo);
// Operators registered for a campaign year.
int CuentaOPIs(BDatos& bd, int anio);
// 1 when the parcel has an application head with that order number in the campaign.
int ExisteNumOrden(BDatos& bd, const QString& codigoPT, int campania, const QString& numOrden);
// A column of the last 0VERSION row: "" for Null, "-1" when it cannot be read.
QString LeeDatoVersion(BDatos& bd, const QString& campo);
// Width of a sized text column (the n of its TEXT(n) type); 0 when the column is of another
// type, unknown or unreadable.
int AnchoCampoTexto(BDatos& bd, const QString& tabla, const QString& campo);
// Vulnerable zone (common auxiliary database) and sugar-beet zone (auxiliary crop database)
// of a land-register polygon key; 0 when none ('descZona' then keeps its value).
int ZonaZV(const QString& preCodT, QString& descZona);
int ZonaZB(const QString& preCodT, QString& descZona);
// Removes the lock file left beside the data database: 0 done or none, 1 it stayed.
int BorraBloqueoBD();
// Points every parcel of a crop unit to one reference parcel (failures ignored).
void AsignaParcelaReferencia(BDatos& bd, const QString& valorUHC, int numDato, const QString& textoRef,
                             int anio);

// ---- Summary-card layout and phenology summary ----

// Rebuilds the theme and datum rows of FICHA_R from the sampling data selected for the
// card. Failures throw ErrorBD; rows written until then stay.
void RehaceFichaR(BDatos& bd);
// Writes the card's first theme when phenology data are selected; next datum number.
int IniciaFichaR(BDatos& bd);
// Three state codes of a phenological-state string ("ABC" or "BAC" order); empty on failure.
QString ResumenEstadosF(const QString& estados, const QString& orden, const QString& separador);
}
