#!/usr/bin/env bash
# "wortolino DATEI" on a private X server with a window manager: once the
# opening screen has closed, a good file is loaded (a round can start at once
# and judges an answer), and a bad one brings up the load error, after which
# "Daten Laden" is still offered.
# Usage: datei_beim_start.sh PROGRAMM GUTE_DATEI
set -euo pipefail
programm="$(realpath "$1")"
gut="$(realpath "$2")"
source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"

# Starts the program with the file and closes the opening screen; sets haupt.
starte() {
  starte_programm "$programm" "$1"
  schliesse_eroeffnung
}

beende() {
  kill "$prog_pid"
  wait "$prog_pid" 2>/dev/null || true
  prog_pid=""
}

starte_xvfb
starte_fenstermanager

# A good file: "Neue Runde" is offered at once, and "Vergleichen" judges.
starte "$gut"
aktiviere "$haupt"
taste alt+q r
xdotool type --delay 10 "Igel"
taste Tab space
box="$(warte_auf_fenster "$haupt" "Kein Fenster: Urteil nach dem Laden von der Befehlszeile")"
taste Return
warte_bis_geschlossen "$box" "Bleibt offen: Urteil"
beende
echo "Gute Datei: geladen, eine Runde läuft"

# A bad file, named relative to the working folder: the load error, then the start state.
printf '3\r\nIgel\r\nStachel\r\n' >"$arbeit/kaputt.txt"
cd "$arbeit"
starte kaputt.txt
box="$(warte_auf_fenster "$haupt" "Kein Fenster: Meldung zur kaputten Datei")"
[[ "$(xdotool getwindowname "$box")" == "Wortolino" ]] || fehler "Die Meldung heißt „$(xdotool getwindowname "$box")“"
taste Return
warte_bis_geschlossen "$box" "Bleibt offen: Meldung zur kaputten Datei"
aktiviere "$haupt"
taste alt+d l
dialog="$(warte_auf_fenster "$haupt" "Kein Fenster: Dateidialog nach der kaputten Datei")"
taste Escape
warte_bis_geschlossen "$dialog" "Bleibt offen: Dateidialog"
beende
echo "Kaputte Datei: gemeldet, „Daten Laden“ bleibt angeboten"
