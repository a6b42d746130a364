#!/bin/sh
# The world screen from real runs with a live treasure in Britain while Egypt is browsed, so that
# Britain's treasure mark stands just under the treasure notice, in several languages; then the
# same player's game in Egypt, whose top strip carries the world's collection and album pictures.
# The tree dumped with the world picture must show the mark.
#   tests/world/shots/run.sh [BUILD_DIR] [OUT_DIR] [LANG...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
out=${2:-/tmp/rovaro-world}
shift 2 2>/dev/null || true
langs=${*:-en de ja}
mkdir -p "$out"
now=$(date "+%Y-%m-%d %H:%M:%S")
fail() { echo "$*" >&2; exit 1; }

for lang in $langs; do
  dir="$out/treasure-$lang"
  rm -rf "$dir" && mkdir -p "$dir/data"
  sed "s/@NOW@/$now/" "$here/treasure-in-britain.json" > "$dir/profile.json"
  "$build/tools/save/rovaro-save" --data-dir "$dir/data" load "$dir/profile.json"
  "$build/rovaro" --headless --data-dir "$dir/data" --seed 1 --lang "$lang" --input "$here/play.input" \
    --frames 600 --shot 4:"$out/world-treasure-$lang.png" --dump 4:"$dir/4.txt" \
    --shot 8:"$out/play-top-$lang.png" 2> "$dir/stderr.txt"
  grep -q "WorldMainUI/Contents/TreasureItems/TreasureItem_0" "$dir/4.txt" || fail "$dir: no treasure mark shown"
done
echo "pictures in $out"
