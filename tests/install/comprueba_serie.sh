#!/usr/bin/env bash
# The shipped files against the digests the builder wrote when it made them: a copy of the
# program folder with a file altered, one added and one removed is refused naming each of them,
# and the repair made at every build puts back the files the sources give.
#   comprueba_serie.sh <program folder> <cmake> <digest script> <builder> <data folder>
set -uo pipefail
serie=$1 cmake=$2 guion=$3 mkdata=$4 datos=$5
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fallos=0
falla() { echo "FALLO: $*"; fallos=$((fallos + 1)); }

cp -a "$serie" "$tmp/serie"
c="$tmp/serie"
[ -f "$c/.mkdata-sumas" ] || { echo "FALLO: el constructor no dejó sus sumas en $serie"; exit 1; }

"$cmake" -DMODO=comprueba -DCARPETA="$c" -P "$guion" >"$tmp/sal" 2>&1 \
  || { cat "$tmp/sal"; falla "la copia recién hecha no pasa la comprobación"; }

cp "$c/UCHorti.MDB" "$tmp/UCHorti.original"
printf x >> "$c/UCHorti.MDB"
echo extra > "$c/UCExtra.MDB"
rm "$c/UCCmn.MDB"
if "$cmake" -DMODO=comprueba -DCARPETA="$c" -P "$guion" >"$tmp/sal" 2>&1; then
  falla "un archivo de serie cambiado, uno añadido y uno que falta pasan la comprobación"
fi
for esperado in "UCHorti.MDB: no es como lo construyó mkdata" "UCExtra.MDB: no es como lo construyó mkdata" \
                 "UCCmn.MDB: falta"; do
  grep -qF "$esperado" "$tmp/sal" || { cat "$tmp/sal"; falla "no se nombra: $esperado"; }
done

# The build's repair makes the files again from the sources and leaves out what it did not make.
"$cmake" -DMODO=repara -DCARPETA="$c" -DMKDATA="$mkdata" -DDATOS="$datos" -P "$guion" >"$tmp/sal" 2>&1 \
  || { cat "$tmp/sal"; falla "la reparación falló"; }
cmp -s "$c/UCHorti.MDB" "$tmp/UCHorti.original" || falla "UCHorti.MDB no vuelve a ser el construido"
[ -f "$c/UCCmn.MDB" ] || falla "UCCmn.MDB no se vuelve a construir"
[ ! -e "$c/UCExtra.MDB" ] || falla "UCExtra.MDB sigue en la carpeta de serie"
cmp -s "$c/.mkdata-sumas" "$serie/.mkdata-sumas" || falla "las sumas reparadas no son las del constructor"
"$cmake" -DMODO=comprueba -DCARPETA="$c" -P "$guion" >"$tmp/sal" 2>&1 \
  || { cat "$tmp/sal"; falla "la carpeta reparada no pasa la comprobación"; }

if [ "$fallos" -gt 0 ]; then echo "$fallos fallos"; exit 1; fi
echo "Los archivos de serie se comprueban contra lo que construyó mkdata"
