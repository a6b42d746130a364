#!/bin/sh
# The play lesson's wait for the swipe up, from a real run of a new player: a strip of frames every
# 2 s from 15 s to 25 s with no input, in which the hand shows the swipe again (at about 18.5 s and
# 24.5 s). The log must show the lesson at its waiting step.
#   tests/board/shots/run.sh [BUILD_DIR] [OUT_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
out=${2:-/tmp/rovaro-lesson}
mkdir -p "$out"
fail() { echo "$*" >&2; exit 1; }
dir="$out/lesson"
rm -rf "$dir" && mkdir -p "$dir/data"
"$build/tools/save/rovaro-save" --data-dir "$dir/data" load "$here/lesson.json"
set --
for t in 15 17 19 21 23 25; do set -- "$@" --shot "$t:$dir/$t.png"; done
"$build/rovaro" --headless --data-dir "$dir/data" --seed 1 --input "$here/lesson.input" --frames 1560 "$@" \
  2> "$dir/stderr.txt"
grep -q "NextUIAnimation : 8" "$dir/data/log.txt" || fail "$dir: the lesson did not reach the swipe up"
for t in 15 17 19 21 23 25; do cp "$dir/$t.png" "$out/lesson-wait-$t.png"; done
echo "pictures in $out"
