#!/bin/sh
# The celebration's fireworks as a strip of frames (--set showcase=story-fireworks:N, in the UK's
# and Egypt's colours), from the first rockets to the finale's last sparks.
#   tests/story/shots/run.sh [BUILD_DIR] [OUT_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
out=${2:-/tmp/rovaro-story}
mkdir -p "$out"
for slot in 0 2; do
  shots=""
  for t in 1.2 1.6 2.2 3.0 4.5 6.0 8.2 9.6 10.4 11.5; do shots="$shots --shot $t:$out/fireworks-$slot-$t.png"; done
  # shellcheck disable=SC2086
  "$build/rovaro" --headless --set showcase=story-fireworks:$slot --frames 720 $shots 2> "$out/fireworks-$slot.txt"
done
echo "pictures in $out"
