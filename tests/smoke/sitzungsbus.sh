#!/usr/bin/env bash
# The session bus, on a private X server with a window manager:
#  - without one (DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR unset, as in a
#    bare X session, ssh -X or a kiosk) on a machine where dbus-x11 could start
#    a bus on demand, a start and "Ende" start none and leave no process of the
#    run behind (the process list compared by PID), write nothing to HOME or
#    the temp folder, and print nothing;
#  - with one (a bus of the run's own, as dbus-run-session starts it, and the
#    accessibility bus started on demand from it), a screen reader finds the
#    controls by their labels over AT-SPI.
# Usage: sitzungsbus.sh PROGRAMM
set -euo pipefail
programm="$(realpath "$1")"
source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"

command -v dbus-launch >/dev/null || fehler "dbus-launch fehlt (dbus-x11): ohne es prüft die Zeile nichts"
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  fehler "AT-SPI für Python fehlt (python3-pyatspi, gir1.2-atspi-2.0)"

starte_xvfb
starte_fenstermanager
# Every process the run starts carries it in its environment.
export WORTOLINO_SMOKE_LAUF="$arbeit"

prozesse() { ps -e -o pid= | tr -d ' ' | sort; }
# Processes started since the list VORHER that carry this run's mark.
uebrig() {
  local pid
  for pid in $(comm -13 "$1" <(prozesse)); do
    [[ $pid -eq $$ || $pid -eq $BASHPID ]] && continue
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "WORTOLINO_SMOKE_LAUF=$arbeit" &&
      laeuft "$pid" && ps -o pid=,args= -p "$pid"
  done
  return 0
}
# The listing of a folder, one path a line.
liste() { ( cd "$1" && find . -mindepth 1 -printf '%P\n' | sort ); }

# Closes the opening screen and ends the program with "Ende", with status 0.
spiele_und_ende() {
  local haupt
  schliesse_eroeffnung
  aktiviere "$haupt"
  taste alt+d e
  warte_auf_ende 5 || fehler "„Ende“ beendet das Programm nicht"
  [[ "$endstatus" -eq 0 ]] || fehler "Das Programm endete mit Status $endstatus"
}

# Without a session bus, and without a runtime folder: Qt would fall back to
# one in the temp folder, here a private one.
mkdir -p "$arbeit/temp"
prozesse >"$arbeit/prozesse-vorher"
liste "$HOME" >"$arbeit/heim-vorher"
starte_programm env -u XDG_RUNTIME_DIR TMPDIR="$arbeit/temp" "$programm"
spiele_und_ende
# A bus started on demand would outlive the program; give a slow one time to show.
sleep 1
rest="$(uebrig "$arbeit/prozesse-vorher")"
[[ -z "$rest" ]] || fehler "Ohne Sitzungsbus: nach dem Ende laufen noch:"$'\n'"$rest"
[[ "$(liste "$HOME")" == "$(cat "$arbeit/heim-vorher")" ]] ||
  fehler "Ohne Sitzungsbus: in HOME geschrieben:"$'\n'"$(comm -13 "$arbeit/heim-vorher" <(liste "$HOME"))"
[[ -z "$(liste "$arbeit/temp")" ]] || fehler "Ohne Laufzeitordner: im Temp-Ordner angelegt: $(liste "$arbeit/temp")"
[[ ! -s "$arbeit/programm.log" ]] || fehler "Ohne Sitzungsbus: das Programm meldet etwas"
echo "Ohne Sitzungsbus: kein Bus gestartet, kein Prozess übrig, nichts geschrieben, nichts gemeldet"

# With a session bus of the run's own (as dbus-run-session starts one). As a
# screen reader does, the accessibility bus is switched on first; the program
# finds it through the session bus.
export XDG_RUNTIME_DIR="$arbeit/laufzeit"
prozesse >"$arbeit/prozesse-vorher"
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$arbeit/bus-adresse" 4>"$arbeit/bus-pid" ||
  fehler "Mit Sitzungsbus: dbus-daemon startet nicht"
bus_pid="$(cat "$arbeit/bus-pid")"
beende_bus() { kill "$bus_pid" 2>/dev/null || true; }
trap 'beende_bus; aufraeumen' EXIT
DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$arbeit/bus-adresse")"
export DBUS_SESSION_BUS_ADDRESS
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null ||
  fehler "Mit Sitzungsbus: der Bus der Barrierefreiheit lässt sich nicht einschalten"
starte_programm "$programm"
warte_auf_hauptfenster >/dev/null
/usr/bin/python3 - wortolino >"$arbeit/baum" 2>"$arbeit/baum.log" <<'PY' || fehler "Mit Sitzungsbus: $(cat "$arbeit/baum.log")"
import sys, time
import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi

def alle(k):
    yield k
    for i in range(k.get_child_count()):
        c = k.get_child_at_index(i)
        if c is not None:
            yield from alle(c)

# The roles checked, by their value: their names change with at-spi2-core
# (2.56 calls a push button "button").
rollen = {Atspi.Role.PUSH_BUTTON: "push button", Atspi.Role.TEXT: "text", Atspi.Role.MENU_ITEM: "menu item"}

frist = time.time() + 20
while time.time() < frist:
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == sys.argv[1]:
            knoten = list(alle(app))
            # The menus are filled in after the window; wait for the last item.
            if any(k.get_name() == "Ende" for k in knoten):
                for k in knoten:
                    rolle = k.get_role()
                    print(f"{rollen.get(rolle, k.get_role_name())}: {k.get_name()}")
                sys.exit(0)
    time.sleep(0.2)
sys.exit("keine Anwendung „%s“ auf dem Bus der Barrierefreiheit" % sys.argv[1])
PY
spiele_und_ende
for erwartet in "text: Umschreibung des gesuchten Begriffs" "text: der gesuchte Begriff" \
    "text: Anzahl der Versuche" "text: davon richtig:" "push button: Vergleichen" \
    "menu item: Daten Laden" "menu item: Neue Runde" "menu item: Ende"; do
  grep -qxF "$erwartet" "$arbeit/baum" ||
    fehler "Mit Sitzungsbus: „$erwartet“ fehlt im Baum der Barrierefreiheit:"$'\n'"$(cat "$arbeit/baum")"
done
# What the bus started on demand ends with it; a moment for that.
beende_bus
for _ in $(seq 50); do
  rest="$(uebrig "$arbeit/prozesse-vorher")"
  [[ -z "$rest" ]] && break
  sleep 0.1
done
[[ -z "$rest" ]] || fehler "Mit Sitzungsbus: nach dem Ende des Busses laufen noch:"$'\n'"$rest"
echo "Mit Sitzungsbus: jedes Feld unter seiner Beschriftung, Knopf und Menüpunkte unter ihrem Text"
