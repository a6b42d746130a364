#!/bin/sh
# The main loop from the command line: a prepared profile one merge away from Big Ben continues its
# saved board, builds the landmark, flies back to the world, watches France open and starts a game
# there. Pictures of the board, the result, the clear sequence and France's board land in OUT.
#   tests/world/loop/run.sh [BUILD_DIR] [OUT_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
out=${2:-/tmp/rovaro-loop}
rm -rf "$out" && mkdir -p "$out/data"
"$build/tools/save/rovaro-save" --data-dir "$out/data" load "$here/profile.json"
"$build/rovaro" --headless --data-dir "$out/data" --frames 2200 --seed 1 --input "$here/input.txt" \
  --shot 9:"$out/board.png" --shot 14:"$out/landmark.png" --shot 22:"$out/world.png" --shot 35:"$out/france.png" \
  2> "$out/stderr.txt"
grep -q "SetFindLastBuilding" "$out/data/log.txt" || { echo "the landmark was not built" >&2; exit 1; }
grep -q "ClearActionCoroutine" "$out/data/log.txt" || { echo "no clear sequence" >&2; exit 1; }
"$build/tools/save/rovaro-save" --data-dir "$out/data" dump | grep -q '"_selectedCountry": "France"' ||
  { echo "no game in France" >&2; exit 1; }
echo "the loop ran; pictures in $out"
