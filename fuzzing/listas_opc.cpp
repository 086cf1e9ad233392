// Operation list files: the list import over the example database.
#include "Comun.h"

#include "core/BDatos.h"
#include "lists/mdlFuncionesListas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam)
{
    fuzz::Inicia();
    const QString f = fuzz::Fichero(datos, tam, QStringLiteral("OPERACIONES.TXT"));
    fuzz::Deshaz d;
    mdlFunciones::ImportaListasOpc(fuzz::Datos(), QStringLiteral("Z_DATOS_OPC"), fuzz::Carpeta(), QStringLiteral("OPERACIONES.TXT"));
    (void)f;
    return 0;
}
