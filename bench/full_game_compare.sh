#!/usr/bin/env bash
# The whole scripted game (bench/full_game.input on bench/full_game_profile.json) played by two
# builds: the log lines (time stamps and the data folder's name taken out), the pictures taken on
# the way and the saved progress ("StartTime", a wall-clock time, taken out), compared.
#   bench/full_game_compare.sh OTHER_BUILD [THIS_BUILD]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
other=$(cd "${1:?usage: bench/full_game_compare.sh OTHER_BUILD [THIS_BUILD]}" && pwd)
this=$(cd "${2:-$here/../build}" && pwd)
work=$(mktemp -d /tmp/rovaro-full-game.XXXXXX)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
for side in other this; do
  build=${!side}
  data=$work/$side/data
  mkdir -p "$data" "$work/$side/shots"
  "$build/tools/save/rovaro-save" --data-dir "$data" load "$here/full_game_profile.json" >/dev/null
  shots=()
  for t in 6 20 40 60 80 95; do shots+=(--shot "$t:$work/$side/shots/$t.png"); done
  "$build/rovaro" --headless --seed 3 --frames 6000 --data-dir "$data" --cache-dir "$work/$side/cache" \
    --input "$here/full_game.input" "${shots[@]}" >/dev/null 2>&1
  sed -E -e 's/^[0-9-]+ [0-9:.]+ //' -e "s|$work/$side|DIR|g" "$data/log.txt" >"$work/$side/log"
  "$build/tools/save/rovaro-save" --data-dir "$data" dump | grep -v '"StartTime"' >"$work/$side/dump"
done
status=0
echo "log lines: $(wc -l <"$work/other/log") and $(wc -l <"$work/this/log")"
if ! diff "$work/other/log" "$work/this/log" >"$work/log.diff"; then
  echo "the logs differ:"; cat "$work/log.diff"; status=1
fi
for png in "$work"/other/shots/*.png; do
  name=$(basename "$png")
  cmp -s "$png" "$work/this/shots/$name" || { echo "picture at ${name%.png} s differs"; status=1; }
done
echo "pictures compared: $(ls "$work"/other/shots | wc -l)"
if ! diff "$work/other/dump" "$work/this/dump" >"$work/dump.diff"; then
  echo "the saved progress differs:"; cat "$work/dump.diff"; status=1
fi
[ $status = 0 ] && echo "the whole game: the same log, pictures and saved progress"
exit $status
