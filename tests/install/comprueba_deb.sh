#!/usr/bin/env bash
# Makes the Debian package of the build and checks it: its control data name the package,
# its version (the program's own), maintainer and the run-time dependencies found from the
# shared libraries and the programs it runs; it holds the program, stripped, the program folder
# (the files the builder made, and only those),
# the desktop entry and the icon, the copyright notice, the changelog and the manual page; the
# desktop entry passes desktop-file-validate and names a program and an icon the package holds;
# and lintian finds neither errors nor warnings. A check whose tool is missing fails.
#   comprueba_deb.sh <build folder> <cpack>
set -euo pipefail
build=$1
cpack=${2:-cpack}
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
fallos=0
falla() { echo "FALLO: $*"; fallos=$((fallos + 1)); }
for o in dpkg-deb desktop-file-validate file strings lintian; do
  command -v "$o" >/dev/null || { echo "FALLO: falta $o, sin el que esta prueba no puede hacerse (scripts/setup lo instala)"; exit 1; }
done

(cd "$trabajo" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$trabajo/salida" >"$trabajo/cpack.log" 2>&1) \
  || { cat "$trabajo/cpack.log"; echo "FALLO: cpack -G DEB"; exit 1; }
programa=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
revision=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_RELEASE "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
version=$programa${revision:+-$revision}
deb=$(ls "$trabajo"/salida/ulvera_"$version"_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || { ls -R "$trabajo/salida"; echo "FALLO: no hay ulvera_${version}_*.deb"; exit 1; }

info=$(dpkg-deb -I "$deb")
campo() { dpkg-deb -f "$deb" "$1"; }
[ "$(campo Package)" = ulvera ] || falla "Package: $(campo Package)"
[ "$(campo Version)" = "$version" ] || falla "Version: $(campo Version)"
[ -n "$(campo Maintainer)" ] || falla "sin Maintainer"
[ -n "$(campo Description)" ] || falla "sin Description"
grep -q ';' <<<"$(campo Description)" && falla "la descripción tiene restos de una lista de CMake: $(campo Description)"
depende=$(campo Depends)
# from the shared libraries the program links, and the ones it loads by name
for d in libqt6widgets6 libqt6charts6 libqt6printsupport6 libsqlite3-0 libxlsxwriter libminizip1 libc6 libstdc++6 libqt6svg6 fonts-liberation2 \
         fonts-dejavu-core poppler-utils qt6-translations-l10n; do
  grep -q "$d" <<<"$depende" || falla "Depends sin $d: $depende"
done

contenido=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for f in ./usr/bin/ulvera ./usr/share/ulvera/UCCmn.MDB ./usr/share/ulvera/URorudiz.mdb ./usr/share/ulvera/ULVHorti.ejp \
         ./usr/share/ulvera/ULVHorti4.MDB ./usr/share/ulvera/IMAGES/OPC01.ICO ./usr/share/ulvera/help/ulvera/index.html \
         ./usr/share/applications/ulvera.desktop ./usr/share/icons/hicolor/48x48/apps/ulvera.png \
         ./usr/share/icons/hicolor/scalable/apps/ulvera.svg ./usr/share/doc/ulvera/copyright \
         ./usr/share/doc/ulvera/changelog.Debian.gz ./usr/share/man/man1/ulvera.1.gz; do
  grep -qxF "$f" <<<"$contenido" || falla "el paquete no tiene $f"
done

dpkg-deb -x "$deb" "$trabajo/raiz"
# the program folder holds what the builder made (the operation icons and the product-type
# pictures alike) and nothing else; the help comes from the sources
(cd "$trabajo/raiz/usr/share/ulvera" && find . -type f ! -path './help/*' | sed 's|^\./||' | LC_ALL=C sort) >"$trabajo/serie"
LC_ALL=C sort "$build/share/ulvera/.mkdata-archivos" >"$trabajo/hechos" 2>/dev/null || falla "sin la lista de lo que construyó mkdata"
diff "$trabajo/hechos" "$trabajo/serie" >"$trabajo/serie.dif" || falla "la carpeta del programa del paquete no es lo que construyó mkdata: $(cat "$trabajo/serie.dif")"
entrada="$trabajo/raiz/usr/share/applications/ulvera.desktop"
if [ -f "$entrada" ]; then
  desktop-file-validate "$entrada" || falla "desktop-file-validate rechaza la entrada"
  exec_=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entrada")
  icono=$(sed -n 's/^Icon=//p' "$entrada")
  [ -x "$trabajo/raiz/usr/bin/$exec_" ] || falla "Exec=$exec_ no es un programa del paquete"
  ls "$trabajo"/raiz/usr/share/icons/hicolor/*/apps/"$icono".* >/dev/null 2>&1 || falla "Icon=$icono no está en el paquete"
  grep -q '^Categories=.*Office;' "$entrada" || falla "sin la categoría Office"
fi
tipo=$(file -b "$trabajo/raiz/usr/bin/ulvera" 2>&1) || true
case "$tipo" in
  ELF*", stripped"*) ;;
  *) falla "el programa del paquete no es un ELF despojado: $tipo" ;;
esac
# the version the program shows (a UTF-16 text in it: "5.4 (Instalación)") is the package's
mostrada=$(strings -el "$trabajo/raiz/usr/bin/ulvera" | sed -n 's/^\([0-9][0-9.]*\) (Instalaci$/\1/p' | sort -u)
[ "$mostrada" = "$programa" ] || falla "el programa muestra la versión '${mostrada}' y el paquete es $version"
cambios="$trabajo/raiz/usr/share/doc/ulvera/changelog.Debian.gz"
if [ -f "$cambios" ]; then
  primera=$(gzip -dc "$cambios" | head -n1)
  [[ "$primera" == "ulvera ($version) "* ]] || falla "el registro de cambios empieza por '$primera', no por la versión $version"
fi
derechos="$trabajo/raiz/usr/share/doc/ulvera/copyright"
if [ -f "$derechos" ]; then
  head -n1 "$derechos" | grep -qxF "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    || falla "el archivo de derechos no tiene el formato legible por máquina"
fi
# lintian, run as root by CI, says so first: that line is not a finding
if ! lintian --fail-on error,warning "$deb" >"$trabajo/lintian.log" 2>&1; then
  falla "lintian: $(grep -v 'running with root privileges' "$trabajo/lintian.log")"
fi

if [ "$fallos" -ne 0 ]; then
  echo "$info"
  exit 1
fi
echo "paquete correcto: $(basename "$deb")"
