#!/bin/sh
# The shop from a real run: the free gift opened, then its rewarded video closed early: the trailer
# playing, the player's close button, and what follows it (a question whether to give up the
# reward, then the video going on). The tree dumped before the close must show the video up.
#   tests/rewards/shots/run.sh [BUILD_DIR] [OUT_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
out=${2:-/tmp/rovaro-rewards}
mkdir -p "$out"
fail() { echo "$*" >&2; exit 1; }
dir="$out/close-early"
rm -rf "$dir" && mkdir -p "$dir/data"
"$build/tools/save/rovaro-save" --data-dir "$dir/data" load "$here/../../collection/shots/three-countries.json"
"$build/rovaro" --headless --data-dir "$dir/data" --seed 1 --input "$here/close-early.input" --frames 840 \
  --set desktopAdVideoSeconds=15 --shot 6.8:"$dir/6.8.png" --shot 10.3:"$dir/10.3.png" --shot 11.0:"$dir/11.0.png" --shot 13.0:"$dir/13.0.png" \
  --dump 10.3:"$dir/10.3.txt" 2> "$dir/stderr.txt"
awk -F'\t' '$1 == "AdVideoUI/AdVideoCanvas/Button_Close" { found = 1 } END { exit !found }' "$dir/10.3.txt" ||
  fail "$dir: the video is not playing"
cp "$dir/6.8.png" "$out/free-gift.png"
cp "$dir/10.3.png" "$out/video-playing.png"
cp "$dir/11.0.png" "$out/video-close-tapped.png"
cp "$dir/13.0.png" "$out/video-after.png"
echo "pictures in $out"
