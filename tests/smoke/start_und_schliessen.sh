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
source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"

starte_xvfb
starte_programm "$programm"

fenster="$(warte_auf_hauptfenster)"
xwininfo -id "$fenster" | tee "$arbeit/xwininfo" | grep -q 'Map State: IsViewable' ||
  fehler "Fenster $fenster ist nicht abgebildet"$'\n'"$(cat "$arbeit/xwininfo")"
grep -E 'Width|Height' "$arbeit/xwininfo"

# The opening screen has no title: it is the program's other visible window.
eroeffnung="$(warte_auf_fenster "$fenster" "Kein Eröffnungsbildschirm vor dem Hauptfenster")"
echo "Eröffnungsbildschirm: $(xwininfo -id "$eroeffnung" | grep -E 'Width|Height' | tr -s ' ' | tr '\n' ' ')"
# Its caption is empty as window lists read it, not the program's name.
namen="$(xprop -id "$eroeffnung" _NET_WM_NAME WM_NAME)"
grep -Eq '^_NET_WM_NAME\(UTF8_STRING\) = *$' <<<"$namen" && grep -Eq '^WM_NAME\([A-Z_]+\) = *$' <<<"$namen" ||
  fehler "Der Eröffnungsbildschirm trägt einen Namen:"$'\n'"$namen"
echo "Eröffnungsbildschirm ohne Namen"

# Let the first paint land before the picture is taken. It is made in the work
# folder and copied once done: runs side by side share the file named.
for _ in $(seq 50); do
  import -window root "$arbeit/bild.png"
  farben="$(convert "$arbeit/bild.png" -format '%k' info:)"
  [[ "$farben" -gt 2 ]] && break
  sleep 0.1
done
cp "$arbeit/bild.png" "$bild.$$" && mv -f "$bild.$$" "$bild"
echo "Bildschirmfoto: $bild"

# Any typed character dismisses the opening screen; the main window stays.
taste space
warte_bis_geschlossen "$eroeffnung" "Der Eröffnungsbildschirm schließt nicht auf einen Tastendruck"
sichtbar "$fenster" || fehler "Hauptfenster fehlt nach der Eröffnung"

"$schliessen" "$fenster"
warte_auf_ende 10 || fehler "Programm endet nicht nach dem Schließen"
[[ "$endstatus" -eq 0 ]] || fehler "Programm endete mit Status $endstatus"
echo "Fenster geschlossen, Programm mit Status 0 beendet"
