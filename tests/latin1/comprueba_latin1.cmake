# A Latin-1 literal (QLatin1String, QLatin1StringView, QLatin1Char, "..."_L1) takes each byte of
# its text as one letter. The sources are UTF-8, so a letter beyond ASCII written inside one
# ("Añadir", "Nº", "sí") becomes two other letters and the text never equals what the program
# shows or reads. Fails naming each file and line that holds one.
#   cmake -DCARPETAS="<dir>;<dir>..." -P comprueba_latin1.cmake
if(NOT CARPETAS)
  message(FATAL_ERROR "CARPETAS sin dar")
endif()
# A byte outside printable ASCII (tabs aside) inside the quotes of a Latin-1 literal.
set(ajeno "[^\t -~]")
set(texto "\"([^\"\\\\]|\\\\.)*${ajeno}([^\"\\\\]|\\\\.)*\"")
set(patrones
    "QLatin1(String|StringView)[ \t]*[({][ \t]*${texto}"
    "QLatin1Char[ \t]*[({][ \t]*'([^'\\\\]|\\\\.)*${ajeno}"
    "${texto}[ \t]*_L1")
set(fallos "")
set(vistos 0)
foreach(carpeta ${CARPETAS})
  file(GLOB_RECURSE ficheros ${carpeta}/*.cpp ${carpeta}/*.h ${carpeta}/*.hpp ${carpeta}/*.cc ${carpeta}/*.cpp.txt)
  foreach(f ${ficheros})
    math(EXPR vistos "${vistos} + 1")
    file(READ ${f} todo)
    foreach(p ${patrones})
      string(REGEX MATCHALL "${p}" hallados "${todo}")
      foreach(h IN LISTS hallados)
        # its line: the line ends before it, plus one
        string(FIND "${todo}" "${h}" donde)
        string(SUBSTRING "${todo}" 0 ${donde} antes)
        string(REGEX MATCHALL "\n" saltos "${antes}")
        list(LENGTH saltos n)
        math(EXPR n "${n} + 1")
        list(APPEND fallos "${f}:${n}: ${h}")
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(vistos EQUAL 0)
  message(FATAL_ERROR "ningún fuente en ${CARPETAS}")
endif()
if(fallos)
  list(JOIN fallos "\n" lista)
  message(FATAL_ERROR "Literales Latin-1 con letras fuera de ASCII (escríbanse con QStringLiteral o u\"...\"):\n${lista}")
endif()
message(STATUS "${vistos} fuentes sin literales Latin-1 fuera de ASCII")
