#pragma once
#include <QList>
#include <QString>

class BDatos;

// Import of parcel-campaigns from another data database of the same crop into the open one:
// choice and check of the source (same crop and campaign start, version 5.3 or later),
// listing of its parcel-campaigns, marking of the chosen ones in the source and the copy
// (parcels with their records and enclosures; on request notebooks and agenda, machinery,
// lists and climate data). The import window passes its controls' values in and shows
// what comes back; every message goes through ui::MsgBox.
namespace mdlImportBD {

// One parcel-campaign of the source, at its position in the source list.
struct ParcelaOrigen {
    QString CodProvincia;
    QString CodTermino;
    QString CodParcela;
    int Anio = 0;
    QString Texto;          // the entry's text
    bool Marcada = false;   // ticked by the user
};

// What to do with parcel-campaigns already in the target, and the other data to bring.
struct OpcionesImport {
    int OpcionImport = 2;   // 1: replace with the imported data; any other: only new dates
    bool AgendayCE = false;     // notebooks, agenda and operators
    bool Maquinaria = false;    // machines and their revisions
    bool ListasyMA = false;     // value lists, products and active substances
    bool Clima = false;         // climate stations and data of every year
};

// Lowest data version accepted as a source (compared as text).
inline const QString VersionMinima = QStringLiteral("5.3");

// The remembered option (setting OptMachak of the crop's section, default 2); 0 when the
// setting is not a number.
int LeeOpcionImport();
// Explanation shown under the options for the chosen one.
QString InfoOpcion(int opcion);
// Window title and file-open dialog for the source: the chosen path, or "" when cancelled.
QString TituloVentana();
QString EligeFichero();

// Opens the file as the source and checks it: 1 accepted, 0 refused with its message.
// An accepted source gets its missing day columns of the record tables computed.
// The open data database itself is refused (importing it onto itself would delete the
// records of the replaced parcel-campaigns).
int CompruebaBDOrigen(BDatos& origen, const QString& ruta, BDatos& destino);
// Clears every mark of the source and lists its parcel-campaigns (province, municipality,
// parcel, year): 1 listed, 0 none (no message) or a failure ("Error al Leer Fichero...");
// on failure the entries listed so far stay.
int LlenaParcelasOrigen(BDatos& origen, QList<ParcelaOrigen>& parcelas);
// After a file is chosen: closes the previous source, empties the list, checks the file
// and lists its parcels. Returns whether the source is valid (1) or not (0).
int AbreOrigen(BDatos& origen, const QString& ruta, BDatos& destino, QList<ParcelaOrigen>& parcelas);

// Runs the import of the ticked parcel-campaigns. 1 when it ran ("Importación Terminada"
// shown, the option saved; the window closes), 0 when refused with a message (no valid
// source, nothing ticked, the marks could not be set) or undone as a whole with a message (a
// copy failed, or a table of either database could not be read whole: the message names the
// damaged database and the table).
int Importa(BDatos& origen, BDatos& destino, const QList<ParcelaOrigen>& parcelas, int fuenteValida,
            const OpcionesImport& opciones);
}
