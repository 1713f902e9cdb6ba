#!/usr/bin/env bash
# Speaks every word of words.txt in every language it names:
#   make-voice-files.sh <words.txt> <sound dir> <espeak-ng> <oggenc>
# makes <sound dir>/<Language>/<word>.ogg, one language at a time in parallel.
set -euo pipefail
words="$1"
out="$2"
espeak="$3"
oggenc="$4"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# speak <language dir> <voice> <word> <text>
speak() {
  local wav="$work/$1.wav"
  "$espeak" -v "$2" -w "$wav" -- "$4"
  "$oggenc" -Q -o "$out/$1/$3.ogg" "$wav"
}

# speakLanguage <column> <language dir> <voice>
speakLanguage() {
  mkdir -p "$out/$2"
  grep -v '^#' "$words" | tail -n +2 | while IFS='|' read -r -a fields; do
    speak "$2" "$3" "${fields[0]}" "${fields[$1]}"
  done
  for n in $(seq 1 20) 30 40 50; do
    speak "$2" "$3" "${n}from" "$n"
    speak "$2" "$3" "${n}to" "$n"
  done
}

IFS='|' read -r -a header < <(grep -v '^#' "$words" | head -n 1)
pids=()
for ((column = 1; column < ${#header[@]}; column++)); do
  language="${header[$column]}"
  speakLanguage "$column" "${language%%:*}" "${language#*:}" &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid"
done
