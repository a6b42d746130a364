#!/bin/sh
# Pictures of the capture panel from a real run: a finished France board, the camera opened, the
# board turned by a sideways drag, then by a downward one, then dragged to the far corner of the
# angle window and photographed. The saved photo is kept beside the frames; the whole base must
# stay inside it at every angle the drag allows. Then the share preview, before and after sharing.
#   tests/photo/shots/run.sh [BUILD_DIR] [OUT_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
out=${2:-/tmp/rovaro-photo}
mkdir -p "$out"
fail() { echo "$*" >&2; exit 1; }

dir="$out/camera"
rm -rf "$dir" && mkdir -p "$dir/data"
"$build/rovaro" --headless --data-dir "$dir/data" --seed 1 --set showcase=photo --input "$here/camera.input" \
  --frames 660 --shot 6.8:"$dir/6.8.png" --shot 7.5:"$dir/7.5.png" --shot 8.1:"$dir/8.1.png" \
  --shot 9.3:"$dir/9.3.png" --dump 6.8:"$dir/6.8.txt" 2> "$dir/stderr.txt"
awk -F'\t' '$1 == "Canvas/Panels/CaptureUI/Content/ViewFinder" { found = 1 } END { exit !found }' "$dir/6.8.txt" ||
  fail "$dir: the camera is not open"
[ -f "$dir/data/France_ScreenShot.png" ] || fail "$dir: no photo was saved"
cp "$dir/6.8.png" "$out/camera-rest.png"
cp "$dir/7.5.png" "$out/camera-drag-side.png"
cp "$dir/8.1.png" "$out/camera-drag-down.png"
cp "$dir/9.3.png" "$out/camera-drag-limit.png"
cp "$dir/data/France_ScreenShot.png" "$out/camera-photo.png"

# Shared from the preview: on the desktop a copy goes into the pictures folder, and is told.
dir="$out/share"
rm -rf "$dir" && mkdir -p "$dir/data" "$dir/pictures"
"$build/rovaro" --headless --data-dir "$dir/data" --seed 1 --set showcase=photo --input "$here/share.input" \
  --set sharePicturesFolder="$dir/pictures" --frames 600 --shot 7.8:"$dir/7.8.png" --shot 8.6:"$dir/8.6.png" \
  2> "$dir/stderr.txt"
[ -n "$(ls "$dir/pictures")" ] || fail "$dir: nothing was shared"
cp "$dir/7.8.png" "$out/share-preview.png"
cp "$dir/8.6.png" "$out/share-shared.png"
echo "pictures in $out"
