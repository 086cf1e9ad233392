// Chart files (.GRV).
#include "Comun.h"

#include "core/BDatos.h"
#include "charts/curves/mdlFicherosGrafica.h"

// Has the chart reader parse each input from a rewritten G.GRV; a rejected file also returns 0,
// its error text ignored.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam)
{
    fuzz::Inicia();
    const QString f = fuzz::Fichero(datos, tam, QStringLiteral("G.GRV"));
    mdlFicherosGrafica::DefinicionGrafica g;
    QString error;
    mdlFicherosGrafica::LeeGrafica(f, g, error);
    return 0;
}
