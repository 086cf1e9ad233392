# The digests of the shipped files, as the builder made them.
#   cmake -DMODO=escribe   -DCARPETA=<program folder> -P SumasSerie.cmake
#       writes <program folder>/.mkdata-sumas, the digest of every file the builder left there;
#   cmake -DMODO=comprueba -DCARPETA=<program folder> -P SumasSerie.cmake
#       fails naming each file that is not as the builder made it (changed, added or gone);
#   cmake -DMODO=repara    -DCARPETA=<program folder> -DMKDATA=<builder> -DDATOS=<data folder> -P SumasSerie.cmake
#       builds the files again when one is not as the builder made it, and writes the digests anew.
# The builder's own marks (names starting with a dot) are not shipped and are left out.
cmake_minimum_required(VERSION 3.25)

function(lista_de carpeta salida)
  file(GLOB_RECURSE ficheros LIST_DIRECTORIES false RELATIVE "${carpeta}" "${carpeta}/*")
  list(FILTER ficheros EXCLUDE REGEX "(^|/)\\.")
  list(SORT ficheros)
  set(texto "")
  foreach(f IN LISTS ficheros)
    file(SHA256 "${carpeta}/${f}" suma)
    string(APPEND texto "${suma}  ${f}\n")
  endforeach()
  set(${salida} "${texto}" PARENT_SCOPE)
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
lista_de("${CARPETA}" ahora)

if(MODO STREQUAL "escribe")
  file(WRITE "${sumas}.nuevo" "${ahora}")
  file(RENAME "${sumas}.nuevo" "${sumas}")
  return()
endif()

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
  # A file the builder did not make is not shipped: it goes before the files are made again.
  if(NOT antes STREQUAL "")
    string(REGEX REPLACE "(^|\n)[0-9a-f]+  " "\\1" nombres "${antes}")
    string(REPLACE "\n" ";" nombres "${nombres}")
    string(REPLACE "\n" ";" lb "${ahora}")
    foreach(l IN LISTS lb)
      string(REGEX REPLACE "^[0-9a-f]+  " "" nombre "${l}")
      if(l AND NOT nombre IN_LIST nombres)
        file(REMOVE "${CARPETA}/${nombre}")
      endif()
    endforeach()
  endif()
  file(REMOVE "${sumas}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${MKDATA}" "${DATOS}" "${CARPETA}"
                  RESULT_VARIABLE r)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "mkdata no pudo construir de nuevo los archivos de serie en ${CARPETA}")
  endif()
  lista_de("${CARPETA}" ahora)
  file(WRITE "${sumas}.nuevo" "${ahora}")
  file(RENAME "${sumas}.nuevo" "${sumas}")
  return()
endif()
message(FATAL_ERROR "Los archivos de serie de ${CARPETA} no son los que construyó mkdata:\n${cambios}"
        "Vuelva a construir (cmake --build) antes de probar o de hacer el paquete.")
