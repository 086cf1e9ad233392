// Chart header files (.CAU).
#include "Comun.h"

#include "core/BDatos.h"
#include "charts/curves/mdlFicherosGrafica.h"

// Passes each input through a file to the header reader; results are fresh locals, dropped
// unchecked, so only crashes count.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam)
{
    fuzz::Inicia();
    const QString f = fuzz::Fichero(datos, tam, QStringLiteral("C.CAU"));
    std::array<Cabecera, 4> lineas;
    int alto = 0;
    mdlFicherosGrafica::LeeCabecera(f, lineas, alto);
    return 0;
}
