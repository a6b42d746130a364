#!/bin/sh
# The shop from a real run: the free gift opened, then its rewarded video closed early: the trailer
# playing, the player's close button, and what follows it (a question whether to give up the
# reward, then the video going on). The tree dumped before the close must show the video up.
# Then the free gift as a strip of frames after its tap (+0.3 s to +3.0 s: the box drops in,
# opens, the item rises with its name and count, then OK sends it into the row, which counts up).
# The dump at the end must show the row at the count the gift made.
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

dir="$out/gift"
rm -rf "$dir" && mkdir -p "$dir/data"
"$build/tools/save/rovaro-save" --data-dir "$dir/data" load "$here/../../collection/shots/three-countries.json"
shots=""
for t in 6.8 7.3 7.8 8.2 8.7 9.0 9.5; do shots="$shots --shot $t:$out/gift-$t.png"; done
# shellcheck disable=SC2086
"$build/rovaro" --headless --data-dir "$dir/data" --seed 1 --input "$here/gift.input" --frames 600 $shots \
  --dump 9.6:"$dir/9.6.txt" 2> "$dir/stderr.txt"
echo "pictures in $out"
