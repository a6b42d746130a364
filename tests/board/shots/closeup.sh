#!/bin/sh
# The landmark's close-up in the celebration, from a real run of the prepared profile one merge
# away from Big Ben, at two sizes: a 450 x 800 window and the 750 x 1334 headless screen. Pictures
# while the panel pops in (11.6 s) and at rest (13.0 s); the log must show the landmark built.
#   tests/board/shots/closeup.sh [BUILD_DIR] [OUT_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
out=${2:-/tmp/rovaro-closeup}
mkdir -p "$out"
fail() { echo "$*" >&2; exit 1; }
for size in 450x800 750x1334; do
  dir="$out/closeup-$size"
  rm -rf "$dir" && mkdir -p "$dir/data"
  "$build/tools/save/rovaro-save" --data-dir "$dir/data" load "$here/../../world/loop/profile.json"
  "$build/rovaro" --headless --window "$size" --data-dir "$dir/data" --frames 800 --seed 1 \
    --input "$here/../../world/loop/input.txt" --shot "11.6:$dir/11.6.png" --shot "13:$dir/13.png" \
    2> "$dir/stderr.txt"
  grep -q "SetFindLastBuilding" "$dir/data/log.txt" || fail "$dir: the landmark was not built"
  cp "$dir/11.6.png" "$out/closeup-$size-popping.png"
  cp "$dir/13.png" "$out/closeup-$size.png"
done
echo "pictures in $out"
