#!/usr/bin/env bash
# Runs a test program once more as a user without privileges, when the tests run as root (as CI
# does): the tests of failing writes make their faults for real where root may (a small disk
# mounted, a file made immutable) and by other means where a user may not, and both paths must
# pass. Run by a user already, it has nothing to add (that run was the user's) and says so with
# the code ctest reads as skipped.
#   sin_privilegios.sh <test program> [arguments]
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  echo "Ya corre sin privilegios: la pasada de siempre es la de este usuario."
  exit 77
fi
uid=65534   # nobody: a user with no rights of its own
# its own home and temporary folder, in a folder every user may reach (the run's TMPDIR may be
# root's alone)
casa=$(mktemp -d -p "$([ -d /dev/shm ] && [ -w /dev/shm ] && echo /dev/shm || echo /tmp)" ulvera-sin-root-XXXXXX)
trap 'rm -rf "$casa"' EXIT
mkdir -m 700 "$casa/run"
cd "$casa"
sinCapacidades=(--inh-caps=-all --bounding-set=-all)
if setpriv --reuid=$uid --regid=$uid --clear-groups "${sinCapacidades[@]}" test -x "$1"; then
  chown -R "$uid:$uid" "$casa"
  env HOME="$casa" TMPDIR="$casa" XDG_RUNTIME_DIR="$casa/run" \
    setpriv --reuid=$uid --regid=$uid --clear-groups "${sinCapacidades[@]}" "$@"
else
  # the build lies where that user cannot reach it (under /root): root stripped of every
  # privilege instead, which may neither mount, nor change immutable files, nor pass over a
  # file's permissions
  echo "El usuario $uid no llega a $1: se prueba como root sin ningún privilegio."
  env HOME="$casa" TMPDIR="$casa" XDG_RUNTIME_DIR="$casa/run" setpriv "${sinCapacidades[@]}" "$@"
fi
