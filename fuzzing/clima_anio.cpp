// Station-year climate files: the import in both modes over the example database.
#include "Comun.h"

#include "core/BDatos.h"
#include "climate/frmActClima.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam)
{
    fuzz::Inicia();
    const bool reemplazar = tam && (datos[0] & 1);
    if (tam) { ++datos; --tam; }
    const QString f = fuzz::Fichero(datos, tam, QStringLiteral("SE012010.UCL"));
    fuzz::Deshaz d;
    static frmActClima* imp = new frmActClima;
    imp->BD = &fuzz::Datos();
    imp->ImportaFicheroClima(f, reemplazar);
    return 0;
}
