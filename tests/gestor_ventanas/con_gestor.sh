#!/usr/bin/env bash
# Runs a test program on a screen of its own with a window manager, as a user's desktop shows
# windows: a virtual X screen of 1366×768 (the smallest the program supports) with openbox on
# it, the program on the xcb platform. Both are stopped when the program ends, fails or is
# stopped, and the program has a bounded time.
#   con_gestor.sh <program> [arguments...]
# ULVERA_TIEMPO_GESTOR: seconds the program may run (600 unless given).
set -uo pipefail
[ $# -ge 1 ] || { echo "uso: con_gestor.sh <programa> [argumentos...]" >&2; exit 2; }
# what it starts (tests/install/comprueba_setup.sh checks that scripts/setup installs them)
programas=(Xvfb openbox xdotool timeout)
for o in "${programas[@]}"; do
  command -v "$o" >/dev/null || { echo "FALLO: falta $o (scripts/setup lo instala)" >&2; exit 1; }
done

trabajo=$(mktemp -d)
pids=()
termina() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
  rm -rf "$trabajo"
}
trap termina EXIT
trap 'exit 143' TERM INT HUP

# A display number no other X server holds: Xvfb refuses one whose lock is taken, so a taken
# number is only tried again with the next one.
pantalla=
for n in $(seq $(( 90 + RANDOM % 400 )) 999); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1366x768x24 -nolisten tcp -noreset >"$trabajo/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    [ -S "/tmp/.X11-unix/X$n" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
  done
  if [ -S "/tmp/.X11-unix/X$n" ] && kill -0 "$xvfb" 2>/dev/null; then
    pids+=("$xvfb")
    pantalla=":$n"
    break
  fi
  kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null
done
[ -n "$pantalla" ] || { echo "FALLO: Xvfb no arranca" >&2; cat "$trabajo/xvfb.log" >&2; exit 1; }
export DISPLAY=$pantalla

# openbox with its default settings (none of the user's), ready when it runs its start command
mkdir -p "$trabajo/config"
XDG_CONFIG_HOME="$trabajo/config" openbox --sm-disable --startup "touch $trabajo/listo" \
  >"$trabajo/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
  [ -e "$trabajo/listo" ] && break
  sleep 0.05
done
[ -e "$trabajo/listo" ] || { echo "FALLO: openbox no arranca" >&2; cat "$trabajo/openbox.log" >&2; exit 1; }

export QT_QPA_PLATFORM=xcb ULVERA_GESTOR_VENTANAS=openbox
timeout -k 10 "${ULVERA_TIEMPO_GESTOR:-600}" "$@" &
programa=$!
pids+=("$programa")
wait "$programa"
r=$?
[ "$r" -eq 124 ] && echo "FALLO: $1 no terminó en ${ULVERA_TIEMPO_GESTOR:-600} s" >&2
exit "$r"
