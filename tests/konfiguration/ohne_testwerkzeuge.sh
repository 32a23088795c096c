#!/usr/bin/env bash
# Configures a fresh build folder as on a machine that has the run set but not
# the test set: every program and CMake package of the packages listed in
# scripts/debian-packages-test.txt is made unfindable.
#   plain           the configure succeeds and one line names the parts left off
#   benchmarks, package_tests, smoke_tests
#                   that part switched ON explicitly: the configure fails and
#                   names a missing tool
# Usage: ohne_testwerkzeuge.sh FALL CMAKE QUELLE ARBEITSORDNER
set -euo pipefail
fall=$1 cmake=$2 quelle=$3 arbeit=$4

rm -rf "$arbeit"
mkdir -p "$arbeit/bin"

# The listed packages, and what a listed package without programs of its own
# stands for: imagemagick and pkg-config are such packages, their programs come
# from imagemagick-6.q16 and pkgconf.
mapfile -t gelistet < <(grep -v -e '^#' -e '^[[:space:]]*$' "$quelle/scripts/debian-packages-test.txt")
pakete=("${gelistet[@]}")
for paket in "${gelistet[@]}"; do
  # grep reads the whole list: with -q, dpkg-query could die of SIGPIPE and fail the pipe.
  dpkg-query -L "$paket" 2>/dev/null | grep -E '^(/usr)?/s?bin/.' >/dev/null && continue
  while read -r abhaengig; do
    [[ -n $abhaengig ]] && pakete+=("$abhaengig")
  done < <(dpkg-query -W -f='${Pre-Depends},${Depends}\n' "$paket" 2>/dev/null | tr ',|' '\n\n' |
             sed 's/[[:space:]]*(.*//; s/^[[:space:]]*//; s/:any$//')
done
dateien="$arbeit/versteckt"
dpkg-query -L "${pakete[@]}" 2>/dev/null | sort -u >"$dateien" || true
[[ -s "$dateien" ]] || { echo "Keine Dateien der Testpakete gefunden: nichts zu verstecken" >&2; exit 1; }

# PATH holds every program of /usr/bin and /usr/sbin except those, whether named
# directly or through a link (pkgconf is pkg-config's program under its own
# name); the system folders themselves are ignored.
grep -E '^(/usr)?/s?bin/.' "$dateien" | xargs -r -d '\n' realpath -m -- >"$arbeit/versteckte_ziele"
find /usr/bin /usr/sbin -maxdepth 1 \( -type f -o -type l \) -print0 | sort -z >"$arbeit/alle"
xargs -0 realpath -m -- <"$arbeit/alle" >"$arbeit/ziele"
tr '\0' '\n' <"$arbeit/alle" | paste - "$arbeit/ziele" |
  awk -F'\t' 'FILENAME != "-" { weg[$0] = 1; next }
    { n = split($1, teile, "/"); if (!(teile[n] in da) && !(("/usr/bin/" teile[n]) in weg) && !(("/bin/" teile[n]) in weg) &&
      !(("/usr/sbin/" teile[n]) in weg) && !(("/sbin/" teile[n]) in weg) && !($2 in weg)) { da[teile[n]] = 1; print $1 } }' \
    "$dateien" "$arbeit/versteckte_ziele" - | xargs -d '\n' ln -s -t "$arbeit/bin"
ignoriert="/usr/bin;/bin;/usr/sbin;/sbin;/usr/local/bin;/usr/local/sbin"
# Debian merges /lib into /usr/lib: CMake finds a package under both names.
while read -r ordner; do
  ignoriert+=";$ordner;${ordner#/usr}"
done < <(grep -E '(Config|-config)\.cmake$' "$dateien" | xargs -r -n1 dirname | sort -u)

case "$fall" in
  plain) option=() ;;
  benchmarks) option=(-DWORTOLINO_BENCHMARKS=ON) ;;
  package_tests) option=(-DWORTOLINO_PACKAGE_TESTS=ON) ;;
  smoke_tests) option=(-DWORTOLINO_SMOKE_TESTS=ON) ;;
  *) echo "Unbekannter Fall: $fall" >&2; exit 2 ;;
esac
status=0
env -u CC -u CXX PATH="$arbeit/bin" "$cmake" -S "$quelle" -B "$arbeit/build" -G Ninja \
  "-DCMAKE_IGNORE_PATH=$ignoriert" "${option[@]}" >"$arbeit/ausgabe" 2>&1 || status=$?

fehler() { echo "$*" >&2; echo "--- Ausgabe des Konfigurierens:" >&2; cat "$arbeit/ausgabe" >&2; exit 1; }
erwarte_text() { grep -qF -- "$1" <<<"$2" || fehler "Fehlt in der Ausgabe: $1"; }

if [[ $fall == plain ]]; then
  [[ $status -eq 0 ]] || fehler "Konfigurieren scheitert ohne die Testwerkzeuge (Status $status)"
  zeilen=$(grep -c 'Wortolino left off:' "$arbeit/ausgabe" || true)
  [[ $zeilen -eq 1 ]] || fehler "Erwartet eine Zeile \"Wortolino left off:\", gefunden: $zeilen"
  zeile=$(grep 'Wortolino left off:' "$arbeit/ausgabe")
  erwarte_text "benchmarks (missing: " "$zeile"
  erwarte_text "Google Benchmark" "$zeile"
  erwarte_text "package tests (missing: " "$zeile"
  erwarte_text "lintian" "$zeile"
  erwarte_text "smoke tests (missing: Xvfb, xdotool, " "$zeile"
  # The program itself is still built.
  grep -q 'build wortolino:' "$arbeit/build/build.ninja" || fehler "Kein Ziel wortolino im Build"
  echo "$zeile"
else
  [[ $status -ne 0 ]] || fehler "Konfigurieren mit $option gelingt, obwohl Werkzeuge fehlen"
  ausgabe=$(tr -s ' \n' ' ' <"$arbeit/ausgabe")
  variable=${option[0]#-D}
  erwarte_text "$variable, but" "$ausgabe"
  case "$fall" in
    benchmarks) erwarte_text "Google Benchmark" "$ausgabe" ;;
    package_tests) erwarte_text "lintian" "$ausgabe" ;;
    smoke_tests) erwarte_text "Xvfb" "$ausgabe" ;;
  esac
  echo "Konfigurieren mit $variable scheitert wie erwartet"
fi
