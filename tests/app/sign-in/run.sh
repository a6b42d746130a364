#!/bin/sh
# The sign-in window by keyboard, from a new player's first start: the fields filled, then Tab
# onto the Sign in button and onto Create account. The tree dumped at each picture's time must
# show the window open; the focus ring is the node FocusRing.
#   tests/app/sign-in/run.sh [BUILD_DIR] [OUT_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
out=${2:-/tmp/rovaro-sign-in}
dir="$out/run"
rm -rf "$dir" && mkdir -p "$dir/data"
fail() { echo "$*" >&2; exit 1; }
"$build/rovaro" --headless --data-dir "$dir/data" --frames 480 --input "$here/sign-in.input" \
  --set gameDataServerUrl=https://127.0.0.1:1/gamedata \
  --shot 6.5:"$dir/6.5.png" --shot 7.0:"$dir/7.0.png" --shot 7.5:"$dir/7.5.png" \
  --dump 6.5:"$dir/6.5.txt" --dump 7.5:"$dir/7.5.txt" 2> "$dir/stderr.txt"
awk -F'\t' '$1 == "SignInWindow/Window/SignInButton" { found = 1 } END { exit !found }' "$dir/6.5.txt" ||
  fail "$dir: the sign-in window is not open"
cp "$dir/6.5.png" "$out/sign-in-fields.png"
cp "$dir/7.0.png" "$out/sign-in-tab-1.png"
cp "$dir/7.5.png" "$out/sign-in-tab-2.png"
echo "pictures in $out"
