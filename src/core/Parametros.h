#pragma once
#include <QString>

// One parcel chosen in the export and sampling-card window.
class Parametros {
public:
    QString CodProv;    // province code
    QString CodTerm;    // municipality code
    QString CodTCat;    // cadastral municipality code (TERMCATAS)
    QString CodParc;    // parcel code
    QString NomParc;    // parcel identification shown in the list

    // CodProv-CodTCat-CodParc
    QString CodigoParcT() const;
};
