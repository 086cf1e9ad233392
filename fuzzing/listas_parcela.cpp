// Parcel list files: the list import over the example database.
#include "Comun.h"

#include "core/BDatos.h"
#include "lists/mdlFuncionesListas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam)
{
    fuzz::Inicia();
    fuzz::Fichero(datos, tam, QStringLiteral("DPARCELA.TXT"));
    fuzz::Deshaz d;
    mdlFunciones::ImportaListasParcela(fuzz::Datos(), QStringLiteral("Z_DATOS_PAR"), fuzz::Carpeta(), QStringLiteral("DPARCELA.TXT"));
    return 0;
}
