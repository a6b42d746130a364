#!/bin/sh
# The shop from a real run when no video can be loaded: the "no video" notice over the shop
# (whose own close button steps aside while the notice is up), then the shop after its OK.
# The trees dumped at both times must show the notice, then the shop's close button again.
#   tests/rewards/shots/no-video.sh [BUILD_DIR] [OUT_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
out=${2:-/tmp/rovaro-rewards}
mkdir -p "$out"
fail() { echo "$*" >&2; exit 1; }
shown() { awk -F'\t' -v p="$2" '$1 == p { found = 1 } END { exit !found }' "$1"; }
dir="$out/no-video"
rm -rf "$dir" && mkdir -p "$dir/data"
"$build/tools/save/rovaro-save" --data-dir "$dir/data" load "$here/../../collection/shots/three-countries.json"
# The free gift taken a minute ago: the shop offers the video.
printf '{"FreeGiftTime": "%s"}\n' "$(date -d '1 minute ago' '+%Y-%m-%d %H:%M:%S')" > "$dir/gift.json"
"$build/tools/save/rovaro-save" --data-dir "$dir/data" load "$dir/gift.json"
"$build/rovaro" --headless --data-dir "$dir/data" --seed 1 --input "$here/no-video.input" --frames 840 \
  --set desktopAdFailsToLoad=true --shot 12.0:"$dir/12.0.png" --shot 13.5:"$dir/13.5.png" \
  --dump 12.0:"$dir/12.0.txt" --dump 13.5:"$dir/13.5.txt" 2> "$dir/stderr.txt"
shown "$dir/12.0.txt" Canvas/PopupUI/OkButton || fail "$dir: no notice"
shown "$dir/13.5.txt" Canvas/ShopUI/Window/Button_Close || fail "$dir: the shop has no close button after the notice"
cp "$dir/12.0.png" "$out/no-video-notice.png"
cp "$dir/13.5.png" "$out/no-video-after.png"
echo "pictures in $out"
