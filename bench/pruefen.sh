#!/usr/bin/env bash
# Times "wortolino --pruefen" over a folder of class material: DATEIEN generated
# term files of 60 pairs (1000 by default), checked in one call, RUNDEN times.
# Prints the median and the extremes against the target of 1 s in total.
# Usage: pruefen.sh PROGRAMM [DATEIEN] [RUNDEN]
set -euo pipefail
programm="$1"
dateien="${2:-1000}"
runden="${3:-5}"
ziel_ms=1000

arbeit="$(mktemp -d)"
trap 'rm -rf "$arbeit"' EXIT
# Descriptions that fit the box, an umlaut in each file, every tenth file with a warning.
awk -v n="$dateien" -v ordner="$arbeit" 'BEGIN {
  for (d = 1; d <= n; d++) {
    datei = sprintf("%s/klasse%04d.txt", ordner, d)
    printf "60\r\n" > datei
    for (p = 1; p <= 60; p++)
      printf "Begriff%d_%d\r\nUmschreibung %d für Datei %d\r\n", p, d, p, d > datei
    if (d % 10 == 0)
      printf "Übrig\r\n" > datei
    close(datei)
  }
}'

zeiten=()
for _ in $(seq "$runden"); do
  anfang=$(date +%s%N)
  status=0
  "$programm" --pruefen "$arbeit"/klasse*.txt >"$arbeit/ausgabe" || status=$?
  ende=$(date +%s%N)
  [[ "$status" -eq 1 ]] || { echo "Status $status statt 1" >&2; exit 1; }
  zeilen=$(wc -l <"$arbeit/ausgabe")
  (( zeilen == dateien + dateien / 10 )) || { echo "$zeilen Zeilen statt $(( dateien + dateien / 10 ))" >&2; exit 1; }
  zeiten+=($(( (ende - anfang) / 1000000 )))
done
sortiert=($(printf '%s\n' "${zeiten[@]}" | sort -n))
median=${sortiert[$(( runden / 2 ))]}
echo "--pruefen über $dateien Dateien zu 60 Paaren, $runden Läufe: Median ${median} ms (${sortiert[0]} bis ${sortiert[-1]} ms)"
if (( dateien == 1000 )); then
  if (( median < ziel_ms )); then echo "Ziel unter ${ziel_ms} ms: erreicht"; else echo "Ziel unter ${ziel_ms} ms: VERFEHLT"; fi
fi
