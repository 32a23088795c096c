#!/usr/bin/env bash
# A whole session writes nothing but the PDF the player asked for. On a private
# X server with a window manager, the built program is played with the keyboard
# through its real dialogs: the file dialog loads the sample file, one answer
# is judged, the term list is printed to a PDF file through the print dialog,
# the greeting is shown, and "Ende" ends the program. Before and after, the
# listing of HOME is compared.
# A second session runs with HOME unset, where Qt falls back to the root
# folder, inside a private mount namespace over a copy-on-write layer of the
# root file system, so that anything written anywhere shows in that layer
# and never reaches the real root (needs root or user namespaces, else it is
# skipped with a message).
# Usage: sitzung_schreibt_nichts.sh PROGRAMM BEGRIFFSDATEI
set -euo pipefail
programm="$(realpath "$1")"
begriffsdatei="$(realpath "$2")"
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
# A desktop session's own settings stay out of it: only what the program writes counts.
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME QT_QPA_PLATFORMTHEME
mkdir -p "$arbeit/laufzeit" "$arbeit/wm-home"
chmod 700 "$arbeit/laufzeit"
export XDG_RUNTIME_DIR="$arbeit/laufzeit"
# No printer queue: the dialog offers printing to a PDF file.
export CUPS_SERVER="$arbeit/kein-cups.sock"

HOME="$arbeit/wm-home" openbox >"$arbeit/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { cat "$arbeit/openbox.log" >&2; exit 1; }

sichtbar() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
fenster_des_programms() { xdotool search --onlyvisible --class wortolino 2>/dev/null | sort || true; }
laeuft() {
  local zustand
  zustand="$(cat "/proc/$1/status" 2>/dev/null)" || return 1
  ! grep -q '^State:[[:space:]]*[ZX]' <<<"$zustand"
}

# Waits for a window of the program that is not among the ones already known; prints its id.
neues_fenster() {
  local was="$1" bekannt="$2" neu
  for _ in $(seq 200); do
    neu="$(comm -13 <(echo "$bekannt") <(fenster_des_programms) | head -n1)"
    [[ -n "$neu" ]] && { echo "$neu"; return 0; }
    laeuft "$prog_pid" || break
    sleep 0.05
  done
  fehler "Kein Fenster: $was"
}

geschlossen() {
  local was="$1" id="$2"
  for _ in $(seq 200); do
    sichtbar "$id" || return 0
    sleep 0.05
  done
  fehler "Bleibt offen: $was"
}

taste() { xdotool key --clearmodifiers --delay 60 "$@"; }

# Plays one session; the program runs as the command given.
spiele() {
  "$@" >"$arbeit/programm.log" 2>&1 &
  prog_pid=$!
  local haupt eroeffnung dialog box
  haupt="$(timeout 20 xdotool search --sync --onlyvisible --name "^${titel}\$" | head -n1)" ||
    fehler "Kein sichtbares Fenster \"$titel\""
  eroeffnung="$(neues_fenster "Eröffnungsbildschirm" "$haupt")"
  taste space
  geschlossen "Eröffnungsbildschirm" "$eroeffnung"

  xdotool windowactivate --sync "$haupt" 2>/dev/null || true
  taste alt+d l
  dialog="$(neues_fenster "Dateidialog" "$haupt")"
  xdotool type --delay 10 "$begriffsdatei"
  # The completer's list may be open over the name; Enter first takes its choice.
  taste Return
  sichtbar "$dialog" && taste Return
  geschlossen "Dateidialog" "$dialog"

  taste alt+q r
  xdotool type --delay 10 "Igel"
  taste Tab space
  box="$(neues_fenster "Urteil" "$haupt")"
  taste Return
  geschlossen "Urteil" "$box"

  taste alt+d d l
  dialog="$(neues_fenster "Druckdialog" "$haupt")"
  taste Return
  geschlossen "Druckdialog" "$dialog"

  taste alt+question
  box="$(neues_fenster "Gruß" "$haupt")"
  taste Return
  geschlossen "Gruß" "$box"

  taste alt+d e
  local status=0
  for _ in $(seq 250); do
    laeuft "$prog_pid" || break
    sleep 0.02
  done
  laeuft "$prog_pid" && fehler "„Ende“ beendet das Programm nicht"
  wait "$prog_pid" || status=$?
  prog_pid=""
  [[ "$status" -eq 0 ]] || fehler "Das Programm endete mit Status $status"
}

# What a session left in a folder, apart from the one PDF file it printed.
vergleiche() {
  local was="$1" vorher="$2" nachher="$3" neu pdf
  neu="$(comm -13 "$vorher" "$nachher")"
  pdf="$(grep -E '^[^/]*\.pdf$' <<<"$neu" || true)"
  [[ "$(wc -l <<<"$pdf")" -eq 1 && -n "$pdf" ]] || fehler "$was: keine PDF-Datei gedruckt; neu: ${neu:-nichts}"
  local rest
  rest="$(grep -vxF "$pdf" <<<"$neu" || true)"
  [[ -z "$rest" ]] || fehler "$was: die Sitzung hat geschrieben:"$'\n'"$rest"
  [[ -z "$(comm -23 "$vorher" "$nachher")" ]] || fehler "$was: die Sitzung hat entfernt: $(comm -23 "$vorher" "$nachher")"
  echo "$was: nichts geschrieben außer „$pdf“"
  gedruckt="$pdf"
}

heim="$arbeit/heim"
mkdir -p "$heim"
( cd "$heim" && find . -mindepth 1 -printf '%P\n' | sort ) >"$arbeit/vorher"
HOME="$heim" spiele "$programm"
( cd "$heim" && find . -mindepth 1 -printf '%P\n' | sort ) >"$arbeit/nachher"
vergleiche "Frisches HOME" "$arbeit/vorher" "$arbeit/nachher"
pdftotext "$heim/$gedruckt" - | grep -q 'Die Liste der Ratebegriffe' ||
  fehler "Die PDF-Datei enthält die Liste nicht"

# Without HOME. The layer's upper folder records every file written to the root
# file system; the kernel's and the session's own folders are passed through.
schicht="$arbeit/schicht"
mkdir -p "$schicht/oben" "$schicht/arbeit" "$schicht/wurzel"
schicht_und_wurzel='
  set -e
  s="$1"; shift
  mount -t overlay overlay -o "lowerdir=/,upperdir=$s/oben,workdir=$s/arbeit" "$s/wurzel"
  for d in /dev /proc /sys /tmp; do mount --rbind "$d" "$s/wurzel$d"; done
  [ "$#" -eq 0 ] || exec chroot "$s/wurzel" env -u HOME "$@"
'
# Root gets a mount namespace of its own; anyone else asks for a user namespace too.
namensraum=""
for versuch in "unshare -m" "unshare -rm"; do
  if $versuch sh -c "$schicht_und_wurzel" sh "$schicht" 2>>"$arbeit/unshare.log"; then
    namensraum="$versuch"
    break
  fi
done
if [[ -z "$namensraum" ]]; then
  echo "Ohne HOME: übersprungen, kein eigener Mount-Namensraum mit Schicht über / möglich: $(tr '\n' ' ' <"$arbeit/unshare.log")"
  exit 0
fi
# That namespace ended with its shell; the session gets its own, set up the same way.
spiele $namensraum sh -c "$schicht_und_wurzel" sh "$schicht" "$programm"
( cd "$schicht/oben" && find . -mindepth 1 -printf '%P\n' | sort ) >"$arbeit/geschrieben"
: >"$arbeit/leer"
vergleiche "Ohne HOME, im Wurzelverzeichnis" "$arbeit/leer" "$arbeit/geschrieben"
