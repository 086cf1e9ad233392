// Notebook exchange files: the notebook import over the example database.
#include "Comun.h"

#include "core/BDatos.h"
#include "notebook/mdlFicheroCuadernos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam)
{
    fuzz::Inicia();
    const QString f = fuzz::Fichero(datos, tam, QStringLiteral("Cuadernos.TXT"));
    fuzz::Deshaz d;
    mdlFicheroCuadernos::ImportaCuadernos(fuzz::Datos(), f);
    return 0;
}
