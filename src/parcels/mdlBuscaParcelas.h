#pragma once
// Database work of the parcel search window: the search of each tab, the rows of its list and
// the marking of the found group as the selection of the data database.
#include <QList>
#include <QString>

class BDatos;

namespace mdlBuscaParcelas {

// Working values of the search window that the queries depend on.
struct EstadoBusqueda {
    bool listo = true;          // the window finished loading
    int tab = 1;                // 1 parcel datum, 2 operation datum, 3 province and campaign
    QString tipoOpc;            // operation type of tab 2
    int ciclo = 0;              // item data of the chosen cycle (vegetables crop); 0 = " Todos"
    bool marcar = false;        // chkMarcar
    // Criteria of the current tab, as MarcaSeleccion passes them on.
    QString columna;            // datum column (tabs 1 and 2)
    QString valor;              // search value, "0Sin Dato", or the province code (tab 3)
    short campania = 0;         // campaign filter (tab 1; 0 = "TODAS") or campaign year (tab 3)
};

// One item of the found list.
struct FilaParcela {
    QString clave;              // "P1", "P2", ...
    QString texto;              // mdlLeeCombos::TextoParcela
    QString provincia;
    QString municipio;
    QString campania;           // mdlCampania::NombreCampania
};

struct ResultadoBusqueda {
    QList<FilaParcela> filas;
    QString total;              // lblTotal; empty when nothing was found or searched
};

inline const QString kSinDato = QStringLiteral("0Sin Dato");
inline const QString kTodas = QStringLiteral("TODAS");

// Query texts of the current tab (values quoted through mdlSQL::Texto).
QString SQLBusqueda(const EstadoBusqueda& e, const QString& columna, const QString& valor, short campania);
QString SQLMarcaGrupo(const EstadoBusqueda& e, const QString& columna, const QString& valor, short campania);

// Runs the search of the current tab; an empty result when not ready, with campaign -1 or an
// empty value. Failures of the query reach the caller (ErrorBD).
ResultadoBusqueda BuscaParcelas(BDatos& bd, const EstadoBusqueda& e, const QString& columna,
                                const QString& valor, short campania);

// Marks the parcel-campaigns that the current tab's search finds.
void MarcaGrupo(BDatos& bd, const EstadoBusqueda& e, const QString& columna, const QString& valor,
                short campania);

// With 'marcar' ticked: clears every mark, then marks the group of the criteria in 'e'.
void MarcaSeleccion(BDatos& bd, const EstadoBusqueda& e);

}
