#!/usr/bin/env bash
# Checks scripts/setup against the build, as a fresh Debian machine would meet it:
#  - every library the build links (the link lines of build.ninja, and what the pkg-config data of
#    each of them ask for with --libs --static) has its link file (lib<name>.so or .a) in a
#    package that the list installs: a package of the list or one they depend on;
#  - a user who is neither root nor allowed to use sudo is told which packages are missing and the
#    command to run as root, and the script stops without calling apt-get.
#   comprueba_setup.sh <build folder>
set -euo pipefail
build=$1
raiz=$(cd "$(dirname "$0")/../.." && pwd)
setup="$raiz/scripts/setup"
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
fallos=0
falla() { echo "FALLO: $*"; fallos=$((fallos + 1)); }
for o in dpkg-query dpkg pkg-config awk; do
  command -v "$o" >/dev/null || { echo "FALLO: falta $o, sin el que esta prueba no puede hacerse"; exit 1; }
done

mapfile -t lista < <(bash "$setup" --lista)
[ ${#lista[@]} -gt 0 ] || { echo "FALLO: scripts/setup --lista no da ningún paquete"; exit 1; }

# What installing the list brings: the list and, through Depends and Pre-Depends, what the
# installed packages depend on (of alternatives, the first one installed; a virtual package by an
# installed package that provides it).
dpkg-query -W -f='${Package}\t${Status}\t${Provides}\t${Pre-Depends}, ${Depends}\n' >"$trabajo/instalados"
printf '%s\n' "${lista[@]}" | awk -F'\t' '
  function nombre(x) { gsub(/\(.*\)|:any|:native/, "", x); gsub(/[ \t]/, "", x); return x }
  FILENAME != "-" {
    if ($2 !~ /installed$/) next
    instalado[$1] = 1; dep[$1] = $4
    n = split($3, pr, ","); for (i = 1; i <= n; i++) { v = nombre(pr[i]); if (v != "" && !(v in da)) da[v] = $1 }
    next
  }
  { pendiente[++fin] = $0 }
  END {
    while (ini < fin) {
      p = pendiente[++ini]
      if (p in visto) continue
      visto[p] = 1; print p
      if (!(p in instalado)) continue
      g = split(dep[p], grupos, ",")
      for (i = 1; i <= g; i++) {
        a = split(grupos[i], alt, "|")
        for (j = 1; j <= a; j++) {
          v = nombre(alt[j]); if (v == "") continue
          if (v in instalado) { pendiente[++fin] = v; break }
          if (v in da) { pendiente[++fin] = da[v]; break }
        }
      }
    }
  }' "$trabajo/instalados" - | sort -u >"$trabajo/cierre"

# The libraries the build links: the absolute paths and -l names of its link lines.
[ -f "$build/build.ninja" ] || { echo "FALLO: no hay $build/build.ninja"; exit 1; }
grep -h '^  LINK_LIBRARIES = ' "$build/build.ninja" | tr ' ' '\n' \
  | sed -n -E -e 's@^/.*/lib([^/]*)\.(so|a)(\.[0-9.]*)?$@\1@p' -e 's@^-l(.*)@\1@p' | sort -u >"$trabajo/enlazadas"
[ -s "$trabajo/enlazadas" ] || { echo "FALLO: build.ninja no enlaza ninguna biblioteca del sistema"; exit 1; }
# ... and what their pkg-config data (Libs, Requires, and the private ones) ask for
: >"$trabajo/modulos"
cp "$trabajo/enlazadas" "$trabajo/nombres"
while read -r n; do
  for m in "$n" "lib$n"; do
    if pkg-config --exists "$m" 2>/dev/null; then
      echo "$m" >>"$trabajo/modulos"
      pkg-config --libs --static "$m" | tr ' ' '\n' | sed -n 's|^-l||p' >>"$trabajo/nombres"
      break
    fi
  done
done <"$trabajo/enlazadas"
sort -u -o "$trabajo/nombres" "$trabajo/nombres"

# Where the linker looks: the pkg-config -L folders, the system's and the compiler's own.
mapfile -t carpetas < <(
  {
    while read -r m; do pkg-config --libs-only-L "$m" | tr ' ' '\n' | sed -n 's|^-L||p'; done <"$trabajo/modulos"
    echo /usr/lib/x86_64-linux-gnu /usr/lib
    c++ -print-search-dirs 2>/dev/null | sed -n 's|^libraries: =||p' | tr ':' '\n'
  } | tr ' ' '\n' | grep . | xargs -r realpath -s -q | awk '!visto[$0]++'
)
# each name's link file, and (with a merged /usr) the same path under /usr
: >"$trabajo/archivos"
while read -r n; do
  f=""
  for c in "${carpetas[@]}"; do
    for e in so a; do
      if [ -e "$c/lib$n.$e" ]; then f="$c/lib$n.$e"; break 2; fi
    done
  done
  if [ -z "$f" ]; then falla "-l$n: no está lib$n.so ni lib$n.a"; continue; fi
  printf -- '-l%s\t%s\n' "$n" "$f" >>"$trabajo/archivos"
done <"$trabajo/nombres"
while read -r m; do printf 'pkg-config %s\t%s\n' "$m" "$(pkg-config --path "$m")" >>"$trabajo/archivos"; done <"$trabajo/modulos"
# one dpkg -S for every file: it reads the whole package database each time
cut -f2 "$trabajo/archivos" | sed 's|^/lib/|/usr/lib/|' | xargs -r dpkg -S 2>/dev/null >"$trabajo/duenos" || true
while IFS=$'\t' read -r que f; do
  p=$(awk -v f="${f/#\/lib\//\/usr\/lib\/}" '{ r = $0; sub(/^[^:]*(:[^:]*)?: /, "", r) } r == f { sub(/[:,].*/, ""); print; exit }' "$trabajo/duenos")
  if [ -z "$p" ]; then
    falla "$que: $f no es de ningún paquete de Debian"
  elif ! grep -qxF "$p" "$trabajo/cierre"; then
    falla "$que: $f es del paquete $p, que scripts/setup no instala"
  fi
done <"$trabajo/archivos"

# The fonts the tests see (tests/letras/fonts.conf) are those of the font packages of the list:
# each of its folders comes with one of them, and each of them has its folder there.
letras="$raiz/tests/letras/fonts.conf"
mapfile -t carpetasLetras < <(sed -n 's|.*<dir>\(.*\)</dir>.*|\1|p' "$letras")
[ ${#carpetasLetras[@]} -gt 0 ] || falla "$letras no nombra ninguna carpeta de letras"
for p in "${lista[@]}"; do
  case "$p" in fonts-*) ;; *) continue ;; esac
  tiene=""
  for c in "${carpetasLetras[@]}"; do
    if dpkg -L "$p" 2>/dev/null | grep -qxF "$c"; then tiene=1; break; fi
  done
  [ -n "$tiene" ] || falla "las letras de $p no están entre las de las pruebas ($letras)"
done
for c in "${carpetasLetras[@]}"; do
  duenos=$(dpkg -S "$c" 2>/dev/null | sed 's/: .*//' | tr ',' '\n' | tr -d ' ')
  de=""
  for p in "${lista[@]}"; do grep -qxF "$p" <<<"$duenos" && de=1; done
  [ -n "$de" ] || falla "$letras: $c no es de ningún paquete de letras que scripts/setup instale"
done

# The programs that the window-manager tests start (tests/gestor_ventanas/con_gestor.sh) come with
# packages of the list, or with the system's essential ones.
gestor="$raiz/tests/gestor_ventanas/con_gestor.sh"
mapfile -t programasGestor < <(sed -n 's/^programas=(\(.*\))$/\1/p' "$gestor" | tr ' ' '\n' | grep .)
[ ${#programasGestor[@]} -gt 0 ] || falla "$gestor no nombra los programas que arranca"
for o in "${programasGestor[@]}"; do
  r=$(command -v "$o") || { falla "$o, que arranca $gestor, no está instalado"; continue; }
  r=$(realpath "$r")
  p=$(dpkg -S "$r" 2>/dev/null || dpkg -S "${r/#\/usr\//\/}" 2>/dev/null) || true
  p=${p%%:*}
  if [ -z "$p" ]; then
    falla "$o ($r), que arranca $gestor, no es de ningún paquete de Debian"
  elif ! grep -qxF "$p" "$trabajo/cierre" && [ "$(dpkg-query -W -f='${Essential}' "$p" 2>/dev/null)" != yes ]; then
    falla "$o, que arranca $gestor, es del paquete $p, que scripts/setup no instala"
  fi
done

# A user who is neither root nor allowed to use sudo, a package missing: the stand-ins say so.
falsos="$trabajo/falsos"
mkdir -p "$falsos"
cat >"$falsos/id" <<'EOF'
#!/bin/sh
[ "$1" = -u ] && { echo 1000; exit 0; }
exec /usr/bin/id "$@"
EOF
cat >"$falsos/sudo" <<'EOF'
#!/bin/sh
echo "usuario no está en el archivo sudoers" >&2
exit 1
EOF
cat >"$falsos/apt-get" <<EOF
#!/bin/sh
echo "\$*" >>"$trabajo/apt-get.llamado"
EOF
cat >"$falsos/dpkg-query" <<'EOF'
#!/bin/sh
for a; do p=$a; done
[ "$p" = zlib1g-dev ] || [ "$p" = lintian ] && exit 1
echo "install ok installed"
EOF
chmod +x "$falsos"/*
rc=0
PATH="$falsos:$PATH" bash "$setup" </dev/null >"$trabajo/salida" 2>&1 || rc=$?
[ "$rc" -ne 0 ] || falla "sin root ni sudo, scripts/setup termina con 0"
[ ! -e "$trabajo/apt-get.llamado" ] || falla "sin root ni sudo, scripts/setup llama a apt-get: $(cat "$trabajo/apt-get.llamado")"
grep -q "zlib1g-dev lintian" "$trabajo/salida" || falla "scripts/setup no nombra los paquetes que faltan"
grep -qF "su -c 'apt-get update && apt-get install -y --no-install-recommends zlib1g-dev lintian'" "$trabajo/salida" \
  || falla "scripts/setup no da la orden para root"
if [ "$fallos" -ne 0 ]; then
  sed 's/^/  setup: /' "$trabajo/salida"
  exit 1
fi
echo "scripts/setup cubre $(wc -l <"$trabajo/nombres") bibliotecas enlazadas; sin root ni sudo lo dice y para"
