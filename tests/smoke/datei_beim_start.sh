#!/usr/bin/env bash
# "wortolino DATEI" on a private X server with a window manager: once the
# opening screen has closed, a good file is loaded (a round can start at once
# and judges an answer), and a bad one brings up the load error, after which
# "Daten Laden" is still offered.
# Usage: datei_beim_start.sh PROGRAMM GUTE_DATEI
set -euo pipefail
programm="$(realpath "$1")"
gut="$(realpath "$2")"
titel='Das heitere Wortolino'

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
mkdir -p "$arbeit/laufzeit" "$arbeit/heim"
chmod 700 "$arbeit/laufzeit"
export XDG_RUNTIME_DIR="$arbeit/laufzeit" HOME="$arbeit/heim"
openbox >"$arbeit/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

sichtbar() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
fenster_des_programms() { xdotool search --onlyvisible --class wortolino 2>/dev/null | sort || true; }
neues_fenster() {
  local was="$1" bekannt="$2" neu
  for _ in $(seq 200); do
    neu="$(comm -13 <(echo "$bekannt") <(fenster_des_programms) | head -n1)"
    [[ -n "$neu" ]] && { echo "$neu"; return 0; }
    kill -0 "$prog_pid" 2>/dev/null || break
    sleep 0.05
  done
  fehler "Kein Fenster: $was"
}
geschlossen() {
  for _ in $(seq 200); do
    sichtbar "$2" || return 0
    sleep 0.05
  done
  fehler "Bleibt offen: $1"
}
taste() { xdotool key --clearmodifiers --delay 60 "$@"; }

# Starts the program with the file and closes the opening screen; sets haupt.
starte() {
  "$programm" "$1" >"$arbeit/programm.log" 2>&1 &
  prog_pid=$!
  haupt="$(timeout 20 xdotool search --sync --onlyvisible --name "^${titel}\$" | head -n1)" ||
    fehler "Kein sichtbares Fenster \"$titel\""
  local eroeffnung
  eroeffnung="$(neues_fenster "Eröffnungsbildschirm" "$haupt")"
  taste space
  geschlossen "Eröffnungsbildschirm" "$eroeffnung"
}

beende() {
  kill "$prog_pid"
  wait "$prog_pid" 2>/dev/null || true
  prog_pid=""
}

# A good file: "Neue Runde" is offered at once, and "Vergleichen" judges.
starte "$gut"
xdotool windowactivate --sync "$haupt" 2>/dev/null || true
taste alt+q r
xdotool type --delay 10 "Igel"
taste Tab space
box="$(neues_fenster "Urteil nach dem Laden von der Befehlszeile" "$haupt")"
taste Return
geschlossen "Urteil" "$box"
beende
echo "Gute Datei: geladen, eine Runde läuft"

# A bad file, named relative to the working folder: the load error, then the start state.
printf '3\r\nIgel\r\nStachel\r\n' >"$arbeit/kaputt.txt"
cd "$arbeit"
starte kaputt.txt
box="$(neues_fenster "Meldung zur kaputten Datei" "$haupt")"
[[ "$(xdotool getwindowname "$box")" == "Wortolino" ]] || fehler "Die Meldung heißt „$(xdotool getwindowname "$box")“"
taste Return
geschlossen "Meldung zur kaputten Datei" "$box"
xdotool windowactivate --sync "$haupt" 2>/dev/null || true
taste alt+d l
dialog="$(neues_fenster "Dateidialog nach der kaputten Datei" "$haupt")"
taste Escape
geschlossen "Dateidialog" "$dialog"
beende
echo "Kaputte Datei: gemeldet, „Daten Laden“ bleibt angeboten"
