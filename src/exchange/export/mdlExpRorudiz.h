#pragma once
#include <QDate>
#include <QList>
#include <QString>

#include "core/Parametros.h"

class BDatos;
class QIODevice;

// The Rorudiz export of the exchange window: for the selected parcels of one campaign, a
// plantations file (one line per parcel) and an operations file (fertilisations, irrigations,
// tillage, harvests, sowings and treatments), both semicolon-separated, with the parcel and
// operation values turned into Rorudiz codes by the code tables of URorudiz.mdb.
namespace mdlExpRorudiz {

// Password of the codes database.
inline const QString kClaveCodigos = QStringLiteral("Bexolun4728");

// The whole export ("Exportar" of the window's Rorudiz mode) on the window's data database,
// campaign year and selected parcels: codes database, save dialog, marks, both files and the
// closing message. 'hoy' is the date of the proposed file name.
void ExportaRorudiz(BDatos& BDie, int Anio, const QList<Parametros>& colSelecc,
                    const QDate& hoy = QDate::currentDate());

// Proposed name of the plantations file: entity (setting EntidadRemit, "ExpRorudiz_" when
// empty) + "_" + yyyy-mm-dd + ".txt".
QString NombrePropuesto(const QDate& hoy);
// Folder the save dialog starts in: the setting defPathExpRorudiz when that folder exists,
// else the folder of the data database. Ends with its separator.
QString CarpetaInicial();
// The operations file beside the plantations file: the path less its last four characters
// followed by "_o.txt".
QString RutaOperaciones(const QString& rutaPlantaciones);

// Writes the plantations and operations files as a pair: each written whole beside its name,
// and the two put in place so that even a killed write leaves the old pair or the new one
// (after CompletaParesAlIniciar, wherever the pair went). False, with the cause naming the
// file, when a file cannot be written or put in place: the earlier pair then stays, or is put
// back (a file already put in place takes back the earlier one), and the cause says so; what
// the system refuses to put back now is left for the next start, which completes the pair or
// puts it back, and the cause says that instead.
bool EscribePar(const QString& rutaPlantaciones, const QByteArray& plantaciones, const QByteArray& operaciones,
                QString& causa);
// Completes the renames of a pair write that was killed half-way, or puts the earlier pair back
// where a rename is refused; true when none is left.
// False too while the pair's folder is out of reach: its record in the user folder stays.
bool CompletaParPendiente(const QString& rutaPlantaciones);
// The same for every pair of a folder; true when none is left.
bool CompletaParesPendientes(const QString& carpeta);
// Records in the user folder that a pair is about to be put in place at 'rutaPlantaciones', so
// that a start completes it whatever folder it went to; false, with the cause naming the
// record's file, when it cannot be written.
bool ApuntaParPendiente(const QString& rutaPlantaciones, QString& causa);
// At the start of the crop's work and before every export: completes the pairs that a killed
// export left half renamed, wherever they went (as recorded in the user folder) and in the
// folder the crop's exports go to (CarpetaInicial: the one remembered from the last export,
// else the data database's), so that the other program never finds a mixed pair. True when
// no pair is left pending.
bool CompletaParesAlIniciar();

// The D_OPC rows of one parcel, campaign and record type in day order.
QString SQLOperRorudiz(const QString& codigoPT, int anio, const QString& tipoMuestreo);
// Start of an operations line: kind;order;date;reference 1;reference 2 and, for every kind
// but P03 and P05, ;name (no ';' at its end).
QString CabeceraLineaRorudiz(const QString& tipo, int numOrden, long diaJut, const QString& ref1,
                             const QString& ref2, const QString& nomParc);

// The writers of the operations file: each writes the lines of one kind for one parcel.
// 'nomParc' is the parcel's identification in full; the lines of the plain kinds carry its
// first ten characters.
class EscritorOperaciones {
public:
    EscritorOperaciones(BDatos& datos, BDatos& codigos, int anio, QIODevice& salida);

    void EscribeOperRorudizP01(const QString& nomParc, const QString& codigoPT, const QString& ref1, const QString& ref2);
    void EscribeOperRorudizP02(const QString& nomParc, const QString& codigoPT, const QString& ref1, const QString& ref2);
    void EscribeOperRorudizP04(const QString& nomParc, const QString& codigoPT, const QString& ref1, const QString& ref2);
    void EscribeOperRorudizP08(const QString& nomParc, const QString& codigoPT, const QString& ref1, const QString& ref2);
    void EscribeOperRorudizP30(const QString& nomParc, const QString& codigoPT, const QString& ref1, const QString& ref2);
    // Treatments: "P03" herbicides, "P05" the other plant-protection products.
    void EscribeOperRorudizTrat(const QString& tipo, const QString& nomParc, const QString& codigoPT,
                                const QString& ref1, const QString& ref2);

private:
    QString CodigoOpc(const QString& tipoMuestreo, const QString& valor);
    void Linea(const QString& linea);

    BDatos& datos_;
    BDatos& codigos_;
    int anio_;
    QIODevice& salida_;
};
}
