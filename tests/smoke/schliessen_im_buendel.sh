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
# Generous against a loaded machine; the time each run took is printed.
frist=5
source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"

# Starts the program; sets fenster (main window) and eroeffnung (opening screen), both mapped.
starte() {
  starte_programm "$programm"
  fenster="$(warte_auf_hauptfenster)"
  eroeffnung="$(warte_auf_fenster "$fenster" "Kein Eröffnungsbildschirm vor dem Hauptfenster")"
}

# Fails unless the main window is still mapped and the program still running.
lebt() {
  local was="$1"
  laeuft "$prog_pid" || fehler "$was: das Programm hat sich beendet"
  sichtbar "$fenster" || fehler "$was: das Hauptfenster ist verschwunden"
}

starte_xvfb
starte_fenstermanager

for versuch in $(seq "$versuche"); do
  starte
  "$schliessen" "$eroeffnung" "$fenster"
  endet "Bündel $versuch/$versuche, Eröffnung zuerst"
done

# The main window first: a modal screen in front of it refuses that close.
starte
"$schliessen" "$fenster" "$eroeffnung"
warte_bis_geschlossen "$eroeffnung" "Fenster $eroeffnung bleibt offen"
lebt "Bündel, Hauptfenster zuerst"
# Still takes input: Alt+? brings up the greeting, Enter dismisses it.
aktiviere "$fenster"
taste alt+question
gruss="$(warte_auf_fenster "$fenster" "Bündel, Hauptfenster zuerst: das Hauptfenster nimmt keine Eingabe mehr an")"
taste Return
warte_bis_geschlossen "$gruss" "Fenster $gruss bleibt offen"
lebt "Gruß geschlossen"
"$schliessen" "$fenster"
endet "Bündel, Hauptfenster zuerst, danach Hauptfenster geschlossen"

# One after the other, each closed by the window manager.
starte
"$schliessen" --wm "$eroeffnung"
warte_bis_geschlossen "$eroeffnung" "Fenster $eroeffnung bleibt offen"
lebt "Fenstermanager schließt die Eröffnung"
"$schliessen" --wm "$fenster"
endet "Fenstermanager schließt die Eröffnung, dann das Hauptfenster"
