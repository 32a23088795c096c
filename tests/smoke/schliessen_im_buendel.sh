#!/usr/bin/env bash
# The program never outlives its windows. On a private X server with a window
# manager, while the opening screen shows:
#  - both windows get WM_DELETE_WINDOW in one burst, the opening screen first
#    (a dock's "Quit", the end of a desktop session), several times, since a
#    lost quit showed in most tries but not in all: the program ends with status 0;
#  - the same burst, the main window first: the main window stays and still
#    takes input, and closing it then ends the program;
#  - the window manager closes the opening screen, then the main window.
# Usage: schliessen_im_buendel.sh PROGRAMM FENSTER_SCHLIESSEN [VERSUCHE]
set -euo pipefail
programm="$1"
schliessen="$2"
versuche="${3:-8}"
titel='Das heitere Wortolino'
# Generous against a loaded machine; the time each run took is printed.
frist=5

arbeit="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
prog_pid=""
aufraeumen() {
  [[ -n "$prog_pid" ]] && kill -9 "$prog_pid" 2>/dev/null || true
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$arbeit"
}
trap aufraeumen EXIT
fehler() { echo "$*" >&2; [[ -f "$arbeit/programm.log" ]] && cat "$arbeit/programm.log" >&2; exit 1; }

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
export HOME="$arbeit/home"
mkdir -p "$HOME"

openbox >"$arbeit/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { cat "$arbeit/openbox.log" >&2; exit 1; }

sichtbar() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# Starts the program; sets fenster (main window) and eroeffnung (opening screen), both mapped.
starte() {
  "$programm" >"$arbeit/programm.log" 2>&1 &
  prog_pid=$!
  fenster="$(timeout 20 xdotool search --sync --onlyvisible --name "^${titel}\$" | head -n1)" ||
    fehler "Kein sichtbares Fenster \"$titel\""
  eroeffnung=""
  for _ in $(seq 200); do
    eroeffnung="$(xdotool search --onlyvisible --class wortolino 2>/dev/null | grep -vx "$fenster" | head -n1 || true)"
    [[ -n "$eroeffnung" ]] && break
    sleep 0.05
  done
  [[ -n "$eroeffnung" ]] || fehler "Kein Eröffnungsbildschirm vor dem Hauptfenster"
}

# A child that has ended but is not yet reaped still answers kill -0.
laeuft() {
  local zustand
  zustand="$(cat "/proc/$1/status" 2>/dev/null)" || return 1
  ! grep -q '^State:[[:space:]]*[ZX]' <<<"$zustand"
}

# Waits for the program to end; fails unless it ends within the deadline with status 0.
endet() {
  local was="$1" beginn status=0
  beginn=$(date +%s%N)
  for _ in $(seq $(( frist * 50 ))); do
    laeuft "$prog_pid" || break
    sleep 0.02
  done
  if laeuft "$prog_pid"; then
    local offen
    offen="$(xdotool search --onlyvisible --class wortolino 2>/dev/null | tr '\n' ' ' || true)"
    fehler "$was: das Programm läuft weiter, sichtbare Fenster: ${offen:-keine}"
  fi
  wait "$prog_pid" || status=$?
  prog_pid=""
  [[ "$status" -eq 0 ]] || fehler "$was: das Programm endete mit Status $status"
  echo "$was: beendet mit Status 0 nach $(( ($(date +%s%N) - beginn) / 1000000 )) ms"
}

# Fails unless the main window is still mapped and the program still running.
lebt() {
  local was="$1"
  kill -0 "$prog_pid" 2>/dev/null || fehler "$was: das Programm hat sich beendet"
  sichtbar "$fenster" || fehler "$was: das Hauptfenster ist verschwunden"
}

warte_bis_zu() {
  local id="$1"
  for _ in $(seq 200); do
    sichtbar "$id" || return 0
    sleep 0.05
  done
  fehler "Fenster $id bleibt offen"
}

for versuch in $(seq "$versuche"); do
  starte
  "$schliessen" "$eroeffnung" "$fenster"
  endet "Bündel $versuch/$versuche, Eröffnung zuerst"
done

# The main window first: a modal screen in front of it refuses that close.
starte
"$schliessen" "$fenster" "$eroeffnung"
warte_bis_zu "$eroeffnung"
lebt "Bündel, Hauptfenster zuerst"
# Still takes input: Alt+? brings up the greeting, Enter dismisses it.
xdotool windowactivate --sync "$fenster" 2>/dev/null || true
xdotool key --clearmodifiers alt+question
gruss=""
for _ in $(seq 200); do
  gruss="$(xdotool search --onlyvisible --class wortolino 2>/dev/null | grep -vx "$fenster" | head -n1 || true)"
  [[ -n "$gruss" ]] && break
  sleep 0.05
done
[[ -n "$gruss" ]] || fehler "Bündel, Hauptfenster zuerst: das Hauptfenster nimmt keine Eingabe mehr an"
xdotool key --clearmodifiers Return
warte_bis_zu "$gruss"
lebt "Gruß geschlossen"
"$schliessen" "$fenster"
endet "Bündel, Hauptfenster zuerst, danach Hauptfenster geschlossen"

# One after the other, each closed by the window manager.
starte
"$schliessen" --wm "$eroeffnung"
warte_bis_zu "$eroeffnung"
lebt "Fenstermanager schließt die Eröffnung"
"$schliessen" --wm "$fenster"
endet "Fenstermanager schließt die Eröffnung, dann das Hauptfenster"
