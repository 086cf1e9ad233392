#!/usr/bin/env bash
# A file of the program folder that the builder did not make (one put there by hand, with the
# digests gone) is named, kept out of the digests the tests check against and out of the
# install; the build's repair takes it out of the folder. All on copies of the program folder.
#   comprueba_serie_ajena.sh <program folder> <cmake> <digest script> <builder> <data folder> <build folder>
set -uo pipefail
serie=$1 cmake=$2 guion=$3 mkdata=$4 datos=$5 build=$6
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fallos=0
falla() { echo "FALLO: $*"; fallos=$((fallos + 1)); }
# whether the last output says the text (cmake folds a warning's lines at blanks)
dice() { [[ "$(tr '\n' ' ' <"$tmp/sal" | tr -s ' ')" == *"$1"* ]]; }
[ -f "$serie/.mkdata-archivos" ] || { echo "FALLO: el constructor no dejó la lista de lo que hizo en $serie"; exit 1; }
[ -f "$serie/.mkdata-sumas" ] || { echo "FALLO: el constructor no dejó sus sumas en $serie"; exit 1; }

# A copy of the folder without its digests, with two files the builder did not make: a database
# among the databases and an icon among the icons.
planta() {
  rm -rf "$c"
  cp -a "$serie" "$c"
  rm "$c/.mkdata-sumas"
  cp "$c/UCHorti.MDB" "$c/UCOtra.MDB"
  cp "$c/IMAGES/OPC01.ICO" "$c/IMAGES/OPC99.ICO"
}
ajenos=(UCOtra.MDB IMAGES/OPC99.ICO)
c="$tmp/serie"

# The digests written after the builder ran leave both out and name them; the check then finds
# them in the folder and names them too.
planta
"$cmake" -DMODO=escribe -DCARPETA="$c" -P "$guion" >"$tmp/sal" 2>&1 || { cat "$tmp/sal"; falla "escribir las sumas falló"; }
for f in "${ajenos[@]}"; do
  dice "$f: no lo construyó mkdata" || { cat "$tmp/sal"; falla "al escribir las sumas no se nombra $f"; }
  grep -qF "  $f" "$c/.mkdata-sumas" && falla "las sumas incluyen $f, que no construyó mkdata"
done
cmp -s "$c/.mkdata-sumas" "$serie/.mkdata-sumas" || falla "las sumas escritas no son las de lo que construyó mkdata"
if "$cmake" -DMODO=comprueba -DCARPETA="$c" -P "$guion" >"$tmp/sal" 2>&1; then
  falla "la comprobación pasa con archivos que no construyó mkdata en la carpeta"
fi
for f in "${ajenos[@]}"; do
  dice "$f: no es como lo construyó mkdata" || { cat "$tmp/sal"; falla "la comprobación no nombra $f"; }
done

# The install (the build's own install script, on the copy) leaves them out and names them, and
# installs every file the builder made.
"$cmake" -DULVERA_CARPETA_SERIE="$c" -DCMAKE_INSTALL_PREFIX="$tmp/prefijo" -P "$build/cmake_install.cmake" \
  >"$tmp/sal" 2>&1 || { cat "$tmp/sal"; falla "la instalación falló"; }
instalada="$tmp/prefijo/share/ulvera"
for f in "${ajenos[@]}"; do
  [ ! -e "$instalada/$f" ] || falla "se instala $f, que no construyó mkdata"
  dice "$f: no lo construyó mkdata; no se instala" || { cat "$tmp/sal"; falla "la instalación no nombra $f"; }
done
(cd "$instalada" && find . -type f ! -path './help/*' | sed 's|^\./||' | LC_ALL=C sort) >"$tmp/instalados"
LC_ALL=C sort "$serie/.mkdata-archivos" >"$tmp/hechos"
diff "$tmp/hechos" "$tmp/instalados" >"$tmp/dif" || { cat "$tmp/dif"; falla "no se instala lo que construyó mkdata"; }

# The build's repair without digests names them, takes them out and writes the builder's digests.
planta
"$cmake" -DMODO=repara -DCARPETA="$c" -DMKDATA="$mkdata" -DDATOS="$datos" -P "$guion" >"$tmp/sal" 2>&1 \
  || { cat "$tmp/sal"; falla "la reparación falló"; }
for f in "${ajenos[@]}"; do
  dice "$f: no lo construyó mkdata; se quita" || { cat "$tmp/sal"; falla "la reparación no nombra $f"; }
  [ ! -e "$c/$f" ] || falla "$f sigue en la carpeta de serie tras la reparación"
done
cmp -s "$c/.mkdata-sumas" "$serie/.mkdata-sumas" || falla "las sumas reparadas no son las de lo que construyó mkdata"
"$cmake" -DMODO=comprueba -DCARPETA="$c" -P "$guion" >"$tmp/sal" 2>&1 \
  || { cat "$tmp/sal"; falla "la carpeta reparada no pasa la comprobación"; }

if [ "$fallos" -gt 0 ]; then echo "$fallos fallos"; exit 1; fi
echo "Lo que no construyó mkdata se nombra y queda fuera de las sumas y de la instalación"
