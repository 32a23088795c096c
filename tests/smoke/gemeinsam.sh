# shellcheck shell=bash
# What the smoke scripts share; each sources it right after `set -euo pipefail`.
# On sourcing: a work folder $arbeit, removed on exit along with the X server,
# the window manager and the program still running; $titel, the main window's;
# the caller's session left out (no Wayland socket, session bus, desktop or Qt
# settings of its own), the locale C.UTF-8.
#   fehler MELDUNG             prints MELDUNG and the program's output, fails
#   starte_xvfb                private X server; exports DISPLAY, QT_QPA_PLATFORM,
#                              XDG_RUNTIME_DIR, HOME (an empty folder $arbeit/heim)
#                              and CUPS_SERVER (a socket no print server listens on)
#   starte_fenstermanager      openbox, with a HOME of its own, once it has taken over
#   starte_programm BEFEHL...  runs the program in the background; sets prog_pid
#   warte_auf_hauptfenster     prints the id of the visible main window
#   warte_auf_fenster BEKANNT MELDUNG    prints the id of a visible window of the
#                              program not among the ids BEKANNT (one a line)
#   warte_bis_geschlossen ID MELDUNG     until window ID is no longer mapped
#   schliesse_eroeffnung       waits for both windows, closes the opening screen with a key; sets haupt
#   warte_auf_ende SEKUNDEN    until the program ends, else returns 1; sets endstatus
#   endet WAS                  fails unless it ends within $frist s with status 0
#   sichtbar ID, laeuft PID, fenster_des_programms, aktiviere ID, taste TASTE...
# Every wait has a deadline, after which it fails with MELDUNG.

titel='Das heitere Wortolino'

# A bare X session: nothing of the caller's desktop reaches the program. The
# names are those tests/umgebung.cmake leaves out, so a script run by hand
# gets what ctest gives it.
unset WAYLAND_DISPLAY WAYLAND_SOCKET DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS XAUTHORITY \
  XDG_SESSION_TYPE XDG_SESSION_DESKTOP XDG_CURRENT_DESKTOP DESKTOP_SESSION \
  XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CONFIG_DIRS XDG_DATA_DIRS \
  QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_PLUGIN_PATH QT_QPA_PLATFORM_PLUGIN_PATH \
  QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING \
  QT_FONT_DPI QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_IM_MODULE QT_LOGGING_RULES \
  QT_MESSAGE_PATTERN QT_WAYLAND_SHELL_INTEGRATION QT_WAYLAND_DECORATION \
  LANGUAGE LC_ALL LC_CTYPE LC_NUMERIC LC_TIME LC_COLLATE LC_MONETARY LC_MESSAGES LC_PAPER \
  LC_NAME LC_ADDRESS LC_TELEPHONE LC_MEASUREMENT LC_IDENTIFICATION
export LANG=C.UTF-8
arbeit="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
prog_pid=""
aufraeumen() {
  if [[ -n "$prog_pid" ]]; then kill -9 "$prog_pid" 2>/dev/null || true; fi
  if [[ -n "$wm_pid" ]]; then kill "$wm_pid" 2>/dev/null || true; fi
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$arbeit"
}
trap aufraeumen EXIT

fehler() {
  echo "$*" >&2
  [[ -f "$arbeit/programm.log" ]] && cat "$arbeit/programm.log" >&2
  exit 1
}

starte_xvfb() {
  # -displayfd picks a free display, so parallel runs never collide.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$arbeit/display" 2>"$arbeit/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s "$arbeit/display" ]] && break
    laeuft "$xvfb_pid" || { cat "$arbeit/xvfb.log" >&2; exit 1; }
    sleep 0.1
  done
  [[ -s "$arbeit/display" ]] || { cat "$arbeit/xvfb.log" >&2; fehler "Xvfb nennt keine Anzeige"; }
  DISPLAY=":$(head -n1 "$arbeit/display")"
  export DISPLAY
  export QT_QPA_PLATFORM=xcb
  mkdir -p "$arbeit/laufzeit" "$arbeit/heim"
  chmod 700 "$arbeit/laufzeit"
  export XDG_RUNTIME_DIR="$arbeit/laufzeit" HOME="$arbeit/heim" CUPS_SERVER="$arbeit/kein-cups.sock"
}

# Its own HOME keeps what openbox may write out of the program's.
starte_fenstermanager() {
  mkdir -p "$arbeit/wm-heim"
  HOME="$arbeit/wm-heim" openbox >"$arbeit/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  cat "$arbeit/openbox.log" >&2
  exit 1
}

starte_programm() {
  "$@" >"$arbeit/programm.log" 2>&1 &
  prog_pid=$!
}

sichtbar() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
fenster_des_programms() { xdotool search --onlyvisible --class wortolino 2>/dev/null | sort || true; }
aktiviere() { xdotool windowactivate --sync "$1" 2>/dev/null || true; }
taste() { xdotool key --clearmodifiers --delay 60 "$@"; }

# A child that has ended but is not yet reaped still answers kill -0.
laeuft() {
  local zustand
  zustand="$(cat "/proc/$1/status" 2>/dev/null)" || return 1
  ! grep -q '^State:[[:space:]]*[ZX]' <<<"$zustand"
}

warte_auf_hauptfenster() {
  timeout 20 xdotool search --sync --onlyvisible --name "^${titel}\$" | head -n1 ||
    fehler "Kein sichtbares Fenster \"$titel\""
}

warte_auf_fenster() {
  local bekannt="$1" meldung="$2" neu
  for _ in $(seq 200); do
    neu="$(comm -13 <(sort <<<"$bekannt") <(fenster_des_programms) | head -n1)"
    [[ -n "$neu" ]] && { echo "$neu"; return 0; }
    laeuft "$prog_pid" || break
    sleep 0.05
  done
  fehler "$meldung"
}

warte_bis_geschlossen() {
  local id="$1" meldung="$2"
  for _ in $(seq 200); do
    sichtbar "$id" || return 0
    sleep 0.05
  done
  fehler "$meldung"
}

schliesse_eroeffnung() {
  local eroeffnung
  haupt="$(warte_auf_hauptfenster)"
  eroeffnung="$(warte_auf_fenster "$haupt" "Kein Fenster: Eröffnungsbildschirm")"
  taste space
  warte_bis_geschlossen "$eroeffnung" "Bleibt offen: Eröffnungsbildschirm"
}

warte_auf_ende() {
  local frist="$1"
  for _ in $(seq $(( frist * 50 ))); do
    laeuft "$prog_pid" || break
    sleep 0.02
  done
  laeuft "$prog_pid" && return 1
  endstatus=0
  wait "$prog_pid" || endstatus=$?
  prog_pid=""
}

# Fails unless the program ends within $frist seconds with status 0, naming
# WAS and the windows still open, as the command in $fensterliste lists them
# (X's by default).
endet() {
  local was="$1" beginn offen
  beginn=$(date +%s%N)
  if ! warte_auf_ende "$frist"; then
    offen="$("${fensterliste:-fenster_des_programms}" | tr '\n' ' ')"
    fehler "$was: das Programm läuft nach $frist s weiter, Fenster: ${offen:-keine}"
  fi
  [[ "$endstatus" -eq 0 ]] || fehler "$was: das Programm endete mit Status $endstatus"
  echo "$was: beendet mit Status 0 nach $(( ($(date +%s%N) - beginn) / 1000000 )) ms"
}
