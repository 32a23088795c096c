#!/usr/bin/env bash
# Runs a test program as a Wayland client of a headless weston of its own,
# where Qt draws the title bars itself. Skipped (status 77) only where weston
# cannot be started.
# Usage: unter_weston.sh TESTPROGRAMM [ARGUMENTE...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"
command -v weston >/dev/null || { echo "Übersprungen: weston fehlt (scripts/debian-packages-test.txt)"; exit 77; }
weston_pid=""
beende_weston() {
  if [[ -n "$weston_pid" ]]; then kill "$weston_pid" 2>/dev/null || true; wait "$weston_pid" 2>/dev/null || true; fi
  aufraeumen
}
trap beende_weston EXIT
mkdir -p "$arbeit/laufzeit" "$arbeit/heim"
chmod 700 "$arbeit/laufzeit"
env -i PATH=/usr/bin:/bin HOME="$arbeit/heim" XDG_RUNTIME_DIR="$arbeit/laufzeit" \
  weston --backend=headless-backend.so --socket=wortolino --idle-time=0 >"$arbeit/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
  [[ -S "$arbeit/laufzeit/wortolino" ]] && break
  laeuft "$weston_pid" || break
  sleep 0.1
done
[[ -S "$arbeit/laufzeit/wortolino" ]] || { echo "Übersprungen: weston startet nicht: $(tail -n 3 "$arbeit/weston.log" | tr '\n' ' ')"; exit 77; }
# Under the sanitizers: Qt's Wayland plugins, unloaded at exit, leave blocks of
# libwayland-client and of their own that LeakSanitizer cannot name. What the
# test runs of ours is leak-checked where it also runs, on the offscreen platform.
saniert=()
if [[ -n "${ASAN_OPTIONS:-}" ]]; then
  saniert=(ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}")
fi
env -i PATH=/usr/bin:/bin HOME="$arbeit/heim" LANG=C.UTF-8 XDG_RUNTIME_DIR="$arbeit/laufzeit" \
  WAYLAND_DISPLAY=wortolino QT_QPA_PLATFORM=wayland DBUS_SESSION_BUS_ADDRESS=disabled: "${saniert[@]}" "$@"
