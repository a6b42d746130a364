#!/bin/sh
# Two transitions of the play scene as strips of frames from real runs:
# - the landmark's result: Continue at 15.0 s fades the landmark layout out before the result
#   comes (frames 14.9 to 15.5 s), from the prepared profile one merge away from Big Ben;
# - a new player's first game: the opening story covers the scene as it loads, and the play
#   strips are never seen (frames 1.25 to 1.6 s, the scene loads at about 1.3 s).
# The log must show each moment.
#   tests/board/shots/transitions.sh [BUILD_DIR] [OUT_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
out=${2:-/tmp/rovaro-transitions}
mkdir -p "$out"
fail() { echo "$*" >&2; exit 1; }

strip() {  # name profile input frames time...: frames into $out/NAME/ and $out/NAME-TIME.png
  name=$1 profile=$2 input=$3 frames=$4; shift 4
  dir="$out/$name"
  rm -rf "$dir" && mkdir -p "$dir/data"
  "$build/tools/save/rovaro-save" --data-dir "$dir/data" load "$profile"
  times="$*"
  for t; do set -- "$@" --shot "$t:$dir/$t.png"; done
  shift "$(echo "$times" | wc -w)"
  "$build/rovaro" --headless --data-dir "$dir/data" --frames "$frames" --seed 1 --input "$input" "$@" \
    2> "$dir/stderr.txt"
  for t in $times; do cp "$dir/$t.png" "$out/$name-$t.png"; done
}

strip result "$here/../../world/loop/profile.json" "$here/../../world/loop/input.txt" 1000 \
  14.9 15.05 15.1 15.15 15.2 15.25 15.3 15.5
grep -q "SetFindLastBuilding" "$out/result/data/log.txt" || fail "the landmark was not built"
grep -q "ResultUIController SetOnUI : 0" "$out/result/data/log.txt" || fail "Continue did not open the result"

printf '# No input: the opening story starts by itself.\n' > "$out/none.input"
strip opening "$here/opening.json" "$out/none.input" 120 1.25 1.3 1.35 1.4 1.45 1.5 1.6
grep -q "SetCutScene : Opening" "$out/opening/data/log.txt" || fail "the opening story did not start"
echo "pictures in $out"
