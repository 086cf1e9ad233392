"""Keyed message texts (LITERALES) of the common auxiliary database."""
from util import escribe

LITERALES = [
    ("ANOMALIACE1", "Hay parcelas del cuaderno de explotación sin número de orden, con el número repetido o "
                    "con números que no son correlativos. El cuaderno impreso puede mostrar las parcelas "
                    "desordenadas o incompletas."),
    ("SIoNO1", "¿Desea continuar de todos modos?"),
    ("ARROZNL01", "Se ha puesto en este dato la fecha de la última nivelación láser registrada para la "
                  "parcela en cualquier campaña. Para cambiarla, registre la nivelación como operación de "
                  "cultivo."),
    ("CABACTE01", "¿Aceptar la cabecera tal como se ve en la vista previa?"),
    ("CABOPEN01", "Abrir fichero de cabecera de gráfica"),
    ("CABSAVE01", "Guardar cabecera de gráfica como..."),
    ("CLIMAHOERR01", "No se ha podido dar de alta la estación. Compruebe que no exista ya otra estación con "
                     "el mismo código."),
    ("CLIMAHOERR02", "No se ha podido añadir el año a la estación. Puede que la estación ya tenga datos de "
                     "ese año."),
    ("CLIMAHOERR03", "Debe indicar el nombre de la estación."),
    ("CLIMAHOERR04", "Debe indicar el código de la estación."),
    ("CLIMAHOERR05", "La tabla de datos climáticos está siendo utilizada en este momento."),
    ("CLIMAHOMSG01", "Seleccione antes la estación a la que quiere añadir un año de datos."),
    ("CLIMAHOMSG02", "No se puede eliminar una estación que tiene años de datos. Elimine antes cada uno de "
                     "sus años."),
    ("CLIMAHOMSG03", "Seleccione la carpeta que contiene los ficheros de clima (*.UCL)"),
    ("CLINO01", "No hay ficheros de clima (*.UCL) en la carpeta:"),
    ("CODERR01", "Debe rellenar polígono, parcela y recinto del código SIGPAC. Si no conoce el código, "
                 "elija la opción de código libre."),
    ("CODINTRO01", "Código de la nueva parcela"),
    ("CODINTRO02", "Código de la parcela duplicada"),
    ("CODINTRO05", "El código SIGPAC se compone de polígono (3 cifras), parcela (5 cifras), recinto (2 cifras) "
                   "y, si lo hay, subrecinto. Un código libre tiene como máximo 9 letras o cifras."),
    ("CONVERS1", "meq/l = mg/l × (valencia / peso molecular)"),
    ("CONVERS2", "mg/Kg = mg/100 g × 10"),
    ("CONVERS3", "meq/100 g = mg/Kg × (valencia / peso molecular) / 10"),
    ("CONVERS4", "% = mg/Kg / 10.000"),
    ("DELPROVERR1", "No se puede eliminar la provincia porque hay parcelas registradas en ella."),
    ("DELTERMERR1", "No se puede eliminar el municipio porque hay parcelas registradas en él."),
    ("ESCALAERR01", "Debe indicar los valores máximo y mínimo de la escala."),
    ("ESCALAERR02", "El valor máximo de la escala debe ser mayor que el mínimo."),
    ("FECHAERR01", "La fecha final del periodo no puede ser anterior a la fecha inicial."),
    ("FICHATIT01", "- FICHA DE MUESTREO (última fecha)"),
    ("FICHATIT02", "- FICHA DE MUESTREO (periodo completo)"),
    ("FRMACTCLIMA", "Importar ficheros de clima Ulvera (*.UCL)"),
    ("GRAFLBL4", "Elija la parcela, el tipo de dato y el dato que quiere representar, y pulse "
                 "'Representar'."),
    ("GRAFMSG01", "¿Imprimir la gráfica que se está mostrando?"),
    ("GRAFMSG03", "Esa serie de operaciones ya está representada en la gráfica."),
    ("GRAFMSG04", "Se ha alcanzado el número máximo de iconos de operaciones (100). Las operaciones "
                  "restantes no se representan."),
    ("HLPCOPYOPC01", "Marque las parcelas en las que quiere copiar la operación."),
    ("HLPCOPYOPC02", "Atención: en las parcelas marcadas que ya tengan una operación del mismo tipo en esa "
                     "fecha no se copiará la operación: al terminar se le dirá en cuáles."),
    ("HLPREEMPLAZA", "Elija el dato, escriba el valor que quiere sustituir y el nuevo valor, y pulse "
                     "'Reemplazar'. El cambio afecta a todas las parcelas seleccionadas."),
    ("IMPORTMSG01", "Debe seleccionar antes una base de datos de origen válida, del mismo cultivo y con el "
                    "mismo inicio de campaña."),
    ("MAINMSG01", "Se borrarán también todas las operaciones, aplicaciones, muestreos, análisis y recintos "
                  "de la parcela en esta campaña. Esta acción no se puede deshacer. ¿Continuar?"),
    ("MAINMSG03", "La identificación de la parcela no puede quedar vacía."),
    ("MAINMSG04", "Este dato no tiene una lista de valores asociada. ¿Desea añadir un valor?"),
    ("MAINMSG05", "No hay estaciones climáticas registradas. Puede darlas de alta en la ficha de "
                  "Estaciones climáticas."),
    ("MAINMSG06", "Ya existe otra operación del mismo tipo en esta fecha con ese mismo dato. Cambie el dato "
                  "o la fecha de la operación."),
    ("MAINMSG07", "La lista de este dato está vacía. ¿Desea añadir valores a la lista?"),
    ("MAINMSG08", "Seleccione antes la materia activa (al menos 3 caracteres)."),
    ("MAINMSG09", "No hay ningún muestreo seleccionado. Cree antes un muestreo nuevo con su fecha."),
    ("NOCUADERNO", "¿Desea darlo de alta ahora en la ventana de cuadernos de explotación?"),
    ("NOCUADERNO2", "No hay cuadernos de explotación registrados en ninguna campaña. Cree antes un cuaderno "
                    "para poder añadir planos."),
    ("PARCNOERR02", "No hay parcelas seleccionadas."),
    ("PARCSEL01", "Con varias parcelas seleccionadas, marque en la lista la parcela cuya ficha quiere ver."),
    ("PARMED01", "Debe indicar el código y la identificación de la parcela media."),
    ("PARMED02", "Debe indicar antes la identificación de la parcela media."),
    ("PARNEW04", "Elija provincia y municipio, escriba la identificación de la parcela y su código SIGPAC "
                 "(o un código libre)."),
    ("PARNEW05", "Elija la parcela ya registrada en otra campaña a la que quiere añadir la campaña nueva."),
    ("PARNEW06", "Debe escribir la identificación de la parcela."),
    ("PARNEW07", "Debe indicar el código de la parcela."),
    ("PREFS01", "Carpeta de la base de datos"),
    ("PREFS02b", "La próxima vez que se inicie el programa se abrirá la base de datos de esa carpeta."),
    ("PREFS03a", "Al iniciarse, el programa abrirá directamente la base de datos de la carpeta indicada "
                 "abajo."),
    ("PREFS03a2", "Al iniciarse, el programa le pedirá que localice la base de datos que desea abrir."),
    ("PREFS03b", "Si la base de datos no se encuentra en esa carpeta, el programa le pedirá que la localice."),
    ("lblHlpFechImp", "Se imprimirán las operaciones comprendidas entre estas dos fechas."),
    ("lblHlpImp", "Seleccione el grupo de parcelas y luego haga 'clic' en el botón Imprimir"),
    ("lblHlpPrev", "Elija una hoja del cuaderno y pulse el botón para verla."),
]


def literales():
    escribe("common/LITERALES.csv", ["CODLIT", "DESCLIT"], LITERALES)
