#pragma once
#include <QString>

class BDatos;

// The one way windows outside the agenda window create an agenda card (D_AGENDA): the
// card is stored and its name offered at once in the value list its entity type names.
namespace mdlParcelas {

// Characters of a card's name that the value lists hold: a longer name would be cut there,
// and the cut name would name no card.
constexpr int kLargoNombreAgenda = 50;

// Whether a typed card name fits the lists; a longer one is refused, telling its length and
// the limit.
bool NombreAgendaCabe(const QString& nombre);

// Asks for the name of a new card in an input box (prompt and title); a name that does not
// fit the lists is refused and asked again with what was typed. Empty when cancelled.
QString PideNombreAgenda(const QString& texto, const QString& titulo);

// Stores one new card: name and entity type, lines 1 to 3 (an empty text leaves the
// line Null) and, when NumDato is 4 to 13 and Dato is not empty, that further line.
// 1 stored (and the name added to the type's value list), 0 not stored. With Avisar (a name
// the user typed) a name longer than the lists hold is refused (NombreAgendaCabe) and a
// failure is shown: "Elemento de agenda repetido" for a card of that name and type that
// already exists, the error number and description for any other.
int GuardaElementoAgenda(BDatos& BD, const QString& Codigo, int TipoDato, const QString& Dato1,
                         const QString& Dato2, const QString& Dato3, int NumDato, const QString& Dato, bool Avisar);

// Adds the first 50 characters of a card's name to the value list (Z_DATOS_PAR or
// Z_DATOS_OPC of BD) that the entity type names in X_AGENDA of the auxiliary crop
// database. Silent: a type without a list, a missing row or a refused entry add nothing.
void AnadeAgendaALista(BDatos& BD, const QString& Texto, int TipoDato);
}
