#!/bin/sh
# The treasure tutorial from the command line, by scripted input only: a player who has cleared
# France plays Egypt, watches the desert cut scene and meets Albert (story count 3), leaves for the
# world and is taken through the world steps, a UK game up to the Lv.5 treasure, the quiz (answered
# wrongly, still rewarded) and the collection's highlight, back to the world.
# Pictures of three steps land in OUT.
#   tests/treasure/tutorial/run.sh [BUILD_DIR] [OUT_DIR] [LANG]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
out=${2:-/tmp/rovaro-treasure-tutorial}
lang=${3:-en}
rm -rf "$out" && mkdir -p "$out/data"
"$build/tools/save/rovaro-save" --data-dir "$out/data" load "$here/profile.json"
"$build/rovaro" --headless --data-dir "$out/data" --seed 1 --lang "$lang" --frames 7500 --input "$here/input.txt" \
  --shot 47.5:"$out/world-step0-$lang.png" --shot 51.9:"$out/world-step3-$lang.png" \
  --shot 104.5:"$out/game-step20-$lang.png" --shot 113:"$out/game-quiz-$lang.png" \
  --shot 116.8:"$out/game-step31-$lang.png" 2> "$out/stderr.txt"
dump=$("$build/tools/save/rovaro-save" --data-dir "$out/data" dump)
echo "$dump" | grep -q '"IsTreasureTutorialClear": 1' || { echo "the tutorial did not end" >&2; exit 1; }
echo "$dump" | grep -q '"_dressFoundList": \[1, 1' || { echo "dress 1 not owned" >&2; exit 1; }
echo "$dump" | grep -q '"Treasure": 1' || { echo "no real treasure" >&2; exit 1; }
echo "the treasure tutorial ran; pictures in $out"
