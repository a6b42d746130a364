#!/bin/sh
# The play screen's panels with their buttons' labels, from a real run of a stuck board: the magic
# stick's picking strip with its cancel button, then the game-over panel with its return button.
# The trees dumped at the pictures' times must show each open.
#   tests/board/shots/panels.sh [BUILD_DIR] [OUT_DIR] [LANG...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
out=${2:-/tmp/rovaro-panels}
shift 2 2>/dev/null || true
langs=${*:-en de}
mkdir -p "$out"
fail() { echo "$*" >&2; exit 1; }
shown() {  # tree path
  awk -F'\t' -v p="$2" '$1 == p { found = 1 } END { exit !found }' "$1" || fail "$1: $2 is not open"
}
for lang in $langs; do
  dir="$out/panels-$lang"
  rm -rf "$dir" && mkdir -p "$dir/data"
  "$build/tools/save/rovaro-save" --data-dir "$dir/data" load "$here/stuck-board.json"
  "$build/rovaro" --headless --data-dir "$dir/data" --seed 1 --lang "$lang" --input "$here/panels.input" \
    --frames 700 --shot "6.5:$dir/magic.png" --dump "6.5:$dir/magic.txt" \
    --shot "10.5:$dir/game-over.png" --dump "10.5:$dir/game-over.txt" 2> "$dir/stderr.txt"
  shown "$dir/magic.txt" Canvas/PlaySceneUI/MagicStickUI/Button_Cancel/Text
  shown "$dir/game-over.txt" Canvas/Panels/NoMoreMoveUI/Buttons/Button_Return/Text
  cp "$dir/magic.png" "$out/magic-$lang.png"
  cp "$dir/game-over.png" "$out/game-over-$lang.png"
done
echo "pictures in $out"
