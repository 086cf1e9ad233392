// Network daily climate files: the import over the example database.
#include "Comun.h"

#include "core/BDatos.h"
#include "climate/frmActKOR.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam)
{
    fuzz::Inicia();
    const QString f = fuzz::Fichero(datos, tam, QStringLiteral("CO101.txt"));
    fuzz::Deshaz d;
    static frmActKOR* imp = new frmActKOR;
    imp->BD = &fuzz::Datos();
    imp->ImportaDiario(f, QStringLiteral("CO101"));
    return 0;
}
