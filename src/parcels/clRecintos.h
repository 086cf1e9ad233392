#pragma once
#include <QString>
#include <array>
#include <utility>
#include <vector>

#include "parcels/clRecinto.h"

class BDatos;
class QLabel;
class QTreeWidget;
class Recordset;

// An ordered collection of enclosures under text keys ("k1", "k2", ...), as the enclosure
// set keeps them. Positions count from 1. A missing key (Item, Remove) or a repeated one
// (Add) throws ErrorBD: number 5 "Argumento o llamada a procedimiento no válida" and 457
// "Esta clave ya está asociada a un elemento de esta colección".
class ColeccionRecintos {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    void Add(const clRecinto& r, const QString& clave);
    clRecinto& Item(const QString& clave);
    clRecinto& Item(int posicion);
    QString Clave(int posicion) const;
    bool Existe(const QString& clave) const;
    void Remove(const QString& clave);
    void Clear() { items_.clear(); }

private:
    int Indice(const QString& clave) const;   // -1 when missing
    std::vector<std::pair<QString, clRecinto>> items_;
};

// The enclosures of one reading (one parcel-campaign, the parcels of one crop unit, or the
// parcels of one holding notebook) with their area totals; shown in a list view and saved
// back whole.
class clRecintos {
public:
    clRecintos();

    QString CodParcT;             // code the set is saved under (CODIGOPT, or the unit value)
    int AnioC = 0;                // campaign of the set; GuardaRecintos writes under it
    ColeccionRecintos oRecintos;  // the enclosures in reading order, keys "k1", "k2", ...
    float SupTotalP = 0.0f;       // sum of SuperfT over the enclosures read
    float SupCultP = 0.0f;        // sum of SuperfPI over the enclosures read
    int NoParcUHC = 0;            // different parcels read by LeeRecintosUHC

    // The enclosures of one parcel-campaign, in code order. A failure stops the reading and
    // keeps what was read (no message).
    void LeeRecintos(BDatos& BD, const QString& CodUlvera, const QString& IdParcela, int AnioCamp);
    // The enclosures of the campaign's parcels whose datum NoDatoUHC holds the unit value
    // (for "Horticolas" of one cycle: 0 none, above 3 counts as 1). With an operator code and
    // a notebook datum in the crop profile, only the parcels whose notebook code begins with
    // that operator code.
    void LeeRecintosUHC(BDatos& BD, const QString& auxUHC, int AnioCamp, const QString& CodOPI, int NoCiclo,
                        int NoDatoUHC);
    // The enclosures of the parcels of one holding notebook, with each parcel's order number
    // and surface datum. A query that cannot be opened leaves the set empty; inside a row
    // whatever cannot be read is left empty.
    void LeeRecintosCE(BDatos& BD, const QString& auxCE, int AnioCamp, int NoCiclo);

    // Shows the set: one item per enclosure (key, kept in Qt::UserRole of column 0:
    // "k" + 4-digit position + "~" + campaign + parcel code; texts in columns 0..11) and the
    // totals caption with the scope word Modo ("PARCELA", "UHC", "Explotación").
    void LlenaListaRecintos(BDatos& BD, QTreeWidget* Lista, QLabel* TotalesSup, const QString& Modo);

    // Replaces the stored enclosures of CodParcT and AnioC by the set, all or nothing:
    // a failure (two enclosures with the same code among others) keeps the stored rows and
    // throws ErrorBD.
    void GuardaRecintos(BDatos& BD);

    // Removes one enclosure from the set (the totals stay); a missing key throws ErrorBD.
    void EliminaRecinto(const QString& RecintoK);

private:
    void Inicia(int AnioCamp);
    clRecinto LeeFila(Recordset& rs);
    std::array<QString, 7> campos_;   // column of each code part, 1..6
    int numCampos_ = 0;
};
