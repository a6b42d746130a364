#!/bin/sh
# Wrapped lines in the languages written without spaces and in German: the detail of Notre-Dame
# (a long name, a long description) in Japanese, Chinese and German, from the encyclopedia of a
# player with three countries found. The tree at the picture's time must show the detail open.
#   tests/localization/shots/run.sh [BUILD_DIR] [OUT_DIR] [LANG...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
out=${2:-/tmp/rovaro-lines}
shift 2 2>/dev/null || true
langs=${*:-ja zh-Hans de}
mkdir -p "$out"
fail() { echo "$*" >&2; exit 1; }
for lang in $langs; do
  dir="$out/detail-$lang"
  rm -rf "$dir" && mkdir -p "$dir/data"
  "$build/tools/save/rovaro-save" --data-dir "$dir/data" load "$here/../../collection/shots/three-countries.json"
  "$build/rovaro" --headless --data-dir "$dir/data" --seed 1 --lang "$lang" --input "$here/notre-dame.input" \
    --frames 600 --shot 9.5:"$dir/9.5.png" --dump 9.5:"$dir/9.5.txt" 2> "$dir/stderr.txt"
  awk -F'\t' '$1 == "Canvas/BuildingDetailUI/Window/Title" { found = 1 } END { exit !found }' "$dir/9.5.txt" ||
    fail "$dir: the detail is not open"
  cp "$dir/9.5.png" "$out/notre-dame-$lang.png"
done
echo "pictures in $out"
