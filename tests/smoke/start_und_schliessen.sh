#!/usr/bin/env bash
# Starts the built program on a private X server, checks that its main window
# and the opening screen in front of it are mapped, saves a screenshot, types a
# key to dismiss the opening screen and closes the main window as a window
# manager would.
# Usage: start_und_schliessen.sh PROGRAMM FENSTER_SCHLIESSEN SCREENSHOT.png
set -euo pipefail
programm="$1"
schliessen="$2"
bild="$3"
titel='Das heitere Wortolino'

arbeit="$(mktemp -d)"
xvfb_pid=""
prog_pid=""
aufraeumen() {
  [[ -n "$prog_pid" ]] && kill "$prog_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$arbeit"
}
trap aufraeumen EXIT

# -displayfd picks a free display, so parallel runs never collide.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$arbeit/display" 2>"$arbeit/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s "$arbeit/display" ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$arbeit/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
export DISPLAY=":$(head -n1 "$arbeit/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$arbeit"

"$programm" >"$arbeit/programm.log" 2>&1 &
prog_pid=$!

fenster="$(timeout 20 xdotool search --sync --onlyvisible --name "^${titel}\$" | head -n1)" || {
  echo "Kein sichtbares Fenster \"$titel\"" >&2
  cat "$arbeit/programm.log" >&2
  exit 1
}
xwininfo -id "$fenster" | tee "$arbeit/xwininfo" | grep -q 'Map State: IsViewable' || {
  echo "Fenster $fenster ist nicht abgebildet" >&2
  cat "$arbeit/xwininfo" >&2
  exit 1
}
grep -E 'Width|Height' "$arbeit/xwininfo"

# The opening screen has no title: it is the program's other visible window.
eroeffnung=""
for _ in $(seq 100); do
  eroeffnung="$(xdotool search --onlyvisible --class wortolino 2>/dev/null | grep -vx "$fenster" | head -n1 || true)"
  [[ -n "$eroeffnung" ]] && break
  sleep 0.1
done
[[ -n "$eroeffnung" ]] || { echo "Kein Eröffnungsbildschirm vor dem Hauptfenster" >&2; exit 1; }
echo "Eröffnungsbildschirm: $(xwininfo -id "$eroeffnung" | grep -E 'Width|Height' | tr -s ' ' | tr '\n' ' ')"

# Let the first paint land before the picture is taken.
for _ in $(seq 50); do
  import -window root "$bild"
  farben="$(convert "$bild" -format '%k' info:)"
  [[ "$farben" -gt 2 ]] && break
  sleep 0.1
done
echo "Bildschirmfoto: $bild"

# Any typed character dismisses the opening screen; the main window stays.
xdotool key --clearmodifiers space
for _ in $(seq 100); do
  xwininfo -id "$eroeffnung" 2>/dev/null | grep -q 'Map State: IsViewable' || break
  sleep 0.1
done
if xwininfo -id "$eroeffnung" 2>/dev/null | grep -q 'Map State: IsViewable'; then
  echo "Der Eröffnungsbildschirm schließt nicht auf einen Tastendruck" >&2
  exit 1
fi
xwininfo -id "$fenster" | grep -q 'Map State: IsViewable' || { echo "Hauptfenster fehlt nach der Eröffnung" >&2; exit 1; }

"$schliessen" "$fenster"
status=0
timeout 10 tail --pid="$prog_pid" -f /dev/null || { echo "Programm endet nicht nach dem Schließen" >&2; exit 1; }
wait "$prog_pid" || status=$?
prog_pid=""
if [[ "$status" -ne 0 ]]; then
  echo "Programm endete mit Status $status" >&2
  cat "$arbeit/programm.log" >&2
  exit 1
fi
echo "Fenster geschlossen, Programm mit Status 0 beendet"
