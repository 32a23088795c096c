#!/usr/bin/env bash
# A part option set to anything but AUTO, ON or OFF stops the configure and
# is named with the value it was given.
# Usage: falscher_wert.sh CMAKE QUELLE ARBEITSORDNER
set -euo pipefail
cmake=$1 quelle=$2 arbeit=$3

for setzung in WORTOLINO_BENCHMARKS=JA WORTOLINO_PACKAGE_TESTS=1 WORTOLINO_SMOKE_TESTS=AUOT; do
  rm -rf "$arbeit"
  status=0
  "$cmake" -S "$quelle" -B "$arbeit" -G Ninja "-D$setzung" >"$arbeit.ausgabe" 2>&1 || status=$?
  ausgabe=$(tr -s ' \n' ' ' <"$arbeit.ausgabe")
  if [[ $status -eq 0 ]] || ! grep -qF -- "$setzung: " <<<"$ausgabe" || ! grep -qF "AUTO, ON or OFF" <<<"$ausgabe"; then
    echo "Konfigurieren mit $setzung: Status $status, erwartet ein Fehler, der den Wert nennt" >&2
    cat "$arbeit.ausgabe" >&2
    exit 1
  fi
  echo "$setzung abgewiesen"
done
rm -rf "$arbeit" "$arbeit.ausgabe"
