/*
 * Recognises by text fragments which expected warnings appear as notes beside a box, and scripts
 * each one as a note or as a message box accordingly.
 */
#include "AvisoCasilla.h"


bool EsNotaDeCasilla(const QString& texto)
{
    for (const char* nota : {"no se ha escrito", "no se ha pegado", "no cabe en ", "ya tiene separador decimal", "excede el máximo",
                             "Seleccione una fecha de muestreo antes de introducir los datos", "Debe ser un valor comprendido",
                             "No hay ningún muestreo seleccionado"})
        if (texto.contains(QString::fromUtf8(nota))) return true;
    return false;
}

void EsperaAviso(ui::GuionUI& guion, const QString& texto, int respuesta)
{
    // A note asks nothing, so 'respuesta' is ignored here.
    if (EsNotaDeCasilla(texto)) guion.Nota(texto);
    else guion.MsgBox(texto, respuesta);
}
