// Agenda exchange files: the agenda import over the example database.
#include "Comun.h"

#include "core/BDatos.h"
#include "registers/mdlAgendaFichero.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam)
{
    fuzz::Inicia();
    const QString f = fuzz::Fichero(datos, tam, QStringLiteral("Agenda.TXT"));
    fuzz::Deshaz d;
    mdlAgendaFichero::ImportaAgenda(fuzz::Datos(), f);
    return 0;
}
