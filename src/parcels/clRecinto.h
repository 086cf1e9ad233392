#pragma once
#include <QString>
#include <array>

// One land-register (SIGPAC) enclosure of an agricultural parcel: its six code parts,
// its two areas and the parcel it belongs to.
class clRecinto {
public:
    float SuperfT = 0.0f;     // total area of the enclosure; 0 when not given
    float SuperfPI = 0.0f;    // area of it the parcel cultivates; 0 when not given
    QString ParcelaT;         // CODIGOPT of the agricultural parcel
    QString NombParc;         // its identification (DATO1)
    QString NoOrdPar;         // its order number inside its holding notebook
    QString SupToPar;         // its surface datum as stored on its parcel sheet

    // Code parts: 1 province, 2 municipality, 3 polygon, 4 parcel, 5 enclosure,
    // 6 sub-enclosure. Empty until set; other numbers read as empty and are not stored.
    QString DatoRecinto(int NoDato) const;
    // Stores the text as given, except that an enclosure (part 5) longer than two
    // characters keeps its last two ("005" -> "05").
    void DatoRecinto(int NoDato, const QString& valor);

    // Names of the province and the municipality of the enclosure (common auxiliary
    // database); empty when not found.
    QString NomProvin() const;
    QString NomTermin() const;

private:
    std::array<QString, 7> partes_;   // 1..6 used
};
