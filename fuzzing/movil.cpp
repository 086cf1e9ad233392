// Mobile field-data and request files: read, and the parcels of a read file imported.
#include "Comun.h"

#include "core/BDatos.h"
#include "exchange/mobileimport/mdlImpDAFE.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam)
{
    fuzz::Inicia();
    // the first byte chooses the mode: the field-data program or a request file
    const bool atria = tam && (datos[0] & 1);
    if (tam) { ++datos; --tam; }
    mdlImpDAFE::ValoresVentana v;
    v.Modo = atria ? QStringLiteral("ATRIA") : QStringLiteral("DAFE");
    v.RutaFichero = fuzz::Fichero(datos, tam, QStringLiteral("movil.txt"));
    v.txtAnio = QStringLiteral("2012");
    v.txtNomATRIA = QStringLiteral("FUZZ");
    if (!mdlImpDAFE::LeeFicheroDAFE(v)) return 0;
    fuzz::Deshaz d;
    mdlImpDAFE::ImportaParcelas(v, fuzz::Datos());
    return 0;
}
