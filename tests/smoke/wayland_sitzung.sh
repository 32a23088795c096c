#!/usr/bin/env bash
# The built program as a Wayland client, on a headless compositor (sway) of
# its own, played with the keyboard. After each step the compositor is asked
# which window has the keys:
#   start                          -> the opening screen, without a title bar
#   the main window given the keys as by a click
#                                  -> the screen asks for them back, and gets them
#                                     where the compositor grants it
#   a key                          -> the main window
#   Alt+D L                        -> the file dialog
#   path, Return                   -> the main window
#   Alt+Q R, an answer, Tab, Space -> the verdict box
#   Return                         -> the main window
#   Alt+D D L                      -> the print dialog; Return -> the main window,
#                                     and the term list is a PDF file in HOME
#   Alt+D E                        -> the program ends within 3 s with status 0
# Then start and close many times, in turn by "Ende", by the compositor and by
# SIGTERM (a hang in Qt's teardown showed in about one close of ten): each
# ends within 3 s with status 0. Last, with a DISPLAY no X server answers
# beside the compositor, it comes up on Wayland without a warning; with
# DISPLAY of an X server, on X without a warning, unless the user chose Wayland.
# Then on mutter, nested on that X server, with the term file named at the
# start: start, a key, Alt+D D L and Return, Alt+D E, each with the same
# window having the keys.
# Skipped (status 77) only where no compositor can be started.
# Usage: wayland_sitzung.sh PROGRAMM BEGRIFFSDATEI [ZYKLEN] [BILD.png]
set -euo pipefail
programm="$(realpath "$1")"
begriffsdatei="$(realpath "$2")"
zyklen="${3:-30}"
bild="${4:-}"
frist=3
source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"

uebersprungen() {
  echo "Übersprungen: $*"
  exit 77
}
for werkzeug in sway swaymsg; do
  command -v "$werkzeug" >/dev/null || uebersprungen "kein Compositor: $werkzeug fehlt (sway aus dem Testpaket)"
done
for werkzeug in wtype python3; do
  command -v "$werkzeug" >/dev/null || fehler "$werkzeug fehlt (scripts/debian-packages-test.txt)"
done

# sway refuses to run as root: there it runs as nobody, in folders of its own
# that it may enter. The program and the tools stay with the caller and reach
# the socket by its full path.
sway_pid=""
tastatur_pid=""
beende_sway() {
  if [[ -n "$tastatur_pid" ]]; then kill "$tastatur_pid" 2>/dev/null || true; fi
  if [[ -n "$sway_pid" ]]; then kill "$sway_pid" 2>/dev/null || true; wait "$sway_pid" 2>/dev/null || true; fi
  aufraeumen
}
trap beende_sway EXIT
chmod 711 "$arbeit"
sway_ordner="$arbeit/sway"
mkdir -p "$sway_ordner/laufzeit" "$sway_ordner/heim"
chmod 700 "$sway_ordner/laufzeit"
cat >"$sway_ordner/config" <<'EOF'
xwayland disable
output HEADLESS-1 resolution 1280x1024
EOF
als_sway=()
if [[ "$(id -u)" -eq 0 ]]; then
  chown -R nobody: "$sway_ordner" 2>/dev/null || uebersprungen "kein Benutzer nobody für sway"
  als_sway=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
env -i PATH=/usr/bin:/bin HOME="$sway_ordner/heim" XDG_RUNTIME_DIR="$sway_ordner/laufzeit" \
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  "${als_sway[@]}" sway -c "$sway_ordner/config" >"$arbeit/sway.log" 2>&1 &
sway_pid=$!
for _ in $(seq 100); do
  wayland_socket="$(find "$sway_ordner/laufzeit" -maxdepth 1 -type s -name 'wayland-*' 2>/dev/null | head -n1)"
  SWAYSOCK="$(find "$sway_ordner/laufzeit" -maxdepth 1 -type s -name 'sway-ipc.*' 2>/dev/null | head -n1)"
  [[ -n "$wayland_socket" && -n "$SWAYSOCK" ]] && break
  kill -0 "$sway_pid" 2>/dev/null || break
  sleep 0.1
done
if [[ -z "$wayland_socket" || -z "$SWAYSOCK" ]] || ! kill -0 "$sway_pid" 2>/dev/null; then
  uebersprungen "sway startet nicht: $(tail -n 3 "$arbeit/sway.log" | tr '\n' ' ')"
fi
export SWAYSOCK
mkdir -p "$arbeit/laufzeit" "$arbeit/heim"
chmod 700 "$arbeit/laufzeit"
# What the tools need; the program gets its own set below.
export WAYLAND_DISPLAY="$wayland_socket" XDG_RUNTIME_DIR="$arbeit/laufzeit" HOME="$arbeit/heim"

# Every variable the program depends on, none inherited: Wayland only.
wayland_umgebung=(env -i PATH=/usr/bin:/bin HOME="$arbeit/heim" LANG=C.UTF-8 XDG_RUNTIME_DIR="$arbeit/laufzeit"
  WAYLAND_DISPLAY="$wayland_socket" CUPS_SERVER="$arbeit/kein-cups.sock")
# A sanitizer build checks as in the other tests, with the same suppressions.
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
  if [[ -n "${!name:-}" ]]; then wayland_umgebung+=("$name=${!name}"); fi
done

# The program's windows, one a line: con id|title|type|width|height|border|urgent|focused.
fenster() {
  swaymsg -t get_tree | python3 -c '
import json, sys
pid = int(sys.argv[1])
def alle(k):
    yield k
    for kind in k.get("nodes", []) + k.get("floating_nodes", []):
        yield from alle(kind)
for k in alle(json.load(sys.stdin)):
    if k.get("pid") == pid:
        r = k["window_rect"]
        print("|".join(str(w) for w in (k["id"], k.get("name") or "", k["type"], r["width"], r["height"],
              k["border"], int(k.get("urgent", False)), int(k.get("focused", False)))))
' "$prog_pid"
}
# What endet names when the program outlives its deadline.
fensterliste=fenster
# The window with the keys, as fenster prints it, or nothing.
im_fokus() { fenster | awk -F'|' '$8 == 1' | head -n1; }

# Waits until the window with the keys is the one described; prints it.
#   warte_auf_fokus SCHRITT haupt|neu BEKANNTE_IDS
# haupt: the main window; neu: a window of the program whose id is not among BEKANNTE_IDS.
warte_auf_fokus() {
  local schritt="$1" art="$2" bekannt="${3:-}" zeile=""
  for _ in $(seq 100); do
    zeile="$(im_fokus)"
    if [[ -n "$zeile" ]]; then
      local id="${zeile%%|*}" name
      name="$(cut -d'|' -f2 <<<"$zeile")"
      case "$art" in
        haupt) [[ "$name" == "$titel" ]] && { echo "$zeile"; return 0; } ;;
        neu) [[ "$name" != "$titel" ]] && ! grep -qx "$id" <<<"$bekannt" && { echo "$zeile"; return 0; } ;;
      esac
    fi
    laeuft "$prog_pid" || break
    sleep 0.05
  done
  fehler "$schritt: das falsche Fenster hat die Tasten: ${zeile:-keines}"$'\n'"$(fenster)"
}

# wtype is a keyboard of its own for each call: the first key is lost
# unless Qt has had time to take it up, and a menu opened in one call
# closes when the call ends, so a menu and its entry go in one call.
tippe() { wtype -s 300 "$@"; }

# Starts the program on Wayland; sets eroeffnung (the opening screen's line) and haupt (the main window's id).
starte_auf_wayland() {
  starte_programm "${wayland_umgebung[@]}" "$programm"
  eroeffnung="$(warte_auf_fokus "Start" neu)"
  for _ in $(seq 100); do
    haupt="$(fenster | awk -F'|' -v t="$titel" '$2 == t {print $1}' | head -n1)"
    [[ -n "$haupt" ]] && return 0
    sleep 0.05
  done
  fehler "Start: kein Hauptfenster"$'\n'"$(fenster)"
}

# With no print queue the dialog's first choice is a PDF file, which the
# program names; Qt's print support would name it only on X.
liste_pdf="$arbeit/heim/Wortolino – Liste der Begriffe.pdf"
gedruckt() {
  for _ in $(seq 100); do
    pdftotext "$liste_pdf" - 2>/dev/null | grep -q 'Die Liste der Ratebegriffe im Überblick' && { rm -f "$liste_pdf"; return 0; }
    sleep 0.05
  done
  fehler "$1: keine Liste in „$liste_pdf“; in HOME: $(ls -A "$arbeit/heim" | tr '\n' ' ')"
}

# --- One session, step by step.
starte_auf_wayland
IFS='|' read -r e_id _ _ e_breite e_hoehe e_rand _ _ <<<"$eroeffnung"
# 7380 x 4245 twips at Wayland's 96 dpi, with nothing drawn round it by Qt or by sway.
[[ "${e_breite}x${e_hoehe}" == "492x283" ]] ||
  fehler "Eröffnungsbildschirm ${e_breite}x${e_hoehe} statt 492x283: mit Titelleiste?"
[[ "$e_rand" == "csd" || "$e_rand" == "none" ]] || fehler "Eröffnungsbildschirm mit Rahmen des Compositors: $e_rand"
echo "Start: der Eröffnungsbildschirm hat die Tasten, 492x283 ohne Titelleiste"
# sway draws the main window's frame, so Qt sets up no OpenGL to learn
# whether it may draw one itself.
[[ "$(fenster | awk -F'|' -v id="$haupt" '$1 == id {print $6}')" == normal ]] ||
  fehler "Start: sway zeichnet keinen Rahmen um das Hauptfenster"$'\n'"$(fenster)"
! grep -q 'libEGL_mesa' "/proc/$prog_pid/maps" || fehler "Start: EGL geladen, obwohl sway die Rahmen zeichnet"
echo "Start: sway zeichnet den Rahmen des Hauptfensters, das Programm lädt kein EGL"
if [[ -n "$bild" ]] && command -v grim >/dev/null; then
  grim "$arbeit/bild.png" && cp "$arbeit/bild.png" "$bild.$$" && mv -f "$bild.$$" "$bild" && echo "Bildschirmfoto: $bild"
fi

# As on a desktop, a keyboard stays attached meanwhile; its first key types
# nothing, so the screen stays open, and gives Qt an input to ask with.
wtype -s 300 -k Shift_L -s 8000 &
tastatur_pid=$!
sleep 0.8
# As a click on the main window would: the compositor gives it the keys. sway
# by default only marks the window that asks for them back as urgent.
swaymsg "[con_id=$haupt] focus" >/dev/null
dringend() { [[ "$(fenster | awk -F'|' -v id="$e_id" '$1 == id {print $7}')" == 1 ]]; }
for _ in $(seq 100); do
  dringend && break
  sleep 0.05
done
dringend || fehler "Klick aufs Hauptfenster: der Eröffnungsbildschirm bittet nicht um die Tasten"$'\n'"$(fenster)"
echo "Klick aufs Hauptfenster: der Eröffnungsbildschirm bleibt und bittet um die Tasten"
swaymsg focus_on_window_activation focus >/dev/null
swaymsg "[con_id=$e_id] focus" >/dev/null
warte_auf_fokus "Klick auf den Eröffnungsbildschirm" neu "$haupt" >/dev/null
swaymsg "[con_id=$haupt] focus" >/dev/null
zurueck="$(warte_auf_fokus "Klick aufs Hauptfenster, der Compositor gewährt" neu "$haupt")"
[[ "${zurueck%%|*}" == "$e_id" ]] || fehler "Klick aufs Hauptfenster: ein anderes Fenster hat die Tasten: $zurueck"
swaymsg focus_on_window_activation urgent >/dev/null
echo "Klick aufs Hauptfenster, der Compositor gewährt: der Eröffnungsbildschirm hat die Tasten wieder"
kill "$tastatur_pid" 2>/dev/null || true
wait "$tastatur_pid" 2>/dev/null || true
tastatur_pid=""

tippe x
warte_auf_fokus "Taste" haupt >/dev/null
fenster | grep -q "^$e_id|" && fehler "Taste: der Eröffnungsbildschirm bleibt offen"
echo "Taste: das Hauptfenster hat die Tasten"

tippe -M alt d -m alt -s 150 l
dialog="$(warte_auf_fokus "Alt+D L" neu "$haupt")"
echo "Alt+D L: der Dateidialog hat die Tasten"
tippe "$begriffsdatei" -k Return
# The completer's list may be open over the name; Enter first takes its choice.
sleep 0.5
[[ "$(im_fokus | cut -d'|' -f1)" == "${dialog%%|*}" ]] && tippe -k Return
warte_auf_fokus "Pfad und Eingabe" haupt >/dev/null
echo "Pfad und Eingabe: das Hauptfenster hat die Tasten"

tippe -M alt q -m alt -s 150 r -s 150 Igel -k Tab -s 100 -k space
warte_auf_fokus "Alt+Q R, Antwort, Tab, Leertaste" neu "$haupt" >/dev/null
echo "Alt+Q R, Antwort, Tab, Leertaste: das Urteil hat die Tasten"
tippe -k Return
warte_auf_fokus "Eingabe" haupt >/dev/null
echo "Eingabe: das Hauptfenster hat die Tasten"

tippe -M alt d -m alt -s 150 d -s 150 l
warte_auf_fokus "Alt+D D L" neu "$haupt" >/dev/null
echo "Alt+D D L: der Druckdialog hat die Tasten"
tippe -k Return
warte_auf_fokus "Eingabe im Druckdialog" haupt >/dev/null
gedruckt "Eingabe im Druckdialog"
echo "Eingabe im Druckdialog: das Hauptfenster hat die Tasten, die PDF-Datei ist da"

tippe -M alt d -m alt -s 150 e
endet "Alt+D E"

# --- Start and close, again and again, in every way.
for zyklus in $(seq "$zyklen"); do
  starte_auf_wayland
  tippe x
  warte_auf_fokus "Zyklus $zyklus: Taste" haupt >/dev/null
  case $(( zyklus % 3 )) in
    1) tippe -M alt d -m alt -s 150 e; endet "Zyklus $zyklus/$zyklen, „Ende“" ;;
    2) swaymsg "[con_id=$haupt] kill" >/dev/null; endet "Zyklus $zyklus/$zyklen, der Compositor schließt" ;;
    0) kill -TERM "$prog_pid"; endet "Zyklus $zyklus/$zyklen, SIGTERM" ;;
  esac
done

# The compositor closes the opening screen, then the main window.
starte_auf_wayland
swaymsg "[con_id=${eroeffnung%%|*}] kill" >/dev/null
warte_auf_fokus "Der Compositor schließt die Eröffnung" haupt >/dev/null
swaymsg "[con_id=$haupt] kill" >/dev/null
endet "Der Compositor schließt die Eröffnung, dann das Hauptfenster"

# A DISPLAY left from elsewhere that no X server answers: Wayland, quietly.
frei=4321
while [[ -e "/tmp/.X11-unix/X$frei" || -e "/tmp/.X$frei-lock" ]]; do frei=$(( frei + 1 )); done
starte_programm "${wayland_umgebung[@]}" DISPLAY=":$frei" "$programm"
warte_auf_fokus "DISPLAY ohne X-Server neben WAYLAND_DISPLAY" neu >/dev/null
kill -TERM "$prog_pid"
endet "DISPLAY ohne X-Server neben WAYLAND_DISPLAY, auf Wayland"
[[ ! -s "$arbeit/programm.log" ]] || fehler "DISPLAY ohne X-Server neben WAYLAND_DISPLAY: Ausgabe auf stderr:"
echo "DISPLAY ohne X-Server neben WAYLAND_DISPLAY: auf Wayland, ohne eine Zeile auf stderr"

# --- X beside Wayland, as XWayland offers it: the program takes X, quietly.
starte_xvfb
beide_umgebung=("${wayland_umgebung[@]}" DISPLAY="$DISPLAY")
starte_programm "${beide_umgebung[@]}" "$programm"
haupt_x="$(warte_auf_hauptfenster)"
eroeffnung_x="$(warte_auf_fenster "$haupt_x" "DISPLAY und WAYLAND_DISPLAY: kein Eröffnungsbildschirm auf X")"
[[ -z "$(fenster)" ]] || fehler "DISPLAY und WAYLAND_DISPLAY: Fenster auf Wayland statt auf X"$'\n'"$(fenster)"
taste space
warte_bis_geschlossen "$eroeffnung_x" "DISPLAY und WAYLAND_DISPLAY: der Eröffnungsbildschirm bleibt offen"
kill -TERM "$prog_pid"
endet "DISPLAY und WAYLAND_DISPLAY, auf X"
[[ ! -s "$arbeit/programm.log" ]] || fehler "DISPLAY und WAYLAND_DISPLAY: Ausgabe auf stderr:"
echo "DISPLAY und WAYLAND_DISPLAY: auf X, ohne eine Zeile auf stderr"

# The user's choice wins.
starte_programm "${beide_umgebung[@]}" QT_QPA_PLATFORM=wayland "$programm"
warte_auf_fokus "QT_QPA_PLATFORM=wayland neben DISPLAY" neu >/dev/null
kill -TERM "$prog_pid"
endet "QT_QPA_PLATFORM=wayland neben DISPLAY, auf Wayland"

# --- GNOME's compositor, nested on the X server above, with a session bus and
# a runtime folder of its own. It gives the keys to the window mapped last, so
# a screen shown in the same frame as the main window lost them to it. mutter
# names no focused window to a script: the program's own protocol log
# (WAYLAND_DEBUG) says which of its surfaces the keyboard entered last. Keys
# typed into the X server go to the nested compositor, and on to that window.
if ! command -v mutter >/dev/null; then
  echo "Übersprungen: mutter fehlt (scripts/debian-packages-test.txt)"
  exit 0
fi
if ! mutter --help 2>&1 | grep -q -- '--nested'; then
  echo "Übersprungen: dieser mutter läuft nicht verschachtelt"
  exit 0
fi
mutter_ordner="$arbeit/mutter"
mkdir -p "$mutter_ordner/laufzeit" "$mutter_ordner/heim"
chmod 700 "$mutter_ordner/laufzeit"
mutter_pid=""
beende_mutter() {
  if [[ -n "$mutter_pid" ]]; then kill "$mutter_pid" 2>/dev/null || true; fi
  beende_sway
}
trap beende_mutter EXIT
env -i PATH=/usr/bin:/bin HOME="$mutter_ordner/heim" XDG_RUNTIME_DIR="$mutter_ordner/laufzeit" DISPLAY="$DISPLAY" \
  dbus-run-session -- sh -c 'echo $$ >"$1"; exec mutter --nested --wayland --no-x11 --wayland-display wortolino' \
  - "$mutter_ordner/pid" >"$arbeit/mutter.log" 2>&1 &
mutter_socket="$mutter_ordner/laufzeit/wortolino"
for _ in $(seq 100); do
  [[ -z "$mutter_pid" && -s "$mutter_ordner/pid" ]] && mutter_pid="$(cat "$mutter_ordner/pid")"
  mutter_x="$(xwininfo -root -children 2>/dev/null | awk '$2 == "\"mutter\":" {print $1; exit}')"
  [[ -S "$mutter_socket" && -n "$mutter_x" ]] && break
  sleep 0.1
done
[[ -S "$mutter_socket" && -n "$mutter_x" ]] || fehler "mutter startet nicht: $(tail -n 3 "$arbeit/mutter.log" | tr '\n' ' ')"
timeout 10 xdotool windowfocus --sync "$mutter_x" || fehler "mutter: sein Fenster auf dem X-Server bekommt die Tasten nicht"

# The program's toplevels, as fenster prints sway's; only id, title and focus are known.
fenster() {
  python3 - "$arbeit/programm.log" <<'PY'
import re, sys
# libwayland 1.21 (Debian 12) writes an object as name@id, 1.23 (Debian 13) as name#id.
oberflaeche, titel, fokus = {}, {}, None
xdg = {}
for zeile in open(sys.argv[1], errors="replace"):
    if m := re.search(r"get_xdg_surface\(new id xdg_surface[@#](\d+), wl_surface[@#](\d+)\)", zeile):
        xdg[m[1]] = m[2]
    elif m := re.search(r"-> xdg_surface[@#](\d+)\.get_toplevel\(new id xdg_toplevel[@#](\d+)\)", zeile):
        oberflaeche[m[2]], titel[m[2]] = xdg.get(m[1]), ""
    elif m := re.search(r"-> xdg_toplevel[@#](\d+)\.set_title\(\"(.*)\"\)", zeile):
        titel[m[1]] = m[2]
    elif m := re.search(r"-> xdg_toplevel[@#](\d+)\.destroy\(\)", zeile):
        oberflaeche.pop(m[1], None)
    elif m := re.search(r"wl_keyboard[@#]\d+\.enter\(\d+, wl_surface[@#](\d+),", zeile):
        fokus = m[1]
    elif re.search(r"wl_keyboard[@#]\d+\.leave\(", zeile):
        fokus = None
for id, flaeche in oberflaeche.items():
    print("|".join((id, titel[id], "xdg_toplevel", "", "", "csd", "0", str(int(flaeche == fokus)))))
PY
}
mutter_umgebung=(env -i PATH=/usr/bin:/bin HOME="$arbeit/heim" LANG=C.UTF-8 XDG_RUNTIME_DIR="$arbeit/laufzeit"
  WAYLAND_DISPLAY="$mutter_socket" CUPS_SERVER="$arbeit/kein-cups.sock" WAYLAND_DEBUG=client
  QT_LOGGING_RULES=wortolino.plattform.debug=true)
# The term file comes from the command line: the program loads it once the
# opening screen is closed, and no path is typed through two window systems.
starte_programm "${mutter_umgebung[@]}" "$programm" "$begriffsdatei"
eroeffnung="$(warte_auf_fokus "mutter, Start" neu)"
echo "mutter, Start: der Eröffnungsbildschirm hat die Tasten"
# mutter draws no frames for a client: Qt draws its own, as ever.
grep -q 'ausgelassen: Rahmen vom Compositor.*– \(der Compositor überlässt die Rahmen dem Programm\|Qt ab 6.8\)' \
  "$arbeit/programm.log" || fehler "mutter, Start: Qt zeichnet keine Rahmen"$'\n'"$(grep wortolino.plattform "$arbeit/programm.log")"
echo "mutter, Start: Qt zeichnet die Rahmen selbst"
taste x
warte_auf_fokus "mutter, Taste" haupt >/dev/null
fenster | grep -q "^${eroeffnung%%|*}|" && fehler "mutter, Taste: der Eröffnungsbildschirm bleibt offen"
haupt="$(im_fokus | cut -d'|' -f1)"
echo "mutter, Taste: das Hauptfenster hat die Tasten"
# Loaded meanwhile: the term list is offered.
sleep 0.5
taste alt+d d l
warte_auf_fokus "mutter, Alt+D D L" neu "$haupt" >/dev/null
echo "mutter, Alt+D D L: der Druckdialog hat die Tasten"
taste Return
warte_auf_fokus "mutter, Eingabe im Druckdialog" haupt >/dev/null
gedruckt "mutter, Eingabe im Druckdialog"
echo "mutter, Eingabe im Druckdialog: das Hauptfenster hat die Tasten, die PDF-Datei ist da"
taste alt+d e
endet "mutter, Alt+D E"
