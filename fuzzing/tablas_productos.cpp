// Substance, product and residue-limit table files: the table import over the example database.
#include "Comun.h"

#include "core/BDatos.h"
#include "lists/mdlFuncionesListas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam)
{
    fuzz::Inicia();
    // the first byte chooses the table; the file names it in its header
    static const char* const tablas[][2] = {{"PRODUCTOS_PI", "MACTIVAS.TXT"}, {"PRODUCTOS", "PRODUCTOS.TXT"},
                                            {"LMR", "LMR.TXT"}};
    const auto& t = tablas[tam ? datos[0] % 3 : 0];
    if (tam) { ++datos; --tam; }
    fuzz::Fichero(datos, tam, QString::fromLatin1(t[1]));
    fuzz::Deshaz d;
    mdlFunciones::ImportaTablaProductos(fuzz::Datos(), QString::fromLatin1(t[0]), fuzz::Carpeta(), QString::fromLatin1(t[1]));
    return 0;
}
