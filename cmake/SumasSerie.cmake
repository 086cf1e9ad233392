# The digests of the shipped files, as the builder made them. The shipped files are the ones the
# builder lists as made (<program folder>/.mkdata-archivos, which mkdata writes): any other file
# of the folder is named, and neither digested, checked as shipped nor installed.
#   cmake -DMODO=escribe   -DCARPETA=<program folder> -P SumasSerie.cmake
#       writes <program folder>/.mkdata-sumas, the digest of every file the builder made;
#   cmake -DMODO=comprueba -DCARPETA=<program folder> -P SumasSerie.cmake
#       fails naming each file that is not as the builder made it (changed, added or gone);
#   cmake -DMODO=repara    -DCARPETA=<program folder> -DMKDATA=<builder> -DDATOS=<data folder> -P SumasSerie.cmake
#       builds the files again when one is not as the builder made it, takes out of the folder
#       what the builder did not make, and writes the digests anew;
#   cmake -DMODO=instala   -DCARPETA=<program folder> -DDESTINO=<folder> -P SumasSerie.cmake
#       (or included from an install script) installs the files the builder made, as it made
#       them, into the folder.
# The builder's own marks (names starting with a dot) are not shipped and are left out.
cmake_minimum_required(VERSION 3.25)

# The files of the folder, by their names relative to it, in name order.
function(presentes carpeta salida)
  file(GLOB_RECURSE ficheros LIST_DIRECTORIES false RELATIVE "${carpeta}" "${carpeta}/*")
  list(FILTER ficheros EXCLUDE REGEX "(^|/)\\.")
  list(SORT ficheros)
  set(${salida} "${ficheros}" PARENT_SCOPE)
endfunction()

# The files the builder says it made, in name order; each of them must be there.
function(hechos_por_mkdata carpeta salida)
  set(lista "${carpeta}/.mkdata-archivos")
  if(NOT EXISTS "${lista}")
    message(FATAL_ERROR "Falta la lista de los archivos que construyó mkdata: ${lista}\n"
            "Vuelva a construir (cmake --build).")
  endif()
  file(STRINGS "${lista}" nombres)
  list(SORT nombres)
  foreach(f IN LISTS nombres)
    if(NOT EXISTS "${carpeta}/${f}")
      message(FATAL_ERROR "mkdata dice haber construido ${f} y no está en ${carpeta}")
    endif()
  endforeach()
  set(${salida} "${nombres}" PARENT_SCOPE)
endfunction()

# The files of the folder the builder did not make.
function(ajenos carpeta hechos salida)
  presentes("${carpeta}" todos)
  if(hechos)
    list(REMOVE_ITEM todos ${hechos})
  endif()
  set(${salida} "${todos}" PARENT_SCOPE)
endfunction()

# One line "<digest>  <name>" for each of the named files.
function(sumas_de carpeta nombres salida)
  set(texto "")
  foreach(f IN LISTS nombres)
    file(SHA256 "${carpeta}/${f}" suma)
    string(APPEND texto "${suma}  ${f}\n")
  endforeach()
  set(${salida} "${texto}" PARENT_SCOPE)
endfunction()

# The digests of the files the builder made, written whole; a file of the folder it did not make
# is named and left out.
function(escribe_sumas carpeta)
  hechos_por_mkdata("${carpeta}" hechos)
  ajenos("${carpeta}" "${hechos}" otros)
  foreach(f IN LISTS otros)
    message(WARNING "${carpeta}/${f}: no lo construyó mkdata; queda fuera de las sumas y del paquete")
  endforeach()
  sumas_de("${carpeta}" "${hechos}" texto)
  file(WRITE "${carpeta}/.mkdata-sumas.nuevo" "${texto}")
  file(RENAME "${carpeta}/.mkdata-sumas.nuevo" "${carpeta}/.mkdata-sumas")
endfunction()

# The lines of "ahora" not in "antes" and the other way round, one file a line.
function(diferencias antes ahora salida)
  string(REPLACE "\n" ";" la "${antes}")
  string(REPLACE "\n" ";" lb "${ahora}")
  set(cambios "")
  foreach(l IN LISTS lb)
    if(l AND NOT l IN_LIST la)
      string(REGEX REPLACE "^[0-9a-f]+  " "" nombre "${l}")
      string(APPEND cambios "  ${nombre}: no es como lo construyó mkdata (cambiado o añadido)\n")
    endif()
  endforeach()
  foreach(l IN LISTS la)
    if(l AND NOT l IN_LIST lb)
      string(REGEX REPLACE "^[0-9a-f]+  " "" nombre "${l}")
      if(NOT EXISTS "${CARPETA}/${nombre}")
        string(APPEND cambios "  ${nombre}: falta\n")
      endif()
    endif()
  endforeach()
  set(${salida} "${cambios}" PARENT_SCOPE)
endfunction()

set(sumas "${CARPETA}/.mkdata-sumas")

if(MODO STREQUAL "escribe")
  escribe_sumas("${CARPETA}")
  return()
endif()

if(MODO STREQUAL "instala")
  # Only what the builder made and as it made it: a file changed since is refused, one it did
  # not make is named and stays out.
  hechos_por_mkdata("${CARPETA}" hechos)
  if(NOT EXISTS "${sumas}")
    message(FATAL_ERROR "Faltan las sumas de los archivos de serie que escribe mkdata: ${sumas}")
  endif()
  file(READ "${sumas}" antes)
  sumas_de("${CARPETA}" "${hechos}" ahora)
  if(NOT antes STREQUAL ahora)
    diferencias("${antes}" "${ahora}" cambios)
    message(FATAL_ERROR "Los archivos de serie de ${CARPETA} no son los que construyó mkdata:\n${cambios}"
            "Vuelva a construir (cmake --build) antes de instalar o de hacer el paquete.")
  endif()
  ajenos("${CARPETA}" "${hechos}" otros)
  foreach(f IN LISTS otros)
    message(WARNING "${CARPETA}/${f}: no lo construyó mkdata; no se instala")
  endforeach()
  foreach(f IN LISTS hechos)
    get_filename_component(sub "${f}" DIRECTORY)
    file(INSTALL DESTINATION "${DESTINO}/${sub}" TYPE FILE FILES "${CARPETA}/${f}")
  endforeach()
  return()
endif()

# The check looks at the whole folder: a file added by a run (the engine's side files of a file
# opened for writing) is not as the builder left the folder.
presentes("${CARPETA}" todos)
sumas_de("${CARPETA}" "${todos}" ahora)

if(NOT EXISTS "${sumas}")
  if(MODO STREQUAL "repara")
    set(antes "")
  else()
    message(FATAL_ERROR "Faltan las sumas de los archivos de serie que escribe mkdata: ${sumas}")
  endif()
else()
  file(READ "${sumas}" antes)
endif()

if(antes STREQUAL ahora)
  if(MODO STREQUAL "comprueba")
    message(STATUS "Los archivos de serie de ${CARPETA} son los que construyó mkdata")
  endif()
  return()
endif()

diferencias("${antes}" "${ahora}" cambios)
if(MODO STREQUAL "repara")
  message(STATUS "Archivos de serie de ${CARPETA} distintos de los construidos; se construyen de nuevo:\n${cambios}")
  file(REMOVE "${sumas}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${MKDATA}" "${DATOS}" "${CARPETA}"
                  RESULT_VARIABLE r)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "mkdata no pudo construir de nuevo los archivos de serie en ${CARPETA}")
  endif()
  # A file the builder did not make is not shipped: it goes.
  hechos_por_mkdata("${CARPETA}" hechos)
  ajenos("${CARPETA}" "${hechos}" otros)
  foreach(f IN LISTS otros)
    message(STATUS "  ${f}: no lo construyó mkdata; se quita de la carpeta de serie")
    file(REMOVE "${CARPETA}/${f}")
  endforeach()
  escribe_sumas("${CARPETA}")
  return()
endif()
message(FATAL_ERROR "Los archivos de serie de ${CARPETA} no son los que construyó mkdata:\n${cambios}"
        "Vuelva a construir (cmake --build) antes de probar o de hacer el paquete.")
