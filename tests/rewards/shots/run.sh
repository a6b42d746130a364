#!/bin/sh
# The shop from a real run: the free gift opened, then its rewarded video closed early: the trailer
# playing, the player's close button, and what follows it (a question whether to give up the
# reward, then the video going on). The tree dumped before the close must show the video up.
# Then the free gift as a strip of frames after its tap (+0.3 s to +3.0 s: the box drops in,
# opens, the item rises with its name and count, then OK sends it into the row, which counts up).
# The dump at the end must show one row of the shop risen by the gift's count.
# A build without the gift's box (an older one, for before pictures) gets the *-before.input
# runs, which tap the plain items panel's OK instead.
#   tests/rewards/shots/run.sh [BUILD_DIR] [OUT_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
out=${2:-/tmp/rovaro-rewards}
mkdir -p "$out"
fail() { echo "$*" >&2; exit 1; }
# The input of this build: the box's taps, or the plain panel's where the box never showed.
input_for() {  # name stderr
  if grep -q "no visible node Canvas/ShopUI/RewardUI" "$2"; then echo "$here/$1-before.input"; else echo "$here/$1.input"; fi
}
dir="$out/close-early"
rm -rf "$dir" && mkdir -p "$dir/data"
"$build/tools/save/rovaro-save" --data-dir "$dir/data" load "$here/../../collection/shots/three-countries.json"
cp -r "$dir/data" "$dir/data.start"
close_early() {  # input
  "$build/rovaro" --headless --data-dir "$dir/data" --seed 1 --input "$1" --frames 840 \
    --set desktopAdVideoSeconds=15 --shot 6.8:"$dir/6.8.png" --shot 10.3:"$dir/10.3.png" --shot 11.0:"$dir/11.0.png" --shot 13.0:"$dir/13.0.png" \
    --dump 10.3:"$dir/10.3.txt" 2> "$dir/stderr.txt"
}
close_early "$here/close-early.input"
input=$(input_for close-early "$dir/stderr.txt")
if [ "$input" != "$here/close-early.input" ]; then
  rm -rf "$dir/data" && cp -r "$dir/data.start" "$dir/data"
  close_early "$input"
fi
awk -F'\t' '$1 == "AdVideoUI/AdVideoCanvas/Button_Close" { found = 1 } END { exit !found }' "$dir/10.3.txt" ||
  fail "$dir: the video is not playing"
cp "$dir/6.8.png" "$out/free-gift.png"
cp "$dir/10.3.png" "$out/video-playing.png"
cp "$dir/11.0.png" "$out/video-close-tapped.png"
cp "$dir/13.0.png" "$out/video-after.png"

dir="$out/gift"
rm -rf "$dir" && mkdir -p "$dir/data"
"$build/tools/save/rovaro-save" --data-dir "$dir/data" load "$here/../../collection/shots/three-countries.json"
cp -r "$dir/data" "$dir/data.start"
shots=""
for t in 6.8 7.3 7.8 8.2 8.55 8.7 8.85 9.0 9.2 9.5; do shots="$shots --shot $t:$out/gift-$t.png"; done
gift() {  # input
  # shellcheck disable=SC2086
  "$build/rovaro" --headless --data-dir "$dir/data" --seed 1 --input "$1" --frames 600 $shots \
    --dump 9.6:"$dir/9.6.txt" 2> "$dir/stderr.txt"
}
gift "$here/gift.input"
input=$(input_for gift "$dir/stderr.txt")
if [ "$input" != "$here/gift.input" ]; then
  rm -rf "$dir/data" && cp -r "$dir/data.start" "$dir/data"
  gift "$input"
fi
# The profile holds three of each item: after the gift lands, one row of the shop reads more.
[ -s "$dir/9.6.txt" ] || fail "$dir: no dump after the gift"
awk -F'\t' '$1 ~ /^Canvas\/ShopUI\/Window\/Items\/Item_[0-9]\/Count\/Text$/ { gsub(/"/, "", $2); if ($2 + 0 > 3) rose = 1 }
  END { exit !rose }' "$dir/9.6.txt" || fail "$dir: no row of the shop shows the gift's items"
echo "pictures in $out"
