#!/bin/sh
# The terms panel from real runs of a player who has not agreed yet, in several languages: each
# document's box shows that it scrolls (a bar at its right edge, a fade over its foot). The tree
# dumped with the picture must show both bars.
#   tests/app/shots/run.sh [BUILD_DIR] [OUT_DIR] [LANG...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
out=${2:-/tmp/rovaro-terms}
shift 2 2>/dev/null || true
langs=${*:-en ko}
mkdir -p "$out"
fail() { echo "$*" >&2; exit 1; }
for lang in $langs; do
  dir="$out/terms-$lang"
  rm -rf "$dir" && mkdir -p "$dir/data"
  "$build/tools/save/rovaro-save" --data-dir "$dir/data" load "$here/terms.json"
  printf '# No input: the terms open by themselves.\n' > "$dir/none.input"
  "$build/rovaro" --headless --data-dir "$dir/data" --seed 1 --lang "$lang" --input "$dir/none.input" \
    --frames 240 --shot 3:"$out/terms-$lang.png" --dump 3:"$dir/3.txt" 2> "$dir/stderr.txt"
  grep -q "TermUI/Window/Privacy/Scroll" "$dir/3.txt" || fail "$dir: the terms are not open"
done
echo "pictures in $out"
