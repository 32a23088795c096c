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
source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"

starte_xvfb
# A desktop session's own settings stay out of it: only what the program writes counts.
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME QT_QPA_PLATFORMTHEME
# No printer queue: the dialog offers printing to a PDF file.
export CUPS_SERVER="$arbeit/kein-cups.sock"
starte_fenstermanager

# Plays one session; the program runs as the command given.
spiele() {
  starte_programm "$@"
  local haupt dialog box
  schliesse_eroeffnung

  aktiviere "$haupt"
  taste alt+d l
  dialog="$(warte_auf_fenster "$haupt" "Kein Fenster: Dateidialog")"
  xdotool type --delay 10 "$begriffsdatei"
  # The completer's list may be open over the name; Enter first takes its choice.
  taste Return
  sichtbar "$dialog" && taste Return
  warte_bis_geschlossen "$dialog" "Bleibt offen: Dateidialog"

  taste alt+q r
  xdotool type --delay 10 "Igel"
  taste Tab space
  box="$(warte_auf_fenster "$haupt" "Kein Fenster: Urteil")"
  taste Return
  warte_bis_geschlossen "$box" "Bleibt offen: Urteil"

  taste alt+d d l
  dialog="$(warte_auf_fenster "$haupt" "Kein Fenster: Druckdialog")"
  taste Return
  warte_bis_geschlossen "$dialog" "Bleibt offen: Druckdialog"

  taste alt+question
  box="$(warte_auf_fenster "$haupt" "Kein Fenster: Gruß")"
  taste Return
  warte_bis_geschlossen "$box" "Bleibt offen: Gruß"

  taste alt+d e
  warte_auf_ende 5 || fehler "„Ende“ beendet das Programm nicht"
  [[ "$endstatus" -eq 0 ]] || fehler "Das Programm endete mit Status $endstatus"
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

heim="$HOME"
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
