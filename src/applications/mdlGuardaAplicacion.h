#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

class BDatos;
class RegistroLeido;
class clAplicacion;
class QTreeWidget;

// Saving the application card: the checks of the card (lines, order number, order date,
// repeated order number, repeated active substance), the removal of the rows stored for the
// application, the relinking of foliar fertilisers to a changed order number and the writing
// of the application. The card hands over what it shows and gets the outcome back.
namespace mdlGuardaAplicacion {

// What the card holds when it is saved, and what the save gives back.
struct FichaAplicacion {
    QString Modo;                       // "NEW" for a new application; any other text edits
    int Anio = 0;                       // campaign the card was opened for
    QString NoOrdenAbierto;             // stored order number (empty: new or pasted application)
    int AnioAbierto = 0;                // stored calendar year
    int DiaJulAbierto = 0;              // stored day of the year
    QDate FechaAplic;                   // application date picker
    QDate FechaOrden;                   // order date picker
    std::array<QString, 20> txtDAplic;  // texts of head boxes 1..19 (box 2 is rewritten)
    QStringList Lineas;                 // keys of the lines of the list, in list order
    // The stored application's head as the card showed it (none for a new or pasted one): the
    // save goes on only while another user has neither deleted it nor changed a datum the card
    // changes, and writes only the head data and lines the user changed, added or removed, so
    // that what another user stored in the rest stays.
    const RegistroLeido* Cabecera = nullptr;

    // Results
    int Resultado = -1;                 // -1 the card stays open, 0 left without saving, 1 saved
    int DiaResultado = 0;               // day of the year of the saved application
    QString NoOrdenResultado;           // order number saved
    QString FechaResultado;             // application date "dd/mm/yyyy"
    bool FocoEnOrden = false;           // the card puts the focus back in box 1
    bool AplicacionBorrada = false;     // the stored application was deleted (no lines left)
    int Rechazo = 0;                    // 3167 / 3197 when the head or a line was deleted / changed by another user
};

// The card's two exit buttons: index 0 leaves without saving (0), index 1 saves as above.
// Returns the outcome, also left in ficha.Resultado. The application's parcel, campaign and
// lines are those already held by 'aplic'; its order number, day columns and head data are
// set here before it is written. A failure while deleting or writing is undone (the stored
// application stays as it was) and told, asking whether to leave the card without saving it:
// 0 when the user gives it up, the card stays open otherwise.
int cmdSalir_Click(BDatos& BD, clAplicacion& aplic, FichaAplicacion& ficha, int Index);

// 1 when the parcel's campaign holds an application head of that order number (numOrden not
// empty), or, otherwise, a product line of the application's day with that active substance;
// 0 when there is none or the query fails.
int CompruebaRepetido(BDatos& BD, const clAplicacion& aplic, const QString& numOrden, const QString& materiaActiva);

// The condition that finds a stored application's head row by its parcel, calendar year, day
// of the year and order number.
QString DondeCabecera(const clAplicacion& aplic, int anio, int diaJul, const QString& numOrden);

// Relinks the foliar-fertiliser rows of the parcel on the application's day from the former
// order number to the new one; errors ignored. Nothing is done for an empty former number.
void RenumeraAbonos(BDatos& BD, const clAplicacion& aplic, const QString& nuevoOrden, const QString& ordenAnterior);

// Keys (Qt::UserRole of column 0) of a list view's items, in list order.
QStringList ClavesLista(const QTreeWidget* lista);
}
