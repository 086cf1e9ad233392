// The engine's messages, one per error number: what the user reads when a database
// operation fails. SQLite's own text never reaches the user.
#include "Conexion.h"
#include "ErroresArchivo.h"
#include "../ErrorBD.h"

namespace bd {

// Looks the number up in a fixed table of Spanish texts and, where the text has a '%1', puts
// nombre in its place. What nombre must hold depends on the number: a field for 6, 11, 13, 3191
// and 3314, a table for 3010 or 3078, a function for 3085, a file or database for 3024 or 3343.
// Texts without '%1' ignore it.
QString MensajeErrorBD(int numero, const QString& nombre)
{
    // Every case returns, so nothing falls through and the order of the labels is free (3197
    // stands before 3191). A number can have one label only: a repeated one does not compile.
    switch (numero) {
    case 5: return QStringLiteral("Llamada a procedimiento o argumento no válidos.");
    case 6:
        // The long text quotes a field and says nothing was saved, which fits only a value being
        // written. Without a name it would read "del campo ''", so the short text is given
        // instead.
        if (nombre.isEmpty()) return QStringLiteral("Desbordamiento.");
        return QStringLiteral("Desbordamiento: el valor del campo '%1' no es un número finito o es mayor del que "
                              "admite el campo. No se ha guardado.").arg(nombre);
    case 11:
        // A division that is only read has no column to name: jet_div(1, 0) fails with the bare
        // mark "jet_cero:", while a third argument 'Total' makes it "jet_cero:Total". The two
        // texts keep the same distinction.
        if (nombre.isEmpty()) return QStringLiteral("División por cero.");
        return QStringLiteral("División por cero: el valor del campo '%1' se calcula dividiendo entre cero. No se ha "
                              "guardado.").arg(nombre);
    case 13:
        if (nombre.isEmpty()) return QStringLiteral("No coinciden los tipos: se divide con un texto que no es un número.");
        return QStringLiteral("No coinciden los tipos: el valor del campo '%1' se calcula dividiendo con un texto que "
                              "no es un número. No se ha guardado.").arg(nombre);
    case 94: return QStringLiteral("Uso no válido de Null.");
    case 3001: return QStringLiteral("Argumento no válido.");
    // There is no test for an empty name here, nor in the other cases that go straight to arg():
    // an empty nombre leaves '' in the sentence, so the caller has to supply one.
    case 3010: return QStringLiteral("La tabla '%1' ya existe.").arg(nombre);
    case 3020: return QStringLiteral("Update o CancelUpdate sin AddNew o Edit.");
    case 3021: return QStringLiteral("No hay ningún registro activo.");
    case 3022:
        return QStringLiteral("Los cambios solicitados en la tabla no se realizaron correctamente porque crearían valores "
                              "duplicados en el índice, clave principal o relación. Cambie los datos en el campo o los "
                              "campos que contienen datos duplicados, quite el índice o vuelva a definirlo para permitir "
                              "entradas duplicadas e inténtelo de nuevo.");
    case 3024: return QStringLiteral("No se pudo encontrar el archivo '%1'.").arg(nombre);
    case 3026:
        return QStringLiteral("No hay espacio suficiente en el disco para guardar en '%1'. Libere espacio e inténtelo "
                              "de nuevo: este cambio no se ha guardado.").arg(nombre);
    case 3027:
        // With no name the text widens to "la base de datos o el objeto", since the cause given in
        // the long one, the file or its folder, makes sense only for a named database.
        if (nombre.isEmpty()) return QStringLiteral("No se puede actualizar. La base de datos o el objeto es de sólo lectura.");
        return QStringLiteral("No se puede actualizar. La base de datos '%1' es de sólo lectura: el archivo o su carpeta "
                              "no admiten escritura.").arg(nombre);
    case 3031: return QStringLiteral("Contraseña no válida.");
    case 3034: return QStringLiteral("La transacción se ha deshecho: los cambios no se han guardado.");
    case 3043: return QStringLiteral("Error de disco o de red al escribir o leer '%1'.").arg(nombre);
    case 3044:
        return QStringLiteral("La base de datos '%1' ya no es el archivo que se abrió: se ha borrado, movido o sustituido "
                              "mientras estaba abierta. No se ha guardado nada; vuelva a abrirla.").arg(nombre);
    case 3049:
        return QStringLiteral("La base de datos '%1' está dañada: el archivo está incompleto o su contenido no es "
                              "válido. Recupere una copia de seguridad.").arg(nombre);
    case 3058: return QStringLiteral("El índice o la clave principal no puede contener un valor nulo.");
    case 3061: return QStringLiteral("Pocos parámetros. Se esperaba 1.");
    case 3075: return QStringLiteral("Error de sintaxis en la instrucción SQL.");
    case 3078:
        return QStringLiteral("El motor de base de datos no puede encontrar la tabla o consulta de entrada '%1'. "
                              "Asegúrese de que existe y de que su nombre está escrito correctamente.").arg(nombre);
    case 3085: return QStringLiteral("Función '%1' no definida en la expresión.").arg(nombre);
    case 3127: return QStringLiteral("La instrucción INSERT INTO contiene un nombre de campo desconocido.");
    case 3163:
        return QStringLiteral("El campo es demasiado pequeño para aceptar la cantidad de datos que intentó agregar. "
                              "Intente insertar o pegar menos datos.");
    case 3167: return QStringLiteral("El registro se ha eliminado.");
    case 3197:
        return QStringLiteral("El motor de base de datos detuvo el proceso porque usted y otro usuario están "
                              "intentando cambiar los mismos datos al mismo tiempo.");
    case 3191: return QStringLiteral("No se puede definir el campo '%1' más de una vez.").arg(nombre);
    case 3204: return QStringLiteral("La base de datos ya existe.");
    case 3211:
        return QStringLiteral("El motor de base de datos no pudo bloquear la tabla porque ya está en uso por otra "
                              "persona o proceso.");
    case 3218:
        if (nombre.isEmpty()) return QStringLiteral("No se pudo actualizar; bloqueado actualmente.");
        return QStringLiteral("No se pudo actualizar; bloqueado actualmente: otro usuario o programa está usando "
                              "el archivo '%1'.").arg(nombre);
    case 3265: return QStringLiteral("Elemento no encontrado en esta colección.");
    case 3314:
        return QStringLiteral("El campo '%1' no puede contener un valor nulo porque la propiedad Requerido para este "
                              "campo está establecida en True. Escriba un valor en este campo.").arg(nombre);
    case 3317: return QStringLiteral("Uno o más valores no están permitidos por la regla de validación establecida para la tabla.");
    case 3343:
        // The adjacent literals are joined before arg() runs, so '%1' may stand in any of the
        // pieces. With nombre "a.db" the text begins "Formato de base de datos no reconocido
        // 'a.db'".
        return QStringLiteral("Formato de base de datos no reconocido '%1': el archivo está dañado o no es una base "
                              "de datos.").arg(nombre);
    case 3420: return QStringLiteral("El objeto no es válido o ya no está definido.");
    case 3464: return QStringLiteral("No coinciden los tipos de datos en la expresión de criterios.");
    // An unlisted number, 7 for example, still gives a readable text, but nombre is dropped: a new
    // error that must name something needs its own case.
    default: return QStringLiteral("Error del motor de base de datos.");
    }
}

// Returns the error without throwing it; the caller throws, as ExaminaArchivo does for a file of
// zero bytes.
ErrorBD ErrorMotor(int numero, const QString& nombre)
{
    // The number travels beside its text because handlers decide by it: ExaminaArchivo compares
    // e.numero to tell a damaged file from one that does not open, so rewording a message does not
    // change that choice.
    return ErrorBD(numero, MensajeErrorBD(numero, nombre));
}

}
